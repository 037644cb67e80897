/*
 * Implements result entry for one match at a time. For the match named in the form, it shows the
 * squads, two winner boxes, a default box and one score field per game, filled from the stored
 * entry. Every change to a box or field ends in Update_Controls, which enables Default and OK and
 * sets the notice from rules_ and the current Entry. An event filter on the focusable non-button
 * children routes Enter and "." to the dialog and vets typed score keys. accept commits the entry,
 * then either closes once all events are finished or clears the form for the next match.
 */
#include "tournament/ui/EnterResultDialog.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/sheets/ScoreField.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

TEnterResultDialog::TEnterResultDialog(TDM& dm, LogInfo& log, QWidget* parent)
    : TMatchDialog(dm, log, tr("Enter Result"), tr("&Score:"), parent) {
    for (int slot = 0; slot < 2; ++slot) {
        // The winner boxes are children of squads_ and serve as the captions of its two slots.
        winners_[std::size_t(slot)] = new QCheckBox(slot == 0 ? tr("&1:") : tr("&2:"), squads_);
        squads_->Set_Caption(slot, winners_[std::size_t(slot)]);
    }
    default_ = new QCheckBox(tr("&Default:"), this);
    default_->setToolTip(tr("Press <.> to toggle"));
    for (QLineEdit* field : scores_->Fields()) {
        connect(field, &QLineEdit::textChanged, this, &TEnterResultDialog::Update_Controls);
        // A field's message is shown only if that field is enabled; after the message, the focus
        // goes back to the field.
        connect(field, &QLineEdit::editingFinished, this, [field] {
            if (const QString message = Score_Field_Message(field->text()); !message.isEmpty() && field->isEnabled())
                HandleError(message, [field] { field->setFocus(); });
        });
    }
    notice_ = new QLabel(this);
    // Plain text keeps notice wording from being read as rich text.
    notice_->setTextFormat(Qt::PlainText);
    QFont bold = notice_->font();
    bold.setBold(true);
    notice_->setFont(bold);
    Lay_Out({default_}, {notice_});

    // The tab order follows the fields.
    QWidget* previous = form_->Last();
    for (QWidget* next : std::initializer_list<QWidget*>{winners_[0], winners_[1], default_}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QLineEdit* field : scores_->Fields()) {
        setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, ok_);
    setTabOrder(ok_, cancel_);

    for (int slot = 0; slot < 2; ++slot)
        connect(winners_[std::size_t(slot)], &QCheckBox::toggled, this,
                [this, slot](bool ticked) { Winner_Ticked(slot, ticked); });
    connect(default_, &QCheckBox::toggled, this, &TEnterResultDialog::Default_Toggled);

    // Enter and "." are the dialog's wherever the focus is.
    for (QWidget* widget : findChildren<QWidget*>())
        if (widget->focusPolicy() != Qt::NoFocus && !qobject_cast<QPushButton*>(widget))
            widget->installEventFilter(this);
    // Starts in the no-match state: everything is blank and disabled until a match is shown.
    Forget_Match();
    form_->First()->setFocus();
}

bool TEnterResultDialog::Is_Score_Field(const QWidget* widget) const {
    const auto& fields = scores_->Fields();
    return std::find(fields.begin(), fields.end(), widget) != fields.end();
}

void TEnterResultDialog::Forget_Match() {
    // Signals are blocked while each widget is reset, so the toggle and text handlers do not run
    // on half-cleared state. Update_Controls then runs once at the end.
    shown_.reset();
    rules_ = {};
    squads_->Clear();
    for (QCheckBox* box : winners_) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
        box->setEnabled(false);
    }
    {
        const QSignalBlocker quiet(default_);
        default_->setChecked(false);
        default_->setEnabled(false);
    }
    for (QLineEdit* field : scores_->Fields()) {
        const QSignalBlocker quiet(field);
        field->clear();
        field->setEnabled(false);
    }
    status_->clear();
    notice_->clear();
    Update_Controls();
}

void TEnterResultDialog::Show_Match(Event_ID_Number event, const MatchCoordinate& coord) {
    Forget_Match();
    // When Read_Match finds nothing, the dialog stays in the forgotten state that was just set.
    shown_ = Read_Match(event, coord);
    if (!shown_)
        return;
    rules_ = Result_Form(*shown_);
    squads_->Show(shown_->match, Player_Label_Mode(shown_->match));
    status_->setText(rules_.status);
    notice_->setText(rules_.notice);

    const ResultEntry stored = Stored_Entry(*shown_);
    for (int slot = 0; slot < 2; ++slot) {
        QCheckBox* box = winners_[std::size_t(slot)];
        const QSignalBlocker quiet(box);
        // A stored winner of 1 or 2 ticks the matching box; 0 ticks neither.
        box->setChecked(stored.winner == slot + 1);
        box->setEnabled(!rules_.winnerReadOnly);
    }
    {
        const QSignalBlocker quiet(default_);
        default_->setChecked(stored.isDefault);
    }
    for (int game = 1; game <= Score_Fields; ++game) {
        QLineEdit* field = ScoreField(game);
        const QSignalBlocker quiet(field);
        // value() gives an empty string for any game past the end of the stored score list.
        field->setText(stored.scores.value(game - 1));
        // For example, in a three-game match, fields 4 and up stay disabled. Every field is
        // disabled for a default result or a read-only form.
        field->setEnabled(game <= shown_->games && !stored.isDefault && !rules_.allReadOnly);
    }
    Update_Controls();
    // The focus goes to the first enabled widget among squad 1's box, the first score field, OK
    // and Cancel.
    for (QWidget* next : std::initializer_list<QWidget*>{winners_[0], ScoreField(1), ok_, cancel_})
        if (next->isEnabled()) {
            next->setFocus();
            break;
        }
}

void TEnterResultDialog::Winner_Ticked(int slot, bool ticked) {
    // One winner at most.
    if (ticked) {
        // The other box is unticked with its signals blocked, so its Winner_Ticked call does not
        // run.
        QCheckBox* other = winners_[std::size_t(1 - slot)];
        const QSignalBlocker quiet(other);
        other->setChecked(false);
    }
    Update_Controls();
}

void TEnterResultDialog::Default_Toggled() {
    if (!shown_)
        return;
    // The focus stays on the form rather than leave with a disabled field.
    if (default_->isChecked() && Is_Score_Field(focusWidget()))
        default_->setFocus();
    for (int game = 1; game <= Score_Fields; ++game) {
        QLineEdit* field = ScoreField(game);
        const QSignalBlocker quiet(field);
        // Ticking Default clears the scores. Unticking it re-enables the fields but leaves them
        // empty.
        if (default_->isChecked())
            field->clear();
        field->setEnabled(!default_->isChecked() && game <= shown_->games && !rules_.allReadOnly);
    }
    Update_Controls();
}

// The winner is 0 when neither box is ticked. Scores are read only for the match's games, so
// disabled extra fields never count. With no match shown, the score list is empty.
ResultEntry TEnterResultDialog::Entry() const {
    ResultEntry entry;
    for (int slot = 0; slot < 2; ++slot)
        if (winners_[std::size_t(slot)]->isChecked())
            entry.winner = slot + 1;
    entry.isDefault = default_->isChecked();
    if (shown_)
        for (int game = 1; game <= shown_->games; ++game)
            entry.scores << ScoreField(game)->text();
    return entry;
}

void TEnterResultDialog::Update_Controls() {
    const ResultEntry entry = Entry();
    // The default box only while every score field is blank.
    default_->setEnabled(shown_ && !rules_.winnerReadOnly && Default_Allowed(entry.scores));
    const bool ok = shown_ && !rules_.allReadOnly && Result_Can_Be_Stored(entry, shown_->games);
    ok_->setEnabled(ok);
    // The form's own notice first; else, once something is entered, why OK
    // stays disabled.
    if (!shown_ || !rules_.notice.isEmpty())
        return;
    // Something counts as entered when a winner is ticked or any score field holds text. The
    // notice is cleared while OK is enabled, while the form is read-only, and while nothing is
    // entered.
    const bool entered = entry.winner != 0 || !Default_Allowed(entry.scores);
    notice_->setText(ok || rules_.allReadOnly || !entered ? QString() : Result_Entry_Reason(entry, shown_->games));
}

// When the focused widget is not a score field, every score field is checked; otherwise only the
// fields after it are. For example, with the focus on field 2 and text in field 3, it returns
// true, so Enter does not press OK.
bool TEnterResultDialog::Later_Score_Filled(QWidget* focused) const {
    const auto& fields = scores_->Fields();
    const auto at = std::find(fields.begin(), fields.end(), focused);
    for (auto field = at == fields.end() ? fields.begin() : at + 1; field != fields.end(); ++field)
        if (!(*field)->text().isEmpty())
            return true;
    return false;
}

void TEnterResultDialog::Enter_Pressed(QWidget* focused) {
    if (ok_->isEnabled() && !Later_Score_Filled(focused)) {
        accept();
        return;
    }
    // Ticking squad 1 and pressing Enter goes straight to the scores, unless they are disabled.
    if (focused == winners_[0] && winners_[0]->isChecked() && ScoreField(1)->isEnabled()) {
        ScoreField(1)->setFocus(Qt::TabFocusReason);
        return;
    }
    // The match form handles Enter on its own widgets.
    if (form_->Contains(focused)) {
        form_->Enter(focused);
        return;
    }
    focusNextChild();
}

bool TEnterResultDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are examined; everything else goes to the base class.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        Enter_Pressed(widget);
        // Enter is always consumed, so it never reaches a default button or a line edit.
        return true;
    }
    // "." is consumed even when Default is disabled, so it is never typed into a score field.
    if (key->text() == QStringLiteral(".")) {
        if (default_->isEnabled())
            default_->toggle();
        return true;
    }
    if (auto* field = qobject_cast<QLineEdit*>(watched);
        field && Is_Score_Field(field) && key->text().size() == 1) {
        // The key is judged against the current text, the insert position (the selection start
        // when text is selected) and the selection length. Only Refuse stops the key; any other
        // effect lets it reach the field.
        const ScoreKeyEffect effect =
            Score_Field_Key(key->text()[0], field->text(),
                            field->hasSelectedText() ? field->selectionStart() : field->cursorPosition(),
                            int(field->selectedText().size()));
        if (effect == ScoreKeyEffect::Refuse) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEnterResultDialog::accept() {
    // This guard stops reentry while storing, a press while OK is disabled, and storing with no
    // match shown.
    if (storing_ || !ok_->isEnabled() || !shown_)
        return;
    storing_ = true;
    // Done clears storing_ on every way out of this function, including an exception.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{storing_};

    // Copies are taken before the commit, so the store lambda works on fixed values.
    const DeskMatch displayed = *shown_;
    const ResultEntry entry = Entry();
    const std::optional<DeskChange> change = Commit([this, &displayed, &entry](Transaction& transaction) {
        return Store_Result(transaction, dm_.Tables(), displayed, entry);
    });
    // An empty result ends the press with nothing more done.
    if (!change)
        return;
    // On a refused store, the message is shown and the match stays on screen for correction.
    if (!change->Ok()) {
        HandleError(change->message);
        return;
    }
    if (dm_.Event.AllFinished()) {
        // QDialog::accept is called directly so that this override is not entered again.
        QDialog::accept();
        return;
    }
    // Ready for the next result.
    form_->Clear();
    Forget_Match();
    // Forget_Match has disabled OK, so Cancel becomes the default button.
    cancel_->setDefault(true);
    form_->First()->setFocus();
}
