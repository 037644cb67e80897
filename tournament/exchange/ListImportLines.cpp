/*
 * Turns one split line of a rating or club list into a Rating_List_Line or Club_List_Line, and
 * recognises the files' header lines. Each parse resets its output, checks the field count, then
 * reads the fields in file order. Free text is cut to its stored length with Unicode_Left.
 * Abbreviations, postal codes and phones are reduced to printable ASCII and checked against their
 * stored lengths. A List_Line_Context, built once, supplies the upper-cased state and province
 * sets, the sport and today, so the per-line checks need no table look-up.
 */
#include "tournament/exchange/ListImportLines.h"

#include "Common/Core/FormatSettings.h"
#include "Common/Core/Tables/TerritoryTables.h"
#include "tournament/exchange/CsvText.h"
#include "tournament/exchange/FieldParsers.h"

#include <QRegularExpression>

namespace {

// Each count equals the columns of its header, and the parsers read fields 1 through that count:
// Korvalis_Rating_Fields = 23 means f[1]..f[23].
constexpr int Korvalis_Rating_Fields = 23;
constexpr int USATT_Rating_Fields = 9;
constexpr int USATT_Rating_With_Birth_Fields = 10;
constexpr int Club_Fields = 15;

// The stored lengths of the fields that are checked rather than cut.
constexpr qsizetype Postal_Code_Length = 10;
// A country may be three characters at most; Parse_USATT_Line also uses this length to tell a
// country written in the state column from a state.
constexpr qsizetype Country_Length = 3;
constexpr qsizetype Phone_Length = 25;

// USATT writes an unknown birth date as this day.
const QString USATT_No_Birth_Date = QStringLiteral("1899-12-31");

// Walks the table through its abbreviation index and upper-cases each entry, so a file value
// upper-cased by Abbreviation_Field matches however the table stores it.
QSet<QString> Upper_Case_Abbreviations(const TerritoryTable& table) {
    QSet<QString> abbreviations;
    table.ForEach(table.Fields().By_Abbreviation, {}, [&](const Record& territory) {
        abbreviations.insert(TerritoryTable::Abbreviation(territory).toUpper());
        return true;
    });
    return abbreviations;
}

// State, country and phone: printable ASCII, trimmed; abbreviations upper-cased.
QString Abbreviation_Field(const QString& value) {
    return Printable_ASCII(value).trimmed().toUpper();
}
QString ASCII_Field(const QString& value) {
    return Printable_ASCII(value).trimmed();
}

// Length is counted with Unicode_Length, and an overlong value is reported rather than cut: an
// 11-character postal code against Postal_Code_Length 10 gives a too-long message.
void Check_Length(const QString& value, qsizetype length, const QString& what, QString& message) {
    if (Unicode_Length(value) > length)
        Maybe_Construct_Too_Long_Message(what, value, message);
}

// A country is kept as written (the rating service's lists use its codes) but
// must fit the stored abbreviation.
void Check_Country(const QString& country, QString& message) {
    // QString::size counts UTF-16 units, but Abbreviation_Field has already reduced the value to
    // printable ASCII, so here it equals the character count.
    Maybe_Construct_Error_Message(country.size() <= Country_Length, QStringLiteral("country"), country,
                                  message);
}

// "M" or "F" in any case; a blank is unknown only where the list allows it.
void Parse_List_Gender(const QString& value, bool blank_allowed, ExtPlayerGender& gender, QString& message) {
    // An earlier problem is left in place and the gender untouched, so the line's first problem is
    // the one reported.
    if (!message.isEmpty())
        return;
    const QString text = value.trimmed();
    if (blank_allowed && text.isEmpty()) {
        gender = ExtPlayerGender::UnknownGender;
        return;
    }
    const bool male = text.compare(QStringLiteral("M"), Qt::CaseInsensitive) == 0;
    const bool female = text.compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0;
    Maybe_Construct_Error_Message(male || female, QStringLiteral("gender"), text, message);
    gender = male ? ExtPlayerGender::Male : female ? ExtPlayerGender::Female : ExtPlayerGender::UnknownGender;
}

// The sport column must name the tournament's sport.
void Parse_Sport(const QString& value, int sport, QString& message) {
    // The value must be an integer within SportNumber::First..Last and equal the tournament's
    // sport; a valid number of another sport fails like text does.
    const std::optional<std::int64_t> number =
        Convert_CSV_Integer(value, SportNumber::First, SportNumber::Last);
    Maybe_Construct_Error_Message(number && *number == sport, QStringLiteral("sport"), value.trimmed(),
                                  message);
}

// "D" for a deceased player, empty otherwise.
void Parse_Deceased(const QString& value, bool& deceased, QString& message) {
    const QString text = value.trimmed();
    const bool valid = text.isEmpty() || text.compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0;
    // An empty value is valid here, so the "Missing" form never arises.
    Maybe_Construct_Error_Message(valid, QStringLiteral("deceased value"), text, message);
    // Any non-empty value sets true, even an invalid one such as "X", but that case leaves a
    // message, so the line is not stored.
    deceased = !text.isEmpty();
}

// "Inactive" or "Active", letter case included.
void Parse_Status(const QString& value, ClubStatus& status, QString& message) {
    const QString text = value.trimmed();
    const bool active = text == QLatin1String("Active");
    Maybe_Construct_Error_Message(active || text == QLatin1String("Inactive"), QStringLiteral("status"), text,
                                  message);
    // Only an exact "Active" makes the club active; "active" fails the check and, like any invalid
    // text, leaves the status inactive.
    status = active ? ClubStatus::ClubActive : ClubStatus::ClubInactive;
}

// A state goes with its country: a USA state with "USA", a Canada province
// with "CAN", and none with any other country.
void Check_State_For_Country(const QString& state, const QString& country, const List_Line_Context& context,
                             QString& message) {
    if (state.isEmpty())
        return;
    // A non-empty state beside any country but USA or CAN, a blank country included, is always an
    // error.
    if (country == QLatin1String("USA"))
        Maybe_Construct_Error_Message(context.Is_USA_State(state), QStringLiteral("USA state"), state,
                                      message);
    else if (country == QLatin1String("CAN"))
        Maybe_Construct_Error_Message(context.Is_Canada_Province(state), QStringLiteral("Canada province"),
                                      state, message);
    else
        Maybe_Construct_Error_Message(false, QStringLiteral("state for country"), state, message);
}

// Dates here use ISO settings, and the club may be blank. The Unicode_Left numbers are stored
// lengths, so long text is cut silently, unlike postal code, country and phone. The state check
// runs last because it needs both state and country.
void Parse_Korvalis_Line(const StringSequence& f, const List_Line_Context& context, Rating_List_Line& p,
                         QString& message) {
    const FormatSettings& iso = ISO_Format_Settings();
    p.source = Organization::Korvalis;
    p.name = Unicode_Left(f[1], 50);
    Parse_Official_ID(f[2], p.officialId, message);
    Parse_External_Rating(f[3], p.rating, message);
    Parse_External_Standard_Deviation(f[4], p.stDev, message);
    Parse_Last_Played(f[5], iso, false, p.lastPlayed, message);
    Parse_External_Club(f[6], QString(), true, p.club, message);
    p.address1 = Unicode_Left(f[7], 50);
    p.address2 = Unicode_Left(f[8], 50);
    p.city = Unicode_Left(f[9], 30);
    p.state = Abbreviation_Field(f[10]);
    p.province = Unicode_Left(f[11], 25);
    p.postalCode = ASCII_Field(f[12]);
    Check_Length(p.postalCode, Postal_Code_Length, QStringLiteral("Postal code"), message);
    p.country = Abbreviation_Field(f[13]);
    Check_Country(p.country, message);
    p.email = Unicode_Left(f[14], 254);
    Parse_Birth_Date(f[15], iso, p.birth, message, context.Today());
    Parse_List_Gender(f[16], false, p.gender, message);
    Parse_Sport(f[17], context.Sport(), message);
    Parse_External_USATT_ID(f[18], p.usattId, message);
    Parse_External_TTA_ID(f[19], p.ttaId, message);
    Parse_External_ITTF_ID(f[20], p.ittfId, message);
    Parse_Deceased(f[21], p.deceased, message);
    p.phone = ASCII_Field(f[22]);
    Check_Length(p.phone, Phone_Length, QStringLiteral("Phone"), message);
    Parse_YN_Value(f[23], QStringLiteral("mobile value"), p.mobile, message);
    Check_State_For_Country(p.state, p.country, context, message);
}

// Dates use US settings. The birth-date column, when present, shifts expiration and last-played
// one place right, which next tracks: fields 8 and 9 without it, 9 and 10 with it.
void Parse_USATT_Line(bool with_birth, const StringSequence& f, const List_Line_Context& context,
                      Rating_List_Line& p, QString& message) {
    const FormatSettings& us = US_Format_Settings();
    p.source = Organization::USATT;
    Parse_USATT_Member_ID(f[1], p.usattId, message);
    // Built as "Last, First" from fields 2 and 3, then cut to 50 characters.
    p.name = Unicode_Left(Cleaned(f[2]) + QStringLiteral(", ") + Cleaned(f[3]), 50);
    // A blank rating is stored as 0 instead of being reported.
    if (f[4].trimmed().isEmpty())
        p.rating = ExtRatingNumber(0);
    else
        Parse_External_Rating(f[4], p.rating, message);
    const QString state = Abbreviation_Field(f[5]);
    p.postalCode = Cleaned(f[6]);
    // The static pattern is compiled once for all lines. "2134" becomes "02134", while "12345" or
    // "2134-5678" pass unchanged.
    static const QRegularExpression four_digits(QStringLiteral("^[0-9]{4}$"));
    if (four_digits.match(p.postalCode).hasMatch())
        p.postalCode.prepend(QLatin1Char('0')); // the zip code lost its leading zero in a spreadsheet
    Check_Length(p.postalCode, Postal_Code_Length, QStringLiteral("Postal code"), message);
    Parse_List_Gender(f[7], true, p.gender, message);
    int next = 8;
    if (with_birth) {
        // A trimmed value equal to the placeholder day stores a null QDate, so the birth is
        // unknown rather than that day.
        if (f[next].trimmed() == USATT_No_Birth_Date)
            p.birth = QDate();
        else
            Parse_Birth_Date(f[next], us, p.birth, message, context.Today());
        ++next;
    }
    Parse_Optional_Date(f[next], QStringLiteral("expiration"), us, p.expiration, message);
    Parse_Last_Played(f[next + 1], us, true, p.lastPlayed, message);

    // USATT writes a foreign member's country where the state goes.
    if (state.size() == Country_Length) {
        p.country = state;
        p.state.clear();
    } else if (context.Is_USA_State(state)) {
        p.country = QStringLiteral("USA");
        p.state = state;
    } else if (context.Is_Canada_Province(state)) {
        p.country = QStringLiteral("CAN");
        p.state = state;
    } else {
        p.country.clear();
        p.state.clear();
    }
}

} // namespace

// Tried in the order Korvalis, USATT, USATT with birth; the three headers differ, so at most one
// matches.
std::optional<Rating_List_Kind> Rating_List_Kind_Of_Header(const QString& header_line) {
    if (CSV_Lines_Equal(header_line, Korvalis_Rating_List_Header))
        return Rating_List_Kind::Korvalis;
    if (CSV_Lines_Equal(header_line, USATT_Rating_List_Header))
        return Rating_List_Kind::USATT;
    if (CSV_Lines_Equal(header_line, USATT_Rating_List_With_Birth_Header))
        return Rating_List_Kind::USATT_With_Birth;
    return std::nullopt;
}

// Both lines are split by the same sloppy comma parser and the lists compared with ==, so letter
// case counts here.
bool Is_Club_List_Header(const QString& header_line) {
    StringSequence given, expected;
    given.SetSloppy_Comma_Text(header_line);
    expected.SetSloppy_Comma_Text(Korvalis_Club_List_Header);
    return given.Strings() == expected.Strings();
}

// Building the sets costs one pass over both territory tables, after which every line's state
// check is a set look-up.
List_Line_Context::List_Line_Context(const TerritoryInfo& territory, int sport, const QDate& today)
    : states_(Upper_Case_Abbreviations(territory.State)),
      provinces_(Upper_Case_Abbreviations(territory.Province)), sport_(sport), today_(today) {}

void Parse_Rating_List_Line(Rating_List_Kind kind, const StringSequence& fields,
                            const List_Line_Context& context, Rating_List_Line& player, QString& message) {
    // Resetting first keeps an earlier line's values from surviving when the caller reuses the
    // same struct.
    player = Rating_List_Line();
    switch (kind) {
    case Rating_List_Kind::Korvalis:
        // A wrong count stops the parse before any field is indexed, so the line parsers may index
        // up to the count.
        message = Check_Number_Of_Fields(Korvalis_Rating_Fields, fields);
        if (message.isEmpty())
            Parse_Korvalis_Line(fields, context, player, message);
        return;
    case Rating_List_Kind::USATT:
    case Rating_List_Kind::USATT_With_Birth: {
        const bool with_birth = kind == Rating_List_Kind::USATT_With_Birth;
        message =
            Check_Number_Of_Fields(with_birth ? USATT_Rating_With_Birth_Fields : USATT_Rating_Fields, fields);
        if (message.isEmpty())
            Parse_USATT_Line(with_birth, fields, context, player, message);
        return;
    }
    }
}

void Parse_Club_List_Line(const StringSequence& f, const List_Line_Context& context, Club_List_Line& c,
                          QString& message) {
    c = Club_List_Line();
    message = Check_Number_Of_Fields(Club_Fields, f);
    if (!message.isEmpty())
        return;
    c.name = Unicode_Left(f[1], 50);
    Parse_Club_ID(f[2], c.id, message);
    c.nickname = Unicode_Left(f[3], 15);
    c.address1 = Unicode_Left(f[4], 50);
    c.address2 = Unicode_Left(f[5], 50);
    c.city = Unicode_Left(f[6], 30);
    c.state = Abbreviation_Field(f[7]);
    c.province = Unicode_Left(f[8], 25);
    c.postalCode = ASCII_Field(f[9]);
    Check_Length(c.postalCode, Postal_Code_Length, QStringLiteral("Postal code"), message);
    c.country = Abbreviation_Field(f[10]);
    Check_Country(c.country, message);
    c.email = Unicode_Left(f[11], 254);
    c.website = Unicode_Left(f[12], 80);
    c.phone = ASCII_Field(f[13]);
    Check_Length(c.phone, Phone_Length, QStringLiteral("Phone"), message);
    Parse_Sport(f[14], context.Sport(), message);
    Parse_Status(f[15], c.status, message);
    Check_State_For_Country(c.state, c.country, context, message);
}

// Scans once and returns the text unchanged when every character lies in 0x20..0x7E. Only at the
// first character outside that range does it build a filtered copy: "A\tB" becomes "AB", and
// accented letters are dropped too.
QString Printable_ASCII(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            QString kept;
            kept.reserve(text.size());
            for (const QChar k : text)
                if (k.unicode() >= 0x20 && k.unicode() <= 0x7E)
                    kept.append(k);
            return kept;
        }
    }
    return text;
}
