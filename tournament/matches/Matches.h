#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/CardOutTable.h"
#include "tournament/data/Squads.h"
#include "tournament/sheets/MatchCards.h"
#include "tournament/sheets/SheetInfo.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <map>
#include <vector>
#include <memory>
#include <optional>
#include <unordered_map>

// The table side of match records: the records of tournament/sheets/MatchCards.h
// filled from a drawn event's sheet and the member and player tables, the
// desk's listing of the cards out, and the settling of an event's default
// cards. Nothing here looks at the clock: whoever needs "now" passes it.

// The members of each squad and the fields of each player, each read from
// the tables once and then kept: what one call's search, or one sheet's
// reading, sees of the players. Make a new one after changing them.
class Squad_Player_Cache {
public:
    explicit Squad_Player_Cache(const TournamentTables& tables) : tables_(tables) {}

    // Reads the whole member and player tables in one pass each, for a
    // reading that will look at most squads (a call's search); otherwise each
    // squad and player is read when first asked for.
    void Read_All();

    // Members 1 and 2 of a squad with members; none for a squad without.
    const std::optional<Team_Member_List>& Team(SquadNumber squad);
    // The player's fields; a player missing from the table is no player.
    const MatchPlayerInfo& Player(Ext_Player_Tournament_ID_Number id);

private:
    TournamentTables tables_;
    std::unordered_map<int, std::optional<Team_Member_List>> teams_;
    std::unordered_map<qint64, MatchPlayerInfo> players_;
    bool complete_ = false;
};

// One drawn event with its sheet read once, from which any number of slots
// and matches are filled. A damaged sheet raises Damaged_Sheet_Exception
// when the reader is made; an undrawn event is a fault of the caller. The
// players are read through the cache handed in (the readers of one call
// share one), or through the reader's own: a reader sees the players as they
// were when it first read them.
class Event_Match_Reader {
public:
    Event_Match_Reader(Record event, const TournamentTables& tables,
                       std::shared_ptr<Squad_Player_Cache> players = {});

    const Record& Event() const { return event_; }
    Event_ID_Number ID() const;
    const SheetInfo& Sheet() const { return *sheet_; }
    const TournamentTables& Tables() const { return tables_; }

    // The slot's content, target and place from the sheet; for a squad its
    // members from the member table and each member's fields from the player
    // table (a member or player missing leaves that member as no player). In
    // a two-stage event a squad of a regular group that is its group's
    // finisher A (A up to the event's advancers) is marked Advanced with
    // The_Advance_Number A.
    SlotSquad Get_Slot_Squad(const SlotCoordinate& coord) const;
    // The sheet's record of the match, seen from the coordinate's row, and
    // both slots.
    MatchInfo GetMatchInfo(const MatchCoordinate& coord) const;
    Printed_Published_Elim_Match_Info Get_Elimination_Match_Info(const MatchCoordinate& coord) const;
    // The match with its event and place, the card it calls for, and each
    // slot's Overdue flag as of now (the event's defaulting starts at its
    // start plus the tournament's event-default delay; the lunch-default
    // delay runs from a member's time stamp).
    MatchCardInfo Get_Match_Card_Info(const MatchCoordinate& coord, const QDateTime& now) const;

    // When the event's defaulting starts: invalid when the tournament has no
    // start date.
    QDateTime Defaulting_Start() const;

private:
    void Fill_Members(SlotSquad& slot) const;
    // The group's finishers 1 up to the event's advancers.
    const std::vector<ExtSquadNumber>& Advancers(Regular_Group_Number group) const;

    Record event_;
    TournamentTables tables_;
    std::unique_ptr<SheetInfo> sheet_;
    std::shared_ptr<Squad_Player_Cache> players_;
    mutable std::optional<QDateTime> defaultingStart_;
    // A two-stage event's advancers by regular group, worked out once.
    mutable std::map<int, std::vector<ExtSquadNumber>> advancers_;
};

// The same, each reading the event's sheet once for the one record.
SlotSquad Get_Slot_Squad(const SlotCoordinate& coord, const Record& event, const TournamentTables& tables);
MatchInfo GetMatchInfo(const MatchCoordinate& coord, const Record& event, const TournamentTables& tables);
Printed_Published_Elim_Match_Info Get_Elimination_Match_Info(const MatchCoordinate& coord, const Record& event,
                                                             const TournamentTables& tables);
MatchCardInfo Get_Match_Card_Info(const MatchCoordinate& coord, const Record& event,
                                  const TournamentTables& tables, const QDateTime& now);

// Adds delta (+1 when a match card goes out, -1 when its result comes in or
// it is withdrawn) to "Matches Playing" of every present member of both
// slots, inside the caller's transaction. A delta of 0 is an internal error
// ("Matches is zero in IncMatchCounts"); a count never goes below 0, and a
// member missing from the player table is passed over.
void IncMatchCounts(int delta, const std::array<SlotSquad, 2>& slots, TVantrelPlayerTable& players,
                    Transaction& transaction);

// The desk's line for one card out: four blanks, the day and time printed
// with a period, a blank and the card word. A match card is overdue once the
// tournament's result-overdue interval has passed since its printing; a
// default card is never marked overdue here.
QString Match_Log_Line(const MatchCardInfo& card, const CardOut& out, const QDateTime& now,
                       const QTime& resultOverdue);
void Write_Match_To_Log_Window(const Event_Match_Reader& reader, const CardOut& out, const TournamentTables& tables,
                               LogInfo& log, const QDateTime& now);

// Writes the cards out to the log, earliest printed first, under a
// time-stamped heading and followed by a blank line; or the time-stamped
// "No matches playing or default cards outstanding" when there are none.
// Each event's sheet is read once.
void List_Matches_Playing(const TournamentTables& tables, const Card_Out_Table& cardOut, LogInfo& log,
                          const QDateTime& now);

// Forgets the event's default cards out and gives the message that asks the
// director to discard them ("Please discard the 2 default cards for this
// event"), or "" when there were none.
QString Discard_Default_Cards(Event_ID_Number event, Card_Out_Table& cardOut);
