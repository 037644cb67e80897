/*
 * Provides a table model that shows loaded records as sortable rows, and a two-page notebook
 * dialog built on it: a browse grid with find, and an edit page that a subclass fills. The loader
 * fills `records_`, and `sort` reorders them by one column's values. `Find` and `Select_Row` move
 * the grid's selection. `Edit` stores the chosen row in `editRow_` and hands its record to the
 * subclass's `Load_Record`; `Save` runs `Validate`, then `Store`, then reloads and reselects
 * through `Saved_Row`. Each time the program switches pages itself, it sets `switching_` so that
 * `Page_Changed` reacts only to the director's tab changes. `Set_Edit_Page` must run once before
 * the dialog is used, because it creates Save and Cancel and restores the grid layout, which
 * `done` writes back.
 */
#include "tournament/ui/Notebook.h"

#include "Common/Core/SettingsStore.h"
#include "tournament/ui/BusyCursor.h"
#include "tournament/ui/Confirm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A stored list of whole numbers ("2,0,1"); empty when any is not a number.
QVector<int> Numbers(const QString& text) {
    // Empty parts are skipped, so "2,,1" gives {2,1}, while "2,x,1" gives {} because one part
    // fails. An empty vector never matches a column count, so callers ignore it.
    QVector<int> numbers;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (!ok)
            return {};
        numbers.push_back(number);
    }
    return numbers;
}

// Writes the inverse of Numbers, so {2,0,1} becomes "2,0,1" and an empty vector becomes an empty
// text.
QString Number_List(const QVector<int>& numbers) {
    QStringList parts;
    for (const int number : numbers)
        parts << QString::number(number);
    return parts.join(QLatin1Char(','));
}

// Numbers before texts; texts ignoring case.
bool Less(const QVariant& a, const QVariant& b) {
    // Only int, double and long long variants count as numbers; a text "10" sorts as text. For
    // example, 9 comes before 10 numerically, 5 comes before "abc", and "apple" comes before
    // "Banana".
    const bool aNumber = a.typeId() == QMetaType::Int || a.typeId() == QMetaType::Double ||
                         a.typeId() == QMetaType::LongLong;
    const bool bNumber = b.typeId() == QMetaType::Int || b.typeId() == QMetaType::Double ||
                         b.typeId() == QMetaType::LongLong;
    if (aNumber && bNumber)
        return a.toDouble() < b.toDouble();
    if (aNumber != bNumber)
        return aNumber;
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
}

} // namespace

// Records are read and sorted by column 0 at once, so the grid has its rows before any view
// attaches.
TNotebookModel::TNotebookModel(QVector<NotebookColumn> columns, Loader loader, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), loader_(std::move(loader)) {
    Reload();
}

int TNotebookModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no index has child rows.
    return parent.isValid() ? 0 : int(records_.size());
}

int TNotebookModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TNotebookModel::data(const QModelIndex& index, int role) const {
    // Values are computed on each call through the column's function, with no cache. Other roles,
    // including alignment and font, get an empty variant.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return columns_[index.column()].value(RecordAt(index.row()));
}

QVariant TNotebookModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return columns_[section].title;
}

// The requested order is ignored, so every sort is ascending. Because the sort is stable, rows
// with equal keys keep their previous order: sorting by Status after Name leaves names
// alphabetical within each status.
void TNotebookModel::sort(int column, Qt::SortOrder) {
    if (column < 0 || column >= columnCount())
        return;
    Q_EMIT layoutAboutToBeChanged();
    sortColumn_ = column;
    const auto& value = columns_[column].value;
    std::stable_sort(records_.begin(), records_.end(),
                     [&value](const Record& a, const Record& b) { return Less(value(a), value(b)); });
    Q_EMIT layoutChanged();
}

// The reset tells views that every row changed. The sort then applies the remembered column again,
// so the loader's own order never shows.
void TNotebookModel::Reload() {
    beginResetModel();
    records_ = loader_();
    endResetModel();
    sort(sortColumn_);
}

// A text that parses as a number compares only against the ID column, so "12" never matches a name
// containing 12. Whitespace-only text gives -1.
int TNotebookModel::Find(const QString& text) const {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return -1;
    bool number = false;
    const qint64 id = wanted.toLongLong(&number);
    if (number) {
        for (int row = 0; row < rowCount(); ++row)
            if (columns_[ID_Column].value(RecordAt(row)).toLongLong() == id)
                return row;
        return -1;
    }
    // Takes a QString member-function pointer so that one loop serves both passes. With rows "Adam
    // Smith" then "Smith Jo", the text "smi" finds "Smith Jo", because a prefix match in any row
    // beats a contains match in an earlier row.
    const auto first = [&](bool (QString::*matches)(const QString&, Qt::CaseSensitivity) const) {
        for (int row = 0; row < rowCount(); ++row)
            if ((columns_[Name_Column].value(RecordAt(row)).toString().*matches)(wanted, Qt::CaseInsensitive))
                return row;
        return -1;
    };
    const int row = first(&QString::startsWith);
    return row >= 0 ? row : first(&QString::contains);
}

// The grid is read-only with single whole-row selection; editing happens only on the edit page. No
// page is laid out until Set_Edit_Page.
TNotebookDialog::TNotebookDialog(TIM& settings, QString section, QVector<NotebookColumn> columns,
                                 TNotebookModel::Loader loader, QWidget* parent)
    : QDialog(parent), settings_(settings), layout_(section),
      model_(new TNotebookModel(std::move(columns), std::move(loader), this)), pages_(new QTabWidget(this)),
      grid_(new QTableView(this)), find_(new QLineEdit(this)), edit_(new QPushButton(tr("Ed&it"), this)),
      close_(new QPushButton(tr("Close"), this)) {
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionsMovable(true);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    // Header clicks go through Sort_By rather than the view's built-in sorting, so the selected
    // record follows its new row.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { Sort_By(column); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { Edit(); });
    grid_->installEventFilter(this);
    // textEdited fires only on typing, not when the program sets the text. When nothing matches,
    // Select_Row gets -1 and the selection stays where it was.
    connect(find_, &QLineEdit::textEdited, this, [this](const QString& text) { Select_Row(model_->Find(text)); });
    connect(edit_, &QPushButton::clicked, this, [this] { Edit(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Neither button becomes the default when it gets the focus, so Enter does not press them
    // merely because the director tabbed onto them.
    edit_->setAutoDefault(false);
    close_->setAutoDefault(false);
    // Works anywhere in the dialog, including from the find box or the edit page.
    auto* toGrid = new QShortcut(QKeySequence(QStringLiteral("Ctrl+G")), this);
    connect(toGrid, &QShortcut::activated, grid_, [this] { grid_->setFocus(); });
    // Left and Right choose a column; Ctrl+O sorts by it.
    auto* sortBy = new QShortcut(QKeySequence(QStringLiteral("Ctrl+O")), grid_, nullptr, nullptr, Qt::WidgetShortcut);
    // Only active while the grid has the focus; it sorts by the column of the current cell.
    connect(sortBy, &QShortcut::activated, this, [this] { Sort_By(grid_->currentIndex().column()); });
}

void TNotebookDialog::Sort_By(int column) {
    // With no current index the column is -1, and nothing happens.
    if (column < 0)
        return;
    // The selected record stays selected.
    const int row = grid_->currentIndex().row();
    // The ID is read before sorting, because the row number changes once the records move.
    const QVariant id = row >= 0 ? model_->index(row, TNotebookModel::ID_Column).data() : QVariant();
    model_->sort(column);
    // Always ascending, matching the model's sort.
    grid_->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    if (id.isValid())
        Select_Row(model_->Find(id.toString()));
}

// Places the find box, grid and buttons created in the constructor onto the browse page, then
// wraps the subclass's page with Save and Cancel. The steps after the tabs are added depend on
// order: Set_Changed needs save_, Restore_Layout needs the grid in its layout, and Select_Row(0)
// picks the first row of the restored sort.
void TNotebookDialog::Set_Edit_Page(QWidget* page) {
    auto* browse = new QWidget(pages_);
    auto* findLabel = new QLabel(tr("&Find:"), browse);
    findLabel->setBuddy(find_);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(find_);
    auto* browseButtons = new QHBoxLayout;
    browseButtons->addStretch();
    browseButtons->addWidget(edit_);
    browseButtons->addWidget(close_);
    auto* browseLayout = new QVBoxLayout(browse);
    browseLayout->addLayout(findRow);
    browseLayout->addWidget(grid_);
    browseLayout->addLayout(browseButtons);

    auto* edit = new QWidget(pages_);
    // Until this point save_ and cancel_ are null, and Set_Changed only records the flag.
    save_ = new QPushButton(tr("Save"), edit);
    cancel_ = new QPushButton(tr("Cancel"), edit);
    // Enter presses Save, or Cancel while Cancel has the focus (it is then
    // the default button).
    save_->setDefault(true);
    cancel_->setAutoDefault(true);
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    auto* editButtons = new QHBoxLayout;
    editButtons->addStretch();
    editButtons->addWidget(save_);
    editButtons->addWidget(cancel_);
    auto* editLayout = new QVBoxLayout(edit);
    editLayout->addWidget(page);
    editLayout->addLayout(editButtons);

    pages_->addTab(browse, tr("&Browse"));
    pages_->addTab(edit, tr("&Edit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    // Connected after both tabs exist. Adding the first tab emits currentChanged, which would
    // otherwise run Page_Changed during setup.
    connect(pages_, &QTabWidget::currentChanged, this, &TNotebookDialog::Page_Changed);
    Set_Changed(false);
    Restore_Layout();
    Select_Row(0);
    grid_->setFocus();
}

// The stored order is used only when it is a permutation of 0..columns-1. With three columns,
// "2,0,1" is applied, but "2,0", "0,0,1" and "2,x,1" are ignored and the default order stays.
void TNotebookDialog::Restore_Layout() {
    QHeaderView* header = grid_->horizontalHeader();
    const int columns = model_->columnCount();
    const QVector<int> order = Numbers(settings_.Read(layout_.order));
    QVector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    bool permutation = sorted.size() == columns;
    for (int i = 0; permutation && i < columns; ++i)
        permutation = sorted[i] == i;
    if (permutation)
        for (int visual = 0; visual < columns; ++visual)
            header->moveSection(header->visualIndex(order[visual]), visual);
    // The columns fit their contents (names on one line) until the director
    // sets their widths.
    grid_->setWordWrap(false);
    grid_->resizeColumnsToContents();
    // Widths are indexed by logical column, as Save_Layout writes them. A count that differs from
    // the column count drops them all, and a width of zero or less keeps the content-fitted width.
    const QVector<int> widths = Numbers(settings_.Read(layout_.widths));
    if (widths.size() == columns)
        for (int column = 0; column < columns; ++column)
            if (widths[column] > 0)
                header->resizeSection(column, widths[column]);
    int sortColumn = settings_.Read(layout_.sortColumn);
    // A stored column outside the grid, left over from a different column set, falls back to
    // column 0.
    if (sortColumn < 0 || sortColumn >= columns)
        sortColumn = 0;
    model_->sort(sortColumn);
    header->setSortIndicator(sortColumn, Qt::AscendingOrder);
}

// logicalIndex(i) gives the column at visual slot i, which is the form Restore_Layout reads.
// sectionSize takes a logical index. Sync writes the store at once, because the dialog is closing.
void TNotebookDialog::Save_Layout() {
    QHeaderView* header = grid_->horizontalHeader();
    QVector<int> order, widths;
    for (int i = 0; i < model_->columnCount(); ++i) {
        order.push_back(header->logicalIndex(i));
        widths.push_back(header->sectionSize(i));
    }
    settings_.Write(layout_.order, Number_List(order));
    settings_.Write(layout_.widths, Number_List(widths));
    settings_.Write(layout_.sortColumn, model_->Sort_Column());
    settings_.Sync();
}

void TNotebookDialog::Select_Row(int row) {
    // Out-of-range rows, including Find's -1, are ignored.
    if (row < 0 || row >= model_->rowCount())
        return;
    // Keeps the current column, so a column chosen with Left or Right survives a find or a sort.
    grid_->setCurrentIndex(model_->index(row, std::max(grid_->currentIndex().column(), 0)));
    grid_->selectRow(row);
}

int TNotebookDialog::Current_Row() const {
    // The row last opened for editing, not the grid's current row; they differ once the director
    // moves in the grid.
    return editRow_;
}

const Record& TNotebookDialog::Current_Record() const {
    // Needs editRow_ to be a valid row: at() throws std::out_of_range for -1.
    return model_->RecordAt(editRow_);
}

void TNotebookDialog::Mark_Changed() {
    Set_Changed(true);
}

// Save and Cancel are enabled exactly while there are edits to store or drop.
void TNotebookDialog::Set_Changed(bool changed) {
    changed_ = changed;
    if (save_) {
        save_->setEnabled(changed);
        cancel_->setEnabled(changed);
    }
}

void TNotebookDialog::Edit() {
    // Does nothing when the grid has no current row.
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
    if (row < 0 || row >= model_->rowCount())
        return;
    editRow_ = row;
    Load_Record(Current_Record());
    // Cleared after Load_Record, so filling the fields does not count as a change.
    Set_Changed(false);
    // Stops Page_Changed from running Edit a second time for this switch.
    switching_ = true;
    pages_->setCurrentIndex(1);
    switching_ = false;
}

// Marks the record changed before any field is touched, so Save can store the not-yet-stored
// record. editRow_ is left as it was.
void TNotebookDialog::Edit_New() {
    adding_ = true;
    Set_Changed(true);
    switching_ = true;
    pages_->setCurrentIndex(1);
    switching_ = false;
}

bool TNotebookDialog::Save() {
    // With nothing changed, or with no row open and no new record, there is nothing to store, and
    // the call counts as success.
    if (!changed_ || (editRow_ < 0 && !adding_))
        return true;
    if (!Validate())
        return false;
    {
        // The busy cursor covers only Store; when Store refuses, the scope ends and the cursor
        // returns before the error is handled.
        const Busy_Cursor busy;
        if (!Store())
            return false;
    }
    Set_Changed(false);
    model_->Reload();
    // Asked after the reload, because the stored record may now sit on a different row or no row
    // at all (-1). In that case the fields keep the saved edits unloaded.
    editRow_ = Saved_Row();
    adding_ = false;
    Select_Row(editRow_);
    if (editRow_ >= 0)
        Load_Record(Current_Record());
    // Cleared again, since reloading the stored record follows the same rule as in Edit.
    Set_Changed(false);
    return true;
}

void TNotebookDialog::Cancel() {
    // A new record that was never stored has nothing to reload, so the dialog drops it and returns
    // to the browse page.
    if (adding_) {
        adding_ = false;
        Set_Changed(false);
        switching_ = true;
        pages_->setCurrentIndex(0);
        switching_ = false;
        grid_->setFocus();
        return;
    }
    if (editRow_ >= 0)
        Load_Record(Current_Record());
    Set_Changed(false);
}

// Reacts only to tab changes the director makes, because program-made switches set switching_.
// Opening the edit tab loads the grid's current record.
void TNotebookDialog::Page_Changed(int page) {
    if (switching_)
        return;
    if (page == 1) {
        Edit();
        return;
    }
    // Leaving the edit page.
    if (changed_ && !Save()) {
        switching_ = true;
        pages_->setCurrentIndex(1);
        switching_ = false;
        return;
    }
    Cancel();
    grid_->setFocus();
}

// Reached by Close, Escape on the browse page and the window's close box alike. A refused save
// keeps the dialog open, and the layout is saved on every close.
void TNotebookDialog::done(int result) {
    if (pages_->currentIndex() == 1 && changed_ && !Save())
        return;
    Save_Layout();
    QDialog::done(result);
}

bool TNotebookDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the grid edits the selected record.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Edit();
            // Consumed, so that Enter does not also press a default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TNotebookDialog::Back_To_Browse() {
    // Asks only when there are unsaved edits; declining leaves the director on the edit page.
    if (changed_) {
        if (!Confirm(this, tr("Discard the changes to this record?"), tr("&Discard")))
            return;
        // Cancel goes back by itself from a new record.
        const bool added = adding_;
        Cancel();
        if (added)
            return;
    }
    // Reached with no edits, or after discarding the edits of a stored record.
    switching_ = true;
    pages_->setCurrentIndex(0);
    switching_ = false;
    grid_->setFocus();
}

void TNotebookDialog::keyPressEvent(QKeyEvent* event) {
    // Plain Escape on the browse page falls through to QDialog, which rejects and so runs done.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && pages_->currentIndex() == 1) {
        Back_To_Browse();
        return;
    }
    QDialog::keyPressEvent(event);
}
