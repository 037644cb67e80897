/*
 * Drives the result and undo commands against a stored best-of-5 tournament, checking exit code,
 * printed line, log and the match as read back from the folder. Run starts the program as its own
 * process with the folder first, and Stored reopens the folder afterwards to see what that process
 * committed. Exit 0 means done, 1 a refusal that leaves log and match as they were, and 2 wrong
 * usage, which prints the command's usage text.
 */
#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include <gtest/gtest.h>

namespace {

using namespace drawn_tournament;

// The tournament of DrawnTournament.h stored in a folder (best-of-5 matches).
class ResultCli : public StoredTournamentTest {
protected:
    void SetUp() override { Store_Drawn_Tournament(folder); }

    CliResult Run(const QStringList& arguments) { return Run_Vantrel_Cli(QStringList{folder.path()} + arguments); }
    // The stored match, read from the folder as the program reads it.
    BaseMatchInfo Stored(int event, const MatchCoordinate& coord) {
        // A new settings object and data module are built on every call, so each read sees the
        // folder as the last run left it.
        TIM settings(folder.file(QStringLiteral("settings.ini")));
        TDM dm(settings);
        // An empty string means the folder opened; a message fails the test, but the read still
        // goes on because EXPECT_EQ does not stop it.
        EXPECT_EQ(dm.Open_Folder(folder.path(), {}), QString());
        dm.Do_Normal_Shutdown = true;
        return Read_Event_Sheet(Event_Record(dm, event))->Match(coord);
    }
};

// Round 8, match 2 of the singles event, written "8,2,0" on the command line; this is the match
// the tests enter, refuse and undo.
const MatchCoordinate Semi = MatchCoord(RoundNumber(8), MatchNumber(2));

TEST_F(ResultCli, AResultAndItsUndoAreLoggedAfterTheCommitAndPrinted) {
    // After the match come the winner's slot (2) and one number per game; "-0" is a game the
    // winner lost, so 5,7,9 give the three wins a best-of-5 match needs.
    CliResult r = Run({"result", "1", "8,2,0", "2", "-0,5,7,9"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString line = QStringLiteral("Result for E1 R8 M2 0. Ng, Cy over Kim, Bo. -0,5,7,9");
    EXPECT_EQ(r.out, line + QLatin1Char('\n'));
    // endsWith proves the result line is the log's last entry, written after the commit; the log
    // copy ends with a period and CRLF, the printed copy with a bare newline.
    EXPECT_TRUE(Log().endsWith(line + QStringLiteral(".\r\n"))) << Log().toStdString();
    const BaseMatchInfo stored = Stored(Singles, Semi);
    EXPECT_EQ(int(stored.Winner), 2);
    EXPECT_EQ(stored.Score.AsString(), QStringLiteral("-0,5,7,9"));

    // Undo takes only event and match, and returns the match to Ready.
    r = Run({"undo", "1", "8,2,0"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("E1 R8 M2 0. Result undone\n"));
    EXPECT_EQ(Stored(Singles, Semi).Status, MatchStatus::Ready);
}

TEST_F(ResultCli, ADoubleDefaultInAGroupMatch) {
    // Winner 0 together with the word default records a double default, so the printed line joins
    // the two sides with "vs." rather than "over".
    const CliResult r = Run({"result", "3", "2,1,3", "0", "default"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Result for E3 G2 R1 C3. Diaz, Eve vs. Player, 6. Double default\n"));
    // In a group event the match argument is group, row slot and column slot, here 2,1,3.
    const BaseMatchInfo stored =
        Stored(Groups, MatchCoord(GroupNumber(2), Group_Slot_Number(1), Group_Slot_Number(3)));
    EXPECT_EQ(int(stored.Winner), 0);
    EXPECT_EQ(stored.DefaultStatus, DefaultState::Defaulted);
}

TEST_F(ResultCli, RefusalsExitWithOneAndChangeNothing) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // Cases in order: a bye, a final whose players are not known yet, a missing event, two games
    // won where three are needed (also with the short two-number form), a game value over 99, a
    // row not below its column, undoing an uncalled match, and a round that does not exist.
    const Case cases[] = {
        {{"result", "1", "8,1,0", "1", "5,5,5"}, "Match is a bye"},
        {{"result", "1", "9,1,0", "1", "5,5,5"}, "Match is not ready"},
        {{"result", "4", "8,2,0", "1", "5,5,5"}, "There is no event with that ID"},
        {{"result", "1", "8,2,0", "1", "5,5"},
         "Score is not complete for this match: The winner must win 3 games, and wins 2 here"},
        // An event without groups: round and match alone name the match.
        {{"result", "1", "8,2", "1", "5,5"},
         "Score is not complete for this match: The winner must win 3 games, and wins 2 here"},
        {{"result", "1", "8,2,0", "1", "5,5,100"}, "Value must be at most 99"},
        {{"result", "3", "2,3,2", "1", "5,5,5"}, "Row number must be less than column number"},
        {{"undo", "1", "8,2,0"}, "Match has not been called"},
        {{"undo", "1", "7,1,0"}, "No such match"},
    };
    // The log is read once before all cases, so the final comparison shows that no refusal
    // appended anything.
    const QString log = Log();
    for (const Case& c : cases) {
        const CliResult r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_EQ(r.err.toStdString(), c.message + std::string(".\n"));
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_EQ(Log(), log);
    // The semifinal is still Ready, so neither short score was stored.
    EXPECT_EQ(Stored(Singles, Semi).Status, MatchStatus::Ready);
}

TEST_F(ResultCli, WrongUsageExitsWithTwo) {
    // Each entry is malformed rather than refused: one match number, semicolons, a non-number
    // event, winner 3, winner 0 with a score, an empty or blank-separated score, no score, an
    // extra undo argument, a negative round.
    const QStringList wrong[] = {
        {"result", "1", "8", "1", "5,5,5"},
        {"result", "1", "8;2;0", "1", "5,5,5"},
        {"result", "x", "8,2,0", "1", "5,5,5"},
        {"result", "1", "8,2,0", "3", "5,5,5"},
        {"result", "1", "8,2,0", "0", "5,5,5"},  // no winner needs a double default
        {"result", "1", "8,2,0", "1", "5,,5"},
        {"result", "1", "8,2,0", "1", "5 5 5"},
        {"result", "1", "8,2,0", "1"},
        {"undo", "1", "8,2,0", "1"},
        {"undo", "1", "-8,2,0"},
    };
    const QString log = Log();
    for (const QStringList& arguments : wrong) {
        const CliResult r = Run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        // The usage text to look for depends on the first argument, the command name.
        EXPECT_TRUE(r.err.contains(arguments[0] == QLatin1String("undo") ? QStringLiteral("undo EVENT MATCH")
                                                                          : QStringLiteral("result EVENT MATCH")))
            << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_EQ(Log(), log);
}

} // namespace
