/*
 * Checks the sheet command, which prints a drawn event's slots and matches as tab-separated text
 * or, with --json, as one JSON object. SetUp stores the tournament together with an entered result
 * in event 1, a called card in event 2, and the undrawn event 4 and damaged event 5, all in one
 * transaction. Sheet runs the command against the folder, and Json runs it with --json and parses
 * stdout. The text and JSON tests read the same stored state, so their expectations must agree:
 * the finished semifinal, the called doubles match, and the group places.
 */
#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using namespace drawn_tournament;

// The tournament of DrawnTournament.h stored in a folder, with one result
// (Kim, Bo over Ng, Cy in event 1), the doubles match called at 10:20, and
// event 4 entered but not drawn, and event 5 drawn but its stored sheet
// damaged.
class SheetCli : public ::testing::Test {
protected:
    // Owned by the fixture for the whole test; each run of the program opens the folder anew.
    TempFolder folder;

    void SetUp() override {
        Store_Drawn_Tournament(folder, [](TDM& dm, Transaction& transaction) {
            {
                const Record event = Event_Record(dm, Singles);
                DrawnEvent drawn(event);
                // Three_Game_Win is the result shown as 5,5,5 with the first slot winning, both in
                // the text and as winner 1 in the JSON.
                drawn.StoreResult(MatchCoord(RoundNumber(8), MatchNumber(2)), Three_Game_Win(),
                                  Event_Sheet_Context(event, dm.Tables()));
                // Posting into the setup's transaction stores the result in the event record, as
                // if the program had entered it.
                drawn.Post(transaction, dm.Event);
            }
            {
                const Record event = Event_Record(dm, Doubles);
                DrawnEvent drawn(event);
                // Calls the doubles final with a match card printed at a fixed day and time; the
                // JSON later shows that time and the status Playing.
                drawn.Update_Status_For_Card(MatchCoord(RoundNumber(9), MatchNumber(1)), Match_Card_Type::MatchCard,
                                             {}, Stored_Day_Time(QDateTime(QDate(2026, 3, 14), QTime(10, 20))), true,
                                             Event_Sheet_Context(event, dm.Tables()));
                drawn.Post(transaction, dm.Event);
            }
            // Added in the same transaction, so events 4 and 5 exist for the refusal cases.
            Add_Undrawn_And_Damaged_Events(dm, transaction);
        });
    }

    CliResult Sheet(const QStringList& arguments) {
        return Run_Vantrel_Cli(QStringList{folder.path(), QStringLiteral("sheet")} + arguments);
    }
    // When parsing fails, the failures are recorded and an empty object is returned, so the later
    // field checks fail instead of crashing.
    QJsonObject Json(int event) {
        const CliResult r = Sheet({QString::number(event), QStringLiteral("--json")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        return document.object();
    }
};

TEST_F(SheetCli, TheTextListsEachRoundsSlotsAndMatches) {
    const CliResult r = Sheet({QStringLiteral("1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A slot line is coordinate, seed in parentheses (empty for a bye) and name. A match line is
    // coordinate and status, followed for a finished match by the same result line the result
    // command prints.
    const QStringList expected = {
        QStringLiteral("Event 1: Open Singles"),
        QStringLiteral("Format: SE"),
        QStringLiteral("Round 8"),
        QStringLiteral("E1 R8 M1 S1\t(1)\tLee, Ann"),
        QStringLiteral("E1 R8 M1 S2\t\tbye"),
        QStringLiteral("E1 R8 M1 0\tFinished\tResult for E1 R8 M1 0. Lee, Ann over bye."),
        QStringLiteral("E1 R8 M2 S1\t(2)\tKim, Bo"),
        QStringLiteral("E1 R8 M2 S2\t(3)\tNg, Cy"),
        QStringLiteral("E1 R8 M2 0\tFinished\tResult for E1 R8 M2 0. Kim, Bo over Ng, Cy. 5,5,5"),
        // Both winners have reached the final, which is ready to call.
        QStringLiteral("Round 9"),
        QStringLiteral("E1 R9 M1 S1\t(1)\tLee, Ann"),
        QStringLiteral("E1 R9 M1 S2\t(2)\tKim, Bo"),
        QStringLiteral("E1 R9 M1 0\tReady"),
        QString(),
    };
    EXPECT_EQ(r.out.split(QLatin1Char('\n')), expected) << r.out.toStdString();

    // Groups: regular groups first, then the final group, with places once known.
    const QString groups = Sheet({QStringLiteral("3")}).out;
    // A group slot is group and row, with no column, and carries its place only once it is known:
    // group 1 shows "place 1", group 3 shows none.
    EXPECT_TRUE(groups.contains(QStringLiteral("Group 1\nE3 G1 R1\t(1)\tLee, Ann\tplace 1\n"))) << groups.toStdString();
    EXPECT_TRUE(groups.contains(QStringLiteral("E3 G1 R2 C3\tFinished\tResult for E3 G1 R2 C3. Kim, Bo over Ng, Cy. ")));
    EXPECT_TRUE(groups.contains(QStringLiteral("Group 3\nE3 G3 R1\t(7)\tPlayer, 7\n")));
    EXPECT_TRUE(groups.contains(QStringLiteral("E3 G3 R1 C2\tReady\n")));
    // Regular groups come first and the final group after them.
    EXPECT_TRUE(groups.indexOf(QStringLiteral("Group 3\n")) < groups.indexOf(QStringLiteral("Final group\n")));
    // A final-group slot still waiting for a qualifier has an empty seed and names the group place
    // it waits for.
    EXPECT_TRUE(groups.contains(QStringLiteral("E3 G0 R6\t\tgroup 3 runner-up\n")));
    // A pair by both names.
    EXPECT_TRUE(Sheet({QStringLiteral("2")}).out.contains(
        QStringLiteral("E2 R9 M1 S1\t(1,2)\tLee, Ann, & Kim, Bo\n")));
}

TEST_F(SheetCli, TheJsonHoldsTheSameContent) {
    const QJsonObject singles = Json(Singles);
    EXPECT_EQ(singles[QStringLiteral("event")].toInt(), 1);
    EXPECT_EQ(singles[QStringLiteral("format")].toString(), QStringLiteral("SE"));
    EXPECT_EQ(singles[QStringLiteral("firstRound")].toInt(), 8);
    // A single-elimination event has an empty groups array, and the groups event below has a null
    // firstRound and no rounds.
    EXPECT_TRUE(singles[QStringLiteral("groups")].toArray().isEmpty());
    const QJsonArray rounds = singles[QStringLiteral("rounds")].toArray();
    ASSERT_EQ(rounds.size(), 2);
    const QJsonObject round8 = rounds[0].toObject();
    EXPECT_EQ(round8[QStringLiteral("round")].toInt(), 8);
    const QJsonArray slots = round8[QStringLiteral("slots")].toArray();
    // Round 8 has two matches of two slots each, the bye counted as a slot.
    ASSERT_EQ(slots.size(), 4);
    const QJsonObject bye = slots[1].toObject();
    EXPECT_EQ(bye[QStringLiteral("coordinate")].toString(), QStringLiteral("E1 R8 M1 S2"));
    // A bye has squad -1, while the awaited final-group slot checked below has squad 0.
    EXPECT_EQ(bye[QStringLiteral("squad")].toInt(), -1);
    EXPECT_TRUE(bye[QStringLiteral("players")].toArray().isEmpty());
    EXPECT_EQ(bye[QStringLiteral("name")].toString(), QStringLiteral("bye"));
    EXPECT_TRUE(bye[QStringLiteral("place")].isNull());
    // Slot index 2 holds one player, so its players array has a single entry.
    EXPECT_EQ(slots[2].toObject()[QStringLiteral("players")].toArray(), QJsonArray({2}));
    const QJsonObject played = round8[QStringLiteral("matches")].toArray()[1].toObject();
    EXPECT_EQ(played[QStringLiteral("coordinate")].toString(), QStringLiteral("E1 R8 M2 0"));
    EXPECT_EQ(played[QStringLiteral("status")].toString(), QStringLiteral("Finished"));
    // winner is the winning slot's number, 1 for the first slot.
    EXPECT_EQ(played[QStringLiteral("winner")].toInt(), 1);
    EXPECT_EQ(played[QStringLiteral("default")].toString(), QStringLiteral("none"));
    EXPECT_FALSE(played[QStringLiteral("score")].toString().isEmpty());
    // A finished match that never had a card printed has a null timePrinted, while the called
    // match has a string.
    EXPECT_TRUE(played[QStringLiteral("timePrinted")].isNull());

    // A called match carries when its card was printed.
    const QJsonObject called =
        Json(Doubles)[QStringLiteral("rounds")].toArray()[0].toObject()[QStringLiteral("matches")].toArray()[0].toObject();
    EXPECT_EQ(called[QStringLiteral("status")].toString(), QStringLiteral("Playing"));
    EXPECT_EQ(called[QStringLiteral("timePrinted")].toString(), QStringLiteral("2026-03-14T10:20:00"));
    // A match still playing has an empty score string, not null.
    EXPECT_EQ(called[QStringLiteral("score")].toString(), QString());

    const QJsonObject groups = Json(Groups);
    EXPECT_TRUE(groups[QStringLiteral("firstRound")].isNull());
    EXPECT_TRUE(groups[QStringLiteral("rounds")].toArray().isEmpty());
    const QJsonArray parts = groups[QStringLiteral("groups")].toArray();
    // Four parts: three regular groups, then the final group, which reports group 0.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].toObject()[QStringLiteral("slots")].toArray()[1].toObject()[QStringLiteral("place")].toInt(), 2);
    // Group 1 has three matches: one for each pair of its three slots.
    EXPECT_EQ(parts[0].toObject()[QStringLiteral("matches")].toArray().size(), 3);
    const QJsonObject final = parts[3].toObject();
    EXPECT_TRUE(final[QStringLiteral("final")].toBool());
    EXPECT_EQ(final[QStringLiteral("group")].toInt(), 0);
    // Index 5 is row 6 of the final group, the "E3 G0 R6" line of the text test.
    const QJsonObject awaited = final[QStringLiteral("slots")].toArray()[5].toObject();
    EXPECT_EQ(awaited[QStringLiteral("squad")].toInt(), 0);
    EXPECT_EQ(awaited[QStringLiteral("name")].toString(), QStringLiteral("group 3 runner-up"));
}

TEST_F(SheetCli, UndrawnUnknownEventsAndWrongUsageAreRefused) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* err;
    };
    // Exit 1 is for events that cannot be shown (undrawn, unknown, damaged sheet); exit 2 is for
    // malformed arguments or options and for an event number outside 1 to 99.
    const Case cases[] = {
        {{QStringLiteral("4")}, 1, "Event is not drawn"},
        {{QStringLiteral("42"), QStringLiteral("--json")}, 1, "There is no event with that ID"},
        {{QStringLiteral("5")}, 1, "The draw sheet of event 5 is damaged"},
        {{}, 2, "Wrong number of arguments for sheet"},
        {{QStringLiteral("1"), QStringLiteral("--json"), QStringLiteral("2")}, 2, "Unknown option 2"},
        {{QStringLiteral("1"), QStringLiteral("--png"), QStringLiteral("a.png"), QStringLiteral("--clubs"),
          QStringLiteral("--json")},
         2, "Wrong number of arguments"},
        {{QStringLiteral("one")}, 2, "Invalid value"},
        {{QStringLiteral("100")}, 2, "Value must be at most 99"},
        {{QStringLiteral("0")}, 2, "Value must be at least 1"},
        {{QStringLiteral("1"), QStringLiteral("--xml")}, 2, "Unknown option --xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CliResult r = Sheet(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        // No case writes anything to stdout, not even a partial sheet.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

} // namespace
