#pragma once

#include "tournament/sheets/Coordinates.h"
#include "tournament/sheets/MatchScore.h"

#include <QStringList>
#include <cstdint>
#include <optional>

// The match formats of an event: best of 3, 5, 7 or 9 games, a shorter format
// in the early part of the event and a longer one from a given round on, or a
// handicap match of one game to 31, 41 or 51 points.

// The games of a format of one part; a format of two parts is a fault of the
// caller, an unknown value raises Unknown_Event_Match_Format_Exception.
int Games_In_Match_Format(Event_Match_Format format);
// The part that applies early (regular groups, rounds before the start round)
// and the part that applies late; a format of one part is both.
Event_Match_Format First_Match_Format(Event_Match_Format format);
Event_Match_Format Second_Match_Format(Event_Match_Format format);
// The points a game is played to: 11, or 31, 41, 51 in handicap events.
int Game_Format_For_Match(Event_Match_Format format);
// 3 -> 2, 5 -> 3, 7 -> 4, 9 -> 5, 1 -> 1.
int Games_Needed_To_Win_Match(int games);

// An event's format and the round its second part starts from, packed into
// one value: the format in the low byte, the round in the high byte.
std::uint16_t Event_Match_Format_Record(Event_Match_Format format, RoundNumber secondStart);
// The parts of a packed value; a byte that is not a format raises
// Unknown_Event_Match_Format_Exception, a round out of range a range error.
Event_Match_Format Record_Match_Format(std::uint16_t record);
RoundNumber Record_Second_Start(std::uint16_t record);

// The format of one part that applies to one match of the event.
Event_Match_Format Match_Format_For_Coord(const MatchCoordinate& coord, std::uint16_t record);
// Whether two packed formats give the same format for the match.
bool Match_Formats_Same(const MatchCoordinate& coord, std::uint16_t first, std::uint16_t second);

// The score entered into the result form's game fields, game 1 first (fewer
// texts than the format's games count as blank ones), when it is a complete
// score for a match of that many games: no filled field after a blank one,
// every filled field a game score, exactly as many games won by the match
// winner (fields without "-") as win the match, the last filled field one of
// them. No value when it is not complete.
std::optional<MatchScore> Complete_Score(const QStringList& fields, int games);
// Which of the rules above the fields break, in the rules' own words ("The
// winner must win 3 games, and wins 2 here"); "" for a complete score.
QString Incomplete_Score_Reason(const QStringList& fields, int games);

// What one finished match credits to each of its squads for the groups'
// tie-break.
struct GamesAndPoints {
    int gamesWon = 0;
    int gamesLost = 0;
    int pointsWon = 0;
    int pointsLost = 0;
    bool operator==(const GamesAndPoints&) const = default;
};
// Adds one match to the winner's and the loser's totals; format is the match's
// format of one part. A default credits the winner the games needed and the
// points of that many games played to the format's points, and nothing else.
void Accumulate_Games_And_Points(const MatchScore& score, bool defaulted, Event_Match_Format format,
                                 GamesAndPoints& winner, GamesAndPoints& loser);

// ---- Handicap events -------------------------------------------------------------

// A pair plays at the integer mean of its members' ratings, 0 when either is
// unrated; a player at his own.
ExtRatingNumber Pair_Handicap_Rating(ExtRatingNumber first, ExtRatingNumber second);
// The start points the lower-rated squad receives in a handicap match between
// squads of these ratings: how many of the format's bounds lie below the
// difference, capped at its maximum. A format other than a handicap one raises
// Unknown_Event_Match_Format_Exception.
HandicapNumber Handicap_Points(Event_Match_Format format, ExtRatingNumber rating1, ExtRatingNumber rating2);
// Who receives the handicap: slot 1 when it is strictly lower rated, else 2.
SlotNumber LowerRated(ExtRatingNumber rating1, ExtRatingNumber rating2);
// "h=9" (terse) or "handicap: 9" (verbose).
QString Handicap_Text(HandicapNumber points, Rhetoric rhetoric);
