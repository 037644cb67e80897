/*
 * Checks the lines the program writes to the tournament log: the creation line of a new folder,
 * the seed line, and how each list import ended. Unstamped_Log_Lines reads the log file, drops a
 * leading byte order mark and cuts each line's time stamp, so tests compare only the text. Each
 * run passes an English locale in the environment, so the messages match the English strings.
 */
#include "cli/tests/CliRunner.h"
#include "testing/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The log's lines, each without the time stamp in front of it. The stamp ends
// with a period and a blank ("12/13/2026 7:43 PM. ", "Sun. 7:43 PM. "); the
// lines here begin with a capital letter.
QStringList Unstamped_Log_Lines(const TempFolder& folder) {
    QString text = QString::fromUtf8(folder.read(QStringLiteral("TournamentLog.txt")));
    // A byte order mark at the start is removed so it cannot stay in front of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // The lazy match stops at the first period and blank that is followed by a capital: in "Sun.
    // 7:43 PM. Imported …" the ". " after "Sun" is followed by 7, so the stamp extends to "PM. ".
    static const QRegularExpression stamp(QStringLiteral("^.*?\\. (?=[A-Z])"));
    QStringList lines;
    // Lines end with CRLF, and empty pieces are skipped.
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = stamp.match(line);
        EXPECT_TRUE(m.hasMatch()) << "no time stamp: " << line.toStdString();
        lines << line.mid(m.capturedLength());
    }
    return lines;
}

QString Fixture(const char* name) {
    return QStringLiteral(VANTREL_SOURCE_DIR "/tournament/exchange/tests/data/") + QLatin1String(name);
}

const QStringList English = {QStringLiteral("LC_ALL=en_US.UTF-8"), QStringLiteral("LANG=en_US.UTF-8")};

} // namespace

TEST(TournamentLogCli, ANewTournamentsLogBeginsWithItsFolderOnce) {
    TempFolder folder;
    // The folder appears in native separators, as the program writes it.
    const QString created = QStringLiteral("New tournament created in ") +
                            QDir::toNativeSeparators(folder.path()) + QLatin1Char('.');
    // --seed comes before the folder; on a fresh folder the creation line is logged first, then
    // the seed of this run.
    CliResult r = Run_Vantrel_Cli({QStringLiteral("--seed"), QStringLiteral("7"), folder.path(),
                                   QStringLiteral("info")},
                                  {}, English);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Created first, then the seed of this run.
    EXPECT_EQ(Unstamped_Log_Lines(folder),
              (QStringList{created, QStringLiteral("Random numbers seeded with 7.")}));

    // A second run on the same folder without --seed must not log the creation line again.
    r = Run_Vantrel_Cli({folder.path(), QStringLiteral("info")}, {}, English);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Unstamped_Log_Lines(folder).count(created), 1);
}

TEST(TournamentLogCli, ImportListsLogsHowEachListEnded) {
    TempFolder folder;
    const QString f = folder.path();
    CliResult r = Run_Vantrel_Cli({f, QStringLiteral("import-lists"), QStringLiteral("--rating"),
                                   Fixture("korvalis_rating_list.csv"), QStringLiteral("--club"),
                                   Fixture("club_list.csv")},
                                  {}, English);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();  // bad lines
    QStringList lines = Unstamped_Log_Lines(folder);
    ASSERT_GE(lines.size(), 2);
    // Both lists have bad lines, so the run exits 1, and the last two log lines sum up the rating
    // list and then the club list.
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{QStringLiteral("Imported 3 rating list entries, 3 lines refused."),
                           QStringLiteral("Imported 2 club list entries, 3 lines refused.")}));

    // Stopped at the first bad line, keeping the old records as they are.
    r = Run_Vantrel_Cli({f, QStringLiteral("import-lists"), QStringLiteral("--club"), Fixture("club_list.csv"),
                         QStringLiteral("--keep"), QStringLiteral("--keep-old"), QStringLiteral("--stop-on-error")},
                        {}, English);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Unstamped_Log_Lines(folder).last(),
              QStringLiteral("Import of the club list stopped: 0 entries imported, 2 entries already there left unchanged, 1 line refused."));

    // A wrong header.
    folder.write(QStringLiteral("wrong.csv"), "Not,A,Rating,List\r\n1,2,3,4\r\n");
    r = Run_Vantrel_Cli({f, QStringLiteral("import-lists"), QStringLiteral("--rating"),
                         folder.file(QStringLiteral("wrong.csv"))},
                        {}, English);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Unstamped_Log_Lines(folder).last(), QStringLiteral("Import of the rating list failed."));
}
