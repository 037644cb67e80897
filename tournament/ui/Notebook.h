#pragma once

#include "Common/Core/SettingsStore.h"
#include "Common/Core/Tables/TableInfo.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QVector>
#include <functional>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TIM;

// A column of a notebook's browse grid: its title and what it shows of a record.
// Every notebook's grid begins with the record's ID (a number) and its name.
struct NotebookColumn {
    QString title;
    std::function<QVariant(const Record& record)> value;
};

// The browse grid's model: the records a loader reads from the table, one row
// each, sorted by one column. Numbers sort as numbers, texts ignoring case.
class TNotebookModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Loader = std::function<std::vector<Record>()>;

    TNotebookModel(QVector<NotebookColumn> columns, Loader loader, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Always ascending: the grid sorts by the column clicked.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Reads the records again, keeping the sort column.
    void Reload();
    int Sort_Column() const { return sortColumn_; }
    const Record& RecordAt(int row) const { return records_.at(std::size_t(row)); }
    // Whatever the sort column: a number finds the row of that ID; any other
    // text the first row, in the grid's order, whose name starts with it,
    // else the first whose name contains it (case ignored). -1 for an empty
    // text or when none does.
    int Find(const QString& text) const;

    static constexpr int ID_Column = 0;
    static constexpr int Name_Column = 1;

private:
    QVector<NotebookColumn> columns_;
    Loader loader_;
    std::vector<Record> records_;
    int sortColumn_ = 0;
};

// Where a notebook keeps its grid's layout, under its own section (the
// dialog's name): the columns' order and widths ("2,0,1") and the sort column.
struct GridLayoutSettings {
    explicit GridLayoutSettings(const QString& section)
        : order{section, QStringLiteral("Column Order")}, widths{section, QStringLiteral("Column Widths")},
          sortColumn{section, QStringLiteral("Sort Column"), 0} {}
    UserSetting<QString> order;
    UserSetting<QString> widths;
    UserSetting<int> sortColumn;
};

// A dialog of two pages over one table: "&Browse" (the grid, "&Find:" by ID
// or by name,
// "Ed&it" and Close) and "&Edit", where the subclass's fields edit the
// current record with Save and Cancel. The grid's column order, widths and
// sort column are kept in the settings store under the dialog's section.
//
// Save and Cancel are enabled once a field changes (the subclass calls
// Mark_Changed). Leaving the edit page or pressing Save validates the record
// first and, when it passes, saves it; when it fails, the page stays. Cancel,
// or leaving with nothing changed, discards the edits.
class TNotebookDialog : public QDialog {
    Q_OBJECT
public:
    // For tests.
    QTabWidget* Pages() const { return pages_; }
    QTableView* Grid() const { return grid_; }
    QLineEdit* FindEdit() const { return find_; }
    QPushButton* EditButton() const { return edit_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* CancelButton() const { return cancel_; }
    TNotebookModel* Model() const { return model_; }
    bool Changed() const { return changed_; }

    // Opens the current record on the edit page.
    void Edit();
    // Validates and saves the edits; false (the page stays) when refused.
    bool Save();
    // Discards the edits and shows the record as stored.
    void Cancel();

    void done(int result) override;

protected:
    // Escape on the edit page goes back to the browse page, asking first
    // whether to discard unsaved changes; on the browse page it closes the
    // dialog.
    void keyPressEvent(QKeyEvent* event) override;
    // Enter on the grid edits the selected record. Subclasses that filter
    // events of their own pass the others on to this one.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // section: where the settings store keeps the grid's layout.
    TNotebookDialog(TIM& settings, QString section, QVector<NotebookColumn> columns, TNotebookModel::Loader loader,
                    QWidget* parent);
    // Lays out the pages with the subclass's edit page; call once from the
    // subclass's constructor. Restores the grid's layout.
    void Set_Edit_Page(QWidget* page);

    void Mark_Changed();
    // Opens a new record, which the subclass has just loaded and which is not
    // yet stored, on the edit page with Save enabled. Save stores it and then
    // edits the row Saved_Row gives; Cancel drops it and goes back to the
    // browse page.
    void Edit_New();
    // After a save, the grid row of the record just stored: a new record, a
    // new key or a new value in the sort column moves it. -1 when it is not
    // shown. By default the row edited (none for a new record).
    virtual int Saved_Row() const { return adding_ ? -1 : editRow_; }
    bool Adding() const { return adding_; }
    int Current_Row() const;
    const Record& Current_Record() const;

    // Fills the edit page from the record.
    virtual void Load_Record(const Record& record) = 0;
    // Shows the first error and puts the focus on its field; false then.
    virtual bool Validate() = 0;
    // Stores the edits; false (with the error shown) when nothing was stored.
    virtual bool Store() = 0;

private:
    void Page_Changed(int page);
    // Sorts the grid by the column, keeping the selected record.
    void Sort_By(int column);
    void Back_To_Browse();
    void Set_Changed(bool changed);
    void Restore_Layout();
    void Save_Layout();
    void Select_Row(int row);

    TIM& settings_;
    GridLayoutSettings layout_;
    TNotebookModel* model_;
    QTabWidget* pages_;
    QTableView* grid_;
    QLineEdit* find_;
    QPushButton* edit_;
    QPushButton* close_;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool changed_ = false;
    // Set while the page is switched back by the program.
    bool switching_ = false;
    bool adding_ = false;
    int editRow_ = -1;
};
