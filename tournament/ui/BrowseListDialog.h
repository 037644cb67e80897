#pragma once

#include "Common/Core/Tables/TableInfo.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QTableWidget;

// A read-only look at the rating list or the club list: type the start of a
// name and the list shows the records from there on in name order (a page at
// a time, so a list of 100,000 players answers at once).
class TBrowseListDialog : public QDialog {
    Q_OBJECT
public:
    using FieldText = std::function<QString(const Record&, const QString& field)>;

    TBrowseListDialog(const QString& title, const TableInfo& table, QString nameIndex, QStringList fields,
                      QStringList captions, FieldText text, QWidget* parent = nullptr);

    QLineEdit* FindEdit() const { return find_; }
    QTableWidget* Grid() const { return grid_; }

    static constexpr int PageRows = 200;

private:
    void Show_From(const QString& start);

    const TableInfo& table_;
    QString nameIndex_;
    QStringList fields_;
    FieldText text_;
    QLineEdit* find_;
    QTableWidget* grid_;
};
