/*
 * Checks LogInfo, which writes each line to TournamentLog.txt in a folder and also shows it in a
 * MemoryLogView. Each test gets a fresh fixture with a temporary folder. Open sets the log up as a
 * new program start would, and File reads back the raw bytes so the tests can compare exact line
 * ends and the leading mark. The tests cover the period rule, blank-line skipping, reopening an
 * existing file, undecodable bytes, multi-line writes, time stamps, read-only and unreadable
 * files, and a write that fails partway. Reported errors are read from the fixture's
 * RecordingMessageSink.
 */
#include "Common/Core/DateTimeWords.h"
#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/TournamentLog.h"
#include "testing/TempFolder.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Bytes that every log file starts with; expected file contents are built by prefixing them.
const QByteArray Bom("\xEF\xBB\xBF");

class TournamentLog : public testing::Test {
protected:
    // Opens the log of the folder afresh, as a new start of the program does.
    void Open() {
        // The old log goes first because it holds a reference to the old view; replacing the view
        // while that log still lived would leave the reference dangling.
        log_.reset();
        view_ = std::make_unique<MemoryLogView>();
        log_ = std::make_unique<LogInfo>(*view_);
        bool OK = true;
        // SetUp clears OK on failure. ASSERT_TRUE returns only from Open, so the failure is
        // recorded but the caller carries on.
        log_->SetUp(folder_.path(), OK);
        ASSERT_TRUE(OK);
    }
    // Returns the file's raw bytes, mark and carriage returns included.
    QByteArray File() const { return folder_.read(QStringLiteral("TournamentLog.txt")); }

    TempFolder folder_;
    RecordingMessageSink sink_;
    std::unique_ptr<MemoryLogView> view_;
    std::unique_ptr<LogInfo> log_;
};

} // namespace

TEST_F(TournamentLog, LinesFollowThePeriodRuleInFileAndView) {
    Open();
    log_->WriteString(QStringLiteral("Drew Open Singles"));
    log_->WriteString(QStringLiteral("Late entries:"));
    log_->WriteString(QStringLiteral("Printed 4 cards."));
    log_->WriteString(QString());
    // With the third argument true no period is added, although the line ends in neither a period
    // nor a colon.
    log_->WriteString(QStringLiteral("=== Day 2 ==="), false, true);
    EXPECT_EQ(File(),
              Bom + "Drew Open Singles.\r\nLate entries:\r\nPrinted 4 cards.\r\n\r\n=== Day 2 ===\r\n");
    EXPECT_EQ(view_->Lines(),
              QStringList({"Drew Open Singles.", "Late entries:", "Printed 4 cards.", "", "=== Day 2 ==="}));
    // The view scrolls to the last of the five lines, which is index 4.
    EXPECT_EQ(view_->Scrolled_To(), 4);
    // Extent is the length of the longest line: 18 characters here, against 16 for the third line
    // and 13 for the last.
    EXPECT_EQ(view_->Extent(), QStringLiteral("Drew Open Singles.").size());
    EXPECT_TRUE(sink_.Empty());
}

// The second argument asks for a blank line before the text. At the start of the file there is
// nothing to separate, and after SkipLine no second blank is added.
TEST_F(TournamentLog, SkipLineNeverDoublesABlankLine) {
    Open();
    log_->WriteString(QStringLiteral("First"), true); // nothing to skip from
    log_->WriteString(QStringLiteral("Second"), true);
    log_->SkipLine();
    log_->WriteString(QStringLiteral("Third"), true);
    log_->WriteString(QStringLiteral("Fourth"), true);
    EXPECT_EQ(File(), Bom + "First.\r\n\r\nSecond.\r\n\r\nThird.\r\n\r\nFourth.\r\n");
}

// Reopening loads the file's lines into the new view and scrolls to the top, index 0; new writes
// append after them, and the leading mark stays single.
TEST_F(TournamentLog, ReopeningShowsTheOldLinesAndAppendsWithoutASecondMark) {
    Open();
    log_->WriteString(QStringLiteral("Day one"));
    Open();
    EXPECT_EQ(view_->Lines(), QStringList({"Day one."}));
    EXPECT_EQ(view_->Scrolled_To(), 0);
    log_->WriteString(QStringLiteral("Day two"), true);
    EXPECT_EQ(File(), Bom + "Day one.\r\n\r\nDay two.\r\n");
    EXPECT_EQ(view_->Lines(), QStringList({"Day one.", "", "Day two."}));
}

TEST_F(TournamentLog, BadBytesAreShownReplacedAndKeptInTheFile) {
    const QByteArray old = Bom + "Result 11-9\r\nCaf\xE9 \xFF\xFE entry\r\nLast line without end";
    folder_.write(QStringLiteral("TournamentLog.txt"), old);
    Open();
    // One replacement character appears per undecodable byte, so the two adjacent bad bytes show
    // as two.
    EXPECT_EQ(view_->Lines(),
              QStringList({QStringLiteral("Result 11-9"), QStringLiteral("Caf\uFFFD \uFFFD\uFFFD entry"),
                           QStringLiteral("Last line without end")}));
    log_->WriteString(QStringLiteral("Next"));
    // The old bytes stay; the unfinished last line gets its line end first.
    EXPECT_EQ(File(), old + "\r\nNext.\r\n");
    EXPECT_TRUE(sink_.Empty());
}

// Embedded \n or \r\n splits one write into separate lines; only the last one gets the period, and
// in the file each line ends in \r\n.
TEST_F(TournamentLog, SeveralLinesInOneWriteStaySeparateLines) {
    Open();
    log_->WriteString(QStringLiteral("Scratched:\nSmith, Ann\r\nJones, Bob"));
    EXPECT_EQ(view_->Lines(), QStringList({"Scratched:", "Smith, Ann", "Jones, Bob."}));
    EXPECT_EQ(File(), Bom + "Scratched:\r\nSmith, Ann\r\nJones, Bob.\r\n");
}

TEST_F(TournamentLog, TimeStampedLines) {
    // The US English locale fixes the stamp format; it is restored before the checks run.
    Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    Open();
    const QDateTime saturday(QDate(2024, 3, 9), QTime(14, 15));
    // The second argument true gives the short weekday stamp, and false gives the full date. The
    // third argument puts a blank line before the second entry.
    log_->Write_Time_Stamped(QStringLiteral("Called match 12"), true, false, saturday);
    log_->Write_Time_Stamped(QStringLiteral("Entered result"), false, true, saturday);
    Set_User_Locale(QLocale::system());
    EXPECT_EQ(view_->Lines(),
              QStringList({"Sat. 2:15 pm. Called match 12.", "", "3/9/2024 2:15 pm. Entered result."}));
}

TEST_F(TournamentLog, ReadOnlyLogFileMessage) {
    const QString name = folder_.file(QStringLiteral("TournamentLog.txt"));
    // The message stays empty while the file is missing or writable, and names the file once only
    // read permissions remain.
    EXPECT_EQ(Log_File_Read_Only_Message(folder_.path()), QString()); // no file yet
    folder_.write(QStringLiteral("TournamentLog.txt"), Bom);
    EXPECT_EQ(Log_File_Read_Only_Message(folder_.path()), QString());
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_EQ(Log_File_Read_Only_Message(folder_.path()),
              QStringLiteral("Log file ") + name + " is read-only");
}

TEST_F(TournamentLog, UnreadableLogClearsOK) {
    // A directory in the log file's place makes SetUp fail. This test builds its own view and log
    // because Open would assert on OK.
    QDir(folder_.path()).mkdir(QStringLiteral("TournamentLog.txt"));
    MemoryLogView view;
    LogInfo log(view);
    bool OK = true;
    log.SetUp(folder_.path(), OK);
    EXPECT_FALSE(OK);
    EXPECT_FALSE(log.IsOpen());
    ASSERT_EQ(sink_.Errors().size(), 1);
    EXPECT_EQ(sink_.Errors()[0], log.FileName() + QStringLiteral(" is not a regular file."));
    // Lines still reach the view.
    log.WriteString(QStringLiteral("Kept on screen"));
    EXPECT_EQ(view.Lines(), QStringList({"Kept on screen."}));
}

// Runs in a death-test child. Ignoring SIGXFSZ makes an oversized write fail with an error instead
// of killing the process. The child exits 0 only if exactly one error was reported and all 50
// lines reached the view, and stderr must carry the expected message.
TEST_F(TournamentLog, AFailedWriteIsReportedOnceAndTheLogGoesOn) {
    // In a child process the file size limit makes the disk "full".
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            Open();
            rlimit limit;
            limit.rlim_cur = limit.rlim_max = 200;
            setrlimit(RLIMIT_FSIZE, &limit);
            for (int i = 0; i < 50; ++i)
                log_->WriteString(QStringLiteral("Result of match %1 entered").arg(i));
            const QStringList errors = sink_.Errors();
            std::fprintf(stderr, "%s\n", qPrintable(errors.join('|')));
            ::_exit(errors.size() == 1 && view_->Line_Count() == 50 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "Cannot write file .*TournamentLog.txt: File too large\\.");
}
