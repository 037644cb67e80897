#pragma once

#include "tournament/desk/Results.h"
#include "tournament/ui/MatchFormFields.h"

#include <QDialog>
#include <array>
#include <optional>

class LogInfo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM;

// "Enter Result": the director names a match in the match form and displays
// it, ticks the winner ("&1:" or "&2:") or "&Default:" (also with the "."
// key), and types the game scores, one field per game of the match's format.
// OK stores the result, writes the log after the commit, and the dialog waits
// for the next result; it closes by itself once every event is finished.
//
// Enter presses OK when OK is enabled and no score field after the focused one
// holds text; on squad 1's box with squad 1 ticked it goes to the first score
// field; in the match form it does what the form does; elsewhere it moves on.
class TEnterResultDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int Score_Fields = TScoreRow::Games;

    TEnterResultDialog(TDM& dm, LogInfo& log, QWidget* parent = nullptr);

    // For tests.
    TMatchFormFields* Form() const { return form_; }
    TMatchSquads* Squads() const { return squads_; }
    QCheckBox* WinnerBox(int slot) const { return winners_[std::size_t(slot)]; }
    QCheckBox* DefaultBox() const { return default_; }
    QLineEdit* ScoreField(int game) const { return scores_[std::size_t(game - 1)]; }
    QLabel* StatusLabel() const { return status_; }
    QLabel* NoticeLabel() const { return notice_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show_Match(Event_ID_Number event, const MatchCoordinate& coord);
    // Forgets the match shown: squads, boxes and scores cleared and disabled.
    void Forget_Match();
    void Winner_Ticked(int slot, bool ticked);
    void Default_Toggled();
    void Update_Controls();
    ResultEntry Entry() const;
    void Enter_Pressed(QWidget* focused);
    bool Later_Score_Filled(QWidget* focused) const;

    TDM& dm_;
    LogInfo& log_;
    TMatchFormFields* form_;
    TMatchSquads* squads_;
    std::array<QCheckBox*, 2> winners_{};
    QCheckBox* default_;
    std::array<QLineEdit*, Score_Fields> scores_{};
    QLabel* status_;
    QLabel* notice_;
    QPushButton* ok_;
    QPushButton* cancel_;
    // The match shown, with what the form allows for it.
    std::optional<DeskMatch> shown_;
    ResultForm rules_;
    // Set while OK's work runs, so that a second press starts nothing.
    bool storing_ = false;
};
