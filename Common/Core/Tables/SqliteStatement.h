#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement. Values are only ever bound as parameters;
// the SQL text comes from the program (dictionaries), never from data.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1. An invalid QVariant binds NULL.
    void Bind(int index, const QVariant& value);
    void BindInt(int index, qint64 value);
    void BindText(int index, const QString& value);
    void BindBlob(int index, const QByteArray& value);

    // Runs the statement; true while a row is available.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    int ColumnCount() const;
    QVariant Column(int index) const;
    qint64 ColumnInt(int index) const;
    QString ColumnText(int index) const;
    bool ColumnIsNull(int index) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
};

// Raises Database_Exception with SQLite's message for the given result code.
[[noreturn]] void Raise_Sqlite_Error(sqlite3* db, int code, const QString& operation);
