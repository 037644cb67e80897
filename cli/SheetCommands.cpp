#include "cli/CommandTables.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/draw/Seeding.h"
#include "tournament/matches/SheetListing.h"
#include "tournament/matches/SheetViewBuilder.h"
#include "tournament/sheets/MatchForm.h"

#include <QJsonDocument>

namespace {

const QString Json_Option = QStringLiteral("--json");

// EVENT is a number from 1 to 99; the only option is --json.
void Check_Sheet_Usage(const QStringList& arguments) {
    const QString message = Match_Form_Field_Message(MatchFormField::Event, arguments[0]);
    if (!message.isEmpty())
        throw Cli_Usage_Exception{QStringLiteral("EVENT: ") + message + QLatin1Char('.')};
    if (arguments.size() > 1 && arguments[1] != Json_Option)
        throw Cli_Usage_Exception{QStringLiteral("Unknown option %1.").arg(arguments[1].left(40))};
}

// "sheet": a drawn event's sheet, as text or as one JSON object.
int Sheet(CliContext& c, const QStringList& arguments) {
    const Event_ID_Number id(arguments[0].trimmed().toInt());
    const std::optional<Record> event = c.dm.Event.Look_Up(id);
    if (!event) {
        HandleError(QStringLiteral("There is no event with that ID"));
        return Cli_Program_Error;
    }
    if (TVantrelEventTable::Draw(*event) != DrawStatus::Drawn) {
        HandleError(QStringLiteral("Event is not drawn"));
        return Cli_Program_Error;
    }
    const Event_Match_Reader reader(*event, c.dm.Tables());
    const SheetView view = Build_Sheet_View(reader, Draw_Sheet_Seeds(*event, c.dm.Tables()));
    if (arguments.size() > 1)
        c.out << QString::fromUtf8(QJsonDocument(Sheet_Json(view)).toJson(QJsonDocument::Indented));
    else
        c.out << Sheet_Text(view);
    return Cli_Success;
}

} // namespace

std::vector<CliCommand> Sheet_Commands() {
    return {
        {.name = QStringLiteral("sheet"),
         .arguments = QStringLiteral("EVENT [--json]"),
         .summary = QStringLiteral("show a drawn event's sheet: slots, matches and results"),
         .minArguments = 1,
         .maxArguments = 2,
         .run = &Sheet,
         .checkUsage = &Check_Sheet_Usage},
    };
}
