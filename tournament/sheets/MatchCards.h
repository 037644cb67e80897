#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "tournament/sheets/Coordinates.h"
#include "tournament/sheets/MatchRecords.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <bitset>
#include <chrono>
#include <vector>

// A match as people see it: the sheet's match record together with, for each
// slot, the squad's players (names, ratings, presence, clubs), and the card
// the desk is to print for it. The records are self-contained copies: the
// data layer fills them from the tables and the sheet, everything here only
// reads them. Nothing here looks at the clock: whoever needs "now" passes it.

// ---- Players -------------------------------------------------------------------------

// "Surname, J." from "Surname, John": the family name, ", ", the first
// character after the comma (blanks skipped) and a period when that character
// is a letter. A name without a comma stays whole; a name with nothing after
// its comma gives the family name alone.
QString ShortName(const QString& name);

// The players of the desk who are busy in the call being assembled, by ID.
using Busy_Player_Set = std::bitset<std::size_t(Player_Tournament_ID_Number::Last) + 1>;

// One player of a squad. ID 0 stands for no player (a bye, an empty slot, or
// a member missing from the tables).
struct MatchPlayerInfo {
    Ext_Player_Tournament_ID_Number ID;
    // "Surname, Given" as stored.
    QString PName;
    ExtRatingNumber Rating;
    Ext_St_Dev_Number StDev;
    PlayerStatus Status = PlayerStatus::NeverHere;
    // Matches the player is playing now.
    Match_Count_Number MatchesPlaying;
    // When the status was last set.
    QDateTime TimeStamp;
    // The club shown with the player on sheets.
    QString Short_Draw_Club;

    bool Present() const { return !ID.IsNone(); }
    bool Playing() const { return MatchesPlaying > 0; }
    QString ShortName() const { return ::ShortName(PName); }
    // The presence word, empty for a player who is here; for a player at
    // lunch followed by " since " and when the status was set (the time alone
    // when that lies on now's day).
    QString StatusWord(const QDateTime& now) const;
    // The presence word, or for a player who is here and playing "playing",
    // with " 2 matches" and so on when more than one.
    QString Status_Or_Playing_Word(const QDateTime& now) const;

    bool operator==(const MatchPlayerInfo&) const = default;
};

// ---- Slots ---------------------------------------------------------------------------

// One slot of a match: a squad of one or two players, a bye, or an empty slot
// (which may be an advance target awaiting a group's finisher).
class SlotSquad {
public:
    std::array<MatchPlayerInfo, 2> Players;
    // The slot's content: a squad, Bye_Slot or Empty_Slot.
    ExtSquadNumber SquadID;
    // The squad is advancer The_Advance_Number of its regular group.
    bool Advanced = false;
    AdvanceNumber The_Advance_Number;
    // An advance target awaits advancer FromA of group FromG.
    bool Target = false;
    Ext_Regular_Group_Number FromG;
    AdvanceNumber FromA;
    // The squad's place in its group once places are calculated, else 0.
    ExtPlaceNumber Place;
    bool Overdue = false;

    MatchPlayerInfo& Player(MemberNumber m) { return Players[std::size_t(m - 1)]; }
    const MatchPlayerInfo& Player(MemberNumber m) const { return Players[std::size_t(m - 1)]; }

    // Takes what the sheet tells about the slot and forgets the players. A
    // bye is named "bye"; an empty target is named after what it awaits, as
    // "group 3 runner-up". The players of a squad are the caller's to fill.
    void Set_Slot_Info(const SheetSlotInfo& info);

    // The slot holds a squad whose second member is known.
    bool IsPair() const { return IsPlayer(SquadID) && Player(MemberNumber(2)).Present(); }

    // "(12)" or "(12,40)"; empty for a bye or an empty slot.
    QString ID_Word() const;
    // Member 1's name; for a pair the two names joined by " & ", with a comma
    // after the first when it holds one ("Lee, Ann, & Kim, Bo").
    QString TeamName() const;
    // As TeamName, but a pair's members by their short names; followed by the
    // clubs when they are shown.
    QString Printed_Team_Name(bool showClubs) const;
    // " (ABC)" or " (ABC,XYZ)" for a pair, when clubs are shown and at least
    // one of the clubs is not blank; else empty.
    QString Team_Short_Draw_Club_Word(bool showClubs) const;
    QString Team_Name_And_Short_Draw_Club(bool showClubs) const;
    // The place, empty when 0.
    QString PlaceWord() const;
    // Member 1's rating; a pair's mean, 0 when either is unrated; 0 for a bye
    // or an empty slot.
    ExtRatingNumber Rating() const;

    bool operator==(const SlotSquad&) const = default;

private:
    // The shared part of the two team names: the first member's text, for a
    // pair a comma when that text holds one, " & " and the second's text.
    QString Joined_Names(const QString& first, const QString& second) const;
};

// Whether the squad of a slot is overdue for its match: some present member
// has never come or is not here today and the event's defaulting has started
// (defaultingStart, the event's start plus the event-default delay, is at or
// before now); or is at lunch, the defaulting has started and lunchDelay has
// passed since the member's time stamp; or has gone for the day or for good.
// A member who is here is never overdue. A time stamp that is not set counts
// as long past; a defaulting start that is not set has not come.
bool Squad_Is_Overdue(const SlotSquad& slot, const QDateTime& now, const QDateTime& defaultingStart,
                      std::chrono::seconds lunchDelay);

// ---- Matches -------------------------------------------------------------------------

// The match record of the sheet and both slots.
class MatchInfo : public BaseMatchInfo {
public:
    std::array<SlotSquad, 2> Slots;

    SlotSquad& Slot(SlotNumber k) { return Slots[std::size_t(k - 1)]; }
    const SlotSquad& Slot(SlotNumber k) const { return Slots[std::size_t(k - 1)]; }

    // Copies the sheet's fields; from another match the slots as well.
    void Assign(const BaseMatchInfo& base) { static_cast<BaseMatchInfo&>(*this) = base; }
    void Assign(const MatchInfo& other) { *this = other; }

    // Both slots hold squads.
    bool Both_Are_Players() const;
    // Finished over the table: not by default, between two squads.
    bool Played() const;
    // The slot that receives the handicap: 1 when strictly lower rated, else 2.
    SlotNumber LowerRated() const;
    // The handicap start points in a handicap format; any other format raises
    // Unknown_Event_Match_Format_Exception.
    HandicapNumber HandicapPoints(Event_Match_Format format) const;

    // "A over B" for a finished match with a winner, else "A vs. B".
    QString MatchWord() const;

    // ---- Presence (a member is present when its ID is not 0) ----

    // A match card when every present member is here, else a default card.
    Match_Card_Type Determine_Card_To_Print() const;
    // Records each present member's status as the one at the default card's
    // printing; a missing member gets NeverHere.
    void Set_Player_Default_Statuses();
    // A default card that is to be retracted, or one printed while some
    // present member's status has changed since.
    bool Need_To_Retract_Default_Card() const;
    // No present member is playing a match now or is busy in this call.
    bool Players_Are_Not_Playing(const Busy_Player_Set& busy) const;
    void Mark_Players_In_Playing_Array(Busy_Player_Set& busy) const;

    bool operator==(const MatchInfo&) const = default;

protected:
    // Calls visit on every present member of both slots.
    template <class Visit> void For_Present_Members(Visit visit) const;
};

// A match with the words printed and published sheets show for it.
class Printed_Published_Match_Info : public MatchInfo {
public:
    // "def" for a default, else the typeset score; the web form may break
    // after each comma.
    QString Typeset_Score_Word() const;
    QString Typeset_Score_Word_With_Web_Line_Breaks() const;
    // "h=9" / "handicap: 9".
    QString Short_Handicap_Word(Event_Match_Format format) const;
    QString Long_Handicap_Word(Event_Match_Format format) const;
};

// A bracket match, in which the loser may be the one who advanced.
class Printed_Published_Elim_Match_Info : public Printed_Published_Match_Info {
public:
    bool LoserAdvanced = false;

    // 0 while unfinished, -1 when there is no winner, else the squad that
    // went on: the loser's when it advanced, the winner's otherwise.
    ExtSquadNumber Advancer() const;
    // "bye" when there is no winner, else the team that went on: on paper by
    // short names and without clubs, on the web by its full name encoded for
    // HTML.
    QString Printed_Advancer_Name() const;
    QString Published_Advancer_Name() const;

private:
    const SlotSquad& Advancing_Slot() const;
};

// A match together with its event, its place and the card to print.
class MatchCardInfo : public MatchInfo {
public:
    Event_ID_Number E;
    MatchCoordinate Coord;
    Match_Card_Type Card_To_Print = Match_Card_Type::MatchCard;
    // The match's place in its group's order of play, 0 when none.
    Ext_Order_Of_Play_Number PlaySequence;
    // Start a new page before this card.
    bool NewPage = false;

    // Sets both slots' Overdue flags (see Squad_Is_Overdue).
    void Set_Overdue_Squads(const QDateTime& now, const QDateTime& defaultingStart,
                            std::chrono::seconds lunchDelay);
    // Either slot is overdue.
    bool Overdue() const { return Slots[0].Overdue || Slots[1].Overdue; }

    // "E3 R7 M2 0" / "E3 G4 R1 C2", and with two blanks between the numbers.
    QString CoordWord() const;
    QString Coord_Word_For_Printing() const;
    // CoordWord, ". ", MatchWord.
    QString Coord_And_Match_Word() const;
    // The desk's line for a card out: the coordinate, "Overdue. " when
    // overdue, the card's kind unless it is a match card, and the match.
    QString CardWord(bool overdue) const;
    // "Called E3 R7 M2 0. A vs. B" for a match card; "Printed ..." followed by
    // ". " and the card's kind for the others.
    QString Verbose_Card_Word() const;
    // "Result for E3 R7 M2 0. A over B. " followed by "Default", "Double
    // default" or the score.
    QString ResultWord() const;
    // The coordinate and what was undone, judged by the match's status
    // before: "Default card" (Ready), "Match card" (Playing) or "Result"
    // (Finished), then " undone". Another status raises
    // Unexpected_Match_Status_Exception.
    QString UndoneWord() const;

    bool operator==(const MatchCardInfo&) const = default;
};

// The cards of one call in print order, each an owned copy, with a count per
// card type and of the matches that were ready but queued.
class Match_Card_Sequence {
public:
    // Appends a copy with the card type and play sequence the record holds.
    // The copy starts a new page when newPage is set, which is then cleared
    // so that only the first card of a run starts the page.
    void Add(const MatchCardInfo& match);
    void Add(const MatchCardInfo& match, bool& newPage);
    void Add_Match_Card(Ext_Order_Of_Play_Number playSequence, const MatchCardInfo& match, bool& newPage);
    // A discard card carries no place in the order of play.
    void Add_Discard_Card(const MatchCardInfo& match);
    void Add_Discard_Card(const MatchCardInfo& match, bool& newPage);
    // A match that could be called but waits for a free table.
    void Add_Queued_Match() { ++queued_; }
    void Clear();

    int Count() const { return int(cards_.size()); }
    const MatchCardInfo& Item(int i) const { return cards_.at(std::size_t(i)); }
    const std::vector<MatchCardInfo>& Cards() const { return cards_; }
    int MatchCards() const { return matchCards_; }
    int DefaultCards() const { return defaultCards_; }
    int DiscardCards() const { return discardCards_; }
    int MatchesQueued() const { return queued_; }

private:
    // An unknown card type raises Unknown_Match_Card_Type_Exception and adds
    // nothing.
    void AddCard(Match_Card_Type type, Ext_Order_Of_Play_Number playSequence, const MatchCardInfo& match,
                 bool* newPage);

    std::vector<MatchCardInfo> cards_;
    int matchCards_ = 0;
    int defaultCards_ = 0;
    int discardCards_ = 0;
    int queued_ = 0;
};
