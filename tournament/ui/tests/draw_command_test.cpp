/*
 * Imports the example rating and club lists, events and players into the main window's database.
 * It marks events for drawing and presses W, then checks the progress window's caption, a sheet
 * position for every squad of each marked event, one log line per event after the line that names
 * the seed, and the command's disabled state afterwards. It ends by checking that Y reports no
 * matches or default cards out.
 */
#include "Common/Core/UniformLaw.h"
#include "tournament/data/EventSheets.h"
#include "tournament/exchange/EventImport.h"
#include "tournament/exchange/ListImport.h"
#include "tournament/exchange/PlayerImport.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/ProgressForm.h"
#include "tournament/ui/tests/MainWindowTest.h"

#include <QAction>
#include <QRegularExpression>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// VANTREL_SOURCE_DIR is joined to the literal at compile time.
const QString Examples = QStringLiteral(VANTREL_SOURCE_DIR "/examples/");

// The example tournament, imported from the files the demo is made from.
class DrawCommand : public MainWindowTest {
protected:
    void Import_Examples() {
        List_Import_Request request;
        request.ratingFile = Examples + QStringLiteral("RatingList.csv");
        request.clubFile = Examples + QStringLiteral("ClubList.csv");
        // The error callback stops the import at the first error.
        Import_Lists(dm, request,
                     [](const QString&, const QString&) { return Import_Error_Choice::Stop_Importing; }, {});
        {
            Transaction transaction(dm.MainDatabase);
            // The tournament's days, club and age cutoffs are posted before the events and players
            // are imported.
            dm.Tournament.SetStartDate(QDate::currentDate());
            dm.Tournament.Set(TTournamentTable::Fields().Days, DayNumber(2));
            dm.Tournament.Set(TTournamentTable::Fields().Club, Ext_Club_ID_Number(301));
            dm.Tournament.Set(TTournamentTable::Fields().Junior_Cutoff, QDate(2026, 1, 1));
            dm.Tournament.Set(TTournamentTable::Fields().Senior_Cutoff, QDate(2026, 1, 1));
            dm.Tournament.Post(transaction);
            transaction.Commit();
        }
        // Each import must bring in at least one record.
        ASSERT_GT(Import_Events_From_File(Examples + QStringLiteral("Event.csv"), dm).count, 0);
        ASSERT_GT(Import_Players_From_File(Examples + QStringLiteral("Player.csv"), dm).count, 0);
        // Re_Evaluate_Items is needed because the data changed outside the menus.
        form->Re_Evaluate_Items();
    }
    QAction* Draw_Item() const { return form->Action(QStringLiteral("&Events"), QStringLiteral("Dra&w")); }
};

TEST_F(DrawCommand, DrawsEveryMarkedEventUnderTheProgressWindowAndLogs) {
    ASSERT_NE(Draw_Item(), nullptr);
    // The item's text carries its W shortcut after a tab.
    EXPECT_EQ(Draw_Item()->text(), QStringLiteral("Dra&w\tW"));
    EXPECT_FALSE(Draw_Item()->isEnabled());
    Import_Examples();
    ASSERT_TRUE(Draw_Item()->isEnabled());
    // Set_Draw_Range marks events DoDraw and returns them. At least two are needed so the
    // per-event log count below means something.
    const std::vector<Record> marked = dm.Event.Set_Draw_Range(DrawStatus::DoDraw);
    ASSERT_GE(marked.size(), 2u);

    // The window's caption, seen while it is up.
    QString caption;
    QTimer watch;
    // A zero-interval timer fires whenever the event loop runs, including while the progress
    // window is up. This is how its caption is caught before it closes.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<TProgressForm*>(window); progress && progress->isVisible())
                caption = progress->windowTitle();
    });
    watch.start(0);
    // A fixed seed makes the draw repeatable, and the log header names it.
    UniformLaw::SetSeed(424242);
    QTest::keyClick(form->LogWindow(), Qt::Key_W);

    EXPECT_EQ(caption, QStringLiteral("Drawing Events"));
    for (const Record& before : marked) {
        const Record event = dm.Event.Find(TVantrelEventTable::ID(before));
        ASSERT_EQ(TVantrelEventTable::Draw(event), DrawStatus::Drawn);
        const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(event);
        for (const SquadNumber squad : dm.Entry.Squads_In_Event(TVantrelEventTable::ID(event)))
            EXPECT_TRUE(sheet->Coord_Of_Squad(squad).Valid());
    }
    QStringList log;
    for (int i = 0; i < form->LogWindow()->Line_Count(); ++i)
        log << form->LogWindow()->Line(i);
    // The header line is found by pattern, and every line after it belongs to this draw.
    const qsizetype start =
        log.indexOf(QRegularExpression(QStringLiteral(".*Drawing events .* from random state 424242\\.$")));
    ASSERT_GE(start, 0);
    EXPECT_EQ(log.size() - start - 1, qsizetype(marked.size()));
    EXPECT_TRUE(log.last().contains(QStringLiteral(" drawn: ")));
    // Nothing is left marked, so Draw is disabled again.
    EXPECT_FALSE(Draw_Item()->isEnabled());

    // Once events are drawn, Y lists the cards out: none yet.
    QAction* playing = form->Action(QStringLiteral("Mat&ches"), QStringLiteral("List Pla&ying"));
    ASSERT_NE(playing, nullptr);
    EXPECT_TRUE(playing->isEnabled());
    QTest::keyClick(form->LogWindow(), Qt::Key_Y);
    EXPECT_TRUE(form->LogWindow()->Line(form->LogWindow()->Line_Count() - 1)
                    .endsWith(QStringLiteral(" No matches playing or default cards outstanding.")));
}

} // namespace
