#pragma once

#include "Common/Core/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Words for dates and times. A date or moment that is not valid (a null QDate or
// QDateTime) stands for "no date" and gives an empty word. The "Local" words use
// the user's settings (User_Format_Settings), whose am/pm texts are "am" and "pm".

// Formats a moment with a Qt date-time format, taking the month and day names
// from the settings' locale and the am/pm text from the settings themselves.
QString Format_Moment(const FormatSettings& settings, const QString& format, const QDateTime& moment);

// The date in the short format of the given settings.
QString DateWord(const FormatSettings& settings, const QDate& date);

// Year-month-day joined by hyphens: "2024-03-09".
QString ISO_Date_Word(const QDate& date);
// "2024-03-09T14:05:00".
QString ISO_Date_Time_Word(const QDateTime& moment);

QString Local_Date_Word(const QDate& date);
QString Local_Time_Word(const QTime& time);
QString Local_Time_Word(const QDateTime& moment);
// Weekday abbreviation, ".", blank, short time: "Sat. 2:15 pm".
QString Local_Day_Time_Word(const QDateTime& moment);
// The short time alone when the moment lies on the same calendar day as now,
// else as Local_Day_Time_Word.
QString Brief_Local_Day_Time_Word(const QDateTime& moment,
                                  const QDateTime& now = QDateTime::currentDateTime());
// Weekday abbreviation, blank, short time: "Sat 2:15 pm".
QString Local_Day_Time_Word_Without_Period(const QDateTime& moment);
// Short date, blank, short time: "3/9/2024 2:15 pm".
QString Local_Short_Date_Time_Word(const QDateTime& moment);
// Long date, blank, long time: "Saturday, March 9, 2024 2:15:00 pm".
QString Local_Long_Date_Time_Word(const QDateTime& moment);

// The expiration date of a lifetime membership: 2099-12-31.
QDate Life_Expiration_Date();
// "Never" for the lifetime expiration date, else the short date.
QString Local_Expiration_Word(const QDate& date);

// The whole years a person born on birth has completed on day, never below 0
// (0 as well when either date is missing). Someone born on 29 February turns a
// year older on 28 February in a year that is not a leap year.
int Age_As_Of(const QDate& birth, const QDate& day);

// A tournament day runs from 05:00 to 05:00.
QTime FiveAM();
// The most recent 05:00: today's, or yesterday's when it is not yet 05:00.
QDateTime LastFiveAM(const QDateTime& now = QDateTime::currentDateTime());

// Reads a date typed in the short date format of the settings (the user's by
// default): the text must have as many date separators as the format, its
// parts must be numbers in the format's order, and the year must lie from 1900
// to 2155. A year of one or two digits is taken within the settings' window
// (80: from 80 years ago to 19 years ahead). Anything else gives an invalid QDate.
QDate Convert_To_Date(const QString& text);
QDate Convert_To_Date(const FormatSettings& settings, const QString& text, int current_year);
