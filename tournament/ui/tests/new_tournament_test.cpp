#include "tournament/ui/NewTournament.h"
#include "testing/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace NewTournament;

TEST(NewTournament, FolderMustBeCreatableAndEmptyOfATournament) {
    TempFolder root;
    QString expanded;
    EXPECT_EQ(Validate_Folder(root.file(QStringLiteral("spring/open")), expanded), QString());
    EXPECT_EQ(expanded, root.file(QStringLiteral("spring/open")));
    EXPECT_TRUE(QFileInfo(expanded).isDir());

    for (const char* file : {"TournamentLog.txt", "Vantrel.db"}) {
        TempFolder old;
        old.write(QString::fromLatin1(file), "x");
        EXPECT_EQ(Validate_Folder(old.path(), expanded), QStringLiteral("Please choose a database folder that is empty"))
            << file;
    }
    root.write(QStringLiteral("plain"), "x");
    EXPECT_EQ(Validate_Folder(root.file(QStringLiteral("plain/below")), expanded),
              QStringLiteral("Please choose a database folder that exists or one that I can create"));
}

TEST(NewTournament, CaptionMustBeAValidFileName) {
    EXPECT_EQ(Validate_Caption(QStringLiteral("Spring Open 2026")), QString());
    for (const char* bad : {"Spring Open.", "CON", "con.txt", "a/b", "What?", "Trailing "})
        EXPECT_TRUE(Validate_Caption(QString::fromLatin1(bad)).startsWith(
            QStringLiteral("Icon caption cannot end in a period or a space, be a Windows device name (i.e., AUX, ")))
            << bad;
    EXPECT_TRUE(Validate_Caption(QStringLiteral("CON")).endsWith(
        QStringLiteral("PRN), or use the following characters: < > : \" / \\ | * ?")));
}

TEST(NewTournament, LauncherStartsTheProgramInTheFolder) {
    TempFolder desktop;
    const QString folder = QStringLiteral("/data/Open \"2026\" $HOME 100%");
    ASSERT_EQ(Create_Launcher(QStringLiteral("Spring Open"), QStringLiteral("/opt/vantrel/bin/vantrel"), folder,
                              desktop.path()),
              QString());
    const QString text = QString::fromUtf8(desktop.read(QStringLiteral("Spring Open.desktop")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nName=Spring Open\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "\nExec=\"/opt/vantrel/bin/vantrel\" \"/data/Open \\\\\"2026\\\\\" \\\\$HOME 100%%\"\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nPath=/data/Open \"2026\" $HOME 100%\n")));
    EXPECT_TRUE(QFile::permissions(desktop.file(QStringLiteral("Spring Open.desktop"))) & QFile::ExeOwner);
}

#include "Common/Core/RecordingMessageSink.h"
#include "tournament/ui/CreateNewDialog.h"

#include <QLineEdit>
#include <QPushButton>

TEST(CreateNewDialog, OkOnlyWithBothFieldsAndChecksBeforeMakingTheLauncher) {
    RecordingMessageSink messages;
    TempFolder desktop, root;
    TCreateNewDialog dialog(QStringLiteral("/opt/vantrel/bin/vantrel"), desktop.path());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.FolderEdit()->setText(root.file(QStringLiteral("new")));
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.CaptionEdit()->setText(QStringLiteral("CON"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());

    dialog.OkButton()->click();
    ASSERT_EQ(messages.Errors().size(), 1);
    EXPECT_TRUE(messages.Errors()[0].startsWith(QStringLiteral("Icon caption cannot end in a period")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.CaptionEdit()->setText(QStringLiteral("Spring Open"));
    dialog.OkButton()->click();
    EXPECT_EQ(messages.Errors().size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(desktop.file(QStringLiteral("Spring Open.desktop"))));
}

#include "tournament/ui/ExceptionForm.h"

#include <QPlainTextEdit>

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
