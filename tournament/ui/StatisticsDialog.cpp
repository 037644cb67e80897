#include "tournament/ui/StatisticsDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A grid whose first column holds the row headings, so that the top-left cell
// carries the grid's own heading ("Counts", "Fees") above them.
QTableWidget* Grid(const QStringList& columns, const QStringList& rows, QWidget* parent) {
    auto* grid = new QTableWidget(int(rows.size()), int(columns.size()), parent);
    grid->setHorizontalHeaderLabels(columns);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grids are for reading: the focus passes them by.
    grid->setFocusPolicy(Qt::NoFocus);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int r = 0; r < rows.size(); ++r) {
        auto* heading = new QTableWidgetItem(rows[r]);
        heading->setFlags(Qt::ItemIsEnabled);
        heading->setBackground(grid->palette().button());
        heading->setForeground(grid->palette().buttonText());
        grid->setItem(r, 0, heading);
    }
    return grid;
}

// A figure in the grid's data columns (after the headings).
void Put(QTableWidget* grid, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, column + 1, item);
}

} // namespace

TStatisticsDialog::TStatisticsDialog(const TournamentStatistics& s, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Tournament Statistics"));
    counts_ = Grid(Count_Column_Headers(), Count_Row_Headers(), this);
    const Singles_Doubles_Count rows[] = {s.Events, s.Players, s.Entries};
    for (int r = 0; r < 3; ++r) {
        Put(counts_, r, 0, QString::number(rows[r].Singles));
        Put(counts_, r, 1, QString::number(rows[r].Doubles));
        Put(counts_, r, 2, QString::number(rows[r].Total));
    }
    money_ = Grid(Money_Column_Headers(), Money_Row_Headers(), this);
    // The money figures as the statistics word them, after the nine counts.
    const std::vector<StatisticsLine> lines = Statistics_Lines(s);
    for (int r = 0; r < 4; ++r)
        Put(money_, r, 0, lines[std::size_t(lines.size() - 4 + r)].value);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counts_);
    layout->addWidget(money_);
    layout->addWidget(buttons);
    resize(460, 360);
}
