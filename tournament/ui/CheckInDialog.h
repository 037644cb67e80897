#pragma once

#include "tournament/desk/CheckIn.h"

#include <QDialog>
#include <array>

class LogInfo;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDM;

// "Check In or Out": the director picks what the player has done and types
// the player's ID; OK records it and the dialog waits for the next player.
// The choices the tournament's registration does not offer are disabled.
// Typing a choice's accelerator letter into the ID field selects the choice.
// OK is enabled while the ID field is not blank. While an ID is typed the
// dialog names the player it belongs to; after OK it names the player just
// handled until the next ID is typed. After a refusal the ID stays selected,
// so the next ID typed replaces it.
class TCheckInDialog : public QDialog {
    Q_OBJECT
public:
    TCheckInDialog(TDM& dm, LogInfo& log, QWidget* parent = nullptr);

    // For tests.
    QRadioButton* ChoiceButton(CheckInChoice choice) const { return choices_[std::size_t(choice)]; }
    CheckInChoice Choice() const;
    QLineEdit* IDEdit() const { return id_; }
    QLabel* NameLabel() const { return name_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CloseButton() const { return close_; }

    // Records the choice for the player typed; the dialog stays open.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed();
    void Ready_For_Next_Player();
    void Retype_ID();

    TDM& dm_;
    LogInfo& log_;
    std::array<QRadioButton*, Check_In_Choice_Count> choices_{};
    QButtonGroup* group_;
    QLineEdit* id_;
    QLabel* name_;
    QPushButton* ok_;
    QPushButton* close_;
    // Set while OK's work runs, so that a second press starts nothing.
    bool recording_ = false;
};
