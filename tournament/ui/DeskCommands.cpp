#include "tournament/ui/Commands.h"

#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/CheckInDialog.h"
#include "tournament/ui/MainForm.h"

namespace {

void Check_In_Or_Out(const CommandContext& c) {
    TCheckInDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

} // namespace

void Register_Desk_Commands(CommandRegistry& registry, const CommandContext& c) {
    registry.Register({.menu = QStringLiteral("&Players"),
                       .caption = QStringLiteral("Chec&k In or Out"),
                       .key = QLatin1Char('K'),
                       .available = [c] { return !c.dm.Player.IsEmpty(); },
                       .run = [c] { Check_In_Or_Out(c); }});
}
