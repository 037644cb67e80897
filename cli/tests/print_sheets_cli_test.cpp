/*
 * Runs the tool's print-sheets and sheet commands on a stored tournament and inspects the files
 * they write. Pdf_Pages and Pdf_Orientations read a PDF back through the poppler tools, the first
 * as text for each page and the second as portrait or landscape for each page. The PrintSheetsCli
 * fixture leaves only the groups event marked modified and adds an undrawn event 4. That lets the
 * tests tell printing a chosen event, which keeps its marks, from printing the modified sheets,
 * which clears them. Refused requests must write no PDF and must leave the marks in place.
 */
#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace drawn_tournament;

// What a PDF file says, page by page, read back with pdftotext (installed by
// scripts/setup-deps.sh with poppler-utils); a missing tool fails the test.
QStringList Pdf_Pages(const QString& file) {
    QProcess process;
    // -layout keeps text in its columns, and "-" sends the text to standard output instead of a
    // file.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "pdftotext cannot be run: install poppler-utils (scripts/setup-deps.sh)";
        return {};
    }
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // pdftotext ends every page with a form feed, so splitting leaves an empty piece after the
    // last page, which is removed below.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// "portrait" or "landscape" for each page, from pdfinfo's page sizes.
QStringList Pdf_Orientations(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"),
                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), file});
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "pdfinfo cannot be run: install poppler-utils (scripts/setup-deps.sh)";
        return {};
    }
    process.waitForFinished(60000);
    QStringList orientations;
    static const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+)"));
    auto matches = size.globalMatch(QString::fromUtf8(process.readAllStandardOutput()));
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        // A page wider than it is tall counts as landscape; a square page counts as portrait.
        orientations << (m.captured(1).toDouble() > m.captured(2).toDouble() ? QStringLiteral("landscape")
                                                                             : QStringLiteral("portrait"));
    }
    return orientations;
}

// The tournament of DrawnTournament.h with only the groups event's sheet
// modified (both stages), and an event entered but not drawn.
class PrintSheetsCli : public StoredTournamentTest {
protected:
    void SetUp() override {
        Store_Drawn_Tournament(folder, [](TDM& dm, Transaction& transaction) {
            // Clearing every modified flag first and then marking only Groups leaves one modified
            // event, which "Printed 1 modified draw sheet" later counts.
            dm.Event.Clear_Modified_Flags(transaction);
            Record event = Event_Record(dm, Groups);
            dm.Event.Set_Modified_And_Post(transaction, event, EventStages::All());
            Add_Event(dm, transaction, 4, EventFormat::PureSE, false, QStringLiteral("Later"));
            // Player 5 is entered in event 4, but no draw is made, which the "Event is not drawn"
            // refusal relies on.
            Enter(dm, transaction, 4, 5);
        });
    }
    QString Pdf() const { return folder.file(QStringLiteral("sheets.pdf")); }
    CliResult Print(const QStringList& arguments) {
        return Run_Vantrel_Cli(QStringList{folder.path(), QStringLiteral("print-sheets")} + arguments);
    }
};

} // namespace

TEST_F(PrintSheetsCli, AnEventsPortraitAndLandscapeJobsGoIntoOneFileInOrder) {
    const CliResult r = Print({QStringLiteral("3"), QStringLiteral("--pdf"), Pdf()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Draw sheets written to"))) << r.out.toStdString();
    const QStringList pages = Pdf_Pages(Pdf());
    // Event 3 takes two pages, one for each of its two stages.
    ASSERT_EQ(pages.size(), 2);
    // The three groups of three on the portrait page, the final group of
    // six on the landscape page.
    for (const char* word : {"Page 1 of 2", "Groups", "Group 1", "Group 2", "Group 3", "Advancers in Bold",
                             "Lee, Ann", "W\u2013L", "Place"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(word))) << word;
    for (const char* word : {"Page 2 of 2", "Final Group (G0)", "group 2 winner"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(word), Qt::CaseInsensitive)) << word;
    // Orientation is checked through pdfinfo because the page text says nothing of page shape.
    EXPECT_EQ(Pdf_Orientations(Pdf()), (QStringList{QStringLiteral("portrait"), QStringLiteral("landscape")}));
    // A chosen event keeps its marks.
    With_Tournament([](TDM& dm) { EXPECT_EQ(TVantrelEventTable::Modified(Event_Record(dm, Groups)), EventStages::All()); });
}

TEST_F(PrintSheetsCli, OneStageIsPrintedAloneAndNamedInTheHeader) {
    const CliResult r = Print({QStringLiteral("3:final"), QStringLiteral("--pdf"), Pdf()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList pages = Pdf_Pages(Pdf());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("[final RR]")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1 of 1")));
    // Group 2 belongs to the groups stage, so its absence shows that stage was left out.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Group 2")));
}

TEST_F(PrintSheetsCli, ThePostingPrintClearsTheMarksAndLogsHowManyItPrinted) {
    const CliResult r = Print({QStringLiteral("--modified"), QStringLiteral("--pdf"), Pdf()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Printed 1 modified draw sheet"))) << r.out.toStdString();
    EXPECT_EQ(Pdf_Pages(Pdf()).size(), 2);
    EXPECT_TRUE(Log().contains(QStringLiteral("Printed 1 modified draw sheet")));
    // After the posting print, no event is marked modified any more.
    With_Tournament([](TDM& dm) { EXPECT_FALSE(dm.Event.AnyModified()); });

    // Nothing left to post: no file, no log line.
    ASSERT_TRUE(QFile::remove(Pdf()));
    const CliResult again = Print({QStringLiteral("--modified"), QStringLiteral("--pdf"), Pdf()});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_EQ(Log().count(QStringLiteral("modified draw sheet")), 1);
}

TEST_F(PrintSheetsCli, WrongChoicesAreRefusedAndPrintNothing) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    const QString pdf = Pdf();
    // Exit code 2 marks arguments the tool cannot accept; exit code 1 marks a request refused on
    // the tournament's data or the file system. No case may create the PDF.
    const Case cases[] = {
        {{QStringLiteral("--pdf"), pdf, QStringLiteral("--clubs")}, 2, "Choose --all"},
        {{QStringLiteral("3"), QStringLiteral("--modified"), QStringLiteral("--pdf"), pdf}, 2, "on its own"},
        {{QStringLiteral("abc"), QStringLiteral("--pdf"), pdf}, 2, "EVENT"},
        {{QStringLiteral("3:semis"), QStringLiteral("--pdf"), pdf}, 2, ":groups or :final"},
        {{QStringLiteral("3"), QStringLiteral("--all"), QStringLiteral("--clubs")}, 2, "--pdf needs one FILE"},
        {{QStringLiteral("--all"), QStringLiteral("--bold"), QStringLiteral("--pdf"), pdf}, 2, "Unknown option"},
        {{QStringLiteral("42"), QStringLiteral("--pdf"), pdf}, 1, "There is no event with that ID"},
        {{QStringLiteral("4"), QStringLiteral("--pdf"), pdf}, 1, "Event is not drawn"},
        {{QStringLiteral("3"), QStringLiteral("--pdf"), folder.file(QStringLiteral("no/such/folder.pdf"))}, 1,
         "There is no folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliResult r = Print(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // The refused runs must also leave the groups event's marks as the fixture set them.
    With_Tournament([](TDM& dm) { EXPECT_EQ(TVantrelEventTable::Modified(Event_Record(dm, Groups)), EventStages::All()); });
}

TEST_F(PrintSheetsCli, TheSheetsPictureGoesToAPngFile) {
    const QString png = folder.file(QStringLiteral("sheet 3.png"));
    const CliResult r = Run_Vantrel_Cli({folder.path(), QStringLiteral("sheet"), QStringLiteral("3"),
                                         QStringLiteral("--png"), png, QStringLiteral("--clubs")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Picture written to"))) << r.out.toStdString();
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    // For a picture 1000 pixels wide, this requires more than 250 pixels of height.
    EXPECT_GT(picture.height(), picture.width() / 4);

    // --png without a file, --clubs without --png, and --json together with --png are all usage
    // errors.
    for (const QStringList& wrong : {QStringList{QStringLiteral("3"), QStringLiteral("--png")},
                                     QStringList{QStringLiteral("3"), QStringLiteral("--clubs")},
                                     QStringList{QStringLiteral("3"), QStringLiteral("--json"), QStringLiteral("--png"), png}}) {
        const CliResult refused = Run_Vantrel_Cli(QStringList{folder.path(), QStringLiteral("sheet")} + wrong);
        EXPECT_EQ(refused.exitCode, 2) << wrong.join(u' ').toStdString();
    }
}
