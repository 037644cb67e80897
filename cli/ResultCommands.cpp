/*
 * Runs the result and undo desk commands. Both turn EVENT and MATCH into the match form's texts,
 * check them against the tournament as the dialogs do, and read the displayed match. With the
 * tournament log open, each then builds a DeskChange inside one transaction, and Finish either
 * commits it or shows its refusal. result first parses WINNER and SCORE, and the same parsers
 * serve the command table's usage checks.
 */
#include "cli/CommandTables.h"
#include "cli/MatchArguments.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/desk/Results.h"

#include <QRegularExpression>

namespace {

// The match coordinates together with the entry that Store_Result records.
struct ResultArguments {
    MatchFormTexts match;
    ResultEntry entry;
};

// WINNER 1 or 2 (0 only for a double default); SCORE the stored form, one
// signed number per game ("5,-9,8", "-0,5,7,9"), or "default".
ResultArguments Parse_Result_Arguments(const QStringList& arguments) {
    ResultArguments parsed;
    // Indexes 0 to 3 exist because the command takes exactly four arguments.
    parsed.match = Parse_Match_Arguments(arguments[0], arguments[1]);
    const QString winner = arguments[2].trimmed();
    // Only exact text passes after trimming, so "01" or "+1" is refused.
    if (winner != QLatin1String("0") && winner != QLatin1String("1") && winner != QLatin1String("2"))
        throw Cli_Usage_Exception{QStringLiteral("WINNER must be 1 or 2, or 0 for a double default.")};
    parsed.entry.winner = winner.toInt();
    const QString score = arguments[3].trimmed();
    // "default" in any case marks a default and skips the score. This is the only path on which
    // winner 0 survives.
    if (score.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0) {
        parsed.entry.isDefault = true;
        return parsed;
    }
    // Each game is an optional minus sign and one to nine digits, and more than nine games also
    // fails. For example, "5,-9,8" gives three games, while "5,,8" fails on the empty game.
    static const QRegularExpression game(QStringLiteral("^-?[0-9]{1,9}$"));
    const QStringList games = score.split(QLatin1Char(','));
    for (const QString& g : games)
        if (!game.match(g.trimmed()).hasMatch() || games.size() > 9)
            throw Cli_Usage_Exception{QStringLiteral(
                "SCORE must be the games joined by commas, each the loser's points with \"-\" for a game the winner "
                "lost (\"5,-9,8\"), or default.")};
    // This check comes after the score check, so a bad score is reported first. A scored result
    // needs a winner of 1 or 2.
    if (parsed.entry.winner == 0)
        throw Cli_Usage_Exception{QStringLiteral("WINNER 0 is only for a double default.")};
    for (const QString& g : games)
        parsed.entry.scores << g.trimmed();
    return parsed;
}

// The match named as in the dialogs, or the form's message shown (false).
bool Display_Match(CliContext& c, const MatchFormTexts& texts, DeskMatch& displayed) {
    // The texts are built against the tournament's tables, so an event or match that does not
    // exist comes back as the form's message.
    const MatchFormResult form = Check_Desk_Match_Form(Desk_Form_Texts(texts, c.dm.Tables()), c.dm.Tables());
    if (!form.Ok()) {
        HandleError(form.message);
        return false;
    }
    // The event is read only after Ok(), so value() has something to return.
    displayed = Read_Desk_Match(c.dm.Tables(), Event_ID_Number(form.event.value()), form.coord);
    return true;
}

// Commits the change, cleans the cards out and logs, then prints the lines;
// a refusal is shown and changes nothing.
int Finish(CliContext& c, Cli_Tournament_Log& log, Transaction& transaction, const DeskChange& change) {
    // On a refusal the transaction is never committed and ends when the caller returns.
    if (!change.Ok()) {
        HandleError(change.message);
        return Cli_Program_Error;
    }
    // The lines are printed only after the commit call returns.
    Commit_Desk_Change(transaction, c.dm, log.Log(), change);
    for (const QString& line : change.logLines)
        c.out << line << '\n';
    return Cli_Success;
}

// "result": enters the match's result as the "Enter Result" dialog does.
int Result(CliContext& c, const QStringList& arguments) {
    const ResultArguments a = Parse_Result_Arguments(arguments);
    DeskMatch displayed;
    if (!Display_Match(c, a.match, displayed))
        return Cli_Program_Error;
    // The log is opened before the transaction, so a log that cannot be opened stops the command
    // before anything changes.
    Cli_Tournament_Log log(c);
    if (!log.OK())
        return Cli_Program_Error;
    Transaction transaction(c.dm.MainDatabase);
    return Finish(c, log, transaction, Store_Result(transaction, c.dm.Tables(), displayed, a.entry));
}

// "undo": undoes the match's result or card as the "Undo One" dialog does.
int Undo(CliContext& c, const QStringList& arguments) {
    DeskMatch displayed;
    if (!Display_Match(c, Parse_Match_Arguments(arguments[0], arguments[1]), displayed))
        return Cli_Program_Error;
    Cli_Tournament_Log log(c);
    if (!log.OK())
        return Cli_Program_Error;
    Transaction transaction(c.dm.MainDatabase);
    return Finish(c, log, transaction, Undo_Match(transaction, c.dm.Tables(), displayed));
}

} // namespace

std::vector<CliCommand> Result_Commands() {
    return {{.name = QStringLiteral("result"),
             .arguments = QStringLiteral("EVENT MATCH WINNER SCORE"),
             .summary = QStringLiteral("enter a match's result; MATCH as 8,2,0 or 2,1,3, SCORE as 5,-9,8 or default"),
             .minArguments = 4,
             .maxArguments = 4,
             .run = Result,
             .checkUsage = [](const QStringList& arguments) { Parse_Result_Arguments(arguments); }},
            {.name = QStringLiteral("undo"),
             .arguments = QStringLiteral("EVENT MATCH"),
             .summary = QStringLiteral("undo one match's result, match card or default card"),
             .minArguments = 2,
             .maxArguments = 2,
             .run = Undo,
             .checkUsage = [](const QStringList& arguments) { Parse_Match_Arguments(arguments[0], arguments[1]); }}};
}
