#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/FormatSettings.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Money.h"
#include "Common/Core/StringSequence.h"
#include "tournament/exchange/CsvText.h"
#include "tournament/exchange/HeaderParser.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>

class CountryTable;

// The field parsers: each converts and checks one value of a CSV line and, for
// a bad value, builds the message for the user. None raises for bad data, and
// each does nothing once message holds an error, so the first problem of a
// line is the one reported. Messages: "Bad " + what + ": " + value, "Missing "
// + what, or what + " too long: " + value.

// ---- Header-driven parsers ------------------------------------------------
// The value is the field of the element's column (GetValue) and what is the
// element's Name. An absent column or an empty value leaves the target as it
// was. Integers are read with Convert_CSV_Integer, texts are Cleaned and their
// limits counted in Unicode characters.

// General forms; each returns whether it stored a value.
bool Parse_Integer(const HeaderElement& element, const StringSequence& fields, std::int64_t first,
                   std::int64_t last, std::int64_t& target, QString& message);
bool Parse_Text(const HeaderElement& element, const StringSequence& fields, qsizetype limit, QString& target,
                QString& message);
// One of words, any letter case; index receives its position in words (from 0).
bool Parse_Word(const HeaderElement& element, const StringSequence& fields, const QStringList& words,
                int& index, QString& message);
// A date in the short date format of settings (see Convert_CSV_Date).
bool Parse_Date(const HeaderElement& element, const StringSequence& fields, const FormatSettings& settings,
                QDate& target, QString& message);
// A time of day in the short or long time format of settings.
bool Parse_Time(const HeaderElement& element, const StringSequence& fields, const FormatSettings& settings,
                QTime& target, QString& message);
// A whole amount of money from first to last: an optional minus sign (or the
// amount in parentheses), digits with or without the thousands separator of
// settings, and decimals only when they are all zero ("12.00" is 12, "12.50"
// is bad). The currency symbol of settings may stand before or after.
bool Parse_Whole_Money(const HeaderElement& element, const StringSequence& fields,
                       const FormatSettings& settings, std::int64_t first, std::int64_t last, Money& target,
                       QString& message);

// The general form: the element's value read by convert (a function of the
// trimmed text giving an optional); a value it does not take is "Bad " +
// what + ": " + value. Returns whether it stored a value.
template <class T, class Convert>
bool Parse_Value(const HeaderElement& element, const StringSequence& fields, Convert convert, T& target,
                 QString& message) {
    const QString value = GetValue(element, fields, message).trimmed();
    if (value.isEmpty())
        return false;
    const auto converted = convert(value);
    Maybe_Construct_Error_Message(converted.has_value(), element.Name, value, message);
    if (!converted)
        return false;
    target = *converted;
    return true;
}

// "Y" or "N", any case.
void Parse_Boolean(const HeaderElement& element, const StringSequence& fields, bool& target,
                   QString& message);
void Parse_Rating(const HeaderElement& element, const StringSequence& fields, ExtRatingNumber& target,
                  QString& message); // 1 .. 3500
void Parse_Standard_Deviation(const HeaderElement& element, const StringSequence& fields,
                              Ext_St_Dev_Number& target, QString& message); // 1 .. 999
void Parse_Unrated_Standard_Deviation(const HeaderElement& element, const StringSequence& fields,
                                      Ext_St_Dev_Number& target, QString& message); // 1 .. 600
void Parse_Korvalis_ID(const HeaderElement& element, const StringSequence& fields,
                       Ext_Official_ID_Number& target, QString& message); // 5000 .. 2147483647
void Parse_USATT_ID(const HeaderElement& element, const StringSequence& fields, Ext_USATT_ID_Number& target,
                    QString& message); // 1 .. 9999999
void Parse_TTA_ID(const HeaderElement& element, const StringSequence& fields, Ext_TTA_ID_Number& target,
                  QString& message); // 1 .. 9999999
void Parse_ITTF_ID(const HeaderElement& element, const StringSequence& fields,
                   Ext_ITTF_Player_ID_Number& target, QString& message); // 90000 .. 999999
void Parse_Club(const HeaderElement& element, const StringSequence& fields, Ext_Club_ID_Number& target,
                QString& message); // 1 .. 2147483647
void Parse_Player_Name(const HeaderElement& element, const StringSequence& fields, QString& target,
                       QString& message); // 50 characters
void Parse_Address(const HeaderElement& element, const StringSequence& fields, QString& target,
                   QString& message); // 50 characters
void Parse_City(const HeaderElement& element, const StringSequence& fields, QString& target,
                QString& message); // 30 characters
void Parse_State(const HeaderElement& element, const StringSequence& fields, QString& target,
                 QString& message); // upper-cased, 2 characters
void Parse_Province(const HeaderElement& element, const StringSequence& fields, QString& target,
                    QString& message); // 25 characters
void Parse_Postal_Code(const HeaderElement& element, const StringSequence& fields, QString& target,
                       QString& message); // 10 characters
// Upper-cased, 3 characters, and an abbreviation of the country table.
void Parse_Country(const HeaderElement& element, const StringSequence& fields, const CountryTable& countries,
                   QString& target, QString& message);
// 254 characters and a valid address (Email_Address_Valid).
void Parse_Email(const HeaderElement& element, const StringSequence& fields, QString& target,
                 QString& message);
// Printable ASCII only, 25 characters.
void Parse_Phone(const HeaderElement& element, const StringSequence& fields, QString& target,
                 QString& message);
// "M" or "F", any case.
void Parse_Gender(const HeaderElement& element, const StringSequence& fields, PlayerGender& target,
                  QString& message);
// A date in the format of settings.
void Parse_Birth(const HeaderElement& element, const StringSequence& fields, const FormatSettings& settings,
                 QDate& target, QString& message);
// "KV", "USATT", "TTA" or "ITTF", any case.
void Parse_Lookup_Organization(const HeaderElement& element, const StringSequence& fields,
                               LookupOrganization& target, QString& message);

// ---- Positional parsers ----------------------------------------------------
// The value is the text of a field at a fixed place, and the word in the
// message is fixed. An empty value is "Missing ..." unless the parser is
// optional.

void Parse_External_Rating(const QString& value, ExtRatingNumber& target,
                           QString& message); // "rating" 0 .. 3500
void Parse_External_Standard_Deviation(const QString& value, Ext_St_Dev_Number& target,
                                       QString& message); // "standard deviation" 0 .. 999
// "club", or qualifier + " club" when a qualifier is given; 0 .. 2147483647;
// when optional, a blank value gives 0.
void Parse_External_Club(const QString& value, const QString& qualifier, bool optional,
                         Ext_Club_ID_Number& target, QString& message);
void Parse_Club_ID(const QString& value, Club_ID_Number& target,
                   QString& message); // "club ID" 1 .. 2147483647
void Parse_Nonofficial_Report_ID(const QString& value, Nonofficial_Report_ID_Number& target,
                                 QString& message); // "nonofficial report ID" -2147483648 .. -1
void Parse_Official_ID(const QString& value, Ext_Official_ID_Number& target,
                       QString& message); // "Korvalis ID" 5000 .. 2147483647
void Parse_External_USATT_ID(const QString& value, Ext_USATT_ID_Number& target,
                             QString& message); // "USATT ID" 0 .. 9999999
void Parse_USATT_Member_ID(const QString& value, Ext_USATT_ID_Number& target,
                           QString& message); // "USATT ID" 1 .. 9999999
void Parse_External_TTA_ID(const QString& value, Ext_TTA_ID_Number& target,
                           QString& message); // "TT Australia ID" 0 .. 9999999
void Parse_External_ITTF_ID(const QString& value, Ext_ITTF_Player_ID_Number& target,
                            QString& message); // "ITTF player ID" 0 or 90000 .. 999999
// "Y" or "N", any case; word names the value in the message ("mobile value").
void Parse_YN_Value(const QString& value, const QString& word, bool& target, QString& message);
// word + " date" in the message; a date in the format of settings.
void Parse_Date(const QString& value, const QString& word, const FormatSettings& settings, QDate& target,
                QString& message);
// As Parse_Date, but a blank value gives the null QDate (no date).
void Parse_Optional_Date(const QString& value, const QString& word, const FormatSettings& settings,
                         QDate& target, QString& message);
// "last-played date", required or optional.
void Parse_Last_Played(const QString& value, const FormatSettings& settings, bool optional, QDate& target,
                       QString& message);
// "birth date", optional; a date after today gives "Birth date in future: " + value.
void Parse_Birth_Date(const QString& value, const FormatSettings& settings, QDate& target, QString& message,
                      const QDate& today = QDate::currentDate());
