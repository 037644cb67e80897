#pragma once

#include "Common/Core/Jobs.h"

#include <QTextStream>

// The tool's long jobs run straight through (never aborted), their count
// going to standard error so that a script's output holds only the results.
// On a terminal one line is rewritten as the job goes ("\rPrinting Cards: 12
// of 40"); elsewhere a line is written at each quarter of the job and when it
// ends, so a script's error stream gets at most a few lines. A job of one
// part shows nothing.
class CountJobRunner final : public JobRunner {
public:
    CountJobRunner(QTextStream& err, bool terminal) : err_(err), terminal_(terminal) {}
    // On the run's error stream: the process's standard error (a terminal
    // or not) or a test's text.
    static CountJobRunner On(QTextStream& err);

    JobOutcome Run(Processor& job, const QString& caption, int parts) override;

private:
    QTextStream& err_;
    bool terminal_;
};
