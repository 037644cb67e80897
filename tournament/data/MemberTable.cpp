/*
 * Keeps the rows that tie player IDs to squad numbers, with one row per player for a singles squad
 * and two for a pair. Reads go through the By_Player index or the By_Squad index (squad, then
 * player), using one-part key ranges to select one player's or one squad's rows. Every change is
 * posted inside the caller's transaction. Renumbering players takes two steps in order:
 * Move_Player_IDs and then RenumberMembers.
 */
#include "tournament/data/MemberTable.h"

#include <algorithm>

TMemberTable::TMemberTable() : TableInfo(Name, Fields(), false) {}

Sparse_Player_ID_Number TMemberTable::PlayerID(const Record& member) {
    return member.Get(Fields().PlayerID);
}
SquadNumber TMemberTable::SquadID(const Record& member) {
    return member.Get(Fields().SquadID);
}

KeyRange TMemberTable::Player_ID_Range(Sparse_Player_ID_Number player) {
    // A one-part key, so on By_Squad it selects every row of that squad regardless of player.
    return KeyRange::Exactly({int(player)});
}

KeyRange TMemberTable::Squad_ID_Range(SquadNumber squad) {
    return KeyRange::Exactly({int(squad)});
}

std::optional<SquadNumber> TMemberTable::First_Squad_ID() const {
    // By_Squad sorts by squad first, so the first row carries the smallest squad number and the
    // last row carries the largest.
    const std::optional<Record> first = FirstRecord(Fields().By_Squad);
    if (!first)
        return std::nullopt;
    return SquadID(*first);
}

std::optional<SquadNumber> TMemberTable::Last_Squad_ID() const {
    const std::optional<Record> last = LastRecord(Fields().By_Squad);
    if (!last)
        return std::nullopt;
    return SquadID(*last);
}

bool TMemberTable::Squad_Has_Members(SquadNumber squad) const {
    return FirstRecord(Fields().By_Squad, Squad_ID_Range(squad)).has_value();
}

std::vector<SquadNumber> TMemberTable::Squads_Of_Player(Sparse_Player_ID_Number player) const {
    std::vector<SquadNumber> squads;
    ForEach(Fields().By_Player, Player_ID_Range(player), [&](const Record& member) {
        squads.push_back(SquadID(member));
        return true;
    });
    // By_Player orders rows only by player ID, so the squads are sorted here to return them in
    // ascending order.
    std::sort(squads.begin(), squads.end());
    return squads;
}

std::vector<SquadNumber> TMemberTable::All_Squads() const {
    std::vector<SquadNumber> squads;
    ForEach(Fields().By_Squad, {}, [&](const Record& member) {
        const SquadNumber squad = SquadID(member);
        // Rows arrive in squad order, and a squad's rows are adjacent, so comparing with the last
        // number pushed keeps each squad once.
        if (squads.empty() || squads.back() != squad)
            squads.push_back(squad);
        return true;
    });
    return squads;
}

void TMemberTable::Get_Team_Members(SquadNumber squad, Team_Member_List& team) const {
    // Clearing the list first leaves member 2 empty for a squad of one.
    team = Team_Member_List{};
    int count = 0;
    ForEach(Fields().By_Squad, Squad_ID_Range(squad), [&](const Record& member) {
        // The check comes before the increment, so it fires on a third row.
        VANTREL_ASSERT(count < 2,
                       QStringLiteral("More than two players found in TMemberTable.Get_Team_Members"));
        ++count;
        // Members are numbered 1 and 2 in ascending player ID, which is the order By_Squad gives
        // within a squad.
        team[MemberNumber(count)] = Ext_Player_Tournament_ID_Number(PlayerID(member));
        return true;
    });
    VANTREL_ASSERT(count > 0, QStringLiteral("No players found in TMemberTable.Get_Team_Members"));
}

Team_Member_List TMemberTable::Team_Of(SquadNumber squad) const {
    Team_Member_List team;
    Get_Team_Members(squad, team);
    return team;
}

void TMemberTable::Add(Transaction& transaction, Sparse_Player_ID_Number player, SquadNumber squad) {
    Record member = NewRecord();
    member.Set(Fields().PlayerID, player);
    member.Set(Fields().SquadID, squad);
    Post(transaction, member);
}

void TMemberTable::Delete_Squad(Transaction& transaction, SquadNumber squad) {
    DeleteRecords(transaction, Fields().By_Squad, Squad_ID_Range(squad));
}

void TMemberTable::Update_Player_ID(Transaction& transaction, Sparse_Player_ID_Number oldID, Sparse_Player_ID_Number newID) {
    // Equal IDs return at once, so no rows are rewritten.
    if (oldID == newID)
        return;
    for (Record member : Records(Fields().By_Player, Player_ID_Range(oldID))) {
        member.Set(Fields().PlayerID, newID);
        Post(transaction, member);
    }
}

void TMemberTable::Move_Player_IDs(Transaction& transaction) {
    // The same move as the players': 1 .. 999 become 1000 .. 1998.
    constexpr int Offset = Player_Tournament_ID_Number::Last;
    for (Record member : Records(Fields().By_Player)) {
        const int id = PlayerID(member);
        // Every ID must still lie in the original range, so a second move asserts. For example, 5
        // becomes 1004.
        VANTREL_ASSERT(Player_Tournament_ID_Number::Contains(id),
                       QStringLiteral("Player ID %1 already moved in TMemberTable.Move_Player_IDs").arg(id));
        member.Set(Fields().PlayerID, Sparse_Player_ID_Number(id + Offset));
        Post(transaction, member);
    }
}

void TMemberTable::RenumberMembers(Transaction& transaction, const Player_ID_Translation_List& translation) {
    // Only the moved IDs are selected. Each one indexes the translation directly, for example
    // translation[1004], so Move_Player_IDs must run first.
    const KeyRange moved{{Free_Player_ID_Number::First}, {Free_Player_ID_Number::Last}};
    for (Record member : Records(Fields().By_Player, moved)) {
        member.Set(Fields().PlayerID, Sparse_Player_ID_Number(translation[Free_Player_ID_Number(PlayerID(member))]));
        Post(transaction, member);
    }
}
