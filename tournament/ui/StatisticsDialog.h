#pragma once

#include "tournament/data/Statistics.h"

#include <QDialog>

class QTableWidget;

// "Tournament Statistics": two read-only grids, the counts and the money. The
// first column of each holds the row headings under the grid's own heading.
class TStatisticsDialog : public QDialog {
    Q_OBJECT
public:
    TStatisticsDialog(const TournamentStatistics& statistics, QWidget* parent = nullptr);
    QTableWidget* CountGrid() const { return counts_; }
    QTableWidget* MoneyGrid() const { return money_; }

private:
    QTableWidget* counts_;
    QTableWidget* money_;
};
