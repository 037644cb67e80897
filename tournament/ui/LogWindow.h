#pragma once

#include "Common/Core/TournamentLog.h"

#include <QListWidget>

// The tournament log on screen: a list with one line per log line. It scrolls
// from the keyboard as the desk needs (Page Up/Down and Up/Down by rows, Home
// and End to the left and right ends; with Ctrl, to the first or last line and
// sideways by ten steps) and Ctrl+C copies the selected lines.
class TLogWindow : public QListWidget, public LogView {
public:
    explicit TLogWindow(QWidget* parent = nullptr);

    void Append_Line(const QString& line) override;
    int Line_Count() const override { return count(); }
    QString Line(int index) const override;
    void Clear() override { clear(); }
    void Scroll_To_End() override { scrollToBottom(); }
    void Widen_Extent_For(const QString&) override {}
    void Fit_Extent_To_Lines() override {}

    // The index of the first line shown.
    int Top_Line() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Scroll_Rows(int rows);
    void Scroll_Sideways(int steps);
    int Page_Rows() const;
};
