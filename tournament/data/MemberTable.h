#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"

// Field names of the table "Member".
namespace MemberField {
inline const QString PlayerID = QStringLiteral("Player ID");
inline const QString SquadID = QStringLiteral("Squad ID");
} // namespace MemberField

// Which players form each squad: one row for a singles squad, two for a pair.
class MemberDictionary : public DataDictionaryInfo {
protected:
    void Add_Fields() override;
    void Add_Indexes() override;
};

// The table "Member". Opened shared, through two cursors.
class TMemberTable : public TableInfo {
public:
    static inline const QString Name = QStringLiteral("Member");
    static constexpr int CurrentVersion = 36;

    TMemberTable();

    static Sparse_Player_ID_Number PlayerID(const Record& member);
    static SquadNumber SquadID(const Record& member);
};
