/*
 * Converts point scores between int and text. Point_Score_From_String reads the words
 * Point_Score_Word writes, including "-0", a blank for no score and the sign.
 */
#include "Common/Core/PointScoreWords.h"

namespace {

// An int has no negative zero, so -100 keeps a "-0" score apart from 0; -100 lies outside the -99
// .. 99 that the parser can otherwise produce.
constexpr int Lost_With_Zero = -100;
constexpr int Highest_Score = 99;

} // namespace

QString Point_Score_Word(int score) {
    const ExtScoreNumber checked = ExtScoreNumber::From(score, "Point_Score_Word");
    if (checked.IsNone())
        return {};
    if (checked == Lost_With_Zero)
        return QStringLiteral("-0");
    return QString::number(checked.value());
}

std::optional<ExtScoreNumber> Point_Score_From_String(const QString& text) {
    const QString t = text.trimmed();
    // A blank text is accepted as no score, unlike text that is not a number, which gives nullopt.
    if (t.isEmpty())
        return ExtScoreNumber(ExtScoreNumber::None);
    const bool negative = t.startsWith(u'-');
    const QString digits = negative ? t.mid(1) : t;
    // At most three digits are read, so value cannot overflow; "100" and above then fail the check
    // against 99, and "007" reads as 7.
    if (digits.isEmpty() || digits.size() > 3)
        return std::nullopt;
    int value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > Highest_Score)
        return std::nullopt;
    if (negative)
        return ExtScoreNumber(value == 0 ? Lost_With_Zero : -value);
    return ExtScoreNumber(value);
}

QString Typeset_Point_Score_Word(int score) {
    QString word = Point_Score_Word(score);
    if (word.startsWith(u'-'))
        word[0] = QChar(0x2212);
    return word;
}

bool Game_Point_Score_Valid(const QString& text) {
    const auto score = Point_Score_From_String(text);
    // A blank reads as None and so is not a valid game score.
    return score.has_value() && !score->IsNone();
}
