#pragma once

#include "Common/Core/Tables/TableInfo.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>
#include <functional>
#include <map>

// A column of a list browser: the field it shows and its title.
struct ListColumn {
    QString field;
    QString caption;
};

// A read-only table model over one of the imported lists (the rating list or
// the club list), in the order of the index of its sort column.
//
// The model never holds the whole list: it counts the records, then reads a
// stretch of rows where the view asks for one. Every read starts from the
// nearest row before it whose record is known (a row read earlier, or a
// marker left every few rows while reading past them), so a list of 100,000
// players opens at once and a jump far down reads only what it must. Where it
// stands in the list (sort index, rows read) belongs to the model; the shared
// table object is only read.
class TListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using ColumnText = std::function<QString(const Record& record, const QString& field)>;

    // nameField: the field that type-to-search looks in. The list starts
    // sorted by the table's default sort field.
    TListTableModel(const TableInfo& table, QVector<ListColumn> columns, ColumnText text,
                    QString nameField, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sorts by the column's index, in the index's own direction (the order
    // asked for is not used); a column without an index changes nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    bool Sortable(int column) const { return !indexes_.value(column).isEmpty(); }
    int Sort_Column() const { return sortColumn_; }
    Qt::SortOrder Sort_Order() const { return descending_ ? Qt::DescendingOrder : Qt::AscendingOrder; }
    QString Sort_Index() const { return index_; }

    // The first row, in the current order, whose name starts with the text,
    // compared as the name index compares (case, and for a locale-aware index
    // accents, ignored); -1 for an empty text or when no name starts so.
    int Find_Name(const QString& text);

    // Records read from the table so far: rows shown and rows passed over.
    qint64 Records_Read() const { return recordsRead_; }

    // Rows read in one go, and the distance between the markers left behind.
    static constexpr int Window = 100;
    static constexpr int Stride = 50;

private:
    // A record whose position in the current order is known.
    struct Known {
        qint64 rowId = 0;
        QVariant key; // the first part of the sort index
    };
    struct Row {
        Known record;
        QStringList texts;
    };

    void Select_Sort(int column);
    const Row& Row_At(int row) const;
    void Read_From(int row) const;
    bool Name_Starts_With(const QString& name, const QString& text) const;

    const TableInfo& table_;
    QVector<ListColumn> columns_;
    QStringList indexes_; // per column: the index that sorts by it, empty when none
    QVector<bool> numeric_;
    ColumnText text_;
    QString nameField_;
    QString nameIndex_;
    bool nameLocale_ = false;

    int sortColumn_ = -1;
    QString index_;
    QString keyField_;
    bool descending_ = false;
    QVariant firstKey_;
    QVariant lastKey_;
    int count_ = 0;

    mutable std::map<int, Row> rows_;
    mutable std::map<int, Known> markers_;
    mutable qint64 recordsRead_ = 0;
};
