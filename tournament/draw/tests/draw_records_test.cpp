/*
 * Tests the building blocks of a draw without a database. Draw_Order sorts and numbers entries.
 * Draw_Club_Sequence and Code_Clubs turn club texts into codes. Order_Tier arranges one tier by
 * club. The SE and RR state functions step through a fixed ladder of conflict checks, and
 * ConflictInfo::SetValues flags a slot's faults against the best slot's. Tests that depend on
 * chance fix UniformLaw's seed first, and some repeat over many seeds to see every allowed
 * outcome.
 */
#include "tournament/draw/DrawRecords.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/UniformLaw.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The brace list follows DrawEntry's field order: squad, rating, deviation, club; the default
// empty club means no club.
DrawEntry Entry(int squad, int rating, const QString& club = {}, int stDev = 0) {
    return {SquadNumber(squad), rating, stDev, club};
}

// Rated entries are numbered 1, 2, 3, … from the top, and unrated ones get seeding 0. Only runs of
// equal rating (here the two at 2100 and the two unrated) may change order.
TEST(DrawOrder, NumbersRatedEntriesAndShufflesOnlyWithinEqualRuns) {
    UniformLaw::SetSeed(12345);
    const std::vector<DrawEntry> entries{Entry(1, 1500), Entry(2, 0), Entry(3, 2100), Entry(4, 1800, {}, 120),
                                         Entry(5, 2100), Entry(6, 1700)};
    // Threshold 100: squad 4 (deviation 120) counts as unrated.
    const PlayerArray players = Draw_Order(entries, 100, false);
    ASSERT_EQ(players.size(), 6u);
    std::vector<int> ratings, seedings;
    for (const auto& p : players) {
        ratings.push_back(p.DrawRating);
        seedings.push_back(p.Seeding);
    }
    EXPECT_EQ(ratings, (std::vector<int>{2100, 2100, 1700, 1500, 0, 0}));
    // Seed numbers travel with their entries when equal ones are shuffled.
    EXPECT_EQ(seedings[0] + seedings[1], 3);
    EXPECT_EQ(std::vector<int>(seedings.begin() + 2, seedings.end()), (std::vector<int>{3, 4, 0, 0}));
    EXPECT_EQ(players[2].ID, 6);
    EXPECT_EQ(players[3].ID, 1);

    // Every order of the equal runs turns up over many seeds; nothing else moves.
    std::map<std::pair<int, int>, int> heads;
    for (int k = 1; k <= 200; ++k) {
        // The seed always lands in 1 to 2147483646, so it is never zero.
        UniformLaw::SetSeed(1 + (std::int64_t(k) * 10000019) % 2147483646);
        const PlayerArray p = Draw_Order(entries, 100, false);
        // The head (squad 3 or 5) paired with the first unrated (squad 2 or 4) has four possible
        // outcomes, and all four are expected across the 200 seeds.
        ++heads[{p[0].ID, p[4].ID}];
        EXPECT_EQ(p[2].ID, 6);
    }
    EXPECT_EQ(heads.size(), 4u);
}

TEST(DrawOrder, HandicapEventNumbersEveryEntryAtOneRating) {
    UniformLaw::SetSeed(7);
    // Handicap: every entry is drawn at rating 1 whatever its own rating, and the seed sum of 6
    // matches 1 + 2 + 3.
    const PlayerArray players = Draw_Order({Entry(1, 2500), Entry(2, 0), Entry(3, 900)}, 0, true);
    int seedSum = 0;
    for (const auto& p : players) {
        EXPECT_EQ(p.DrawRating, 1);
        EXPECT_GE(p.Seeding, 1);
        seedSum += p.Seeding;
    }
    EXPECT_EQ(seedSum, 6);
}

TEST(DrawClubs, CodesIgnoreCaseAndPriorityAndMissingClubStops) {
    Draw_Club_Sequence clubs;
    for (const QString& c : {QStringLiteral("Zeta"), QStringLiteral("alpha"), QStringLiteral("ALPHA"),
                             QStringLiteral("!Home"), QString()})
        clubs.Add(c);
    // The "alpha" spellings merge and the empty text is not a club, so "Zeta", "alpha" and "!Home"
    // leave three clubs.
    EXPECT_EQ(clubs.LastIndex(), 3);
    // "!Home" sorts first and so gets code 1; the leading "!" also marks it as a priority club.
    EXPECT_EQ(clubs.GetInfo(QStringLiteral("!Home")).Code, 1);
    EXPECT_TRUE(clubs.GetInfo(QStringLiteral("!Home")).Priority);
    EXPECT_EQ(clubs.GetInfo(QStringLiteral("Alpha")).Code, 2);
    EXPECT_EQ(clubs.GetInfo(QString()).Code, 0);
    // Asking for a club that was never added throws rather than returning a code.
    EXPECT_ANY_THROW(clubs.GetInfo(QStringLiteral("Omega")));
    // No club is never a club-mate.
    EXPECT_FALSE(DrawClubInfo{} == DrawClubInfo{});
    EXPECT_TRUE(clubs.GetInfo(QStringLiteral("alpha")) == clubs.GetInfo(QStringLiteral("ALPHA")));
}

TEST(DrawClubs, ShuffledCodesKeepClubmatesTogether) {
    PlayerArray players(5);
    const std::vector<QString> texts{"B", "A", "", "b", "!C"};
    // Unshuffled, the codes are the clubs' places in the sorted sequence.
    Draw_Club_Sequence sequence;
    for (const QString& text : texts)
        sequence.Add(text);
    EXPECT_EQ(Code_Clubs(players, texts, false), 4);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(players[i].DrawClub.Code, sequence.GetInfo(texts[i]).Code);
        EXPECT_EQ(players[i].DrawClub.Priority, i == 4);
    }
    for (int seed = 1; seed <= 30; ++seed) {
        UniformLaw::SetSeed(seed);
        // In shuffled mode the codes change from seed to seed, but "B" and "b" still share one,
        // the empty text keeps 0, and different clubs stay apart.
        EXPECT_EQ(Code_Clubs(players, texts, true), 4);
        EXPECT_EQ(players[0].DrawClub.Code, players[3].DrawClub.Code);
        EXPECT_EQ(players[2].DrawClub.Code, 0);
        EXPECT_NE(players[0].DrawClub.Code, players[1].DrawClub.Code);
        EXPECT_NE(players[1].DrawClub.Code, players[4].DrawClub.Code);
    }
}

TEST(DrawTiers, LargestAndPriorityClubsFirstSinglesLast) {
    UniformLaw::SetSeed(99);
    PlayerArray players(7);
    // Clubs: code 1 (two in the tier), code 2 priority (two), code 3 (one, but
    // one already placed), and no club.
    const int codes[] = {0, 1, 3, 2, 1, 2, 0};
    const bool priority[] = {false, false, false, true, false, true, false};
    for (int i = 0; i < 7; ++i) {
        players[std::size_t(i)].ID = i + 1;
        players[std::size_t(i)].DrawClub.Code = codes[i];
        players[std::size_t(i)].DrawClub.Priority = priority[i];
    }
    // Indexed by club code; club 3 enters with one member already placed, and the call updates the
    // counts as the last check shows.
    std::vector<int> counts{0, 0, 0, 1};
    // Orders indices 0 through 6 inclusive, the whole array.
    Order_Tier(players, 0, 6, counts);
    std::vector<int> order;
    for (const auto& p : players)
        order.push_back(p.DrawClub.Code);
    // Priority club 2 first, then clubs 3 (one placed + one) and 1 (sizes 2,
    // larger code first), then the singles.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{2, 2, 3, 1, 1}));
    EXPECT_EQ(order[5], 0);
    EXPECT_EQ(order[6], 0);
    // The club 3 entry now counts two members: the one already placed plus itself.
    EXPECT_EQ(players[2].DrawClub.Players, 2);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 2, 2}));
}

TEST(DrawLadders, BracketStatesSkipSeedsInADrawAndEnd) {
    int counter = 0;
    ConflictInfo first = Set_Up_Next_SE_State(counter, false, false);
    // From 0, with both flags false, the first state returned leaves the counter at 13, skipping
    // the states before it.
    EXPECT_EQ(counter, 13);
    EXPECT_TRUE(first.GlobalClub && first.Pair && first.Unrated && !first.LocalClub && !first.Seed);
    ConflictInfo last;
    while (counter < 24)
        last = Set_Up_Next_SE_State(counter, false, false);
    EXPECT_EQ(last, (ConflictInfo{false, false, false, false, false, true}));
    // The SE ladder ends at 24, and asking past its end throws.
    EXPECT_THROW(Set_Up_Next_SE_State(counter, false, false), Unexpected_Draw_Add_State_Exception);

    counter = 0;
    EXPECT_TRUE(Set_Up_Next_SE_State(counter, true, true).Seed);
    counter = 11;
    // From 11 with both flags true the next state no longer checks seeds.
    const ConflictInfo twelve = Set_Up_Next_SE_State(counter, true, true);
    EXPECT_EQ(twelve, (ConflictInfo{true, true, true, false, false, false}));

    counter = 0;
    for (int i = 0; i < 4; ++i)
        last = Set_Up_Next_RR_State(counter, true);
    EXPECT_EQ(last, (ConflictInfo{false, false, false, true, false, false}));
    // With its flag set, the RR ladder gives exactly four states before it throws.
    EXPECT_THROW(Set_Up_Next_RR_State(counter, true), Unexpected_Draw_Add_State_Exception);
}

TEST(DrawConflicts, GroupValuesAreRelativeToTheBestSlot) {
    FaultCounts min;
    min.Pair = 0.9;
    min.Unrated = 1;
    min.Club = 0;
    ConflictInfo c;
    // With the best pair value 0.9, a slot at 1.19 is not flagged while 1.2 is. Unrated and club
    // values equal to the best slot's raise no flag, and values above it do.
    c.SetValues({1.19, 1, 0}, min);
    EXPECT_EQ(c, ConflictInfo{});
    c.SetValues({1.2, 2, 1}, min);
    EXPECT_EQ(c, (ConflictInfo{false, true, true, true, false, false}));
    min.Pair = 0;
    // When the best pair value is 0, a value of 0.99 still raises no pair flag.
    c.SetValues({0.99, 1, 0}, min);
    EXPECT_FALSE(c.Pair);
}

} // namespace
