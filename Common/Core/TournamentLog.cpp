/*
 * Keeps the tournament log's file and its on-screen view in step. SetUp loads any existing log
 * file into the view and then opens the same file for appending. WriteString then splits each text
 * into lines and hands every line to Write_Line, which sends it to the view and, once the writer
 * is open, to the file. Until SetUp has opened the writer, lines reach only the view. The
 * write_error_reported_ flag, which SetUp resets, keeps a failing file from being reported more
 * than once.
 */
#include "Common/Core/TournamentLog.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/FileReader.h"
#include "Common/Core/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <unistd.h>

QString Log_File_Name(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("TournamentLog.txt"));
}

QString Log_File_Read_Only_Message(const QString& folder) {
    const QFileInfo info(Log_File_Name(folder));
    // A missing name, or a folder by that name, gives an empty message, so only an existing file
    // can be reported as read-only.
    if (!info.exists() || info.isDir())
        return QString();
    // Read-only: no write permission at all, even for an administrator who
    // could write it anyway, or none for this user.
    const QFileDevice::Permissions writable =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const bool read_only = !(info.permissions() & writable) ||
                           ::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK) != 0;
    if (!read_only)
        return QString();
    // Native separators make the path read the way the platform shows paths.
    return QStringLiteral("Log file ") + QDir::toNativeSeparators(info.absoluteFilePath()) +
           QStringLiteral(" is read-only");
}

QString Log_Time_Stamp(const QDateTime& moment, bool playedNow) {
    return playedNow ? Local_Day_Time_Word(moment) : Local_Short_Date_Time_Word(moment);
}

void LogInfo::SetUp(const QString& folder, bool& OK) {
    // Everything is reset first so SetUp can be called again for another folder without leaving
    // the earlier file open or its lines in the view.
    writer_.Close();
    view_.Clear();
    write_error_reported_ = false;
    file_name_ = Log_File_Name(folder);

    bool needs_line_end = false;
    if (QFileInfo::exists(file_name_)) {
        FileReader reader;
        // The lines are gathered first and then handed over in one Append_Lines call; nothing is
        // shown when the file cannot be opened for reading.
        if (Open_File_For_Reading(file_name_, reader, OK)) {
            QStringList lines;
            QString line;
            while (reader.ReadLine(line))
                lines << line;
            // A read error is reported, but the lines read before it are still shown.
            if (reader.HasError())
                HandleError(QStringLiteral("Cannot read file ") + file_name_ + QStringLiteral(": ") +
                                reader.ErrorString(),
                            OK);
            // A last line without its line end (an interrupted write) must not
            // run into the next line written.
            needs_line_end = !reader.Ended_With_Line_End();
            view_.Append_Lines(lines);
        }
    }
    // Appending is tried only while OK is still set. WriteLine() with no text adds just a line
    // end, which closes a last line such as "Round 3 paired" that had none, so the next line
    // starts on its own.
    if (OK && Open_File_For_Appending(file_name_, writer_, OK) && needs_line_end) {
        writer_.WriteLine();
        if (!writer_.Flush()) {
            HandleError(QStringLiteral("Cannot write file ") + file_name_ + QStringLiteral(": ") +
                        writer_.ErrorString());
            // Marks the error as reported, so a failing flush in WriteString does not report it a
            // second time.
            write_error_reported_ = true;
        }
    }
    // The extent is fitted once over all the loaded lines rather than widened line by line, and
    // the view then shows the end.
    view_.Fit_Extent_To_Lines();
    view_.Scroll_To_End();
}

void LogInfo::Write_Line(const QString& line) {
    // The view gets the line even when the file is not open, so the log stays visible without a
    // file.
    view_.Append_Line(line);
    view_.Widen_Extent_For(line);
    if (writer_.IsOpen())
        writer_.WriteLine(line);
}

void LogInfo::WriteString(const QString& S, bool SkipLine, bool NoPeriod) {
    const int count = view_.Line_Count();
    // The last line counts as empty after its control characters are trimmed, so two SkipLine
    // requests in a row still give only one blank line.
    if (SkipLine && count > 0 && !Trim_Control_Characters(view_.Line(count - 1)).isEmpty())
        Write_Line(QString());
    // A text of several lines becomes several lines of the log, so that the
    // file read back shows what the list showed.
    static const QRegularExpression line_break(QStringLiteral("\r\n|\n|\r"));
    // The period rule is applied once to the whole text, before it is split.
    const QString text = NoPeriod ? S : WithPeriod(S);
    // The pattern tries "\r\n" before "\n" and "\r", so "a\r\nb" gives the two lines "a" and "b"
    // and not an extra empty one. An empty text still gives one empty line.
    for (const QString& line : text.split(line_break))
        Write_Line(line);
    // The file is flushed once per text rather than once per line, and only the first failure is
    // reported.
    if (writer_.IsOpen() && !writer_.Flush() && !write_error_reported_) {
        write_error_reported_ = true;
        HandleError(QStringLiteral("Cannot write file ") + file_name_ + QStringLiteral(": ") +
                    writer_.ErrorString());
    }
    view_.Scroll_To_End();
}

void LogInfo::Write_Time_Stamped(const QString& S, bool playedNow, bool SkipLine,
                                 const std::optional<QDateTime>& moment) {
    const QString stamp = Log_Time_Stamp(moment ? *moment : QDateTime::currentDateTime(), playedNow);
    // The stamp gets its own period, and S then goes through the period rule of WriteString as
    // well.
    WriteString(WithPeriod(stamp) + QLatin1Char(' ') + S, SkipLine, false);
}

void LogInfo::SkipLine() {
    // An empty text with NoPeriod writes exactly one empty line, even when the last line is
    // already empty.
    WriteString(QString(), false, true);
}
