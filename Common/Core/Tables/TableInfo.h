#pragma once

#include "Common/Core/Tables/BetterDatabase.h"
#include "Common/Core/Tables/DatabaseErrors.h"
#include "Common/Core/Tables/DataDictionary.h"
#include "Common/Core/Tables/Record.h"

#include <QHash>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A key range on an index: records whose leading index fields lie from `from`
// to `to`, both inclusive, compared in the index's own order. An empty range
// is the whole table.
struct KeyRange {
    QVariantList from;
    QVariantList to;
    static KeyRange Exactly(const QVariantList& key) { return {key, key}; }
    bool IsEmpty() const { return from.isEmpty() && to.isEmpty(); }
};

// What a bulk load looks each line up by: the key fields, and the integer
// field whose value the look-up gives back with the row.
class Row_Lookup {
public:
    template <class T>
    Row_Lookup(std::initializer_list<Index_Key> keys, Field<T> value) : value_(value.Position()) {
        for (const Index_Key& key : keys)
            keys_.append(key.position);
        for (int position : keys_)
            id_ += QString::number(position) + u',';
        id_ += u'|' + QString::number(value_);
    }
    const QVector<int>& Keys() const { return keys_; }
    int Value() const { return value_; }
    // Tells lookups apart: equal for equal keys and value field.
    const QString& Id() const { return id_; }

private:
    QVector<int> keys_;
    int value_;
    QString id_;
};

// A row found by a Row_Lookup.
struct Found_Row {
    qint64 rowId = 0;
    qint64 value = 0;
};

// A table of a database, described by its dictionary. Records are read as
// typed Record values and written back with Post and Delete inside the
// caller's open Transaction (memory tables, see MemoryTableInfo, need none):
// a failed write rolls the whole transaction back and raises, so a command
// never reports success when nothing was stored.
class TableInfo {
public:
    using DictionaryFactory = std::function<std::unique_ptr<DataDictionaryInfo>()>;

    TableInfo(QString tableName, DictionaryFactory dictionary, bool exclusive);
    // A table of a shared dictionary (The_Dictionary).
    TableInfo(QString tableName, const DataDictionaryInfo& dictionary, bool exclusive);
    virtual ~TableInfo();
    TableInfo(const TableInfo&) = delete;
    TableInfo& operator=(const TableInfo&) = delete;

    const QString& TableName() const { return tableName_; }
    bool Exclusive() const { return exclusive_; }
    const DataDictionaryInfo& Dictionary() const { return *dictionary_; }
    TBetterDatabase* BetterDatabase() const { return database_; }
    bool IsOpen() const { return database_ != nullptr; }
    // A memory table: its name begins with "###" or its database lives in memory.
    bool IsMemoryTable() const;

    // Opening a table of a disk database, creating it inside the caller's
    // transaction when it is missing. Problems come back as a message; an
    // empty message means success.
    void Open_Or_Create(Transaction& transaction, int version, int sport, QString& error, TBetterDatabase& database);
    void Maybe_Open_Or_Create(Transaction& transaction, int version, int sport, TBetterDatabase& database,
                              QString& error);
    // Opens an existing table of a disk database after checking its version
    // and that its file may be written.
    void Open_Checked(int version, QString& error, TBetterDatabase& database);
    // Opens a table of the memory database, creating it when missing.
    void Construct_And_Open(TBetterDatabase& database);
    void OpenExisting(TBetterDatabase& database);
    void Close();
    virtual void Create_New_Table(Transaction& transaction, int version, int sport, TBetterDatabase& database);

    // Stamps.
    int VersionStamp() const;
    int SportStamp() const;

    // Reading.
    Record NewRecord() const;
    std::optional<Record> FindKey(const QString& indexName, const QVariantList& key) const;
    // FindKey that must succeed, else the assertion "FindKey failed in " + table + " " + what.
    Record GetKey(const QString& indexName, const QVariantList& key, const QString& what) const;
    // Visits the records in an index's order (the natural order for an empty
    // name) within a range; the visitor returns false to stop.
    void ForEach(const QString& indexName, const KeyRange& range,
                 const std::function<bool(const Record&)>& visit) const;
    std::vector<Record> Records(const QString& indexName = {}, const KeyRange& range = {}) const;
    qint64 RecordCount(const QString& indexName = {}, const KeyRange& range = {}) const;
    bool IsEmpty() const { return RecordCount() == 0; }
    std::optional<Record> FirstRecord(const QString& indexName = {}, const KeyRange& range = {}) const;
    std::optional<Record> LastRecord(const QString& indexName, const KeyRange& range = {}) const;

    // The first stored row, in storage order, whose key fields hold key (one
    // value per key field): its row id and its value of the lookup's field.
    std::optional<Found_Row> Find_First_Row(const Row_Lookup& lookup, const QVariantList& key) const;

    // Writing, inside the caller's transaction.
    // Inserts a new record, or updates a stored one. Tables that keep derived
    // fields up to date on every store override it.
    virtual void Post(Transaction& transaction, Record& record);
    // Post as new for row 0, else over that stored row (a record built afresh
    // to replace one found by Find_First_Row).
    void Post_Over(Transaction& transaction, Record& record, qint64 rowId);
    void Delete(Transaction& transaction, const Record& record);
    void DeleteRecords(Transaction& transaction, const QString& indexName, const KeyRange& range);
    void Delete_All_Records(Transaction& transaction);

    void DeleteTable(Transaction& transaction);
    // Drops the indexes other than those named, for a bulk load into an
    // emptied table (an index built once after the rows costs far less than
    // one kept up row by row); Rebuild_Indexes makes every missing one again.
    void Drop_Indexes_Except(Transaction& transaction, const QStringList& kept);
    void Rebuild_Indexes(Transaction& transaction);
    // Whether every index of the dictionary exists (a bulk load that was
    // killed half-way leaves some out).
    bool Indexes_Complete() const;
    void Delete_Table_If_Empty(Transaction& transaction);

    virtual QString Default_Sort_Field() const;
    // Selects the index that sorts by a display field; each table knows its own.
    virtual QString Sort(const QString& fieldName) const;

protected:
    // Raises Not_In_Transaction_Exception unless the transaction is the open
    // one of this table's database (memory tables need none).
    void Require_Transaction(const Transaction& transaction, const char* operation) const;
    void Write_Failed(const QString& operation, const Database_Exception& error) const;
    // The writes themselves, once the transaction is checked.
    void Store(Record& record, const char* operation);
    void Remove(const Record& record);
    void Remove_Records(const QString& indexName, const KeyRange& range);
    void Remove_All();

private:
    const IndexDef& RequireIndex(const QString& name) const;
    QString SelectSql(const QString& what, const QString& indexName, const KeyRange& range, bool reverse = false) const;
    QString Make_Select_Sql(const QString& what, const QString& indexName, const KeyRange& range, bool reverse) const;
    void BindRange(SqliteStatement& s, const QString& indexName, const KeyRange& range) const;
    const QString& ColumnList() const;
    const QString& Insert_Sql() const;
    const QString& Update_Sql() const;
    const QString& First_Row_Sql(const Row_Lookup& lookup) const;

    QString tableName_;
    bool exclusive_;
    std::unique_ptr<DataDictionaryInfo> ownDictionary_;
    const DataDictionaryInfo* dictionary_;
    TBetterDatabase* database_ = nullptr;
    // The statements' texts, made once: the engine's cache of prepared
    // statements is looked up by them.
    mutable QString columnList_, insertSql_, updateSql_;
    mutable QHash<QString, QString> selectSql_;
    mutable QHash<QString, QString> firstRowSql_; // by Row_Lookup::Id
};

// A table of the memory database ("###" tables): rebuilt from the stored
// tables when needed, written without a transaction.
class MemoryTableInfo : public TableInfo {
public:
    using TableInfo::TableInfo;
    void Post(Record& record) { Store(record, "MemoryTableInfo.Post"); }
    void Delete(const Record& record) { Remove(record); }
    void DeleteRecords(const QString& indexName, const KeyRange& range) { Remove_Records(indexName, range); }
    void Delete_All_Records() { Remove_All(); }
};

// A table that always holds exactly one record.
class One_Record_Table : public TableInfo {
public:
    using TableInfo::TableInfo;
    void Create_New_Table(Transaction& transaction, int version, int sport, TBetterDatabase& database) override;

    // The record, read afresh.
    Record Current() const;

protected:
    virtual void Initialize_Record(Record& record) = 0;
};
