#pragma once

#include "Common/Core/TournamentLog.h"

#include <QListWidget>

// The tournament log on screen: a list with one line per log line.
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
};
