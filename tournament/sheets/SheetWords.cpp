/*
 * Turns coordinates, group and round numbers, seeds, playing states and stage sets into the fixed
 * English words that the sheets print. Each function maps its arguments straight to a QString and
 * keeps no state. MatchDescription and Group_Name_For_Draw_Sheets both go through
 * Group_Description, so a group is named alike on cards and on sheets.
 */
#include "tournament/sheets/SheetWords.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/NumberWords.h"

namespace {

// "Final Group", "Only Group" or "Group 3".
QString Group_Description(GroupNumber group, EventFormat format) {
    // The final group is checked first, so it is never named "Only Group", even in a round-robin
    // event.
    if (group == FinalGroup)
        return QStringLiteral("Final Group");
    // Only group 1 of a pure round-robin event is "Only Group"; group 1 of a two-stage event stays
    // "Group 1".
    if (group == 1 && format == EventFormat::PureRR)
        return QStringLiteral("Only Group");
    return QStringLiteral("Group %1").arg(int(group));
}

} // namespace

QString MatchDescription(const MatchCoordinate& coord, EventFormat format, ExtRoundNumber firstRound) {
    switch (coord.T()) {
    case CoordinateType::RR:
        return Group_Description(coord.G(), format);
    case CoordinateType::SE:
        switch (coord.R().value()) {
        case 7:
            return QStringLiteral("Quarterfinal");
        case 8:
            return QStringLiteral("Semifinal");
        case 9:
            return QStringLiteral("Final");
        default:
            // Rounds other than the last three are counted from the event's first round: first
            // round 5 and round 6 give OrdinalWord(2) followed by " Round".
            return OrdinalWord(coord.R().value() - firstRound.value() + 1) + QStringLiteral(" Round");
        }
    }
    // Reached only when the coordinate's type is neither RR nor SE, since both of those cases
    // return.
    throw Unknown_Coord_Type_Exception(QStringLiteral("MatchDescription"));
}

QString Group_Name_For_Draw_Sheets(GroupNumber group, EventFormat format) {
    const QString description = Group_Description(group, format);
    // The group number is added only to the two names that do not already contain it.
    if (group == FinalGroup || (group == 1 && format == EventFormat::PureRR))
        return description + QStringLiteral(" (G%1)").arg(int(group));
    return description;
}

QString Group_Heading(GroupNumber group) {
    return group == FinalGroup ? QStringLiteral("Final group") : QStringLiteral("Group %1").arg(int(group));
}

QString Round_Heading(RoundNumber round) {
    return QStringLiteral("Round %1").arg(int(round));
}

QString SeedWord(int seed) {
    return seed == 0 ? QString() : QStringLiteral("#%1").arg(seed);
}

QString Public_Playing_Word(bool playing) {
    return playing ? QStringLiteral("playing") : QString();
}

QString Staff_Playing_Word(bool playing) {
    return playing ? QStringLiteral("playing") : QStringLiteral("printed");
}

QString Matches_Won_Lost_String(bool always, int won, int lost) {
    // With always false, 0 and 0 give an empty word, so a squad with no decided match shows
    // nothing; 2 and 0 give "2–0".
    if (!always && won <= 0 && lost <= 0)
        return {};
    return QStringLiteral("%1\u2013%2").arg(won).arg(lost);
}

QString Won_Lost_Heading() {
    return QStringLiteral("W\u2013L");
}

QString Place_Heading() {
    return QStringLiteral("Place");
}

QString Loser_Advanced_Word() {
    return QStringLiteral("Loser advanced");
}

QString Advancers_In_Bold_Word() {
    return QStringLiteral("Advancers in Bold");
}

QString Event_Stages_Suffix(EventStages stages, EventFormat format) {
    const bool preliminary = stages.contains(EventStage::PreliminaryStage),
               final = stages.contains(EventStage::FinalStage);
    // Both stages and neither stage alike yield no suffix.
    if (preliminary == final)
        return {};
    QString part;
    if (format == EventFormat::RR_To_SE)
        part = preliminary ? QStringLiteral("RR groups") : QStringLiteral("SE bracket");
    else if (format == EventFormat::RR_To_RR)
        part = preliminary ? QStringLiteral("initial RRs") : QStringLiteral("final RR");
    else
        return {};
    return QStringLiteral("  [%1]").arg(part);
}
