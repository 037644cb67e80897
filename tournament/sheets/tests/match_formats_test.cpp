/*
 * Checks the match-format helpers: how combined formats split into the part played before and from
 * a start round, game counts and points per game, and the 16-bit record that packs a format with
 * that start round. It also checks how a coordinate picks its format from such a record. Further
 * tests cover completing a typed score, crediting games and points to both sides of a match, and
 * handicap start points from player ratings. Assertion failures are read through
 * Assertion_Message, and thrown exceptions are caught so their messages can be compared.
 */
#include "tournament/sheets/MatchFormats.h"
#include "tournament/sheets/tests/Assertions.h"

#include <gtest/gtest.h>

namespace {

using F = Event_Match_Format;

TEST(MatchFormats, PartsGamesAndPoints) {
    struct Case {
        F format, first, second;
        int points;
    };
    // A single format is its own first and second part; handicap formats play one game to 31, 41
    // or 51 points, all others play games to 11.
    const std::vector<Case> cases{
        {F::Best_Of_3, F::Best_Of_3, F::Best_Of_3, 11},
        {F::Best_Of_9, F::Best_Of_9, F::Best_Of_9, 11},
        {F::Best_Of_3_Then_Best_Of_5, F::Best_Of_3, F::Best_Of_5, 11},
        {F::Best_Of_3_Then_Best_Of_9, F::Best_Of_3, F::Best_Of_9, 11},
        {F::Best_Of_5_Then_Best_Of_7, F::Best_Of_5, F::Best_Of_7, 11},
        {F::Best_Of_7_Then_Best_Of_9, F::Best_Of_7, F::Best_Of_9, 11},
        {F::Handicap_To_31_Points, F::Handicap_To_31_Points, F::Handicap_To_31_Points, 31},
        {F::Handicap_To_41_Points, F::Handicap_To_41_Points, F::Handicap_To_41_Points, 41},
        {F::Handicap_To_51_Points, F::Handicap_To_51_Points, F::Handicap_To_51_Points, 51},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(First_Match_Format(c.format), c.first) << Ordinal(c.format);
        EXPECT_EQ(Second_Match_Format(c.format), c.second) << Ordinal(c.format);
        EXPECT_EQ(Game_Format_For_Match(c.format), c.points) << Ordinal(c.format);
    }

    // Each tuple is format, games in the format and games needed to win. Needed is a majority of
    // the count, so 7 needs 4, and a one-game handicap needs 1.
    const std::vector<std::tuple<F, int, int>> games{
        {F::Best_Of_3, 3, 2}, {F::Best_Of_5, 5, 3}, {F::Best_Of_7, 7, 4}, {F::Best_Of_9, 9, 5},
        {F::Handicap_To_31_Points, 1, 1}, {F::Handicap_To_51_Points, 1, 1}};
    for (const auto& [format, count, needed] : games) {
        EXPECT_EQ(Games_In_Match_Format(format), count);
        EXPECT_EQ(Games_Needed_To_Win_Match(count), needed);
    }
    // A combined format has no single game count and trips an assertion rather than throwing.
    EXPECT_EQ(Assertion_Message([] { Games_In_Match_Format(F::Best_Of_5_Then_Best_Of_9); }),
              "Combination event match format in Games_In_Match_Format");
    try {
        // A value outside the named formats throws instead of asserting.
        Games_In_Match_Format(static_cast<F>(13));
        ADD_FAILURE() << "no exception";
    } catch (const Unknown_Event_Match_Format_Exception& e) {
        EXPECT_EQ(e.message(), "Unknown event match format in Games_In_Match_Format");
    }
}

TEST(MatchFormats, PackedRecordAndTheFormatOfOneMatch) {
    // Packing and unpacking must round-trip: the format and round 8 are read back unchanged.
    const std::uint16_t record = Event_Match_Format_Record(F::Best_Of_3_Then_Best_Of_5, RoundNumber(8));
    EXPECT_EQ(record, 0x0804);
    EXPECT_EQ(Record_Match_Format(record), F::Best_Of_3_Then_Best_Of_5);
    EXPECT_EQ(Record_Second_Start(record), 8);
    // A record holding an unknown format throws; one whose start round is refused throws
    // Range_Error.
    EXPECT_THROW(Record_Match_Format(0x080D), Unknown_Event_Match_Format_Exception);
    EXPECT_THROW(Record_Second_Start(0x0A01), Range_Error);

    const MatchCoordinate semi = MatchCoord(RoundNumber(8), MatchNumber(2));
    const MatchCoordinate quarter = MatchCoord(RoundNumber(7), MatchNumber(1));
    const MatchCoordinate final = MatchCoord(RoundNumber(9), MatchNumber(1));
    const MatchCoordinate regular = MatchCoord(GroupNumber(3), Group_Slot_Number(1), Group_Slot_Number(2));
    const MatchCoordinate finalGroup = MatchCoord(GroupNumber(0), Group_Slot_Number(1), Group_Slot_Number(2));
    struct Case {
        MatchCoordinate coord;
        std::uint16_t record;
        F expected;
    };
    const std::uint16_t single = Event_Match_Format_Record(F::Best_Of_7, RoundNumber(2));
    // With the second part starting at round 8, rounds 8 and 9 play Best_Of_5 and round 7 plays
    // Best_Of_3. Regular groups take the first part and the final group, group 0, takes the
    // second. A single format applies everywhere, whatever round its record names.
    const std::vector<Case> cases{
        {semi, record, F::Best_Of_5},       {final, record, F::Best_Of_5},    {quarter, record, F::Best_Of_3},
        {regular, record, F::Best_Of_3},    {finalGroup, record, F::Best_Of_5}, {quarter, single, F::Best_Of_7},
        {regular, single, F::Best_Of_7},    {finalGroup, single, F::Best_Of_7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Match_Format_For_Coord(c.coord, c.record), c.expected);
    // A default-constructed coordinate is invalid and trips an assertion.
    EXPECT_EQ(Assertion_Message([&] { Match_Format_For_Coord(MatchCoordinate(), record); }),
              "Coord not valid in MatchFormat");

    // The same format from another start round differs only where the rounds lie between.
    const std::uint16_t earlier = Event_Match_Format_Record(F::Best_Of_3_Then_Best_Of_5, RoundNumber(7));
    // Round 8 is Best_Of_5 under both start rounds; round 7 is Best_Of_3 when the second part
    // starts at 8 but Best_Of_5 when it starts at 7.
    EXPECT_TRUE(Match_Formats_Same(semi, record, earlier));
    EXPECT_FALSE(Match_Formats_Same(quarter, record, earlier));
    // Regular groups compare first parts, both Best_Of_3; the final group compares second parts,
    // Best_Of_5 against Best_Of_9.
    EXPECT_TRUE(Match_Formats_Same(regular, record, Event_Match_Format_Record(F::Best_Of_3_Then_Best_Of_9, RoundNumber(8))));
    EXPECT_FALSE(Match_Formats_Same(finalGroup, record, Event_Match_Format_Record(F::Best_Of_3_Then_Best_Of_9, RoundNumber(8))));
}

// Each incomplete score is refused with the rule it breaks.
TEST(CompleteScore, EnteredFieldsOfABestOfFive) {
    // Fields are typed from the ticked winner's side: a plain number is the loser's points in a
    // game the winner took, and a leading "-" marks a game the loser took.
    struct Case {
        QStringList fields;
        const char* stored; // nullptr: not complete
        const char* reason;
    };
    // A best of five needs 3 wins, so "5 7 9" ends the match and any later score is refused. "-0"
    // is accepted for a game lost at zero, but "-100" is refused as typed text.
    const std::vector<Case> cases{
        {{"5", "7", "", "9", ""}, nullptr, "Game 4 has a score after the blank game 3"},
        {{"5", "-7", "9", "", ""}, nullptr, "The winner must win 3 games, and wins 2 here"},
        {{"5", "7", "-3", "9", ""}, "5,7,-3,9", ""},
        {{"5", "7", "9", "-3", ""}, nullptr, "The match is over after game 3, so game 4 cannot have a score"},
        {{"5", "7", "9", "", ""}, "5,7,9", ""},
        {{"-0", "-11", "3", "4", "10"}, "-0,-11,3,4,10", ""},
        {{"5", "7", "9", "3", ""}, nullptr, "The match is over after game 3, so game 4 cannot have a score"},
        {{"5", "7a", "9", "", ""}, nullptr, "The score of game 2 is not a game score"},
        {{"5", "-100", "9", "8", ""}, nullptr, "The score of game 2 is not a game score"},
        {{"5", "7", "9"}, "5,7,9", ""}, // missing fields are blank
        {{"", "", "", "", ""}, nullptr, "The winner must win 3 games, and wins 0 here"},
        {{"5", "7", "9", "", "", ""}, nullptr, "The match has only 5 games"},
        // The other side's games: the winner ticked does not fit them.
        {{"-5", "-7", "-9", "", ""}, nullptr,
         "These games give the match to the loser: the winner's games have no \"-\", the loser's have one"},
        {{"-5", "-7", "-9", "4", ""}, nullptr, "The match is over after game 3, so game 4 cannot have a score"},
    };
    // Both functions get the same fields; a score comes back exactly in the cases whose reason is
    // empty.
    for (const Case& c : cases) {
        const auto score = Complete_Score(c.fields, 5);
        EXPECT_EQ(Incomplete_Score_Reason(c.fields, 5), QString::fromLatin1(c.reason)) << c.fields.join(' ').toStdString();
        if (c.stored == nullptr) {
            EXPECT_FALSE(score.has_value()) << c.fields.join(' ').toStdString();
        } else {
            ASSERT_TRUE(score.has_value()) << c.fields.join(' ').toStdString();
            EXPECT_EQ(score->AsString(), c.stored);
        }
    }
    // A handicap match has a single game; a "-" there hands the match to the loser and is refused.
    const auto handicap = Complete_Score({"28"}, 1);
    ASSERT_TRUE(handicap.has_value());
    EXPECT_EQ(handicap->AsString(), "28");
    EXPECT_FALSE(Complete_Score({"-28"}, 1).has_value());
    EXPECT_EQ(Incomplete_Score_Reason({"-28"}, 1),
              QStringLiteral("These games give the match to the loser: the winner's games have no \"-\", the loser's "
                             "have one"));
}

TEST(GamesAndPoints, CreditedToBothSquads) {
    MatchScore score;
    score.Set_Last_Game(ExtGameNumber(4));
    const int games[] = {0, -100, 5, 10}; // 11-0, 0-11, 11-5, 12-10
    for (int g = 1; g <= 4; ++g)
        score.SetScore(g, ScoreNumber(games[g - 1]));

    // The winner starts at ones to show that accumulation adds to existing totals. The four
    // numbers are games won, games lost, points scored and points conceded.
    GamesAndPoints winner{1, 1, 1, 1};
    GamesAndPoints loser;
    Accumulate_Games_And_Points(score, false, F::Best_Of_5, winner, loser);
    // The winner took games 1, 3 and 4 and lost game 2, scoring 11+0+11+12 = 34 and conceding
    // 0+11+5+10 = 26; the loser's totals mirror these.
    EXPECT_EQ(winner, (GamesAndPoints{1 + 3, 1 + 1, 1 + 11 + 0 + 11 + 12, 1 + 0 + 11 + 5 + 10}));
    EXPECT_EQ(loser, (GamesAndPoints{1, 3, 0 + 11 + 5 + 10, 11 + 0 + 11 + 12}));

    // A default credits only the games needed, each as a game to the format's points.
    GamesAndPoints byDefault;
    GamesAndPoints defaulter;
    // With the default flag set the score is ignored: Best_Of_7 needs 4 games, each credited 11-0,
    // giving 44 points.
    Accumulate_Games_And_Points(score, true, F::Best_Of_7, byDefault, defaulter);
    EXPECT_EQ(byDefault, (GamesAndPoints{4, 0, 44, 0}));
    EXPECT_EQ(defaulter, (GamesAndPoints{0, 4, 0, 44}));

    MatchScore handicapScore;
    handicapScore.Set_Last_Game(ExtGameNumber(1));
    // A loser's 35 in a 31-point game is past 30, so the winner is credited 35 + 2 = 37.
    handicapScore.SetScore(1, ScoreNumber(35));
    GamesAndPoints hWinner;
    GamesAndPoints hLoser;
    Accumulate_Games_And_Points(handicapScore, false, F::Handicap_To_31_Points, hWinner, hLoser);
    EXPECT_EQ(hWinner, (GamesAndPoints{1, 0, 37, 35}));
    EXPECT_EQ(hLoser, (GamesAndPoints{0, 1, 35, 37}));
}

TEST(Handicap, StartPointsFromTheRatingDifference) {
    struct Case {
        F format;
        int rating1, rating2, points;
    };
    // Start points grow with the rating gap in either order and stop two below the target, at 29,
    // 39 and 49. For 31 points, gaps of 6 and 7 give 0 and 1, and gaps of 629 and 630 give 20 and
    // 21. For 51, gaps of 3 and 4 give 0 and 1.
    const std::vector<Case> cases{
        {F::Handicap_To_31_Points, 1006, 1000, 0},  {F::Handicap_To_31_Points, 1007, 1000, 1},
        {F::Handicap_To_31_Points, 1000, 1629, 20}, {F::Handicap_To_31_Points, 1000, 1630, 21},
        {F::Handicap_To_31_Points, 100, 2465, 29},  {F::Handicap_To_31_Points, 1, 3500, 29},
        {F::Handicap_To_41_Points, 1500, 1400, 9},  {F::Handicap_To_41_Points, 1, 3500, 39},
        {F::Handicap_To_41_Points, 1000, 1000, 0},  {F::Handicap_To_51_Points, 1000, 1003, 0},
        {F::Handicap_To_51_Points, 1000, 1004, 1},  {F::Handicap_To_51_Points, 3059, 1, 49},
        {F::Handicap_To_51_Points, 3058, 1, 48},    {F::Handicap_To_51_Points, 0, 1500, 43},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Handicap_Points(c.format, ExtRatingNumber(c.rating1), ExtRatingNumber(c.rating2)), c.points)
            << c.rating1 << " " << c.rating2;

    // The result is 1 or 2 for the lower-rated side; a tie gives 2.
    EXPECT_EQ(LowerRated(ExtRatingNumber(1500), ExtRatingNumber(1400)), 2);
    EXPECT_EQ(LowerRated(ExtRatingNumber(1400), ExtRatingNumber(1500)), 1);
    EXPECT_EQ(LowerRated(ExtRatingNumber(1400), ExtRatingNumber(1400)), 2);
    // The mean is truncated, (1501 + 1400) / 2 = 1450.5 giving 1450, and a zero rating on either
    // side yields 0.
    EXPECT_EQ(Pair_Handicap_Rating(ExtRatingNumber(1501), ExtRatingNumber(1400)), 1450);
    EXPECT_EQ(Pair_Handicap_Rating(ExtRatingNumber(0), ExtRatingNumber(1400)), 0);
    EXPECT_EQ(Pair_Handicap_Rating(ExtRatingNumber(1400), ExtRatingNumber(0)), 0);
    EXPECT_EQ(Handicap_Text(HandicapNumber(9), Rhetoric::Terse), "h=9");
    EXPECT_EQ(Handicap_Text(HandicapNumber(9), Rhetoric::Verbose), "handicap: 9");

    try {
        // A non-handicap format has no start points and throws.
        Handicap_Points(F::Best_Of_5, ExtRatingNumber(1), ExtRatingNumber(2));
        ADD_FAILURE() << "no exception";
    } catch (const Unknown_Event_Match_Format_Exception& e) {
        EXPECT_EQ(e.message(), "Unknown event match format in MatchInfo.HandicapPoints");
    }
}

} // namespace
