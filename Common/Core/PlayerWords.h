#pragma once

#include <QString>

// "(12)" or "(12,40)": a player's ID and, when not 0, a second ID, without
// blanks; empty when the first ID is 0.
QString Player_ID_Word(qint64 first, qint64 second);

// "1820±45", or "1820" when the deviation is 0.
QString Never_Blank_Rating_Plus_Minus_St_Dev(int rating, int st_dev);
// The same, but empty for an unrated player (rating 0).
QString Rating_Plus_Minus_St_Dev(int rating, int st_dev);

// Whether a phone number can be a mobile number: after removing every
// character that is not a digit, a digit 1 .. 9 and 1 to 14 more digits.
bool Possible_Mobile_Number(const QString& phone);
