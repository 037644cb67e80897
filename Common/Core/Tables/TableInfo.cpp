/*
 * Ties a table name and its data dictionary to an open TBetterDatabase and turns record reads and
 * writes into SQL. The open paths check or create the table and set database_, which every other
 * call requires. Reads build SELECT texts once per query shape and cache them; each text is run
 * through a leased or shared cached statement, and rows are copied into Record values with the row
 * id in column 0. Writes first check the caller's transaction, then insert, update or delete by
 * row id. A failed write is logged, rolls the transaction back, and raises. One_Record_Table adds
 * a seeded record when its table is created.
 */
#include "Common/Core/Tables/TableInfo.h"

#include "Common/Core/Exceptions.h"

// The factory's dictionary is owned here. ownDictionary_ is declared before dictionary_, so it
// exists by the time dictionary_ takes its address.
TableInfo::TableInfo(QString tableName, DictionaryFactory dictionary, bool exclusive)
    : tableName_(std::move(tableName)), exclusive_(exclusive), ownDictionary_(dictionary()),
      dictionary_(ownDictionary_.get()) {}

// Only the address is kept, so the shared dictionary must outlive this object.
TableInfo::TableInfo(QString tableName, const DataDictionaryInfo& dictionary, bool exclusive)
    : tableName_(std::move(tableName)), exclusive_(exclusive), dictionary_(&dictionary) {}

TableInfo::~TableInfo() {
    // A memory table disappears with its object.
    try {
        // Only an exclusive memory table on an open database is dropped. Errors are swallowed
        // because a destructor must not throw.
        if (database_ && IsMemoryTable() && exclusive_ && database_->IsOpen())
            database_->DropTable(tableName_);
    } catch (...) {
    }
}

bool TableInfo::IsMemoryTable() const {
    return tableName_.startsWith(QStringLiteral("###")) || (database_ && database_->IsMemory());
}

void TableInfo::Open_Or_Create(Transaction& transaction, int version, int sport, QString& error,
                               TBetterDatabase& database) {
    // The message is cleared first, so an empty message afterwards means success on either path.
    error.clear();
    if (database.TableExists(tableName_))
        return Open_Checked(version, error, database);
    Create_New_Table(transaction, version, sport, database);
}

void TableInfo::Open_Checked(int version, QString& error, TBetterDatabase& database) {
    error.clear();
    // The existing table is checked against the expected version and the file's write permission.
    // database_ is set only when both pass, so a failed check leaves the table closed. For
    // example, a stamp of 3 with version 4 gives "Table X is version 3, but should be 4".
    VANTREL_ASSERT(database.TableExists(tableName_),
                   QStringLiteral("Table ") + tableName_ + QStringLiteral(" does not exist in TableInfo.Open_Checked"));
    VANTREL_ASSERT(!(database.IsMemory() || tableName_.startsWith(QStringLiteral("###"))),
                   QStringLiteral("Memory table ") + tableName_ +
                       QStringLiteral(" already exists in TableInfo.Open_Or_Create"));
    const int stamp = database.TableVersionStamp(tableName_);
    if (stamp != version)
        error = QStringLiteral("Table ") + tableName_ + QStringLiteral(" is version ") + QString::number(stamp) +
                QStringLiteral(", but should be ") + QString::number(version);
    else if (database.IsReadOnly())
        error = QStringLiteral("Database file ") + database.FilePath() +
                QStringLiteral(" is read-only. Give yourself write permission to the file and start again.");
    if (error.isEmpty())
        database_ = &database;
}

void TableInfo::Maybe_Open_Or_Create(Transaction& transaction, int version, int sport, TBetterDatabase& database,
                                     QString& error) {
    // Lets a caller open several tables in a row with one message. After the first failure, every
    // later call does nothing and the first message is kept.
    if (!error.isEmpty())
        return;
    Open_Or_Create(transaction, version, sport, error, database);
}

void TableInfo::Construct_And_Open(TBetterDatabase& database) {
    // Only for the memory database, and the table must not exist yet. It is created straight from
    // the dictionary, with no stamps and no transaction.
    VANTREL_ASSERT(database.IsMemory(), QStringLiteral("Table ") + tableName_ +
                                            QStringLiteral(" of a disk database in TableInfo.Construct_And_Open"));
    VANTREL_ASSERT(!database.TableExists(tableName_), QStringLiteral("Memory table ") + tableName_ +
                                                          QStringLiteral(" already exists in TableInfo.Open_Or_Create"));
    database.CreateTable(tableName_, *dictionary_);
    database_ = &database;
}

void TableInfo::OpenExisting(TBetterDatabase& database) {
    // No version or permission check; the table must simply exist.
    VANTREL_ASSERT(database.TableExists(tableName_),
                   QStringLiteral("Table ") + tableName_ + QStringLiteral(" does not exist in TableInfo.OpenExisting"));
    database_ = &database;
}

void TableInfo::Close() { database_ = nullptr; }

void TableInfo::Create_New_Table(Transaction& transaction, int version, int sport, TBetterDatabase& database) {
    // Creation needs the open transaction of this same database, because the stamps are written
    // inside it. The Sport stamp is written only when sport is nonzero; the Version stamp is
    // always written.
    VANTREL_ASSERT(&transaction.Database() == &database && transaction.IsOpen(),
                   QStringLiteral("Not in transaction in TableInfo.Create_New_Table"));
    database.CreateTable(tableName_, *dictionary_);
    if (sport != 0)
        database.WriteStamp(transaction, tableName_, QStringLiteral("Sport"), sport);
    database.WriteStamp(transaction, tableName_, QStringLiteral("Version"), version);
    database_ = &database;
}

// Both stamps read as 0 while the table is closed.
int TableInfo::VersionStamp() const { return database_ ? database_->TableVersionStamp(tableName_) : 0; }
int TableInfo::SportStamp() const { return database_ ? database_->TableSportStamp(tableName_) : 0; }

Record TableInfo::NewRecord() const { return Record(dictionary_, tableName_); }

const IndexDef& TableInfo::RequireIndex(const QString& name) const {
    const IndexDef* index = dictionary_->Index_Named(name);
    VANTREL_ASSERT(index, QStringLiteral("Unknown index ") + name + QStringLiteral(" for table ") + tableName_);
    return *index;
}

const QString& TableInfo::ColumnList() const {
    // Built on first use and then cached. rowid comes first, so in every record query column 0 is
    // the row id and field i is column i+1; ForEach and LastRecord rely on that.
    if (columnList_.isEmpty()) {
        QStringList columns{QStringLiteral("rowid")};
        for (const FieldDef& f : dictionary_->Fields())
            columns.append(Quote_Name(f.name));
        columnList_ = columns.join(QStringLiteral(", "));
    }
    return columnList_;
}

const QString& TableInfo::Insert_Sql() const {
    if (insertSql_.isEmpty()) {
        const auto& fields = dictionary_->Fields();
        QStringList names, placeholders;
        // Placeholders are numbered in field order, so Store binds field i at i+1. With fields a,
        // b, c this gives "INSERT INTO t (a, b, c) VALUES (?1, ?2, ?3)".
        for (int i = 0; i < fields.size(); ++i) {
            names.append(Quote_Name(fields[i].name));
            placeholders.append(QStringLiteral("?%1").arg(i + 1));
        }
        insertSql_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(Quote_Name(tableName_), names.join(QStringLiteral(", ")),
                              placeholders.join(QStringLiteral(", ")));
    }
    return insertSql_;
}

const QString& TableInfo::Update_Sql() const {
    if (updateSql_.isEmpty()) {
        const auto& fields = dictionary_->Fields();
        QStringList assignments;
        for (int i = 0; i < fields.size(); ++i)
            assignments.append(QStringLiteral("%1 = ?%2").arg(Quote_Name(fields[i].name)).arg(i + 1));
        // The row id goes in the parameter after the last field. With three fields it is ?4, which
        // Store binds with BindInt.
        updateSql_ = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                         .arg(Quote_Name(tableName_), assignments.join(QStringLiteral(", ")))
                         .arg(fields.size() + 1);
    }
    return updateSql_;
}

const QString& TableInfo::First_Row_Sql(const Row_Lookup& lookup) const {
    // The text is cached under the lookup's Id, so lookups with the same keys and value field
    // share one statement text.
    if (const auto found = firstRowSql_.constFind(lookup.Id()); found != firstRowSql_.cend())
        return *found;
    const auto& fields = dictionary_->Fields();
    // The value field must be an integer, because Find_First_Row reads it with ColumnInt.
    VANTREL_ASSERT(lookup.Value() < fields.size() && fields[lookup.Value()].kind == FieldKind::Integer,
                   QStringLiteral("A row look-up of table ") + tableName_ + QStringLiteral(" gives no integer"));
    QStringList conditions;
    for (int i = 0; i < lookup.Keys().size(); ++i) {
        const int key = lookup.Keys()[i];
        VANTREL_ASSERT(key < fields.size(), QStringLiteral("A row look-up of table ") + tableName_ +
                                                QStringLiteral(" names a field it does not have"));
        // Key i is compared with parameter i+1, the order in which Find_First_Row binds the key
        // values.
        conditions.append(QStringLiteral("%1 = ?%2").arg(Quote_Name(fields[key].name)).arg(i + 1));
    }
    // ORDER BY rowid LIMIT 1 gives the first matching row in storage order. The row id comes back
    // in column 0 and the value field in column 1.
    return firstRowSql_[lookup.Id()] =
               QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                   .arg(Quote_Name(fields[lookup.Value()].name), Quote_Name(tableName_),
                        conditions.join(QStringLiteral(" AND ")));
}
QString TableInfo::SelectSql(const QString& what, const QString& indexName, const KeyRange& range,
                             bool reverse) const {
    // The text depends only on these, not on the range's values. Whole
    // records are read on every visit, so their long column list is keyed
    // short.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(&what == &columnList_ ? QStringLiteral("\u0001records") : what, indexName)
                            .arg(range.from.size())
                            .arg(range.from == range.to ? 1 : 0)
                            .arg(reverse ? 1 : 0);
    if (const auto found = selectSql_.constFind(key); found != selectSql_.cend())
        return *found;
    return selectSql_[key] = Make_Select_Sql(what, indexName, range, reverse);
}

QString TableInfo::Make_Select_Sql(const QString& what, const QString& indexName, const KeyRange& range,
                                   bool reverse) const {
    QString sql = QStringLiteral("SELECT ") + what + QStringLiteral(" FROM ") + Quote_Name(tableName_);
    // With no index, rows come in row id order, and a range would have nothing to apply to.
    if (indexName.isEmpty()) {
        VANTREL_ASSERT(range.IsEmpty(), QStringLiteral("Range without an index for table ") + tableName_);
        return sql + QStringLiteral(" ORDER BY rowid") + (reverse ? QStringLiteral(" DESC") : QString());
    }
    const IndexDef& index = RequireIndex(indexName);
    if (!range.IsEmpty()) {
        // The range may cover only a leading part of the index, and both ends need the same number
        // of values.
        VANTREL_ASSERT(range.from.size() == range.to.size() && range.from.size() <= index.parts.size(),
                       QStringLiteral("Bad key range for table ") + tableName_);
        const int n = int(range.from.size());
        QStringList columns;
        QStringList lower, upper;
        bool descending = index.parts[0].descending;
        for (int i = 0; i < n; ++i) {
            columns.append(dictionary_->Collated_Column_Sql(index.parts[i]));
            lower.append(QStringLiteral("?%1").arg(i + 1));
            upper.append(QStringLiteral("?%1").arg(n + i + 1));
            // Mixed directions are allowed only for an exact range, because one tuple comparison
            // cannot follow two directions. An exact range makes both bounds equal, so direction
            // does not matter.
            VANTREL_ASSERT(range.from == range.to || index.parts[i].descending == descending,
                           QStringLiteral("Key range over mixed directions for table ") + tableName_);
        }
        const QString tuple = QLatin1Char('(') + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
        const QString low = QLatin1Char('(') + lower.join(QStringLiteral(", ")) + QLatin1Char(')');
        const QString high = QLatin1Char('(') + upper.join(QStringLiteral(", ")) + QLatin1Char(')');
        // In a descending index, from is the larger end, so the bounds swap. Ascending with two
        // parts gives "WHERE (a, b) >= (?1, ?2) AND (a, b) <= (?3, ?4)".
        if (descending)
            sql += QStringLiteral(" WHERE %1 <= %2 AND %1 >= %3").arg(tuple, low, high);
        else
            sql += QStringLiteral(" WHERE %1 >= %2 AND %1 <= %3").arg(tuple, low, high);
    }
    QStringList terms;
    // A part is sorted DESC when its own direction differs from reverse, so reverse flips every
    // part. The row id is a final tie-breaker, so the order is total and a reversed query's first
    // row is the true last row.
    for (const IndexPart& part : index.parts)
        terms.append(dictionary_->Collated_Column_Sql(part) +
                     ((part.descending != reverse) ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    terms.append(reverse ? QStringLiteral("rowid DESC") : QStringLiteral("rowid ASC"));
    return sql + QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

void TableInfo::BindRange(SqliteStatement& s, const QString&, const KeyRange& range) const {
    // Matches Make_Select_Sql: from goes to parameters 1..n and to goes to n+1..2n. An empty range
    // binds nothing.
    const int n = int(range.from.size());
    for (int i = 0; i < n; ++i) {
        s.Bind(i + 1, range.from[i]);
        s.Bind(n + i + 1, range.to[i]);
    }
}

void TableInfo::ForEach(const QString& indexName, const KeyRange& range,
                        const std::function<bool(const Record&)>& visit) const {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    // A lease, so that the visitor may read the same table meanwhile.
    StatementLease s = database_->Lease(SelectSql(ColumnList(), indexName, range));
    BindRange(*s, indexName, range);
    const int fields = int(dictionary_->Fields().size());
    while (s->Step()) {
        Record record(dictionary_, tableName_);
        record.SetRowId(s->ColumnInt(0));
        for (int i = 0; i < fields; ++i)
            record.SetStoredValue(i, s->Column(i + 1));
        // The visitor returning false ends the scan early; FirstRecord uses this to stop after one
        // row.
        if (!visit(record))
            break;
    }
}

std::vector<Record> TableInfo::Records(const QString& indexName, const KeyRange& range) const {
    std::vector<Record> result;
    // Every visited record is copied into the vector, in the index's order.
    ForEach(indexName, range, [&](const Record& r) {
        result.push_back(r);
        return true;
    });
    return result;
}

qint64 TableInfo::RecordCount(const QString& indexName, const KeyRange& range) const {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    QString sql = SelectSql(QStringLiteral("count(*)"), indexName, range);
    // Counting needs no ordering, so everything from " ORDER BY " on is cut off. The shared cached
    // statement is reset afterwards so that the next user finds it clean.
    sql = sql.left(sql.indexOf(QStringLiteral(" ORDER BY ")));
    SqliteStatement& s = database_->Statement(sql);
    BindRange(s, indexName, range);
    const qint64 count = s.Step() ? s.ColumnInt(0) : 0;
    s.Reset();
    return count;
}

std::optional<Record> TableInfo::FirstRecord(const QString& indexName, const KeyRange& range) const {
    std::optional<Record> found;
    ForEach(indexName, range, [&](const Record& r) {
        // Keeps the first visited record and stops at once.
        found = r;
        return false;
    });
    return found;
}

std::optional<Record> TableInfo::LastRecord(const QString& indexName, const KeyRange& range) const {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    // The reversed order puts the last record first, and LIMIT 1 reads just that row. The suffix
    // is added after the cached text, so the cache key is unaffected.
    StatementLease s = database_->Lease(SelectSql(ColumnList(), indexName, range, true) + QStringLiteral(" LIMIT 1"));
    BindRange(*s, indexName, range);
    if (!s->Step())
        return std::nullopt;
    Record record(dictionary_, tableName_);
    record.SetRowId(s->ColumnInt(0));
    for (int i = 0; i < dictionary_->Fields().size(); ++i)
        record.SetStoredValue(i, s->Column(i + 1));
    return record;
}

std::optional<Record> TableInfo::FindKey(const QString& indexName, const QVariantList& key) const {
    // An exact range: both bounds are the key, so only records whose leading index fields equal it
    // match.
    return FirstRecord(indexName, KeyRange::Exactly(key));
}

Record TableInfo::GetKey(const QString& indexName, const QVariantList& key, const QString& what) const {
    std::optional<Record> record = FindKey(indexName, key);
    VANTREL_ASSERT(record.has_value(), QStringLiteral("FindKey failed in ") + tableName_ + QLatin1Char(' ') + what);
    return *record;
}

void TableInfo::Require_Transaction(const Transaction& transaction, const char* operation) const {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    // Memory tables are exempt. Any other table needs a transaction that belongs to its own
    // database and is open.
    if (!IsMemoryTable() && (&transaction.Database() != database_ || !transaction.IsOpen()))
        throw Not_In_Transaction_Exception(QString::fromLatin1(operation), tableName_);
}

void TableInfo::Write_Failed(const QString& operation, const Database_Exception& error) const {
    const QString message = QStringLiteral("Cannot store the change in table ") + tableName_ +
                            QStringLiteral(" (") + operation + QStringLiteral("): ") + error.message();
    // Logs, rolls back disk tables, and always ends by raising a new exception with the same
    // SQLite code, so callers never continue after a failed write.
    database_->Log_Error(message);
    // The whole transaction goes: a command either completes or changes nothing.
    if (!IsMemoryTable())
        database_->RollBack();
    throw Database_Exception(message, error.code());
}

void TableInfo::Post(Transaction& transaction, Record& record) {
    // The transaction is checked before anything is written.
    Require_Transaction(transaction, "TableInfo.Post");
    Store(record, "TableInfo.Post");
}

std::optional<Found_Row> TableInfo::Find_First_Row(const Row_Lookup& lookup, const QVariantList& key) const {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    // The key must hold one value per key field of the lookup.
    VANTREL_ASSERT(key.size() == lookup.Keys().size(),
                   QStringLiteral("A row look-up of table ") + tableName_ + QStringLiteral(" with a wrong key"));
    SqliteStatement& s = database_->Statement(First_Row_Sql(lookup));
    for (int i = 0; i < key.size(); ++i)
        s.Bind(i + 1, key[i]);
    std::optional<Found_Row> found;
    if (s.Step())
        found = Found_Row{s.ColumnInt(0), s.ColumnInt(1)};
    // The shared statement is reset whether or not a row was found.
    s.Reset();
    return found;
}

void TableInfo::Post_Over(Transaction& transaction, Record& record, qint64 rowId) {
    // The row id is set before Post; Store then chooses between insert and update from the
    // record's stored state.
    record.SetRowId(rowId);
    Post(transaction, record);
}

void TableInfo::Store(Record& record, const char* operation) {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    // The record must come from this table's dictionary, because its values are bound by field
    // position.
    VANTREL_ASSERT(record.Dictionary() == dictionary_,
                   QStringLiteral("Record of another table posted to ") + tableName_);
    const auto& fields = dictionary_->Fields();
    try {
        if (record.IsStored()) {
            SqliteStatement& s = database_->Statement(Update_Sql());
            for (int i = 0; i < fields.size(); ++i)
                s.Bind(i + 1, record.Value(i));
            // Update path: fields bind at 1..n and the row id binds at n+1, to match Update_Sql.
            s.BindInt(int(fields.size()) + 1, record.RowId());
            s.Run();
        } else {
            SqliteStatement& s = database_->Statement(Insert_Sql());
            for (int i = 0; i < fields.size(); ++i)
                s.Bind(i + 1, record.Value(i));
            s.Run();
            // After an insert, the new row id is read back, so a second Post of the same record
            // updates that row.
            record.SetRowId(database_->LastInsertRowId());
        }
    } catch (const Database_Exception& e) {
        Write_Failed(QString::fromLatin1(operation), e);
    }
}

void TableInfo::Delete(Transaction& transaction, const Record& record) {
    Require_Transaction(transaction, "TableInfo.Delete");
    Remove(record);
}

void TableInfo::Remove(const Record& record) {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    // A record with no stored row has no row id to delete by.
    VANTREL_ASSERT(record.IsStored(), QStringLiteral("Delete of a record never stored in ") + tableName_);
    try {
        SqliteStatement& s =
            database_->Statement(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(Quote_Name(tableName_)));
        s.BindInt(1, record.RowId());
        s.Run();
    } catch (const Database_Exception& e) {
        Write_Failed(QStringLiteral("TableInfo.Delete"), e);
    }
}

void TableInfo::DeleteRecords(Transaction& transaction, const QString& indexName, const KeyRange& range) {
    Require_Transaction(transaction, "TableInfo.DeleteRecords");
    Remove_Records(indexName, range);
}

void TableInfo::Remove_Records(const QString& indexName, const KeyRange& range) {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    try {
        // Reuses the range query's text, without its ordering, as a subquery of row ids. Its
        // parameters keep the same numbers, so BindRange fits the DELETE too.
        QString where = SelectSql(QStringLiteral("rowid"), indexName, range);
        where = where.left(where.indexOf(QStringLiteral(" ORDER BY ")));
        // A statement of its own, prepared here and finalized when it leaves scope, rather than
        // one from the shared cache.
        SqliteStatement s(database_->Handle(), QStringLiteral("DELETE FROM %1 WHERE rowid IN (%2)")
                                                   .arg(Quote_Name(tableName_), where));
        BindRange(s, indexName, range);
        s.Run();
    } catch (const Database_Exception& e) {
        Write_Failed(QStringLiteral("TableInfo.DeleteRecords"), e);
    }
}

void TableInfo::Delete_All_Records(Transaction& transaction) {
    Require_Transaction(transaction, "TableInfo.Delete_All_Records");
    Remove_All();
}

void TableInfo::Remove_All() {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    try {
        // Deletes every row; the table and its indexes stay.
        database_->Execute(QStringLiteral("DELETE FROM ") + Quote_Name(tableName_));
    } catch (const Database_Exception& e) {
        Write_Failed(QStringLiteral("TableInfo.Delete_All_Records"), e);
    }
}

void TableInfo::DeleteTable(Transaction& transaction) {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    // The pointer is copied so the table can be marked closed once the deletion returns.
    TBetterDatabase* database = database_;
    database->Delete_Tables_If_They_Exist(transaction, {tableName_});
    database_ = nullptr;
}

void TableInfo::Drop_Indexes_Except(Transaction& transaction, const QStringList& kept) {
    Require_Transaction(transaction, "TableInfo.Drop_Indexes_Except");
    // The database's cached statements are forgotten before any index is dropped.
    database_->Forget_Statements();
    for (const IndexDef& index : dictionary_->Indexes())
        if (!kept.contains(index.name))
            database_->Execute(QStringLiteral("DROP INDEX IF EXISTS ") +
                               DataDictionaryInfo::Stored_Index_Name(tableName_, index));
}

void TableInfo::Rebuild_Indexes(Transaction& transaction) {
    Require_Transaction(transaction, "TableInfo.Rebuild_Indexes");
    for (const IndexDef& index : dictionary_->Indexes())
        database_->Execute(dictionary_->Create_Index_Sql(tableName_, index, true));
    database_->Forget_Statements();
}

bool TableInfo::Indexes_Complete() const {
    VANTREL_ASSERT(database_, QStringLiteral("Table ") + tableName_ + QStringLiteral(" is not open"));
    SqliteStatement& s =
        database_->Statement(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'index' AND name = ?1"));
    for (const IndexDef& index : dictionary_->Indexes()) {
        // The shared statement is reset before and after each probe, so it stays clean when the
        // loop returns early. A dictionary with no indexes counts as complete.
        s.Reset();
        s.BindText(1, tableName_ + QLatin1Char('.') + index.name);
        const bool found = s.Step();
        s.Reset();
        if (!found)
            return false;
    }
    return true;
}

void TableInfo::Delete_Table_If_Empty(Transaction& transaction) {
    // A closed table is left alone, and an open one is deleted only when it has no records.
    if (database_ && IsEmpty())
        DeleteTable(transaction);
}

// The base class has no default sort field and raises; a table that has one overrides this.
QString TableInfo::Default_Sort_Field() const { throw Call_To_Exception(QStringLiteral("TableInfo.Default_Sort_Field")); }

QString TableInfo::Sort(const QString& fieldName) const {
    // The base class knows no display fields, so every name raises.
    throw Unexpected_Field_Name_Exception(fieldName, QStringLiteral("TableInfo.Sort"));
}

void One_Record_Table::Create_New_Table(Transaction& transaction, int version, int sport,
                                        TBetterDatabase& database) {
    // The table and its stamps are created first. The single record is then initialized by the
    // subclass and posted inside the same transaction, so the new table never exists without it.
    TableInfo::Create_New_Table(transaction, version, sport, database);
    Record record = NewRecord();
    Initialize_Record(record);
    Post(transaction, record);
}

Record One_Record_Table::Current() const {
    // Read afresh on each call, from the first record in row id order. Its absence is an assertion
    // failure.
    std::optional<Record> record = FirstRecord();
    VANTREL_ASSERT(record.has_value(), QStringLiteral("No record in one-record table ") + TableName());
    return *record;
}
