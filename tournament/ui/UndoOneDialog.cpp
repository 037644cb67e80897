#include "tournament/ui/UndoOneDialog.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/BusyCursor.h"
#include "tournament/ui/MatchFormFields.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TUndoOneDialog::TUndoOneDialog(TDM& dm, LogInfo& log, QWidget* parent) : QDialog(parent), dm_(dm), log_(log) {
    setWindowTitle(tr("Undo One"));
    form_ = new TMatchFormFields(dm_, this);
    squads_ = new TMatchSquads(this);
    for (int slot = 0; slot < 2; ++slot)
        squads_->Set_Caption(slot, new QLabel(slot == 0 ? tr("1:") : tr("2:"), squads_));

    scores_ = new TScoreRow(tr("Score:"), this);
    for (QLineEdit* field : scores_->Fields()) {
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
    }
    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    connect(ok_, &QPushButton::clicked, this, &TUndoOneDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &TUndoOneDialog::reject);

    auto* match = new QGroupBox(this);
    auto* matchLayout = new QVBoxLayout(match);
    matchLayout->addWidget(squads_);
    matchLayout->addWidget(scores_);
    matchLayout->addWidget(status_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form_);
    layout->addWidget(match);
    layout->addWidget(buttons);
    setTabOrder(form_->Last(), ok_);
    setTabOrder(ok_, cancel_);

    connect(form_, &TMatchFormFields::displayed, this, &TUndoOneDialog::Show_Match);
    connect(form_, &TMatchFormFields::changed, this, &TUndoOneDialog::Forget_Match);
    // Enter in the match form is the form's.
    for (int i = 0; i < 4; ++i)
        form_->Field(MatchFormField(i))->installEventFilter(this);
    Forget_Match();
    form_->First()->setFocus();
}

QLineEdit* TUndoOneDialog::ScoreField(int game) const {
    return scores_->Field(game);
}

bool TUndoOneDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            form_->Enter(qobject_cast<QWidget*>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TUndoOneDialog::Forget_Match() {
    shown_.reset();
    squads_->Clear();
    scores_->Show({});
    status_->clear();
    ok_->setEnabled(false);
}

void TUndoOneDialog::Show_Match(Event_ID_Number event, const MatchCoordinate& coord) {
    Forget_Match();
    DeskMatch displayed;
    try {
        displayed = Read_Desk_Match(dm_.Tables(), event, coord);
    } catch (const MyException& e) {
        form_->Show_Message(e.message(), MatchFormField::Event);
        return;
    }
    if (const QString refusal = Undo_Refusal(displayed); !refusal.isEmpty()) {
        form_->Show_Message(refusal, MatchFormField::GroupOrRound);
        return;
    }
    shown_ = displayed;
    squads_->Show(displayed.match, Player_Label_Mode(displayed.match));
    status_->setText(Undo_Status(displayed.match));
    scores_->Show(Stored_Entry(displayed).scores);
    ok_->setEnabled(true);
    ok_->setDefault(true);
    ok_->setFocus();
}

void TUndoOneDialog::accept() {
    if (!ok_->isEnabled() || !shown_)
        return;
    DeskChange change;
    try {
        const Busy_Cursor busy;
        Transaction transaction(dm_.MainDatabase);
        change = Undo_Match(transaction, dm_.Tables(), *shown_);
        if (change.Ok())
            Commit_Desk_Change(transaction, dm_, log_, change);
    } catch (const MyException& e) {
        HandleError(e.message());
        return;
    }
    if (!change.Ok()) {
        form_->Show_Message(change.message, MatchFormField::GroupOrRound);
        return;
    }
    QDialog::accept();
}
