/*
 * Tests the set-event command, which changes one field of a stored event, named as in the event
 * file, and checks it against the event rules. SetUp stores the tournament and clears every
 * event's modified flags in the same transaction, so a test can see which stages a change marks. A
 * change prints the stored value and logs a "modified" line. Refusals exit 1 with the rule's
 * message and log nothing. An unknown field, an event number out of range or a missing value exits
 * 2.
 */
#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include <gtest/gtest.h>

namespace {

using namespace drawn_tournament;
using E = TVantrelEventTable;

// The tournament of DrawnTournament.h stored in a folder, with nothing
// marked for printing.
class SetEventCli : public StoredTournamentTest {
protected:
    void SetUp() override {
        Store_Drawn_Tournament(folder, [](TDM& dm, Transaction& transaction) {
            // Clearing runs inside the storing transaction, so every event starts with nothing
            // modified.
            dm.Event.Clear_Modified_Flags(transaction);
        });
    }

    CliResult Run(const QStringList& arguments) {
        return Run_Vantrel_Cli(QStringList{folder.path(), QStringLiteral("set-event")} + arguments);
    }
};

TEST_F(SetEventCli, SetsOneFieldThroughTheDialogsRulesAndLogsIt) {
    struct Case {
        QStringList arguments;
        QString out;
        QString log;
    };
    // The cutoff given as 4001 is stored and printed as 4000, so the value is adjusted, not
    // refused. The ID change prints and logs under the new ID 42.
    const Case cases[] = {
        // Field names are the event file's, case ignored.
        {{QStringLiteral("2"), QStringLiteral("team rating cutoff"), QStringLiteral("4001")},
         QStringLiteral("Event 2: Team-rating cutoff set to \"4000\"\n"),
         QStringLiteral("Event 2 modified: Team-rating cutoff")},
        {{QStringLiteral("1"), QStringLiteral("Name"), QStringLiteral("Championship")},
         QStringLiteral("Event 1: Name set to \"Championship\"\n"), QStringLiteral("Event 1 modified: Name")},
        {{QStringLiteral("1"), QStringLiteral("Event ID"), QStringLiteral("42")},
         QStringLiteral("Event 42: ID set to \"42\"\n"), QStringLiteral("Event 42 modified: ID")},
    };
    // The cases share one folder and run in order, so the name set on event 1 is still there when
    // that event becomes 42.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CliResult r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
        EXPECT_TRUE(Log().contains(c.log)) << Log().toStdString();
    }
    // The checks open the stored tournament after all three runs, so they see the combined result.
    With_Tournament([](TDM& dm) {
        EXPECT_EQ(int(E::TeamRating(Event_Record(dm, Doubles))), 4000);
        const Record renamed = Event_Record(dm, 42);
        EXPECT_EQ(E::EName(renamed), QStringLiteral("Championship"));
        // Starting from the flags SetUp cleared, the name and ID changes leave every stage marked
        // modified.
        EXPECT_EQ(E::Modified(renamed), EventStages::All());
        // The three squads entered in event 1 are found under ID 42, so the entries moved along
        // with the ID.
        EXPECT_EQ(dm.Entry.Squads_In_Event(Event_ID_Number(42)).size(), 3u);
    });
}

TEST_F(SetEventCli, RefusalsExitOneAndChangeNothing) {
    struct Case {
        QStringList arguments;
        QString error;
    };
    // In order: a player cutoff that would shut out an entered player, the same for a team, a
    // format change, a change of the rated flag, a duplicate ID, a match format change where group
    // 1 has played, and an event that does not exist.
    const Case cases[] = {
        {{QStringLiteral("1"), QStringLiteral("Rating Cutoff"), QStringLiteral("1700")},
         QStringLiteral("New value would make an already entered player ineligible for the event")},
        {{QStringLiteral("2"), QStringLiteral("Rating Cutoff"), QStringLiteral("1700")},
         QStringLiteral("New value would make an already entered team ineligible for the event")},
        {{QStringLiteral("1"), QStringLiteral("Format"), QStringLiteral("RR")},
         QStringLiteral("Event format cannot be changed for this event")},
        {{QStringLiteral("2"), QStringLiteral("USATT Rated"), QStringLiteral("Y")},
         QStringLiteral("USATT rated cannot be changed for this event")},
        {{QStringLiteral("1"), QStringLiteral("Event ID"), QStringLiteral("3")},
         QStringLiteral("There is already an event with that ID. Event IDs must be unique")},
        // Group 1 of event 3 has played best of 5.
        {{QStringLiteral("3"), QStringLiteral("Match Format"), QStringLiteral("2 of 3")},
         QStringLiteral("You can't change the match format for matches that have already played or are now playing")},
        {{QStringLiteral("9"), QStringLiteral("Fee"), QStringLiteral("5")}, QStringLiteral("There is no event with that ID")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CliResult r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // No case logged a modification.
    EXPECT_FALSE(Log().contains(QStringLiteral("modified")));
    With_Tournament([](TDM& dm) {
        // Singles still has no rating limit, so the refused 1700 was not stored, and the groups
        // event keeps best of 5.
        EXPECT_FALSE(E::RatingLimit(Event_Record(dm, Singles)));
        EXPECT_EQ(E::MatchFormat(Event_Record(dm, Groups)), Event_Match_Format::Best_Of_5);
    });
}

// Uses no fixture: the folder gets event 5, whose stored sheet cannot be read, and the command
// must report it as an ordinary refusal with exit 1.
TEST(SetEventCliDamaged, ADamagedSheetIsReportedAndNothingChanges) {
    TempFolder folder;
    Store_Drawn_Tournament(folder, &Add_Undrawn_And_Damaged_Events);
    const CliResult r = Run_Vantrel_Cli({folder.path(), QStringLiteral("set-event"), QStringLiteral("5"),
                                         QStringLiteral("Match Format"), QStringLiteral("2 of 3")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("The draw sheet of event 5 is damaged"))) << r.err.toStdString();
    // The log file is read directly because this test has no fixture and so no Log helper.
    EXPECT_FALSE(QString::fromUtf8(folder.read(QStringLiteral("TournamentLog.txt"))).contains(QStringLiteral("modified")));
}

// A cutoff of 0 with unrateds shut out would admit nobody; the import refuses
// such an event, so the tool does not store it.
TEST_F(SetEventCli, ACutoffThatAdmitsNobodyIsRefused) {
    // Event 4 is committed before the command runs, so the program's own process finds it with
    // unrateds barred and no rating limit.
    With_Tournament([](TDM& dm) {
        Transaction transaction(dm.MainDatabase);
        Add_Event(dm, transaction, 4, EventFormat::PureSE, false, QStringLiteral("Rated Only"));
        Record event = Event_Record(dm, 4);
        E::SetUnrateds_Can_Enter(event, false);
        dm.Event.Post(transaction, event);
        transaction.Commit();
    });
    const CliResult r = Run({QStringLiteral("4"), QStringLiteral("Rating Cutoff"), QStringLiteral("0")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Rating limit excludes rated players or teams but unrateds cannot enter")))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(Log().contains(QStringLiteral("modified")));
    // Reading back shows the limit is still unset after the refused cutoff of 0.
    With_Tournament([](TDM& dm) { EXPECT_FALSE(E::RatingLimit(Event_Record(dm, 4))); });
}

// An unknown field exits 2 and the message lists the known names, among them Team Rating Cutoff.
TEST_F(SetEventCli, WrongUsageExitsTwoAndListsTheFields) {
    CliResult r = Run({QStringLiteral("1"), QStringLiteral("Colour"), QStringLiteral("red")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Unknown event field \"Colour\"")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Team Rating Cutoff"))) << r.err.toStdString();
    // Event 100 is out of range, a usage error with exit 2, unlike event 9 above, which is in
    // range but absent and exits 1.
    r = Run({QStringLiteral("100"), QStringLiteral("Fee"), QStringLiteral("5")});
    EXPECT_EQ(r.exitCode, 2);
    r = Run({QStringLiteral("1"), QStringLiteral("Fee")});
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
