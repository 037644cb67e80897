/*
 * Maps event match formats to games per match, points per game and handicap start points, and
 * packs a format with the round where a combination's second format begins into one 16-bit record.
 * Parts splits every format into a first and a second part and throws for an unknown value; the
 * other functions use it to validate and to pick a part, and Match_Format_For_Coord then chooses a
 * part by the match's coordinate. Incomplete_Score_Reason and Complete_Score check and build a
 * match score from the typed game fields, and Accumulate_Games_And_Points totals games and points
 * for standings.
 */
#include "tournament/sheets/MatchFormats.h"

#include "Common/Core/EnumTraits.h"
#include "Common/Core/PointScoreWords.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

namespace {

constexpr int OrdinaryGamePoints = 11;

struct FormatParts {
    Event_Match_Format first;
    Event_Match_Format second;
};

// A single format returns itself as both parts, so callers can test parts.first == parts.second to
// tell a single format from a combination; operation names the caller in the exception.
FormatParts Parts(Event_Match_Format format, const char* operation) {
    using F = Event_Match_Format;
    switch (format) {
    case F::Best_Of_3:
    case F::Best_Of_5:
    case F::Best_Of_7:
    case F::Best_Of_9:
    case F::Handicap_To_31_Points:
    case F::Handicap_To_41_Points:
    case F::Handicap_To_51_Points:
        return {format, format};
    case F::Best_Of_3_Then_Best_Of_5:
        return {F::Best_Of_3, F::Best_Of_5};
    case F::Best_Of_3_Then_Best_Of_7:
        return {F::Best_Of_3, F::Best_Of_7};
    case F::Best_Of_3_Then_Best_Of_9:
        return {F::Best_Of_3, F::Best_Of_9};
    case F::Best_Of_5_Then_Best_Of_7:
        return {F::Best_Of_5, F::Best_Of_7};
    case F::Best_Of_5_Then_Best_Of_9:
        return {F::Best_Of_5, F::Best_Of_9};
    case F::Best_Of_7_Then_Best_Of_9:
        return {F::Best_Of_7, F::Best_Of_9};
    }
    throw Unknown_Event_Match_Format_Exception(QString::fromLatin1(operation));
}

// The upper bounds of the rating difference for handicap 0, 1, 2, ...; the
// handicap never exceeds the number of bounds.
constexpr std::array<int, 29> To31Bounds{6,   19,  32,  47,  61,  77,  94,  112, 131, 152,
                                           175, 200, 228, 259, 294, 333, 378, 428, 486, 552,
                                           629, 719, 825, 951, 1105, 1296, 1543, 1876, 2364};
constexpr std::array<int, 39> To41Bounds{4,   14,  24,  34,  45,  56,  68,  80,  93,   106,
                                           120, 135, 151, 168, 187, 206, 228, 251, 276,  304,
                                           334, 367, 403, 443, 488, 537, 592, 653, 722,  801,
                                           890, 993, 1113, 1253, 1422, 1630, 1893, 2244, 2751};
constexpr std::array<int, 49> To51Bounds{3,    11,   19,   27,   36,   44,   53,   62,   72,   82,
                                           92,   103,  114,  126,  138,  151,  164,  179,  194,  210,
                                           228,  246,  266,  287,  310,  334,  360,  389,  419,  452,
                                           488,  528,  570,  617,  668,  725,  787,  856,  933,  1019,
                                           1117, 1229, 1357, 1508, 1686, 1904, 2177, 2539, 3057};

// Only the three handicap formats have bound tables; a best-of format throws.
std::span<const int> Handicap_Bounds(Event_Match_Format format) {
    switch (format) {
    case Event_Match_Format::Handicap_To_31_Points:
        return To31Bounds;
    case Event_Match_Format::Handicap_To_41_Points:
        return To41Bounds;
    case Event_Match_Format::Handicap_To_51_Points:
        return To51Bounds;
    default:
        throw Unknown_Event_Match_Format_Exception(QStringLiteral("MatchInfo.HandicapPoints"));
    }
}

} // namespace

// Parts throws for an unknown format and the assertion rejects combinations, so only single
// formats reach the switch.
int Games_In_Match_Format(Event_Match_Format format) {
    const FormatParts parts = Parts(format, "Games_In_Match_Format");
    VANTREL_ASSERT(parts.first == parts.second,
                   QStringLiteral("Combination event match format in Games_In_Match_Format"));
    switch (format) {
    case Event_Match_Format::Best_Of_3:
        return 3;
    case Event_Match_Format::Best_Of_5:
        return 5;
    case Event_Match_Format::Best_Of_7:
        return 7;
    case Event_Match_Format::Best_Of_9:
        return 9;
    default:
        return 1; // a handicap match is one game
    }
}

Event_Match_Format First_Match_Format(Event_Match_Format format) {
    return Parts(format, "First_Match_Format").first;
}

Event_Match_Format Second_Match_Format(Event_Match_Format format) {
    return Parts(format, "Second_Match_Format").second;
}

// A combination uses its first part, which is always a best-of format, so it gets the ordinary
// game points.
int Game_Format_For_Match(Event_Match_Format format) {
    switch (Parts(format, "Game_Format_For_Match").first) {
    case Event_Match_Format::Handicap_To_31_Points:
        return 31;
    case Event_Match_Format::Handicap_To_41_Points:
        return 41;
    case Event_Match_Format::Handicap_To_51_Points:
        return 51;
    default:
        return OrdinaryGamePoints;
    }
}

int Games_Needed_To_Win_Match(int games) {
    return games / 2 + 1;
}

// Parts is called only to throw for an unknown format. The format's ordinal fills the low 8 bits
// and the second start round the high bits: ordinal 5 with round 3 gives 5 | 768 = 773.
std::uint16_t Event_Match_Format_Record(Event_Match_Format format, RoundNumber secondStart) {
    Parts(format, "Event_Match_Format_Record");
    return std::uint16_t(Ordinal(format) | (secondStart.value() << 8));
}

Event_Match_Format Record_Match_Format(std::uint16_t record) {
    // Only the low byte holds the format; a value that is not an enumerator throws.
    const auto format = static_cast<Event_Match_Format>(record & 0xFF);
    if (!Is_Valid_Value(format))
        throw Unknown_Event_Match_Format_Exception(QStringLiteral("Record_Match_Format"));
    return format;
}

RoundNumber Record_Second_Start(std::uint16_t record) {
    return RoundNumber::From(record >> 8, "Record_Second_Start");
}

// In a bracket, rounds at or after the record's second start play the second format; in a
// round-robin, regular groups play the first and any other group the second.
Event_Match_Format Match_Format_For_Coord(const MatchCoordinate& coord, std::uint16_t record) {
    VANTREL_ASSERT(coord.Valid(), QStringLiteral("Coord not valid in MatchFormat"));
    const FormatParts parts = Parts(Record_Match_Format(record), "MatchFormat");
    if (parts.first == parts.second)
        return parts.first;
    switch (coord.T()) {
    case CoordinateType::SE:
        return coord.R() >= Record_Second_Start(record) ? parts.second : parts.first;
    case CoordinateType::RR:
        return coord.Is_Regular_Group() ? parts.first : parts.second;
    }
    throw Unknown_Coord_Type_Exception(QStringLiteral("MatchFormat"));
}

bool Match_Formats_Same(const MatchCoordinate& coord, std::uint16_t first, std::uint16_t second) {
    return Match_Format_For_Coord(coord, first) == Match_Format_For_Coord(coord, second);
}

// A field with "-" counts as a game won by the match's loser, any other filled field as one won by
// the winner. Best of 5 needs 3: fields "5", "-7", "9", "8" win 3 games by the third field, so the
// fourth is refused as after the end of the match.
QString Incomplete_Score_Reason(const QStringList& fields, int games) {
    if (fields.size() > games)
        return QStringLiteral("The match has only %1 games").arg(games);
    const int needed = Games_Needed_To_Win_Match(games);
    int filled = 0;
    int winnerGames = 0;
    int loserGames = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (field.trimmed().isEmpty())
            continue;
        // filled counts the nonblank fields so far; a mismatch with the index means a blank came
        // before this field.
        if (i != filled)
            return QStringLiteral("Game %1 has a score after the blank game %2").arg(i + 1).arg(filled + 1);
        if (!Game_Point_Score_Valid(field))
            return QStringLiteral("The score of game %1 is not a game score").arg(i + 1);
        if (winnerGames == needed || loserGames == needed)
            return QStringLiteral("The match is over after game %1, so game %2 cannot have a score")
                .arg(filled)
                .arg(i + 1);
        ++filled;
        (field.contains(u'-') ? loserGames : winnerGames) += 1;
    }
    if (loserGames == needed)
        return QStringLiteral("These games give the match to the loser: the winner's games have no \"-\", the "
                              "loser's have one");
    // The match ends with the game that gives the winner enough: a later
    // game was refused above, so the last game is the winner's.
    if (winnerGames < needed)
        return QStringLiteral("The winner must win %1 games, and wins %2 here").arg(needed).arg(winnerGames);
    return {};
}

// Only a score that passes every check is built; the leading nonblank fields are then exactly the
// games played.
std::optional<MatchScore> Complete_Score(const QStringList& fields, int games) {
    if (!Incomplete_Score_Reason(fields, games).isEmpty())
        return std::nullopt;
    MatchScore score;
    int filled = 0;
    while (filled < fields.size() && !fields[filled].trimmed().isEmpty())
        ++filled;
    score.Set_Last_Game(ExtGameNumber(filled));
    for (int game = 1; game <= filled; ++game)
        score.SetScore(game, ScoreNumber(*Point_Score_From_String(fields[game - 1])));
    return score;
}

// format must be a single format, as Games_In_Match_Format asserts. The match winner is always
// credited the games needed to win; a default adds that many full games of points, so best of 5 to
// 11 points credits 3 games and 33 points.
void Accumulate_Games_And_Points(const MatchScore& score, bool defaulted, Event_Match_Format format,
                                 GamesAndPoints& winner, GamesAndPoints& loser) {
    const int gamesToWin = Games_Needed_To_Win_Match(Games_In_Match_Format(format));
    const int pointsPerGame = Game_Format_For_Match(format);
    winner.gamesWon += gamesToWin;
    loser.gamesLost += gamesToWin;
    if (defaulted) {
        winner.pointsWon += pointsPerGame * gamesToWin;
        loser.pointsLost += pointsPerGame * gamesToWin;
        return;
    }
    // A stored score is complete, so it holds at least the winner's games; a
    // damaged one must not credit a negative count.
    const int loserGames = std::max(0, score.Games() - gamesToWin);
    loser.gamesWon += loserGames;
    winner.gamesLost += loserGames;
    // A nonnegative game value means the match winner took that game; a negative one means the
    // loser did, so the points are credited the other way round.
    for (int game = 1; game <= score.Games(); ++game) {
        const ScoreNumber value = score.ScoreValue(game);
        const int gameLoserPoints = Points_For_Loser(value);
        const int gameWinnerPoints = Points_For_Winner(pointsPerGame, gameLoserPoints);
        GamesAndPoints& gameWinner = value >= 0 ? winner : loser;
        GamesAndPoints& gameLoser = value >= 0 ? loser : winner;
        gameWinner.pointsWon += gameWinnerPoints;
        gameWinner.pointsLost += gameLoserPoints;
        gameLoser.pointsWon += gameLoserPoints;
        gameLoser.pointsLost += gameWinnerPoints;
    }
}

// A pair with either member unrated gets a default rating in place of a mean.
ExtRatingNumber Pair_Handicap_Rating(ExtRatingNumber first, ExtRatingNumber second) {
    if (first.IsNone() || second.IsNone())
        return {};
    return ExtRatingNumber((first + second) / 2);
}

HandicapNumber Handicap_Points(Event_Match_Format format, ExtRatingNumber rating1, ExtRatingNumber rating2) {
    const std::span<const int> bounds = Handicap_Bounds(format);
    const int difference = std::abs(rating1 - rating2);
    // The handicap is how many bounds lie below the difference: to 31 points, a difference of 20
    // exceeds 6 and 19, giving 2, while a difference of 19 gives 1.
    const auto below = std::count_if(bounds.begin(), bounds.end(), [difference](int b) { return b < difference; });
    return HandicapNumber(std::int64_t(below));
}

// Equal ratings give slot 2.
SlotNumber LowerRated(ExtRatingNumber rating1, ExtRatingNumber rating2) {
    return SlotNumber(rating1 < rating2 ? 1 : 2);
}

// Terse gives "h=9", any other rhetoric "handicap: 9".
QString Handicap_Text(HandicapNumber points, Rhetoric rhetoric) {
    return (rhetoric == Rhetoric::Terse ? QStringLiteral("h=%1") : QStringLiteral("handicap: %1")).arg(points);
}
