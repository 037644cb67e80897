/*
 * Lets the user swap whatever sits in two slots of one event's draw sheet. Each slot frame's
 * Display checks the typed coordinate against the event's sheet and the other slot's coordinate.
 * It then stores the coordinate in that slot's coord and shows the slot's IDs and team name. Any
 * edit to the event or to a slot's fields goes through Clear_Slot, which invalidates the coord. OK
 * needs both coords valid, and accept() runs the swap in a transaction committed only when the
 * outcome is ok, then logs the outcome's lines.
 */
#include "tournament/ui/SwapSlotsDialog.h"

#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/draw/SwapSlots.h"
#include "tournament/matches/Matches.h"
#include "tournament/ui/BusyCursor.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Digits only, as many as the field takes.
QLineEdit* Number_Edit(SwapField field, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // The length limit comes from Swap_Field_Limits for each kind of field.
    edit->setMaxLength(Swap_Field_Limits(field).maxLength);
    // The pattern also accepts empty text, so a field can be cleared; whether a slot is filled is
    // decided later.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

} // namespace

TSwapSlotsDialog::TSwapSlotsDialog(TDM& dm, LogInfo& log, QWidget* parent) : QDialog(parent), dm_(dm), log_(log) {
    setWindowTitle(tr("Swap Slots"));
    event_ = Number_Edit(SwapField::Event, this);
    auto* eventLabel = new QLabel(tr("&Event:"), this);
    eventLabel->setBuddy(event_);
    auto* eventRow = new QFormLayout;
    eventRow->addRow(eventLabel, event_);

    auto* frames = new QHBoxLayout;
    frames->addWidget(Make_Slot_Frame(0, tr("First Slot")));
    frames->addWidget(Make_Slot_Frame(1, tr("Second Slot")));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &TSwapSlotsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TSwapSlotsDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(eventRow);
    layout->addLayout(frames);
    layout->addWidget(buttons);

    // A new event makes both slots mean something else.
    connect(event_, &QLineEdit::textChanged, this, [this] {
        Clear_Slot(0);
        Clear_Slot(1);
    });
    // Tab order runs from the event field through each slot's group, row, slot and Display, then
    // OK and Cancel, skipping the labels.
    QWidget* previous = event_;
    for (const SlotFields& s : slots_)
        for (QWidget* field : std::initializer_list<QWidget*>{s.group, s.row, s.slot, s.display}) {
            setTabOrder(previous, field);
            previous = field;
        }
    setTabOrder(previous, ok_);
    setTabOrder(ok_, cancel_);
    // Called once here so Display and OK start disabled while every field is empty.
    Update_Buttons();
}

QWidget* TSwapSlotsDialog::Make_Slot_Frame(int k, const QString& title) {
    auto* frame = new QGroupBox(title, this);
    SlotFields& s = slots_[k];
    s.group = Number_Edit(SwapField::GroupOrRound, frame);
    s.row = Number_Edit(SwapField::RowOrMatch, frame);
    s.slot = Number_Edit(SwapField::Slot, frame);
    s.display = new QPushButton(tr("&Display"), frame);
    // Not auto-default, so Enter inside the frame does not press Display by default-button rules;
    // the event filter handles Enter in the slot field.
    s.display->setAutoDefault(false);
    s.ids = new QLabel(frame);
    s.name = new QLabel(frame);
    auto* grid = new QGridLayout(frame);
    const QString captions[] = {tr("Group/Round:"), tr("Row/Match:"), tr("Slot:")};
    QLineEdit* edits[] = {s.group, s.row, s.slot};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], frame);
        label->setBuddy(edits[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(edits[i], i, 1);
        // k is captured by value, so editing a field clears only its own slot.
        connect(edits[i], &QLineEdit::textChanged, this, [this, k] { Clear_Slot(k); });
    }
    // Display sits beside the slot field, and the IDs and name span all three columns below it.
    grid->addWidget(s.display, 2, 2);
    grid->addWidget(s.ids, 3, 0, 1, 3);
    grid->addWidget(s.name, 4, 0, 1, 3);
    connect(s.display, &QPushButton::clicked, this, [this, k] { Display(k); });
    // Enter in the slot field presses Display, never the dialog's OK.
    s.slot->installEventFilter(this);
    return frame;
}

bool TSwapSlotsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int k = 0; k < 2; ++k)
            if (watched == slots_[k].slot && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                if (slots_[k].display->isEnabled())
                    Display(k);
                // Enter in a slot field is consumed even while Display is disabled, so the
                // dialog's default button never fires from there.
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void TSwapSlotsDialog::Clear_Slot(int k) {
    // The coord is invalidated before Update_Buttons runs, so OK is disabled by the time it
    // returns.
    slots_[k].coord.InvalidCoord();
    slots_[k].ids->clear();
    slots_[k].name->clear();
    Update_Buttons();
}

void TSwapSlotsDialog::Update_Buttons() {
    const bool eventTyped = !event_->text().trimmed().isEmpty();
    for (SlotFields& s : slots_)
        s.display->setEnabled(eventTyped && SlotFieldTexts{s.group->text(), s.row->text(), s.slot->text()}.Filled());
    ok_->setEnabled(slots_[0].coord.Valid() && slots_[1].coord.Valid());
}

void TSwapSlotsDialog::Display(int k) {
    SlotFields& s = slots_[k];
    // The event text is checked on every Display because it may have changed since the other slot
    // was shown.
    if (const QString message = Swap_Event_Message(event_->text(), dm_.Event); !message.isEmpty()) {
        HandleError(message, [this] { event_->setFocus(); });
        return;
    }
    const Record event = dm_.Event.Find(Event_ID_Number(event_->text().trimmed().toInt()));
    try {
        const Event_Match_Reader reader(event, dm_.Tables());
        const SlotCoordinate coord =
            Swap_Slot_Coordinate(event, reader.Sheet(), {s.group->text(), s.row->text(), s.slot->text()});
        // The other slot's coord is passed in, so the check can also weigh the first slot against
        // the second.
        const QString message = Check_Swap_Slot(event, reader.Sheet(), coord, slots_[1 - k].coord);
        if (!message.isEmpty()) {
            HandleError(message, [&s] { s.group->setFocus(); });
            return;
        }
        const SlotSquad squad = Swap_Slot_Squad(reader, coord);
        // Stored only after every check passes; a failing check leaves the slot's earlier coord as
        // it was.
        s.coord = coord;
        s.ids->setText(squad.ID_Word());
        s.name->setText(squad.TeamName());
    } catch (const MyException& e) {
        // A damaged sheet.
        HandleError(e.message(), [&s] { s.group->setFocus(); });
        return;
    }
    Update_Buttons();
    // After the first slot, focus goes to the second slot's group field; after the second, it goes
    // to OK if both slots are shown, else to Cancel.
    if (k == 0)
        slots_[1].group->setFocus();
    else
        (ok_->isEnabled() ? ok_ : cancel_)->setFocus();
}

void TSwapSlotsDialog::accept() {
    // Nothing happens unless both slots are shown.
    if (!ok_->isEnabled())
        return;
    const Event_ID_Number event(event_->text().trimmed().toInt());
    SwapOutcome outcome;
    try {
        // The busy cursor lasts for this block, and an outcome that is not ok leaves the
        // transaction uncommitted as it goes out of scope.
        const Busy_Cursor busy;
        Transaction transaction(dm_.MainDatabase);
        outcome = Swap_Slots(transaction, dm_.Tables(), event, slots_[0].coord, slots_[1].coord);
        if (outcome.Ok())
            transaction.Commit();
    } catch (const MyException& e) {
        HandleError(e.message());
        return;
    }
    // A failed swap keeps the dialog open with focus on the first slot's group field and writes
    // nothing to the log.
    if (!outcome.Ok()) {
        HandleError(outcome.message, [this] { slots_[0].group->setFocus(); });
        return;
    }
    // Only a committed swap is logged.
    for (const QString& line : QStringList{outcome.logLine} + outcome.lotLines)
        if (!line.isEmpty())
            log_.Write_Time_Stamped(line, dm_.Tournament.IsNow());
    // The main log line is written before the lot lines, skipping empty ones, each stamped with
    // the tournament's current time.
    QDialog::accept();
}
