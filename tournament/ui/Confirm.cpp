/*
 * Runs the question as a modal message box titled with the application's display name, holding no
 * standard buttons, only the two added here.
 */
#include "tournament/ui/Confirm.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

bool Confirm(QWidget* parent, const QString& question, const QString& action) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question, QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(action, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QObject::tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Escape picks Cancel, so only a click on the action's own button gives true.
    return box.clickedButton() == yes;
}
