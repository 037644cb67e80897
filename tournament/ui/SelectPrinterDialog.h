#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class TIM;

// "Select Printer": a drop-down list of "Default", the system's printers in
// sorted order and "PDF file", on the current printer of the per-user
// settings ("Default" when it names none of them). OK is enabled once the
// choice has changed and stores it: the printer's name, "PDF file", or the
// empty text for "Default". Every later printout goes there. On a machine
// without printers a note says that "Default" prints to a PDF file.
class TSelectPrinterForm : public QDialog {
    Q_OBJECT
public:
    // printers: the system's printers; the installed ones when not given.
    explicit TSelectPrinterForm(TIM& settings, QWidget* parent = nullptr);
    TSelectPrinterForm(TIM& settings, const QStringList& printers, QWidget* parent = nullptr);

    QComboBox* PrinterBox() const { return box_; }
    QPushButton* OkButton() const { return ok_; }
    // The note shown when there is no printer; hidden otherwise.
    QLabel* NoteLabel() const { return note_; }

    void accept() override;

private:
    TIM& settings_;
    QComboBox* box_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* note_ = nullptr;
    int initial_ = 0;
};
