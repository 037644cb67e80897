/*
 * Checks that the tournament log records four things, both in the log file and in the main form's
 * log window: a new tournament's creation, finished list imports, stopped or failed list imports,
 * and a launcher written by Create New. The fixture opens the temporary folder with a TDM, then
 * builds and starts a TMainForm on it. Tests drive the form through its menu actions, with dialog
 * answers set beforehand. The log file is read back raw and each line is matched by the text after
 * its time stamp. The recording sink shows whether any error was reported to the user.
 */
#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/TournamentLog.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/CreateNewDialog.h"
#include "tournament/ui/ImportListsForm.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// gtest finds this overload for QString values, so failed assertions print them as quoted UTF-8
// text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The lines of the folder's log file as they are on disk.
QStringList Log_File_Lines(const QString& folder) {
    QFile file(Log_File_Name(folder));
    // A missing or unreadable log file reads as no lines at all.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte order mark is dropped so the first line starts with its stamp.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Lines end with CRLF, so a file "a\r\nb\r\n" splits into "a", "b" and "", and the trailing
    // empty part is removed below.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Whether line is text behind a time stamp.
bool Stamped(const QString& line, const QString& text) {
    // At least one character must come before the space. With text "X." (size 2), the line must be
    // longer than 3 and end in " X.", so the bare text or " X." alone does not count.
    return line.size() > text.size() + 1 && line.endsWith(QLatin1Char(' ') + text);
}

QString Fixture(const char* name) {
    // The fixture path is joined to the source tree directory at compile time by literal
    // concatenation.
    return QStringLiteral(VANTREL_SOURCE_DIR "/tournament/exchange/tests/data/") + QLatin1String(name);
}

class TournamentLogTest : public ::testing::Test {
protected:
    RecordingMessageSink messages;
    TempFolder folder;
    // Built from folder, which is declared first and so is constructed first.
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TMainForm> form;

    void Open() {
        // The form is destroyed before the data module it was built on, and both go before a new
        // TDM opens the same folder again.
        form.reset();
        dm.reset();
        dm = std::make_unique<TDM>(settings);
        // An empty string from Open_Folder means the folder opened without error.
        ASSERT_EQ(dm->Open_Folder(folder.path(), {}), QString());
        form = std::make_unique<TMainForm>(*dm, settings);
        ASSERT_TRUE(form->Start());
        form->show();
    }
    void SetUp() override { Open(); }

    // Imports the lists through "L&ists" "&Import" with the files given,
    // answering every bad line with `choice`.
    void Import_Lists(const QString& rating, const QString& club, Import_Error_Choice choice) {
        // This answer runs inside trigger() below, while rating and club still refer to this
        // call's arguments; it fills both file fields and returns true.
        form->Set_List_Import_Answer([&](TImportListsForm& dialog) {
            dialog.RatingListEdit()->setText(rating);
            dialog.ClubListEdit()->setText(club);
            return true;
        });
        // Every bad-line prompt gets the same choice, whatever file and line text it is shown.
        form->Set_Import_Error_Answer([choice](const QString&, const QString&) { return choice; });
        form->Action(QStringLiteral("L&ists"), QStringLiteral("&Import"))->trigger();
    }
};

} // namespace

TEST_F(TournamentLogTest, ANewTournamentsLogBeginsWithItsFolderOnce) {
    // The logged line is the creation text followed by a period.
    const QString created = New_Tournament_Log_Text(folder.path()) + QLatin1Char('.');
    EXPECT_EQ(created, QStringLiteral("New tournament created in ") + QDir::toNativeSeparators(folder.path()) +
                           QLatin1Char('.'));
    QStringList lines = Log_File_Lines(folder.path());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(Stamped(lines[0], created)) << lines[0].toStdString();
    EXPECT_TRUE(Stamped(form->LogWindow()->Line(0), created));

    // The next start opens the tournament it finds: nothing more is said.
    Open();
    EXPECT_FALSE(dm->Created_New_Tournament);
    lines = Log_File_Lines(folder.path());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(Stamped(lines[0], created));
}

TEST_F(TournamentLogTest, AListImportEndsWithItsCounts) {
    Import_Lists(Fixture("korvalis_rating_list.csv"), Fixture("club_list.csv"),
                 Import_Error_Choice::Continue_Importing);
    QStringList lines = Log_File_Lines(folder.path());
    // The rating list summary comes first and the club list summary last.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(Stamped(lines[lines.size() - 2], QStringLiteral("Imported 3 rating list entries, 3 lines refused.")))
        << lines[lines.size() - 2].toStdString();
    EXPECT_TRUE(Stamped(lines.last(), QStringLiteral("Imported 2 club list entries, 3 lines refused.")))
        << lines.last().toStdString();
    // The window's last line equals the file's last line, stamp included.
    EXPECT_EQ(form->LogWindow()->Line(form->LogWindow()->Line_Count() - 1), lines.last());

    // Stopped at the club list's first bad line: what came before it stays.
    Import_Lists({}, Fixture("club_list.csv"), Import_Error_Choice::Stop_Importing);
    lines = Log_File_Lines(folder.path());
    EXPECT_TRUE(Stamped(lines.last(), QStringLiteral("Import of the club list stopped: 2 entries imported, 1 line refused.")))
        << lines.last().toStdString();
    EXPECT_EQ(dm->Club.RecordCount(), 2);
    // Stopping by choice is logged but not reported as an error.
    EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TournamentLogTest, AFailedListImportSaysSo) {
    TempFolder files;
    // The first line is not the club list header, so the import fails before any entry is read.
    files.write(QStringLiteral("ClubList.csv"), "Not,A,Club,List\r\nPong Club,7\r\n");
    const int before = Log_File_Lines(folder.path()).size();
    Import_Lists({}, files.file(QStringLiteral("ClubList.csv")), Import_Error_Choice::Continue_Importing);
    ASSERT_EQ(messages.Errors(),
              QStringList{QStringLiteral("First line in file is not the header line from a Korvalis club list.")});
    const QStringList lines = Log_File_Lines(folder.path());
    // Exactly one line is added: the failure itself.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_TRUE(Stamped(lines.last(), QStringLiteral("Import of the club list failed."))) << lines.last().toStdString();
}

TEST_F(TournamentLogTest, CreateNewLogsWhereTheLauncherWasWritten) {
    TempFolder desktop, root;
    // Both setters send the launcher into the temporary desktop folder instead of a real one.
    form->Set_Program_File(QStringLiteral("/opt/vantrel/bin/vantrel"));
    form->Set_Launcher_Folder(desktop.path());
    QAction* createNew = form->Action(QStringLiteral("&Tournament"), QStringLiteral("&Create New"));
    ASSERT_NE(createNew, nullptr);
    // Answers the modal dialog once it is up: OK with both fields, or Cancel.
    const auto answer = [&](bool ok) {
        // The zero timer fires once trigger() has opened the modal dialog and its event loop runs,
        // so the dialog is there to be filled and answered.
        QTimer::singleShot(0, [&, ok] {
            auto* dialog = qobject_cast<TCreateNewDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->FolderEdit()->setText(root.file(QStringLiteral("Spring")));
            dialog->CaptionEdit()->setText(QStringLiteral("Spring Open"));
            if (ok)
                dialog->OkButton()->click();
            else
                dialog->reject();
        });
    };
    const int before = Log_File_Lines(folder.path()).size();
    // The answer must be queued before trigger(), which blocks until the modal dialog closes.
    answer(false);
    createNew->trigger();
    EXPECT_EQ(Log_File_Lines(folder.path()).size(), before);  // cancelled: nothing made, nothing said

    answer(true);
    createNew->trigger();
    // The launcher file is named after the caption typed into the dialog.
    const QString launcher = desktop.file(QStringLiteral("Spring Open.desktop"));
    ASSERT_TRUE(QFile::exists(launcher));
    const QStringList lines = Log_File_Lines(folder.path());
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_TRUE(Stamped(lines.last(), QStringLiteral("Launcher for a new tournament in ") +
                                          QDir::toNativeSeparators(root.file(QStringLiteral("Spring"))) +
                                          QStringLiteral(" written to ") + QDir::toNativeSeparators(launcher) +
                                          QLatin1Char('.')))
        << lines.last().toStdString();
    EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
}
