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

// The stored forms of dates and times.
QString Stored_Date(const QDate& date);
QDate Date_From_Stored(const QString& text);
QString Stored_Time(const QTime& time);
QTime Time_From_Stored(const QString& text);
QString Stored_Date_Time(const QDateTime& moment);
QDateTime Date_Time_From_Stored(const QString& text);
