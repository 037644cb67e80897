#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The fixed lists of places the program checks locations against: US states
// (with territories and armed-forces addresses), Canadian provinces, and
// countries by their three-letter sports codes, with the postal-code pattern
// of each country.

// Source texts: items separated by ";", each the abbreviation, one blank and
// the full name ("AK Alaska;AL Alabama;...").
const QString& US_State_List();          // 62 items, abbreviations of 2 letters
const QString& Canadian_Province_List(); // 13 items, abbreviations of 2 letters
const QString& Country_List();           // 230 items, abbreviations of 3 letters

// A postal-code pattern and the countries that store it. A pattern is a
// regular expression for the whole code, or "*" and another country's
// abbreviation: that country's pattern applies. Countries that use no postal
// codes store none.
struct Stored_Postal_Code_Pattern {
    QString pattern;
    QStringList countries;
};
// In the order they are written into the country table.
const QVector<Stored_Postal_Code_Pattern>& Stored_Postal_Code_Patterns();

// Great Britain's pattern is too long for the country table and is held apart;
// the country table stores none for "GBR".
inline const QString GreatBritain = QStringLiteral("GBR");
const QString& Great_Britain_Postal_Code_Pattern();

// Whether the postal code matches the pattern as a whole (case-sensitive). A
// code that ends with a line feed or carriage return never matches. The pattern
// must be one of the program's own: one that does not compile is a fault.
bool Postal_Code_Matches(const QString& postalCode, const QString& pattern);

// Whether the country is "USA" or "CAN" (exact, letter case included).
bool Is_USA_Or_Canada(const QString& country);
