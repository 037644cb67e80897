/*
 * Implements a sheet of a single round-robin group of up to 12 slots. GroupKernel stores the slots
 * and one match per pair of slots in an upper triangle; RR_Sheet answers slot questions by
 * visiting a slot's matches with For_Row_Matches. Update moves matches to ready, finishes matches
 * against a bye and fills the sheet state, and once every slot is filled and every match finished
 * it ranks the squads with Calculate_Places: match points, then among tied squads their mutual
 * match points, game share, point share and lots. Changes to slots or results clear
 * placesCalculated_ so the next Update ranks again.
 */
#include "tournament/sheets/RRSheet.h"

#include "tournament/sheets/MatchFormats.h"

#include <algorithm>
#include <functional>

// ---- GroupKernel -------------------------------------------------------------------

void GroupKernel::Set_Last_Slot(Ext_Group_Slot_Number size) {
    // Column c - 2 holds the c - 1 matches of slot c against the slots before it: 4 slots give
    // columns of 1, 2 and 3 matches.
    const std::size_t n = std::size_t(int(size));
    slots_.resize(n);
    const std::size_t columns = n >= 2 ? n - 1 : 0;
    // Columns that survive keep their matches, so growing keeps results; only new columns get
    // fresh records, and shrinking drops the last columns.
    const std::size_t kept = std::min(columns, triangle_.size());
    triangle_.resize(columns);
    for (std::size_t i = kept; i < columns; ++i)
        triangle_[i].assign(i + 1, RR_Match_Info());
}

GroupSlotInfo& GroupKernel::Slot(int slot) {
    VANTREL_ASSERT(slot >= 1 && slot <= int(LastSlot()), QStringLiteral("Slot beyond the group in GroupKernel.Slot"));
    return slots_[std::size_t(slot - 1)];
}

const GroupSlotInfo& GroupKernel::Slot(int slot) const {
    // Reuses the non-const overload and its check; that overload only returns a reference and
    // changes nothing.
    return const_cast<GroupKernel*>(this)->Slot(slot);
}

RR_Match_Info& GroupKernel::Match(int r, int c) {
    // Only r < c is stored; callers order a pair first, as For_Row_Matches does with min and max.
    VANTREL_ASSERT(r >= 1 && r < c, QStringLiteral("Match below the diagonal in GroupKernel.Match"));
    VANTREL_ASSERT(c <= int(LastSlot()), QStringLiteral("Match beyond the group in GroupKernel.Match"));
    // Match(2, 4) is triangle_[2][1].
    return triangle_[std::size_t(c - 2)][std::size_t(r - 1)];
}

const RR_Match_Info& GroupKernel::Match(int r, int c) const {
    return const_cast<GroupKernel*>(this)->Match(r, c);
}

// ---- The kind --------------------------------------------------------------------

namespace {

// The kind of this sheet: a capacity of 12 squads and one match for every pair of entries.
class RR_Kind : public One_Stage_Kind {
public:
    EventFormat Format() const override { return EventFormat::PureRR; }
    std::unique_ptr<SheetInfo> Create() const override { return std::make_unique<RR_Sheet>(); }
    Sheet_Capacity_Value SquadCapacity() const override { return Sheet_Capacity_Value(12); }
    using One_Stage_Kind::ExpectedMatches;
    Match_Count_Number ExpectedMatches(int entries) const override {
        // Negative entries count as none; 5 entries give 10 matches.
        const std::int64_t n = std::max(0, entries);
        return Match_Count_Number::From(n * (n - 1) / 2, "RR_Sheet.ExpectedMatches");
    }
    using SheetKind::SquadCapacity;
};

bool Is_Defaulted(const RR_Match_Info& match) {
    return match.DefaultStatus == DefaultState::Defaulted;
}

// What one side of a finished match earns towards the order of finish: 2 for
// a win, 1 for a loss on the table, nothing for a loss by default (a double
// default is a loss by default for both).
int Match_Points(const RR_Match_Info& match, int side) {
    // A default won by slot 2 gives side 2 its 2 and side 1 nothing, since Is_Defaulted holds; the
    // same match won on the table gives side 1 its 1.
    if (int(match.Winner) == side)
        return 2;
    if (match.Winner != 0 && !Is_Defaulted(match))
        return 1;
    return 0;
}

// A share won / (won + lost), kept as the two numbers so that shares compare
// exactly; no games or points at all count as a full share.
struct Share {
    std::int64_t won = 1;
    std::int64_t total = 1;
};

Share Share_Of(int won, int lost) {
    // 0 won and 0 lost give 1 / 1, level with 3 / 3 and ahead of 2 / 3.
    if (won + lost == 0)
        return {};
    return {won, std::int64_t(won) + lost};
}

bool operator>(const Share& a, const Share& b) {
    // Cross-multiplied so no division rounds: 2 / 3 against 3 / 5 compares 10 with 9, so 2 / 3 is
    // ahead.
    return a.won * b.total > b.won * a.total;
}

} // namespace

const SheetKind& RR_Sheet::TheKind() {
    static const RR_Kind kind;
    return kind;
}

// ---- Shape -------------------------------------------------------------------------

void RR_Sheet::Set_Last_Group(Ext_Regular_Group_Number group) {
    // Only group 1 exists, so there is nothing to set.
    VANTREL_ASSERT(group == 1, QStringLiteral("Bad group number in RR_Sheet.Set_Last_Group"));
}

Ext_Group_Slot_Number RR_Sheet::Last_Group_Slot_Value(GroupNumber group) const {
    VANTREL_ASSERT(group == 1, QStringLiteral("Bad group number in RR_Sheet.Last_Group_Slot_Value"));
    return kernel_.LastSlot();
}

void RR_Sheet::Set_Last_Group_Slot(GroupNumber group, Ext_Group_Slot_Number slot) {
    VANTREL_ASSERT(group == 1, QStringLiteral("Bad group number in RR_Sheet.Set_Last_Group_Slot"));
    kernel_.Set_Last_Slot(slot);
}

// ---- Slots -------------------------------------------------------------------------

namespace {

// The row of a slot of group 1.
int Row_In_Group(const SlotCoordinate& coord) {
    VANTREL_ASSERT(coord.G() == 1, QStringLiteral("Bad group number in RR_Sheet.GroupSlot"));
    return coord.Row();
}

// Visits the slot's matches against every other slot of the group, each with
// its stored row and column and the slot's own side (1 for the row, 2 for the
// column); nothing for a slot beyond the group.
template <class Kernel, class Visit> void For_Row_Matches(Kernel& kernel, int slot, Visit visit) {
    // Slot 3 of 5 visits (1, 3) and (2, 3) as side 2, then (3, 4) and (3, 5) as side 1.
    const int n = kernel.LastSlot();
    if (slot > n)
        return;
    for (int t = 1; t <= n; ++t) {
        if (t == slot)
            continue;
        const int r = std::min(slot, t);
        const int c = std::max(slot, t);
        visit(kernel.Match(r, c), r, c, slot == r ? 1 : 2);
    }
}

} // namespace

GroupSlotInfo& RR_Sheet::GroupSlot(const SlotCoordinate& coord) {
    return kernel_.Slot(Row_In_Group(coord));
}

const GroupSlotInfo& RR_Sheet::GroupSlot(const SlotCoordinate& coord) const {
    return kernel_.Slot(Row_In_Group(coord));
}

ExtSquadNumber RR_Sheet::SquadValue(const SlotCoordinate& coord) const {
    return GroupSlot(coord).P;
}

void RR_Sheet::SetSquad(const SlotCoordinate& coord, ExtSquadNumber p) {
    GroupSlot(coord).P = p;
}

bool RR_Sheet::Advance_Target_Value(const SlotCoordinate& coord) const {
    return GroupSlot(coord).AdvanceTarget;
}

void RR_Sheet::Set_Advance_Target(const SlotCoordinate& coord, bool value) {
    GroupSlot(coord).AdvanceTarget = value;
}

SheetSlotInfo RR_Sheet::GetSlotInfo(const SlotCoordinate& coord) const {
    SheetSlotInfo info;
    const int row = Row_In_Group(coord);
    // A row beyond the group reads as a bye; the other fields keep their defaults.
    if (row > int(kernel_.LastSlot())) {
        info.P = ExtSquadNumber(Bye_Slot);
        return info;
    }
    const GroupSlotInfo& slot = kernel_.Slot(row);
    info.P = slot.P;
    info.Target = slot.AdvanceTarget;
    info.Place_In_Group = ExtPlaceNumber(Place_Of(row));
    return info;
}

int RR_Sheet::Place_Of(int slot) const {
    // 0 until Calculate_Places has run, and 0 for a squad it left unplaced.
    return placesCalculated_ ? int(kernel_.Slot(slot).Place) : 0;
}

SlotCoordinate RR_Sheet::Coord_Of_Squad(SquadNumber squad) const {
    for (int s = 1; s <= int(kernel_.LastSlot()); ++s)
        if (kernel_.Slot(s).P == int(squad))
            return SlotCoord(GroupNumber(1), Group_Slot_Number(s));
    // A default coordinate when no slot holds the squad.
    return SlotCoordinate();
}

std::vector<SquadNumber> RR_Sheet::Placed_Squads() const {
    std::vector<SquadNumber> squads;
    for (int s = 1; s <= int(kernel_.LastSlot()); ++s)
        if (IsPlayer(kernel_.Slot(s).P))
            squads.push_back(SquadNumber(kernel_.Slot(s).P));
    return squads;
}

void RR_Sheet::Ensure_Slot_Exists(const SlotCoordinate& coord, const SlotCoordinate&, const SheetContext&) {
    // Slots added to reach the row are filled with byes.
    Grow(Group_Slot_Number(Row_In_Group(coord)), ExtSquadNumber(Bye_Slot));
}

void RR_Sheet::Grow(Group_Slot_Number row, ExtSquadNumber p) {
    // One slot at a time, so each added slot gets p; existing slots are untouched, but any growth
    // makes the places stale.
    while (int(kernel_.LastSlot()) < int(row)) {
        const int added = kernel_.LastSlot() + 1;
        kernel_.Set_Last_Slot(Ext_Group_Slot_Number(added));
        kernel_.Slot(added).P = p;
        placesCalculated_ = false;
    }
}

Ext_Group_Slot_Number RR_Sheet::FreeSlot() const {
    // Looks at every possible slot, also those beyond the group, which count as free, and returns
    // the first; a default-constructed value when there is none.
    for (int s = 1; s <= Group_Slot_Number::Last; ++s)
        if (Slot_Is_Free_And_Clear(SlotCoord(GroupNumber(1), Group_Slot_Number(s))))
            return Ext_Group_Slot_Number(s);
    return {};
}

int RR_Sheet::CountPlayers() const {
    int count = 0;
    for (int s = 1; s <= int(kernel_.LastSlot()); ++s)
        if (IsPlayer(kernel_.Slot(s).P))
            ++count;
    return count;
}

// ---- Matches -----------------------------------------------------------------------

RR_Match_Info& RR_Sheet::Match(const MatchCoordinate& coord) {
    VANTREL_ASSERT(coord.G() == 1, QStringLiteral("Bad group number in RR_Sheet.Match"));
    return kernel_.Match(coord.Row(), coord.Col());
}

bool RR_Sheet::NotBye(const MatchCoordinate& coord) const {
    // Called for its group-number check; the match itself is not needed.
    Match(coord);
    return kernel_.Slot(coord.Row()).P != Bye_Slot && kernel_.Slot(coord.Col()).P != Bye_Slot;
}

bool RR_Sheet::Stored_Match_Played(int r, int c) const {
    const RR_Match_Info& match = kernel_.Match(r, c);
    // A win against a bye and a default are finished but not played.
    return match.Status == MatchStatus::Finished && !Is_Defaulted(match) && kernel_.Slot(r).P != Bye_Slot &&
           kernel_.Slot(c).P != Bye_Slot;
}

bool RR_Sheet::Stored_Match_Branch_Called(int r, int c) const {
    // A match being played counts as called, as does a played one; a default or a bye win does
    // not.
    return kernel_.Match(r, c).Status == MatchStatus::Playing || Stored_Match_Played(r, c);
}

bool RR_Sheet::Played(const MatchCoordinate& coord) const {
    Match(coord);
    return Stored_Match_Played(coord.Row(), coord.Col());
}

// ---- Undoing and withdrawing -------------------------------------------------------

void RR_Sheet::ZeroBranch(const SlotCoordinate& coord) {
    GroupSlot(coord).P = ExtSquadNumber(Empty_Slot);
    // The slot becomes empty and every one of its matches is undone, going back to not ready.
    For_Row_Matches(kernel_, coord.Row(), [](RR_Match_Info& match, int, int, int) { match.Zero(); });
    placesCalculated_ = false;
}

void RR_Sheet::ZeroBranch(const MatchCoordinate& coord) {
    Match(coord).Zero();
    placesCalculated_ = false;
}

void RR_Sheet::ScratchSlot(const SlotCoordinate& coord) {
    GroupSlot(coord).P = ExtSquadNumber(Bye_Slot);
    // side is the scratched slot's side, so a recorded default becomes an ordinary win for the
    // opponent, 3 - side, with no default mark: a scratched column slot gives winner 1. Other
    // matches are left for Update, which finishes the not ready and ready ones against the bye.
    For_Row_Matches(kernel_, coord.Row(), [](RR_Match_Info& match, int, int, int side) {
        if (match.DefaultStatus == DefaultState::Default_Card_Printed) {
            match.DefaultStatus = DefaultState::Need_To_Retract;
        } else if (match.DefaultStatus == DefaultState::Defaulted) {
            match.DefaultStatus = DefaultState::NoDefault;
            match.Winner = WinnerNumber(3 - side);
        }
    });
    placesCalculated_ = false;
}

// ---- Questions ---------------------------------------------------------------------

SlotActivity RR_Sheet::Determine_Activity_And_Defaults(const SlotCoordinate& coord) const {
    SlotActivity activity;
    Determine_Activity_And_Defaults(coord, activity);
    return activity;
}

void RR_Sheet::Determine_Activity_And_Defaults(const SlotCoordinate& coord, SlotActivity& activity) const {
    if (!IsPlayer(GroupSlot(coord).P))
        return;
    For_Row_Matches(kernel_, coord.Row(), [&](const RR_Match_Info& match, int r, int c, int side) {
        // Any match still open, or actually played, shows activity; a finished match against a bye
        // or settled by default does not.
        if (match.Status != MatchStatus::Finished || Stored_Match_Played(r, c)) {
            activity.NoActivity = false;
            return;
        }
        // Only defaults this slot lost count.
        if (Is_Defaulted(match) && int(match.Winner) != side)
            activity.AnyDefaults = true;
    });
}

bool RR_Sheet::Slot_Has_Defaulted(const SlotCoordinate& coord) const {
    if (!IsPlayer(GroupSlot(coord).P))
        return false;
    return Determine_Activity_And_Defaults(coord).Defaulted();
}

bool RR_Sheet::BranchCalled(const MatchCoordinate& coord) const {
    if (!coord.Valid())
        return false;
    Match(coord);
    return Stored_Match_Branch_Called(coord.Row(), coord.Col());
}

bool RR_Sheet::BranchCalled(const SlotCoordinate& coord) const {
    if (!coord.Valid())
        return false;
    bool called = false;
    For_Row_Matches(kernel_, Row_In_Group(coord), [&](const RR_Match_Info&, int r, int c, int) {
        called = called || Stored_Match_Branch_Called(r, c);
    });
    return called;
}

bool RR_Sheet::Slot_Is_Free_And_Clear(const SlotCoordinate& coord) const {
    const int row = Row_In_Group(coord);
    // A slot beyond the group counts as free.
    if (row > int(kernel_.LastSlot()))
        return true;
    const GroupSlotInfo& slot = kernel_.Slot(row);
    return !slot.AdvanceTarget && slot.P == Bye_Slot;
}

bool RR_Sheet::Slot_Is_Effectively_Free(const SlotCoordinate& coord) const {
    const int row = Row_In_Group(coord);
    if (row > int(kernel_.LastSlot()))
        return true;
    const GroupSlotInfo& slot = kernel_.Slot(row);
    // Unlike Slot_Is_Free_And_Clear, a slot whose squad has defaulted also counts as free.
    return !slot.AdvanceTarget && (slot.P == Bye_Slot || Slot_Has_Defaulted(coord));
}

bool RR_Sheet::Slot_Can_Be_Cleared(const SlotCoordinate& coord) const {
    bool clear = true;
    For_Row_Matches(kernel_, Row_In_Group(coord), [&](const RR_Match_Info&, int r, int c, int) {
        clear = clear && !Stored_Match_Branch_Called(r, c);
    });
    return clear;
}

bool RR_Sheet::Slot_Has_Played(const SlotCoordinate& coord) const {
    bool played = false;
    For_Row_Matches(kernel_, Row_In_Group(coord), [&](const RR_Match_Info&, int r, int c, int) {
        played = played || Stored_Match_Played(r, c);
    });
    return played;
}

PlayingStatus RR_Sheet::Slot_Playing_Status(const SlotCoordinate& coord) const {
    bool allDone = true;
    For_Row_Matches(kernel_, Row_In_Group(coord), [&](const RR_Match_Info& match, int, int, int) {
        allDone = allDone && match.Status == MatchStatus::Finished;
    });
    return allDone ? PlayingStatus::AllDone : PlayingStatus::More_To_Play;
}

bool RR_Sheet::Slot_Can_Be_Moved(const SlotCoordinate& coord) const {
    // A slot beyond the group has no matches, so nothing of it is called.
    return !BranchCalled(coord);
}

bool RR_Sheet::Group_Places_Calculated(GroupNumber group) const {
    VANTREL_ASSERT(group == 1, QStringLiteral("Bad group number in RR_Sheet.Group_Places_Calculated"));
    return placesCalculated_;
}

bool RR_Sheet::Full() const {
    // Full only at the largest group size with no slot that could still take a squad.
    return kernel_.LastSlot() == Group_Slot_Number::Last && Effectively_Free_Slots() == 0;
}

int RR_Sheet::Effectively_Free_Slots() const {
    int count = 0;
    for (int s = 1; s <= Group_Slot_Number::Last; ++s)
        if (Slot_Is_Effectively_Free(SlotCoord(GroupNumber(1), Group_Slot_Number(s))))
            ++count;
    return count;
}

// ---- Update and the places ---------------------------------------------------------

void RR_Sheet::Update(const SheetContext& context, SheetStateInfo& state) {
    // The state is rebuilt from scratch on every call.
    state.Initialize();
    const int n = kernel_.LastSlot();
    bool allDone = true;
    for (int r = 1; r <= n; ++r) {
        const int pr = kernel_.Slot(r).P;
        // A slot still empty keeps the places from being calculated.
        allDone = allDone && IsReady(pr);
        for (int c = r + 1; c <= n; ++c) {
            const int pc = kernel_.Slot(c).P;
            RR_Match_Info& match = kernel_.Match(r, c);
            // Once both slots hold a squad or a bye the match is ready.
            if (match.Status == MatchStatus::NotReady && IsReady(pr) && IsReady(pc))
                match.Status = MatchStatus::Ready;
            // A match against a bye is finished at once, the other slot winning; when both slots
            // are byes slot 2 is the winner.
            if (match.Status == MatchStatus::Ready && (pr == Bye_Slot || pc == Bye_Slot)) {
                match.Winner = WinnerNumber(pr == Bye_Slot ? 2 : 1);
                match.Status = MatchStatus::Finished;
            }
            allDone = allDone && match.Status == MatchStatus::Finished;
            match.Update_Some_Sheet_State(state.DefaultsOut, state);
            if (Stored_Match_Branch_Called(r, c))
                ++state.Playing_Or_Played;
            // Completed counts finished matches between two non-bye slots, defaults included,
            // while Playing_Or_Played leaves defaults out.
            if (match.Status == MatchStatus::Finished && pr != Bye_Slot && pc != Bye_Slot)
                ++state.Completed;
        }
    }
    // Places are calculated once; a later change that clears placesCalculated_ lets this run
    // again.
    if (allDone && !placesCalculated_) {
        Calculate_Places(context);
        placesCalculated_ = true;
    }
}

namespace {

// A tie's members' totals over the matches among themselves.
struct TieTotals {
    int matchPoints = 0;
    GamesAndPoints games;
};

// Moves each member back by the number of members strictly ahead of it by the
// criterion; returns false (changing nothing) when the criterion sees them all
// alike.
template <class Ahead>
bool Separate(const std::vector<int>& members, std::vector<int>& place, Ahead ahead) {
    // Three members with 4, 2 and 0 by the criterion are moved back 0, 1 and 2, from place 2 to 2,
    // 3 and 4; members alike by the criterion keep a shared place for the next pass.
    std::vector<int> behind(members.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < members.size(); ++i)
        for (std::size_t j = 0; j < members.size(); ++j)
            if (ahead(members[j], members[i])) {
                ++behind[i];
                any = true;
            }
    if (!any)
        return false;
    for (std::size_t i = 0; i < members.size(); ++i)
        place[std::size_t(members[i])] += behind[i];
    return true;
}

} // namespace

void RR_Sheet::Calculate_Places(const SheetContext& context) {
    // Group matches use the first part of the event's format.
    const Event_Match_Format format = First_Match_Format(context.MatchFormat);
    const int n = kernel_.LastSlot();
    auto isSquad = [&](int s) { return IsPlayer(kernel_.Slot(s).P); };

    // Non-squad entries hold -1, below any squad's points, so they never push a squad back.
    std::vector<int> matchPoints(std::size_t(n) + 1, -1);
    int squads = 0;
    for (int s = 1; s <= n; ++s) {
        if (!isSquad(s))
            continue;
        ++squads;
        matchPoints[std::size_t(s)] = 0;
        For_Row_Matches(kernel_, s, [&](const RR_Match_Info& match, int r, int c, int side) {
            // Only matches between two squads count; a match against a bye or an empty slot earns
            // nothing.
            if (isSquad(r) && isSquad(c))
                matchPoints[std::size_t(s)] += Match_Points(match, side);
        });
    }

    std::vector<int> place(std::size_t(n) + 1, 0);
    for (int s = 1; s <= n; ++s) {
        const int points = matchPoints[std::size_t(s)];
        // Unless defaultersPlace_ is set, a squad with 0 points in a group of at least two squads,
        // having lost every match against a squad by default, keeps place 0 and stays unplaced.
        if (!isSquad(s) || (!defaultersPlace_ && squads >= 2 && points == 0))
            continue;
        // Places are shared on equal points: 6, 4, 4 and 2 give places 1, 2, 2 and 4.
        place[std::size_t(s)] = 1 + int(std::count_if(matchPoints.begin() + 1, matchPoints.end(),
                                                     [points](int other) { return other > points; }));
    }

    // Each place is worked on until at most one squad holds it; separated members move to later
    // places and are taken up when p reaches them. Place 0 is never touched.
    for (int p = 1; p <= n; ++p) {
        for (;;) {
            std::vector<int> members;
            for (int s = 1; s <= n; ++s)
                if (place[std::size_t(s)] == p)
                    members.push_back(s);
            if (members.size() < 2)
                break;

            // Only the matches among the tied squads count.
            std::vector<TieTotals> totals(std::size_t(n) + 1);
            for (std::size_t i = 0; i < members.size(); ++i)
                for (std::size_t j = i + 1; j < members.size(); ++j) {
                    const int r = members[i];
                    const int c = members[j];
                    const RR_Match_Info& match = kernel_.Match(r, c);
                    TieTotals& row = totals[std::size_t(r)];
                    TieTotals& column = totals[std::size_t(c)];
                    row.matchPoints += Match_Points(match, 1);
                    column.matchPoints += Match_Points(match, 2);
                    // Accumulate_Games_And_Points takes the winner's totals first, so the argument
                    // order follows the winning side.
                    if (match.Winner == 1) {
                        Accumulate_Games_And_Points(match.Score, Is_Defaulted(match), format, row.games, column.games);
                    } else if (match.Winner == 2) {
                        Accumulate_Games_And_Points(match.Score, Is_Defaulted(match), format, column.games, row.games);
                    } else {
                        // Both lost by default: what a default credits its
                        // winner goes to nobody.
                        GamesAndPoints nobody;
                        // Each side is credited as the loser, against totals that are then
                        // discarded.
                        Accumulate_Games_And_Points(match.Score, true, format, nobody, row.games);
                        Accumulate_Games_And_Points(match.Score, true, format, nobody, column.games);
                    }
                }
            auto games = [&](int s) {
                const GamesAndPoints& g = totals[std::size_t(s)].games;
                return Share_Of(g.gamesWon, g.gamesLost);
            };
            auto points = [&](int s) {
                const GamesAndPoints& g = totals[std::size_t(s)].games;
                return Share_Of(g.pointsWon, g.pointsLost);
            };
            // On any separation the loop restarts with whoever still holds place p, beginning
            // again with match points.
            if (Separate(members, place,
                         [&](int a, int b) { return totals[std::size_t(a)].matchPoints > totals[std::size_t(b)].matchPoints; }))
                continue;
            if (Separate(members, place, [&](int a, int b) { return games(a) > games(b); }))
                continue;
            if (Separate(members, place, [&](int a, int b) { return points(a) > points(b); }))
                continue;

            // Lots: the numbers 1 .. n shuffled and handed to the slots.
            std::vector<int> lot(std::size_t(n) + 1);
            for (int k = 1; k <= n; ++k)
                lot[std::size_t(k)] = k;
            // Each position i swaps with a position from i to n, the assert checking the range, so
            // every slot ends with a distinct lot.
            for (int i = 1; i < n; ++i) {
                const int j = context.TheRandom().RandomInteger(i, n);
                VANTREL_ASSERT(j >= i && j <= n, QStringLiteral("Random number out of range in RR_Sheet.Calculate_Places"));
                std::swap(lot[std::size_t(i)], lot[std::size_t(j)]);
            }
            // Distinct lots separate every member, so the next pass finds place p held by one
            // squad; the higher lot number goes ahead.
            Separate(members, place, [&](int a, int b) { return lot[std::size_t(a)] > lot[std::size_t(b)]; });
            // When the caller collects lot decisions, the group and the places p .. p + members -
            // 1 settled by lot are recorded.
            if (context.Lots) {
                Lot_Decision decision;
                decision.Group = 1;
                for (std::size_t k = 0; k < members.size(); ++k)
                    decision.Places.push_back(p + int(k));
                context.Lots->push_back(decision);
            }
        }
    }

    // Squads left unplaced, byes and empty slots all store place 0.
    for (int s = 1; s <= n; ++s)
        kernel_.Slot(s).Place = ExtPlaceNumber(place[std::size_t(s)]);
}

void RR_Sheet::Get_Order_Of_Finish(const SheetContext& context, Squad_Place_Array& places) const {
    places.Clear();
    for (int s = 1; s <= int(kernel_.LastSlot()); ++s) {
        const int p = kernel_.Slot(s).P;
        const int place = Place_Of(s);
        // Unplaced squads and non-squads enter with place 25, above any real place, so they sort
        // last and are dropped as trailing byes.
        if (place == 0 || !IsPlayer(p)) {
            places.Add(ExtSquadNumber(Bye_Slot), Adjusted_Place_Number(25));
            continue;
        }
        // When unrated squads may not advance, their place moves back by 12, behind every rated
        // squad since places run up to 12: an unrated first becomes 13.
        const bool listedLast = !context.UnratedsAdvance && context.Effectively_Unrated(SquadNumber(p));
        places.Add(ExtSquadNumber(p), Adjusted_Place_Number(place + (listedLast ? 12 : 0)));
    }
    places.Sort_And_Remove_Byes();
}

// ---- Whole sheet -------------------------------------------------------------------

void RR_Sheet::Prune() {
    // Trailing byes without an advance target are dropped, keeping at least one slot; an empty
    // slot or a target stops the pruning.
    while (kernel_.LastSlot() >= 2) {
        const GroupSlotInfo& last = kernel_.Slot(kernel_.LastSlot());
        if (last.P != Bye_Slot || last.AdvanceTarget)
            return;
        kernel_.Set_Last_Slot(Ext_Group_Slot_Number(kernel_.LastSlot() - 1));
    }
}

void RR_Sheet::ExtractPairs(const SheetContext& context, Unrated_Fault_Handling handling, PairRecord& pairs) const {
    const int n = kernel_.LastSlot();
    for (int r = 1; r <= n; ++r)
        for (int c = r + 1; c <= n; ++c) {
            const int a = kernel_.Slot(r).P;
            const int b = kernel_.Slot(c).P;
            // Every pair of squads counts once each way with weight 1 unless their match was
            // defaulted, whether or not it has been played yet.
            if (!IsPlayer(a) || !IsPlayer(b) || Is_Defaulted(kernel_.Match(r, c)))
                continue;
            pairs.Add(SquadNumber(a), SquadNumber(b), 1.0);
            pairs.Add(SquadNumber(b), SquadNumber(a), 1.0);
            // Two unrated faults for each pairing of two effectively unrated squads.
            if (handling == Unrated_Fault_Handling::CheckUnrateds && context.Effectively_Unrated(SquadNumber(a)) &&
                context.Effectively_Unrated(SquadNumber(b)))
                pairs.Add_Unrated_Faults(2);
        }
}

Sheet_Capacity_Value RR_Sheet::SetUp(const SheetSetUp& setUp) {
    // At least one slot, even with no entries; the sheet's capacity is its size.
    const auto size = Ext_Group_Slot_Number::From(std::max(1, setUp.Entries), "RR_Sheet.SetUp");
    kernel_.Set_Last_Slot(size);
    placesCalculated_ = false;
    return Sheet_Capacity_Value(int(size));
}

void RR_Sheet::Clear() {
    const int n = kernel_.LastSlot();
    for (int c = 1; c <= n; ++c) {
        // Keeps the size; each slot is reset and each match of its column cleared.
        kernel_.Slot(c) = GroupSlotInfo();
        for (int r = 1; r < c; ++r)
            kernel_.Match(r, c).Clear();
    }
    placesCalculated_ = false;
}

bool RR_Sheet::Clear_Outstanding_Cards() {
    bool cleared = false;
    const int n = kernel_.LastSlot();
    for (int c = 2; c <= n; ++c)
        for (int r = 1; r < c; ++r)
            cleared = kernel_.Match(r, c).Clear_Outstanding_Cards() || cleared;
    return cleared;
}

// ---- Stream form -------------------------------------------------------------------

void RR_Sheet::Save_To_Stream(BinaryStream& stream) const {
    // The sheet's stream form is exactly its group's form.
    Save_Group_To_Stream(stream);
}

void RR_Sheet::Load_From_Stream(BinaryStream& stream) {
    Load_Group_From_Stream(stream);
}

void RR_Sheet::Save_Group_To_Stream(BinaryStream& stream) const {
    const int n = kernel_.LastSlot();
    // Layout: the slot count; per slot its squad as an integer, its target mark and a place byte;
    // per column c from 2 the count c - 1 and its matches; then the places flag.
    WriteInteger(n, stream);
    for (int s = 1; s <= n; ++s) {
        const GroupSlotInfo& slot = kernel_.Slot(s);
        WriteInteger(slot.P, stream);
        WriteBoolean(slot.AdvanceTarget, stream);
        WriteByte(std::uint8_t(int(slot.Place)), stream);
    }
    for (int c = 2; c <= n; ++c) {
        WriteInteger(c - 1, stream);
        for (int r = 1; r < c; ++r)
            kernel_.Match(r, c).Save_To_Stream(stream);
    }
    WriteBoolean(placesCalculated_, stream);
}

void RR_Sheet::Load_Group_From_Stream(BinaryStream& stream) {
    const std::int32_t n = NextInteger(stream, "a group's slot count");
    if (!Ext_Group_Slot_Number::Contains(n))
        throw Stream_Read_Exception(QStringLiteral("a group's slot count"), QStringLiteral("%1 is not 0 .. 12").arg(n));
    GroupKernel read;
    read.Set_Last_Slot(Ext_Group_Slot_Number(n));
    for (int s = 1; s <= n; ++s) {
        GroupSlotInfo& slot = read.Slot(s);
        const std::int32_t p = NextInteger(stream, "a group slot's squad");
        if (!ExtSquadNumber::Contains(p))
            throw Stream_Read_Exception(QStringLiteral("a group slot's squad"),
                                        QStringLiteral("%1 is neither a squad, a bye nor empty").arg(p));
        slot.P = ExtSquadNumber(p);
        slot.AdvanceTarget = NextBoolean(stream, "a group slot's advance target mark");
        const int place = NextByte(stream, "a group slot's place");
        if (!ExtPlaceNumber::Contains(place))
            throw Stream_Read_Exception(QStringLiteral("a group slot's place"),
                                        QStringLiteral("%1 is not 0 .. 12").arg(place));
        slot.Place = ExtPlaceNumber(place);
    }
    for (int c = 2; c <= n; ++c) {
        const std::int32_t count = NextInteger(stream, "a group column's match count");
        // The stored column counts must match the triangle's shape, so misaligned data is caught
        // before matches are read from the wrong place.
        if (count != c - 1)
            throw Stream_Read_Exception(QStringLiteral("a group column's match count"),
                                        QStringLiteral("%1 where column %2 holds %3").arg(count).arg(c).arg(c - 1));
        for (int r = 1; r < c; ++r)
            read.Match(r, c).Load_From_Stream(stream);
    }
    const bool placesCalculated = NextBoolean(stream, "whether a group's places are final");
    // The sheet changes only once the whole group is read, so a throw leaves it as it was.
    kernel_ = std::move(read);
    placesCalculated_ = placesCalculated;
}
