#pragma once

#include "tournament/desk/DeskJobs.h"

class LogInfo;
class QWidget;
class TDM;
class TIM;

// The desk's long jobs in the window: each runs under the progress window,
// whose Abort the job sees between its steps.
class TWindowJobRunner final : public Desk_Job_Runner {
public:
    explicit TWindowJobRunner(QWidget* parent) : parent_(parent) {}
    bool Run(Processor& job, const QString& caption, int parts) override;

private:
    QWidget* parent_;
};

// A call's cards, printed on the printer the director selected (or the PDF
// file) with the rating service's address on the match cards, under the
// runner.
Print_Card_List Window_Card_Printing(TDM& dm, LogInfo& log, TIM& settings, Desk_Job_Runner& runner);
