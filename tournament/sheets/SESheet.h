#pragma once

#include "tournament/sheets/SheetInfo.h"

#include <array>
#include <vector>

// A single-elimination bracket: rounds FirstRound .. 9 (9 the final), round R
// with 2^(9 - R) matches. Byes are played out by the update, winners advance
// (or, for an unrated winner who may not advance, the rated loser), undoing a
// result or withdrawing a squad ripples forward, and the bracket grows or
// shrinks by whole rounds.

// One slot of a bracket match.
struct SlotInfo {
    // A squad, -1 a bye, 0 empty.
    ExtSquadNumber P;
    // The slot receives an advancer from a group.
    bool AdvanceTarget = false;

    void Clear() { *this = SlotInfo(); }
    bool operator==(const SlotInfo&) const = default;
};

// A bracket match: the match record with its two slots.
class SE_Match_Info : public RR_Match_Info {
public:
    // The loser, not the winner, went on (an unrated winner who may not
    // advance past a rated loser). Read it through LoserAdvanced.
    bool Private_Loser_Advanced = false;
    // Slots 1 and 2 are elements 0 and 1; SlotValue takes the slot number.
    std::array<SlotInfo, 2> Slot;

    SlotInfo& SlotValue(SlotNumber s) { return Slot[std::size_t(int(s) - 1)]; }
    const SlotInfo& SlotValue(SlotNumber s) const { return Slot[std::size_t(int(s) - 1)]; }

    // Set only for a finished match.
    bool LoserAdvanced() const;
    // Neither slot holds a bye.
    bool NotBye() const;
    // Finished by play: not a default, not a bye.
    bool Played() const;
    bool Playing_Or_Played() const;
    // The match has to be kept when the bracket shrinks: no bye in it, or both
    // slots await group advancers.
    bool Needed() const;
    // Both slots hold a squad or a bye.
    bool BothReady() const;
    // Cleared as a match and both slots emptied.
    void Clear();
    // What goes on to the next round: 0 while unfinished, -1 after a double
    // default, else the winner's content (the loser's when the loser advanced).
    ExtSquadNumber Advancer() const;
    // Sets or clears Private_Loser_Advanced by the unrated-winner rule: when
    // unrated squads may not advance and a played match was won by an
    // effectively unrated squad against a rated one, the loser goes on.
    void Determine_If_Loser_Advances(const SheetContext& context);

    // The match record, then each slot's squad and target mark, then the
    // loser-advanced mark.
    void Save_To_Stream(BinaryStream& stream) const;
    // Damaged data raises Stream_Read_Exception and leaves the match as it was.
    void Load_From_Stream(BinaryStream& stream);

    bool operator==(const SE_Match_Info&) const = default;
};

// The matches of one round, numbered from 1.
class SE_Match_Info_Array {
public:
    explicit SE_Match_Info_Array(RoundNumber round);

    RoundNumber Round() const { return round_; }
    int Count() const { return int(items_.size()); }
    // A match number outside the round is a range error.
    SE_Match_Info& ItemValue(int match);
    const SE_Match_Info& ItemValue(int match) const;

    bool operator==(const SE_Match_Info_Array&) const = default;

private:
    RoundNumber round_;
    std::vector<SE_Match_Info> items_;
};

// The rounds of a bracket. Moving the first round later drops the early
// rounds; moving it earlier adds cleared rounds in front; rounds that stay
// keep their state. FirstRound 10 means no rounds at all.
class BracketKernel {
public:
    ExtRoundNumber FirstRound() const { return firstRound_; }
    void Set_First_Round(ExtRoundNumber round);
    // A round outside FirstRound .. 9 is a range error.
    SE_Match_Info_Array& RoundValue(RoundNumber round);
    const SE_Match_Info_Array& RoundValue(RoundNumber round) const;
    // Replaces round r; the value must be a round r array.
    void SetRound(RoundNumber round, SE_Match_Info_Array value);
    bool Contains(RoundNumber round) const { return int(round) >= int(firstRound_); }

    bool operator==(const BracketKernel&) const = default;

private:
    std::size_t Index(RoundNumber round, const char* operation) const;

    ExtRoundNumber firstRound_ = ExtRoundNumber(10);
    // Rounds FirstRound .. 9 in order.
    std::vector<SE_Match_Info_Array> rounds_;
};

// The sheet of a pure elimination event, and the bracket that a
// groups-to-bracket sheet owns and drives through these public operations.
class SE_Sheet : public One_Stage_Sheet {
public:
    static const SheetKind& TheKind();
    const SheetKind& Kind() const override { return TheKind(); }

    BracketKernel Bracket;

    // ---- Shape ----
    Ext_Regular_Group_Number LastGroup() const override { return Ext_Regular_Group_Number(0); }
    // Only 0; another group number is a fault of the caller.
    void Set_Last_Group(Ext_Regular_Group_Number group) override;
    ExtRoundNumber FirstRound() const override { return Bracket.FirstRound(); }
    void Set_First_Round(ExtRoundNumber round) override { Bracket.Set_First_Round(round); }
    bool Has_Bracket() const override { return true; }

    // ---- Slots ----
    ExtSquadNumber SquadValue(const SlotCoordinate& coord) const override;
    void SetSquad(const SlotCoordinate& coord, ExtSquadNumber p) override;
    bool Advance_Target_Value(const SlotCoordinate& coord) const override;
    void Set_Advance_Target(const SlotCoordinate& coord, bool value) override;
    // A slot of a round dropped by Prune tells what its existing slot holds,
    // unless it was the bye side of its dropped match (then a bye).
    SheetSlotInfo GetSlotInfo(const SlotCoordinate& coord) const override;
    // The first first-round slot holding the squad, else invalid.
    SlotCoordinate Coord_Of_Squad(SquadNumber squad) const override;
    std::vector<SquadNumber> Placed_Squads() const override;
    // Doubles the bracket until the slot's round is in it.
    void Ensure_Slot_Exists(const SlotCoordinate& coord, const SlotCoordinate& advancerCoord,
                            const SheetContext& context) override;
    // The slot that stands for coord: a slot of a dropped round maps forward
    // to the slot its match fed.
    SlotCoordinate ExistingCoord(const SlotCoordinate& coord) const;
    // In first-round match m: the preferred slot when free and clear, else the
    // other; a fault when neither is.
    SlotCoordinate FreeSlot(MatchNumber match) const;

    // ---- Matches ----
    SE_Match_Info& Match(const MatchCoordinate& coord) override;
    const SE_Match_Info& Match(const MatchCoordinate& coord) const;
    SE_Match_Info& BracketMatch(const MatchCoordinate& coord) { return Match(coord); }
    const SE_Match_Info& BracketMatch(const MatchCoordinate& coord) const { return Match(coord); }
    bool NotBye(const MatchCoordinate& coord) const override;
    bool Played(const MatchCoordinate& coord) const override;
    bool LoserAdvanced(const MatchCoordinate& coord) const override;

    // ---- Undoing and withdrawing ----
    void ZeroBranch(const SlotCoordinate& coord) override;
    void ZeroBranch(const MatchCoordinate& coord) override;
    void ScratchSlot(const SlotCoordinate& coord) override;

    // ---- Questions ----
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
    bool Full() const override;
    bool All_Matches_Finished() const override;
    int Effectively_Free_Slots() const override;

    // ---- Whole sheet ----
    void Get_Order_Of_Finish(const SheetContext& context, Squad_Place_Array& places) const override;
    void Prune() override;
    void Update(const SheetContext& context, SheetStateInfo& state) override;
    void ExtractPairs(const SheetContext& context, Unrated_Fault_Handling handling, PairRecord& pairs) const override;
    // The smallest bracket that holds the entries (a final only for up to 2).
    Sheet_Capacity_Value SetUp(const SheetSetUp& setUp) override;
    void Clear() override;
    bool Clear_Outstanding_Cards() override;

    // ---- Growing and shrinking ----
    void Decrement_First_Round() override;
    void Increment_First_Round() override;
    bool CanDecrement() const override;
    SlotCoordinate Try_To_Find_First_Opponent(const SlotCoordinate& coord) const override;

    // ---- Stream form ----
    // The first round, then each round's matches as a counted list.
    void Save_To_Stream(BinaryStream& stream) const override;
    // Damaged data raises Stream_Read_Exception and leaves the sheet as it was.
    void Load_From_Stream(BinaryStream& stream) override;

private:
    SlotInfo& SlotOf(const SlotCoordinate& coord);
    const SlotInfo& SlotOf(const SlotCoordinate& coord) const;
    bool Is_Winner(const SlotCoordinate& coord) const;
    // Follows the slot's squad through the matches it won by a bye or a
    // default: the first slot whose match is unfinished, played or lost;
    // invalid past the final.
    SlotCoordinate Past_Unplayed_Wins(const SlotCoordinate& coord) const;
    // Moves a squad that took over a withdrawn squad's place on through the
    // following matches.
    void Carry_Forward(SlotCoordinate at);
    // Calls f(match coordinate) for every match, round by round.
    template <class F> void For_Each_Match(F f) const;
    template <class F> void For_Each_First_Round_Slot(F f) const;
};
