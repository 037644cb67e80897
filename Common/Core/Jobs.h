#pragma once

#include "Common/Core/Progress.h"

#include <QString>

// One way to run the program's long jobs (the draw, the print runs, the list
// import): logic hands a Processor to a JobRunner with a caption and a count
// of parts and never opens a window itself. The desktop program runs it
// under the progress window (whose Abort the job sees between its steps),
// the command-line tool with a count on standard error, tests with a
// recording runner.

// How a job ended, as its runner saw it.
struct JobOutcome {
    QString caption;
    bool aborted = false;
    // The parts done of the total; a job that counts in larger numbers
    // (lines of a list) gives its position instead.
    qint64 done = 0;
    qint64 total = 0;

    // The line telling how the job ended: "Printing Cards: 40 of 40", or
    // "Printing Cards: aborted after 12 of 40".
    QString Line() const;
};

class JobRunner {
public:
    virtual ~JobRunner() = default;
    // Runs the job, captioned and counted in parts. What the job raises is
    // raised to the caller once the runner is done showing it.
    virtual JobOutcome Run(Processor& job, const QString& caption, int parts) = 0;
};

// A reporter that keeps a running job's count for its runner: the parts
// done of the total, or the position of a job that reports one. Never
// aborted unless a runner says so.
class JobCount : public ProgressReporter {
public:
    explicit JobCount(int parts = 0) : total_(parts) {}
    void Start(int totalParts) override;
    void Increment() override;
    void Set_Progress_To_Finished() override;
    void Set_Position(qint64 done, qint64 total) override;
    bool Aborted() const override { return false; }

    qint64 Done() const { return done_; }
    qint64 Total() const { return total_; }
    JobOutcome Outcome(const QString& caption) const;

protected:
    // After every change of the count.
    virtual void Counted() {}

private:
    qint64 done_ = 0;
    qint64 total_ = 0;
};

// Runs a job where no one watches (benchmarks, tests that do not look at
// the progress): it shows nothing and is never aborted.
class QuietJobRunner final : public JobRunner {
public:
    JobOutcome Run(Processor& job, const QString& caption, int parts) override;
};
