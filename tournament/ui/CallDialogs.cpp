/*
 * Three dialogs that gather what the director wants called. TCallSomeDialog takes a count and
 * checks its range only when OK is pressed. TCallStagesDialog builds a two-level tick list from
 * Call_Stages_Offer. It keeps event and stage ticks in step and rebuilds a Call_Stages_Choice
 * after every change to refresh its message and OK button. On accept it hands that choice to
 * Check_Call_Stages_Choice together with chosen_. TCallOneDialog, built on TMatchDialog, remembers
 * a displayed match in shown_ only when OK may act on it, and its accept prints the card through
 * Call_One.
 */
#include "tournament/ui/CallDialogs.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/sheets/FieldChecks.h"
#include "tournament/ui/BusyCursor.h"
#include "tournament/ui/MatchFormFields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Accepts only digits, at most length of them. The validator is parented to the edit, so it is
// deleted with it. A blank field still passes the validator, so callers test for emptiness
// themselves.
QLineEdit* Digits_Edit(int length, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(length);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

// OK is the default button, so Return presses it. Its clicked signal goes straight to accept(),
// and the button is handed back through ok so that the caller can enable and disable it. Each
// dialog's accept() returns early while OK is disabled.
QDialogButtonBox* Ok_Cancel(QDialog* dialog, QPushButton*& ok) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The largest count, matching the three digits Digits_Edit(3) lets through.
constexpr int Max_Call_Some = 999;

} // namespace

// ---- Call Some -------------------------------------------------------------------------

TCallSomeDialog::TCallSomeDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Call Some"));
    count_ = Digits_Edit(3, this);
    auto* form = new QFormLayout;
    form->addRow(tr("&Matches to call:"), count_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Ok_Cancel(this, ok_));
    // OK follows only blankness; the range 1 to Max_Call_Some is checked in accept().
    connect(count_, &QLineEdit::textChanged, this, [this] { ok_->setEnabled(!count_->text().isEmpty()); });
    // The field starts empty and textChanged has not fired yet, so OK is disabled by hand.
    ok_->setEnabled(false);
    count_->setFocus();
}

// toInt() gives 0 for a blank field, so the value means something only after accept() has passed.
int TCallSomeDialog::Count() const { return count_->text().toInt(); }

void TCallSomeDialog::accept() {
    if (!ok_->isEnabled())
        return;
    // An empty message means the text is an integer from 1 to 999: "12" passes, while "0" gets a
    // message and the focus goes back to the count.
    if (const QString message = Integer_Field_Message(count_->text(), 1, Max_Call_Some); !message.isEmpty()) {
        HandleError(message, [this] { count_->setFocus(); });
        return;
    }
    QDialog::accept();
}

// ---- Call Stages -----------------------------------------------------------------------

TCallStagesDialog::TCallStagesDialog(TDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), managed_(dm.Tournament.Manage_Match_Calling()) {
    setWindowTitle(tr("Call Stages"));
    // Read once. Its order is the order of the top-level items, and Choice() pairs item i with
    // offer_[i].
    offer_ = Call_Stages_Offer(dm_.Event, managed_);

    list_ = new QTreeWidget(this);
    list_->setHeaderHidden(true);
    list_->setColumnCount(1);
    for (const Stage_Offer& item : offer_) {
        // Shown as the event number and name, e.g. "3. Singles"; UserRole keeps the event number.
        auto* top = new QTreeWidgetItem(list_, {QStringLiteral("%1. %2").arg(int(item.event)).arg(item.name)});
        top->setFlags(top->flags() | Qt::ItemIsUserCheckable);
        top->setCheckState(0, Qt::Unchecked);
        top->setData(0, Qt::UserRole, int(item.event));
        for (const auto& [stage, word] : item.children) {
            auto* child = new QTreeWidgetItem(top, {word});
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Unchecked);
            // The stage is kept as its ordinal, which Choice() turns back with From_Index.
            child->setData(0, Qt::UserRole, int(Ordinal(stage)));
        }
    }
    list_->expandAll();
    all_ = new QCheckBox(tr("&All"), this);
    event_ = Digits_Edit(2, this);
    preliminary_ = new QCheckBox(tr("&Preliminary stage"), this);
    final_ = new QCheckBox(tr("&Final stage"), this);
    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);

    auto* typed = new QGroupBox(tr("Or one event"), this);
    auto* typedForm = new QFormLayout(typed);
    typedForm->addRow(tr("Event &ID:"), event_);
    auto* stages = new QHBoxLayout;
    stages->addWidget(preliminary_);
    stages->addWidget(final_);
    typedForm->addRow(tr("Stages:"), stages);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(all_);
    layout->addWidget(typed);
    layout->addWidget(message_);
    layout->addWidget(Ok_Cancel(this, ok_));
    setTabOrder(list_, all_);
    setTabOrder(all_, event_);
    setTabOrder(event_, preliminary_);
    setTabOrder(preliminary_, final_);
    setTabOrder(final_, ok_);

    // With nothing to offer, the controls are disabled and no signal is connected, so Changed()
    // never runs and OK stays off. The event field goes with its disabled group box.
    if (offer_.empty()) {
        message_->setText(No_Stages_To_Call);
        for (QWidget* control : {static_cast<QWidget*>(list_), static_cast<QWidget*>(all_),
                                 static_cast<QWidget*>(typed), static_cast<QWidget*>(ok_)})
            control->setEnabled(false);
        return;
    }
    // Connected only after the items have their initial check states, so building the tree fires
    // no Item_Changed.
    connect(list_, &QTreeWidget::itemChanged, this, &TCallStagesDialog::Item_Changed);
    connect(all_, &QCheckBox::toggled, this, &TCallStagesDialog::Changed);
    connect(event_, &QLineEdit::textChanged, this, &TCallStagesDialog::Changed);
    connect(preliminary_, &QCheckBox::toggled, this, &TCallStagesDialog::Changed);
    connect(final_, &QCheckBox::toggled, this, &TCallStagesDialog::Changed);
    // Sets the initial message and OK state.
    Changed();
    list_->setFocus();
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
}

// Any stage other than the preliminary one maps to the final-stage box.
QCheckBox* TCallStagesDialog::StageBox(EventStage stage) const {
    return stage == EventStage::PreliminaryStage ? preliminary_ : final_;
}

void TCallStagesDialog::Item_Changed(QTreeWidgetItem* item) {
    if (updating_)
        return;
    // setCheckState below emits itemChanged again. The flag makes those nested calls return at
    // once, so each user click cascades once and ends in one Changed().
    updating_ = true;
    // An event's tick goes to its stages; its stages' ticks make up the
    // event's (partly ticked when some are).
    if (!item->parent()) {
        // Any state but unchecked counts as ticked, so clicking a partly ticked event ticks it and
        // all its stages.
        const Qt::CheckState state = item->checkState(0) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
        item->setCheckState(0, state);
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setCheckState(0, state);
    } else {
        QTreeWidgetItem* top = item->parent();
        int ticked = 0;
        for (int i = 0; i < top->childCount(); ++i)
            ticked += top->child(i)->checkState(0) == Qt::Checked;
        // For example, with 1 of 2 stages ticked the event shows partly ticked.
        top->setCheckState(0, ticked == 0                     ? Qt::Unchecked
                              : ticked == top->childCount() ? Qt::Checked
                                                            : Qt::PartiallyChecked);
    }
    updating_ = false;
    Changed();
}

// A fully ticked event adds its offered stages, not the ones read from its children. A partly
// ticked one adds only its ticked children's stages, and an unticked one adds nothing. A blank
// event field gives typedEvent 0.
Call_Stages_Choice TCallStagesDialog::Choice() const {
    Call_Stages_Choice choice;
    choice.all = all_->isChecked();
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = list_->topLevelItem(i);
        const Stage_Offer& item = offer_[std::size_t(i)];
        if (top->checkState(0) == Qt::Checked) {
            choice.ticked.Add(item.event, item.stages);
        } else if (top->checkState(0) == Qt::PartiallyChecked) {
            EventStages stages;
            for (int k = 0; k < top->childCount(); ++k)
                if (top->child(k)->checkState(0) == Qt::Checked)
                    stages.insert(From_Index<EventStage>(top->child(k)->data(0, Qt::UserRole).toInt()));
            choice.ticked.Add(item.event, stages);
        }
    }
    choice.typedEvent = event_->text().toInt();
    if (preliminary_->isChecked())
        choice.typedStages.insert(EventStage::PreliminaryStage);
    if (final_->isChecked())
        choice.typedStages.insert(EventStage::FinalStage);
    return choice;
}

void TCallStagesDialog::Changed() {
    const Call_Stages_Choice choice = Choice();
    // The message depends only on the typed event; OK depends on the whole choice.
    message_->setText(Call_Stages_Event_Message(dm_.Event, choice.typedEvent, managed_));
    ok_->setEnabled(Call_Stages_Ok_Enabled(choice));
}

void TCallStagesDialog::accept() {
    if (!ok_->isEnabled())
        return;
    // chosen_ is passed along with the offer and the choice; Chosen() is what callers read once
    // the dialog is accepted. A refusal keeps the dialog open and focuses the event field.
    const QString message = Check_Call_Stages_Choice(dm_.Event, offer_, Choice(), managed_, chosen_);
    if (!message.isEmpty()) {
        HandleError(message, [this] { event_->setFocus(); });
        return;
    }
    QDialog::accept();
}

// ---- Call One Match --------------------------------------------------------------------

TCallOneDialog::TCallOneDialog(TDM& dm, LogInfo& log, const Print_Card_List& print, QWidget* parent)
    : TMatchDialog(dm, log, tr("Call One Match"), QString(), parent), print_(print), card_(new QLabel(this)) {
    // Slot 0 is captioned "1:" and slot 1 "2:".
    for (int slot = 0; slot < 2; ++slot)
        squads_->Set_Caption(slot, new QLabel(slot == 0 ? tr("1:") : tr("2:"), squads_));
    card_->setTextFormat(Qt::PlainText);
    QFont bold = card_->font();
    bold.setBold(true);
    card_->setFont(bold);
    Lay_Out({card_}, {});
    setTabOrder(form_->Last(), ok_);
    setTabOrder(ok_, cancel_);
    // Starts with no match shown and OK disabled.
    Forget_Match();
    form_->First()->setFocus();
}

// Clearing shown_ along with the display means OK can never act on a match that is no longer
// shown.
void TCallOneDialog::Forget_Match() {
    shown_.reset();
    squads_->Clear();
    card_->clear();
    status_->clear();
    ok_->setEnabled(false);
}

void TCallOneDialog::Show_Match(Event_ID_Number event, const MatchCoordinate& coord) {
    // Cleared first, so a failed lookup leaves no earlier match behind.
    Forget_Match();
    Call_One_View view;
    try {
        view = Call_One_View_Of(dm_, event, coord, QDateTime::currentDateTime());
    } catch (const MyException& e) {
        // The failure is shown at the event field, and the dialog stays cleared.
        form_->Show_Message(e.message(), MatchFormField::Event);
        return;
    }
    // The squads and the reason appear even when OK stays disabled, so the director sees why no
    // card would be printed.
    if (view.card)
        squads_->Show(*view.card, PlayerLabelMode::Waiting);
    card_->setText(view.cardLabel);
    status_->setText(view.message);
    if (!view.okEnabled)
        return;
    // Remembered only when OK may act; accept() uses this pair, not the form's current text.
    shown_ = std::make_pair(event, coord);
    ok_->setEnabled(true);
    ok_->setFocus();
}

void TCallOneDialog::accept() {
    // Both are needed: an enabled OK and a remembered match.
    if (!ok_->isEnabled() || !shown_)
        return;
    QString message;
    try {
        message = Call_One(dm_, print_, shown_->first, shown_->second, QDateTime::currentDateTime());
    } catch (const MyException& e) {
        // The printer failed: what was printed before is recorded.
        HandleError(e.message());
        // Closes the dialog instead of offering the same call again.
        QDialog::reject();
        return;
    }
    if (!message.isEmpty()) {
        // A refusal is shown at the group-or-round field, and the dialog stays open.
        form_->Show_Message(message, MatchFormField::GroupOrRound);
        return;
    }
    QDialog::accept();
}
