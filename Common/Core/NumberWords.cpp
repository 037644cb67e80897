/*
 * English ordinal, advance and plural words for numbers; OrdinalWord and Search_Order_Word both
 * append Ordinal_Suffix.
 */
#include "Common/Core/NumberWords.h"

#include "Common/Core/Exceptions.h"

#include <array>

QString Ordinal_Suffix(qint64 number) {
    // The suffix depends on the magnitude, so -1 gives "st". The 11 .. 13 test makes 111 and 112
    // give "th", while 121 gives "st".
    const qint64 n = number < 0 ? -number : number;
    if (n % 100 >= 11 && n % 100 <= 13)
        return QStringLiteral("th");
    switch (n % 10) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString OrdinalWord(int number) {
    static constexpr std::array<const char*, 6> words{"First", "Second", "Third", "Fourth", "Fifth", "Sixth"};
    // Outside 1 .. 6 the number is written in digits: 0 gives "0th", 7 gives "7th".
    if (number >= 1 && number <= int(words.size()))
        return QString::fromLatin1(words[std::size_t(number - 1)]);
    return QString::number(number) + Ordinal_Suffix(number);
}

QString Search_Order_Word(int order) {
    return QString::number(order) + Ordinal_Suffix(order);
}

QString AdvanceWord(int advance) {
    switch (advance) {
    case 1:
        return QStringLiteral("winner");
    case 2:
        return QStringLiteral("runner-up");
    default:
        throw Unknown_Advance_Number_Exception(QStringLiteral("AdvanceWord"));
    }
}

QString Plural(qint64 count, const QString& unit) {
    // Only a count of exactly 1 is singular: 0 and -1 both get "s".
    return QString::number(count) + u' ' + unit + (count == 1 ? QString() : QStringLiteral("s"));
}
