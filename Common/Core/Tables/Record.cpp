/*
 * Keeps one table row as QVariants in the dictionary's field order, each held in its stored form:
 * integers, booleans and currency as qint64, floats as double, dates and times as fixed-format
 * strings, and text and blobs as non-null values. Checked writes go through SetValue, which calls
 * Check_Value and then normalizes the variant's type; SetStoredValue skips both for values read
 * from the engine. Lookups by name go through Require, which throws for an unknown name or a
 * record without a dictionary. The date and time helpers define the string forms and parse them
 * back, with a fast path for their exact shape.
 */
#include "Common/Core/Tables/Record.h"

#include "Common/Core/Messages.h"

namespace {
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss.zzz");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// The stored forms are read field by field when they have their fixed shape
// (the general parser costs far more, and the desk reads times in every
// match it looks at); anything else goes to the general parser.
int Digits(QStringView text, qsizetype at, qsizetype count) {
    // Returns -1 at the first non-digit so the caller falls back to the general parser; callers
    // read at most four digits, so "1234" gives 1234 with no risk of overflow.
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + int(c - u'0');
    }
    return value;
}

// Characters are read without bounds checks; both callers check the length first.
bool Has_Marks(QStringView text, std::initializer_list<std::pair<qsizetype, char16_t>> marks) {
    for (const auto& [at, mark] : marks)
        if (text[at].unicode() != mark)
            return false;
    return true;
}

// "yyyy-MM-dd" at the start of text; an invalid date when it is not that shape.
QDate Fixed_Date(QStringView text) {
    // Needs at least 10 characters, so the date part of a 23-character date-time can be passed
    // whole; an impossible month or day still yields an invalid QDate.
    if (text.size() < 10 || !Has_Marks(text, {{4, u'-'}, {7, u'-'}}))
        return {};
    const int y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

// "HH:mm:ss.zzz" at the start of text; an invalid time when it is not that shape.
QTime Fixed_Time(QStringView text) {
    // QTime::isValid rejects digits that fit the shape but not a clock, such as "25:00:00.000".
    if (text.size() != 12 || !Has_Marks(text, {{2, u':'}, {5, u':'}, {8, u'.'}}))
        return {};
    const int h = Digits(text, 0, 2), m = Digits(text, 3, 2), s = Digits(text, 6, 2), ms = Digits(text, 9, 3);
    return h < 0 || m < 0 || s < 0 || ms < 0 || !QTime::isValid(h, m, s, ms) ? QTime() : QTime(h, m, s, ms);
}
} // namespace

QString Stored_Date(const QDate& date) { return date.isValid() ? date.toString(DateFormat) : QString(QLatin1String("")); }
// An empty string is the stored form of "no date" and gives a null QDate.
QDate Date_From_Stored(const QString& text) {
    if (text.isEmpty())
        return {};
    if (text.size() == 10) {
        const QDate date = Fixed_Date(text);
        if (date.isValid())
            return date;
    }
    return QDate::fromString(text, DateFormat);
}
// An invalid time is stored as midnight, and Time_From_Stored maps unreadable text to midnight, so
// a time field never reads back as empty.
QString Stored_Time(const QTime& time) { return (time.isValid() ? time : QTime(0, 0)).toString(TimeFormat); }
QTime Time_From_Stored(const QString& text) {
    QTime t = Fixed_Time(text);
    if (!t.isValid())
        t = QTime::fromString(text, TimeFormat);
    return t.isValid() ? t : QTime(0, 0);
}
QString Stored_Date_Time(const QDateTime& moment) {
    // The moment is converted to local time before formatting because the stored form has no
    // offset; reading it back builds a local QDateTime from the date and time.
    return moment.isValid() ? moment.toLocalTime().toString(DateTimeFormat) : QString(QLatin1String(""));
}
QDateTime Date_Time_From_Stored(const QString& text) {
    if (text.isEmpty())
        return {};
    // 23 characters is the 10-character date, the 'T' and the 12-character time.
    if (text.size() == 23 && text[10] == u'T') {
        const QDate date = Fixed_Date(text);
        const QTime time = Fixed_Time(QStringView(text).mid(11));
        if (date.isValid() && time.isValid()) {
            const QDateTime moment(date, time);
            if (moment.isValid())
                return moment;
        }
    }
    return QDateTime::fromString(text, DateTimeFormat);
}

Damaged_Value_Exception::Damaged_Value_Exception(const Record& record, const QString& field, qint64 value)
    : MyException(QStringLiteral("Damaged data in table %1: record %2 holds %3 in field \"%4\", which that field "
                                 "cannot hold. Restore the tournament folder from a copy, or repair the value.")
                      .arg(record.TableName())
                      .arg(record.RowId())
                      .arg(value)
                      .arg(field)) {}

// The dictionary is dereferenced here and must not be null; each field starts with its
// InitialValue.
Record::Record(const DataDictionaryInfo* dictionary, const QString& tableName)
    : dictionary_(dictionary), tableName_(tableName) {
    values_.reserve(dictionary->Fields().size());
    for (const FieldDef& f : dictionary->Fields())
        values_.append(f.InitialValue());
}

int Record::Require(const QString& field) const {
    const int i = dictionary_ ? dictionary_->FieldIndex(field) : -1;
    if (i < 0)
        throw Unexpected_Field_Name_Exception(field, QStringLiteral("Record of table ") + tableName_);
    return i;
}

const QVariant& Record::Value(const QString& field) const { return values_[Require(field)]; }

QString Record::Check_Value(const FieldDef& f, const QVariant& value) {
    // Invalid and null variants are refused whatever the field's kind.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("no value");
    switch (f.kind) {
    case FieldKind::Integer: {
        bool ok = false;
        const qint64 v = value.toLongLong(&ok);
        // A string is refused even when it would convert, so QVariant("5") fails for an Integer
        // field.
        if (!ok || value.typeId() == QMetaType::QString)
            return QStringLiteral("not an integer");
        if (v < f.min || v > f.max)
            return QStringLiteral("%1 is outside %2 .. %3").arg(v).arg(f.min).arg(f.max);
        return {};
    }
    case FieldKind::Boolean: {
        const qint64 v = value.toLongLong();
        return (v == 0 || v == 1) ? QString() : QStringLiteral("not a boolean");
    }
    case FieldKind::Currency:
    case FieldKind::Float: {
        bool ok = false;
        value.toDouble(&ok);
        return ok && value.typeId() != QMetaType::QString ? QString() : QStringLiteral("not a number");
    }
    case FieldKind::Blob:
        return value.typeId() == QMetaType::QByteArray ? QString() : QStringLiteral("not binary data");
    case FieldKind::Date:
        if (value.toString().isEmpty() || Date_From_Stored(value.toString()).isValid())
            return {};
        return QStringLiteral("not a date");
    case FieldKind::Time:
        // Uses the exact stored format, so an empty string is refused here, unlike for Date and
        // DateTime fields.
        return QTime::fromString(value.toString(), QStringLiteral("HH:mm:ss.zzz")).isValid()
                   ? QString()
                   : QStringLiteral("not a time");
    case FieldKind::DateTime:
        if (value.toString().isEmpty() || Date_Time_From_Stored(value.toString()).isValid())
            return {};
        return QStringLiteral("not a date and time");
    default: {
        if (value.typeId() != QMetaType::QString)
            return QStringLiteral("not text");
        const qsizetype length = Unicode_Length(value.toString()); // as SQLite's length() counts
        if (length > f.maxLength)
            return QStringLiteral("%1 characters, more than %2").arg(length).arg(f.maxLength);
        return {};
    }
    }
}

bool Record::Holds_Data(const FieldDef& f, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return false;
    // A value equal to the field's default counts as no data, just like zero or empty.
    if (f.hasDefault && value == f.defaultValue)
        return false;
    switch (f.kind) {
    case FieldKind::Integer:
    case FieldKind::Boolean:
    case FieldKind::Currency:
        return value.toLongLong() != 0;
    case FieldKind::Float:
        return value.toDouble() != 0.0;
    case FieldKind::Blob:
        return !value.toByteArray().isEmpty();
    case FieldKind::Time:
        // Midnight counts as empty, matching what Stored_Time writes for an invalid time.
        return Time_From_Stored(value.toString()) != QTime(0, 0);
    default:
        return !value.toString().isEmpty();
    }
}

void Record::SetValue(int fieldIndex, const QVariant& value) {
    const FieldDef& f = dictionary_->Fields()[fieldIndex];
    const QString problem = Check_Value(f, value);
    if (!problem.isEmpty())
        throw Field_Value_Exception(QStringLiteral("Value for field \"%1\" of table %2 does not fit: %3")
                                        .arg(f.name, tableName_, problem));
    // Normalizes the variant's type after the check: an int 5 is kept as qint64 5, and a qint64 2
    // given to a Float field is kept as 2.0.
    QVariant stored = value;
    if (f.kind == FieldKind::Integer || f.kind == FieldKind::Boolean || f.kind == FieldKind::Currency)
        stored = QVariant(value.toLongLong());
    else if (f.kind == FieldKind::Float)
        stored = QVariant(value.toDouble());
    values_[fieldIndex] = stored;
}

void Record::SetValue(const QString& field, const QVariant& value) { SetValue(Require(field), value); }

// These named getters apply no range check, unlike Get, which throws Damaged_Value_Exception.
qint64 Record::Int(const QString& field) const { return Value(field).toLongLong(); }
bool Record::Bool(const QString& field) const { return Value(field).toLongLong() != 0; }
double Record::Float(const QString& field) const { return Value(field).toDouble(); }
qint64 Record::Currency(const QString& field) const { return Value(field).toLongLong(); }
QString Record::Text(const QString& field) const { return Value(field).toString(); }
QByteArray Record::Blob(const QString& field) const { return Value(field).toByteArray(); }
QDate Record::Date(const QString& field) const { return Date_From_Stored(Value(field).toString()); }
QTime Record::Time(const QString& field) const { return Time_From_Stored(Value(field).toString()); }
QDateTime Record::DateTime(const QString& field) const { return Date_Time_From_Stored(Value(field).toString()); }

void Record::SetInt(const QString& field, qint64 value) { SetValue(field, QVariant(value)); }
void Record::SetBool(const QString& field, bool value) { SetValue(field, QVariant(qint64(value ? 1 : 0))); }
void Record::SetFloat(const QString& field, double value) { SetValue(field, QVariant(value)); }
// The amount is in ten-thousandths: 12.50 is passed as 125000.
void Record::SetCurrency(const QString& field, qint64 tenThousandths) { SetValue(field, QVariant(tenThousandths)); }
void Record::SetText(const QString& field, const QString& value) {
    // A null string is stored as an empty one, so stored text is never null; SetBlob does the same
    // for byte arrays.
    SetValue(field, QVariant(value.isNull() ? QString(QLatin1String("")) : value));
}
void Record::SetBlob(const QString& field, const QByteArray& value) {
    SetValue(field, QVariant(value.isNull() ? QByteArray("") : value));
}
// An invalid date is stored as the empty string, which is read back as no date.
void Record::SetDate(const QString& field, const QDate& value) { SetValue(field, QVariant(Stored_Date(value))); }
void Record::SetTime(const QString& field, const QTime& value) { SetValue(field, QVariant(Stored_Time(value))); }
void Record::SetDateTime(const QString& field, const QDateTime& value) {
    SetValue(field, QVariant(Stored_Date_Time(value)));
}
