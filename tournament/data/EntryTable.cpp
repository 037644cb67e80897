#include "tournament/data/EntryTable.h"

#include "tournament/data/StoredValues.h"

using namespace EntryField;

void EntryDictionary::Add_Fields() {
    Add_Integer_Field(EventID, 1, 99);
    Add_Integer_Field(SquadID, 1, 2147483647);
}

void EntryDictionary::Add_Indexes() {
    Add_Duplicates_Index(QStringLiteral("Event ID"), {EventID});
    Add_Duplicates_Index(QStringLiteral("Squad ID"), {SquadID});
    Add_Unique_Index(QStringLiteral("Squad Event"), {SquadID, EventID});
}

TEntryTable::TEntryTable() : TableInfo(Name, &Make_Dictionary<EntryDictionary>, true) {}

Event_ID_Number TEntryTable::EventID(const Record& entry) {
    return Stored_Ranged<Event_ID_Number>(entry, EntryField::EventID);
}
SquadNumber TEntryTable::SquadID(const Record& entry) {
    return Stored_Ranged<SquadNumber>(entry, EntryField::SquadID);
}
