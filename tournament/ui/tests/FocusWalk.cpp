/*
 * Helpers that activate a test window and record its Tab focus chain.
 */
#include "FocusWalk.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

bool Show_Active(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

QList<QWidget*> Tab_Walk(QWidget* first) {
    QList<QWidget*> visited;
    first->setFocus(Qt::TabFocusReason);
    // Ends when no widget has focus or focus returns to a visited widget.
    for (QWidget* at = QApplication::focusWidget(); at && !visited.contains(at); at = QApplication::focusWidget()) {
        visited << at;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return visited;
}
