/*
 * Looks players up in the rating list and shows the matches in a dialog that ends with the
 * director's choice. Find_By_Name walks the name index from the typed text and keeps entries whose
 * folded name starts with the folded text. Find_By_ID reads the records of a range set for the
 * organization and ID. The dialog fills its table through Show_Entries, both at construction and
 * on each edit of the search field. Each action button records its Choice before accepting, so
 * Chosen and Entry are read after the dialog closes.
 */
#include "tournament/ui/RatingListLookupDialog.h"

#include "tournament/data/DatabaseModule.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using R = TRatingTable;

// Case and accents ignored, as the name index compares.
QString Folded(const QString& text) {
    // Decomposes each character into a base and its combining marks, drops the non-spacing marks
    // and case-folds the rest: "É" becomes "E" plus an acute accent, then "E", then "e".
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.toCaseFolded();
}

} // namespace

std::vector<Record> TRatingListLookupDialog::Find_By_Name(TDM& dm, const QString& text, int limit) {
    std::vector<Record> found;
    const QString wanted = Folded(text.trimmed());
    // A closed list or a blank text finds nothing.
    if (!dm.RatingList.IsOpen() || wanted.isEmpty())
        return found;
    const QString index = R::Fields().By_Name;
    // The last record on the name index gives the range's upper end; an empty list has none and
    // finds nothing.
    const std::optional<Record> last = dm.RatingList.LastRecord(index);
    if (!last)
        return found;
    // The range starts at the trimmed text as typed, not folded, while matches are tested on
    // folded names.
    dm.RatingList.ForEach(index, KeyRange{{text.trimmed()}, {R::PName(*last)}}, [&](const Record& entry) {
        // The callback answers false at the first name that no longer starts with the text, and
        // after storing the limit-th entry. With a limit of 0 or less, the first match is still
        // kept.
        if (!Folded(R::PName(entry)).startsWith(wanted))
            return false;
        found.push_back(entry);
        return int(found.size()) < limit;
    });
    return found;
}

std::vector<Record> TRatingListLookupDialog::Find_By_ID(TDM& dm, Organization org, qint64 id) {
    // A closed list, or an ID that is zero or negative, finds nothing.
    if (!dm.RatingList.IsOpen() || id <= 0)
        return {};
    dm.RatingList.Set_Range_To_Find_Lookup_Record(org, id);
    std::vector<Record> found = dm.RatingList.Current_Records();
    // The range is cancelled once its records are copied, so it does not stay set on the list.
    dm.RatingList.CancelRange();
    return found;
}

TRatingListLookupDialog::TRatingListLookupDialog(std::vector<Record> entries, QString searched, bool editing,
                                                 TDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), editing_(editing), searched_(std::move(searched)), search_(new QLineEdit(this)),
      found_(new QLabel(this)), table_(new QTableWidget(this)), add_(new QPushButton(tr("&Add Player"), this)),
      overwrite_(new QPushButton(tr("&Overwrite Player"), this)), merge_(new QPushButton(tr("&Merge Player"), this)),
      newPlayer_(new QPushButton(tr("Ne&w Player"), this)) {
    setWindowTitle(tr("Rating List"));
    search_->setText(searched_);
    auto* searchLabel = new QLabel(tr("&Search:"), this);
    searchLabel->setBuddy(search_);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_);
    // textEdited fires only when the director types, so setText above does not start a search.
    // searched_ is updated first, so Show_Entries words its label and enables New Player from the
    // new text.
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        searched_ = text;
        Show_Entries(Find_By_Name(dm_, text));
    });

    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setTabKeyNavigation(false); // Tab goes on to the buttons
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(this);
    for (QPushButton* button : {add_, overwrite_, merge_, newPlayer_})
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(add_, &QPushButton::clicked, this, [this] { Choose(Choice::Add); });
    connect(overwrite_, &QPushButton::clicked, this, [this] { Choose(Choice::Overwrite); });
    connect(merge_, &QPushButton::clicked, this, [this] { Choose(Choice::Merge); });
    connect(newPlayer_, &QPushButton::clicked, this, [this] { Choose(Choice::NewPlayer); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(found_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(760, 360);
    Show_Entries(std::move(entries));
    // With nothing searched, the focus goes to the search field; otherwise it goes to the table.
    if (searched_.trimmed().isEmpty())
        search_->setFocus();
    else
        table_->setFocus();
}

void TRatingListLookupDialog::Show_Entries(std::vector<Record> entries) {
    entries_ = std::move(entries);
    const auto& f = R::Fields();
    const QStringList fields{f.Name_Of(f.Name), f.Name_Of(f.OfficialID), f.Name_Of(f.Rating), f.Name_Of(f.StDev),
                             f.Name_Of(f.USATT_ID), f.Name_Of(f.City), f.Name_Of(f.State), f.Name_Of(f.Country)};
    // clear also removes the header labels, which are set again below.
    table_->clear();
    table_->setColumnCount(int(fields.size()));
    table_->setRowCount(int(entries_.size()));
    QStringList captions;
    for (const QString& field : fields)
        captions << Rating_List_Field_Caption(field);
    table_->setHorizontalHeaderLabels(captions);
    for (int row = 0; row < int(entries_.size()); ++row)
        for (int column = 0; column < int(fields.size()); ++column) {
            // QTableWidgetItem shows its text as plain text.
            auto* item = new QTableWidgetItem(
                Rating_List_Column_Text(entries_[std::size_t(row)], fields[column], dm_.Club));
            // Cells can be selected but not edited.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table_->setItem(row, column, item);
        }
    table_->resizeColumnsToContents();
    // The first row is made current, so Entry has a row to return.
    if (!entries_.empty())
        table_->setCurrentCell(0, 0);

    const bool any = !entries_.empty();
    // The label tells apart three cases: entries found (counted with %n plural forms), nothing
    // typed yet, and a search with no result.
    found_->setText(any ? tr("%n entries found:", nullptr, int(entries_.size()))
                        : searched_.trimmed().isEmpty() ? tr("Type the start of a name to search the rating list.")
                                                        : tr("No entry of the rating list was found."));
    add_->setEnabled(any);
    // Overwrite and Merge also need a player being edited; New Player needs only search text.
    overwrite_->setEnabled(any && editing_);
    merge_->setEnabled(any && editing_);
    newPlayer_->setEnabled(!searched_.trimmed().isEmpty());
}

QPushButton* TRatingListLookupDialog::Button(Choice choice) const {
    switch (choice) {
    case Choice::Add:
        return add_;
    case Choice::Overwrite:
        return overwrite_;
    case Choice::Merge:
        return merge_;
    case Choice::NewPlayer:
        return newPlayer_;
    case Choice::None:
        break;
    }
    // Choice::None has no button and gives a null pointer.
    return nullptr;
}

std::optional<Record> TRatingListLookupDialog::Entry() const {
    const int row = table_->currentRow();
    // New Player gives no entry even when a row is current. No current row, or a row outside the
    // stored entries, also gives none.
    if (chosen_ == Choice::NewPlayer || row < 0 || row >= int(entries_.size()))
        return std::nullopt;
    return entries_[std::size_t(row)];
}

void TRatingListLookupDialog::Choose(Choice choice) {
    // The choice is stored before accept closes the dialog; Cancel leaves it None.
    chosen_ = choice;
    accept();
}
