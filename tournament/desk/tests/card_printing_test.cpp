/*
 * Tests the match-card printing job. A Card_Printing_Processor walks a Match_Card_Sequence and
 * draws each card through a CardPrinter onto a device. For each card it records a row in the
 * card-out table, moves the match to Playing, raises its players' playing counts and writes a log
 * line, either terse or stamped with "Called ". PrintCards wraps the processor with a printer
 * choice and a Desk_Job_Runner. Straight_Runner stands in for the runner so the tests can check an
 * abort, an empty list, a printer failure and a failed recording. The fixture's clock moves one
 * minute per call, so every printed time can be predicted.
 */
#include "tournament/desk/CardPrinting.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/Messages.h"
#include "Common/Core/Printing/tests/RecordingDevice.h"
#include "testing/CountingProgress.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/desk/DeskJobs.h"
#include "tournament/desk/MatchCardPrinter.h"
#include "tournament/matches/Matches.h"
#include "tournament/matches/tests/DrawnTournament.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

using namespace drawn_tournament;
using P = TVantrelPlayerTable;

namespace {

// A fixed day, so every moment built by At(), and every file name and log stamp derived from it,
// is the same on each run.
const QDate Day1(2026, 3, 14);
// At(12, 3) is 12:03 on Day1.
QDateTime At(int hour, int minute = 0) { return QDateTime(Day1, QTime(hour, minute)); }

// Runs the job straight through, pressing Abort once abortAfter parts are
// done (never when 0).
class Straight_Runner final : public Desk_Job_Runner {
public:
    // abortAfter goes to the Counting_Progress, which presses Abort after that many parts; the
    // default 0 never aborts.
    explicit Straight_Runner(int abortAfter = 0) : progress(abortAfter) {}
    // Keeps the caption and part count it was handed and runs the job synchronously with its own
    // progress. It returns the progress's aborted flag, which the abort test expects PrintCards to
    // hand back as true.
    bool Run(Processor& job, const QString& caption, int parts) override {
        captions << caption;
        this->parts = parts;
        job.Execute(progress);
        return progress.Aborted();
    }
    Counting_Progress progress;
    QStringList captions;
    int parts = 0;
};

// A canvas printer whose second page cannot be started.
class Failing_Card_Printer final : public CardPrinter {
public:
    using CardPrinter::CardPrinter;
    // Throws on every call, so the run fails at the first card that asks for a new page; the
    // failure test marks the third card.
    void NewPage() override {
        throw Printer_Failure_Exception(QStringLiteral("The printer \"Desk\" could not start page 2 of \"Match cards\"."));
    }
};

// The four matches ready in the tournament of DrawnTournament.h that the
// tests print, in print order: the singles semifinal of players 2 and 3, the
// doubles final, and the first matches of groups 2 and 3.
struct Listed {
    // Event number given to Event_Record and compared with the card-out row.
    int event;
    MatchCoordinate coord;
    // Order-of-play number handed to Add_Match_Card with the card.
    int playSequence;
    const char* word;  // the terse log line
};
// The order matters. Cards() takes a prefix of this array, Status(i) and the expected log lines
// index into it, and card i is expected in the card-out table at 12:0i.
const Listed Four[] = {
    {Singles, MatchCoord(RoundNumber(8), MatchNumber(2)), 0, "E1 R8 M2 0. Kim, Bo vs. Ng, Cy."},
    {Doubles, MatchCoord(RoundNumber(9), MatchNumber(1)), 0,
     "E2 R9 M1 0. Lee, Ann, & Kim, Bo vs. Ng, Cy, & Diaz, Eve."},
    {Groups, MatchCoord(GroupNumber(2), Group_Slot_Number(1), Group_Slot_Number(2)), 1,
     "E3 G2 R1 C2. Diaz, Eve vs. Player, 5."},
    {Groups, MatchCoord(GroupNumber(3), Group_Slot_Number(1), Group_Slot_Number(2)), 1,
     "E3 G3 R1 C2. Player, 7 vs. Player, 8."},
};

// The tournament of DrawnTournament.h, named "Spring Open", with the cards to
// print and what printing them changed.
struct Card_Tournament : FreshTournament {
    // Opens a fresh database, builds the drawn tournament, then renames it in its own committed
    // transaction. The ASSERT_EQ only returns from this void helper, so callers outside a fixture
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    void Prepare() {
        ASSERT_EQ(Open(), QString());
        Build(dm);
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetTName(QStringLiteral("Spring Open"));
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }

    // The first `count` of the four cards; `newPageAt` (1-based) starts a page.
    Match_Card_Sequence Cards(int count = 4, int newPageAt = 0) {
        Match_Card_Sequence cards;
        for (int i = 0; i < count; ++i) {
            const Listed& listed = Four[i];
            // Card data is taken at 11:00, before the noon clock starts. Each card must be Ready
            // with a plain match card, or the printing expectations below would not hold.
            MatchCardInfo card = Get_Match_Card_Info(listed.coord, Event_Record(dm, listed.event), dm.Tables(), At(11));
            EXPECT_EQ(card.Status, MatchStatus::Ready) << listed.word;
            EXPECT_EQ(card.Card_To_Print, Match_Card_Type::MatchCard) << listed.word;
            // newPageAt is 1-based: Cards(3, 3) marks the third card (i == 2), and the default 0
            // marks none.
            bool newPage = i + 1 == newPageAt;
            cards.Add_Match_Card(Ext_Order_Of_Play_Number(listed.playSequence), card, newPage);
        }
        return cards;
    }
    // Each card printed a minute after the one before, from noon.
    Card_Printing_Processor::Clock Clock() {
        // Each call returns the next minute and advances ticks_: 12:00, then 12:01, and so on. The
        // lambda captures this, so a Clock must not outlive its fixture.
        return [this] { return At(12, ticks_++); };
    }
    MatchStatus Status(int i) {
        return GetMatchInfo(Four[i].coord, Event_Record(dm, Four[i].event), dm.Tables()).Status;
    }
    int Playing(int player) { return P::MatchesPlaying(dm.Player.Find_By_ID(player)).value(); }
    // Counts for player IDs 1 through 9 in ID order, so index k holds player k + 1.
    std::vector<int> All_Playing() {
        std::vector<int> counts;
        for (int id = 1; id <= 9; ++id)
            counts.push_back(Playing(id));
        return counts;
    }
    // Builds a verbose log line: the period-ended stamp for moment, a space, then text.
    QString Stamped(const QDateTime& moment, const QString& text) {
        return WithPeriod(Log_Time_Stamp(moment, dm.Tournament.IsNow(moment))) + QLatin1Char(' ') + text;
    }
    QStringList Pdf_Files() const {
        return QDir(dm.Folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    // A file counts as complete only if it opens, starts with the PDF header and, after trimming
    // whitespace, ends with the end-of-file marker. A file cut off mid-write fails the check.
    static bool Ended_Pdf(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    }

private:
    // Minutes past noon handed out so far, shared by every Clock() of this object.
    int ticks_ = 0;
};

class CardPrinting : public ::testing::Test, protected Card_Tournament {
protected:
    void SetUp() override { Prepare(); }
};

} // namespace

TEST(CardPrintingRun, EachCardIsRecordedAsItIsPrinted) {
    // Each style gets its own tournament, because printing moves the matches to Playing and would
    // leave nothing Ready for the second pass.
    for (const CardLogStyle style : {CardLogStyle::Terse, CardLogStyle::Verbose}) {
        const bool verbose = style == CardLogStyle::Verbose;
        SCOPED_TRACE(verbose ? "verbose" : "terse");
        Card_Tournament t;
        ASSERT_NO_FATAL_FAILURE(t.Prepare());
        const Match_Card_Sequence cards = t.Cards();
        RecordingDevice device(2550, 3300, 300);
        CardPrinter printer(300, device);
        Card_Printing_Processor job(printer, cards, t.dm, t.log, style, QStringLiteral("www.example.org"), t.Clock());
        // Lines logged while preparing are skipped by comparing only from this count.
        const int linesBefore = t.view.Line_Count();
        Counting_Progress progress;
        // The processor is driven directly here, with no PrintCards around it, so the first clock
        // tick goes to the first card: card i is stamped 12:0i.
        job.Execute(progress);

        EXPECT_FALSE(job.Aborted());
        EXPECT_EQ(job.Cards_Printed(), 4);
        EXPECT_EQ(progress.total, 4);
        EXPECT_EQ(progress.steps, 4);
        EXPECT_TRUE(progress.finished);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(t.Status(i), MatchStatus::Playing) << Four[i].word;
        // Players 2, 3 and 4 play two of the matches, 6 and 9 none.
        EXPECT_EQ(t.All_Playing(), (std::vector<int>{1, 2, 2, 2, 1, 0, 1, 1, 0}));

        // The card-out table has each card at the minute it was printed, and
        // the card shows that minute.
        const std::vector<CardOut> out = t.dm.CardOut.In_Time_Order();
        ASSERT_EQ(out.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(Four[i].word);
            const CardOut& card = out[std::size_t(i)];
            EXPECT_EQ(int(card.Event), Four[i].event);
            EXPECT_EQ(card.Coord, Four[i].coord);
            EXPECT_EQ(card.Card, Match_Card_Type::MatchCard);
            EXPECT_EQ(card.TimePrinted, At(12, i));
            // The card text ends with the print minute in parentheses after four spaces; it is
            // enough for any drawn text to end with it.
            const QString shown = QStringLiteral("    (") + Local_Day_Time_Word(At(12, i)) + u')';
            EXPECT_TRUE(std::any_of(device.texts.begin(), device.texts.end(),
                                    [&](const DrawnText& text) { return text.text.endsWith(shown); }));
        }

        QStringList expected;
        for (int i = 0; i < 4; ++i) {
            const QString word = QString::fromUtf8(Four[i].word);
            // Terse lines are the bare words. Verbose lines carry the stamp of the print minute
            // and "Called ".
            expected << (verbose ? t.Stamped(At(12, i), QStringLiteral("Called ") + word) : word);
        }
        EXPECT_EQ(t.view.Lines().mid(linesBefore), expected);
    }
}

TEST_F(CardPrinting, AbortAfterTheSecondOfFourCardsLeavesTwoRecordedAndTheJobEnded) {
    Match_Card_Sequence cards = Cards();
    Straight_Runner runner(2);
    // Two of the four parts are done before the abort. PrintCards is expected to return true, the
    // runner's aborted result.
    EXPECT_TRUE(PrintCards(CardLogStyle::Terse, PrinterChoice::PDF_File_Choice(), cards, dm, log, runner,
                           QStringLiteral("www.example.org"), Clock()));
    // The caption is plural for several cards; the one-card job in the next test gets the
    // singular.
    EXPECT_EQ(runner.captions, QStringList{QStringLiteral("Printing Cards")});
    EXPECT_EQ(runner.parts, 4);
    EXPECT_EQ(runner.progress.steps, 2);

    EXPECT_EQ(Status(0), MatchStatus::Playing);
    EXPECT_EQ(Status(1), MatchStatus::Playing);
    EXPECT_EQ(Status(2), MatchStatus::Ready);
    EXPECT_EQ(Status(3), MatchStatus::Ready);
    // Only the players of the first two matches count a match; compare the full run's counts in
    // the first test.
    EXPECT_EQ(All_Playing(), (std::vector<int>{1, 2, 2, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 2);

    // The two cards recorded are on paper: the file is complete.
    const QStringList files = Pdf_Files();
    // The aborted job still closes its single file, so the recorded cards are on paper.
    ASSERT_EQ(files.size(), 1);
    const QString path = QDir(dm.Folder()).filePath(files[0]);
    EXPECT_TRUE(Ended_Pdf(path));
    const QStringList lines = view.Lines();
    // The last three lines are the two card lines followed by the line naming the file.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(lines.size() - 3, 2),
              (QStringList{QString::fromUtf8(Four[0].word), QString::fromUtf8(Four[1].word)}));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Match cards written to ") + QDir::toNativeSeparators(path) +
                                      u'.'))
        << lines.last().toStdString();
}

TEST_F(CardPrinting, APdfJobIsWrittenInTheTournamentFolderAndTheLogNamesIt) {
    // An empty list starts no job.
    Match_Card_Sequence none;
    Straight_Runner idle;
    // An empty sequence returns false without calling the runner, so no caption is kept and no
    // file is created.
    EXPECT_FALSE(PrintCards(CardLogStyle::Terse, PrinterChoice::PDF_File_Choice(), none, dm, log, idle,
                            QStringLiteral("www.example.org"), Clock()));
    EXPECT_TRUE(idle.captions.isEmpty());
    EXPECT_TRUE(Pdf_Files().isEmpty());

    Match_Card_Sequence one = Cards(1);
    Straight_Runner runner;
    EXPECT_FALSE(PrintCards(CardLogStyle::Verbose, PrinterChoice::PDF_File_Choice(), one, dm, log, runner,
                            QStringLiteral("www.example.org"), Clock()));
    EXPECT_EQ(runner.captions, QStringList{QStringLiteral("Printing Card")});
    EXPECT_EQ(Status(0), MatchStatus::Playing);

    // The job is named by the time it started; the card was printed a
    // minute later, and the log line after it.
    EXPECT_EQ(Pdf_Files(), QStringList{QStringLiteral("Match cards 2026-03-14 12-00-00.pdf")});
    // The file is named by the first clock tick, 12:00, taken when the job starts.
    const QString path = QDir(dm.Folder()).filePath(QStringLiteral("Match cards 2026-03-14 12-00-00.pdf"));
    EXPECT_TRUE(Ended_Pdf(path));
    // The card takes the next tick, 12:01, and the closing line the one after it, 12:02.
    EXPECT_EQ(view.Lines().mid(view.Line_Count() - 2),
              (QStringList{Stamped(At(12, 1), QStringLiteral("Called ") + QString::fromUtf8(Four[0].word)),
                           Stamped(At(12, 2), QStringLiteral("Match cards written to ") +
                                                  QDir::toNativeSeparators(path) + u'.')}));
}

TEST_F(CardPrinting, APrinterFailureEndsTheRunAndTheCardsBeforeItStayRecorded) {
    // The third card asks for a new page, which the printer cannot start.
    const Match_Card_Sequence cards = Cards(3, 3);
    RecordingDevice device(2550, 3300, 300);
    Failing_Card_Printer printer(300, device);
    Card_Printing_Processor job(printer, cards, dm, log, CardLogStyle::Terse, QStringLiteral("www.example.org"),
                                Clock());
    Counting_Progress progress;
    // Execute must let the printer exception reach the caller; FAIL() marks the test failed if
    // Execute returns normally.
    try {
        job.Execute(progress);
        FAIL() << "the failure did not reach the caller";
    } catch (const Printer_Failure_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The printer \"Desk\" could not start page 2 of \"Match cards\"."));
    }
    // The two cards before the failing page stay recorded and logged, while the third match stays
    // Ready.
    EXPECT_EQ(job.Cards_Printed(), 2);
    EXPECT_EQ(Status(0), MatchStatus::Playing);
    EXPECT_EQ(Status(1), MatchStatus::Playing);
    EXPECT_EQ(Status(2), MatchStatus::Ready);
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 2);
    EXPECT_EQ(view.Lines().last(), QString::fromUtf8(Four[1].word));
}

// A card that cannot be recorded (here: its event is gone) stops the run with
// the error, and the cards recorded before it still reach the paper.
TEST_F(CardPrinting, AFailedRecordingEndsTheJobSoTheRecordedCardsComeOut) {
    Match_Card_Sequence cards = Cards(2);
    // Copies the second card, points the copy at event 50, which the built tournament lacks, and
    // appends it as a third card.
    MatchCardInfo lost = cards.Item(1);
    lost.E = Event_ID_Number(50);
    cards.Add(lost);
    Straight_Runner runner;
    // Internal_Error passes out through the runner and PrintCards, yet the PDF is still finished
    // with the two cards recorded before it.
    EXPECT_THROW(PrintCards(CardLogStyle::Terse, PrinterChoice::PDF_File_Choice(), cards, dm, log, runner,
                            QStringLiteral("www.example.org"), Clock()),
                 Internal_Error);
    EXPECT_EQ(Status(0), MatchStatus::Playing);
    EXPECT_EQ(Status(1), MatchStatus::Playing);
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 2);
    const QStringList files = Pdf_Files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(Ended_Pdf(QDir(dm.Folder()).filePath(files[0])));
}
