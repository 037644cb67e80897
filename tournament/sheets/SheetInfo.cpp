/*
 * Gives default bodies to SheetInfo's optional operations, each of which throws Call_To_Exception
 * naming the operation. It also builds the shared operations on top of the pure virtual ones:
 * winner access by coordinate, squad questions through Coord_Of_Squad, and editing steps that
 * change slots and then run Update_And_Prune. Every editing path that takes a state ends with
 * Update and then Prune, in that order, so state and advancement are recomputed before anything is
 * trimmed. SheetKind's two-stage questions throw in the same way, and its capacity for a given
 * advance is capped at 3072.
 */
#include "tournament/sheets/SheetInfo.h"

#include "Common/Core/Exceptions.h"

#include <algorithm>

// ---- SheetKind --------------------------------------------------------------------

Sheet_Capacity_Value SheetKind::SquadCapacity(AdvanceNumber advance) const {
    // A one-stage kind ignores advance. A two-stage kind gets 12 slots per possible group, capped
    // at 3072: 100 groups give 1200, while 300 groups would give 3600 and are held to 3072.
    if (!Two_Stage())
        return SquadCapacity();
    return Sheet_Capacity_Value(std::min(3072, Maximum_Groups(advance) * 12));
}

Match_Count_Number SheetKind::ExpectedMatches(const SheetSetUp&) const {
    throw Call_To_Exception(QStringLiteral("SheetInfo.ExpectedMatches"));
}

int SheetKind::Maximum_Groups(AdvanceNumber) const {
    throw Call_To_Exception(QStringLiteral("SheetInfo.Maximum_Groups"));
}

Match_Count_Number SheetKind::Final_Stage_Expected_Matches(int) const {
    throw Call_To_Exception(QStringLiteral("SheetInfo.Final_Stage_Expected_Matches"));
}

Match_Count_Number One_Stage_Kind::ExpectedMatches(const SheetSetUp& setUp) const {
    return ExpectedMatches(setUp.Entries);
}

Match_Count_Number One_Stage_Sheet::Expected_Match_Total(int entries) const {
    return Kind().ExpectedMatches(entries);
}

// ---- Operations a kind may lack ---------------------------------------------------

void SheetInfo::Call_To(const char* operation) {
    // Declared [[noreturn]], so the operations below that only call it need no return statement.
    throw Call_To_Exception(QStringLiteral("SheetInfo.") + QString::fromUtf8(operation));
}

Ext_Group_Slot_Number SheetInfo::Last_Group_Slot_Value(GroupNumber) const {
    Call_To("Last_Group_Slot_Value");
}
void SheetInfo::Set_Last_Group_Slot(GroupNumber, Ext_Group_Slot_Number) {
    Call_To("Set_Last_Group_Slot");
}
ExtRoundNumber SheetInfo::FirstRound() const {
    // The value for a sheet without a bracket; Adjust_First_Round_To_Make_Room leaves any first
    // round above 9 alone.
    return ExtRoundNumber(10);
}
void SheetInfo::Set_First_Round(ExtRoundNumber) {
    Call_To("Set_First_Round");
}
SlotCoordinate SheetInfo::Advance_To_Value(Regular_Group_Number, AdvanceNumber) const {
    Call_To("Advance_To_Value");
}
void SheetInfo::Set_Advance_To(Regular_Group_Number, AdvanceNumber, const SlotCoordinate&) {
    Call_To("Set_Advance_To");
}
bool SheetInfo::AdvancerCalled(Regular_Group_Number) const {
    Call_To("AdvancerCalled");
}
AdvanceNumber SheetInfo::Advancers() const {
    Call_To("Advancers");
}
bool SheetInfo::Room_For_Another_Group() const {
    Call_To("Room_For_Another_Group");
}
bool SheetInfo::Group_Places_Calculated(GroupNumber) const {
    Call_To("Group_Places_Calculated");
}
void SheetInfo::Decrement_First_Round() {
    Call_To("Decrement_First_Round");
}
void SheetInfo::Increment_First_Round() {
    Call_To("Increment_First_Round");
}
bool SheetInfo::CanDecrement() const {
    Call_To("CanDecrement");
}
SlotCoordinate SheetInfo::Try_To_Find_First_Opponent(const SlotCoordinate&) const {
    Call_To("Try_To_Find_First_Opponent");
}

// Fills only the squad and the target mark; the other fields keep their defaults unless a kind
// overrides this.
SheetSlotInfo SheetInfo::GetSlotInfo(const SlotCoordinate& coord) const {
    SheetSlotInfo info;
    info.P = SquadValue(coord);
    info.Target = Advance_Target_Value(coord);
    return info;
}

// ---- Built on the virtual operations ----------------------------------------------

WinnerNumber SheetInfo::WinnerValue(const MatchCoordinate& coord) const {
    switch (coord.T()) {
    case CoordinateType::SE:
        return Match(coord).Winner;
    case CoordinateType::RR:
        // A group match is stored under its upper coordinate. The same AdjustedWinner call
        // converts between that stored winner and this coordinate's view, both here and in
        // SetWinner.
        return AdjustedWinner(Match(coord.AsUpper()).Winner, coord);
    }
    // Reached only for a coordinate type other than SE and RR.
    throw Unknown_Coord_Type_Exception(QStringLiteral("SheetInfo.WinnerValue"));
}

void SheetInfo::SetWinner(const MatchCoordinate& coord, WinnerNumber winner) {
    switch (coord.T()) {
    case CoordinateType::SE:
        Match(coord).Winner = winner;
        return;
    case CoordinateType::RR:
        Match(coord.AsUpper()).Winner = AdjustedWinner(winner, coord);
        return;
    }
    throw Unknown_Coord_Type_Exception(QStringLiteral("SheetInfo.SetWinner"));
}

bool SheetInfo::Match_Playing_Or_Played(const MatchCoordinate& coord) const {
    return Match(coord).Status == MatchStatus::Playing || Played(coord);
}

bool SheetInfo::Slot_Contains_Actual_Player(const SlotCoordinate& coord) const {
    return IsPlayer(SquadValue(coord)) && !Slot_Has_Defaulted(coord);
}

// A squad that is not on the sheet has nothing on it to protect.
bool SheetInfo::Squad_Can_Be_Scratched(SquadNumber squad) const {
    const SlotCoordinate coord = Coord_Of_Squad(squad);
    return !coord.Valid() || Slot_Can_Be_Cleared(coord);
}

bool SheetInfo::Squad_Has_Played(SquadNumber squad) const {
    const SlotCoordinate coord = Coord_Of_Squad(squad);
    return coord.Valid() && Slot_Has_Played(coord);
}

PlayingStatus SheetInfo::Squad_Playing_Status(SquadNumber squad) const {
    const SlotCoordinate coord = Coord_Of_Squad(squad);
    return coord.Valid() ? Slot_Playing_Status(coord) : PlayingStatus::NotEntered;
}

void SheetInfo::Update_And_Prune(const SheetContext& context, SheetStateInfo& state) {
    Update(context, state);
    Prune();
}

void SheetInfo::ScratchSquad(SquadNumber squad, const SheetContext& context, SheetStateInfo& state) {
    const SlotCoordinate coord = Coord_Of_Squad(squad);
    // A squad that is not on the sheet skips the scratch but still gets the update.
    if (coord.Valid())
        ScratchSlot(coord);
    Update_And_Prune(context, state);
}

ExtSquadNumber SheetInfo::InsertSquad(SquadNumber squad, const SlotCoordinate& coord,
                                      const SlotCoordinate& advancerCoord, const SheetContext& context,
                                      SheetStateInfo& state) {
    // The slot must exist before it is read, so any growing of a group or bracket happens first.
    Ensure_Slot_Exists(coord, advancerCoord, context);
    const ExtSquadNumber scratched = SquadValue(coord);
    // Only a real squad is scratched, but the old value is returned either way, so the caller gets
    // the empty value when nothing was displaced.
    if (IsPlayer(scratched))
        ScratchSlot(coord);
    // Empties the slot and undoes what depended on it before the new squad is written.
    ZeroBranch(coord);
    SetSquad(coord, ExtSquadNumber(std::int64_t(squad)));
    Update_And_Prune(context, state);
    return scratched;
}

void SheetInfo::Swap_Slot_Contents(const SlotCoordinate& coord1, const SlotCoordinate& coord2,
                                   const SheetContext& context) {
    // A default coordinate, passed to mean that no advancer slot is given.
    const SlotCoordinate none;
    Ensure_Slot_Exists(coord1, none, context);
    Ensure_Slot_Exists(coord2, none, context);
    // Both values are read before either slot is zeroed, because ZeroBranch empties the slot.
    const ExtSquadNumber p1 = SquadValue(coord1);
    const ExtSquadNumber p2 = SquadValue(coord2);
    ZeroBranch(coord1);
    ZeroBranch(coord2);
    SetSquad(coord1, p2);
    SetSquad(coord2, p1);
}

void SheetInfo::SwapSlots(const SlotCoordinate& coord1, const SlotCoordinate& coord2, const SheetContext& context,
                          SheetStateInfo& state) {
    Swap_Slot_Contents(coord1, coord2, context);
    Update_And_Prune(context, state);
}

namespace {

// Whether the first round has a slot free and clear, and a match not yet called.
struct First_Round_Room {
    bool freeSlot = false;
    bool uncalledMatch = false;
};

First_Round_Room Look_At_First_Round(const SheetInfo& sheet) {
    First_Round_Room room;
    const RoundNumber round(int(sheet.FirstRound()));
    for (int m = 1; m <= LastMatch(round); ++m) {
        const MatchCoordinate match = MatchCoord(round, MatchNumber(m));
        for (int s = 1; s <= 2; ++s)
            if (sheet.Slot_Is_Free_And_Clear(SlotCoord(round, MatchNumber(m), SlotNumber(s))))
                room.freeSlot = true;
        if (!sheet.BranchCalled(match))
            room.uncalledMatch = true;
    }
    return room;
}

} // namespace

void SheetInfo::Adjust_First_Round_To_Make_Room() {
    // Only a bracket whose first round lies in 3..9 is considered; 10 is the no-bracket value of
    // FirstRound.
    if (!Has_Bracket() || int(FirstRound()) <= 2 || int(FirstRound()) > 9)
        return;
    const First_Round_Room room = Look_At_First_Round(*this);
    // Acts only when no first-round slot is free and clear yet some match there is still uncalled.
    if (room.freeSlot || !room.uncalledMatch)
        return;
    // Tries the enlarged bracket and reverts with Increment_First_Round when its first round still
    // has no free slot.
    Decrement_First_Round();
    if (!Look_At_First_Round(*this).freeSlot)
        Increment_First_Round();
}

Match_Count_Number SheetInfo::RemainingMatches(int entries, int completed) const {
    if (All_Matches_Finished())
        return Match_Count_Number(0);
    // Clamped at 0: an expected total of 15 with 18 completed gives 0, not -3.
    return Match_Count_Number(std::max<std::int64_t>(0, std::int64_t(Expected_Match_Total(entries)) - completed));
}
