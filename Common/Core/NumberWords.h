#pragma once

#include <QString>

// English words for numbers.

// "st", "nd", "rd" for numbers ending in 1, 2, 3, "th" for the rest and for
// those ending in 11, 12 and 13.
QString Ordinal_Suffix(qint64 number);
// "First" .. "Sixth" for 1 .. 6, else the number with its suffix ("7th").
QString OrdinalWord(int number);
// An event's place in the search order: "1st", "22nd", "11th".
QString Search_Order_Word(int order);
// Who advances from a group: 1 "winner", 2 "runner-up"; any other number
// raises Unknown_Advance_Number_Exception.
QString AdvanceWord(int advance);
// The count and the unit, with "s" unless the count is 1: "1 game", "3 games".
QString Plural(qint64 count, const QString& unit);
