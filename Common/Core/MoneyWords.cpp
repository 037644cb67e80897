#include "Common/Core/MoneyWords.h"

#include <cmath>

namespace {

// The digits of a non-negative whole number with a separator between groups of three.
QString Grouped(const QString& digits, const QString& separator) {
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

QString Money_Word(const FormatSettings& settings, double amount) {
    const int decimals = qMax(0, settings.currencyDecimals);
    const double scale = std::pow(10.0, decimals);
    const double units = std::round(std::fabs(amount) * scale); // half away from zero
    const bool negative = amount < 0 && units != 0;

    const QString plain = QString::number(units / scale, 'f', decimals);
    const qsizetype point = plain.indexOf(u'.');
    QString number = Grouped(point < 0 ? plain : plain.left(point), settings.thousandSeparator);
    if (point >= 0)
        number += settings.decimalSeparator + plain.mid(point + 1);

    const QString& symbol = settings.currencySymbol;
    const QString spacing = symbol.isEmpty() ? QString() : settings.symbolSpacing;
    const bool signNextToNumber =
        negative && settings.negativeForm == Negative_Money_Form::Sign_Before_Number;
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

QString Local_Money_Word(double amount) {
    return Money_Word(Local_Money_Settings(), amount);
}

QString Standard_Local_Money_Word(double amount) {
    return Money_Word(Standard_Money_Settings(), amount);
}

QString Standard_Local_Money_Word_Without_Symbol(double amount) {
    return Money_Word(Standard_Money_Settings_Without_Symbol(), amount);
}

int Integer_From_Money_String(const FormatSettings& settings, const QString& text) {
    QString t = text;
    if (!settings.currencySymbol.isEmpty())
        t.remove(settings.currencySymbol);
    if (!settings.thousandSeparator.isEmpty())
        t.remove(settings.thousandSeparator);
    if (Is_Space_Like(settings.thousandSeparator)) {
        // A thousands separator that is a no-break space is typed as a blank.
        t.remove(u' ');
        t.remove(QChar(0x00A0));
        t.remove(QChar(0x202F));
    }
    t = t.trimmed();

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
