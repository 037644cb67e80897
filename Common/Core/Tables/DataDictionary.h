#pragma once

#include "Common/Core/EnumSet.h"
#include "Common/Core/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <concepts>
#include <initializer_list>
#include <memory>
#include <type_traits>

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

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Integer;
    qint64 min = 0;         // integer range
    qint64 max = 0;
    int maxLength = 0;      // characters, for text kinds
    bool hasDefault = false;
    QVariant defaultValue;  // the dictionary's default, applied on insert

    bool IsText() const;
    // The value a new record holds: the default, or 0 / empty.
    QVariant InitialValue() const;
};

// A field of a dictionary, read and written as T: its position in the record.
// A dictionary declares its fields as members of these types, so every read
// and write names the field once, is checked by the compiler for its type, and
// costs an array access.
template <class T> class Field {
public:
    constexpr int Position() const noexcept { return position_; }

private:
    friend class DataDictionaryInfo;
    constexpr explicit Field(int position) noexcept : position_(position) {}
    int position_;
};

// The integer types a field may be declared with and the range each stores.
template <class T>
concept Ranged_Integer = requires(std::int64_t v) {
    { T::First } -> std::convertible_to<std::int64_t>;
    { T::Last } -> std::convertible_to<std::int64_t>;
    { T::Contains(v) } -> std::same_as<bool>;
};
template <class T>
concept Stored_Enumeration = std::is_enum_v<T> && requires { EnumTraits<T>::Count; };
template <class T>
concept Stored_Enum_Set = requires { typename T::Mask; T::FullMask; };

template <class T> struct Integer_Range;
template <Ranged_Integer T> struct Integer_Range<T> {
    static constexpr qint64 Min = T::First, Max = T::Last;
};
template <Stored_Enumeration T> struct Integer_Range<T> {
    static constexpr qint64 Min = 0, Max = EnumTraits<T>::Count - 1;
};
template <Stored_Enum_Set T> struct Integer_Range<T> {
    static constexpr qint64 Min = 0, Max = T::FullMask;
};

// One part of an index: a field, in ascending or descending order, compared
// as it is or (text) by the locale.
struct Index_Key {
    template <class T> Index_Key(Field<T> field) : position(field.Position()) {}
    int position;
    bool descending = false;
    bool localeAware = false;
};
template <class T> Index_Key Descending(Field<T> field) {
    Index_Key key(field);
    key.descending = true;
    return key;
}
template <class T> Index_Key By_Locale(Field<T> field) {
    Index_Key key(field);
    key.localeAware = true;
    return key;
}

// An index of a dictionary, as the finds and ranges name it.
class Index {
public:
    explicit Index(QString name) : name_(std::move(name)) {}
    const QString& Name() const noexcept { return name_; }
    operator const QString&() const noexcept { return name_; }

private:
    QString name_;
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

// A table's fields and indexes. A dictionary declares them as members, in
// the order they are stored (a base dictionary's fields come first):
//
//     const Field<Club_ID_Number> ID = Integer<Club_ID_Number>(u"ID"_s);
//     const Index By_ID = Unique_Index(u"ID"_s, {ID});
//
// Build validates the result. Dictionaries never change once built: each
// kind exists once (The_Dictionary) and every table and record of that kind
// shares it.
class DataDictionaryInfo {
public:
    DataDictionaryInfo() = default;
    virtual ~DataDictionaryInfo() = default;
    DataDictionaryInfo(const DataDictionaryInfo&) = delete;
    DataDictionaryInfo& operator=(const DataDictionaryInfo&) = delete;

    // Validates the declared fields and indexes.
    void Build();

    const QVector<FieldDef>& Fields() const { return fields_; }
    const QVector<IndexDef>& Indexes() const { return indexes_; }
    int FieldIndex(const QString& name) const;  // -1 when absent
    const FieldDef* Field_Named(const QString& name) const;
    // The stored name of a declared field, as column titles and sorts name it.
    template <class T> const QString& Name_Of(Field<T> field) const { return fields_[field.Position()].name; }
    const IndexDef* Index_Named(const QString& name) const;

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

protected:
    // Declaring typed fields. An integer field of an identifier, enumeration
    // or set type stores the type's range; a plain integer gives its range.
    template <class T> Field<T> Integer(const QString& name) {
        Add_Integer_Field(name, Integer_Range<T>::Min, Integer_Range<T>::Max);
        return Last<T>();
    }
    template <class T> Field<T> Integer_With_Default(const QString& name, qint64 defaultValue) {
        Add_Integer_Field_With_Default(name, Integer_Range<T>::Min, defaultValue, Integer_Range<T>::Max);
        return Last<T>();
    }
    template <class T = qint64>
    Field<T> Integer_With_Default(const QString& name, qint64 min, qint64 defaultValue, qint64 max) {
        Add_Integer_Field_With_Default(name, min, defaultValue, max);
        return Last<T>();
    }
    // A field stored with a range of its own that the type read from it
    // checks again (a stored range wider than the identifier's).
    template <class T = qint64> Field<T> Integer(const QString& name, qint64 min, qint64 max) {
        Add_Integer_Field(name, min, max);
        return Last<T>();
    }
    Field<bool> Boolean(const QString& name) { return Add_Boolean_Field(name), Last<bool>(); }
    Field<bool> Boolean_With_Default(const QString& name, bool value) {
        return Add_Boolean_Field_With_Default(name, value), Last<bool>();
    }
    Field<double> Float(const QString& name) { return Add_Float_Field(name), Last<double>(); }
    Field<Money> Currency(const QString& name) { return Add_Currency_Field(name), Last<Money>(); }
    Field<QDate> Date(const QString& name) { return Add_Date_Field(name), Last<QDate>(); }
    Field<QTime> Time(const QString& name) { return Add_Time_Field(name), Last<QTime>(); }
    Field<QDateTime> Date_Time(const QString& name) { return Add_Date_Time_Field(name), Last<QDateTime>(); }
    Field<QByteArray> Blob(const QString& name) { return Add_Blob_Field(name), Last<QByteArray>(); }
    Field<QString> Short_String(const QString& name, int length) {
        return Add_Short_String_Field(name, length), Last<QString>();
    }
    Field<QString> Short_String_With_Default(const QString& name, int length) {
        return Add_Short_String_Field_With_Default(name, length), Last<QString>();
    }
    Field<QString> Wide_String(const QString& name, int size) {
        return Add_Wide_String_Field(name, size), Last<QString>();
    }
    Field<QString> Wide_String_With_Default(const QString& name, int size) {
        return Add_Wide_String_Field_With_Default(name, size), Last<QString>();
    }
    Field<QString> Text(const QString& name, int characters) {
        return Add_Text_Field(name, characters), Last<QString>();
    }
    Field<QString> Text_With_Default(const QString& name, int characters) {
        return Add_Text_Field_With_Default(name, characters), Last<QString>();
    }
    Field<QString> Encoded(const QString& name, int words) { return Add_Encoded_Field(name, words), Last<QString>(); }

    // Declaring indexes over declared fields. Text parts ignore case unless
    // the index is case-sensitive.
    Index Unique_Index(const QString& name, std::initializer_list<Index_Key> keys) {
        return Declare_Index(name, keys, true, false);
    }
    Index Duplicates_Index(const QString& name, std::initializer_list<Index_Key> keys, bool caseSensitive = false) {
        return Declare_Index(name, keys, false, caseSensitive);
    }
    Index Declare_Index(const QString& name, std::initializer_list<Index_Key> keys, bool unique, bool caseSensitive);

private:
    // The declarations behind the typed ones.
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

    FieldDef& AddField(const QString& name, FieldKind kind);
    template <class T> Field<T> Last() const { return Field<T>(int(fields_.size()) - 1); }

    QVector<FieldDef> fields_;
    QVector<IndexDef> indexes_;
};

// A dictionary built and validated, ready to use.
template <typename Dictionary>
std::unique_ptr<DataDictionaryInfo> Make_Dictionary() {
    auto d = std::make_unique<Dictionary>();
    d->Build();
    return d;
}

// The one dictionary of a kind, built on first use and shared by every table
// and record of that kind.
template <typename Dictionary> const Dictionary& The_Dictionary() {
    static const Dictionary* const dictionary = [] {
        auto* d = new Dictionary();
        d->Build();
        return d;
    }();
    return *dictionary;
}

// Quotes a table, field or index name for SQL ("Event ID" -> "\"Event ID\"").
QString Quote_Name(const QString& name);
