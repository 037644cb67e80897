/*
 * Holds one match's per-game values, checks game numbers and stream data against their ranges, and
 * renders the values as plain or typeset text; the two free functions turn a stored value into the
 * points of a game's winner and loser. ScoreValue and SetScore accept only games up to the current
 * size, so Set_Last_Game sizes the score before games are set.
 */
#include "tournament/sheets/MatchScore.h"

#include "Common/Core/PointScoreWords.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace {

// A game the match winner lost without scoring needs a value apart from 0, since -0 equals 0,
// which already means a game the match winner won against 0 points.
constexpr int LostWithoutScoring = -100;

} // namespace

void MatchScore::Set_Last_Game(ExtGameNumber games) {
    games_.resize(std::size_t(games.value()));
}

void MatchScore::Check_Game(int game, const char* operation) const {
    // Games count from 1; an empty score rejects every game.
    if (game < 1 || game > Games())
        throw Range_Error(QStringLiteral("Range check error: game %1 is outside 1 .. %2 in %3")
                              .arg(game)
                              .arg(Games())
                              .arg(QString::fromLatin1(operation)));
}

ScoreNumber MatchScore::ScoreValue(int game) const {
    Check_Game(game, "MatchScore.ScoreValue");
    return games_[std::size_t(game - 1)];
}

void MatchScore::SetScore(int game, ScoreNumber value) {
    Check_Game(game, "MatchScore.SetScore");
    games_[std::size_t(game - 1)] = value;
}

void MatchScore::Save_To_Stream(BinaryStream& stream) const {
    WriteInteger(Games(), stream);
    for (const ScoreNumber value : games_)
        WriteInteger(value, stream);
}

void MatchScore::Load_From_Stream(BinaryStream& stream) {
    const std::int32_t count = NextInteger(stream, "a match score's game count");
    if (!ExtGameNumber::Contains(count))
        throw Stream_Read_Exception(QStringLiteral("a match score's game count"),
                                    QStringLiteral("%1 is outside 0 .. %2").arg(count).arg(ExtGameNumber::Last));
    // Values go into a local vector first, so a throw midway leaves games_ as it was; the count is
    // already checked, so the reserve is bounded.
    std::vector<ScoreNumber> games;
    games.reserve(std::size_t(count));
    for (int game = 1; game <= count; ++game) {
        const std::int32_t value = NextInteger(stream, "a game score");
        if (!ScoreNumber::Contains(value))
            throw Stream_Read_Exception(QStringLiteral("a game score"),
                                        QStringLiteral("%1 is outside %2 .. %3")
                                            .arg(value)
                                            .arg(ScoreNumber::First)
                                            .arg(ScoreNumber::Last));
        games.emplace_back(value);
    }
    games_ = std::move(games);
}

QString MatchScore::AsString() const {
    QStringList words;
    for (const ScoreNumber value : games_)
        words << Point_Score_Word(value);
    return words.join(u',');
}

QString MatchScore::TypesetPartial(int firstGame, int lastGame, const QString& separator) const {
    if (lastGame < firstGame)
        return {};
    QString text;
    for (int game = firstGame; game <= lastGame; ++game) {
        if (game > firstGame)
            text += separator;
        text += Typeset_Point_Score_Word(ScoreValue(game));
    }
    // Games 1 .. 2 of 5 with "," give "a,b," so the text of the following games can be appended
    // directly.
    if (lastGame < Games())
        text += separator;
    return text;
}

QString MatchScore::Typeset() const {
    return TypesetPartial(1, Games(), QStringLiteral(","));
}

QString MatchScore::Typeset_With_Web_Line_Breaks() const {
    return TypesetPartial(1, Games(), QStringLiteral(",<wbr>"));
}

QString MatchScore::Loser_Typeset_Games() const {
    // Negative values are games the match loser won: 0,-9,5,10 gives "1–3".
    const auto loserGames = std::count_if(games_.begin(), games_.end(), [](ScoreNumber v) { return v < 0; });
    return QStringLiteral("%1\u2013%2").arg(loserGames).arg(Games() - loserGames);
}

int Points_For_Winner(int pointsPerGame, int loserPoints) {
    // A loser at 10 in a game to 11 gives 12; a loser at 5 gives 11.
    return std::max(loserPoints + 2, pointsPerGame);
}

int Points_For_Loser(ScoreNumber value) {
    // -100 gives 0, -9 gives 9, 7 gives 7.
    return value == LostWithoutScoring ? 0 : std::abs(value.value());
}
