#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "cli/CommandTables.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/exchange/EventExport.h"
#include "tournament/exchange/EventFileColumns.h"
#include "tournament/exchange/EventImport.h"
#include "tournament/exchange/PlayerExport.h"
#include "tournament/exchange/PlayerFileColumns.h"
#include "tournament/exchange/PlayerImport.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The file a command names, or the default name in the tournament folder.
QString File_Argument(const CliContext& c, const QStringList& args, const QString& default_name) {
    if (args.isEmpty())
        return QDir(c.dm.Folder()).filePath(default_name);
    return QFileInfo(args[0]).absoluteFilePath();
}

// Runs an export with the tournament log open, as the program does; a log
// that cannot be opened has been reported and the export goes on without it.
int Run_Export(CliContext& c, const std::function<QString(LogInfo*)>& export_file) {
    Cli_Tournament_Log log(c);
    if (Handle_Error_If_Not_Empty(export_file(log.OK() ? &log.Log() : nullptr)))
        return Cli_Program_Error;
    // The line the export wrote, not one the log held before.
    if (const QStringList written = log.Lines_Written(); !written.isEmpty())
        c.out << written.last() << '\n';
    return Cli_Success;
}

int Export_Players_Command(CliContext& c, const QStringList& args) {
    const QString file = File_Argument(c, args, Player_File_Name);
    return Run_Export(c, [&](LogInfo* log) { return Export_Players_To_File(file, c.dm.Tables(), log); });
}

// Shows how an import went and says in the tournament log what it brought
// in, and where the entries into drawn events went.
int Log_Import(CliContext& c, const FileImportOutcome& outcome, const QString& unit, const QString& file) {
    if (Handle_Error_If_Not_Empty(outcome.refusal))
        return Cli_Program_Error;
    Display_Friendly_Message(outcome.message);
    // The import stands; a log that cannot be opened has been reported.
    Write_Tournament_Log(c, QStringList{Imported_Log_Text(outcome.count, unit, file)} + outcome.logLines);
    return Cli_Success;
}

int Import_Players_Command(CliContext& c, const QStringList& args) {
    const QString file = File_Argument(c, args, Player_File_Name);
    return Log_Import(c, ImportPlayers(file, c.dm), QStringLiteral("player"), file);
}

int Export_Events_Command(CliContext& c, const QStringList& args) {
    const QString file = File_Argument(c, args, Event_File_Name);
    return Run_Export(
        c, [&](LogInfo* log) { return Export_Events_To_File(file, c.dm.Event, c.dm.Tournament, log); });
}

int Import_Events_Command(CliContext& c, const QStringList& args) {
    const QString file = File_Argument(c, args, Event_File_Name);
    return Log_Import(c, ImportEvents(file, c.dm), QStringLiteral("event"), file);
}

} // namespace

std::vector<CliCommand> Player_Event_File_Commands() {
    return {
        {.name = QStringLiteral("export-players"),
         .arguments = QStringLiteral("[FILE]"),
         .summary = QStringLiteral("write every player to FILE (Player.csv in the tournament folder)"),
         .maxArguments = 1,
         .run = &Export_Players_Command},
        {.name = QStringLiteral("import-players"),
         .arguments = QStringLiteral("FILE"),
         .summary = QStringLiteral("add the players of a player file, all or none"),
         .minArguments = 1,
         .maxArguments = 1,
         .run = &Import_Players_Command},
        {.name = QStringLiteral("export-events"),
         .arguments = QStringLiteral("[FILE]"),
         .summary = QStringLiteral("write every event to FILE (Event.csv in the tournament folder)"),
         .maxArguments = 1,
         .run = &Export_Events_Command},
        {.name = QStringLiteral("import-events"),
         .arguments = QStringLiteral("FILE"),
         .summary = QStringLiteral("add the events of an event file, all or none"),
         .minArguments = 1,
         .maxArguments = 1,
         .run = &Import_Events_Command},
    };
}
