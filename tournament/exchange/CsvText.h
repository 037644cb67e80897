#pragma once

#include "Common/Core/FormatSettings.h"
#include "Common/Core/Messages.h"
#include "Common/Core/Money.h"
#include "Common/Core/StringSequence.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The small rules every reader of comma-separated values shares: comparing
// lines, counting fields, cleaning a text value, and turning a field into a
// number or a date. None of them raises for bad data.

// The items as a sequence, one field each.
StringSequence To_String_Sequence(const QStringList& items);

// Both lines split by the CSV rule; equal when they have as many fields and
// each pair of fields is equal ignoring letter case.
bool CSV_Lines_Equal(const QString& a, const QString& b);

// "" when fields has expected items; else "Not enough" or "Too many", then
// " fields (" + actual + " instead of " + expected + ")".
QString Check_Number_Of_Fields(std::int32_t expected, const StringSequence& fields);

// Every white-space and separator character becomes a blank; then the blanks
// at either end and every control, format, private-use, surrogate and
// unassigned character go. Inner runs of blanks stay.
QString Cleaned(const QString& text);

// The field parsers' error text: nothing happens when message is already set
// or valid holds; otherwise message becomes "Bad " + what + ": " + value, or
// "Missing " + what for an empty value. A value is quoted cut short
// (Quoted_Excerpt), here and below.
void Maybe_Construct_Error_Message(bool valid, const QString& what, const QString& value, QString& message);
// what + " too long: " + value, unless message is already set.
void Maybe_Construct_Too_Long_Message(const QString& what, const QString& value, QString& message);

// The text as a decimal integer from first to last (Whole_Number_Value);
// nothing for a bad or out-of-range text.
std::optional<std::int64_t> Convert_CSV_Integer(const QString& text, std::int64_t first, std::int64_t last);

// A date written in the short date format of settings: as many date
// separators as the format has, a real date, a year from 1900 to 2155. A year
// of one or two digits is read within the settings' window. An invalid QDate
// for anything else.
QDate Convert_CSV_Date(const FormatSettings& settings, const QString& text);

// An amount of money as the program's CSV files write it: a whole amount as
// a plain whole number ("12", "-5", "1300"), any other in the currency's
// decimals without symbol ("12.50").
QString CSV_Money_Word(Money amount);

// The user's short date format, with two-digit years read within the last 99
// years (a birth date, a membership that expired).
FormatSettings Past_Window_Date_Settings();
