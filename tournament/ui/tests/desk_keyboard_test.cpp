#include "Common/Core/Printing/BetterPrinter.h"
#include "tournament/desk/tests/ResultSteps.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/ui/CallDialogs.h"
#include "tournament/ui/EnterResultDialog.h"
#include "tournament/ui/EventsDialog.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/MatchFormFields.h"
#include "tournament/ui/ProgressForm.h"
#include "tournament/ui/UndoOneDialog.h"
#include "tournament/ui/tests/MainWindowTest.h"
#include "FocusWalk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <QTimer>
#include <functional>

using namespace drawn_tournament;
using T = TTournamentTable;
using result_steps::Semi;

namespace {

const QString Matches = QStringLiteral("Mat&ches");

// The main window over the drawn tournament of DrawnTournament.h, cards going
// to a PDF file in the tournament folder; the director works from the
// keyboard, typing into the log list.
class DeskKeyboard : public MainWindowTest {
protected:
    void Build_Tournament() {
        Build(dm);
        settings.Write_Current_Printer(PrinterChoice::PDF_File_Choice());
        form->Re_Evaluate_Items();
        form->Update_Status_Bar(true);
    }
    void Change_Settings(const std::function<void(TTournamentTable&)>& change) {
        Transaction transaction(dm.MainDatabase);
        change(dm.Tournament);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    void Set_Managed(bool managed) {
        Change_Settings([managed](TTournamentTable& t) { t.Set(T::Fields().Manage_Match_Calling, managed); });
    }
    // The tournament day of now began today (days begin at 05:00).
    void Play_Now() {
        Change_Settings([](TTournamentTable& t) {
            t.SetStartDate(QDateTime::currentDateTime().addSecs(-5 * 3600).date());
        });
        ASSERT_TRUE(dm.Tournament.IsNow());
    }

    void Key(Qt::Key key) { QTest::keyClick(form->LogWindow(), key); }
    // Types the key into the log list and, once the dialog of class Dialog
    // it opens is up, lets `work` drive it.
    template <class Dialog> bool Key_Into_Dialog(Qt::Key key, const std::function<void(Dialog&)>& work) {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<Dialog*>(window); dialog && dialog->isVisible()) {
                    opened = true;
                    work(*dialog);
                    if (dialog->isVisible())
                        QTest::keyClick(dialog, Qt::Key_Escape);
                }
        });
        Key(key);
        // When nothing opened, the check runs now, while its data lives.
        QCoreApplication::processEvents();
        return opened;
    }
    // The four numbers of a match ("1,8,2,0") typed into a desk dialog's
    // form, each followed by Enter; the last displays the match.
    static void Type_Match(TMatchFormFields& form, const QString& numbers) {
        const QStringList parts = numbers.split(QLatin1Char(','));
        for (int i = 0; i < 4; ++i) {
            QTest::keyClicks(form.Field(MatchFormField(i)), parts.value(i));
            QTest::keyClick(form.Field(MatchFormField(i)), Qt::Key_Return);
        }
    }

    QStringList Log_Lines() const {
        QStringList lines;
        for (int i = 0; i < form->LogWindow()->Line_Count(); ++i)
            lines << form->LogWindow()->Line(i);
        return lines;
    }
    QString Last_Line_With(const QString& text) const {
        const QStringList lines = Log_Lines();
        for (qsizetype i = lines.size() - 1; i >= 0; --i)
            if (lines[i].contains(text))
                return lines[i];
        return {};
    }
    QStringList Pdf_Files() const { return QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }
};

// C calls every ready match (calling unmanaged) under the progress window; R
// enters a result, U undoes it and Y lists what is out, each from keys. The
// playing count follows every command, the remaining count only the result
// commands.
TEST_F(DeskKeyboard, CallEnterUndoAndListFromTheKeyboard) {
    Build_Tournament();
    Set_Managed(false);
    const QString remaining = form->RemainingPane()->text();
    ASSERT_TRUE(remaining.startsWith(QStringLiteral("Remaining: ")));
    const int left = remaining.mid(11).toInt();
    ASSERT_GT(left, 2);

    QStringList captions;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<TProgressForm*>(window);
                progress && progress->isVisible() && !captions.contains(progress->windowTitle()))
                captions << progress->windowTitle();
    });
    watch.start(0);
    Key(Qt::Key_C);
    watch.stop();
    EXPECT_EQ(captions, QStringList{QStringLiteral("Printing Cards")});
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 9);
    EXPECT_EQ(result_steps::Stored(dm, Singles, Semi).Status, MatchStatus::Playing);
    EXPECT_EQ(form->PlayingPane()->text(), QStringLiteral("Playing: 9"));
    EXPECT_EQ(Pdf_Files().size(), 1);
    EXPECT_TRUE(Last_Line_With(QStringLiteral("Calling")).endsWith(QStringLiteral(" Calling...")));
    EXPECT_NE(Last_Line_With(QStringLiteral("Match cards printed: 9.")), QString());
    EXPECT_EQ(form->RemainingPane()->text(), remaining);

    // A result stored elsewhere: the next call shows the card gone but does
    // not count the matches again.
    ASSERT_EQ(result_steps::Enter(dm, form->Log(), Groups,
                                  MatchCoord(GroupNumber(2), Group_Slot_Number(1), Group_Slot_Number(2)),
                                  {1, false, {"5", "5", "5"}}),
              QString());
    Key(Qt::Key_C);
    EXPECT_EQ(form->PlayingPane()->text(), QStringLiteral("Playing: 8"));
    EXPECT_EQ(form->RemainingPane()->text(), remaining);

    // R: Kim, Bo beats Ng, Cy 3-0, all by keys; the dialog waits for the next.
    const bool entered = Key_Into_Dialog<TEnterResultDialog>(Qt::Key_R, [](TEnterResultDialog& dialog) {
        Type_Match(*dialog.Form(), QStringLiteral("1,8,2,0"));
        QTest::keyClick(dialog.WinnerBox(0), Qt::Key_Space);
        for (int game = 1; game <= 3; ++game)
            QTest::keyClicks(dialog.ScoreField(game), QStringLiteral("5"));
        QTest::keyClick(dialog.ScoreField(3), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
    });
    ASSERT_TRUE(entered);
    EXPECT_EQ(result_steps::Stored(dm, Singles, Semi).Status, MatchStatus::Finished);
    EXPECT_EQ(form->PlayingPane()->text(), QStringLiteral("Playing: 7"));
    EXPECT_EQ(form->RemainingPane()->text(), QStringLiteral("Remaining: %1").arg(left - 2));

    // U: the result is undone and the dialog closes by itself.
    bool closed = false;
    ASSERT_TRUE(Key_Into_Dialog<TUndoOneDialog>(Qt::Key_U, [&](TUndoOneDialog& dialog) {
        Type_Match(*dialog.Form(), QStringLiteral("1,8,2,0"));
        ASSERT_TRUE(dialog.OkButton()->isEnabled());
        QTest::keyClick(dialog.OkButton(), Qt::Key_Return);
        closed = !dialog.isVisible();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(result_steps::Stored(dm, Singles, Semi).Status, MatchStatus::Ready);
    EXPECT_EQ(form->RemainingPane()->text(), QStringLiteral("Remaining: %1").arg(left - 1));
    EXPECT_TRUE(Last_Line_With(QStringLiteral("E1 R8 M2")).endsWith(QStringLiteral(". Result undone.")));

    // Y: the seven cards out, earliest first, then an empty line.
    Key(Qt::Key_Y);
    const QStringList lines = Log_Lines();
    const qsizetype heading = lines.lastIndexOf(QRegularExpression(QStringLiteral(".* Matches playing and default cards outstanding:?\\.?$")));
    ASSERT_GE(heading, 0) << lines.join(QLatin1Char('\n')).toStdString();
    const QStringList listed = lines.mid(heading + 1);
    ASSERT_EQ(listed.size(), 8) << listed.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < 7; ++i)
        EXPECT_TRUE(listed[i].startsWith(QStringLiteral("    "))) << listed[i].toStdString();
    // The cards whose results came in are gone.
    const QString all = listed.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral(" E2 R9 M1 0. "))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral(" E1 R8 M2 0. "))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral(" E3 G2 R1 C2. "))) << all.toStdString();
    EXPECT_EQ(listed.last().trimmed(), QString());
    EXPECT_EQ(form->PlayingPane()->text(), QStringLiteral("Playing: 7"));
}

// Which Matches items are available as the tournament grows; an item that is
// not available does nothing from its key.
TEST_F(DeskKeyboard, TheMatchesItemsFollowTheTournament) {
    const QString items[] = {QStringLiteral("&Call"),        QStringLiteral("Enter &Result"),
                             QStringLiteral("Call &One"),    QStringLiteral("Call Sta&ges"),
                             QStringLiteral("Call &Some"),   QStringLiteral("&Undo One"),
                             QStringLiteral("List Pla&ying")};
    struct Case {
        const char* state;
        std::function<void()> change;
        bool available[7];  // in the order of items
    };
    const Case cases[] = {
        {"no events, managed", [] {}, {false, false, false, false, false, false, false}},
        {"no events, unmanaged", [&] { Set_Managed(false); }, {false, false, false, false, false, false, false}},
        {"an event not drawn, unmanaged",
         [&] {
             Transaction transaction(dm.MainDatabase);
             Add_Event(dm, transaction, 7, EventFormat::PureSE, false, QStringLiteral("Seniors"));
             transaction.Commit();
         },
         {true, false, false, false, false, false, false}},
        {"an event not drawn, managed", [&] { Set_Managed(true); }, {true, false, false, false, true, false, false}},
        {"drawn, managed, every stage searched", [&] { Build(dm); }, {true, true, true, false, true, true, true}},
        {"drawn, managed, the groups not searched",
         [&] {
             Transaction transaction(dm.MainDatabase);
             Record event = Event_Record(dm, Groups);
             TVantrelEventTable::SetSearchStages(event, EventStages{EventStage::FinalStage});
             dm.Event.Post(transaction, event);
             transaction.Commit();
         },
         {true, true, true, true, true, true, true}},
        {"drawn, unmanaged", [&] { Set_Managed(false); }, {true, true, true, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.change();
        form->Re_Evaluate_Items();
        for (int i = 0; i < 7; ++i) {
            QAction* action = form->Action(Matches, items[i]);
            ASSERT_NE(action, nullptr) << items[i].toStdString();
            EXPECT_EQ(action->isEnabled(), c.available[i]) << items[i].toStdString();
        }
    }

    // Calling unmanaged: S opens nothing; managed, it opens "Call Some".
    const auto title = [](QDialog& dialog) { EXPECT_FALSE(dialog.windowTitle().isEmpty()); };
    EXPECT_FALSE(Key_Into_Dialog<TCallSomeDialog>(Qt::Key_S, title));
    Set_Managed(true);
    form->Re_Evaluate_Items();
    EXPECT_TRUE(Key_Into_Dialog<TCallSomeDialog>(Qt::Key_S, title));
    EXPECT_TRUE(Key_Into_Dialog<TCallOneDialog>(Qt::Key_O, title));
    EXPECT_TRUE(Key_Into_Dialog<TCallStagesDialog>(Qt::Key_G, title));
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 0);  // closed without calling
}

// The Overdue pane is shown only with managed calling while the tournament
// is being played now; it counts the results overdue, is highlighted while
// there are any, and its timer wakes a second after the next falls due.
TEST_F(DeskKeyboard, TheOverduePaneAndItsTimer) {
    Build_Tournament();
    Change_Settings([](TTournamentTable& t) { t.Set(T::Fields().Result_Overdue, QTime(0, 30)); });
    const QDateTime start = QDateTime::currentDateTime();
    result_steps::Call(dm, form->Log(), Singles, Semi, start.addSecs(-40 * 60));
    result_steps::Call(dm, form->Log(), Doubles, result_steps::Final, start.addSecs(-10 * 60));
    QLabel* pane = form->OverduePane();

    // Not played now (the tournament was in March), then played now unmanaged.
    Key(Qt::Key_Y);
    EXPECT_EQ(form->PlayingPane()->text(), QStringLiteral("Playing: 2"));
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(form->OverdueTimer()->isActive());
    Set_Managed(false);
    Play_Now();
    Key(Qt::Key_Y);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(form->OverdueTimer()->isActive());

    const QPalette plain = QApplication::palette();
    Set_Managed(true);
    const QDateTime before = QDateTime::currentDateTime();
    Key(Qt::Key_Y);
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->text(), QStringLiteral("Overdue: 1"));
    EXPECT_EQ(pane->palette().color(QPalette::Window), plain.color(QPalette::Highlight));
    EXPECT_EQ(pane->palette().color(QPalette::WindowText), plain.color(QPalette::HighlightedText));
    ASSERT_TRUE(form->OverdueTimer()->isActive());
    // The doubles final falls due 30 minutes after its card was printed
    // (times are kept to the second).
    const QDateTime due = start.addSecs(20 * 60);
    const QDateTime dueToTheSecond = due.addMSecs(-due.time().msec());
    const int interval = form->OverdueTimer()->interval();
    EXPECT_GE(interval, after.msecsTo(dueToTheSecond) + 1000);
    EXPECT_LE(interval, before.msecsTo(due) + 1000);

    // The result is entered: nothing is overdue and the pane is plain.
    ASSERT_EQ(result_steps::Enter(dm, form->Log(), Singles, Semi, {1, false, {"5", "5", "5"}}), QString());
    Key(Qt::Key_Y);
    EXPECT_EQ(pane->text(), QStringLiteral("Overdue: 0"));
    EXPECT_EQ(pane->palette().color(QPalette::Window), plain.color(QPalette::Window));
    EXPECT_EQ(pane->palette().color(QPalette::WindowText), plain.color(QPalette::WindowText));
}

// A card printed long enough ago that its result falls due within a second:
// the timer alone turns the pane.
TEST_F(DeskKeyboard, TheOverdueTimerUpdatesThePaneWhenAResultFallsDue) {
    Build_Tournament();
    Change_Settings([](TTournamentTable& t) { t.Set(T::Fields().Result_Overdue, QTime(0, 30)); });
    Play_Now();
    result_steps::Call(dm, form->Log(), Singles, Semi, QDateTime::currentDateTime().addSecs(-30 * 60 + 1));
    Key(Qt::Key_Y);
    ASSERT_EQ(form->OverduePane()->text(), QStringLiteral("Overdue: 0"));
    ASSERT_TRUE(form->OverdueTimer()->isActive());
    EXPECT_LE(form->OverdueTimer()->interval(), 2000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->OverduePane()->text() == QStringLiteral("Overdue: 1"); }, 5000));
    EXPECT_FALSE(form->OverdueTimer()->isActive());  // nothing else to wait for
}

// The letters reach the log list again after the menu bar was used from the
// keyboard, after a dialog closed and when the window is activated again.
TEST_F(DeskKeyboard, TheLettersAlwaysStartTheirCommands) {
    Build_Tournament();
    ASSERT_TRUE(Show_Active(*form));
    // The window of the command a key typed where the focus is opens, closed
    // at once; its title, or "" when none opened.
    const auto Title_After = [this](Qt::Key key) {
        QString opened;
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->windowTitle();
                dialog->reject();
            }
        });
        QWidget* focus = form->focusWidget();
        if (!focus)
            return QStringLiteral("(no focus)");
        QTest::keyClick(focus, key);
        QCoreApplication::processEvents();
        return opened;
    };

    // Alt+C opens the Matches menu; Escape closes it.
    QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(qobject_cast<QMenu*>(popup), form->Menu(Matches));
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(form->focusWidget(), form->LogWindow());
    EXPECT_EQ(Title_After(Qt::Key_K), QStringLiteral("Check In or Out"));
    // After the dialog closed, the next letter works as well.
    EXPECT_EQ(form->focusWidget(), form->LogWindow());
    EXPECT_EQ(Title_After(Qt::Key_P), QStringLiteral("Players"));

    // Another window had the keys; activating the main window gives them
    // back to the log list even when something else of it had the focus.
    form->menuBar()->setFocus();
    QWidget other;
    ASSERT_TRUE(Show_Active(other));
    ASSERT_TRUE(Show_Active(*form));
    EXPECT_EQ(QApplication::focusWidget(), form->LogWindow());
}

// E opens the events; Enter on the grid edits the selected event; Escape
// goes back to the browse page and then closes the dialog.
TEST_F(DeskKeyboard, EnterOnTheEventsGridEditsAndEscapeLeavesPageByPage) {
    Build_Tournament();
    QStringList titles;
    const bool opened = Key_Into_Dialog<TEventsDialog>(Qt::Key_E, [&](TEventsDialog& dialog) {
        if (!Show_Active(dialog))
            return;
        titles << dialog.windowTitle();
        dialog.Grid()->setFocus();
        QTest::keyClick(dialog.Grid(), Qt::Key_Down);
        QTest::keyClick(dialog.Grid(), Qt::Key_Return);
        titles << dialog.windowTitle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        titles << dialog.windowTitle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        titles << (dialog.isVisible() ? QStringLiteral("still open") : QStringLiteral("closed"));
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Browse Events"), QStringLiteral("Edit Event"),
                                   QStringLiteral("Browse Events"), QStringLiteral("closed")}));
}

} // namespace
