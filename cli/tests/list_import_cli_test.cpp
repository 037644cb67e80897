/*
 * Runs the tool's import-lists command on rating and club list files and checks the summary on
 * standard output, the error text on standard error and the exit codes. Fixture points at sample
 * files kept with the exchange tests in the source tree, and Import_Lists puts a folder and the
 * command name in front of the options. The tests cover three things: the outcomes of importing,
 * keeping old records and stopping early; refusals for a wrong header, a missing or non-regular
 * file, and bad options; and the progress lines printed for a large generated list.
 */
#include "cli/tests/CliRunner.h"
#include "testing/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString Fixture(const char* name) {
    // VANTREL_SOURCE_DIR is joined to the literal at compile time, so the fixtures are read from
    // the source tree whatever folder the test runs in.
    return QStringLiteral(VANTREL_SOURCE_DIR "/tournament/exchange/tests/data/") + QLatin1String(name);
}

CliResult Import_Lists(const QString& folder, const QStringList& options) {
    return Run_Vantrel_Cli(QStringList{folder, QStringLiteral("import-lists")} + options);
}

} // namespace

TEST(ListImportCli, ImportsFilesReportsBadLinesAndGoesOn) {
    TempFolder folder;
    const QString f = folder.path();
    CliResult r = Import_Lists(f, {QStringLiteral("--rating"), Fixture("korvalis_rating_list.csv"),
                                   QStringLiteral("--club"), Fixture("club_list.csv")});
    // Bad lines make the exit code 1, but every good line is imported.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // Added plus errors make up each line count: 3 + 3 = 6 for the rating list and 2 + 3 = 5 for
    // the club list.
    EXPECT_EQ(r.out, QStringLiteral("Rating list: imported, 6 lines, 3 added, 0 replaced, 0 kept, 3 errors\n"
                                    "Club list: imported, 5 lines, 2 added, 0 replaced, 0 kept, 3 errors\n"));
    // The error quotes the whole offending line, including its line end.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Bad state for country: ON in this line: \"Hill, "
                                              "Tom\",12347,1500,80,2024-03-04,0,,,London,ON,,,GBR,,,M,1,"
                                              "0,0,0,,,N\n")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Second occurrence of club ID 7 in this line: Pong Again,7,")));

    // Keeping the old records: the lists stay as they are.
    r = Import_Lists(f, {QStringLiteral("--rating"), Fixture("korvalis_rating_list.csv"),
                         QStringLiteral("--keep"), QStringLiteral("--keep-old")});
    // The second import goes into the same folder, so the records from the first import are
    // already present; none are added or replaced.
    EXPECT_TRUE(
        r.out.startsWith(QStringLiteral("Rating list: imported, 6 lines, 0 added, 0 replaced, 4 kept,")))
        << r.out.toStdString();

    // Stopping at the first bad line.
    r = Import_Lists(f,
                     {QStringLiteral("--club"), Fixture("club_list.csv"), QStringLiteral("--stop-on-error")});
    EXPECT_EQ(r.exitCode, 1);
    // The stop comes after 3 of the 5 lines, with 1 error; the 2 clubs read before it are still
    // counted as added.
    EXPECT_EQ(r.out, QStringLiteral("Club list: stopped, 3 lines, 2 added, 0 replaced, 0 kept, 1 errors\n"));

    // A good file goes through with exit code 0.
    folder.write(QStringLiteral("good.csv"),
                 "Member ID,Last Name,First Name,Rating,State,Zip,Gender,Expiration Date,Last Played Date\r\n"
                 "1001,Adams,Ben,1650,MA,2134,M,12/31/2099,3/15/2024\r\n");
    // The header row is not counted, so the file's single data row gives "1 lines", and with no
    // errors the exit code is 0.
    r = Import_Lists(
        f, {QStringLiteral("--rating"), folder.file(QStringLiteral("good.csv")), QStringLiteral("--keep")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QStringLiteral("Rating list: imported, 1 lines, 1 added, 0 replaced, 0 kept, 0 errors\n"));
}

TEST(ListImportCli, WrongHeaderMissingFileAndWrongUsage) {
    TempFolder folder;
    const QString f = folder.path();
    // The club fixture given as a rating list fails on its header, but a summary with "failed" is
    // still printed.
    CliResult r = Import_Lists(f, {QStringLiteral("--rating"), Fixture("club_list.csv")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("First line in file is not the header line from either a "
                                              "Korvalis rating list or a USATT rating list")));
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Rating list: failed,")));

    const QString missing = folder.file(QStringLiteral("missing.csv"));
    r = Import_Lists(f, {QStringLiteral("--club"), missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("File ") + missing + QStringLiteral(" does not exist")));

    const QString pipe = folder.file(QStringLiteral("club.csv"));
    // A named pipe is refused before it is read, and that message is the whole of standard error.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    r = Import_Lists(f, {QStringLiteral("--club"), pipe});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, pipe + QStringLiteral(" is not a regular file.\n"));

    // Each list is a usage error: no options, --keep alone, --rating without a file, --keep-old
    // without --keep, and --web or --colour next to a file.
    const QStringList wrong[] = {
        {},
        {QStringLiteral("--keep")},
        {QStringLiteral("--rating")},
        {QStringLiteral("--rating"), Fixture("club_list.csv"), QStringLiteral("--keep-old")},
        {QStringLiteral("--web"), QStringLiteral("--club"), Fixture("club_list.csv")},
        {QStringLiteral("--club"), Fixture("club_list.csv"), QStringLiteral("--colour")},
    };
    for (const QStringList& options : wrong)
        EXPECT_EQ(Import_Lists(f, options).exitCode, 2) << options.join(QLatin1Char(' ')).toStdString();
}

// The count of the tool's job runner: a line at each quarter and at the end.
TEST(ListImportCli, ProgressGoesToStandardErrorNowAndThen) {
    TempFolder folder;
    QByteArray text =
        "Member ID,Last Name,First Name,Rating,State,Zip,Gender,Expiration Date,Last Played Date\r\n";
    // The 20500 data rows plus the header make the 20501 shown as the total in each progress line.
    for (int i = 1; i <= 20500; ++i)
        text += QByteArray::number(i) + ",Player,Some,1500,NY,10001,M,,\r\n";
    folder.write(QStringLiteral("usatt.csv"), text);
    CliResult r =
        Import_Lists(folder.path(), {QStringLiteral("--rating"), folder.file(QStringLiteral("usatt.csv"))});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // 5126 is the first count past a quarter of 20501 (5125.25); each following line comes 5125
    // later, ending at 20501.
    EXPECT_EQ(r.err, QStringLiteral("Importing List: 5126 of 20501\nImporting List: 10251 of 20501\n"
                                    "Importing List: 15376 of 20501\nImporting List: 20501 of 20501\n"));
}
