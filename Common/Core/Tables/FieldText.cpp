/*
 * Converts between the text a user types and a field's stored value, in both directions.
 * Field_Value_From_Text trims the input and parses it according to the field's kind into the same
 * stored form Record keeps: qint64 for integers, 0/1 for booleans, ten-thousandths for currency,
 * and fixed-format strings from the Stored_* helpers for dates and times. It then runs
 * Record::Check_Value, so range and length rules are the same ones SetValue enforces.
 * Field_Value_Text turns a stored value back into display text.
 */
#include "Common/Core/Tables/FieldText.h"

#include "Common/Core/Tables/Record.h"

#include <QRegularExpression>
#include <cmath>

QVariant Field_Value_From_Text(const FieldDef& field, const QString& typed, QString& error) {
    error.clear();
    // Only the parsing cases use the trimmed copy; the text kinds further down keep the untrimmed
    // input.
    const QString text = typed.trimmed();
    QVariant value;
    switch (field.kind) {
    case FieldKind::Integer: {
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (!ok) {
            error = QStringLiteral("\"%1\" is not a whole number").arg(text);
            return {};
        }
        value = QVariant(n);
        break;
    }
    case FieldKind::Boolean: {
        const QString word = text.toLower();
        if (word == QLatin1String("true") || word == QLatin1String("yes") || word == QLatin1String("on") ||
            word == QLatin1String("1"))
            value = QVariant(qint64(1));
        else if (word == QLatin1String("false") || word == QLatin1String("no") || word == QLatin1String("off") ||
                 word == QLatin1String("0"))
            value = QVariant(qint64(0));
        else {
            error = QStringLiteral("\"%1\" is not true or false").arg(text);
            return {};
        }
        break;
    }
    case FieldKind::Currency:
    case FieldKind::Float: {
        static const QRegularExpression number(QStringLiteral("^-?\\d{1,12}(\\.\\d{1,4})?$"));
        if (!number.match(text).hasMatch()) {
            error = QStringLiteral("\"%1\" is not an amount").arg(text);
            return {};
        }
        const double amount = text.toDouble();
        // Currency is scaled to ten-thousandths and rounded to the nearest integer: "12.5" becomes
        // 125000.
        value = field.kind == FieldKind::Currency ? QVariant(qint64(std::llround(amount * 10000.0))) : QVariant(amount);
        break;
    }
    case FieldKind::Date: {
        // An empty entry means no date and is stored as an empty string, which Check_Value accepts
        // for Date fields.
        if (text.isEmpty()) {
            value = QVariant(QString(QLatin1String("")));
            break;
        }
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid() || date.year() < 1900 || date.year() > 2155) {
            error = QStringLiteral("\"%1\" is not a date written year-month-day").arg(text);
            return {};
        }
        value = QVariant(Stored_Date(date));
        break;
    }
    case FieldKind::Time: {
        // Tries the short form first and then the form with seconds: "9:05" is read as 09:05:00
        // and stored as "09:05:00.000".
        QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
        if (!time.isValid())
            time = QTime::fromString(text, QStringLiteral("H:mm:ss"));
        if (!time.isValid()) {
            error = QStringLiteral("\"%1\" is not a time written hours:minutes").arg(text);
            return {};
        }
        value = QVariant(Stored_Time(time));
        break;
    }
    case FieldKind::DateTime: {
        if (text.isEmpty()) {
            value = QVariant(QString(QLatin1String("")));
            break;
        }
        const QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!moment.isValid()) {
            error = QStringLiteral("\"%1\" is not a moment written year-month-day hours:minutes:seconds").arg(text);
            return {};
        }
        value = QVariant(Stored_Date_Time(moment));
        break;
    }
    case FieldKind::Blob:
        error = QStringLiteral("Field \"%1\" cannot be typed").arg(field.name);
        return {};
    default:
        // Text kinds store the input exactly as typed, so its length is checked with any leading
        // and trailing blanks.
        value = QVariant(typed);  // text keeps its blanks
        break;
    }
    // This check supplies the field's min/max and maxLength limits, which the parsing above does
    // not apply.
    const QString problem = Record::Check_Value(field, value);
    if (!problem.isEmpty()) {
        error = QStringLiteral("Value for \"%1\" does not fit: %2").arg(field.name, problem);
        return {};
    }
    return value;
}

QString Field_Value_Text(const FieldDef& field, const QVariant& value) {
    switch (field.kind) {
    case FieldKind::Boolean:
        return value.toLongLong() ? QStringLiteral("true") : QStringLiteral("false");
    case FieldKind::Currency:
        // Shows two decimals, so a stored 123456 prints as "12.35" even though the stored value
        // keeps four.
        return QString::number(double(value.toLongLong()) / 10000.0, 'f', 2);
    case FieldKind::Time:
        // Seconds and milliseconds are not shown.
        return Time_From_Stored(value.toString()).toString(QStringLiteral("H:mm"));
    case FieldKind::DateTime: {
        const QDateTime moment = Date_Time_From_Stored(value.toString());
        // An empty stored value parses as invalid and is shown as empty text.
        return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    }
    case FieldKind::Blob:
        return QStringLiteral("(%1 bytes)").arg(value.toByteArray().size());
    default:
        return value.toString();
    }
}
