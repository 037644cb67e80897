#pragma once

#include "tournament/printing/DrawSheetPrinting.h"

#include <QDialog>
#include <array>

class JobRunner;
class LogInfo;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TDM;
class TIM;

// "Print Draw Sheets": up to three event IDs, All, Incomplete (only while
// some drawn event is unfinished), Modified (only while some sheet changed
// since it was printed), Include clubs (at first the tournament's "Print
// Clubs") and the tree of drawn events with their stages and marks ("m =
// Modified, c = Completed"). OK is enabled when there is anything to print.
// OK prints the chosen events (IDs, ticked nodes, All, Incomplete, in that
// order) with the dialog's clubs, then with Modified the posting print.
class TPrintSheetsForm : public QDialog {
    Q_OBJECT
public:
    TPrintSheetsForm(TDM& dm, TIM& settings, LogInfo& log, JobRunner& runner, QWidget* parent = nullptr);

    QLineEdit* EventEdit(int k) const { return events_[std::size_t(k)]; }
    QCheckBox* AllBox() const { return all_; }
    QCheckBox* IncompleteBox() const { return incomplete_; }
    QCheckBox* ModifiedBox() const { return modified_; }
    QCheckBox* ClubsBox() const { return clubs_; }
    QTreeWidget* Tree() const { return tree_; }
    QPushButton* OkButton() const { return ok_; }

    // What the dialog's fields choose, the IDs checked first (a wrong one is
    // shown, with the focus on its field, and gives no choice).
    std::optional<SheetChoice> Choice();
    void accept() override;

private:
    void Update_Ok();

    TDM& dm_;
    TIM& settings_;
    LogInfo& log_;
    JobRunner& runner_;
    std::array<QLineEdit*, 3> events_{};
    QCheckBox* all_ = nullptr;
    QCheckBox* incomplete_ = nullptr;
    QCheckBox* modified_ = nullptr;
    QCheckBox* clubs_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QPushButton* ok_ = nullptr;
};
