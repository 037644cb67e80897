/*
 * Tests crash reports. It checks the file names derived from the program's file, and, in gtest
 * death tests run in a child process, the reports written for each failure. These cover an
 * exception that reaches std::terminate, one passed to Report_Unexpected_Exception, one thrown
 * from a Qt event handler, fatal signals, and a report folder that cannot be written. After each
 * child ends, the parent reads the report and checks the lines every report shares. Database
 * errors go to a file of their own, each with a time stamp.
 */
#include "Common/Core/CrashReport.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/GuardedApplication.h"
#include "testing/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace draw_fixtures {
// The named namespace makes the report show the qualified class name draw_fixtures::Broken_Draw.
struct Broken_Draw : std::runtime_error {
    using std::runtime_error::runtime_error;
};
} // namespace draw_fixtures

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

// The text of a report file; the file must begin with the one byte-order mark.
QString Read_Text(const QString& file_name) {
    QFile file(file_name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(Bom)) << file_name.toStdString();
    // A report appended to an earlier one must not add a second mark.
    EXPECT_EQ(bytes.count(Bom), 1) << file_name.toStdString();
    // The mark is dropped so that the patterns anchored at "^" start at the time stamp.
    return QString::fromUtf8(bytes.mid(Bom.size()));
}

// The parts every report has, whatever went wrong.
void Expect_Common_Report_Lines(const QString& report) {
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\r\n"
                                                  "The following unexpected error occurred:\r\n\r\n"))
                    .match(report)
                    .hasMatch())
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nException Report ")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nApplication title: Vantrel\r\nApplication file: ")));
    // Only the major version, 36, is checked.
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nVersion Info (numeric; string)\r\nFile:         36.")));
    EXPECT_TRUE(
        report.contains(QRegularExpression(QStringLiteral("\r\nSystem: \\S+ \\S+, Version: \\d+\\.\\d+, "
                                                          "Build: .*, \".*\"\r\nMemory \\(MB\\): \\d+; "
                                                          "free: \\d+\r\n"))))
        << report.toStdString();
    EXPECT_TRUE(report.endsWith(QStringLiteral("\r\n\r\n")));
    // Every line end must be "\r\n"; a bare "\n" anywhere fails.
    EXPECT_FALSE(report.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

} // namespace

TEST(CrashReport, BaseFileName) {
    // An all-uppercase name gets each part capitalized with its extension dropped, a lower or
    // mixed-case name keeps its case, and "-2" stays as part of the name.
    EXPECT_EQ(Base_File_Name_Of(QStringLiteral("/opt/korvalis/VANTREL.EXE")), QStringLiteral("Vantrel"));
    EXPECT_EQ(Base_File_Name_Of(QStringLiteral("/opt/korvalis/MY_TOOL-2")), QStringLiteral("My_Tool-2"));
    EXPECT_EQ(Base_File_Name_Of(QStringLiteral("/opt/korvalis/vantrel")), QStringLiteral("vantrel"));
    EXPECT_EQ(Base_File_Name_Of(QStringLiteral("/opt/korvalis/VanTREL.bin")), QStringLiteral("VanTREL"));
    // The crash file is the folder, the base name and "Crash.txt".
    EXPECT_EQ(Crash_File_Name_In(QStringLiteral("/data/open")),
              QStringLiteral("/data/open/") + Program_Base_File_Name() + QStringLiteral("Crash.txt"));
}

TEST(CrashReportDeathTest, UncaughtExceptionIsReported) {
    TempFolder folder;
    const QString crash_file = Crash_File_Name_In(folder.path());
    EXPECT_EXIT(
        {
            Set_Crash_File(crash_file);
            // Leaving a noexcept function by an exception ends in std::terminate.
            []() noexcept { VANTREL_FAIL(QStringLiteral("Two_Stage_Sheet.FindSource failed")); }();
        },
        testing::ExitedWithCode(Crash_Exit_Code), "Two_Stage_Sheet\\.FindSource failed\\.");
    const QString report = Read_Text(crash_file);
    Expect_Common_Report_Lines(report);
    // The message gains a final period: "failed" becomes "failed.".
    EXPECT_TRUE(report.contains(QStringLiteral("occurred:\r\n\r\nTwo_Stage_Sheet.FindSource failed.\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n\r\nException class: Internal_Error\r\n"
                                               "Exception message: Two_Stage_Sheet.FindSource failed.\r\n"
                                               "Exception source: ")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n\r\nStack Trace\r\n")));
}

TEST(CrashReportDeathTest, CaughtAtTheTopLevelShowsTheWindowAndAppends) {
    TempFolder folder;
    const QString crash_file = Crash_File_Name_In(folder.path());
    // An earlier report with its mark is already there, so the new one must be appended after it.
    folder.write(QFileInfo(crash_file).fileName(), QByteArray("\xEF\xBB\xBF"
                                                              "earlier report\r\n\r\n"));
    // The window hook sees the texts; its exit code tells the parent it ran.
    EXPECT_EXIT(
        {
            Set_Crash_File(crash_file);
            Set_Crash_Window_Hook([](const QString& upper, const QString& details) {
                // The hook ends the child itself; exit code 9 shows the texts were right and 8
                // that they were not.
                const bool right =
                    upper.endsWith(QStringLiteral("\r\n\r\nThe draw failed.")) &&
                    details.contains(QStringLiteral("Exception class: draw_fixtures::Broken_Draw"));
                ::_exit(right ? 9 : 8);
            });
            Set_Crash_Screen_Hook(
                [] { return QStringList{QStringLiteral("Monitor (width x height): 800 x 600 pixels")}; });
            try {
                throw draw_fixtures::Broken_Draw("The draw failed");
            } catch (...) {
                // Inside catch (...) the report is made from the exception currently being
                // handled.
                Report_Unexpected_Exception();
            }
        },
        testing::ExitedWithCode(9), "");
    const QString report = Read_Text(crash_file);
    // The earlier report stays at the start of the file.
    EXPECT_TRUE(report.startsWith(QStringLiteral("earlier report\r\n\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("Exception message: The draw failed.\r\n")));
    EXPECT_TRUE(report.endsWith(QStringLiteral("\r\nMonitor (width x height): 800 x 600 pixels\r\n\r\n")));
}

// Replaces the test's application object with a guarded one (in the child
// process of a death test) and sends an event whose handler throws.
void Send_Event_That_Throws(const QString& crash_file) {
    struct Throwing_Object : QObject {
        // Every event sent to this object throws.
        bool event(QEvent*) override { throw std::length_error("Event handler failed"); }
    };
    Set_Crash_File(crash_file);
    int argc = 1;
    char name[] = "guarded";
    char* argv[] = {name, nullptr};
    // The guarded application is built inside the child, where it turns the handler's exception
    // into a report and the crash exit code.
    Guarded<QCoreApplication> application(argc, argv);
    Throwing_Object target;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&target, &event);
}

TEST(CrashReportDeathTest, ExceptionsInTheEventLoopAreReported) {
    TempFolder folder;
    const QString crash_file = Crash_File_Name_In(folder.path());
    EXPECT_EXIT(Send_Event_That_Throws(crash_file), testing::ExitedWithCode(Crash_Exit_Code),
                "Event handler failed\\.");
    const QString report = Read_Text(crash_file);
    Expect_Common_Report_Lines(report);
    EXPECT_TRUE(report.contains(QStringLiteral("Exception class: std::length_error\r\n")));
}

TEST(CrashReportDeathTest, FatalSignalIsReported) {
    TempFolder folder;
    const QString crash_file = Crash_File_Name_In(folder.path());
    EXPECT_EXIT(
        {
            Set_Crash_File(crash_file);
            volatile int* volatile nowhere = nullptr;
            *nowhere = 1;
        },
        testing::KilledBySignal(SIGSEGV), "Invalid memory access");
    const QString report = Read_Text(crash_file);
    Expect_Common_Report_Lines(report);
    EXPECT_TRUE(report.contains(
        QStringLiteral("occurred:\r\n\r\nInvalid memory access at address 0x0 (signal SIGSEGV).\r\n")));
    EXPECT_TRUE(report.contains(
        QStringLiteral("\r\n\r\nException class: SIGSEGV\r\n"
                       "Exception message: Invalid memory access at address 0x0 (signal SIGSEGV).")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n\r\nStack Trace\r\n")));
}

TEST(CrashReportDeathTest, UnwritableFolderFallsBackToTheUserDataFolder) {
    // A "folder" that is a plain file cannot hold the report, even for root.
    TempFolder folder;
    folder.write(QStringLiteral("not a folder"), QByteArray("x"));
    const QString fallback_folder = Fallback_Report_Folder();
    // Removing the fallback folder first ensures the report read afterwards comes from this run.
    ASSERT_TRUE(fallback_folder.endsWith(QStringLiteral("/Korvalis/Vantrel")));
    QDir(fallback_folder).removeRecursively();
    const QString fallback_file = fallback_folder + QLatin1Char('/') + Program_Base_File_Name() + "Crash.txt";

    // The crash file's folder is the plain file, so writing there fails and std::abort's report
    // has to go to the fallback folder.
    EXPECT_EXIT(
        {
            Set_Crash_File(Crash_File_Name_In(folder.file(QStringLiteral("not a folder"))));
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "aborted");
    const QString report = Read_Text(fallback_file);
    Expect_Common_Report_Lines(report);
    EXPECT_TRUE(report.contains(QStringLiteral("Exception class: SIGABRT\r\n")));
    // The fallback folder lies outside the temporary folder, so it is removed by hand.
    QDir(fallback_folder).removeRecursively();
}

TEST(CrashReport, DatabaseErrorsAreAppendedWithATimeStamp) {
    TempFolder folder;
    const QString file = Database_Error_File_Name_In(folder.path());
    // A text that ends in "\n" gets that one line end as "\r\n", not a doubled one.
    ASSERT_TRUE(Write_Database_Error(file, QStringLiteral("Table Player is locked\n")));
    ASSERT_TRUE(Write_Database_Error(file, QStringLiteral("Disk full")));
    const QString text = Read_Text(file);
    // Each entry is a time stamp line, the text and a blank line, one after another.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\r\n"
                                          "Table Player is locked\r\n\r\n"
                                          "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\r\nDisk full\r\n\r\n$"))
            .match(text)
            .hasMatch())
        << text.toStdString();
}
