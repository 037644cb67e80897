#pragma once

#include "tournament/desk/Results.h"
#include "tournament/ui/MatchFormFields.h"

#include <array>
#include <optional>

class QCheckBox;

// "Enter Result": the director names a match in the match form and displays
// it, ticks the winner ("&1:" or "&2:") or "&Default:" (also with the "."
// key), and types the game scores, one field per game of the match's format.
// OK stores the result, writes the log after the commit, and the dialog waits
// for the next result; it closes by itself once every event is finished.
//
// Enter presses OK when OK is enabled and no score field after the focused one
// holds text; on squad 1's box with squad 1 ticked it goes to the first score
// field; in the match form it does what the form does; elsewhere it moves on.
class TEnterResultDialog : public TMatchDialog {
    Q_OBJECT
public:
    static constexpr int Score_Fields = TScoreRow::Games;

    TEnterResultDialog(TDM& dm, LogInfo& log, QWidget* parent = nullptr);

    // For tests.
    QCheckBox* WinnerBox(int slot) const { return winners_[std::size_t(slot)]; }
    QCheckBox* DefaultBox() const { return default_; }
    QLabel* NoticeLabel() const { return notice_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Show_Match(Event_ID_Number event, const MatchCoordinate& coord) override;
    // Forgets the match shown: squads, boxes and scores cleared and disabled.
    void Forget_Match() override;

private:
    void Winner_Ticked(int slot, bool ticked);
    void Default_Toggled();
    void Update_Controls();
    ResultEntry Entry() const;
    void Enter_Pressed(QWidget* focused);
    bool Is_Score_Field(const QWidget* widget) const;
    bool Later_Score_Filled(QWidget* focused) const;

    std::array<QCheckBox*, 2> winners_{};
    QCheckBox* default_;
    QLabel* notice_;
    // The match shown, with what the form allows for it.
    std::optional<DeskMatch> shown_;
    ResultForm rules_;
    // Set while OK's work runs, so that a second press starts nothing.
    bool storing_ = false;
};
