#include "tournament/data/MemberTable.h"

#include "tournament/data/StoredValues.h"

using namespace MemberField;

void MemberDictionary::Add_Fields() {
    Add_Integer_Field(PlayerID, 1, 1998);
    Add_Integer_Field(SquadID, 1, 2147483647);
}

void MemberDictionary::Add_Indexes() {
    Add_Duplicates_Index(QStringLiteral("Player ID"), {PlayerID});
    // Within a squad the members come in ascending player-ID order.
    Add_Unique_Index(QStringLiteral("Squad ID"), {SquadID, PlayerID});
}

TMemberTable::TMemberTable() : TableInfo(Name, &Make_Dictionary<MemberDictionary>, false) {}

Sparse_Player_ID_Number TMemberTable::PlayerID(const Record& member) {
    return Stored_Ranged<Sparse_Player_ID_Number>(member, MemberField::PlayerID);
}
SquadNumber TMemberTable::SquadID(const Record& member) {
    return Stored_Ranged<SquadNumber>(member, MemberField::SquadID);
}
