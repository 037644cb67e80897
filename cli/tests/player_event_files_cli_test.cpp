/*
 * Runs the tool's import and export commands for player and event CSV files and checks a round
 * trip between two tournament folders, along with the log lines and the refusals. The first test
 * imports events and then players into one folder, exports both, imports the exported files into a
 * second folder and compares the two folders' event and player listings. It then repeats the
 * player import to see it refused with nothing changed. The second test feeds a pipe, an overlong
 * line and a folder to the import commands and checks that each fails at once and leaves the
 * listings unchanged. Run_In puts the tournament folder in front of each command.
 */
#include "cli/tests/CliRunner.h"
#include "testing/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

CliResult Run_In(const QString& folder, const QStringList& command) {
    return Run_Vantrel_Cli(QStringList{folder} + command);
}

} // namespace

TEST(PlayerEventFilesCli, FilesGoOutAndComeBackIntoAnotherTournament) {
    TempFolder first, second;
    first.write(QStringLiteral("events in.csv"), "Event ID,Name,Format,Doubles,Rating Cutoff,Fee\r\n"
                                                 "1,Open Singles,SE,N,,25\r\n"
                                                 "2,,RR to SE,N,1800,20\r\n"
                                                 "3,Open Doubles,SE,Y,,30\r\n");
    // "Ng, Cy" has no rating, deviation or payment, and the later listing shows such a player with
    // a rating of 0.
    first.write(QStringLiteral("players in.csv"), "Name,Rating,Standard Deviation,USATT ID,Paid,Events\r\n"
                                                  "\"Lee, Ann\",1750,40,12345,25,1 2 3\r\n"
                                                  "\"Smith, Bob\",2100,60,,0,1\r\n"
                                                  "\"Ng, Cy\",,,777,,\r\n");

    // Players without a location of their own take the tournament's, which
    // the file then names: a state goes with the country "USA".
    ASSERT_EQ(
        Run_In(first.path(), {QStringLiteral("set"), QStringLiteral("State"), QStringLiteral("NH")}).exitCode,
        0);
    CliResult events =
        Run_In(first.path(), {QStringLiteral("import-events"), first.file(QStringLiteral("events in.csv"))});
    ASSERT_EQ(events.exitCode, 0) << events.err.toStdString();
    EXPECT_EQ(events.out, QStringLiteral("Imported 3 events.\n"));
    CliResult players = Run_In(
        first.path(), {QStringLiteral("import-players"), first.file(QStringLiteral("players in.csv"))});
    ASSERT_EQ(players.exitCode, 0) << players.err.toStdString();
    EXPECT_EQ(players.out, QStringLiteral("Imported 3 players.\n"));
    // The log says what came in, and from where.
    const QByteArray log = first.read(QStringLiteral("TournamentLog.txt"));
    EXPECT_TRUE(log.contains("Imported 3 events from " + first.file(QStringLiteral("events in.csv")).toUtf8()));
    EXPECT_TRUE(log.contains("Imported 3 players from " + first.file(QStringLiteral("players in.csv")).toUtf8()));

    // Default names in the tournament folder, or the file named.
    CliResult exportPlayers = Run_In(first.path(), {QStringLiteral("export-players")});
    ASSERT_EQ(exportPlayers.exitCode, 0) << exportPlayers.err.toStdString();
    EXPECT_TRUE(exportPlayers.out.endsWith(QStringLiteral(" Exported players to Player.csv file.\n")));
    EXPECT_TRUE(QFile::exists(first.file(QStringLiteral("Player.csv"))));
    // The event file is written straight into the second folder for the import that follows; the
    // log names only the file, not its folder.
    const QString eventFile = second.file(QStringLiteral("schedule.csv"));
    ASSERT_EQ(Run_In(first.path(), {QStringLiteral("export-events"), eventFile}).exitCode, 0);
    EXPECT_TRUE(first.read(QStringLiteral("TournamentLog.txt")).contains("Exported events to schedule.csv."));

    ASSERT_EQ(Run_In(second.path(), {QStringLiteral("import-events"), eventFile}).exitCode, 0);
    CliResult again =
        Run_In(second.path(), {QStringLiteral("import-players"), first.file(QStringLiteral("Player.csv"))});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // The event listings must match exactly, so no event field is lost or changed on the way out
    // and back in.
    EXPECT_EQ(Run_In(second.path(), {QStringLiteral("events")}).out,
              Run_In(first.path(), {QStringLiteral("events")}).out);
    const QString listed = Run_In(second.path(), {QStringLiteral("players")}).out;
    // IDs 1 to 3 follow name order, not the file's order, where Smith came before Ng; ratings show
    // as rating±deviation.
    EXPECT_EQ(listed, QStringLiteral("1\tLee, Ann\t1750±40\t\n2\tNg, Cy\t0\t\n3\tSmith, Bob\t2100±60\t\n"));

    // The same file again: the first error is shown, and nothing changes.
    CliResult twice =
        Run_In(second.path(), {QStringLiteral("import-players"), first.file(QStringLiteral("Player.csv"))});
    // Lee, Ann's USATT ID 12345 is already in the tournament, so the second import is refused with
    // exit code 1.
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_TRUE(twice.err.startsWith(QStringLiteral(
        "Player USATT ID 12345 is the same as an existing player in the tournament in line \"Lee, Ann\"")))
        << twice.err.toStdString();
    EXPECT_EQ(Run_In(second.path(), {QStringLiteral("players")}).out, listed);
    // A refused file is no import: one line for the one import.
    EXPECT_EQ(second.read(QStringLiteral("TournamentLog.txt")).count("Imported 3 players from "), 1);

    CliResult missing =
        Run_In(second.path(), {QStringLiteral("import-events"), second.file(QStringLiteral("none.csv"))});
    EXPECT_EQ(missing.exitCode, 1);
    // A missing file gives "Cannot open file" here, not the "does not exist" text of import-lists.
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("Cannot open file "))) << missing.err.toStdString();
    // import-players with no file named is a usage error, exit 2.
    EXPECT_EQ(Run_In(second.path(), {QStringLiteral("import-players")}).exitCode, 2);
}

// A pipe would hold a reader until something writes to it; a file without a
// line end for megabytes would be read whole. Both are refused at once, exit
// 1, and leave the tournament as it was.
TEST(PlayerEventFilesCli, PipesAndEndlessLinesAreRefused) {
    TempFolder folder;
    const QString pipe = folder.file(QStringLiteral("players.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString endless = folder.file(QStringLiteral("endless.csv"));
    folder.write(QStringLiteral("endless.csv"), "Name\n" + QByteArray(5 * 1024 * 1024, 'a'));
    struct Case {
        QString command, file, error;
    } cases[] = {
        {QStringLiteral("import-players"), pipe, pipe + QStringLiteral(" is not a regular file.\n")},
        {QStringLiteral("import-events"), pipe, pipe + QStringLiteral(" is not a regular file.\n")},
        {QStringLiteral("import-players"), endless,
         QStringLiteral("Cannot read file ") + endless +
             QStringLiteral(": line 2 is longer than 65536 characters.\n")},
        {QStringLiteral("import-events"), folder.path(),
         folder.path() + QStringLiteral(" is not a regular file.\n")},
    };
    // The listings are taken before the refused runs and compared after them.
    const QString players = Run_In(folder.path(), {QStringLiteral("players")}).out;
    const QString events = Run_In(folder.path(), {QStringLiteral("events")}).out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString() + " " + c.file.toStdString());
        const CliResult r = Run_In(folder.path(), {c.command, c.file});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.error);
        // A refusal prints nothing on standard output.
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_EQ(Run_In(folder.path(), {QStringLiteral("players")}).out, players);
    EXPECT_EQ(Run_In(folder.path(), {QStringLiteral("events")}).out, events);
}
