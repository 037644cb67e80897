#include "cli/CommandTables.h"

#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/desk/CheckIn.h"
#include "tournament/matches/Matches.h"

#include <QRegularExpression>
#include <array>

namespace {

// The words for the dialog's five choices, in its order.
const std::array<QString, Check_In_Choice_Count> Choice_Words{
    QStringLiteral("in"), QStringLiteral("lunch"), QStringLiteral("back"), QStringLiteral("day"),
    QStringLiteral("good")};

struct CheckInArguments {
    QStringList players;
    CheckInChoice choice = CheckInChoice::CheckedIn;
};

// Each player is typed as into the dialog's field: digits only (a few more
// than the field takes, so that a number too large gets the field's message).
// The choice comes last.
CheckInArguments Parse_Check_In_Arguments(const QStringList& arguments) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    CheckInArguments parsed;
    for (const QString& argument : arguments.mid(0, arguments.size() - 1)) {
        const QString player = argument.trimmed();
        if (!digits.match(player).hasMatch())
            throw Cli_Usage_Exception{QStringLiteral("PLAYER must be a player ID.")};
        parsed.players << player;
    }
    const QString word = arguments.last().trimmed().toLower();
    for (int i = 0; i < Check_In_Choice_Count; ++i)
        if (word == Choice_Words[std::size_t(i)]) {
            parsed.choice = CheckInChoice(i);
            return parsed;
        }
    throw Cli_Usage_Exception{QStringLiteral("CHOICE must be one of in, lunch, back, day, good.")};
}

// One player, as one OK of the "Check In or Out" dialog: its own
// transaction, the log line written after the commit and printed; false with
// the dialog's message shown when refused.
bool Check_In_One(CliContext& c, const QString& typed, CheckInChoice choice) {
    std::optional<Record> player;
    if (const QString message = Check_In_Player_Message(typed, c.dm.Player, player); !message.isEmpty()) {
        HandleError(message);
        return false;
    }
    Transaction transaction(c.dm.MainDatabase);
    const CheckInOutcome outcome =
        Check_In_Or_Out(transaction, c.dm.Player, *player, choice, c.dm.Tournament.Registration(),
                        c.dm.Tournament.Manage_Match_Calling());
    if (!outcome.Ok()) {
        HandleError(outcome.message);
        return false;
    }
    transaction.Commit();
    Write_Tournament_Log(c, {outcome.logLine});
    c.out << outcome.logLine << '\n';
    return true;
}

// "checkin": records what each player has done, in the order given, as the
// dialog does one player after another. A refused player does not stop the
// others; the command then exits with 1.
int Check_In(CliContext& c, const QStringList& arguments) {
    const CheckInArguments a = Parse_Check_In_Arguments(arguments);
    bool allDone = true;
    for (const QString& player : a.players)
        allDone = Check_In_One(c, player, a.choice) && allDone;
    return allDone ? Cli_Success : Cli_Program_Error;
}

// "playing": the cards out, as Matches > List Playing writes them to the
// tournament log; the lines written are printed too.
int Playing(CliContext& c, const QStringList&) {
    Cli_Tournament_Log log(c);
    if (!log.OK())
        return Cli_Program_Error;
    List_Matches_Playing(c.dm.Tables(), c.dm.CardOut, log.Log(), QDateTime::currentDateTime());
    for (const QString& line : log.Lines_Written())
        c.out << line << '\n';
    return Cli_Success;
}

} // namespace

std::vector<CliCommand> Desk_Commands() {
    return {{.name = QStringLiteral("playing"),
             .arguments = QString(),
             .summary = QStringLiteral("list the matches playing and the default cards outstanding"),
             .run = Playing},
            {.name = QStringLiteral("checkin"),
             .arguments = QStringLiteral("PLAYER... CHOICE"),
             .summary = QStringLiteral("check players in or out; CHOICE is in, lunch, back, day or good"),
             .minArguments = 2,
             .maxArguments = 1000,
             .run = Check_In,
             .checkUsage = [](const QStringList& arguments) { Parse_Check_In_Arguments(arguments); }}};
}
