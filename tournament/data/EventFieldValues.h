#pragma once

#include "Common/Core/FormatSettings.h"
#include "Common/Core/Money.h"

#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

// The reading of a typed or imported value, one rule per kind of field. The
// event file's import, `vantrel-cli set-event`, the Events dialog and the
// event table's optional fee words all read an event's flags, start time,
// fees and counts through the Event_..._Value functions, so a value one of
// them takes, every one of them takes. Each gives nothing for a text it
// does not take; the caller words the message. Blanks around a value never
// matter.

// ---- General forms -------------------------------------------------------------

// A decimal integer from first to last: an optional sign and ASCII digits.
// "$", "x" and "X" (other programs' hexadecimal forms) make it bad wherever
// they stand.
std::optional<std::int64_t> Whole_Number_Value(const QString& text, std::int64_t first, std::int64_t last);
// A time of day with the time separator of settings: hours and minutes,
// seconds if given, and the am/pm words of settings (or "AM"/"PM") before or
// after for the 12-hour clock.
std::optional<QTime> Time_Of_Day_Value(const QString& text, const FormatSettings& settings);
// A whole amount of money: an optional minus sign (or the amount in
// parentheses), digits with or without the thousands separator of settings
// between groups of three, and decimals only when they are all zero ("12.00"
// is 12, "12.50" is nothing). The currency symbol of settings may stand
// before or after.
std::optional<std::int64_t> Whole_Money_Value(const QString& text, const FormatSettings& settings);

// ---- An event's fields ------------------------------------------------------------

// The highest fee of an event, in whole currency units.
inline constexpr int Highest_Event_Fee = 9999;

// A flag: "Y"/"N", "Yes"/"No", "True"/"False" or "1"/"0", any case.
std::optional<bool> Event_Flag_Value(const QString& text);
// A start time: in the user's time format (the 12- or 24-hour clock, with
// or without seconds) or as hours and minutes on the 24-hour clock with ":"
// ("21:30"), the form `vantrel-cli` writes.
std::optional<QTime> Event_Time_Value(const QString& text);
// A fee: a whole amount of money (Whole_Money_Value, in the user's
// currency) from 0 to Highest_Event_Fee.
std::optional<Money> Event_Fee_Value(const QString& text);
// A count or a limit: Whole_Number_Value from first to last.
std::optional<std::int64_t> Event_Count_Value(const QString& text, std::int64_t first, std::int64_t last);
