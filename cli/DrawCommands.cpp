#include "cli/CliJobRunner.h"
#include "cli/CommandTables.h"

#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "Common/Core/UniformLaw.h"
#include "tournament/draw/DrawEvents.h"
#include "tournament/draw/SwapSlots.h"

#include <QRegularExpression>

namespace {

// A slot as the dialog's three numbers joined by commas: "6,1,2" is round 6
// match 1 slot 2, "2,3,0" group 2 row 3.
SlotFieldTexts Slot_Argument(const QString& argument) {
    static const QRegularExpression numbers(QStringLiteral("^\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch match = numbers.match(argument);
    if (!match.hasMatch())
        throw Cli_Usage_Exception{
            QStringLiteral("SLOT: \"%1\" is not three numbers joined by commas.").arg(Quoted_Excerpt(argument))};
    return {match.captured(1), match.captured(2), match.captured(3)};
}

// EVENT is a number from 1 to 99, each SLOT three numbers.
void Check_Swap_Usage(const QStringList& arguments) {
    if (const QString message = Match_Form_Field_Message(MatchFormField::Event, arguments[0]); !message.isEmpty())
        throw Cli_Usage_Exception{QStringLiteral("EVENT: ") + message + QLatin1Char('.')};
    Slot_Argument(arguments[1]);
    Slot_Argument(arguments[2]);
}

// "swap": exchanges two slots of a drawn event's sheet; the log line goes to
// the tournament log once the change is committed, and is printed.
int Swap(CliContext& c, const QStringList& arguments) {
    const Event_ID_Number id(arguments[0].trimmed().toInt());
    const std::optional<Record> event = c.dm.Event.Look_Up(id);
    if (const QString message = Swap_Event_Message(event); !message.isEmpty()) {
        HandleError(message);
        return Cli_Program_Error;
    }
    const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(*event);
    const SlotCoordinate first = Swap_Slot_Coordinate(*event, *sheet, Slot_Argument(arguments[1]));
    const SlotCoordinate second = Swap_Slot_Coordinate(*event, *sheet, Slot_Argument(arguments[2]));

    SwapOutcome outcome;
    {
        Transaction transaction(c.dm.MainDatabase);
        outcome = Swap_Slots(transaction, c.dm.Tables(), id, first, second);
        if (!outcome.Ok()) {
            HandleError(outcome.message);
            return Cli_Program_Error;
        }
        transaction.Commit();
    }
    if (outcome.logLine.isEmpty())
        return Cli_Success;
    const QStringList lines = QStringList{outcome.logLine} + outcome.lotLines;
    for (const QString& line : lines)
        c.out << line << '\n';
    return Write_Tournament_Log(c, lines) ? Cli_Success : Cli_Program_Error;
}

const QString Seed_Option = QStringLiteral("--seed");

// No option, or --seed and a state of the generator.
std::int32_t Seed_Argument(const QStringList& arguments) {
    std::int32_t seed = 0;
    if (arguments.isEmpty())
        return seed;
    if (arguments.size() != 2 || arguments[0] != Seed_Option)
        throw Cli_Usage_Exception{QStringLiteral("The only option is --seed N.")};
    if (const QString message = UniformLaw::Parse_Seed(arguments[1], seed); !message.isEmpty())
        throw Cli_Usage_Exception{QStringLiteral("--seed: ") + message};
    return seed;
}


// "draw": every event marked to be drawn, as the window's Draw; with --seed
// from that state of the generator, so that a logged batch can be repeated.
int Draw(CliContext& c, const QStringList& arguments) {
    if (const std::int32_t seed = Seed_Argument(arguments); seed != 0)
        UniformLaw::SetSeed(seed);
    DrawProcessor draw(DrawStatus::DoDraw, c.dm);
    if (draw.EventCount() == 0) {
        c.out << "No event is marked to be drawn.\n";
        return Cli_Success;
    }
    CountJobRunner::On(c.err).Run(draw, draw.Caption(), draw.TotalParts());
    for (const QString& line : draw.LogLines().mid(1))
        c.out << line << '\n';
    return Write_Tournament_Log(c, draw.LogLines()) ? Cli_Success : Cli_Program_Error;
}

} // namespace

std::vector<CliCommand> Draw_Commands() {
    return {
        {.name = QStringLiteral("draw"),
         .arguments = QStringLiteral("[--seed N]"),
         .summary = QStringLiteral("draw every event marked to be drawn (from random state N)"),
         .minArguments = 0,
         .maxArguments = 2,
         .run = &Draw,
         .checkUsage = [](const QStringList& arguments) { (void)Seed_Argument(arguments); }},
        {.name = QStringLiteral("swap"),
         .arguments = QStringLiteral("EVENT SLOT SLOT"),
         .summary = QStringLiteral("swap two slots of a drawn event (SLOT: round,match,slot or group,row,0)"),
         .minArguments = 3,
         .maxArguments = 3,
         .run = &Swap,
         .checkUsage = &Check_Swap_Usage},
    };
}
