#include "cli/CliJobRunner.h"

#include <QElapsedTimer>
#include <QFileDevice>
#include <cstdio>
#include <unistd.h>

namespace {

// The count of a job as the tool shows it.
class ShownCount final : public JobCount {
public:
    ShownCount(QTextStream& err, bool terminal, const QString& caption, int parts)
        : JobCount(parts), err_(err), terminal_(terminal), caption_(caption) {}

    // The last count, once the job has returned.
    void Close() {
        if (!Shown())
            return;
        if (terminal_)
            err_ << '\r' << Outcome(caption_).Line() << '\n';
        else if (lastLine_ != Done())
            err_ << Outcome(caption_).Line() << '\n';
        err_.flush();
    }

protected:
    void Counted() override {
        if (!Shown() || Done() >= Total())
            return;  // the end is shown by Close
        if (terminal_) {
            // A terminal is rewritten at most ten times a second.
            if (sinceShown_.isValid() && sinceShown_.elapsed() < 100)
                return;
            sinceShown_.start();
            err_ << '\r' << Outcome(caption_).Line();
            err_.flush();
            return;
        }
        const qint64 quarter = Done() * 4 / Total();
        if (quarter > lastQuarter_) {
            lastQuarter_ = quarter;
            lastLine_ = Done();
            err_ << Outcome(caption_).Line() << '\n';
            err_.flush();
        }
    }

private:
    bool Shown() const { return Total() > 1; }

    QTextStream& err_;
    bool terminal_;
    QString caption_;
    qint64 lastQuarter_ = 0;
    qint64 lastLine_ = -1;
    QElapsedTimer sinceShown_;
};

} // namespace

CountJobRunner CountJobRunner::On(QTextStream& err) {
    // A stream on a file (the program's standard error) may be a terminal; a
    // stream on a text (a test's) is not.
    const auto* file = qobject_cast<QFileDevice*>(err.device());
    return CountJobRunner(err, file && file->handle() >= 0 && ::isatty(file->handle()) == 1);
}

JobOutcome CountJobRunner::Run(Processor& job, const QString& caption, int parts) {
    ShownCount count(err_, terminal_, caption, parts);
    job.Execute(count);
    count.Close();
    return count.Outcome(caption);
}
