/*
 * Registers the menu commands that draw events and that work with draw sheets. Each command is
 * given a menu, a caption, an accelerator key, an availability test and an action. Draw is offered
 * only while some event is marked to be drawn. Display, Print and Swap Slots are offered only once
 * some event has been drawn. Draw and Swap Slots also set recount.
 */
#include "tournament/ui/Commands.h"

#include "tournament/data/DatabaseModule.h"
#include "tournament/draw/DrawEvents.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/ProgressForm.h"
#include "tournament/ui/PrintSheetsDialog.h"
#include "tournament/ui/SheetWindow.h"
#include "tournament/ui/SwapSlotsDialog.h"

namespace {

// Runs the swap dialog modally over the main window, writing to that window's log.
void Swap_Slots(const CommandContext& c) {
    TSwapSlotsDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

// Draws every event marked to be drawn under the progress window; the log
// gives the random state, then each event drawn, or that nothing was stored.
void Draw_Events(const CommandContext& c) {
    // The processor is built for DoDraw. When it finds no events, the function returns before any
    // progress window opens or any log line is written.
    DrawProcessor draw(DrawStatus::DoDraw, c.dm);
    if (draw.EventCount() == 0)
        return;
    // The runner shows the job under the main window, using the processor's caption and its total
    // part count.
    TWindowJobRunner runner(&c.window);
    runner.Run(draw, draw.Caption(), draw.TotalParts());
    // The log is written only after the whole run. Each line is stamped using the tournament's
    // IsNow setting.
    for (const QString& line : draw.LogLines())
        c.window.Log().Write_Time_Stamped(line, c.dm.Tournament.IsNow());
}

} // namespace

void Register_Draw_Events_Command(CommandRegistry& registry, const CommandContext& c) {
    // Each lambda captures the context by value, so the command keeps working after this
    // registration call returns.
    registry.Register({.menu = QStringLiteral("&Events"),
                       .caption = QStringLiteral("Dra&w"),
                       .key = QLatin1Char('W'),
                       .available = [c] { return c.dm.Event.Any_To_Be_Drawn(); },
                       .recount = true,
                       .run = [c] { Draw_Events(c); }});
}

void Register_Draw_Commands(CommandRegistry& registry, const CommandContext& c) {
    // One availability test is shared by all three sheet commands, so they become available
    // together.
    const auto someEventDrawn = [c] { return c.dm.Event.AnyDrawn(); };
    registry.Register({.menu = QStringLiteral("&Draw Sheets"),
                       .caption = QStringLiteral("&Display"),
                       .key = QLatin1Char('D'),
                       .available = someEventDrawn,
                       .run = [c] { Display_Draw_Sheet(c.dm, &c.window); }});
    registry.Register({.menu = QStringLiteral("&Draw Sheets"),
                       .caption = QStringLiteral("Pri&nt"),
                       .key = QLatin1Char('N'),
                       .available = someEventDrawn,
                       .run = [c] {
                           // A runner is made for each press and lives only while the print
                           // dialog's exec runs.
                           TWindowJobRunner runner(&c.window);
                           TPrintSheetsForm dialog(c.dm, c.settings, c.window.Log(), runner, &c.window);
                           dialog.exec();
                       }});
    // A swap changes what remains to be played.
    registry.Register({.menu = QStringLiteral("&Draw Sheets"),
                       .caption = QStringLiteral("Sw&ap Slots"),
                       .key = QLatin1Char('A'),
                       .available = someEventDrawn,
                       .recount = true,
                       .run = [c] { Swap_Slots(c); }});
}
