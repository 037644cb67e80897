#include "tournament/ui/Commands.h"

#include "tournament/data/DatabaseModule.h"
#include "tournament/matches/Matches.h"
#include "tournament/ui/CheckInDialog.h"
#include "tournament/ui/EnterResultDialog.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/MatchCallingDialog.h"
#include "tournament/ui/UndoOneDialog.h"

namespace {

void Check_In_Or_Out(const CommandContext& c) {
    TCheckInDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

void Enter_Result(const CommandContext& c) {
    TEnterResultDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

void Undo_One(const CommandContext& c) {
    TUndoOneDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

void List_Playing(const CommandContext& c) {
    List_Matches_Playing(c.dm.Tables(), c.dm.CardOut, c.window.Log(), QDateTime::currentDateTime());
}

void Modify_Calling(const CommandContext& c) {
    TMatchCallingDialog dialog(c.dm, c.window.Log(), &c.window);
    dialog.exec();
}

} // namespace

void Register_Desk_Commands(CommandRegistry& registry, const CommandContext& c) {
    const auto someEventDrawn = [c] { return c.dm.Event.AnyDrawn(); };
    // "=" is "+" without the shift key.
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("Enter &Result"),
                       .key = QLatin1Char('R'),
                       .moreKeys = QStringLiteral("+="),
                       .hint = QStringLiteral("<R>, <+>"),
                       .available = someEventDrawn,
                       .recount = true,
                       .run = [c] { Enter_Result(c); },
                       .defaultItem = true});
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("&Undo One"),
                       .key = QLatin1Char('U'),
                       .available = someEventDrawn,
                       .recount = true,
                       .run = [c] { Undo_One(c); }});
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("List Pla&ying"),
                       .key = QLatin1Char('Y'),
                       .available = someEventDrawn,
                       .run = [c] { List_Playing(c); }});
    registry.Register({.menu = QStringLiteral("Mat&ches"),
                       .caption = QStringLiteral("&Modify Calling"),
                       .run = [c] { Modify_Calling(c); }});
    registry.Register({.menu = QStringLiteral("&Players"),
                       .caption = QStringLiteral("Chec&k In or Out"),
                       .key = QLatin1Char('K'),
                       .available = [c] { return !c.dm.Player.IsEmpty(); },
                       .run = [c] { Check_In_Or_Out(c); }});
}
