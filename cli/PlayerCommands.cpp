/*
 * Runs the desk's player commands. add-player first parses its name and options. It then builds a
 * new player record from the tournament's state, province and country, and may fill it from a
 * rating-list entry. The typed name and rating go on top, and the record is saved in one
 * transaction before the saved player is logged and printed. renumber-players renumbers in one
 * transaction, then logs and prints its lines. Parsing is kept apart so the command table's usage
 * check can refuse bad options on its own, and every refusal goes through Refuse.
 */
#include "cli/CommandTables.h"

#include "Common/Core/Messages.h"
#include "Common/Core/Organizations.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/registration/PlayerEditing.h"
#include "tournament/registration/PlayerRenumbering.h"

#include <optional>

namespace {

using P = TVantrelPlayerTable;

// A rating of 0 means none was typed. listId stays empty unless --list-id was given.
struct AddPlayerArguments {
    QString name;
    int rating = 0;
    std::optional<qint64> listId;
};

// A whole number first .. last after the option, else wrong usage.
qint64 Option_Number(const QStringList& arguments, int at, qint64 first, qint64 last) {
    // The option is read first so that both messages can name it. For example, "--rating" as the
    // last argument, or "--rating abc", throws here.
    const QString& option = arguments[at];
    if (at + 1 >= arguments.size())
        throw Cli_Usage_Exception{QStringLiteral("%1 needs a number.").arg(option)};
    bool ok = false;
    const qint64 value = arguments[at + 1].trimmed().toLongLong(&ok);
    if (!ok || value < first || value > last)
        throw Cli_Usage_Exception{QStringLiteral("%1 must be a number from %2 to %3.").arg(option).arg(first).arg(last)};
    return value;
}

// arguments[0] is the name, which minArguments 1 ensures. The rest are read as option and value
// pairs, so the loop steps by two and Option_Number checks that the value exists. A repeated
// option overwrites the earlier value, and an unknown one is quoted cut to 40 characters.
AddPlayerArguments Parse_Add_Player(const QStringList& arguments) {
    AddPlayerArguments parsed;
    parsed.name = arguments[0];
    for (int i = 1; i < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--rating"))
            parsed.rating = int(Option_Number(arguments, i, PlayerEditing::Min_Rating, PlayerEditing::Max_Rating));
        else if (arguments[i] == QLatin1String("--list-id"))
            parsed.listId = Option_Number(arguments, i, FirstOrganizationID(Organization::Korvalis),
                                          LastOrganizationID(Organization::Korvalis));
        else
            throw Cli_Usage_Exception{QStringLiteral("Unknown option %1.").arg(arguments[i].left(40))};
    }
    return parsed;
}

// Shows the message and returns the program-error code, so each failing step is a single return.
int Refuse(const QString& message) {
    HandleError(message);
    return Cli_Program_Error;
}

// "add-player": a new player, typed or copied from the rating list by the
// rating service's ID, through the Players dialog's checks.
int Add_Player(CliContext& c, const QStringList& arguments) {
    using namespace PlayerEditing;
    const AddPlayerArguments a = Parse_Add_Player(arguments);
    TDM& dm = c.dm;
    QString full;
    // On failure AddNew returns no record and leaves its reason in full.
    std::optional<Record> player =
        dm.Player.AddNew(dm.Tournament.State(), dm.Tournament.Province(), dm.Tournament.Country(), full);
    if (!player)
        return Refuse(full);
    if (a.listId) {
        // A closed rating list counts as no entry, so --list-id with no list open gets the same
        // refusal.
        const std::optional<Record> entry = dm.RatingList.IsOpen()
                                                ? dm.RatingList.Find_Source_And_ID(Organization::Korvalis, *a.listId)
                                                : std::nullopt;
        if (!entry)
            return Refuse(QStringLiteral("There is no player with that ID in the rating list"));
        // The copy comes before the name and rating are applied, so a typed name or rating
        // overrides what the list gave.
        if (const QString refusal = Copy_Rating_List_Entry(*player, *entry, CopyMode::Add, 0, {}, dm);
            !refusal.isEmpty())
            return Refuse(refusal);
    }
    QString name;
    // Check_Name checks the typed text and writes the name to store into name. When that is empty
    // and --list-id was given, the list's name stays.
    if (const QString error = Check_Name(a.name, name); !error.isEmpty())
        return Refuse(error);
    // The name typed is the player's, even over the list's spelling.
    if (!name.isEmpty() || !a.listId)
        player->Set(P::Fields().Name, name);
    // 0 is parsing's mark for no rating, so a copied rating stays unless --rating was typed.
    if (a.rating != 0)
        player->Set(P::Fields().Rating, ExtRatingNumber(a.rating));
    // The whole record is checked before the transaction opens, so a refusal here writes nothing.
    if (const QString error = Check_Save(*player, dm); !error.isEmpty())
        return Refuse(error);

    const TournamentTables tables = dm.Tables();
    SaveOutcome outcome;
    try {
        // If Save_Player throws, the transaction ends without Commit and the message is shown.
        // After_Commit and the log run only once the commit has succeeded.
        Transaction transaction(dm.MainDatabase);
        outcome = Save_Player(transaction, *player, std::nullopt, {}, tables, dm.Club);
        transaction.Commit();
    } catch (const Registration_Exception& e) {
        return Refuse(e.message());
    }
    After_Commit(outcome, tables);
    Write_Tournament_Log(c, outcome.lines);
    // The player is read back by the saved ID, so the printed name and ID are the stored ones.
    c.out << P::Name_And_ID(dm.Player.Find_By_ID(outcome.id)) << '\n';
    return Cli_Success;
}

// Parses and discards, so bad usage surfaces as Parse_Add_Player's Cli_Usage_Exception.
void Check_Add_Player_Usage(const QStringList& arguments) {
    Parse_Add_Player(arguments);
}

// "renumber-players": new tournament IDs in name order, in one transaction,
// as the Print Lists dialog's "Renumber players" does.
int Renumber_Players(CliContext& c, const QStringList&) {
    PlayerRenumbering::Outcome outcome;
    try {
        Transaction transaction(c.dm.MainDatabase);
        outcome = PlayerRenumbering::Renumber_Players(transaction, c.dm);
        transaction.Commit();
    } catch (const Registration_Exception& e) {
        return Refuse(e.message());
    }
    const QStringList lines = outcome.Log_Lines();
    Write_Tournament_Log(c, lines);
    for (const QString& line : lines)
        c.out << line << '\n';
    return Cli_Success;
}

} // namespace

// maxArguments 5 fits the name plus both options with their values.
std::vector<CliCommand> Player_Commands() {
    return {
        {.name = QStringLiteral("add-player"),
         .arguments = QStringLiteral("\"SURNAME, GIVEN\" [--rating N] [--list-id ID]"),
         .summary = QStringLiteral("add a new player, typed or copied from the rating list by its ID"),
         .minArguments = 1,
         .maxArguments = 5,
         .run = &Add_Player,
         .checkUsage = &Check_Add_Player_Usage},
        {.name = QStringLiteral("renumber-players"),
         .arguments = QString(),
         .summary = QStringLiteral("give the players new IDs in name order"),
         .run = &Renumber_Players},
    };
}
