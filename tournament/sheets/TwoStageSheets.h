#pragma once

#include "tournament/sheets/RRSheet.h"
#include "tournament/sheets/SESheet.h"
#include "tournament/sheets/SheetInfo.h"

#include <array>
#include <memory>
#include <vector>

// Sheets of two stages: round-robin groups whose best one or two finishers
// (the advancers) go on to a bracket or to one final group. Each group is a
// group sheet numbering itself group 1; the sheet hands a coordinate of group
// G to group G as group 1 and puts G back into what comes out. The links tell
// where each group's finishers go in the final stage; a linked slot there is
// an advance target, filled only by advancement.

// One preliminary group and where its finishers go (an invalid coordinate:
// that finisher does not advance).
struct GroupInfo {
    std::unique_ptr<RR_Sheet> Group = std::make_unique<RR_Sheet>();
    std::array<SlotCoordinate, 2> Slot_To_Advance_To;

    // 2 when the second finisher has a place to go, else 1.
    int Advancers() const { return Slot_To_Advance_To[1].Valid() ? 2 : 1; }
};

class Two_Stage_Sheet : public SheetInfo {
public:
    // ---- Groups and links ----
    Ext_Regular_Group_Number LastGroup() const override;
    void Set_Last_Group(Ext_Regular_Group_Number group) override;
    SlotCoordinate Advance_To_Value(Regular_Group_Number group, AdvanceNumber a) const override;
    void Set_Advance_To(Regular_Group_Number group, AdvanceNumber a, const SlotCoordinate& coord) override;
    // Links (group, a) to a final-stage slot that is not yet a target, and marks it.
    void Set_Advance_To_And_Target(Regular_Group_Number group, AdvanceNumber a, const SlotCoordinate& coord);
    // The group and advancer whose link is coord (a target without one is an internal error).
    std::pair<int, int> FindSource(const SlotCoordinate& coord) const;
    AdvanceNumber Advancers() const override;
    bool AdvancerCalled(Regular_Group_Number group) const override;
    bool Group_Places_Calculated(GroupNumber group) const override;
    // Finisher a of group g (-1 when the group has fewer), by the order of finish.
    ExtSquadNumber Advancer(Regular_Group_Number group, AdvanceNumber a, const SheetContext& context) const;

    // ---- Dispatched to a group or to the final stage ----
    Ext_Group_Slot_Number Last_Group_Slot_Value(GroupNumber group) const override;
    void Set_Last_Group_Slot(GroupNumber group, Ext_Group_Slot_Number slot) override;
    ExtSquadNumber SquadValue(const SlotCoordinate& coord) const override;
    void SetSquad(const SlotCoordinate& coord, ExtSquadNumber p) override;
    bool Advance_Target_Value(const SlotCoordinate& coord) const override;
    void Set_Advance_Target(const SlotCoordinate& coord, bool value) override;
    SheetSlotInfo GetSlotInfo(const SlotCoordinate& coord) const override;
    SlotCoordinate Coord_Of_Squad(SquadNumber squad) const override;
    // The squads of the regular groups: the final stage holds only advancers.
    std::vector<SquadNumber> Placed_Squads() const override;
    RR_Match_Info& Match(const MatchCoordinate& coord) override;
    using SheetInfo::Match;
    bool NotBye(const MatchCoordinate& coord) const override;
    bool Played(const MatchCoordinate& coord) const override;
    void ZeroBranch(const SlotCoordinate& coord) override;
    void ZeroBranch(const MatchCoordinate& coord) override;
    void ScratchSlot(const SlotCoordinate& coord) override;
    bool Slot_Has_Defaulted(const SlotCoordinate& coord) const override;
    bool BranchCalled(const MatchCoordinate& coord) const override;
    bool BranchCalled(const SlotCoordinate& coord) const override;
    bool Parent_Branch_Called(const MatchCoordinate& coord) const override;
    bool Slot_Is_Effectively_Free(const SlotCoordinate& coord) const override;
    bool Slot_Is_Free_And_Clear(const SlotCoordinate& coord) const override;
    bool Slot_Can_Be_Cleared(const SlotCoordinate& coord) const override;
    bool Slot_Has_Played(const SlotCoordinate& coord) const override;
    PlayingStatus Slot_Playing_Status(const SlotCoordinate& coord) const override;
    bool Slot_Can_Be_Moved(const SlotCoordinate& coord) const override;

    // ---- Whole sheet ----
    bool Room_For_Another_Group() const override;
    bool Full() const override;
    bool All_Matches_Finished() const override;
    int Effectively_Free_Slots() const override;
    Ext_Group_Slot_Number Max_Regular_Group_Slot() const override;
    Match_Count_Number Expected_Match_Total(int entries) const override;
    void Get_Order_Of_Finish(const SheetContext& context, Squad_Place_Array& places) const override;
    void Prune() override;
    void Update(const SheetContext& context, SheetStateInfo& state) override;
    void ExtractPairs(const SheetContext& context, Unrated_Fault_Handling handling, PairRecord& pairs) const override;
    Sheet_Capacity_Value SetUp(const SheetSetUp& setUp) override;
    void Clear() override;
    bool Clear_Outstanding_Cards() override;
    void Ensure_Slot_Exists(const SlotCoordinate& coord, const SlotCoordinate& advancerCoord,
                            const SheetContext& context) override;
    void SwapSlots(const SlotCoordinate& coord1, const SlotCoordinate& coord2, const SheetContext& context,
                   SheetStateInfo& state) override;
    void Save_To_Stream(BinaryStream& stream) const override;
    void Load_From_Stream(BinaryStream& stream) override;

    // The number of groups of a sheet set up with these numbers, before
    // limiting it to what the final stage can take.
    static int Group_Count(const SheetSetUp& setUp, int maximumGroups);

    const GroupInfo& Group_Info(Regular_Group_Number group) const;

protected:
    // The final stage: the bracket or the final group.
    virtual SheetInfo& Final() = 0;
    const SheetInfo& Final() const { return const_cast<Two_Stage_Sheet*>(this)->Final(); }
    // A coordinate of the final stage, as the final stage addresses it.
    virtual bool Is_Final(const SlotCoordinate& coord) const = 0;
    virtual bool Is_Final(const MatchCoordinate& coord) const = 0;
    virtual SlotCoordinate To_Final(const SlotCoordinate& coord) const = 0;
    virtual MatchCoordinate To_Final(const MatchCoordinate& coord) const = 0;
    // Whether a final-stage coordinate names a slot the final stage has now.
    virtual bool Final_Slot_Exists(const SlotCoordinate& coord) const = 0;
    // How many slots of the final stage are advance targets.
    virtual int Final_Target_Count() const = 0;
    // Links a new group's advancers into the final stage.
    virtual void Link_New_Group(Regular_Group_Number group, int advancers, const SlotCoordinate& advancerCoord,
                                const SheetContext& context) = 0;
    // The final stage's part of the expected matches for n advancers.
    virtual Match_Count_Number Final_Expected(int n) const = 0;
    // Keeps the links in step after the bracket was resized (nothing for a final group).
    virtual void Move_Links() {}
    virtual const char* Class_Name() const = 0;

    GroupInfo& Info(int group);
    const GroupInfo& Info(int group) const;
    RR_Sheet& Group(int group) { return *Info(group).Group; }
    const RR_Sheet& Group(int group) const { return *Info(group).Group; }
    // A group coordinate must name an existing group.
    int Group_Of(const SlotCoordinate& coord, const char* operation) const;
    int Group_Of(const MatchCoordinate& coord, const char* operation) const;
    // Takes group g's advancers back out of the final stage.
    void Zero_Links(int group);
    // Whether the squad sits in one of group g's link slots: the slot, or invalid.
    SlotCoordinate Link_Holding(int group, ExtSquadNumber squad) const;
    void Add_Group(const SlotCoordinate& advancerCoord, const SheetContext& context);

    std::vector<GroupInfo> groups_;
};

class RR_To_SE_Sheet final : public Two_Stage_Sheet {
public:
    static const SheetKind& TheKind();
    const SheetKind& Kind() const override { return TheKind(); }

    bool Has_Bracket() const override { return true; }
    ExtRoundNumber FirstRound() const override { return Bracket.FirstRound(); }
    void Set_First_Round(ExtRoundNumber round) override;
    void Decrement_First_Round() override;
    void Increment_First_Round() override;
    bool CanDecrement() const override { return Bracket.CanDecrement(); }
    bool LoserAdvanced(const MatchCoordinate& coord) const override;
    Ext_Group_Slot_Number Maximum_Group_Slot() const override { return Max_Regular_Group_Slot(); }

    SE_Sheet Bracket;

protected:
    SheetInfo& Final() override { return Bracket; }
    bool Is_Final(const SlotCoordinate& coord) const override;
    bool Is_Final(const MatchCoordinate& coord) const override;
    SlotCoordinate To_Final(const SlotCoordinate& coord) const override { return coord; }
    MatchCoordinate To_Final(const MatchCoordinate& coord) const override { return coord; }
    bool Final_Slot_Exists(const SlotCoordinate& coord) const override;
    int Final_Target_Count() const override;
    void Link_New_Group(Regular_Group_Number group, int advancers, const SlotCoordinate& advancerCoord,
                        const SheetContext& context) override;
    Match_Count_Number Final_Expected(int n) const override;
    void Move_Links() override;
    const char* Class_Name() const override { return "RR_To_SE_Sheet"; }

private:
    // First-round matches of rounds first .. last (match numbers) with a slot free and clear.
    std::vector<int> Candidates(int first, int last, int avoid) const;
    bool Any_Uncalled(int first, int last) const;
    int Pick(const std::vector<int>& candidates, const SheetContext& context) const;
    void Link_To_Match(Regular_Group_Number group, AdvanceNumber a, int match);
};

class RR_To_RR_Sheet final : public Two_Stage_Sheet {
public:
    RR_To_RR_Sheet();
    static const SheetKind& TheKind();
    const SheetKind& Kind() const override { return TheKind(); }

    Ext_Group_Slot_Number Maximum_Group_Slot() const override;

    RR_Sheet FinalRR;

protected:
    SheetInfo& Final() override { return FinalRR; }
    bool Is_Final(const SlotCoordinate& coord) const override;
    bool Is_Final(const MatchCoordinate& coord) const override;
    SlotCoordinate To_Final(const SlotCoordinate& coord) const override { return coord.As_Only_Group(); }
    MatchCoordinate To_Final(const MatchCoordinate& coord) const override { return coord.As_Only_Group(); }
    bool Final_Slot_Exists(const SlotCoordinate& coord) const override;
    int Final_Target_Count() const override;
    void Link_New_Group(Regular_Group_Number group, int advancers, const SlotCoordinate& advancerCoord,
                        const SheetContext& context) override;
    Match_Count_Number Final_Expected(int n) const override;
    const char* Class_Name() const override { return "RR_To_RR_Sheet"; }
};
