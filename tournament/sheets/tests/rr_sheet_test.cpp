/*
 * Tests RR_Sheet, a single round-robin group, together with its GroupKernel of slots and of
 * matches above the diagonal. Helpers build a group from slot contents (a positive squad number,
 * -1 for a bye, 0 for a slot not yet known), write finished results straight into matches and run
 * Update with a SheetContext. That context can supply random numbers, a log of lots, squad ratings
 * and the rules for unrated squads. Test doubles script the random draws, record extracted pairs
 * and serve ratings from a map. The tests go from kind and shape through updating, places,
 * tie-breaks and lots, slot queries, undoing and withdrawing, to the binary stream layout and the
 * refusal of damaged streams.
 */
#include "tournament/sheets/RRSheet.h"
#include "tournament/sheets/tests/Assertions.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace {

// Every sheet in these tests is a single group, so slots and matches are always addressed in group
// 1.
SlotCoordinate Slot(int s) {
    return SlotCoord(GroupNumber(1), Group_Slot_Number(s));
}

// The row must be the lower slot: At(2, 1) asserts as below the diagonal.
MatchCoordinate At(int r, int c) {
    return MatchCoord(GroupNumber(1), Group_Slot_Number(r), Group_Slot_Number(c));
}

// The last game is set to games.size(), and game g is stored at number g + 1, so {-7, 9} fills
// games 1 and 2. In the tests' tallies a positive entry is a game the match winner took and a
// negative one a game the loser took.
MatchScore Score(const std::vector<int>& games) {
    MatchScore score;
    score.Set_Last_Game(ExtGameNumber(std::int64_t(games.size())));
    for (std::size_t g = 0; g < games.size(); ++g)
        score.SetScore(int(g) + 1, ScoreNumber(games[g]));
    return score;
}

// A finished match: winner is the slot that won (0 for a double default).
struct Result {
    int r, c;
    int winner;
    std::vector<int> games;
    // When defaulted is true, Enter ignores games and gives the match an empty score.
    bool defaulted = false;
};

// Three games of 5, used wherever a result's score does not matter to the test.
const std::vector<int> Straight{5, 5, 5};

void Enter(RR_Sheet& sheet, const Result& result) {
    // The result goes straight into the match without an Update, so the statuses of other matches
    // and the places stay stale until the caller updates.
    RR_Match_Info& match = sheet.Match(At(result.r, result.c));
    match.Status = MatchStatus::Finished;
    // Winner 1 is the row slot and 2 the column slot; a result winner of 0 stays 0, a double
    // default.
    match.Winner = WinnerNumber(result.winner == 0 ? 0 : result.winner == result.r ? 1 : 2);
    match.DefaultStatus = result.defaulted ? DefaultState::Defaulted : DefaultState::NoDefault;
    match.Score = result.defaulted ? MatchScore() : Score(result.games);
}

// A group holding these slot contents, updated once (so that its matches are
// ready and its byes played out).
std::unique_ptr<RR_Sheet> Group(const std::vector<int>& slots, const SheetContext& context = {}) {
    // Returned through unique_ptr so that every caller keeps a reference to one sheet that does
    // not move.
    auto owned = std::make_unique<RR_Sheet>();
    RR_Sheet& sheet = *owned;
    sheet.SetUp(SheetSetUp{.Entries = int(slots.size())});
    for (std::size_t s = 0; s < slots.size(); ++s)
        sheet.SetSquad(Slot(int(s) + 1), ExtSquadNumber(slots[s]));
    // The state is thrown away; only the sheet's readied matches and played-out byes matter here.
    SheetStateInfo state;
    sheet.Update(context, state);
    return owned;
}

std::vector<int> Places(const RR_Sheet& sheet) {
    // Place_In_Group for each slot in slot order; the expected vectors show 0 for a slot without a
    // place.
    std::vector<int> places;
    for (int s = 1; s <= int(sheet.Size()); ++s)
        places.push_back(sheet.GetSlotInfo(Slot(s)).Place_In_Group);
    return places;
}

// The squad IDs in the order Get_Order_Of_Finish lists them; the result is empty when the group is
// not complete.
std::vector<int> Order(const RR_Sheet& sheet, const SheetContext& context) {
    Squad_Place_Array places;
    sheet.Get_Order_Of_Finish(context, places);
    std::vector<int> ids;
    for (int i = 0; i < places.Count(); ++i)
        ids.push_back(places.Item(i).ID);
    return ids;
}

QByteArray Bytes(const RR_Sheet& sheet) {
    BinaryStream stream;
    sheet.Save_To_Stream(stream);
    return stream.Bytes();
}

// Random numbers from a script; a call beyond it, or a scripted number outside
// the asked range, fails the test.
class ScriptedRandom : public SheetRandom {
public:
    explicit ScriptedRandom(std::deque<int> script = {}) : script_(std::move(script)) {}
    int RandomInteger(int first, int last) override {
        // Every request is logged, even a failing one, so a test can compare the exact ranges
        // asked for.
        asked.emplace_back(first, last);
        if (script_.empty()) {
            ADD_FAILURE() << "an unexpected random number in " << first << " .. " << last;
            // Gives back the low end so the sheet can carry on once the failure is recorded.
            return first;
        }
        const int value = script_.front();
        script_.pop_front();
        // A scripted number outside first..last would mean the script no longer fits the draws the
        // sheet makes.
        EXPECT_TRUE(value >= first && value <= last) << value;
        return value;
    }
    std::vector<std::pair<int, int>> asked;

private:
    std::deque<int> script_;
};

// The lowest number each time: no slot is ever exchanged.
class LowestRandom : public SheetRandom {
public:
    int RandomInteger(int first, int) override { return first; }
};

class MapSquads : public SquadData {
public:
    // Maps a squad number to (rating, deviation); a squad missing from the map gets
    // default-constructed numbers, which the tests treat as unrated.
    MapSquads(std::map<int, std::pair<int, int>> squads) : squads_(std::move(squads)) {}
    ExtRatingNumber Rating(SquadNumber squad) const override {
        const auto it = squads_.find(squad);
        return it == squads_.end() ? ExtRatingNumber() : ExtRatingNumber(it->second.first);
    }
    Ext_St_Dev_Number StDev(SquadNumber squad) const override {
        const auto it = squads_.find(squad);
        return it == squads_.end() ? Ext_St_Dev_Number() : Ext_St_Dev_Number(it->second.second);
    }

private:
    std::map<int, std::pair<int, int>> squads_;
};

class RecordingPairs : public PairRecord {
public:
    void Add(SquadNumber squad, SquadNumber opponent, double pPlay) override {
        // Each call is kept in order, both directions of a meeting included, so the whole sequence
        // can be compared.
        added.push_back({int(squad), int(opponent), pPlay});
    }
    // The counts add up across calls, so a new recorder is needed for each extraction.
    void Add_Unrated_Faults(double count) override { faults += count; }
    struct Pair {
        int squad, opponent;
        double pPlay;
        bool operator==(const Pair&) const = default;
    };
    std::vector<Pair> added;
    double faults = 0;
};

// ---- The kind and the shape --------------------------------------------------------------

TEST(RRSheet, KindSetUpAndGroupNumberFaults) {
    const SheetKind& kind = RR_Sheet::TheKind();
    EXPECT_EQ(kind.Format(), EventFormat::PureRR);
    EXPECT_EQ(kind.SquadCapacity(), 12);
    EXPECT_EQ(kind.SquadCapacity(AdvanceNumber(2)), 12);
    EXPECT_NE(dynamic_cast<RR_Sheet*>(kind.Create().get()), nullptr);
    // n(n - 1) / 2 expected matches: 5 entries give 10 and 12 give 66, while 0 and 1 give none.
    for (const auto& [entries, matches] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {5, 10}, {12, 66}})
        EXPECT_EQ(kind.ExpectedMatches(entries), matches) << entries;
    EXPECT_EQ(kind.ExpectedMatches(SheetSetUp{.Entries = 6}), 15);

    RR_Sheet sheet;
    // SetUp returns the group size, which is at least 1: 0 entries still make one slot, and every
    // slot limit follows the size.
    for (const auto& [entries, size] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {7, 7}, {12, 12}}) {
        EXPECT_EQ(sheet.SetUp(SheetSetUp{.Entries = entries}), size);
        EXPECT_EQ(sheet.Size(), size);
        EXPECT_EQ(sheet.Last_Group_Slot_Value(GroupNumber(1)), size);
        EXPECT_EQ(sheet.Max_Regular_Group_Slot(), size);
        EXPECT_EQ(sheet.Maximum_Group_Slot(), size);
    }
    // Thirteen entries are over the capacity of 12 and throw Range_Error.
    EXPECT_THROW(sheet.SetUp(SheetSetUp{.Entries = 13}), Range_Error);
    EXPECT_EQ(sheet.LastGroup(), 1);
    EXPECT_EQ(sheet.Expected_Match_Total(4), 6);

    // With three slots, only group 1 exists and a match needs row < col within 1..3; each call
    // below is paired with the assertion it must raise.
    sheet.SetUp(SheetSetUp{.Entries = 3});
    const std::vector<std::pair<std::function<void()>, QString>> faults{
        {[&] { sheet.Match(At(1, 2)); }, "no assertion"},
        {[&] { sheet.Match(MatchCoord(GroupNumber(2), Group_Slot_Number(1), Group_Slot_Number(2))); },
         "Bad group number in RR_Sheet.Match"},
        {[&] { sheet.Played(MatchCoord(GroupNumber(0), Group_Slot_Number(1), Group_Slot_Number(2))); },
         "Bad group number in RR_Sheet.Match"},
        {[&] { sheet.SquadValue(SlotCoord(GroupNumber(2), Group_Slot_Number(1))); },
         "Bad group number in RR_Sheet.GroupSlot"},
        {[&] { sheet.Slot_Is_Free_And_Clear(SlotCoord(GroupNumber(3), Group_Slot_Number(1))); },
         "Bad group number in RR_Sheet.GroupSlot"},
        {[&] { sheet.Set_Last_Group(Ext_Regular_Group_Number(2)); }, "Bad group number in RR_Sheet.Set_Last_Group"},
        {[&] { sheet.Last_Group_Slot_Value(GroupNumber(2)); }, "Bad group number in RR_Sheet.Last_Group_Slot_Value"},
        {[&] { sheet.Set_Last_Group_Slot(GroupNumber(0), Ext_Group_Slot_Number(3)); },
         "Bad group number in RR_Sheet.Set_Last_Group_Slot"},
        {[&] { sheet.Group_Places_Calculated(GroupNumber(2)); },
         "Bad group number in RR_Sheet.Group_Places_Calculated"},
        {[&] { sheet.Match(At(2, 1)); }, "Match below the diagonal in GroupKernel.Match"},
        {[&] { sheet.Match(At(2, 4)); }, "Match beyond the group in GroupKernel.Match"},
        {[&] { sheet.SquadValue(Slot(4)); }, "Slot beyond the group in GroupKernel.Slot"},
    };
    for (const auto& [call, message] : faults)
        EXPECT_EQ(Assertion_Message(call), message);
}

TEST(RRSheet, ResizingKeepsTheMatchesThatStay) {
    // The kernel on its own: matches and slots whose indices survive a resize keep their contents.
    GroupKernel kernel;
    kernel.Set_Last_Slot(Ext_Group_Slot_Number(4));
    kernel.Match(1, 3).Status = MatchStatus::Playing;
    kernel.Match(3, 4).Winner = WinnerNumber(2);
    kernel.Slot(2).P = ExtSquadNumber(12);

    // Growing from 4 to 6 keeps 1-3, 3-4 and slot 2, and the new match 5-6 starts
    // default-constructed.
    kernel.Set_Last_Slot(Ext_Group_Slot_Number(6));
    EXPECT_EQ(kernel.Match(1, 3).Status, MatchStatus::Playing);
    EXPECT_EQ(kernel.Match(3, 4).Winner, 2);
    EXPECT_EQ(kernel.Slot(2).P, 12);
    EXPECT_EQ(kernel.Match(5, 6), RR_Match_Info());

    // Shrinking drops the columns beyond; growing again brings them back cleared.
    kernel.Set_Last_Slot(Ext_Group_Slot_Number(3));
    // Shrinking to 3 dropped match 3-4 and slot 4, so growing back to 4 shows them cleared, while
    // 1-3 is still Playing.
    kernel.Set_Last_Slot(Ext_Group_Slot_Number(4));
    EXPECT_EQ(kernel.Match(1, 3).Status, MatchStatus::Playing);
    EXPECT_EQ(kernel.Match(3, 4), RR_Match_Info());
    EXPECT_EQ(kernel.Slot(4), GroupSlotInfo());

    // A size of zero leaves no slot at all, so even Slot(1) asserts.
    kernel.Set_Last_Slot(Ext_Group_Slot_Number(0));
    EXPECT_EQ(kernel.LastSlot(), 0);
    EXPECT_EQ(Assertion_Message([&] { kernel.Slot(1); }), "Slot beyond the group in GroupKernel.Slot");
}

// ---- Update ---------------------------------------------------------------------------

TEST(RRSheet, UpdateReadiesMatchesPlaysOutByesAndCounts) {
    // Slot 5 is not yet known; slots 3 and 4 are byes.
    const auto sheetOwned = Group({11, 12, -1, -1, 0});
    RR_Sheet& sheet = *sheetOwned;
    // Both slots hold squads, so 1-2 is ready to be played.
    EXPECT_EQ(sheet.Match(At(1, 2)).Status, MatchStatus::Ready);
    // A squad against a bye is finished at once and won by the squad, whether it is the row (1-3)
    // or the column.
    EXPECT_EQ(sheet.Match(At(1, 3)).Status, MatchStatus::Finished);
    EXPECT_EQ(sheet.Match(At(1, 3)).Winner, 1);
    EXPECT_EQ(sheet.Match(At(2, 4)).Winner, 1);
    // Two byes: the column wins.
    EXPECT_EQ(sheet.Match(At(3, 4)).Status, MatchStatus::Finished);
    EXPECT_EQ(sheet.Match(At(3, 4)).Winner, 2);
    // Every match against the unknown slot 5 waits as NotReady.
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(sheet.Match(At(r, 5)).Status, MatchStatus::NotReady) << r;
    EXPECT_FALSE(sheet.PlacesCalculated());

    // Filling slot 5 and then updating readies its matches; 1-2 is marked as being played and 1-5
    // is entered as a win for slot 5.
    sheet.SetSquad(Slot(5), ExtSquadNumber(13));
    sheet.Match(At(1, 2)).Status = MatchStatus::Playing;
    Enter(sheet, {1, 5, 5, Straight});
    SheetStateInfo state;
    sheet.Update({}, state);
    // The new bye matches of slot 5 finish in its favour.
    EXPECT_EQ(sheet.Match(At(3, 5)).Winner, 2);
    EXPECT_EQ(sheet.Match(At(2, 5)).Status, MatchStatus::Ready);
    // 2-5 is still ready, so a search is needed. Playing_Or_Played counts 1-2 and 1-5, and
    // Completed counts only 1-5, so the bye matches are in neither count.
    EXPECT_TRUE(state.SearchNeeded);
    EXPECT_EQ(state.Playing_Or_Played, 2);
    EXPECT_EQ(state.Completed, 1);
    EXPECT_EQ(state.DefaultsOut, 0);

    // A default card out on the last ready match still asks for a search.
    sheet.Match(At(1, 2)).Status = MatchStatus::Finished;
    sheet.Match(At(1, 2)).Winner = WinnerNumber(1);
    sheet.Match(At(2, 5)).DefaultStatus = DefaultState::Default_Card_Printed;
    sheet.Update({}, state);
    EXPECT_TRUE(state.SearchNeeded);
    // The card on 2-5 makes DefaultsOut 1. Completed is 2 (1-2 and 1-5), and places wait for 2-5.
    EXPECT_EQ(state.DefaultsOut, 1);
    EXPECT_EQ(state.Completed, 2);
    EXPECT_FALSE(sheet.PlacesCalculated());

    // Slot 2 wins 2-5 by default. That finishes the group: no search is needed and Completed is 3,
    // while Playing_Or_Played stays 2, so a default win does not count as played.
    Enter(sheet, {2, 5, 2, {}, true});
    sheet.Update({}, state);
    EXPECT_FALSE(state.SearchNeeded);
    EXPECT_EQ(state.Completed, 3);
    EXPECT_EQ(state.Playing_Or_Played, 2);
    EXPECT_TRUE(sheet.PlacesCalculated());
    EXPECT_TRUE(sheet.All_Matches_Finished());
    EXPECT_TRUE(sheet.Group_Places_Calculated(GroupNumber(1)));
}

// ---- Places ---------------------------------------------------------------------------

struct PlacesCase {
    const char* name;
    std::vector<int> slots;
    std::vector<Result> results;
    std::vector<int> places;
    // Passed to Set_Defaulters_Place; when it is true, a squad that defaulted every match still
    // gets a place.
    bool defaultersPlace = false;
};

TEST(RRSheet, PlacesAndTheirTieBreaks) {
    const std::vector<PlacesCase> cases{
        {"no tie",
         {11, 12, 13, 14},
         {{1, 2, 1, Straight}, {1, 3, 1, Straight}, {1, 4, 1, Straight}, {2, 3, 2, Straight}, {2, 4, 2, Straight},
          {3, 4, 3, Straight}},
         {1, 2, 3, 4}},
        // 1 > 2 > 3 > 1 and all beat 4. Games among the three: slot 1 4 won 3
        // lost (4/7), slot 3 5-4 (5/9), slot 2 3-5. By difference slots 1 and
        // 3 would tie (+1 each) and slot 3 would go first on their own match.
        {"games ratio, not difference",
         {11, 12, 13, 14},
         {{1, 2, 1, {5, 5, 5}}, {2, 3, 2, {3, -5, 3, -5, 3}}, {1, 3, 3, {5, -5, 5, 5}}, {1, 4, 1, Straight},
          {2, 4, 2, Straight}, {3, 4, 3, Straight}},
         {1, 3, 2, 4}},
        // Games 4-4 each. Points: slot 1 83-95 (-12), slot 2 88-65 (+23),
        // slot 3 56-67 (-11): by ratio slot 1 is ahead of slot 3, by
        // difference behind it.
        {"points ratio, not difference",
         {11, 12, 13},
         {{1, 2, 1, {-12, 12, 12, 12}}, {2, 3, 2, {-5, 0, 0, 0}}, {1, 3, 3, {-12, 5, 5, 5}}},
         {2, 1, 3}},
        // Points: slots 1 and 2 71-65 each, slot 3 56-68. Slot 3 drops to
        // third; slots 1 and 2 start again from their own match (slot 1 won
        // it), no lot.
        {"points separate one, the other two by their own match",
         {11, 12, 13},
         {{1, 2, 1, {-12, 5, 5, 5}}, {2, 3, 2, {-9, 3, 3, 3}}, {1, 3, 3, {-3, 5, 5, 5}}},
         {1, 2, 3}},
        // Slot 4 has 5 points; slots 1, 2, 3 have 4 each (slot 2's loss by
        // default earns nothing). Among them slot 2 has 2 and drops to 4th;
        // slots 1 and 3 (3 each) start again from their own match, which slot
        // 3 won, although slot 1 has the better games ratio among the three.
        {"head-to-head separates one, the other two start again; a default loss earns nothing",
         {11, 12, 13, 14},
         {{1, 2, 1, {}, true}, {1, 3, 3, {5, -5, 5, -5, 5}}, {2, 3, 2, Straight}, {1, 4, 4, Straight},
          {3, 4, 4, Straight}, {2, 4, 2, Straight}},
         {3, 4, 2, 1}},
        // A double default is a loss by default for both: slot 1 2 points,
        // slot 2 1, slot 3 3.
        {"double default",
         {11, 12, 13},
         {{1, 2, 0, {}, true}, {1, 3, 1, Straight}, {2, 3, 3, Straight}},
         {2, 3, 1}},
        {"a squad that defaulted everything has no place",
         {11, 12, 13, 14},
         {{1, 2, 1, Straight}, {1, 3, 1, Straight}, {2, 3, 2, Straight}, {1, 4, 1, {}, true}, {2, 4, 2, {}, true},
          {3, 4, 3, {}, true}},
         {1, 2, 3, 0}},
        {"defaulters placed in a final group",
         {11, 12, 13, 14},
         {{1, 2, 1, Straight}, {1, 3, 1, Straight}, {2, 3, 2, Straight}, {1, 4, 1, {}, true}, {2, 4, 2, {}, true},
          {3, 4, 3, {}, true}},
         {1, 2, 3, 4},
         true},
        // Slot 4 was withdrawn after beating slots 2 and 3; matches against
        // it count for nobody, so slots 1 .. 3 are a cycle decided by games
        // (slot 2 4-3, slot 3 5-4, slot 1 3-5). Counting them would put slot
        // 1 first.
        {"matches against a bye count nothing",
         {11, 12, 13, -1},
         {{1, 2, 2, Straight}, {1, 3, 1, {5, -5, 5, -5, 5}}, {2, 3, 3, {5, -5, 5, 5}}, {1, 4, 1, Straight},
          {2, 4, 4, Straight}, {3, 4, 4, Straight}},
         {3, 1, 2, 0}},
        {"one squad and byes", {-1, 11, -1}, {}, {0, 1, 0}},
        {"one squad alone", {11}, {}, {1}},
        {"the loser by default of a group of two has no place", {11, 12}, {{1, 2, 1, {}, true}}, {1, 0}},
    };
    for (const PlacesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // LowestRandom would never exchange a slot, and lots must stay empty, so each case has to
        // be decided by results and tie-breaks alone.
        LowestRandom lowest;
        std::vector<Lot_Decision> lots;
        const SheetContext context{.Random = &lowest, .Lots = &lots};
        RR_Sheet sheet;
        sheet.Set_Defaulters_Place(c.defaultersPlace);
        sheet.SetUp(SheetSetUp{.Entries = int(c.slots.size())});
        for (std::size_t s = 0; s < c.slots.size(); ++s)
            sheet.SetSquad(Slot(int(s) + 1), ExtSquadNumber(c.slots[s]));
        // All results go in before the first Update, so the places come from a complete table in
        // one pass.
        for (const Result& result : c.results)
            Enter(sheet, result);
        SheetStateInfo state;
        sheet.Update(context, state);
        ASSERT_TRUE(sheet.PlacesCalculated());
        EXPECT_EQ(Places(sheet), c.places);
        EXPECT_TRUE(lots.empty());
    }
}

TEST(RRSheet, LotsShareOutThePlacesOfATieNothingElseBreaks) {
    struct Case {
        const char* name;
        std::vector<int> slots;
        std::vector<Result> results;
        // The numbers ScriptedRandom returns, in order; it fails the test if asked for more.
        std::deque<int> script;
        // The ranges the sheet must ask for: one draw for each position but the last, each running
        // from that position to the group size, even when only two of four slots are tied.
        std::vector<std::pair<int, int>> asked;
        std::vector<int> places;
        Lot_Decision lot;
    };
    const std::vector<Case> cases{
        // Everything alike in a cycle of three. The numbers 1 2 3 become
        // 2 1 3, then 2 3 1: slot 2 holds the greatest.
        {"three alike",
         {11, 12, 13},
         {{1, 2, 1, Straight}, {2, 3, 2, Straight}, {1, 3, 3, Straight}},
         {2, 3},
         {{1, 3}, {2, 3}},
         {2, 1, 3},
         {1, {1, 2, 3}}},
        // Slots 3 and 4 both lost everything else on the table and their own
        // match by a double default: alike in all, 3rd and 4th by lot. The
        // numbers 1 2 3 4 become 4 2 3 1, then 4 3 2 1: slot 3 is ahead.
        {"double default between two",
         {11, 12, 13, 14},
         {{1, 2, 1, Straight}, {1, 3, 1, Straight}, {1, 4, 1, Straight}, {2, 3, 2, Straight}, {2, 4, 2, Straight},
          {3, 4, 0, {}, true}},
         {4, 3, 3},
         {{1, 4}, {2, 4}, {3, 4}},
         {1, 2, 3, 4},
         {1, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom random(c.script);
        std::vector<Lot_Decision> lots;
        const SheetContext context{.Random = &random, .Lots = &lots};
        // The first Update inside Group runs before any result is entered, so it draws nothing
        // from the script.
        const auto sheetOwned = Group(c.slots, context);
        RR_Sheet& sheet = *sheetOwned;
        for (const Result& result : c.results)
            Enter(sheet, result);
        SheetStateInfo state;
        sheet.Update(context, state);
        EXPECT_EQ(random.asked, c.asked);
        EXPECT_EQ(Places(sheet), c.places);
        // Each case logs exactly one Lot_Decision, naming the tied slots.
        EXPECT_EQ(lots, std::vector<Lot_Decision>{c.lot});
    }
}

TEST(RRSheet, PlacesStayFixedUntilAResultIsUndone) {
    // The draws {2, 3} give places 2 1 3, as in the "three alike" case above.
    ScriptedRandom first({2, 3});
    std::vector<Lot_Decision> lots;
    // Built with an empty context; the lot is drawn only by the update that follows, once all
    // three results are in.
    const auto sheetOwned = Group({11, 12, 13});
    RR_Sheet& sheet = *sheetOwned;
    for (const Result& result : {Result{1, 2, 1, Straight}, Result{2, 3, 2, Straight}, Result{1, 3, 3, Straight}})
        Enter(sheet, result);
    SheetStateInfo state;
    sheet.Update({.Random = &first, .Lots = &lots}, state);
    ASSERT_EQ(Places(sheet), (std::vector<int>{2, 1, 3}));

    // Neither another update nor saving and loading draws again (the
    // scripted random fails the test when asked).
    ScriptedRandom none;
    const SheetContext quiet{.Random = &none, .Lots = &lots};
    // The quiet random fails the test on any call, so repeated updates, Update_And_Prune and a
    // load followed by an update must all reuse the stored places.
    sheet.Update(quiet, state);
    sheet.Update_And_Prune(quiet, state);
    RR_Sheet loaded;
    BinaryStream stream(Bytes(sheet));
    loaded.Load_From_Stream(stream);
    loaded.Update(quiet, state);
    EXPECT_EQ(Places(loaded), (std::vector<int>{2, 1, 3}));
    // Saving the loaded and updated sheet gives the same bytes, so the places decided by lot
    // survive the stream.
    EXPECT_EQ(Bytes(loaded), Bytes(sheet));
    EXPECT_EQ(lots.size(), 1u);

    // Undoing a result and entering it again draws a new lot.
    sheet.ZeroBranch(At(1, 3));
    sheet.Update(quiet, state);
    EXPECT_FALSE(sheet.PlacesCalculated());
    EXPECT_EQ(Places(sheet), (std::vector<int>{0, 0, 0}));
    Enter(sheet, {1, 3, 3, Straight});
    // With the draws {1, 2} the same results give places 3 2 1, and a second lot is logged.
    ScriptedRandom second({1, 2});
    sheet.Update({.Random = &second, .Lots = &lots}, state);
    EXPECT_EQ(Places(sheet), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(lots.size(), 2u);
}

TEST(RRSheet, OrderOfFinish) {
    // Places 1 .. 3 for squads 11, 12, 13; 14 defaulted everything.
    const auto sheetOwned = Group({11, 12, 13, 14});
    RR_Sheet& sheet = *sheetOwned;
    for (const Result& result :
         {Result{1, 2, 1, Straight}, Result{1, 3, 1, Straight}, Result{2, 3, 2, Straight}, Result{1, 4, 1, {}, true},
          Result{2, 4, 2, {}, true}, Result{3, 4, 3, {}, true}})
        Enter(sheet, result);
    SheetStateInfo state;
    // 11 is unrated, 12 rated, 13 rated with a deviation that a threshold of
    // 150 makes unrated.
    const MapSquads squads({{12, {1500, 40}}, {13, {1800, 200}}, {14, {2000, 0}}});
    // Places are 1, 2 and 3 for squads 11, 12 and 13; squad 14 has none, having defaulted
    // everything.
    sheet.Update({.Squads = &squads}, state);

    struct Case {
        bool unratedsAdvance;
        int threshold;
        std::vector<int> order;
    };
    // With unrated squads advancing, the order follows the places. Without that, rated squads come
    // first. At threshold 150 the deviation of 13 (200) counts it as unrated, giving 12, 11, 13.
    // At threshold 0 that deviation no longer makes 13 unrated, so it goes ahead of 11.
    for (const Case& c : std::vector<Case>{{true, 150, {11, 12, 13}}, {false, 150, {12, 11, 13}}, {false, 0, {12, 13, 11}}}) {
        const SheetContext context{.UnratedsAdvance = c.unratedsAdvance, .UnratedThreshold = c.threshold, .Squads = &squads};
        EXPECT_EQ(Order(sheet, context), c.order) << c.unratedsAdvance << " " << c.threshold;
    }
    Squad_Place_Array places;
    sheet.Get_Order_Of_Finish({.UnratedsAdvance = false, .UnratedThreshold = 150, .Squads = &squads}, places);
    // AdvancerID counts from 1: position 1 is squad 12, and position 4, beyond the three listed,
    // gives -1.
    EXPECT_EQ(places.AdvancerID(1), 12);
    EXPECT_EQ(places.AdvancerID(4), -1);

    // A group not yet complete has no order of finish.
    sheet.ZeroBranch(At(1, 2));
    EXPECT_TRUE(Order(sheet, {}).empty());
}

// ---- Slots ----------------------------------------------------------------------------

TEST(RRSheet, WhatTheSlotsTell) {
    const auto sheetOwned = Group({11, 12, 13, 14});
    RR_Sheet& sheet = *sheetOwned;
    // Slot 4 loses all three of its matches by default, while 1-3 is being played and 2-3 stays
    // ready.
    Enter(sheet, {1, 2, 1, Straight});
    sheet.Match(At(1, 3)).Status = MatchStatus::Playing;
    Enter(sheet, {1, 4, 1, {}, true});
    Enter(sheet, {2, 4, 2, {}, true});
    Enter(sheet, {3, 4, 3, {}, true});
    // Match 2-3 is ready.

    struct Case {
        int slot;
        bool played, called, clearable, movable, defaulted, effectivelyFree, freeAndClear;
        PlayingStatus status;
    };
    // Slot 5 lies beyond the four-slot group, yet it answers as free, clear, clearable and
    // movable.
    const std::vector<Case> cases{
        {1, true, true, false, false, false, false, false, PlayingStatus::More_To_Play},
        {2, true, true, false, false, false, false, false, PlayingStatus::More_To_Play},
        {3, false, true, false, false, false, false, false, PlayingStatus::More_To_Play},
        {4, false, false, true, true, true, true, false, PlayingStatus::AllDone},
        {5, false, false, true, true, false, true, true, PlayingStatus::AllDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const SlotCoordinate slot = Slot(c.slot);
        EXPECT_EQ(sheet.Slot_Has_Played(slot), c.played);
        EXPECT_EQ(sheet.BranchCalled(slot), c.called);
        EXPECT_EQ(sheet.Slot_Can_Be_Cleared(slot), c.clearable);
        EXPECT_EQ(sheet.Slot_Can_Be_Moved(slot), c.movable);
        EXPECT_EQ(sheet.Slot_Is_Effectively_Free(slot), c.effectivelyFree);
        EXPECT_EQ(sheet.Slot_Is_Free_And_Clear(slot), c.freeAndClear);
        // Defaults and playing status are only checked for the four slots in the group.
        if (c.slot <= 4) {
            EXPECT_EQ(sheet.Slot_Has_Defaulted(slot), c.defaulted);
            EXPECT_EQ(sheet.Slot_Playing_Status(slot), c.status);
        }
    }
    EXPECT_TRUE(sheet.Played(At(1, 2)));
    // 1-4 was won by default, so it does not count as played.
    EXPECT_FALSE(sheet.Played(At(1, 4)));
    EXPECT_TRUE(sheet.BranchCalled(At(1, 3)));
    EXPECT_FALSE(sheet.BranchCalled(At(2, 3)));
    // A default-constructed coordinate is never called.
    EXPECT_FALSE(sheet.BranchCalled(MatchCoordinate()));
    EXPECT_FALSE(sheet.Parent_Branch_Called(At(1, 2)));
    EXPECT_EQ(sheet.Squad_Playing_Status(SquadNumber(14)), PlayingStatus::AllDone);
    EXPECT_FALSE(sheet.Squad_Can_Be_Scratched(SquadNumber(11)));
    EXPECT_TRUE(sheet.Slot_Contains_Actual_Player(Slot(1)));
    EXPECT_FALSE(sheet.Slot_Contains_Actual_Player(Slot(4)));
    EXPECT_EQ(sheet.Coord_Of_Squad(SquadNumber(13)), Slot(3));
    // An unknown squad gives a coordinate that is not valid.
    EXPECT_FALSE(sheet.Coord_Of_Squad(SquadNumber(99)).Valid());
    EXPECT_EQ(sheet.CountPlayers(), 4);
    // A slot beyond the group reads P as -1, the same value a bye holds.
    EXPECT_EQ(sheet.GetSlotInfo(Slot(9)).P, -1);
}

TEST(RRSheet, WhoHasDefaulted) {
    // Slot 1's two matches decide.
    struct Case {
        const char* name;
        std::vector<int> slots;
        std::vector<Result> results;
        bool defaulted;
    };
    // Taken together, the cases give this rule: a slot has defaulted once all its matches against
    // squads are finished, it played none of them and it lost at least one by default, a double
    // default counting as a loss. A default win alone, a match still to play or byes alone leave
    // it not defaulted.
    const std::vector<Case> cases{
        {"lost both by default", {11, 12, 13}, {{1, 2, 2, {}, true}, {1, 3, 3, {}, true}}, true},
        {"lost one by default, played the other", {11, 12, 13}, {{1, 2, 2, {}, true}, {1, 3, 3, Straight}}, false},
        {"lost one by default, the other a bye", {11, 12, -1}, {{1, 2, 2, {}, true}}, true},
        {"won one by default, lost one by default", {11, 12, 13}, {{1, 2, 1, {}, true}, {1, 3, 3, {}, true}}, true},
        {"won both by default", {11, 12, 13}, {{1, 2, 1, {}, true}, {1, 3, 1, {}, true}}, false},
        {"a double default", {11, 12, -1}, {{1, 2, 0, {}, true}}, true},
        {"a default and a match still to play", {11, 12, 13}, {{1, 2, 2, {}, true}}, false},
        {"only byes", {11, -1, -1}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sheetOwned = Group(c.slots);
        RR_Sheet& sheet = *sheetOwned;
        for (const Result& result : c.results)
            Enter(sheet, result);
        EXPECT_EQ(sheet.Slot_Has_Defaulted(Slot(1)), c.defaulted);
        // Here a slot is effectively free exactly when it has defaulted, since every slot in these
        // cases holds a squad.
        EXPECT_EQ(sheet.Slot_Is_Effectively_Free(Slot(1)), c.defaulted);
        EXPECT_EQ(sheet.Determine_Activity_And_Defaults(Slot(1)).Defaulted(), c.defaulted);
    }
    // A bye has not defaulted.
    EXPECT_FALSE(Group({-1, 12})->Slot_Has_Defaulted(Slot(1)));
}

TEST(RRSheet, FreeSlotsAndFull) {
    std::vector<int> twelve;
    for (int s = 1; s <= 12; ++s)
        twelve.push_back(10 + s);
    const auto sheetOwned = Group(twelve);
    RR_Sheet& sheet = *sheetOwned;
    EXPECT_TRUE(sheet.Full());
    EXPECT_EQ(sheet.Effectively_Free_Slots(), 0);
    // FreeSlot gives the lowest free slot number, or 0 when the full twelve are taken.
    EXPECT_EQ(sheet.FreeSlot(), 0);

    sheet.SetSquad(Slot(5), ExtSquadNumber(-1));
    EXPECT_FALSE(sheet.Full());
    EXPECT_EQ(sheet.Effectively_Free_Slots(), 1);
    EXPECT_EQ(sheet.FreeSlot(), 5);
    // An advance target is never free.
    sheet.Set_Advance_Target(Slot(5), true);
    EXPECT_TRUE(sheet.Full());
    EXPECT_EQ(sheet.FreeSlot(), 0);

    // Missing slots are free; a defaulter's slot is free but not clear.
    const auto smallOwned = Group({11, 12, -1});
    RR_Sheet& small = *smallOwned;
    Enter(small, {1, 2, 1, {}, true});
    // Eleven: the bye in slot 3, the nine missing slots 4..12, and slot 2, which lost its only
    // match against a squad by default.
    EXPECT_EQ(small.Effectively_Free_Slots(), 11);
    EXPECT_EQ(small.FreeSlot(), 3);
    small.SetSquad(Slot(3), ExtSquadNumber(13));
    // With slot 3 filled, the lowest free slot is 4, beyond the group's three, and the group is
    // not Full because it can grow to twelve.
    EXPECT_EQ(small.FreeSlot(), 4);
    EXPECT_FALSE(small.Full());
}

TEST(RRSheet, GrowAndPrune) {
    struct Case {
        std::vector<std::pair<int, bool>> slots;
        int left;
    };
    // Prune drops only trailing byes that are not advance targets, and it never goes below one
    // slot. A bye before a squad, a bye that is an advance target and an unknown slot (0) all
    // stay.
    const std::vector<Case> cases{
        {{{11, false}, {-1, false}, {-1, false}}, 1},
        {{{-1, false}, {-1, false}, {-1, false}}, 1},
        {{{11, false}, {-1, true}, {-1, false}}, 2},
        {{{11, false}, {-1, false}, {12, false}, {-1, false}}, 3},
        {{{11, false}, {0, false}}, 2},
        {{{11, false}}, 1},
    };
    for (const Case& c : cases) {
        RR_Sheet sheet;
        sheet.SetUp(SheetSetUp{.Entries = int(c.slots.size())});
        for (std::size_t s = 0; s < c.slots.size(); ++s) {
            sheet.SetSquad(Slot(int(s) + 1), ExtSquadNumber(c.slots[s].first));
            sheet.Set_Advance_Target(Slot(int(s) + 1), c.slots[s].second);
        }
        sheet.Prune();
        EXPECT_EQ(sheet.Size(), c.left) << c.slots.size();
    }

    const auto sheetOwned = Group({11, 12});
    RR_Sheet& sheet = *sheetOwned;
    // Grow fills each new slot with the value it is given, here 0.
    sheet.Grow(Group_Slot_Number(4), ExtSquadNumber(0));
    EXPECT_EQ(sheet.Size(), 4);
    EXPECT_EQ(sheet.SquadValue(Slot(3)), 0);
    EXPECT_EQ(sheet.SquadValue(Slot(4)), 0);
    // The new slots made by Ensure_Slot_Exists hold -1, and asking for a slot that already exists
    // changes neither the size nor its squad.
    sheet.Ensure_Slot_Exists(Slot(6), SlotCoordinate(), {});
    EXPECT_EQ(sheet.SquadValue(Slot(6)), -1);
    sheet.Ensure_Slot_Exists(Slot(2), SlotCoordinate(), {});
    EXPECT_EQ(sheet.Size(), 6);
    EXPECT_EQ(sheet.SquadValue(Slot(2)), 12);
}

TEST(RRSheet, WhatClearsThePlaces) {
    auto complete = [] {
        // A complete group of three squads and a bye, with slot 1 first.
        auto sheetOwned = Group({11, 12, 13, -1});
        RR_Sheet& sheet = *sheetOwned;
        for (const Result& result : {Result{1, 2, 1, Straight}, Result{1, 3, 1, Straight}, Result{2, 3, 2, Straight}})
            Enter(sheet, result);
        SheetStateInfo state;
        sheet.Update({}, state);
        EXPECT_TRUE(sheet.PlacesCalculated());
        return sheetOwned;
    };
    struct Case {
        const char* name;
        std::function<void(RR_Sheet&)> change;
        bool keepsPlaces;
    };
    // Any change that alters a slot, a result or the group's size clears the places. Growing to a
    // size the group already has, pruning (which keeps this group at four, apparently because of
    // slot 4's played-out bye matches) and clearing cards with none outstanding all keep them.
    const std::vector<Case> cases{
        {"emptying a slot", [](RR_Sheet& s) { s.ZeroBranch(Slot(2)); }, false},
        {"undoing a result", [](RR_Sheet& s) { s.ZeroBranch(At(1, 2)); }, false},
        {"withdrawing a squad", [](RR_Sheet& s) { s.ScratchSlot(Slot(3)); }, false},
        {"growing", [](RR_Sheet& s) { s.Grow(Group_Slot_Number(5), ExtSquadNumber(-1)); }, false},
        {"clearing", [](RR_Sheet& s) { s.Clear(); }, false},
        {"growing within the group", [](RR_Sheet& s) { s.Grow(Group_Slot_Number(3), ExtSquadNumber(-1)); }, true},
        {"pruning", [](RR_Sheet& s) { s.Prune(); }, true},
        {"clearing cards", [](RR_Sheet& s) { s.Clear_Outstanding_Cards(); }, true},
    };
    for (const Case& c : cases) {
        const auto sheetOwned = complete();
        RR_Sheet& sheet = *sheetOwned;
        c.change(sheet);
        EXPECT_EQ(sheet.PlacesCalculated(), c.keepsPlaces) << c.name;
        EXPECT_EQ(sheet.GetSlotInfo(Slot(1)).Place_In_Group, c.keepsPlaces ? 1 : 0) << c.name;
    }
}

// ---- Undoing and withdrawing -----------------------------------------------------------

TEST(RRSheet, EmptyingAndWithdrawingASlot) {
    auto build = [] {
        auto sheetOwned = Group({11, 12, 13, 14});
        RR_Sheet& sheet = *sheetOwned;
        Enter(sheet, {1, 2, 2, {}, true});                                           // 11 defaulted to 12
        Enter(sheet, {1, 3, 1, {}, true});                                           // 13 defaulted to 11
        sheet.Match(At(1, 4)).DefaultStatus = DefaultState::Default_Card_Printed; // card out
        Enter(sheet, {2, 3, 2, Straight});
        return sheetOwned;
    };

    const auto emptiedOwned = build();
    RR_Sheet& emptied = *emptiedOwned;
    // Emptying slot 1 puts 0 in it and resets its finished matches to NotReady with no winner or
    // default. The card already printed on 1-4 becomes Need_To_Retract, and 2-3, which does not
    // involve slot 1, stays played.
    emptied.ZeroBranch(Slot(1));
    EXPECT_EQ(emptied.SquadValue(Slot(1)), 0);
    for (int c = 2; c <= 3; ++c) {
        EXPECT_EQ(emptied.Match(At(1, c)).Status, MatchStatus::NotReady);
        EXPECT_EQ(emptied.Match(At(1, c)).DefaultStatus, DefaultState::NoDefault);
        EXPECT_EQ(emptied.Match(At(1, c)).Winner, 0);
    }
    EXPECT_EQ(emptied.Match(At(1, 4)).DefaultStatus, DefaultState::Need_To_Retract);
    EXPECT_TRUE(emptied.Played(At(2, 3)));

    const auto scratchedOwned = build();
    RR_Sheet& scratched = *scratchedOwned;
    // Withdrawing slot 1 turns it into a bye (-1).
    scratched.ScratchSlot(Slot(1));
    EXPECT_EQ(scratched.SquadValue(Slot(1)), -1);
    // Each default becomes a bye win of the other squad, whoever had won it.
    for (int c = 2; c <= 3; ++c) {
        const RR_Match_Info& match = scratched.Match(At(1, c));
        EXPECT_EQ(match.Status, MatchStatus::Finished);
        EXPECT_EQ(match.DefaultStatus, DefaultState::NoDefault);
        EXPECT_EQ(match.Winner, 2);
        EXPECT_FALSE(scratched.NotBye(At(1, c)));
    }
    EXPECT_EQ(scratched.Match(At(1, 4)).DefaultStatus, DefaultState::Need_To_Retract);
    // 2-3 keeps its winner. Slot 3 lost 1-3 by default, but that match is now a bye win for it, so
    // slot 3 has no longer defaulted.
    EXPECT_EQ(scratched.Match(At(2, 3)).Winner, 1);
    EXPECT_FALSE(scratched.Slot_Has_Defaulted(Slot(3)));

    // Withdrawing through the sheet interface ends with an update: the
    // withdrawn squad's matches still to play go to its opponents.
    const auto withdrawnOwned = build();
    RR_Sheet& withdrawn = *withdrawnOwned;
    SheetStateInfo state;
    // ScratchSquad finds the slot of squad 11 and then updates, so 1-4, which was still to play,
    // goes to slot 4, and the card left on it keeps DefaultsOut at 1.
    withdrawn.ScratchSquad(SquadNumber(11), {}, state);
    EXPECT_EQ(withdrawn.Match(At(1, 4)).Winner, 2);
    EXPECT_EQ(withdrawn.Match(At(1, 4)).Status, MatchStatus::Finished);
    EXPECT_EQ(state.DefaultsOut, 1);
}

TEST(RRSheet, InsertingAndSwappingThroughTheSheetInterface) {
    const auto sheetOwned = Group({11, 12, -1});
    RR_Sheet& sheet = *sheetOwned;
    SheetStateInfo state;
    SheetInfo& any = sheet;
    // Inserting into slot 5 grows the group from three slots to five, makes the new slot 4 a bye
    // and returns what slot 5 held before, which is -1.
    EXPECT_EQ(any.InsertSquad(SquadNumber(14), Slot(5), SlotCoordinate(), {}, state), -1);
    EXPECT_EQ(sheet.Size(), 5);
    EXPECT_EQ(sheet.SquadValue(Slot(4)), -1);
    // The insert ends with an update, since 1-5 is already Ready.
    EXPECT_EQ(sheet.Match(At(1, 5)).Status, MatchStatus::Ready);

    Enter(sheet, {1, 2, 1, Straight});
    // Putting squad 15 in slot 1 returns the displaced squad 11, resets the finished match 1-2 to
    // Ready and leaves 11 nowhere on the sheet.
    EXPECT_EQ(any.InsertSquad(SquadNumber(15), Slot(1), SlotCoordinate(), {}, state), 11);
    EXPECT_EQ(sheet.SquadValue(Slot(1)), 15);
    EXPECT_EQ(sheet.Match(At(1, 2)).Status, MatchStatus::Ready);
    EXPECT_EQ(sheet.Coord_Of_Squad(SquadNumber(11)), SlotCoordinate());

    any.SwapSlots(Slot(1), Slot(5), {}, state);
    EXPECT_EQ(sheet.SquadValue(Slot(1)), 14);
    EXPECT_EQ(sheet.SquadValue(Slot(5)), 15);
}

TEST(RRSheet, PairsCardsAndClearing) {
    const auto sheetOwned = Group({11, 12, 13, -1});
    RR_Sheet& sheet = *sheetOwned;
    Enter(sheet, {1, 3, 1, {}, true});
    const MapSquads squads({{13, {1700, 0}}});
    for (const auto handling : {Unrated_Fault_Handling::CheckUnrateds, Unrated_Fault_Handling::Do_Not_Check_Unrateds}) {
        RecordingPairs pairs;
        sheet.ExtractPairs({.Squads = &squads}, handling, pairs);
        // The defaulted match and the matches against the bye are no meetings.
        EXPECT_EQ(pairs.added, (std::vector<RecordingPairs::Pair>{{11, 12, 1}, {12, 11, 1}, {12, 13, 1}, {13, 12, 1}}));
        // Faults are added only when unrated squads are checked; 13 is the only rated squad here.
        EXPECT_EQ(pairs.faults, handling == Unrated_Fault_Handling::CheckUnrateds ? 2 : 0);
    }

    // A match being played is one outstanding card and a card to retract is another; a Defaulted
    // result is not a card.
    sheet.Match(At(1, 2)).Status = MatchStatus::Playing;
    sheet.Match(At(2, 3)).DefaultStatus = DefaultState::Need_To_Retract;
    // Returns true when it cleared something and false on a second call, when nothing is left to
    // clear.
    EXPECT_TRUE(sheet.Clear_Outstanding_Cards());
    EXPECT_EQ(sheet.Match(At(1, 2)).Status, MatchStatus::Ready);
    EXPECT_EQ(sheet.Match(At(2, 3)).DefaultStatus, DefaultState::NoDefault);
    EXPECT_EQ(sheet.Match(At(1, 3)).DefaultStatus, DefaultState::Defaulted);
    EXPECT_FALSE(sheet.Clear_Outstanding_Cards());

    sheet.Set_Advance_Target(Slot(2), true);
    // Clear keeps the size of four but resets every slot, the advance target included, and every
    // match.
    sheet.Clear();
    EXPECT_EQ(sheet.Size(), 4);
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(sheet.Kernel().Slot(s), GroupSlotInfo());
    EXPECT_EQ(sheet.Match(At(1, 3)), RR_Match_Info());
}

// ---- Stream form ----------------------------------------------------------------------

TEST(RRSheet, StreamLayoutOfThreeSlots) {
    RR_Sheet sheet;
    sheet.SetUp(SheetSetUp{.Entries = 3});
    sheet.SetSquad(Slot(1), ExtSquadNumber(11));
    sheet.SetSquad(Slot(2), ExtSquadNumber(-1));
    sheet.SetSquad(Slot(3), ExtSquadNumber(300));
    sheet.Set_Advance_Target(Slot(3), true);
    RR_Match_Info& match = sheet.Match(At(1, 3));
    match.Status = MatchStatus::Finished;
    match.Winner = WinnerNumber(2);
    match.Player_Default_Status[0][0] = PlayerStatus::HereNow;
    match.Player_Default_Status[1][1] = PlayerStatus::Gone_For_Good;
    match.TimePrinted = 1.5;
    match.Score = Score({-7, 9});

    const QByteArray expected = QByteArray::fromHex(
        "03000000"                                      // three slots
        "0b000000" "00" "00"                            // 11, no target, no place
        "ffffffff" "00" "00"                            // a bye
        "2c010000" "01" "00"                            // 300, an advance target
        "01000000"                                      // column 2: one match
        "00" "00" "00" "00000000" "0000000000000000" "00000000"
        "02000000"                                      // column 3: two matches
        "03" "02" "00" "02000005" "000000000000f83f"    // 1-3: finished, won by 3
        "02000000" "f9ffffff" "09000000"                // its score
        "00" "00" "00" "00000000" "0000000000000000" "00000000"
        "00");                                          // places not final
    // Compared as hex so that a failure shows which bytes differ.
    EXPECT_EQ(Bytes(sheet).toHex(), expected.toHex());
    // Untouched, the same group is the slot list, then 1 and 2 matches of
    // 15 bytes and an empty score each, then the places byte.
    RR_Sheet fresh;
    fresh.SetUp(SheetSetUp{.Entries = 3});
    EXPECT_EQ(Bytes(fresh).size(), 4 + 3 * 6 + (4 + 19) + (4 + 2 * 19) + 1);

    RR_Sheet loaded;
    BinaryStream stream(expected);
    loaded.Load_From_Stream(stream);
    // The load must consume the whole layout and nothing more.
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(loaded.Kernel(), sheet.Kernel());
    EXPECT_EQ(Bytes(loaded), expected);
}

// A worked group: results, defaults, a bye, a time printed, an advance target,
// places final (slot 4 defaulted everything and has none).
std::unique_ptr<RR_Sheet> Worked_Group() {
    // An empty script fails the test if the update draws a lot, so the places of this group must
    // follow from results and tie-breaks.
    ScriptedRandom random;
    auto sheetOwned = Group({11, 12, 13, 14, -1});
    RR_Sheet& sheet = *sheetOwned;
    for (const Result& result : {Result{1, 2, 1, Straight}, Result{2, 3, 2, {3, -5, 3, -5, 3}},
                                 Result{1, 3, 3, Straight}, Result{1, 4, 1, {}, true}, Result{2, 4, 2, {}, true},
                                 Result{3, 4, 3, {}, true}})
        Enter(sheet, result);
    // A fractional time shows whether the stored double survives saving and loading unchanged.
    sheet.Match(At(1, 2)).TimePrinted = 46000.25;
    SheetStateInfo state;
    sheet.Update({.Random = &random}, state);
    // The advance target is set after the update and still has to go through the stream.
    sheet.Set_Advance_Target(Slot(5), true);
    return sheetOwned;
}

TEST(RRSheet, SavingLoadingAndSavingGivesTheSameBytes) {
    const auto sheetOwned = Worked_Group();
    const RR_Sheet& sheet = *sheetOwned;
    // Games among the three with 5 points: slot 3 5-3, slot 1 3-3, slot 2 3-5.
    ASSERT_EQ(Places(sheet), (std::vector<int>{2, 3, 1, 0, 0}));
    const QByteArray bytes = Bytes(sheet);
    RR_Sheet loaded;
    BinaryStream stream(bytes);
    loaded.Load_From_Stream(stream);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(Bytes(loaded), bytes);
    EXPECT_EQ(Places(loaded), Places(sheet));
    EXPECT_TRUE(loaded.PlacesCalculated());

    // Bytes after the layout are not the group's: they stay unread.
    BinaryStream longer(bytes + QByteArray("\x07\x07", 2));
    loaded.Load_From_Stream(longer);
    // Load reads only its own layout and leaves the 2 extra bytes in the stream.
    EXPECT_EQ(longer.Bytes_Left(), 2);

    // An empty group is a count of 0 and the places byte.
    RR_Sheet empty;
    EXPECT_EQ(Bytes(empty).toHex(), "0000000000");
}

TEST(RRSheet, DamagedStreamsAreRefusedAndChangeNothing) {
    const auto beforeOwned = Worked_Group();
    const RR_Sheet& before = *beforeOwned;
    const QByteArray good = Bytes(before);

    // Loads into a fresh worked group. The bytes pass only if Stream_Read_Exception is thrown and
    // the sheet still saves to the good bytes; a load that succeeds returns false.
    auto refused = [&](const QByteArray& bytes) {
        const auto sheetOwned = Worked_Group();
        RR_Sheet& sheet = *sheetOwned;
        BinaryStream stream(bytes);
        try {
            sheet.Load_From_Stream(stream);
        } catch (const Stream_Read_Exception&) {
            return Bytes(sheet) == good;
        }
        return false;
    };
    // Every truncation, from no bytes up to one byte short, must be refused.
    for (int length = 0; length < good.size(); ++length)
        EXPECT_TRUE(refused(good.left(length))) << length;

    // Offsets in the worked group: slot s at 4 + 6 (s - 1); the first column's
    // count at 34, its match's status at 38.
    auto patched = [&](int offset, const QByteArray& bytes) {
        QByteArray damaged = good;
        damaged.replace(offset, bytes.size(), bytes);
        return damaged;
    };
    // Offset 4 is slot 1's squad, 8 and 9 its target mark and place, 34 the count of column 2
    // (which holds one match), 38 that match's status, 39 and 40 the two bytes after the status,
    // and the last byte the places byte.
    const std::vector<std::pair<const char*, QByteArray>> damaged{
        {"13 slots", patched(0, QByteArray::fromHex("0d000000"))},
        {"a negative slot count", patched(0, QByteArray::fromHex("ffffffff"))},
        {"a squad below -1", patched(4, QByteArray::fromHex("feffffff"))},
        {"a target mark of 2", patched(8, QByteArray::fromHex("02"))},
        {"place 13", patched(9, QByteArray::fromHex("0d"))},
        {"a column of two where one belongs", patched(34, QByteArray::fromHex("02000000"))},
        {"a column of none", patched(34, QByteArray::fromHex("00000000"))},
        {"a match status of 4", patched(38, QByteArray::fromHex("04"))},
        {"a winner of 3", patched(39, QByteArray::fromHex("03"))},
        {"a default state of 4", patched(40, QByteArray::fromHex("04"))},
        {"a places byte of 2", patched(good.size() - 1, QByteArray::fromHex("02"))},
    };
    for (const auto& [name, bytes] : damaged)
        EXPECT_TRUE(refused(bytes)) << name;
}

} // namespace
