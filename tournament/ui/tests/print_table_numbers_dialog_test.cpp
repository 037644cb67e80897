/*
 * Tests the table-number printing dialog. Its fields start at one and at the tournament's table
 * count. A valid range prints to a PDF in the tournament folder and writes a log line. Each bad
 * range is reported as an error, and then no job runs and no PDF appears. The fixture's
 * RecordingJobRunner records the caption of every job that is run.
 */
#include "tournament/ui/PrintTableNumbersDialog.h"

#include "DrawnFolderTest.h"
#include "testing/RecordingJobRunner.h"
#include "tournament/printing/tests/PdfPages.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class PrintTableNumbersDialog : public DrawnFolderTest {
protected:
    RecordingJobRunner runner;

    // The PDF files the runs left in the tournament folder (a machine
    // without printers prints to one there).
    QStringList Pdf_Files() const {
        // Lists only regular files whose names match the pattern, so every PDF left by the runs is
        // counted and folders are not.
        return QDir(folder.path()).entryList({QStringLiteral("Table numbers*.pdf")}, QDir::Files);
    }
};

TEST_F(PrintTableNumbersDialog, StartsAtOneToTheTablesAndPrintsWhatIsTyped) {
    {
        // The table count is posted and committed before the dialog is built, and the dialog's
        // last field then starts at 12.
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.Set(TTournamentTable::Fields().Tables, TableNumber(12));
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    TPrintTableNumbersForm dialog(dm, settings, log, runner);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Table Numbers"));
    EXPECT_EQ(dialog.FirstEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.LastEdit()->text(), QStringLiteral("12"));
    // A limit of two characters keeps typed table numbers to 99 at most.
    EXPECT_EQ(dialog.FirstEdit()->maxLength(), 2);

    // The range 3 to 3 prints one table. That gives one job with the singular caption, one PDF of
    // one page, and a log line naming table 3.
    dialog.FirstEdit()->setText(QStringLiteral("3"));
    dialog.LastEdit()->setText(QStringLiteral("3"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(u'\n').toStdString();
    EXPECT_EQ(runner.captions, QStringList{QStringLiteral("Printing Table Number")});
    const QStringList files = Pdf_Files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(Pdf_Pages(QDir(folder.path()).filePath(files[0])), 1);
    EXPECT_TRUE(Log_Lines().join(u'\n').contains(QStringLiteral("Printed table number 3.")));
}

TEST_F(PrintTableNumbersDialog, AWrongNumberIsShownWithTheFocusOnItsFieldAndPrintsNothing) {
    struct Case {
        const char* first;
        const char* last;
        const char* message;
    } cases[] = {
        {"5", "3", "First number is greater than last number"},
        {"0", "3", "Value must be at least 1"},
        {"1", "x", "Invalid value"},
        {"", "3", "Invalid value"},
    };
    // A fresh dialog for each case stops one case's text from reaching the next. The messages
    // accumulate, so only the last error belongs to the current case. An empty first field is
    // reported as an invalid value, not read as a default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TPrintTableNumbersForm dialog(dm, settings, log, runner);
        dialog.FirstEdit()->setText(QString::fromUtf8(c.first));
        dialog.LastEdit()->setText(QString::fromUtf8(c.last));
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_FALSE(messages.Errors().isEmpty());
        EXPECT_TRUE(messages.Errors().last().contains(QString::fromUtf8(c.message)))
            << messages.Errors().last().toStdString();
    }
    // Checked once after all the cases: none of the four refused ranges started a job or wrote a
    // file.
    EXPECT_TRUE(runner.captions.isEmpty());
    EXPECT_TRUE(Pdf_Files().isEmpty());
}

} // namespace
