/*
 * Checks that commands meet a damaged draw sheet with a message rather than a crash. For each
 * case, Store_Drawn_Tournament writes the drawn tournament and applies the damage inside its
 * callback. The test then reads the Singles sheet bytes through its own database handle, runs one
 * command, and reopens the folder to compare. The commands cover set-event, sheet, result and
 * sheet --json.
 */
#include "Common/Core/CrashReport.h"
#include "cli/tests/CliRunner.h"
#include "cli/tests/StoredTournament.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace drawn_tournament;

// A stored sheet can be damaged in ways that still read: emptied, or naming
// a squad the event has no entry for, or one squad in two slots. Every
// command meets such an event with the damaged-sheet message and exit 1,
// changes nothing and writes no crash report.
struct DamageCase {
    // Labels the case in the scoped trace.
    const char* what;
    // Runs inside the store callback with its transaction.
    std::function<void(TDM&, Transaction&)> damage;
    // The arguments that follow the folder.
    QStringList command;
};

TEST(DamagedSheetCli, EveryCommandRefusesADamagedEventAndChangesNothing) {
    const DamageCase cases[] = {
        {"an empty sheet",
         [](TDM& dm, Transaction&) {
             // Writes an empty blob with raw SQL, past the event table's own posting.
             dm.MainDatabase.Execute(QStringLiteral("UPDATE \"Event\" SET \"Sheet\" = x'' WHERE \"ID\" = 1"));
         },
         {QStringLiteral("set-event"), QStringLiteral("1"), QStringLiteral("Fee"), QStringLiteral("25")}},
        {"a squad without its entry",
         [](TDM& dm, Transaction&) {
             // Ng, Cy's entry is gone while the sheet still names the squad.
             const SquadNumber squad = dm.Entry.Squads_In_Event(Event_ID_Number(Singles)).back();
             // Deleting the entry row for the last squad in Singles leaves the sheet still naming
             // that squad.
             dm.MainDatabase.Execute(
                 QStringLiteral("DELETE FROM \"Entry\" WHERE \"Squad ID\" = %1 AND \"Event ID\" = 1").arg(int(squad)));
         },
         {QStringLiteral("sheet"), QStringLiteral("1")}},
        {"a squad without its entry, at the desk",
         [](TDM& dm, Transaction&) {
             const SquadNumber squad = dm.Entry.Squads_In_Event(Event_ID_Number(Singles)).back();
             dm.MainDatabase.Execute(
                 QStringLiteral("DELETE FROM \"Entry\" WHERE \"Squad ID\" = %1 AND \"Event ID\" = 1").arg(int(squad)));
         },
         {QStringLiteral("result"), QStringLiteral("1"), QStringLiteral("8,2,0"), QStringLiteral("1"),
          QStringLiteral("5,5,5")}},
        {"a squad in two slots",
         [](TDM& dm, Transaction& transaction) {
             Record event = Event_Record(dm, Singles);
             // Copies the squad of slot 1 into slot 2 of the same match, so one squad sits in two
             // slots, then posts the sheet back through the event table.
             const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(event);
             sheet->SetSquad(SlotCoord(RoundNumber(8), MatchNumber(2), SlotNumber(2)),
                             sheet->SquadValue(SlotCoord(RoundNumber(8), MatchNumber(2), SlotNumber(1))));
             event.Set(TVantrelEventTable::Fields().Sheet, Sheet_Bytes(*sheet));
             dm.Event.Post(transaction, event);
         },
         {QStringLiteral("sheet"), QStringLiteral("1"), QStringLiteral("--json")}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        Store_Drawn_Tournament(folder, c.damage);
        // The bytes are read after the damage, so the final comparison shows the command left the
        // sheet as it was; Do_Normal_Shutdown is set before dm is destroyed.
        const QByteArray before = [&] {
            TIM settings(folder.file(QStringLiteral("settings.ini")));
            TDM dm(settings);
            EXPECT_EQ(dm.Open_Folder(folder.path(), {}), QString());
            const QByteArray sheet = TVantrelEventTable::SheetData(Event_Record(dm, Singles));
            dm.Do_Normal_Shutdown = true;
            return sheet;
        }();
        const CliResult r = Run_Vantrel_Cli(QStringList{folder.path()} + c.command);
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("The draw sheet of event 1 is damaged"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Crash_File_Name_In(folder.path())));
        TIM settings(folder.file(QStringLiteral("settings.ini")));
        TDM dm(settings);
        ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
        EXPECT_EQ(TVantrelEventTable::SheetData(Event_Record(dm, Singles)), before);
        // Fee still equals an empty Money, so the set-event case, which asked for 25, wrote
        // nothing.
        EXPECT_EQ(TVantrelEventTable::Fee(Event_Record(dm, Singles)), Money());
        dm.Do_Normal_Shutdown = true;
    }
}

} // namespace
