/*
 * Tests squads, the numbered one- or two-player teams that entry and member rows refer to, with
 * the code around them: choosing unused squad numbers, finding or creating a squad for a team,
 * team ratings and win probabilities, squad data filled from player rows, renumbering of members
 * and entries, and the PairMatrix that weighs repeat meetings. The SquadsTest fixture builds the
 * data module on a settings file in a temporary folder and opens that folder as a tournament;
 * tests write rows inside a Transaction and read them back. Two tests without the fixture check
 * PairMatrix storage and the pairs a single elimination sheet extracts.
 */
#include "Common/Core/Exceptions.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/PairMatrix.h"
#include "tournament/data/Squads.h"

#include "tournament/sheets/SheetInfo.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds a two-member list; 0 as the second ID stands for no second member, as in a singles squad.
Team_Member_List Team(int first, int second) {
    Team_Member_List team;
    team[MemberNumber(1)] = Ext_Player_Tournament_ID_Number(first);
    team[MemberNumber(2)] = Ext_Player_Tournament_ID_Number(second);
    return team;
}

// An open tournament in a fresh folder, with the squad data in its memory
// database as start-up sets them up.
class SquadsTest : public ::testing::Test {
protected:
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};
    // Bound to the module's squad table, so it must be declared after dm; tables below binds to
    // both.
    SquadTable& squads = dm.Squads;  // opened by start-up
    TournamentTables tables{dm.Tournament, dm.Event, dm.Player, dm.Entry, dm.Member, squads};

    void SetUp() override {
        ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
    }

    // Posts into the caller's transaction, so a test can add several rows and then commit them or
    // let them roll back.
    void AddPlayer(Transaction& transaction, int id, int rating, int stDev, const QString& drawClub = {}) {
        Record player = dm.Player.NewRecord();
        player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
        player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player %1").arg(id));
        player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(rating));
        player.Set(TVantrelPlayerTable::Fields().StDev, Ext_St_Dev_Number(stDev));
        player.Set(TVantrelPlayerTable::Fields().DrawClub, drawClub);
        dm.Player.Post(transaction, player);
    }
    // Reads the player through the ID index, changes only the rating and posts the row again.
    void SetRating(Transaction& transaction, int id, int rating) {
        Record player = dm.Player.GetKey(TVantrelPlayerTable::Fields().By_ID, {id}, QStringLiteral("ID"));
        player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(rating));
        dm.Player.Post(transaction, player);
    }
    // Get_Team_Members throws Internal_Error for a squad without members, as a later test checks.
    Team_Member_List MembersOf(SquadNumber squad) {
        Team_Member_List team;
        dm.Member.Get_Team_Members(squad, team);
        return team;
    }
};

// UnusedSquadID returns one above the highest squad number in either entries or members, so gaps
// are not reused; once either table holds Highest_Squad_Number it returns the lowest number free
// in both, e.g. entries 1, 2 and top with members 3 and 5 give 4.
TEST_F(SquadsTest, NewSquadNumbersLieAboveEveryNumberInEitherTable) {
    struct Case {
        const char* what;
        std::vector<int> entered; // squads with an entry in event 1
        std::vector<int> members; // squads with a member row (player 1)
        int expected;
    };
    const int top = TEntryTable::Highest_Squad_Number;
    const std::vector<Case> cases{
        {"empty tables", {}, {}, 1},
        {"squads 1 to 10, 4 gone", {1, 2, 3, 5, 6, 7, 8, 9, 10}, {}, 11},
        {"members outlive entries", {1, 2, 3}, {15}, 16},
        {"entries above members", {40}, {2}, 41},
        {"top reached: lowest free in both", {1, 2, top}, {3, 5}, 4},
        {"top reached by a member", {2}, {1, top}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction transaction(dm.MainDatabase);
        for (int squad : c.entered)
            dm.Entry.Add(transaction, SquadNumber(squad), Event_ID_Number(1));
        for (int squad : c.members)
            dm.Member.Add(transaction, Sparse_Player_ID_Number(1), SquadNumber(squad));
        EXPECT_EQ(int(dm.Entry.UnusedSquadID(dm.Member)), c.expected);
        // Rolled back by the guard: every case starts from empty tables.
    }
}

// A team is stored with its members in rising ID order (12 and 5 become 5 and 12), and asking
// again for the same sorted team returns the same squad instead of a new one.
TEST_F(SquadsTest, TeamsAreFoundOrCreatedWithMembersInIdOrder) {
    Transaction transaction(dm.MainDatabase);
    for (int id : {5, 7, 12})
        AddPlayer(transaction, id, 1500, 50);

    const SquadNumber pair = Make_Sure_Squad_Exists_For_Team(transaction, SortTeam(Team(12, 5)), tables);
    EXPECT_EQ(MembersOf(pair), Team(5, 12));
    EXPECT_EQ(Make_Sure_Squad_Exists_For_Team(transaction, SortTeam(Team(5, 12)), tables), pair);

    // The same player alone, and in another pair, are other squads.
    const SquadNumber single = Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(5), tables);
    const SquadNumber other = Make_Sure_Squad_Exists_For_Team(transaction, Team(5, 7), tables);
    EXPECT_NE(single, pair);
    EXPECT_NE(other, pair);
    EXPECT_EQ(MembersOf(single), Team(5, 0));
    EXPECT_EQ(dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(5)),
              (std::vector<SquadNumber>{pair, single, other}));

    try {
        Team_Member_List none;
        dm.Member.Get_Team_Members(SquadNumber(999), none);
        ADD_FAILURE() << "a squad without members was read";
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No players found in TMemberTable.Get_Team_Members"));
    }
    // A team whose first member is 0 is not in sorted form and is rejected.
    EXPECT_THROW(Get_Or_Create_Squad_ID(transaction, Team(0, 5), tables), Internal_Error);
    transaction.Commit();
}

// SortTeam puts the lower ID first but keeps an empty 0 member last, and Team(5, 0) is not
// doubles. A bye and an empty slot are both not players, but only the bye counts as ready.
TEST_F(SquadsTest, TeamOrderHelpers) {
    EXPECT_EQ(SortTeam(Team(12, 5)), Team(5, 12));
    EXPECT_EQ(SortTeam(Team(0, 5)), Team(5, 0));
    EXPECT_EQ(SortTeam(Team(5, 0)), Team(5, 0));
    EXPECT_TRUE(Is_Doubles_Team(Team(5, 12)));
    EXPECT_FALSE(Is_Doubles_Team(Team(5, 0)));
    EXPECT_EQ(Team_From_Player(Player_Tournament_ID_Number(9)), Team(9, 0));
    EXPECT_TRUE(IsPlayer(3));
    EXPECT_TRUE(NotPlayer(ByeSquad));
    EXPECT_TRUE(NotPlayer(EmptySquad));
    EXPECT_TRUE(IsReady(ByeSquad));
    EXPECT_FALSE(IsReady(EmptySquad));
}

// The cases fit a rating that is the mean rounded down and a deviation of the square root of sd1
// squared plus sd2 squared, halved and rounded: 80 and 60 give 100 / 2 = 50, 3 and 4 give 2.5 and
// so 3. A zero rating makes both results 0, a zero deviation the deviation.
TEST_F(SquadsTest, TeamRatingAndDeviation) {
    struct Case {
        int r1, sd1, r2, sd2;
        int rating, stDev;
    };
    const std::vector<Case> cases{
        {1600, 80, 1400, 60, 1500, 50}, {1600, 80, 0, 0, 0, 0}, // one unrated player
        {1601, 80, 1400, 0, 1500, 0},                           // rounded down; one without a deviation
        {1500, 3, 1500, 4, 1500, 3},                            // 2.5 rounds away from zero
        {1500, 1, 1500, 1, 1500, 1},                            // 0.71 is raised to the least deviation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r1 << "±" << c.sd1 << " with " << c.r2 << "±" << c.sd2);
        const TeamRating team = Calculate_Team_Average_Rating(c.r1, c.sd1, c.r2, c.sd2);
        EXPECT_EQ(int(team.rating), c.rating);
        EXPECT_EQ(int(team.stDev), c.stDev);
    }
}

// The first case is the logistic 1 / (1 + e^-x) with x = 1.4854 for 1600 against 1500, about
// 0.815. A rating of 0 is unrated and loses for certain to a rated side unless unratedsEven asks
// for 0.5; two unrated sides are even.
TEST_F(SquadsTest, WinProbability) {
    struct Case {
        int first, second;
        bool unratedsEven;
        double expected;
    };
    const std::vector<Case> cases{
        {1600, 1500, false, 1 / (1 + std::exp(-1.48540595817432))},
        {1500, 1500, false, 0.5},
        {0, 1500, false, 0},
        {0, 1500, true, 0.5},
        {1500, 0, false, 1},
        {1500, 0, true, 0.5},
        {0, 0, false, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.first << " against " << c.second << (c.unratedsEven ? " even" : ""));
        EXPECT_NEAR(WinProbability(c.first, c.second, c.unratedsEven), c.expected, 1e-12);
    }
    EXPECT_NEAR(WinProbability(1600, 1500, false), 0.815, 0.001);
    EXPECT_NEAR(WinProbability(2100, 1700, false) + WinProbability(1700, 2100, false), 1, 1e-12);

    // Squads are compared by effective rating: a deviation at the threshold is unrated.
    squads.Store(SquadNumber(1), 1600, 100, {});
    squads.Store(SquadNumber(2), 1500, 300, {});
    EXPECT_EQ(Squad_Win_Probability(squads, SquadNumber(1), SquadNumber(2), 250, false), 1);
    EXPECT_NEAR(Squad_Win_Probability(squads, SquadNumber(1), SquadNumber(2), 0, false), 0.815, 0.001);
}

TEST_F(SquadsTest, SquadDataFollowThePlayers) {
    {
        Transaction transaction(dm.MainDatabase);
        AddPlayer(transaction, 1, 1600, 80, QStringLiteral("Eastside"));
        AddPlayer(transaction, 2, 1400, 60, QStringLiteral("Westside"));
        dm.Member.Add(transaction, Sparse_Player_ID_Number(1), SquadNumber(3));
        dm.Member.Add(transaction, Sparse_Player_ID_Number(1), SquadNumber(4));
        dm.Member.Add(transaction, Sparse_Player_ID_Number(2), SquadNumber(4));
        dm.Member.Add(transaction, Sparse_Player_ID_Number(7), SquadNumber(5)); // no such player
        transaction.Commit();
    }
    // What start-up does once the memory table is open.
    EXPECT_EQ(
        Fill_Squad_Data(tables),
        QStringLiteral(
            "Squad 5 has a member who is not a player of the tournament, and has been taken as unrated"));
    // Squad 3 holds only player 1 and takes his values; squad 4 averages 1600±80 and 1400±60 into
    // 1500±50, and its members' different draw clubs leave an empty one. Squad 5's member 7 is no
    // player, so the call returned a warning and the squad is rated 0.
    const Record single = squads.Find(SquadNumber(3));
    EXPECT_EQ(int(SquadTable::Rating(single)), 1600);
    EXPECT_EQ(int(SquadTable::StDev(single)), 80);
    EXPECT_EQ(SquadTable::DrawClub(single), QStringLiteral("Eastside"));
    const Record pair = squads.Find(SquadNumber(4));
    EXPECT_EQ(int(SquadTable::Rating(pair)), 1500);
    EXPECT_EQ(int(SquadTable::StDev(pair)), 50);
    EXPECT_EQ(SquadTable::DrawClub(pair), QString());
    EXPECT_EQ(int(squads.Effective_Rating_Of(SquadNumber(5), 250)), 0);

    // A new rating reaches every squad of the player.
    {
        Transaction transaction(dm.MainDatabase);
        SetRating(transaction, 1, 2000);
        transaction.Commit();
    }
    // Recomputes each squad of the player from the stored rows, so squad 4 becomes (2000 + 1400) /
    // 2 = 1700.
    Update_All_Squad_Data_For_Player(Player_Tournament_ID_Number(1), tables);
    EXPECT_EQ(int(SquadTable::Rating(squads.Find(SquadNumber(3)))), 2000);
    EXPECT_EQ(int(SquadTable::Rating(squads.Find(SquadNumber(4)))), 1700);

    try {
        squads.Find(SquadNumber(6));
        ADD_FAILURE() << "missing squad data were found";
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("SquadTable.Find failed"));
    }
}

TEST_F(SquadsTest, RenumberingPlayersKeepsTheirSquads) {
    Transaction transaction(dm.MainDatabase);
    dm.Member.Add(transaction, Sparse_Player_ID_Number(1), SquadNumber(1));
    dm.Member.Add(transaction, Sparse_Player_ID_Number(1), SquadNumber(2));
    dm.Member.Add(transaction, Sparse_Player_ID_Number(3), SquadNumber(2));
    dm.Member.Add(transaction, Sparse_Player_ID_Number(2), SquadNumber(3));
    // Move_Player_IDs shifts member IDs out of the way, 1 to 1000 here, and the translation below
    // takes 2 and 3 to 1001 and 1002; RenumberMembers then maps 1 to 3, 3 to 2 and 2 to 1, and
    // squad 2 reads back sorted as 2 and 3.
    dm.Member.Move_Player_IDs(transaction);
    EXPECT_EQ(dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(1000)),
              (std::vector<SquadNumber>{SquadNumber(1), SquadNumber(2)}));

    // Cole 1, Abel 2, Baker 3 become Abel 1, Baker 2, Cole 3.
    Player_ID_Translation_List translation;
    translation[Free_Player_ID_Number(1000)] = Player_Tournament_ID_Number(3);
    translation[Free_Player_ID_Number(1001)] = Player_Tournament_ID_Number(1);
    translation[Free_Player_ID_Number(1002)] = Player_Tournament_ID_Number(2);
    dm.Member.RenumberMembers(transaction, translation);
    EXPECT_EQ(MembersOf(SquadNumber(1)), Team(3, 0));
    EXPECT_EQ(MembersOf(SquadNumber(2)), Team(2, 3));
    EXPECT_EQ(MembersOf(SquadNumber(3)), Team(1, 0));

    // Update_Player_ID rewrites the player's ID in the member rows, here 3 to 9 in squad 2.
    dm.Member.Update_Player_ID(transaction, Sparse_Player_ID_Number(3), Sparse_Player_ID_Number(9));
    EXPECT_EQ(MembersOf(SquadNumber(2)), Team(2, 9));
    transaction.Commit();
}

TEST_F(SquadsTest, EntriesMoveWithTheirEvent) {
    Transaction transaction(dm.MainDatabase);
    dm.Entry.Add(transaction, SquadNumber(1), Event_ID_Number(2));
    dm.Entry.Add(transaction, SquadNumber(2), Event_ID_Number(2));
    dm.Entry.Add(transaction, SquadNumber(1), Event_ID_Number(3));
    // Moves every entry of event 2 to event 7, leaving none in event 2, while squad 1's entry in
    // event 3 stays; the squad's events read back as 3 then 7.
    dm.Entry.Update_Event_ID(transaction, Event_ID_Number(2), Event_ID_Number(7));
    EXPECT_EQ(dm.Entry.Squads_In_Event(Event_ID_Number(7)),
              (std::vector<SquadNumber>{SquadNumber(1), SquadNumber(2)}));
    EXPECT_EQ(dm.Entry.Entry_Count(Event_ID_Number(2)), 0);
    EXPECT_EQ(dm.Entry.Events_Of_Squad(SquadNumber(1)),
              (std::vector<Event_ID_Number>{Event_ID_Number(3), Event_ID_Number(7)}));
    EXPECT_TRUE(dm.Entry.Exists(SquadNumber(2), Event_ID_Number(7)));
    try {
        dm.Entry.Find(SquadNumber(2), Event_ID_Number(3));
        ADD_FAILURE() << "a missing entry was found";
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TEntryTable.Find failed"));
    }
    transaction.Commit();
    // Changes outside a transaction are a fault of the caller.
    // A committed transaction allows no more writes.
    EXPECT_THROW(dm.Entry.Add(transaction, SquadNumber(5), Event_ID_Number(1)), Not_In_Transaction_Exception);
}

// The values fit Faults giving the chance the ordered pair meets at least once, 1 − (1 − 0.5)(1 −
// 0.5) = 0.75 for a and b, and SymmetricFaults adding both orders, 0.75 + 0.25.
// Calc_Total_New_Faults takes, since Save, the summed weights beyond that chance, 1.0 − 0.75 =
// 0.25, plus UnratedFaults.
TEST_F(SquadsTest, PairMatrixCountsRepeatMeetings) {
    PairMatrix pairs;
    const SquadNumber a(1), b(2), c(3);
    pairs.Save();
    pairs.Add(a, b, 0.5);
    pairs.Add(a, b, 0.5);
    pairs.Add(b, a, 0.25);
    pairs.UnratedFaults = 2;
    EXPECT_DOUBLE_EQ(pairs.Faults(a, b), 0.75);
    EXPECT_DOUBLE_EQ(pairs.Faults(a, c), 0);
    EXPECT_DOUBLE_EQ(pairs.SymmetricFaults(a, b), 1.0);
    // 0.25 beyond the first meeting of a and b, none for b and a, plus 2 unrated.
    EXPECT_DOUBLE_EQ(pairs.Calc_Total_New_Faults(), 2.25);

    // Restore returns to the state at Save, which held neither these pairings nor the unrated
    // count, so both read 0 again.
    pairs.Restore();
    EXPECT_DOUBLE_EQ(pairs.Faults(a, b), 0);
    EXPECT_DOUBLE_EQ(pairs.Calc_Total_New_Faults(), 0);

    // A pairing twice for certain against a saved single meeting: one repeat.
    pairs.Clear();
    pairs.Add(c, b, 1);
    pairs.Save();
    pairs.Add(c, b, 1);
    EXPECT_DOUBLE_EQ(pairs.Faults(c, b), 1);
    // The summed weight rises from 1 to 2 while the chance of meeting stays 1, which gives the one
    // repeat.
    EXPECT_DOUBLE_EQ(pairs.Calc_Total_New_Faults(), 1);

    pairs.Clear();
    // With a player of interest only pairings that include c are kept, so a and b read 0 and one
    // pair is stored.
    pairs.Player_Of_Interest = ExtSquadNumber(c);
    pairs.Add(a, b, 0.5);
    pairs.Add(c, a, 0.5);
    EXPECT_DOUBLE_EQ(pairs.Faults(a, b), 0);
    EXPECT_DOUBLE_EQ(pairs.Faults(c, a), 0.5);
    EXPECT_EQ(pairs.Count(), 1u);
}

TEST(PairMatrixStorage, KeepsEveryPairAcrossGrowthAndReadsMissingOnesAsZero) {
    // Enough pairs to grow the array several times, with squad numbers near
    // both ends of their range and both orders of each pair.
    PairMatrix pairs;
    // Odd i stay low and even i become 2147483647 − i, so every pair joins a low and a high
    // number, e.g. 1 with 2147483645.
    const auto squad = [](int i) { return SquadNumber(i % 2 ? i : 2147483647 - i); };
    for (int i = 1; i <= 3000; ++i)
        pairs.Add(squad(i), squad(i + 1), 0.25);
    pairs.Save();
    for (int i = 1; i <= 3000; i += 2)
        pairs.Add(squad(i + 1), squad(i), 1);
    // 3000 forward pairs plus 1500 reversed ones for odd i give 4500 distinct ordered pairs.
    EXPECT_EQ(pairs.Count(), 4500u);
    for (int i = 1; i <= 3000; ++i) {
        ASSERT_DOUBLE_EQ(pairs.Faults(squad(i), squad(i + 1)), 0.25) << i;
        ASSERT_DOUBLE_EQ(pairs.Faults(squad(i + 1), squad(i)), i % 2 ? 1 : 0) << i;
    }
    EXPECT_DOUBLE_EQ(pairs.Faults(squad(1), squad(3)), 0);
    // The pairings added since Save are each the first of their pair.
    EXPECT_NEAR(pairs.Calc_Total_New_Faults(), 0, 1e-9);
    pairs.Restore();
    EXPECT_DOUBLE_EQ(pairs.Faults(squad(2), squad(1)), 0);
    // Restore drops the weights added since Save but leaves Count unchanged.
    EXPECT_EQ(pairs.Count(), 4500u);
}

TEST(PairMatrixFromSheets, ABracketRecordsItsFirstMeetingsAndWeighsTheLaterOnes) {
    // Squads 1 and 2 meet in the first round; squad 3 has a bye and meets
    // the winner of 1 and 2, each weighted by the chance of winning.
    std::unique_ptr<SheetInfo> sheet = SheetClass(EventFormat::PureSE).Create();
    SheetSetUp setUp;
    setUp.Entries = 3;
    sheet->SetUp(setUp);
    // Squads are placed in round 8 of a three-entry single elimination sheet, with −1 in the slot
    // opposite squad 3.
    sheet->SetSquad(SlotCoord(RoundNumber(8), MatchNumber(1), SlotNumber(1)), ExtSquadNumber(1));
    sheet->SetSquad(SlotCoord(RoundNumber(8), MatchNumber(1), SlotNumber(2)), ExtSquadNumber(2));
    sheet->SetSquad(SlotCoord(RoundNumber(8), MatchNumber(2), SlotNumber(1)), ExtSquadNumber(3));
    sheet->SetSquad(SlotCoord(RoundNumber(8), MatchNumber(2), SlotNumber(2)), ExtSquadNumber(-1));
    SheetContext context;
    SheetStateInfo state;
    sheet->Update_And_Prune(context, state);
    PairMatrix pairs;
    sheet->ExtractPairs(context, Unrated_Fault_Handling::CheckUnrateds, pairs);
    EXPECT_DOUBLE_EQ(pairs.Faults(SquadNumber(1), SquadNumber(2)), 1);
    EXPECT_DOUBLE_EQ(pairs.Faults(SquadNumber(2), SquadNumber(1)), 1);
    // Squads 1 and 2 are both unrated, so each wins with 0.5, as WinProbability(0, 0) gives, and
    // squad 3 meets each with that weight.
    EXPECT_DOUBLE_EQ(pairs.Faults(SquadNumber(3), SquadNumber(1)), 0.5);
    EXPECT_DOUBLE_EQ(pairs.Faults(SquadNumber(3), SquadNumber(2)), 0.5);
    // Without ratings every squad is unrated: each unrated pairing is a fault.
    EXPECT_GT(pairs.UnratedFaults, 0);
}

} // namespace
