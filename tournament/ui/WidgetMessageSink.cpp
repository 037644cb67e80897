/*
 * Each message is shown in a modal message box, with the kind choosing the icon and the friendly
 * flag choosing between a default Close button and an unfocusable one plus a beep.
 * Restore_Normal_Cursor clears busy cursors.
 */
#include "tournament/ui/WidgetMessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

void WidgetMessageSink::Show(const QString& text, MessageKind kind, bool friendly) {
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                    QApplication::applicationDisplayName(), text, QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* close = box.addButton(QObject::tr("Close"), QMessageBox::AcceptRole);
    if (friendly) {
        box.setDefaultButton(close);
    } else {
        close->setFocusPolicy(Qt::NoFocus);
        QApplication::beep();
    }
    box.exec();
}

void WidgetMessageSink::Restore_Normal_Cursor() {
    // Override cursors stack, so the loop pops each one, undoing every nested busy cursor.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
