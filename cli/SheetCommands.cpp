/*
 * Runs the sheet command, which shows one drawn event's sheet as text, as indented JSON or as PNG
 * pictures. Check_Sheet_Usage_Of parses the options both for the command table's usage check and
 * again inside Sheet. The event is looked up and checked for a draw first. A SheetView is then
 * built from the event's matches and draw seeds and handed to the chosen output.
 */
#include "cli/CommandTables.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/draw/Seeding.h"
#include "tournament/matches/SheetListing.h"
#include "tournament/matches/SheetViewBuilder.h"
#include "tournament/printing/SheetPicture.h"
#include "tournament/sheets/MatchForm.h"

#include <QJsonDocument>

namespace {

// The options are compared exactly, so case matters.
const QString Json_Option = QStringLiteral("--json");
const QString Png_Option = QStringLiteral("--png");
const QString Clubs_Option = QStringLiteral("--clubs");
// The sheet window's resolution for pictures.
constexpr int Picture_Pixels_Per_Inch = 96;

// What follows EVENT: --json, or --png FILE with --clubs if wanted.
struct SheetOptions {
    // json and pngFile exclude each other, and clubs is allowed only with pngFile.
    bool json = false;
    QString pngFile;
    bool clubs = false;
};

// EVENT is a number from 1 to 99; the options are --json, or --png FILE
// and --clubs.
SheetOptions Check_Sheet_Usage_Of(const QStringList& arguments) {
    // EVENT is checked by the same rule as the match form's Event field.
    const QString message = Match_Form_Field_Message(MatchFormField::Event, arguments[0]);
    if (!message.isEmpty())
        throw Cli_Usage_Exception{QStringLiteral("EVENT: ") + message + QLatin1Char('.')};
    SheetOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == Json_Option) {
            options.json = true;
        } else if (arguments[i] == Clubs_Option) {
            options.clubs = true;
        } else if (arguments[i] == Png_Option) {
            // --png needs a non-blank name after it and may be given only once. The name is kept
            // as typed, and i moves past it.
            if (i + 1 >= arguments.size() || arguments[i + 1].trimmed().isEmpty() || !options.pngFile.isEmpty())
                throw Cli_Usage_Exception{QStringLiteral("--png needs one FILE.")};
            options.pngFile = arguments[++i];
        } else {
            throw Cli_Usage_Exception{QStringLiteral("Unknown option %1.").arg(arguments[i].left(40))};
        }
    }
    // The options can come in any order, so their combinations are checked after the loop. For
    // example, "3 --json --png a.png" and "3 --clubs" are refused here.
    if (options.json && !options.pngFile.isEmpty())
        throw Cli_Usage_Exception{QStringLiteral("Choose --json or --png.")};
    if (options.clubs && options.pngFile.isEmpty())
        throw Cli_Usage_Exception{QStringLiteral("--clubs goes with --png.")};
    return options;
}

void Check_Sheet_Usage(const QStringList& arguments) { Check_Sheet_Usage_Of(arguments); }

// "sheet": a drawn event's sheet, as text or as one JSON object.
int Sheet(CliContext& c, const QStringList& arguments) {
    // The text passed the Event check, so its number is taken as the ID.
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
    // Options are parsed after the event checks, so an unknown or undrawn event is reported before
    // any option error.
    const SheetOptions options = Check_Sheet_Usage_Of(arguments);
    if (!options.pngFile.isEmpty()) {
        try {
            const SheetPicture picture(view, options.clubs, Picture_Pixels_Per_Inch);
            // The one name may give more than one file, and each written file is printed.
            for (const QString& file : Write_Sheet_Pictures(picture, options.pngFile))
                c.out << "Picture written to " << file << '\n';
        } catch (const MyException& e) {
            // An exception while drawing or writing the picture is shown and ends the command.
            HandleError(e.message());
            return Cli_Program_Error;
        }
        return Cli_Success;
    }
    if (options.json)
        c.out << QString::fromUtf8(QJsonDocument(Sheet_Json(view)).toJson(QJsonDocument::Indented));
    else
        c.out << Sheet_Text(view);
    return Cli_Success;
}

} // namespace

// maxArguments 4 fits EVENT --png FILE --clubs.
std::vector<CliCommand> Sheet_Commands() {
    return {
        {.name = QStringLiteral("sheet"),
         .arguments = QStringLiteral("EVENT [--json | --png FILE [--clubs]]"),
         .summary = QStringLiteral("show a drawn event's sheet: slots, matches and results, or its picture"),
         .minArguments = 1,
         .maxArguments = 4,
         .run = &Sheet,
         .checkUsage = &Check_Sheet_Usage},
    };
}
