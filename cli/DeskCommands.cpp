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
    QString player;
    CheckInChoice choice = CheckInChoice::CheckedIn;
};

// The player is typed as into the dialog's field: digits only (a few more
// than the field takes, so that a number too large gets the field's message).
CheckInArguments Parse_Check_In_Arguments(const QStringList& arguments) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    CheckInArguments parsed;
    parsed.player = arguments[0].trimmed();
    if (!digits.match(parsed.player).hasMatch())
        throw Cli_Usage_Exception{QStringLiteral("PLAYER must be a player ID.")};
    const QString word = arguments[1].trimmed().toLower();
    for (int i = 0; i < Check_In_Choice_Count; ++i)
        if (word == Choice_Words[std::size_t(i)]) {
            parsed.choice = CheckInChoice(i);
            return parsed;
        }
    throw Cli_Usage_Exception{QStringLiteral("CHOICE must be one of in, lunch, back, day, good.")};
}

// "checkin": records what the player has done, as the "Check In or Out"
// dialog does; the log line is written after the commit and printed.
int Check_In(CliContext& c, const QStringList& arguments) {
    const CheckInArguments a = Parse_Check_In_Arguments(arguments);
    std::optional<Record> player;
    if (const QString message = Check_In_Player_Message(a.player, c.dm.Player, player); !message.isEmpty()) {
        HandleError(message);
        return Cli_Program_Error;
    }
    Transaction transaction(c.dm.MainDatabase);
    const CheckInOutcome outcome =
        Check_In_Or_Out(transaction, c.dm.Player, *player, a.choice, c.dm.Tournament.Registration(),
                        c.dm.Tournament.Manage_Match_Calling());
    if (!outcome.Ok()) {
        HandleError(outcome.message);
        return Cli_Program_Error;
    }
    transaction.Commit();
    Write_Tournament_Log(c, {outcome.logLine});
    c.out << outcome.logLine << '\n';
    return Cli_Success;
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
             .arguments = QStringLiteral("PLAYER CHOICE"),
             .summary = QStringLiteral("check a player in or out; CHOICE is in, lunch, back, day or good"),
             .minArguments = 2,
             .maxArguments = 2,
             .run = Check_In,
             .checkUsage = [](const QStringList& arguments) { Parse_Check_In_Arguments(arguments); }}};
}
