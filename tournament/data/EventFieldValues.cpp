/*
 * Turns text typed for event fields into values: whole numbers within a range, times of day, whole
 * money amounts, and yes/no flags. Every parser returns an empty optional instead of guessing when
 * the text does not fit. Times and fees are read with the user's format settings (separators,
 * am/pm words, currency symbol), and a time falls back to ISO settings when the user's form fails.
 * The event-specific wrappers at the end add the limits of each field.
 */
#include "tournament/data/EventFieldValues.h"

#include <QStringList>

namespace {

// Strips the am/pm text at either end of a time; hour_offset receives 0 for
// am, 12 for pm, -1 when there is none.
QString Without_Day_Half(const QString& text, const FormatSettings& settings, int& hour_offset) {
    // Starts at -1 so that the caller sees "no am/pm" whenever no word matches.
    hour_offset = -1;
    const QString halves[2][2] = {{settings.amText, QStringLiteral("AM")},
                                  {settings.pmText, QStringLiteral("PM")}};
    // For each half, the settings' word is tried before the fixed English word, and a suffix
    // before a prefix; empty settings words are skipped. "9:30 pm" gives offset 12 and "9:30".
    for (int half = 0; half < 2; ++half)
        for (const QString& word : halves[half]) {
            if (word.isEmpty())
                continue;
            if (text.endsWith(word, Qt::CaseInsensitive)) {
                hour_offset = half * 12;
                return text.left(text.size() - word.size()).trimmed();
            }
            if (text.startsWith(word, Qt::CaseInsensitive)) {
                hour_offset = half * 12;
                return text.mid(word.size()).trimmed();
            }
        }
    return text;
}

} // namespace

std::optional<std::int64_t> Whole_Number_Value(const QString& text, std::int64_t first, std::int64_t last) {
    const QString trimmed = text.trimmed();
    if (trimmed.contains(u'$') || trimmed.contains(u'x', Qt::CaseInsensitive))
        return std::nullopt;
    qsizetype p = 0;
    bool negative = false;
    // At most one leading sign is taken; a bare "-" or empty text is then rejected because no
    // digits follow.
    if (p < trimmed.size() && (trimmed[p] == u'-' || trimmed[p] == u'+')) {
        negative = trimmed[p] == u'-';
        ++p;
    }
    if (p >= trimmed.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; p < trimmed.size(); ++p) {
        const QChar c = trimmed[p];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after every digit, so value * 10 can never overflow int64; any number above 2^40
        // is rejected even when the range would allow it.
        if (value > std::int64_t(1) << 40) // far beyond any range, and far from overflowing
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // The range is checked after the sign is applied, so "-5" fails a range that starts at 0.
    if (value < first || value > last)
        return std::nullopt;
    return value;
}

std::optional<QTime> Time_Of_Day_Value(const QString& text, const FormatSettings& settings) {
    int hour_offset = -1;
    const QString rest = Without_Day_Half(text.trimmed(), settings, hour_offset);
    const QStringList parts = rest.split(settings.timeSeparator);
    // Hours and minutes are required and seconds are optional (0 when absent).
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int numbers[3] = {0, 0, 0};
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString part = parts[k].trimmed();
        // Each part has one or two digits, so "9:5" reads as 09:05 while "123:00" fails.
        if (part.isEmpty() || part.size() > 2)
            return std::nullopt;
        for (const QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        numbers[k] = part.toInt();
    }
    int hour = numbers[0];
    if (hour_offset >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // Converts 12-hour form: "12 am" gives 12 % 12 + 0 = 0, "12 pm" gives 0 + 12 = 12, and "1
        // pm" gives 13.
        hour = hour % 12 + hour_offset;
    }
    // Without an am/pm word, the hour is taken as 24-hour and must be 23 or below.
    if (hour > 23 || numbers[1] > 59 || numbers[2] > 59)
        return std::nullopt;
    return QTime(hour, numbers[1], numbers[2]);
}

std::optional<std::int64_t> Whole_Money_Value(const QString& text, const FormatSettings& settings) {
    QString rest = text.trimmed();
    bool negative = false;
    // Parentheses in accounting style mark a negative amount; a sign inside them toggles it again,
    // so "(-5)" yields 5.
    if (rest.startsWith(u'(') && rest.endsWith(u')')) {
        negative = true;
        rest = rest.mid(1, rest.size() - 2).trimmed();
    }
    const auto take_sign = [&] {
        if (rest.startsWith(u'-')) {
            negative = !negative;
            rest = rest.mid(1).trimmed();
        } else if (rest.endsWith(u'-')) {
            negative = !negative;
            rest.chop(1);
            rest = rest.trimmed();
        }
    };
    take_sign();
    if (!settings.currencySymbol.isEmpty()) {
        if (rest.startsWith(settings.currencySymbol))
            rest = rest.mid(settings.currencySymbol.size()).trimmed();
        else if (rest.endsWith(settings.currencySymbol))
            rest = rest.left(rest.size() - settings.currencySymbol.size()).trimmed();
    }
    // A sign is taken both before and after the currency symbol, so "-$5" and "$-5" are both
    // negative, while "-$-5" toggles twice and is positive.
    take_sign();
    QString whole = rest, fraction;
    const QString decimal =
        settings.decimalSeparator.isEmpty() ? QStringLiteral(".") : settings.decimalSeparator;
    // The last decimal separator splits whole from fraction; a trailing separator such as "5." is
    // rejected.
    if (const qsizetype point = rest.lastIndexOf(decimal); point >= 0) {
        whole = rest.left(point);
        fraction = rest.mid(point + decimal.size());
        if (fraction.isEmpty())
            return std::nullopt;
    }
    // A thousands separator equal to the decimal one is ignored. "1,234" gives the groups "1" and
    // "234", which become 1234; "1,23" is rejected.
    if (!settings.thousandSeparator.isEmpty() && settings.thousandSeparator != decimal &&
        whole.contains(settings.thousandSeparator)) {
        // Separators must stand between groups of three digits: in a locale
        // whose separator is ".", "12.00" is not twelve hundred.
        const QStringList groups = whole.split(settings.thousandSeparator);
        for (qsizetype k = 0; k < groups.size(); ++k)
            if (groups[k].isEmpty() || groups[k].size() > 3 || (k > 0 && groups[k].size() != 3))
                return std::nullopt;
        whole = groups.join(QString());
    }
    // At most nine digits, which keeps toLongLong far inside the int64 range.
    if (whole.isEmpty() || whole.size() > 9)
        return std::nullopt;
    for (const QChar c : whole)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // "5.00" yields 5, while "5.50" is rejected.
    for (const QChar c : fraction)
        if (c != u'0') // cents, or anything else, are not a whole amount
            return std::nullopt;
    const std::int64_t amount = whole.toLongLong();
    return negative ? -amount : amount;
}

std::optional<bool> Event_Flag_Value(const QString& text) {
    // Matching ignores case and surrounding spaces; any other word gives no value.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("y") || t == QLatin1String("true") ||
        t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("no") || t == QLatin1String("n") || t == QLatin1String("false") ||
        t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<QTime> Event_Time_Value(const QString& text) {
    if (const std::optional<QTime> local = Time_Of_Day_Value(text, User_Format_Settings()))
        return local;
    return Time_Of_Day_Value(text, ISO_Format_Settings());
}

std::optional<Money> Event_Fee_Value(const QString& text) {
    const std::optional<std::int64_t> units = Whole_Money_Value(text, User_Format_Settings());
    // Zero is a valid fee; negative amounts and amounts above Highest_Event_Fee are rejected.
    if (!units || *units < 0 || *units > Highest_Event_Fee)
        return std::nullopt;
    return Money::Whole(*units);
}

std::optional<std::int64_t> Event_Count_Value(const QString& text, std::int64_t first, std::int64_t last) {
    return Whole_Number_Value(text, first, last);
}
