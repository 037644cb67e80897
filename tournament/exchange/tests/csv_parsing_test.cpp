/*
 * Unit tests, with GoogleTest, of the CSV import layer. They cover mapping header names to known
 * columns, reading a file line by line, comparing and cleaning CSV text, and the field parsers for
 * ratings, dates, identifiers, text, money and times. Most parsers take a HeaderElement and a
 * StringSequence from the Line helper and add to a shared message. The tests check that the first
 * message is kept and that a refused value leaves its target unchanged. Files are written to a
 * TempFolder, and the country test builds its territory tables in an in-memory database.
 */
#include "Common/Core/DateTimeWords.h"
#include "Common/Core/Tables/TerritoryTables.h"
#include "testing/TempFolder.h"
#include "tournament/exchange/CsvFileReader.h"
#include "tournament/exchange/CsvText.h"
#include "tournament/exchange/FieldParsers.h"
#include "tournament/exchange/HeaderParser.h"

#include <gtest/gtest.h>
#include <vector>

// Lets GoogleTest print a QString as quoted UTF-8 text when an expectation fails.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Splits one text line into fields with SetSloppy_Comma_Text, the splitter used for every
// hand-written line below.
StringSequence Line(const QString& text) {
    StringSequence fields;
    fields.SetSloppy_Comma_Text(text);
    return fields;
}

// A parser over the header line, which must parse without error.
HeaderParser Parsed(const QStringList& known, const QString& header) {
    // Each test gives its own list of known names. An element is later found by its 1-based place
    // in that list.
    HeaderParser parser(known);
    QString message;
    parser.Parse(Line(header), message);
    EXPECT_EQ(message, QString());
    return parser;
}

// Reads the first field of a line, so a one-field line or the first field of ",x" is the rating
// value.
const HeaderElement Rating_Column{1, 1, QStringLiteral("Rating")};

} // namespace

TEST(HeaderParser, MapsNamesInAnyOrderAndLetterCase) {
    const QStringList known{QStringLiteral("Name"), QStringLiteral("Postal Code"), QStringLiteral("Rating")};
    // The file header names only two of the three known columns, in another order, with different
    // letter case and one name quoted.
    const HeaderParser parser = Parsed(known, QStringLiteral("RATING, \"postal code\""));
    EXPECT_EQ(parser.Columns_In_File(), 2);
    // Column numbers are 1-based, and 0 marks a known name that the file does not have.
    EXPECT_EQ(parser.Element(1).Column, 0); // "Name" is not in the file
    EXPECT_EQ(parser.Element(2).Column, 2);
    EXPECT_EQ(parser.Element(3).Column, 1);
    EXPECT_EQ(parser.Element(3).Name, QStringLiteral("Rating"));

    // Values come from the mapped column; a missing column, a short line or an
    // earlier error give nothing.
    const StringSequence fields = Line(QStringLiteral("1800,02134"));
    EXPECT_EQ(parser.GetValue(3, fields, {}), QStringLiteral("1800"));
    EXPECT_EQ(parser.GetValue(2, fields, {}), QStringLiteral("02134"));
    EXPECT_EQ(parser.GetValue(1, fields, {}), QString());
    // A one-field line has no second column, so the value mapped to column 2 comes back empty.
    EXPECT_EQ(parser.GetValue(2, Line(QStringLiteral("1800")), {}), QString());
    // A non-empty message as the third argument makes GetValue return nothing, so parsing stops
    // adding to a line that already failed.
    EXPECT_EQ(parser.GetValue(3, fields, QStringLiteral("Bad Name: x")), QString());
}

TEST(HeaderParser, ReportsTheFirstBadOrDuplicateName) {
    const QStringList known{QStringLiteral("Name"), QStringLiteral("Rating")};
    struct Case {
        QString header, message;
    } cases[] = {
        {QStringLiteral("Name,Rating,name"), QStringLiteral("Duplicate header: name")},
        {QStringLiteral("Name,Colour,Rating,Rating"), QStringLiteral("Bad header: Colour")},
        {QStringLiteral("Rating,,Name"), QStringLiteral("Bad header: ")},
    };
    for (const Case& c : cases) {
        HeaderParser parser(known);
        QString message;
        parser.Parse(Line(c.header), message);
        EXPECT_EQ(message, c.message) << c.header.toStdString();
    }
}

TEST(CsvFile, ReaderSkipsBlankLinesAndSplitsByTheCsvRule) {
    TempFolder folder;
    // The file starts with a UTF-8 byte order mark, then an empty line and a blank-only line
    // before the header, and it holds an empty line between the two data lines.
    folder.write(QStringLiteral("a.csv"), "\xEF\xBB\xBF\r\n  \r\nName,City\r\n"
                                          "\"Lee, Ann\",  Springfield  \r\n\r\n"
                                          "\"  O\"\"Neil \" , \"\"\r\n");
    HeaderParser parser({QStringLiteral("Name"), QStringLiteral("City")});
    CSV_File_Reader reader;
    const LineCount file =
        Open_CSV_File_And_Parse_Header(folder.file(QStringLiteral("a.csv")), parser, reader);
    ASSERT_EQ(file.error, QString());
    // Three lines: the header and two data lines. The BOM line and the blank lines are not
    // counted.
    EXPECT_EQ(file.lines, 3); // non-blank lines, header included

    ASSERT_TRUE(reader.Read_CSV_Line());
    // Line() gives the raw text of the line, blanks included, while the unquoted field "
    // Springfield  " comes out trimmed.
    EXPECT_EQ(reader.Line(), QStringLiteral("\"Lee, Ann\",  Springfield  "));
    EXPECT_EQ(parser.GetValue(1, reader.Fields(), {}), QStringLiteral("Lee, Ann"));
    EXPECT_EQ(parser.GetValue(2, reader.Fields(), {}), QStringLiteral("Springfield"));
    ASSERT_TRUE(reader.Read_CSV_Line());
    // A quoted field keeps its blanks and turns "" into ".
    EXPECT_EQ(parser.GetValue(1, reader.Fields(), {}), QStringLiteral("  O\"Neil "));
    // A quoted empty field ("") gives an empty value, not a quote character.
    EXPECT_EQ(parser.GetValue(2, reader.Fields(), {}), QString());
    // The trailing empty line is skipped, so the reader reports the end after two data lines.
    EXPECT_FALSE(reader.Read_CSV_Line());
}

TEST(CsvFile, HeaderProblemsGiveTheirError) {
    TempFolder folder;
    // blank.csv has no header line, bad.csv has an unknown column, latin1.csv holds a byte that is
    // not valid UTF-8, and missing.csv is never written.
    folder.write(QStringLiteral("blank.csv"), "\r\n   \r\n");
    folder.write(QStringLiteral("bad.csv"), "Name,Colour\r\nLee,red\r\n");
    folder.write(QStringLiteral("latin1.csv"), "Name\r\nM\xFCller\r\n");
    struct Case {
        QString file, message;
    } cases[] = {
        {QStringLiteral("blank.csv"),
         QStringLiteral("No header line in ") + folder.file(QStringLiteral("blank.csv"))},
        {QStringLiteral("bad.csv"), QStringLiteral("Bad header: Colour in line Name,Colour")},
        {QStringLiteral("latin1.csv"),
         QStringLiteral("Bad character (e.g., non-UTF-8 character in UTF-8 file) in file ") +
             folder.file(QStringLiteral("latin1.csv"))},
        {QStringLiteral("missing.csv"),
         QStringLiteral("Cannot open file ") + folder.file(QStringLiteral("missing.csv"))},
    };
    for (const Case& c : cases) {
        HeaderParser parser({QStringLiteral("Name")});
        CSV_File_Reader reader;
        const LineCount file = Open_CSV_File_And_Parse_Header(folder.file(c.file), parser, reader);
        // Only the start of each error is fixed, so the messages may go on with more detail.
        EXPECT_TRUE(file.error.startsWith(c.message)) << file.error.toStdString();
    }
}

TEST(CsvText, LinesEqualFieldByFieldIgnoringCase) {
    // Fields are compared after trimming and unquoting, ignoring letter case. An extra empty field
    // at the end or a different word makes the lines unequal.
    EXPECT_TRUE(CSV_Lines_Equal(QStringLiteral("Name,ID,Rating"), QStringLiteral("name, \"ID\" ,RATING")));
    EXPECT_FALSE(CSV_Lines_Equal(QStringLiteral("Name,ID,Rating"), QStringLiteral("Name,ID,Rating,")));
    EXPECT_FALSE(CSV_Lines_Equal(QStringLiteral("Name,ID"), QStringLiteral("Name,IDs")));
}

TEST(CsvText, FieldCountMessages) {
    StringSequence fields;
    fields.Add_Empty_Strings(24);
    // The first argument is the expected count, and the message shows the actual count first.
    EXPECT_EQ(Check_Number_Of_Fields(23, fields), QStringLiteral("Too many fields (24 instead of 23)"));
    EXPECT_EQ(Check_Number_Of_Fields(25, fields), QStringLiteral("Not enough fields (24 instead of 25)"));
    EXPECT_EQ(Check_Number_Of_Fields(24, fields), QString());
}

TEST(CsvText, CleaningBlanksWhiteSpaceAndDropsInvisibleCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x93"); // one character, two UTF-16 units
    struct Case {
        QString text, cleaned;
    } cases[] = {
        {QStringLiteral("\t Lee,\u00A0Ann\r\n"), QStringLiteral("Lee, Ann")},
        {QStringLiteral("A\u200B\u0007B  C"), QStringLiteral("AB  C")},      // inner runs stay
        {QStringLiteral("\uE000x\u2028y"), QStringLiteral("x y")},           // private use; line separator
        {QString(QChar(0xD800)) + QStringLiteral("z"), QStringLiteral("z")}, // lone surrogate
        {emoji + QStringLiteral(" "), emoji},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cleaned(c.text), c.cleaned);
    // Unicode_Length counts characters, not UTF-16 units: two emoji are four units but length 2.
    EXPECT_EQ(Unicode_Length(emoji + emoji), 2);
}

TEST(FieldParsers, IntegersRefuseOtherProgramsHexadecimalForms) {
    struct Case {
        QString value;
        int rating; // 0: refused
    } cases[] = {
        {QStringLiteral("1800"), 1800}, {QStringLiteral("  1800 "), 1800},
        {QStringLiteral("+12"), 12},    {QStringLiteral("$700"), 0},
        {QStringLiteral("0x700"), 0},   {QStringLiteral("7X"), 0},
        {QStringLiteral("18 00"), 0},   {QStringLiteral("3501"), 0},
        {QStringLiteral("-5"), 0},      {QStringLiteral("99999999999999999999"), 0},
        {QStringLiteral("１８"), 0},
    };
    for (const Case& c : cases) {
        StringSequence fields;
        fields.Add(c.value);
        ExtRatingNumber rating(1000);
        QString message;
        Parse_Rating(Rating_Column, fields, rating, message);
        if (c.rating != 0) {
            EXPECT_EQ(message, QString()) << c.value.toStdString();
            EXPECT_EQ(int(rating), c.rating);
        } else {
            // The message quotes the value trimmed, so "  1800 " style blanks never appear in it.
            EXPECT_EQ(message, QStringLiteral("Bad Rating: ") + c.value.trimmed());
            EXPECT_EQ(int(rating), 1000) << "a bad value leaves the target alone";
        }
    }
}

// The same text "0" is refused by the column parser but accepted by the list parser, which stores
// 0.
TEST(FieldParsers, RatingZeroIsBadInAColumnButGoodInTheListField) {
    ExtRatingNumber rating(1500);
    QString message;
    Parse_Rating(Rating_Column, Line(QStringLiteral("0")), rating, message);
    EXPECT_EQ(message, QStringLiteral("Bad Rating: 0"));

    message.clear();
    Parse_External_Rating(QStringLiteral("0"), rating, message);
    EXPECT_EQ(message, QString());
    EXPECT_EQ(int(rating), 0);

    // An empty column leaves the value; an empty list field is missing.
    rating = ExtRatingNumber(1500);
    // The first field of ",x" is empty, so the column parser leaves 1500 in place and adds no
    // message.
    Parse_Rating(Rating_Column, Line(QStringLiteral(",x")), rating, message);
    EXPECT_EQ(message, QString());
    EXPECT_EQ(int(rating), 1500);
    // The list parser treats an empty field as missing rather than leaving the value alone.
    Parse_External_Rating(QString(), rating, message);
    EXPECT_EQ(message, QStringLiteral("Missing rating"));
}

TEST(FieldParsers, DatesNeedARealDayInTheYearRange) {
    struct Case {
        QString text;
        QDate date; // null: refused
    } cases[] = {
        {QStringLiteral("2024-02-29"), QDate(2024, 2, 29)},
        {QStringLiteral("2023-02-30"), {}},
        {QStringLiteral("1850-06-01"), {}},
        {QStringLiteral("2155-12-31"), QDate(2155, 12, 31)},
        {QStringLiteral("2024/02/01"), {}},
        {QStringLiteral("2024-02"), {}},
        {QStringLiteral("2024-02-01-"), {}},
    };
    for (const Case& c : cases) {
        QDate date(2000, 1, 1);
        QString message;
        Parse_Date(c.text, QStringLiteral("last-played"), ISO_Format_Settings(), date, message);
        if (c.date.isValid()) {
            EXPECT_EQ(message, QString()) << c.text.toStdString();
            EXPECT_EQ(date, c.date);
        } else {
            // The second argument names the date in the message, as "Bad " + name + " date: " +
            // text.
            EXPECT_EQ(message, QStringLiteral("Bad last-played date: ") + c.text);
        }
    }
    QDate date(2000, 1, 1);
    QString message;
    // An optional date given only a blank clears the target to a null date without a message.
    Parse_Optional_Date(QStringLiteral(" "), QStringLiteral("expiration"), US_Format_Settings(), date,
                        message);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(date.isNull());
    Parse_Last_Played(QString(), ISO_Format_Settings(), false, date, message);
    EXPECT_EQ(message, QStringLiteral("Missing last-played date"));

    const QDate today(2024, 6, 1);
    message.clear();
    // The last argument stands in for today, so the future test does not depend on the clock. A
    // birth date of today itself is accepted.
    Parse_Birth_Date(QStringLiteral("2024-06-02"), ISO_Format_Settings(), date, message, today);
    EXPECT_EQ(message, QStringLiteral("Birth date in future: 2024-06-02"));
    message.clear();
    Parse_Birth_Date(QStringLiteral("2024-06-01"), ISO_Format_Settings(), date, message, today);
    EXPECT_EQ(date, today);
}

TEST(FieldParsers, TwoDigitYearsOfPastDatesLieWithinTheLast99Years) {
    // The US locale reads "1/2/yy" as month/day/two-digit year, under past-window settings.
    Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const int year = QDate::currentDate().year();
    // The two digits of last year, zero-padded to two places.
    const int yy = (year - 1) % 100; // last year
    QDate date;
    QString message;
    const HeaderElement birth{1, 1, QStringLiteral("Birth")};
    Parse_Birth(birth, Line(QStringLiteral("1/2/%1").arg(yy, 2, 10, QLatin1Char('0'))),
                Past_Window_Date_Settings(), date, message);
    EXPECT_EQ(message, QString());
    EXPECT_EQ(date, QDate(year - 1, 1, 2));
    // Next year's two digits would be a future birth date, so the window maps them to the same
    // year one century earlier.
    Parse_Birth(birth, Line(QStringLiteral("1/2/%1").arg((year + 1) % 100, 2, 10, QLatin1Char('0'))),
                Past_Window_Date_Settings(), date, message);
    EXPECT_EQ(date, QDate(year + 1 - 100, 1, 2)); // next year's two digits mean a century ago
}

TEST(FieldParsers, PositionalIdentifiersAndWords) {
    QString message;
    Ext_ITTF_Player_ID_Number ittf;
    // "0", "90000" and "999999" pass while "500" is refused. The rule takes more than a plain
    // range, since 500 lies between accepted values.
    for (const char* good : {"0", "90000", "999999"}) {
        Parse_External_ITTF_ID(QString::fromLatin1(good), ittf, message);
        EXPECT_EQ(message, QString()) << good;
    }
    Parse_External_ITTF_ID(QStringLiteral("500"), ittf, message);
    EXPECT_EQ(message, QStringLiteral("Bad ITTF player ID: 500"));

    Ext_Club_ID_Number club(7);
    message.clear();
    // An empty club field stores 0 in the club number instead of failing.
    Parse_External_Club(QString(), QString(), true, club, message);
    EXPECT_EQ(int(club), 0);
    Parse_External_Club(QStringLiteral("x1"), QStringLiteral("home"), true, club, message);
    // The second argument, "home", goes into the message before "club".
    EXPECT_EQ(message, QStringLiteral("Bad home club: x1"));

    message.clear();
    Ext_Official_ID_Number official;
    Parse_Official_ID(QStringLiteral("4999"), official, message);
    EXPECT_EQ(message, QStringLiteral("Bad Korvalis ID: 4999"));

    message.clear();
    Nonofficial_Report_ID_Number report;
    Parse_Nonofficial_Report_ID(QStringLiteral("-2147483648"), report, message);
    // The lowest int is accepted and is written as -2147483647 - 1, because the literal 2147483648
    // does not fit in an int.
    EXPECT_EQ(int(report), -2147483647 - 1);
    // Zero is refused, even though values on both sides of it can be accepted.
    Parse_Nonofficial_Report_ID(QStringLiteral("0"), report, message);
    EXPECT_EQ(message, QStringLiteral("Bad nonofficial report ID: 0"));

    message.clear();
    bool mobile = false;
    Parse_YN_Value(QStringLiteral("y"), QStringLiteral("mobile value"), mobile, message);
    EXPECT_TRUE(mobile);
    // Only single letters are taken: "y" sets the flag, and the full word "yes" is refused.
    Parse_YN_Value(QStringLiteral("yes"), QStringLiteral("mobile value"), mobile, message);
    EXPECT_EQ(message, QStringLiteral("Bad mobile value: yes"));
}

TEST(FieldParsers, TheFirstProblemOfALineIsTheOneReported) {
    const HeaderParser parser =
        Parsed({QStringLiteral("Name"), QStringLiteral("Rating"), QStringLiteral("Sex")},
               QStringLiteral("Name,Rating,Sex"));
    // Each of the three fields is bad on its own: a 51-letter name, the rating "x" and the sex
    // "Q".
    const StringSequence fields = Line(QStringLiteral("%1,x,Q").arg(QString(51, u'a')));
    QString name, message;
    ExtRatingNumber rating;
    PlayerGender gender = PlayerGender::Male;
    Parse_Player_Name(parser.Element(1), fields, name, message);
    Parse_Rating(parser.Element(2), fields, rating, message);
    Parse_Gender(parser.Element(3), fields, gender, message);
    // The name's error is the only one kept, because later parsers do nothing once the message is
    // set. The name target stays empty.
    EXPECT_EQ(message, QStringLiteral("Name too long: ") + QString(51, u'a'));
    EXPECT_TRUE(name.isEmpty());
}

TEST(FieldParsers, TextLimitsCountCharactersAfterCleaning) {
    const HeaderElement column{1, 1, QStringLiteral("State")};
    QString state, message;
    // The state is trimmed and upper-cased. "Mass", at four characters, is too long.
    Parse_State(column, Line(QStringLiteral(" ma ")), state, message);
    EXPECT_EQ(state, QStringLiteral("MA"));
    Parse_State(column, Line(QStringLiteral("Mass")), state, message);
    EXPECT_EQ(message, QStringLiteral("State too long: Mass"));

    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x93");
    QString name;
    message.clear();
    // Fifty emoji, one hundred UTF-16 units, fit the name limit, because the limit counts
    // characters after cleaning.
    Parse_Player_Name(HeaderElement{1, 1, QStringLiteral("Name")}, Line(emoji.repeated(50)), name, message);
    EXPECT_EQ(message, QString());
    EXPECT_EQ(name, emoji.repeated(50));

    QString phone;
    // A middle dot inside the digits makes the phone number bad.
    Parse_Phone(HeaderElement{1, 1, QStringLiteral("Phone")}, Line(QStringLiteral("555\u00B712")), phone,
                message);
    EXPECT_EQ(message, QStringLiteral("Bad Phone: 555\u00B712"));
    message.clear();
    QString email;
    // A doubled "@" makes the address bad.
    Parse_Email(HeaderElement{1, 1, QStringLiteral("Email")}, Line(QStringLiteral("ann@@example.com")), email,
                message);
    EXPECT_EQ(message, QStringLiteral("Bad Email: ann@@example.com"));
}

TEST(FieldParsers, CountryMustBeInTheTerritoryTable) {
    // An in-memory database gives the territory tables without touching a file. Create fills them
    // before any lookup.
    TBetterDatabase memory{QString()};
    QString error;
    memory.Open(TBetterDatabase::MemoryPath, error);
    ASSERT_TRUE(error.isEmpty());
    TerritoryInfo territory;
    territory.Create(memory);

    const HeaderElement column{1, 1, QStringLiteral("Country")};
    QString country, message;
    // The code is matched without regard to letter case and stored upper-case. An unknown code
    // keeps the earlier value "CAN".
    Parse_Country(column, Line(QStringLiteral("can")), territory.Country, country, message);
    EXPECT_EQ(message, QString());
    EXPECT_EQ(country, QStringLiteral("CAN"));
    Parse_Country(column, Line(QStringLiteral("XYZ")), territory.Country, country, message);
    EXPECT_EQ(message, QStringLiteral("Bad Country: XYZ"));
    EXPECT_EQ(country, QStringLiteral("CAN"));
}

TEST(FieldParsers, WholeMoneyAndTimesInTheUsersFormats) {
    const HeaderElement paid{1, 1, QStringLiteral("Paid")};
    const FormatSettings german = Format_Settings_From_Locale(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const FormatSettings* settings;
        QString text;
        double amount; // -1: refused
    } cases[] = {
        {&US_Format_Settings(), QStringLiteral("12"), 12},
        {&US_Format_Settings(), QStringLiteral("12.00"), 12},
        {&US_Format_Settings(), QStringLiteral("$1,300"), 1300},
        {&US_Format_Settings(), QStringLiteral("12.50"), -1},
        {&US_Format_Settings(), QStringLiteral("12."), -1},
        {&US_Format_Settings(), QStringLiteral("1,30"), -1},
        {&US_Format_Settings(), QStringLiteral("10000"), -1},
        {&US_Format_Settings(), QStringLiteral("(5)"), -1},
        {&german, QStringLiteral("1.300"), 1300},
        {&german, QStringLiteral("12,00"), 12},
        {&german, QStringLiteral("12.00"), -1}, // not twelve hundred
    };
    for (const Case& c : cases) {
        Money amount = Money::Whole(-7);
        QString message;
        // The value is quoted so that a comma inside it stays in one field. The two numbers are
        // the lowest and highest whole amounts accepted.
        Parse_Whole_Money(paid, Line(QStringLiteral("\"%1\"").arg(c.text)), *c.settings, 0, 9999, amount,
                          message);
        if (c.amount >= 0) {
            EXPECT_EQ(message, QString()) << c.text.toStdString();
            EXPECT_EQ(amount, Money::Whole(c.amount)) << c.text.toStdString();
        } else {
            EXPECT_EQ(message, QStringLiteral("Bad Paid: ") + c.text);
        }
    }
    Money owes;
    QString message;
    // With -9999 as the lower bound, a leading minus sign is accepted.
    Parse_Whole_Money(paid, Line(QStringLiteral("-25")), US_Format_Settings(), -9999, 9999, owes, message);
    EXPECT_EQ(owes, Money::Whole(-25));

    const HeaderElement start{1, 1, QStringLiteral("Start Time")};
    QTime time;
    Parse_Time(start, Line(QStringLiteral("2:15 pm")), US_Format_Settings(), time, message);
    EXPECT_EQ(time, QTime(14, 15));
    // With a 12-hour clock, 12 AM is midnight, so "12:05 AM" gives 00:05. An hour of 13 followed
    // by "pm" is refused.
    Parse_Time(start, Line(QStringLiteral("12:05 AM")), US_Format_Settings(), time, message);
    EXPECT_EQ(time, QTime(0, 5));
    Parse_Time(start, Line(QStringLiteral("13:05 pm")), US_Format_Settings(), time, message);
    EXPECT_EQ(message, QStringLiteral("Bad Start Time: 13:05 pm"));
}
