/*
 * Builds the widgets that the desk's match dialogs share. TMatchFormFields holds four digit-only
 * fields, each with a message label, and a Display button. Every edit clears the messages,
 * recomputes whether Display is enabled and emits changed. Display checks the texts against the
 * tables and emits displayed with the event and coordinate, or puts a message beside one field.
 * TMatchDialog owns a form, the squads, an optional score row, a status and a heading. It sends
 * Return and Enter from the form's fields to the form, turns displayed into Show_Match and changed
 * into a cleared heading and Forget_Match, and gives subclasses Read_Match and Commit; a subclass
 * must call Lay_Out to place everything.
 */
#include "tournament/ui/MatchFormFields.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/BusyCursor.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// int(field) is used both as the grid row and as the index into captions, fields_ and messages_,
// so these four enumerators must have the values 0 to 3 in this order.
const std::array<MatchFormField, 4> Form_Fields{MatchFormField::Event, MatchFormField::GroupOrRound,
                                                MatchFormField::RowOrMatch, MatchFormField::Column};

} // namespace

TMatchFormFields::TMatchFormFields(TDM& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    // Indexed by int(field), in the same order as Form_Fields.
    const QString captions[] = {tr("&Event:"), tr("&Group/Round:"), tr("&Row/Match:"), tr("&Column/0:")};
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (MatchFormField field : Form_Fields) {
        const int i = int(field);
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(Match_Form_Limits(field).maxLength);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        auto* label = new QLabel(captions[i], this);
        label->setBuddy(edit);
        auto* message = new QLabel(this);
        message->setTextFormat(Qt::PlainText);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(message, i, 2);
        fields_[std::size_t(i)] = edit;
        messages_[std::size_t(i)] = message;
        // Runs on every text change, typed or from Clear.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            Clear_Messages();
            // Texts passes the fields through Desk_Form_Texts with the tables, so whether a blank
            // column still counts as filled is decided there.
            display_->setEnabled(Match_Form_Filled(Texts()));
            Q_EMIT changed();
        });
    }
    display_ = new QPushButton(tr("Displa&y"), this);
    // Display never becomes the default button when it has the focus, so Return is left to the
    // dialog's own handling.
    display_->setAutoDefault(false);
    display_->setEnabled(false);
    grid->addWidget(display_, 4, 1);
    grid->setColumnStretch(2, 1);
    connect(display_, &QPushButton::clicked, this, &TMatchFormFields::Display);
    for (std::size_t i = 1; i < fields_.size(); ++i)
        setTabOrder(fields_[i - 1], fields_[i]);
    setTabOrder(fields_.back(), display_);
}

QWidget* TMatchFormFields::First() const {
    return Field(MatchFormField::Event);
}

QWidget* TMatchFormFields::Last() const {
    return display_;
}

// A null widget is never contained; the message labels are not counted either.
bool TMatchFormFields::Contains(const QWidget* widget) const {
    return widget && (widget == display_ || std::find(fields_.begin(), fields_.end(), widget) != fields_.end());
}

void TMatchFormFields::Clear_Messages() {
    for (QLabel* message : messages_)
        message->clear();
}

void TMatchFormFields::Show_Message(const QString& message, MatchFormField field) {
    Clear_Messages();
    Message(field)->setText(message);
    Field(field)->setFocus();
}

// The guard makes a call from Enter do nothing while the fields are incomplete. A failed check
// that names no field puts its message beside group/round. value() throws if a result passes Ok()
// without an event.
void TMatchFormFields::Display() {
    if (!display_->isEnabled())
        return;
    const MatchFormResult result = Check_Desk_Match_Form(Texts(), dm_.Tables());
    if (!result.Ok()) {
        Show_Message(result.message, result.field.value_or(MatchFormField::GroupOrRound));
        return;
    }
    Clear_Messages();
    Q_EMIT displayed(Event_ID_Number(result.event.value()), result.coord);
}

MatchFormTexts TMatchFormFields::Texts() const {
    return Desk_Form_Texts({Field(MatchFormField::Event)->text(), Field(MatchFormField::GroupOrRound)->text(),
                            Field(MatchFormField::RowOrMatch)->text(), Field(MatchFormField::Column)->text()},
                           dm_.Tables());
}

// Worked cases: in the event field, Enter moves to group/round. In row/match with the column blank
// and Display enabled, it displays the match. In row/match with a column typed, it moves to the
// column. In the column, it calls Display, which does nothing while Display is disabled.
void TMatchFormFields::Enter(QWidget* focused) {
    // A bracket match needs no column: Enter after its match number shows it.
    if (focused == Field(MatchFormField::Column) ||
        (focused == Field(MatchFormField::RowOrMatch) && Field(MatchFormField::Column)->text().isEmpty() &&
         display_->isEnabled())) {
        Display();
        return;
    }
    for (std::size_t i = 0; i + 1 < fields_.size(); ++i)
        if (focused == fields_[i]) {
            fields_[i + 1]->setFocus(Qt::TabFocusReason);
            return;
        }
    if (focused == display_)
        Display();
}

void TMatchFormFields::Clear() {
    for (QLineEdit* field : fields_)
        field->clear();
    Clear_Messages();
    Field(MatchFormField::Event)->setFocus();
}

// ---- The squads ------------------------------------------------------------------

TMatchSquads::TMatchSquads(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
    // Slot s uses rows 3s for its name and 3s+1 and 3s+2 for its two members; column 0 is left for
    // the captions from Set_Caption, and column 1 stretches.
    grid_->setContentsMargins(0, 0, 0, 0);
    for (int slot = 0; slot < 2; ++slot) {
        names_[std::size_t(slot)] = new QLabel(this);
        grid_->addWidget(names_[std::size_t(slot)], 3 * slot, 1);
        for (int member = 0; member < 2; ++member) {
            auto* label = new QLabel(this);
            players_[std::size_t(2 * slot + member)] = label;
            grid_->addWidget(label, 3 * slot + 1 + member, 1);
        }
    }
    // Plain text, so a name containing markup is shown literally.
    for (QLabel* label : names_)
        label->setTextFormat(Qt::PlainText);
    for (QLabel* label : players_)
        label->setTextFormat(Qt::PlainText);
    grid_->setColumnStretch(1, 1);
}

void TMatchSquads::Set_Caption(int slot, QWidget* caption) {
    grid_->addWidget(caption, 3 * slot, 0);
}

// Slots and members count from 1 in MatchCardInfo and from 0 in the label arrays, so slot 1,
// member 2 goes to players_[1].
void TMatchSquads::Show(const MatchCardInfo& match, PlayerLabelMode mode, const QDateTime& now) {
    for (int slot = 0; slot < 2; ++slot) {
        const SlotSquad& squad = match.Slot(SlotNumber(slot + 1));
        names_[std::size_t(slot)]->setText(squad.TeamName());
        for (int member = 0; member < 2; ++member) {
            const MatchPlayerInfo& player = squad.Player(MemberNumber(member + 1));
            const QString word = ::Player_Label(player, mode, now);
            // Each player of a pair by name, so that the word is his.
            const QString text = squad.IsPair() && !word.isEmpty() ? player.PName + QStringLiteral(": ") + word : word;
            players_[std::size_t(2 * slot + member)]->setText(text);
        }
    }
}

void TMatchSquads::Clear() {
    for (QLabel* label : names_)
        label->clear();
    for (QLabel* label : players_)
        label->clear();
}

// ---- The scores ------------------------------------------------------------------

TScoreRow::TScoreRow(const QString& caption, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, this);
    row->addWidget(label);
    for (QLineEdit*& field : fields_) {
        field = new QLineEdit(this);
        field->setMaxLength(3);  // "-99"
        // The width fits "-999", one character wider than the longest text the field accepts.
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-999")));
        row->addWidget(field);
    }
    // The caption's mnemonic takes the focus to the first game.
    label->setBuddy(fields_[0]);
    row->addStretch(1);
    for (std::size_t i = 1; i < fields_.size(); ++i)
        setTabOrder(fields_[i - 1], fields_[i]);
}

void TScoreRow::Show(const QStringList& scores) {
    // QStringList::value gives an empty string past the list's end, so with three scores the
    // fields for games 4 to 9 are cleared.
    for (int game = 1; game <= Games; ++game)
        Field(game)->setText(scores.value(game - 1));
}

// ---- The dialogs' frame ----------------------------------------------------------

TMatchDialog::TMatchDialog(TDM& dm, LogInfo& log, const QString& title, const QString& scoreCaption,
                           QWidget* parent)
    : QDialog(parent), dm_(dm), log_(log) {
    setWindowTitle(title);
    form_ = new TMatchFormFields(dm_, this);
    squads_ = new TMatchSquads(this);
    // With no caption, scores_ stays null; ScoreField and Lay_Out both check for that.
    if (!scoreCaption.isEmpty())
        scores_ = new TScoreRow(scoreCaption, this);
    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);
    heading_ = new QLabel(this);
    heading_->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // A match the form has checked goes to the subclass's Show_Match.
    connect(form_, &TMatchFormFields::displayed, this,
            [this](Event_ID_Number event, const MatchCoordinate& coord) { Show_Match(event, coord); });
    // Any edit in the form clears the heading set by Read_Match and lets the subclass drop what it
    // showed.
    connect(form_, &TMatchFormFields::changed, this, [this] {
        heading_->clear();
        Forget_Match();
    });
    // Only the four fields are filtered, and the loop relies on MatchFormField values 0 to 3.
    for (int i = 0; i < 4; ++i)
        form_->Field(MatchFormField(i))->installEventFilter(this);
}

// Return or Enter in a form field is consumed (true), so the dialog's default OK button is not
// triggered; every other key and watched object passes to QDialog.
bool TMatchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && form_->Contains(qobject_cast<QWidget*>(watched))) {
            form_->Enter(qobject_cast<QWidget*>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Must be called once by the subclass. ok_->parentWidget() is the button box, which is added below
// the match box.
void TMatchDialog::Lay_Out(const QList<QWidget*>& aboveScores, const QList<QWidget*>& belowStatus) {
    auto* match = new QGroupBox(this);
    auto* matchLayout = new QVBoxLayout(match);
    matchLayout->addWidget(heading_);
    matchLayout->addWidget(squads_);
    for (QWidget* widget : aboveScores)
        matchLayout->addWidget(widget);
    if (scores_)
        matchLayout->addWidget(scores_);
    matchLayout->addWidget(status_);
    for (QWidget* widget : belowStatus)
        matchLayout->addWidget(widget);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form_);
    layout->addWidget(match);
    layout->addWidget(ok_->parentWidget());
}

// The heading is set only when the sheet is read; otherwise the error goes beside the event field
// and the focus moves there.
std::optional<DeskMatch> TMatchDialog::Read_Match(Event_ID_Number event, const MatchCoordinate& coord) {
    try {
        DeskMatch match = Read_Desk_Match(dm_.Tables(), event, coord);
        heading_->setText(match.heading);
        return match;
    } catch (const MyException& e) {
        form_->Show_Message(e.message(), MatchFormField::Event);
        return std::nullopt;
    }
}

// Commit_Desk_Change runs only for a change that is Ok; a refused change is returned as it is, so
// the caller can report it. An exception is shown and gives nullopt.
std::optional<DeskChange> TMatchDialog::Commit(const std::function<DeskChange(Transaction&)>& change) {
    try {
        const Busy_Cursor busy;
        Transaction transaction(dm_.MainDatabase);
        DeskChange made = change(transaction);
        if (made.Ok())
            Commit_Desk_Change(transaction, dm_, log_, made);
        return made;
    } catch (const MyException& e) {
        HandleError(e.message());
        return std::nullopt;
    }
}
