#include "tournament/ui/ListTableModel.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/Tables/Collations.h"

#include <algorithm>

namespace {

// Rows kept with their texts; beyond this the texts go and only markers stay.
constexpr std::size_t MaxKeptRows = 2000;

bool Is_Numeric(FieldKind kind) {
    return kind == FieldKind::Integer || kind == FieldKind::Float || kind == FieldKind::Currency;
}

} // namespace

TListTableModel::TListTableModel(const TableInfo& table, QVector<ListColumn> columns, ColumnText text,
                                 QString nameField, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)), text_(std::move(text)),
      nameField_(std::move(nameField)) {
    int initial = 0;
    for (int c = 0; c < columns_.size(); ++c) {
        const QString& field = columns_[c].field;
        QString index;
        try {
            index = table_.Sort(field);
        } catch (const Unexpected_Field_Name_Exception&) {
            // No index sorts by this column.
        }
        indexes_.append(index);
        const FieldDef* def = table_.Dictionary().Field_Named(field);
        numeric_.append(def && Is_Numeric(def->kind));
        if (field == table_.Default_Sort_Field())
            initial = c;
    }
    nameIndex_ = table_.Sort(nameField_);
    const IndexDef* nameIndex = table_.Dictionary().Index_Named(nameIndex_);
    nameLocale_ = nameIndex && !nameIndex->parts.isEmpty() && nameIndex->parts.front().localeAware;
    Select_Sort(Sortable(initial) ? initial : int(indexes_.indexOf(nameIndex_)));
}

int TListTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

int TListTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TListTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count_ || index.column() >= columns_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Plain text in a plain role: the view never reads it as markup. (No
        // tool tips: those would take a name with tags for rich text.)
        return Row_At(index.row()).texts.value(index.column());
    case Qt::TextAlignmentRole:
        return numeric_[index.column()] ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant TListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns_[section].caption;
}

void TListTableModel::sort(int column, Qt::SortOrder) {
    if (!Sortable(column) || column == sortColumn_)
        return;
    beginResetModel();
    Select_Sort(column);
    endResetModel();
}

void TListTableModel::Select_Sort(int column) {
    sortColumn_ = column;
    index_ = indexes_.value(column);
    rows_.clear();
    markers_.clear();
    const IndexDef* index = table_.Dictionary().Index_Named(index_);
    keyField_ = index->parts.front().field;
    descending_ = index->parts.front().descending;
    count_ = table_.IsOpen() ? int(table_.RecordCount(index_)) : 0;
    const std::optional<Record> first = count_ > 0 ? table_.FirstRecord(index_) : std::nullopt;
    const std::optional<Record> last = count_ > 0 ? table_.LastRecord(index_) : std::nullopt;
    firstKey_ = first ? first->Value(keyField_) : QVariant();
    lastKey_ = last ? last->Value(keyField_) : QVariant();
}

const TListTableModel::Row& TListTableModel::Row_At(int row) const {
    auto found = rows_.find(row);
    if (found != rows_.end())
        return found->second;
    Read_From(row);
    // A list changed under the browser may end early: its missing rows stay empty.
    return rows_.try_emplace(row).first->second;
}

void TListTableModel::Read_From(int row) const {
    if (rows_.size() > MaxKeptRows) {
        for (const auto& [position, kept] : rows_)
            if (position % Stride == 0)
                markers_.insert_or_assign(position, kept.record);
        rows_.clear();
    }
    // The nearest known record at or before the row.
    int start = -1;
    Known from;
    if (auto it = rows_.upper_bound(row); it != rows_.begin()) {
        --it;
        start = it->first;
        from = it->second.record;
    }
    if (auto it = markers_.upper_bound(row); it != markers_.begin() && std::prev(it)->first > start) {
        --it;
        start = it->first;
        from = it->second;
    }
    // From there on in index order: the records with its key come first, in
    // the order of the rest of the index; those before it are passed over.
    KeyRange range;
    int position = 0;
    bool seeking = false;
    if (start >= 0) {
        range = KeyRange{{from.key}, {lastKey_}};
        position = start;
        seeking = true;
    }
    const int end = std::min(count_, row + Window);
    table_.ForEach(index_, range, [&](const Record& record) {
        ++recordsRead_;
        if (seeking) {
            if (record.RowId() != from.rowId)
                return true;
            seeking = false;
        }
        Known known{record.RowId(), record.Value(keyField_)};
        if (position >= row) {
            QStringList texts;
            texts.reserve(columns_.size());
            for (const ListColumn& column : columns_)
                texts.append(text_(record, column.field));
            rows_.insert_or_assign(position, Row{std::move(known), std::move(texts)});
        } else if (position % Stride == 0) {
            markers_.insert_or_assign(position, std::move(known));
        }
        return ++position < end;
    });
}

bool TListTableModel::Name_Starts_With(const QString& name, const QString& text) const {
    if (nameLocale_)
        return Collations::Without_Marks_Folded(name).startsWith(Collations::Without_Marks_Folded(text));
    return name.startsWith(text, Qt::CaseInsensitive);
}

int TListTableModel::Find_Name(const QString& text) {
    if (text.isEmpty() || count_ == 0)
        return -1;
    if (index_ == nameIndex_ && !descending_) {
        // The names that start with the text follow one another from the
        // first name not before it; its row is the count of names before it.
        const std::optional<Record> first = table_.FirstRecord(index_, KeyRange{{text}, {lastKey_}});
        if (!first || !Name_Starts_With(first->Text(nameField_), text))
            return -1;
        const qint64 upTo = table_.RecordCount(index_, KeyRange{{firstKey_}, {text}});
        const qint64 equal = table_.RecordCount(index_, KeyRange::Exactly({text}));
        const int row = int(upTo - equal);
        markers_.insert_or_assign(row, Known{first->RowId(), first->Value(keyField_)});
        return row;
    }
    // In another order the names lie anywhere: look through the list in it.
    int position = 0;
    int found = -1;
    table_.ForEach(index_, {}, [&](const Record& record) {
        ++recordsRead_;
        if (Name_Starts_With(record.Text(nameField_), text)) {
            found = position;
            markers_.insert_or_assign(position, Known{record.RowId(), record.Value(keyField_)});
            return false;
        }
        ++position;
        return true;
    });
    return found;
}
