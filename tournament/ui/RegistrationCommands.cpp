/*
 * Adds three registration items to the command registry: modifying players, entering doubles pairs
 * and modifying events. Each item has an availability test that reads the database module through
 * the context. Each item's run action opens a modal dialog on the database, the settings, the
 * window's log and the window as parent. The context is copied into every lambda, so the items do
 * not depend on this function's frame once it returns.
 */
#include "tournament/ui/Commands.h"

#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/DoublesDialog.h"
#include "tournament/ui/EventsDialog.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/PlayersDialog.h"

void Register_Registration_Commands(CommandRegistry& registry, const CommandContext& c) {
    // The registration desk; the fees and eligibility it shows need the start date.
    registry.Register({.menu = QStringLiteral("&Players"),
                       .caption = QStringLiteral("&Modify"),
                       .key = QLatin1Char('P'),
                       .available = [c] { return c.dm.Tournament.Start_Date_Set(); },
                       .recount = true,
                       .run = [c] {
                           // exec() blocks until the dialog closes, and the dialog lives only in
                           // this lambda's frame, so nothing of it outlasts the command.
                           TPlayersDialog dialog(c.dm, c.settings, c.window.Log(), &c.window);
                           dialog.exec();
                       },
                       .defaultItem = true});
    // A pair needs two players and an event to enter.
    registry.Register({.menu = QStringLiteral("&Players"),
                       .caption = QStringLiteral("Enter Dou&bles"),
                       .key = QLatin1Char('B'),
                       .available = [c] { return c.dm.Player.RecordCount() >= 2 && c.dm.Event.AnyDoubles(); },
                       .recount = true,
                       .run = [c] {
                           TDoublesDialog dialog(c.dm, c.settings, c.window.Log(), &c.window);
                           dialog.exec();
                       }});
    // Events are defined once the tournament has its dates.
    registry.Register({.menu = QStringLiteral("&Events"),
                       .caption = QStringLiteral("&Modify"),
                       .key = QLatin1Char('E'),
                       .available = [c] { return c.dm.Tournament.Start_Date_Set(); },
                       .recount = true,
                       .run = [c] {
                           // Same modal pattern as the players item; like the other two items it
                           // sets recount and, like the players item, it is marked as the menu's
                           // default item.
                           TEventsDialog dialog(c.dm, c.settings, c.window.Log(), &c.window);
                           dialog.exec();
                       },
                       .defaultItem = true});
}
