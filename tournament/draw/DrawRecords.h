#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "tournament/sheets/SheetInfo.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// The records the draw of new sheets and the placing of late entries share:
// the entries with their draw ratings and clubs, the wishes a slot would
// break, the faults counted against it, and the ladders that give up the
// wishes one by one until a slot is found. All randomness comes from the
// program's uniform generator and all sorting from its own quicksort, so a
// draw depends only on the generator's state and the data.

// One entry of an event as the draw sees it.
struct DrawEntry {
    SquadNumber Squad = SquadNumber(1);
    int Rating = 0;
    int StDev = 0;
    // The squad's draw club text; "!" in front marks a club whose separation
    // comes before everything else.
    QString DrawClub;
};

// The rating the draw places by: the effective rating, except in a handicap
// event, where every entry counts as 1 (equally strong, none unrated).
int Draw_Rating(int rating, int stDev, int unratedThreshold, bool handicap);

// An entry's club for separation. Code 0 is no club; two entries without a
// club are never club-mates.
struct DrawClubInfo {
    int Code = 0;
    bool Priority = false;
    // Entries of this club counted so far (see Order_Tier).
    int Players = 0;

    void Clear() { *this = DrawClubInfo(); }
    bool operator==(const DrawClubInfo& other) const { return Code != 0 && Code == other.Code; }
};

// The draw club texts of an event's entries, sorted without regard to case,
// each once; a club's code is its index (1 ..), 0 for no club.
class Draw_Club_Sequence {
public:
    void Add(const QString& club);
    // The last index (the number of clubs).
    int LastIndex() const { return int(clubs_.size()); }
    // Players 0, Priority by the "!", Code the index; a club never added stops
    // with "IndexOf failed in Draw_Club_Sequence.GetInfo".
    DrawClubInfo GetInfo(const QString& club) const;

private:
    QStringList clubs_;
};

// One entry in the draw's list. ID is a squad, or Placeholder for a slot
// filled by a group's finisher not yet known (it has no club).
struct PlayerInfo {
    static constexpr std::int32_t Placeholder = std::numeric_limits<std::int32_t>::max();
    std::int32_t ID = 0;
    int DrawRating = 0;
    // The place in the draw order; 0 when the draw rating is 0.
    int Seeding = 0;
    DrawClubInfo DrawClub;

    void Assign(const PlayerInfo& other) { *this = other; }
};
// The draw's entries, index 0 is the first (the text numbers them from 1).
using PlayerArray = std::vector<PlayerInfo>;

// The event's entries in draw order: sorted by draw rating, highest first,
// numbered, and every run of equal draw ratings shuffled (so unrated entries,
// and all entries of a handicap event, come in random order). DrawClub is
// left clear; Code_Clubs fills it.
PlayerArray Draw_Order(const std::vector<DrawEntry>& entries, int unratedThreshold, bool handicap);

// Gives every player its club: clubTexts[i] is the draw club text of
// players[i]. With shuffle the codes are a fresh random numbering of the
// clubs (so code order breaks ties between clubs at random), else each
// club's index in the sorted list. Returns the number of codes (clubs + 1,
// for code 0).
int Code_Clubs(PlayerArray& players, const std::vector<QString>& clubTexts, bool shuffle);

// Orders the tier players[first .. last] (indexes into players) for placing:
// counts its clubs into clubCounts (which holds the entries placed before),
// sets Players, sorts (priority clubs first when both have 2 or more, then
// larger clubs, then larger codes) and shuffles each club's run and the
// single entries at the end.
void Order_Tier(PlayerArray& players, int first, int last, std::vector<int>& clubCounts);

// What a slot's faults add up to: expected repeated meetings, unrated
// against unrated pairings and same-club pairings.
struct FaultCounts {
    double Pair = 0;
    std::int32_t Unrated = 0;
    std::int32_t Club = 0;

    void InitializeToMax() {
        Pair = std::numeric_limits<double>::max();
        Unrated = Club = std::numeric_limits<std::int32_t>::max();
    }
    void Zero() { *this = FaultCounts(); }
};

// On a slot: the wishes placing the entry there would break. As the current
// demand: the wishes that must be honoured.
struct ConflictInfo {
    bool GlobalClub = false;
    bool Pair = false;
    bool Unrated = false;
    bool LocalClub = false;
    bool Seed = false;
    bool SqueezeIn = false;

    void Clear() { *this = ConflictInfo(); }
    void SetLocal() { Pair = Unrated = LocalClub = true; }
    // For groups: relative to the best slot. Pair when at least the larger of
    // 1 and min + 0.3; Unrated and LocalClub when above the minimum.
    void SetValues(const FaultCounts& faults, const FaultCounts& minFaults);
    bool operator==(const ConflictInfo&) const = default;
};

// A slot of the draw: its occupant (ID 0 empty, -1 a bye, else a squad),
// its faults and conflicts.
struct BaseSlotInfo {
    PlayerInfo Player;
    FaultCounts Faults;
    ConflictInfo Conflict;

    // No demanded wish among GlobalClub, Pair, Unrated, LocalClub and Seed is
    // broken here.
    bool NoConflicts(const ConflictInfo& current) const;
};
struct DrawSlotInfo : BaseSlotInfo {
    bool Empty() const { return Player.ID == EmptySquad; }
    bool Good(const ConflictInfo& current) const { return Empty() && NoConflicts(current); }
};
// Slot index 0 .. 3071; for a bracket in the draw's own order, for groups
// slot s is group s / GroupSize + 1, position s % GroupSize + 1.
using Slot_Indexed_Draw_Array = std::vector<DrawSlotInfo>;
inline constexpr int Last_Draw_Slot_Index = 3071;

// The ladders. Each call moves the counter on and gives the next demand; a
// counter past the last state raises Unexpected_Draw_Add_State_Exception.
// Brackets: without respectSeeds (always so in a draw) the counter jumps to
// the states that do not demand Seed.
ConflictInfo Set_Up_Next_SE_State(int& counter, bool priority, bool respectSeeds);
// Groups: GlobalClub, Seed and SqueezeIn are never demanded.
ConflictInfo Set_Up_Next_RR_State(int& counter, bool priority);
// Whether the group ladder has another state after counter.
bool Last_RR_State(int counter, bool priority);

// The draw's view of one event, filled from the event record when a batch
// starts.
struct EventElement {
    Event_ID_Number ID = Event_ID_Number(1);
    EventFormat Format = EventFormat::PureSE;
    bool SeparateClubs = true;
    bool RandomByes = false;
    bool UnratedsAdvance = true;
    int Desired_Group_Size = 4;
    int AddingMaxOverflow = 1;
    AdvanceNumber Advance = AdvanceNumber(1);
    int Entries = 0;
    bool Handicap = false;
    Unrated_Fault_Handling UnratedHandling = Unrated_Fault_Handling::Do_Not_Check_Unrateds;
    // Slots of the new sheet (of its groups for a two-stage event).
    int Capacity = 0;
    // Slots per group of a two-stage event.
    int GroupSize = 0;
    // The match format, for the sheet's updates.
    Event_Match_Format MatchFormat = Event_Match_Format::Best_Of_5;
    // The working sheet of this attempt and the best so far. For a drawn
    // event Sheet is its stored sheet and BestSheet is none.
    std::unique_ptr<SheetInfo> Sheet;
    std::unique_ptr<SheetInfo> BestSheet;
};
