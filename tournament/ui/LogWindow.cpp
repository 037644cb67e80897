/*
 * Shows log lines as items of a list in the system's fixed-width font and turns keys into
 * scrolling and copying. Lines are appended as items. keyPressEvent handles Copy first, then plain
 * and Ctrl navigation keys through the two scroll helpers. Every other key goes to the list's own
 * handling.
 */
#include "tournament/ui/LogWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScrollBar>

TLogWindow::TLogWindow(QWidget* parent) : QListWidget(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Each line its own width, so that the list scrolls sideways as far as
    // its longest line, wherever that line is.
    setUniformItemSizes(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Per-item scrolling makes the vertical scroll bar's value a line index, which Top_Line
    // returns and Scroll_Rows moves by.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void TLogWindow::Append_Line(const QString& line) { addItem(line); }

QString TLogWindow::Line(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

int TLogWindow::Top_Line() const { return verticalScrollBar()->value(); }

int TLogWindow::Page_Rows() const {
    // Takes the first line's height for every line. For example, a 300-pixel viewport with
    // 15-pixel lines gives 20 rows, and the result is never below 1.
    const int rowHeight = count() > 0 ? qMax(1, sizeHintForRow(0)) : 1;
    return qMax(1, viewport()->height() / rowHeight);
}

void TLogWindow::Scroll_Rows(int rows) {
    QScrollBar* bar = verticalScrollBar();
    // Clamped, so scrolling past either end stops at that end.
    bar->setValue(qBound(bar->minimum(), bar->value() + rows, bar->maximum()));
}

void TLogWindow::Scroll_Sideways(int steps) {
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(qBound(bar->minimum(), bar->value() + steps * bar->singleStep(), bar->maximum()));
}

void TLogWindow::keyPressEvent(QKeyEvent* event) {
    // Dropping the keypad flag lets keypad arrows and paging keys act as the plain ones.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Copies the selected lines in list order, joined by newlines, whatever modifiers are held.
    if (event->matches(QKeySequence::Copy)) {
        QStringList lines;
        for (int i = 0; i < count(); ++i)
            if (item(i)->isSelected())
                lines << item(i)->text();
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        return;
    }
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_PageUp:
            return Scroll_Rows(-Page_Rows());
        case Qt::Key_PageDown:
            return Scroll_Rows(Page_Rows());
        case Qt::Key_Up:
            return Scroll_Rows(-1);
        case Qt::Key_Down:
            return Scroll_Rows(1);
        case Qt::Key_Home:
            horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
            return;
        case Qt::Key_End:
            horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
            return;
        default:
            break;
        }
    } else if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        switch (event->key()) {
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Down:
            scrollToBottom();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_Home:
        case Qt::Key_Up:
            scrollToTop();
            return;
        case Qt::Key_Left:
            return Scroll_Sideways(-10);
        case Qt::Key_Right:
            return Scroll_Sideways(10);
        default:
            // Swallowed here, so the list never sees it.
            return;  // no other Ctrl key does anything here
        }
    }
    // Other keys, such as Shift with arrows, keep the list's own behaviour.
    QListWidget::keyPressEvent(event);
}
