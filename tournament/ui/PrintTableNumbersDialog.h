#pragma once

#include <QDialog>

class JobRunner;
class LogInfo;
class QLineEdit;
class TDM;
class TIM;

// "Print Table Numbers": the "Tables" group's "&First:" (at first 1) and
// "&Last:" (at first the tournament's number of tables), each a number from
// 1 to 99. OK prints first .. last on the printer chosen in the settings
// under the progress window and closes; a field that is no number in range,
// or a first number greater than the last, is shown with the focus on the
// field, and nothing is printed.
class TPrintTableNumbersForm : public QDialog {
    Q_OBJECT
public:
    TPrintTableNumbersForm(TDM& dm, TIM& settings, LogInfo& log, JobRunner& runner, QWidget* parent = nullptr);

    QLineEdit* FirstEdit() const { return first_; }
    QLineEdit* LastEdit() const { return last_; }

    void accept() override;

private:
    TDM& dm_;
    TIM& settings_;
    LogInfo& log_;
    JobRunner& runner_;
    QLineEdit* first_ = nullptr;
    QLineEdit* last_ = nullptr;
};
