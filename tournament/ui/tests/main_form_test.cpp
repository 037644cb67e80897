/*
 * Drives the main tournament window through the MainWindowTest fixture, which supplies form, dm,
 * settings and folder. The tests cover the command registry that ties menu items to single-letter
 * keys typed into the log list, and the busy guard that drops a command started while another
 * runs. They also check that a failed command is reported, restores the cursor and leaves the
 * in-memory tables matching the database, and that availability is re-evaluated after commands.
 * Further tests cover geometry kept in settings and fitted to the screen, import and export, log
 * scrolling and copying, and the about dialog. Commands are added with Add_Command and reached
 * either through Action(menu, caption)->trigger() or a key click on the log window.
 */
#include "Common/Core/Exceptions.h"
#include "Common/Core/RecordingMessageSink.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/BusyCursor.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/ScreenFit.h"
#include "testing/TempFolder.h"
#include "TestLists.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollBar>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include "tournament/ui/tests/MainWindowTest.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using MainFormTest = MainWindowTest;

} // namespace

// A freshly opened tournament shows zero playing and zero remaining, and the folder pane shows the
// fixture's folder path.
TEST_F(MainFormTest, ShowsTheLogAndTheStatusBar) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantrel 36.0"));
    EXPECT_EQ(form->PlayingPane()->text(), QStringLiteral("Playing: 0"));
    EXPECT_EQ(form->RemainingPane()->text(), QStringLiteral("Remaining: 0"));
    EXPECT_EQ(form->FolderPane()->text(), folder.path());
    EXPECT_FALSE(form->OverduePane()->isVisible());  // the tournament is not being played now
    // WriteString adds the line to the log window with a full stop appended, as the expected text
    // on the next line shows.
    form->Log().WriteString(QStringLiteral("Checked in Lee, Ann (12)"));
    EXPECT_EQ(form->LogWindow()->Line(form->LogWindow()->Line_Count() - 1),
              QStringLiteral("Checked in Lee, Ann (12)."));
}

// Runs counts how often the J command starts: lower case, upper case (Shift) and re-entrant
// presses are checked in turn.
TEST_F(MainFormTest, KeysStartTheirCommandsAndASecondCommandWhileOneRunsIsDropped) {
    int runs = 0;
    form->Add_Command({.menu = QStringLiteral("&Draw Sheets"), .caption = QStringLiteral("&Jump"),
                       .key = QLatin1Char('J'),
                       .run = [&] {
                           // The counter rises before the nested key presses, so a second run
                           // would show up as runs greater than 1.
                           ++runs;
                           // The director types J again while the command runs: dropped.
                           QTest::keyClick(form->LogWindow(), Qt::Key_J);
                           // A posted key press is queued rather than delivered at once; it is
                           // delivered at the processEvents call further down.
                           QCoreApplication::postEvent(form->LogWindow(),
                                                       new QKeyEvent(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier,
                                                                     QStringLiteral("j")));
                           // Inside the running command the form reports itself busy, which is
                           // what makes it drop the nested presses.
                           EXPECT_FALSE(form->NotBusy());
                       }});
    QTest::keyClick(form->LogWindow(), Qt::Key_J);  // lower case works too
    // Delivers the posted key press; runs staying at 1 shows that it did not start a second run
    // either.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(form->NotBusy());
    // Shift+J is the upper-case letter, so it runs the same command.
    QTest::keyClick(form->LogWindow(), Qt::Key_J, Qt::ShiftModifier);
    EXPECT_EQ(runs, 2);
    QTest::keyClick(form->LogWindow(), Qt::Key_J, Qt::ControlModifier);  // not a plain letter
    EXPECT_EQ(runs, 2);
}

// A command that throws must be reported, must not leave its cursor behind, and must leave the
// form free for the next key.
TEST_F(MainFormTest, ACommandThatFailsIsReportedAndTheWindowTakesTheNextCommand) {
    RecordingMessageSink messages;
    form->Add_Command({.menu = QStringLiteral("&Players"), .caption = QStringLiteral("Print &Lists"),
                       .key = QLatin1Char('L'),
                       .run = [] {
                           // The busy cursor is still in force when the exception propagates; the
                           // later overrideCursor check shows it is gone after unwinding.
                           const Busy_Cursor busy;
                           // The reported error text is built from this name, as "Call to
                           // Test.Draw." on the check below.
                           throw Call_To_Exception(QStringLiteral("Test.Draw"));
                       }});
    int calls = 0;
    form->Add_Command({.menu = QStringLiteral("&Draw Sheets"), .caption = QStringLiteral("&Jump"),
                       .key = QLatin1Char('J'), .run = [&] { ++calls; }});
    // The L key runs the throwing command; the error goes to the recording sink instead of a
    // message box.
    QTest::keyClick(form->LogWindow(), Qt::Key_L);
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("Call to Test.Draw.")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->NotBusy());
    // J still runs after the failure, so the busy state was cleared even though the previous
    // command did not return normally.
    QTest::keyClick(form->LogWindow(), Qt::Key_J);
    EXPECT_EQ(calls, 1);
}

// The registrations of every capability meet in the menus and the keys of the
// log list; one that would make either ambiguous is refused at once, and the
// window stays as it was.
TEST_F(MainFormTest, ACommandThatClashesWithARegisteredOneIsRefused) {
    // One no-op operation shared by every entry; each entry is refused for its clash, not for a
    // missing operation (except the last one).
    const auto run = [] {};
    // Each entry clashes with the commands the form registered at construction in exactly one way,
    // described by the comment above it.
    const CommandSpec clashing[] = {
        // The key of "E&xit".
        {.menu = QStringLiteral("&Players"), .caption = QStringLiteral("Print &Lists"), .key = QLatin1Char('X'),
         .run = run},
        // Keys are upper-cased as typed ones are.
        {.menu = QStringLiteral("&Players"), .caption = QStringLiteral("Print &Lists"), .key = QLatin1Char('i'),
         .run = run},
        // A caption the menu has, with its accelerator elsewhere or not.
        {.menu = QStringLiteral("&Events"), .caption = QStringLiteral("E&xport"), .run = run},
        {.menu = QStringLiteral("&Events"), .caption = QStringLiteral("&Export"), .run = run},
        // The accelerator of "&Import" in the same menu.
        {.menu = QStringLiteral("L&ists"), .caption = QStringLiteral("&Index"), .run = run},
        // A second default item.
        {.menu = QStringLiteral("&Tournament"), .caption = QStringLiteral("Export &Finalists"), .run = run,
         .defaultItem = true},
        // One of the keys "Enter &Result" is typed with besides R; a key of
        // "E&xit" among a command's more keys; its own key twice.
        {.menu = QStringLiteral("&Players"), .caption = QStringLiteral("Print &Lists"), .key = QLatin1Char('='),
         .run = run},
        {.menu = QStringLiteral("&Players"), .caption = QStringLiteral("Print &Lists"), .key = QLatin1Char('L'),
         .moreKeys = QStringLiteral("-x"), .run = run},
        {.menu = QStringLiteral("&Players"), .caption = QStringLiteral("Print &Lists"), .key = QLatin1Char('L'),
         .moreKeys = QStringLiteral("l"), .run = run},
        // A menu the menu bar does not have, and a command without an operation.
        {.menu = QStringLiteral("&Players "), .caption = QStringLiteral("Print &Lists"), .run = run},
        {.menu = QStringLiteral("&Players"), .caption = QStringLiteral("Print &Lists")},
    };
    // Counts every item across all menus on the menu bar, so any item a refused registration left
    // behind would change the count.
    const auto items = [&] {
        qsizetype count = 0;
        for (QAction* menu : form->menuBar()->actions())
            count += menu->menu()->actions().size();
        return count;
    };
    // Taken before the refused registrations so the count afterwards can be compared with it.
    const qsizetype before = items();
    for (const CommandSpec& command : clashing)
        EXPECT_THROW(form->Add_Command(command), Internal_Error) << command.caption.toStdString();
    // No refused command added a menu item, even partly.
    EXPECT_EQ(items(), before);
    // The registry holds one command per menu item, so equal counts show that no refused command
    // stayed in the registry either.
    EXPECT_EQ(form->Commands().Commands().size(), size_t(before));
    // The lower-case x finds the command registered under X, so key lookup upper-cases as
    // registration does.
    EXPECT_EQ(form->Commands().Find_Key(QLatin1Char('x'))->caption, QStringLiteral("E&xit"));
    // The same caption and accelerator in another menu is no clash.
    form->Add_Command({.menu = QStringLiteral("&Draw Sheets"), .caption = QStringLiteral("&Import"), .run = run});
    // The command registered in another menu got its own item.
    EXPECT_NE(form->Action(QStringLiteral("&Draw Sheets"), QStringLiteral("&Import")), nullptr);
}

// A key press must check availability when it is typed, not rely on the enabled state computed
// earlier.
TEST_F(MainFormTest, ACommandThatIsNoLongerAvailableDoesNotRunFromItsKey) {
    bool available = true;
    int runs = 0;
    // The availability callback reads the local flag, so the test can change the answer without
    // running any command.
    form->Add_Command({.menu = QStringLiteral("&Draw Sheets"), .caption = QStringLiteral("&Hold"),
                       .key = QLatin1Char('H'), .available = [&] { return available; }, .run = [&] { ++runs; }});
    // Re_Evaluate_Items calls the availability callbacks and sets each item's enabled state from
    // them.
    form->Re_Evaluate_Items();
    QAction* print = form->Action(QStringLiteral("&Draw Sheets"), QStringLiteral("&Hold"));
    // The variable print holds the &Hold item; it is enabled because the flag starts true.
    ASSERT_TRUE(print->isEnabled());
    // The data change without a command, so the item still looks available.
    available = false;
    // The item still shows enabled, but the key press asks the callback, gets false and does not
    // run the command.
    QTest::keyClick(form->LogWindow(), Qt::Key_H);
    EXPECT_EQ(runs, 0);
    // The refused key press also re-evaluated the items, so the item now shows disabled.
    EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(form->NotBusy());
    available = true;
    // After the flag is restored, re-evaluation enables the item again and the key runs the
    // command.
    form->Re_Evaluate_Items();
    QTest::keyClick(form->LogWindow(), Qt::Key_H);
    EXPECT_EQ(runs, 1);
}

// Browse &Club depends on the club list, and its enabled state changes only when items are
// re-evaluated.
TEST_F(MainFormTest, AvailabilityFollowsTheData) {
    QAction* browse = form->Action(QStringLiteral("L&ists"), QStringLiteral("Browse &Club"));
    ASSERT_NE(browse, nullptr);
    EXPECT_FALSE(browse->isEnabled());  // the club list is empty
    // Adding a club outside any command does not re-evaluate items, so the item stays disabled
    // until a command has run.
    Add_Club(dm, 5, QStringLiteral("Lakeside"));
    // Items are re-evaluated after every command.
    int runs = 0;
    // The no-op command exists only so that running it triggers the re-evaluation that follows
    // every command.
    form->Add_Command({.menu = QStringLiteral("&Korvalis"), .caption = QStringLiteral("&Jot"), .key = QLatin1Char('J'),
                       .run = [&] { ++runs; }});
    QTest::keyClick(form->LogWindow(), Qt::Key_J);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(browse->isEnabled());
    // A disabled command's key does nothing.
    QAction* rating = form->Action(QStringLiteral("L&ists"), QStringLiteral("Browse Ratin&g"));
    // Browse Ratin&g stays disabled because the rating list is still empty.
    EXPECT_FALSE(rating->isEnabled());
    // Z is pressed while that item is disabled; the form must not be left busy afterwards.
    QTest::keyClick(form->LogWindow(), Qt::Key_Z);
    EXPECT_TRUE(form->NotBusy());
}

// A command whose transaction fails partway must leave both the database and the in-memory tables
// as they were before it started.
TEST_F(MainFormTest, AFailedCommandLeavesMemoryAsTheDatabaseIs) {
    // A player with a squad in memory, as the desk would have them.
    {
        // Commits the baseline name that the in-memory tournament record must return to after the
        // failure.
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetTName(QStringLiteral("Spring Open"));
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    // The disk fills up as the second new player is written.
    dm.MainDatabase.Execute(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON \"Player\" WHEN NEW.\"ID\" = 2 "
                                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    // Posts a new player inside the caller's transaction; the trigger aborts the insert when the
    // player's ID is 2.
    const auto addPlayer = [&](Transaction& transaction, int id) {
        Record player = dm.Player.NewRecord();
        player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
        player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player %1").arg(id));
        player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(1700));
        dm.Player.Post(transaction, player);
    };
    // Holds the squad number outside the command so the test can check afterwards that the squad
    // was dropped from memory.
    std::optional<SquadNumber> squad;
    form->Add_Command({.menu = QStringLiteral("&Players"), .caption = QStringLiteral("Add Two"), .run = [&] {
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetTName(QStringLiteral("Renamed"));
        dm.Tournament.Post(transaction);
        addPlayer(transaction, 1);
        // The squad is created inside the same transaction, so the rollback has to remove it from
        // memory as well.
        squad = Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(1), dm.Tables());
        EXPECT_TRUE(dm.Squads.Exists(*squad));  // in memory, outside the transaction
        // This insert raises the abort, so Commit on the next line is never reached and the
        // transaction unwinds.
        addPlayer(transaction, 2);
        transaction.Commit();
    }});
    RecordingMessageSink messages;
    // Triggering the menu action runs the command through the same path a key press takes.
    form->Action(QStringLiteral("&Players"), QStringLiteral("Add Two"))->trigger();

    // Exactly one error is reported, and its text carries the database's own message.
    ASSERT_EQ(messages.Errors().size(), 1);
    EXPECT_TRUE(messages.Errors()[0].contains(QStringLiteral("database or disk is full")));
    // Nothing of the command is stored, and memory says the same.
    EXPECT_TRUE(dm.Player.IsEmpty());
    // The renamed tournament in memory went back to the committed name.
    EXPECT_EQ(dm.Tournament.TName(), QStringLiteral("Spring Open"));
    ASSERT_TRUE(squad.has_value());
    // The squad created in memory during the failed transaction no longer exists.
    EXPECT_FALSE(dm.Squads.Exists(*squad));
    // The failed transaction did not stay open on the connection.
    EXPECT_FALSE(dm.MainDatabase.InTransaction());
    // The window is ready for the next command.
    EXPECT_TRUE(form->NotBusy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Closing the form writes its geometry to settings, and a new form built on the same settings
// restores it.
TEST_F(MainFormTest, WindowStateIsKeptInTheSettings) {
    form->setGeometry(40, 50, 620, 410);
    form->close();
    // The Saved flag marks that geometry was written at all; the Width key holds the width set
    // above.
    EXPECT_TRUE(settings.Read(UserSetting<bool>{QStringLiteral("MainForm"), QStringLiteral("Saved")}));
    EXPECT_EQ(settings.Read(UserSetting<int>{QStringLiteral("MainForm"), QStringLiteral("Width")}), 620);
    // A second form reads the stored place and size at construction.
    TMainForm again(dm, settings);
    EXPECT_EQ(again.geometry(), QRect(40, 50, 620, 410));
}

// A place or size kept from another screen is brought inside this one, for
// the main window and for every dialog as it shows.
TEST_F(MainFormTest, WindowsThatDoNotFitTheScreenAreBroughtInside) {
    // The available geometry excludes areas such as task bars, so it is the area the windows must
    // fit into.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString section = QStringLiteral("MainForm");
    settings.Write(UserSetting<bool>{section, QStringLiteral("Saved")}, true);
    // Left lies 500 pixels past the screen's right edge, top lies 300 above it, the width is three
    // screens and the height half a screen.
    settings.Write(UserSetting<int>{section, QStringLiteral("Left")}, screen.right() + 500);
    settings.Write(UserSetting<int>{section, QStringLiteral("Top")}, -300);
    settings.Write(UserSetting<int>{section, QStringLiteral("Width")}, screen.width() * 3);
    settings.Write(UserSetting<int>{section, QStringLiteral("Height")}, screen.height() / 2);
    TMainForm again(dm, settings);
    again.show();
    // Frame geometry includes the window frame, so the whole visible window must lie inside the
    // screen.
    const QRect at = again.frameGeometry();
    EXPECT_TRUE(screen.contains(at)) << at.x() << ',' << at.y() << ' ' << at.width() << 'x' << at.height() << " in "
                                     << screen.width() << 'x' << screen.height();
    // The stored height already fitted, so it is kept unchanged while the width and place are
    // corrected.
    EXPECT_EQ(again.height(), screen.height() / 2);

    // A dialog that is wider than the screen and placed past its bottom-left corner is fitted when
    // it shows.
    QDialog dialog(&again);
    dialog.resize(screen.width() + 300, 100);
    dialog.move(screen.left() - 200, screen.bottom() - 20);
    dialog.show();
    EXPECT_TRUE(screen.contains(dialog.frameGeometry()));
    // The dialog's height of 100 fitted and is kept; only its width and place are changed.
    EXPECT_EQ(dialog.height(), 100);
}

// Fitted_Into shrinks a side only when it exceeds the area, then moves the rectangle just far
// enough to lie inside. For example, {900, 700, 300, 200} ends 1200 across and 900 down, so it
// moves to x = 1024 - 300 = 724 and y = 768 - 200 = 568.
TEST(ScreenFit, ARectangleIsMovedAndShrunkTheLeastThatFitsIt) {
    const QRect area(0, 0, 1024, 768);
    const std::pair<QRect, QRect> cases[] = {
        {{10, 20, 300, 200}, {10, 20, 300, 200}},        // inside: unchanged
        {{900, 700, 300, 200}, {724, 568, 300, 200}},    // over the right and bottom edges
        {{-50, -10, 300, 200}, {0, 0, 300, 200}},        // over the left and top edges
        {{100, 100, 2000, 200}, {0, 100, 1024, 200}},    // wider than the screen
        {{-5000, 9000, 2000, 900}, {0, 0, 1024, 768}},   // far away and larger
        {{1024, 768, 1024, 768}, {0, 0, 1024, 768}},     // exactly the size, just outside
    };
    // Each pair is the rectangle given and the rectangle expected; the printed position identifies
    // a failing case.
    for (const auto& [window, fitted] : cases)
        EXPECT_EQ(Fitted_Into(window, area), fitted) << window.x() << ',' << window.y();
    // On a second screen to the left, the area's own corner counts.
    EXPECT_EQ(Fitted_Into({-100, 50, 400, 300}, {-1280, 0, 1280, 1024}), QRect(-400, 50, 400, 300));
}

// Exports players and events from one tournament to CSV files, then imports them into a second
// tournament through its own menus.
TEST_F(MainFormTest, PlayersAndEventsGoOutAndComeBackThroughTheMenus) {
    RecordingMessageSink messages;
    {
        Transaction transaction(dm.MainDatabase);
        // The start date and location are set before export, and the players carry the same state
        // and country.
        dm.Tournament.SetStartDate(QDate(2026, 3, 14));
        dm.Tournament.SetLocation(QStringLiteral("CA"), QString(), QStringLiteral("USA"));
        dm.Tournament.Post(transaction);
        Record event = dm.Event.NewRecord();
        TVantrelEventTable::InitializeRecord(event, Base_Event_Element{});
        TVantrelEventTable::SetID(event, Event_ID_Number(1));
        TVantrelEventTable::SetEName(event, QStringLiteral("Open Singles"));
        dm.Event.Post(transaction, event);
        // Player 1 is Lee, Ann and player 2 is Chen, Bo; the import further down assigns new IDs
        // in the file's name order.
        for (int id = 1; id <= 2; ++id) {
            Record player = dm.Player.NewRecord();
            player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
            player.Set(TVantrelPlayerTable::Fields().Name, id == 1 ? QStringLiteral("Lee, Ann") : QStringLiteral("Chen, Bo"));
            player.Set(The_Dictionary<LocationDictionaryInfo>().State, QStringLiteral("CA"));
            player.Set(The_Dictionary<LocationDictionaryInfo>().Country, QStringLiteral("USA"));
            player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(1500 + id));
            dm.Player.Post(transaction, player);
        }
        transaction.Commit();
    }
    // The data were changed outside any command, so items are re-evaluated before the export items
    // are triggered.
    form->Re_Evaluate_Items();
    form->Action(QStringLiteral("&Players"), QStringLiteral("E&xport"))->trigger();
    form->Action(QStringLiteral("&Events"), QStringLiteral("E&xport"))->trigger();
    // Each export writes its file into the tournament's own folder.
    ASSERT_TRUE(QFile::exists(folder.file(QStringLiteral("Player.csv"))));
    ASSERT_TRUE(QFile::exists(folder.file(QStringLiteral("Event.csv"))));

    // A second tournament takes them in through its own menus.
    TempFolder other;
    // The second tournament has its own settings file and folder, so nothing is shared with the
    // fixture's tournament.
    TIM otherSettings(other.file(QStringLiteral("settings.ini")));
    TDM otherDm(otherSettings);
    // Open_Folder returns an empty string on success; any other text is an error message.
    ASSERT_EQ(otherDm.Open_Folder(other.path(), {}), QString());
    {
        Transaction transaction(otherDm.MainDatabase);
        otherDm.Tournament.SetStartDate(QDate(2026, 3, 14));
        otherDm.Tournament.Post(transaction);
        transaction.Commit();
    }
    TMainForm otherForm(otherDm, otherSettings);
    // Start must succeed before the second form's menu actions are used.
    ASSERT_TRUE(otherForm.Start());
    QStringList asked;
    // The chooser stands in for the file dialog: it records each title and returns the matching
    // exported file from the first folder.
    otherForm.Set_File_Chooser([&](const QString& title) {
        asked << title;
        return folder.file(title == QStringLiteral("Import Events") ? QStringLiteral("Event.csv")
                                                                   : QStringLiteral("Player.csv"));
    });
    otherForm.Action(QStringLiteral("&Events"), QStringLiteral("&Import"))->trigger();
    otherForm.Action(QStringLiteral("&Players"), QStringLiteral("&Import"))->trigger();
    // Events are imported first, then players, and each import asks for its file with its own
    // title.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Import Events"), QStringLiteral("Import Players")}));
    EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(otherDm.Player.RecordCount(), 2);
    EXPECT_EQ(otherDm.Event.RecordCount(), 1);
    // The file lists players by name; they get new IDs in that order.
    EXPECT_EQ(TVantrelPlayerTable::PName(otherDm.Player.GetKey(TVantrelPlayerTable::Fields().By_ID, {1}, {})), QStringLiteral("Chen, Bo"));
    EXPECT_EQ(TVantrelPlayerTable::PName(otherDm.Player.GetKey(TVantrelPlayerTable::Fields().By_ID, {2}, {})), QStringLiteral("Lee, Ann"));
}

#include "tournament/ui/ImportListsForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Imports a rating list and a club list through the list import dialog, with a callback answering
// each bad line.
TEST_F(MainFormTest, ListsAreImportedFromTheMenuAndErrorsAskTheDirector) {
    RecordingMessageSink messages;
    // The exchange tests' data folder supplies a real rating list and a club list.
    const QString data = QStringLiteral(VANTREL_SOURCE_DIR "/tournament/exchange/tests/data/");
    // A rating list with one good line and one bad one.
    TempFolder files;
    QFile source(data + QStringLiteral("korvalis_rating_list.csv"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Keeps the header and the first data line of the sample rating list, then appends a line
    // whose ID field is not a number.
    const QList<QByteArray> lines = source.readAll().split('\n');
    files.write(QStringLiteral("RatingList.csv"), lines[0] + "\n" + lines[1] + "\n" +
                                                      "\"Bad, Line\",notanumber,1500,50,,,,,,,,,USA,,,M,1,,,,,,\n");
    bool dialogSeen = false;
    // The callback stands in for the dialog: it checks the initial state, fills both paths and
    // returns true to go on with the import.
    form->Set_List_Import_Answer([&](TImportListsForm& dialog) {
        dialogSeen = true;
        EXPECT_EQ(dialog.SourceCombo()->currentText(), QStringLiteral("File"));  // no director account
        EXPECT_FALSE(dialog.SourceCombo()->isEnabled());
        // The import button stays disabled until list paths are filled in.
        EXPECT_FALSE(dialog.ImportButton()->isEnabled());
        dialog.RatingListEdit()->setText(files.file(QStringLiteral("RatingList.csv")));
        dialog.ClubListEdit()->setText(data + QStringLiteral("club_list.csv"));
        EXPECT_TRUE(dialog.ImportButton()->isEnabled());
        return true;
    });
    QStringList asked;
    // Each bad line is recorded as the text the director would see, and the import is told to
    // carry on past it.
    form->Set_Import_Error_Answer([&](const QString& message, const QString& line) {
        asked << Import_Line_Error_Text(message, line);
        return Import_Error_Choice::Continue_Importing;
    });
    QTest::keyClick(form->LogWindow(), Qt::Key_I);
    EXPECT_TRUE(dialogSeen);
    // The bad rating-list line, then the club list's own three bad lines.
    ASSERT_EQ(asked.size(), 4) << asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(asked[0], QStringLiteral("Bad Korvalis ID: notanumber in this line: \"Bad, Line\",notanumber,1500,50,,,,,,,,,"
                                       "USA,,,M,1,,,,,,"));
    // Only the one good rating-list line was stored; the bad line was skipped after the answer.
    EXPECT_EQ(dm.RatingList.RecordCount(), 1);
    // The club list's good lines were stored around its bad ones.
    EXPECT_EQ(dm.Club.RecordCount(), 2);
    EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
    // Browsing the lists is now available.
    EXPECT_TRUE(form->Action(QStringLiteral("L&ists"), QStringLiteral("Browse Ratin&g"))->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("L&ists"), QStringLiteral("Browse &Club"))->isEnabled());
}

#include <QClipboard>

// The log list scrolls from the keyboard, and Ctrl+C copies the selected lines without being taken
// as a command key.
TEST_F(MainFormTest, TheLogScrollsFromTheKeyboardAndCopiesWithCtrlC) {
    // Two hundred lines are more than a 200-pixel-high list can show at once, so there is room to
    // scroll.
    for (int i = 1; i <= 200; ++i)
        form->Log().WriteString(QStringLiteral("Line %1").arg(i));
    TLogWindow* log = form->LogWindow();
    log->resize(400, 200);
    // Ctrl+Home puts the first line at the top; Down then moves the top by exactly one line.
    QTest::keyClick(log, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(log->Top_Line(), 0);
    QTest::keyClick(log, Qt::Key_Down);
    EXPECT_EQ(log->Top_Line(), 1);
    // PageDown moves by more than a single line.
    QTest::keyClick(log, Qt::Key_PageDown);
    EXPECT_GT(log->Top_Line(), 2);
    QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End scrolls near the last of the 200-plus lines.
    EXPECT_GT(log->Top_Line(), 150);
    // Ctrl+Shift+Up goes back to the first line.
    QTest::keyClick(log, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(log->Top_Line(), 0);

    // The new tournament's own first line comes before the lines written here.
    const int first = log->count() - 200;
    log->item(first)->setSelected(true);
    log->item(first + 1)->setSelected(true);
    QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);  // copies; does not start a command
    // The copied lines are joined with a newline, each carrying the full stop WriteString adds.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Line 1.\nLine 2."));
    EXPECT_TRUE(form->NotBusy());
}

#include "tournament/ui/AboutDialog.h"
#include "tournament/ui/FileDialogs.h"

#include <QTimer>

// A line longer than the window can be read whole: the list scrolls sideways
// to its end, though shorter lines came first.
TEST(LogWindowLines, ALongLineScrollsSidewaysToItsEnd) {
    // A bare log window, outside any form, tests horizontal scrolling.
    TLogWindow log;
    log.resize(300, 200);
    log.show();
    log.Append_Line(QStringLiteral("short"));
    // Three hundred x characters make the line far wider than the 300-pixel window.
    const QString longLine = QStringLiteral("Event 1 (Open Singles) drawn: ") + QString(300, u'x') + QStringLiteral(" end");
    log.Append_Line(longLine);
    log.Append_Line(QStringLiteral("short again"));
    // Processing events lets the list lay out its items, which sets the horizontal scroll bar's
    // range.
    QCoreApplication::processEvents();
    QScrollBar* sideways = log.horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    // End scrolls the view sideways to the end of the line.
    QTest::keyClick(&log, Qt::Key_End);
    EXPECT_EQ(sideways->value(), sideways->maximum());
    // The scroll range plus the visible width covers the long line's pixel width, so its last
    // character can be brought into view.
    EXPECT_GE(sideways->maximum() + log.viewport()->width(), log.fontMetrics().horizontalAdvance(longLine));
    // Append_Line stores the text exactly as given, with no full stop added.
    EXPECT_EQ(log.Line(1), longLine);
}

// Menu item text carries its key after a tab, menus follow a fixed order, and the default items
// are marked.
TEST_F(MainFormTest, MenuItemsShowTheKeyTypedIntoTheLog) {
    // The key after a tab: Qt draws it in the menu's shortcut column.
    QAction* import = form->Action(QStringLiteral("L&ists"), QStringLiteral("&Import"));
    ASSERT_NE(import, nullptr);
    // The key is appended after a tab to the caption used for lookups.
    EXPECT_EQ(import->text(), QStringLiteral("&Import\tI"));
    EXPECT_EQ(form->Action(QStringLiteral("&Vantrel"), QStringLiteral("E&xit"))->text(), QStringLiteral("E&xit\tX"));
    // Items without a key show none.
    EXPECT_EQ(form->Action(QStringLiteral("&Players"), QStringLiteral("E&xport"))->text(), QStringLiteral("E&xport"));
    // An item is found by its caption only.
    EXPECT_EQ(form->Action(QStringLiteral("L&ists"), QStringLiteral("&Import\tI")), nullptr);
    // A prefix of a caption does not match either.
    EXPECT_EQ(form->Action(QStringLiteral("L&ists"), QStringLiteral("&Imp")), nullptr);
    // The menus in their order on the menu bar, the default items in bold.
    const auto titles = [&] {
        QStringList shown;
        for (QAction* menu : form->menuBar()->actions())
            shown << menu->text();
        return shown;
    };
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Mat&ches"), QStringLiteral("&Draw Sheets"), QStringLiteral("&Players"), QStringLiteral("&Events"),
                                     QStringLiteral("&Tournament"), QStringLiteral("L&ists"), QStringLiteral("&Korvalis"),
                                     QStringLiteral("&Vantrel")}));
    // The &Import item is the default of the L&ists menu, so it is the one shown in bold.
    EXPECT_EQ(form->Menu(QStringLiteral("L&ists"))->defaultAction(), import);
    // The desk's menu in the order the director works through it.
    QStringList matches;
    // Collects the Mat&ches items in order; the last item has no key, so it has no tab suffix.
    for (QAction* item : form->Menu(QStringLiteral("Mat&ches"))->actions())
        matches << item->text();
    EXPECT_EQ(matches.join(QLatin1Char('|')).toStdString(),
              "&Call\tC|Enter &Result\tR|Call &One\tO|Call Sta&ges\tG|Call &Some\tS|&Undo One\tU|"
              "List Pla&ying\tY|&Modify Calling");
    // Enter &Result is the default item of the Mat&ches menu.
    EXPECT_EQ(form->Menu(QStringLiteral("Mat&ches"))->defaultAction()->text(), QStringLiteral("Enter &Result\tR"));
    int runs = 0;
    form->Add_Command({.menu = QStringLiteral("&Draw Sheets"), .caption = QStringLiteral("&Hold"),
                       .key = QLatin1Char('H'), .run = [&] { ++runs; }});
    QAction* print = form->Action(QStringLiteral("&Draw Sheets"), QStringLiteral("&Hold"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), QStringLiteral("&Hold\tH"));
    // Triggering the menu item and typing its key each run the command once, hence two runs.
    print->trigger();
    QTest::keyClick(form->LogWindow(), Qt::Key_H);
    EXPECT_EQ(runs, 2);
}

// The about dialog opens from the menu and shows the program title first and the rating service's
// address last.
TEST_F(MainFormTest, DisplayVersionOpensTheAboutDialog) {
    QStringList seen;
    // A zero-delay timer fires once events are processed while the dialog is showing; it reads the
    // dialog's lines and rejects it so that trigger returns.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* about = qobject_cast<TAboutDialog*>(window); about && about->isVisible()) {
                seen = about->Lines();
                about->reject();
            }
    });
    form->Action(QStringLiteral("&Vantrel"), QStringLiteral("Display &Version"))->trigger();
    // An empty list here means the timer never found a visible about dialog.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.front(), QStringLiteral("Vantrel 36.0"));
    EXPECT_EQ(seen.back(), QStringLiteral("Rating service: https://ratings.korvalis.org/"));
}

// The player and event imports each remember the folder last chosen for them, and the player
// folder is kept in the settings.
TEST_F(MainFormTest, PlayerAndEventFilesEachStartWhereTheyWereLastChosen) {
    RecordingMessageSink messages;  // the chosen files do not exist: their imports fail
    {
        Transaction transaction(dm.MainDatabase);
        // A start date is stored before items are re-evaluated, so the import items can be used.
        dm.Tournament.SetStartDate(QDate(2026, 3, 14));
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    form->Re_Evaluate_Items();
    TempFolder players;
    QList<FileDialogs::Request> asked;
    // The scoped answer replaces the file dialog while it exists, records each request and always
    // returns a Player.csv path in another folder.
    FileDialogs::Scoped_Answer answering([&](const FileDialogs::Request& request) {
        asked << request;
        return players.file(QStringLiteral("Player.csv"));
    });
    QAction* importPlayers = form->Action(QStringLiteral("&Players"), QStringLiteral("&Import"));
    QAction* importEvents = form->Action(QStringLiteral("&Events"), QStringLiteral("&Import"));
    // Players, then events, then players again, so the third request shows whether the player
    // folder was remembered.
    importPlayers->trigger();
    importEvents->trigger();
    importPlayers->trigger();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].title, QStringLiteral("Import Players"));
    // With nothing chosen yet, the first request starts in the tournament folder.
    EXPECT_EQ(asked[0].startFolder, folder.path());
    EXPECT_EQ(asked[1].title, QStringLiteral("Import Events"));
    EXPECT_EQ(asked[1].startFolder, folder.path());  // events keep their own folder
    // The second player import starts where the first player file was chosen.
    EXPECT_EQ(asked[2].startFolder, players.path());
    // The remembered player folder is written to the settings under the Player_Files key.
    EXPECT_EQ(settings.Read(FileDialogs::Player_Files), players.path());
}
