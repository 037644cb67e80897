#pragma once

#include <QString>

// How a long job (drawing, printing, importing) shows its progress and learns
// that the user wants it to stop. Jobs are run by a JobRunner (Jobs.h): the
// desktop program's progress window, a count on standard error in the
// command-line tool, a recording runner in tests.
// Jobs call Increment between their steps and look at Aborted there: a step
// that has begun always finishes, and the job then returns early.
class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;
    // The job is about to run `totalParts` steps.
    virtual void Start(int totalParts) = 0;
    // One more step is done; lets the user interface answer meanwhile.
    virtual void Increment() = 0;
    virtual void Set_Progress_To_Finished() = 0;
    virtual bool Aborted() const = 0;
    // For jobs that count in larger numbers (lines of a list): done of total.
    virtual void Set_Position(qint64 done, qint64 total) {}
};

// A long job: the one operation does the work, reporting as it goes.
class Processor {
public:
    virtual ~Processor() = default;
    virtual void Execute(ProgressReporter& progress) = 0;
};

// The caption of a progress window: the title, with "s" unless there is
// exactly one item ("Printing Table Number", "Drawing Events").
QString Progress_Title(const QString& title, int titleItems);
