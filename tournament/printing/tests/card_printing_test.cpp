#include "tournament/printing/CardPrinting.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/Messages.h"
#include "Common/Core/Printing/PendingPdfFile.h"
#include "Common/Core/Printing/tests/RecordingDevice.h"
#include "testing/RecordingJobRunner.h"
#include "tournament/printing/tests/PdfPages.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/printing/MatchCardPrinter.h"
#include "tournament/matches/Matches.h"
#include "tournament/matches/tests/DrawnTournament.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace drawn_tournament;
using P = TVantrelPlayerTable;

namespace {

const QDate Day1(2026, 3, 14);
QDateTime At(int hour, int minute = 0) { return QDateTime(Day1, QTime(hour, minute)); }

// A canvas whose second page cannot be started.
class Failing_Page final : public ColumnPrinter {
public:
    using ColumnPrinter::ColumnPrinter;
    void NewPage() override {
        throw Printer_Failure_Exception(QStringLiteral("The printer \"Desk\" could not start page 2 of \"Match cards\"."));
    }
};

// The four matches ready in the tournament of DrawnTournament.h that the
// tests print, in print order: the singles semifinal of players 2 and 3, the
// doubles final, and the first matches of groups 2 and 3.
struct Listed {
    int event;
    MatchCoordinate coord;
    int playSequence;
    const char* word;  // the terse log line
};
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
    void Prepare() {
        ASSERT_EQ(Open(), QString());
        Build(dm);
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetTName(QStringLiteral("Spring Open"));
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }

    // The first `count` of the four cards; `newPageAt` (1-based) starts a
    // page, and so does every card when it is -1.
    Match_Card_Sequence Cards(int count = 4, int newPageAt = 0) {
        Match_Card_Sequence cards;
        for (int i = 0; i < count; ++i) {
            const Listed& listed = Four[i];
            MatchCardInfo card = Get_Match_Card_Info(listed.coord, Event_Record(dm, listed.event), dm.Tables(), At(11));
            EXPECT_EQ(card.Status, MatchStatus::Ready) << listed.word;
            EXPECT_EQ(card.Card_To_Print, Match_Card_Type::MatchCard) << listed.word;
            bool newPage = i + 1 == newPageAt || newPageAt == -1;
            cards.Add_Match_Card(Ext_Order_Of_Play_Number(listed.playSequence), card, newPage);
        }
        return cards;
    }
    // Each card printed a minute after the one before, from noon.
    Card_Printing_Processor::Clock Clock() {
        return [this] { return At(12, ticks_++); };
    }
    MatchStatus Status(int i) {
        return GetMatchInfo(Four[i].coord, Event_Record(dm, Four[i].event), dm.Tables()).Status;
    }
    int Playing(int player) { return P::MatchesPlaying(dm.Player.Find_By_ID(player)).value(); }
    std::vector<int> All_Playing() {
        std::vector<int> counts;
        for (int id = 1; id <= 9; ++id)
            counts.push_back(Playing(id));
        return counts;
    }
    QString Stamped(const QDateTime& moment, const QString& text) {
        return WithPeriod(Log_Time_Stamp(moment, dm.Tournament.IsNow(moment))) + QLatin1Char(' ') + text;
    }
    QStringList Pdf_Files() const {
        return QDir(dm.Folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    // Every file of the folder, hidden ones too, but the tournament's own.
    QStringList Other_Files(const QString& folder) const {
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeIf([](const QString& name) {
            return name.startsWith(QStringLiteral("Vantrel")) || name.endsWith(QStringLiteral(".txt")) ||
                   name.endsWith(QStringLiteral(".ini")) || name.endsWith(QStringLiteral(".lock"));
        });
        return files;
    }
    // Nothing of the four cards is recorded: no status, count, card or line.
    void Expect_Nothing_Recorded(int linesBefore) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Status(i), MatchStatus::Ready) << Four[i].word;
        EXPECT_EQ(All_Playing(), std::vector<int>(9, 0));
        EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 0);
        EXPECT_EQ(view.Line_Count(), linesBefore);
    }

private:
    int ticks_ = 0;
};

class CardPrinting : public ::testing::Test, protected Card_Tournament {
protected:
    void SetUp() override { Prepare(); }
};

} // namespace

// The run draws every card first: nothing is recorded, and no file is
// there, while the job is still open. Once it has ended, the cards are
// recorded together, then the log gets their lines and the file's.
TEST(CardPrintingRun, TheCardsAreRecordedTogetherOnceTheJobHasEnded) {
    for (const CardLogStyle style : {CardLogStyle::Terse, CardLogStyle::Verbose}) {
        const bool verbose = style == CardLogStyle::Verbose;
        SCOPED_TRACE(verbose ? "verbose" : "terse");
        Card_Tournament t;
        ASSERT_NO_FATAL_FAILURE(t.Prepare());
        Match_Card_Sequence cards = t.Cards(4, -1);
        const int linesBefore = t.view.Line_Count();
        RecordingJobRunner runner;
        runner.afterEachJob = [&] {
            t.Expect_Nothing_Recorded(linesBefore);
            EXPECT_EQ(t.Other_Files(t.dm.Folder()), QStringList());
        };
        EXPECT_FALSE(PrintCards(style, PrinterChoice::PDF_File_Choice(), cards, t.dm, t.log, runner,
                                QStringLiteral("www.example.org"), t.Clock()));
        EXPECT_EQ(runner.captions, QStringList{QStringLiteral("Printing Cards")});
        EXPECT_EQ(runner.parts, std::vector<int>{4});

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(t.Status(i), MatchStatus::Playing) << Four[i].word;
        // Players 2, 3 and 4 play two of the matches, 6 and 9 none.
        EXPECT_EQ(t.All_Playing(), (std::vector<int>{1, 2, 2, 2, 1, 0, 1, 1, 0}));
        // The job is named by the time it started (12:00); each card was
        // printed a minute after the one before.
        const std::vector<CardOut> out = t.dm.CardOut.In_Time_Order();
        ASSERT_EQ(out.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(Four[i].word);
            EXPECT_EQ(int(out[std::size_t(i)].Event), Four[i].event);
            EXPECT_EQ(out[std::size_t(i)].Coord, Four[i].coord);
            EXPECT_EQ(out[std::size_t(i)].TimePrinted, At(12, i + 1));
        }
        const QString path = QDir(t.dm.Folder()).filePath(QStringLiteral("Match cards 2026-03-14 12-00-00.pdf"));
        EXPECT_EQ(t.Other_Files(t.dm.Folder()), QStringList{QFileInfo(path).fileName()});
        EXPECT_EQ(Pdf_Pages(path), 4);

        QStringList expected;
        for (int i = 0; i < 4; ++i) {
            const QString word = QString::fromUtf8(Four[i].word);
            expected << (verbose ? t.Stamped(At(12, i + 1), QStringLiteral("Called ") + word) : word);
        }
        expected << t.Stamped(At(12, 5), QStringLiteral("Match cards written to ") + QDir::toNativeSeparators(path) +
                                             u'.');
        EXPECT_EQ(t.view.Lines().mid(linesBefore), expected);
    }
}

// The card shows the moment it was drawn, which is the moment recorded.
TEST_F(CardPrinting, EachCardShowsTheMomentItWasDrawn) {
    const Match_Card_Sequence cards = Cards();
    RecordingDevice device(2550, 3300, 300);
    ColumnPrinter page(300, device);
    CardPrinter printer(page);
    Card_Printing_Processor job(printer, cards, dm, QStringLiteral("www.example.org"), Clock());
    Counting_Progress progress;
    job.Execute(progress);
    EXPECT_EQ(progress.total, 4);
    EXPECT_EQ(progress.steps, 4);
    EXPECT_TRUE(progress.finished);
    ASSERT_EQ(job.Printed().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(job.Printed()[std::size_t(i)].timePrinted, At(12, i));
        const QString shown = QStringLiteral("    (") + Local_Day_Time_Word(At(12, i)) + u')';
        EXPECT_TRUE(std::any_of(device.texts.begin(), device.texts.end(),
                                [&](const DrawnText& text) { return text.text.endsWith(shown); }))
            << Four[i].word;
    }
}

TEST_F(CardPrinting, AbortAfterTheSecondOfFourCardsRecordsTheTwoThatAreOnPaper) {
    Match_Card_Sequence cards = Cards(4, -1);
    RecordingJobRunner runner(2);
    EXPECT_TRUE(PrintCards(CardLogStyle::Terse, PrinterChoice::PDF_File_Choice(), cards, dm, log, runner,
                           QStringLiteral("www.example.org"), Clock()));
    EXPECT_EQ(runner.parts, std::vector<int>{4});
    EXPECT_EQ(runner.progress.steps, 2);

    EXPECT_EQ(Status(0), MatchStatus::Playing);
    EXPECT_EQ(Status(1), MatchStatus::Playing);
    EXPECT_EQ(Status(2), MatchStatus::Ready);
    EXPECT_EQ(Status(3), MatchStatus::Ready);
    EXPECT_EQ(All_Playing(), (std::vector<int>{1, 2, 2, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 2);

    // The two cards recorded are on paper, each on its page of a complete
    // file.
    const QStringList files = Pdf_Files();
    ASSERT_EQ(files.size(), 1);
    const QString path = QDir(dm.Folder()).filePath(files[0]);
    EXPECT_EQ(Pdf_Pages(path), 2);
    const QStringList lines = view.Lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(lines.size() - 3, 2),
              (QStringList{QString::fromUtf8(Four[0].word), QString::fromUtf8(Four[1].word)}));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("Match cards written to ") + QDir::toNativeSeparators(path) +
                                      u'.'))
        << lines.last().toStdString();
}

TEST_F(CardPrinting, AnEmptyListOrAnAbortBeforeTheFirstCardPrintsAndWritesNothing) {
    const int linesBefore = view.Line_Count();
    Match_Card_Sequence none;
    RecordingJobRunner idle;
    EXPECT_FALSE(PrintCards(CardLogStyle::Terse, PrinterChoice::PDF_File_Choice(), none, dm, log, idle,
                            QStringLiteral("www.example.org"), Clock()));
    EXPECT_TRUE(idle.captions.isEmpty());

    Match_Card_Sequence one = Cards(1);
    RecordingJobRunner abortAtOnce(0);
    EXPECT_TRUE(PrintCards(CardLogStyle::Terse, PrinterChoice::PDF_File_Choice(), one, dm, log, abortAtOnce,
                           QStringLiteral("www.example.org"), Clock()));
    EXPECT_EQ(abortAtOnce.progress.steps, 0);
    Expect_Nothing_Recorded(linesBefore);
    EXPECT_EQ(Other_Files(dm.Folder()), QStringList());
}

// A PDF file the caller names replaces the file there only once the job has
// ended well; a job that cannot start or end records nothing, writes no line
// and leaves the old file as it was.
TEST_F(CardPrinting, APrinterFailureAtTheStartOrTheEndRecordsNothingAndLeavesNoFile) {
    const QString folder = QDir(dm.Folder()).filePath(QStringLiteral("cards"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString named = QDir(folder).filePath(QStringLiteral("call.pdf"));
    {
        QFile old(named);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the last call");
    }
    const int linesBefore = view.Line_Count();

    // The start: a folder that is not there.
    Match_Card_Sequence cards = Cards();
    RecordingJobRunner runner;
    EXPECT_THROW(PrintCards(CardLogStyle::Terse, PrintDestination(QString(), folder + QStringLiteral("/no/call.pdf")),
                            cards, dm, log, runner, QStringLiteral("www.example.org"), Clock()),
                 Printer_Failure_Exception);
    EXPECT_TRUE(runner.captions.isEmpty());
    Expect_Nothing_Recorded(linesBefore);

    // The end: the folder goes away while the cards are drawn, so the file
    // cannot be given its name.
    const QString gone = QDir(dm.Folder()).filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(gone));
    runner.afterEachJob = [&] { ASSERT_TRUE(QDir(gone).removeRecursively()); };
    try {
        PrintCards(CardLogStyle::Terse, PrintDestination(QString(), QDir(gone).filePath(QStringLiteral("call.pdf"))),
                   cards, dm, log, runner, QStringLiteral("www.example.org"), Clock());
        FAIL() << "the run ended well without its folder";
    } catch (const Printer_Failure_Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("could not be written"))) << e.message().toStdString();
    }
    EXPECT_EQ(runner.progress.steps, 4);
    Expect_Nothing_Recorded(linesBefore);

    // The end, once more: the named file has become a folder meanwhile.
    runner.afterEachJob = [&] {
        ASSERT_TRUE(QFile::remove(named));
        ASSERT_TRUE(QDir().mkpath(QDir(named).filePath(QStringLiteral("inside"))));
    };
    EXPECT_THROW(PrintCards(CardLogStyle::Terse, PrintDestination(QString(), named), cards, dm, log, runner,
                            QStringLiteral("www.example.org"), Clock()),
                 Printer_Failure_Exception);
    Expect_Nothing_Recorded(linesBefore);
    EXPECT_EQ(Other_Files(folder), QStringList());
    EXPECT_EQ(Other_Files(dm.Folder()), QStringList());

    // Ended well, the run replaces the old file.
    ASSERT_TRUE(QDir(named).removeRecursively());
    {
        QFile old(named);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the last call");
    }
    runner.afterEachJob = [&] {
        QFile old(named);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("the last call"));
    };
    EXPECT_FALSE(PrintCards(CardLogStyle::Terse, PrintDestination(QString(), named), cards, dm, log, runner,
                            QStringLiteral("www.example.org"), Clock()));
    EXPECT_EQ(Pdf_Pages(named), 1);
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 4);
    EXPECT_EQ(Other_Files(folder), QStringList{QStringLiteral("call.pdf")});
}

// A printer that fails in the middle of the run (here: it cannot start the
// second page) raises to the caller before anything is recorded.
TEST_F(CardPrinting, APrinterFailureInTheMiddleRaisesBeforeAnythingIsRecorded) {
    const Match_Card_Sequence cards = Cards(3, 3);
    RecordingDevice device(2550, 3300, 300);
    Failing_Page page(300, device);
    CardPrinter printer(page);
    Card_Printing_Processor job(printer, cards, dm, QStringLiteral("www.example.org"), Clock());
    const int linesBefore = view.Line_Count();
    Counting_Progress progress;
    try {
        job.Execute(progress);
        FAIL() << "the failure did not reach the caller";
    } catch (const Printer_Failure_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The printer \"Desk\" could not start page 2 of \"Match cards\"."));
    }
    EXPECT_EQ(job.Printed().size(), 2u);
    Expect_Nothing_Recorded(linesBefore);
}

// A card that cannot be recorded (here: its event is gone) fails the whole
// run: the cards before it are not recorded either, and the file that would
// have held them is not left behind.
TEST_F(CardPrinting, AFailedRecordingRecordsNoCardAndLeavesNoFile) {
    Match_Card_Sequence cards = Cards(2);
    MatchCardInfo lost = cards.Item(1);
    lost.E = Event_ID_Number(50);
    cards.Add(lost);
    const int linesBefore = view.Line_Count();
    RecordingJobRunner runner;
    EXPECT_THROW(PrintCards(CardLogStyle::Terse, PrinterChoice::PDF_File_Choice(), cards, dm, log, runner,
                            QStringLiteral("www.example.org"), Clock()),
                 Internal_Error);
    Expect_Nothing_Recorded(linesBefore);
    EXPECT_EQ(Other_Files(dm.Folder()), QStringList());
}
