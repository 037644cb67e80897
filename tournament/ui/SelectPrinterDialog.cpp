/*
 * Builds the printer choice dialog and stores the pick in the per-user settings. The constructor
 * fills the list once: the default entry with empty data, then the given printers, then the PDF
 * entry. It keeps the index of the stored printer as initial_. Both the OK button's enabling and
 * accept() compare against that index, so confirming an unchanged choice never writes the
 * settings.
 */
#include "tournament/ui/SelectPrinterDialog.h"

#include "Common/Core/SettingsStore.h"
#include "Common/Core/Printing/BetterPrinter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSelectPrinterForm::TSelectPrinterForm(TIM& settings, QWidget* parent)
    : TSelectPrinterForm(settings, PrinterChoice::System_Printers(), parent) {}

TSelectPrinterForm::TSelectPrinterForm(TIM& settings, const QStringList& printers, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(tr("Select Printer"));
    QStringList sorted = printers;
    sorted.sort(Qt::CaseSensitive);
    sorted.removeDuplicates();
    // Empty names are dropped because the default entry already uses the empty text as its data,
    // and a printer with an empty name would be indistinguishable from it.
    sorted.removeAll(QString());

    box_ = new QComboBox(this);
    box_->addItem(PrinterChoice::Default_Choice(), QString());
    for (const QString& name : sorted)
        box_->addItem(name, name);
    box_->addItem(PrinterChoice::PDF_File_Choice(), PrinterChoice::PDF_File_Choice());
    const int current = box_->findData(settings_.CurrentPrinter());
    // Index 0 is the default entry and findData gives -1 for a name not in the list, so both a
    // stored empty text and a printer no longer present select the default entry.
    initial_ = current > 0 ? current : 0;
    box_->setCurrentIndex(initial_);

    note_ = new QLabel(tr("This computer has no printer: printouts go to a PDF file in the tournament folder."), this);
    note_->setWordWrap(true);
    // Shown only when no usable printer names remain after duplicates and empty names are removed.
    note_->setVisible(sorted.isEmpty());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setEnabled(false);
    connect(box_, &QComboBox::currentIndexChanged, this, [this](int index) { ok_->setEnabled(index != initial_); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* label = new QLabel(tr("&Printer:"), this);
    label->setBuddy(box_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(box_);
    layout->addWidget(note_);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void TSelectPrinterForm::accept() {
    if (box_->currentIndex() == initial_)
        return;
    // currentData is the empty text for the default entry, the name for a printer, or the PDF
    // caption; Sync writes it out before the dialog closes.
    settings_.Write_Current_Printer(box_->currentData().toString());
    settings_.Sync();
    QDialog::accept();
}
