/*
 * Tests the helpers that start a new tournament, and the dialogs built on them. Validate_Folder,
 * Validate_Caption, Create_Launcher and Launcher_Icon are called directly on temporary folders; an
 * empty returned string means accepted. TCreateNewDialog is then driven with a recording message
 * sink and a settings file in a temporary folder. A scripted FileDialogs answer stands in for the
 * browse dialog, so tests can check that nothing is made on disk until OK passes every check. A
 * last test toggles the details of the exception form.
 */
#include "tournament/ui/NewTournament.h"
#include "testing/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace NewTournament;

// With Create_Folder::No, the check only validates and fills expanded; with Yes, it also makes the
// missing folders. Refused folders: one that already holds a log or database file, a path that is
// or lies below a plain file, and blank text.
TEST(NewTournament, FolderMustBeCreatableAndEmptyOfATournament) {
    TempFolder root;
    QString expanded;
    // Checking alone creates nothing; only the creating check does.
    EXPECT_EQ(Validate_Folder(root.file(QStringLiteral("spring/open")), expanded, Create_Folder::No), QString());
    // For a plain absolute path, the expanded form is expected to equal the text as given.
    EXPECT_EQ(expanded, root.file(QStringLiteral("spring/open")));
    // The No check must not have created even the parent folder.
    EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("spring"))));
    EXPECT_EQ(Validate_Folder(root.file(QStringLiteral("spring/open")), expanded, Create_Folder::Yes), QString());
    EXPECT_TRUE(QFileInfo(expanded).isDir());

    for (const Create_Folder create : {Create_Folder::No, Create_Folder::Yes}) {
        for (const char* file : {"TournamentLog.txt", "Vantrel.db"}) {
            // Each file name gets its own temporary folder, so one of the two files alone is
            // enough to refuse the folder.
            TempFolder old;
            old.write(QString::fromLatin1(file), "x");
            EXPECT_EQ(Validate_Folder(old.path(), expanded, create),
                      QStringLiteral("Please choose a database folder that is empty"))
                << file;
        }
        // A plain file can neither be a folder nor contain one, so both the file itself and a path
        // below it are refused.
        root.write(QStringLiteral("plain"), "x");
        for (const char* bad : {"plain/below", "plain"})
            EXPECT_EQ(Validate_Folder(root.file(QString::fromLatin1(bad)), expanded, create),
                      QStringLiteral("Please choose a database folder that exists or one that I can create"))
                << bad;
        // Text of only spaces gets the same message as a folder that cannot be created.
        EXPECT_EQ(Validate_Folder(QStringLiteral("  "), expanded, create),
                  QStringLiteral("Please choose a database folder that exists or one that I can create"));
    }
}

// Every bad caption gets one long message; its start and end are checked separately.
TEST(NewTournament, CaptionMustBeAValidFileName) {
    EXPECT_EQ(Validate_Caption(QStringLiteral("Spring Open 2026")), QString());
    // These cover a trailing period, a device name, a device name with an extension and in lower
    // case, a slash, a question mark, and a trailing space.
    for (const char* bad : {"Spring Open.", "CON", "con.txt", "a/b", "What?", "Trailing "})
        EXPECT_TRUE(Validate_Caption(QString::fromLatin1(bad)).startsWith(
            QStringLiteral("Icon caption cannot end in a period or a space, be a Windows device name (i.e., AUX, ")))
            << bad;
    EXPECT_TRUE(Validate_Caption(QStringLiteral("CON")).endsWith(
        QStringLiteral("PRN), or use the following characters: < > : \" / \\ | * ?")));
}

TEST(NewTournament, LauncherStartsTheProgramInTheFolder) {
    TempFolder desktop;
    // The folder deliberately contains double quotes, a dollar sign and a percent sign, to
    // exercise launcher quoting.
    const QString folder = QStringLiteral("/data/Open \"2026\" $HOME 100%");
    ASSERT_EQ(Create_Launcher(QStringLiteral("Spring Open"), QStringLiteral("/opt/vantrel/bin/vantrel"), folder,
                              desktop.path()),
              QString());
    const QString text = QString::fromUtf8(desktop.read(QStringLiteral("Spring Open.desktop")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nName=Spring Open\n")));
    // In Exec the folder is quoted. Under the desktop entry rules, each quote and the dollar sign
    // get one backslash for the quoted argument, and then that backslash is doubled for the value,
    // giving \\" and \\$. The percent sign becomes %%.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "\nExec=\"/opt/vantrel/bin/vantrel\" \"/data/Open \\\\\"2026\\\\\" \\\\$HOME 100%%\"\n")));
    // Path carries the folder as raw text, with no escaping.
    EXPECT_TRUE(text.contains(QStringLiteral("\nPath=/data/Open \"2026\" $HOME 100%\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=vantrel\n")));  // not installed: the theme's icon
    // The launcher file is also expected to be executable by its owner.
    EXPECT_TRUE(QFile::permissions(desktop.file(QStringLiteral("Spring Open.desktop"))) & QFile::ExeOwner);
}

TEST(NewTournament, LauncherShowsTheIconInstalledBesideTheProgram) {
    TempFolder prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("share/icons/hicolor/256x256/apps")));
    prefix.write(QStringLiteral("bin/vantrel"), "");
    const QString program = prefix.file(QStringLiteral("bin/vantrel"));
    // Without an installed png, the icon is the theme name. Once the 256x256 png exists,
    // Launcher_Icon returns its full path.
    EXPECT_EQ(Launcher_Icon(program), QStringLiteral("vantrel"));
    prefix.write(QStringLiteral("share/icons/hicolor/256x256/apps/vantrel.png"), "png");
    EXPECT_EQ(Launcher_Icon(program), prefix.file(QStringLiteral("share/icons/hicolor/256x256/apps/vantrel.png")));
    TempFolder desktop;
    ASSERT_EQ(Create_Launcher(QStringLiteral("Spring Open"), program, prefix.path(), desktop.path()), QString());
    EXPECT_TRUE(QString::fromUtf8(desktop.read(QStringLiteral("Spring Open.desktop")))
                    .contains(QStringLiteral("\nIcon=") + prefix.file(QStringLiteral("share/icons/hicolor/256x256/apps/vantrel.png")) +
                              QStringLiteral("\n")));
}

#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/ui/CreateNewDialog.h"
#include "tournament/ui/FileDialogs.h"
#include "FocusWalk.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// OK is enabled only when both fields have text. Pressing OK checks the caption before creating
// anything, so the refused "CON" leaves no folder; a valid caption then makes both the launcher
// and the folder.
TEST(CreateNewDialog, OkOnlyWithBothFieldsAndChecksBeforeMakingTheLauncher) {
    RecordingMessageSink messages;
    TempFolder desktop, root;
    TIM settings(desktop.file(QStringLiteral("settings.ini")));
    // The arguments are the program path, the desktop folder, no parent widget, and a settings
    // file inside a temporary folder, so remembered folders stay out of real settings.
    TCreateNewDialog dialog(QStringLiteral("/opt/vantrel/bin/vantrel"), desktop.path(), nullptr, &settings);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.FolderEdit()->setText(root.file(QStringLiteral("new")));
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.CaptionEdit()->setText(QStringLiteral("CON"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());

    dialog.OkButton()->click();
    ASSERT_EQ(messages.Errors().size(), 1);
    EXPECT_TRUE(messages.Errors()[0].startsWith(QStringLiteral("Icon caption cannot end in a period")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("new"))));  // refused: nothing made

    dialog.CaptionEdit()->setText(QStringLiteral("Spring Open"));
    dialog.OkButton()->click();
    // The count stays at one: the earlier refusal, with nothing added by the successful OK.
    EXPECT_EQ(messages.Errors().size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(desktop.file(QStringLiteral("Spring Open.desktop"))));
    EXPECT_TRUE(QFileInfo(root.file(QStringLiteral("new"))).isDir());
}


TEST(CreateNewDialog, TabFollowsTheFieldsTopToBottom) {
    TempFolder desktop, root;
    TIM settings(desktop.file(QStringLiteral("settings.ini")));
    TCreateNewDialog dialog(QStringLiteral("/opt/vantrel/bin/vantrel"), desktop.path(), nullptr, &settings);
    dialog.FolderEdit()->setText(root.file(QStringLiteral("new")));
    dialog.CaptionEdit()->setText(QStringLiteral("Spring Open"));
    ASSERT_TRUE(Show_Active(dialog));
    const QList<QWidget*> walk = Tab_Walk(dialog.FolderEdit());
    // Exactly five stops are expected: folder, Browse, caption, OK and Cancel.
    ASSERT_EQ(walk.size(), 5);
    EXPECT_EQ(walk[0], dialog.FolderEdit());
    EXPECT_EQ(walk[1], dialog.BrowseButton());
    EXPECT_EQ(walk[2], dialog.CaptionEdit());
    EXPECT_EQ(walk[3], dialog.OkButton());
    // OK and Cancel share a QDialogButtonBox, so Cancel is reached through OK's parent.
    const auto* buttons = qobject_cast<QDialogButtonBox*>(dialog.OkButton()->parentWidget());
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(walk[4], buttons->button(QDialogButtonBox::Cancel));
}

TEST(CreateNewDialog, NothingIsCreatedUntilOk) {
    RecordingMessageSink messages;
    TempFolder desktop, root, elsewhere;
    TIM settings(desktop.file(QStringLiteral("settings.ini")));
    // The default folder is where the first browse is expected to start, because no folder has
    // been remembered yet.
    FileDialogs::Set_Default_Folder(root.path());
    QList<FileDialogs::Request> asked;
    QString answer;  // cancelled first
    // Replaces the browse dialog. Each request is recorded, and the current answer is returned,
    // with an empty answer meaning cancelled.
    FileDialogs::Scoped_Answer answering([&](const FileDialogs::Request& request) {
        asked << request;
        return answer;
    });
    const QString wanted = root.file(QStringLiteral("autumn/open"));
    {
        TCreateNewDialog dialog(QStringLiteral("/opt/vantrel/bin/vantrel"), desktop.path(), nullptr, &settings);
        ASSERT_TRUE(Show_Active(dialog));
        dialog.FolderEdit()->setFocus();
        QTest::keyClicks(dialog.FolderEdit(), wanted);
        // Leaving the field checks it; browsing and cancelling the browse
        // dialog, then cancelling the dialog, leave the disk as it was.
        QTest::keyClick(dialog.FolderEdit(), Qt::Key_Tab);
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
        dialog.reject();
        EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("autumn"))));
    // Only the Browse click asked for a folder; typing and tabbing asked nothing.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, QStringLiteral("Database Folder"));
    EXPECT_TRUE(asked[0].folder);
    EXPECT_EQ(asked[0].startFolder, root.path());  // nothing stored yet: the tournament folder

    // A folder chosen by browsing is remembered for the next time.
    answer = elsewhere.path();
    TCreateNewDialog dialog(QStringLiteral("/opt/vantrel/bin/vantrel"), desktop.path(), nullptr, &settings);
    dialog.BrowseButton()->click();
    EXPECT_EQ(dialog.FolderEdit()->text(), elsewhere.path());
    dialog.FolderEdit()->setText(wanted);
    // The edit holds wanted, yet the browse is expected to start in the remembered folder; this is
    // the third request in all.
    dialog.BrowseButton()->click();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[2].startFolder, elsewhere.path());
    dialog.FolderEdit()->setText(wanted);
    dialog.CaptionEdit()->setText(QStringLiteral("Autumn Open"));
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo(wanted).isDir());
    // Clears the default so later tests do not start in this test's deleted temporary folder.
    FileDialogs::Set_Default_Folder({});
}

// Tabbing out of a folder that already holds a log file reports the empty-folder error. Editing
// the field again and then pressing Cancel reports nothing and closes the dialog as rejected.
TEST(CreateNewDialog, LeavingTheFolderChecksItButCancelDoesNot) {
    RecordingMessageSink messages;
    TempFolder desktop, old;
    old.write(QStringLiteral("TournamentLog.txt"), "x");
    TIM settings(desktop.file(QStringLiteral("settings.ini")));
    TCreateNewDialog dialog(QStringLiteral("/opt/vantrel/bin/vantrel"), desktop.path(), nullptr, &settings);
    ASSERT_TRUE(Show_Active(dialog));
    dialog.FolderEdit()->setFocus();
    dialog.FolderEdit()->setText(old.path());
    QTest::keyClick(dialog.FolderEdit(), Qt::Key_Tab);
    // The sink receives Validate_Folder's text with a full stop added.
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("Please choose a database folder that is empty.")});

    messages.Clear();
    dialog.FolderEdit()->setFocus();
    // The trailing slash changes the text, so the field counts as edited and would be checked
    // again on leaving it.
    dialog.FolderEdit()->setText(old.path() + QLatin1Char('/'));  // edited again: checked again when left
    const auto* buttons = qobject_cast<QDialogButtonBox*>(dialog.OkButton()->parentWidget());
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

#include "tournament/ui/ExceptionForm.h"

#include <QPlainTextEdit>

// After show the details are hidden, and each click on the button toggles them and switches the
// button text between "Show" and "Hide". The ampersand marks the mnemonic letter.
TEST(ExceptionForm, DetailsShowAndHide) {
    TExceptionForm form(QStringLiteral("The following unexpected error occurred:\r\n\r\nBoom."),
                        QStringLiteral("Exception Report 2026-12-13 16:00:00"));
    form.show();
    EXPECT_FALSE(form.DetailsText()->isVisible());
    form.DetailsButton()->click();
    EXPECT_TRUE(form.DetailsText()->isVisible());
    EXPECT_EQ(form.DetailsButton()->text(), QStringLiteral("Hide &Details"));
    form.DetailsButton()->click();
    EXPECT_EQ(form.DetailsButton()->text(), QStringLiteral("Show &Details"));
}
