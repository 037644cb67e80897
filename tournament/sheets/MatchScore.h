#pragma once

#include "Common/Core/BinaryStream.h"
#include "Common/Core/Identifiers.h"

#include <QString>
#include <vector>

// A finished match's game scores, game 1 first, each told from the match
// winner's side as the points of the player who lost that game: 0 .. 99 a game
// the match winner won (the loser scored this many), -1 .. -99 a game the
// match winner lost scoring this many, -100 a game the match winner lost
// without scoring. Copied by value, never shared.
class MatchScore {
public:
    // The games recorded, 0 .. 9.
    ExtGameNumber LastGame() const { return ExtGameNumber(std::int64_t(games_.size())); }
    // Resizes; added games hold 0 until set.
    void Set_Last_Game(ExtGameNumber games);
    int Games() const { return int(games_.size()); }
    void Clear() { games_.clear(); }

    // Game 1 .. LastGame; any other game is a range error.
    ScoreNumber ScoreValue(int game) const;
    void SetScore(int game, ScoreNumber value);

    void Assign(const MatchScore& other) { games_ = other.games_; }

    // A 32-bit little-endian count of games, then one 32-bit little-endian
    // signed value per game.
    void Save_To_Stream(BinaryStream& stream) const;
    // Damaged data (a short stream, a count outside 0 .. 9, a value outside
    // -100 .. 99) raises Stream_Read_Exception and leaves the score as it was.
    void Load_From_Stream(BinaryStream& stream);

    // The plain words joined by "," ("0,-9,5,10"); empty for no games.
    QString AsString() const;
    // The typeset words of games firstGame .. lastGame joined by separator, with
    // a separator after the last word when games follow it; empty when lastGame
    // is before firstGame.
    QString TypesetPartial(int firstGame, int lastGame, const QString& separator) const;
    QString Typeset() const;
    // For web pages: the games joined by ",<wbr>".
    QString Typeset_With_Web_Line_Breaks() const;
    // The games won by the match loser, an en dash, the games won by the winner ("1–3").
    QString Loser_Typeset_Games() const;

    bool operator==(const MatchScore&) const = default;

private:
    void Check_Game(int game, const char* operation) const;

    std::vector<ScoreNumber> games_;
};

// The points of a game's winner: two more than the loser's, at least the
// points a game is played to (11; 31, 41 or 51 in handicap events).
int Points_For_Winner(int pointsPerGame, int loserPoints);
// The points of a game's loser from its stored value: its size, 0 for -100.
int Points_For_Loser(ScoreNumber value);
