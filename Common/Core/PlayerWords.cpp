/*
 * Formats player IDs and ratings as short words, and checks whether a phone number can be a mobile
 * number.
 */
#include "Common/Core/PlayerWords.h"

QString Player_ID_Word(qint64 first, qint64 second) {
    // A zero first ID hides the second too: (0, 40) gives an empty word.
    if (first == 0)
        return {};
    QString word = u'(' + QString::number(first);
    if (second != 0)
        word += u',' + QString::number(second);
    return word + u')';
}

QString Never_Blank_Rating_Plus_Minus_St_Dev(int rating, int st_dev) {
    QString word = QString::number(rating);
    if (st_dev != 0)
        word += QChar(0x00B1) + QString::number(st_dev);
    return word;
}

QString Rating_Plus_Minus_St_Dev(int rating, int st_dev) {
    if (rating == 0)
        return {};
    return Never_Blank_Rating_Plus_Minus_St_Dev(rating, st_dev);
}

bool Possible_Mobile_Number(const QString& phone) {
    QString digits;
    for (const QChar c : phone)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // "+44 7700" keeps 447700, six digits starting with 4, so it passes; "0123" fails on its
    // leading 0.
    return digits.size() >= 2 && digits.size() <= 15 && digits[0] != u'0';
}
