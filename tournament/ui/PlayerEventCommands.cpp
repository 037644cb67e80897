#include "tournament/ui/Commands.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/exchange/EventExport.h"
#include "tournament/exchange/EventImport.h"
#include "tournament/exchange/PlayerExport.h"
#include "tournament/exchange/PlayerImport.h"
#include "tournament/ui/BusyCursor.h"
#include "tournament/ui/FileDialogs.h"
#include "tournament/ui/MainForm.h"

namespace {

void Import_Players(const CommandContext& c) {
    if (c.dm.Player.RecordCount() >= Player_Tournament_ID_Number::Last) {
        HandleError(QStringLiteral("You already have the maximum number of players"));
        return;
    }
    const QString file = c.window.Choose_File(QStringLiteral("Import Players"), FileDialogs::Player_Files);
    if (file.isEmpty())
        return;
    const Busy_Cursor busy;
    const int count = Import_Players_From_File(file, c.dm);
    if (count > 0)
        c.window.Log().Write_Time_Stamped(Imported_Log_Text(count, QStringLiteral("player"), file),
                                          c.dm.Tournament.IsNow());
}

void Import_Events(const CommandContext& c) {
    const QString file = c.window.Choose_File(QStringLiteral("Import Events"), FileDialogs::Event_Files);
    if (file.isEmpty())
        return;
    const Busy_Cursor busy;
    const int count = Import_Events_From_File(file, c.dm);
    if (count > 0)
        c.window.Log().Write_Time_Stamped(Imported_Log_Text(count, QStringLiteral("event"), file),
                                          c.dm.Tournament.IsNow());
}

} // namespace

void Register_Player_Event_Commands(CommandRegistry& registry, const CommandContext& c) {
    // Players and events come in only once the tournament has its start date,
    // which decides ages and the days of events.
    const auto startDateSet = [c] { return c.dm.Tournament.Start_Date_Set(); };
    registry.Register({.menu = QStringLiteral("&Players"),
                       .caption = QStringLiteral("E&xport"),
                       .run = [c] { ExportPlayers(c.dm.Folder(), c.dm.Tables(), c.window.Log()); }});
    registry.Register({.menu = QStringLiteral("&Players"),
                       .caption = QStringLiteral("&Import"),
                       .available = startDateSet,
                       .run = [c] { Import_Players(c); }});
    registry.Register({.menu = QStringLiteral("&Events"),
                       .caption = QStringLiteral("E&xport"),
                       .run = [c] { ExportEvents(c.dm.Folder(), c.dm.Tournament, c.dm.Event, c.window.Log()); }});
    registry.Register({.menu = QStringLiteral("&Events"),
                       .caption = QStringLiteral("&Import"),
                       .available = startDateSet,
                       .run = [c] { Import_Events(c); }});
}
