/*
 * Wraps one SQLite connection, either to a named file in a folder or to memory, and manages tables
 * through it. Open takes an exclusive flock on a lock file beside the database, or on the database
 * file itself, and holds it until Close. Prepared statements are cached by SQL text: Statement
 * hands out the shared copy, and Lease hands out a private one when the shared copy is already
 * leased. Transaction objects call Begin, CommitWork and RollBack, and a generation counter tells
 * stale Transaction objects that they are no longer open. Per-table version and sport numbers live
 * in the stamps table. These numbers steer the opening, checking, restructuring and dropping of
 * tables, and VACUUM packs the file.
 */
#include "Common/Core/Tables/BetterDatabase.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/Tables/Collations.h"
#include "Common/Core/Tables/DatabaseErrors.h"
#include "Common/Core/Tables/FileAccess.h"
#include "Common/Core/Tables/Record.h"
#include "Common/Core/Tables/TableInfo.h"
#include "Common/Core/Version.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

// Only the name is stored. Nothing is opened until Open supplies the folder.
TBetterDatabase::TBetterDatabase(QString fileName) : fileName_(std::move(fileName)) {}

TBetterDatabase::~TBetterDatabase() {
    // Any exception from Close is dropped, so destruction never throws.
    try {
        Close();
    } catch (...) {
    }
}

QString TBetterDatabase::FilePath() const {
    // Empty for a memory database, before Open, and after an Open that failed at the lock, because
    // those paths clear path_.
    if (IsMemory() || path_.isEmpty())
        return {};
    return QDir(path_).filePath(fileName_);
}

// Closes any earlier connection first. A lock that another process already holds is reported
// through error, and the method then returns with nothing open. Every other failure throws
// Database_Exception, and the connection is closed before the exception leaves.
void TBetterDatabase::Open(const QString& path, const QString& description, QString& error) {
    error.clear();
    Close();
    path_ = path;
    readOnly_ = false;
    int rc = SQLITE_OK;
    if (IsMemory()) {
        rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    } else {
        const QString file = FilePath();
        const QByteArray native = QFile::encodeName(file);
        // A file that exists but cannot be written is opened read-only. A missing file counts as
        // writable so that it can be created.
        readOnly_ = QFile::exists(file) && !File_Is_Writable(file);
        // The lock: a file beside the database, locked for as long as the database
        // is open. (Not the database file itself: closing a second descriptor of
        // that file would drop SQLite's own locks on it.) In a folder where it
        // cannot be made, the database file is locked instead.
        lockFd_ = ::open(QFile::encodeName(file + QStringLiteral("-lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                         0644);
        if (lockFd_ < 0)
            lockFd_ = ::open(native.constData(), (readOnly_ ? O_RDONLY : (O_RDWR | O_CREAT)) | O_CLOEXEC, 0644);
        if (lockFd_ < 0) {
            // errno is saved at once, because the string work that follows may overwrite it.
            const int code = errno;
            path_.clear();
            throw Database_Exception(QStringLiteral("Cannot open ") + file + QStringLiteral(": ") +
                                         QString::fromLocal8Bit(strerror(code)),
                                     code);
        }
        // LOCK_NB makes flock fail at once when another process holds the lock, instead of
        // waiting. That case gets the two-copies message rather than an exception.
        if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(lockFd_);
            lockFd_ = -1;
            path_.clear();
            error = QStringLiteral("Unable to open ") + description +
                    QStringLiteral(". The problem may be that you are trying to run two copies of ") +
                    Vantrel::ProductName() + QStringLiteral(" on the same ") + description;
            return;
        }
        const int flags = (readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                          SQLITE_OPEN_NOMUTEX;
        rc = sqlite3_open_v2(native.constData(), &db_, flags, nullptr);
    }
    if (rc != SQLITE_OK) {
        // The message is taken before Close, because Close frees db_ and its message with it.
        // sqlite3_open_v2 may leave a handle in db_ even on failure, and when it leaves none, the
        // result code is described instead.
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
        Close();
        throw Database_Exception(QStringLiteral("Cannot open database ") + path + QStringLiteral(": ") + message, rc);
    }
    // This makes error codes carry SQLite's extended detail instead of only the primary code.
    sqlite3_extended_result_codes(db_, 1);
    Collations::Register(db_);
    try {
        // Text is kept as UTF-16, the program's own form, so nothing is converted
        // on the way in or out (this takes effect only in a new file).
        if (!readOnly_)
            Execute(QStringLiteral("PRAGMA encoding = 'UTF-16le'"));
        Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        if (!IsMemory()) {
            // Every commit reaches the disk before the program goes on: a result,
            // once entered, survives a crash or a power cut.
            Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
            Execute(QStringLiteral("PRAGMA synchronous = FULL"));
            // The program holds the folder's lock file for the whole run, so
            // no other process shares the file: SQLite may keep its own lock
            // instead of taking and dropping it, with a check of the journal,
            // around every statement read outside a transaction.
            Execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        }
        // Check that the file is a database at all before anything else.
        Statement(QStringLiteral("SELECT count(*) FROM sqlite_schema")).Run();
        // The stamps table is created only in a writable file. Readers such as ReadStamp check
        // that it exists before they query it.
        if (!readOnly_)
            Ensure_Stamps_Table();
    } catch (const Database_Exception& e) {
        // Any failure during setup closes the connection and rethrows with the path prefixed,
        // keeping the original code.
        Close();
        throw Database_Exception(QStringLiteral("Cannot open database ") + path + QStringLiteral(": ") + e.message(),
                                 e.code());
    }
}

void TBetterDatabase::Close() {
    // The cached statements are dropped first, while the connection they were prepared on still
    // exists.
    statements_.clear();
    if (db_) {
        // Closing drops an open transaction; nothing in memory needs mending then.
        if (inTransaction_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    // Cleared even when no connection was open, so that a later Begin starts from a known state.
    inTransaction_ = false;
    if (lockFd_ >= 0) {
        ::flock(lockFd_, LOCK_UN);
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

// Makes at most one cached statement per exact SQL text, on first request. The returned reference
// stays usable until the cache is cleared by Forget_Statements or Close.
std::shared_ptr<CachedStatement>& TBetterDatabase::Cached(const QString& sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        auto cached = std::make_shared<CachedStatement>();
        cached->statement = std::make_unique<SqliteStatement>(db_, sql);
        it = statements_.emplace(sql, std::move(cached)).first;
    }
    return it->second;
}

SqliteStatement& TBetterDatabase::Statement(const QString& sql) {
    // This ignores the busy flag, so the caller must finish with the statement before the same SQL
    // text is requested again. Otherwise both users share one cursor.
    SqliteStatement& statement = *Cached(sql)->statement;
    statement.Reset();
    return statement;
}

StatementLease TBetterDatabase::Lease(const QString& sql) {
    std::shared_ptr<CachedStatement>& cached = Cached(sql);
    // When the cached statement is already leased, a fresh statement outside the cache is
    // returned. This lets nested code run the same SQL without resetting the outer cursor.
    if (cached->busy)
        return StatementLease(std::make_unique<SqliteStatement>(db_, sql));
    cached->statement->Reset();
    return StatementLease(cached);
}

StatementLease::StatementLease(std::shared_ptr<CachedStatement> cached)
    : cached_(std::move(cached)), statement_(cached_->statement.get()) {
    // Marks the cached statement as taken until this lease is destroyed.
    cached_->busy = true;
}

StatementLease::StatementLease(std::unique_ptr<SqliteStatement> own)
    : own_(std::move(own)), statement_(own_.get()) {}

StatementLease::StatementLease(StatementLease&& other) noexcept
    : cached_(std::move(other.cached_)), own_(std::move(other.own_)), statement_(other.statement_) {
    // A moved-from lease holds no statement, so its destructor does nothing.
    other.statement_ = nullptr;
}

StatementLease::~StatementLease() {
    if (!statement_)
        return;
    // Resets before release, so the next user of the cached statement finds it unbound and at the
    // start.
    statement_->Reset();
    if (cached_)
        cached_->busy = false;
}

void TBetterDatabase::Execute(const QString& sql) {
    SqliteStatement statement(db_, sql);
    statement.Run();
}

// Called before schema changes and VACUUM, so that later requests prepare their statements anew.
void TBetterDatabase::Forget_Statements() { statements_.clear(); }

qint64 TBetterDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

void TBetterDatabase::Log_Error(const QString& message) const {
    if (errorLogger_)
        errorLogger_(message);
}

void TBetterDatabase::Ensure_Stamps_Table() {
    Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"Table\" TEXT NOT NULL, \"Stamp\" TEXT NOT NULL, "
                           "\"Value\" INTEGER NOT NULL, PRIMARY KEY (\"Table\" COLLATE NOCASE, \"Stamp\"))")
                .arg(Quote_Name(StampsTable)));
}

bool TBetterDatabase::TableExists(const QString& name) const {
    // The const_cast lets a const query use the statement cache, which Statement changes.
    auto& self = const_cast<TBetterDatabase&>(*this);
    SqliteStatement& s =
        self.Statement(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    s.BindText(1, name);
    // Table names are compared without regard to case, so "Results" finds "results".
    const bool exists = s.Step();
    s.Reset();
    return exists;
}

void TBetterDatabase::Check_Whether_Tables_Exist(const QStringList& names, bool& tablesExist, QString& error) const {
    error.clear();
    // Every name must agree with the first one. Example: for ["A", "B"] where only A exists,
    // tablesExist is true and error is set. An empty list gives false with no error.
    tablesExist = !names.isEmpty() && TableExists(names.first());
    for (const QString& name : names)
        if (TableExists(name) != tablesExist) {
            error = QStringLiteral("Some of the database files are missing");
            return;
        }
}

void TBetterDatabase::Check_All_Or_None_Exist(const QStringList& names, QString& error) const {
    bool exist = false;
    // Only the error is of use here, so the existence flag is thrown away.
    Check_Whether_Tables_Exist(names, exist, error);
}

int TBetterDatabase::ReadStamp(const QString& table, const QString& stamp) const {
    // Gives 0 for a memory database, a missing stamps table, a missing row, or a value outside
    // 0..2147483647, so 0 always means no stamp.
    if (IsMemory() || !TableExists(StampsTable))
        return 0;
    auto& self = const_cast<TBetterDatabase&>(*this);
    SqliteStatement& s = self.Statement(QStringLiteral("SELECT \"Value\" FROM %1 WHERE \"Table\" = ?1 COLLATE NOCASE "
                                                       "AND \"Stamp\" = ?2")
                                            .arg(Quote_Name(StampsTable)));
    s.BindText(1, table);
    s.BindText(2, stamp);
    const qint64 value = s.Step() ? s.ColumnInt(0) : 0;
    s.Reset();
    return value < 0 || value > 2147483647 ? 0 : int(value);
}

int TBetterDatabase::TableVersionStamp(const QString& table) const {
    return ReadStamp(table, QStringLiteral("Version"));
}

int TBetterDatabase::TableSportStamp(const QString& table) const {
    const int sport = ReadStamp(table, QStringLiteral("Sport"));
    // Only sports 1 to 4 are recognised. Any other stored value reads as 0.
    return sport >= 1 && sport <= 4 ? sport : 0;
}

// Writes by deleting and then inserting. A value of 0 only deletes, which matches ReadStamp
// reading a missing row as 0. The caller must hold an open transaction on this database.
void TBetterDatabase::WriteStamp(Transaction& transaction, const QString& table, const QString& stamp, int value) {
    if (IsMemory())
        return;
    VANTREL_ASSERT(&transaction.Database() == this && transaction.IsOpen(),
                   QStringLiteral("Not in transaction in TBetterDatabase.WriteStamp"));
    SqliteStatement& del = Statement(
        QStringLiteral("DELETE FROM %1 WHERE \"Table\" = ?1 COLLATE NOCASE AND \"Stamp\" = ?2").arg(Quote_Name(StampsTable)));
    del.BindText(1, table);
    del.BindText(2, stamp);
    del.Run();
    if (value == 0)
        return;
    SqliteStatement& ins = Statement(
        QStringLiteral("INSERT INTO %1 (\"Table\", \"Stamp\", \"Value\") VALUES (?1, ?2, ?3)").arg(Quote_Name(StampsTable)));
    ins.BindText(1, table);
    ins.BindText(2, stamp);
    ins.BindInt(3, value);
    ins.Run();
}

void TBetterDatabase::Set_Table_Version(Transaction& transaction, const QStringList& names, int version) {
    for (const QString& name : names)
        WriteStamp(transaction, name, QStringLiteral("Version"), version);
}

bool TBetterDatabase::Table_Readable(const QString& table) const {
    try {
        // A LIMIT 0 query makes SQLite prepare and run against the table without reading rows. Any
        // failure, such as a missing table, gives false instead of an exception.
        SqliteStatement s(db_, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(Quote_Name(table)));
        s.Run();
        return true;
    } catch (const Database_Exception&) {
        return false;
    }
}

int TBetterDatabase::File_Version_Of(const QString& table) const {
    // The table must exist and be readable first. The "File Version" field of its first row is
    // then read, and a value outside the int range gives 0.
    if (table.isEmpty() || !TableExists(table) || !Table_Readable(table))
        return 0;
    try {
        SqliteStatement s(db_, QStringLiteral("SELECT \"File Version\" FROM %1 LIMIT 1").arg(Quote_Name(table)));
        const qint64 v = s.Step() ? s.ColumnInt(0) : 0;
        return v < 0 || v > 2147483647 ? 0 : int(v);
    } catch (const Database_Exception&) {
        return 0;  // the table has no such field
    }
}

void TBetterDatabase::Check_Table_Versions(const QStringList& tables, const QString& oldVersionTable,
                                           bool& tablesExist, int& version, QString& error) const {
    version = 0;
    // Stops at once on an all-or-none failure or when none of the tables exist, leaving version at
    // 0.
    Check_Whether_Tables_Exist(tables, tablesExist, error);
    if (!error.isEmpty() || !tablesExist)
        return;
    bool anyUnreadable = false;
    bool haveVersion = false;
    // Unreadable tables are skipped for the comparison but remembered. Example: stamps 5, 5 and
    // one unreadable table give version 5 and the error naming version 5.
    for (const QString& table : tables) {
        if (!Table_Readable(table)) {
            anyUnreadable = true;
            continue;
        }
        const int v = TableVersionStamp(table);
        if (haveVersion && v != version) {
            error = QStringLiteral("Database files are not all for the same version");
            return;
        }
        version = v;
        haveVersion = true;
    }
    // No stamps at all means the files predate the stamps table, so the older table's "File
    // Version" field is asked instead.
    if (version == 0) {
        if (!oldVersionTable.isEmpty())
            version = File_Version_Of(oldVersionTable);
        if (version == 0) {
            error = QStringLiteral("Unable to determine database file version");
            return;
        }
    }
    if (anyUnreadable)
        error = QStringLiteral("Database files are for ") + Vantrel::ProductName() + QStringLiteral(" version ") +
                QString::number(version);
}

void TBetterDatabase::CreateTable(const QString& name, const DataDictionaryInfo& dictionary) {
    // Fails the assertion if the name already exists in any case. The table is created first and
    // its indexes after it.
    VANTREL_ASSERT(!TableExists(name), QStringLiteral("Table ") + name + QStringLiteral(" already exists in "
                                                                                          "TBetterDatabase.CreateTable"));
    Execute(dictionary.Create_Table_Sql(name));
    for (const QString& sql : dictionary.Create_Index_Sql(name))
        Execute(sql);
}

void TBetterDatabase::DropTable(const QString& name) {
    // The cache is cleared because statements may refer to the table being dropped. The stamps
    // rows go too, so a table recreated under the same name starts with no version or sport.
    Forget_Statements();
    Execute(QStringLiteral("DROP TABLE IF EXISTS ") + Quote_Name(name));
    if (!IsMemory() && TableExists(StampsTable)) {
        SqliteStatement s(db_, QStringLiteral("DELETE FROM %1 WHERE \"Table\" = ?1 COLLATE NOCASE").arg(Quote_Name(StampsTable)));
        s.BindText(1, name);
        s.Run();
    }
}

void TBetterDatabase::Delete_Tables_If_They_Exist(Transaction& transaction, const QStringList& names) {
    // The caller must hold an open transaction on this database, so that a failure partway through
    // is rolled back with the rest.
    VANTREL_ASSERT(&transaction.Database() == this && transaction.IsOpen(),
                   QStringLiteral("Not in transaction in TBetterDatabase.Delete_Tables_If_They_Exist"));
    for (const QString& name : names)
        if (TableExists(name))
            DropTable(name);
}

QString TBetterDatabase::Mismatch_Reason(const QString& table, int version, int sport) const {
    // Empty means no mismatch. A read-only file or an absent table never counts. The version is
    // checked before the sport, and the sport only when a nonzero sport is asked for. Example:
    // stamp 3 against version 4 gives "version 3".
    if (readOnly_ || !TableExists(table))
        return {};
    const int stamp = TableVersionStamp(table);
    if (stamp != version)
        return QStringLiteral("version %1").arg(stamp);
    if (sport != 0 && TableSportStamp(table) != sport)
        return QStringLiteral("another sport");
    return {};
}

QStringList TBetterDatabase::Mismatched_Tables(int version, int sport, const QVector<TableInfo*>& tables) const {
    QStringList result;
    for (const TableInfo* table : tables)
        if (const QString reason = Mismatch_Reason(table->TableName(), version, sport); !reason.isEmpty())
            result.append(QStringLiteral("%1 (%2)").arg(table->TableName(), reason));
    return result;
}

void TBetterDatabase::Maybe_Open_Or_Create_Tables(int version, int sport, MismatchHandling mismatch,
                                                  const QVector<TableInfo*>& tables, QString& error) {
    // An error left by an earlier call stops this one, so a chain of calls reports only the first
    // problem.
    if (!error.isEmpty())
        return;
    const auto mismatched = [&](const TableInfo* table) {
        return mismatch == MismatchHandling::DeleteMismatch &&
               !Mismatch_Reason(table->TableName(), version, sport).isEmpty();
    };
    bool changes = false;
    for (const TableInfo* table : tables)
        changes = changes || !TableExists(table->TableName()) || mismatched(table);
    const auto closeAll = [&] {
        for (TableInfo* table : tables)
            table->Close();
    };
    if (!changes) {
        // Nothing to write (a read-only file needs no transaction either).
        for (TableInfo* table : tables) {
            table->Open_Checked(version, error, *this);
            if (!error.isEmpty())
                return closeAll();
        }
        return;
    }
    try {
        // All deletions and creations share one transaction. An early return on error skips
        // Commit, and the Transaction destructor then rolls everything back.
        Transaction transaction(*this);
        for (TableInfo* table : tables) {
            if (mismatched(table)) {
                Delete_Tables_If_They_Exist(transaction, {table->TableName()});
            }
            table->Maybe_Open_Or_Create(transaction, version, sport, *this, error);
            if (!error.isEmpty())
                return closeAll();
        }
        transaction.Commit();
    } catch (...) {
        // By this point the Transaction has already been destroyed and has rolled back. The tables
        // are then closed before the exception is passed on.
        closeAll();
        throw;
    }
}

void TBetterDatabase::Begin() {
    VANTREL_ASSERT(!inTransaction_, QStringLiteral("Database already in transaction"));
    // BEGIN IMMEDIATE takes SQLite's write lock at the start rather than at the first write.
    Statement(QStringLiteral("BEGIN IMMEDIATE")).Run();
    inTransaction_ = true;
    // A new generation makes every Transaction object from an earlier transaction report itself as
    // closed.
    ++generation_;
}

void TBetterDatabase::CommitWork() {
    VANTREL_ASSERT(inTransaction_, QStringLiteral("Not in transaction in TBetterDatabase.Commit"));
    try {
        // inTransaction_ is cleared only after a successful COMMIT, so the RollBack below still
        // acts when the commit fails.
        Statement(QStringLiteral("COMMIT")).Run();
        inTransaction_ = false;
    } catch (const Database_Exception& e) {
        Log_Error(e.message());
        RollBack();
        throw;
    }
}

void TBetterDatabase::RollBack() {
    if (!inTransaction_)
        return;
    // The flag is cleared first, so a cleanup that starts a new transaction is not refused.
    inTransaction_ = false;
    // A rollback after a failed statement may find SQLite already rolled back.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Cleanups run only after a rollback, never after a commit.
    Run_Cleanups();
}

void TBetterDatabase::Run_Cleanups() {
    // Every cleanup runs even when an earlier one throws. Each failure is only logged.
    for (const auto& cleanup : cleanups_) {
        try {
            cleanup();
        } catch (const std::exception& e) {
            // A rollback often runs while an exception is on its way out: a
            // clean-up must not raise a second one.
            const auto* mine = dynamic_cast<const MyException*>(&e);
            Log_Error(QStringLiteral("Clean-up after a rollback failed: ") +
                      (mine ? mine->message() : QString::fromLocal8Bit(e.what())));
        } catch (...) {
            Log_Error(QStringLiteral("Clean-up after a rollback failed"));
        }
    }
}

void TBetterDatabase::RestructureTable(Transaction& transaction, const QString& name,
                                       const DataDictionaryInfo& dictionary) {
    // The caller must hold an open transaction, so that a failure leaves the old table as it was
    // after rollback. The cache is cleared on the way in and again on any exception.
    VANTREL_ASSERT(&transaction.Database() == this && transaction.IsOpen(),
                   QStringLiteral("Not in transaction in TBetterDatabase.RestructureTable"));
    try {
        Forget_Statements();
        const QString fail = QStringLiteral("Cannot restructure table ") + name + QStringLiteral(": ");
        // The old fields, in stored order.
        QStringList oldFields;
        {
            SqliteStatement info(db_, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
            info.BindText(1, name);
            while (info.Step())
                oldFields.append(info.ColumnText(0));
        }
        if (oldFields.isEmpty())
            throw Database_Exception(fail + QStringLiteral("the table does not exist"), 0);

        // Example: "Results" is rebuilt as "Results$new". Any leftover of that name is dropped
        // before it is created.
        const QString temporary = name + QStringLiteral("$new");
        Execute(QStringLiteral("DROP TABLE IF EXISTS ") + Quote_Name(temporary));
        Execute(dictionary.Create_Table_Sql(temporary));

        QStringList quotedNew;
        QStringList placeholders;
        for (int i = 0; i < dictionary.Fields().size(); ++i) {
            quotedNew.append(Quote_Name(dictionary.Fields()[i].name));
            placeholders.append(QStringLiteral("?%1").arg(i + 1));
        }
        SqliteStatement insert(db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(Quote_Name(temporary), quotedNew.join(QStringLiteral(", ")),
                                             placeholders.join(QStringLiteral(", "))));
        QStringList quotedOld;
        for (const QString& f : oldFields)
            quotedOld.append(Quote_Name(f));
        SqliteStatement select(db_, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                        .arg(quotedOld.join(QStringLiteral(", ")), Quote_Name(name)));
        // Maps each old field to its position in the new layout, or a negative value when the
        // layout drops it. Example: old [Id, Name, Old] against new [Id, Name, Extra] gives [0, 1,
        // -1], and Extra keeps whatever a new Record holds.
        QVector<int> target(oldFields.size());
        for (int i = 0; i < oldFields.size(); ++i)
            target[i] = dictionary.FieldIndex(oldFields[i]);
        while (select.Step()) {
            Record record(&dictionary, name);
            for (int i = 0; i < oldFields.size(); ++i) {
                const QVariant value = select.Column(i);
                if (target[i] < 0) {
                    // A field that the new layout drops must hold nothing.
                    FieldDef probe;
                    // The probe kind follows the stored type: text gives Text, bytes give Blob, a
                    // double gives Float, and anything else, null included, gives Integer.
                    probe.kind = value.typeId() == QMetaType::QString ? FieldKind::Text : FieldKind::Integer;
                    if (value.typeId() == QMetaType::QByteArray)
                        probe.kind = FieldKind::Blob;
                    if (value.typeId() == QMetaType::Double)
                        probe.kind = FieldKind::Float;
                    if (Record::Holds_Data(probe, value))
                        throw Database_Exception(fail + QStringLiteral("field \"") + oldFields[i] +
                                                     QStringLiteral("\" holds data but is not in the new layout"),
                                                 0);
                    continue;
                }
                const FieldDef& field = dictionary.Fields()[target[i]];
                const QString problem = Record::Check_Value(field, value);
                if (!problem.isEmpty())
                    throw Database_Exception(fail + QStringLiteral("field \"") + field.name +
                                                 QStringLiteral("\" would lose data (") + problem + QLatin1Char(')'),
                                             0);
                record.SetStoredValue(target[i], value);
            }
            // Values are bound in the new layout's order, matching the ?1..?n placeholders.
            for (int i = 0; i < dictionary.Fields().size(); ++i)
                insert.Bind(i + 1, record.Value(i));
            insert.Run();
        }
        // The old table is dropped before the rename so that the name is free. Indexes are rebuilt
        // on the final name.
        Execute(QStringLiteral("DROP TABLE ") + Quote_Name(name));
        Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Quote_Name(temporary), Quote_Name(name)));
        for (const QString& sql : dictionary.Create_Index_Sql(name))
            Execute(sql);
    } catch (...) {
        Forget_Statements();
        throw;
    }
}

void TBetterDatabase::RestructureTables(Transaction& transaction, const QStringList& names,
                                        const QVector<const DataDictionaryInfo*>& dictionaries) {
    // The lists pair by position: names[i] is restructured with dictionaries[i].
    VANTREL_ASSERT(names.size() == dictionaries.size(),
                   QStringLiteral("Table-name and dictionary-class arrays are not same length in RestructureTables"));
    for (int i = 0; i < names.size(); ++i)
        RestructureTable(transaction, names[i], *dictionaries[i]);
}

bool TBetterDatabase::NeedsPacking() const {
    if (IsMemory() || readOnly_)
        return false;
    SqliteStatement pages(db_, QStringLiteral("PRAGMA page_count"));
    SqliteStatement free(db_, QStringLiteral("PRAGMA freelist_count"));
    SqliteStatement size(db_, QStringLiteral("PRAGMA page_size"));
    const qint64 total = pages.Step() ? pages.ColumnInt(0) : 0;
    const qint64 unused = free.Step() ? free.ColumnInt(0) : 0;
    const qint64 pageSize = size.Step() ? size.ColumnInt(0) : 4096;
    // Packing is needed when at least a quarter of the pages are free and those free pages hold at
    // least 1 MiB. Example: 1000 pages of 4096 bytes with 300 free gives 1200 >= 1000 and 1228800
    // >= 1048576, so true.
    return unused * 4 >= total && unused * pageSize >= 1024 * 1024;
}

QStringList TBetterDatabase::Get_Tables_To_Pack(const QStringList& names) const {
    QStringList result;
    // Returns the existing tables among names, but only when the whole file needs packing.
    if (!NeedsPacking())
        return result;
    for (const QString& name : names)
        if (TableExists(name))
            result.append(name);
    return result;
}

void TBetterDatabase::PackTables(const QStringList& names) {
    // VACUUM rebuilds the whole file whatever names are given. The names only decide whether it
    // runs at all.
    if (names.isEmpty() || IsMemory())
        return;
    // SQLite refuses VACUUM inside a transaction.
    VANTREL_ASSERT(!inTransaction_, QStringLiteral("In transaction in TBetterDatabase.PackTables"));
    Forget_Statements();
    Execute(QStringLiteral("VACUUM"));
}

void TBetterDatabase::Pack_Tables_If_Necessary(const QStringList& names) { PackTables(Get_Tables_To_Pack(names)); }

Transaction::Transaction(TBetterDatabase& db) : db_(db) {
    // Begin asserts that no transaction is already open, so transactions cannot be nested.
    db_.Begin();
    generation_ = db_.generation_;
}

Transaction::~Transaction() {
    // A transaction that was never committed, and is still the current one, is rolled back.
    if (IsOpen())
        db_.RollBack();
}

// Both conditions are needed. A later Begin raises the generation, so an older object no longer
// reports itself as open.
bool Transaction::IsOpen() const { return db_.inTransaction_ && db_.generation_ == generation_; }

void Transaction::Commit() {
    VANTREL_ASSERT(IsOpen(), QStringLiteral("Not in transaction in Transaction.Commit"));
    db_.CommitWork();
}

void Transaction::Commit_And_Continue() {
    // The new transaction's generation is adopted, so this same object stays open and can commit
    // again.
    Commit();
    db_.Begin();
    generation_ = db_.generation_;
}
