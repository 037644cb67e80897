#pragma once

#include "tournament/desk/Results.h"

#include <QDateTime>
#include <QWidget>
#include <array>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM;

// The match form of the desk's match dialogs: "&Event:", "&Group/Round:",
// "&Row/Match:", "&Column/0:" and "Displa&y", with each field's message beside
// it. The fields take digits only, as many as each allows; Display is enabled
// while all four are filled. Display checks the match; a match that can be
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
