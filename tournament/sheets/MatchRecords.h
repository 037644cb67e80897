#pragma once

#include "Common/Core/BinaryStream.h"
#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "tournament/sheets/MatchScore.h"
#include "tournament/sheets/SheetState.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

// The records every sheet is made of: a slot's content, a match's state,
// winner, default state and score, and the order of finish.

// A slot's content: a squad (positive), a bye (-1: the slot exists but nobody
// plays in it) or empty (0: not yet known).
constexpr int Bye_Slot = ByeSquad;
constexpr int Empty_Slot = EmptySquad;
inline bool IsPlayer(int p) { return p != Bye_Slot && p != Empty_Slot; }
// A squad or a bye.
inline bool IsReady(int p) { return p != Empty_Slot; }

// Times printed are stored as days since 30 December 1899 with the time of
// day as fraction, in local time; 0 means not set.
double Stored_Day_Time(const QDateTime& moment);
QDateTime Day_Time_From_Stored(double days);

// The match record of every sheet.
struct BaseMatchInfo {
    MatchStatus Status = MatchStatus::NotReady;
    // 0 none (unfinished, or a double default), else the slot that won.
    WinnerNumber Winner;
    DefaultState DefaultStatus = DefaultState::NoDefault;
    // Per slot and member (both counted from 0 here): the presence of each
    // player when the match was called or defaulted.
    std::array<std::array<PlayerStatus, 2>, 2> Player_Default_Status{
        {{PlayerStatus::NeverHere, PlayerStatus::NeverHere}, {PlayerStatus::NeverHere, PlayerStatus::NeverHere}}};
    // When the match card or default card was printed (see Stored_Day_Time).
    double TimePrinted = 0;
    MatchScore Score;

    bool operator==(const BaseMatchInfo&) const = default;
};

// A group match; the first part of a bracket match as well.
class RR_Match_Info : public BaseMatchInfo {
public:
    // Not ready, no winner, no default, no score.
    void Clear();
    // A result undone or a slot emptied: not ready, no winner, no score; a
    // printed default card is now to be retracted, a default is forgotten.
    void Zero();
    // "def" for a default, else the score's plain text.
    QString ScoreWord() const;
    // A playing match goes back to ready, a default card out is forgotten.
    // Returns whether anything changed.
    bool Clear_Outstanding_Cards();
    // A default card printed or to be retracted.
    bool Default_Card_Out() const;
    // Counts a default card out and sets the search flag for a ready match
    // or a default card out.
    void Update_Some_Sheet_State(Match_Count_Number& defaultsOut, SheetStateInfo& state) const;

    // Status, winner and default state bytes, the four presence bytes, the
    // time printed as a real number, then the score.
    void Save_To_Stream(BinaryStream& stream) const;
    // Damaged data raises Stream_Read_Exception.
    void Load_From_Stream(BinaryStream& stream);
};

// One entry of an order of finish.
struct SquadPlaceInfo {
    ExtSquadNumber ID;
    Adjusted_Place_Number AdjustedPlace = Adjusted_Place_Number(25);
};

// An order of finish, best first.
class Squad_Place_Array {
public:
    void Add(ExtSquadNumber id, Adjusted_Place_Number place) { items_.push_back({id, place}); }
    // Sorts by increasing place (stable), then drops trailing byes.
    void Sort_And_Remove_Byes();
    void Remove_Byes_From_End();
    // The squad of place a (from 1), or -1 when the list is shorter.
    ExtSquadNumber AdvancerID(int a) const;
    int Count() const { return int(items_.size()); }
    const SquadPlaceInfo& Item(int i) const { return items_.at(std::size_t(i)); }
    void Clear() { items_.clear(); }

private:
    std::vector<SquadPlaceInfo> items_;
};

// What a sheet tells about one slot.
struct SheetSlotInfo {
    ExtSquadNumber P;
    bool Target = false;
    // For an advance target: the group and advancer it awaits (0 when none).
    int G = 0;
    int A = 0;
    ExtPlaceNumber Place_In_Group;
};
