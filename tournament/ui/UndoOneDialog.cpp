/*
 * The Undo One dialog builds on TMatchDialog's match form, with the score fields shown but never
 * focused. Show_Match first forgets what was shown, then reads the named match and checks
 * Undo_Refusal. Only when both pass does it remember the match in shown_ and enable OK. accept
 * undoes that remembered match through Commit, and closes only when the undo succeeds.
 */
#include "tournament/ui/UndoOneDialog.h"

#include "tournament/data/DatabaseModule.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TUndoOneDialog::TUndoOneDialog(TDM& dm, LogInfo& log, QWidget* parent)
    : TMatchDialog(dm, log, tr("Undo One"), tr("Score:"), parent) {
    for (int slot = 0; slot < 2; ++slot)
        squads_->Set_Caption(slot, new QLabel(slot == 0 ? tr("1:") : tr("2:"), squads_));
    // The scores are for display only and cannot take the focus, so Tab passes over them.
    for (QLineEdit* field : scores_->Fields()) {
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
    }
    Lay_Out({}, {});
    setTabOrder(form_->Last(), ok_);
    setTabOrder(ok_, cancel_);
    // The dialog starts with no match, so OK stays disabled until a match that can be undone is
    // shown.
    Forget_Match();
    form_->First()->setFocus();
}

void TUndoOneDialog::Forget_Match() {
    shown_.reset();
    squads_->Clear();
    scores_->Show({});
    status_->clear();
    ok_->setEnabled(false);
}

void TUndoOneDialog::Show_Match(Event_ID_Number event, const MatchCoordinate& coord) {
    // Forgetting first means an unreadable or refused match leaves OK disabled and shown_ empty.
    Forget_Match();
    const std::optional<DeskMatch> displayed = Read_Match(event, coord);
    if (!displayed)
        return;
    if (const QString refusal = Undo_Refusal(*displayed); !refusal.isEmpty()) {
        form_->Show_Message(refusal, MatchFormField::GroupOrRound);
        return;
    }
    shown_ = displayed;
    squads_->Show(displayed->match, Player_Label_Mode(displayed->match));
    status_->setText(Undo_Status(displayed->match));
    scores_->Show(Stored_Entry(*displayed).scores);
    ok_->setEnabled(true);
    ok_->setDefault(true);
    ok_->setFocus();
}

void TUndoOneDialog::accept() {
    // Enter with nothing shown does nothing.
    if (!ok_->isEnabled() || !shown_)
        return;
    // The lambda undoes the copy of the match as it was displayed, whatever Show_Match does later.
    const DeskMatch displayed = *shown_;
    const std::optional<DeskChange> change = Commit([this, &displayed](Transaction& transaction) {
        return Undo_Match(transaction, dm_.Tables(), displayed);
    });
    // When Commit gives no change, the dialog stays open.
    if (!change)
        return;
    // A refusal from Undo_Match is shown beside the form and keeps the dialog open.
    if (!change->Ok()) {
        form_->Show_Message(change->message, MatchFormField::GroupOrRound);
        return;
    }
    QDialog::accept();
}
