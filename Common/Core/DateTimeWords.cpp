/*
 * Turns dates, times and moments into text under a FormatSettings, and reads typed short dates
 * back. Every formatting path ends in Format_Parts. It walks a Qt-style format itself, so quoted
 * text, the am/pm token and the twelve-hour clock follow the settings, while every other run of
 * field letters goes to the settings' locale. The Local words first convert a moment to local time
 * and use User_Format_Settings. Convert_To_Date takes the field order and separator count from the
 * short date format and places two-digit years in the settings' window.
 */
#include "Common/Core/DateTimeWords.h"

#include <optional>

namespace {

bool Is_Am_Pm_Letter(QChar c) {
    return c == u'a' || c == u'A';
}

// Decides once per format whether hours use the twelve-hour clock. Each quote flips the quoted
// state, so an a inside a quoted literal such as 'at' does not count.
bool Has_Am_Pm_Token(const QString& format) {
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && Is_Am_Pm_Letter(c))
            return true;
    }
    return false;
}

bool Is_Date_Letter(QChar c) {
    return c == u'd' || c == u'M' || c == u'y';
}
bool Is_Time_Letter(QChar c) {
    return c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u'z';
}

// Qt formats the fields; the am/pm text and, when the format shows am/pm, the
// twelve-hour clock are ours, since Qt would take both from the locale.
QString Format_Parts(const FormatSettings& settings, const QString& format, const QDate& date,
                     const QTime& time, const std::optional<QDateTime>& moment) {
    const bool twelveHour = Has_Am_Pm_Token(format);
    const qsizetype n = format.size();
    QString out;
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Quoted text is copied; two quotes in a row stand for one, inside or outside.
            if (i + 1 < n && format[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            // An unclosed quote copies the rest of the format: j stops at n, i becomes n + 1, and
            // the outer loop ends.
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (format[j] == u'\'') {
                    if (j + 1 < n && format[j + 1] == u'\'') {
                        out += u'\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                out += format[j];
            }
            i = j + 1;
            continue;
        }
        // An a or A, with an optional p or P after it, is one token: amText before noon and pmText
        // from noon on.
        if (Is_Am_Pm_Letter(c)) {
            out += time.hour() < 12 ? settings.amText : settings.pmText;
            i += (i + 1 < n && (format[i + 1] == u'p' || format[i + 1] == u'P')) ? 2 : 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && format[i + run] == c)
            ++run;
        if (c == u'h' && twelveHour) {
            // Hours 0 and 12 both read 12, and 13 reads 1. With two or more h letters the hour is
            // zero-padded, so 9 gives "09".
            const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
            const bool padded = run >= 2;
            out += padded ? QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')) : QString::number(hour);
            i += padded ? 2 : 1;
            continue;
        }
        const QString token = format.mid(i, run);
        if (Is_Date_Letter(c))
            out += settings.locale.toString(date, token);
        else if (Is_Time_Letter(c))
            out += settings.locale.toString(time, token);
        else if (c == u't') {
            // The time-zone field needs the whole moment, so it adds nothing when only a date or a
            // time was passed.
            if (moment)
                out += settings.locale.toString(*moment, token);
        } else
            out += token;
        i += run;
    }
    return out;
}

// The user's weekday abbreviation without a closing period, so that "ddd."
// reads "Sat." in English and "Sa." (not "Sa..") in German.
QString Day_Abbreviation(const FormatSettings& settings, const QDate& date) {
    QString name = settings.locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    while (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

QString Time_Word(const FormatSettings& settings, const QString& format, const QTime& time) {
    if (!time.isValid())
        return {};
    return Format_Parts(settings, format, QDate(), time, std::nullopt);
}

QString Date_Word_In(const FormatSettings& settings, const QString& format, const QDate& date) {
    if (!date.isValid())
        return {};
    return Format_Parts(settings, format, date, QTime(), std::nullopt);
}

// The field letters of a date format in their order ('d', 'M', 'y'), each once.
QString Date_Field_Order(const QString& format) {
    // For "M/d/yyyy" this gives "Mdy"; quoted literals are skipped and a repeated letter counts
    // once.
    QString order;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && Is_Date_Letter(c) && !order.contains(c))
            order += c;
    }
    return order;
}

// skipQuoted is set for a format, whose quoted literals may hold the separator. It is cleared for
// typed text, where quotes mean nothing.
qsizetype Count_Separators(const QString& text, QChar separator, bool skipQuoted) {
    qsizetype count = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (skipQuoted && c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == separator)
            ++count;
    }
    return count;
}

// A number of one to four ASCII digits, or nothing.
std::optional<int> Date_Part(const QString& text) {
    // Parts arrive trimmed. An empty part, as in "3//2024", or one of five or more characters
    // gives nothing, so at most 9999 comes out.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

int Year_In_Window(int twoDigitYear, int window, int currentYear) {
    // With window 80 in 2024 the threshold is 1944. A 30 gives 1930, which is below it, so it
    // becomes 2030; a 50 stays 1950. Two-digit years thus cover 1944 to 2043.
    const int threshold = currentYear - window;
    int year = threshold - threshold % 100 + twoDigitYear;
    if (year < threshold)
        year += 100;
    return year;
}

} // namespace

QString Format_Moment(const FormatSettings& settings, const QString& format, const QDateTime& moment) {
    if (!moment.isValid())
        return {};
    return Format_Parts(settings, format, moment.date(), moment.time(), moment);
}

QString DateWord(const FormatSettings& settings, const QDate& date) {
    return Date_Word_In(settings, settings.shortDateFormat, date);
}

QString ISO_Date_Word(const QDate& date) {
    return DateWord(ISO_Format_Settings(), date);
}

QString ISO_Date_Time_Word(const QDateTime& moment) {
    const FormatSettings& iso = ISO_Format_Settings();
    // The quoted T is copied as a literal between the ISO date and the ISO long time.
    return Format_Moment(iso, iso.shortDateFormat + QStringLiteral("'T'") + iso.longTimeFormat, moment);
}

QString Local_Date_Word(const QDate& date) {
    return DateWord(User_Format_Settings(), date);
}

QString Local_Time_Word(const QTime& time) {
    const FormatSettings& user = User_Format_Settings();
    return Time_Word(user, user.shortTimeFormat, time);
}

QString Local_Time_Word(const QDateTime& moment) {
    if (!moment.isValid())
        return {};
    return Local_Time_Word(moment.toLocalTime().time());
}

QString Local_Day_Time_Word(const QDateTime& moment) {
    if (!moment.isValid())
        return {};
    const QDateTime local = moment.toLocalTime();
    // Day_Abbreviation has already removed any period of the locale's own, so the ". " added here
    // leaves exactly one period.
    return Day_Abbreviation(User_Format_Settings(), local.date()) + QStringLiteral(". ") +
           Local_Time_Word(local.time());
}

QString Brief_Local_Day_Time_Word(const QDateTime& moment, const QDateTime& now) {
    if (!moment.isValid())
        return {};
    // Both sides are compared as local calendar dates, so a moment at 23:00 and a now of 01:00 the
    // next day count as different days.
    if (moment.toLocalTime().date() == now.toLocalTime().date())
        return Local_Time_Word(moment);
    return Local_Day_Time_Word(moment);
}

QString Local_Day_Time_Word_Without_Period(const QDateTime& moment) {
    if (!moment.isValid())
        return {};
    const QDateTime local = moment.toLocalTime();
    return Day_Abbreviation(User_Format_Settings(), local.date()) + u' ' + Local_Time_Word(local.time());
}

QString Local_Short_Date_Time_Word(const QDateTime& moment) {
    if (!moment.isValid())
        return {};
    const QDateTime local = moment.toLocalTime();
    return Local_Date_Word(local.date()) + u' ' + Local_Time_Word(local.time());
}

QString Local_Long_Date_Time_Word(const QDateTime& moment) {
    if (!moment.isValid())
        return {};
    const FormatSettings& user = User_Format_Settings();
    const QDateTime local = moment.toLocalTime();
    return Date_Word_In(user, user.longDateFormat, local.date()) + u' ' +
           Time_Word(user, user.longTimeFormat, local.time());
}

QDate Life_Expiration_Date() {
    return QDate(2099, 12, 31);
}

QString Local_Expiration_Word(const QDate& date) {
    // Only exactly 2099-12-31 reads Never; any other date, later ones included, is shown as a
    // date.
    if (date == Life_Expiration_Date())
        return QStringLiteral("Never");
    return Local_Date_Word(date);
}

int Age_As_Of(const QDate& birth, const QDate& day) {
    if (!birth.isValid() || !day.isValid() || day < birth)
        return 0;
    // Born 2000-02-29, on 2023-02-28: years is 23 and addYears gives 2023-02-28, which is not
    // after day, so the age is 23. On 2023-02-27 it drops to 22.
    int years = day.year() - birth.year();
    // QDate::addYears moves 29 February to 28 February in a year that is not a leap year.
    if (birth.addYears(years) > day)
        --years;
    return years;
}

QTime FiveAM() {
    return QTime(5, 0);
}

QDateTime LastFiveAM(const QDateTime& now) {
    const QDate today = now.date();
    // At 03:00 on 10 March this picks 9 March; at 05:00 exactly or later it picks the same day.
    const QDate day = now.time() < FiveAM() ? today.addDays(-1) : today;
    QDateTime result = now; // keeps the time zone of now
    result.setDate(day);
    result.setTime(FiveAM());
    return result;
}

QDate Convert_To_Date(const QString& text) {
    return Convert_To_Date(User_Format_Settings(), text, QDate::currentDate().year());
}

QDate Convert_To_Date(const FormatSettings& settings, const QString& text, int current_year) {
    const QString order = Date_Field_Order(settings.shortDateFormat);
    const QChar separator = settings.dateSeparator;
    const qsizetype separators = Count_Separators(settings.shortDateFormat, separator, true);
    // The format must name day, month and year and hold two separators, and the text must hold the
    // same two. The split below then yields exactly three parts, so parts[k] stays in range.
    if (order.size() != 3 || separators != 2 || Count_Separators(text, separator, false) != separators)
        return {};
    const QStringList parts = text.split(separator);
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        const QString part = parts[k].trimmed();
        const std::optional<int> value = Date_Part(part);
        if (!value)
            return {};
        switch (order[k].unicode()) {
        case u'd':
            day = *value;
            break;
        case u'M':
            month = *value;
            break;
        default:
            // A year of one or two digits goes through the window. Three or four digits are taken
            // as written, so "024" stays 24 and fails the range check below.
            year =
                part.size() <= 2 ? Year_In_Window(*value, settings.twoDigitYearWindow, current_year) : *value;
            break;
        }
    }
    if (year < 1900 || year > 2155)
        return {};
    return QDate(year, month, day); // invalid for a day or month that does not exist
}
