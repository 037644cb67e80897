#pragma once

#include "Common/Core/FileWriter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

// Where the lines of the tournament log are shown: the main window's log list
// does it on screen; MemoryLogView keeps them for the command-line tool and
// for tests.
class LogView {
public:
    virtual ~LogView() = default;
    virtual void Append_Line(const QString& line) = 0;
    virtual void Append_Lines(const QStringList& lines) {
        for (const QString& line : lines)
            Append_Line(line);
    }
    virtual int Line_Count() const = 0;
    virtual QString Line(int index) const = 0;
    virtual void Clear() = 0;
    virtual void Scroll_To_End() = 0;
    // Widens the horizontal scroll extent when line is wider than it.
    virtual void Widen_Extent_For(const QString& line) = 0;
    // Sets the horizontal scroll extent to the widest of all lines.
    virtual void Fit_Extent_To_Lines() = 0;
};

class MemoryLogView : public LogView {
public:
    void Append_Line(const QString& line) override { lines_ << line; }
    void Append_Lines(const QStringList& lines) override { lines_ << lines; }
    int Line_Count() const override { return static_cast<int>(lines_.size()); }
    QString Line(int index) const override { return lines_.value(index); }
    void Clear() override {
        lines_.clear();
        extent_ = 0;
    }
    void Scroll_To_End() override { scrolled_to_ = Line_Count() - 1; }
    void Widen_Extent_For(const QString& line) override {
        extent_ = std::max(extent_, static_cast<int>(line.size()));
    }
    void Fit_Extent_To_Lines() override {
        extent_ = 0;
        for (const QString& line : lines_)
            Widen_Extent_For(line);
    }

    const QStringList& Lines() const { return lines_; }
    // The extent in characters, and the line last scrolled to (-1: none).
    int Extent() const { return extent_; }
    int Scrolled_To() const { return scrolled_to_; }

private:
    QStringList lines_;
    int extent_ = 0;
    int scrolled_to_ = -1;
};

// The tournament log: a running record of what the director did, kept in the
// file "TournamentLog.txt" in the tournament folder and shown in a LogView.
// Every line written goes to both. A log file that cannot be written any more
// is reported once as an error; the lines still reach the view and the
// program goes on.
class LogInfo {
public:
    explicit LogInfo(LogView& view) : view_(view) {}
    LogInfo(const LogInfo&) = delete;
    LogInfo& operator=(const LogInfo&) = delete;

    // Shows the lines of the folder's log file, if there is one, and opens it
    // for appending. Bytes that are not UTF-8 are shown as replacement
    // characters; the file keeps them. Failures are shown and clear OK.
    void SetUp(const QString& folder, bool& OK);

    // Writes an empty line first when SkipLine and the last line is not
    // already empty, then S, with a final period added unless NoPeriod.
    void WriteString(const QString& S, bool SkipLine = false, bool NoPeriod = false);
    // Writes S behind a time stamp: the weekday and time when the tournament
    // is being played now (playedNow, from the tournament's settings), else the
    // date and time. The moment is now unless given.
    void Write_Time_Stamped(const QString& S, bool playedNow, bool SkipLine = false,
                            const std::optional<QDateTime>& moment = std::nullopt);
    void SkipLine();

    bool IsOpen() const { return writer_.IsOpen(); }
    QString FileName() const { return file_name_; }
    LogView& View() { return view_; }

private:
    void Write_Line(const QString& line);

    LogView& view_;
    FileWriter writer_;
    QString file_name_;
    bool write_error_reported_ = false;
};

// The log file of a tournament folder.
QString Log_File_Name(const QString& folder);
// "Log file " + full name + " is read-only" when the folder's log file exists
// and cannot be written; empty otherwise.
QString Log_File_Read_Only_Message(const QString& folder);
// The time stamp of a log line, before the period rule.
QString Log_Time_Stamp(const QDateTime& moment, bool playedNow);
