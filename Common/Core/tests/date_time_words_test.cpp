/*
 * Checks how dates and times become words and how typed dates become QDate values. The two
 * fixtures set the user locale before each test, and the Local_ routines are expected to follow it
 * in US English or Austrian German. Tests built on fixed FormatSettings or on the ISO routines
 * must give the same text whichever locale is set. Further tests check what
 * Format_Settings_From_Locale derives, the tokens Format_Moment understands, how Convert_To_Date
 * treats separators, year ranges and the two-digit window, and the day arithmetic of Age_As_Of and
 * LastFiveAM.
 */
#include "Common/Core/DateTimeWords.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Both locales are built once at namespace scope and handed to Set_User_Locale by the fixtures;
// the Local_ expectations below depend on which of them was set.
const QLocale US_English(QLocale::English, QLocale::UnitedStates);
const QLocale Austrian_German(QLocale::German, QLocale::Austria);

// Saturday, 9 March 2024, 14:15.
const QDateTime Saturday_Afternoon(QDate(2024, 3, 9), QTime(14, 15));

// SetUp runs before every test of its fixture, so each TEST_F sees its own locale no matter what
// an earlier test set.
class UnitedStatesWords : public ::testing::Test {
protected:
    void SetUp() override { Set_User_Locale(US_English); }
};

class AustrianWords : public ::testing::Test {
protected:
    void SetUp() override { Set_User_Locale(Austrian_German); }
};

} // namespace

TEST_F(UnitedStatesWords, DatesAndTimes) {
    EXPECT_EQ(Local_Date_Word(QDate(1920, 3, 9)), "3/9/1920"); // never a two-digit year
    // Midnight and noon show the 12-hour mapping: hour 0 reads as 12 am and hour 12 as 12 pm, with
    // lower-case am and pm.
    EXPECT_EQ(Local_Time_Word(QTime(14, 15)), "2:15 pm");
    EXPECT_EQ(Local_Time_Word(QTime(0, 5)), "12:05 am");
    EXPECT_EQ(Local_Time_Word(QTime(12, 0)), "12:00 pm");
    // Here the day abbreviation takes a trailing period; the Without_Period variant on the next
    // line gives the same text without it.
    EXPECT_EQ(Local_Day_Time_Word(Saturday_Afternoon), "Sat. 2:15 pm");
    EXPECT_EQ(Local_Day_Time_Word_Without_Period(Saturday_Afternoon), "Sat 2:15 pm");
    EXPECT_EQ(Local_Short_Date_Time_Word(Saturday_Afternoon), "3/9/2024 2:15 pm");
    // addSecs(7) makes the seconds nonzero, so the expected 2:15:07 shows that the long form
    // includes seconds.
    EXPECT_EQ(Local_Long_Date_Time_Word(Saturday_Afternoon.addSecs(7)), "Saturday, March 9, 2024 2:15:07 pm");
    // Life_Expiration_Date reads as Never, while an ordinary far-future date still reads as a
    // short date.
    EXPECT_EQ(Local_Expiration_Word(Life_Expiration_Date()), "Never");
    EXPECT_EQ(Local_Expiration_Word(QDate(2099, 12, 30)), "12/30/2099");
}

TEST_F(UnitedStatesWords, BriefWordDropsTheDayOnlyOnTheSameDay) {
    // Nine hours after 14:15 is 23:15 on the same Saturday, so only the time is shown. Ten hours
    // after is 00:15 on Sunday, so the day is kept. A reference on the previous day also keeps it,
    // so the test is the calendar day, not how close the two moments are.
    EXPECT_EQ(Brief_Local_Day_Time_Word(Saturday_Afternoon, Saturday_Afternoon.addSecs(9 * 3600)), "2:15 pm");
    EXPECT_EQ(Brief_Local_Day_Time_Word(Saturday_Afternoon, Saturday_Afternoon.addSecs(10 * 3600)),
              "Sat. 2:15 pm");
    EXPECT_EQ(Brief_Local_Day_Time_Word(Saturday_Afternoon, Saturday_Afternoon.addDays(-1)), "Sat. 2:15 pm");
}

TEST_F(UnitedStatesWords, NoDateGivesAnEmptyWord) {
    // Each routine called here returns an empty string for an invalid date, time or moment instead
    // of throwing or printing placeholder text.
    EXPECT_EQ(Local_Date_Word(QDate()), "");
    EXPECT_EQ(Local_Time_Word(QTime()), "");
    EXPECT_EQ(Local_Day_Time_Word(QDateTime()), "");
    // Brief_Local_Day_Time_Word is called here with only the moment, so it also accepts a single
    // argument.
    EXPECT_EQ(Brief_Local_Day_Time_Word(QDateTime()), "");
    EXPECT_EQ(Local_Day_Time_Word_Without_Period(QDateTime()), "");
    EXPECT_EQ(Local_Short_Date_Time_Word(QDateTime()), "");
    EXPECT_EQ(Local_Long_Date_Time_Word(QDateTime()), "");
    EXPECT_EQ(Local_Expiration_Word(QDate()), "");
    EXPECT_EQ(ISO_Date_Word(QDate()), "");
    EXPECT_EQ(ISO_Date_Time_Word(QDateTime()), "");
}

TEST_F(AustrianWords, DatesAndTimes) {
    // Austrian dates put the day first and pad both day and month to two digits.
    EXPECT_EQ(Local_Date_Word(QDate(1920, 3, 9)), "09.03.1920");
    EXPECT_EQ(Local_Time_Word(QTime(14, 15)), "14:15");
    EXPECT_EQ(Local_Day_Time_Word(Saturday_Afternoon),
              "Sa. 14:15"); // the abbreviation's own period is not doubled
    EXPECT_EQ(Local_Day_Time_Word_Without_Period(Saturday_Afternoon), "Sa 14:15");
    EXPECT_EQ(Local_Short_Date_Time_Word(Saturday_Afternoon), "09.03.2024 14:15");
    // fromUtf8 is needed because the month name has a non-ASCII letter; the long form shows :00
    // even when the seconds are zero.
    EXPECT_EQ(Local_Long_Date_Time_Word(Saturday_Afternoon),
              QString::fromUtf8("Samstag, 9. März 2024 14:15:00"));
}

// The Austrian locale is active, yet the fixed US, Austrian and file-name settings and the ISO
// routines each give their own format, so they do not follow the user's locale.
TEST_F(AustrianWords, FixedSettingsDoNotFollowTheUser) {
    const QDate date(2024, 3, 9);
    EXPECT_EQ(DateWord(US_Format_Settings(), date), "3/9/2024");
    EXPECT_EQ(DateWord(Austrian_Format_Settings(), date), "09.03.2024");
    EXPECT_EQ(DateWord(File_Name_Format_Settings(), date), "2024_03_09");
    EXPECT_EQ(ISO_Date_Word(date), "2024-03-09");
    EXPECT_EQ(ISO_Date_Time_Word(QDateTime(date, QTime(14, 5, 7))), "2024-03-09T14:05:07");
    // Format_Moment takes the settings and the format string separately; here the format is the US
    // settings' own short time format.
    EXPECT_EQ(Format_Moment(US_Format_Settings(), US_Format_Settings().shortTimeFormat, Saturday_Afternoon),
              "2:15 pm");
}

TEST(FormatSettings, UserSettingsFromTheLocale) {
    const FormatSettings us = Format_Settings_From_Locale(US_English);
    EXPECT_EQ(us.shortDateFormat, "M/d/yyyy");
    EXPECT_EQ(us.amText, "am");
    EXPECT_EQ(us.pmText, "pm");
    EXPECT_EQ(us.dateSeparator, u'/');
    EXPECT_EQ(us.timeSeparator, u':');
    EXPECT_FALSE(us.shortTimeFormat.contains(QChar(0x202F)));
    EXPECT_FALSE(us.longTimeFormat.contains(u't')); // no time zone

    const FormatSettings at = Format_Settings_From_Locale(Austrian_German);
    EXPECT_EQ(at.shortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(at.dateSeparator, u'.');

    // Only texts that read AM or PM ignoring case become "am" and "pm".
    const FormatSettings ca = Format_Settings_From_Locale(QLocale(QLocale::English, QLocale::Canada));
    // The expectation reads the locale's own amText, so it holds for whatever that text is, as
    // long as Format_Settings_From_Locale keeps it unchanged.
    EXPECT_EQ(ca.amText, QLocale(QLocale::English, QLocale::Canada).amText());
}

TEST(FormatMoment, AmPmTokensAndQuotedText) {
    const FormatSettings& us = US_Format_Settings();
    const QDateTime morning(QDate(2024, 3, 9), QTime(9, 5, 3));
    struct Row {
        const char* format;
        const char* word;
    };
    // ap and A both give the settings' lower-case am, hh pads the hour, and H is the 24-hour
    // clock. Text between single quotes is copied as it stands, and a doubled quote inside it
    // gives one apostrophe.
    const std::vector<Row> rows{
        {"h:mm ap", "9:05 am"},
        {"hh:mm:ss A", "09:05:03 am"},
        {"H:mm", "9:05"},
        {"'at' h 'o''clock' AP", "at 9 o'clock am"},
        {"'AP' H", "AP 9"}, // quoted letters are text, and no am/pm means a 24-hour clock
        {"ddd, MMM d", "Sat, Mar 9"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Format_Moment(us, row.format, morning), row.word) << row.format;
    // At 23:00, h gives 11 and AP gives pm. This reaches the afternoon branch, which the 9:05 rows
    // above cannot.
    EXPECT_EQ(Format_Moment(us, "h AP", QDateTime(QDate(2024, 3, 9), QTime(23, 0))), "11 pm");
}

TEST(ConvertToDate, SeparatorsYearsAndWindow) {
    const FormatSettings& us = US_Format_Settings();
    struct Row {
        const char* text;
        QDate date; // invalid when refused
    };
    // Blanks around the text and leading zeros are accepted. The year must lie from 1900 to 2155,
    // and the text needs exactly three numeric parts split by the settings' date separator that
    // form a real calendar date, so 30 February and month 13 are refused.
    const std::vector<Row> rows{
        {"3/9/2024", QDate(2024, 3, 9)}, {" 03/09/2024 ", QDate(2024, 3, 9)},
        {"3/9/1900", QDate(1900, 3, 9)}, {"12/31/2155", QDate(2155, 12, 31)},
        {"3/9/20", QDate(2020, 3, 9)},   {"3/9/43", QDate(2043, 3, 9)}, // up to 19 years ahead of 2024
        {"3/9/44", QDate(1944, 3, 9)},                                  // back to 80 years before 2024
        {"3/9/1899", QDate()},           {"1/1/2156", QDate()},
        {"3-9-2024", QDate()},           {"3/9", QDate()},
        {"3/9/2024/1", QDate()},         {"2/30/2024", QDate()},
        {"13/1/2024", QDate()},          {"a/b/c", QDate()},
        {"3/ /2024", QDate()},           {"", QDate()},
    };
    // The last argument is the reference year the two-digit window is measured from, so the same
    // text could land in another century with a different reference year.
    for (const Row& row : rows)
        EXPECT_EQ(Convert_To_Date(us, row.text, 2024), row.date) << row.text;

    const FormatSettings& at = Austrian_Format_Settings();
    EXPECT_EQ(Convert_To_Date(at, "9.3.2024", 2024), QDate(2024, 3, 9));
    // The numbers are a valid date, so the refusal comes only from the slash not being the
    // Austrian separator.
    EXPECT_FALSE(Convert_To_Date(at, "9/3/2024", 2024).isValid());
}

TEST_F(UnitedStatesWords, OldBirthDatesSurviveTheRoundTrip) {
    const QDate birth(1920, 3, 9);
    // The one-argument Convert_To_Date reads text in the user's format. The four-digit year from
    // Local_Date_Word keeps 1920 from being moved by the window, which would turn a typed 20 into
    // 2020.
    EXPECT_EQ(Convert_To_Date(Local_Date_Word(birth)), birth);
}

TEST(DaysAndAges, AgeAsOf) {
    struct Row {
        QDate birth, day;
        int age;
    };
    // Age rises only on or after the birthday; a day before birth or an invalid birth date gives
    // 0, never a negative age. For a 29 February birth the birthday falls on 28 February in a
    // non-leap year, so 2023-02-28 gives 23, but in a leap year it waits for the 29th, so
    // 2024-02-28 still gives 23.
    const std::vector<Row> rows{
        {QDate(2000, 3, 10), QDate(2024, 3, 9), 23},
        {QDate(2000, 3, 10), QDate(2024, 3, 10), 24},
        {QDate(2000, 3, 10), QDate(2000, 3, 10), 0},
        {QDate(2000, 3, 10), QDate(1999, 1, 1), 0},
        {QDate(2000, 2, 29), QDate(2023, 2, 27), 22},
        {QDate(2000, 2, 29), QDate(2023, 2, 28), 23}, // no 29 February in 2023
        {QDate(2000, 2, 29), QDate(2024, 2, 28), 23},
        {QDate(2000, 2, 29), QDate(2024, 2, 29), 24},
        {QDate(), QDate(2024, 1, 1), 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Age_As_Of(row.birth, row.day), row.age)
            << row.birth.toString().toStdString() << " on " << row.day.toString().toStdString();
}

// LastFiveAM returns the latest 05:00 at or before the given moment. Exactly 05:00 maps to itself,
// 04:59:59 falls back to the previous day, and 00:30 on 1 March 2024 falls back to 29 February
// because 2024 is a leap year.
TEST(DaysAndAges, TournamentDayStartsAtFive) {
    EXPECT_EQ(FiveAM(), QTime(5, 0));
    const QDate day(2024, 3, 9);
    EXPECT_EQ(LastFiveAM(QDateTime(day, QTime(4, 59, 59))), QDateTime(day.addDays(-1), QTime(5, 0)));
    EXPECT_EQ(LastFiveAM(QDateTime(day, QTime(5, 0))), QDateTime(day, QTime(5, 0)));
    EXPECT_EQ(LastFiveAM(QDateTime(day, QTime(23, 59))), QDateTime(day, QTime(5, 0)));
    EXPECT_EQ(LastFiveAM(QDateTime(QDate(2024, 3, 1), QTime(0, 30))),
              QDateTime(QDate(2024, 2, 29), QTime(5, 0)));
}
