/*
 * Keeps the memory table of cards out: each card is keyed by type, event and a match coordinate,
 * with group and bracket matches padded to the same eight key fields. Look-ups and deletions pass
 * coord.AsUpper() into Key, matching what AddCard stores, while counts and bulk deletions use key
 * prefixes of card type and event. Fill_Card_Out_Table rebuilds the table from the event sheets,
 * and CheckOverdue walks match cards by print time.
 */
#include "tournament/data/CardOutTable.h"

#include "tournament/data/EventSheets.h"
#include "tournament/data/Squads.h"

namespace {

QVariant Key_Value(int value) {
    return QVariant(qint64(value));
}

} // namespace

Card_Out_Table::Card_Out_Table() : MemoryTableInfo(Name, Fields(), true) {}

// Builds a full By_Card_Coordinate key in the index's field order, padding the fields a match kind
// lacks exactly as AddCard stores them: a group match gets round 2, match 1; a bracket match
// group, row and column 0. The coordinate is used as given, so callers pass it already through
// AsUpper.
QVariantList Card_Out_Table::Key(Match_Card_Type card, Event_ID_Number event, const MatchCoordinate& coord) const {
    const bool bracket = coord.T() == CoordinateType::SE;
    return {Key_Value(int(card)),
            Key_Value(int(event)),
            Key_Value(int(coord.T())),
            Key_Value(bracket ? int(coord.R()) : 2),
            Key_Value(bracket ? int(coord.M()) : 1),
            Key_Value(bracket ? 0 : int(coord.G())),
            Key_Value(bracket ? 0 : int(coord.Row())),
            Key_Value(bracket ? 0 : int(coord.Col()))};
}

void Card_Out_Table::AddCard(Match_Card_Type card, Event_ID_Number event, const MatchCoordinate& coord,
                             const QDateTime& printed) {
    VANTREL_ASSERT(card != Match_Card_Type::DiscardCard, QStringLiteral("Value is DiscardCard in Card_Out_Table.SetCard"));
    const CardOutDictionary& f = Fields();
    // Stores the AsUpper form, the form every look-up hands to Key, so later look-ups find this
    // record.
    const MatchCoordinate upper = coord.AsUpper();
    const bool bracket = upper.T() == CoordinateType::SE;
    Record record = NewRecord();
    record.Set(f.Event, event);
    record.Set(f.CoordType, upper.T());
    record.Set(f.Round, bracket ? upper.R() : RoundNumber(2));
    record.Set(f.Match, bracket ? upper.M() : MatchNumber(1));
    record.Set(f.Group, bracket ? GroupNumber(0) : upper.G());
    record.Set(f.Row, Ext_Group_Slot_Number(bracket ? 0 : int(upper.Row())));
    record.Set(f.Column, Ext_Group_Slot_Number(bracket ? 0 : int(upper.Col())));
    record.Set(f.Card, card);
    record.Set(f.TimePrinted, printed);
    Post(record);
}

void Card_Out_Table::Update_For_Outgoing(Match_Card_Type card, Event_ID_Number event, const MatchCoordinate& coord,
                                         const QDateTime& printed) {
    // A discard deletes the stored default card of the match, and does nothing when none is
    // stored.
    if (card == Match_Card_Type::DiscardCard) {
        if (std::optional<Record> found =
                FindKey(Fields().By_Card_Coordinate, Key(Match_Card_Type::DefaultCard, event, coord.AsUpper())))
            Delete(*found);
        return;
    }
    AddCard(card, event, coord, printed);
}

void Card_Out_Table::Delete_Any_Cards_For_Match(Event_ID_Number event, const MatchCoordinate& coord) {
    for (Match_Card_Type card : {Match_Card_Type::MatchCard, Match_Card_Type::DefaultCard})
        if (std::optional<Record> found = FindKey(Fields().By_Card_Coordinate, Key(card, event, coord.AsUpper())))
            Delete(*found);
}

void Card_Out_Table::Delete_Any_Cards_For_Event(Event_ID_Number event) {
    // Card type and event are the first two index fields, so this prefix spans every match of the
    // event for one card type.
    for (Match_Card_Type card : {Match_Card_Type::MatchCard, Match_Card_Type::DefaultCard})
        DeleteRecords(Fields().By_Card_Coordinate, KeyRange::Exactly({Key_Value(int(card)), Key_Value(int(event))}));
}

int Card_Out_Table::Default_Cards_For_Event(Event_ID_Number event) const {
    return int(RecordCount(Fields().By_Card_Coordinate,
                           KeyRange::Exactly({Key_Value(int(Match_Card_Type::DefaultCard)), Key_Value(int(event))})));
}

void Card_Out_Table::Delete_Default_Cards_For_Event(Event_ID_Number event) {
    DeleteRecords(Fields().By_Card_Coordinate,
                  KeyRange::Exactly({Key_Value(int(Match_Card_Type::DefaultCard)), Key_Value(int(event))}));
}

int Card_Out_Table::Match_Cards_Out() const {
    // A prefix of the card type alone counts match cards across all events.
    return int(RecordCount(Fields().By_Card_Coordinate,
                           KeyRange::Exactly({Key_Value(int(Match_Card_Type::MatchCard))})));
}

std::vector<CardOut> Card_Out_Table::In_Time_Order() const {
    const CardOutDictionary& f = Fields();
    std::vector<CardOut> cards;
    ForEach(f.By_Time_Printed, {}, [&](const Record& record) {
        CardOut card;
        card.Event = record.Get(f.Event);
        // The coordinate is rebuilt only from the fields its kind uses; the padded round 2, match
        // 1 or zeros are dropped.
        if (record.Get(f.CoordType) == CoordinateType::SE)
            card.Coord.SetTo(record.Get(f.Round), record.Get(f.Match));
        else
            card.Coord.SetTo(record.Get(f.Group), Group_Slot_Number(int(record.Get(f.Row))),
                             Group_Slot_Number(int(record.Get(f.Column))));
        card.Card = record.Get(f.Card);
        card.TimePrinted = record.Get(f.TimePrinted);
        cards.push_back(card);
        return true;
    });
    return cards;
}

Card_Out_Table::Overdue_Results Card_Out_Table::CheckOverdue(const QTime& resultOverdue,
                                                             const QDateTime& now) const {
    const CardOutDictionary& f = Fields();
    // Only the time of day of resultOverdue counts, as whole seconds; an invalid time means no
    // wait, so every match card printed by now is overdue.
    const qint64 wait = resultOverdue.isValid() ? resultOverdue.msecsSinceStartOfDay() / 1000 : 0;
    const qint64 latest = now.toSecsSinceEpoch() - wait;
    Overdue_Results results;
    // Match cards come in print order, so the first one not yet overdue ends the walk: no later
    // card can be overdue.
    ForEach(f.By_Card_Time_Printed, KeyRange::Exactly({Key_Value(int(Match_Card_Type::MatchCard))}),
            [&](const Record& record) {
                const QDateTime printed = record.Get(f.TimePrinted);
                if (printed.toSecsSinceEpoch() <= latest) {
                    ++results.overdue;
                    return true;
                }
                // Drops the milliseconds before adding the wait: with a wait of 900 s and now
                // 10:00:00, a card printed 09:40 is counted and one printed 09:50:30.250 gives
                // next 10:05:30. With no such card next stays invalid.
                results.next = printed.addMSecs(-printed.time().msec()).addSecs(wait);
                return false;
            });
    return results;
}

QString Discard_Default_Cards_Message(int count) {
    return QStringLiteral("Please discard the %1 default card%2 for this event")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"));
}

// ---- Rebuilding from the sheets ---------------------------------------------------------

namespace {

// Every match of a sheet in the order the table is rebuilt in: the groups'
// matches, then the bracket's.
std::vector<MatchCoordinate> Every_Match(const Record& event, const SheetInfo& sheet) {
    std::vector<MatchCoordinate> matches;
    // Each pair of slots plays once, row below column: a last slot of 4 yields 1-2, 1-3, 1-4, 2-3,
    // 2-4, 3-4; a last slot of 1 or less yields none.
    for (int g = TVantrelEventTable::FirstGroup(event); g <= int(sheet.LastGroup()); ++g) {
        const int lastSlot = sheet.Last_Group_Slot_Value(GroupNumber(g));
        for (int row = 1; row < lastSlot; ++row)
            for (int col = row + 1; col <= lastSlot; ++col)
                matches.push_back(MatchCoord(GroupNumber(g), Group_Slot_Number(row), Group_Slot_Number(col)));
    }
    // Bracket rounds run from the sheet's first round through round 9, each with LastMatch of that
    // round's matches.
    if (sheet.Has_Bracket())
        for (int r = sheet.FirstRound(); r <= 9; ++r)
            for (int m = 1; m <= LastMatch(RoundNumber(r)); ++m)
                matches.push_back(MatchCoord(RoundNumber(r), MatchNumber(m)));
    return matches;
}

} // namespace

QStringList Fill_Card_Out_Table(const TournamentTables& tables, Card_Out_Table& cardOut) {
    QStringList report;
    // Emptied first, so the result holds only what the sheets show.
    cardOut.Delete_All_Records();
    for (const Record& event : tables.Event.Set_Drawn_But_Not_Finished_Range()) {
        // An event with nothing playing or played and no default cards out holds no cards, so its
        // sheet is not read.
        if (TVantrelEventTable::Playing_Or_Played(event) == 0 && TVantrelEventTable::DefaultsOut(event) == 0)
            continue;
        const Event_ID_Number id = TVantrelEventTable::ID(event);
        std::unique_ptr<SheetInfo> sheet;
        try {
            sheet = Read_Event_Sheet(event);
        } catch (const Damaged_Sheet_Exception& e) {
            report << e.message();
            continue;
        }
        std::vector<MatchCoordinate> repairs;
        for (const MatchCoordinate& coord : Every_Match(event, *sheet)) {
            const RR_Match_Info& match = sheet->Match(coord);
            const QDateTime printed = Day_Time_From_Stored(match.TimePrinted);
            // A playing match with a default card out gets only its match card here and is queued
            // for repair, so the table already matches the sheet as the repair leaves it.
            if (match.Default_Card_Out()) {
                if (match.Status == MatchStatus::Playing) {
                    repairs.push_back(coord);
                    cardOut.AddCard(Match_Card_Type::MatchCard, id, coord, printed);
                } else {
                    cardOut.AddCard(Match_Card_Type::DefaultCard, id, coord, printed);
                }
            } else if (match.Status == MatchStatus::Playing) {
                cardOut.AddCard(Match_Card_Type::MatchCard, id, coord, printed);
            }
        }
        if (repairs.empty())
            continue;
        // Each event's repairs are posted and committed together; events needing none open no
        // transaction.
        Transaction transaction(tables.MainDatabase());
        DrawnEvent drawn(event);
        const SheetContext context = Event_Sheet_Context(event, tables);
        for (const MatchCoordinate& coord : repairs) {
            drawn.Update_Status_For_Card(coord, Match_Card_Type::DiscardCard, {}, 0, true, context);
            report << QStringLiteral("%1: the match had both a match card and a default card out; "
                                     "its default card was withdrawn")
                          .arg(Match_Coordinate_Text(id, coord));
        }
        drawn.Post(transaction, tables.Event);
        transaction.Commit();
    }
    return report;
}
