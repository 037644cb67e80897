/*
 * Checks and saves the pairs of a doubles event. Pair_Member_Text turns a typed member into a
 * player ID. Pair_Member_Refusal checks that player against the event, the players already
 * standing in it and the partner. Entered_Pairs and Players_Of read the current pairs and their
 * members, which a caller can pass back as the `others` list. Save_Doubles_Pairs compares the
 * entered pairs with the wanted ones inside the caller's transaction: it scratches pairs that are
 * gone, stores the new draw status, adds the new pairs and recomputes what each affected member
 * owes, collecting the log lines along the way.
 */
#include "tournament/registration/DoublesEntry.h"

#include "Common/Core/EnumerationWords.h"
#include "tournament/data/Eligibility.h"
#include "tournament/data/EventTable.h"
#include "tournament/data/PlayerTable.h"
#include "tournament/draw/AddToEvent.h"
#include "tournament/draw/EntryLog.h"
#include "tournament/registration/PlayerEditing.h"

#include <algorithm>

namespace {

using E = TVantrelEventTable;

// Member 1 and member 2 of the squad's team, as player IDs in stored order.
PlayerPair Pair_Of(SquadNumber squad, const TournamentTables& tables) {
    const Team_Member_List team = tables.Member.Team_Of(squad);
    return {int(team[MemberNumber(1)]), int(team[MemberNumber(2)])};
}

// Order does not matter: {5, 9} and {9, 5} are the same pair.
bool Same_Pair(const PlayerPair& a, const PlayerPair& b) {
    return (a[0] == b[0] && a[1] == b[1]) || (a[0] == b[1] && a[1] == b[0]);
}

QString Pair_Name(const PlayerPair& pair, const TournamentTables& tables) {
    return Squad_Log_Name(tables.Player.Find_By_ID(pair[0]), tables.Player.Find_By_ID(pair[1]));
}

} // namespace

// The ID is reset to 0 first, so a blank or refused text always leaves it at 0.
QString Pair_Member_Text(const QString& text, int& id) {
    id = 0;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    if (!ok)
        return QStringLiteral("Value must be an integer");
    // The range comes from Player_Tournament_ID_Number's bounds, and the message names the bound
    // that was crossed.
    if (value < Player_Tournament_ID_Number::First)
        return QStringLiteral("Value must be at least %1").arg(Player_Tournament_ID_Number::First);
    if (value > Player_Tournament_ID_Number::Last)
        return QStringLiteral("Value must be at most %1").arg(Player_Tournament_ID_Number::Last);
    id = value;
    return {};
}

// The checks run in a fixed order, so a player who is both already entered and ineligible gets the
// "already in event" message.
QString Pair_Member_Refusal(int player, std::optional<int> partner, const Record& event,
                            const std::vector<int>& others, const TournamentTables& tables) {
    if (std::find(others.begin(), others.end(), player) != others.end())
        return QStringLiteral("Player is already in event");
    Record record;
    if (!tables.Player.Find_By_ID(player, record))
        return QStringLiteral("There is no player with that ID");
    const PlayerAttributes attributes = Set_Up_Attributes(record);
    std::optional<PlayerAttributes> other;
    Record partnerRecord;
    // A partner ID with no player record is treated as no partner, so the player's eligibility is
    // checked alone.
    if (partner && tables.Player.Find_By_ID(*partner, partnerRecord))
        other = Set_Up_Attributes(partnerRecord);
    const EligibilitySettings settings = Eligibility_Settings_Of(tables.Tournament);
    // Eligibility takes one member and the other, so it is checked both ways: each member must be
    // eligible alongside the other.
    if (!Eligible_For_Event(attributes, other, event, settings) ||
        (other && !Eligible_For_Event(*other, attributes, event, settings)))
        return QStringLiteral("Player or team is not eligible for this event");
    return {};
}

std::vector<PlayerPair> Entered_Pairs(Event_ID_Number event, const TournamentTables& tables) {
    std::vector<PlayerPair> pairs;
    for (const SquadNumber squad : tables.Entry.Squads_In_Event(event))
        pairs.push_back(Pair_Of(squad, tables));
    return pairs;
}

// Flattens the pairs into a list of two IDs per pair, keeping their order.
std::vector<int> Players_Of(const std::vector<PlayerPair>& pairs) {
    std::vector<int> players;
    for (const PlayerPair& pair : pairs)
        players.insert(players.end(), pair.begin(), pair.end());
    return players;
}

DoublesSaveOutcome Save_Doubles_Pairs(Transaction& transaction, const TournamentTables& tables, Event_ID_Number id,
                                      const std::vector<PlayerPair>& pairs, DrawStatus status) {
    DoublesSaveOutcome outcome;
    const QString eventWord = QString::number(int(id));
    const Record before = tables.Event.Find(id);
    // Read from the record before any change; whether the event was drawn decides whether
    // scratched pairs are logged by name.
    const bool drawnBefore = E::Draw(before) == DrawStatus::Drawn;
    outcome.statusChanged = status != E::Draw(before);

    // The pairs still to add; a pair that stays entered is taken off.
    std::vector<PlayerPair> toAdd = pairs;
    std::vector<SquadNumber> scratched;
    for (const SquadNumber squad : tables.Entry.Squads_In_Event(id)) {
        const PlayerPair pair = Pair_Of(squad, tables);
        const auto kept = std::find_if(toAdd.begin(), toAdd.end(),
                                       [&pair](const PlayerPair& other) { return Same_Pair(pair, other); });
        if (kept != toAdd.end()) {
            toAdd.erase(kept);
            continue;
        }
        // Raised while the squads are only being compared, before this function has posted
        // anything.
        if (!E::Squad_Can_Be_Scratched(before, squad))
            throw Registration_Exception(
                QStringLiteral("Team has played in event %1 and cannot be scratched").arg(int(id)));
        scratched.push_back(squad);
        if (drawnBefore)
            outcome.lines << Entry_Log_Line(Pair_Name(pair, tables), {}, {eventWord});
    }
    // The status is posted before the scratches and additions, so the re-read of the draw status
    // below sees the new one.
    if (outcome.statusChanged) {
        Record event = tables.Event.Find(id);
        E::SetDraw(event, status);
        tables.Event.Post(transaction, event);
    }
    // Whose fees change: the members of every pair scratched or added.
    std::vector<int> members;
    // Each scratched pair's members are collected so that their amounts owed are recomputed.
    for (const SquadNumber squad : scratched) {
        const PlayerPair pair = Pair_Of(squad, tables);
        members.insert(members.end(), pair.begin(), pair.end());
        outcome.lines << ScratchSquad(transaction, squad, id, tables);
    }
    // Whether the event is drawn after the status change; this decides whether added pairs are
    // logged by name.
    const bool drawn = E::Draw(tables.Event.Find(id)) == DrawStatus::Drawn;
    for (const PlayerPair& pair : toAdd) {
        Team_Member_List team;
        team[MemberNumber(1)] = Ext_Player_Tournament_ID_Number(pair[0]);
        team[MemberNumber(2)] = Ext_Player_Tournament_ID_Number(pair[1]);
        // The team passes through SortTeam before the squad is looked up or made, and the squad is
        // then added to the event.
        const SquadNumber squad = Make_Sure_Squad_Exists_For_Team(transaction, SortTeam(team), tables);
        const AddResult added = Add_To_Event(transaction, squad, id, tables);
        if (!added.Refusal.isEmpty())
            throw Registration_Exception(added.Refusal);
        const ReceptacleElement& receptacle = added.Receptacle;
        // Counts additions that went to an overflowed receptacle or to a new one.
        if (receptacle.Overflowed || receptacle.IsNew())
            ++outcome.overflowed;
        if (drawn)
            outcome.lines << Entry_Log_Line(Pair_Name(pair, tables), {eventWord + receptacle.Size_Word_If_Overflowed_Or_New()});
        // The lot lines that Add_To_Event returns are appended after the pair's own line.
        outcome.lines << added.Lots;
        members.insert(members.end(), pair.begin(), pair.end());
    }
    // A member of both a scratched and an added pair appears twice and is recomputed twice.
    for (const int member : members)
        Recalculate_Owes(transaction, tables, member);
    // An undrawn event's pairs are not named one by one, but the change is
    // still told; so is a new draw status.
    if (!drawnBefore && !drawn && (!toAdd.empty() || !scratched.empty()))
        outcome.lines << QStringLiteral("Event %1 pairs: %2 added, %3 scratched")
                             .arg(int(id))
                             .arg(toAdd.size())
                             .arg(scratched.size());
    if (outcome.statusChanged)
        outcome.lines << QStringLiteral("Event %1 draw status set to %2").arg(int(id)).arg(Draw_Status_Word(status));
    return outcome;
}
