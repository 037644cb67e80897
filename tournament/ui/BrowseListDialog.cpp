#include "tournament/ui/BrowseListDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

TBrowseListDialog::TBrowseListDialog(const QString& title, const TableInfo& table, QString nameIndex,
                                     QStringList fields, QStringList captions, FieldText text, QWidget* parent)
    : QDialog(parent), table_(table), nameIndex_(std::move(nameIndex)), fields_(std::move(fields)),
      text_(std::move(text)) {
    setWindowTitle(title);
    find_ = new QLineEdit(this);
    grid_ = new QTableWidget(0, int(fields_.size()), this);
    grid_->setHorizontalHeaderLabels(captions);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    auto* form = new QFormLayout;
    form->addRow(tr("&Find:"), find_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(find_, &QLineEdit::textChanged, this, &TBrowseListDialog::Show_From);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grid_, 1);
    layout->addWidget(buttons);
    resize(900, 560);
    Show_From(QString());
}

void TBrowseListDialog::Show_From(const QString& start) {
    grid_->setRowCount(0);
    // From the typed text on, in the index's own order (case and marks ignored).
    const KeyRange range = start.isEmpty() ? KeyRange{} : KeyRange{{start}, {QString(QChar(0xFFFF))}};
    int row = 0;
    table_.ForEach(nameIndex_, range, [&](const Record& record) {
        grid_->insertRow(row);
        for (int c = 0; c < fields_.size(); ++c)
            grid_->setItem(row, c, new QTableWidgetItem(text_(record, fields_[c])));
        return ++row < PageRows;
    });
}
