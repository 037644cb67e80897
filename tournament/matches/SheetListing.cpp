#include "tournament/matches/SheetListing.h"

#include "Common/Core/EnumerationWords.h"

#include <QJsonArray>
#include <functional>

namespace {

using Events = TVantrelEventTable;

// One part of the sheet: a group or a bracket round.
struct SheetPart {
    QString heading;
    QJsonObject head;
    std::vector<SlotCoordinate> slots;
    std::vector<MatchCoordinate> matches;
    // Bracket rounds interleave: two slots, then their match.
    bool bracket = false;
};

SheetPart Group_Part(const SheetInfo& sheet, int group) {
    SheetPart part;
    part.heading = group == FinalGroup ? QStringLiteral("Final group") : QStringLiteral("Group %1").arg(group);
    part.head = {{QStringLiteral("group"), group}, {QStringLiteral("final"), group == FinalGroup}};
    const int last = sheet.Last_Group_Slot_Value(GroupNumber(group));
    for (int row = 1; row <= last; ++row)
        part.slots.push_back(SlotCoord(GroupNumber(group), Group_Slot_Number(row)));
    for (int row = 1; row < last; ++row)
        for (int col = row + 1; col <= last; ++col)
            part.matches.push_back(MatchCoord(GroupNumber(group), Group_Slot_Number(row), Group_Slot_Number(col)));
    return part;
}

SheetPart Round_Part(int round) {
    SheetPart part;
    part.bracket = true;
    part.heading = QStringLiteral("Round %1").arg(round);
    part.head = {{QStringLiteral("round"), round}};
    for (int m = 1; m <= LastMatch(RoundNumber(round)); ++m) {
        for (int s = 1; s <= 2; ++s)
            part.slots.push_back(SlotCoord(RoundNumber(round), MatchNumber(m), SlotNumber(s)));
        part.matches.push_back(MatchCoord(RoundNumber(round), MatchNumber(m)));
    }
    return part;
}

// The regular groups, the final group, then the bracket's rounds.
std::vector<SheetPart> Sheet_Parts(const Record& event, const SheetInfo& sheet) {
    std::vector<SheetPart> parts;
    for (int g = 1; g <= int(sheet.LastGroup()); ++g)
        parts.push_back(Group_Part(sheet, g));
    if (Events::FirstGroup(event) == FinalGroup)
        parts.push_back(Group_Part(sheet, FinalGroup));
    if (sheet.Has_Bracket())
        for (int r = sheet.FirstRound(); r <= FinalRound; ++r)
            parts.push_back(Round_Part(r));
    return parts;
}

QString Slot_Line(const Event_Match_Reader& reader, const SlotCoordinate& coord) {
    const SlotSquad slot = reader.Get_Slot_Squad(coord);
    QString line = coord.AsString(reader.ID()) + QLatin1Char('\t') + slot.ID_Word() + QLatin1Char('\t') +
                   slot.TeamName();
    if (slot.Place != 0)
        line += QStringLiteral("\tplace ") + slot.PlaceWord();
    return line;
}

QString Match_Line(const Event_Match_Reader& reader, const MatchCoordinate& coord) {
    MatchCardInfo match;
    match.Assign(reader.GetMatchInfo(coord));
    match.E = reader.ID();
    match.Coord = coord;
    QString line = match.CoordWord() + QLatin1Char('\t') + Match_Status_Word(match.Status);
    // A match won by a bye has no score to end its result word.
    if (match.Status == MatchStatus::Finished)
        line += QLatin1Char('\t') + match.ResultWord().trimmed();
    return line;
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
    return QString::number(int(state));
}

QJsonObject Slot_Json(const Event_Match_Reader& reader, const SlotCoordinate& coord) {
    const SlotSquad slot = reader.Get_Slot_Squad(coord);
    QJsonArray players;
    for (const MatchPlayerInfo& player : slot.Players)
        if (player.Present())
            players.append(int(player.ID));
    return {{QStringLiteral("coordinate"), coord.AsString(reader.ID())},
            {QStringLiteral("squad"), int(slot.SquadID)},
            {QStringLiteral("players"), players},
            {QStringLiteral("name"), slot.TeamName()},
            {QStringLiteral("place"), slot.Place == 0 ? QJsonValue() : QJsonValue(int(slot.Place))}};
}

QJsonObject Match_Json(const Event_Match_Reader& reader, const MatchCoordinate& coord) {
    const MatchInfo match = reader.GetMatchInfo(coord);
    const QDateTime printed = Day_Time_From_Stored(match.TimePrinted);
    const RR_Match_Info& stored = reader.Sheet().Match(coord.AsUpper());
    return {{QStringLiteral("coordinate"), Match_Coordinate_Text(reader.ID(), coord)},
            {QStringLiteral("status"), Match_Status_Word(match.Status)},
            {QStringLiteral("winner"), int(match.Winner)},
            {QStringLiteral("default"), Default_Word(match.DefaultStatus)},
            {QStringLiteral("score"), match.Status == MatchStatus::Finished ? stored.ScoreWord() : QString()},
            {QStringLiteral("timePrinted"),
             printed.isValid() ? QJsonValue(printed.toString(Qt::ISODate)) : QJsonValue()}};
}

} // namespace

QString Sheet_Text(const Event_Match_Reader& reader) {
    const Record& event = reader.Event();
    QString text = QStringLiteral("Event %1: %2\nFormat: %3\n")
                       .arg(int(reader.ID()))
                       .arg(Events::EName(event), Event_Format_Word(Events::Format(event)));
    for (const SheetPart& part : Sheet_Parts(event, reader.Sheet())) {
        text += part.heading + QLatin1Char('\n');
        if (part.bracket) {
            for (std::size_t m = 0; m < part.matches.size(); ++m)
                text += Slot_Line(reader, part.slots[2 * m]) + QLatin1Char('\n') +
                        Slot_Line(reader, part.slots[2 * m + 1]) + QLatin1Char('\n') +
                        Match_Line(reader, part.matches[m]) + QLatin1Char('\n');
            continue;
        }
        for (const SlotCoordinate& slot : part.slots)
            text += Slot_Line(reader, slot) + QLatin1Char('\n');
        for (const MatchCoordinate& match : part.matches)
            text += Match_Line(reader, match) + QLatin1Char('\n');
    }
    return text;
}

QJsonObject Sheet_Json(const Event_Match_Reader& reader) {
    const Record& event = reader.Event();
    const SheetInfo& sheet = reader.Sheet();
    QJsonArray groups, rounds;
    for (const SheetPart& part : Sheet_Parts(event, sheet)) {
        QJsonObject object = part.head;
        QJsonArray slots, matches;
        for (const SlotCoordinate& slot : part.slots)
            slots.append(Slot_Json(reader, slot));
        for (const MatchCoordinate& match : part.matches)
            matches.append(Match_Json(reader, match));
        object.insert(QStringLiteral("slots"), slots);
        object.insert(QStringLiteral("matches"), matches);
        (part.bracket ? rounds : groups).append(object);
    }
    return {{QStringLiteral("event"), int(reader.ID())},
            {QStringLiteral("name"), Events::EName(event)},
            {QStringLiteral("format"), Event_Format_Word(Events::Format(event))},
            {QStringLiteral("firstRound"),
             sheet.Has_Bracket() ? QJsonValue(int(sheet.FirstRound())) : QJsonValue()},
            {QStringLiteral("groups"), groups},
            {QStringLiteral("rounds"), rounds}};
}
