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

#include <functional>

namespace {

// Asks for a file and imports it (all or nothing) and shows how that went;
// the log says what came in and from where, then the import's own lines
// (where entries into drawn events went). unit: "player" or "event".
void Import_File(const CommandContext& c, const QString& title, const FileDialogs::Kind& kind,
                 const QString& unit, const std::function<FileImportOutcome(const QString&, TDM&)>& import) {
    const QString file = c.window.Choose_File(title, kind);
    if (file.isEmpty())
        return;
    const Busy_Cursor busy;
    const FileImportOutcome outcome = import(file, c.dm);
    if (!outcome.Imported()) {
        HandleError(outcome.refusal);
        return;
    }
    Display_Friendly_Message(outcome.message);
    c.window.Log().Write_Time_Stamped(Imported_Log_Text(outcome.count, unit, file), c.dm.Tournament.IsNow());
    for (const QString& line : outcome.logLines)
        c.window.Log().Write_Time_Stamped(line, c.dm.Tournament.IsNow());
}

void Import_Players(const CommandContext& c) {
    // Refused before a file is asked for.
    if (c.dm.Player.RecordCount() >= Player_Tournament_ID_Number::Last) {
        HandleError(TVantrelPlayerTable::Maximum_Players_Message);
        return;
    }
    Import_File(c, QStringLiteral("Import Players"), FileDialogs::Player_Files, QStringLiteral("player"),
                &Import_Players_From_File);
}

} // namespace

void Register_Player_Event_Commands(CommandRegistry& registry, const CommandContext& c) {
    // Players and events come in only once the tournament has its start date.
    const auto startDateSet = [c] { return c.dm.Tournament.Start_Date_Set(); };
    registry.Register({.menu = QStringLiteral("&Players"), .caption = QStringLiteral("E&xport"), .run = [c] {
                           Handle_Error_If_Not_Empty(
                               ExportPlayers(c.dm.Folder(), c.dm.Tables(), c.window.Log()));
                       }});
    registry.Register({.menu = QStringLiteral("&Players"),
                       .caption = QStringLiteral("&Import"),
                       .available = startDateSet,
                       .run = [c] { Import_Players(c); }});
    registry.Register({.menu = QStringLiteral("&Events"),
                       .caption = QStringLiteral("E&xport"),
                       .run = [c] {
                           Handle_Error_If_Not_Empty(
                               ExportEvents(c.dm.Folder(), c.dm.Tournament, c.dm.Event, c.window.Log()));
                       }});
    registry.Register({.menu = QStringLiteral("&Events"),
                       .caption = QStringLiteral("&Import"),
                       .available = startDateSet,
                       .run = [c] {
                           Import_File(c, QStringLiteral("Import Events"), FileDialogs::Event_Files,
                                       QStringLiteral("event"), &Import_Events_From_File);
                       }});
}
