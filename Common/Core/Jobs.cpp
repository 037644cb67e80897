/*
 * Keeps a job's count for its runner: JobCount stores parts done and the total and calls Counted
 * after every change, and QuietJobRunner runs a job against a plain JobCount and returns its
 * outcome.
 */
#include "Common/Core/Jobs.h"

#include <algorithm>

QString JobOutcome::Line() const {
    const QString count = QStringLiteral("%1 of %2").arg(done).arg(total);
    return caption + QStringLiteral(": ") + (aborted ? QStringLiteral("aborted after ") + count : count);
}

void JobCount::Start(int totalParts) {
    // A negative total counts as 0.
    total_ = std::max(totalParts, 0);
    done_ = 0;
    Counted();
}

void JobCount::Increment() {
    ++done_;
    Counted();
}

void JobCount::Set_Progress_To_Finished() {
    // A job that stopped early (Abort) also says it is finished: the count
    // keeps what was done then.
    if (!Aborted())
        done_ = total_;
    Counted();
}

void JobCount::Set_Position(qint64 done, qint64 total) {
    total_ = std::max<qint64>(total, 0);
    // Set_Position(120, 100) gives 100 of 100; a negative total becomes 0 and done follows it.
    done_ = std::clamp<qint64>(done, 0, total_);
    Counted();
}

JobOutcome JobCount::Outcome(const QString& caption) const {
    return JobOutcome{caption, Aborted(), done_, total_};
}

JobOutcome QuietJobRunner::Run(Processor& job, const QString& caption, int parts) {
    JobCount count(parts);
    job.Execute(count);
    return count.Outcome(caption);
}
