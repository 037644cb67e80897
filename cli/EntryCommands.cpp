/*
 * Enters players into events and scratches them from the command line. Both commands read PLAYER
 * and EVENT, and enter also reads an optional --partner, through Parse_Entry_Arguments, which is
 * also each command's usage check. After Look_Up finds both records, a doubles event rebuilds its
 * whole list of pairs and saves it through Save_Pairs. A singles event changes one squad in its
 * own transaction and recalculates what the player owes. A change is committed before its lines go
 * to the tournament log and the first line is printed; every refusal goes through Refuse, which
 * shows the message and exits with Cli_Program_Error.
 */
#include "cli/CommandTables.h"

#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Eligibility.h"
#include "tournament/draw/AddToEvent.h"
#include "tournament/draw/EntryLog.h"
#include "tournament/registration/DoublesEntry.h"

#include <optional>

namespace {

// The only word accepted after PLAYER EVENT, compared exactly, so "--Partner" is an unknown
// option.
const QString Partner_Option = QStringLiteral("--partner");

// A whole number first .. last, else wrong usage naming the argument.
int Number_Argument(const QString& name, const QString& text, int first, int last) {
    // toInt leaves ok false for text that is not a whole number, such as "" or "12a"; the text is
    // trimmed first, so " 7 " reads as 7.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Both bounds are inclusive: with first 1 and last 99, "99" passes and "100" throws "EVENT
    // must be a number from 1 to 99."
    if (!ok || value < first || value > last)
        throw Cli_Usage_Exception{
            QStringLiteral("%1 must be a number from %2 to %3.").arg(name).arg(first).arg(last)};
    return value;
}

// Parse_Entry_Arguments always sets player and event; partner is set only when --partner and its
// ID are given.
struct EntryArguments {
    Player_Tournament_ID_Number player{1};
    Event_ID_Number event{1};
    std::optional<Player_Tournament_ID_Number> partner;
};

// Two shapes are accepted: "12 3" gives player 12 and event 3, and "12 3 --partner 40" also gives
// partner 40. "12 3 --partner" throws "needs a player ID", and "12 3 x" throws "Unknown option".
// The table's minimum of two arguments makes the first two indexes present. A partner equal to the
// player is not refused here.
EntryArguments Parse_Entry_Arguments(const QStringList& arguments) {
    EntryArguments parsed;
    parsed.player = Player_Tournament_ID_Number(
        Number_Argument(QStringLiteral("PLAYER"), arguments[0], Player_Tournament_ID_Number::First,
                        Player_Tournament_ID_Number::Last));
    parsed.event = Event_ID_Number(
        Number_Argument(QStringLiteral("EVENT"), arguments[1], Event_ID_Number::First, Event_ID_Number::Last));
    if (arguments.size() == 2)
        return parsed;
    // Only the first 40 characters of the unknown word go into the message.
    if (arguments[2] != Partner_Option)
        throw Cli_Usage_Exception{QStringLiteral("Unknown option %1.").arg(arguments[2].left(40))};
    if (arguments.size() != 4)
        throw Cli_Usage_Exception{QStringLiteral("--partner needs a player ID.")};
    parsed.partner = Player_Tournament_ID_Number(
        Number_Argument(QStringLiteral("--partner"), arguments[3], Player_Tournament_ID_Number::First,
                        Player_Tournament_ID_Number::Last));
    return parsed;
}

// Running the whole parse as the usage check means bad arguments are refused with the same
// messages before Enter runs.
void Check_Enter_Usage(const QStringList& arguments) {
    Parse_Entry_Arguments(arguments);
}

// The size is checked before parsing, so "12 3 --partner 40" gets the scratch message and not a
// parse of the partner.
void Check_Scratch_Usage(const QStringList& arguments) {
    if (arguments.size() != 2)
        throw Cli_Usage_Exception{QStringLiteral("scratch takes a player and an event.")};
    Parse_Entry_Arguments(arguments);
}

// Finds the player by the By_ID key; the optional is empty when no player has that ID.
std::optional<Record> Find_Player(TDM& dm, Player_Tournament_ID_Number id) {
    return dm.Player.FindKey(TVantrelPlayerTable::Fields().By_ID, {int(id)});
}

// The player and event both exist; the error otherwise.
QString Look_Up(TDM& dm, const EntryArguments& a, std::optional<Record>& player, std::optional<Record>& event) {
    // The player is looked up first, so when both are missing only the player's message is
    // returned, and event is not looked up.
    player = Find_Player(dm, a.player);
    if (!player)
        return QStringLiteral("There is no player with that ID");
    event = dm.Event.Look_Up(a.event);
    if (!event)
        return QStringLiteral("There is no event with that ID");
    return {};
}

int Refuse(const QString& message) {
    HandleError(message);
    return Cli_Program_Error;
}

// A doubles event's pairs become `pairs`, as the Doubles Events dialog saves
// them; its log lines are the dialog's, and the first is also printed.
int Save_Pairs(CliContext& c, const Record& event, const std::vector<PlayerPair>& pairs) {
    // The whole new list of pairs is saved in one transaction, and the commit does not depend on
    // the outcome. The pairs are checked before this: Enter_Pair checks the new pair, and Scratch
    // only removes pairs.
    Transaction transaction(c.dm.MainDatabase);
    const DoublesSaveOutcome outcome =
        Save_Doubles_Pairs(transaction, c.dm.Tables(), TVantrelEventTable::ID(event), pairs, TVantrelEventTable::Draw(event));
    transaction.Commit();
    Write_Tournament_Log(c, outcome.lines);
    if (!outcome.lines.isEmpty())
        c.out << outcome.lines.first() << '\n';
    // Overflow_Message is passed true and the outcome's overflow, and its note is printed after
    // the first log line.
    if (const QString message = Overflow_Message(true, outcome.overflowed); !message.isEmpty())
        c.out << message << '\n';
    return Cli_Success;
}

// "enter --partner": the pair, checked member by member as the Doubles
// Events dialog checks its cells, joins the event's pairs.
int Enter_Pair(CliContext& c, const EntryArguments& a, const Record& event) {
    const TournamentTables tables = c.dm.Tables();
    // The event's current pairs, to which the new pair is added only after both members pass.
    std::vector<PlayerPair> pairs = Entered_Pairs(a.event, tables);
    const PlayerPair pair{int(a.player), int(*a.partner)};
    // Each member is checked against the other. With an existing pair (5,6) and a new pair
    // (12,40), m=0 checks 12 with partner 40 and others {5,6,40}, and m=1 checks 40 with partner
    // 12 and others {5,6,12}.
    for (int m = 0; m < 2; ++m) {
        // others is rebuilt on each pass, so it holds the other member of the new pair and never
        // the member being checked.
        std::vector<int> others = Players_Of(pairs);
        others.push_back(pair[std::size_t(1 - m)]);
        if (const QString error = Pair_Member_Refusal(pair[std::size_t(m)], pair[std::size_t(1 - m)], event, others, tables);
            !error.isEmpty())
            return Refuse(error);
    }
    pairs.push_back(pair);
    return Save_Pairs(c, event, pairs);
}

// "enter": a player (a pair with --partner) into an event, placed on its
// sheet when the event is drawn.
int Enter(CliContext& c, const QStringList& arguments) {
    const EntryArguments a = Parse_Entry_Arguments(arguments);
    std::optional<Record> player, event;
    if (const QString error = Look_Up(c.dm, a, player, event); !error.isEmpty())
        return Refuse(error);
    // The event's doubles flag decides the path: a doubles event needs --partner, and a singles
    // event refuses it.
    const bool doubles = TVantrelEventTable::Doubles(*event);
    if (doubles && !a.partner)
        return Refuse(Team_Needs_Two_Players);
    if (!doubles && a.partner)
        return Refuse(QStringLiteral("Event %1 is not a doubles event").arg(int(a.event)));
    if (doubles)
        return Enter_Pair(c, a, *event);

    const TournamentTables tables = c.dm.Tables();
    // Determine_If_In_Event gives the player's squad in the event, so any value means the player
    // is already entered.
    if (Determine_If_In_Event(a.player, a.event, tables))
        return Refuse(QStringLiteral("Player is already in event"));
    if (!Eligible_For_Event(Set_Up_Attributes(*player), std::nullopt, *event, Eligibility_Settings_Of(c.dm.Tournament)))
        return Refuse(QStringLiteral("Player is not eligible for event %1").arg(int(a.event)));

    // Making the squad, adding it to the event and recalculating owes share one transaction. A
    // refusal from Add_To_Event returns before Commit.
    Transaction transaction(c.dm.MainDatabase);
    const SquadNumber squad = Make_Sure_Squad_Exists_For_Player(transaction, a.player, tables);
    const AddResult result = Add_To_Event(transaction, squad, a.event, tables);
    if (!result.Refusal.isEmpty())
        return Refuse(result.Refusal);
    Recalculate_Owes(transaction, tables, int(a.player));
    transaction.Commit();

    const ReceptacleElement& receptacle = result.Receptacle;
    // The log line names the player's squad and the event number, with a size word added when the
    // event's receptacle overflowed or is new; the lots from the add follow it.
    QStringList lines{Entry_Log_Line(Squad_Log_Name(*player),
                                     {QString::number(int(a.event)) + receptacle.Size_Word_If_Overflowed_Or_New()})};
    lines << result.Lots;
    Write_Tournament_Log(c, lines);
    c.out << lines.first() << '\n';
    // The overflow note is asked for a count of 1 when the receptacle overflowed or is new, and 0
    // otherwise.
    if (const QString message = Overflow_Message(false, receptacle.Overflowed || receptacle.IsNew() ? 1 : 0);
        !message.isEmpty())
        c.out << message << '\n';
    return Cli_Success;
}

// "scratch": withdraws the player's squad from the event, unless it has
// played; a pair leaves a doubles event as the Doubles Events dialog takes it
// out.
int Scratch(CliContext& c, const QStringList& arguments) {
    const EntryArguments a = Parse_Entry_Arguments(arguments);
    std::optional<Record> player, event;
    if (const QString error = Look_Up(c.dm, a, player, event); !error.isEmpty())
        return Refuse(error);
    const TournamentTables tables = c.dm.Tables();
    // The squad found here is needed only on the singles path; on the doubles path it only proves
    // that the player is entered.
    const std::optional<SquadNumber> squad = Determine_If_In_Event(a.player, a.event, tables);
    if (!squad)
        return Refuse(QStringLiteral("Player is not in event %1").arg(int(a.event)));
    // The played check below applies only to singles events; this path goes straight to
    // Save_Pairs.
    if (TVantrelEventTable::Doubles(*event)) {
        std::vector<PlayerPair> pairs = Entered_Pairs(a.event, tables);
        // Every pair holding the player is removed, whichever member the player is.
        std::erase_if(pairs, [&a](const PlayerPair& pair) { return pair[0] == int(a.player) || pair[1] == int(a.player); });
        return Save_Pairs(c, *event, pairs);
    }
    if (!TVantrelEventTable::Squad_Can_Be_Scratched(*event, *squad))
        return Refuse(QStringLiteral("Player has played in event %1 and cannot be scratched").arg(int(a.event)));

    Transaction transaction(c.dm.MainDatabase);
    // ScratchSquad returns the lot lines, which are logged after the entry line.
    const QStringList lots = ScratchSquad(transaction, *squad, a.event, tables);
    Recalculate_Owes(transaction, tables, int(a.player));
    transaction.Commit();

    // The event number goes in the third list, the scratched one, and the entered list is empty.
    QStringList lines{Entry_Log_Line(Squad_Log_Name(*player), {}, {QString::number(int(a.event))})};
    lines << lots;
    Write_Tournament_Log(c, lines);
    c.out << lines.first() << '\n';
    return Cli_Success;
}

} // namespace

// enter and scratch, listed in this order by --help.
std::vector<CliCommand> Entry_Commands() {
    return {
        {.name = QStringLiteral("enter"),
         .arguments = QStringLiteral("PLAYER EVENT [--partner PLAYER]"),
         .summary = QStringLiteral("enter a player (a pair in a doubles event), also into a drawn event"),
         .minArguments = 2,
         .maxArguments = 4,
         .run = &Enter,
         .checkUsage = &Check_Enter_Usage},
        {.name = QStringLiteral("scratch"),
         .arguments = QStringLiteral("PLAYER EVENT"),
         .summary = QStringLiteral("withdraw a player's entry (a pair's in doubles) that has not played"),
         .minArguments = 2,
         .maxArguments = 2,
         .run = &Scratch,
         .checkUsage = &Check_Scratch_Usage},
    };
}
