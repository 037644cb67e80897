#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include <QFile>
#include <gtest/gtest.h>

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
          QStringList{"call", "x"}, QStringList{"call-one", "1", "8,2"}, QStringList{"call-stages", "1", "sideways"},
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
