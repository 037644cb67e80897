#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/sheets/Coordinates.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

struct TournamentTables;

// The cards that are out: one row per match card of a match being played and
// per default card not yet settled. A memory table, rebuilt from the sheets at
// every start and after every rollback, so it always agrees with them.
class CardOutDictionary : public DataDictionaryInfo {
public:
    const Field<Event_ID_Number> Event = Integer<Event_ID_Number>(QStringLiteral("Event"));
    const Field<CoordinateType> CoordType = Integer<CoordinateType>(QStringLiteral("Coord Type"));
    // A group match stores round 2, match 1; a bracket match group 0, row and column 0.
    const Field<RoundNumber> Round = Integer<RoundNumber>(QStringLiteral("Round"));
    const Field<MatchNumber> Match = Integer<MatchNumber>(QStringLiteral("Match"));
    const Field<GroupNumber> Group = Integer<GroupNumber>(QStringLiteral("Group"));
    const Field<Ext_Group_Slot_Number> Row = Integer<Ext_Group_Slot_Number>(QStringLiteral("Row"));
    const Field<Ext_Group_Slot_Number> Column = Integer<Ext_Group_Slot_Number>(QStringLiteral("Column"));
    const Field<Match_Card_Type> Card = Integer<Match_Card_Type>(QStringLiteral("Card"));
    const Field<QDateTime> TimePrinted = Date_Time(QStringLiteral("Time Printed"));

    const Index By_Card_Coordinate = Unique_Index(QStringLiteral("Card Coordinate"),
                                                  {Card, Event, CoordType, Round, Match, Group, Row, Column});
    const Index By_Time_Printed = Duplicates_Index(QStringLiteral("Time Printed"), {TimePrinted});
    const Index By_Card_Time_Printed = Duplicates_Index(QStringLiteral("Card Time Printed"), {Card, TimePrinted});
};

// One card out.
struct CardOut {
    Event_ID_Number Event;
    MatchCoordinate Coord;
    Match_Card_Type Card = Match_Card_Type::MatchCard;
    QDateTime TimePrinted;
};

class Card_Out_Table : public MemoryTableInfo {
public:
    static inline const QString Name = QStringLiteral("###CardOut");
    Card_Out_Table();

    static const CardOutDictionary& Fields() { return The_Dictionary<CardOutDictionary>(); }

    // A match card or a default card; a discard card is never stored
    // ("Value is DiscardCard in Card_Out_Table.SetCard").
    void AddCard(Match_Card_Type card, Event_ID_Number event, const MatchCoordinate& coord, const QDateTime& printed);
    // A card leaves the printer: a discard card settles the match's default
    // card, any other is added.
    void Update_For_Outgoing(Match_Card_Type card, Event_ID_Number event, const MatchCoordinate& coord,
                             const QDateTime& printed);
    void Delete_Any_Cards_For_Match(Event_ID_Number event, const MatchCoordinate& coord);
    // Both cards of every match of the event.
    void Delete_Any_Cards_For_Event(Event_ID_Number event);
    int Default_Cards_For_Event(Event_ID_Number event) const;
    void Delete_Default_Cards_For_Event(Event_ID_Number event);
    int Match_Cards_Out() const;
    // Every card, earliest printed first.
    std::vector<CardOut> In_Time_Order() const;

    // The results overdue now: the match cards printed at least resultOverdue
    // ago, and when the next one falls overdue (invalid when no other card is
    // out). Moments count in whole seconds.
    struct Overdue_Results {
        int overdue = 0;
        QDateTime next;
    };
    Overdue_Results CheckOverdue(const QTime& resultOverdue, const QDateTime& now) const;

private:
    QVariantList Key(Match_Card_Type card, Event_ID_Number event, const MatchCoordinate& coord) const;
};

// "Please discard the 2 default cards for this event".
QString Discard_Default_Cards_Message(int count);

// Rebuilds the table from the sheets: every event that has cards out or
// played and is not finished, its group matches then its bracket matches. A
// match holding both a default card and a match card (which the program never
// makes) keeps its match card and loses its default state; the repair is
// stored in its own transaction and reported in the lines returned, for the
// log. A damaged sheet is skipped and reported the same way.
QStringList Fill_Card_Out_Table(const TournamentTables& tables, Card_Out_Table& cardOut);
