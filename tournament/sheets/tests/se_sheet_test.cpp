/*
 * Exercises the single-elimination sheet through small helpers. Fill sizes a bracket to its list
 * and writes the first round; Result marks a match finished and updates; Updated returns the
 * counts of an update; Contents reads a round back, with -1 for a bye and 0 for an empty slot.
 * Rounds run up to the final at round 9, so a bracket of 2^k slots starts at round 10-k, and a
 * sheet with no rounds reports round 10. Most tests build and update a sheet, change a match or
 * slot, update again and compare contents, statuses, counts or saved bytes.
 */
#include "tournament/sheets/SESheet.h"
#include "tournament/sheets/tests/Assertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Match numbers start at 1 within a round and slots are 1 or 2, so S(8, 2, 1) is the first slot of
// the second of round 8's two matches.
SlotCoordinate S(int round, int match, int slot) {
    return SlotCoord(RoundNumber(round), MatchNumber(match), SlotNumber(slot));
}
MatchCoordinate M(int round, int match) {
    return MatchCoord(RoundNumber(round), MatchNumber(match));
}

// Ratings by squad; squads not listed are unrated.
class Ratings final : public SquadData {
public:
    // The map key is the squad number and the pair holds rating, then deviation. For a squad
    // missing from the table, Rating and StDev return default-constructed values.
    Ratings(std::map<int, std::pair<int, int>> table) : table_(std::move(table)) {}
    ExtRatingNumber Rating(SquadNumber squad) const override {
        const auto it = table_.find(int(squad));
        return it == table_.end() ? ExtRatingNumber() : ExtRatingNumber(it->second.first);
    }
    Ext_St_Dev_Number StDev(SquadNumber squad) const override {
        const auto it = table_.find(int(squad));
        return it == table_.end() ? Ext_St_Dev_Number() : Ext_St_Dev_Number(it->second.second);
    }

private:
    std::map<int, std::pair<int, int>> table_;
};

// The expected meetings a sheet reports, summed by (squad, opponent).
class Pairs final : public PairRecord {
public:
    // Each call adds pPlay under the ordered key (squad, opponent). So (1, 2) and (2, 1) are
    // separate entries, and repeated reports of one pair sum into a single weight.
    void Add(SquadNumber squad, SquadNumber opponent, double pPlay) override {
        meetings[{int(squad), int(opponent)}] += pPlay;
    }
    // Faults are summed over all calls; a run that skips the unrated check expects 0 here.
    void Add_Unrated_Faults(double count) override { faults += count; }

    std::map<std::pair<int, int>, double> meetings;
    double faults = 0;
};

// A bracket whose first round holds these contents (a squad, -1 a bye, 0
// empty); its size is the number of contents.
void Fill(SE_Sheet& sheet, const std::vector<int>& firstRound) {
    // SetUp returns the bracket's capacity, which must equal the list length, so only lengths 2,
    // 4, ..., 256 work. One entry still gets the 2-slot final. ASSERT_EQ in this void helper only
    // leaves Fill, so the calling test goes on and fails later.
    SheetSetUp setUp;
    setUp.Entries = int(firstRound.size());
    ASSERT_EQ(int(sheet.SetUp(setUp)), int(firstRound.size())) << "not a bracket size";
    const int first = int(sheet.FirstRound());
    // Index i goes to match i/2 + 1, slot i%2 + 1 of the first round. In an 8-slot list, index 5
    // lands in round 7, match 3, slot 2.
    for (std::size_t i = 0; i < firstRound.size(); ++i)
        sheet.SetSquad(S(first, int(i / 2) + 1, int(i % 2) + 1), ExtSquadNumber(firstRound[i]));
}

// The contents of every slot of a round, match by match.
std::vector<int> Contents(const SE_Sheet& sheet, int round) {
    std::vector<int> contents;
    // Slots are read as match 1 slot 1, match 1 slot 2, match 2 slot 1 and so on, the same order
    // as the lists passed to Fill.
    for (int m = 1; m <= LastMatch(RoundNumber(round)); ++m)
        for (int s = 1; s <= 2; ++s)
            contents.push_back(int(sheet.SquadValue(S(round, m, s))));
    return contents;
}

// Records a result the way the desk does, then updates.
void Result(SE_Sheet& sheet, const SheetContext& context, int round, int match, int winner,
            DefaultState how = DefaultState::NoDefault) {
    // The record is edited in place and the update's counts are dropped. A winner of 0 with
    // Defaulted is how these tests enter a double default.
    SE_Match_Info& record = sheet.BracketMatch(M(round, match));
    record.Status = MatchStatus::Finished;
    record.Winner = WinnerNumber(winner);
    record.DefaultStatus = how;
    SheetStateInfo state;
    sheet.Update(context, state);
}

// Returns the state so the counting tests can read Completed, DefaultsOut and the other totals of
// this update.
SheetStateInfo Updated(SE_Sheet& sheet, const SheetContext& context = {}) {
    SheetStateInfo state;
    sheet.Update(context, state);
    return state;
}

// Serialises into a fresh stream and returns its raw bytes for byte-for-byte comparison.
QByteArray Saved(const SE_Sheet& sheet) {
    BinaryStream stream;
    sheet.Save_To_Stream(stream);
    return stream.Bytes();
}

// ---- Size and kind ------------------------------------------------------------------

TEST(SE_Sheet_Size, SetUpTakesTheSmallestBracketThatHoldsTheEntries) {
    // Each row pairs an entry count with the first round of the smallest bracket that holds it.
    // For example, 3 entries need 4 slots and start at round 8, 129 need 256 and start at round 2,
    // and 0, 1 or 2 entries all give the final alone at round 9.
    struct Case {
        int entries, firstRound;
    };
    for (const Case& c : std::vector<Case>{{0, 9}, {1, 9}, {2, 9}, {3, 8}, {4, 8}, {5, 7}, {8, 7}, {9, 6},
                                           {16, 6}, {17, 5}, {128, 3}, {129, 2}, {256, 2}}) {
        SE_Sheet sheet;
        SheetSetUp setUp;
        setUp.Entries = c.entries;
        const int capacity = int(sheet.SetUp(setUp));
        EXPECT_EQ(int(sheet.FirstRound()), c.firstRound) << c.entries << " entries";
        EXPECT_EQ(capacity, Slots_In_Round(RoundNumber(c.firstRound))) << c.entries << " entries";
        // Every match of a new bracket is cleared.
        EXPECT_EQ(Contents(sheet, c.firstRound), std::vector<int>(std::size_t(capacity), 0));
    }
    // 257 entries exceed the 256-slot limit, so SetUp trips an assertion.
    SE_Sheet sheet;
    SheetSetUp tooMany;
    tooMany.Entries = 257;
    EXPECT_EQ(Assertion_Message([&] { sheet.SetUp(tooMany); }), "Too many entries in SE_Sheet.SetUp");
}

TEST(SE_Sheet_Size, KindAnswersBeforeAnySheetExists) {
    // TheKind is reached with no sheet built. ExpectedMatches is one fewer than the entries from 1
    // up (10 entries give 9 matches); 0 entries give 0.
    const SheetKind& kind = SE_Sheet::TheKind();
    EXPECT_EQ(kind.Format(), EventFormat::PureSE);
    EXPECT_EQ(int(kind.SquadCapacity()), 256);
    EXPECT_EQ(int(kind.SquadCapacity(AdvanceNumber(2))), 256);
    for (const auto& [entries, matches] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {10, 9}, {256, 255}})
        EXPECT_EQ(int(kind.ExpectedMatches(entries)), matches) << entries;
    // Create builds a sheet that points back at this same kind object. It starts at round 10 with
    // no rounds, and with no matches it still reports that not all matches are finished.
    const std::unique_ptr<SheetInfo> created = kind.Create();
    ASSERT_NE(dynamic_cast<SE_Sheet*>(created.get()), nullptr);
    EXPECT_EQ(&created->Kind(), &kind);
    EXPECT_TRUE(created->Has_Bracket());
    EXPECT_EQ(int(created->FirstRound()), 10);
    EXPECT_FALSE(created->All_Matches_Finished());
}

TEST(SE_Sheet_Size, OnlyGroupZero) {
    SE_Sheet sheet;
    // Group 0 is the only group; setting it leaves Assertion_Message reporting no assertion, while
    // group 1 trips one.
    EXPECT_EQ(int(sheet.LastGroup()), 0);
    EXPECT_EQ(Assertion_Message([&] { sheet.Set_Last_Group(Ext_Regular_Group_Number(0)); }), "no assertion");
    EXPECT_EQ(Assertion_Message([&] { sheet.Set_Last_Group(Ext_Regular_Group_Number(1)); }),
              "Bad group number in SE_Sheet.Set_Last_Group");
}

TEST(SE_Sheet_Size, ResizingTheKernelKeepsTheRoundsThatStay) {
    // The kernel is resized directly. Marks in round 8 match 2 and round 9 match 1 show which
    // rounds survive each change of first round.
    BracketKernel kernel;
    kernel.Set_First_Round(ExtRoundNumber(8));
    kernel.RoundValue(RoundNumber(8)).ItemValue(2).Slot[0].P = ExtSquadNumber(7);
    kernel.RoundValue(RoundNumber(9)).ItemValue(1).Status = MatchStatus::Ready;

    // Moving the first round from 8 to 6 adds rounds 6 and 7 as default matches, round 6 with 8 of
    // them, and leaves the later rounds as they were.
    kernel.Set_First_Round(ExtRoundNumber(6));
    EXPECT_EQ(kernel.RoundValue(RoundNumber(6)).Count(), 8);
    EXPECT_EQ(kernel.RoundValue(RoundNumber(7)).ItemValue(4), SE_Match_Info());
    EXPECT_EQ(int(kernel.RoundValue(RoundNumber(8)).ItemValue(2).Slot[0].P), 7);
    EXPECT_EQ(kernel.RoundValue(RoundNumber(9)).ItemValue(1).Status, MatchStatus::Ready);

    kernel.Set_First_Round(ExtRoundNumber(8));
    EXPECT_EQ(int(kernel.RoundValue(RoundNumber(8)).ItemValue(2).Slot[0].P), 7);
    // Moving back to 8 drops rounds 6 and 7, so reading round 7 throws. Round 8 holds only 2
    // matches, so item 3 throws. First round 10 leaves no rounds at all.
    EXPECT_THROW(kernel.RoundValue(RoundNumber(7)), Range_Error);
    EXPECT_THROW(kernel.RoundValue(RoundNumber(8)).ItemValue(3), Range_Error);
    kernel.Set_First_Round(ExtRoundNumber(10));
    EXPECT_THROW(kernel.RoundValue(RoundNumber(9)), Range_Error);
}

// ---- Byes and advancement -----------------------------------------------------------

TEST(SE_Sheet_Update, ByesArePlayedOutToTheFinalInOnePass) {
    // Each case gives the first round and the expected contents of every later round, up to the
    // final.
    struct Case {
        std::vector<int> firstRound;
        // The contents of each later round, up to the final.
        std::vector<std::vector<int>> later;
    };
    // In the last case, match 1 holds two squads and waits, so it shows 0. Squad 3 beats its bye,
    // two byes send -1 on, and 4 beats its bye, giving {0, 3, -1, 4}. Then -1 against 4 lets 4
    // through, giving the final {0, 4}, all in one update.
    const std::vector<Case> cases{
        {{1, -1, 2, 3}, {{1, 0}}},
        {{-1, 1, 2, 3}, {{1, 0}}},
        // Two byes send a bye forward; its opponent then wins as a bye too.
        {{-1, -1, 2, -1}, {{-1, 2}}},
        {{5, -1, -1, -1, -1, -1, -1, -1}, {{5, -1, -1, -1}, {5, -1}}},
        {{-1, -1, -1, -1, -1, -1, -1, 6}, {{-1, -1, -1, 6}, {-1, 6}}},
        {{1, 2, 3, -1, -1, -1, -1, 4}, {{0, 3, -1, 4}, {0, 4}}},
    };
    for (const Case& c : cases) {
        SE_Sheet sheet;
        Fill(sheet, c.firstRound);
        const SheetStateInfo state = Updated(sheet);
        // Later round i is FirstRound + 1 + i, so in a 4-slot case index 0 is the final, round 9.
        for (std::size_t i = 0; i < c.later.size(); ++i)
            EXPECT_EQ(Contents(sheet, int(sheet.FirstRound()) + 1 + int(i)), c.later[i])
                << "round " << i << " of case starting " << c.firstRound[0];
        // Byes are never counted as completed matches.
        EXPECT_EQ(int(state.Completed), 0);
    }
}

TEST(SE_Sheet_Update, ByeWinnersAndTheFinalOfAChain) {
    SE_Sheet sheet;
    // Match 1 is two byes and match 2 is squad 2 against a bye, so the final becomes the forwarded
    // bye against squad 2.
    Fill(sheet, {-1, -1, 2, -1});
    Updated(sheet);
    // Two byes: slot 1 wins.
    EXPECT_EQ(int(sheet.WinnerValue(M(8, 1))), 1);
    EXPECT_EQ(int(sheet.WinnerValue(M(8, 2))), 1);
    // The final is won from slot 2, where squad 2 arrived from match 2.
    EXPECT_EQ(int(sheet.WinnerValue(M(9, 1))), 2);
    EXPECT_TRUE(sheet.All_Matches_Finished());
    // Byes are not placed, so squad 2 stands alone in the order of finish.
    Squad_Place_Array places;
    sheet.Get_Order_Of_Finish({}, places);
    ASSERT_EQ(places.Count(), 1);
    EXPECT_EQ(int(places.Item(0).ID), 2);
    // A final decided by a bye is finished without a default and without any games in its score.
    EXPECT_EQ(sheet.BracketMatch(M(9, 1)).DefaultStatus, DefaultState::NoDefault);
    EXPECT_EQ(sheet.BracketMatch(M(9, 1)).Score.Games(), 0);
}

TEST(SE_Sheet_Update, AdvancesOnlyIntoAnEmptySlot) {
    SE_Sheet sheet;
    Fill(sheet, {1, 2, 3, 4});
    // Squad 9 is put straight into the final's first slot. Match 1's winner, squad 2, then has
    // nowhere to go and the slot keeps 9, while match 2's winner, squad 3, fills the empty second
    // slot.
    sheet.SetSquad(S(9, 1, 1), ExtSquadNumber(9));
    Result(sheet, {}, 8, 1, 2);
    EXPECT_EQ(Contents(sheet, 9), (std::vector<int>{9, 0}));
    Result(sheet, {}, 8, 2, 1);
    EXPECT_EQ(Contents(sheet, 9), (std::vector<int>{9, 3}));
}

TEST(SE_Sheet_Update, StateCountsEveryKindOfMatch) {
    SE_Sheet sheet;
    // Sixteen slots start at round 6, and slot 8 is a bye, so match 4 is squad 7 against a bye.
    Fill(sheet, {1, 2, 3, 4, 5, 6, 7, -1, 9, 10, 11, 12, 13, 14, 15, 16});
    Updated(sheet);
    // Match 1 is marked playing, match 2 has a default card out and match 3 a card to take back.
    // None of the three has a result.
    sheet.BracketMatch(M(6, 1)).Status = MatchStatus::Playing;
    sheet.BracketMatch(M(6, 2)).DefaultStatus = DefaultState::Default_Card_Printed;
    sheet.BracketMatch(M(6, 3)).DefaultStatus = DefaultState::Need_To_Retract;
    Result(sheet, {}, 6, 5, 1);                                     // played
    Result(sheet, {}, 6, 6, 2, DefaultState::Defaulted);            // a default
    Result(sheet, {}, 6, 7, 0, DefaultState::Defaulted);            // a double default
    Result(sheet, {}, 6, 8, 1);                                     // played
    const SheetStateInfo state = Updated(sheet);
    // Playing_Or_Played counts match 1 playing and the two matches played at the table, not the
    // defaults. DefaultsOut counts the printed card and the one to retract.
    EXPECT_TRUE(state.SearchNeeded);
    EXPECT_EQ(int(state.Playing_Or_Played), 3);
    EXPECT_EQ(int(state.DefaultsOut), 2);
    // Played 2, a default 1, the double default twice; the bye of match 4 and
    // the bye win it gives in round 7 count nothing.
    EXPECT_EQ(int(state.Completed), 5);
    // Round 7 gets 7 from the bye, 9 and 12 from matches 5 and 6, -1 from the double default and
    // 15 from match 8. That -1 against 15 is then played out as a bye win, putting 15 in round 8
    // match 2 slot 2.
    EXPECT_EQ(Contents(sheet, 7), (std::vector<int>{0, 0, 0, 7, 9, 12, -1, 15}));
    EXPECT_EQ(sheet.BracketMatch(M(7, 4)).Status, MatchStatus::Finished);
    EXPECT_EQ(int(sheet.WinnerValue(M(7, 4))), 2);
    EXPECT_EQ(int(sheet.SquadValue(S(8, 2, 2))), 15);

    // Nothing ready and no card out: no search.
    SE_Sheet quiet;
    // A final of squad 1 against an empty slot is not ready and has no card, so the update asks
    // for no search.
    Fill(quiet, {1, 0});
    EXPECT_FALSE(Updated(quiet).SearchNeeded);
}

// ---- The unrated-winner rule ---------------------------------------------------------

TEST(SE_Sheet_Unrated, AnUnratedWinnerMayHaveToLetTheRatedLoserAdvance) {
    // Squad 1 rated 1500; 2 unrated; 3 rated but with a deviation of 400.
    const Ratings ratings({{1, {1500, 0}}, {3, {1200, 400}}, {4, {1300, 50}}});
    // Each case sets whether unrated squads may advance and the deviation threshold, then the
    // winner and loser, how the match was decided, and whether the loser is expected to go on.
    struct Case {
        bool unratedsAdvance;
        int threshold;
        int winner, loser;
        DefaultState how;
        bool loserAdvances;
    };
    // With UnratedsAdvance false, unrated 2 beating rated 1 at the table sends 1 on. That does not
    // happen when unrateds may advance, when 1 is the winner, or when the win came by default. At
    // threshold 401, squad 3's deviation of 400 leaves it rated and it keeps its win over 4.
    const std::vector<Case> cases{
        {false, 0, 2, 1, DefaultState::NoDefault, true},
        {true, 0, 2, 1, DefaultState::NoDefault, false},
        {false, 0, 1, 2, DefaultState::NoDefault, false},
        {false, 0, 2, 1, DefaultState::Defaulted, false},
        // Both unrated: the winner goes on.
        {false, 0, 2, 5, DefaultState::NoDefault, false},
        // A deviation at the threshold makes a rated squad count as unrated.
        {false, 400, 3, 4, DefaultState::NoDefault, true},
        {false, 401, 3, 4, DefaultState::NoDefault, false},
    };
    // Each case is played twice: as semi-final 1 of a 4-slot bracket with the winner in slot 1,
    // and as a final with the winner in slot 2, where the order of finish is read.
    for (const Case& c : cases) {
        SheetContext context;
        context.Squads = &ratings;
        context.UnratedsAdvance = c.unratedsAdvance;
        context.UnratedThreshold = c.threshold;
        SE_Sheet semi;
        Fill(semi, {c.winner, c.loser, 7, 8});
        Result(semi, context, 8, 1, 1, c.how);
        EXPECT_EQ(semi.LoserAdvanced(M(8, 1)), c.loserAdvances) << c.winner << " beats " << c.loser;
        // Whoever goes on takes the final's first slot, the one fed by match 1.
        EXPECT_EQ(int(semi.SquadValue(S(9, 1, 1))), c.loserAdvances ? c.loser : c.winner);
        // The squad held back is done; the one that went on plays on.
        EXPECT_EQ(semi.Slot_Playing_Status(S(8, 1, 1)),
                  c.loserAdvances ? PlayingStatus::AllDone : PlayingStatus::More_To_Play);
        EXPECT_EQ(semi.Slot_Playing_Status(S(8, 1, 2)),
                  c.loserAdvances ? PlayingStatus::More_To_Play : PlayingStatus::AllDone);

        SE_Sheet finalOnly;
        Fill(finalOnly, {c.loser, c.winner});
        // The winner sits in slot 2 here, hence winner 2. When the loser advances, the places swap
        // so the loser is first and the winner second, still at places 1 and 2.
        Result(finalOnly, context, 9, 1, 2, c.how);
        Squad_Place_Array places;
        finalOnly.Get_Order_Of_Finish(context, places);
        ASSERT_EQ(places.Count(), 2);
        EXPECT_EQ(int(places.Item(0).ID), c.loserAdvances ? c.loser : c.winner);
        EXPECT_EQ(int(places.Item(1).ID), c.loserAdvances ? c.winner : c.loser);
        EXPECT_EQ(int(places.Item(0).AdjustedPlace), 1);
        EXPECT_EQ(int(places.Item(1).AdjustedPlace), 2);
    }
}

TEST(SE_Sheet_Unrated, TheDecisionStaysOnceTheAdvancerIsPlaced) {
    // Only squad 1 is rated, so unrated 2 beating it under the strict context sends 1 into the
    // final.
    const Ratings ratings({{1, {1500, 0}}});
    SheetContext strict;
    strict.Squads = &ratings;
    strict.UnratedsAdvance = false;
    SE_Sheet sheet;
    Fill(sheet, {2, 1, 3, 4});
    Result(sheet, strict, 8, 1, 1);
    ASSERT_EQ(int(sheet.SquadValue(S(9, 1, 1))), 1);
    // A later update under other settings leaves the placed advancer alone.
    Updated(sheet, SheetContext());
    // LoserAdvanced still reads true after an update under a default context.
    EXPECT_TRUE(sheet.LoserAdvanced(M(8, 1)));
    EXPECT_EQ(int(sheet.SquadValue(S(9, 1, 1))), 1);
    // Unfinished, the mark does not read.
    sheet.BracketMatch(M(8, 1)).Status = MatchStatus::Ready;
    EXPECT_FALSE(sheet.LoserAdvanced(M(8, 1)));
}

// ---- Undoing ----------------------------------------------------------------------------

TEST(SE_Sheet_Undo, UndoingEmptiesWhatTheResultAdvanced) {
    // Eight squads: round 7 holds the quarter-finals, round 8 the semi-finals and round 9 the
    // final.
    SheetContext context;
    SE_Sheet sheet;
    Fill(sheet, {1, 2, 3, 4, 5, 6, 7, 8});
    Updated(sheet);
    // Quarter-final 1 goes to squad 1 and quarter-final 2 to squad 4, filling semi-final 1 and
    // making it ready.
    Result(sheet, context, 7, 1, 1);
    Result(sheet, context, 7, 2, 2);
    ASSERT_EQ(sheet.BracketMatch(M(8, 1)).Status, MatchStatus::Ready);
    // The semi-final is only ready: the quarter-final may be undone.
    EXPECT_FALSE(sheet.Parent_Branch_Called(M(7, 1)));
    // ZeroBranch empties the quarter-final's result and removes squad 1 from semi-final 1, so both
    // matches fall back to not ready. The next update finds the quarter-final with both squads and
    // makes it ready again.
    sheet.ZeroBranch(M(7, 1));
    EXPECT_EQ(sheet.BracketMatch(M(7, 1)).Status, MatchStatus::NotReady);
    EXPECT_EQ(int(sheet.WinnerValue(M(7, 1))), 0);
    EXPECT_EQ(Contents(sheet, 8), (std::vector<int>{0, 4, 0, 0}));
    EXPECT_EQ(sheet.BracketMatch(M(8, 1)).Status, MatchStatus::NotReady);
    Updated(sheet);
    EXPECT_EQ(sheet.BracketMatch(M(7, 1)).Status, MatchStatus::Ready);

    // Once the semi-final is out or played, the callers refuse the undo.
    Result(sheet, context, 7, 1, 1);
    // Marking semi-final 1 playing is what makes its feeding quarter-final count as having its
    // parent called.
    sheet.BracketMatch(M(8, 1)).Status = MatchStatus::Playing;
    EXPECT_TRUE(sheet.Parent_Branch_Called(M(7, 1)));
    // Squad 4 wins semi-final 1, 5 and 7 win the other quarter-finals, 5 wins semi-final 2 and 4
    // wins the final. The final has no match above it, so its parent is never called.
    Result(sheet, context, 8, 1, 2);
    Result(sheet, context, 7, 3, 1);
    Result(sheet, context, 7, 4, 1);
    Result(sheet, context, 8, 2, 1);
    Result(sheet, context, 9, 1, 1);
    EXPECT_TRUE(sheet.Parent_Branch_Called(M(7, 1)));
    EXPECT_FALSE(sheet.Parent_Branch_Called(M(9, 1)));

    // An undo ripples to the final.
    sheet.ZeroBranch(M(7, 2));
    EXPECT_EQ(Contents(sheet, 8), (std::vector<int>{1, 0, 5, 7}));
    EXPECT_EQ(Contents(sheet, 9), (std::vector<int>{0, 5}));
    EXPECT_EQ(sheet.BracketMatch(M(8, 1)).Status, MatchStatus::NotReady);
    EXPECT_EQ(sheet.BracketMatch(M(9, 1)).Status, MatchStatus::NotReady);
    EXPECT_EQ(sheet.BracketMatch(M(8, 2)).Status, MatchStatus::Finished);
    EXPECT_FALSE(sheet.All_Matches_Finished());
}

TEST(SE_Sheet_Undo, ZeroingASlotAndTheByesComingBack) {
    SE_Sheet sheet;
    Fill(sheet, {1, -1, 2, 3});
    // Squad 1 beats its bye in the update and goes into the final's first slot.
    Updated(sheet);
    sheet.BracketMatch(M(8, 2)).DefaultStatus = DefaultState::Default_Card_Printed;
    // Emptying squad 2's slot leaves 0 there, not a bye, and turns the printed card for match 2
    // into one to retract.
    sheet.ZeroBranch(S(8, 2, 1));
    EXPECT_EQ(Contents(sheet, 8), (std::vector<int>{1, -1, 0, 3}));
    EXPECT_EQ(sheet.BracketMatch(M(8, 2)).DefaultStatus, DefaultState::Need_To_Retract);
    // Undoing match 1 empties the final's slot. The next update plays the bye out again and puts
    // squad 1 back.
    sheet.ZeroBranch(M(8, 1));
    EXPECT_EQ(Contents(sheet, 9), (std::vector<int>{0, 0}));
    Updated(sheet);
    EXPECT_EQ(Contents(sheet, 9), (std::vector<int>{1, 0}));
    // An invalid slot changes nothing.
    sheet.ZeroBranch(SlotCoordinate());
    EXPECT_EQ(Contents(sheet, 9), (std::vector<int>{1, 0}));
}

// ---- Defaults ----------------------------------------------------------------------------

TEST(SE_Sheet_Defaults, ADoubleDefaultSendsAByeForward) {
    SE_Sheet sheet;
    Fill(sheet, {1, 2, 3, 4});
    Updated(sheet);
    // A winner of 0 by default marks both squads of match 1 as defaulted and sends a bye to the
    // final's first slot.
    Result(sheet, {}, 8, 1, 0, DefaultState::Defaulted);
    EXPECT_EQ(Contents(sheet, 9), (std::vector<int>{-1, 0}));
    EXPECT_TRUE(sheet.Slot_Has_Defaulted(S(8, 1, 1)));
    EXPECT_TRUE(sheet.Slot_Has_Defaulted(S(8, 1, 2)));
    // Squad 4 wins match 2 from slot 2 and meets that bye in the final, which is then neither
    // played nor a real match.
    Result(sheet, {}, 8, 2, 2);
    // The final is a bye for squad 4.
    EXPECT_EQ(int(sheet.WinnerValue(M(9, 1))), 2);
    EXPECT_FALSE(sheet.NotBye(M(9, 1)));
    EXPECT_FALSE(sheet.Played(M(9, 1)));
    EXPECT_TRUE(sheet.All_Matches_Finished());
    SheetStateInfo state = Updated(sheet);
    // Completed is 3: the double default counts twice, match 2 once and the bye final nothing.
    EXPECT_EQ(int(state.Completed), 3);
    Squad_Place_Array places;
    // The double defaulters are not placed, so squad 4 stands alone.
    sheet.Get_Order_Of_Finish({}, places);
    ASSERT_EQ(places.Count(), 1);
    EXPECT_EQ(int(places.Item(0).ID), 4);

    // A double default in the final leaves no order of finish.
    SE_Sheet finalOnly;
    Fill(finalOnly, {1, 2});
    Result(finalOnly, {}, 9, 1, 0, DefaultState::Defaulted);
    // The same array is passed again and comes back empty, so Get_Order_Of_Finish replaces its
    // contents rather than adding to them.
    finalOnly.Get_Order_Of_Finish({}, places);
    EXPECT_EQ(places.Count(), 0);
}

// ---- Questions about slots ------------------------------------------------------------

// Round 7 of 8 slots: 1 beat a bye; 2 beat 3 at the table; 4 won by default
// over 5; 6 and 7 are playing. Semi-final 1 is ready, 2 waits.
void Build_Questions_Sheet(SE_Sheet& sheet) {
    Fill(sheet, {1, -1, 2, 3, 4, 5, 6, 7});
    Updated(sheet);
    Result(sheet, {}, 7, 2, 1);
    Result(sheet, {}, 7, 3, 1, DefaultState::Defaulted);
    sheet.BracketMatch(M(7, 4)).Status = MatchStatus::Playing;
    // The closing update runs after match 4 is marked playing, so the questions see that status.
    Updated(sheet);
}

TEST(SE_Sheet_Questions, WhatEachSlotHasDone) {
    SE_Sheet sheet;
    Build_Questions_Sheet(sheet);
    // One row per slot lists what each query should answer. The branch and free queries are not
    // asked of the invalid coordinate.
    struct Case {
        SlotCoordinate slot;
        bool played, canBeCleared;
        PlayingStatus status;
        bool defaulted, branchCalled, effectivelyFree, freeAndClear;
    };
    const PlayingStatus more = PlayingStatus::More_To_Play;
    const PlayingStatus done = PlayingStatus::AllDone;
    // Squad 1's bye win is not a played match and its slot can still be cleared. The bye and the
    // defaulter's slot are effectively free, but only the bye is also free and clear. Slots of
    // matches played or playing are called and cannot be cleared.
    const std::vector<Case> cases{
        {S(7, 1, 1), false, true, more, false, false, false, false},
        {S(7, 1, 2), false, true, done, false, false, true, true},
        {S(7, 2, 1), true, false, more, false, true, false, false},
        {S(7, 2, 2), true, false, done, false, true, false, false},
        {S(7, 3, 1), false, true, more, false, false, false, false},
        {S(7, 3, 2), false, true, done, true, false, true, false},
        {S(7, 4, 1), false, false, more, false, true, false, false},
        {S(8, 1, 1), false, true, more, false, false, false, false},
        {S(8, 2, 2), false, true, more, false, false, false, false},
        // Beyond the final.
        {SlotCoordinate(), false, true, done, false, false, false, false},
    };
    for (const Case& c : cases) {
        const QString name = c.slot.Valid() ? c.slot.AsString(Event_ID_Number(1)) : QStringLiteral("invalid");
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(sheet.Slot_Has_Played(c.slot), c.played);
        EXPECT_EQ(sheet.Slot_Can_Be_Cleared(c.slot), c.canBeCleared);
        EXPECT_EQ(sheet.Slot_Playing_Status(c.slot), c.status);
        EXPECT_EQ(sheet.Slot_Has_Defaulted(c.slot), c.defaulted);
        if (!c.slot.Valid())
            continue;
        EXPECT_EQ(sheet.BranchCalled(c.slot), c.branchCalled);
        EXPECT_EQ(sheet.Slot_Is_Effectively_Free(c.slot), c.effectivelyFree);
        EXPECT_EQ(sheet.Slot_Is_Free_And_Clear(c.slot), c.freeAndClear);
    }
    // Invalid match coordinates report no called branch. Quarter-final 1's parent, semi-final 1,
    // is ready but not called.
    EXPECT_FALSE(sheet.BranchCalled(MatchCoordinate()));
    EXPECT_FALSE(sheet.Parent_Branch_Called(MatchCoordinate()));
    EXPECT_FALSE(sheet.Parent_Branch_Called(M(7, 1)));
    // The squads' own view goes through their first-round slots.
    EXPECT_TRUE(sheet.Squad_Has_Played(SquadNumber(3)));
    EXPECT_TRUE(sheet.Squad_Can_Be_Scratched(SquadNumber(4)));
    EXPECT_EQ(sheet.Squad_Playing_Status(SquadNumber(5)), PlayingStatus::AllDone);
    EXPECT_FALSE(sheet.Slot_Contains_Actual_Player(S(7, 3, 2)));
    EXPECT_TRUE(sheet.Slot_Contains_Actual_Player(S(7, 3, 1)));
}

TEST(SE_Sheet_Questions, RoomAndMovingAndOpponents) {
    SE_Sheet sheet;
    Build_Questions_Sheet(sheet);
    // Free slots (the bye, the defaulter) weigh 2^5, other slots of matches
    // not called 2^4.
    EXPECT_EQ(sheet.Effectively_Free_Slots(), 32 + 16 + 16 + 32);
    // With free slots left the sheet is not full, and round 7 can still be doubled.
    EXPECT_FALSE(sheet.Full());
    EXPECT_TRUE(sheet.CanDecrement());

    // A slot of a round before the first is judged where it lands.
    struct Case {
        SlotCoordinate slot;
        bool movable;
    };
    // S(6, 3, 1) lands in round 7 match 2 slot 1, squad 2's played slot, so it cannot move. S(4,
    // 16, 2) halves through round 5 match 8 and round 6 match 4 to round 7 match 2 slot 2, squad
    // 3's played slot. The empty final slot 2 can move.
    for (const Case& c : std::vector<Case>{{S(7, 1, 2), true},
                                           {S(7, 2, 1), false},
                                           {S(5, 1, 1), true},
                                           {S(6, 2, 1), true},
                                           {S(6, 3, 1), false},
                                           {S(4, 16, 2), false},
                                           {S(9, 1, 2), true}})
        EXPECT_EQ(sheet.Slot_Can_Be_Moved(c.slot), c.movable) << c.slot.AsString(Event_ID_Number(1)).toStdString();

    // Squad 1 has only beaten a bye, so its first real opponent is squad 2 in semi-final 1. The
    // defaulter's first opponent is squad 4 in its own match.
    EXPECT_EQ(sheet.Try_To_Find_First_Opponent(S(7, 1, 1)), S(8, 1, 2));
    EXPECT_EQ(sheet.Try_To_Find_First_Opponent(S(7, 3, 2)), S(7, 3, 1));
    // A squad's coordinate is its first-round slot; a squad not on the sheet gives an invalid
    // coordinate.
    EXPECT_EQ(sheet.Coord_Of_Squad(SquadNumber(5)), S(7, 3, 2));
    EXPECT_FALSE(sheet.Coord_Of_Squad(SquadNumber(99)).Valid());

    // A bye chain to the final leaves no opponent at all.
    SE_Sheet alone;
    // Squad 8 beats a bye, two byes send a bye on, and the final is 8 against that bye, so no real
    // opponent is ever reached.
    Fill(alone, {8, -1, -1, -1});
    Updated(alone);
    EXPECT_FALSE(alone.Try_To_Find_First_Opponent(S(8, 1, 1)).Valid());
}

TEST(SE_Sheet_Questions, FullAndFreeSlotCountsAtTheEdges) {
    struct Case {
        std::vector<int> firstRound;
        bool playAll;
        bool full;
        int freeSlots;
    };
    // all256 holds squads 1 to 256; one256 turns the last into a bye, leaving exactly one free
    // slot.
    std::vector<int> all256(256);
    for (int i = 0; i < 256; ++i)
        all256[std::size_t(i)] = i + 1;
    std::vector<int> one256 = all256;
    one256[255] = -1;
    const std::vector<Case> cases{
        // A final of two squads not yet called: each slot weighs 2^6, a free
        // one 2^7.
        {{1, 2}, false, false, 128},
        {{1, -1}, false, false, 64 + 128},
        // Every first-round match called and no free slot.
        {{1, 2, 3, 4}, true, true, 0},
        // The largest bracket is full as soon as no slot is free; its slots
        // weigh 1 and 2^-1 (nothing).
        {all256, false, true, 0},
        {one256, false, false, 1},
    };
    for (const Case& c : cases) {
        SE_Sheet sheet;
        Fill(sheet, c.firstRound);
        Updated(sheet);
        // For the played case, every first-round match is finished with slot 1 winning, so no
        // first-round slot is free or uncalled.
        if (c.playAll)
            for (int m = 1; m <= LastMatch(RoundNumber(int(sheet.FirstRound()))); ++m)
                Result(sheet, {}, int(sheet.FirstRound()), m, 1);
        EXPECT_EQ(sheet.Full(), c.full) << c.firstRound.size();
        EXPECT_EQ(sheet.Effectively_Free_Slots(), c.freeSlots) << c.firstRound.size();
    }
}

TEST(SE_Sheet_Questions, FreeSlotPrefersTheOuterSlot) {
    SE_Sheet sheet;
    // Matches 1 and 2 are both byes, match 3 is squad 3 against a bye, and match 4 holds two
    // squads.
    Fill(sheet, {-1, -1, -1, -1, 3, -1, 4, 5});
    // With both slots free, match 1 gives slot 1 and match 2 slot 2. Match 3 has only slot 2 free;
    // match 4 has none and trips the assertion.
    EXPECT_EQ(sheet.FreeSlot(MatchNumber(1)), S(7, 1, 1));
    EXPECT_EQ(sheet.FreeSlot(MatchNumber(2)), S(7, 2, 2));
    EXPECT_EQ(sheet.FreeSlot(MatchNumber(3)), S(7, 3, 2));
    EXPECT_EQ(Assertion_Message([&] { sheet.FreeSlot(MatchNumber(4)); }), "No free slot in SE_Sheet.FreeSlot");
    // A target is never free.
    sheet.Set_Advance_Target(S(7, 1, 1), true);
    EXPECT_EQ(sheet.FreeSlot(MatchNumber(1)), S(7, 1, 2));
}

TEST(SE_Sheet_Questions, CardsAndClearing) {
    SE_Sheet sheet;
    Build_Questions_Sheet(sheet);
    // The first call finds match 4 playing, sets it back to ready and returns true. A second call
    // has nothing left to clear and returns false.
    EXPECT_TRUE(sheet.Clear_Outstanding_Cards());
    EXPECT_EQ(sheet.BracketMatch(M(7, 4)).Status, MatchStatus::Ready);
    EXPECT_FALSE(sheet.Clear_Outstanding_Cards());
    // A card waiting to be retracted is also cleared, back to no default.
    sheet.BracketMatch(M(8, 1)).DefaultStatus = DefaultState::Need_To_Retract;
    EXPECT_TRUE(sheet.Clear_Outstanding_Cards());
    EXPECT_EQ(sheet.BracketMatch(M(8, 1)).DefaultStatus, DefaultState::NoDefault);

    // Clear resets every match of rounds 7 to 9 to a default record but keeps the first round at
    // 7.
    sheet.Clear();
    for (int r = 7; r <= 9; ++r)
        for (int m = 1; m <= LastMatch(RoundNumber(r)); ++m)
            EXPECT_EQ(sheet.BracketMatch(M(r, m)), SE_Match_Info());
    EXPECT_EQ(int(sheet.FirstRound()), 7);
}

// ---- Withdrawing ---------------------------------------------------------------------------

TEST(SE_Sheet_Withdraw, AWithdrawalBeforeTheMatchLeavesAByeWin) {
    SE_Sheet sheet;
    Fill(sheet, {1, 2, 3, 4});
    Updated(sheet);
    sheet.BracketMatch(M(8, 1)).DefaultStatus = DefaultState::Default_Card_Printed;
    SheetStateInfo state;
    // Squad 2's slot becomes a bye, so squad 1 wins match 1 by bye and goes into the final.
    sheet.ScratchSquad(SquadNumber(2), {}, state);
    EXPECT_EQ(int(sheet.SquadValue(S(8, 1, 2))), -1);
    EXPECT_EQ(int(sheet.WinnerValue(M(8, 1))), 1);
    EXPECT_EQ(int(sheet.SquadValue(S(9, 1, 1))), 1);
    // The default card printed for it must come back.
    EXPECT_EQ(sheet.BracketMatch(M(8, 1)).DefaultStatus, DefaultState::Need_To_Retract);
    // DefaultsOut counts the card to retract, while Completed stays 0 because a bye win is not a
    // completed match.
    EXPECT_EQ(int(state.DefaultsOut), 1);
    EXPECT_EQ(int(state.Completed), 0);
}

TEST(SE_Sheet_Withdraw, TheWithdrawnSquadsPlaceIsCarriedOn) {
    struct Case {
        const char* name;
        std::vector<int> firstRound;
        // Results before the withdrawal: round, match, winner, how.
        std::vector<std::tuple<int, int, int, DefaultState>> results;
        int withdrawn;
        // The rounds after the first, after the withdrawal and an update.
        std::vector<std::vector<int>> later;
        // The winner and default state of each listed match afterwards.
        std::vector<std::tuple<int, int, int, DefaultState>> matches;
    };
    // In the last row, squad 1 had beaten 2 and then 3 by default. When 1 withdraws, 2 takes its
    // place, but 2 had defaulted and so had 3, so semi-final 1 becomes a double default and sends
    // a bye to the final.
    const DefaultState none = DefaultState::NoDefault;
    const DefaultState def = DefaultState::Defaulted;
    // In the second row, 1 had beaten 2 by default and 3 had beaten 4. With 1 withdrawn,
    // quarter-final 1 goes to squad 2 with no default and 2 moves into semi-final 1. Since 2 had
    // defaulted, 3 then wins that semi-final by default and waits alone in the final.
    const std::vector<Case> cases{
        {"through a bye: the bye moves on",
         {1, -1, 2, 3},
         {},
         1,
         {{-1, 0}},
         {{8, 1, 1, none}}},
        {"into a squad that then wins by default",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {{7, 1, 1, def}, {7, 2, 1, none}},
         1,
         {{2, 3, 0, 0}, {3, 0}},
         {{7, 1, 2, none}, {8, 1, 2, def}}},
        {"stopping at an empty slot",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {{7, 1, 1, def}},
         1,
         {{2, 0, 0, 0}, {0, 0}},
         {{7, 1, 2, none}}},
        {"past a bye, stopping at the empty final slot",
         {1, 2, -1, -1, 5, 6, 7, 8},
         {{7, 1, 1, def}},
         1,
         {{2, -1, 0, 0}, {2, 0}},
         {{7, 1, 2, none}, {8, 1, 1, none}}},
        {"after a double default the other squad takes the bye's place",
         {1, 2, 3, 4},
         {{8, 1, 0, def}, {8, 2, 1, none}},
         2,
         {{1, 3}},
         {{8, 1, 1, none}, {9, 1, 2, def}}},
        {"in the final",
         {1, 2},
         {{9, 1, 1, def}},
         1,
         {},
         {{9, 1, 2, none}}},
        {"after losing by default: the winner keeps it as a bye",
         {1, 2, 3, 4},
         {{8, 1, 2, def}},
         1,
         {{2, 0}},
         {{8, 1, 2, none}}},
        {"the withdrawn squad had beaten a defaulter again: both defaulted",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {{7, 1, 1, def}, {7, 2, 1, none}, {8, 1, 1, def}},
         1,
         {{2, 3, 0, 0}, {-1, 0}},
         {{7, 1, 2, none}, {8, 1, 0, def}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SE_Sheet sheet;
        Fill(sheet, c.firstRound);
        Updated(sheet);
        for (const auto& [round, match, winner, how] : c.results)
            Result(sheet, {}, round, match, winner, how);
        // The withdrawn squad is found by its first-round slot, which must still be clearable
        // before ScratchSlot. The update after it carries the squad's place on.
        const SlotCoordinate slot = sheet.Coord_Of_Squad(SquadNumber(c.withdrawn));
        ASSERT_TRUE(sheet.Slot_Can_Be_Cleared(slot));
        sheet.ScratchSlot(slot);
        Updated(sheet);
        for (std::size_t i = 0; i < c.later.size(); ++i)
            EXPECT_EQ(Contents(sheet, int(sheet.FirstRound()) + 1 + int(i)), c.later[i]) << "round " << i;
        for (const auto& [round, match, winner, how] : c.matches) {
            EXPECT_EQ(sheet.BracketMatch(M(round, match)).Status, MatchStatus::Finished) << round << " " << match;
            EXPECT_EQ(int(sheet.WinnerValue(M(round, match))), winner) << round << " " << match;
            EXPECT_EQ(sheet.BracketMatch(M(round, match)).DefaultStatus, how) << round << " " << match;
        }
        // The withdrawn squad never played: only the results entered as
        // played count as played.
        std::set<std::pair<int, int>> played;
        for (const auto& [round, match, winner, how] : c.results)
            if (how == none)
                played.insert({round, match});
        // Every match from the first round to the final is checked, including byes and defaults,
        // which must all read as not played.
        for (int r = int(sheet.FirstRound()); r <= 9; ++r)
            for (int m = 1; m <= LastMatch(RoundNumber(r)); ++m)
                EXPECT_EQ(sheet.Played(M(r, m)), played.count({r, m}) == 1) << "round " << r << " match " << m;
    }
}

// ---- Growing and shrinking ----------------------------------------------------------------

TEST(SE_Sheet_Resize, DoublingGivesEverySquadAByeIntoItsOldPlace) {
    SE_Sheet sheet;
    Fill(sheet, {1, 2, 3, 4});
    // A target on the last slot of round 8 shows that doubling carries it to the matching slot of
    // the new round.
    sheet.Set_Advance_Target(S(8, 2, 2), true);
    Updated(sheet);
    // Doubling moves the first round to 7 and gives each squad a new match against a bye, with the
    // squad in that match's preferred slot (1 in match 1 slot 1, 2 in match 2 slot 2) and the
    // match finished with it as winner.
    sheet.Decrement_First_Round();
    EXPECT_EQ(int(sheet.FirstRound()), 7);
    EXPECT_EQ(Contents(sheet, 7), (std::vector<int>{1, -1, -1, 2, 3, -1, -1, 4}));
    for (int m = 1; m <= 4; ++m) {
        const SE_Match_Info& match = sheet.BracketMatch(M(7, m));
        EXPECT_EQ(match.Status, MatchStatus::Finished);
        EXPECT_EQ(int(match.Winner), int(PreferredSlot(MatchNumber(m))));
    }
    // The target sat on squad 4's slot in round 8 and now sits on squad 4's new slot, round 7
    // match 4 slot 2.
    EXPECT_TRUE(sheet.Advance_Target_Value(S(7, 4, 2)));
    // Round 8 already holds the squads, so the update after doubling leaves it unchanged and
    // completes nothing.
    EXPECT_EQ(Contents(sheet, 8), (std::vector<int>{1, 2, 3, 4}));
    const SheetStateInfo state = Updated(sheet);
    EXPECT_EQ(Contents(sheet, 8), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(int(state.Completed), 0);

    // Dropping round 7 again restores the 4-slot bracket with its squads.
    sheet.Increment_First_Round();
    EXPECT_EQ(int(sheet.FirstRound()), 8);
    EXPECT_EQ(Contents(sheet, 8), (std::vector<int>{1, 2, 3, 4}));

    SE_Sheet largest;
    Fill(largest, std::vector<int>(256, -1));
    // Round 2 is the largest first round and cannot be doubled; round 9, the final alone, cannot
    // be dropped.
    EXPECT_FALSE(largest.CanDecrement());
    EXPECT_EQ(Assertion_Message([&] { largest.Decrement_First_Round(); }),
              "First round 2 cannot be doubled in SE_Sheet.Decrement_First_Round");
    SE_Sheet finalOnly;
    Fill(finalOnly, {1, 2});
    EXPECT_EQ(Assertion_Message([&] { finalOnly.Increment_First_Round(); }),
              "First round 9 cannot be dropped in SE_Sheet.Increment_First_Round");
}

TEST(SE_Sheet_Resize, EnsureSlotExistsAndMakingRoom) {
    SE_Sheet sheet;
    Fill(sheet, {1, 2, 3, 4});
    Updated(sheet);
    // Asking for round 6 match 5 slot 1 doubles the bracket twice. Squad 1 goes from round 8 match
    // 1 slot 1 to round 6 match 1 slot 1, and squad 4 from round 8 match 2 slot 2 to round 6 match
    // 8 slot 2.
    sheet.Ensure_Slot_Exists(S(6, 5, 1), SlotCoordinate(), {});
    EXPECT_EQ(int(sheet.FirstRound()), 6);
    EXPECT_EQ(int(sheet.SquadValue(S(6, 1, 1))), 1);
    EXPECT_EQ(int(sheet.SquadValue(S(6, 8, 2))), 4);
    // A slot that already exists changes nothing.
    sheet.Ensure_Slot_Exists(S(8, 1, 1), SlotCoordinate(), {});
    EXPECT_EQ(int(sheet.FirstRound()), 6);
    SE_Sheet empty;
    // On a sheet with no rounds, the bracket is created down to round 8 and the match asked for is
    // a default record.
    empty.Ensure_Slot_Exists(S(8, 2, 1), SlotCoordinate(), {});
    EXPECT_EQ(int(empty.FirstRound()), 8);
    EXPECT_EQ(empty.BracketMatch(M(8, 2)), SE_Match_Info());

    // A full first round of uncalled matches doubles to make room for one more.
    SE_Sheet full;
    Fill(full, {1, 2, 3, 4});
    Updated(full);
    // FreeSlot(1) after doubling is the bye slot beside squad 1 in round 7 match 1.
    full.Adjust_First_Round_To_Make_Room();
    EXPECT_EQ(int(full.FirstRound()), 7);
    SheetStateInfo state;
    // Squad 5 in that slot turns match 7.1 into a real match. Squad 1 is taken back out of round 8
    // and the match becomes ready.
    EXPECT_EQ(int(full.InsertSquad(SquadNumber(5), full.FreeSlot(MatchNumber(1)), SlotCoordinate(), {}, state)), -1);
    EXPECT_EQ(Contents(full, 7), (std::vector<int>{1, 5, -1, 2, 3, -1, -1, 4}));
    EXPECT_EQ(Contents(full, 8), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(full.BracketMatch(M(7, 1)).Status, MatchStatus::Ready);
    EXPECT_EQ(int(full.FirstRound()), 7);
}

TEST(SE_Sheet_Resize, InsertingIntoAFreeSlotReplaysTheBranch) {
    SE_Sheet sheet;
    Fill(sheet, {1, -1, 2, 3});
    Updated(sheet);
    SheetStateInfo state;
    // After the update, squad 1 had beaten its bye into the final. Putting 9 into the bye's slot
    // empties the final slot again and makes match 1 ready.
    EXPECT_EQ(int(sheet.InsertSquad(SquadNumber(9), S(8, 1, 2), SlotCoordinate(), {}, state)), -1);
    EXPECT_EQ(Contents(sheet, 8), (std::vector<int>{1, 9, 2, 3}));
    EXPECT_EQ(Contents(sheet, 9), (std::vector<int>{0, 0}));
    EXPECT_EQ(sheet.BracketMatch(M(8, 1)).Status, MatchStatus::Ready);
}

TEST(SE_Sheet_Resize, PruneDropsRoundsOfByes) {
    struct Case {
        std::vector<int> firstRound;
        // Slots marked as awaiting group advancers (their content stays 0).
        std::vector<SlotCoordinate> targets;
        int firstRoundAfter;
    };
    // In these cases a first round is dropped when none of its matches holds two squads or two
    // targets, repeatedly and never past the final. For example, four squads each against a bye
    // drop to round 8, and with two byes per pair round 8 goes too.
    const std::vector<Case> cases{
        {{1, -1, 2, -1, 3, -1, 4, -1}, {}, 8},
        {{1, -1, -1, -1, 2, -1, -1, -1}, {}, 9},
        {{1, -1, 2, 3}, {}, 8},
        {{1, 2}, {}, 9},
        // A match of two targets is kept; a lone target against a bye is not.
        {{0, 0, -1, -1, 1, -1, 2, -1}, {S(7, 1, 1), S(7, 1, 2)}, 7},
        {{0, -1, 1, -1, 2, -1, 3, -1}, {S(7, 1, 1)}, 8},
    };
    for (const Case& c : cases) {
        SE_Sheet sheet;
        Fill(sheet, c.firstRound);
        for (const SlotCoordinate& target : c.targets)
            sheet.Set_Advance_Target(target, true);
        SheetStateInfo state;
        // Update_And_Prune updates and drops rounds in one call.
        sheet.Update_And_Prune({}, state);
        EXPECT_EQ(int(sheet.FirstRound()), c.firstRoundAfter) << c.firstRound.size() << " " << c.firstRound[1];
    }
}

TEST(SE_Sheet_Resize, SlotsOfDroppedRoundsAreFoundAgain) {
    SE_Sheet sheet;
    Fill(sheet, {0, -1, 1, -1, 2, -1, 3, -1});
    // The target at round 7 match 1 slot 1 faces a bye, so pruning drops round 7 and leaves the
    // target's place in round 8.
    sheet.Set_Advance_Target(S(7, 1, 1), true);
    SheetStateInfo state;
    sheet.Update_And_Prune({}, state);
    ASSERT_EQ(int(sheet.FirstRound()), 8);
    // ExistingCoord follows a dropped slot to the slot it feeds in the first remaining round.
    // Round 7 match 4 slot 2 goes to round 8 match 2 slot 2, round 6 match 1 slot 1 reaches round
    // 8 match 1 slot 1, and the final maps to itself.
    EXPECT_EQ(sheet.ExistingCoord(S(7, 1, 1)), S(8, 1, 1));
    EXPECT_EQ(sheet.ExistingCoord(S(6, 1, 1)), S(8, 1, 1));
    EXPECT_EQ(sheet.ExistingCoord(S(7, 4, 2)), S(8, 2, 2));
    EXPECT_EQ(sheet.ExistingCoord(S(9, 1, 2)), S(9, 1, 2));
    // GetSlotInfo still answers for the dropped round with its old contents: squad 2 in match 3
    // slot 1 with no group place, and the bye beside it with no target mark.
    const SheetSlotInfo outer = sheet.GetSlotInfo(S(7, 3, 1));
    EXPECT_EQ(int(outer.P), 2);
    EXPECT_EQ(int(outer.Place_In_Group), 0);
    EXPECT_EQ(int(sheet.GetSlotInfo(S(7, 3, 2)).P), -1);
    EXPECT_FALSE(sheet.GetSlotInfo(S(7, 3, 2)).Target);
    EXPECT_EQ(int(sheet.GetSlotInfo(S(8, 2, 2)).P), 3);
    // Placing the advancer through the existing slot.
    sheet.SetSquad(sheet.ExistingCoord(S(7, 1, 1)), ExtSquadNumber(9));
    Updated(sheet);
    EXPECT_EQ(sheet.BracketMatch(M(8, 1)).Status, MatchStatus::Ready);

    SE_Sheet none;
    // A sheet with no rounds has no first round to map to, so ExistingCoord trips an assertion.
    EXPECT_EQ(Assertion_Message([&] { none.ExistingCoord(S(8, 1, 1)); }),
              "Result round less than FirstRound in SE_Sheet.ExistingCoord");
}

// ---- Expected meetings for the draw -----------------------------------------------------------

TEST(SE_Sheet_Pairs, FirstOpponentsAndWeightedFeeders) {
    // 4 and 6 unrated.
    const Ratings ratings({{1, {2000, 0}}, {2, {1800, 0}}, {3, {1500, 0}}, {5, {1600, 0}}});
    SE_Sheet sheet;
    // Round 7 pairs 1 with 2 and 4 with 5, while 3 and 6 beat byes into round 8. There 3 faces the
    // winner of 1 and 2, and 6 the winner of 4 and 5.
    Fill(sheet, {1, 2, 3, -1, 4, 5, 6, -1});
    Updated(sheet);
    // p12 is the weight for rated 1 beating rated 2, a logistic of their 200-point gap that comes
    // to about 0.95. So 3 meets 1 with weight p12 and 2 with the rest.
    const double p12 = 1.0 / (1.0 + std::exp((1800 - 2000) * 0.0148540595817432));
    struct Case {
        bool unratedsAdvance;
        double p45;
    };
    // With unrated 4 against rated 5, 6 is expected to meet only 5 when unrateds may not advance,
    // and each of them with weight one half when they may.
    for (const Case& c : std::vector<Case>{{false, 0.0}, {true, 0.5}}) {
        SheetContext context;
        context.Squads = &ratings;
        context.UnratedsAdvance = c.unratedsAdvance;
        Pairs pairs;
        // Each run reports into a fresh Pairs, so weights from the two contexts never mix. The
        // squads of each first match are reported both ways with weight 1.
        sheet.ExtractPairs(context, Unrated_Fault_Handling::CheckUnrateds, pairs);
        const std::map<std::pair<int, int>, double> expected{
            {{1, 2}, 1.0}, {{2, 1}, 1.0}, {{3, 1}, p12},        {{3, 2}, 1.0 - p12},
            {{4, 5}, 1.0}, {{5, 4}, 1.0}, {{6, 4}, c.p45}, {{6, 5}, 1.0 - c.p45},
        };
        ASSERT_EQ(pairs.meetings.size(), expected.size());
        for (const auto& [pair, weight] : expected)
            EXPECT_NEAR(pairs.meetings[pair], weight, 1e-12) << pair.first << " meets " << pair.second;
        EXPECT_EQ(pairs.faults, 0);
    }
}

TEST(SE_Sheet_Pairs, UnratedFaultsSingleFeedersAndDefaulters) {
    struct Case {
        std::vector<int> firstRound;
        std::vector<SlotCoordinate> targets;
        Unrated_Fault_Handling handling;
        std::map<std::pair<int, int>, double> meetings;
        double faults;
    };
    const auto check = Unrated_Fault_Handling::CheckUnrateds;
    const auto skip = Unrated_Fault_Handling::Do_Not_Check_Unrateds;
    const std::vector<Case> cases{
        // All unrated: the pair of the first match counts a fault each way,
        // the squad facing both of them one more.
        {{7, 8, 9, -1}, {}, check, {{{7, 8}, 1}, {{8, 7}, 1}, {{9, 7}, 0.5}, {{9, 8}, 0.5}}, 3},
        {{7, 8, 9, -1}, {}, skip, {{{7, 8}, 1}, {{8, 7}, 1}, {{9, 7}, 0.5}, {{9, 8}, 0.5}}, 0},
        // The feeding match waits for a group advancer: its one squad counts half.
        {{0, 13, 14, -1}, {S(8, 1, 1)}, check, {{{14, 13}, 0.5}}, 0},
        // A bye chain straight into the final meets the squad already there.
        {{10, -1, 11, -1}, {}, check, {{{10, 11}, 1}, {{11, 10}, 1}}, 2},
    };
    // Each case updates first so bye wins reach round 8, then reads pairs under a default context.
    // The bracket with the check skipped gives the same weights but no faults, and the bye chain
    // into the final counts one fault per squad.
    for (const Case& c : cases) {
        SE_Sheet sheet;
        Fill(sheet, c.firstRound);
        for (const SlotCoordinate& target : c.targets)
            sheet.Set_Advance_Target(target, true);
        Updated(sheet);
        Pairs pairs;
        sheet.ExtractPairs({}, c.handling, pairs);
        EXPECT_EQ(pairs.meetings, c.meetings) << c.firstRound[0];
        EXPECT_EQ(pairs.faults, c.faults) << c.firstRound[0];
    }

    // A squad that lost by default is no longer expected to meet anybody; its
    // opponent goes on to meet the next one.
    const Ratings ratings({{1, {1000, 0}}, {2, {1000, 0}}, {3, {1000, 0}}, {4, {1000, 0}}});
    SheetContext context;
    context.Squads = &ratings;
    SE_Sheet sheet;
    Fill(sheet, {1, 2, 3, 4});
    Updated(sheet);
    // Squad 1 beats 2 by default, so 2 drops out of the expected meetings. With equal ratings, 1
    // meets 3 and 4 with weight one half each, while 3 and 4 meet each other with weight 1.
    Result(sheet, context, 8, 1, 1, DefaultState::Defaulted);
    Pairs pairs;
    sheet.ExtractPairs(context, check, pairs);
    const std::map<std::pair<int, int>, double> expected{
        {{1, 3}, 0.5}, {{1, 4}, 0.5}, {{3, 4}, 1}, {{4, 3}, 1}};
    ASSERT_EQ(pairs.meetings.size(), expected.size());
    for (const auto& [pair, weight] : expected)
        EXPECT_NEAR(pairs.meetings[pair], weight, 1e-12) << pair.first << " meets " << pair.second;
}

// ---- Stream form -----------------------------------------------------------------------------

// The 4-slot bracket of squads 1, 2, 3 and a bye after an update, with the
// final's upper slot awaiting a group advancer.
void Build_Stream_Sheet(SE_Sheet& sheet) {
    Fill(sheet, {1, 2, 3, -1});
    sheet.Set_Advance_Target(S(9, 1, 1), true);
    Updated(sheet);
}

// Each match takes 30 bytes: status, winner and default state one byte each, four presence bytes,
// an eight-byte time, a four-byte score, each slot's four-byte squad and one-byte target mark, and
// a one-byte loser mark. Integers are little-endian, so 08000000 is 8 and ffffffff is -1.
QByteArray Expected_Stream_Bytes() {
    const QByteArray match81 = QByteArray::fromHex("01" "00" "00" "00000000" "0000000000000000" "00000000"
                                                   "01000000" "00" "02000000" "00" "00");
    const QByteArray match82 = QByteArray::fromHex("03" "01" "00" "00000000" "0000000000000000" "00000000"
                                                   "03000000" "00" "ffffffff" "00" "00");
    const QByteArray theFinal = QByteArray::fromHex("00" "00" "00" "00000000" "0000000000000000" "00000000"
                                                 "00000000" "01" "03000000" "00" "00");
    // The stream holds the first round, then for each round its match count followed by its
    // matches: round 8 with two, and the final with one.
    return QByteArray::fromHex("08000000") + QByteArray::fromHex("02000000") + match81 + match82 +
           QByteArray::fromHex("01000000") + theFinal;
}

TEST(SE_Sheet_Stream, FourSlotBracketBytes) {
    SE_Sheet sheet;
    Build_Stream_Sheet(sheet);
    const QByteArray bytes = Saved(sheet);
    // A 4-byte first round, two 4-byte round counts and three 30-byte matches make 102 bytes.
    EXPECT_EQ(bytes.size(), 4 + 4 + 30 + 30 + 4 + 30);
    EXPECT_EQ(bytes.toHex().toStdString(), Expected_Stream_Bytes().toHex().toStdString());
}

TEST(SE_Sheet_Stream, SaveLoadSaveGivesTheSameBytes) {
    SE_Sheet sheet;
    Build_Questions_Sheet(sheet);
    // Fields no update writes are set by hand (a score of -100, a print time, a presence mark, a
    // loser mark and another target) so the round trip covers them.
    SE_Match_Info& played = sheet.BracketMatch(M(7, 2));
    played.Score.Set_Last_Game(ExtGameNumber(3));
    played.Score.SetScore(1, ScoreNumber(9));
    played.Score.SetScore(2, ScoreNumber(-100));
    played.Score.SetScore(3, ScoreNumber(7));
    played.TimePrinted = 46000.5;
    played.Player_Default_Status[1][0] = PlayerStatus::HereNow;
    played.Private_Loser_Advanced = true;
    sheet.Set_Advance_Target(S(8, 2, 2), true);
    const QByteArray first = Saved(sheet);

    SE_Sheet loaded;
    BinaryStream stream(first);
    loaded.Load_From_Stream(stream);
    // Loading must consume the whole stream and rebuild an equal kernel, and saving that again
    // must give the same bytes.
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(loaded.Bracket, sheet.Bracket);
    EXPECT_EQ(Saved(loaded), first);

    // A bracket with no rounds is the round number alone.
    SE_Sheet empty;
    // A sheet with no rounds saves as first round 10 alone. Loading it over a filled sheet leaves
    // round 10, so a load replaces what was there.
    EXPECT_EQ(Saved(empty).toHex().toStdString(), "0a000000");
    BinaryStream emptyStream(Saved(empty));
    loaded.Load_From_Stream(emptyStream);
    EXPECT_EQ(int(loaded.FirstRound()), 10);
}

TEST(SE_Sheet_Stream, ATruncatedStreamIsRefusedAndChangesNothing) {
    SE_Sheet source;
    Build_Stream_Sheet(source);
    const QByteArray bytes = Saved(source);
    // Every cut from 0 bytes up to one short of the full 102 must throw. The sheet filled
    // beforehand must come out equal to its copy, so a failed load changes nothing.
    for (int length = 0; length < bytes.size(); ++length) {
        SE_Sheet sheet;
        Fill(sheet, {5, 6});
        const BracketKernel before = sheet.Bracket;
        BinaryStream stream(bytes.left(length));
        EXPECT_THROW(sheet.Load_From_Stream(stream), Stream_Read_Exception) << "length " << length;
        EXPECT_EQ(sheet.Bracket, before) << "length " << length;
    }
}

TEST(SE_Sheet_Stream, DamagedValuesAreRefused) {
    struct Case {
        const char* what;
        int offset;
        QByteArray bytes;
    };
    // Offsets in the 4-slot stream: the first round at 0, the count of round
    // 8 at 4, its first match at 8 (status 8, winner 9, default state 10,
    // presence 11..14, time 15, score 23, slot 1 at 27 and 31, slot 2 at 32
    // and 36, loser mark 37), its second match at 38, the final's count at 68.
    const std::vector<Case> cases{
        {"first round 11", 0, QByteArray::fromHex("0b000000")},
        {"first round 1", 0, QByteArray::fromHex("01000000")},
        {"first round negative", 0, QByteArray::fromHex("ffffffff")},
        {"a round of 3 matches", 4, QByteArray::fromHex("03000000")},
        {"a round of no matches", 4, QByteArray::fromHex("00000000")},
        {"a final of 2 matches", 68, QByteArray::fromHex("02000000")},
        {"a match status 4", 8, QByteArray::fromHex("04")},
        {"a winner 3", 39, QByteArray::fromHex("03")},
        {"a winner of a match not finished", 9, QByteArray::fromHex("01")},
        {"a default state 4", 10, QByteArray::fromHex("04")},
        {"a presence out of range", 12, QByteArray::fromHex("ff")},
        {"a squad below -1", 27, QByteArray::fromHex("feffffff")},
        {"a target mark 2", 31, QByteArray::fromHex("02")},
        {"a loser mark 2", 37, QByteArray::fromHex("02")},
        {"a game count 10", 23, QByteArray::fromHex("0a000000")},
    };
    // Each damage replaces bytes in place, so the length stays the same. For example, offset 39 is
    // the winner byte of round 8's second match (38 + 1), set to 3.
    const QByteArray good = Expected_Stream_Bytes();
    for (const Case& c : cases) {
        QByteArray damaged = good;
        damaged.replace(c.offset, c.bytes.size(), c.bytes);
        ASSERT_EQ(damaged.size(), good.size());
        SE_Sheet sheet;
        BinaryStream stream(damaged);
        EXPECT_THROW(sheet.Load_From_Stream(stream), Stream_Read_Exception) << c.what;
        // A refused load leaves the fresh sheet at round 10, as it was before loading.
        EXPECT_EQ(int(sheet.FirstRound()), 10) << c.what;
    }
    // The undamaged bytes load.
    SE_Sheet sheet;
    BinaryStream stream(good);
    // The same bytes undamaged load, and the first round reads back as squads 1, 2, 3 and the bye.
    sheet.Load_From_Stream(stream);
    EXPECT_EQ(Contents(sheet, 8), (std::vector<int>{1, 2, 3, -1}));
}

} // namespace
