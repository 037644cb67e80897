/*
 * Records check-ins and check-outs for one player after another without closing the dialog. The
 * radio buttons come from CheckInChoice values, each with a group ID equal to its value, so
 * Choice() converts the checked ID straight back. As an ID is typed, Changed() looks the player up
 * to show the name. accept() looks the player up again and runs Check_In_Or_Out in a transaction
 * that is committed only on success. It then logs the change and clears the field for the next
 * player. recording_ and the ID field's event filter keep a second OK press and typed choice
 * letters from interfering.
 */
#include "tournament/ui/CheckInDialog.h"

#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/BusyCursor.h"
#include "tournament/ui/CommandRegistry.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TCheckInDialog::TCheckInDialog(TDM& dm, LogInfo& log, QWidget* parent)
    : QDialog(parent), dm_(dm), log_(log), group_(new QButtonGroup(this)) {
    setWindowTitle(tr("Check In or Out"));
    const RegistrationFrequency registration = dm_.Tournament.Registration();

    auto* box = new QGroupBox(tr("&Player has..."), this);
    auto* boxLayout = new QVBoxLayout(box);
    // Choices that are not offered stay in the group but are disabled, so the indexes in choices_
    // and the group IDs stay aligned.
    for (int i = 0; i < Check_In_Choice_Count; ++i) {
        const auto choice = CheckInChoice(i);
        auto* button = new QRadioButton(Check_In_Caption(choice), box);
        button->setEnabled(Check_In_Choice_Offered(choice, registration));
        group_->addButton(button, i);
        boxLayout->addWidget(button);
        choices_[std::size_t(i)] = button;
    }
    ChoiceButton(First_Check_In_Choice(registration))->setChecked(true);

    id_ = new QLineEdit(this);
    id_->setMaxLength(Check_In_ID_Length);
    id_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), id_));
    // Lets eventFilter() catch choice letters before the digits-only validator sees them.
    id_->installEventFilter(this);
    auto* idLabel = new QLabel(tr("Player &ID:"), this);
    idLabel->setBuddy(id_);
    auto* idRow = new QFormLayout;
    idRow->addRow(idLabel, id_);
    name_ = new QLabel(this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    close_ = buttons->button(QDialogButtonBox::Close);
    ok_->setDefault(true);
    // Not auto-default, so Return in the dialog presses OK rather than Close.
    close_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &TCheckInDialog::accept);
    connect(close_, &QPushButton::clicked, this, &TCheckInDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(idRow);
    layout->addWidget(name_);
    layout->addWidget(buttons);

    // idToggled fires for the button losing its check and for the one gaining it; reacting only to
    // the latter calls Changed() once per switch.
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            Changed();
    });
    connect(id_, &QLineEdit::textChanged, this, &TCheckInDialog::Changed);
    Changed();
    id_->setFocus();
}

CheckInChoice TCheckInDialog::Choice() const {
    return CheckInChoice(group_->checkedId());
}

void TCheckInDialog::Changed() {
    // The player OK would act on, so that a mistyped ID shows before it does
    // harm; nothing while the ID names no player.
    std::optional<Record> player;
    // An empty message means the ID names a player, and player is then set.
    if (!id_->text().trimmed().isEmpty() && Check_In_Player_Message(id_->text(), dm_.Player, player).isEmpty())
        name_->setText(TVantrelPlayerTable::PName(*player));
    else
        name_->clear();
    // OK depends only on blankness; an ID that names no player is reported by accept().
    ok_->setEnabled(!id_->text().trimmed().isEmpty());
}

void TCheckInDialog::Retype_ID() {
    // The next ID typed replaces the refused one instead of adding to it.
    id_->setFocus();
    id_->selectAll();
}

bool TCheckInDialog::eventFilter(QObject* watched, QEvent* event) {
    // A choice's letter typed into the ID field selects the choice and is not
    // entered; the digits go in as usual.
    if (watched == id_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // A single letter without Ctrl, Alt or Meta; Shift is allowed. A letter that matches no
        // choice falls through to the base class, and the validator then refuses it.
        if (typed.size() == 1 && typed[0].isLetter() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            for (QRadioButton* button : choices_)
                if (CommandRegistry::Accelerator(button->text()) == typed[0].toUpper()) {
                    if (button->isEnabled())
                        button->setChecked(true);
                    // A disabled choice's letter is swallowed as well, leaving the current choice
                    // unchanged.
                    return true;
                }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCheckInDialog::Ready_For_Next_Player() {
    // Clearing the field clears the label too: the name of the player just
    // handled is kept.
    const QString name = name_->text();
    // Clearing fires textChanged, and Changed() then blanks the name. That is why the name is
    // saved before the clear and restored after it.
    id_->clear();
    name_->setText(name);
    ok_->setEnabled(false);
    id_->setFocus();
}

void TCheckInDialog::accept() {
    if (recording_ || !ok_->isEnabled())
        return;
    // Done resets the flag on every return path, including a thrown error.
    recording_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{recording_};

    std::optional<Record> player;
    // Looked up again here rather than trusting the lookup made while typing.
    const QString message = Check_In_Player_Message(id_->text(), dm_.Player, player);
    if (!message.isEmpty()) {
        HandleError(message, [this] { Retype_ID(); });
        return;
    }
    name_->setText(TVantrelPlayerTable::PName(*player));
    CheckInOutcome outcome;
    try {
        // The cursor is restored when the try block ends, before any error box appears.
        const Busy_Cursor busy;
        Transaction transaction(dm_.MainDatabase);
        outcome = Check_In_Or_Out(transaction, dm_.Player, *player, Choice(), dm_.Tournament.Registration(),
                                  dm_.Tournament.Manage_Match_Calling());
        // Left uncommitted when the outcome refuses the change or an exception leaves the block.
        if (outcome.Ok())
            transaction.Commit();
    } catch (const MyException& e) {
        HandleError(e.message(), [this] { Retype_ID(); });
        return;
    }
    if (!outcome.Ok()) {
        HandleError(outcome.message, [this] { Retype_ID(); });
        return;
    }
    // Only a committed change is logged.
    log_.Write_Time_Stamped(outcome.logLine, dm_.Tournament.IsNow());
    Ready_For_Next_Player();
}
