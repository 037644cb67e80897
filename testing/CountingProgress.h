#pragma once

#include "Common/Core/Progress.h"

// A progress reporter that counts what a job reports, and presses Abort once
// abortAfter parts are done (0: before the first; never when negative).
class Counting_Progress final : public ProgressReporter {
public:
    explicit Counting_Progress(int abortAfter = -1) : abortAfter_(abortAfter) {}
    void Start(int totalParts) override { total = totalParts; }
    void Increment() override { ++steps; }
    void Set_Progress_To_Finished() override { finished = true; }
    bool Aborted() const override { return abortAfter_ >= 0 && steps >= abortAfter_; }
    int total = 0, steps = 0;
    bool finished = false;

private:
    int abortAfter_;
};
