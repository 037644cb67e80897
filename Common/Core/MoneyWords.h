#pragma once

#include "Common/Core/FormatSettings.h"
#include "Common/Core/Money.h"

#include <QString>

// Words for amounts of money.

// The amount in whole units of the given decimals (cents for 2), rounded half
// away from zero.
qint64 Rounded_To_Decimals(Money amount, int decimals);

// The amount in the given settings: thousands separators, the settings'
// decimals (rounded half away from zero), the currency symbol where the
// settings put it, and the minus sign in the settings' place. Trimmed.
QString Money_Word(const FormatSettings& settings, Money amount);

// In the user's currency: whole amounts ("$1,235"), the currency's decimals
// ("$1,234.50"), and the currency's decimals without a symbol ("1,234.50").
QString Local_Money_Word(Money amount);
QString Standard_Local_Money_Word(Money amount);
QString Standard_Local_Money_Word_Without_Symbol(Money amount);


// Reads a whole amount of money: the currency symbol and thousands separators
// are removed and the text trimmed; "(...)", a trailing "-" or a leading "-"
// makes it negative. Anything that is not then a whole number ("-" alone, a
// blank, decimals, letters, a number too large for an int) gives 0.
int Integer_From_Money_String(const FormatSettings& settings, const QString& text);
int Integer_From_Local_Money_String(const QString& text);
