/*
 * Holds the shared helpers for reading and writing CSV values: turning lists into field sequences,
 * comparing lines, counting fields, cleaning raw text, building the first error message of a
 * parse, and converting integers, dates and money. Cleaned sorts each code point into kept,
 * blanked or removed, using the two classifiers in the unnamed namespace. Convert_CSV_Date keeps
 * the current year in function statics and refreshes it at most once a minute.
 */
#include "tournament/exchange/CsvText.h"

#include <QDeadlineTimer>

#include "Common/Core/Comparisons.h"
#include "Common/Core/DateTimeWords.h"
#include "Common/Core/MoneyWords.h"
#include "tournament/data/EventFieldValues.h"

#include <QChar>
#include <cmath>

namespace {

// A code point that becomes a blank: anything Qt counts as white space, plus the three Unicode
// separator categories.
bool Is_Blanked(char32_t c) {
    if (QChar::isSpace(c))
        return true;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// A code point that is dropped: control, format, private-use, surrogate or unassigned. Tab and
// line breaks are controls too, which is why Cleaned checks Is_Blanked first.
bool Is_Removed(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return false;
    }
}

} // namespace

StringSequence To_String_Sequence(const QStringList& items) {
    StringSequence sequence;
    sequence.SetCapacity(static_cast<std::int32_t>(items.size()));
    for (const QString& item : items)
        sequence.Add(item);
    return sequence;
}

bool CSV_Lines_Equal(const QString& a, const QString& b) {
    StringSequence first, second;
    first.SetSloppy_Comma_Text(a);
    second.SetSloppy_Comma_Text(b);
    if (first.Count() != second.Count())
        return false;
    // StringSequence is indexed from 1 here, so k runs up to Count() inclusive.
    for (std::int32_t k = 1; k <= first.Count(); ++k)
        if (Compare_Strings_Ignoring_Case(first[k], second[k]) != 0)
            return false;
    return true;
}

QString Check_Number_Of_Fields(std::int32_t expected, const StringSequence& fields) {
    const std::int32_t actual = fields.Count();
    // With 32 expected and 30 given, the result is "Not enough fields (30 instead of 32)".
    if (actual == expected)
        return {};
    return QStringLiteral("%1 fields (%2 instead of %3)")
        .arg(actual < expected ? QStringLiteral("Not enough") : QStringLiteral("Too many"))
        .arg(actual)
        .arg(expected);
}

QString Cleaned(const QString& text) {
    // Blanks first, so that a tab or a line break becomes a blank rather than
    // disappearing with the other control characters.
    QString blanked;
    blanked.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype p = 0; p < size; ++p) {
        const QChar c = text[p];
        // A valid pair is judged as one code point: it is kept whole, dropped whole, or replaced
        // by a single blank, and p then skips the low half.
        if (c.isHighSurrogate() && p + 1 < size && text[p + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[p + 1]);
            if (!Is_Removed(code)) {
                if (Is_Blanked(code))
                    blanked += u' ';
                else {
                    blanked += c;
                    blanked += text[p + 1];
                }
            }
            ++p;
            continue;
        }
        const char32_t code = c.unicode();
        if (Is_Blanked(code))
            blanked += u' ';
        else if (!Is_Removed(code)) // a lone surrogate is removed here
            blanked += c;
    }
    // Only blanks remain as white space, so trimming them is enough: "\tAnn" + U+0007 + " Lee\n"
    // becomes " Ann Lee " and then "Ann Lee".
    qsizetype start = 0, end = blanked.size();
    while (start < end && blanked[start] == u' ')
        ++start;
    while (end > start && blanked[end - 1] == u' ')
        --end;
    return blanked.mid(start, end - start);
}

void Maybe_Construct_Error_Message(bool valid, const QString& what, const QString& value, QString& message) {
    // The first error wins: a message already set is kept, so a parser can call this for each
    // field in turn.
    if (!message.isEmpty() || valid)
        return;
    message = value.isEmpty() ? QStringLiteral("Missing ") + what
                              : QStringLiteral("Bad ") + what + QStringLiteral(": ") + Quoted_Excerpt(value);
}

void Maybe_Construct_Too_Long_Message(const QString& what, const QString& value, QString& message) {
    if (message.isEmpty())
        message = what + QStringLiteral(" too long: ") + Quoted_Excerpt(value);
}

std::optional<std::int64_t> Convert_CSV_Integer(const QString& text, std::int64_t first, std::int64_t last) {
    return Whole_Number_Value(text, first, last);
}

QDate Convert_CSV_Date(const FormatSettings& settings, const QString& text) {
    // The year matters only for two-digit years; asking the clock for it on
    // every date of a 100,000-line list is costly, so it is kept a minute.
    static int year = 0;
    static QDeadlineTimer fresh;
    if (year == 0 || fresh.hasExpired()) {
        year = QDate::currentDate().year();
        fresh.setRemainingTime(60000);
    }
    return Convert_To_Date(settings, text.trimmed(), year);
}

QString CSV_Money_Word(Money amount) {
    // Rounded to cents first: 1300.00 gives 130000, a multiple of 100, written "1300"; -5.00 gives
    // -500, also with remainder 0, written "-5"; 12.50 gives 1250 and takes the local money word.
    const qint64 cents = Rounded_To_Decimals(amount, 2);
    if (cents % 100 == 0)
        return QString::number(cents / 100);
    return Standard_Local_Money_Word_Without_Symbol(amount);
}

FormatSettings Past_Window_Date_Settings() {
    FormatSettings settings = User_Format_Settings();
    settings.twoDigitYearWindow = 99;
    return settings;
}
