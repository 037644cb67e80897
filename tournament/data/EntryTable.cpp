#include "tournament/data/EntryTable.h"

#include "tournament/data/StoredValues.h"

#include <algorithm>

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

KeyRange TEntryTable::Event_ID_Range(Event_ID_Number event) {
    return KeyRange::Exactly({int(event)});
}

KeyRange TEntryTable::Squad_ID_Range(SquadNumber squad) {
    return KeyRange::Exactly({int(squad)});
}

std::optional<Record> TEntryTable::Find(SquadNumber squad, Event_ID_Number event, bool& found) const {
    std::optional<Record> entry = FindKey(SquadEventIndex, {int(squad), int(event)});
    found = entry.has_value();
    return entry;
}

Record TEntryTable::Find(SquadNumber squad, Event_ID_Number event) const {
    bool found = false;
    std::optional<Record> entry = Find(squad, event, found);
    VANTREL_ASSERT(found, QStringLiteral("TEntryTable.Find failed"));
    return *entry;
}

bool TEntryTable::Exists(SquadNumber squad, Event_ID_Number event) const {
    bool found = false;
    Find(squad, event, found);
    return found;
}

std::vector<SquadNumber> TEntryTable::Squads_In_Event(Event_ID_Number event) const {
    std::vector<SquadNumber> squads;
    ForEach(EventIndex, Event_ID_Range(event), [&](const Record& entry) {
        squads.push_back(SquadID(entry));
        return true;
    });
    std::sort(squads.begin(), squads.end());
    return squads;
}

std::vector<Event_ID_Number> TEntryTable::Events_Of_Squad(SquadNumber squad) const {
    std::vector<Event_ID_Number> events;
    ForEach(SquadEventIndex, Squad_ID_Range(squad), [&](const Record& entry) {
        events.push_back(EventID(entry));
        return true;
    });
    return events;
}

bool TEntryTable::Squad_Has_Entries(SquadNumber squad) const {
    return FirstRecord(SquadIndex, Squad_ID_Range(squad)).has_value();
}

qint64 TEntryTable::Entry_Count(Event_ID_Number event) const {
    return RecordCount(EventIndex, Event_ID_Range(event));
}

std::optional<SquadNumber> TEntryTable::LastSquadID() const {
    const std::optional<Record> last = LastRecord(SquadIndex);
    if (!last)
        return std::nullopt;
    return SquadID(*last);
}

SquadNumber TEntryTable::UnusedSquadID(const TMemberTable& members) const {
    const std::optional<SquadNumber> lastEntered = LastSquadID();
    const std::optional<SquadNumber> lastMember = members.Last_Squad_ID();
    const std::int64_t largest =
        std::max<std::int64_t>(lastEntered ? int(*lastEntered) : 0, lastMember ? int(*lastMember) : 0);
    if (largest < Highest_Squad_Number)
        return SquadNumber(largest + 1);

    // The top is reached: the lowest number that neither table holds.
    std::vector<std::int32_t> used;
    ForEach(SquadIndex, {}, [&](const Record& entry) {
        used.push_back(SquadID(entry));
        return true;
    });
    for (SquadNumber squad : members.All_Squads())
        used.push_back(squad);
    std::sort(used.begin(), used.end());
    std::int64_t candidate = SquadNumber::First;
    for (std::int32_t squad : used) {
        if (squad > candidate)
            break;
        if (squad == candidate)
            ++candidate;
    }
    VANTREL_ASSERT(candidate <= Highest_Squad_Number, QStringLiteral("TEntryTable.Unused_Squad_ID failed"));
    return SquadNumber(candidate);
}

void TEntryTable::Add(Transaction& transaction, SquadNumber squad, Event_ID_Number event) {
    Record entry = NewRecord();
    entry.SetInt(EntryField::EventID, event);
    entry.SetInt(EntryField::SquadID, squad);
    Post(transaction, entry);
}

void TEntryTable::Update_Event_ID(Transaction& transaction, Event_ID_Number oldID, Event_ID_Number newID) {
    if (oldID == newID)
        return;
    for (Record entry : Records(EventIndex, Event_ID_Range(oldID))) {
        entry.SetInt(EntryField::EventID, newID);
        Post(transaction, entry);
    }
}
