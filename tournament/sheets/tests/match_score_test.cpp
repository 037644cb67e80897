/*
 * Tests MatchScore, which holds a last-game count plus one stored number per game from the
 * winner's side. It renders a score as comma text, as typeset text and as loser-first game
 * tallies. The Score helper builds a score by setting the game count first, then each game from 1.
 * Also covered are the per-game point rules, range checks on game numbers, copying, clearing, and
 * the binary stream form, including how damaged input is refused without touching the target.
 */
#include "tournament/sheets/MatchScore.h"

#include <gtest/gtest.h>

namespace {

// Typeset prints this minus sign where AsString prints an ASCII hyphen.
const QString Minus = QString(QChar(0x2212));

MatchScore Score(std::initializer_list<int> games) {
    MatchScore score;
    // The count must be set first, because SetScore refuses game numbers past the last game.
    score.Set_Last_Game(ExtGameNumber(std::int64_t(games.size())));
    int game = 1;
    for (int value : games)
        score.SetScore(game++, ScoreNumber(value));
    return score;
}

TEST(MatchScore, WordsOfABestOfFiveWin) {
    // 11-0, 9-11, 11-5, 12-10 from the winner's side.
    const MatchScore score = Score({0, -9, 5, 10});
    EXPECT_EQ(score.AsString(), "0,-9,5,10");
    EXPECT_EQ(score.Typeset(), "0," + Minus + "9,5,10");
    EXPECT_EQ(score.Typeset_With_Web_Line_Breaks(), "0,<wbr>" + Minus + "9,<wbr>5,<wbr>10");
    // The loser's games come first: the loser took game 2 only, the winner took 3.
    EXPECT_EQ(score.Loser_Typeset_Games(), QString::fromUtf8("1\u20133"));
    // The separator follows each game except the score's last one, so games 1..2 end with a space
    // and 3..4 do not; a reversed range gives empty text.
    EXPECT_EQ(score.TypesetPartial(1, 2, " "), "0 " + Minus + "9 ");
    EXPECT_EQ(score.TypesetPartial(3, 4, " "), "5 10");
    EXPECT_EQ(score.TypesetPartial(3, 2, " "), "");
}

TEST(MatchScore, GameLostWithoutScoring) {
    // A stored -100 is a game the loser won while the winner scored nothing; it prints as "-0",
    // kept apart from 0.
    const MatchScore score = Score({-100, 3, 4, 5});
    EXPECT_EQ(score.AsString(), "-0,3,4,5");
    EXPECT_EQ(score.Typeset(), Minus + "0,3,4,5");
    EXPECT_EQ(score.Loser_Typeset_Games(), QString::fromUtf8("1\u20133"));
    EXPECT_EQ(Points_For_Loser(ScoreNumber(-100)), 0);
    EXPECT_EQ(Points_For_Winner(11, Points_For_Loser(ScoreNumber(-100))), 11);
}

TEST(MatchScore, PointsOfOneGame) {
    struct Case {
        int pointsPerGame, stored, loser, winner;
    };
    // The loser's points drop the sign, -9 giving 9. The winner gets the game's target unless the
    // loser reached target minus one, and then the loser's points plus 2: 10 gives 12 at 11, and
    // 30 gives 32 at 31.
    for (const Case& c : std::vector<Case>{
             {11, 10, 10, 12}, {11, 5, 5, 11}, {11, 9, 9, 11}, {11, -9, 9, 11}, {11, 0, 0, 11}, {11, 99, 99, 101},
             {31, 29, 29, 31}, {31, 30, 30, 32}, {51, -7, 7, 51}}) {
        EXPECT_EQ(Points_For_Loser(ScoreNumber(c.stored)), c.loser) << c.stored;
        EXPECT_EQ(Points_For_Winner(c.pointsPerGame, c.loser), c.winner) << c.stored;
    }
}

TEST(MatchScore, GamesAndTheirRange) {
    MatchScore score = Score({3, 4});
    EXPECT_EQ(score.AsString(), "3,4");
    // Raising the last game pads the new game with 0.
    score.Set_Last_Game(ExtGameNumber(3));
    EXPECT_EQ(score.AsString(), "3,4,0");
    // Valid game numbers run from 1 to LastGame, for reading and for writing.
    EXPECT_THROW(score.ScoreValue(0), Range_Error);
    EXPECT_THROW(score.ScoreValue(4), Range_Error);
    EXPECT_THROW(score.SetScore(4, ScoreNumber(1)), Range_Error);

    MatchScore copy;
    copy.Assign(score);
    EXPECT_EQ(copy, score);
    // Assign copies the game values, so changing the copy leaves the original at 3.
    copy.SetScore(1, ScoreNumber(-2));
    EXPECT_EQ(score.ScoreValue(1), 3);

    score.Clear();
    EXPECT_EQ(score.LastGame(), 0);
    EXPECT_EQ(score.AsString(), "");
    EXPECT_EQ(score.Typeset(), "");
    EXPECT_EQ(score.Loser_Typeset_Games(), QString::fromUtf8("0\u20130"));
}

TEST(MatchScore, StreamForm) {
    // Each score is written and compared with its expected bytes, then read back into a score that
    // already holds a game. Loading must therefore replace, not merge, and must consume every
    // byte.
    const std::vector<std::pair<MatchScore, QByteArray>> cases{
        {MatchScore(), QByteArray("\x00\x00\x00\x00", 4)},
        {Score({0, -9, -100}), QByteArray("\x03\x00\x00\x00"
                                          "\x00\x00\x00\x00"
                                          "\xF7\xFF\xFF\xFF"
                                          "\x9C\xFF\xFF\xFF",
                                          16)},
        {Score({99}), QByteArray("\x01\x00\x00\x00\x63\x00\x00\x00", 8)},
    };
    for (const auto& [score, bytes] : cases) {
        BinaryStream out;
        score.Save_To_Stream(out);
        EXPECT_EQ(out.Bytes(), bytes);
        BinaryStream in(bytes);
        MatchScore back = Score({1});
        back.Load_From_Stream(in);
        EXPECT_EQ(back, score);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(MatchScore, DamagedStreamsAreRefusedAndChangeNothing) {
    const std::vector<std::pair<QByteArray, QString>> cases{
        {QByteArray("\x0A\x00\x00\x00", 4), "Damaged data while reading a match score's game count: 10 is outside 0 .. 9"},
        {QByteArray("\xFF\xFF\xFF\xFF", 4), "Damaged data while reading a match score's game count: -1 is outside 0 .. 9"},
        {QByteArray("\x02\x00\x00\x00\x05\x00\x00\x00\x07\x00", 10),
         "Damaged data while reading a game score: 4 bytes needed, 2 left"},
        {QByteArray("\x01\x00\x00\x00\x64\x00\x00\x00", 8),
         "Damaged data while reading a game score: 100 is outside -100 .. 99"},
        {QByteArray("\x01\x00\x00\x00\x9B\xFF\xFF\xFF", 8),
         "Damaged data while reading a game score: -101 is outside -100 .. 99"},
        {QByteArray("\x01\x00", 2), "Damaged data while reading a match score's game count: 4 bytes needed, 2 left"},
    };
    for (const auto& [bytes, message] : cases) {
        BinaryStream in(bytes);
        // The score holds 4, 5, 6 before each damaged read and must still hold them afterwards.
        // Loading therefore checks the game count against 0 .. 9 and each score against -100 .. 99
        // before changing anything.
        MatchScore score = Score({4, 5, 6});
        try {
            score.Load_From_Stream(in);
            ADD_FAILURE() << "no exception: " << message.toStdString();
        } catch (const Stream_Read_Exception& e) {
            EXPECT_EQ(e.message(), message);
        }
        EXPECT_EQ(score, Score({4, 5, 6}));
    }
}

} // namespace
