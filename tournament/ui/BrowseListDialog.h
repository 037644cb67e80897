#pragma once

#include <QDialog>

class QLineEdit;
class QTableView;
class TListTableModel;

// A read-only look at the rating list or the club list. Clicking a column
// title sorts by it where the list has an index for it; typing letters into
// the list (or into the find box) moves to the first row, in the current
// order, whose name starts with the typed text.
class TBrowseListDialog : public QDialog {
    Q_OBJECT
public:
    // Takes the model over.
    TBrowseListDialog(const QString& title, TListTableModel* model, QWidget* parent = nullptr);

    TListTableModel* Model() const { return model_; }
    QTableView* View() const { return view_; }
    QLineEdit* FindEdit() const { return find_; }

    // Selects the first row whose name starts with the text; false (and the
    // selection stays) when there is none.
    bool Find(const QString& text);

private:
    void Sort_By(int column);

    TListTableModel* model_;
    QLineEdit* find_;
    QTableView* view_;
};
