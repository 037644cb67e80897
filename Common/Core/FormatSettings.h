#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// How a negative amount of money shows its minus sign.
enum class Negative_Money_Form : int {
    Sign_First,         // before everything: "-$5", "-5 €"
    Sign_Before_Number, // between the symbol and the number: "$-5"; "-5 €" when the symbol comes last
    Sign_Last,          // after everything: "$5-", "5 €-"
    In_Parentheses      // "($5)", "(5 €)"
};

// Everything the date, time and money words need to know about one way of
// writing them. Formats are Qt date-time formats; the short date format always
// has a four-digit year. The am/pm texts replace the locale's own.
struct FormatSettings {
    QLocale locale; // month and day names, digits, decimal point and group separator
    QString shortDateFormat;
    QString longDateFormat;
    QString shortTimeFormat;
    QString longTimeFormat;
    QChar dateSeparator;
    QChar timeSeparator;
    QString amText;
    QString pmText;
    int twoDigitYearWindow = 80; // a two-digit year is read within (this year - 80) .. (this year + 19)

    QString currencySymbol;
    int currencyDecimals = 2;
    QString decimalSeparator;
    QString thousandSeparator; // empty when amounts are written without one
    bool symbolFirst = true;
    QString symbolSpacing; // between symbol and number: "" or " "
    Negative_Money_Form negativeForm = Negative_Money_Form::Sign_First;
};

// Settings taken from a locale: its formats with the short date widened to a
// four-digit year, time formats without time zone and with plain blanks before
// AM/PM, "am"/"pm" in place of AM/PM where they match ignoring case, and the
// currency of the locale. English of the United States and Canada put the
// symbol first without a space and the minus sign between symbol and number.
FormatSettings Format_Settings_From_Locale(const QLocale& locale);

// The fixed settings.
const FormatSettings& US_Format_Settings();        // "M/d/yyyy", "h:mm am", "$"
const FormatSettings& ISO_Format_Settings();       // "yyyy-MM-dd", "HH:mm", "HH:mm:ss"
const FormatSettings& File_Name_Format_Settings(); // "yyyy_MM_dd", "HH_mm", "HH_mm_ss"
const FormatSettings& Austrian_Format_Settings();  // German of Austria

// The user's own settings, built from QLocale::system() at first use.
const FormatSettings& User_Format_Settings();
// The user's currency three times over: whole amounts, the currency's decimals,
// and the currency's decimals without a symbol.
const FormatSettings& Local_Money_Settings();
const FormatSettings& Standard_Money_Settings();
const FormatSettings& Standard_Money_Settings_Without_Symbol();

// Chooses the locale of the user's settings (start-up and tests); rebuilds the
// user's and the money settings. The references above stay valid.
void Set_User_Locale(const QLocale& locale);
