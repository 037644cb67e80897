#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include "Common/Core/Printing/PendingPdfFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using namespace drawn_tournament;

// The tournament of DrawnTournament.h stored in a folder: every player here,
// calling unmanaged, so that every ready match gets its card.
class CallCli : public StoredTournamentTest {
protected:
    void SetUp() override {
        Store_Drawn_Tournament(folder, [](TDM& dm, Transaction& transaction) {
            dm.Tournament.Set(TTournamentTable::Fields().Manage_Match_Calling, false);
            dm.Tournament.Post(transaction);
        });
    }

    CliResult Run(const QStringList& arguments) { return Run_Vantrel_Cli(QStringList{folder.path()} + arguments); }
    QString Pdf(const QString& name) const { return folder.file(name); }
    bool Is_Pdf(const QString& name) const {
        QFile file(Pdf(name));
        return file.open(QIODevice::ReadOnly) && file.read(5).startsWith("%PDF-");
    }
    Record Stored_Event(int id) {
        TIM settings(folder.file(QStringLiteral("settings.ini")));
        TDM dm(settings);
        EXPECT_EQ(dm.Open_Folder(folder.path(), {}), QString());
        dm.Do_Normal_Shutdown = true;
        return Event_Record(dm, id);
    }
};

// From the draw to the final of the singles event with the tool alone: call,
// enter the semifinal, call the final it made ready, enter it.
TEST_F(CallCli, AnEventIsPlayedToItsFinalWithCardsInPdfFiles) {
    CliResult r = Run({"call", "--pdf", Pdf(QStringLiteral("first.pdf"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Calling..."))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("E1 R8 M2 0. Kim, Bo vs. Ng, Cy"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Match cards printed: "))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Match cards written to "))) << r.out.toStdString();
    EXPECT_TRUE(Is_Pdf(QStringLiteral("first.pdf")));
    EXPECT_TRUE(Log().contains(QStringLiteral("Match cards printed: ")));

    // A called match is playing: it cannot be called again.
    r = Run({"call-one", "1", "8,2,0"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("Match is playing.\n"));

    r = Run({"playing"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("E1 R8 M2 0. Kim, Bo vs. Ng, Cy"))) << r.out.toStdString();

    ASSERT_EQ(Run({"result", "1", "8,2,0", "1", "5,5,5"}).exitCode, 0);
    r = Run({"call-one", "1", "9,1,0", "--pdf", Pdf(QStringLiteral("final.pdf"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Called E1 R9 M1 0. Lee, Ann vs. Kim, Bo"))) << r.out.toStdString();
    EXPECT_TRUE(Is_Pdf(QStringLiteral("final.pdf")));

    r = Run({"result", "1", "9,1,0", "2", "-9,5,7,9"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(TVantrelEventTable::Finished(Stored_Event(Singles)));
}

TEST_F(CallCli, WrongUsageExitsWithTwoAndRefusalsWithOne) {
    for (const QStringList& arguments :
         {QStringList{"call", "0"}, QStringList{"call", "5", "6"}, QStringList{"call", "--pdf"},
          QStringList{"call", "x"}, QStringList{"call-one", "1", "8"}, QStringList{"call-stages", "1", "sideways"},
          QStringList{"call-stages", "one", "all"}}) {
        const CliResult r = Run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(' ').toStdString() << ' ' << r.err.toStdString();
    }
    struct Case {
        QStringList arguments;
        const char* message;
    };
    for (const Case& c : {Case{{"call", "3"}, "Calling some matches needs managed match calling"},
                          Case{{"call-one", "1", "8,1,0"}, "Match is a bye"},
                          Case{{"call-stages", "1", "groups"}, "Event 1, Open Singles, has only one stage"},
                          Case{{"call", "--pdf", Pdf(QStringLiteral("no/such/folder.pdf"))}, nullptr}}) {
        const CliResult r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 1) << c.arguments.join(' ').toStdString();
        if (c.message)
            EXPECT_EQ(r.err, QString::fromLatin1(c.message) + QStringLiteral(".\n"));
        else
            EXPECT_TRUE(r.err.contains(QStringLiteral("There is no folder"))) << r.err.toStdString();
    }
    // A printer failure writes nothing: the call found its cards, but the
    // job failed before the first was printed.
    EXPECT_FALSE(Log().contains(QStringLiteral("Match cards printed"))) << Log().toStdString();
}

} // namespace

namespace {

// What a call leaves when it is cut short: the tool calls the first round of
// a 64-player event (32 match cards on 8 or more pages, with the other
// events' ready matches) into a PDF file, once with a file-size limit that
// makes the file's writes fail half-way as on a full disk, and then killed
// while the job is open. However it ends, every
// card recorded is on a complete PDF file, and nothing else is left: no
// partial file, no temporary one.
class CallCliCutShort : public CallCli {
protected:
    static constexpr int Players = 64;

    void SetUp() override {
        Store_Drawn_Tournament(folder, [](TDM& dm, Transaction& transaction) {
            dm.Tournament.Set(TTournamentTable::Fields().Manage_Match_Calling, false);
            dm.Tournament.Post(transaction);
            Add_Event(dm, transaction, 6, EventFormat::PureSE, false, QStringLiteral("Big Singles"));
            for (int id = 101; id < 101 + Players; ++id) {
                Record player = dm.Player.NewRecord();
                player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
                player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player, %1").arg(id));
                player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(2500 - id));
                player.Set(TVantrelPlayerTable::Fields().Status, PlayerStatus::HereNow);
                dm.Player.Post(transaction, player);
                Enter(dm, transaction, 6, id);
            }
            Record event = Event_Record(dm, 6);
            TVantrelEventTable::SetDraw(event, DrawStatus::DoDraw);
            dm.Event.Post(transaction, event);
        });
        const CliResult drawn = Run({"draw", "--seed", "7"});
        ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
        cardsFolder = folder.file(QStringLiteral("cards"));
        ASSERT_TRUE(QDir().mkpath(cardsFolder));
        pdf = QDir(cardsFolder).filePath(QStringLiteral("call.pdf"));
    }

    // Starts "call --pdf" with setup run in the child before the tool.
    void Start_Call(QProcess& process, std::function<void()> setup) {
        Prepare_Process(process, {}, QStringLiteral("cli-home"));
        process.setChildProcessModifier(std::move(setup));
        process.start(QStringLiteral(VANTREL_CLI_PATH), {folder.path(), QStringLiteral("call"), QStringLiteral("--pdf"), pdf});
        ASSERT_TRUE(process.waitForStarted());
    }
    static int Cards_Out(const QString& where) {
        TIM settings(QDir(where).filePath(QStringLiteral("settings.ini")));
        TDM dm(settings);
        EXPECT_EQ(dm.Open_Folder(where, {}), QString());
        dm.Do_Normal_Shutdown = true;
        return dm.CardOut.Match_Cards_Out();
    }
    int Cards_Out() { return Cards_Out(folder.path()); }
    // The match cards of the call, as the call made on a copy of the
    // tournament prints them.
    int All_Cards() {
        TempFolder copy;
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(QFile::copy(folder.file(name), copy.file(name))) << name.toStdString();
        const CliResult r = Run_Vantrel_Cli({copy.path(), QStringLiteral("call"), QStringLiteral("--pdf"),
                                             copy.file(QStringLiteral("call.pdf"))});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        wholePdfSize = QFileInfo(copy.file(QStringLiteral("call.pdf"))).size();
        return Cards_Out(copy.path());
    }
    // The files of both folders that a call may have written, hidden ones too.
    QStringList Written() const {
        QStringList files;
        for (const QString& dir : {folder.path(), cardsFolder})
            for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
                if (name.contains(QStringLiteral(".pdf")) || name.startsWith(QLatin1Char('.')))
                    files << name;
        return files;
    }
    // The cards recorded are all on a complete file, or there are none.
    // Nothing but that file is left, and never a part of it. (A run killed
    // between naming its file and committing its records leaves the whole
    // file with nothing recorded: the records are what it holds at most.)
    void Expect_Paper_Matches_Records(int allCards) {
        const int out = Cards_Out();
        if (out == 0 && Written().isEmpty())
            return;
        EXPECT_TRUE(out == 0 || out == allCards) << out;
        EXPECT_EQ(Written(), QStringList{QStringLiteral("call.pdf")});
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(PendingPdfFile::Is_Complete_Pdf(file.readAll()));
    }
    // Whether the child holds the PDF file it is writing open.
    static bool Writing_Pdf(qint64 pid, const QString& where) {
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryInfoList(QDir::Files | QDir::System))
            if (fd.symLinkTarget().startsWith(where))
                return true;
        return false;
    }

    QString cardsFolder;
    QString pdf;
    qint64 wholePdfSize = 0;
};

TEST_F(CallCliCutShort, NoCardIsRecordedThatIsNotOnACompletePdfFile) {
    const int allCards = All_Cards();
    ASSERT_GE(allCards, Players / 2);

    // The run whose file is cut short half-way: the call finds its cards,
    // the file cannot be written whole, the run fails with the file's
    // message.
    ASSERT_GT(wholePdfSize, 0);
    const rlim_t half = rlim_t(wholePdfSize / 2);
    QProcess limited;
    Start_Call(limited, [half] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{half, half};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_TRUE(limited.waitForFinished(60000));
    const QString err = QString::fromUtf8(limited.readAllStandardError());
    EXPECT_EQ(limited.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("The PDF file"))) << err.toStdString();
    EXPECT_EQ(Cards_Out(), 0);
    EXPECT_EQ(Written(), QStringList());

    // Killed while the job is open, at once and a little later: each run
    // leaves all or nothing.
    int killedMidRun = 0;
    for (const int delayMs : {0, 30, 100}) {
        QProcess killed;
        Start_Call(killed, {});
        QElapsedTimer waited;
        waited.start();
        while (!Writing_Pdf(killed.processId(), cardsFolder) && !killed.waitForFinished(1) && waited.elapsed() < 60000) {
        }
        if (delayMs > 0)
            killed.waitForFinished(delayMs);
        if (killed.state() == QProcess::Running) {
            ::kill(pid_t(killed.processId()), SIGKILL);
            ++killedMidRun;
        }
        ASSERT_TRUE(killed.state() == QProcess::NotRunning || killed.waitForFinished(60000));
        Expect_Paper_Matches_Records(allCards);
        if (Cards_Out() != 0)
            break;
    }
    EXPECT_GE(killedMidRun, 1);

    // Left alone, the call prints and records every card.
    if (Cards_Out() == 0) {
        const CliResult r = Run({"call", "--pdf", pdf});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    Expect_Paper_Matches_Records(allCards);
    EXPECT_EQ(Cards_Out(), allCards);
}

} // namespace
