/*
 * Checks the order in which Order_Of_Play_Info walks the matches of a round-robin group. Init sets
 * the number of slots and the advance number. Not_Done, Next, MatchRow, MatchCol and
 * Match_Play_Sequence then step through the pairings one at a time. Helpers cut the walk into
 * rounds of players / 2 matches. These rounds are compared with hand-written tables for two to
 * eight slots and with spot checks at twelve. A sweep over sizes 0 to 12 checks the round-robin
 * properties. The last test covers the assertions and the exception that a caller's mistakes
 * raise.
 */
#include "tournament/sheets/OrderOfPlay.h"
#include "tournament/sheets/tests/Assertions.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <set>

namespace {

using Pairing = std::pair<int, int>;

// The whole walk for a group, as (row, column) pairs in play sequence order;
// the sequence numbers must run from 1 without a gap.
std::vector<Pairing> Walk(int players, int advance) {
    std::vector<Pairing> pairings;
    Order_Of_Play_Info order;
    // Init must come before anything else, and the accessors are read only while Not_Done holds;
    // reading them after the walk ends raises an assertion, as FaultsOfTheCaller shows.
    for (order.Init(players, advance); order.Not_Done(); order.Next()) {
        pairings.emplace_back(order.MatchRow(), order.MatchCol());
        // The sequence number must equal the count of matches collected so far, so a walk of four
        // slots numbers its six matches 1 to 6 with no gap.
        EXPECT_EQ(order.Match_Play_Sequence(), int(pairings.size()));
    }
    return pairings;
}

// "1-4, 2-3 | 1-3, 2-4" as rounds of pairings.
std::vector<std::vector<Pairing>> Rounds(const QString& text) {
    std::vector<std::vector<Pairing>> rounds;
    // Rounds split on '|', pairs on ',' and each pair on '-' after trimming, so "1-4, 2-3" gives
    // {(1, 4), (2, 3)}; every pair must hold a '-', since slots.at(1) is read without a check.
    for (const QString& round : text.split(QLatin1Char('|'))) {
        rounds.emplace_back();
        for (const QString& pair : round.split(QLatin1Char(','))) {
            const QStringList slots = pair.trimmed().split(QLatin1Char('-'));
            rounds.back().emplace_back(slots.at(0).toInt(), slots.at(1).toInt());
        }
    }
    return rounds;
}

// The walk cut into rounds: each round has players / 2 real matches.
std::vector<std::vector<Pairing>> Walk_In_Rounds(int players, int advance) {
    const std::vector<Pairing> walk = Walk(players, advance);
    std::vector<std::vector<Pairing>> rounds;
    // Integer division: 5 slots give perRound 2, so the walk's 10 matches make 5 rounds of two
    // while one slot rests in each round.
    const std::size_t perRound = std::size_t(players / 2);
    // std::min cuts the last chunk at the end of the walk, so no iterator is formed past
    // walk.end().
    for (std::size_t i = 0; i < walk.size(); i += perRound)
        rounds.emplace_back(walk.begin() + std::ptrdiff_t(i),
                            walk.begin() + std::ptrdiff_t(std::min(walk.size(), i + perRound)));
    return rounds;
}

// Each case holds the rounds expected with one advancing and then with two; from three slots on,
// the advance-2 tables end on a round holding 2-3.
TEST(OrderOfPlay, TheTablesForTwoToEightSlots) {
    struct Case {
        int players;
        const char* first;
        const char* second;
    };
    const std::vector<Case> cases{
        {2, "1-2", "1-2"},
        {3, "2-3 | 1-3 | 1-2", "1-2 | 1-3 | 2-3"},
        {4, "1-4, 2-3 | 1-3, 2-4 | 1-2, 3-4", "1-2, 3-4 | 1-3, 2-4 | 1-4, 2-3"},
        {5, "1-4, 3-5 | 4-5, 2-3 | 1-5, 2-4 | 1-3, 2-5 | 1-2, 3-4",
         "2-5, 3-4 | 1-2, 4-5 | 1-3, 2-4 | 1-4, 3-5 | 1-5, 2-3"},
        {6, "1-4, 2-6, 3-5 | 1-6, 4-5, 2-3 | 1-5, 3-6, 2-4 | 1-3, 2-5, 4-6 | 1-2, 3-4, 5-6",
         "1-6, 2-5, 3-4 | 1-2, 3-6, 4-5 | 1-3, 2-4, 5-6 | 1-4, 3-5, 2-6 | 1-5, 4-6, 2-3"},
        {7,
         "1-4, 2-6, 5-7 | 1-6, 2-7, 3-5 | 6-7, 4-5, 2-3 | 1-7, 3-6, 2-4 | 1-5, 3-7, 4-6 | 1-3, 2-5, 4-7 | "
         "1-2, 3-4, 5-6",
         "1-7, 2-5, 3-4 | 2-7, 3-6, 4-5 | 1-2, 4-7, 5-6 | 1-3, 2-4, 6-7 | 1-4, 3-5, 2-6 | 1-5, 4-6, 3-7 | "
         "1-6, 5-7, 2-3"},
        {8,
         "1-4, 2-6, 3-8, 5-7 | 1-6, 4-8, 2-7, 3-5 | 1-8, 6-7, 4-5, 2-3 | 1-7, 5-8, 3-6, 2-4 | "
         "1-5, 3-7, 2-8, 4-6 | 1-3, 2-5, 4-7, 6-8 | 1-2, 3-4, 5-6, 7-8",
         "1-7, 6-8, 2-5, 3-4 | 1-8, 2-7, 3-6, 4-5 | 1-2, 3-8, 4-7, 5-6 | 1-3, 2-4, 5-8, 6-7 | "
         "1-4, 3-5, 2-6, 7-8 | 1-5, 4-6, 3-7, 2-8 | 1-6, 5-7, 4-8, 2-3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Walk_In_Rounds(c.players, 1), Rounds(QString::fromLatin1(c.first))) << c.players;
        EXPECT_EQ(Walk_In_Rounds(c.players, 2), Rounds(QString::fromLatin1(c.second))) << c.players;
    }
}

// Twelve slots make 11 rounds of six; only the first and last rounds are compared, each written as
// a one-round string, which is why .front() is taken.
TEST(OrderOfPlay, TwelveSlots) {
    const auto one = Walk_In_Rounds(12, 1);
    const auto two = Walk_In_Rounds(12, 2);
    ASSERT_EQ(one.size(), 11u);
    ASSERT_EQ(two.size(), 11u);
    EXPECT_EQ(one.front(), Rounds(QStringLiteral("1-4, 2-6, 3-8, 5-10, 7-12, 9-11")).front());
    EXPECT_EQ(one.back(), Rounds(QStringLiteral("1-2, 3-4, 5-6, 7-8, 9-10, 11-12")).front());
    EXPECT_EQ(two.back(), Rounds(QStringLiteral("1-8, 7-9, 6-10, 5-11, 4-12, 2-3")).front());
}

// Whatever the size: every pair of slots meets exactly once, nobody plays
// twice in a round, an odd group's dummy slot never shows and each of its
// squads sits out one round, and the last round is the one the advancers need.
TEST(OrderOfPlay, EveryGroupSize) {
    for (int advance = 1; advance <= 2; ++advance)
        for (int players = 0; players <= 12; ++players) {
            SCOPED_TRACE(QStringLiteral("%1 slots, %2 advancing").arg(players).arg(advance).toStdString());
            const std::vector<Pairing> walk = Walk(players, advance);
            // There are n(n - 1) / 2 matches: 66 for 12 slots, and none for 0 or 1.
            EXPECT_EQ(walk.size(), std::size_t(players * (players - 1) / 2));
            const std::set<Pairing> distinct(walk.begin(), walk.end());
            // The set drops repeats, so equal sizes mean no pair is walked twice; because row <
            // col is also checked, (2, 1) cannot hide a repeat of (1, 2).
            EXPECT_EQ(distinct.size(), walk.size());
            for (const auto& [row, col] : walk) {
                EXPECT_LT(row, col);
                EXPECT_LE(col, players);
            }
            // Below two slots there are no rounds, and the expected count players - 1 would be
            // negative for 0 slots.
            if (players < 2)
                continue;
            const auto rounds = Walk_In_Rounds(players, advance);
            // An even group needs n - 1 rounds and an odd group n, because one slot rests each
            // round: 5 slots give 5 rounds of two.
            EXPECT_EQ(rounds.size(), std::size_t(players % 2 == 0 ? players - 1 : players));
            // Indexed by slot number 1..players; index 0 stays unused.
            std::vector<int> roundsOut(std::size_t(players) + 1, 0);
            for (const auto& round : rounds) {
                std::set<int> playing;
                for (const auto& [row, col] : round) {
                    EXPECT_TRUE(playing.insert(row).second);
                    EXPECT_TRUE(playing.insert(col).second);
                }
                for (int s = 1; s <= players; ++s)
                    if (!playing.count(s))
                        ++roundsOut[std::size_t(s)];
            }
            // players % 2 is 1 for an odd group, so there each slot rests exactly once, and in an
            // even group no slot ever rests.
            for (int s = 1; s <= players; ++s)
                EXPECT_EQ(roundsOut[std::size_t(s)], players % 2) << s;
            const std::set<Pairing> last(rounds.back().begin(), rounds.back().end());
            if (advance == 1) {
                // With one advancing, the last round must hold 1-2, 3-4 and so on; in an odd group
                // the loop stops before the last slot, which has no partner.
                for (int s = 1; s + 1 <= players; s += 2)
                    EXPECT_TRUE(last.count({s, s + 1})) << s;
            } else if (players >= 3) {
                EXPECT_TRUE(last.count({2, 3}));
            }
        }
    EXPECT_EQ(Walk(12, 1).size(), 66u);
}

TEST(OrderOfPlay, FaultsOfTheCaller) {
    Order_Of_Play_Info order;
    // One slot has no matches, so the walk is done at once and every accessor asserts.
    order.Init(1, 1);
    EXPECT_FALSE(order.Not_Done());
    // Assertion_Message runs the call and gives back the text of the assertion it raised; a call
    // that must pass is compared with "no assertion".
    EXPECT_EQ(Assertion_Message([&] { order.Match_Play_Sequence(); }),
              "Group is done in Order_Of_Play_Info.Match_Play_Sequence");
    EXPECT_EQ(Assertion_Message([&] { order.MatchRow(); }), "Group is done in Order_Of_Play_Info.MatchRow");
    EXPECT_EQ(Assertion_Message([&] { order.MatchCol(); }), "Group is done in Order_Of_Play_Info.MatchCol");

    // Two slots have one match, so a single Next ends the walk.
    order.Init(2, 1);
    order.Next();
    EXPECT_FALSE(order.Not_Done());
    EXPECT_EQ(Assertion_Message([&] { order.MatchRow(); }), "Group is done in Order_Of_Play_Info.MatchRow");

    // Advance numbers 0 and 3 lie outside 1..2 and must throw from Init; ADD_FAILURE is reached
    // only if no exception comes.
    for (const int advance : {0, 3}) {
        try {
            order.Init(4, advance);
            ADD_FAILURE() << advance;
        } catch (const Unknown_Advance_Number_Exception& e) {
            EXPECT_EQ(e.message(), "Unknown advance number type in Order_Of_Play_Info.Final_Round_Vector_Element");
        }
    }
    // Twelve slots is the limit: 13 asserts and 12 passes.
    EXPECT_EQ(Assertion_Message([&] { order.Init(13, 1); }), "Too many players in Order_Of_Play_Info.Init");
    EXPECT_EQ(Assertion_Message([&] { order.Init(12, 2); }), "no assertion");
}

} // namespace
