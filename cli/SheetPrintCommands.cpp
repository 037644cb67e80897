/*
 * Runs print-sheets, which prints draw sheets into one PDF file. Parse_Print_Sheets turns the
 * arguments into a SheetChoice and flags without needing the tournament. Print_Sheets then checks
 * each typed event against the tournament and opens the tournament log. It prints either the
 * sheets changed for posting or the chosen list, with a count runner on the error stream. Lines
 * the printing wrote to the log are echoed, and a failure in the outcome ends the command with an
 * error.
 */
#include "cli/CliJobRunner.h"
#include "cli/CommandTables.h"

#include "Common/Core/Messages.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/net/RatingService.h"
#include "tournament/printing/DrawSheetPrinting.h"
#include "tournament/sheets/MatchForm.h"

namespace {

// The arguments of print-sheets, as parsed before the tournament is opened.
struct PrintSheetsArguments {
    // Filled from --all, --incomplete and the typed events.
    SheetChoice choice;
    QStringList events;  // as typed, checked against the tournament later
    // --modified must stand alone among the choices.
    bool modified = false;
    bool clubs = false;
    QString pdfFile;
};

PrintSheetsArguments Parse_Print_Sheets(const QStringList& arguments) {
    PrintSheetsArguments parsed;
    // Arguments may come in any order, and each word without "--" is an event. For example,
    // "12:groups" adds event 12's preliminary stage only, "12" adds all stages, and "12:semis" is
    // refused.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--all")) {
            parsed.choice.All = true;
        } else if (argument == QLatin1String("--incomplete")) {
            parsed.choice.Incomplete = true;
        } else if (argument == QLatin1String("--modified")) {
            parsed.modified = true;
        } else if (argument == QLatin1String("--clubs")) {
            parsed.clubs = true;
        } else if (argument == QLatin1String("--pdf")) {
            // --pdf needs a non-blank name after it and may be given only once.
            if (i + 1 >= arguments.size() || arguments[i + 1].trimmed().isEmpty() || !parsed.pdfFile.isEmpty())
                throw Cli_Usage_Exception{QStringLiteral("--pdf needs one FILE.")};
            parsed.pdfFile = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--"))) {
            throw Cli_Usage_Exception{QStringLiteral("Unknown option %1.").arg(argument.left(40))};
        } else {
            // The ID is the text before the first colon and the stage is everything after it. "12"
            // gives an empty stage.
            const QString id = argument.section(u':', 0, 0);
            const QString stage = argument.section(u':', 1);
            const QString message = Match_Form_Field_Message(MatchFormField::Event, id);
            if (!message.isEmpty())
                throw Cli_Usage_Exception{QStringLiteral("EVENT: %1.").arg(message)};
            EventStages stages = EventStages::All();
            if (stage == QLatin1String("groups"))
                stages = EventStages{EventStage::PreliminaryStage};
            else if (stage == QLatin1String("final"))
                stages = EventStages{EventStage::FinalStage};
            else if (argument.contains(u':'))
                throw Cli_Usage_Exception{QStringLiteral("EVENT may end in :groups or :final only.")};
            // An event typed twice is added twice.
            parsed.choice.Chosen.push_back({Event_ID_Number(id.trimmed().toInt()), stages});
            parsed.events << id.trimmed();
        }
    }
    // Either a choice or --modified is needed, never both and never neither.
    const bool chosen = !parsed.choice.Chosen.empty() || parsed.choice.All || parsed.choice.Incomplete;
    if (!chosen && !parsed.modified)
        throw Cli_Usage_Exception{QStringLiteral("Choose --all, --incomplete, --modified or EVENT.")};
    if (chosen && parsed.modified)
        throw Cli_Usage_Exception{QStringLiteral("--modified prints the changed sheets for posting on its own.")};
    // The PDF file is required, though the loop accepts it anywhere.
    if (parsed.pdfFile.isEmpty())
        throw Cli_Usage_Exception{QStringLiteral("--pdf needs one FILE.")};
    return parsed;
}

// "print-sheets": as the "Print Draw Sheets" dialog's OK, into one PDF file.
int Print_Sheets(CliContext& c, const QStringList& arguments) {
    const PrintSheetsArguments a = Parse_Print_Sheets(arguments);
    // Typed events are checked against the tournament before the log opens, so a bad event writes
    // nothing.
    for (const QString& id : a.events)
        if (const QString message = Sheet_Event_Message(c.dm, id); !message.isEmpty()) {
            HandleError(message);
            return Cli_Program_Error;
        }
    Cli_Tournament_Log log(c);
    if (!log.OK())
        return Cli_Program_Error;
    CountJobRunner runner = CountJobRunner::On(c.err);
    const PrintDestination destination(c.settings.CurrentPrinter(), a.pdfFile);
    const QString web = RatingService::Address(c.settings);
    SheetPrintOutcome outcome;
    if (a.modified) {
        outcome = Print_Modified_Draw_Sheets(destination, c.dm, log.Log(), runner, web);
    } else {
        SheetRun run;
        // Clubs are printed if either --clubs was given or the tournament's setting asks for them.
        run.IncludeClubs = a.clubs || c.dm.Tournament.PrintClubs();
        run.WebAddress = web;
        const Draw_Sheet_Stages_Sequence list = Sheet_Print_List(c.dm, a.choice);
        // An empty list is only announced. Printing still runs, so the outcome and log lines are
        // handled as usual.
        if (list.Count() == 0)
            c.out << "There are no draw sheets to print.\n";
        outcome = Print_Draw_Sheets(run, destination, c.dm, log.Log(), runner, list);
    }
    // The log lines are printed even when the outcome failed, and before its message.
    for (const QString& line : log.Lines_Written())
        c.out << line << '\n';
    if (!outcome.failure.isEmpty()) {
        HandleError(outcome.failure);
        return Cli_Program_Error;
    }
    return Cli_Success;
}

} // namespace

// minArguments 3 is the shortest valid form: one choice plus --pdf FILE.
std::vector<CliCommand> Sheet_Print_Commands() {
    return {{.name = QStringLiteral("print-sheets"),
             .arguments = QStringLiteral("(--all | --incomplete | --modified | EVENT[:groups|:final] ...) [--clubs] "
                                         "--pdf FILE"),
             .summary = QStringLiteral("print draw sheets into one PDF file (--modified: the posting print)"),
             .minArguments = 3,
             .maxArguments = 200,
             .run = Print_Sheets,
             .checkUsage = [](const QStringList& arguments) { Parse_Print_Sheets(arguments); }}};
}
