#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Tables/DataDictionary.h"
#include "Common/Core/Tables/SqliteStatement.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct sqlite3;
class TableInfo;

// A prepared statement kept for reuse, and whether a reader is using it.
struct CachedStatement {
    std::unique_ptr<SqliteStatement> statement;
    bool busy = false;
};

// A statement lent to one reader for as long as the lease lives: the cached
// one when it is free, else one of its own (a reader nested in another reader
// of the same query). The statement is reset when the lease ends.
class StatementLease {
public:
    explicit StatementLease(std::shared_ptr<CachedStatement> cached);
    explicit StatementLease(std::unique_ptr<SqliteStatement> own);
    ~StatementLease();
    StatementLease(StatementLease&& other) noexcept;
    StatementLease(const StatementLease&) = delete;
    StatementLease& operator=(const StatementLease&) = delete;
    SqliteStatement& operator*() const { return *statement_; }
    SqliteStatement* operator->() const { return statement_; }

private:
    std::shared_ptr<CachedStatement> cached_;
    std::unique_ptr<SqliteStatement> own_;
    SqliteStatement* statement_;
};

// One database: a single SQLite file in a folder, or, for the path "#Memory",
// a database that lives only while the program runs. A disk database is locked
// by the operating system for as long as it is open, so a second running copy
// of the program on the same folder is refused (and a copy that crashed leaves
// no lock behind).
class TBetterDatabase {
public:
    static inline const QString MemoryPath = QStringLiteral("#Memory");

    // fileName: the database file inside the folder ("Vantrel.db").
    explicit TBetterDatabase(QString fileName);
    ~TBetterDatabase();
    TBetterDatabase(const TBetterDatabase&) = delete;
    TBetterDatabase& operator=(const TBetterDatabase&) = delete;

    // Binds the database to a folder (or "#Memory") and opens it. When another
    // program holds it, error becomes "Unable to open " + description + ". The
    // problem may be that you are trying to run two copies of Vantrel on the
    // same " + description; other failures raise Database_Exception.
    void Open(const QString& path, const QString& description, QString& error);
    void Open(const QString& path, QString& error) { Open(path, QStringLiteral("database files"), error); }
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    bool IsMemory() const { return path_.startsWith(QLatin1Char('#')); }
    bool IsReadOnly() const { return readOnly_; }
    QString Path() const { return path_; }
    QString FilePath() const;  // the database file, empty for memory

    // Tables.
    bool TableExists(const QString& name) const;
    void Check_Whether_Tables_Exist(const QStringList& names, bool& tablesExist, QString& error) const;
    void Check_All_Or_None_Exist(const QStringList& names, QString& error) const;
    void Check_Table_Versions(const QStringList& tables, const QString& oldVersionTable, bool& tablesExist,
                              int& version, QString& error) const;
    void CreateTable(const QString& name, const DataDictionaryInfo& dictionary);
    void DropTable(const QString& name);
    void Delete_Tables_If_They_Exist(const QStringList& names);
    // With DeleteMismatch, a table of another version (or, when sport is not 0,
    // of another sport) is deleted and created anew, empty.
    void Maybe_Open_Or_Create_Tables(int version, int sport, MismatchHandling mismatch,
                                     const QVector<TableInfo*>& tables, QString& error);

    // The "Version" and "Sport" stamps of a table. A missing stamp reads 0, so
    // does a negative version or a sport outside 1 .. 4; writing 0 removes it.
    int TableVersionStamp(const QString& table) const;
    int TableSportStamp(const QString& table) const;
    void WriteStamp(const QString& table, const QString& stamp, int value);
    // Stamps each table in one transaction.
    void Set_Table_Version(const QStringList& names, int version);
    void Set_Table_Version(const QString& name, int version) { Set_Table_Version(QStringList{name}, version); }

    // Transactions: one at a time.
    void StartTransaction();
    void Commit();
    void RollBack();
    bool InTransaction() const { return inTransaction_; }

    // Restructures a table into a new dictionary, mapping fields by name. Any
    // loss of data (a value that does not fit the new field, a dropped field
    // that holds data) fails the whole restructure and changes nothing. New
    // fields get their defaults. Runs inside the open transaction, or in one
    // of its own.
    void RestructureTable(const QString& name, const DataDictionaryInfo& dictionary);
    void RestructureTables(const QStringList& names, const QVector<const DataDictionaryInfo*>& dictionaries);

    // Packing: SQLite frees space per database file, not per table. The file
    // is packed (VACUUM) when its free pages reach a quarter of the file and at
    // least 1 MB, which a director's day of edits seldom reaches.
    QStringList Get_Tables_To_Pack(const QStringList& names) const;
    void PackTables(const QStringList& names);
    void Pack_Tables_If_Necessary(const QStringList& names);
    bool NeedsPacking() const;

    // A cached prepared statement for SQL text made by the program. Reset after use.
    SqliteStatement& Statement(const QString& sql);
    // A cached statement for a reader that steps through rows.
    StatementLease Lease(const QString& sql);
    void Execute(const QString& sql);
    void Forget_Statements();
    sqlite3* Handle() const { return db_; }
    qint64 LastInsertRowId() const;

    // Called when the engine fails, to keep a record of database errors.
    using ErrorLogger = std::function<void(const QString&)>;
    void Set_Error_Logger(ErrorLogger logger) { errorLogger_ = std::move(logger); }
    void Log_Error(const QString& message) const;

    // The stamps table that holds every table's "Version" and "Sport".
    static inline const QString StampsTable = QStringLiteral("$Stamps");

private:
    void Ensure_Stamps_Table();
    int ReadStamp(const QString& table, const QString& stamp) const;
    bool Table_Readable(const QString& table) const;
    int File_Version_Of(const QString& table) const;

    QString fileName_;
    QString path_;
    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    bool readOnly_ = false;
    bool inTransaction_ = false;
    std::shared_ptr<CachedStatement>& Cached(const QString& sql);
    std::unordered_map<QString, std::shared_ptr<CachedStatement>> statements_;
    ErrorLogger errorLogger_;
};

// Holds a transaction open and rolls it back unless Commit is called, so that
// an exception on the way leaves nothing half-written.
class TransactionGuard {
public:
    explicit TransactionGuard(TBetterDatabase& db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;
    void Commit();

private:
    TBetterDatabase& db_;
    bool done_ = false;
};
