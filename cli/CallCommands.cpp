/*
 * Adds four commands to the tool's table: the calling commands and table-number printing. Each
 * command splits a --pdf FILE pair off its own arguments and checks usage without the tournament.
 * It then checks its arguments against the tournament and runs its operation through Run_Call.
 * Run_Call opens the tournament log, echoes the lines written to out, and turns a refusal or a
 * MyException into exit 1. Cards and numbers go to a PrintDestination built from the current
 * printer and the --pdf file, and a CountJobRunner writes progress to err.
 */
#include "cli/CliJobRunner.h"
#include "cli/CommandTables.h"
#include "cli/MatchArguments.h"

#include "Common/Core/Messages.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/desk/Calling.h"
#include "tournament/desk/Results.h"
#include "tournament/net/RatingService.h"
#include "tournament/printing/CardPrinting.h"
#include "tournament/printing/TableNumbers.h"
#include "tournament/sheets/FieldChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString Pdf_Option = QStringLiteral("--pdf");

// The arguments of a calling command: its own, then optionally --pdf FILE.
struct CallArguments {
    QStringList own;
    QString pdfFile;
};

// --pdf can stand anywhere among the arguments: ["5", "--pdf", "a.pdf"] gives own ["5"] and
// pdfFile "a.pdf", while a --pdf that comes last, is followed by a blank word or is given a second
// time is a usage error.
CallArguments Split_Pdf_Option(const QStringList& arguments) {
    CallArguments parsed;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != Pdf_Option) {
            parsed.own << arguments[i];
            continue;
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].trimmed().isEmpty() || !parsed.pdfFile.isEmpty())
            throw Cli_Usage_Exception{QStringLiteral("--pdf needs one FILE.")};
        parsed.pdfFile = arguments[++i];
    }
    return parsed;
}

// The cards go to the printer selected in the program (a machine without
// printers writes a PDF file in the tournament folder), or with --pdf to that
// file, with their count on standard error.
Print_Card_List Cli_Card_Printing(CliContext& c, LogInfo& log, JobRunner& runner, const QString& pdfFile) {
    // The lambda holds references to c, log and runner and a copy of pdfFile, so it can only be
    // called while the caller's log and runner exist, as inside Run_Call.
    return [&c, &log, &runner, pdfFile](Match_Card_Sequence& cards, CardLogStyle style) {
        return PrintCards(style, PrintDestination(c.settings.CurrentPrinter(), pdfFile), cards, c.dm, log, runner,
                          RatingService::Address(c.settings));
    };
}

// The log lines a command wrote, printed as well.
void Print_Lines(CliContext& c, const Cli_Tournament_Log& log) {
    for (const QString& line : log.Lines_Written())
        c.out << line << '\n';
}

// Runs a calling operation on the tournament log; a printer failure is shown
// after the lines written before it (the failed run recorded no card). The
// operation gives a refusal, or "".
int Run_Call(CliContext& c, const std::function<QString(LogInfo&)>& call) {
    // When the log cannot be opened, the operation does not run at all, and the exit code is 1.
    Cli_Tournament_Log log(c);
    if (!log.OK())
        return Cli_Program_Error;
    QString refusal;
    // A MyException is turned into a refusal, so the lines written before it are still printed,
    // ahead of the error.
    try {
        refusal = call(log.Log());
    } catch (const MyException& e) {
        refusal = e.message();
    }
    Print_Lines(c, log);
    if (refusal.isEmpty())
        return Cli_Success;
    HandleError(refusal);
    return Cli_Program_Error;
}

// No argument gives 0, and a count is 1 to 3 digits with a value of at least 1: "007" gives 7,
// while "0", "1000" or two words are usage errors.
int Desired_Count(const QStringList& own) {
    if (own.isEmpty())
        return 0;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString text = own[0].trimmed();
    if (own.size() > 1 || !digits.match(text).hasMatch() || text.toInt() < 1)
        throw Cli_Usage_Exception{QStringLiteral("N must be a number of matches from 1 to 999.")};
    return text.toInt();
}

// "call [N]": as Matches > Call, or Call Some N: events due for automatic
// drawing are drawn first, then the search, the cards and the counts.
int Call_Command(CliContext& c, const QStringList& arguments) {
    const CallArguments a = Split_Pdf_Option(arguments);
    const int desired = Desired_Count(a.own);
    // Only a count needs managed match calling, so a plain "call" is allowed without it.
    if (desired != 0 && !c.dm.Tournament.Manage_Match_Calling()) {
        HandleError(QStringLiteral("Calling some matches needs managed match calling"));
        return Cli_Program_Error;
    }
    return Run_Call(c, [&](LogInfo& log) {
        CountJobRunner runner = CountJobRunner::On(c.err);
        Autodraw_And_Call(desired, c.dm, log, runner, Cli_Card_Printing(c, log, runner, a.pdfFile),
                          QDateTime::currentDateTime());
        return QString();
    });
}

// "call-one EVENT MATCH": as the "Call One Match" dialog's OK.
int Call_One_Command(CliContext& c, const QStringList& arguments) {
    const CallArguments a = Split_Pdf_Option(arguments);
    // own holds exactly two words here, because Check_Call_One_Usage has already refused every
    // other count.
    const MatchFormTexts texts = Desk_Form_Texts(Parse_Match_Arguments(a.own[0], a.own[1]), c.dm.Tables());
    const MatchFormResult form = Check_Desk_Match_Form(texts, c.dm.Tables());
    if (!form.Ok()) {
        HandleError(form.message);
        return Cli_Program_Error;
    }
    const Event_ID_Number event(form.event.value());
    // One time is taken for both the check and the call, so both see the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const Call_One_View view = Call_One_View_Of(c.dm, event, form.coord, now);
    if (!view.okEnabled) {
        HandleError(view.message);
        return Cli_Program_Error;
    }
    return Run_Call(c, [&](LogInfo& log) {
        CountJobRunner runner = CountJobRunner::On(c.err);
        // Call_One's refusal, or "", is passed to Run_Call unchanged.
        return Call_One(c.dm, Cli_Card_Printing(c, log, runner, a.pdfFile), event, form.coord, now);
    });
}

// STAGES: "all", "groups" (the preliminary stage) or "final", or both of the
// last two joined by a comma.
EventStages Parse_Stages(const QString& text) {
    // Words are trimmed and lowercased, so " Groups , FINAL " gives both stages. "all" replaces
    // the whole set, so "groups,all" is all, and an empty text is refused because it splits into
    // one empty word.
    EventStages stages;
    for (const QString& word : text.trimmed().toLower().split(QLatin1Char(','))) {
        if (word.trimmed() == QLatin1String("all"))
            stages = EventStages::All();
        else if (word.trimmed() == QLatin1String("groups"))
            stages.insert(EventStage::PreliminaryStage);
        else if (word.trimmed() == QLatin1String("final"))
            stages.insert(EventStage::FinalStage);
        else
            throw Cli_Usage_Exception{QStringLiteral("STAGES must be all, groups, final or groups,final.")};
    }
    return stages;
}

void Check_Call_Stages_Usage(const QStringList& arguments) {
    const CallArguments a = Split_Pdf_Option(arguments);
    if (a.own.size() != 2)
        throw Cli_Usage_Exception{QStringLiteral("call-stages needs EVENT and STAGES.")};
    // At most nine digits keeps toInt within int range, since 999,999,999 is below 2^31.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(a.own[0].trimmed()).hasMatch())
        throw Cli_Usage_Exception{QStringLiteral("EVENT must be an event ID.")};
    Parse_Stages(a.own[1]);
}

// "call-stages EVENT STAGES": as the "Call Stages" dialog with the event typed
// and its stages picked.
int Call_Stages_Command(CliContext& c, const QStringList& arguments) {
    // This usage check is repeated here, so indexing own[0] and own[1] below depends on no earlier
    // caller.
    Check_Call_Stages_Usage(arguments);
    const CallArguments a = Split_Pdf_Option(arguments);
    const bool managed = c.dm.Tournament.Manage_Match_Calling();
    Call_Stages_Choice choice;
    // Any larger typed ID becomes 999: "12345" is passed on as 999.
    choice.typedEvent = std::min(a.own[0].trimmed().toInt(), 999);
    choice.typedStages = Parse_Stages(a.own[1]);
    Draw_Sheet_Stages_Sequence chosen;
    const std::vector<Stage_Offer> offer = Call_Stages_Offer(c.dm.Event, managed);
    // On success, this check fills chosen, which CallStages then uses.
    if (const QString message = Check_Call_Stages_Choice(c.dm.Event, offer, choice, managed, chosen);
        !message.isEmpty()) {
        HandleError(message);
        return Cli_Program_Error;
    }
    return Run_Call(c, [&](LogInfo& log) {
        CountJobRunner runner = CountJobRunner::On(c.err);
        CallStages(c.dm, log, Cli_Card_Printing(c, log, runner, a.pdfFile), chosen, QDateTime::currentDateTime());
        return QString();
    });
}

void Check_Call_One_Usage(const QStringList& arguments) {
    const CallArguments a = Split_Pdf_Option(arguments);
    if (a.own.size() != 2)
        throw Cli_Usage_Exception{QStringLiteral("call-one needs EVENT and MATCH.")};
    Parse_Match_Arguments(a.own[0], a.own[1]);
}

// FIRST and LAST of print-table-numbers, each as the dialog's field takes it.
std::pair<int, int> Table_Number_Range(const QStringList& arguments) {
    // Each number is checked against First_Table_Number to Last_Table_Number as the dialog field
    // checks it. The message names at most 20 characters of the typed text, and whether FIRST
    // comes after LAST is left to Check_Table_Numbers.
    const CallArguments a = Split_Pdf_Option(arguments);
    if (a.own.size() != 2)
        throw Cli_Usage_Exception{QStringLiteral("print-table-numbers needs FIRST and LAST.")};
    for (const QString& typed : a.own)
        if (const QString message = Integer_Field_Message(typed.trimmed(), First_Table_Number, Last_Table_Number);
            !message.isEmpty())
            throw Cli_Usage_Exception{QStringLiteral("%1: %2.").arg(typed.left(20), message)};
    return {a.own[0].trimmed().toInt(), a.own[1].trimmed().toInt()};
}

// "print-table-numbers FIRST LAST": as Tournament > Print Table Numbers.
int Print_Table_Numbers_Command(CliContext& c, const QStringList& arguments) {
    const auto [first, last] = Table_Number_Range(arguments);
    if (const QString message = Check_Table_Numbers(first, last); !message.isEmpty()) {
        HandleError(message);
        return Cli_Program_Error;
    }
    // The --pdf file is split off again, because Table_Number_Range returns only the two numbers.
    const QString pdfFile = Split_Pdf_Option(arguments).pdfFile;
    return Run_Call(c, [&](LogInfo& log) {
        CountJobRunner runner = CountJobRunner::On(c.err);
        Print_Table_Numbers(first, last, PrintDestination(c.settings.CurrentPrinter(), pdfFile), c.dm, log, runner,
                            RatingService::Address(c.settings));
        return QString();
    });
}

} // namespace

// Each maxArguments counts the two words of --pdf FILE, so "call" takes N plus two. The checkUsage
// lambdas ignore their results and are there only for the usage exceptions they can raise.
std::vector<CliCommand> Call_Commands() {
    return {{.name = QStringLiteral("call"),
             .arguments = QStringLiteral("[N] [--pdf FILE]"),
             .summary = QStringLiteral("draw the events due, then call matches (at most N match cards)"),
             .minArguments = 0,
             .maxArguments = 3,
             .run = Call_Command,
             .checkUsage = [](const QStringList& arguments) { Desired_Count(Split_Pdf_Option(arguments).own); }},
            {.name = QStringLiteral("call-one"),
             .arguments = QStringLiteral("EVENT MATCH [--pdf FILE]"),
             .summary = QStringLiteral("call one match (MATCH: round,match,0 or group,row,column)"),
             .minArguments = 2,
             .maxArguments = 4,
             .run = Call_One_Command,
             .checkUsage = Check_Call_One_Usage},
            {.name = QStringLiteral("call-stages"),
             .arguments = QStringLiteral("EVENT STAGES [--pdf FILE]"),
             .summary = QStringLiteral("call every ready match of an event's stages (all, groups, final)"),
             .minArguments = 2,
             .maxArguments = 4,
             .run = Call_Stages_Command,
             .checkUsage = Check_Call_Stages_Usage},
            {.name = QStringLiteral("print-table-numbers"),
             .arguments = QStringLiteral("FIRST LAST [--pdf FILE]"),
             .summary = QStringLiteral("print the numbers FIRST to LAST (1 to 99) to put on the tables"),
             .minArguments = 2,
             .maxArguments = 4,
             .run = Print_Table_Numbers_Command,
             .checkUsage = [](const QStringList& arguments) { Table_Number_Range(arguments); }}};
}
