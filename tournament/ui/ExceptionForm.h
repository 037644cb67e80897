#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The window of an unexpected error: what happened, the report's details on
// demand, and a button that copies both for the director to send on.
class TExceptionForm : public QDialog {
    Q_OBJECT
public:
    TExceptionForm(const QString& upperText, const QString& details, QWidget* parent = nullptr);
    QPushButton* DetailsButton() const { return detailsButton_; }
    QPlainTextEdit* DetailsText() const { return details_; }

private:
    QPlainTextEdit* details_;
    QPushButton* detailsButton_;
};

// Lets the crash report show this window, and gives it the screen lines of
// the report (the monitor's size and the control that had the focus).
void Install_Crash_Window();
