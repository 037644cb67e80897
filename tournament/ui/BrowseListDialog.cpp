#include "tournament/ui/BrowseListDialog.h"

#include "tournament/ui/ListTableModel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A table whose type-to-search goes to the dialog: the letters typed in quick
// succession make up the text looked for, as in any list.
class TypeToSearchView : public QTableView {
public:
    using Search = std::function<void(const QString& typed)>;
    TypeToSearchView(Search search, QWidget* parent) : QTableView(parent), search_(std::move(search)) {}

    void keyboardSearch(const QString& search) override {
        if (search.isEmpty())
            return;
        if (!typing_.isValid() || typing_.elapsed() > QApplication::keyboardInputInterval())
            typed_.clear();
        typed_ += search;
        typing_.start();
        search_(typed_);
    }

private:
    Search search_;
    QString typed_;
    QElapsedTimer typing_;
};

} // namespace

TBrowseListDialog::TBrowseListDialog(const QString& title, TListTableModel* model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setWindowTitle(title);
    model_->setParent(this);
    find_ = new QLineEdit(this);
    view_ = new TypeToSearchView(
        [this](const QString& typed) {
            find_->setText(typed);
            Find(typed);
        },
        this);
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    // Every row one line high: the view then needs no row's data to lay out
    // the list, only the rows it shows.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(model_->Sort_Column(), model_->Sort_Order());
    header->setStretchLastSection(true);
    connect(header, &QHeaderView::sectionClicked, this, &TBrowseListDialog::Sort_By);
    connect(find_, &QLineEdit::textEdited, this, &TBrowseListDialog::Find);
    auto* form = new QFormLayout;
    form->addRow(tr("&Find:"), find_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(view_, 1);
    layout->addWidget(buttons);
    setTabOrder(find_, view_);
    resize(900, 560);
    view_->setFocus();
    if (model_->rowCount() > 0)
        view_->selectRow(0);
}

void TBrowseListDialog::Sort_By(int column) {
    model_->sort(column);
    // The indicator shows the order the list is in, also after a click on a
    // column that has no index.
    view_->horizontalHeader()->setSortIndicator(model_->Sort_Column(), model_->Sort_Order());
}

bool TBrowseListDialog::Find(const QString& text) {
    const int row = model_->Find_Name(text);
    if (row < 0)
        return false;
    const QModelIndex found = model_->index(row, std::max(view_->currentIndex().column(), 0));
    view_->setCurrentIndex(found);
    view_->scrollTo(found, QAbstractItemView::PositionAtTop);
    return true;
}
