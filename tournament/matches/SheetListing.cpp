/*
 * Turns a sheet view into the command-line tool's tab-separated text and an equivalent JSON
 * object. Both walk the groups first and then the bracket rounds, and they use the same per-slot
 * and per-match helpers for every group and round.
 */
#include "tournament/matches/SheetListing.h"

#include <QJsonArray>

namespace {

QString Slot_Line(const SlotView& slot) {
    // The coordinate, ID word and name are always written, even when empty, so the columns keep
    // their positions.
    QString line = slot.CoordWord + QLatin1Char('\t') + slot.IDWord + QLatin1Char('\t') + slot.Name;
    if (!slot.Place.IsNone())
        line += QStringLiteral("\tplace ") + slot.PlaceWord;
    return line + QLatin1Char('\n');
}

QString Match_Line(const MatchView& match) {
    QString line = match.CoordWord + QLatin1Char('\t') + match.StatusWord;
    // Only a finished match gets a result column.
    if (match.Status == MatchStatus::Finished)
        line += QLatin1Char('\t') + match.ResultWord;
    return line + QLatin1Char('\n');
}

QString Default_Word(DefaultState state) {
    switch (state) {
    case DefaultState::NoDefault:
        return QStringLiteral("none");
    case DefaultState::Default_Card_Printed:
        return QStringLiteral("default card printed");
    case DefaultState::Need_To_Retract:
        return QStringLiteral("default card to retract");
    case DefaultState::Defaulted:
        return QStringLiteral("defaulted");
    }
    // A value outside the four known states is written as its number rather than as an empty word.
    return QString::number(int(state));
}

QJsonObject Slot_Json(const SlotView& slot) {
    QJsonArray players;
    for (const int id : slot.PlayerIDs)
        players.append(id);
    return {{QStringLiteral("coordinate"), slot.CoordWord},
            {QStringLiteral("squad"), int(slot.Squad)},
            {QStringLiteral("players"), players},
            {QStringLiteral("name"), slot.Name},
            {QStringLiteral("place"), slot.Place.IsNone() ? QJsonValue() : QJsonValue(int(slot.Place))}};
}

QJsonObject Match_Json(const MatchView& match) {
    return {{QStringLiteral("coordinate"), match.CoordWord},
            {QStringLiteral("status"), match.StatusWord},
            {QStringLiteral("winner"), int(match.Winner)},
            {QStringLiteral("default"), Default_Word(match.DefaultStatus)},
            {QStringLiteral("score"), match.ScoreWord},
            {QStringLiteral("timePrinted"), match.TimePrinted.isValid()
                                                ? QJsonValue(match.TimePrinted.toString(Qt::ISODate))
                                                : QJsonValue()}};
}

// A group's or round's object: its head, then its slots and matches.
QJsonObject Part_Json(QJsonObject part, const QJsonArray& slots, const QJsonArray& matches) {
    // The head passed in (the group number and final flag, or the round number) is taken by value
    // and extended with the two arrays.
    part.insert(QStringLiteral("slots"), slots);
    part.insert(QStringLiteral("matches"), matches);
    return part;
}

} // namespace

QString Sheet_Text(const SheetView& view) {
    QString text =
        QStringLiteral("Event %1: %2\nFormat: %3\n").arg(int(view.Event)).arg(view.Name, view.FormatWord);
    for (const GroupView& group : view.Groups) {
        text += group.Heading + QLatin1Char('\n');
        for (const SlotView& slot : group.Slots)
            text += Slot_Line(slot);
        for (const MatchView& match : group.Matches)
            text += Match_Line(match);
    }
    for (const RoundView& round : view.Rounds) {
        text += round.Heading + QLatin1Char('\n');
        for (const BracketMatchView& match : round.Matches)
            text += Slot_Line(match.Slots[0]) + Slot_Line(match.Slots[1]) + Match_Line(match.Match);
    }
    return text;
}

QJsonObject Sheet_Json(const SheetView& view) {
    QJsonArray groups, rounds;
    for (const GroupView& group : view.Groups) {
        QJsonArray slots, matches;
        for (const SlotView& slot : group.Slots)
            slots.append(Slot_Json(slot));
        for (const MatchView& match : group.Matches)
            matches.append(Match_Json(match));
        // A group's head carries its number and whether it is the final group.
        groups.append(Part_Json({{QStringLiteral("group"), int(group.Number)}, {QStringLiteral("final"), group.Final}},
                                slots, matches));
    }
    for (const RoundView& round : view.Rounds) {
        QJsonArray slots, matches;
        for (const BracketMatchView& match : round.Matches) {
            // A round's slots array holds two entries per match, so match i's slots sit at
            // positions 2i and 2i+1 of the array.
            slots.append(Slot_Json(match.Slots[0]));
            slots.append(Slot_Json(match.Slots[1]));
            matches.append(Match_Json(match.Match));
        }
        rounds.append(Part_Json({{QStringLiteral("round"), int(round.Number)}}, slots, matches));
    }
    return {{QStringLiteral("event"), int(view.Event)},
            {QStringLiteral("name"), view.Name},
            {QStringLiteral("format"), view.FormatWord},
            {QStringLiteral("firstRound"), view.HasBracket ? QJsonValue(int(view.FirstRound)) : QJsonValue()},
            {QStringLiteral("groups"), groups},
            {QStringLiteral("rounds"), rounds}};
}
