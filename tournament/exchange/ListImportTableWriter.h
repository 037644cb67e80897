#pragma once

#include "Common/Core/Tables/TableInfo.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The look-up and the writes of a list import, done with statements prepared
// once for the whole import: a list of 100,000 players goes through them
// 100,000 times. The SQL text comes from the table's dictionary, values are
// bound as parameters, and a failed write is treated as TableInfo::Post treats
// it: logged, the transaction rolled back, Database_Exception raised.
class List_Import_Table_Writer {
public:
    // keyFields: the fields that identify a record in the list; importSetField:
    // the field that holds the import that wrote it.
    List_Import_Table_Writer(TableInfo& table, const QStringList& keyFields, const QString& importSetField);

    struct Existing {
        qint64 rowId = 0;
        qint64 importSet = 0;
    };
    // The first stored record (in storage order) with these key values.
    std::optional<Existing> Find(const QVariantList& key) const;

    // Stores a record of the table: as a new one for row 0, else over that row.
    void Store(const Record& record, qint64 rowId);

private:
    TableInfo& table_;
    QString findSql_;
    QString insertSql_;
    QString updateSql_;
};
