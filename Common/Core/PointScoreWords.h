#pragma once

#include "Common/Core/Identifiers.h"

#include <QString>
#include <optional>

// A game's score is the loser's points, negative when the player on whose side
// it is told lost the game; -100 is a game lost with 0 points ("-0") and -101
// no score at all.

// Empty for -101, "-0" for -100, else the number. A score outside -101 .. 99
// raises Range_Error.
QString Point_Score_Word(int score);

// The inverse, for text from outside (a file, a typed field): "-0" gives -100,
// a blank text -101, a whole number from -99 to 99 itself (blanks around it
// are ignored). Anything else gives no value.
std::optional<ExtScoreNumber> Point_Score_From_String(const QString& text);

// The word for print and web pages: as Point_Score_Word, but with the minus
// sign U+2212 in place of the hyphen-minus ("−0" for -100).
QString Typeset_Point_Score_Word(int score);

// True when a typed game score is a whole number from -99 to 99 ("-0" is).
bool Game_Point_Score_Valid(const QString& text);
