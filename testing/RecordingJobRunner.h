#pragma once

#include "Common/Core/Jobs.h"
#include "testing/CountingProgress.h"

#include <QStringList>
#include <functional>
#include <vector>

// Runs jobs straight through and records them: each caption, count of parts
// and outcome. Presses Abort once abortAfter parts of a job are done (0:
// before the first; never when negative); afterEachJob runs when a job has returned, before its outcome is
// given (a test makes the world change there).
class RecordingJobRunner final : public JobRunner {
public:
    explicit RecordingJobRunner(int abortAfter = -1) : abortAfter_(abortAfter) {}

    JobOutcome Run(Processor& job, const QString& caption, int parts) override {
        captions << caption;
        this->parts.push_back(parts);
        progress = Counting_Progress(abortAfter_);
        job.Execute(progress);
        if (afterEachJob)
            afterEachJob();
        outcomes.push_back(JobOutcome{caption, progress.Aborted(), progress.steps, progress.total});
        return outcomes.back();
    }

    QStringList captions;
    std::vector<int> parts;
    std::vector<JobOutcome> outcomes;
    // What the last job reported.
    Counting_Progress progress;
    std::function<void()> afterEachJob;

private:
    int abortAfter_;
};
