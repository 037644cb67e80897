#pragma once

#include "Common/Core/Tables/TableInfo.h"
#include "tournament/sheets/MatchCards.h"
#include "tournament/sheets/MatchForm.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class LogInfo;
class SheetInfo;
class TDM;
struct TournamentTables;

// Entering and undoing one match's result at the desk. The dialogs and the
// command-line tool check and change through these functions, so both give the
// same messages; nothing here shows anything.

// ---- Naming a match --------------------------------------------------------------

// The match form's questions answered from the event table and the drawn
// events' sheets, each sheet read once. A damaged sheet raises
// Damaged_Sheet_Exception.
class Desk_Match_Form_Events : public MatchFormEvents {
public:
    explicit Desk_Match_Form_Events(const TournamentTables& tables);
    ~Desk_Match_Form_Events() override;

    bool Event_Exists(Event_ID_Number event) const override;
    bool Event_Drawn(Event_ID_Number event) const override;
    GroupNumber First_Group(Event_ID_Number event) const override;
    Ext_Regular_Group_Number Last_Group(Event_ID_Number event) const override;
    Ext_Group_Slot_Number Group_Last_Slot(Event_ID_Number event, GroupNumber group) const override;
    ExtRoundNumber FirstRound(Event_ID_Number event) const override;
    MatchStatus Status(Event_ID_Number event, const MatchCoordinate& coord) const override;
    bool Is_Bye(Event_ID_Number event, const MatchCoordinate& coord) const override;

private:
    const SheetInfo& Sheet(Event_ID_Number event) const;

    const TournamentTables& tables_;
    mutable std::map<int, std::unique_ptr<SheetInfo>> sheets_;
};

// Check_Match_Form on the tournament; a sheet that cannot be read gives its
// message on the event field.
MatchFormResult Check_Desk_Match_Form(const MatchFormTexts& texts, const TournamentTables& tables);
// The form as the director may type it: in an event without groups every
// match is a bracket match, so a blank column is its 0.
MatchFormTexts Desk_Form_Texts(MatchFormTexts typed, const TournamentTables& tables);

// ---- A displayed match -----------------------------------------------------------

// What the dialogs hold for a match once it is displayed.
struct DeskMatch {
    MatchCardInfo match;
    // The games of the match's format: the score fields in use, 1 .. 9.
    int games = 0;
    // A later match already depends on this one's result.
    bool laterMatchDepends = false;
    // The event's name and the match as the card describes it:
    // "Open Singles, Semifinal".
    QString heading;
};

// Fills the record of an existing match (see Check_Match_Form).
DeskMatch Read_Desk_Match(const TournamentTables& tables, Event_ID_Number event, const MatchCoordinate& coord,
                          const QDateTime& now = QDateTime::currentDateTime());

// How the players' status labels read: while the match waits for its card
// (ready, or a default card out) a player's presence or that he is playing
// elsewhere; once it is under way or over, his presence alone.
enum class PlayerLabelMode { Waiting, Under_Way };
PlayerLabelMode Player_Label_Mode(const MatchCardInfo& match);
QString Player_Label(const MatchPlayerInfo& player, PlayerLabelMode mode, const QDateTime& now);

// What the result dialog shows for the match besides the squads.
struct ResultForm {
    // "Finished", "Default Card", "Not Called", or "" while playing.
    QString status;
    // The winner boxes and the default box may not change.
    bool winnerReadOnly = false;
    // Nothing may change (a regular group's match that a later one needs).
    bool allReadOnly = false;
    // The bold notice: why the form is read-only, or "".
    QString notice;
};
ResultForm Result_Form(const DeskMatch& displayed);

// ---- Entering a result -----------------------------------------------------------

// What the director entered: the winner (0 none), the default box and the
// score fields' texts, game 1 first.
struct ResultEntry {
    int winner = 0;
    bool isDefault = false;
    QStringList scores;
};

// The entry as the match's form shows a finished match.
ResultEntry Stored_Entry(const DeskMatch& displayed);
// The default box may be used only while every score field is blank.
bool Default_Allowed(const QStringList& scores);
// OK's rule: a winner or a default, and a default or a complete score.
bool Result_Can_Be_Stored(const ResultEntry& entry, int games);
// Why OK's rule does not hold yet, in the score rules' own words
// (Incomplete_Score_Reason); "" when it holds.
QString Result_Entry_Reason(const ResultEntry& entry, int games);
// Why the entry cannot be stored for the match: incomplete, or a change the
// later match that depends on this one forbids (the notices of the form);
// "" when it can.
QString Result_Refusal(const DeskMatch& displayed, const ResultEntry& entry);

// A change of one match, once its transaction is committed: what to write to
// the log (the result or undo line, then places decided by lot).
struct DeskChange {
    // The refusal; nothing was changed.
    QString message;
    Event_ID_Number event;
    MatchCoordinate coord;
    QStringList logLines;
    bool Ok() const { return message.isEmpty(); }
};

// Stores the entry inside the caller's transaction: a match being played no
// longer counts for its players, the event stores the result (undoing what an
// old result advanced unless a later match depends on it) and is posted.
DeskChange Store_Result(Transaction& transaction, const TournamentTables& tables, const DeskMatch& displayed,
                        const ResultEntry& entry);

// ---- Undoing one match -----------------------------------------------------------

// "Match has not been called" (ready, no default card out), "Subsequent match
// called or finished"; "" when the match can be undone.
QString Undo_Refusal(const DeskMatch& displayed);
// The undo dialog's status label: "Playing", "Default Card", or "" for a
// finished match.
QString Undo_Status(const MatchCardInfo& match);
// Undoes the match inside the caller's transaction: a match being played no
// longer counts for its players; a result loses what it advanced, a called
// match is ready again, a default card is withdrawn; the event is posted.
DeskChange Undo_Match(Transaction& transaction, const TournamentTables& tables, const DeskMatch& displayed);

// ---- After either ----------------------------------------------------------------

// Commits the change, forgets the match's cards out, then writes the log
// lines: a failed commit leaves the cards out and the log as they were.
void Commit_Desk_Change(Transaction& transaction, TDM& dm, LogInfo& log, const DeskChange& change,
                        const QDateTime& now = QDateTime::currentDateTime());
