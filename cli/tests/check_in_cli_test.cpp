/*
 * Tests the checkin command against a stored drawn tournament, run once per call on the fixture's
 * folder. Each run checks the exit code, standard output, standard error and the log text from
 * Log(). A successful choice prints the player's line and appends the same line, with a full stop
 * and a CRLF ending, as the last entry of the log. A refusal exits 1 with the dialog's message and
 * leaves the log alone, and a malformed command line exits 2 with the usage.
 */
#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include <gtest/gtest.h>

namespace {

using namespace drawn_tournament;

// The tournament of DrawnTournament.h stored in a folder: every player here
// now, registration daily, and player 4 playing a match under managed calling.
class CheckInCli : public StoredTournamentTest {
protected:
    // Turns on managed match calling and gives player 4 one match playing, both posted in the
    // transaction the store callback receives, so the "lunch" refusal for player 4 in a later test
    // has a reason to fire.
    void SetUp() override {
        Store_Drawn_Tournament(folder, [](TDM& dm, Transaction& transaction) {
            dm.Tournament.Set(TTournamentTable::Fields().Manage_Match_Calling, true);
            dm.Tournament.Post(transaction);
            Record player = dm.Player.Find_By_ID(4);
            TVantrelPlayerTable::SetMatchesPlaying(player, Match_Count_Number(1));
            dm.Player.Post(transaction, player);
        });
    }

    // Takes one player and one choice per run; the several-player form is built by hand in its own
    // test.
    CliResult Check_In(const QString& player, const QString& choice) {
        return Run_Vantrel_Cli({folder.path(), QStringLiteral("checkin"), player, choice});
    }
};

// The steps run in order on the same player, and each depends on the status the one before left.
// "in" after "back" reports an earlier check-in yet still exits 0.
TEST_F(CheckInCli, EachChoiceIsLoggedAfterItsCommitAndPrinted) {
    const std::pair<const char*, const char*> steps[] = {
        {"lunch", "Lee, Ann, (1). At Lunch"},
        {"back", "Lee, Ann, (1). Here Now"},
        {"in", "Lee, Ann, (1) was already checked in"},
        {"day", "Lee, Ann, (1). Gone for the Day"},
        {"good", "Lee, Ann, (1). Gone for Good"},
    };
    for (const auto& [choice, line] : steps) {
        const CliResult r = Check_In(QStringLiteral("1"), QString::fromLatin1(choice));
        ASSERT_EQ(r.exitCode, 0) << choice << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromLatin1(line) + QLatin1Char('\n'));
        // The log line differs from the printed one by a closing full stop and a CRLF ending, and
        // endsWith means it must be the newest entry when the command returns.
        EXPECT_TRUE(Log().endsWith(QString::fromLatin1(line) + QStringLiteral(".\r\n"))) << Log().toStdString();
    }
}

// Each refusal must exit 1, put exactly the dialog's message on standard error and nothing on
// standard output. Players 0 and 1000 fall just outside the accepted range 1 to 999.
TEST_F(CheckInCli, TheDialogsMessagesExitWithOneAndChangeNothing) {
    struct Case {
        const char* player;
        const char* choice;
        const char* message;
    };
    const Case cases[] = {
        {"0", "in", "Value must be at least 1."},
        {"1000", "in", "Value must be at most 999."},
        {"42", "in", "There is no player with that ID."},
        {"2", "back", "Player's status is already Here Now."},
        {"4", "lunch", "Player is playing."},
    };
    // Snapshot taken before any refusal, so the comparison after the loop proves none of them
    // wrote to the log.
    const QString log = Log();
    for (const Case& c : cases) {
        const CliResult r = Check_In(QString::fromLatin1(c.player), QString::fromLatin1(c.choice));
        EXPECT_EQ(r.exitCode, 1) << c.player << " " << c.choice;
        EXPECT_EQ(r.err, QString::fromLatin1(c.message) + QLatin1Char('\n'));
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_EQ(Log(), log);
    // A player at lunch can only come back, go for the day or for good.
    ASSERT_EQ(Check_In(QStringLiteral("2"), QStringLiteral("lunch")).exitCode, 0);
    // Once player 2 is at lunch, "in" is refused with the longer message that points to setting
    // the status directly.
    const CliResult again = Check_In(QStringLiteral("2"), QStringLiteral("in"));
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, QStringLiteral("Player's status is currently At Lunch, so this change does not make sense. "
                                        "To set the status directly, you can use ::Players > Modify.\n"));
}

// Several players at once, as the desk checks in a queue: each as the dialog
// does it, one after another; a refusal leaves the others done and exits 1.
TEST_F(CheckInCli, SeveralPlayersAreCheckedInOneAfterAnother) {
    // Players 1, 42 and 3 share the one trailing choice. Player 42 does not exist, yet players 1
    // and 3 are still set to lunch; 42's message goes to standard error and the whole run exits 1.
    const CliResult r = Run_Vantrel_Cli({folder.path(), QStringLiteral("checkin"), QStringLiteral("1"),
                                         QStringLiteral("42"), QStringLiteral("3"), QStringLiteral("lunch")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("Lee, Ann, (1). At Lunch\nNg, Cy, (3). At Lunch\n"));
    EXPECT_EQ(r.err, QStringLiteral("There is no player with that ID.\n"));
    const QString log = Log();
    // Player 1's entry must come before player 3's, and player 3's must end the log, so the
    // refusal of 42 added nothing after it.
    const qsizetype lee = log.indexOf(QStringLiteral("Lee, Ann, (1). At Lunch.\r\n"));
    EXPECT_GE(lee, 0) << log.toStdString();
    EXPECT_GT(log.indexOf(QStringLiteral("Ng, Cy, (3). At Lunch.\r\n")), lee) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("Ng, Cy, (3). At Lunch.\r\n"))) << log.toStdString();
}

// Cases: a non-numeric player, a negative player, an unknown choice, a choice left out, and a
// non-numeric "in" before the choice "day". Each must exit 2, show the command's usage and leave
// the log unchanged.
TEST_F(CheckInCli, WrongUsageExitsWithTwo) {
    const QStringList wrong[] = {
        {QStringLiteral("x"), QStringLiteral("in")},
        {QStringLiteral("-1"), QStringLiteral("in")},
        {QStringLiteral("1"), QStringLiteral("sleep")},
        {QStringLiteral("1")},
        {QStringLiteral("1"), QStringLiteral("in"), QStringLiteral("day")},
    };
    const QString log = Log();
    for (const QStringList& arguments : wrong) {
        const CliResult r = Run_Vantrel_Cli(QStringList{folder.path(), QStringLiteral("checkin")} + arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("checkin PLAYER... CHOICE"))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_EQ(Log(), log);
}

} // namespace
