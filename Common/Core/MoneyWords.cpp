/*
 * Turns Money amounts into display text and reads whole amounts back. Rounded_To_Decimals rounds
 * the stored ten-thousandths to any number of decimals. Money_Word groups the whole part with
 * Grouped and places the symbol and minus sign as the FormatSettings say; the Local and Standard
 * wrappers differ only in the settings they pass. Integer_From_Money_String strips those same
 * symbols, separators and sign forms, and accepts only whole numbers.
 */
#include "Common/Core/MoneyWords.h"

namespace {

// The digits of a non-negative whole number with a separator between groups of three.
QString Grouped(const QString& digits, const QString& separator) {
    // A separator goes before index i when the digits from i to the end are a multiple of three,
    // never before the first: "1234567" gives "1,234,567".
    QString result;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            result += separator;
        result += digits[i];
    }
    return result;
}

bool Is_Space_Like(const QString& text) {
    return text.size() == 1 && text[0].isSpace();
}

} // namespace

qint64 Rounded_To_Decimals(Money amount, int decimals) {
    constexpr int Stored_Decimals = 4;
    const qint64 stored = amount.Ten_Thousandths();
    qint64 magnitude = stored < 0 ? -stored : stored;
    // With more decimals than are stored, the magnitude is only scaled up and nothing is rounded.
    for (int d = decimals; d > Stored_Decimals; --d)
        magnitude *= 10;
    if (decimals < Stored_Decimals) {
        qint64 divisor = 1;
        for (int d = decimals; d < Stored_Decimals; ++d)
            divisor *= 10;
        // Rounding the magnitude and restoring the sign afterwards gives half away from zero:
        // stored 12350 at 2 decimals has divisor 100, so 123 plus one because 2×50 reaches 100,
        // giving 124. Stored -12350 gives -124, and 12349 gives 123.
        magnitude = magnitude / divisor + (2 * (magnitude % divisor) >= divisor ? 1 : 0);
    }
    return stored < 0 ? -magnitude : magnitude;
}

QString Money_Word(const FormatSettings& settings, Money amount) {
    const int decimals = qMax(0, settings.currencyDecimals);
    const qint64 rounded = Rounded_To_Decimals(amount, decimals);
    const bool negative = rounded < 0;
    const qint64 units = negative ? -rounded : rounded;
    qint64 unit = 1;
    for (int d = 0; d < decimals; ++d)
        unit *= 10;

    // With 2 decimals, 123450 splits into 1234 (grouped "1,234") and 50, giving ".50"; the zero
    // padding turns a remainder of 5 into ".05".
    QString number = Grouped(QString::number(units / unit), settings.thousandSeparator);
    if (decimals > 0)
        number += settings.decimalSeparator + QString::number(units % unit).rightJustified(decimals, u'0');

    const QString& symbol = settings.currencySymbol;
    // Without a symbol there is no spacing, so an empty symbol leaves no stray blank.
    const QString spacing = symbol.isEmpty() ? QString() : settings.symbolSpacing;
    const bool signNextToNumber =
        negative && settings.negativeForm == Negative_Money_Form::Sign_Before_Number;
    // Sign_Before_Number puts the minus between the symbol and the digits ("$-1,234.50" when the
    // symbol comes first); the other forms wrap the whole word in the switch below.
    if (signNextToNumber)
        number.prepend(u'-');
    QString word = settings.symbolFirst ? symbol + spacing + number : number + spacing + symbol;
    if (negative) {
        switch (settings.negativeForm) {
        case Negative_Money_Form::Sign_First:
            word.prepend(u'-');
            break;
        case Negative_Money_Form::Sign_Last:
            word += u'-';
            break;
        case Negative_Money_Form::In_Parentheses:
            word = u'(' + word + u')';
            break;
        case Negative_Money_Form::Sign_Before_Number:
            break;
        }
    }
    return word.trimmed();
}

QString Local_Money_Word(Money amount) {
    return Money_Word(Local_Money_Settings(), amount);
}

QString Standard_Local_Money_Word(Money amount) {
    return Money_Word(Standard_Money_Settings(), amount);
}

QString Standard_Local_Money_Word_Without_Symbol(Money amount) {
    return Money_Word(Standard_Money_Settings_Without_Symbol(), amount);
}

int Integer_From_Money_String(const FormatSettings& settings, const QString& text) {
    QString t = text;
    if (!settings.currencySymbol.isEmpty())
        t.remove(settings.currencySymbol);
    if (!settings.thousandSeparator.isEmpty())
        t.remove(settings.thousandSeparator);
    // When the separator is one white-space character, plain, no-break and narrow no-break blanks
    // are all removed, whichever one was typed.
    if (Is_Space_Like(settings.thousandSeparator)) {
        // A thousands separator that is a no-break space is typed as a blank.
        t.remove(u' ');
        t.remove(QChar(0x00A0));
        t.remove(QChar(0x202F));
    }
    t = t.trimmed();

    // Only one sign form is stripped, parentheses first: "-(5)" keeps "(5)" and so gives 0.
    bool negative = true;
    if (t.startsWith(u'(') && t.endsWith(u')'))
        t = t.mid(1, t.size() - 2).trimmed();
    else if (t.endsWith(u'-'))
        t = t.chopped(1).trimmed();
    else if (t.startsWith(u'-'))
        t = t.mid(1).trimmed();
    else
        negative = false;

    if (t.isEmpty())
        return 0;
    // Rejects "+", decimal separators, inner blanks and letters, so toInt can fail only on a
    // number beyond the int range, which also gives 0.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return 0;
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok)
        return 0;
    return negative ? -value : value;
}

int Integer_From_Local_Money_String(const QString& text) {
    return Integer_From_Money_String(Local_Money_Settings(), text);
}
