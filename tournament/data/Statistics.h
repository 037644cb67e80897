#pragma once

#include "Common/Core/Money.h"
#include "tournament/data/Squads.h"

#include <QString>
#include <QStringList>
#include <vector>

// The figures of the "Tournament Statistics" display, computed from the open
// tournament: counts of events, players and entries in singles and doubles,
// and the money taken. Nothing is stored.

// Money totals.
struct AmountInfo {
    Money EntryFees;   // registration fees and event fees
    Money Adjustments; // fee adjustments: positive an extra fee, negative a credit
    Money USATT_Share; // of the dues of memberships bought at the tournament
    Money ClubShare;
};

struct Singles_Doubles_Count {
    int Singles = 0;
    int Doubles = 0;
    int Total = 0;
};

struct TournamentStatistics {
    // Doubles: the events marked doubles; total: all events.
    Singles_Doubles_Count Events;
    // A player counts under singles when entered in any singles event and
    // under doubles when entered in any doubles event, so one player may count
    // in both; the total is every player, entered or not.
    Singles_Doubles_Count Players;
    // The entry counts of the singles and of the doubles events.
    Singles_Doubles_Count Entries;
    AmountInfo Amounts;
};

TournamentStatistics Compute_Tournament_Statistics(const TournamentTables& tables);

// The headings of the two grids of the display.
const QStringList& Count_Column_Headers(); // "Counts", "Singles", "Doubles", "Total"
const QStringList& Count_Row_Headers();    // "Events", "Players", "Entries"
const QStringList& Money_Column_Headers(); // "Fees", "Total"
const QStringList& Money_Row_Headers();    // "Event and registration", ...

// One figure as it is shown: the entry and registration fees and the
// adjustments in the user's currency, the membership shares in dollars with
// cents.
struct StatisticsLine {
    QString label;
    QString value;
};

// Every figure in the order of the display: the counts row by row ("Singles
// events", "Doubles events", "Total events", then players, then entries),
// then the money rows under their headings.
std::vector<StatisticsLine> Statistics_Lines(const TournamentStatistics& statistics);
// The same as "label: value" lines, for printing.
QStringList Format_Statistics(const TournamentStatistics& statistics);
