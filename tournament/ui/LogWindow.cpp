#include "tournament/ui/LogWindow.h"

#include <QFontDatabase>

TLogWindow::TLogWindow(QWidget* parent) : QListWidget(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TLogWindow::Append_Line(const QString& line) { addItem(line); }

QString TLogWindow::Line(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}
