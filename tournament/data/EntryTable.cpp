/*
 * Maintains the Entry table, which pairs squads with events, through three indexes: By_Event gives
 * an event's squads, By_Squad gives squad numbers in order, and the unique By_Squad_Event finds
 * one pairing or a squad's events. The lookups wrap the table's range queries in typed results.
 * UnusedSquadID combines this table with the member table to hand out new squad numbers. Add and
 * Update_Event_ID post inside a transaction the caller owns.
 */
#include "tournament/data/EntryTable.h"

#include <algorithm>

TEntryTable::TEntryTable() : TableInfo(Name, Fields(), true) {}

Event_ID_Number TEntryTable::EventID(const Record& entry) {
    return entry.Get(Fields().EventID);
}
SquadNumber TEntryTable::SquadID(const Record& entry) {
    return entry.Get(Fields().SquadID);
}

KeyRange TEntryTable::Event_ID_Range(Event_ID_Number event) {
    return KeyRange::Exactly({int(event)});
}

KeyRange TEntryTable::Squad_ID_Range(SquadNumber squad) {
    return KeyRange::Exactly({int(squad)});
}

std::optional<Record> TEntryTable::Look_Up(SquadNumber squad, Event_ID_Number event) const {
    return FindKey(Fields().By_Squad_Event, {int(squad), int(event)});
}

Record TEntryTable::Find(SquadNumber squad, Event_ID_Number event) const {
    std::optional<Record> entry = Look_Up(squad, event);
    VANTREL_ASSERT(entry.has_value(), QStringLiteral("TEntryTable.Find failed"));
    return *entry;
}

bool TEntryTable::Exists(SquadNumber squad, Event_ID_Number event) const {
    return Look_Up(squad, event).has_value();
}

std::vector<SquadNumber> TEntryTable::Squads_In_Event(Event_ID_Number event) const {
    std::vector<SquadNumber> squads;
    ForEach(Fields().By_Event, Event_ID_Range(event), [&](const Record& entry) {
        squads.push_back(SquadID(entry));
        return true;
    });
    // By_Event keys on the event ID alone, so the index does not order the squads within one
    // event; they are sorted here to keep the promised ascending order.
    std::sort(squads.begin(), squads.end());
    return squads;
}

std::vector<Event_ID_Number> TEntryTable::Events_Of_Squad(SquadNumber squad) const {
    std::vector<Event_ID_Number> events;
    // A range on the squad alone over the (SquadID, EventID) index yields that squad's entries
    // already ordered by event ID, so no sort is needed.
    ForEach(Fields().By_Squad_Event, Squad_ID_Range(squad), [&](const Record& entry) {
        events.push_back(EventID(entry));
        return true;
    });
    return events;
}

bool TEntryTable::Squad_Has_Entries(SquadNumber squad) const {
    return FirstRecord(Fields().By_Squad, Squad_ID_Range(squad)).has_value();
}

qint64 TEntryTable::Entry_Count(Event_ID_Number event) const {
    return RecordCount(Fields().By_Event, Event_ID_Range(event));
}

std::optional<SquadNumber> TEntryTable::LastSquadID() const {
    const std::optional<Record> last = LastRecord(Fields().By_Squad);
    if (!last)
        return std::nullopt;
    return SquadID(*last);
}

SquadNumber TEntryTable::UnusedSquadID(const TMemberTable& members) const {
    const std::optional<SquadNumber> lastEntered = LastSquadID();
    const std::optional<SquadNumber> lastMember = members.Last_Squad_ID();
    // The max is taken in 64 bits so that largest + 1 cannot overflow, and an empty table counts
    // as 0. Example: entries up to squad 7 and members up to squad 9 give 10.
    const std::int64_t largest =
        std::max<std::int64_t>(lastEntered ? int(*lastEntered) : 0, lastMember ? int(*lastMember) : 0);
    if (largest < Highest_Squad_Number)
        return SquadNumber(largest + 1);

    // The top is reached: the lowest number that neither table holds.
    std::vector<std::int32_t> used;
    ForEach(Fields().By_Squad, {}, [&](const Record& entry) {
        used.push_back(SquadID(entry));
        return true;
    });
    for (SquadNumber squad : members.All_Squads())
        used.push_back(squad);
    std::sort(used.begin(), used.end());
    // Walks the sorted numbers and raises the candidate past each one it meets, passing over
    // duplicates below it. With First = 1 and used {1, 1, 2, 4}, the candidate goes 1, 2, 3 and
    // stops at 4, giving 3.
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
    entry.Set(Fields().EventID, event);
    entry.Set(Fields().SquadID, squad);
    Post(transaction, entry);
}

void TEntryTable::Update_Event_ID(Transaction& transaction, Event_ID_Number oldID, Event_ID_Number newID) {
    // Equal IDs return at once, so no entry is rewritten with its own value.
    if (oldID == newID)
        return;
    for (Record entry : Records(Fields().By_Event, Event_ID_Range(oldID))) {
        entry.Set(Fields().EventID, newID);
        Post(transaction, entry);
    }
}
