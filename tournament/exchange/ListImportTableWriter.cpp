/*
 * Builds three SQL statements from the table's data dictionary, once per writer. The first finds
 * the earliest row with given key values, the second inserts every field, and the third updates
 * every field by rowid. Find binds the key values in keyFields order and reads back rowid and the
 * import-set field. Store binds the record's values by field position and requires an open
 * transaction.
 */
#include "tournament/exchange/ListImportTableWriter.h"

#include "Common/Core/Tables/BetterDatabase.h"
#include "Common/Core/Tables/DatabaseErrors.h"

List_Import_Table_Writer::List_Import_Table_Writer(TableInfo& table, const QStringList& keyFields,
                                                   const QString& importSetField)
    : table_(table) {
    const DataDictionaryInfo& dictionary = table.Dictionary();
    const QString name = Quote_Name(table.TableName());
    QStringList conditions;
    for (int i = 0; i < keyFields.size(); ++i) {
        VANTREL_ASSERT(dictionary.Field_Named(keyFields[i]), QStringLiteral("No field ") + keyFields[i]);
        conditions.append(QStringLiteral("%1 = ?%2").arg(Quote_Name(keyFields[i])).arg(i + 1));
    }
    VANTREL_ASSERT(dictionary.Field_Named(importSetField), QStringLiteral("No field ") + importSetField);
    // Key parameters are numbered ?1..?n in keyFields order, so Find's key list must follow that
    // order. ORDER BY rowid with LIMIT 1 picks the earliest row when several match.
    findSql_ = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                   .arg(Quote_Name(importSetField), name, conditions.join(QStringLiteral(" AND ")));

    QStringList columns, placeholders, assignments;
    const auto& fields = dictionary.Fields();
    for (int i = 0; i < fields.size(); ++i) {
        columns.append(Quote_Name(fields[i].name));
        placeholders.append(QStringLiteral("?%1").arg(i + 1));
        assignments.append(QStringLiteral("%1 = ?%2").arg(Quote_Name(fields[i].name)).arg(i + 1));
    }
    insertSql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(name, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    // The update reuses ?1..?n for the fields and puts the rowid after them: with 24 fields it is
    // ?25, which Store binds as fields + 1.
    updateSql_ = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                     .arg(name, assignments.join(QStringLiteral(", ")))
                     .arg(fields.size() + 1);
}

std::optional<List_Import_Table_Writer::Existing>
List_Import_Table_Writer::Find(const QVariantList& key) const {
    SqliteStatement& s = table_.BetterDatabase()->Statement(findSql_);
    for (int i = 0; i < key.size(); ++i)
        s.Bind(i + 1, key[i]);
    std::optional<Existing> found;
    if (s.Step())
        found = Existing{s.ColumnInt(0), s.ColumnInt(1)};
    // Resetting lets the same prepared statement be stepped again for the next key.
    s.Reset();
    return found;
}

void List_Import_Table_Writer::Store(const Record& record, qint64 rowId) {
    VANTREL_ASSERT(record.Dictionary() == &table_.Dictionary(),
                   QStringLiteral("Record of another table stored in ") + table_.TableName());
    TBetterDatabase& db = *table_.BetterDatabase();
    VANTREL_ASSERT(db.InTransaction(),
                   QStringLiteral("Not in transaction in List_Import_Table_Writer.Store"));
    try {
        SqliteStatement& s = db.Statement(rowId == 0 ? insertSql_ : updateSql_);
        const int fields = int(table_.Dictionary().Fields().size());
        for (int i = 0; i < fields; ++i)
            s.Bind(i + 1, record.Value(i));
        if (rowId != 0)
            s.BindInt(fields + 1, rowId);
        s.Run();
    } catch (const Database_Exception& e) {
        const QString message = QStringLiteral("Cannot store the change in table ") + table_.TableName() +
                                QStringLiteral(" (List_Import_Table_Writer.Store): ") + e.message();
        db.Log_Error(message);
        db.RollBack();
        throw Database_Exception(message, e.code());
    }
}
