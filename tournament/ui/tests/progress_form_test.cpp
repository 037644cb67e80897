/*
 * Tests the progress window that runs a Processor job. Process takes a caption, counts and the
 * job, runs the job while the window is shown, and returns Accepted or Rejected. Abort or closing
 * the window makes the reporter's Aborted() return true, and the job checks that between steps. An
 * exception from the job closes the window and reaches the caller. StepJob is the job in every
 * test, including those of TWindowJobRunner, whose outcome line reports steps done or an abort.
 */
#include "tournament/ui/ProgressForm.h"

#include "Common/Core/Exceptions.h"

#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A job of a few steps; a hook runs at a chosen step, as a user's click would.
class StepJob : public Processor {
public:
    StepJob(int steps, int hookAt, std::function<void()> hook) : steps_(steps), hookAt_(hookAt), hook_(std::move(hook)) {}
    // Aborted is checked before each step, so a stop requested during a step lets that step finish
    // and count. The finished state is set only when no stop was seen.
    void Execute(ProgressReporter& progress) override {
        for (int step = 1; step <= steps_; ++step) {
            if (progress.Aborted())
                return;
            // Steps start at 1, so a hookAt of 0 means the hook never runs.
            if (step == hookAt_ && hook_)
                hook_();
            ++stepsDone;
            progress.Increment();
        }
        progress.Set_Progress_To_Finished();
    }
    int stepsDone = 0;

private:
    int steps_, hookAt_;
    std::function<void()> hook_;
};

} // namespace

TEST(ProgressForm, RunsTheJobOnceAndClosesWithOK) {
    TProgressForm form;
    StepJob job(5, 0, {});
    // With counts of 5 and 3 the caption gains a plural s; the next test shows that counts of 1
    // keep it singular.
    EXPECT_EQ(form.Process(QStringLiteral("Printing Table Number"), 5, job, 3), QDialog::Accepted);
    EXPECT_EQ(job.stepsDone, 5);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Printing Table Numbers"));
    EXPECT_EQ(form.ProgressBar()->value(), form.ProgressBar()->maximum());
}

TEST(ProgressForm, OneItemHasNoPluralInItsTitle) {
    TProgressForm form;
    StepJob job(1, 0, {});
    form.Process(QStringLiteral("Printing Table Number"), 1, job, 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Printing Table Number"));
}

TEST(ProgressForm, AbortStopsBetweenStepsAndTheCurrentStepFinishes) {
    TProgressForm form;
    StepJob job(10, 3, [&] {
        form.AbortButton()->click();
        EXPECT_FALSE(form.AbortButton()->isEnabled());
        EXPECT_TRUE(form.isVisible());  // the window waits for the job
    });
    EXPECT_EQ(form.Process(QStringLiteral("Drawing Event"), 10, job, 10), QDialog::Rejected);
    EXPECT_EQ(job.stepsDone, 3);  // the step that saw the click ran to its end
}

TEST(ProgressForm, ClosingTheWindowAsksTheJobToStop) {
    TProgressForm form;
    StepJob job(10, 2, [&] { form.close(); });
    EXPECT_EQ(form.Process(QStringLiteral("Importing List"), 10, job, 2), QDialog::Rejected);
    EXPECT_EQ(job.stepsDone, 2);
}

TEST(ProgressForm, AFailingJobClosesTheWindowAndRaisesToTheCommand) {
    TProgressForm form;
    // The hook throws at step 2 before that step is counted, so only step 1 is done when the
    // window closes.
    StepJob job(10, 2, [] { throw MyException(QStringLiteral("The draw sheet of event 3 is damaged")); });
    EXPECT_THROW(form.Process(QStringLiteral("Drawing Event"), 10, job, 2), MyException);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(job.stepsDone, 1);
}

// The minimum size equals the maximum size, which equals the shown size, so a resize to double the
// size leaves it unchanged.
TEST(ProgressForm, TheWindowHasAFixedSize) {
    TProgressForm form;
    form.show();
    const QSize shown = form.size();
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.maximumSize(), shown);
    EXPECT_GE(shown.width(), 325);
    EXPECT_LT(shown.width(), 500);
    form.resize(shown * 2);
    EXPECT_EQ(form.size(), shown);
}

// The window's runner keeps the caption it is given and tells how the job
// ended: the steps done of the parts, and whether Abort stopped it.
TEST(WindowJobRunner, TheOutcomeTellsTheStepsDoneAndAnAbort) {
    // Run returns a JobOutcome whose Line is "caption: done of total", or "caption: aborted after
    // done of total" when Abort stopped the job.
    TWindowJobRunner runner(nullptr);
    StepJob whole(4, 0, {});
    JobOutcome outcome = runner.Run(whole, QStringLiteral("Printing Cards"), 4);
    EXPECT_EQ(outcome.Line(), QStringLiteral("Printing Cards: 4 of 4"));

    ProgressReporter* shown = nullptr;
    // Watched records the reporter the runner hands to Execute, so the inner job's hook can reach
    // the window and click Abort. The dynamic_cast to a reference throws std::bad_cast if that
    // reporter is not a TProgressForm.
    class Watched : public Processor {
    public:
        explicit Watched(ProgressReporter*& shown) : shown_(shown) {}
        void Execute(ProgressReporter& progress) override {
            shown_ = &progress;
            job.Execute(progress);
        }
        // The hook runs at step 3, so step 3 finishes and step 4 sees the abort, giving "aborted
        // after 3 of 10".
        StepJob job{10, 3, [this] { dynamic_cast<TProgressForm&>(*shown_).AbortButton()->click(); }};

    private:
        ProgressReporter*& shown_;
    } stopped(shown);
    outcome = runner.Run(stopped, QStringLiteral("Drawing Events"), 10);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(stopped.job.stepsDone, 3);
    EXPECT_EQ(outcome.Line(), QStringLiteral("Drawing Events: aborted after 3 of 10"));
}
