/*
 * Builds the table-number print dialog and checks its two fields before printing the range they
 * give. The constructor starts the range at 1 and at the tournament's table count. accept checks
 * each field, then the pair, and prints with the current printer and the rating service address.
 */
#include "tournament/ui/PrintTableNumbersDialog.h"

#include "Common/Core/Messages.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/net/RatingService.h"
#include "tournament/printing/TableNumbers.h"
#include "tournament/sheets/FieldChecks.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TPrintTableNumbersForm::TPrintTableNumbersForm(TDM& dm, TIM& settings, LogInfo& log, JobRunner& runner,
                                               QWidget* parent)
    : QDialog(parent), dm_(dm), settings_(settings), log_(log), runner_(runner) {
    setWindowTitle(tr("Print Table Numbers"));
    auto* layout = new QVBoxLayout(this);
    auto* tables = new QGroupBox(tr("Tables"), this);
    auto* form = new QFormLayout(tables);
    first_ = new QLineEdit(QStringLiteral("1"), tables);
    // The table count is clamped into the allowed range, so a tournament with 0 tables starts at
    // First_Table_Number and one above the limit starts at Last_Table_Number.
    const int count = std::clamp(int(dm_.Tournament.Tables()), First_Table_Number, Last_Table_Number);
    last_ = new QLineEdit(QString::number(count), tables);
    for (QLineEdit* edit : {first_, last_})
        edit->setMaxLength(2);
    form->addRow(tr("&First:"), first_);
    form->addRow(tr("&Last:"), last_);
    layout->addWidget(tables);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TPrintTableNumbersForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TPrintTableNumbersForm::reject);
    layout->addWidget(buttons);
    // The first field's text is selected, so typing replaces it.
    first_->selectAll();
}

void TPrintTableNumbersForm::accept() {
    // Each field must be an integer in range. The first that is not is reported with the focus on
    // it, and the dialog stays open.
    for (QLineEdit* edit : {first_, last_})
        if (const QString message = Integer_Field_Message(edit->text().trimmed(), First_Table_Number,
                                                          Last_Table_Number);
            !message.isEmpty()) {
            HandleError(message, [edit] { edit->setFocus(); });
            return;
        }
    const int first = first_->text().trimmed().toInt();
    const int last = last_->text().trimmed().toInt();
    // The pair is judged only after both fields passed, so toInt above read valid numbers; a
    // rejected pair puts the focus on the first field.
    if (const QString message = Check_Table_Numbers(first, last); !message.isEmpty()) {
        HandleError(message, [this] { first_->setFocus(); });
        return;
    }
    try {
        Print_Table_Numbers(first, last, PrintDestination(settings_.CurrentPrinter()), dm_, log_, runner_,
                            RatingService::Address(settings_));
    } catch (const MyException& e) {
        HandleError(e.message());
    }
    QDialog::accept();
}
