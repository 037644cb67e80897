#pragma once

#include "tournament/ui/Notebook.h"

#include <array>
#include <optional>

class LogInfo;
class QComboBox;
class QLabel;
class TDM;

// "Doubles Events": the doubles events on the browse page; the edit page
// types an event's pairs as two player IDs a row and sets its draw status.
// Saving scratches the pairs taken out and adds the new ones, placing them on
// the sheet of a drawn event, in one transaction.
class TDoublesDialog : public TNotebookDialog {
    Q_OBJECT
public:
    TDoublesDialog(TDM& dm, TIM& settings, LogInfo& log, QWidget* parent = nullptr);

    // One row of the pairs grid.
    struct PairRow {
        std::array<QLineEdit*, 2> ids{};
        std::array<QLabel*, 2> names{};
        QLabel* played = nullptr;
        // What each cell held when it last passed its check.
        std::array<QString, 2> checked{};
    };

    // The pair rows the page shows without scrolling, at least.
    static constexpr int Visible_Pair_Rows = 10;

    // For tests.
    QLabel* Title() const { return title_; }
    int Pair_Rows() const { return int(rows_.size()); }
    QLineEdit* Cell(int row, int member) const { return rows_.at(std::size_t(row)).ids[std::size_t(member)]; }
    QLabel* Name(int row, int member) const { return rows_.at(std::size_t(row)).names[std::size_t(member)]; }
    QLabel* Played(int row) const { return rows_.at(std::size_t(row)).played; }
    QComboBox* Draw_Status() const { return draw_; }

    // The browse grid's columns.
    static QVector<NotebookColumn> Columns();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Load_Record(const Record& event) override;
    bool Validate() override;
    bool Store() override;

private:
    // Checks the cell as it is left; "" when it passes.
    QString Cell_Error(int row, int member) const;
    bool Check_Cell(int row, int member);
    // Every row with one player has two; else the error, the focus on the
    // first row's empty cell.
    bool Check_Pairs();
    bool Is_Cell(const QWidget* widget) const;
    std::optional<int> Cell_Player(int row, int member) const;

    TDM& dm_;
    LogInfo& log_;
    QWidget* page_;
    QLabel* title_;
    QWidget* grid_;
    QComboBox* draw_;
    std::vector<PairRow> rows_;
    std::optional<Record> event_;
    bool checking_ = false;
};
