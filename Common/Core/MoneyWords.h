#pragma once

#include "Common/Core/FormatSettings.h"

#include <QString>

// Words for amounts of money. Amounts are dollars (or the user's currency) as
// a double: fees and payments are whole or have cents and stay far below 2^53
// cents, so a double holds them to much less than half a cent and rounding to
// the currency's decimals always gives back the intended cents.

// The amount in the given settings: thousands separators, the settings'
// decimals (rounded half away from zero), the currency symbol where the
// settings put it, and the minus sign in the settings' place. Trimmed.
QString Money_Word(const FormatSettings& settings, double amount);

// In the user's currency: whole amounts ("$1,235"), the currency's decimals
// ("$1,234.50"), and the currency's decimals without a symbol ("1,234.50").
QString Local_Money_Word(double amount);
QString Standard_Local_Money_Word(double amount);
QString Standard_Local_Money_Word_Without_Symbol(double amount);

// Reads a whole amount of money: the currency symbol and thousands separators
// are removed and the text trimmed; "(...)", a trailing "-" or a leading "-"
// makes it negative. Anything that is not then a whole number ("-" alone, a
// blank, decimals, letters, a number too large for an int) gives 0.
int Integer_From_Money_String(const FormatSettings& settings, const QString& text);
int Integer_From_Local_Money_String(const QString& text);
