/*
 * Tests the tool's add-player and renumber-players commands on a stored tournament. The fixture
 * stores the drawn tournament, sets its state and country, gives player 2 a USATT ID, and adds two
 * rating-list entries. Each test runs the tool in process on that folder. It then reopens the
 * stored tournament with With_Tournament to check what was written. The tests cover a typed
 * player, a player copied from the list, refusals (exit 1), wrong usage (exit 2), and renumbering,
 * which is refused once the tournament is marked submitted.
 */
#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include <gtest/gtest.h>

namespace {

using P = TVantrelPlayerTable;

// The tournament of DrawnTournament.h, in California, stored in a folder (players 1 .. 9),
// player 2 holding USATT ID 4242, and a rating list of two entries of the
// rating service: 5100 "chen ,wei" (2210, USATT 900, Ottawa) and 5101
// "Ross, Al" (USATT 4242).
class AddPlayerCli : public StoredTournamentTest {
protected:
    void SetUp() override {
        Store_Drawn_Tournament(folder, [](TDM& dm, Transaction& transaction) {
            dm.Tournament.Set(TTournamentTable::Fields().State, QStringLiteral("CA"));
            dm.Tournament.Set(TTournamentTable::Fields().Country, QStringLiteral("USA"));
            dm.Tournament.Post(transaction);
            Record two = dm.Player.Find_By_ID(2);
            two.Set(P::Fields().USATT_ID, Ext_USATT_ID_Number(4242));
            dm.Player.Post(transaction, two);
            // The rating list lives in its own database, so its entries need a separate
            // transaction. That transaction is committed inside the callback, before the
            // tournament's own transaction commits.
            Transaction list(dm.ListDatabase);
            const auto& f = TRatingTable::Fields();
            // Both entries share the rating 2210, the deviation 45, Ottawa and female; only the
            // name, the official ID and the USATT ID differ. Entry 5101's USATT ID 4242 is the one
            // player 2 already holds.
            for (const int id : {5100, 5101}) {
                Record entry = dm.RatingList.NewRecord();
                entry.Set(f.Name, id == 5100 ? QStringLiteral("chen ,wei") : QStringLiteral("Ross, Al"));
                entry.Set(f.OfficialID, Ext_Official_ID_Number(id));
                entry.Set(f.Rating, ExtRatingNumber(2210));
                entry.Set(f.StDev, Ext_St_Dev_Number(45));
                entry.Set(f.USATT_ID, Ext_USATT_ID_Number(id == 5100 ? 900 : 4242));
                entry.Set(f.City, QStringLiteral("Ottawa"));
                entry.Set(f.Source, Organization::Korvalis);
                entry.Set(f.Gender, ExtPlayerGender::Female);
                dm.RatingList.Post(list, entry);
            }
            list.Commit();
        });
    }

    CliResult Run(const QStringList& arguments) {
        // The folder comes first and the command second; the test's own arguments follow them.
        return Run_Vantrel_Cli(QStringList{folder.path(), QStringLiteral("add-player")} + arguments);
    }
};

TEST_F(AddPlayerCli, AddsTypedAndListedPlayers) {
    // The name "  lee ,  min " comes back as "lee, min": spaces are trimmed around the comma and
    // the ends, and the case is kept. ID 10 is the next after players 1 to 9.
    CliResult r = Run({QStringLiteral("  lee ,  min "), QStringLiteral("--rating"), QStringLiteral("1234")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("lee, min, (10)\n"));
    EXPECT_TRUE(Log().contains(QStringLiteral("lee, min, (10). Added"))) << Log().toStdString();

    // The list entry's name is "chen ,wei", but the typed "Chen, Wei" is what is printed. The rest
    // of the player is taken from entry 5100, as checked below.
    r = Run({QStringLiteral("Chen, Wei"), QStringLiteral("--list-id"), QStringLiteral("5100")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Chen, Wei, (11)\n"));
    With_Tournament([](TDM& dm) {
        const Record typed = dm.Player.Find_By_ID(10);
        // A typed player keeps the rating given with --rating.
        EXPECT_EQ(int(P::Rating(typed)), 1234);
        const Record listed = dm.Player.Find_By_ID(11);
        EXPECT_EQ(int(P::Rating(listed)), 2210);
        EXPECT_EQ(int(P::StDev(listed)), 45);
        EXPECT_EQ(int(P::OfficialID(listed)), 5100);
        EXPECT_EQ(int(P::USATT_ID(listed)), 900);
        EXPECT_EQ(P::City(listed), QStringLiteral("Ottawa"));
        EXPECT_EQ(P::Gender(listed), PlayerGender::Female);
    });
}

TEST_F(AddPlayerCli, RefusalsAndWrongUsage) {
    struct Case {
        QStringList arguments;
        int exit;
        QString err;
    };
    // Cases with exit 1 are refusals decided by the tournament or the list. Cases with exit 2 are
    // malformed arguments. A rating of 3501 is one past the accepted top of 3500.
    const Case cases[] = {
        {{QStringLiteral("Madonna")}, 1, QStringLiteral("The name must be the family name, a comma and the given name")},
        {{QStringLiteral("Ross, Al"), QStringLiteral("--list-id"), QStringLiteral("5101")},
         1,
         QStringLiteral("Player 2 already has the USATT ID that you are trying to copy from the rating list")},
        {{QStringLiteral("Nobody, X"), QStringLiteral("--list-id"), QStringLiteral("5999")},
         1,
         QStringLiteral("There is no player with that ID in the rating list")},
        {{QStringLiteral("Lee, Min"), QStringLiteral("--rating"), QStringLiteral("3501")},
         2,
         QStringLiteral("--rating must be a number from 1 to 3500.")},
        {{QStringLiteral("Lee, Min"), QStringLiteral("--rating")}, 2, QStringLiteral("--rating needs a number.")},
        {{QStringLiteral("Lee, Min"), QStringLiteral("--club"), QStringLiteral("3")}, 2, QStringLiteral("Unknown option --club.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CliResult r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exit);
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        // No case prints anything to standard output.
        EXPECT_EQ(r.out, QString());
    }
    // After all six cases the tournament still holds only its nine players, so no failed run added
    // one.
    With_Tournament([](TDM& dm) { EXPECT_EQ(dm.Player.RecordCount(), 9); });
}

} // namespace

namespace {

// Renumbering: the line printed and logged, the IDs in name order, and the
// refusal once the tournament has been submitted (exit 1, nothing changed).
TEST_F(AddPlayerCli, RenumbersPlayersInNameOrderUntilSubmitted) {
    CliResult r = Run_Vantrel_Cli({folder.path(), QStringLiteral("renumber-players")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With nine players in name order, three IDs changed.
    EXPECT_EQ(r.out, QStringLiteral("Renumbered players in name order: 3 of 9 player IDs changed.\n"));
    EXPECT_TRUE(Log().contains(QStringLiteral("Renumbered players in name order"))) << Log().toStdString();
    With_Tournament([](TDM& dm) {
        // After renumbering, ID 1 holds "Diaz, Eve" and ID 3 holds "Lee, Ann", their places in
        // name order.
        EXPECT_EQ(P::PName(dm.Player.Find_By_ID(1)), QStringLiteral("Diaz, Eve"));
        EXPECT_EQ(P::PName(dm.Player.Find_By_ID(3)), QStringLiteral("Lee, Ann"));
        Transaction transaction(dm.MainDatabase);
        // Marking the tournament submitted inside the check, and closing it as the program does,
        // makes the next run find it submitted.
        dm.Tournament.SetSubmitted(true);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    });
    r = Run_Vantrel_Cli({folder.path(), QStringLiteral("renumber-players")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("has been submitted"))) << r.err.toStdString();
    // The extra argument is wrong usage (exit 2), even though the tournament is already submitted.
    // So usage is judged before the submitted refusal.
    r = Run_Vantrel_Cli({folder.path(), QStringLiteral("renumber-players"), QStringLiteral("extra")});
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
