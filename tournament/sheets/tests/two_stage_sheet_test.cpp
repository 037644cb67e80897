/*
 * Tests the two-stage sheets: RR_To_SE, whose groups feed a bracket, and RR_To_RR, whose groups
 * feed the final group 0. Each test sets up a sheet with Set_Up, links each group's finishers to
 * target slots with Set_Advance_To_And_Target, and fills and plays groups through the helpers
 * below. It then calls Update_And_Prune after every change; that call moves finishers on, reports
 * lots and sets the stages needing a search. Other tests cover growing the sheet for a late group
 * and shrinking it again, swapping slots, and the stream form, including its refusal of cut or
 * inconsistent bytes.
 */
#include "tournament/sheets/TwoStageSheets.h"
#include "tournament/sheets/tests/Assertions.h"
#include "tournament/sheets/tests/SheetFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// A three-game win for the row squad (winner 1) or the column squad (winner 2).
void Win(SheetInfo& sheet, const MatchCoordinate& coord, int winner) {
    // The match is edited in place through the reference. The winner comes from Winner alone:
    // every game gets the same score of 5.
    RR_Match_Info& match = sheet.Match(coord);
    match.Status = MatchStatus::Finished;
    match.Winner = WinnerNumber(winner);
    // Cleared explicitly so the result counts as a played match even if the match was defaulted
    // before.
    match.DefaultStatus = DefaultState::NoDefault;
    match.Score.Set_Last_Game(ExtGameNumber(3));
    for (int game = 1; game <= 3; ++game)
        match.Score.SetScore(game, ScoreNumber(5));
}

// Rows fill from 1 in list order; a -1 places a bye, as the {4, -1, -1} groups below rely on.
void Fill_Group(SheetInfo& sheet, int group, std::initializer_list<int> squads) {
    int row = 1;
    for (int squad : squads)
        sheet.SetSquad(Group_Slot(group, row++), ExtSquadNumber(squad));
}

// Row 1 beats everybody, row 2 beats all below it, and so on.
void Play_Group_In_Order(SheetInfo& sheet, int group) {
    // Each pair with row < col is played once. A group of three therefore plays (1,2), (1,3) and
    // (2,3), and every row finishes in its own row order.
    const int last = sheet.Last_Group_Slot_Value(GroupNumber(group));
    for (int row = 1; row < last; ++row)
        for (int col = row + 1; col <= last; ++col)
            if (sheet.NotBye(Group_Match(group, row, col)))
                Win(sheet, Group_Match(group, row, col), 1);
}

// Shared by every test here. The context points at the fixture's ratings and its FirstChoice
// random source, so results do not vary from run to run.
class TwoStage : public ::testing::Test {
protected:
    Ratings ratings;
    FirstChoice first;
    SheetContext context;
    SheetStateInfo state;

    void SetUp() override {
        context.Squads = &ratings;
        context.Random = &first;
        // Squad n is rated 2000 − n, from 1999 down to 1960, so a lower number always rates
        // higher.
        for (int squad = 1; squad <= 40; ++squad)
            ratings.rating[squad] = 2000 - squad;
    }

    // Two groups of three feeding a four-slot bracket, two advancing from each:
    // group 1 to (8,1,1) and (8,2,2), group 2 to (8,2,1) and (8,1,2).
    std::unique_ptr<RR_To_SE_Sheet> Two_Groups(std::initializer_list<int> group1, std::initializer_list<int> group2) {
        // Set_Up(6, 3, 2) makes two groups of three. Four advancers fill a four-slot bracket whose
        // first round is 8 and whose final is round 9.
        auto sheet = std::make_unique<RR_To_SE_Sheet>();
        EXPECT_EQ(int(sheet->SetUp(Set_Up(6, 3, 2))), 6);
        EXPECT_EQ(int(sheet->LastGroup()), 2);
        EXPECT_EQ(int(sheet->FirstRound()), 8);
        // The links cross, so group 1's winner meets group 2's runner-up in match 1 and group 2's
        // winner meets group 1's runner-up in match 2.
        sheet->Set_Advance_To_And_Target(Regular_Group_Number(1), AdvanceNumber(1), Bracket_Slot(8, 1, 1));
        sheet->Set_Advance_To_And_Target(Regular_Group_Number(1), AdvanceNumber(2), Bracket_Slot(8, 2, 2));
        sheet->Set_Advance_To_And_Target(Regular_Group_Number(2), AdvanceNumber(1), Bracket_Slot(8, 2, 1));
        sheet->Set_Advance_To_And_Target(Regular_Group_Number(2), AdvanceNumber(2), Bracket_Slot(8, 1, 2));
        Fill_Group(*sheet, 1, group1);
        Fill_Group(*sheet, 2, group2);
        // Pruning once at the end lets a group made only of a squad and byes finish and advance at
        // once.
        sheet->Update_And_Prune(context, state);
        return sheet;
    }
};

TEST_F(TwoStage, GroupCountsAndCapacities) {
    struct Case {
        int entries, size, advance, groups, groupSize, firstRound;
    };
    // Per case: entries, group size, advancers, then the expected groups, slots per group and
    // first round. 21 entries in groups of 4 give five groups of five slots, so capacity is 25,
    // not 21. In every case the bracket has 2^(10 − r) slots for first round r: ten advancers need
    // 16 (round 6), 26 need 32 (round 5), and one needs 2 (round 9).
    for (const Case c : {Case{20, 4, 2, 5, 4, 6}, Case{21, 4, 2, 5, 5, 6}, Case{12, 4, 1, 3, 4, 8},
                         Case{2, 4, 1, 1, 2, 9}, Case{40, 3, 2, 13, 4, 5}}) {
        RR_To_SE_Sheet sheet;
        const int capacity = sheet.SetUp(Set_Up(c.entries, c.size, c.advance));
        EXPECT_EQ(int(sheet.LastGroup()), c.groups) << c.entries;
        EXPECT_EQ(int(sheet.Last_Group_Slot_Value(GroupNumber(1))), c.groupSize) << c.entries;
        EXPECT_EQ(capacity, c.groups * c.groupSize) << c.entries;
        EXPECT_EQ(int(sheet.FirstRound()), c.firstRound) << c.entries;
    }
    EXPECT_EQ(int(SheetClass(EventFormat::RR_To_SE).SquadCapacity(AdvanceNumber(1))), 3072);
    EXPECT_EQ(int(SheetClass(EventFormat::RR_To_SE).SquadCapacity(AdvanceNumber(2))), 1536);
    // The value 72 is six groups of twelve slots, the same maximum the 100-entry case below
    // reaches once drawn.
    EXPECT_EQ(int(SheetClass(EventFormat::RR_To_RR).SquadCapacity(AdvanceNumber(2))), 72);
    EXPECT_EQ(int(SheetClass(EventFormat::PureSE).SquadCapacity(AdvanceNumber(2))), 256);
    EXPECT_EQ(int(SheetClass(EventFormat::PureRR).SquadCapacity(AdvanceNumber(1))), 12);
    // Five groups of four (30 matches) and a bracket of ten (9).
    EXPECT_EQ(int(SheetClass(EventFormat::RR_To_SE).ExpectedMatches(Set_Up(20, 4, 2))), 39);
    // A final group of ten takes 45.
    EXPECT_EQ(int(SheetClass(EventFormat::RR_To_RR).ExpectedMatches(Set_Up(20, 4, 2))), 75);
}

TEST_F(TwoStage, FinishersAdvanceWhenTheirGroupIsComplete) {
    // Group 1 is full and unplayed; group 2 holds squad 4 and two byes.
    auto sheet = Two_Groups({1, 2, 3}, {4, -1, -1});
    // Group 2 is over at once: its only squad goes on, and a bye after it.
    EXPECT_TRUE(sheet->Group_Places_Calculated(GroupNumber(2)));
    // Group 2's winner link is (8,2,1) and its runner-up link (8,1,2). Group 1's winner slot
    // (8,1,1) stays 0, empty and awaited.
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 2, 1))), 4);
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 1, 2))), -1);
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 1, 1))), 0);
    EXPECT_EQ(sheet->Slot_Playing_Status(Group_Slot(1, 1)), PlayingStatus::More_To_Play);
    // Only the groups need a search while group 1 is unplayed.
    EXPECT_EQ(state.Stages_Needing_Search, EventStages{EventStage::PreliminaryStage});

    Play_Group_In_Order(*sheet, 1);
    sheet->Update_And_Prune(context, state);
    // The winner of group 1 meets the bye and goes straight on; its runner-up meets squad 4.
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(9, 1, 1))), 1);
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 2, 2))), 2);
    EXPECT_EQ(sheet->Match(MatchCoord(RoundNumber(8), MatchNumber(2))).Status, MatchStatus::Ready);
    EXPECT_EQ(state.Stages_Needing_Search, EventStages{EventStage::FinalStage});
    // Row 3 lost both its matches and is done. Row 2 advanced, so it still has bracket matches to
    // play.
    EXPECT_EQ(sheet->Slot_Playing_Status(Group_Slot(1, 3)), PlayingStatus::AllDone);
    EXPECT_EQ(sheet->Slot_Playing_Status(Group_Slot(1, 2)), PlayingStatus::More_To_Play);
    // The target records which finisher it waits for: group 1 (G) and second place (A).
    const SheetSlotInfo target = sheet->GetSlotInfo(Bracket_Slot(8, 2, 2));
    EXPECT_TRUE(target.Target);
    EXPECT_EQ(target.G, 1);
    EXPECT_EQ(target.A, 2);
}

TEST_F(TwoStage, RatedSquadsAdvanceBeforeUnratedOnes) {
    // Squad 1 becomes unrated and unrated squads may not advance. Squad 1 wins group 1, yet the
    // first advancer is squad 2 and squad 3 takes the second link.
    ratings.rating.erase(1);
    context.UnratedsAdvance = false;
    auto sheet = Two_Groups({1, 2, 3}, {4, 5, 6});
    Play_Group_In_Order(*sheet, 1);
    sheet->Update_And_Prune(context, state);
    EXPECT_EQ(int(sheet->Advancer(Regular_Group_Number(1), AdvanceNumber(1), context)), 2);
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 1, 1))), 2);
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 2, 2))), 3);
}

TEST_F(TwoStage, UndoingAGroupResultTakesItsAdvancersBack) {
    auto sheet = Two_Groups({1, 2, 3}, {4, 5, 6});
    Play_Group_In_Order(*sheet, 1);
    sheet->Update_And_Prune(context, state);
    ASSERT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 1, 1))), 1);
    // No bracket match fed by this group has been called yet, so the group result can still be
    // undone.
    EXPECT_FALSE(sheet->Parent_Branch_Called(Group_Match(1, 2, 3)));
    EXPECT_TRUE(sheet->Slot_Can_Be_Cleared(Group_Slot(1, 3)) == false); // squad 3 has played

    // Squad 3 wins the last match instead: now 2 and 3 swap places.
    sheet->ZeroBranch(Group_Match(1, 2, 3));
    sheet->Update_And_Prune(context, state);
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 1, 1))), 0);
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 2, 2))), 0);
    // Now 1 beats 2 and 3, and 3 beats 2, so the finishing order is 1, 3, 2.
    Win(*sheet, Group_Match(1, 2, 3), 2);
    sheet->Update_And_Prune(context, state);
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 1, 1))), 1);
    EXPECT_EQ(int(sheet->SquadValue(Bracket_Slot(8, 2, 2))), 3);

    // Once a bracket match of the group's finishers is called, the group is closed.
    Play_Group_In_Order(*sheet, 2);
    sheet->Update_And_Prune(context, state);
    // Match (8,2) pairs squad 3, group 1's runner-up, with squad 4, group 2's winner. Calling it
    // closes group 1, so its matches count as under a called branch and its slots can no longer be
    // cleared or moved.
    sheet->Match(MatchCoord(RoundNumber(8), MatchNumber(2))).Status = MatchStatus::Playing;
    sheet->Update_And_Prune(context, state);
    EXPECT_TRUE(sheet->AdvancerCalled(Regular_Group_Number(1)));
    EXPECT_TRUE(sheet->Parent_Branch_Called(Group_Match(1, 2, 3)));
    EXPECT_FALSE(sheet->Slot_Can_Be_Cleared(Group_Slot(1, 1)));
    EXPECT_FALSE(sheet->Slot_Can_Be_Moved(Group_Slot(1, 1)));
    EXPECT_TRUE(sheet->Slot_Has_Played(Group_Slot(1, 3)));
}

TEST_F(TwoStage, ANinthGroupDoublesAFullBracketAndSplitsItsFinishers) {
    RR_To_SE_Sheet sheet;
    // Eight groups of three send 16 advancers into a full bracket starting at round 6. Group g's
    // winner goes to (6,g,1) and its runner-up to (6,9−g,2).
    sheet.SetUp(Set_Up(24, 3, 2, 0, 0));
    ASSERT_EQ(int(sheet.LastGroup()), 8);
    ASSERT_EQ(int(sheet.FirstRound()), 6);
    for (int g = 1; g <= 8; ++g) {
        sheet.Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(1), Bracket_Slot(6, g, 1));
        sheet.Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(2), Bracket_Slot(6, 9 - g, 2));
        Fill_Group(sheet, g, {3 * g - 2, 3 * g - 1, 3 * g});
    }
    sheet.Update_And_Prune(context, state);
    // No first-round slot is free, but no match has been called: doubling makes room.
    for (int m = 1; m <= 8; ++m)
        for (int s = 1; s <= 2; ++s)
            EXPECT_FALSE(sheet.Bracket.Slot_Is_Free_And_Clear(Bracket_Slot(6, m, s)));
    // Every slot is taken, but because nothing is called the sheet can still double the bracket.
    EXPECT_TRUE(sheet.Room_For_Another_Group());

    // Making row 1 of group 9 exist adds the group. With no slot named, the sheet doubles the
    // bracket and first round 6 becomes 5.
    sheet.Ensure_Slot_Exists(Group_Slot(9, 1), SlotCoordinate(), context);
    EXPECT_EQ(int(sheet.LastGroup()), 9);
    EXPECT_EQ(int(sheet.FirstRound()), 5);
    const SlotCoordinate winner = sheet.Advance_To_Value(Regular_Group_Number(9), AdvanceNumber(1));
    const SlotCoordinate runnerUp = sheet.Advance_To_Value(Regular_Group_Number(9), AdvanceNumber(2));
    ASSERT_TRUE(winner.Valid());
    ASSERT_TRUE(runnerUp.Valid());
    EXPECT_EQ(int(winner.R()), 5);
    // The winner and runner-up land in different halves, matches 1–8 against 9–16.
    EXPECT_NE(int(winner.M()) <= 8, int(runnerUp.M()) <= 8);
    EXPECT_TRUE(sheet.Advance_Target_Value(winner));
    EXPECT_TRUE(sheet.Advance_Target_Value(runnerUp));
    // The old groups' links followed their slots into the doubled bracket.
    EXPECT_EQ(sheet.Advance_To_Value(Regular_Group_Number(3), AdvanceNumber(1)), Bracket_Slot(5, 5, 1));
    EXPECT_TRUE(sheet.Advance_Target_Value(Bracket_Slot(5, 5, 1)));
    // The new group holds one bye until a squad is placed in it.
    EXPECT_EQ(int(sheet.Last_Group_Slot_Value(GroupNumber(9))), 1);
    EXPECT_EQ(int(sheet.SquadValue(Group_Slot(9, 1))), -1);
}

TEST_F(TwoStage, EveryoneInTheFinalGroupGetsAPlace) {
    RR_To_RR_Sheet sheet;
    sheet.SetUp(Set_Up(6, 3, 2));
    ASSERT_EQ(int(sheet.LastGroup()), 2);
    for (int g = 1; g <= 2; ++g)
        for (int a = 1; a <= 2; ++a)
            sheet.Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(a),
                                            Group_Slot(0, 2 * (g - 1) + a));
    Fill_Group(sheet, 1, {1, 2, 3});
    Fill_Group(sheet, 2, {4, 5, 6});
    Play_Group_In_Order(sheet, 1);
    Play_Group_In_Order(sheet, 2);
    sheet.Update_And_Prune(context, state);
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(sheet.Advance_Target_Value(Group_Slot(0, row))) << row;
    // Row 3 of the final group is group 2's winner, squad 4.
    EXPECT_EQ(int(sheet.SquadValue(Group_Slot(0, 3))), 4);
    // Squad 1 (row 1) loses every final match by default and still gets a place.
    for (int col = 2; col <= 4; ++col) {
        RR_Match_Info& match = sheet.Match(Group_Match(0, 1, col));
        match.Status = MatchStatus::Finished;
        match.Winner = WinnerNumber(2);
        match.DefaultStatus = DefaultState::Defaulted;
    }
    // Row 2 (squad 2) then beats rows 3 and 4, and row 3 beats row 4. Squad 2 finishes first and
    // squad 1, with no wins, last.
    Win(sheet, Group_Match(0, 2, 3), 1);
    Win(sheet, Group_Match(0, 2, 4), 1);
    Win(sheet, Group_Match(0, 3, 4), 1);
    sheet.Update_And_Prune(context, state);
    EXPECT_TRUE(sheet.All_Matches_Finished());
    Squad_Place_Array places;
    sheet.Get_Order_Of_Finish(context, places);
    ASSERT_EQ(places.Count(), 4);
    EXPECT_EQ(int(places.AdvancerID(1)), 2);
    EXPECT_EQ(int(places.AdvancerID(4)), 1);
    EXPECT_TRUE(sheet.Slot_Has_Defaulted(Group_Slot(0, 1)));
    // Squad 1 played in its group: it is no defaulter there.
    EXPECT_FALSE(sheet.Slot_Has_Defaulted(Group_Slot(1, 1)));
}

TEST_F(TwoStage, RemainingMatchesCountPlacedAndExpectedAdvancers) {
    auto sheet = Two_Groups({1, 2, 3}, {4, 5, 6});
    // Two groups of three (6) and a bracket of four (3).
    EXPECT_EQ(int(sheet->Expected_Match_Total(6)), 9);
    // Before any result, all 9 matches remain: 6 group matches and 3 bracket matches.
    EXPECT_EQ(int(sheet->RemainingMatches(6, 0)), 9);
    auto lonely = Two_Groups({1, 2, 3}, {4, -1, -1});
    // Group 2 placed one squad and a bye: 3 + 0 group matches, 3 advancers, 2 bracket matches.
    EXPECT_EQ(int(lonely->Expected_Match_Total(4)), 5);
}

TEST_F(TwoStage, LotsAreReportedWithTheirGroup) {
    // Lots are collected only while the context points at this vector.
    std::vector<Lot_Decision> lots;
    context.Lots = &lots;
    auto sheet = Two_Groups({1, 2, 3}, {4, 5, 6});
    // Group 2 goes round in a circle: 4 beats 5, 5 beats 6, 6 beats 4.
    Win(*sheet, Group_Match(2, 1, 2), 1);
    Win(*sheet, Group_Match(2, 2, 3), 1);
    Win(*sheet, Group_Match(2, 1, 3), 2);
    sheet->Update_And_Prune(context, state);
    ASSERT_EQ(lots.size(), 1u);
    EXPECT_EQ(lots[0].Group, 2);
    EXPECT_EQ(lots[0].Places, (std::vector<int>{1, 2, 3}));
}

TEST_F(TwoStage, ALotInTheFinalGroupIsReportedAsGroupZero) {
    std::vector<Lot_Decision> lots;
    context.Lots = &lots;
    RR_To_RR_Sheet sheet;
    // Nine entries in groups of three with one advancer make three groups and a final group of
    // three.
    sheet.SetUp(Set_Up(9, 3, 1));
    ASSERT_EQ(int(sheet.LastGroup()), 3);
    for (int g = 1; g <= 3; ++g) {
        sheet.Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(1), Group_Slot(0, g));
        Fill_Group(sheet, g, {3 * g - 2, 3 * g - 1, 3 * g});
        Play_Group_In_Order(sheet, g);
    }
    sheet.Update_And_Prune(context, state);
    // Each group was played in row order, so no tie needed a lot.
    EXPECT_TRUE(lots.empty());
    EXPECT_EQ(state.Stages_Needing_Search, EventStages{EventStage::FinalStage});
    // Row 2 of the final group is group 2's winner, squad 4.
    EXPECT_EQ(int(sheet.SquadValue(Group_Slot(0, 2))), 4);
    // The group winners go round in a circle.
    Win(sheet, Group_Match(0, 1, 2), 1);
    Win(sheet, Group_Match(0, 2, 3), 1);
    Win(sheet, Group_Match(0, 1, 3), 2);
    sheet.Update_And_Prune(context, state);
    ASSERT_EQ(lots.size(), 1u);
    // A lot in the final group is reported with group number 0.
    EXPECT_EQ(lots[0].Group, 0);
    EXPECT_TRUE(sheet.All_Matches_Finished());
    EXPECT_TRUE(sheet.Group_Places_Calculated(GroupNumber(0)));
    // The 12 played here are the 9 group matches and the 3 final matches, leaving 0.
    EXPECT_EQ(int(sheet.RemainingMatches(9, 12)), 0);
}

TEST_F(TwoStage, ExpectedMatchesOfAnUndrawnEvent) {
    struct Case {
        EventFormat format;
        int entries, size, advance, matches;
    };
    // 21 entries in groups of 4: one group of 5 (10) and four of 4 (24), ten advancers.
    // 100 entries want 25 groups but a final group takes only six groups' two
    // finishers: four groups of 17 and two of 16, twelve in the final group.
    for (const Case c : {Case{EventFormat::RR_To_SE, 21, 4, 2, 34 + 9}, Case{EventFormat::RR_To_RR, 21, 4, 2, 34 + 45},
                         Case{EventFormat::RR_To_SE, 1, 4, 2, 0}, Case{EventFormat::RR_To_SE, 0, 4, 1, 0},
                         // 7 entries: groups of 4 and 3, four advancers.
                         Case{EventFormat::RR_To_SE, 7, 4, 2, 6 + 3 + 3},
                         Case{EventFormat::RR_To_RR, 100, 4, 2, 4 * 136 + 2 * 120 + 66}})
        EXPECT_EQ(int(SheetClass(c.format).ExpectedMatches(Set_Up(c.entries, c.size, c.advance))), c.matches)
            << c.entries;
    // Drawn, the groups of that last event are as large as a group can be.
    RR_To_RR_Sheet sheet;
    // The drawn sheet caps groups at twelve slots: six groups of twelve make capacity 72. The
    // final group's largest slot is also twelve.
    EXPECT_EQ(int(sheet.SetUp(Set_Up(100, 4, 2))), 72);
    EXPECT_EQ(int(sheet.LastGroup()), 6);
    EXPECT_EQ(int(sheet.Max_Regular_Group_Slot()), 12);
    EXPECT_EQ(int(sheet.Maximum_Group_Slot()), 12);
}

TEST_F(TwoStage, AGroupsToFinalGroupSheetRefusesBracketCoordinatesNamingTheOperation) {
    RR_To_RR_Sheet sheet;
    sheet.SetUp(Set_Up(6, 3, 1));
    const SlotCoordinate slot = Bracket_Slot(8, 1, 1);
    const MatchCoordinate match = MatchCoord(RoundNumber(8), MatchNumber(1));
    // Both overloads of BranchCalled are listed, one for a match and one for a slot, under the
    // same operation name.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"SquadValue", [&] { sheet.SquadValue(slot); }},
        {"Advance_Target_Value", [&] { sheet.Advance_Target_Value(slot); }},
        {"Match", [&] { sheet.Match(match); }},
        {"NotBye", [&] { sheet.NotBye(match); }},
        {"Played", [&] { sheet.Played(match); }},
        {"Slot_Has_Defaulted", [&] { sheet.Slot_Has_Defaulted(slot); }},
        {"BranchCalled", [&] { sheet.BranchCalled(match); }},
        {"BranchCalled", [&] { sheet.BranchCalled(slot); }},
        {"Parent_Branch_Called", [&] { sheet.Parent_Branch_Called(match); }},
        {"Slot_Can_Be_Cleared", [&] { sheet.Slot_Can_Be_Cleared(slot); }},
        {"Slot_Has_Played", [&] { sheet.Slot_Has_Played(slot); }},
        {"Slot_Playing_Status", [&] { sheet.Slot_Playing_Status(slot); }},
        {"Slot_Can_Be_Moved", [&] { sheet.Slot_Can_Be_Moved(slot); }},
    };
    for (const auto& [operation, call] : calls) {
        try {
            call();
            // Reached only if the call returned without throwing.
            ADD_FAILURE() << operation << " accepted a bracket slot";
        } catch (const Unknown_Coord_Type_Exception& e) {
            // The message is a fixed prefix followed by the operation's name, so each refusal
            // identifies the call that made it.
            EXPECT_EQ(e.message(), QStringLiteral("Unknown coordinate type in RR_To_RR_Sheet.") + QLatin1String(operation));
        }
    }
}

TEST_F(TwoStage, TheStreamFormKeepsEverythingAndRefusesDamage) {
    // Group 2 has a bye, so its one real match leaves a target in the saved bytes.
    auto sheet = Two_Groups({1, 2, 3}, {4, 5, -1});
    Play_Group_In_Order(*sheet, 1);
    sheet->Update_And_Prune(context, state);
    BinaryStream stream;
    sheet->Save_To_Stream(stream);
    const QByteArray bytes = stream.Bytes();

    RR_To_SE_Sheet loaded;
    BinaryStream in(bytes);
    loaded.Load_From_Stream(in);
    // The load must use up every byte, and saving again must reproduce them exactly.
    EXPECT_TRUE(in.AtEnd());
    BinaryStream again;
    loaded.Save_To_Stream(again);
    EXPECT_EQ(again.Bytes(), bytes);
    EXPECT_EQ(loaded.Advance_To_Value(Regular_Group_Number(2), AdvanceNumber(2)), Bracket_Slot(8, 1, 2));

    // Every proper prefix of the bytes, the empty one included, must be refused with
    // Stream_Read_Exception.
    for (int length = 0; length < bytes.size(); ++length) {
        RR_To_SE_Sheet cut;
        BinaryStream partial(bytes.left(length));
        EXPECT_THROW(cut.Load_From_Stream(partial), Stream_Read_Exception) << length;
    }
    QByteArray tooMany = bytes;
    // The group count leads the stream as a little-endian number. Setting its two low bytes to 1
    // makes it 0x0101.
    tooMany[0] = char(1);
    tooMany[1] = char(1); // 257 groups
    RR_To_SE_Sheet refused;
    BinaryStream damaged(tooMany);
    EXPECT_THROW(refused.Load_From_Stream(damaged), Stream_Read_Exception);

    RR_To_RR_Sheet finalGroup;
    // A final-group sheet with no squads or links must round-trip unchanged too.
    finalGroup.SetUp(Set_Up(6, 3, 1));
    BinaryStream rr;
    finalGroup.Save_To_Stream(rr);
    RR_To_RR_Sheet back;
    BinaryStream rrIn(rr.Bytes());
    back.Load_From_Stream(rrIn);
    BinaryStream rrAgain;
    back.Save_To_Stream(rrAgain);
    EXPECT_EQ(rrAgain.Bytes(), rr.Bytes());
}

TEST_F(TwoStage, SwappingATargetSlotTakesItsLinkAlong) {
    auto sheet = Two_Groups({1, 2, 3}, {4, 5, 6});
    // Both swapped slots are targets. The links follow them, so group 1's winner now waits at
    // (8,2,1) and group 2's winner at (8,1,1).
    sheet->SwapSlots(Bracket_Slot(8, 1, 1), Bracket_Slot(8, 2, 1), context, state);
    EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(1), AdvanceNumber(1)), Bracket_Slot(8, 2, 1));
    EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(2), AdvanceNumber(1)), Bracket_Slot(8, 1, 1));
    EXPECT_TRUE(sheet->Advance_Target_Value(Bracket_Slot(8, 1, 1)));
    EXPECT_TRUE(sheet->Advance_Target_Value(Bracket_Slot(8, 2, 1)));
}

// Three groups of three sending two each into an eight-slot bracket: the six
// slots not listed as free are targets, given to groups 1, 2, 3 in turn (first
// finisher, then second); the free ones hold byes. The listed first-round
// matches are marked as playing.
std::unique_ptr<RR_To_SE_Sheet> Three_Groups_Two_Free(std::vector<SlotCoordinate> free, std::vector<int> called) {
    auto sheet = std::make_unique<RR_To_SE_Sheet>();
    // Nine entries in groups of three with two advancers give three groups and an eight-slot
    // bracket from round 7.
    sheet->SetUp(Set_Up(9, 3, 2));
    EXPECT_EQ(int(sheet->LastGroup()), 3);
    EXPECT_EQ(int(sheet->FirstRound()), 7);
    // Link numbers 0–5 map to group link/2+1 and finisher link%2+1: 0 and 1 go to group 1, 2 and 3
    // to group 2, and so on.
    int link = 0;
    for (int m = 1; m <= 4; ++m)
        for (int s = 1; s <= 2; ++s) {
            const SlotCoordinate slot = Bracket_Slot(7, m, s);
            if (std::find(free.begin(), free.end(), slot) != free.end()) {
                // A free slot gets a bye and no link.
                sheet->SetSquad(slot, ExtSquadNumber(-1));
                continue;
            }
            sheet->Set_Advance_To_And_Target(Regular_Group_Number(link / 2 + 1), AdvanceNumber(link % 2 + 1), slot);
            ++link;
        }
    // Exactly two slots must be free, or the helper's setup is itself wrong.
    EXPECT_EQ(link, 6);
    for (int m : called)
        sheet->Match(MatchCoord(RoundNumber(7), MatchNumber(m))).Status = MatchStatus::Playing;
    return sheet;
}

TEST_F(TwoStage, ANewGroupsFinishersGoToOppositeHalvesWhenTheyCan) {
    struct Case {
        const char* what;
        std::vector<SlotCoordinate> free;
        std::vector<int> called;
        SlotCoordinate chosen;
        SlotCoordinate winner, runnerUp;
    };
    const SlotCoordinate none;
    const std::vector<Case> cases = {
        {"a bye in each half", {Bracket_Slot(7, 1, 2), Bracket_Slot(7, 4, 2)}, {}, none, Bracket_Slot(7, 1, 2),
         Bracket_Slot(7, 4, 2)},
        {"the winner's slot chosen in the bottom half", {Bracket_Slot(7, 1, 2), Bracket_Slot(7, 4, 2)}, {},
         Bracket_Slot(7, 4, 2), Bracket_Slot(7, 4, 2), Bracket_Slot(7, 1, 2)},
        {"only the bottom half has room", {Bracket_Slot(7, 3, 2), Bracket_Slot(7, 4, 2)}, {1, 2}, none,
         Bracket_Slot(7, 3, 2), Bracket_Slot(7, 4, 2)},
        {"only the top half has room, in two matches", {Bracket_Slot(7, 1, 2), Bracket_Slot(7, 2, 2)}, {3, 4}, none,
         Bracket_Slot(7, 1, 2), Bracket_Slot(7, 2, 2)},
        {"only one match has room", {Bracket_Slot(7, 1, 1), Bracket_Slot(7, 1, 2)}, {3, 4}, none,
         Bracket_Slot(7, 1, 1), Bracket_Slot(7, 1, 2)},
    };
    for (const Case& c : cases) {
        auto sheet = Three_Groups_Two_Free(c.free, c.called);
        // An invalid chosen slot leaves the choice to the sheet. With two free slots nothing
        // doubles, so the first round stays 7.
        sheet->Ensure_Slot_Exists(Group_Slot(4, 1), c.chosen, context);
        EXPECT_EQ(int(sheet->LastGroup()), 4) << c.what;
        EXPECT_EQ(int(sheet->FirstRound()), 7) << c.what;
        // In the cases, a bye in each half splits the finishers between the halves. A winner's
        // slot named in the bottom half sends the runner-up to the top half. Called matches close
        // a half, and when only match 1 is open both finishers share it.
        EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(4), AdvanceNumber(1)), c.winner) << c.what;
        EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(4), AdvanceNumber(2)), c.runnerUp) << c.what;
        // The linked slots are targets and wait empty for the group's finishers.
        for (const SlotCoordinate& slot : {c.winner, c.runnerUp}) {
            EXPECT_TRUE(sheet->Advance_Target_Value(slot)) << c.what;
            // The byes that were there are replaced by empty slots awaiting the group's finishers.
            EXPECT_EQ(int(sheet->SquadValue(slot)), 0) << c.what;
        }
    }
}

TEST_F(TwoStage, ANewGroupWithOneFinisherDoublesAFullBracketUnlessEveryMatchWasCalled) {
    const auto fourGroups = [&] {
        auto sheet = std::make_unique<RR_To_SE_Sheet>();
        // Twelve entries in groups of three with one advancer give four groups and a four-slot
        // bracket from round 8.
        sheet->SetUp(Set_Up(12, 3, 1));
        EXPECT_EQ(int(sheet->LastGroup()), 4);
        EXPECT_EQ(int(sheet->FirstRound()), 8);
        for (int g = 1; g <= 4; ++g)
            sheet->Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(1),
                                             Bracket_Slot(8, (g + 1) / 2, 2 - g % 2));
        return sheet;
    };
    auto sheet = fourGroups();
    EXPECT_TRUE(sheet->Room_For_Another_Group());
    // Group 5 finds no free slot, so the bracket doubles to round 7. The new group's winner takes
    // (7,1,2), and group 4's (8,2,2) has become (7,4,2).
    sheet->Ensure_Slot_Exists(Group_Slot(5, 1), SlotCoordinate(), context);
    EXPECT_EQ(int(sheet->FirstRound()), 7);
    EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(5), AdvanceNumber(1)), Bracket_Slot(7, 1, 2));
    // With one advancer there is no second link.
    EXPECT_FALSE(sheet->Advance_To_Value(Regular_Group_Number(5), AdvanceNumber(2)).Valid());
    EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(4), AdvanceNumber(1)), Bracket_Slot(7, 4, 2));
    // After the doubling, no round-8 slot is a target any more.
    for (int m = 1; m <= 2; ++m)
        for (int s = 1; s <= 2; ++s)
            EXPECT_FALSE(sheet->Advance_Target_Value(Bracket_Slot(8, m, s))) << m << s;

    // The caller may name the slot itself.
    auto chosen = fourGroups();
    // This empties (8,2,2): a bye, no target, group 4 unlinked and the group count cut back to
    // three.
    chosen->SetSquad(Bracket_Slot(8, 2, 2), ExtSquadNumber(-1));
    chosen->Set_Advance_Target(Bracket_Slot(8, 2, 2), false);
    chosen->Set_Advance_To(Regular_Group_Number(4), AdvanceNumber(1), SlotCoordinate());
    chosen->Set_Last_Group(Ext_Regular_Group_Number(3));
    // Re-adding group 4 at the named free slot needs no doubling, so the first round stays 8.
    chosen->Ensure_Slot_Exists(Group_Slot(4, 1), Bracket_Slot(8, 2, 2), context);
    EXPECT_EQ(int(chosen->FirstRound()), 8);
    EXPECT_EQ(chosen->Advance_To_Value(Regular_Group_Number(4), AdvanceNumber(1)), Bracket_Slot(8, 2, 2));
    EXPECT_TRUE(chosen->Advance_Target_Value(Bracket_Slot(8, 2, 2)));
    EXPECT_EQ(int(chosen->SquadValue(Bracket_Slot(8, 2, 2))), 0);

    // With every first-round match under way there is nowhere to go.
    auto closed = fourGroups();
    // Once both first-round matches are Playing, neither a free slot nor a doubling is available.
    // The sheet asserts with the message below.
    for (int m = 1; m <= 2; ++m)
        closed->Match(MatchCoord(RoundNumber(8), MatchNumber(m))).Status = MatchStatus::Playing;
    EXPECT_EQ(Assertion_Message([&] { closed->Ensure_Slot_Exists(Group_Slot(5, 1), SlotCoordinate(), context); }),
              QStringLiteral("No matches in RR_To_SE_Sheet.Pick_Match_To_Advance_To"));
}

TEST_F(TwoStage, ALateGroupWithdrawnAgainGivesItsBracketSlotsBack) {
    RR_To_SE_Sheet sheet;
    sheet.SetUp(Set_Up(24, 3, 2, 0, 0));
    for (int g = 1; g <= 8; ++g) {
        sheet.Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(1), Bracket_Slot(6, g, 1));
        sheet.Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(2), Bracket_Slot(6, 9 - g, 2));
        Fill_Group(sheet, g, {3 * g - 2, 3 * g - 1, 3 * g});
    }
    sheet.Update_And_Prune(context, state);
    // Inserting into row 1 of group 9 adds the group and doubles the bracket, as in the
    // ninth-group test above. The call returns -1 here.
    EXPECT_EQ(int(sheet.InsertSquad(SquadNumber(30), Group_Slot(9, 1), SlotCoordinate(), context, state)), -1);
    ASSERT_EQ(int(sheet.LastGroup()), 9);
    ASSERT_EQ(int(sheet.FirstRound()), 5);
    // The late group's only squad goes on at once, a bye after it.
    const SlotCoordinate winner = sheet.Advance_To_Value(Regular_Group_Number(9), AdvanceNumber(1));
    const SlotCoordinate runnerUp = sheet.Advance_To_Value(Regular_Group_Number(9), AdvanceNumber(2));
    // Group 9 has only one squad, so it is complete at once. Its winner advances and its runner-up
    // slot holds a bye.
    EXPECT_EQ(int(sheet.SquadValue(winner)), 30);
    EXPECT_EQ(int(sheet.SquadValue(runnerUp)), -1);

    // Scratching squad 30 leaves group 9 empty. The group is removed and the bracket halves back
    // to round 6.
    sheet.ScratchSquad(SquadNumber(30), context, state);
    EXPECT_EQ(int(sheet.LastGroup()), 8);
    EXPECT_EQ(int(sheet.FirstRound()), 6);
    for (int g = 1; g <= 8; ++g) {
        // The links and targets return exactly to their places before the insertion, each target
        // naming its group again.
        EXPECT_EQ(sheet.Advance_To_Value(Regular_Group_Number(g), AdvanceNumber(1)), Bracket_Slot(6, g, 1)) << g;
        EXPECT_EQ(sheet.Advance_To_Value(Regular_Group_Number(g), AdvanceNumber(2)), Bracket_Slot(6, 9 - g, 2)) << g;
        for (int s = 1; s <= 2; ++s) {
            const SheetSlotInfo info = sheet.GetSlotInfo(Bracket_Slot(6, g, s));
            EXPECT_TRUE(info.Target) << g << s;
            EXPECT_EQ(info.G, s == 1 ? g : 9 - g) << g << s;
        }
    }
}

TEST_F(TwoStage, DoublingABracketSeveralRoundsAtOnceLeavesTargetsOnlyInTheFirstRound) {
    auto sheet = Two_Groups({1, 2, 3}, {4, 5, 6});
    // Asking for (6,1,1) doubles the bracket twice, from round 8 to round 6. Group 1's runner-up
    // moves from (8,2,2) through (7,4,2) to (6,8,2).
    sheet->Ensure_Slot_Exists(Bracket_Slot(6, 1, 1), SlotCoordinate(), context);
    ASSERT_EQ(int(sheet->FirstRound()), 6);
    EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(1), AdvanceNumber(1)), Bracket_Slot(6, 1, 1));
    EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(1), AdvanceNumber(2)), Bracket_Slot(6, 8, 2));
    int targets = 0;
    for (int r = 6; r <= 9; ++r)
        for (int m = 1; m <= LastMatch(RoundNumber(r)); ++m)
            for (int s = 1; s <= 2; ++s) {
                const SlotCoordinate slot = Bracket_Slot(r, m, s);
                if (!sheet->Advance_Target_Value(slot))
                    continue;
                ++targets;
                // Targets exist only in the first round; the rounds between hold none.
                EXPECT_EQ(r, 6) << m << s;
                // Every target names the finisher it waits for.
                EXPECT_NE(sheet->GetSlotInfo(slot).G, 0) << r << m << s;
            }
    // One target for each of the four links.
    EXPECT_EQ(targets, 4);
    // Pruned back, the links return to where they were.
    sheet->Update_And_Prune(context, state);
    EXPECT_EQ(int(sheet->FirstRound()), 8);
    EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(2), AdvanceNumber(2)), Bracket_Slot(8, 1, 2));
    EXPECT_TRUE(sheet->Advance_Target_Value(Bracket_Slot(8, 1, 2)));
}

TEST_F(TwoStage, ANewGroupTakesTheFirstFreeSlotsOfTheFinalGroupAndIsPrunedWhenEmpty) {
    RR_To_RR_Sheet sheet;
    sheet.SetUp(Set_Up(6, 3, 2));
    for (int g = 1; g <= 2; ++g)
        for (int a = 1; a <= 2; ++a)
            sheet.Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(a),
                                            Group_Slot(0, 2 * (g - 1) + a));
    // Rows 1 to 4 of the final group are targets for the two groups' finishers.
    Fill_Group(sheet, 1, {1, 2, 3});
    Fill_Group(sheet, 2, {4, 5, 6});
    sheet.Update_And_Prune(context, state);
    EXPECT_TRUE(sheet.Room_For_Another_Group());
    // This sheet accepts no named slot, neither for a new group nor for a slot of an existing
    // group.
    EXPECT_EQ(Assertion_Message([&] { sheet.Ensure_Slot_Exists(Group_Slot(3, 1), Group_Slot(0, 5), context); }),
              QStringLiteral("AdvancerCoord is valid in RR_To_RR_Sheet.Ensure_Slot_Exists"));
    EXPECT_EQ(Assertion_Message([&] { sheet.Ensure_Slot_Exists(Group_Slot(1, 3), Group_Slot(0, 1), context); }),
              QStringLiteral("AdvancerCoord is valid in RR_To_RR_Sheet.Ensure_Slot_Exists"));

    // New group 3 takes the next final-group rows, 5 and 6, and the final group grows from four
    // slots to six.
    sheet.Ensure_Slot_Exists(Group_Slot(3, 1), SlotCoordinate(), context);
    EXPECT_EQ(int(sheet.LastGroup()), 3);
    EXPECT_EQ(int(sheet.Last_Group_Slot_Value(GroupNumber(0))), 6);
    for (int a = 1; a <= 2; ++a) {
        const SlotCoordinate link = sheet.Advance_To_Value(Regular_Group_Number(3), AdvanceNumber(a));
        EXPECT_EQ(link, Group_Slot(0, 4 + a));
        EXPECT_TRUE(sheet.Advance_Target_Value(link));
        EXPECT_EQ(int(sheet.SquadValue(link)), 0);
    }
    // Left empty, the group goes again and the final group shrinks back.
    sheet.Update_And_Prune(context, state);
    EXPECT_EQ(int(sheet.LastGroup()), 2);
    EXPECT_EQ(int(sheet.Last_Group_Slot_Value(GroupNumber(0))), 4);
    EXPECT_EQ(int(sheet.Maximum_Group_Slot()), 4);
}

TEST_F(TwoStage, LoadingRefusesLinksThatDoNotMatchTheTargets) {
    using Damage = std::function<void(RR_To_SE_Sheet&)>;
    struct Case {
        const char* what;
        Damage damage;
    };
    // Each case saves one inconsistency between the links and the target marks, and loading must
    // refuse it. With first round 8, round 7 lies before the bracket and round 8 has only matches
    // 1 and 2. Clearing group 2's second link leaves its target (8,1,2) awaiting nobody.
    const std::vector<Case> cases = {
        {"a link into a group", [](RR_To_SE_Sheet& s) { s.Set_Advance_To(Regular_Group_Number(1), AdvanceNumber(1), Group_Slot(2, 1)); }},
        {"a link before the first round",
         [](RR_To_SE_Sheet& s) { s.Set_Advance_To(Regular_Group_Number(1), AdvanceNumber(1), Bracket_Slot(7, 1, 1)); }},
        {"a link past the round's last match",
         [](RR_To_SE_Sheet& s) { s.Set_Advance_To(Regular_Group_Number(1), AdvanceNumber(1), Bracket_Slot(8, 3, 1)); }},
        {"a link to a slot that is no target",
         [](RR_To_SE_Sheet& s) { s.Set_Advance_Target(Bracket_Slot(8, 1, 1), false); }},
        {"two links to one slot",
         [](RR_To_SE_Sheet& s) { s.Set_Advance_To(Regular_Group_Number(2), AdvanceNumber(2), Bracket_Slot(8, 1, 1)); }},
        {"a target awaiting nobody",
         [](RR_To_SE_Sheet& s) { s.Set_Advance_To(Regular_Group_Number(2), AdvanceNumber(2), SlotCoordinate()); }},
        {"a target in a later round", [](RR_To_SE_Sheet& s) { s.Set_Advance_Target(Bracket_Slot(9, 1, 1), true); }},
    };
    for (const Case& c : cases) {
        auto sheet = Two_Groups({1, 2, 3}, {4, 5, 6});
        c.damage(*sheet);
        BinaryStream out;
        sheet->Save_To_Stream(out);
        RR_To_SE_Sheet loaded;
        BinaryStream in(out.Bytes());
        EXPECT_THROW(loaded.Load_From_Stream(in), Stream_Read_Exception) << c.what;
    }

    RR_To_RR_Sheet finalGroup;
    finalGroup.SetUp(Set_Up(6, 3, 1));
    // A consistent final-group sheet loads back with its links intact.
    finalGroup.Set_Advance_To_And_Target(Regular_Group_Number(1), AdvanceNumber(1), Group_Slot(0, 1));
    finalGroup.Set_Advance_To_And_Target(Regular_Group_Number(2), AdvanceNumber(1), Group_Slot(0, 2));
    BinaryStream good;
    finalGroup.Save_To_Stream(good);
    RR_To_RR_Sheet back;
    BinaryStream goodIn(good.Bytes());
    back.Load_From_Stream(goodIn);
    EXPECT_EQ(back.Advance_To_Value(Regular_Group_Number(2), AdvanceNumber(1)), Group_Slot(0, 2));
    // Row 3 of the final group was never marked a target, so a link to it is refused on load.
    finalGroup.Set_Advance_To(Regular_Group_Number(2), AdvanceNumber(1), Group_Slot(0, 3));
    BinaryStream bad;
    finalGroup.Save_To_Stream(bad);
    RR_To_RR_Sheet refused;
    BinaryStream badIn(bad.Bytes());
    EXPECT_THROW(refused.Load_From_Stream(badIn), Stream_Read_Exception);
}

} // namespace
