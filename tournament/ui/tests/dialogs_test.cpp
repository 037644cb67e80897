/*
 * Tests three UI pieces. The statistics dialog's two grids carry their column and row headings,
 * and the top-left cell names each grid. The list-import form has a set tab order and remembers,
 * per list, the folder it was last browsed from. A remembered file-dialog folder that is gone
 * falls back to the tournament folder. The import tests share a fixture that opens a database in a
 * temporary folder, sets a director ID and password, and adds one club. File dialogs are answered
 * by a scoped callback that records each request and returns a path, so titles and start folders
 * can be checked in order.
 */
#include "Common/Core/RecordingMessageSink.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/FileDialogs.h"
#include "tournament/ui/ImportListsForm.h"
#include "tournament/ui/StatisticsDialog.h"
#include "testing/TempFolder.h"
#include "FocusWalk.h"
#include "TestLists.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(StatisticsDialog, EachGridShowsItsHeadingInTheTopLeftCell) {
    TournamentStatistics statistics;
    // Three values for the first row. The checks below find the first value, 2, in column 1 and
    // the third value, 3, in column 3. So value i lands in column i + 1, beside the row heading in
    // column 0.
    statistics.Events = {2, 1, 3};
    TStatisticsDialog dialog(statistics);
    dialog.show();
    struct Expected {
        QTableWidget* grid;
        QStringList columns;
        QStringList rows;
    };
    // Both grids go through the same checks. The column count must match exactly. Row headings sit
    // in column 0 of each data row rather than in a vertical header. Column 0 must have a nonzero
    // width so those headings can be seen.
    for (const Expected& e : {Expected{dialog.CountGrid(), Count_Column_Headers(), Count_Row_Headers()},
                              Expected{dialog.MoneyGrid(), Money_Column_Headers(), Money_Row_Headers()}}) {
        ASSERT_EQ(e.grid->columnCount(), e.columns.size());
        for (int c = 0; c < e.columns.size(); ++c)
            EXPECT_EQ(e.grid->horizontalHeaderItem(c)->text(), e.columns[c]);
        for (int r = 0; r < e.rows.size(); ++r)
            EXPECT_EQ(e.grid->item(r, 0)->text(), e.rows[r]);
        EXPECT_TRUE(e.grid->horizontalHeader()->isVisible());
        EXPECT_GT(e.grid->columnWidth(0), 0);
    }
    // Column 0's header is the grid's own heading rather than a figure column.
    EXPECT_EQ(dialog.CountGrid()->horizontalHeaderItem(0)->text(), QStringLiteral("Counts"));
    EXPECT_EQ(dialog.MoneyGrid()->horizontalHeaderItem(0)->text(), QStringLiteral("Fees"));
    // The figures stand beside their headings.
    EXPECT_EQ(dialog.CountGrid()->item(0, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.CountGrid()->item(0, 3)->text(), QStringLiteral("3"));
}

namespace {

// A tournament whose director may download (so the source can be chosen) and
// whose club list has a record (so the choice of existing records is open).
class ImportListsFormTest : public ::testing::Test {
protected:
    // Members are built in declaration order. The folder must exist before the settings file
    // inside it, and the settings must exist before the database module that takes them.
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};

    void SetUp() override {
        // An empty returned string means the folder opened; any message fails the setup before the
        // tests run.
        ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
        {
            // The director fields are posted and committed in their own transaction before the
            // club is added.
            Transaction transaction(dm.MainDatabase);
            dm.Tournament.SetDirectorID(Ext_Director_ID_Number(1234));
            dm.Tournament.SetDirectorPassword(QStringLiteral("secret"));
            dm.Tournament.Post(transaction);
            transaction.Commit();
        }
        Add_Club(dm, 5, QStringLiteral("Lakeside"));
    }
};

} // namespace

TEST_F(ImportListsFormTest, TabFollowsTheFieldsTopToBottomLeftToRight) {
    TImportListsForm form(dm, nullptr, &settings);
    form.SourceCombo()->setCurrentIndex(1);  // File
    form.ClubListEdit()->setText(folder.file(QStringLiteral("ClubList.csv")));
    form.KeepButton()->setChecked(true);
    ASSERT_TRUE(form.SourceCombo()->isEnabled());
    ASSERT_TRUE(form.DuplicatesGroup()->isEnabled());
    // Tab focus only moves among widgets of a visible, active window, so the walk below needs this
    // to succeed.
    ASSERT_TRUE(Show_Active(form));
    const QList<QWidget*> walk = Tab_Walk(form.SourceCombo());
    // One stop in each group of choices: its chosen button.
    const QList<QWidget*> expected{form.SourceCombo(), form.RatingListEdit(), form.RatingListBrowse(),
                                   form.ClubListEdit(), form.ClubListBrowse(),  form.KeepButton(),
                                   form.NewButton(),    form.ImportButton()};
    // One stop past the expected list is needed, because the stop after Import is read at
    // walk[expected.size()].
    ASSERT_GE(walk.size(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(walk[i], expected[i]) << "stop " << i << ": " << walk[i]->metaObject()->className() << " "
                                        << qobject_cast<QAbstractButton*>(walk[i])->text().toStdString();
    // Cancel is found through Import's parent button box, so the check holds wherever the box
    // places it.
    const auto* buttons = qobject_cast<QDialogButtonBox*>(form.ImportButton()->parentWidget());
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(walk[expected.size()], buttons->button(QDialogButtonBox::Cancel));
}

TEST_F(ImportListsFormTest, EachListRemembersTheFolderItWasLastChosenFrom) {
    TempFolder ratings, clubs;
    QList<FileDialogs::Request> asked;
    // The answer is chosen by dialog title. The rating-list title gets a file in ratings, and any
    // other title gets one in clubs. Every request is kept so that its order, title and start
    // folder can be checked afterwards.
    FileDialogs::Scoped_Answer answering([&](const FileDialogs::Request& request) {
        asked << request;
        return request.title == FileDialogs::Rating_List.name ? ratings.file(QStringLiteral("RatingList.csv"))
                                                          : clubs.file(QStringLiteral("ClubList.csv"));
    });
    {
        TImportListsForm form(dm, nullptr, &settings);
        form.SourceCombo()->setCurrentIndex(1);
        form.RatingListBrowse()->click();
        form.ClubListBrowse()->click();
        EXPECT_EQ(form.RatingListEdit()->text(), ratings.file(QStringLiteral("RatingList.csv")));
        EXPECT_EQ(form.ClubListEdit()->text(), clubs.file(QStringLiteral("ClubList.csv")));
    }
    // The first form is gone by now, so the folders must come back from the shared settings. The
    // browse order is reversed, which shows that each list keeps its own folder regardless of
    // order.
    TImportListsForm again(dm, nullptr, &settings);
    again.SourceCombo()->setCurrentIndex(1);
    again.ClubListBrowse()->click();
    again.RatingListBrowse()->click();
    ASSERT_EQ(asked.size(), 4);
    // At first both start in the tournament folder; then each where it was.
    EXPECT_EQ(asked[0].startFolder, folder.path());
    EXPECT_EQ(asked[1].startFolder, folder.path());
    EXPECT_EQ(asked[2].title, FileDialogs::Club_List.name);
    EXPECT_EQ(asked[2].startFolder, clubs.path());
    EXPECT_EQ(asked[3].title, FileDialogs::Rating_List.name);
    EXPECT_EQ(asked[3].startFolder, ratings.path());
    // This request is for a file, not a folder.
    EXPECT_FALSE(asked[3].folder);
}

TEST(FileDialogs, AFolderThatIsGoneFallsBackToTheTournamentFolder) {
    TempFolder store, tournament;
    TIM settings(store.file(QStringLiteral("settings.ini")));
    {
        // gone exists only inside this block. The check after the block expects its folder to be
        // missing, which forces the fallback.
        TempFolder gone;
        // Only the file's folder is kept, as the next check shows: Start_Folder returns
        // gone.path(), not the file.
        FileDialogs::Remember(settings, FileDialogs::Player_Files, gone.file(QStringLiteral("Player.csv")), false);
        EXPECT_EQ(FileDialogs::Start_Folder(settings, FileDialogs::Player_Files, tournament.path()), gone.path());
        // Other kinds keep their own.
        EXPECT_EQ(FileDialogs::Start_Folder(settings, FileDialogs::Event_Files, tournament.path()),
                  tournament.path());
    }
    EXPECT_EQ(FileDialogs::Start_Folder(settings, FileDialogs::Player_Files, tournament.path()), tournament.path());
}
