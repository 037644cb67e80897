/*
 * Checks how CountJobRunner reports a Processor's progress on a text stream. A small Steps job
 * reports a fixed number of increments. Shown runs it through the runner into a string and can
 * hand back the JobOutcome. The tests compare the written text for terminal and non-terminal
 * output, and check the line an outcome formats.
 */
#include "cli/CliJobRunner.h"

#include <gtest/gtest.h>

namespace {

// A job of `parts` steps, each reported.
class Steps final : public Processor {
public:
    explicit Steps(int parts) : parts_(parts) {}
    // Calls Start with the part count, one Increment per part and then Set_Progress_To_Finished,
    // so the runner sees every count from 0 up to parts.
    void Execute(ProgressReporter& progress) override {
        progress.Start(parts_);
        for (int i = 0; i < parts_; ++i)
            progress.Increment();
        progress.Set_Progress_To_Finished();
    }

private:
    int parts_;
};

// The text is complete only after the flush, since QTextStream buffers its writes; outcome is
// optional, so callers checking only the text pass nothing.
QString Shown(int parts, bool terminal, JobOutcome* outcome = nullptr) {
    QString text;
    QTextStream err(&text);
    CountJobRunner runner(err, terminal);
    Steps job(parts);
    const JobOutcome ended = runner.Run(job, QStringLiteral("Printing Cards"), parts);
    if (outcome)
        *outcome = ended;
    err.flush();
    return text;
}

} // namespace

// A script's error stream gets a line at each quarter of the job and one at
// its end, and nothing for a job of one part.
TEST(CountJobRunner, ElsewhereThanOnATerminalAJobWritesAFewLines) {
    struct Case {
        int parts;
        const char* shown;
    };
    // Worked example: 40 parts give lines at 10, 20, 30 and 40, one per quarter. Jobs of 0 and 1
    // parts write nothing, and 2 parts write both counts.
    for (const Case& c : {Case{0, ""}, Case{1, ""},
                          Case{2, "Printing Cards: 1 of 2\nPrinting Cards: 2 of 2\n"},
                          Case{40, "Printing Cards: 10 of 40\nPrinting Cards: 20 of 40\nPrinting Cards: 30 of 40\n"
                                   "Printing Cards: 40 of 40\n"},
                          Case{1000, "Printing Cards: 250 of 1000\nPrinting Cards: 500 of 1000\n"
                                     "Printing Cards: 750 of 1000\nPrinting Cards: 1000 of 1000\n"}})
        EXPECT_EQ(Shown(c.parts, false), QString::fromLatin1(c.shown)) << c.parts;
    JobOutcome outcome;
    Shown(40, false, &outcome);
    EXPECT_FALSE(outcome.aborted);
    EXPECT_EQ(outcome.done, 40);
    EXPECT_EQ(outcome.total, 40);
}

// On a terminal one line is rewritten, and ended with the final count.
TEST(CountJobRunner, OnATerminalOneLineIsRewrittenAsTheJobGoes) {
    // Each update starts with a carriage return so it overwrites the same line, and only the final
    // count ends with a newline, hence exactly one '\n'.
    const QString shown = Shown(3, true);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("\rPrinting Cards: 0 of 3"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\rPrinting Cards: 3 of 3\n"))) << shown.toStdString();
    EXPECT_EQ(shown.count(u'\n'), 1);
    EXPECT_EQ(Shown(1, true), QString());
}

// Line gives "aborted after done of total" when aborted is set, and "done of total" otherwise.
TEST(CountJobRunner, TheOutcomeLineSaysWhereAnAbortedJobStopped) {
    EXPECT_EQ((JobOutcome{QStringLiteral("Drawing Events"), true, 12, 40}).Line(),
              QStringLiteral("Drawing Events: aborted after 12 of 40"));
    EXPECT_EQ((JobOutcome{QStringLiteral("Drawing Events"), false, 40, 40}).Line(),
              QStringLiteral("Drawing Events: 40 of 40"));
}
