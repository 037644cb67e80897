/*
 * Tests the swap command, which exchanges the squads of two slots in a drawn event, each slot
 * written as three comma-separated numbers. Swap runs the command against the folder, and Sheet
 * runs the sheet command to see where squads ended up. A swap prints one line and logs it.
 * Refusals exit 1 with a message and leave the sheet and log unchanged. Malformed arguments exit 2
 * with the usage text.
 */
#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include <gtest/gtest.h>

namespace {

using namespace drawn_tournament;

// The tournament of DrawnTournament.h stored in a folder, with event 4
// entered but not drawn, and event 5 drawn but its stored sheet damaged.
class SwapCli : public StoredTournamentTest {
protected:
    void SetUp() override { Store_Drawn_Tournament(folder, &Add_Undrawn_And_Damaged_Events); }

    CliResult Swap(const QStringList& arguments) {
        return Run_Vantrel_Cli(QStringList{folder.path(), QStringLiteral("swap")} + arguments);
    }
    QString Sheet(int event) {
        return Run_Vantrel_Cli({folder.path(), QStringLiteral("sheet"), QString::number(event)}).out;
    }
};

TEST_F(SwapCli, SwapsLogsAndPrintsTheLine) {
    // Blanks around the numbers are accepted. The printed line names both slots in round 7 form
    // even though the second is given in round 8, and the sheet, which starts at round 8, shows
    // the two squads exchanged.
    const CliResult r = Swap({QStringLiteral("1"), QStringLiteral("7,1,1"), QStringLiteral(" 8 , 2 , 2 ")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString line = QStringLiteral("Swap Slots: E1 R7 M1 S1 (Lee, Ann), E1 R7 M4 S2 (Ng, Cy)");
    EXPECT_EQ(r.out, line + QLatin1Char('\n'));
    // The log copy of the line ends with a period and CRLF.
    EXPECT_TRUE(Log().contains(line + QStringLiteral(".\r\n"))) << Log().toStdString();
    const QString sheet = Sheet(Singles);
    EXPECT_TRUE(sheet.contains(QStringLiteral("E1 R8 M1 S1\t(3)\tNg, Cy\n"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("E1 R8 M2 S2\t(1)\tLee, Ann\n"))) << sheet.toStdString();

    // The same slot twice: nothing done, nothing said.
    const QString before = Sheet(Singles);
    const QString logBefore = Log();
    // Swapping a slot with itself still exits 0, but prints nothing, logs nothing and leaves the
    // sheet as it was.
    const CliResult same = Swap({QStringLiteral("1"), QStringLiteral("8,1,1"), QStringLiteral("8,1,1")});
    EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_EQ(same.out, QString());
    EXPECT_EQ(Sheet(Singles), before);
    EXPECT_EQ(Log(), logBefore);
}

TEST_F(SwapCli, ARefusalIsTheDialogsMessageAndChangesNothing) {
    struct Case {
        QStringList arguments;
        QString message;
    };
    // In the groups event a slot is group, row and 0. Group 0 is the final group, so the last case
    // mixes it with first-stage group 2. Round 6 does not exist in event 1.
    const Case cases[] = {
        {{QStringLiteral("9"), QStringLiteral("8,1,1"), QStringLiteral("8,1,2")},
         QStringLiteral("There is no event with that ID.")},
        {{QStringLiteral("4"), QStringLiteral("8,1,1"), QStringLiteral("8,1,2")}, QStringLiteral("Event is not drawn.")},
        // A damaged sheet is reported, never a crash.
        {{QStringLiteral("5"), QStringLiteral("8,1,1"), QStringLiteral("8,1,2")},
         QStringLiteral("The draw sheet of event 5 is damaged: ")},
        {{QStringLiteral("1"), QStringLiteral("6,1,1"), QStringLiteral("8,1,1")}, QStringLiteral("No such match.")},
        {{QStringLiteral("3"), QStringLiteral("2,1,0"), QStringLiteral("1,2,0")},
         QStringLiteral("Slot cannot be moved.")},
        {{QStringLiteral("3"), QStringLiteral("0,1,0"), QStringLiteral("2,1,0")},
         QStringLiteral("Both slots must be in first-stage round-robin groups or neither must be.")},
    };
    // The groups sheet is taken before the cases and compared after them.
    const QString groups = Sheet(Groups);
    for (const Case& c : cases) {
        const CliResult r = Swap(c.arguments);
        EXPECT_EQ(r.exitCode, 1) << c.arguments.join(QLatin1Char(' ')).toStdString();
        // startsWith is used because the damaged-sheet message goes on with details after its
        // colon.
        EXPECT_TRUE(r.err.startsWith(c.message)) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_EQ(Sheet(Groups), groups);
    EXPECT_FALSE(Log().contains(QStringLiteral("Swap Slots")));
}

TEST_F(SwapCli, WrongUsageExitsWithTwo) {
    // In order: two numbers, four numbers, semicolons, a negative number, a non-number event,
    // event 100, one slot only, three slots.
    const QStringList wrong[] = {
        {QStringLiteral("1"), QStringLiteral("8,1"), QStringLiteral("8,1,2")},
        {QStringLiteral("1"), QStringLiteral("8,1,1,1"), QStringLiteral("8,1,2")},
        {QStringLiteral("1"), QStringLiteral("8,1,1"), QStringLiteral("8;1;2")},
        {QStringLiteral("1"), QStringLiteral("8,-1,1"), QStringLiteral("8,1,2")},
        {QStringLiteral("x"), QStringLiteral("8,1,1"), QStringLiteral("8,1,2")},
        {QStringLiteral("100"), QStringLiteral("8,1,1"), QStringLiteral("8,1,2")},
        {QStringLiteral("1"), QStringLiteral("8,1,1")},
        {QStringLiteral("1"), QStringLiteral("8,1,1"), QStringLiteral("8,1,2"), QStringLiteral("8,2,1")},
    };
    const QString sheet = Sheet(Singles);
    for (const QStringList& arguments : wrong) {
        const CliResult r = Swap(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("swap EVENT SLOT SLOT"))) << r.err.toStdString();
    }
    // The singles sheet is unchanged by all the malformed runs.
    EXPECT_EQ(Sheet(Singles), sheet);
}

} // namespace
