/*
 * Loads the tournament's match calling values into the controls, keeps them enabled or disabled to
 * match the manage box and the chosen method, and on Save reads them back, checks them and stores
 * them. Values gathers every control into one MatchCallingValues and stops at the first delay text
 * that MatchCalling::Delay_Message rejects. accept then runs MatchCalling::Check, and only when
 * neither gives a message does it save inside one transaction under a busy cursor. The line
 * returned by the save is written to the log after the commit. Enable runs once at construction
 * and again on each toggle of the manage box or change of method.
 */
#include "tournament/ui/MatchCallingDialog.h"

#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/BusyCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The combo gets one item for each value from 0 through ByMatch, so an item's index is its
// SearchMethodology value; the constructor and Values both convert between the two by that index.
constexpr int Method_Count = int(SearchMethodology::ByMatch) + 1;

// A delay field starts with the delay's text and accepts at most five digits or colons, such as
// "1:30"; whether the text is a real time is checked only on Save, by Delay_Message.
QLineEdit* Delay_Edit(const QTime& delay, QWidget* parent) {
    auto* edit = new QLineEdit(MatchCalling::Delay_Text(delay), parent);
    edit->setMaxLength(5);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9:]*")), edit));
    return edit;
}

} // namespace

TMatchCallingDialog::TMatchCallingDialog(TDM& dm, LogInfo& log, QWidget* parent)
    : QDialog(parent), dm_(dm), log_(log) {
    setWindowTitle(tr("Match Calling"));
    const MatchCallingValues values = MatchCalling::Of(dm_.Tournament);

    manage_ = new QCheckBox(this);
    manage_->setChecked(values.manage);
    // Turning managed calling on is refused while an absent player is
    // counted as playing; turning it off is always possible.
    manage_->setEnabled(!MatchCalling::Manage_Box_Locked(dm_));
    // setValue clamps a stored count that lies outside the range to the nearest bound, so the
    // dialog can show, and then save, a different number than the one stored.
    tables_ = new QSpinBox(this);
    tables_->setRange(MatchCalling::Min_Tables, MatchCalling::Max_Tables);
    tables_->setValue(values.tables);
    onDeck_ = new QSpinBox(this);
    onDeck_->setRange(MatchCalling::Min_On_Deck, MatchCalling::Max_On_Deck);
    onDeck_->setValue(values.onDeck);
    clipboards_ = new QCheckBox(this);
    clipboards_->setChecked(values.doubleClipboards);
    method_ = new QComboBox(this);
    for (int i = 0; i < Method_Count; ++i)
        method_->addItem(Search_Methodology_Word(SearchMethodology(i)));
    method_->setCurrentIndex(int(values.method));
    doublesFirst_ = new QCheckBox(this);
    doublesFirst_->setChecked(values.doublesFirst);
    finalsLast_ = new QCheckBox(this);
    finalsLast_->setChecked(values.finalsLast);
    eventDefault_ = Delay_Edit(values.eventDefault, this);
    lunchDefault_ = Delay_Edit(values.lunchDefault, this);
    resultOverdue_ = Delay_Edit(values.resultOverdue, this);

    auto* form = new QFormLayout;
    form->addRow(tr("Mana&ge match calling:"), manage_);
    form->addRow(tr("&Tables:"), tables_);
    form->addRow(tr("&On-deck matches:"), onDeck_);
    form->addRow(tr("Double &clipboards:"), clipboards_);
    form->addRow(tr("&Method:"), method_);
    form->addRow(tr("&Doubles first:"), doublesFirst_);
    form->addRow(tr("&Finals last:"), finalsLast_);
    form->addRow(tr("&Event:"), eventDefault_);
    form->addRow(tr("&Lunch:"), lunchDefault_);
    form->addRow(tr("&Result overdue time (h:mm):"), resultOverdue_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    save_ = buttons->button(QDialogButtonBox::Save);
    save_->setDefault(true);
    // Save goes straight to the overridden accept, which validates before closing; Cancel goes
    // through the button box's rejected signal and closes without checks.
    connect(save_, &QPushButton::clicked, this, &TMatchCallingDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TMatchCallingDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The controls in form order; consecutive pairs set the tab order, and the same list is
    // returned by Fields().
    fields_ = {manage_,      tables_,     onDeck_,       clipboards_,    method_,
               doublesFirst_, finalsLast_, eventDefault_, lunchDefault_, resultOverdue_};
    for (std::size_t i = 1; i < fields_.size(); ++i)
        setTabOrder(fields_[i - 1], fields_[i]);

    connect(manage_, &QCheckBox::toggled, this, &TMatchCallingDialog::Enable);
    connect(method_, &QComboBox::currentIndexChanged, this, &TMatchCallingDialog::Enable);
    // Sets the enabled state once before any signal fires; focus then goes to the manage box, or
    // to the tables box when the manage box is locked.
    Enable();
    (manage_->isEnabled() ? static_cast<QWidget*>(manage_) : tables_)->setFocus();
}

// Only the enabled state changes: a disabled box keeps its checked state, and Values reads it all
// the same.
void TMatchCallingDialog::Enable() {
    const bool managed = manage_->isChecked();
    const auto method = SearchMethodology(method_->currentIndex());
    for (QWidget* field : {static_cast<QWidget*>(tables_), static_cast<QWidget*>(onDeck_),
                           static_cast<QWidget*>(clipboards_), static_cast<QWidget*>(method_),
                           static_cast<QWidget*>(eventDefault_), static_cast<QWidget*>(lunchDefault_),
                           static_cast<QWidget*>(resultOverdue_)})
        field->setEnabled(managed);
    doublesFirst_->setEnabled(managed && MatchCalling::Doubles_First_Applies(method));
    finalsLast_->setEnabled(managed && MatchCalling::Finals_Last_Applies(method));
}

// error and field are cleared first, so both are empty unless a delay fails. The delays are read
// in form order (event, lunch, result overdue) and the loop stops at the first message. The values
// are returned even then, and a delay after the failing one is not read from its text.
MatchCallingValues TMatchCallingDialog::Values(QString& error, QWidget*& field) const {
    MatchCallingValues values;
    values.manage = manage_->isChecked();
    values.tables = tables_->value();
    values.onDeck = onDeck_->value();
    values.doubleClipboards = clipboards_->isChecked();
    values.method = SearchMethodology(method_->currentIndex());
    values.doublesFirst = doublesFirst_->isChecked();
    values.finalsLast = finalsLast_->isChecked();
    error.clear();
    field = nullptr;
    const std::pair<QLineEdit*, QTime*> delays[] = {{eventDefault_, &values.eventDefault},
                                                    {lunchDefault_, &values.lunchDefault},
                                                    {resultOverdue_, &values.resultOverdue}};
    for (const auto& [edit, delay] : delays) {
        error = MatchCalling::Delay_Message(edit->text(), *delay);
        if (!error.isEmpty()) {
            field = edit;
            break;
        }
    }
    return values;
}

void TMatchCallingDialog::accept() {
    QString error;
    QWidget* field = nullptr;
    const MatchCallingValues values = Values(error, field);
    // Check runs only once every delay has been read; its message names no field, so the focus
    // stays where it is.
    if (error.isEmpty())
        error = MatchCalling::Check(values);
    if (!error.isEmpty()) {
        // field is null when the message came from Check, and then the focus is left alone.
        HandleError(error, [field] {
            if (field)
                field->setFocus();
        });
        return;
    }
    QString line;
    // If Save or Commit throws, the error is shown, the dialog stays open and nothing is logged.
    try {
        const Busy_Cursor busy;
        Transaction transaction(dm_.MainDatabase);
        line = MatchCalling::Save(transaction, dm_.Tournament, values);
        transaction.Commit();
    } catch (const MyException& e) {
        HandleError(e.message());
        return;
    }
    // The log line is written only after a successful commit and before the dialog closes.
    log_.Write_Time_Stamped(line, dm_.Tournament.IsNow());
    QDialog::accept();
}
