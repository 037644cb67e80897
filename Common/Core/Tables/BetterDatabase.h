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
class Transaction;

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
    // Creating and dropping tables of a disk database happens inside the
    // caller's transaction; a memory database needs none.
    void CreateTable(const QString& name, const DataDictionaryInfo& dictionary);
    void DropTable(const QString& name);
    void Delete_Tables_If_They_Exist(Transaction& transaction, const QStringList& names);
    // Opens the tables. The missing ones are created in one transaction of
    // its own, so a new tournament's tables come into being together or not
    // at all. With DeleteMismatch, a table of another version (or, when sport
    // is not 0, of another sport) is deleted and created anew, empty, in the
    // same transaction (Mismatched_Tables names them beforehand). After an
    // error no table of the list is left open.
    void Maybe_Open_Or_Create_Tables(int version, int sport, MismatchHandling mismatch,
                                     const QVector<TableInfo*>& tables, QString& error);
    // The tables that Maybe_Open_Or_Create_Tables with DeleteMismatch would
    // drop, and why ("version 28", "another sport").
    QStringList Mismatched_Tables(int version, int sport, const QVector<TableInfo*>& tables) const;

    // The "Version" and "Sport" stamps of a table. A missing stamp reads 0, so
    // does a negative version or a sport outside 1 .. 4; writing 0 removes it.
    int TableVersionStamp(const QString& table) const;
    int TableSportStamp(const QString& table) const;
    void WriteStamp(Transaction& transaction, const QString& table, const QString& stamp, int value);
    // Stamps each table, inside the caller's transaction.
    void Set_Table_Version(Transaction& transaction, const QStringList& names, int version);

    // Transactions: one at a time, opened and ended through a Transaction.
    bool InTransaction() const { return inTransaction_; }
    // Rolls the open transaction back (if any) and runs the clean-ups.
    void RollBack();
    // Work to do after every rollback, so that what the program keeps in
    // memory (a settings record, squad data) agrees with the database again.
    // Clean-ups run in the order they were added; one that fails is logged and
    // does not stop the others.
    void Add_Rollback_Cleanup(std::function<void()> cleanup) { cleanups_.push_back(std::move(cleanup)); }

    // Restructures a table into a new dictionary, mapping fields by name. Any
    // loss of data (a value that does not fit the new field, a dropped field
    // that holds data) fails the whole restructure, and with it the caller's
    // transaction. New fields get their defaults.
    void RestructureTable(Transaction& transaction, const QString& name, const DataDictionaryInfo& dictionary);
    void RestructureTables(Transaction& transaction, const QStringList& names,
                           const QVector<const DataDictionaryInfo*>& dictionaries);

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
    // Why a table would be dropped as another version or sport ("version 28",
    // "another sport"), or "" when it stays.
    QString Mismatch_Reason(const QString& table, int version, int sport) const;
    int ReadStamp(const QString& table, const QString& stamp) const;
    bool Table_Readable(const QString& table) const;
    int File_Version_Of(const QString& table) const;

    friend class Transaction;
    void Begin();
    void CommitWork();
    void Run_Cleanups();

    QString fileName_;
    QString path_;
    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    bool readOnly_ = false;
    bool inTransaction_ = false;
    // Counts the transactions begun, so that a Transaction knows whether the
    // open one is still its own.
    quint64 generation_ = 0;
    std::vector<std::function<void()>> cleanups_;
    std::shared_ptr<CachedStatement>& Cached(const QString& sql);
    std::unordered_map<QString, std::shared_ptr<CachedStatement>> statements_;
    ErrorLogger errorLogger_;
};

// The one open transaction of a database. Only a command (a menu item, a
// dialog's Save, a command of the command-line tool, a batch job) opens one;
// everything below it takes the open transaction as a `Transaction&`, so
// that a write outside a transaction does not compile. Leaving the scope
// without Commit rolls everything back; so does a failed write or a failed
// commit. Every rollback runs the database's clean-ups.
class Transaction {
public:
    explicit Transaction(TBetterDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    // Commits what was done so far and goes on in a new transaction (a batch
    // job that commits in chunks).
    void Commit_And_Continue();
    // Whether this transaction is still open: false after Commit, and after a
    // failed write rolled it back.
    bool IsOpen() const;
    TBetterDatabase& Database() const { return db_; }

private:
    TBetterDatabase& db_;
    quint64 generation_ = 0;
};
