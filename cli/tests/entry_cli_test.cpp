/*
 * Runs the tool's enter and scratch commands against a stored drawn tournament and checks what the
 * tool prints, what reaches the tournament log and what ends up in the stored tables. Before each
 * test, the EntryCli fixture stores the tournament with one extra player who is in no event and
 * with the groups event set to three per group and no overflow. Each test then runs commands
 * through Run and reopens the stored data with With_Tournament to check it. A successful run also
 * writes its first output line to the log, while a refused run must leave both the log and the
 * tables as they were.
 */
#include "cli/tests/CliRunner.h"
#include "tournament/data/Eligibility.h"
#include "cli/tests/StoredTournament.h"

#include <gtest/gtest.h>

namespace {

using namespace drawn_tournament;

// The tournament of DrawnTournament.h stored in a folder, with player 10
// ("Late, Ten", 1000) entered nowhere, and the groups of event 3 wanting 3
// players with none more when adding.
class EntryCli : public StoredTournamentTest {
protected:
    void SetUp() override {
        Store_Drawn_Tournament(folder, [](TDM& dm, Transaction& transaction) {
            Record player = dm.Player.NewRecord();
            player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(10));
            player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Late, Ten"));
            player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(1000));
            dm.Player.Post(transaction, player);
            // With an allowed overflow of 0, any group pushed past 3 counts as overflowed, which
            // is why the second enter case expects the warning after its placement line.
            Record groups = Event_Record(dm, Groups);
            TVantrelEventTable::SetDesired_Group_Size(groups, Nominal_Group_Size(3));
            TVantrelEventTable::SetAddingMaxOverflow(groups, OverflowNumber(0));
            dm.Event.Post(transaction, groups);
        });
    }

    // Every command line starts with the tournament's folder, and the same VANTREL_SEED setting
    // goes with every run, because the exact placements expected below rest on that setting
    // staying fixed.
    CliResult Run(const QStringList& arguments) {
        return Run_Vantrel_Cli(QStringList{folder.path()} + arguments,
                               {}, {QStringLiteral("VANTREL_SEED=4711")});
    }
};

TEST_F(EntryCli, EnterPlacesLateEntriesAndSaysWhereTheyWent) {
    struct Case {
        QStringList arguments;
        QString out;
    };
    // The cases run in order against one stored tournament, so each sees the entries made before
    // it; by the end, player 10 is in events 1, 3 and 2.
    const Case cases[] = {
        // The bracket's only bye.
        {{QStringLiteral("enter"), QStringLiteral("10"), QStringLiteral("1")},
         QStringLiteral("Late, Ten, (10). Add: 1\n")},
        // Every group holds 3, so the entry makes one a group of 4.
        {{QStringLiteral("enter"), QStringLiteral("10"), QStringLiteral("3")},
         QStringLiteral("Late, Ten, (10). Add: 3 (group of 4)\nPlayer added to group that overflowed or is new. "
                        "See log window for details.\n")},
        {{QStringLiteral("enter"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("--partner"),
          QStringLiteral("9")},
         QStringLiteral("Late, Ten, (10) & Player, 9, (9). Add: 2\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CliResult r = Run(c.arguments);
        // ASSERT ends the whole test on a failed run, so no later case or table check runs against
        // a half-applied state.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
        // section(…, 0, 0) keeps only the text before the first newline, so for the groups case
        // only "Late, Ten, (10). Add: 3 (group of 4)" is looked for in the log, not the warning.
        EXPECT_TRUE(Log().contains(c.out.section(QLatin1Char('\n'), 0, 0))) << Log().toStdString();
    }
    With_Tournament([](TDM& dm) {
        const TournamentTables tables = dm.Tables();
        // Singles is event 1, where player 10 must now hold round 8, match 1, slot 2, the place
        // that had the bye.
        const std::optional<SquadNumber> single =
            Determine_If_In_Event(Player_Tournament_ID_Number(10), Event_ID_Number(Singles), tables);
        ASSERT_TRUE(single.has_value());
        EXPECT_EQ(Read_Event_Sheet(Event_Record(dm, Singles))->Coord_Of_Squad(*single),
                  SlotCoord(RoundNumber(8), MatchNumber(1), SlotNumber(2)));
        // The refusal test shows groups at 9 entries before any enter, so 10 here means exactly
        // one entry was added.
        EXPECT_EQ(int(TVantrelEventTable::Entries(Event_Record(dm, Groups))), 10);
        const std::optional<SquadNumber> pair =
            Determine_If_In_Event(Player_Tournament_ID_Number(9), Event_ID_Number(Doubles), tables);
        ASSERT_TRUE(pair.has_value());
        // The final of two pairs opened a round for the third.
        const std::unique_ptr<SheetInfo> doubles = Read_Event_Sheet(Event_Record(dm, Doubles));
        EXPECT_EQ(int(doubles->FirstRound()), 8);
        EXPECT_TRUE(doubles->Coord_Of_Squad(*pair).Valid());
    });
}

TEST_F(EntryCli, ScratchWithdrawsAnEntryThatHasNotPlayed) {
    // Player 5 has not played in the groups event, so this scratch goes through, unlike player 1
    // in the refusal test.
    const CliResult r = Run({QStringLiteral("scratch"), QStringLiteral("5"), QStringLiteral("3")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Player, 5, (5). Scratch: 3\n"));
    EXPECT_TRUE(Log().contains(QStringLiteral("Player, 5, (5). Scratch: 3")));
    // A pair leaves a doubles event as the Doubles Events dialog takes it out.
    const CliResult pair = Run({QStringLiteral("scratch"), QStringLiteral("2"), QStringLiteral("2")});
    ASSERT_EQ(pair.exitCode, 0) << pair.err.toStdString();
    // Naming player 2 scratches the whole pair, which is reported with player 1 first.
    EXPECT_EQ(pair.out, QStringLiteral("Lee, Ann, (1) & Kim, Bo, (2). Scratch: 2\n"));
    EXPECT_TRUE(Log().contains(QStringLiteral("Lee, Ann, (1) & Kim, Bo, (2). Scratch: 2")));
    With_Tournament([](TDM& dm) {
        // Groups falls from 9 to 8, and player 1 leaves doubles too although only player 2 was
        // named; doubles keeps its 1 other entry.
        EXPECT_FALSE(Determine_If_In_Event(Player_Tournament_ID_Number(5), Event_ID_Number(Groups), dm.Tables()));
        EXPECT_EQ(int(TVantrelEventTable::Entries(Event_Record(dm, Groups))), 8);
        EXPECT_FALSE(Determine_If_In_Event(Player_Tournament_ID_Number(1), Event_ID_Number(Doubles), dm.Tables()));
        EXPECT_EQ(int(TVantrelEventTable::Entries(Event_Record(dm, Doubles))), 1);
    });
}

TEST_F(EntryCli, RefusalsAndWrongUsageChangeNothing) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* err;
    };
    const QString enter = QStringLiteral("enter"), scratch = QStringLiteral("scratch");
    // Refusals of a well-formed request exit 1; command lines the tool cannot parse exit 2. Only
    // part of the error text has to match.
    const Case cases[] = {
        {{enter, QStringLiteral("1"), QStringLiteral("1")}, 1, "Player is already in event"},
        {{enter, QStringLiteral("10"), QStringLiteral("2")}, 1, "A team must have two players"},
        {{enter, QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("--partner"), QStringLiteral("1")},
         1, "Player is already in event"},
        {{enter, QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("--partner"), QStringLiteral("5")},
         1, "Event 1 is not a doubles event"},
        {{enter, QStringLiteral("11"), QStringLiteral("1")}, 1, "There is no player with that ID"},
        {{enter, QStringLiteral("10"), QStringLiteral("9")}, 1, "There is no event with that ID"},
        // Group 1 of event 3 has played all its matches.
        {{scratch, QStringLiteral("1"), QStringLiteral("3")}, 1, "Player has played in event 3 and cannot be scratched"},
        {{scratch, QStringLiteral("10"), QStringLiteral("1")}, 1, "Player is not in event 1"},
        {{enter, QStringLiteral("ten"), QStringLiteral("1")}, 2, "PLAYER must be a number from 1 to 999"},
        {{enter, QStringLiteral("10"), QStringLiteral("100")}, 2, "EVENT must be a number from 1 to 99"},
        {{enter, QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("--partner")}, 2, "--partner needs a player ID"},
        {{enter, QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("--pal"), QStringLiteral("9")}, 2,
         "Unknown option --pal"},
        {{scratch, QStringLiteral("10")}, 2, "Wrong number of arguments for scratch"},
    };
    // The log's length is taken before any run, so only text appended by these runs is examined
    // afterwards.
    const QString logBefore = Log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CliResult r = Run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // Only the seed lines of the runs were added.
    QStringList added = Log().mid(logBefore.size()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    added.removeIf([](const QString& line) { return line.contains(QStringLiteral("Random numbers seeded")); });
    EXPECT_EQ(added, QStringList());
    With_Tournament([](TDM& dm) {
        // Player 10 is in no squad and groups still has 9 entries, so none of the refused enter
        // commands left a trace.
        EXPECT_EQ(dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(10)), std::vector<SquadNumber>());
        EXPECT_EQ(int(TVantrelEventTable::Entries(Event_Record(dm, Groups))), 9);
    });
}

} // namespace
