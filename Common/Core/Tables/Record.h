#pragma once

#include "Common/Core/Exceptions.h"
#include "Common/Core/Tables/DataDictionary.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <QVector>

// A value that does not fit its field: out of the field's range, too long, or
// of the wrong kind.
class Field_Value_Exception : public MyException {
public:
    using MyException::MyException;
};

class Record;

// A stored value that cannot be what its field holds: the database was
// changed by something other than this program, or damaged. The message
// names the table, the record and the field.
class Damaged_Value_Exception : public MyException {
public:
    Damaged_Value_Exception(const Record& record, const QString& field, qint64 value);
};

// One record of a table: a value for every field of the dictionary, plus the
// engine's row identity (0 for a record not yet stored).
class Record {
public:
    Record() = default;
    explicit Record(const DataDictionaryInfo* dictionary, const QString& tableName = {});

    const DataDictionaryInfo* Dictionary() const { return dictionary_; }
    const QString& TableName() const { return tableName_; }
    qint64 RowId() const { return rowId_; }
    void SetRowId(qint64 id) { rowId_ = id; }
    bool IsStored() const { return rowId_ != 0; }

    const QVariant& Value(int fieldIndex) const { return values_[fieldIndex]; }
    const QVariant& Value(const QString& field) const;
    // Stores a value after checking it against the field; raises
    // Field_Value_Exception when it does not fit.
    void SetValue(int fieldIndex, const QVariant& value);
    void SetValue(const QString& field, const QVariant& value);
    // Stores a value read from the engine, unchecked.
    void SetStoredValue(int fieldIndex, const QVariant& value) { values_[fieldIndex] = value; }

    // Typed access by a dictionary's declared field: constant time. A stored
    // value the type cannot hold (an identifier out of its range, an unknown
    // enumeration ordinal) raises Damaged_Value_Exception naming the table,
    // the record and the field; a value that does not fit the field raises
    // Field_Value_Exception and is not stored.
    template <class T> T Get(Field<T> field) const;
    template <class T> void Set(Field<T> field, const std::type_identity_t<T>& value);
    const FieldDef& Definition(int fieldIndex) const { return dictionary_->Fields()[fieldIndex]; }

    qint64 Int(const QString& field) const;
    bool Bool(const QString& field) const;
    double Float(const QString& field) const;
    qint64 Currency(const QString& field) const;  // ten-thousandths
    QString Text(const QString& field) const;
    QByteArray Blob(const QString& field) const;
    QDate Date(const QString& field) const;          // null when no date
    QTime Time(const QString& field) const;
    QDateTime DateTime(const QString& field) const;  // invalid when none

    void SetInt(const QString& field, qint64 value);
    void SetBool(const QString& field, bool value);
    void SetFloat(const QString& field, double value);
    void SetCurrency(const QString& field, qint64 tenThousandths);
    void SetText(const QString& field, const QString& value);
    void SetBlob(const QString& field, const QByteArray& value);
    void SetDate(const QString& field, const QDate& value);
    void SetTime(const QString& field, const QTime& value);
    void SetDateTime(const QString& field, const QDateTime& value);

    // Whether a value differs from what a new record holds (0, empty, default).
    static bool Holds_Data(const FieldDef& field, const QVariant& value);
    // Checks a value against a field; returns the reason it does not fit, or "".
    static QString Check_Value(const FieldDef& field, const QVariant& value);

private:
    int Require(const QString& field) const;

    const DataDictionaryInfo* dictionary_ = nullptr;
    QString tableName_;
    QVector<QVariant> values_;
    qint64 rowId_ = 0;
};

// How each type a field is declared with is read from and written to its
// stored value.
template <class T> struct Stored_Form;

template <class T>
    requires Ranged_Integer<T> || Stored_Enumeration<T> || Stored_Enum_Set<T>
struct Stored_Form<T> {
    static T Read(const Record& record, int position) {
        const qint64 value = record.Value(position).toLongLong();
        if (value < Integer_Range<T>::Min || value > Integer_Range<T>::Max)
            throw Damaged_Value_Exception(record, record.Definition(position).name, value);
        if constexpr (Ranged_Integer<T>)
            return T(value);
        else if constexpr (Stored_Enumeration<T>)
            return From_Index<T>(value);
        else
            return T::From_Mask(value, EnumTraits<typename T::Member>::TypeName);
    }
    static QVariant Write(const T& value) {
        if constexpr (Ranged_Integer<T>)
            return QVariant(qint64(value.value()));
        else if constexpr (Stored_Enumeration<T>)
            return QVariant(qint64(Ordinal(value)));
        else
            return QVariant(qint64(value.mask()));
    }
};
// A plain integer: checked against the field's own range.
template <> struct Stored_Form<qint64> {
    static qint64 Read(const Record& record, int position) {
        const qint64 value = record.Value(position).toLongLong();
        const FieldDef& f = record.Definition(position);
        if (value < f.min || value > f.max)
            throw Damaged_Value_Exception(record, f.name, value);
        return value;
    }
    static QVariant Write(qint64 value) { return QVariant(value); }
};
template <> struct Stored_Form<bool> {
    static bool Read(const Record& record, int position) { return record.Value(position).toLongLong() != 0; }
    static QVariant Write(bool value) { return QVariant(qint64(value ? 1 : 0)); }
};
template <> struct Stored_Form<double> {
    static double Read(const Record& record, int position) { return record.Value(position).toDouble(); }
    static QVariant Write(double value) { return QVariant(value); }
};
template <> struct Stored_Form<Money> {
    static Money Read(const Record& record, int position) {
        return Money::From_Ten_Thousandths(record.Value(position).toLongLong());
    }
    static QVariant Write(Money value) { return QVariant(value.Ten_Thousandths()); }
};
template <> struct Stored_Form<QString> {
    static QString Read(const Record& record, int position) { return record.Value(position).toString(); }
    static QVariant Write(const QString& value) { return QVariant(value.isNull() ? QString(QLatin1String("")) : value); }
};
template <> struct Stored_Form<QByteArray> {
    static QByteArray Read(const Record& record, int position) { return record.Value(position).toByteArray(); }
    static QVariant Write(const QByteArray& value) { return QVariant(value.isNull() ? QByteArray("") : value); }
};
// The stored forms of dates and times.
QString Stored_Date(const QDate& date);
QDate Date_From_Stored(const QString& text);
QString Stored_Time(const QTime& time);
QTime Time_From_Stored(const QString& text);
QString Stored_Date_Time(const QDateTime& moment);
QDateTime Date_Time_From_Stored(const QString& text);
template <> struct Stored_Form<QDate> {
    static QDate Read(const Record& record, int position) { return Date_From_Stored(record.Value(position).toString()); }
    static QVariant Write(const QDate& value) { return QVariant(Stored_Date(value)); }
};
template <> struct Stored_Form<QTime> {
    static QTime Read(const Record& record, int position) { return Time_From_Stored(record.Value(position).toString()); }
    static QVariant Write(const QTime& value) { return QVariant(Stored_Time(value)); }
};
template <> struct Stored_Form<QDateTime> {
    static QDateTime Read(const Record& record, int position) {
        return Date_Time_From_Stored(record.Value(position).toString());
    }
    static QVariant Write(const QDateTime& value) { return QVariant(Stored_Date_Time(value)); }
};

template <class T> T Record::Get(Field<T> field) const { return Stored_Form<T>::Read(*this, field.Position()); }
template <class T> void Record::Set(Field<T> field, const std::type_identity_t<T>& value) {
    SetValue(field.Position(), Stored_Form<T>::Write(value));
}

