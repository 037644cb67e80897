#pragma once

#include "Common/Core/Tables/BetterDatabase.h"
#include "tournament/data/PairMatrix.h"
#include "tournament/data/Squads.h"
#include "tournament/draw/DrawRecords.h"
#include "tournament/sheets/SheetInfo.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Late entries. A squad entered in an event that is already drawn is placed
// into the stored sheet without redrawing it, honouring the draw's wishes as
// far as they go: club separation, no repeated pairings, no unrated against
// unrated, and the seeds' places. In a bracket it takes a bye slot, or is
// squeezed in against an existing squad in a new earlier match; in groups it
// joins the group with the fewest players, or opens a new group (whose winner
// gets a bracket slot in a groups-to-bracket event).

// ---- Bracket slots ----

// One first-round slot of a bracket as the placing sees it.
struct AddSlotInfo : BaseSlotInfo {
    // The slot's squad lost by default before playing anybody.
    bool DefaultedPlayer = false;
    // A match in the slot's branch is playing or has been played.
    bool BranchCalled = false;
    // The slot holds a bye that is not an advance target.
    bool FreeBye = false;

    // The branch is not called, and either the sheet can open an earlier
    // round or the slot holds a bye.
    bool Available(bool canDecrement) const;
    bool Available_And_Good(bool canDecrement, const ConflictInfo& current) const {
        return Available(canDecrement) && NoConflicts(current);
    }
    // A bye without a defaulted entry, branch not called, no demanded conflict.
    bool Available_Empty_And_Good(const ConflictInfo& current) const {
        return FreeBye && !DefaultedPlayer && !BranchCalled && NoConflicts(current);
    }
};

// Per first-round slot, first index 0: match M, slot S is 2(M - 1) + S - 1.
class Slot_Indexed_Add_Array {
public:
    explicit Slot_Indexed_Add_Array(int slots) : slots_(std::size_t(slots)) {}
    int Count() const { return int(slots_.size()); }
    AddSlotInfo& operator[](int index) { return slots_.at(std::size_t(index)); }
    const AddSlotInfo& operator[](int index) const { return slots_.at(std::size_t(index)); }
    // Slots holding squads.
    int TotalPlayers() const;
    // Pair, Unrated and LocalClub on every slot: those wishes are never demanded.
    void Set_Local_Conflicts();
    // Slot j's Unrated when the entry and slot k's squad are both unrated, its
    // LocalClub when they are club-mates.
    void Set_Unrated_And_Local_Club_Conflicts(int j, int k, const PlayerInfo& entry);

private:
    std::vector<AddSlotInfo> slots_;
};

// A squad of the slot array with its slot.
struct PlayerSlotInfo {
    std::int32_t Player = 0;
    int Slot = 0;
    int DrawRating = 0;
};
// The squads of a slot array, highest draw rating first (the program's sort).
using Player_Slot_Array = std::vector<PlayerSlotInfo>;
Player_Slot_Array Players_By_Rating(const Slot_Indexed_Add_Array& slots);

// ---- Groups ----

struct GroupAddInfo {
    bool HasRoom = false;
    // Squads in the group that have not defaulted.
    int Players = 0;
    int HighestRating = 0;
    std::int32_t ID_Of_Highest_Rated = 0;
    FaultCounts Faults;
    ConflictInfo Conflict;

    // No demanded Pair, Unrated or LocalClub conflict.
    bool Good(const ConflictInfo& current) const;
};

// ---- What happened to an added entry ----

struct ReceptacleElement {
    // The group now holds more than "Desired Group Size" + "Adding Max Overflow".
    bool Overflowed = false;
    // The event has one group.
    bool Is_Only_Group = false;
    // The group's players after adding.
    int Players = 0;
    // A group was opened for the entry (an existing empty group that took it
    // is not new).
    bool OpenedGroup = false;

    void Clear() { *this = ReceptacleElement(); }
    bool IsNew() const { return !Is_Only_Group && OpenedGroup; }
    // " (group of 6)" when overflowed, " (new group)" when new, else "".
    QString Size_Word_If_Overflowed_Or_New() const;
};

class ReceptacleArray {
public:
    void Add(const ReceptacleElement& element) { elements_.push_back(element); }
    const std::vector<ReceptacleElement>& Elements() const { return elements_; }
    // The elements that went to an overflowed or a new group.
    int Count() const;

private:
    std::vector<ReceptacleElement> elements_;
};

// ---- Adding ----

// Where a late entry goes on a drawn event's sheet: its slot, the bracket slot
// a new group's winner goes to (invalid: the sheet chooses), and the group.
struct AddPlacement {
    SlotCoordinate Slot;
    SlotCoordinate Advance;
    ReceptacleElement Receptacle;
};

// The entry to place as the placing sees it.
struct AddEntry {
    SquadNumber Squad = SquadNumber(1);
    int DrawRating = 0;
    QString DrawClub;
};

// What the placing needs to know of the event and the tournament.
struct AddSettings {
    EventElement Event;
    // The ratings and clubs of the squads on the sheet.
    const SquadTable* Squads = nullptr;
    int UnratedThreshold = 0;
    // The random choices (the program's generator when not set).
    SheetRandom* Random = nullptr;
};

// Chooses the place of the entry on the sheet (which is not changed). The
// pair record holds the entry's pairings in the other drawn events. A sheet
// without an available place gives none.
std::optional<AddPlacement> Pick_Slot(const SheetInfo& sheet, const AddEntry& entry, const AddSettings& settings,
                                      const PairMatrix& pairs);

struct AddResult {
    // Why the squad was not entered; "" when it was.
    QString Refusal;
    ReceptacleElement Receptacle;
    // The squads that left the event to make room (a defaulted squad whose
    // place was taken).
    std::vector<SquadNumber> Displaced;
    // The log lines of group places the sheet's update decided by lot, to
    // write once the caller has committed.
    QStringList Lots;
};

// Enters the squad in the event, inside the caller's transaction, and when
// the event is drawn places it in the sheet and stores the event. A full
// event ("Event 3 is full") or a squad already entered ("Already entered in
// event 3") is refused before anything changes.
AddResult Add_To_Event(Transaction& transaction, SquadNumber squad, Event_ID_Number event,
                       const TournamentTables& tables, SheetRandom* random = nullptr);
