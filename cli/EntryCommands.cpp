#include "cli/CommandTables.h"

#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Eligibility.h"
#include "tournament/draw/AddToEvent.h"

#include <optional>

namespace {

const QString Partner_Option = QStringLiteral("--partner");

// A whole number first .. last, else wrong usage naming the argument.
int Number_Argument(const QString& name, const QString& text, int first, int last) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < first || value > last)
        throw Cli_Usage_Exception{
            QStringLiteral("%1 must be a number from %2 to %3.").arg(name).arg(first).arg(last)};
    return value;
}

struct EntryArguments {
    Player_Tournament_ID_Number player{1};
    Event_ID_Number event{1};
    std::optional<Player_Tournament_ID_Number> partner;
};

EntryArguments Parse_Entry_Arguments(const QStringList& arguments) {
    EntryArguments parsed;
    parsed.player = Player_Tournament_ID_Number(
        Number_Argument(QStringLiteral("PLAYER"), arguments[0], Player_Tournament_ID_Number::First,
                        Player_Tournament_ID_Number::Last));
    parsed.event = Event_ID_Number(
        Number_Argument(QStringLiteral("EVENT"), arguments[1], Event_ID_Number::First, Event_ID_Number::Last));
    if (arguments.size() == 2)
        return parsed;
    if (arguments[2] != Partner_Option)
        throw Cli_Usage_Exception{QStringLiteral("Unknown option %1.").arg(arguments[2].left(40))};
    if (arguments.size() != 4)
        throw Cli_Usage_Exception{QStringLiteral("--partner needs a player ID.")};
    parsed.partner = Player_Tournament_ID_Number(
        Number_Argument(QStringLiteral("--partner"), arguments[3], Player_Tournament_ID_Number::First,
                        Player_Tournament_ID_Number::Last));
    return parsed;
}

void Check_Enter_Usage(const QStringList& arguments) {
    Parse_Entry_Arguments(arguments);
}

void Check_Scratch_Usage(const QStringList& arguments) {
    if (arguments.size() != 2)
        throw Cli_Usage_Exception{QStringLiteral("scratch takes a player and an event.")};
    Parse_Entry_Arguments(arguments);
}

std::optional<Record> Find_Player(TDM& dm, Player_Tournament_ID_Number id) {
    return dm.Player.FindKey(TVantrelPlayerTable::Fields().By_ID, {int(id)});
}

// "Lee, Ann, (1)" or "Lee, Ann, (1) & Kim, Bo, (2)".
QString Team_Words(const Record& player, const std::optional<Record>& partner) {
    QString words = TVantrelPlayerTable::Name_And_ID(player);
    if (partner)
        words += QStringLiteral(" & ") + TVantrelPlayerTable::Name_And_ID(*partner);
    return words;
}

// The squad's players (one, or two for a pair).
std::vector<Player_Tournament_ID_Number> Squad_Players(TDM& dm, SquadNumber squad) {
    std::vector<Player_Tournament_ID_Number> players;
    const Team_Member_List team = dm.Member.Team_Of(squad);
    for (int m = 1; m <= 2; ++m)
        if (const int id = int(team[MemberNumber(m)]); id != 0)
            players.push_back(Player_Tournament_ID_Number(id));
    return players;
}

// The player and event both exist; the error otherwise.
QString Look_Up(TDM& dm, const EntryArguments& a, std::optional<Record>& player, std::optional<Record>& event) {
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

// Why the player (with the partner) cannot enter the event; "" when they can.
QString Entry_Refusal(TDM& dm, const EntryArguments& a, const Record& player, const std::optional<Record>& partner,
                      const Record& event) {
    const bool doubles = TVantrelEventTable::Doubles(event);
    if (doubles && !partner)
        return QStringLiteral("A team must have two players");
    if (!doubles && partner)
        return QStringLiteral("Event %1 is not a doubles event").arg(int(a.event));
    if (partner && a.partner == a.player)
        return QStringLiteral("Player is already in event");
    const TournamentTables tables = dm.Tables();
    for (const std::optional<Player_Tournament_ID_Number>& id : {std::optional(a.player), a.partner})
        if (id && Determine_If_In_Event(*id, a.event, tables))
            return QStringLiteral("Player is already in event");
    const EligibilitySettings settings = Eligibility_Settings_Of(dm.Tournament);
    if (!partner)
        return Eligible_For_Event(Set_Up_Attributes(player), std::nullopt, event, settings)
                   ? QString()
                   : QStringLiteral("Player is not eligible for event %1").arg(int(a.event));
    const PlayerAttributes first = Set_Up_Attributes(player), second = Set_Up_Attributes(*partner);
    if (!Eligible_For_Event(first, second, event, settings) || !Eligible_For_Event(second, first, event, settings))
        return QStringLiteral("Player or team is not eligible for this event");
    return {};
}

// "enter": a player (a pair with --partner) into an event, placed on its
// sheet when the event is drawn.
int Enter(CliContext& c, const QStringList& arguments) {
    const EntryArguments a = Parse_Entry_Arguments(arguments);
    std::optional<Record> player, event, partner;
    if (const QString error = Look_Up(c.dm, a, player, event); !error.isEmpty())
        return Refuse(error);
    if (a.partner) {
        partner = Find_Player(c.dm, *a.partner);
        if (!partner)
            return Refuse(QStringLiteral("There is no player with that ID"));
    }
    if (const QString error = Entry_Refusal(c.dm, a, *player, partner, *event); !error.isEmpty())
        return Refuse(error);

    const TournamentTables tables = c.dm.Tables();
    Transaction transaction(c.dm.MainDatabase);
    SquadNumber squad(1);
    if (partner) {
        Team_Member_List team;
        team[MemberNumber(1)] = Ext_Player_Tournament_ID_Number(int(a.player));
        team[MemberNumber(2)] = Ext_Player_Tournament_ID_Number(int(*a.partner));
        squad = Make_Sure_Squad_Exists_For_Team(transaction, SortTeam(team), tables);
    } else {
        squad = Make_Sure_Squad_Exists_For_Player(transaction, a.player, tables);
    }
    const AddResult result = Add_To_Event(transaction, squad, a.event, tables);
    if (!result.Refusal.isEmpty())
        return Refuse(result.Refusal);
    Recalculate_Owes(transaction, c.dm.Tables(), int(a.player));
    if (a.partner)
        Recalculate_Owes(transaction, c.dm.Tables(), int(*a.partner));
    transaction.Commit();

    const ReceptacleElement& receptacle = result.Receptacle;
    QStringList lines{Team_Words(*player, partner) + QStringLiteral(". Add: ") + QString::number(int(a.event)) +
                      receptacle.Size_Word_If_Overflowed_Or_New()};
    lines << result.Lots;
    Write_Tournament_Log(c, lines);
    c.out << lines.first() << '\n';
    if (receptacle.Overflowed || receptacle.IsNew())
        c.out << (partner ? QStringLiteral("Team") : QStringLiteral("Player"))
              << " added to group that overflowed or is new. See log window for details.\n";
    return Cli_Success;
}

// "scratch": withdraws the player's squad from the event, unless it has played.
int Scratch(CliContext& c, const QStringList& arguments) {
    const EntryArguments a = Parse_Entry_Arguments(arguments);
    std::optional<Record> player, event;
    if (const QString error = Look_Up(c.dm, a, player, event); !error.isEmpty())
        return Refuse(error);
    const TournamentTables tables = c.dm.Tables();
    const std::optional<SquadNumber> squad = Determine_If_In_Event(a.player, a.event, tables);
    if (!squad)
        return Refuse(QStringLiteral("Player is not in event %1").arg(int(a.event)));
    if (!TVantrelEventTable::Squad_Can_Be_Scratched(*event, *squad))
        return Refuse(QStringLiteral("Player has played in event %1 and cannot be scratched").arg(int(a.event)));
    const std::optional<Record> partner = Check_For_Partner(a.player, a.event, tables);
    const std::vector<Player_Tournament_ID_Number> members = Squad_Players(c.dm, *squad);

    Transaction transaction(c.dm.MainDatabase);
    const QStringList lots = ScratchSquad(transaction, *squad, a.event, tables);
    for (const Player_Tournament_ID_Number id : members)
        Recalculate_Owes(transaction, c.dm.Tables(), int(id));
    transaction.Commit();

    QStringList lines{Team_Words(*player, partner) + QStringLiteral(". Scratch: ") + QString::number(int(a.event))};
    lines << lots;
    Write_Tournament_Log(c, lines);
    c.out << lines.first() << '\n';
    return Cli_Success;
}

} // namespace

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
