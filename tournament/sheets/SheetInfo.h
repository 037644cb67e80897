#pragma once

#include "Common/Core/BinaryStream.h"
#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "tournament/sheets/Coordinates.h"
#include "tournament/sheets/MatchRecords.h"
#include "tournament/sheets/SheetContext.h"
#include "tournament/sheets/SheetState.h"

#include <memory>

class SheetInfo;

// What can be asked of a kind of sheet before any sheet exists: its capacity
// and the matches an event of that format is expected to play. One object per
// format (SheetClass).
class SheetKind {
public:
    virtual ~SheetKind() = default;
    virtual EventFormat Format() const = 0;
    virtual std::unique_ptr<SheetInfo> Create() const = 0;
    virtual bool Two_Stage() const { return false; }

    // The most squads the kind of sheet can hold: 256 for a bracket, 12 for a
    // group; a two-stage sheet: Maximum_Groups(advance) x 12.
    virtual Sheet_Capacity_Value SquadCapacity() const = 0;
    virtual Sheet_Capacity_Value SquadCapacity(AdvanceNumber advance) const;
    // Matches of a one-stage sheet of this many entries.
    virtual Match_Count_Number ExpectedMatches(int entries) const = 0;
    // Matches of a sheet set up with these numbers.
    virtual Match_Count_Number ExpectedMatches(const SheetSetUp& setUp) const;
    // Two-stage kinds only (Call_To otherwise): the most groups the final
    // stage can take, and the matches of a final stage of this many entries.
    virtual int Maximum_Groups(AdvanceNumber advance) const;
    virtual Match_Count_Number Final_Stage_Expected_Matches(int entries) const;
};

// The kind of sheet of an event format; another value raises
// Unknown_Event_Format_Exception.
const SheetKind& SheetClass(EventFormat format);

// A draw sheet: a bracket, a group, or groups feeding a bracket or a final
// group. Everything outside the sheets works on a sheet through this class,
// by coordinates. Operations a kind of sheet lacks raise Call_To_Exception
// ("Call to SheetInfo.<operation>"): the callers never ask for them. Every
// change is followed by Update (or Update_And_Prune), which recomputes the
// state and plays out byes and advancement.
class SheetInfo {
public:
    virtual ~SheetInfo() = default;
    SheetInfo() = default;
    SheetInfo(const SheetInfo&) = delete;
    SheetInfo& operator=(const SheetInfo&) = delete;

    virtual const SheetKind& Kind() const = 0;

    // ---- Shape ----
    virtual Ext_Regular_Group_Number LastGroup() const = 0;
    virtual void Set_Last_Group(Ext_Regular_Group_Number group) = 0;
    virtual Ext_Group_Slot_Number Last_Group_Slot_Value(GroupNumber group) const;
    virtual void Set_Last_Group_Slot(GroupNumber group, Ext_Group_Slot_Number slot);
    // 10 when the sheet has no bracket.
    virtual ExtRoundNumber FirstRound() const;
    virtual void Set_First_Round(ExtRoundNumber round);
    virtual bool Has_Bracket() const { return false; }
    virtual Ext_Group_Slot_Number Max_Regular_Group_Slot() const { return Ext_Group_Slot_Number(0); }
    virtual Ext_Group_Slot_Number Maximum_Group_Slot() const { return Ext_Group_Slot_Number(0); }

    // ---- Slots ----
    virtual ExtSquadNumber SquadValue(const SlotCoordinate& coord) const = 0;
    virtual void SetSquad(const SlotCoordinate& coord, ExtSquadNumber p) = 0;
    virtual bool Advance_Target_Value(const SlotCoordinate& coord) const = 0;
    virtual void Set_Advance_Target(const SlotCoordinate& coord, bool value) = 0;
    // Where group g's advancer a goes (two-stage sheets).
    virtual SlotCoordinate Advance_To_Value(Regular_Group_Number group, AdvanceNumber a) const;
    virtual void Set_Advance_To(Regular_Group_Number group, AdvanceNumber a, const SlotCoordinate& coord);
    // The slot's content, target mark, source (for a target) and place.
    virtual SheetSlotInfo GetSlotInfo(const SlotCoordinate& coord) const;
    // The slot of a squad (for a two-stage sheet, in its group); invalid when
    // the squad is not on the sheet.
    virtual SlotCoordinate Coord_Of_Squad(SquadNumber squad) const = 0;
    // The squads the draw or a late entry placed (every slot of the groups,
    // the first round of a bracket fed by no group), in slot order, byes and
    // empty slots left out. A squad reached by winning or advancing is not
    // counted again.
    virtual std::vector<SquadNumber> Placed_Squads() const = 0;
    // Makes the slot exist (growing a group, doubling a bracket, adding
    // groups); advancerCoord, when valid, is the bracket slot a new group's
    // winner goes to.
    virtual void Ensure_Slot_Exists(const SlotCoordinate& coord, const SlotCoordinate& advancerCoord,
                                    const SheetContext& context) = 0;

    // ---- Matches ----
    virtual RR_Match_Info& Match(const MatchCoordinate& coord) = 0;
    const RR_Match_Info& Match(const MatchCoordinate& coord) const {
        return const_cast<SheetInfo*>(this)->Match(coord);
    }
    virtual bool NotBye(const MatchCoordinate& coord) const = 0;
    virtual bool Played(const MatchCoordinate& coord) const = 0;
    virtual bool LoserAdvanced(const MatchCoordinate&) const { return false; }

    // ---- Undoing and withdrawing ----
    // Empties the slot and undoes what depends on it.
    virtual void ZeroBranch(const SlotCoordinate& coord) = 0;
    // Undoes the match's result and what it advanced.
    virtual void ZeroBranch(const MatchCoordinate& coord) = 0;
    // Withdraws the slot's squad (the slot becomes a bye).
    virtual void ScratchSlot(const SlotCoordinate& coord) = 0;

    // ---- Questions the desk and the registration ask ----
    virtual bool Slot_Has_Defaulted(const SlotCoordinate& coord) const = 0;
    // One of group g's advancers is playing or has played in the final stage.
    virtual bool AdvancerCalled(Regular_Group_Number group) const;
    // The match, or one the slot's squad plays, is playing or decided by play.
    virtual bool BranchCalled(const MatchCoordinate& coord) const = 0;
    virtual bool BranchCalled(const SlotCoordinate& coord) const = 0;
    // A later match already depends on this one.
    virtual bool Parent_Branch_Called(const MatchCoordinate& coord) const = 0;
    virtual bool Slot_Is_Effectively_Free(const SlotCoordinate& coord) const = 0;
    virtual bool Slot_Is_Free_And_Clear(const SlotCoordinate& coord) const = 0;
    virtual bool Slot_Can_Be_Cleared(const SlotCoordinate& coord) const = 0;
    virtual bool Slot_Has_Played(const SlotCoordinate& coord) const = 0;
    virtual PlayingStatus Slot_Playing_Status(const SlotCoordinate& coord) const = 0;
    virtual bool Slot_Can_Be_Moved(const SlotCoordinate& coord) const = 0;
    virtual AdvanceNumber Advancers() const;
    virtual bool Room_For_Another_Group() const;
    virtual bool Group_Places_Calculated(GroupNumber group) const;
    virtual bool Full() const = 0;
    virtual bool All_Matches_Finished() const = 0;
    virtual int Effectively_Free_Slots() const = 0;

    // ---- Whole sheet ----
    virtual Match_Count_Number Expected_Match_Total(int entries) const = 0;
    virtual void Get_Order_Of_Finish(const SheetContext& context, Squad_Place_Array& places) const = 0;
    virtual void Prune() = 0;
    virtual void Update(const SheetContext& context, SheetStateInfo& state) = 0;
    virtual void ExtractPairs(const SheetContext& context, Unrated_Fault_Handling handling, PairRecord& pairs) const = 0;
    // Sizes an empty sheet; gives the capacity.
    virtual Sheet_Capacity_Value SetUp(const SheetSetUp& setUp) = 0;
    virtual void Clear() = 0;
    // Playing matches go back to ready, default cards out are forgotten;
    // returns whether any card was cleared.
    virtual bool Clear_Outstanding_Cards() = 0;

    // ---- Brackets ----
    virtual void Decrement_First_Round();
    virtual void Increment_First_Round();
    virtual bool CanDecrement() const;
    virtual SlotCoordinate Try_To_Find_First_Opponent(const SlotCoordinate& coord) const;

    // ---- Stream form ----
    virtual void Save_To_Stream(BinaryStream& stream) const = 0;
    // Damaged data raises Stream_Read_Exception; the sheet may then be half
    // read and must be thrown away.
    virtual void Load_From_Stream(BinaryStream& stream) = 0;

    // ---- Built on the operations above ----
    // A group coordinate sees the winner from its own row.
    WinnerNumber WinnerValue(const MatchCoordinate& coord) const;
    void SetWinner(const MatchCoordinate& coord, WinnerNumber winner);
    bool Match_Playing_Or_Played(const MatchCoordinate& coord) const;
    // The slot holds a squad that has not defaulted.
    bool Slot_Contains_Actual_Player(const SlotCoordinate& coord) const;
    bool Squad_Can_Be_Scratched(SquadNumber squad) const;
    bool Squad_Has_Played(SquadNumber squad) const;
    PlayingStatus Squad_Playing_Status(SquadNumber squad) const;
    void Update_And_Prune(const SheetContext& context, SheetStateInfo& state);
    void ScratchSquad(SquadNumber squad, const SheetContext& context, SheetStateInfo& state);
    // Places squad into coord; gives the squad it displaced (0 or -1 when none).
    ExtSquadNumber InsertSquad(SquadNumber squad, const SlotCoordinate& coord, const SlotCoordinate& advancerCoord,
                               const SheetContext& context, SheetStateInfo& state);
    // Exchanges two slots' contents (two-stage sheets also their advance links).
    virtual void SwapSlots(const SlotCoordinate& coord1, const SlotCoordinate& coord2, const SheetContext& context,
                           SheetStateInfo& state);
    // Doubles a bracket whose first round has no room but a match not yet
    // called (and halves it back when that gave no room after all).
    void Adjust_First_Round_To_Make_Room();
    // 0 once every match is finished, else what the expected total leaves.
    Match_Count_Number RemainingMatches(int entries, int completed) const;

protected:
    // The swap of slot contents shared by every kind.
    void Swap_Slot_Contents(const SlotCoordinate& coord1, const SlotCoordinate& coord2, const SheetContext& context);
    [[noreturn]] static void Call_To(const char* operation);
};

// A sheet of one stage: a bracket or a single group.
class One_Stage_Sheet : public SheetInfo {
public:
    Match_Count_Number Expected_Match_Total(int entries) const override;
};

// The kind of a one-stage sheet: its capacity does not depend on advancers.
class One_Stage_Kind : public SheetKind {
public:
    Match_Count_Number ExpectedMatches(const SheetSetUp& setUp) const override;
    using SheetKind::ExpectedMatches;
};
