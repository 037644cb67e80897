#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/data/MemberTable.h"

#include <optional>
#include <vector>

// Which squads are entered in which events; a squad at most once per event.
class EntryDictionary : public DataDictionaryInfo {
public:
    const Field<Event_ID_Number> EventID = Integer<Event_ID_Number>(QStringLiteral("Event ID"));
    const Field<SquadNumber> SquadID = Integer<SquadNumber>(QStringLiteral("Squad ID"));

    const Index By_Event = Duplicates_Index(QStringLiteral("Event ID"), {EventID});
    const Index By_Squad = Duplicates_Index(QStringLiteral("Squad ID"), {SquadID});
    const Index By_Squad_Event = Unique_Index(QStringLiteral("Squad Event"), {SquadID, EventID});
};

// The table "Entry". Opened exclusively.
class TEntryTable : public TableInfo {
public:
    static inline const QString Name = QStringLiteral("Entry");
    static constexpr int CurrentVersion = 36;
    // The largest squad number handed out. The top of the field's range stays
    // unused, so that no squad number is ever mistaken for the end of the range.
    static constexpr std::int32_t Highest_Squad_Number = SquadNumber::Last - 1;

    TEntryTable();

    static const EntryDictionary& Fields() { return The_Dictionary<EntryDictionary>(); }

    static Event_ID_Number EventID(const Record& entry);
    static SquadNumber SquadID(const Record& entry);

    // The entries of one event (on By_Event) or of one squad (on By_Squad).
    static KeyRange Event_ID_Range(Event_ID_Number event);
    static KeyRange Squad_ID_Range(SquadNumber squad);

    // The entry of a squad in an event, if there is one.
    std::optional<Record> Look_Up(SquadNumber squad, Event_ID_Number event) const;
    // The same; a missing entry stops with the assertion "TEntryTable.Find failed".
    Record Find(SquadNumber squad, Event_ID_Number event) const;
    bool Exists(SquadNumber squad, Event_ID_Number event) const;

    // The squads entered in an event, and the events a squad is entered in,
    // each in ascending order.
    std::vector<SquadNumber> Squads_In_Event(Event_ID_Number event) const;
    std::vector<Event_ID_Number> Events_Of_Squad(SquadNumber squad) const;
    bool Squad_Has_Entries(SquadNumber squad) const;
    qint64 Entry_Count(Event_ID_Number event) const;

    // The largest squad number with an entry, if any.
    std::optional<SquadNumber> LastSquadID() const;
    // A number for a new squad: one above the largest squad number held in
    // either this table or the member table (a squad's members may outlive
    // its entries for a while, so both count), 1 when both are empty. Once
    // the largest reaches Highest_Squad_Number, the lowest number held by
    // neither table is taken; when there is none, the assertion
    // "TEntryTable.Unused_Squad_ID failed" stops the program.
    SquadNumber UnusedSquadID(const TMemberTable& members) const;

    // The changes below run inside the caller's transaction.
    void Add(Transaction& transaction, SquadNumber squad, Event_ID_Number event);
    // Moves every entry of an event to another event ID; nothing when equal.
    void Update_Event_ID(Transaction& transaction, Event_ID_Number oldID, Event_ID_Number newID);

};
