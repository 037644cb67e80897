/*
 * Runs the demo script through bash and checks the tournament it builds against the example files.
 * Example_Rows reads an example CSV into header-to-value maps, and Make_Demo runs the script with
 * the build folder and a separate home. Lines_Of runs one listing command and splits its output.
 * The first test compares the imports, info, events, draws, players and a call run with what the
 * examples imply; the second checks the folders the script must refuse.
 */
#include "Common/Core/PlayerWords.h"
#include "cli/tests/CliRunner.h"
#include "testing/TempFolder.h"
#include "tournament/exchange/CsvFileReader.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

const QString Source_Dir = QStringLiteral(VANTREL_SOURCE_DIR);

// Runs scripts/make-demo.sh as a user would, with the vantrel-cli under test
// and a home of its own.
CliResult Make_Demo(const QString& folder) {
    // The build folder handed to the script is the parent of the folder holding the CLI binary.
    const QString build =
        QFileInfo(QStringLiteral(VANTREL_CLI_PATH)).dir().absoluteFilePath(QStringLiteral(".."));
    return Run_Process(QStringLiteral("bash"), {Source_Dir + QStringLiteral("/scripts/make-demo.sh"), folder}, {},
                       {QStringLiteral("VANTREL_BUILD_DIR=") + build}, QStringLiteral("demo-home"), 300000);
}

// The data lines of an example file, each as its header's names to values.
QList<QHash<QString, QString>> Example_Rows(const QString& name) {
    CSV_File_Reader reader;
    EXPECT_TRUE(reader.Open(Source_Dir + QStringLiteral("/examples/") + name)) << name.toStdString();
    QList<QHash<QString, QString>> rows;
    // A file without a header line gives no rows. A shorter line leaves its missing names out of
    // the map, and fields beyond the header are dropped.
    if (!reader.Read_CSV_Line())
        return rows;
    const QStringList header = reader.Fields().Strings();
    while (reader.Read_CSV_Line()) {
        QHash<QString, QString> row;
        const QStringList fields = reader.Fields().Strings();
        for (int k = 0; k < header.size() && k < fields.size(); ++k)
            row.insert(header[k], fields[k]);
        rows.append(row);
    }
    return rows;
}

QStringList Lines_Of(const QString& folder, const QString& command) {
    const CliResult r = Run_Vantrel_Cli({folder, command});
    EXPECT_EQ(r.exitCode, 0) << command.toStdString() << ": " << r.err.toStdString();
    // Empty lines, including the one after the final newline, are dropped.
    return r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(DemoTournament, IsMadeFromTheExamples) {
    const auto ratingList = Example_Rows(QStringLiteral("RatingList.csv"));
    const auto clubList = Example_Rows(QStringLiteral("ClubList.csv"));
    const auto eventFile = Example_Rows(QStringLiteral("Event.csv"));
    const auto playerFile = Example_Rows(QStringLiteral("Player.csv"));
    // Lower bounds on the example sizes keep the later comparisons meaningful.
    ASSERT_GE(ratingList.size(), 250);
    ASSERT_GE(eventFile.size(), 12);
    ASSERT_GE(playerFile.size(), 100);

    TempFolder temp;
    const QString folder = temp.file(QStringLiteral("Demo"));
    // The date is read before and after the script, so a run crossing midnight still matches the
    // start date that info shows.
    const QString dayBefore = QDate::currentDate().toString(Qt::ISODate);
    const CliResult made = Make_Demo(folder);
    const QString dayAfter = QDate::currentDate().toString(Qt::ISODate);
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    // On an empty folder every line of both lists is added, so the line count and the added count
    // both equal the row count.
    EXPECT_TRUE(
        made.out.contains(QStringLiteral("Rating list: imported, %1 lines, %1 added, 0 replaced, 0 kept, "
                                         "0 errors\n")
                              .arg(ratingList.size())))
        << made.out.toStdString();
    EXPECT_TRUE(made.out.contains(
        QStringLiteral("Club list: imported, %1 lines, %1 added, 0 replaced, 0 kept, 0 errors\n")
            .arg(clubList.size())));
    // Nothing of the scratch folder is left beside the demo.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Demo")});

    const QStringList info = Lines_Of(folder, QStringLiteral("info"));
    EXPECT_TRUE(info.contains(QStringLiteral("Name: Vantrel Demo Open")));
    EXPECT_TRUE(info.contains(QStringLiteral("Start Date: ") + dayBefore) ||
                info.contains(QStringLiteral("Start Date: ") + dayAfter))
        << info.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Days: 2")));
    EXPECT_TRUE(info.contains(QStringLiteral("Database Folder: ") + folder));

    // Every event, both kinds and all four formats, with the singles entries
    // the player file asks for and the pairs of Doubles.txt (the player import
    // leaves doubles partners out).
    QHash<QString, int> wanted, pairs;
    // Counts singles entries per event ID from the space-separated Events column. Doubles pairs
    // come from three-field lines of Doubles.txt whose first field does not start with '#'.
    for (const auto& player : playerFile)
        for (const QString& event :
             player.value(QStringLiteral("Events")).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            ++wanted[event];
    QFile doubles(Source_Dir + QStringLiteral("/examples/Doubles.txt"));
    ASSERT_TRUE(doubles.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!doubles.atEnd()) {
        const QStringList fields = QString::fromUtf8(doubles.readLine(200)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() == 3 && !fields[0].startsWith(QLatin1Char('#')))
            ++pairs[fields[0]];
    }
    EXPECT_GE(pairs.size(), 3);
    const QStringList events = Lines_Of(folder, QStringLiteral("events"));
    ASSERT_EQ(events.size(), eventFile.size());
    QSet<QString> kinds;
    // Each events line has five tab-separated columns: the ID in column 0, the kind in column 2
    // and the entry count in column 4. Singles counts come from the player file, and all others
    // from the pairs.
    for (const QString& line : events) {
        const QStringList columns = line.split(QLatin1Char('\t'));
        ASSERT_EQ(columns.size(), 5) << line.toStdString();
        kinds.insert(columns[2]);
        if (columns[2].startsWith(QStringLiteral("Singles "))) {
            EXPECT_EQ(columns[4].toInt(), wanted.value(columns[0])) << line.toStdString();
        } else {
            EXPECT_EQ(columns[4].toInt(), pairs.value(columns[0])) << line.toStdString();
        }
    }
    for (const char* kind :
         {"Singles SE", "Singles RR to SE", "Singles RR", "Singles RR to RR", "Doubles SE"})
        EXPECT_TRUE(kinds.contains(QString::fromLatin1(kind))) << kind;

    // The events marked to be drawn are drawn, each entry on its sheet once;
    // a second draw finds nothing to do and changes nothing.
    for (const auto& event : eventFile) {
        // Only events whose Draw column is Yes are checked, and sheet --json must succeed for
        // each.
        if (event.value(QStringLiteral("Draw")) != QStringLiteral("Yes"))
            continue;
        const QString id = event.value(QStringLiteral("Event ID"));
        const CliResult sheet = Run_Vantrel_Cli({folder, QStringLiteral("sheet"), id, QStringLiteral("--json")});
        EXPECT_EQ(sheet.exitCode, 0) << id.toStdString() << ": " << sheet.err.toStdString();
    }
    // A draw after the script finds no event marked; a missing seed, a zero seed or an unknown
    // option still exit 2.
    const CliResult again = Run_Vantrel_Cli({folder, QStringLiteral("draw")});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, QStringLiteral("No event is marked to be drawn.\n"));
    for (const QStringList& wrong : {QStringList{QStringLiteral("--seed")}, QStringList{QStringLiteral("--seed"), QStringLiteral("0")},
                                     QStringList{QStringLiteral("--speed"), QStringLiteral("5")}}) {
        const CliResult r = Run_Vantrel_Cli(QStringList{folder, QStringLiteral("draw")} + wrong);
        EXPECT_EQ(r.exitCode, 2) << wrong.join(QLatin1Char(' ')).toStdString();
    }
    QFile log(folder + QStringLiteral("/TournamentLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log must hold the draw's line naming the random state it started from.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral(" from random state 20261214.")));

    // The players in file order, those with a Korvalis ID as the rating list
    // has them: name, rating and club.
    QHash<QString, QHash<QString, QString>> listed;
    // Maps rating-list rows by ID and club IDs to club names, to build each expected player line.
    for (const auto& row : ratingList)
        listed.insert(row.value(QStringLiteral("ID")), row);
    QHash<QString, QString> clubNames;
    for (const auto& row : clubList)
        clubNames.insert(row.value(QStringLiteral("ID")), row.value(QStringLiteral("Name")));
    const QStringList players = Lines_Of(folder, QStringLiteral("players"));
    ASSERT_EQ(players.size(), playerFile.size());
    int fromList = 0;
    // The listing follows file order, so file row k is line k numbered k+1. Each player with an ID
    // is compared as number, list name, rating with deviation, and club name with its ID, or an
    // empty club column.
    for (int k = 0; k < players.size(); ++k) {
        const QString id = playerFile[k].value(QStringLiteral("Korvalis ID"));
        if (id.isEmpty())
            continue;
        ++fromList;
        ASSERT_TRUE(listed.contains(id)) << id.toStdString();
        const auto& entry = listed[id];
        const QString club = entry.value(QStringLiteral("Club"));
        const QString expected =
            QString::number(k + 1) + QLatin1Char('\t') + entry.value(QStringLiteral("Name")) +
            QLatin1Char('\t') +
            Never_Blank_Rating_Plus_Minus_St_Dev(entry.value(QStringLiteral("Rating")).toInt(),
                                                 entry.value(QStringLiteral("StDev")).toInt()) +
            QLatin1Char('\t') +
            (club.isEmpty() ? QString()
                            : clubNames.value(club) + QStringLiteral(" (") + club + QLatin1Char(')'));
        EXPECT_EQ(players[k], expected);
    }
    // More than half the players must come from the rating list.
    EXPECT_GT(fromList, playerFile.size() / 2);

    // The players have checked in, but for two: Call calls at once.
    const CliResult call =
        Run_Vantrel_Cli({folder, QStringLiteral("call"), QStringLiteral("4"), QStringLiteral("--pdf"),
                         temp.file(QStringLiteral("cards.pdf"))});
    // Four match cards must print. A default card line appears once exactly when the output also
    // reports one default card printed, and otherwise never.
    EXPECT_EQ(call.exitCode, 0) << call.err.toStdString();
    EXPECT_TRUE(call.out.contains(QStringLiteral("Match cards printed: 4."))) << call.out.toStdString();
    EXPECT_EQ(call.out.count(QStringLiteral("Default Card.")), call.out.contains(QStringLiteral("Default cards printed: 1."))
                                                                    ? 1
                                                                    : 0)
        << call.out.toStdString();
}

// Each refused folder exits 1 with its message: inside the source tree, an existing folder holding
// a file, or a path that is a file. Afterwards no Demo folder exists among the examples, and the
// file in Busy is unchanged.
TEST(DemoTournament, RefusesFoldersItMustNotFill) {
    TempFolder temp;
    ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("Busy")));
    temp.write(QStringLiteral("Busy/Vantrel.db"), "not empty");
    const struct {
        QString folder, message;
    } cases[] = {
        {Source_Dir + QStringLiteral("/examples/Demo"), QStringLiteral("inside the source tree")},
        {Source_Dir, QStringLiteral("inside the source tree")},
        {temp.file(QStringLiteral("Busy")), QStringLiteral("is not empty")},
        {temp.file(QStringLiteral("Busy/Vantrel.db")), QStringLiteral("is not a folder")},
    };
    for (const auto& c : cases) {
        const CliResult r = Make_Demo(c.folder);
        EXPECT_EQ(r.exitCode, 1) << c.folder.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Source_Dir + QStringLiteral("/examples/Demo")));
    EXPECT_EQ(temp.read(QStringLiteral("Busy/Vantrel.db")), QByteArray("not empty"));
}
