/*
 * Runs the tool's playing command on two stored copies of the test tournament. The copy where
 * nothing is called gets the empty message, while the copy whose doubles final was posted as
 * called gets a heading and an indented line for each card. The card line printed must also appear
 * in that folder's log, and an extra argument is refused as a usage error.
 */
#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include <gtest/gtest.h>

namespace {

using namespace drawn_tournament;

// The doubles final of the stored test tournament called at 10:20; the tool
// lists it as the window's List Playing does, in the log and on its output.
TEST(PlayingCli, ListsTheCardsOutInTheLogAndPrintsThem) {
    TempFolder folder;
    Store_Drawn_Tournament(folder);
    const CliResult none = Run_Vantrel_Cli({folder.path(), QStringLiteral("playing")});
    ASSERT_EQ(none.exitCode, 0) << none.err.toStdString();
    // The line begins with text the test does not pin down, so only its end is compared.
    EXPECT_TRUE(none.out.endsWith(QStringLiteral(" No matches playing or default cards outstanding.\n")))
        << none.out.toStdString();

    TempFolder called;
    Store_Drawn_Tournament(called, [](TDM& dm, Transaction& transaction) {
        const Record event = Event_Record(dm, Doubles);
        DrawnEvent drawn(event);
        // Round 9, match 1 of event 2 is the card the output names as "E2 R9 M1".
        drawn.Update_Status_For_Card(MatchCoord(RoundNumber(9), MatchNumber(1)), Match_Card_Type::MatchCard, {},
                                     Stored_Day_Time(QDateTime(QDate(2026, 3, 14), QTime(10, 20))), true,
                                     Event_Sheet_Context(event, dm.Tables()));
        drawn.Post(transaction, dm.Event);
    });
    const CliResult one = Run_Vantrel_Cli({called.path(), QStringLiteral("playing")});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    const QStringList lines = one.out.split(QLatin1Char('\n'));
    // Splitting on '\n' leaves an empty piece after the last line, so 3 pieces mean a heading, one
    // card and the trailing end.
    ASSERT_GE(lines.size(), 3) << one.out.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Matches playing and default cards outstanding:")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("    ")) && lines[1].contains(QStringLiteral("E2 R9 M1")))
        << lines[1].toStdString();
    const QString log = QString::fromUtf8(called.read(QStringLiteral("TournamentLog.txt")));
    EXPECT_TRUE(log.contains(lines[1])) << log.toStdString();

    EXPECT_EQ(Run_Vantrel_Cli({folder.path(), QStringLiteral("playing"), QStringLiteral("now")}).exitCode, 2);
}

} // namespace
