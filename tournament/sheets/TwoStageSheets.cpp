/*
 * Runs a two-stage draw sheet: a list of round-robin groups feeding a final stage, which is a
 * bracket (RR_To_SE_Sheet) or a final group (RR_To_RR_Sheet). Each GroupInfo holds a group sheet
 * and up to two advance links. A link names the final-stage slot that a group's finisher fills,
 * and that slot carries the advance-target mark. Two_Stage_Sheet sends every slot and match
 * coordinate either to the final stage or to one group sheet, rewritten as group 1. Update fills
 * linked slots once a group's places are known, while ZeroBranch, ScratchSlot and Prune withdraw
 * or move links; Move_Links must follow any change to the bracket's first round. The two SheetKind
 * classes give each format's group limit and expected match count.
 */
#include "tournament/sheets/TwoStageSheets.h"

#include "Common/Core/Exceptions.h"
#include "tournament/sheets/MatchFormats.h"

#include <algorithm>

namespace {

// Upper bound on the number of regular groups, used by Group_Count, Add_Group, Ensure_Slot_Exists
// and Load_From_Stream.
constexpr int Maximum_Groups = 256;

[[noreturn]] void Unknown_Type(const char* className, const char* operation) {
    throw Unknown_Coord_Type_Exception(QString::fromUtf8(className) + QLatin1Char('.') + QString::fromUtf8(operation));
}

SlotCoordinate In_Group(int group, const SlotCoordinate& coord) {
    return SlotCoord(GroupNumber(group), coord.Row());
}

// Compares the statuses by their enum order, so the floor raises a lower status and leaves a
// higher one as it is.
PlayingStatus At_Least(PlayingStatus status, PlayingStatus floor) {
    return int(status) < int(floor) ? floor : status;
}

// The kinds of two-stage sheet: the groups' count and the final stage's size.
class Two_Stage_Kind : public SheetKind {
public:
    bool Two_Stage() const override { return true; }
    // The group limit for one advancer times 12, the most rows SetUp gives a group: 256 × 12 =
    // 3072 for a bracket, 12 × 12 = 144 for a final group.
    Sheet_Capacity_Value SquadCapacity() const override {
        return Sheet_Capacity_Value(std::min(3072, Maximum_Groups(AdvanceNumber(1)) * 12));
    }
    // A bare entry count is refused, since the count depends on the set-up's group size and
    // advancers.
    Match_Count_Number ExpectedMatches(int) const override {
        throw Call_To_Exception(QStringLiteral("SheetInfo.ExpectedMatches"));
    }
    Match_Count_Number ExpectedMatches(const SheetSetUp& setUp) const override {
        const int entries = std::max(0, setUp.Entries);
        const std::int64_t g = Two_Stage_Sheet::Group_Count(setUp, Maximum_Groups(setUp.Advance));
        // Worked count: 10 entries in g = 3 groups give q = 3 and r = 1, so one group of 4 (6
        // matches) and two groups of 3 (3 each), 12 in all. With Advance 2, each group sends
        // min(size, 2), giving 6 advancers, and a bracket adds 5 matches for a total of 17.
        const std::int64_t q = entries / g, r = entries % g;
        const std::int64_t groups = r * (q + 1) * q / 2 + (g - r) * q * (q - 1) / 2;
        const std::int64_t advancers = r * std::min<std::int64_t>(q + 1, setUp.Advance) +
                                       (g - r) * std::min<std::int64_t>(q, setUp.Advance);
        return Match_Count_Number(groups + Final_Stage_Expected_Matches(int(advancers)));
    }
};

class RR_To_SE_Kind final : public Two_Stage_Kind {
public:
    EventFormat Format() const override { return EventFormat::RR_To_SE; }
    std::unique_ptr<SheetInfo> Create() const override { return std::make_unique<RR_To_SE_Sheet>(); }
    // One advancer allows 256 groups and two allow 128, so the bracket receives at most 256
    // finishers.
    int Maximum_Groups(AdvanceNumber advance) const override { return std::min(256, 256 / int(advance)); }
    Match_Count_Number Final_Stage_Expected_Matches(int entries) const override {
        // A single-elimination bracket of n entrants plays n − 1 matches, and none for 0 or 1.
        return Match_Count_Number(std::max(0, entries - 1));
    }
};

class RR_To_RR_Kind final : public Two_Stage_Kind {
public:
    EventFormat Format() const override { return EventFormat::RR_To_RR; }
    std::unique_ptr<SheetInfo> Create() const override { return std::make_unique<RR_To_RR_Sheet>(); }
    // The final group takes at most 12 rows, so 12 groups of one advancer or 6 groups of two.
    int Maximum_Groups(AdvanceNumber advance) const override { return 12 / int(advance); }
    Match_Count_Number Final_Stage_Expected_Matches(int entries) const override {
        // Every pair in the final group meets once: 6 advancers play 15 matches.
        return Match_Count_Number(std::int64_t(entries) * (entries - 1) / 2);
    }
};

} // namespace

// ---- Groups and links -------------------------------------------------------------------

GroupInfo& Two_Stage_Sheet::Info(int group) {
    // Groups are numbered from 1; group 0, or any number past the last group, raises Range_Error
    // naming the class.
    if (group < 1 || group > int(groups_.size()))
        throw Range_Error(QStringLiteral("Group %1 is outside 1 .. %2 in %3")
                              .arg(group)
                              .arg(groups_.size())
                              .arg(QString::fromUtf8(Class_Name())));
    return groups_[std::size_t(group - 1)];
}

const GroupInfo& Two_Stage_Sheet::Info(int group) const {
    // The const form reuses the range-checked lookup and writes nothing through it.
    return const_cast<Two_Stage_Sheet*>(this)->Info(group);
}

const GroupInfo& Two_Stage_Sheet::Group_Info(Regular_Group_Number group) const {
    return Info(group);
}

int Two_Stage_Sheet::Group_Of(const SlotCoordinate& coord, const char* operation) const {
    // Only group coordinates reach a group sheet; any other type raises
    // Unknown_Coord_Type_Exception naming the class and the operation.
    if (coord.T() != CoordinateType::RR)
        Unknown_Type(Class_Name(), operation);
    return coord.G();
}

int Two_Stage_Sheet::Group_Of(const MatchCoordinate& coord, const char* operation) const {
    if (coord.T() != CoordinateType::RR)
        Unknown_Type(Class_Name(), operation);
    return coord.G();
}

Ext_Regular_Group_Number Two_Stage_Sheet::LastGroup() const {
    return Ext_Regular_Group_Number(std::int64_t(groups_.size()));
}

void Two_Stage_Sheet::Set_Last_Group(Ext_Regular_Group_Number group) {
    // Growing adds default GroupInfo entries; shrinking drops the last groups together with their
    // links.
    groups_.resize(std::size_t(int(group)));
}

SlotCoordinate Two_Stage_Sheet::Advance_To_Value(Regular_Group_Number group, AdvanceNumber a) const {
    // Advancer a is 1 or 2 and indexes the link array from 0.
    return Info(group).Slot_To_Advance_To[std::size_t(a - 1)];
}

void Two_Stage_Sheet::Set_Advance_To(Regular_Group_Number group, AdvanceNumber a, const SlotCoordinate& coord) {
    Info(group).Slot_To_Advance_To[std::size_t(a - 1)] = coord;
}

void Two_Stage_Sheet::Set_Advance_To_And_Target(Regular_Group_Number group, AdvanceNumber a,
                                                const SlotCoordinate& coord) {
    // A final-stage slot may be the target of only one finisher; Load_From_Stream checks the same
    // rule.
    VANTREL_ASSERT(!Advance_Target_Value(coord),
                   QStringLiteral("Coord is already an advance target in Two_Stage_Sheet.Set_Advance_To_And_Target"));
    Set_Advance_To(group, a, coord);
    // The link and the mark are set together, so the count of target marks keeps matching the
    // count of valid links.
    Set_Advance_Target(coord, true);
}

std::pair<int, int> Two_Stage_Sheet::FindSource(const SlotCoordinate& coord) const {
    // Looks at both link places of every group, whatever the group's advancer count, and returns
    // the first match; a slot that no link names fails the assertion.
    for (int g = 1; g <= int(groups_.size()); ++g)
        for (int a = 1; a <= 2; ++a)
            if (Info(g).Slot_To_Advance_To[std::size_t(a - 1)] == coord)
                return {g, a};
    VANTREL_FAIL(QStringLiteral("Two_Stage_Sheet.FindSource failed"));
}

AdvanceNumber Two_Stage_Sheet::Advancers() const {
    // Every group is taken to advance as many as the first group; with no groups yet the count is
    // 1.
    return AdvanceNumber(groups_.empty() ? 1 : groups_.front().Advancers());
}

bool Two_Stage_Sheet::AdvancerCalled(Regular_Group_Number group) const {
    const GroupInfo& info = Info(group);
    // A group counts as called once any of its linked final-stage slots has a called branch; the
    // checks below use this to refuse changes to the group.
    for (int a = 0; a < info.Advancers(); ++a) {
        const SlotCoordinate& link = info.Slot_To_Advance_To[std::size_t(a)];
        if (link.Valid() && Final().BranchCalled(To_Final(link)))
            return true;
    }
    return false;
}

bool Two_Stage_Sheet::Group_Places_Calculated(GroupNumber group) const {
    // Group 0 is the final stage, read as the final sheet's own group 1; a regular group sheet
    // also holds its rows as group 1.
    if (group == 0)
        return Final().Group_Places_Calculated(GroupNumber(1));
    return Group(group).Group_Places_Calculated(GroupNumber(1));
}

ExtSquadNumber Two_Stage_Sheet::Advancer(Regular_Group_Number group, AdvanceNumber a,
                                         const SheetContext& context) const {
    Squad_Place_Array places;
    // The finisher is read from the group's order of finish; Update calls this only after the
    // group's places are calculated.
    Group(group).Get_Order_Of_Finish(context, places);
    return places.AdvancerID(a);
}

void Two_Stage_Sheet::Zero_Links(int group) {
    // Clears the final-stage branch of each linked slot, so squads advanced from this group are
    // taken back when the group changes.
    for (const SlotCoordinate& link : Info(group).Slot_To_Advance_To)
        if (link.Valid())
            Final().ZeroBranch(To_Final(link));
}

SlotCoordinate Two_Stage_Sheet::Link_Holding(int group, ExtSquadNumber squad) const {
    // Only a real squad is looked for; a bye, an empty slot or a squad that did not advance gives
    // an invalid coordinate.
    if (IsPlayer(squad))
        for (const SlotCoordinate& link : Info(group).Slot_To_Advance_To)
            if (link.Valid() && Final().SquadValue(To_Final(link)) == squad)
                return link;
    return SlotCoordinate();
}

// ---- Dispatch ----------------------------------------------------------------------------

Ext_Group_Slot_Number Two_Stage_Sheet::Last_Group_Slot_Value(GroupNumber group) const {
    // Group 0 is the final stage; every other group is forwarded to its own sheet as group 1.
    if (group == 0)
        return Final().Last_Group_Slot_Value(GroupNumber(1));
    return Group(group).Last_Group_Slot_Value(GroupNumber(1));
}

void Two_Stage_Sheet::Set_Last_Group_Slot(GroupNumber group, Ext_Group_Slot_Number slot) {
    if (group == 0)
        Final().Set_Last_Group_Slot(GroupNumber(1), slot);
    else
        Group(group).Set_Last_Group_Slot(GroupNumber(1), slot);
}

ExtSquadNumber Two_Stage_Sheet::SquadValue(const SlotCoordinate& coord) const {
    if (Is_Final(coord))
        return Final().SquadValue(To_Final(coord));
    // Group coordinates are rewritten to group 1 before they reach the group's sheet, which holds
    // only that one group.
    return Group(Group_Of(coord, "SquadValue")).SquadValue(coord.As_Only_Group());
}

void Two_Stage_Sheet::SetSquad(const SlotCoordinate& coord, ExtSquadNumber p) {
    if (Is_Final(coord))
        Final().SetSquad(To_Final(coord), p);
    else
        Group(Group_Of(coord, "SetSquad")).SetSquad(coord.As_Only_Group(), p);
}

bool Two_Stage_Sheet::Advance_Target_Value(const SlotCoordinate& coord) const {
    if (Is_Final(coord))
        return Final().Advance_Target_Value(To_Final(coord));
    return Group(Group_Of(coord, "Advance_Target_Value")).Advance_Target_Value(coord.As_Only_Group());
}

void Two_Stage_Sheet::Set_Advance_Target(const SlotCoordinate& coord, bool value) {
    if (Is_Final(coord))
        Final().Set_Advance_Target(To_Final(coord), value);
    else
        Group(Group_Of(coord, "Set_Advance_Target")).Set_Advance_Target(coord.As_Only_Group(), value);
}

SheetSlotInfo Two_Stage_Sheet::GetSlotInfo(const SlotCoordinate& coord) const {
    if (!Is_Final(coord))
        return Group(Group_Of(coord, "GetSlotInfo")).GetSlotInfo(coord.As_Only_Group());
    SheetSlotInfo info = Final().GetSlotInfo(To_Final(coord));
    if (info.Target) {
        // A slot a pruned bracket round held is found through the slot it fed.
        SlotCoordinate existing = coord;
        if (coord.T() == CoordinateType::SE && int(coord.R()) < int(FirstRound()))
            existing = static_cast<const RR_To_SE_Sheet&>(*this).Bracket.ExistingCoord(coord);
        // The target's feeding group and finisher number are looked up from the links, so the slot
        // can name which group's finisher it awaits.
        const auto [g, a] = FindSource(existing);
        info.G = g;
        info.A = a;
    }
    return info;
}

SlotCoordinate Two_Stage_Sheet::Coord_Of_Squad(SquadNumber squad) const {
    for (int g = 1; g <= int(groups_.size()); ++g) {
        // Searches the regular groups only and returns the coordinate in the sheet's numbering; a
        // squad found only in the final stage is not returned.
        const SlotCoordinate found = Group(g).Coord_Of_Squad(squad);
        if (found.Valid())
            return In_Group(g, found);
    }
    return SlotCoordinate();
}

std::vector<SquadNumber> Two_Stage_Sheet::Placed_Squads() const {
    std::vector<SquadNumber> squads;
    for (int g = 1; g <= int(groups_.size()); ++g) {
        // The squads are appended group after group.
        const std::vector<SquadNumber> group = Group(g).Placed_Squads();
        squads.insert(squads.end(), group.begin(), group.end());
    }
    return squads;
}

RR_Match_Info& Two_Stage_Sheet::Match(const MatchCoordinate& coord) {
    if (Is_Final(coord))
        return Final().Match(To_Final(coord));
    return Group(Group_Of(coord, "Match")).Match(coord.As_Only_Group());
}

bool Two_Stage_Sheet::NotBye(const MatchCoordinate& coord) const {
    if (Is_Final(coord))
        return Final().NotBye(To_Final(coord));
    return Group(Group_Of(coord, "NotBye")).NotBye(coord.As_Only_Group());
}

bool Two_Stage_Sheet::Played(const MatchCoordinate& coord) const {
    if (Is_Final(coord))
        return Final().Played(To_Final(coord));
    return Group(Group_Of(coord, "Played")).Played(coord.As_Only_Group());
}

void Two_Stage_Sheet::ZeroBranch(const SlotCoordinate& coord) {
    if (Is_Final(coord))
        return Final().ZeroBranch(To_Final(coord));
    const int g = Group_Of(coord, "ZeroBranch");
    Group(g).ZeroBranch(coord.As_Only_Group());
    // Zeroing a group branch also zeroes all of the group's links, since a change in the group may
    // change who advances.
    Zero_Links(g);
}

void Two_Stage_Sheet::ZeroBranch(const MatchCoordinate& coord) {
    if (Is_Final(coord))
        return Final().ZeroBranch(To_Final(coord));
    const int g = Group_Of(coord, "ZeroBranch");
    Group(g).ZeroBranch(coord.As_Only_Group());
    Zero_Links(g);
}

void Two_Stage_Sheet::ScratchSlot(const SlotCoordinate& coord) {
    if (Is_Final(coord))
        return Final().ScratchSlot(To_Final(coord));
    const int g = Group_Of(coord, "ScratchSlot");
    Group(g).ScratchSlot(coord.As_Only_Group());
    Zero_Links(g);
}

bool Two_Stage_Sheet::Slot_Has_Defaulted(const SlotCoordinate& coord) const {
    if (Is_Final(coord))
        return Final().Slot_Has_Defaulted(To_Final(coord));
    const int g = Group_Of(coord, "Slot_Has_Defaulted");
    const RR_Sheet& group = Group(g);
    const SlotCoordinate inGroup = coord.As_Only_Group();
    // The final-stage slot the squad advanced to, if any.
    const SlotCoordinate link = Link_Holding(g, group.SquadValue(inGroup));
    const SlotActivity inGroupActivity = group.Determine_Activity_And_Defaults(inGroup);
    // When the squad did not advance, or played something in its group, the group alone decides:
    // it has defaulted if it had no activity but some default.
    if (!link.Valid() || !inGroupActivity.NoActivity)
        return inGroupActivity.NoActivity && inGroupActivity.AnyDefaults;
    // A squad that played nothing in its group but advanced is judged where it went.
    if (Has_Bracket())
        return Final().Slot_Has_Defaulted(To_Final(link));
    const SlotActivity inFinal = static_cast<const RR_Sheet&>(Final()).Determine_Activity_And_Defaults(To_Final(link));
    // In a final group, the squad counts as defaulted only if it played nothing there either and
    // defaulted in one of the two stages.
    return inFinal.NoActivity && (inGroupActivity.AnyDefaults || inFinal.AnyDefaults);
}

bool Two_Stage_Sheet::BranchCalled(const MatchCoordinate& coord) const {
    if (!coord.Valid())
        return false;
    if (Is_Final(coord))
        return Final().BranchCalled(To_Final(coord));
    const int g = Group_Of(coord, "BranchCalled");
    // A group match is kept under its upper coordinate, so either form of the coordinate reads the
    // same record.
    const RR_Match_Info& match = Group(g).Match(coord.As_Only_Group().AsUpper());
    if (match.Status == MatchStatus::Playing)
        return true;
    if (match.Status != MatchStatus::Finished)
        return false;
    if (Group(g).Played(coord.As_Only_Group().AsUpper()))
        return true;
    // A finished match that the group sheet does not report as played still counts as called once
    // the group's finishers have been called on.
    return AdvancerCalled(Regular_Group_Number(g));
}

bool Two_Stage_Sheet::BranchCalled(const SlotCoordinate& coord) const {
    if (!coord.Valid())
        return false;
    if (Is_Final(coord))
        return Final().BranchCalled(To_Final(coord));
    const int g = Group_Of(coord, "BranchCalled");
    // A group slot's branch is called if the group itself calls it or if any of the group's
    // finishers is already in play.
    return Group(g).BranchCalled(coord.As_Only_Group()) || AdvancerCalled(Regular_Group_Number(g));
}

bool Two_Stage_Sheet::Parent_Branch_Called(const MatchCoordinate& coord) const {
    if (Is_Final(coord))
        return Final().Parent_Branch_Called(To_Final(coord));
    return AdvancerCalled(Regular_Group_Number(Group_Of(coord, "Parent_Branch_Called")));
}

bool Two_Stage_Sheet::Slot_Is_Effectively_Free(const SlotCoordinate& coord) const {
    // Final-stage slots are filled only by advancers, so none of them is free to take an entry.
    if (Is_Final(coord))
        return false;
    const int g = Group_Of(coord, "Slot_Is_Effectively_Free");
    // A group number outside the existing groups, or a group whose finishers have been called on,
    // has no free slot.
    if (g < 1 || g > int(groups_.size()) || AdvancerCalled(Regular_Group_Number(g)))
        return false;
    return Group(g).Slot_Is_Effectively_Free(coord.As_Only_Group());
}

bool Two_Stage_Sheet::Slot_Is_Free_And_Clear(const SlotCoordinate& coord) const {
    if (Is_Final(coord))
        return false;
    const int g = Group_Of(coord, "Slot_Is_Free_And_Clear");
    if (g < 1 || g > int(groups_.size()) || AdvancerCalled(Regular_Group_Number(g)))
        return false;
    return Group(g).Slot_Is_Free_And_Clear(coord.As_Only_Group());
}

bool Two_Stage_Sheet::Slot_Can_Be_Cleared(const SlotCoordinate& coord) const {
    if (Is_Final(coord))
        return Final().Slot_Can_Be_Cleared(To_Final(coord));
    const int g = Group_Of(coord, "Slot_Can_Be_Cleared");
    return !AdvancerCalled(Regular_Group_Number(g)) && Group(g).Slot_Can_Be_Cleared(coord.As_Only_Group());
}

bool Two_Stage_Sheet::Slot_Has_Played(const SlotCoordinate& coord) const {
    if (Is_Final(coord))
        return Final().Slot_Has_Played(To_Final(coord));
    const int g = Group_Of(coord, "Slot_Has_Played");
    const SlotCoordinate inGroup = coord.As_Only_Group();
    if (Group(g).Slot_Has_Played(inGroup))
        return true;
    const SlotCoordinate link = Link_Holding(g, Group(g).SquadValue(inGroup));
    return link.Valid() && Final().Slot_Has_Played(To_Final(link));
}

PlayingStatus Two_Stage_Sheet::Slot_Playing_Status(const SlotCoordinate& coord) const {
    if (Is_Final(coord))
        return Final().Slot_Playing_Status(To_Final(coord));
    const int g = Group_Of(coord, "Slot_Playing_Status");
    const SlotCoordinate inGroup = coord.As_Only_Group();
    if (Group(g).Group_Places_Calculated(GroupNumber(1))) {
        const SlotCoordinate link = Link_Holding(g, Group(g).SquadValue(inGroup));
        return link.Valid() ? Final().Slot_Playing_Status(To_Final(link)) : PlayingStatus::AllDone;
    }
    return At_Least(Group(g).Slot_Playing_Status(inGroup), PlayingStatus::Depends_On_Who_Advances);
}

bool Two_Stage_Sheet::Slot_Can_Be_Moved(const SlotCoordinate& coord) const {
    if (Is_Final(coord))
        return Final().Slot_Can_Be_Moved(To_Final(coord));
    const int g = Group_Of(coord, "Slot_Can_Be_Moved");
    // A group past the last one does not exist yet, and its slots report true.
    if (g > int(groups_.size()))
        return true;
    return Group(g).Slot_Can_Be_Moved(coord.As_Only_Group()) && !AdvancerCalled(Regular_Group_Number(g));
}

// ---- Whole sheet -----------------------------------------------------------------------------

bool Two_Stage_Sheet::Room_For_Another_Group() const {
    // Another group needs as many free final-stage slots as it sends finishers.
    return Final().Effectively_Free_Slots() >= int(Advancers());
}

bool Two_Stage_Sheet::Full() const {
    // The sheet is full only when every group is full or already past its finishers' call, and the
    // final stage is full as well.
    for (int g = 1; g <= int(groups_.size()); ++g)
        if (!Group(g).Full() && !AdvancerCalled(Regular_Group_Number(g)))
            return false;
    return Final().Full();
}

bool Two_Stage_Sheet::All_Matches_Finished() const {
    return Final().All_Matches_Finished();
}

int Two_Stage_Sheet::Effectively_Free_Slots() const {
    // Each set of Advancers free final-stage slots could take a new group of up to 12 rows: 5 free
    // slots with 2 advancers give 2 × 12 = 24. Groups whose finishers have been called add
    // nothing.
    int free = Final().Effectively_Free_Slots() / int(Advancers()) * 12;
    for (int g = 1; g <= int(groups_.size()); ++g)
        if (!AdvancerCalled(Regular_Group_Number(g)))
            free += Group(g).Effectively_Free_Slots();
    return free;
}

Ext_Group_Slot_Number Two_Stage_Sheet::Max_Regular_Group_Slot() const {
    int most = 0;
    for (const GroupInfo& info : groups_)
        most = std::max(most, int(info.Group->Last_Group_Slot_Value(GroupNumber(1))));
    return Ext_Group_Slot_Number(most);
}

Match_Count_Number Two_Stage_Sheet::Expected_Match_Total(int) const {
    std::int64_t total = 0;
    int advancers = 0;
    for (int g = 1; g <= int(groups_.size()); ++g) {
        const RR_Sheet& group = Group(g);
        // A group of 5 squads adds 10 matches. Before places are known, a group is expected to
        // send min(advancers, squads); afterwards, only linked slots that hold a player are
        // counted.
        const std::int64_t squads = group.CountPlayers();
        total += squads * (squads - 1) / 2;
        const GroupInfo& info = Info(g);
        if (group.Group_Places_Calculated(GroupNumber(1))) {
            for (int a = 0; a < info.Advancers(); ++a) {
                const SlotCoordinate& link = info.Slot_To_Advance_To[std::size_t(a)];
                if (link.Valid() && IsPlayer(Final().SquadValue(To_Final(link))))
                    ++advancers;
            }
        } else {
            advancers += int(std::min<std::int64_t>(info.Advancers(), squads));
        }
    }
    return Match_Count_Number(total + Final_Expected(advancers));
}

void Two_Stage_Sheet::Get_Order_Of_Finish(const SheetContext& context, Squad_Place_Array& places) const {
    // The event's order of finish is the final stage's order of finish.
    Final().Get_Order_Of_Finish(context, places);
}

void Two_Stage_Sheet::Prune() {
    // A group is empty when every row holds Bye_Slot; a group with no rows counts as empty too.
    const auto emptyGroup = [](const RR_Sheet& group) {
        const int last = group.Last_Group_Slot_Value(GroupNumber(1));
        for (int row = 1; row <= last; ++row)
            if (group.SquadValue(SlotCoord(GroupNumber(1), Group_Slot_Number(row))) != Bye_Slot)
                return false;
        return true;
    };
    // Trailing empty groups are dropped, but the first group always stays; their target slots lose
    // the mark before the group goes.
    while (groups_.size() > 1 && emptyGroup(*groups_.back().Group)) {
        for (const SlotCoordinate& link : groups_.back().Slot_To_Advance_To)
            if (link.Valid())
                Set_Advance_Target(link, false);
        groups_.pop_back();
    }
    for (GroupInfo& info : groups_)
        info.Group->Prune();
    Final().Prune();
    // Pruning may change the bracket's first round, so the links are moved afterwards.
    Move_Links();
}

void Two_Stage_Sheet::Update(const SheetContext& context, SheetStateInfo& state) {
    // Groups are updated before the final stage, so their finishers are in place when the final
    // stage is updated.
    state.Initialize();
    bool groupsNeedSearch = false;
    for (int g = 1; g <= int(groups_.size()); ++g) {
        RR_Sheet& group = Group(g);
        std::vector<Lot_Decision> lots;
        SheetContext groupContext = context;
        // Each group writes its lots into a private list, which is tagged below with the group's
        // number; no lots are gathered when the caller wants none.
        groupContext.Lots = context.Lots ? &lots : nullptr;
        SheetStateInfo substate;
        group.Update(groupContext, substate);
        for (Lot_Decision& lot : lots) {
            lot.Group = g;
            context.Lots->push_back(lot);
        }
        groupsNeedSearch = groupsNeedSearch || substate.SearchNeeded;
        state.Accumulate(substate);
        if (!group.Group_Places_Calculated(GroupNumber(1)))
            continue;
        const GroupInfo& info = Info(g);
        for (int a = 1; a <= info.Advancers(); ++a) {
            const SlotCoordinate& link = info.Slot_To_Advance_To[std::size_t(a - 1)];
            // Only an empty linked slot is filled, so a finisher already placed, or a slot changed
            // by hand, is kept.
            if (link.Valid() && Final().SquadValue(To_Final(link)) == Empty_Slot)
                Final().SetSquad(To_Final(link), Advancer(Regular_Group_Number(g), AdvanceNumber(a), context));
        }
    }
    SheetContext finalContext = context;
    std::vector<Lot_Decision> lots;
    // A bracket's lots are not gathered; a final group plays the second match format and its lots
    // are tagged as group 0.
    if (!Has_Bracket()) {
        finalContext.MatchFormat = Second_Match_Format(context.MatchFormat);
        finalContext.Lots = context.Lots ? &lots : nullptr;
    }
    SheetStateInfo substate;
    Final().Update(finalContext, substate);
    for (Lot_Decision& lot : lots) {
        lot.Group = 0;
        context.Lots->push_back(lot);
    }
    state.Accumulate(substate);
    // The groups and the final stage report separately whether a search is needed.
    state.Set_Stages_Needing_Search(groupsNeedSearch, substate.SearchNeeded);
}

void Two_Stage_Sheet::ExtractPairs(const SheetContext& context, Unrated_Fault_Handling handling,
                                   PairRecord& pairs) const {
    for (const GroupInfo& info : groups_)
        info.Group->ExtractPairs(context, handling, pairs);
}

int Two_Stage_Sheet::Group_Count(const SheetSetUp& setUp, int maximumGroups) {
    const int entries = std::max(0, setUp.Entries);
    const int size = std::max(1, setUp.Desired_Group_Size);
    const auto underflow = [&](int g) { return std::max(0, size - entries / g); };
    const auto overflow = [&](int g) { return std::max(0, (entries + g - 1) / g - size); };
    // Worked example: 30 entries, size 4, overflow 0, underflow 1 start at 7 groups. Those have 5
    // rows (overflow 1) and underflow 0, so g becomes 8. Eight groups give overflow 0 and
    // underflow 1, so g stays; the floor ceil(30/12) = 3 does not apply, and the format's limit
    // caps the result.
    int g = std::clamp(entries / size, 1, Maximum_Groups);
    while (overflow(g) > setUp.MaximumOverflow && underflow(g) <= setUp.MaximumUnderflow && g < Maximum_Groups)
        ++g;
    while (underflow(g) > setUp.MaximumUnderflow && g > 1)
        --g;
    // No group may need more than 12 rows.
    g = std::max(g, (entries + 11) / 12);
    return std::max(1, std::min(g, maximumGroups));
}

Sheet_Capacity_Value Two_Stage_Sheet::SetUp(const SheetSetUp& setUp) {
    const int g = Group_Count(setUp, Kind().Maximum_Groups(setUp.Advance));
    groups_.clear();
    groups_.resize(std::size_t(g));
    const int entries = std::max(0, setUp.Entries);
    // Every group gets the same number of rows: ceil(entries/g), at least the advancer count and
    // at most 12. For example, 30 entries in 8 groups give 4 rows and a capacity of 32.
    const int size = std::min(12, std::max((entries + g - 1) / g, int(setUp.Advance)));
    for (GroupInfo& info : groups_) {
        SheetSetUp groupSetUp;
        groupSetUp.Entries = size;
        info.Group->SetUp(groupSetUp);
    }
    SheetSetUp finalSetUp = setUp;
    // The final stage is set up with one entry per finisher of every group.
    finalSetUp.Entries = g * int(setUp.Advance);
    Final().SetUp(finalSetUp);
    return Sheet_Capacity_Value(std::min(3072, g * size));
}

void Two_Stage_Sheet::Clear() {
    for (GroupInfo& info : groups_) {
        info.Group->Clear();
        info.Slot_To_Advance_To = {};
    }
    Final().Clear();
}

bool Two_Stage_Sheet::Clear_Outstanding_Cards() {
    bool cleared = false;
    // The group's call comes first, so every group is cleared even after one of them has reported
    // true.
    for (GroupInfo& info : groups_)
        cleared = info.Group->Clear_Outstanding_Cards() || cleared;
    return Final().Clear_Outstanding_Cards() || cleared;
}

void Two_Stage_Sheet::Add_Group(const SlotCoordinate& advancerCoord, const SheetContext& context) {
    VANTREL_ASSERT(groups_.size() < std::size_t(Maximum_Groups),
                   QStringLiteral("Too many groups in Two_Stage_Sheet.Add_Group"));
    // Read before the new group is added, so the count comes from the existing groups (1 when
    // there are none).
    const AdvanceNumber advancers = Advancers();
    groups_.emplace_back();
    const int g = int(groups_.size());
    groups_.back().Group->Ensure_Slot_Exists(SlotCoord(GroupNumber(1), Group_Slot_Number(1)), SlotCoordinate(),
                                             context);
    // The new group starts with a single row holding a bye, so Prune can drop it again while
    // nothing else is placed there.
    groups_.back().Group->SetSquad(SlotCoord(GroupNumber(1), Group_Slot_Number(1)), ExtSquadNumber(Bye_Slot));
    // The new group advances as many as the others.
    Link_New_Group(Regular_Group_Number(g), advancers, advancerCoord, context);
}

void Two_Stage_Sheet::Ensure_Slot_Exists(const SlotCoordinate& coord, const SlotCoordinate& advancerCoord,
                                         const SheetContext& context) {
    // Only a bracket lets the caller choose where a new group's winner goes.
    VANTREL_ASSERT(Has_Bracket() || !advancerCoord.Valid(),
                   QStringLiteral("AdvancerCoord is valid in RR_To_RR_Sheet.Ensure_Slot_Exists"));
    if (Is_Final(coord)) {
        Final().Ensure_Slot_Exists(To_Final(coord), SlotCoordinate(), context);
        // A new final-stage slot can shift the bracket's first round, so the links are moved.
        Move_Links();
        return;
    }
    const int g = Group_Of(coord, "Ensure_Slot_Exists");
    VANTREL_ASSERT(g >= 1 && g <= Maximum_Groups, QStringLiteral("Bad group number in Two_Stage_Sheet.Ensure_Slot_Exists"));
    // Missing groups up to g are created in order, and each one is linked into the final stage.
    while (int(groups_.size()) < g)
        Add_Group(advancerCoord, context);
    Group(g).Ensure_Slot_Exists(coord.As_Only_Group(), SlotCoordinate(), context);
}

void Two_Stage_Sheet::SwapSlots(const SlotCoordinate& coord1, const SlotCoordinate& coord2,
                                const SheetContext& context, SheetStateInfo& state) {
    const SlotCoordinate none;
    Ensure_Slot_Exists(coord1, none, context);
    Ensure_Slot_Exists(coord2, none, context);
    // Final-stage targets exchange their links along with their contents.
    const auto sourceOf = [&](const SlotCoordinate& coord) {
        // For a final-stage target, gives the group and finisher that feed it; for any other slot,
        // gives (0, 0).
        return Is_Final(coord) && Advance_Target_Value(coord) ? FindSource(coord) : std::pair<int, int>{0, 0};
    };
    const std::pair<int, int> source1 = sourceOf(coord1), source2 = sourceOf(coord2);
    Swap_Slot_Contents(coord1, coord2, context);
    // Example: coord1 is the target of group 2's first finisher and coord2 is not. After the swap,
    // coord2 is the target, coord1 is not, and group 2's link names coord2.
    if (source1.first != 0 || source2.first != 0) {
        if (Is_Final(coord1))
            Set_Advance_Target(coord1, source2.first != 0);
        if (Is_Final(coord2))
            Set_Advance_Target(coord2, source1.first != 0);
        if (source1.first != 0)
            Set_Advance_To(Regular_Group_Number(source1.first), AdvanceNumber(source1.second), coord2);
        if (source2.first != 0)
            Set_Advance_To(Regular_Group_Number(source2.first), AdvanceNumber(source2.second), coord1);
    }
    // Every swap ends with an update and a prune, so finishers and links follow the new contents.
    Update_And_Prune(context, state);
}

void Two_Stage_Sheet::Save_To_Stream(BinaryStream& stream) const {
    // Layout: the group count, then for each group its sheet and both link places, then the final
    // stage; Load_From_Stream reads in the same order.
    WriteInteger(std::int32_t(groups_.size()), stream);
    for (const GroupInfo& info : groups_) {
        info.Group->Save_To_Stream(stream);
        for (const SlotCoordinate& link : info.Slot_To_Advance_To)
            link.Save_To_Stream(stream);
    }
    Final().Save_To_Stream(stream);
}

void Two_Stage_Sheet::Load_From_Stream(BinaryStream& stream) {
    const std::int32_t count = NextInteger(stream, "the number of groups");
    // A count outside 0 .. 256 is refused before anything is allocated.
    if (count < 0 || count > Maximum_Groups)
        throw Stream_Read_Exception(QStringLiteral("the number of groups"),
                                    QStringLiteral("%1 is outside 0 .. %2").arg(count).arg(Maximum_Groups));
    // Groups are read into a local list, which replaces the sheet's groups only after all of them
    // have been read, so a read error during the groups leaves groups_ unchanged.
    std::vector<GroupInfo> groups(static_cast<std::size_t>(count));
    for (GroupInfo& info : groups) {
        info.Group->Load_From_Stream(stream);
        for (SlotCoordinate& link : info.Slot_To_Advance_To)
            link.Load_From_Stream(stream);
    }
    groups_ = std::move(groups);
    Final().Load_From_Stream(stream);
    // Every valid link names its own target slot of the final stage, and
    // every target awaits some group's finisher.
    std::vector<SlotCoordinate> linked;
    for (int g = 1; g <= int(groups_.size()); ++g)
        for (int a = 1; a <= 2; ++a) {
            const SlotCoordinate& link = Info(g).Slot_To_Advance_To[std::size_t(a - 1)];
            if (!link.Valid())
                continue;
            // Each refusal names the finisher and its group.
            const auto refuse = [&](const char* why) {
                throw Stream_Read_Exception(QStringLiteral("an advance link"),
                                            QStringLiteral("finisher %1 of group %2 %3").arg(a).arg(g).arg(QLatin1String(why)));
            };
            // A link must name an existing final-stage slot that is marked as a target and is not
            // shared with another finisher.
            if (!Is_Final(link) || !Final_Slot_Exists(link))
                refuse("goes to no slot of the final stage");
            if (!Advance_Target_Value(link))
                refuse("goes to a slot that is not an advance target");
            if (std::find(linked.begin(), linked.end(), link) != linked.end())
                refuse("goes to a slot another finisher goes to");
            linked.push_back(link);
        }
    // Target marks without a link are refused too: the marks must number exactly the links.
    if (Final_Target_Count() != int(linked.size()))
        throw Stream_Read_Exception(QStringLiteral("an advance target"),
                                    QStringLiteral("%1 slots of the final stage are targets for %2 finishers")
                                        .arg(Final_Target_Count())
                                        .arg(linked.size()));
}

// ---- Groups to a bracket ------------------------------------------------------------------

const SheetKind& RR_To_SE_Sheet::TheKind() {
    static const RR_To_SE_Kind kind;
    return kind;
}

bool RR_To_SE_Sheet::Is_Final(const SlotCoordinate& coord) const {
    // In a bracket sheet, every SE coordinate belongs to the final stage.
    return coord.T() == CoordinateType::SE;
}

bool RR_To_SE_Sheet::Is_Final(const MatchCoordinate& coord) const {
    return coord.T() == CoordinateType::SE;
}

bool RR_To_SE_Sheet::Final_Slot_Exists(const SlotCoordinate& coord) const {
    const int first = int(Bracket.FirstRound());
    // A first round above 9 means the bracket has no rounds, so no slot exists.
    return first <= 9 && int(coord.R()) >= first && int(coord.M()) <= LastMatch(coord.R());
}

int RR_To_SE_Sheet::Final_Target_Count() const {
    int count = 0;
    // Counts marked slots over every round from the first to the final, checking both slots of
    // each match.
    for (int r = int(Bracket.FirstRound()); r <= 9; ++r)
        for (int m = 1; m <= LastMatch(RoundNumber(r)); ++m)
            for (int s = 1; s <= 2; ++s)
                if (Bracket.Advance_Target_Value(SlotCoord(RoundNumber(r), MatchNumber(m), SlotNumber(s))))
                    ++count;
    return count;
}

Match_Count_Number RR_To_SE_Sheet::Final_Expected(int n) const {
    return Match_Count_Number(std::max(0, n - 1));
}

bool RR_To_SE_Sheet::LoserAdvanced(const MatchCoordinate& coord) const {
    return Is_Final(coord) && Bracket.LoserAdvanced(coord);
}

void RR_To_SE_Sheet::Set_First_Round(ExtRoundNumber round) {
    // Each first-round change ends with Move_Links, so the links stay in the first round.
    Bracket.Set_First_Round(round);
    Move_Links();
}

void RR_To_SE_Sheet::Decrement_First_Round() {
    Bracket.Decrement_First_Round();
    Move_Links();
}

void RR_To_SE_Sheet::Increment_First_Round() {
    Bracket.Increment_First_Round();
    Move_Links();
}

void RR_To_SE_Sheet::Move_Links() {
    const int first = Bracket.FirstRound();
    // Without bracket rounds, the links are left as they are.
    if (first > 9)
        return;
    for (GroupInfo& info : groups_)
        for (SlotCoordinate& link : info.Slot_To_Advance_To) {
            // Links already in the first round keep their mark.
            if (!link.Valid() || int(link.R()) == first)
                continue;
            // Doubling copies a slot with its mark into the round before it:
            // every slot on the way back gives the mark up, not only the old one.
            while (int(link.R()) > first) {
                Bracket.Set_Advance_Target(link, false);
                link = link.PreviousSlot();
            }
            // A link below the first round moves forward along the slots its match feeds.
            while (int(link.R()) < first)
                link = NextSlot(link);
            Bracket.Set_Advance_Target(link, true);
        }
}

std::vector<int> RR_To_SE_Sheet::Candidates(int first, int last, int avoid) const {
    // Collects the first-round matches from first to last, skipping avoid, that have at least one
    // slot free and clear; an avoid of 0 skips none.
    std::vector<int> matches;
    const RoundNumber round(int(Bracket.FirstRound()));
    for (int m = first; m <= last; ++m) {
        if (m == avoid)
            continue;
        for (int s = 1; s <= 2; ++s)
            if (Bracket.Slot_Is_Free_And_Clear(SlotCoord(round, MatchNumber(m), SlotNumber(s)))) {
                matches.push_back(m);
                break;
            }
    }
    return matches;
}

bool RR_To_SE_Sheet::Any_Uncalled(int first, int last) const {
    const RoundNumber round(int(Bracket.FirstRound()));
    // True when some first-round match in the range has no called branch, which is the condition
    // for adding a round to make room.
    for (int m = first; m <= last; ++m)
        if (!Bracket.BranchCalled(MatchCoord(round, MatchNumber(m))))
            return true;
    return false;
}

int RR_To_SE_Sheet::Pick(const std::vector<int>& candidates, const SheetContext& context) const {
    VANTREL_ASSERT(!candidates.empty(), QStringLiteral("No matches in RR_To_SE_Sheet.Pick_Match_To_Advance_To"));
    // Draws a position from 1 to the candidate count and returns the match number held there.
    return candidates[std::size_t(context.TheRandom().RandomInteger(1, int(candidates.size())) - 1)];
}

void RR_To_SE_Sheet::Link_To_Match(Regular_Group_Number group, AdvanceNumber a, int match) {
    // The finisher takes a free slot of the chosen match; the slot is then marked and its branch
    // is cleared.
    const SlotCoordinate slot = Bracket.FreeSlot(MatchNumber(match));
    Set_Advance_To_And_Target(group, a, slot);
    Bracket.ZeroBranch(slot);
}

void RR_To_SE_Sheet::Link_New_Group(Regular_Group_Number group, int advancers, const SlotCoordinate& advancerCoord,
                                    const SheetContext& context) {
    const bool two = advancers == 2;
    // A lambda, because adding a round changes the first round's match count.
    const auto matches = [&] { return LastMatch(RoundNumber(int(Bracket.FirstRound()))); };
    int firstMatch = 0;
    if (advancerCoord.Valid()) {
        Set_Advance_To_And_Target(group, AdvanceNumber(1), advancerCoord);
        Bracket.ZeroBranch(advancerCoord);
        // The second finisher is then placed relative to this match.
        firstMatch = advancerCoord.M();
    } else if (!two) {
        std::vector<int> found = Candidates(1, matches(), 0);
        // With no free slot, rounds are added in front while some match is still uncalled and the
        // bracket allows it; Pick then asserts if there is still none.
        while (found.empty() && Any_Uncalled(1, matches()) && Bracket.CanDecrement()) {
            Decrement_First_Round();
            found = Candidates(1, matches(), 0);
        }
        Link_To_Match(group, AdvanceNumber(1), Pick(found, context));
        return;
    } else {
        // A bracket holding only the final has one match and no halves, so a round is added first.
        if (Bracket.FirstRound() == 9)
            Decrement_First_Round();
        std::vector<int> top, bottom;
        for (;;) {
            const int half = matches() / 2;
            top = Candidates(1, half, 0);
            bottom = Candidates(half + 1, matches(), 0);
            // Rounds are added until each half either has a free match or is fully called, or no
            // round can be added.
            const bool roomWanted = (top.empty() && Any_Uncalled(1, half)) ||
                                    (bottom.empty() && Any_Uncalled(half + 1, matches()));
            if (!roomWanted || !Bracket.CanDecrement())
                break;
            Decrement_First_Round();
        }
        // The first finisher goes to a random half among those with room; if neither has room, the
        // top half is used and Pick asserts.
        const bool useTop = bottom.empty() || (!top.empty() && context.TheRandom().RandomInteger(1, 2) == 1);
        firstMatch = Pick(useTop ? top : bottom, context);
        Link_To_Match(group, AdvanceNumber(1), firstMatch);
    }
    if (!two)
        return;
    // The second finisher goes to the other half when it can, never to the
    // first finisher's match while another has room.
    const int half = matches() / 2;
    // Example: with 4 first-round matches, half is 2. A first finisher in match 1 sends the second
    // to match 3 or 4 if free, else to match 2, never to match 1.
    const bool firstInTop = firstMatch <= half;
    std::vector<int> other = firstInTop ? Candidates(half + 1, matches(), 0) : Candidates(1, half, 0);
    if (other.empty())
        other = firstInTop ? Candidates(1, half, firstMatch) : Candidates(half + 1, matches(), firstMatch);
    if (!other.empty()) {
        Link_To_Match(group, AdvanceNumber(2), Pick(other, context));
        return;
    }
    // With no other match free, the second finisher takes the other slot of the first finisher's
    // match.
    const SlotCoordinate slot = Advance_To_Value(group, AdvanceNumber(1)).As_Other_Slot();
    Set_Advance_To_And_Target(group, AdvanceNumber(2), slot);
    Bracket.ZeroBranch(slot);
}

// ---- Groups to a final group -------------------------------------------------------------------

RR_To_RR_Sheet::RR_To_RR_Sheet() {
    // Set on the final group when the sheet is made, before any set-up or load.
    FinalRR.Set_Defaulters_Place(true);
}

const SheetKind& RR_To_RR_Sheet::TheKind() {
    static const RR_To_RR_Kind kind;
    return kind;
}

bool RR_To_RR_Sheet::Is_Final(const SlotCoordinate& coord) const {
    // In a final-group sheet, the final stage is group 0; groups 1 and up are the regular groups.
    return coord.T() == CoordinateType::RR && coord.G() == 0;
}

bool RR_To_RR_Sheet::Is_Final(const MatchCoordinate& coord) const {
    return coord.T() == CoordinateType::RR && coord.G() == 0;
}

bool RR_To_RR_Sheet::Final_Slot_Exists(const SlotCoordinate& coord) const {
    // Only the row is checked, against the final group's last row.
    return int(coord.Row()) <= int(FinalRR.Last_Group_Slot_Value(GroupNumber(1)));
}

int RR_To_RR_Sheet::Final_Target_Count() const {
    int count = 0;
    for (int row = 1; row <= int(FinalRR.Last_Group_Slot_Value(GroupNumber(1))); ++row)
        if (FinalRR.Advance_Target_Value(SlotCoord(GroupNumber(1), Group_Slot_Number(row))))
            ++count;
    return count;
}

Match_Count_Number RR_To_RR_Sheet::Final_Expected(int n) const {
    return Match_Count_Number(std::int64_t(n) * (n - 1) / 2);
}

Ext_Group_Slot_Number RR_To_RR_Sheet::Maximum_Group_Slot() const {
    // The largest row count of any group, the final group included.
    return Ext_Group_Slot_Number(
        std::max(int(Max_Regular_Group_Slot()), int(FinalRR.Last_Group_Slot_Value(GroupNumber(1)))));
}

void RR_To_RR_Sheet::Link_New_Group(Regular_Group_Number group, int advancers, const SlotCoordinate& advancerCoord,
                                    const SheetContext& context) {
    VANTREL_ASSERT(!advancerCoord.Valid(),
                   QStringLiteral("AdvancerCoord is valid in RR_To_RR_Sheet.Ensure_Slot_Exists"));
    for (int a = 1; a <= advancers; ++a) {
        int row = 1;
        // The first free and clear row among the final group's 12 possible rows takes the
        // finisher.
        while (row <= 12 && !FinalRR.Slot_Is_Free_And_Clear(SlotCoord(GroupNumber(1), Group_Slot_Number(row))))
            ++row;
        VANTREL_ASSERT(row <= 12, QStringLiteral("No free slot in RR_To_RR_Sheet.Link_New_Group"));
        const SlotCoordinate slot = SlotCoord(GroupNumber(1), Group_Slot_Number(row));
        FinalRR.Ensure_Slot_Exists(slot, SlotCoordinate(), context);
        FinalRR.ZeroBranch(slot);
        // The final group's sheet holds the slot as group 1, while the link names it as group 0 in
        // the sheet's own numbering.
        Set_Advance_To_And_Target(group, AdvanceNumber(a), SlotCoord(GroupNumber(0), Group_Slot_Number(row)));
    }
}
