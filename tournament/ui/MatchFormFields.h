#pragma once

#include "tournament/desk/Results.h"

#include <QDateTime>
#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class LogInfo;
class QPushButton;
class TDM;

// The match form of the desk's match dialogs: "&Event:", "&Group/Round:",
// "&Row/Match:", "&Column/0:" and "Displa&y", with each field's message beside
// it. The fields take digits only, as many as each allows; Display is enabled
// while all four are filled (in an event without groups the column may stay
// blank, and Enter after the match number displays the match). Display checks the match; a match that can be
// shown is announced with displayed(), otherwise the message goes beside the
// field it is about (beside group/round for the match as a whole) and the
// focus goes there. Any change of a field clears the messages and announces
// changed(), so that the dialog forgets what it showed.
//
// Enter is the dialog's to decide (it may mean OK); when it is the form's, the
// dialog calls Enter(): in the column field it displays the match, in another
// field it moves to the next.
class TMatchFormFields : public QWidget {
    Q_OBJECT
public:
    TMatchFormFields(TDM& dm, QWidget* parent = nullptr);

    QLineEdit* Field(MatchFormField field) const { return fields_[std::size_t(field)]; }
    QLabel* Message(MatchFormField field) const { return messages_[std::size_t(field)]; }
    QPushButton* DisplayButton() const { return display_; }
    // The first and last widgets, for the dialog's tab order.
    QWidget* First() const;
    QWidget* Last() const;
    bool Contains(const QWidget* widget) const;

    // Checks the fields and announces the match, or shows why not.
    void Display();
    // Shows a message beside the field and puts the focus there.
    void Show_Message(const QString& message, MatchFormField field);
    void Enter(QWidget* focused);
    // Empties the fields for the next match, the focus on the event field.
    void Clear();

Q_SIGNALS:
    void displayed(Event_ID_Number event, const MatchCoordinate& coord);
    void changed();

private:
    void Clear_Messages();
    // The fields as the check takes them (a bracket match's blank column is 0).
    MatchFormTexts Texts() const;

    TDM& dm_;
    std::array<QLineEdit*, 4> fields_{};
    std::array<QLabel*, 4> messages_{};
    QPushButton* display_;
};

// What the desk's match dialogs show of a displayed match: for each slot the
// squad's name and a status label per player.
class TMatchSquads : public QWidget {
    Q_OBJECT
public:
    explicit TMatchSquads(QWidget* parent = nullptr);

    // Where the slot's caption goes (the result dialog puts its winner box
    // there; the undo dialog a plain label).
    void Set_Caption(int slot, QWidget* caption);
    void Show(const MatchCardInfo& match, PlayerLabelMode mode, const QDateTime& now = QDateTime::currentDateTime());
    void Clear();

    QLabel* Name(int slot) const { return names_[std::size_t(slot)]; }
    QLabel* Player_Label(int slot, int member) const { return players_[std::size_t(2 * slot + member)]; }

private:
    std::array<QLabel*, 2> names_{};
    std::array<QLabel*, 4> players_{};
    QGridLayout* grid_;
};

// The game-score fields of a match, one per game of the longest format, in a
// row behind their caption ("&Score:" where they are typed into).
class TScoreRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int Games = 9;

    TScoreRow(const QString& caption, QWidget* parent = nullptr);

    QLineEdit* Field(int game) const { return fields_[std::size_t(game - 1)]; }
    const std::array<QLineEdit*, Games>& Fields() const { return fields_; }
    // Game g shows scores[g - 1], blank beyond them.
    void Show(const QStringList& scores);

private:
    std::array<QLineEdit*, Games> fields_{};
};

// The frame of the desk's dialogs over one match: the match form; a box with
// the squads, the game scores (unless the dialog shows none) and the match's
// status; OK and Cancel. The dialog adds its own widgets to the box with
// Lay_Out, and answers the form with Show_Match and Forget_Match. Enter in the
// match form is the form's: it moves on, and in the last field displays the
// match (a dialog that gives Enter another meaning filters the keys itself).
class TMatchDialog : public QDialog {
    Q_OBJECT
public:
    // For tests.
    TMatchFormFields* Form() const { return form_; }
    TMatchSquads* Squads() const { return squads_; }
    QLineEdit* ScoreField(int game) const { return scores_ ? scores_->Field(game) : nullptr; }
    QLabel* StatusLabel() const { return status_; }
    // The event's name and the match's description, once a match is shown.
    QLabel* HeadingLabel() const { return heading_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    // scoreCaption: the caption of the game scores, "" for none.
    TMatchDialog(TDM& dm, LogInfo& log, const QString& title, const QString& scoreCaption, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The box holds the squads, aboveScores, the scores, the status, then
    // belowStatus.
    void Lay_Out(const QList<QWidget*>& aboveScores, const QList<QWidget*>& belowStatus);
    // The match the form names (checked as existing, ready and no bye).
    virtual void Show_Match(Event_ID_Number event, const MatchCoordinate& coord) = 0;
    // The form changed: what was shown no longer holds.
    virtual void Forget_Match() = 0;
    // The match, or none when its sheet cannot be read (shown beside the
    // event field).
    std::optional<DeskMatch> Read_Match(Event_ID_Number event, const MatchCoordinate& coord);
    // Makes the change in one transaction and commits it, then cleans the
    // cards out and logs; the change (perhaps refused), or none after an
    // error, which has been shown.
    std::optional<DeskChange> Commit(const std::function<DeskChange(Transaction&)>& change);

    TDM& dm_;
    LogInfo& log_;
    TMatchFormFields* form_;
    TMatchSquads* squads_;
    TScoreRow* scores_ = nullptr;
    QLabel* status_;
    QLabel* heading_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
