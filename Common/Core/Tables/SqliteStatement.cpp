/*
 * Wraps one prepared SQLite statement. The constructor prepares UTF-16 SQL, the Bind methods set
 * numbered parameters from Qt values, Step and Run execute it, and the Column methods turn the
 * current row back into Qt values. Every failure becomes a Database_Exception through
 * Raise_Sqlite_Error, which prefers the connection's latest message. Callers bind, step until no
 * row remains, then Reset before binding again; Run does the stepping and resetting in one call.
 */
#include "Common/Core/Tables/SqliteStatement.h"

#include "Common/Core/Tables/DatabaseErrors.h"

#include <sqlite3.h>

void Raise_Sqlite_Error(sqlite3* db, int code, const QString& operation) {
    // With no connection, the message comes from the result code alone.
    const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw Database_Exception(operation + QStringLiteral(": ") + detail, code);
}

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db), sql_(sql) {
    // The length is given in bytes, twice the character count. The persistent flag tells SQLite
    // the statement will be kept and reused.
    const int rc = sqlite3_prepare16_v3(db_, sql.utf16(), int(sql.size() * sizeof(char16_t)),
                                        SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The constructor throws right after this, so the destructor never runs; the statement
        // must be finalized here or it would be lost.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        Raise_Sqlite_Error(db_, rc, QStringLiteral("Cannot prepare \"%1\"").arg(sql));
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::Bind(int index, const QVariant& value) {
    // An invalid variant and a null variant both become SQL NULL.
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt_, index);
        return;
    }
    // Integer-like types, Bool included as 0 or 1, bind as 64-bit integers. Any type not listed
    // binds as its toString text.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        BindInt(index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt_, index, value.toDouble());
        break;
    case QMetaType::QByteArray:
        BindBlob(index, value.toByteArray());
        break;
    default:
        BindText(index, value.toString());
        break;
    }
}

void SqliteStatement::BindInt(int index, qint64 value) { sqlite3_bind_int64(stmt_, index, value); }

void SqliteStatement::BindText(int index, const QString& value) {
    static const char16_t empty[1] = {0};
    // A pointer that is not null is needed for empty text, so an empty string is stored as empty
    // text rather than NULL.
    const void* data = value.isEmpty() ? empty : static_cast<const void*>(value.utf16());
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the QString need not outlive this call.
    sqlite3_bind_text16(stmt_, index, data, int(value.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

void SqliteStatement::BindBlob(int index, const QByteArray& value) {
    // A zero-length blob needs a pointer that is not null, or SQLite stores NULL.
    const char* data = value.isEmpty() ? "" : value.constData();
    sqlite3_bind_blob64(stmt_, index, data, sqlite3_uint64(value.size()), SQLITE_TRANSIENT);
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Resetting before raising leaves the statement usable for the next run after the exception is
    // caught.
    sqlite3_reset(stmt_);
    Raise_Sqlite_Error(db_, rc, QStringLiteral("Database error"));
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    // Reset also clears the bindings, so values from this run never carry into the next use of the
    // cached statement.
    Reset();
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }

QVariant SqliteStatement::Column(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, index));
    case SQLITE_TEXT:
        return QVariant(ColumnText(index));
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt_, index);
        const int size = sqlite3_column_bytes(stmt_, index);
        return QVariant(QByteArray(static_cast<const char*>(data), size));
    }
    default:
        // SQLITE_NULL, and any other type, gives an invalid QVariant.
        return QVariant();
    }
}

qint64 SqliteStatement::ColumnInt(int index) const { return sqlite3_column_int64(stmt_, index); }

QString SqliteStatement::ColumnText(int index) const {
    // The text is fetched before its size. The byte count is halved to count QChars, so 10 bytes
    // give 5 characters. A NULL column gives a null QString.
    const void* text = sqlite3_column_text16(stmt_, index);
    const int bytes = sqlite3_column_bytes16(stmt_, index);
    return text ? QString(static_cast<const QChar*>(text), bytes / int(sizeof(QChar))) : QString();
}

bool SqliteStatement::ColumnIsNull(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_NULL; }
