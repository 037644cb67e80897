#include "tournament/ui/Commands.h"

#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/SwapSlotsDialog.h"

namespace {

void Swap_Slots(const CommandContext& c) {
    TSwapSlotsDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

} // namespace

void Register_Draw_Commands(CommandRegistry& registry, const CommandContext& c) {
    const auto someEventDrawn = [c] { return c.dm.Event.AnyDrawn(); };
    // A swap changes what remains to be played.
    registry.Register({.menu = QStringLiteral("&Draw Sheets"),
                       .caption = QStringLiteral("Sw&ap Slots"),
                       .key = QLatin1Char('A'),
                       .available = someEventDrawn,
                       .recount = true,
                       .run = [c] { Swap_Slots(c); }});
}
