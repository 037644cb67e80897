/*
 * Builds FormatSettings records from a QLocale. The helpers scan Qt date and time formats for runs
 * of field letters outside quoted text and rewrite them, pick the date and time separators and the
 * am/pm words, and read the currency layout by formatting sample amounts. Each fixed set of
 * settings is built once, on first call, in a function-local static. The user's four settings
 * share one store that is created from the system locale at first use and rebuilt in place by
 * Set_User_Locale, so references handed out earlier keep pointing at current values.
 */
#include "Common/Core/FormatSettings.h"

namespace {

// Calls visit(position, run length) for every run of one repeated letter of a
// Qt date-time format that lies outside quoted text.
template <class Visit> void For_Each_Format_Run(const QString& format, Visit visit) {
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i];
        // A quote opens literal text that is skipped up to its closing quote; an unclosed quote
        // skips the rest, since j stops at n and i becomes n + 1, which ends the loop.
        if (c == u'\'') {
            qsizetype j = i + 1;
            while (j < n && format[j] != u'\'')
                ++j;
            i = j + 1;
            continue;
        }
        qsizetype run = 1;
        // Counts the repeats of c, so "yyyy" gives one run of 4 instead of four runs of 1.
        while (i + run < n && format[i + run] == c)
            ++run;
        // Only runs of letters are fields; separators and blanks are stepped over without a visit.
        if (c.isLetter())
            visit(i, run);
        i += run;
    }
}

// Qt's short dates may have a two-digit year ("M/d/yy"); ours always show four.
QString Widen_Two_Digit_Year(const QString& format) {
    QString result = format;
    // Positions come from the unchanged format, while each insertion pushes the rest of result
    // right by 2, so later runs are offset by shift.
    qsizetype shift = 0;
    For_Each_Format_Run(format, [&](qsizetype at, qsizetype run) {
        // Only a run of exactly two is widened: in "M/d/yy" the run at 4 gets "yy" inserted there,
        // giving "M/d/yyyy"; a run of 4 is left alone.
        if (format[at] == u'y' && run == 2) {
            result.insert(at + shift, QStringLiteral("yy"));
            shift += 2;
        }
    });
    return result;
}

// Plain blanks in place of the no-break spaces Qt may put before AM/PM, and no
// time zone (Qt's long time formats end with one).
QString Normalise_Time_Format(const QString& format) {
    QString result;
    // The end of the part of format already copied into result; text between runs is copied lazily
    // when a "t" run is met.
    qsizetype copied = 0;
    For_Each_Format_Run(format, [&](qsizetype at, qsizetype run) {
        if (format[at] != u't')
            return;
        qsizetype start = at;
        // Also drops the blanks before the zone field, but never backs into text already copied.
        // For "h:mm:ss AP t" the run at 11 backs up to 10, so "h:mm:ss AP" is copied and copied
        // becomes 12.
        while (start > copied && format[start - 1].isSpace())
            --start;
        result += format.mid(copied, start - copied);
        copied = at + run;
    });
    result += format.mid(copied);
    // Done after the cut, so only blanks left inside the format are changed.
    result.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
    return result.trimmed();
}

// The first character outside quotes that is not part of a field.
QChar First_Separator(const QString& format, QChar fallback) {
    // Toggled on each quote, so text between a pair of quotes is never taken as a separator.
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetter())
            return c;
    }
    // When format is empty or made only of letters and quoted text.
    return fallback;
}

QString Lower_Case_If_Matching(const QString& text, const QString& upper) {
    // "AM" becomes "am" and "am" stays "am", but a locale text such as "a.m." is kept as it is.
    return text.compare(upper, Qt::CaseInsensitive) == 0 ? upper.toLower() : text;
}

// The currency layout of a locale, read from how it writes 1 and -1 of a
// currency called "X".
void Take_Currency_Layout(const QLocale& locale, FormatSettings& settings) {
    settings.currencySymbol = locale.currencySymbol(QLocale::CurrencySymbol);
    settings.decimalSeparator = locale.decimalPoint();
    settings.thousandSeparator = locale.groupSeparator();

    // With the locale's usual precision, the digits after the decimal separator give the
    // currency's decimals: "X1.00" gives 2, and a result without the separator gives 0.
    const QString withDecimals = locale.toCurrencyString(1.0, QStringLiteral("X"));
    const qsizetype point = withDecimals.indexOf(settings.decimalSeparator);
    settings.currencyDecimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < withDecimals.size() && withDecimals[i].isDigit(); ++i)
            ++settings.currencyDecimals;

    // Precision 0 leaves one digit, so "1" marks where the number stands and "X" the symbol.
    const QString positive = locale.toCurrencyString(1.0, QStringLiteral("X"), 0);
    const qsizetype symbolAt = positive.indexOf(u'X');
    const qsizetype numberAt = positive.indexOf(u'1');
    settings.symbolFirst = symbolAt < numberAt;
    // The text between symbol and number: "X1" gives "" and "1 X" gives " ".
    const QString between = settings.symbolFirst ? positive.mid(symbolAt + 1, numberAt - symbolAt - 1)
                                                 : positive.mid(numberAt + 1, symbolAt - numberAt - 1);
    // Any non-empty gap, whatever blank the locale uses, becomes one plain space.
    settings.symbolSpacing = between.isEmpty() ? QString() : QStringLiteral(" ");

    const QString negative = locale.toCurrencyString(-1.0, QStringLiteral("X"), 0);
    const qsizetype signAt = negative.indexOf(locale.negativeSign());
    const qsizetype negSymbolAt = negative.indexOf(u'X');
    const qsizetype negNumberAt = negative.indexOf(u'1');
    // Checked in this order: a parenthesis or a missing minus sign wins, then a sign before both
    // symbol and number ("-X1"), after both ("X1-"), and otherwise between them ("X-1").
    if (negative.contains(u'(') || signAt < 0)
        settings.negativeForm = Negative_Money_Form::In_Parentheses;
    else if (signAt < qMin(negSymbolAt, negNumberAt))
        settings.negativeForm = Negative_Money_Form::Sign_First;
    else if (signAt > qMax(negSymbolAt, negNumberAt))
        settings.negativeForm = Negative_Money_Form::Sign_Last;
    else
        settings.negativeForm = Negative_Money_Form::Sign_Before_Number;
}

bool Is_US_Or_Canadian_English(const QLocale& locale) {
    return locale.language() == QLocale::English &&
           (locale.territory() == QLocale::UnitedStates || locale.territory() == QLocale::Canada);
}

FormatSettings Fixed_Numeric_Settings(const QString& date, const QString& shortTime, const QString& longTime,
                                      QChar dateSeparator, QChar timeSeparator) {
    // Money, am/pm texts and locale come from the US settings; only the dates and times differ.
    FormatSettings s = US_Format_Settings();
    s.shortDateFormat = date;
    // These settings have no separate long date, so it equals the numeric one.
    s.longDateFormat = date;
    s.shortTimeFormat = shortTime;
    s.longTimeFormat = longTime;
    s.dateSeparator = dateSeparator;
    s.timeSeparator = timeSeparator;
    return s;
}

struct User_Settings_Store {
    FormatSettings user;
    FormatSettings localMoney;
    FormatSettings standardMoney;
    FormatSettings withoutSymbol;

    explicit User_Settings_Store(const QLocale& locale) { Rebuild(locale); }

    // user is built first because the three money variants are copies of it with single fields
    // changed.
    void Rebuild(const QLocale& locale) {
        user = Format_Settings_From_Locale(locale);
        standardMoney = user;
        localMoney = user;
        localMoney.currencyDecimals = 0;
        withoutSymbol = user;
        withoutSymbol.currencySymbol.clear();
        withoutSymbol.symbolSpacing.clear();
    }
};

User_Settings_Store& User_Store() {
    // Created from the system locale on first call; later calls, including Set_User_Locale, reuse
    // this one object.
    static User_Settings_Store store(QLocale::system());
    return store;
}

} // namespace

FormatSettings Format_Settings_From_Locale(const QLocale& locale) {
    FormatSettings s;
    s.locale = locale;
    // Set on the copy, so number options of the caller's locale do not carry into these settings
    // or into the currency layout read from them.
    s.locale.setNumberOptions(QLocale::DefaultNumberOptions);
    s.shortDateFormat = Widen_Two_Digit_Year(locale.dateFormat(QLocale::ShortFormat));
    s.longDateFormat = locale.dateFormat(QLocale::LongFormat);
    s.shortTimeFormat = Normalise_Time_Format(locale.timeFormat(QLocale::ShortFormat));
    s.longTimeFormat = Normalise_Time_Format(locale.timeFormat(QLocale::LongFormat));
    // Separators come from the rewritten formats, falling back to "/" and ":" when a format has
    // none.
    s.dateSeparator = First_Separator(s.shortDateFormat, u'/');
    s.timeSeparator = First_Separator(s.shortTimeFormat, u':');
    s.amText = Lower_Case_If_Matching(locale.amText(), QStringLiteral("AM"));
    s.pmText = Lower_Case_If_Matching(locale.pmText(), QStringLiteral("PM"));
    s.twoDigitYearWindow = 80;
    // Given s.locale, the copy with default number options, rather than the caller's locale.
    Take_Currency_Layout(s.locale, s);
    // Applied after the currency layout so that it overrides what was read from the locale.
    if (Is_US_Or_Canadian_English(locale)) {
        s.symbolFirst = true;
        s.symbolSpacing.clear();
        s.negativeForm = Negative_Money_Form::Sign_Before_Number;
    }
    return s;
}

const FormatSettings& US_Format_Settings() {
    // Built once on the first call by the lambda and returned by reference from then on.
    static const FormatSettings settings = [] {
        FormatSettings s;
        s.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        s.locale.setNumberOptions(QLocale::DefaultNumberOptions);
        s.shortDateFormat = QStringLiteral("M/d/yyyy");
        s.longDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
        s.shortTimeFormat = QStringLiteral("h:mm AP");
        s.longTimeFormat = QStringLiteral("h:mm:ss AP");
        s.dateSeparator = u'/';
        s.timeSeparator = u':';
        s.amText = QStringLiteral("am");
        s.pmText = QStringLiteral("pm");
        s.twoDigitYearWindow = 80;
        s.currencySymbol = QStringLiteral("$");
        s.currencyDecimals = 2;
        s.decimalSeparator = QStringLiteral(".");
        s.thousandSeparator = QStringLiteral(",");
        s.symbolFirst = true;
        s.negativeForm = Negative_Money_Form::Sign_Before_Number;
        return s;
    }();
    return settings;
}

const FormatSettings& ISO_Format_Settings() {
    // Built once on the first call; like File_Name_Format_Settings, it differs from the US
    // settings only in its formats and separators.
    static const FormatSettings settings = Fixed_Numeric_Settings(
        QStringLiteral("yyyy-MM-dd"), QStringLiteral("HH:mm"), QStringLiteral("HH:mm:ss"), u'-', u':');
    return settings;
}

const FormatSettings& File_Name_Format_Settings() {
    static const FormatSettings settings = Fixed_Numeric_Settings(
        QStringLiteral("yyyy_MM_dd"), QStringLiteral("HH_mm"), QStringLiteral("HH_mm_ss"), u'_', u'_');
    return settings;
}

const FormatSettings& Austrian_Format_Settings() {
    static const FormatSettings settings =
        Format_Settings_From_Locale(QLocale(QLocale::German, QLocale::Austria));
    return settings;
}

const FormatSettings& User_Format_Settings() {
    return User_Store().user;
}
const FormatSettings& Local_Money_Settings() {
    return User_Store().localMoney;
}
const FormatSettings& Standard_Money_Settings() {
    return User_Store().standardMoney;
}
const FormatSettings& Standard_Money_Settings_Without_Symbol() {
    return User_Store().withoutSymbol;
}

void Set_User_Locale(const QLocale& locale) {
    User_Store().Rebuild(locale);
}
