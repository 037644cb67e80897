#pragma once

#include "Common/Core/Jobs.h"

#include <QDialog>
#include <QElapsedTimer>
#include <exception>

class QProgressBar;
class QPushButton;

// The small modal window in which a long job runs: a progress bar and an
// Abort button. The job runs on the user interface's thread, once, right after
// the window appears; between its steps the window answers, so Abort (also the
// default and cancel button, and closing the window) can ask it to stop. The
// window closes when the job returns: Accepted, or Rejected when aborted.
class TProgressForm : public QDialog, public ProgressReporter {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* parent = nullptr);

    // Runs the processor under the window; returns QDialog::Accepted, or
    // QDialog::Rejected when the user aborted. What the job raises is raised
    // again here, once the window has closed.
    int Process(const QString& title, int totalParts, Processor& processor, int titleItems);

    void Start(int totalParts) override;
    void Increment() override;
    void Set_Progress_To_Finished() override;
    bool Aborted() const override { return abort_; }
    // Moves the bar; the window answers the user at most every 50 ms.
    void Set_Position(qint64 done, qint64 total) override;

    // How the job run by Process ended, as it reported.
    JobOutcome Outcome(const QString& caption) const;

    QPushButton* AbortButton() const { return abortButton_; }
    QProgressBar* ProgressBar() const { return bar_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Request_Abort();
    void Do_Processing();

    QProgressBar* bar_;
    QPushButton* abortButton_;
    Processor* processor_ = nullptr;
    bool abort_ = false;
    bool processingCalled_ = false;
    bool finished_ = false;
    // What the job reported: the parts done of the total, or its position.
    qint64 done_ = 0;
    qint64 total_ = 0;
    QElapsedTimer sinceEvents_;
    std::exception_ptr failure_;
};

// The program's long jobs in the window: each runs under a progress window of
// its own, whose Abort the job sees between its steps.
class TWindowJobRunner final : public JobRunner {
public:
    explicit TWindowJobRunner(QWidget* parent) : parent_(parent) {}
    JobOutcome Run(Processor& job, const QString& caption, int parts) override;

private:
    QWidget* parent_;
};
