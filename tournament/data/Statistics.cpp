/*
 * Computes the figures of the statistics display by going over the event records, then over the
 * player records, and then turns them into labelled lines. The first pass maps each event ID to
 * its doubles flag, which the player pass uses to classify each player's events. Singles and
 * doubles counts are collected first, and totals are set afterwards. Statistics_Lines pairs each
 * count with its row and column headings and formats the money in the local currency or in US
 * format.
 */
#include "tournament/data/Statistics.h"

#include "Common/Core/FormatSettings.h"
#include "Common/Core/MoneyWords.h"
#include "tournament/data/Eligibility.h"

#include <QHash>

namespace {

// Only Singles or Doubles is increased; Total is set by the caller after the counting.
void Count(Singles_Doubles_Count& count, bool doubles, int amount) {
    (doubles ? count.Doubles : count.Singles) += amount;
}

} // namespace

TournamentStatistics Compute_Tournament_Statistics(const TournamentTables& tables) {
    TournamentStatistics statistics;

    // For an event ID missing from this map, value() returns false, so that event is counted as
    // singles.
    QHash<int, bool> doubles_event;
    for (const Record& event : tables.Event.Records()) {
        const bool doubles = TVantrelEventTable::Doubles(event);
        doubles_event.insert(TVantrelEventTable::ID(event), doubles);
        Count(statistics.Events, doubles, 1);
        // Entries come from each event's stored entry count, not from the entry table.
        Count(statistics.Entries, doubles, TVantrelEventTable::Entries(event));
    }
    statistics.Events.Total = statistics.Events.Singles + statistics.Events.Doubles;
    statistics.Entries.Total = statistics.Entries.Singles + statistics.Entries.Doubles;

    const Money registration_fee = tables.Tournament.RegistrationFee();
    AmountInfo& amounts = statistics.Amounts;
    // Every player adds to Total and pays the registration fee, even one entered in no event.
    for (const Record& player : tables.Player.Records()) {
        const Player_Tournament_ID_Number id(TVantrelPlayerTable::ID(player));
        bool in_singles = false;
        bool in_doubles = false;
        // A player entered in both kinds of event adds to both Singles and Doubles.
        for (Event_ID_Number event : Get_Events_Player_Is_In(id, tables)) {
            if (doubles_event.value(event))
                in_doubles = true;
            else
                in_singles = true;
        }
        statistics.Players.Singles += in_singles ? 1 : 0;
        statistics.Players.Doubles += in_doubles ? 1 : 0;
        ++statistics.Players.Total;

        const USATT_Membership bought = TVantrelPlayerTable::MembershipBought(player);
        // With a registration fee of 10 and event fees of 25, the player adds 35.
        amounts.EntryFees += registration_fee + Calculate_Event_Fees(id, Set_Up_Attributes(player), tables);
        amounts.Adjustments += TVantrelPlayerTable::FeeAdjustment(player);
        amounts.USATT_Share += USATT_Share_Of_Membership_Dues(bought);
        amounts.ClubShare += Club_Share_Of_Membership_Dues(bought);
    }
    return statistics;
}

const QStringList& Count_Column_Headers() {
    static const QStringList headers{QStringLiteral("Counts"), QStringLiteral("Singles"),
                                     QStringLiteral("Doubles"), QStringLiteral("Total")};
    return headers;
}

const QStringList& Count_Row_Headers() {
    static const QStringList headers{QStringLiteral("Events"), QStringLiteral("Players"),
                                     QStringLiteral("Entries")};
    return headers;
}

const QStringList& Money_Column_Headers() {
    static const QStringList headers{QStringLiteral("Fees"), QStringLiteral("Total")};
    return headers;
}

const QStringList& Money_Row_Headers() {
    static const QStringList headers{
        QStringLiteral("Event and registration"), QStringLiteral("Adjustments (+fee, -credit)"),
        QStringLiteral("USATT share of membership"), QStringLiteral("Club share of membership")};
    return headers;
}

std::vector<StatisticsLine> Statistics_Lines(const TournamentStatistics& statistics) {
    std::vector<StatisticsLine> lines;
    // This order must match Count_Row_Headers, which gives each row its label.
    const Singles_Doubles_Count* counts[] = {&statistics.Events, &statistics.Players, &statistics.Entries};
    for (int row = 0; row < 3; ++row) {
        const QString what = Count_Row_Headers()[row].toLower();
        const Singles_Doubles_Count& count = *counts[row];
        // The column heading and the lowercased row heading make labels such as "Singles events".
        lines.push_back(
            {Count_Column_Headers()[1] + QLatin1Char(' ') + what, QString::number(count.Singles)});
        lines.push_back(
            {Count_Column_Headers()[2] + QLatin1Char(' ') + what, QString::number(count.Doubles)});
        lines.push_back({Count_Column_Headers()[3] + QLatin1Char(' ') + what, QString::number(count.Total)});
    }
    const AmountInfo& amounts = statistics.Amounts;
    const QStringList& money = Money_Row_Headers();
    // Fees and adjustments use the local money format; the membership shares use the US format.
    lines.push_back({money[0], Standard_Local_Money_Word(amounts.EntryFees)});
    lines.push_back({money[1], Standard_Local_Money_Word(amounts.Adjustments)});
    lines.push_back({money[2], Money_Word(US_Format_Settings(), amounts.USATT_Share)});
    lines.push_back({money[3], Money_Word(US_Format_Settings(), amounts.ClubShare)});
    return lines;
}

QStringList Format_Statistics(const TournamentStatistics& statistics) {
    QStringList lines;
    for (const StatisticsLine& line : Statistics_Lines(statistics))
        lines.append(line.label + QStringLiteral(": ") + line.value);
    return lines;
}
