#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

// The crash report. An unexpected failure (an exception nothing caught, an
// assertion of the program's logic, or a fatal signal) appends a report to
// the crash file and ends the program. The crash file is the tournament
// folder's base file name + "Crash.txt", chosen by start-up; when no folder
// was chosen, or the file cannot be written there, the report goes to the
// same name in the per-user data folder Korvalis/Vantrel.
//
// A report holds the error, the program's file and version, the system and
// its memory, and what the user interface adds (monitor, focused control). It
// never holds settings values, so no stored password can reach it.

// The exit code of a program ended by an unexpected exception. A program ended
// by a fatal signal dies of that signal.
inline constexpr int Crash_Exit_Code = 70;

// The base file name of a program file: its name without folder and extension,
// in title case ("VANTREL.EXE" gives "Vantrel") when it is all upper case.
QString Base_File_Name_Of(const QString& program_file);
// The base file name of the running program.
QString Program_Base_File_Name();
// folder + the base file name + "Crash.txt", and + "DatabaseError.txt".
QString Crash_File_Name_In(const QString& folder);
QString Database_Error_File_Name_In(const QString& folder);
// Where reports go when their own folder is unknown or cannot be written.
QString Fallback_Report_Folder();

// Chooses the crash file (start-up calls it once the tournament folder is
// known) and installs the handlers if that has not been done.
void Set_Crash_File(const QString& file_name);
QString Crash_File();
// Installs the handlers of the unexpected: std::terminate and the signals
// SIGSEGV, SIGBUS, SIGFPE and SIGABRT. Until Set_Crash_File, reports go to
// the fallback folder. Call early in main(); calling again does nothing.
void Install_Crash_Handlers();

// Reports the exception being handled and ends the program; call it from a
// catch (...) block of the top level or the event loop. When it is called
// again while the first report is still showing its window, the second error
// is appended to the crash file and shown as a plain error message, and the
// call returns so that the first report can finish.
void Report_Unexpected_Exception();
// The same for an exception handed over, for example, from another thread.
void Report_Unexpected_Exception(std::exception_ptr error);
// Whether an unexpected exception has been reported.
bool Fatal_Exception_Happened();

// The user interface's share of a report, all optional. The window hook shows
// the crash window (upper text and details) and returns when the user closes
// it; it is not called for fatal signals. The screen hook gives the lines
// about the monitor and the control that had the focus.
using Crash_Window_Hook = std::function<void(const QString& upper_text, const QString& details)>;
using Crash_Screen_Hook = std::function<QStringList()>;
void Set_Crash_Window_Hook(Crash_Window_Hook hook);
void Set_Crash_Screen_Hook(Crash_Screen_Hook hook);

// The texts of a report.
struct Exception_Description {
    QString class_name;       // demangled C++ class name
    QString message;          // the exception's message; the class name for a thrown non-exception
    bool is_exception = true; // false for a thrown object that is not an exception
    QStringList extra_lines;  // "Exception error code: ...", "Exception path: ...", "Exception source: ..."
};
Exception_Description Describe_Exception(std::exception_ptr error);
// "The following unexpected error occurred:", an empty line and the message
// with a period, line breaks as carriage return and line feed.
QString Crash_Upper_Text(const QString& message);
// The details, from "Exception Report " + moment to the last line, without a
// final line break.
QString Crash_Details_Text(const Exception_Description& description, const QStringList& stack_trace);

// Appends a database engine's error, time-stamped like a crash report, to
// file_name (normally Database_Error_File_Name_In(folder)), or to the same
// name in the fallback folder when that fails. Returns whether it was written.
// Never raises.
bool Write_Database_Error(const QString& file_name, const QString& message);
