#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"

// Field names of the table "Entry".
namespace EntryField {
inline const QString EventID = QStringLiteral("Event ID");
inline const QString SquadID = QStringLiteral("Squad ID");
} // namespace EntryField

// Which squads are entered in which events; a squad at most once per event.
class EntryDictionary : public DataDictionaryInfo {
protected:
    void Add_Fields() override;
    void Add_Indexes() override;
};

// The table "Entry". Opened exclusively.
class TEntryTable : public TableInfo {
public:
    static inline const QString Name = QStringLiteral("Entry");
    static constexpr int CurrentVersion = 36;

    TEntryTable();

    static Event_ID_Number EventID(const Record& entry);
    static SquadNumber SquadID(const Record& entry);
};
