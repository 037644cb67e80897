/*
 * Turns a table's field and index declarations into SQLite statements. Each Add_* call appends a
 * FieldDef to fields_ in stored order. Declare_Index refers to fields already declared, by
 * position, and keeps their names. Build then checks the whole declaration. Create_Table_Sql
 * writes every column as NOT NULL with a CHECK that enforces the kind's storage type and its range
 * or length, plus a DEFAULT where one is declared. Create_Index_Sql writes one index per
 * declaration, named after the table, with text parts given the program's collations unless the
 * index is case-sensitive.
 */
#include "Common/Core/Tables/DataDictionary.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/Tables/Collations.h"

#include <QSet>

// These are the kinds that Collated_Column_Sql gives a collation; Date, Time and DateTime are
// stored as TEXT but are not listed, so index parts on them get no COLLATE.
bool FieldDef::IsText() const {
    switch (kind) {
    case FieldKind::ShortString:
    case FieldKind::WideString:
    case FieldKind::Text:
    case FieldKind::Encoded:
        return true;
    default:
        return false;
    }
}

// A declared default wins; otherwise each kind starts at a value that passes its own CHECK in
// Column_Sql.
QVariant FieldDef::InitialValue() const {
    if (hasDefault)
        return defaultValue;
    switch (kind) {
    case FieldKind::Integer:
        // 0, or the nearest value of the range when 0 lies outside it.
        return QVariant(qBound(min, qint64(0), max));
    case FieldKind::Boolean:
    case FieldKind::Currency:
        return QVariant(qint64(0));
    case FieldKind::Float:
        return QVariant(0.0);
    case FieldKind::Blob:
        return QVariant(QByteArray(""));
    case FieldKind::Time:
        // Time has no empty form: its CHECK demands exactly 12 characters, which this value has.
        return QVariant(QStringLiteral("00:00:00.000"));
    default:
        // Date, DateTime and the text kinds start empty; the Date and DateTime checks accept
        // length 0.
        return QVariant(QString(QLatin1String("")));
    }
}

// Embedded quotes are doubled, so a"b becomes "a""b".
QString Quote_Name(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Names are compared case-folded, so two fields or two indexes differing only in case are refused;
// FieldIndex and Index_Named would otherwise only ever find the first of them.
void DataDictionaryInfo::Build() {
    QSet<QString> names;
    for (const FieldDef& f : fields_) {
        VANTREL_ASSERT(!f.name.isEmpty(), QStringLiteral("Empty field name in DataDictionaryInfo.Build"));
        VANTREL_ASSERT(!names.contains(f.name.toCaseFolded()),
                       QStringLiteral("Duplicate field ") + f.name + QStringLiteral(" in DataDictionaryInfo.Build"));
        names.insert(f.name.toCaseFolded());
    }
    QSet<QString> indexNames;
    for (const IndexDef& index : indexes_) {
        VANTREL_ASSERT(!index.parts.isEmpty(),
                       QStringLiteral("Index ") + index.name + QStringLiteral(" has no fields in DataDictionaryInfo.Build"));
        VANTREL_ASSERT(!indexNames.contains(index.name.toCaseFolded()),
                       QStringLiteral("Duplicate index ") + index.name + QStringLiteral(" in DataDictionaryInfo.Build"));
        indexNames.insert(index.name.toCaseFolded());
        // Declare_Index already checked positions; this checks the stored names again through
        // FieldIndex.
        for (const IndexPart& part : index.parts)
            VANTREL_ASSERT(FieldIndex(part.field) >= 0, QStringLiteral("Index ") + index.name +
                                                            QStringLiteral(" names unknown field ") + part.field +
                                                            QStringLiteral(" in DataDictionaryInfo.Build"));
    }
}

// This is a linear, case-insensitive search that returns the first match.
int DataDictionaryInfo::FieldIndex(const QString& name) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const FieldDef* DataDictionaryInfo::Field_Named(const QString& name) const {
    const int i = FieldIndex(name);
    return i < 0 ? nullptr : &fields_[i];
}

const IndexDef* DataDictionaryInfo::Index_Named(const QString& name) const {
    for (const IndexDef& index : indexes_)
        if (index.name.compare(name, Qt::CaseInsensitive) == 0)
            return &index;
    return nullptr;
}

// The returned reference points into fields_ and holds only until the next append, so callers set
// its members at once.
FieldDef& DataDictionaryInfo::AddField(const QString& name, FieldKind kind) {
    FieldDef f;
    f.name = name;
    f.kind = kind;
    fields_.append(f);
    return fields_.last();
}

// Integer_With_Default checks its default against the range first, then relies on this call having
// appended the field that fields_.last() reaches.
void DataDictionaryInfo::Add_Integer_Field(const QString& name, qint64 min, qint64 max) {
    VANTREL_ASSERT(min <= max, QStringLiteral("Bad range in DataDictionaryInfo.Add_Integer_Field for field ") + name);
    FieldDef& f = AddField(name, FieldKind::Integer);
    f.min = min;
    f.max = max;
}

void DataDictionaryInfo::Add_Integer_Field_With_Default(const QString& name, qint64 min, qint64 defaultValue,
                                                        qint64 max) {
    VANTREL_ASSERT(min <= defaultValue && defaultValue <= max,
                   QStringLiteral("Default value out of range in DataDictionaryInfo.Add_Integer_Field_With_Default "
                                  "for field ") +
                       name);
    Add_Integer_Field(name, min, max);
    fields_.last().hasDefault = true;
    fields_.last().defaultValue = QVariant(defaultValue);
}

void DataDictionaryInfo::Add_Boolean_Field(const QString& name) { AddField(name, FieldKind::Boolean); }

// The default is stored as a qint64 0 or 1, the only values the Boolean CHECK accepts.
void DataDictionaryInfo::Add_Boolean_Field_With_Default(const QString& name, bool value) {
    FieldDef& f = AddField(name, FieldKind::Boolean);
    f.hasDefault = true;
    f.defaultValue = QVariant(qint64(value ? 1 : 0));
}

void DataDictionaryInfo::Add_Float_Field(const QString& name) { AddField(name, FieldKind::Float); }
void DataDictionaryInfo::Add_Currency_Field(const QString& name) { AddField(name, FieldKind::Currency); }
void DataDictionaryInfo::Add_Date_Field(const QString& name) { AddField(name, FieldKind::Date); }
void DataDictionaryInfo::Add_Time_Field(const QString& name) { AddField(name, FieldKind::Time); }
void DataDictionaryInfo::Add_Date_Time_Field(const QString& name) { AddField(name, FieldKind::DateTime); }
void DataDictionaryInfo::Add_Blob_Field(const QString& name) { AddField(name, FieldKind::Blob); }

void DataDictionaryInfo::Add_Short_String_Field(const QString& name, int length) {
    AddField(name, FieldKind::ShortString).maxLength = length;
}

void DataDictionaryInfo::Add_Short_String_Field_With_Default(const QString& name, int length) {
    FieldDef& f = AddField(name, FieldKind::ShortString);
    f.maxLength = length;
    f.hasDefault = true;
    f.defaultValue = QVariant(QString(QLatin1String("")));
}

// For example, 40 bytes give 20 characters; an odd 41 also gives 20.
void DataDictionaryInfo::Add_Wide_String_Field(const QString& name, int size) {
    // The size is in bytes of UTF-16 text.
    AddField(name, FieldKind::WideString).maxLength = size / 2;
}

void DataDictionaryInfo::Add_Wide_String_Field_With_Default(const QString& name, int size) {
    Add_Wide_String_Field(name, size);
    fields_.last().hasDefault = true;
    fields_.last().defaultValue = QVariant(QString(QLatin1String("")));
}

void DataDictionaryInfo::Add_Text_Field(const QString& name, int characters) {
    // Text lengths must lie within 1 .. 16383 characters.
    VANTREL_ASSERT(characters >= 1 && characters <= 16383,
                   QStringLiteral("Bad length in DataDictionaryInfo.Add_Text_Field for field ") + name);
    AddField(name, FieldKind::Text).maxLength = characters;
}

void DataDictionaryInfo::Add_Text_Field_With_Default(const QString& name, int characters) {
    Add_Text_Field(name, characters);
    fields_.last().hasDefault = true;
    fields_.last().defaultValue = QVariant(QString(QLatin1String("")));
}

// For example, 8 words are 32 bytes, and 4 × ((32 + 2) / 3) = 44, the length of base64 for 32
// bytes. An Encoded field always defaults to empty text.
void DataDictionaryInfo::Add_Encoded_Field(const QString& name, int words) {
    // Base64 of 4 × words bytes.
    const int bytes = 4 * words;
    FieldDef& f = AddField(name, FieldKind::Encoded);
    f.maxLength = 4 * ((bytes + 2) / 3);
    f.hasDefault = true;
    f.defaultValue = QVariant(QString(QLatin1String("")));
}

// Keys come from Field values, so an index can name only fields declared before it. caseSensitive
// applies to every part. The returned Index names the index, not its position.
Index DataDictionaryInfo::Declare_Index(const QString& name, std::initializer_list<Index_Key> keys, bool unique,
                                        bool caseSensitive) {
    IndexDef index;
    index.name = name;
    index.unique = unique;
    for (const Index_Key& key : keys) {
        VANTREL_ASSERT(key.position >= 0 && key.position < fields_.size(),
                       QStringLiteral("Index ") + name + QStringLiteral(" names a field not yet declared"));
        IndexPart part;
        part.field = fields_[key.position].name;
        part.caseSensitive = caseSensitive;
        part.localeAware = key.localeAware;
        part.descending = key.descending;
        index.parts.append(part);
    }
    indexes_.append(index);
    return Index(name);
}

namespace {

// Writes a default as an SQL literal. Floats use 17 significant digits, enough to write a double
// back exactly. Blobs become X'hex'. Texts have quotes doubled, so O'Neil becomes 'O''Neil'.
QString Sql_Literal(const FieldDef& f, const QVariant& value) {
    switch (f.kind) {
    case FieldKind::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case FieldKind::Blob:
        return QStringLiteral("X'") + QString::fromLatin1(value.toByteArray().toHex()) + QLatin1Char('\'');
    case FieldKind::Integer:
    case FieldKind::Boolean:
    case FieldKind::Currency:
        return QString::number(value.toLongLong());
    default: {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

// For example, an Integer field "Round" with range 1 .. 9 gives "Round" INTEGER NOT NULL CHECK
// (typeof("Round") = 'integer' AND "Round" BETWEEN 1 AND 9). The typeof tests stop a value of
// another type from being stored under the column's affinity.
QString Column_Sql(const FieldDef& f) {
    const QString q = Quote_Name(f.name);
    QString type;
    QString check;
    switch (f.kind) {
    case FieldKind::Integer:
        type = QStringLiteral("INTEGER");
        check = QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN %2 AND %3").arg(q).arg(f.min).arg(f.max);
        break;
    case FieldKind::Boolean:
        type = QStringLiteral("INTEGER");
        check = QStringLiteral("%1 IN (0, 1)").arg(q);
        break;
    case FieldKind::Currency:
        type = QStringLiteral("INTEGER");
        check = QStringLiteral("typeof(%1) = 'integer'").arg(q);
        break;
    case FieldKind::Float:
        type = QStringLiteral("REAL");
        check = QStringLiteral("typeof(%1) IN ('real', 'integer')").arg(q);
        break;
    case FieldKind::Blob:
        type = QStringLiteral("BLOB");
        check = QStringLiteral("typeof(%1) = 'blob'").arg(q);
        break;
    case FieldKind::Date:
        type = QStringLiteral("TEXT");
        check = QStringLiteral("typeof(%1) = 'text' AND length(%1) IN (0, 10)").arg(q);
        break;
    case FieldKind::Time:
        type = QStringLiteral("TEXT");
        check = QStringLiteral("typeof(%1) = 'text' AND length(%1) = 12").arg(q);
        break;
    case FieldKind::DateTime:
        type = QStringLiteral("TEXT");
        check = QStringLiteral("typeof(%1) = 'text' AND length(%1) IN (0, 23)").arg(q);
        break;
    default:
        type = QStringLiteral("TEXT");
        check = QStringLiteral("typeof(%1) = 'text' AND length(%1) <= %2").arg(q).arg(f.maxLength);
        break;
    }
    // Every column is NOT NULL, so an insert that leaves out a field without a default fails.
    QString sql = q + QLatin1Char(' ') + type + QStringLiteral(" NOT NULL");
    if (f.hasDefault)
        sql += QStringLiteral(" DEFAULT ") + Sql_Literal(f, f.defaultValue);
    sql += QStringLiteral(" CHECK (") + check + QLatin1Char(')');
    return sql;
}

} // namespace

// Columns follow declaration order, the same order that Field positions count.
QString DataDictionaryInfo::Create_Table_Sql(const QString& tableName) const {
    QStringList columns;
    for (const FieldDef& f : fields_)
        columns.append(Column_Sql(f));
    return QStringLiteral("CREATE TABLE ") + Quote_Name(tableName) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// An unknown field falls back to the stored name as written; Build refuses such parts.
// Case-sensitive parts and non-text fields keep SQLite's BINARY order. For example, By_Locale on
// "Name" in a case-insensitive index gives "Name" COLLATE VANTREL_LOCALE.
QString DataDictionaryInfo::Collated_Column_Sql(const IndexPart& part) const {
    const FieldDef* f = Field_Named(part.field);
    QString sql = Quote_Name(f ? f->name : part.field);
    if (f && f->IsText() && !part.caseSensitive)
        sql += QStringLiteral(" COLLATE ") +
               QString::fromLatin1(part.localeAware ? Collations::Locale : Collations::NoCase);
    return sql;
}

// Every term carries an explicit ASC or DESC. Create_Index_Sql builds indexes from these same
// terms, so an ORDER BY from here uses the same collations as the stored index.
QString DataDictionaryInfo::Order_By_Sql(const IndexDef& index) const {
    QStringList terms;
    for (const IndexPart& part : index.parts)
        terms.append(Collated_Column_Sql(part) + (part.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    return terms.join(QStringLiteral(", "));
}

QStringList DataDictionaryInfo::Create_Index_Sql(const QString& tableName) const {
    QStringList statements;
    for (const IndexDef& index : indexes_)
        statements.append(Create_Index_Sql(tableName, index, false));
    return statements;
}

// The multi-argument arg fills %1 .. %5 in one pass, so a % inside a name is not taken as a
// placeholder. For example, a unique index "ID" on table Clubs gives CREATE UNIQUE INDEX
// "Clubs.ID" ON "Clubs" ("ID" ASC).
QString DataDictionaryInfo::Create_Index_Sql(const QString& tableName, const IndexDef& index, bool ifMissing) const {
    // Index names are per database in SQLite: prefix them with the table's name.
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
             ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(), Stored_Index_Name(tableName, index),
             Quote_Name(tableName), Order_By_Sql(index));
}

// Inside the quotes, the dot is part of one identifier, not a schema qualifier.
QString DataDictionaryInfo::Stored_Index_Name(const QString& tableName, const IndexDef& index) {
    return Quote_Name(tableName + QLatin1Char('.') + index.name);
}
