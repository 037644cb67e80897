#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// The kinds of stored fields. Every field is required (never NULL): "none" is a
// stored 0 or an empty text.
enum class FieldKind {
    Integer,
    Boolean,
    Float,
    Currency,    // money, stored as an integer count of ten-thousandths
    Date,        // "yyyy-MM-dd", or "" for no date
    Time,        // "HH:mm:ss.zzz"
    DateTime,    // "yyyy-MM-ddTHH:mm:ss.zzz" (local time), or "" for none
    Blob,
    ShortString, // single-byte codes and abbreviations
    WideString,
    Text,
    Encoded,     // base64 text of a scrambled secret
};

// The smallest integer that holds a field's declared range.
enum class IntegerStorage { Int8, UInt8, Int16, UInt16, Int32 };

IntegerStorage Integer_Storage_For(qint64 min, qint64 max);

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Integer;
    qint64 min = 0;         // integer range
    qint64 max = 0;
    int maxLength = 0;      // characters, for text kinds
    bool hasDefault = false;
    QVariant defaultValue;  // the dictionary's default, applied on insert
    IntegerStorage storage = IntegerStorage::Int32;
    int displayWidth = 0;

    bool IsText() const;
    // The value a new record holds: the default, or 0 / empty.
    QVariant InitialValue() const;
};

struct IndexPart {
    QString field;
    bool descending = false;
    bool caseSensitive = false;
    bool localeAware = false;
};

struct IndexDef {
    QString name;
    QVector<IndexPart> parts;
    bool unique = false;
};

// A table's fields and indexes. Subclasses declare them in Add_Fields and
// Add_Indexes; Build runs the steps in order and validates the result.
class DataDictionaryInfo {
public:
    virtual ~DataDictionaryInfo() = default;

    // Set_Up_Records, Add_Fields, Add_Indexes, then validation.
    void Build();

    const QVector<FieldDef>& Fields() const { return fields_; }
    const QVector<IndexDef>& Indexes() const { return indexes_; }
    int FieldIndex(const QString& name) const;  // -1 when absent
    const FieldDef* Field(const QString& name) const;
    const IndexDef* Index(const QString& name) const;

    // "CREATE TABLE ..." and "CREATE [UNIQUE] INDEX ..." for a table of the given
    // name. Names are quoted; they come only from dictionaries.
    QString Create_Table_Sql(const QString& tableName) const;
    QStringList Create_Index_Sql(const QString& tableName) const;
    // One index; with ifMissing, a statement that does nothing when it exists.
    QString Create_Index_Sql(const QString& tableName, const IndexDef& index, bool ifMissing) const;
    // The quoted name the index is stored under in the database.
    static QString Stored_Index_Name(const QString& tableName, const IndexDef& index);

    // The ORDER BY terms of an index, with each text part's collation.
    QString Order_By_Sql(const IndexDef& index) const;
    QString Collated_Column_Sql(const IndexPart& part) const;

    // Uses 16 KB blocks instead of 4 KB (the large lists); compressed records.
    int BlockSize() const { return blockSize_; }

protected:
    virtual void Set_Up_Records() {}
    virtual void Add_Fields() = 0;
    virtual void Add_Indexes() {}

    void Set_Block_Size(int bytes) { blockSize_ = bytes; }

    void Add_Integer_Field(const QString& name, qint64 min, qint64 max);
    void Add_Integer_Field_With_Default(const QString& name, qint64 min, qint64 defaultValue, qint64 max);
    void Add_Boolean_Field(const QString& name);
    void Add_Boolean_Field_With_Default(const QString& name, bool value);
    void Add_Float_Field(const QString& name);
    void Add_Currency_Field(const QString& name);
    void Add_Date_Field(const QString& name);
    void Add_Time_Field(const QString& name);
    void Add_Date_Time_Field(const QString& name);
    void Add_Blob_Field(const QString& name);
    void Add_Short_String_Field(const QString& name, int length);
    void Add_Short_String_Field_With_Default(const QString& name, int length);
    void Add_Wide_String_Field(const QString& name, int size);
    void Add_Wide_String_Field_With_Default(const QString& name, int size);
    void Add_Text_Field(const QString& name, int characters);
    void Add_Text_Field_With_Default(const QString& name, int characters);
    void Add_Encoded_Field(const QString& name, int words);
    void Add_Country_Field();
    void Add_Location_Fields();

    // Descending flags: fewer than fields means the last flag applies to the rest.
    void Add_Index(const QString& name, const QStringList& fields, bool allowDuplicates, bool caseSensitive,
                   const QVector<bool>& localeFlags = {}, const QVector<bool>& descendingFlags = {});
    void Add_Unique_Index(const QString& name, const QStringList& fields, const QVector<bool>& descendingFlags = {});
    void Add_Duplicates_Index(const QString& name, const QStringList& fields, bool caseSensitive = false,
                              const QVector<bool>& descendingFlags = {});

private:
    FieldDef& AddField(const QString& name, FieldKind kind);

    QVector<FieldDef> fields_;
    QVector<IndexDef> indexes_;
    int blockSize_ = 4096;
};

// A dictionary built and validated, ready to use.
template <typename Dictionary>
std::unique_ptr<DataDictionaryInfo> Make_Dictionary() {
    auto d = std::make_unique<Dictionary>();
    d->Build();
    return d;
}

// Quotes a table, field or index name for SQL ("Event ID" -> "\"Event ID\"").
QString Quote_Name(const QString& name);
