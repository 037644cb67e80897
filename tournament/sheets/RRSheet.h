#pragma once

#include "tournament/sheets/SheetInfo.h"

#include <vector>

// A round-robin group: up to 12 slots, every squad playing every other once.
// The group's cross table keeps only its upper triangle: the match of slots r
// and c (r < c) is stored once, its winner 1 for the row squad and 2 for the
// column squad.

// One slot of a group.
struct GroupSlotInfo {
    // A squad, a bye (-1) or empty (0).
    ExtSquadNumber P;
    // The slot awaits an advancer from an earlier stage: never removed, never
    // counted free.
    bool AdvanceTarget = false;
    // The place worked out when the group was complete; 0 for none.
    ExtPlaceNumber Place;

    bool operator==(const GroupSlotInfo&) const = default;
};

// The slots 1 .. LastSlot of a group and the matches of its upper triangle.
class GroupKernel {
public:
    Ext_Group_Slot_Number LastSlot() const { return Ext_Group_Slot_Number(std::int64_t(slots_.size())); }
    Ext_Group_Slot_Number Size() const { return LastSlot(); }
    // Resizes the slots, then the triangle: columns beyond the new size go,
    // new columns start with cleared matches, the others keep their state.
    void Set_Last_Slot(Ext_Group_Slot_Number size);

    // Slot 1 .. LastSlot; another slot is a fault of the caller.
    GroupSlotInfo& Slot(int slot);
    const GroupSlotInfo& Slot(int slot) const;
    // The match of rows r < c, both within the group; another pair is a fault
    // of the caller.
    RR_Match_Info& Match(int r, int c);
    const RR_Match_Info& Match(int r, int c) const;

    bool operator==(const GroupKernel&) const = default;

private:
    std::vector<GroupSlotInfo> slots_;
    // Column c (2 .. LastSlot) at index c - 2, holding rows 1 .. c - 1.
    std::vector<std::vector<RR_Match_Info>> triangle_;
};

// What a slot's matches tell about its squad's presence: no activity while
// every one is finished without being played (a bye or a default), and a
// default against it among them. Starts as (no activity, no default) so that a
// two-stage sheet can gather both stages into one answer.
struct SlotActivity {
    bool NoActivity = true;
    bool AnyDefaults = false;
    // The squad has not played a single match and lost one by default.
    bool Defaulted() const { return NoActivity && AnyDefaults; }
};

// The sheet of a pure round-robin event, the final group of a groups-to-final-
// group sheet, and the base of each group of a two-stage sheet. It numbers
// itself group 1: another group number is a fault of the caller ("Bad group
// number in RR_Sheet.<operation>").
class RR_Sheet : public One_Stage_Sheet {
public:
    static const SheetKind& TheKind();
    const SheetKind& Kind() const override { return TheKind(); }

    Ext_Group_Slot_Number Size() const { return kernel_.Size(); }
    const GroupKernel& Kernel() const { return kernel_; }
    bool PlacesCalculated() const { return placesCalculated_; }
    // Squads that only defaulted still get a place: set for the final group of
    // a groups-to-final-group sheet when that sheet makes it; never stored.
    bool DefaultersPlace() const { return defaultersPlace_; }
    void Set_Defaulters_Place(bool value) { defaultersPlace_ = value; }

    // ---- Shape ----
    Ext_Regular_Group_Number LastGroup() const override { return Ext_Regular_Group_Number(1); }
    void Set_Last_Group(Ext_Regular_Group_Number group) override;
    Ext_Group_Slot_Number Last_Group_Slot_Value(GroupNumber group) const override;
    void Set_Last_Group_Slot(GroupNumber group, Ext_Group_Slot_Number slot) override;
    Ext_Group_Slot_Number Max_Regular_Group_Slot() const override { return kernel_.LastSlot(); }
    Ext_Group_Slot_Number Maximum_Group_Slot() const override { return kernel_.LastSlot(); }

    // ---- Slots ----
    ExtSquadNumber SquadValue(const SlotCoordinate& coord) const override;
    void SetSquad(const SlotCoordinate& coord, ExtSquadNumber p) override;
    bool Advance_Target_Value(const SlotCoordinate& coord) const override;
    void Set_Advance_Target(const SlotCoordinate& coord, bool value) override;
    // A slot beyond the group reads as a bye without a place.
    SheetSlotInfo GetSlotInfo(const SlotCoordinate& coord) const override;
    SlotCoordinate Coord_Of_Squad(SquadNumber squad) const override;
    std::vector<SquadNumber> Placed_Squads() const override;
    // Grows the group with byes up to the slot's row.
    void Ensure_Slot_Exists(const SlotCoordinate& coord, const SlotCoordinate& advancerCoord,
                            const SheetContext& context) override;
    // Adds slots holding p until the group reaches row.
    void Grow(Group_Slot_Number row, ExtSquadNumber p);
    // The first slot from 1 up that is free and clear (slots beyond the group
    // are); 0 when all 12 are taken.
    Ext_Group_Slot_Number FreeSlot() const;
    int CountPlayers() const;

    // ---- Matches ----
    RR_Match_Info& Match(const MatchCoordinate& coord) override;
    using SheetInfo::Match;
    bool NotBye(const MatchCoordinate& coord) const override;
    bool Played(const MatchCoordinate& coord) const override;

    // ---- Undoing and withdrawing ----
    void ZeroBranch(const SlotCoordinate& coord) override;
    void ZeroBranch(const MatchCoordinate& coord) override;
    // The slot becomes a bye; its defaults are undone in favour of the other
    // squad (the match stays finished, now as a bye) and its default cards out
    // are to be retracted.
    void ScratchSlot(const SlotCoordinate& coord) override;

    // ---- Questions ----
    SlotActivity Determine_Activity_And_Defaults(const SlotCoordinate& coord) const;
    // Adds this group's answer for the slot to activity.
    void Determine_Activity_And_Defaults(const SlotCoordinate& coord, SlotActivity& activity) const;
    bool Slot_Has_Defaulted(const SlotCoordinate& coord) const override;
    bool BranchCalled(const MatchCoordinate& coord) const override;
    bool BranchCalled(const SlotCoordinate& coord) const override;
    bool Parent_Branch_Called(const MatchCoordinate&) const override { return false; }
    bool Slot_Is_Effectively_Free(const SlotCoordinate& coord) const override;
    bool Slot_Is_Free_And_Clear(const SlotCoordinate& coord) const override;
    bool Slot_Can_Be_Cleared(const SlotCoordinate& coord) const override;
    bool Slot_Has_Played(const SlotCoordinate& coord) const override;
    PlayingStatus Slot_Playing_Status(const SlotCoordinate& coord) const override;
    bool Slot_Can_Be_Moved(const SlotCoordinate& coord) const override;
    bool Group_Places_Calculated(GroupNumber group) const override;
    bool Full() const override;
    bool All_Matches_Finished() const override { return placesCalculated_; }
    int Effectively_Free_Slots() const override;

    // ---- Whole sheet ----
    // Makes matches ready, plays out byes, counts the state, and works out the
    // places once, when the last match finishes.
    void Update(const SheetContext& context, SheetStateInfo& state) override;
    // Best first; a slot without a place is left out. When unrated squads may
    // not advance, every rated squad comes before every unrated one.
    void Get_Order_Of_Finish(const SheetContext& context, Squad_Place_Array& places) const override;
    // Removes trailing byes that are not advance targets; slot 1 stays.
    void Prune() override;
    void ExtractPairs(const SheetContext& context, Unrated_Fault_Handling handling, PairRecord& pairs) const override;
    // Sizes the group for the entries (at least 1 slot); the capacity is the size.
    Sheet_Capacity_Value SetUp(const SheetSetUp& setUp) override;
    // Empties every slot and match; the size stays.
    void Clear() override;
    bool Clear_Outstanding_Cards() override;

    // ---- Stream form ----
    void Save_To_Stream(BinaryStream& stream) const override;
    void Load_From_Stream(BinaryStream& stream) override;

protected:
    // The group's own layout: the slots as a counted list, each column of the
    // triangle as a counted list, then whether the places are final. A group
    // of a two-stage sheet writes its advance links after it.
    void Save_Group_To_Stream(BinaryStream& stream) const;
    // Reads the group's layout, checking every count and value; damaged data
    // raises Stream_Read_Exception and leaves the group as it was.
    void Load_Group_From_Stream(BinaryStream& stream);

    // The slot of a coordinate in group 1 (asserting the group).
    GroupSlotInfo& GroupSlot(const SlotCoordinate& coord);
    const GroupSlotInfo& GroupSlot(const SlotCoordinate& coord) const;
    void Clear_Places_Calculated() { placesCalculated_ = false; }

private:
    // The place a slot has when the places are final, else 0.
    int Place_Of(int slot) const;
    bool Stored_Match_Played(int r, int c) const;
    bool Stored_Match_Branch_Called(int r, int c) const;
    void Calculate_Places(const SheetContext& context);

    GroupKernel kernel_;
    bool placesCalculated_ = false;
    bool defaultersPlace_ = false;
};
