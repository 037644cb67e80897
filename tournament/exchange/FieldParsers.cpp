/*
 * Implements the field parsers that turn CSV values into checked typed values. Header-driven
 * parsers take their text from an element's column through GetValue; positional parsers receive
 * the text itself. Every parser shares the caller's message string: Maybe_Construct_Error_Message
 * fills it when a check fails, and the target is written only when the value is good. Ranged
 * integer types are handled by two small templates that use the type's First and Last unless the
 * caller raises the lower bound.
 */
#include "tournament/exchange/FieldParsers.h"

#include "Common/Core/EmailAddress.h"
#include "Common/Core/Tables/TerritoryTables.h"
#include "tournament/data/EventFieldValues.h"
#include "tournament/exchange/CsvText.h"

#include <optional>

namespace {

// The trimmed value of the element's column; empty when absent.
QString Header_Value(const HeaderElement& element, const StringSequence& fields, const QString& message) {
    // The caller's message is handed to GetValue, and surrounding whitespace is removed before any
    // conversion.
    return GetValue(element, fields, message).trimmed();
}

// first defaults to Target::First, but callers raise it, for example to 1 for ratings or 90000 for
// ITTF IDs; the upper bound is always Target::Last.
template <class Target>
void Parse_Ranged_Header(const HeaderElement& element, const StringSequence& fields, Target& target,
                         QString& message, std::int64_t first = Target::First) {
    std::int64_t value = 0;
    if (Parse_Integer(element, fields, first, Target::Last, value, message))
        target = Target(value);
}

// Accepts only code units from 0x20 (space) to 0x7E (tilde). Tabs, other control characters and
// any non-ASCII letter fail, while empty text passes.
bool Is_Printable_ASCII(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// A positional integer from first to last; an empty value is missing unless
// optional, when it gives empty_value.
std::optional<std::int64_t> Positional_Integer(const QString& value, const QString& what, std::int64_t first,
                                               std::int64_t last, QString& message, bool optional = false,
                                               std::int64_t empty_value = 0) {
    // Once an error is recorded, nothing is converted and no message is built, so the first error
    // of a line survives.
    if (!message.isEmpty())
        return std::nullopt;
    const QString trimmed = value.trimmed();
    // A blank optional value yields empty_value without a range check; Parse_External_Club passes
    // 0.
    if (optional && trimmed.isEmpty())
        return empty_value;
    // Conversion of an empty, non-numeric or out-of-range text yields no number, and the message
    // is then built from what and the trimmed text.
    const std::optional<std::int64_t> number = Convert_CSV_Integer(trimmed, first, last);
    Maybe_Construct_Error_Message(number.has_value(), what, trimmed, message);
    // An empty result tells the caller to leave its target as it was.
    return number;
}

template <class Target>
void Parse_Ranged_Positional(const QString& value, const QString& what, Target& target, QString& message,
                             std::int64_t first = Target::First) {
    // The target is assigned only when a number came back.
    if (const std::optional<std::int64_t> number =
            Positional_Integer(value, what, first, Target::Last, message))
        target = Target(*number);
}

} // namespace

// ---- Header-driven parsers ------------------------------------------------

bool Parse_Integer(const HeaderElement& element, const StringSequence& fields, std::int64_t first,
                   std::int64_t last, std::int64_t& target, QString& message) {
    const QString value = Header_Value(element, fields, message);
    // An absent column or a blank value is not an error: the result is false and no message is
    // built.
    if (value.isEmpty())
        return false;
    const std::optional<std::int64_t> number = Convert_CSV_Integer(value, first, last);
    // The message, named after the element, is built only when conversion failed.
    Maybe_Construct_Error_Message(number.has_value(), element.Name, value, message);
    if (!number)
        return false;
    target = *number;
    return true;
}

bool Parse_Text(const HeaderElement& element, const StringSequence& fields, qsizetype limit, QString& target,
                QString& message) {
    // Cleaned is applied to the raw field, and a value that is empty after cleaning counts as
    // absent.
    const QString value = Cleaned(GetValue(element, fields, message));
    if (value.isEmpty())
        return false;
    // The limit is compared with Unicode_Length, not the QString size in code units. A value that
    // is too long leaves the target unchanged.
    if (Unicode_Length(value) > limit) {
        Maybe_Construct_Too_Long_Message(element.Name, value, message);
        return false;
    }
    target = value;
    return true;
}

bool Parse_Word(const HeaderElement& element, const StringSequence& fields, const QStringList& words,
                int& index, QString& message) {
    const QString value = Header_Value(element, fields, message);
    if (value.isEmpty())
        return false;
    // The first word matching in any letter case wins: "y" against {"N", "Y"} gives index 1.
    for (qsizetype k = 0; k < words.size(); ++k)
        if (words[k].compare(value, Qt::CaseInsensitive) == 0) {
            index = static_cast<int>(k);
            return true;
        }
    // A value that matches no word is reported with the text as given.
    Maybe_Construct_Error_Message(false, element.Name, value, message);
    return false;
}

bool Parse_Date(const HeaderElement& element, const StringSequence& fields, const FormatSettings& settings,
                QDate& target, QString& message) {
    const QString value = Header_Value(element, fields, message);
    if (value.isEmpty())
        return false;
    // An unreadable text gives an invalid QDate, which is what marks the value bad.
    const QDate date = Convert_CSV_Date(settings, value);
    Maybe_Construct_Error_Message(date.isValid(), element.Name, value, message);
    if (!date.isValid())
        return false;
    target = date;
    return true;
}

bool Parse_Time(const HeaderElement& element, const StringSequence& fields, const FormatSettings& settings,
                QTime& target, QString& message) {
    const QString value = Header_Value(element, fields, message);
    if (value.isEmpty())
        return false;
    // Time_Of_Day_Value returns no time for text it cannot read, and that empty result is what
    // marks the value bad.
    const std::optional<QTime> time = Time_Of_Day_Value(value, settings);
    Maybe_Construct_Error_Message(time.has_value(), element.Name, value, message);
    if (!time)
        return false;
    target = *time;
    return true;
}

bool Parse_Whole_Money(const HeaderElement& element, const StringSequence& fields,
                       const FormatSettings& settings, std::int64_t first, std::int64_t last, Money& target,
                       QString& message) {
    const QString value = Header_Value(element, fields, message);
    if (value.isEmpty())
        return false;
    const std::optional<std::int64_t> amount = Whole_Money_Value(value, settings);
    // The range is checked on the converted whole amount: with first 0 and last 999, "1000"
    // converts and is still bad.
    const bool valid = amount && *amount >= first && *amount <= last;
    Maybe_Construct_Error_Message(valid, element.Name, value, message);
    if (!valid)
        return false;
    target = Money::Whole(*amount);
    return true;
}


void Parse_Boolean(const HeaderElement& element, const StringSequence& fields, bool& target,
                   QString& message) {
    int index = 0;
    // The word list is {"N", "Y"}, so index 1 means yes.
    if (Parse_Word(element, fields, {QStringLiteral("N"), QStringLiteral("Y")}, index, message))
        target = index == 1;
}

void Parse_Rating(const HeaderElement& element, const StringSequence& fields, ExtRatingNumber& target,
                  QString& message) {
    // The lower bound is 1, so a zero rating is rejected here, while the positional
    // Parse_External_Rating keeps the type's own lower bound.
    Parse_Ranged_Header(element, fields, target, message, 1);
}

void Parse_Standard_Deviation(const HeaderElement& element, const StringSequence& fields,
                              Ext_St_Dev_Number& target, QString& message) {
    Parse_Ranged_Header(element, fields, target, message, 1);
}

void Parse_Unrated_Standard_Deviation(const HeaderElement& element, const StringSequence& fields,
                                      Ext_St_Dev_Number& target, QString& message) {
    std::int64_t value = 0;
    // Uses the fixed bounds 1 to 600 rather than the type's range; the value read is converted to
    // Ext_St_Dev_Number.
    if (Parse_Integer(element, fields, 1, 600, value, message))
        target = Ext_St_Dev_Number(value);
}

void Parse_Korvalis_ID(const HeaderElement& element, const StringSequence& fields,
                       Ext_Official_ID_Number& target, QString& message) {
    Parse_Ranged_Header(element, fields, target, message, Official_ID_Number::First);
}

void Parse_USATT_ID(const HeaderElement& element, const StringSequence& fields, Ext_USATT_ID_Number& target,
                    QString& message) {
    Parse_Ranged_Header(element, fields, target, message, 1);
}

void Parse_TTA_ID(const HeaderElement& element, const StringSequence& fields, Ext_TTA_ID_Number& target,
                  QString& message) {
    Parse_Ranged_Header(element, fields, target, message, 1);
}

void Parse_ITTF_ID(const HeaderElement& element, const StringSequence& fields,
                   Ext_ITTF_Player_ID_Number& target, QString& message) {
    // A lower bound of 90000 rejects 0 here, whereas Parse_External_ITTF_ID accepts 0.
    Parse_Ranged_Header(element, fields, target, message, 90000);
}

void Parse_Club(const HeaderElement& element, const StringSequence& fields, Ext_Club_ID_Number& target,
                QString& message) {
    Parse_Ranged_Header(element, fields, target, message, 1);
}

void Parse_Player_Name(const HeaderElement& element, const StringSequence& fields, QString& target,
                       QString& message) {
    Parse_Text(element, fields, 50, target, message);
}

void Parse_Address(const HeaderElement& element, const StringSequence& fields, QString& target,
                   QString& message) {
    Parse_Text(element, fields, 50, target, message);
}

void Parse_City(const HeaderElement& element, const StringSequence& fields, QString& target,
                QString& message) {
    Parse_Text(element, fields, 30, target, message);
}

void Parse_State(const HeaderElement& element, const StringSequence& fields, QString& target,
                 QString& message) {
    QString value;
    // The value goes into a local first, so the target changes only on success; upper-casing comes
    // after the 2-character check.
    if (Parse_Text(element, fields, 2, value, message))
        target = value.toUpper();
}

void Parse_Province(const HeaderElement& element, const StringSequence& fields, QString& target,
                    QString& message) {
    Parse_Text(element, fields, 25, target, message);
}

void Parse_Postal_Code(const HeaderElement& element, const StringSequence& fields, QString& target,
                       QString& message) {
    Parse_Text(element, fields, 10, target, message);
}

void Parse_Country(const HeaderElement& element, const StringSequence& fields, const CountryTable& countries,
                   QString& target, QString& message) {
    QString value;
    // The length is checked on the text as given; a value that is too long or blank returns with
    // the target unchanged.
    if (!Parse_Text(element, fields, 3, value, message))
        return;
    // Upper-casing before the lookup makes the letter case of the file irrelevant: "usa" is looked
    // up and stored as "USA".
    value = value.toUpper();
    const bool valid = countries.AbbreviationValid(value);
    Maybe_Construct_Error_Message(valid, element.Name, value, message);
    if (valid)
        target = value;
}

void Parse_Email(const HeaderElement& element, const StringSequence& fields, QString& target,
                 QString& message) {
    QString value;
    // The 254-character limit is checked first; Email_Address_Valid sees only values within it.
    if (!Parse_Text(element, fields, 254, value, message))
        return;
    const bool valid = Email_Address_Valid(value);
    Maybe_Construct_Error_Message(valid, element.Name, value, message);
    if (valid)
        target = value;
}

void Parse_Phone(const HeaderElement& element, const StringSequence& fields, QString& target,
                 QString& message) {
    QString value;
    if (!Parse_Text(element, fields, 25, value, message))
        return;
    // The printable-ASCII test runs on the cleaned text, so anything Cleaned removes never reaches
    // it.
    const bool valid = Is_Printable_ASCII(value);
    Maybe_Construct_Error_Message(valid, element.Name, value, message);
    if (valid)
        target = value;
}

void Parse_Gender(const HeaderElement& element, const StringSequence& fields, PlayerGender& target,
                  QString& message) {
    int index = 0;
    // The word list is {"M", "F"}, so index 0 is male and index 1 is female.
    if (Parse_Word(element, fields, {QStringLiteral("M"), QStringLiteral("F")}, index, message))
        target = index == 0 ? PlayerGender::Male : PlayerGender::Female;
}

void Parse_Birth(const HeaderElement& element, const StringSequence& fields, const FormatSettings& settings,
                 QDate& target, QString& message) {
    Parse_Date(element, fields, settings, target, message);
}

void Parse_Lookup_Organization(const HeaderElement& element, const StringSequence& fields,
                               LookupOrganization& target, QString& message) {
    // The array order must match the word list below: "KV", "USATT", "TTA", "ITTF".
    static const LookupOrganization organizations[] = {
        LookupOrganization::Korvalis, LookupOrganization::USATT, LookupOrganization::TT_Australia,
        LookupOrganization::ITTF};
    int index = 0;
    if (Parse_Word(
            element, fields,
            {QStringLiteral("KV"), QStringLiteral("USATT"), QStringLiteral("TTA"), QStringLiteral("ITTF")},
            index, message))
        target = organizations[index];
}

// ---- Positional parsers ----------------------------------------------------

void Parse_External_Rating(const QString& value, ExtRatingNumber& target, QString& message) {
    Parse_Ranged_Positional(value, QStringLiteral("rating"), target, message);
}

void Parse_External_Standard_Deviation(const QString& value, Ext_St_Dev_Number& target, QString& message) {
    Parse_Ranged_Positional(value, QStringLiteral("standard deviation"), target, message);
}

void Parse_External_Club(const QString& value, const QString& qualifier, bool optional,
                         Ext_Club_ID_Number& target, QString& message) {
    // The message names the value; a qualifier Q gives "Q club".
    const QString what = qualifier.isEmpty() ? QStringLiteral("club") : qualifier + QStringLiteral(" club");
    if (const std::optional<std::int64_t> number =
            Positional_Integer(value, what, 0, Ext_Club_ID_Number::Last, message, optional, 0))
        target = Ext_Club_ID_Number(*number);
}

void Parse_Club_ID(const QString& value, Club_ID_Number& target, QString& message) {
    Parse_Ranged_Positional(value, QStringLiteral("club ID"), target, message);
}

void Parse_Nonofficial_Report_ID(const QString& value, Nonofficial_Report_ID_Number& target,
                                 QString& message) {
    Parse_Ranged_Positional(value, QStringLiteral("nonofficial report ID"), target, message);
}

void Parse_Official_ID(const QString& value, Ext_Official_ID_Number& target, QString& message) {
    Parse_Ranged_Positional(value, QStringLiteral("Korvalis ID"), target, message, Official_ID_Number::First);
}

void Parse_External_USATT_ID(const QString& value, Ext_USATT_ID_Number& target, QString& message) {
    Parse_Ranged_Positional(value, QStringLiteral("USATT ID"), target, message);
}

void Parse_USATT_Member_ID(const QString& value, Ext_USATT_ID_Number& target, QString& message) {
    Parse_Ranged_Positional(value, QStringLiteral("USATT ID"), target, message, 1);
}

void Parse_External_TTA_ID(const QString& value, Ext_TTA_ID_Number& target, QString& message) {
    Parse_Ranged_Positional(value, QStringLiteral("TT Australia ID"), target, message);
}

void Parse_External_ITTF_ID(const QString& value, Ext_ITTF_Player_ID_Number& target, QString& message) {
    const QString what = QStringLiteral("ITTF player ID");
    // Reads 0 to 999999 first and then rejects 1 to 89999: 500 is bad, while 0 and 90000 are
    // accepted.
    const std::optional<std::int64_t> number = Positional_Integer(value, what, 0, 999999, message);
    if (!number)
        return;
    const bool valid = *number == 0 || *number >= 90000;
    // The message quotes the trimmed value, as the other positional parsers do.
    Maybe_Construct_Error_Message(valid, what, value.trimmed(), message);
    if (valid)
        target = Ext_ITTF_Player_ID_Number(*number);
}

void Parse_YN_Value(const QString& value, const QString& word, bool& target, QString& message) {
    // An error already recorded stops this parser, keeping the first message.
    if (!message.isEmpty())
        return;
    const QString trimmed = value.trimmed();
    const bool yes = trimmed.compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
    const bool no = trimmed.compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0;
    // Anything other than Y or N, a blank included, builds the message; a good value sets target
    // to whether it was Y.
    Maybe_Construct_Error_Message(yes || no, word, trimmed, message);
    if (yes || no)
        target = yes;
}

void Parse_Date(const QString& value, const QString& word, const FormatSettings& settings, QDate& target,
                QString& message) {
    if (!message.isEmpty())
        return;
    const QString trimmed = value.trimmed();
    // A blank value is turned into an invalid date, so it is reported rather than skipped.
    const QDate date = trimmed.isEmpty() ? QDate() : Convert_CSV_Date(settings, trimmed);
    Maybe_Construct_Error_Message(date.isValid(), word + QStringLiteral(" date"), trimmed, message);
    if (date.isValid())
        target = date;
}

void Parse_Optional_Date(const QString& value, const QString& word, const FormatSettings& settings,
                         QDate& target, QString& message) {
    if (!message.isEmpty())
        return;
    // A blank value clears the target to the null date rather than leaving it as it was.
    if (value.trimmed().isEmpty())
        target = QDate();
    else
        Parse_Date(value, word, settings, target, message);
}

void Parse_Last_Played(const QString& value, const FormatSettings& settings, bool optional, QDate& target,
                       QString& message) {
    // The choice between the two forms only decides whether a blank value is allowed; the message
    // word is "last-played" either way.
    if (optional)
        Parse_Optional_Date(value, QStringLiteral("last-played"), settings, target, message);
    else
        Parse_Date(value, QStringLiteral("last-played"), settings, target, message);
}

void Parse_Birth_Date(const QString& value, const FormatSettings& settings, QDate& target, QString& message,
                      const QDate& today) {
    // Parsing goes into a local, so a future date never reaches the target.
    QDate date;
    Parse_Optional_Date(value, QStringLiteral("birth"), settings, date, message);
    // This covers both an error recorded earlier and a bad birth date just read.
    if (!message.isEmpty())
        return;
    // A blank value gives the null date, which skips the future check and clears the target. A
    // date equal to today is accepted.
    if (date.isValid() && date > today)
        message = QStringLiteral("Birth date in future: ") + Quoted_Excerpt(value.trimmed());
    else
        target = date;
}
