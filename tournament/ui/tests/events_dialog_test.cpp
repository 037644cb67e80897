/*
 * Tests the Events dialog on the fixture's three events and on events added inside tests. It
 * covers the browse and edit pages and the Tab order. It checks which controls are read-only or
 * disabled for drawn, doubles and handicap events. It checks the refusals made while a field is
 * typed and those made on Save, what gets stored and logged, and deletion with Ctrl+Del after a
 * question. It also checks that the edit page fits a small screen. The last test opens the dialog
 * with E from the main window and adds an event by keys alone. EventsDialogTest supplies Open,
 * Edit, Type, Choose and Save, and the messages that record every error shown.
 */
#include "tournament/ui/tests/EventsDialogTest.h"

#include "tournament/desk/tests/ResultSteps.h"
#include "tournament/ui/tests/MainWindowTest.h"
#include "tournament/ui/tests/Questions.h"

#include <QStyle>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

using E = TVantrelEventTable;
using C = EventControl;
using namespace drawn_tournament;

// These texts are compared exactly with the errors the dialog reports.
const QString Ineligible_Player =
    QStringLiteral("New value would make an already entered player ineligible for the event.");
const QString Ineligible_Team = QStringLiteral("New value would make an already entered team ineligible for the event.");

TEST_F(EventsDialogTest, TheTitleFollowsThePageAndTheFieldsShowTheEvent) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Browse Events"));
    // The fixture has three events: Singles, Doubles and Groups.
    EXPECT_EQ(dialog->Model()->rowCount(), 3);
    Edit(Singles);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Event"));
    EXPECT_EQ(dialog->Edit_Of(C::Name)->text(), QStringLiteral("Open Singles"));
    EXPECT_EQ(dialog->Combo_Of(C::Format)->currentText(), QStringLiteral("SE"));
    EXPECT_EQ(dialog->Combo_Of(C::MatchFormat)->currentText(), QStringLiteral("3 of 5"));
    // Save stays disabled until something is changed.
    EXPECT_FALSE(dialog->SaveButton()->isEnabled());
    // The focus walks the fields in their order: the ID first, the name next.
    // (Tab steps through the start time's hours and minutes, so the walk
    // is taken in two parts.)
    const QList<QWidget*> walk = Tab_Walk(dialog->Control(C::ID));
    ASSERT_GE(walk.size(), 3);
    EXPECT_EQ(walk[1], dialog->Control(C::Name));
    // A disabled control is skipped by Tab, so it is absent from the walk.
    EXPECT_EQ(walk.indexOf(dialog->Control(C::Format)), -1) << "a drawn event's format is read-only";
    // The second walk starts past the start time, at the rating cutoff, so the age cutoff, match
    // format and fee can be ordered.
    const QList<QWidget*> rest = Tab_Walk(dialog->Control(C::RatingCutoff));
    const qsizetype age = rest.indexOf(dialog->Control(C::AgeCutoff));
    EXPECT_GT(age, 0);
    EXPECT_LT(age, rest.indexOf(dialog->Control(C::MatchFormat)));
    EXPECT_LT(rest.indexOf(dialog->Control(C::MatchFormat)), rest.indexOf(dialog->Control(C::Fee)));
}

TEST_F(EventsDialogTest, FormatIsReadOnlyWhileTheEventIsDrawn) {
    Open();
    Edit(Singles);
    EXPECT_FALSE(dialog->Combo_Of(C::Format)->isEnabled());
    EXPECT_FALSE(dialog->Check_Of(C::Doubles)->isEnabled());
    EXPECT_FALSE(dialog->GroupsBox()->isEnabled()) << "single elimination has no groups";
    // For a drawn event, the Drawn choice stays selectable.
    EXPECT_TRUE(dialog->Choice_Enabled(C::Draw, int(DrawStatus::Drawn)));
    Edit(Groups);
    EXPECT_FALSE(dialog->Combo_Of(C::Format)->isEnabled());
    // Once its first group is played, an event's ID can no longer be edited.
    EXPECT_TRUE(dialog->Edit_Of(C::ID)->isReadOnly()) << "its first group is played";
    EXPECT_FALSE(dialog->Combo_Of(C::Draw)->isEnabled());
    EXPECT_TRUE(dialog->GroupsBox()->isEnabled());
    EXPECT_FALSE(dialog->Combo_Of(C::Desired_Group_Size)->isEnabled());
    dialog->Cancel();
    // Cancel leaves the edit page, and index 0 returns to the browse page where Add is.
    dialog->Pages()->setCurrentIndex(0);

    // A new event is not drawn: its format is the director's choice, and
    // Drawn is no choice at all.
    QTest::keyClick(dialog->AddButton(), Qt::Key_Space);
    ASSERT_EQ(dialog->Pages()->currentIndex(), 1);
    EXPECT_TRUE(dialog->Combo_Of(C::Format)->isEnabled());
    // A new event has no draw, so Drawn is offered but disabled.
    EXPECT_FALSE(dialog->Choice_Enabled(C::Draw, int(DrawStatus::Drawn)));
    EXPECT_TRUE(dialog->SaveButton()->isEnabled()) << "a new event can be saved as it is";
}

TEST_F(EventsDialogTest, DoublesAndHandicapEventsHaveTheirRatedBoxesClearedAndReadOnly) {
    Open();
    Edit(Doubles);
    for (C box : {C::KorvalisRated, C::USATT_Rated}) {
        EXPECT_FALSE(dialog->Check_Of(box)->isEnabled());
        EXPECT_FALSE(dialog->Check_Of(box)->isChecked());
    }
    EXPECT_TRUE(dialog->Edit_Of(C::Team_Rating_Cutoff)->isEnabled());
    // Women cannot be chosen, because the pairs already entered are men.
    EXPECT_FALSE(dialog->Choice_Enabled(C::Sex, int(Event_Gender_Type::Women))) << "the entered pairs are men";

    Edit(Singles);
    EXPECT_TRUE(dialog->Check_Of(C::USATT_Rated)->isChecked());
    EXPECT_FALSE(dialog->Edit_Of(C::Team_Rating_Cutoff)->isEnabled());
    // Choosing a handicap format clears and disables both rated boxes at once, and Save stores
    // them cleared.
    Choose(C::MatchFormat, int(Event_Match_Format::Handicap_To_31_Points));
    for (C box : {C::KorvalisRated, C::USATT_Rated}) {
        EXPECT_FALSE(dialog->Check_Of(box)->isEnabled());
        EXPECT_FALSE(dialog->Check_Of(box)->isChecked());
    }
    Save();
    const Record stored = Event_Record(dm, Singles);
    EXPECT_EQ(E::MatchFormat(stored), Event_Match_Format::Handicap_To_31_Points);
    EXPECT_FALSE(E::USATT_Rated(stored));
    EXPECT_FALSE(E::Korvalis_Rated(stored));
}

TEST_F(EventsDialogTest, TheTeamRatingCutoffIsStoredEven) {
    {
        Transaction transaction(dm.MainDatabase);
        // Adds event 4, "Team Doubles", inside its own transaction so it is stored before the
        // dialog opens.
        Add_Event(dm, transaction, 4, EventFormat::PureSE, true, QStringLiteral("Team Doubles"));
        transaction.Commit();
    }
    Open();
    Edit(4);
    Type(C::Team_Rating_Cutoff, QStringLiteral("3001"));
    EXPECT_TRUE(messages.Errors().isEmpty());
    // An odd cutoff is taken down to the even value below without any error: 3001 becomes 3000.
    EXPECT_EQ(dialog->Edit_Of(C::Team_Rating_Cutoff)->text(), QStringLiteral("3000"));
    Save();
    EXPECT_EQ(E::Team_Rating_Word(Event_Record(dm, 4)), QStringLiteral("3000"));
    // The pairs' event was stored as rated and keeping clubs apart: the rules
    // clear that too.
    EXPECT_TRUE(Last_Log_Line().endsWith(
        QStringLiteral("Event 4 modified: Team-rating cutoff, Korvalis rated, USATT rated, Separate club members.")))
        << Last_Log_Line().toStdString();
}

TEST_F(EventsDialogTest, ACutoffThatShutsOutAnEntryIsRefusedAsItIsTyped) {
    Open();
    struct Case {
        int event;
        C field;
        const char* text;
        QString error;
    };
    // Each cutoff shuts out an entry that is already in the event, as noted beside each case.
    const Case cases[] = {
        {Singles, C::RatingCutoff, "1700", Ineligible_Player}, // Lee, Ann is 1800
        {Singles, C::AgeCutoff, "18", Ineligible_Player},      // nobody has a birth date
        {Doubles, C::RatingCutoff, "1750", Ineligible_Team},   // Lee, Ann & Kim, Bo
        {Doubles, C::Team_Rating_Cutoff, "3400", Ineligible_Team},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Edit(c.event);
        messages.Clear();
        Type(c.field, QString::fromLatin1(c.text));
        EXPECT_EQ(messages.Errors(), QStringList{c.error});
        // The refused field keeps the focus so the value can be corrected.
        EXPECT_EQ(QApplication::focusWidget(), dialog->Control(c.field)) << "the field keeps the focus";
        dialog->Cancel();
        // Cancel restores the stored value, which is empty for every one of these fields.
        EXPECT_TRUE(dialog->Edit_Of(c.field)->text().isEmpty());
    }
    Edit(Singles);
    messages.Clear();
    // A cutoff of 1801 still admits the entry rated 1800, so it is accepted.
    Type(C::RatingCutoff, QStringLiteral("1801"));
    EXPECT_TRUE(messages.Errors().isEmpty());
    Save();
    EXPECT_EQ(E::RatingWord(Event_Record(dm, Singles)), QStringLiteral("1801"));
}

// A cutoff of 0 with unrateds shut out admits nobody: the event import
// refuses it, and so does Save.
TEST_F(EventsDialogTest, SaveRefusesACutoffThatAdmitsNobody) {
    {
        Transaction transaction(dm.MainDatabase);
        Add_Event(dm, transaction, 4, EventFormat::PureSE, false, QStringLiteral("Rated Only"));
        transaction.Commit();
    }
    Open();
    Edit(4);
    QCheckBox* unrateds = dialog->Check_Of(C::Unrateds_Can_Enter);
    unrateds->setFocus();
    // Space unticks the box, shutting unrated players out.
    QTest::keyClick(unrateds, Qt::Key_Space);
    ASSERT_FALSE(unrateds->isChecked());
    Type(C::RatingCutoff, QStringLiteral("0"));
    messages.Clear();
    Save();
    EXPECT_EQ(messages.Errors(),
              QStringList{QStringLiteral("Rating limit excludes rated players or teams but unrateds cannot enter.")});
    EXPECT_EQ(QApplication::focusWidget(), dialog->Control(C::RatingCutoff));
    // The refusal stores nothing: there is still no limit, and unrateds are still allowed.
    Record stored = Event_Record(dm, 4);
    EXPECT_FALSE(E::RatingLimit(stored));
    EXPECT_TRUE(E::Unrateds_Can_Enter(stored));

    // Letting unrateds in makes it an event for unrateds.
    unrateds->setFocus();
    // Ticks unrateds again, so a cutoff of 0 now admits the unrated players and is saved.
    QTest::keyClick(unrateds, Qt::Key_Space);
    messages.Clear();
    Save();
    EXPECT_TRUE(messages.Errors().isEmpty());
    stored = Event_Record(dm, 4);
    EXPECT_EQ(E::RatingWord(stored), QStringLiteral("0"));
    EXPECT_TRUE(E::Unrateds_Can_Enter(stored));
}

TEST_F(EventsDialogTest, TheMatchFormatStaysOnceAMatchHasFinishedWithFiveGames) {
    ResultEntry entry;
    entry.winner = 1;
    entry.scores = QString::fromLatin1("5,-7,9,-11,8").split(QLatin1Char(','));
    // Plays the semifinal over five games before the dialog opens.
    ASSERT_EQ(result_steps::Enter(dm, log, Singles, result_steps::Semi, entry), QString());
    Open();
    Edit(Singles);
    // Two of three cannot hold a match that already went to five games, so Save refuses it.
    Choose(C::MatchFormat, int(Event_Match_Format::Best_Of_3));
    EXPECT_EQ(dialog->Combo_Of(C::MatchFormat)->currentText(), QStringLiteral("2 of 3"));
    messages.Clear();
    Save();
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("You can't change the match format for matches that have "
                                                            "already played or are now playing.")});
    EXPECT_EQ(QApplication::focusWidget(), dialog->Control(C::MatchFormat));
    EXPECT_EQ(dialog->Pages()->currentIndex(), 1) << "the page stays";
    // The refusal leaves the stored format at best of 5.
    EXPECT_EQ(E::MatchFormat(Event_Record(dm, Singles)), Event_Match_Format::Best_Of_5);

    // The final is still to be played: a longer final leaves the semi-final as it was.
    Choose(C::MatchFormat, int(Event_Match_Format::Best_Of_5_Then_Best_Of_7));
    messages.Clear();
    Save();
    EXPECT_TRUE(messages.Errors().isEmpty());
    EXPECT_EQ(E::MatchFormat(Event_Record(dm, Singles)), Event_Match_Format::Best_Of_5_Then_Best_Of_7);
}

TEST_F(EventsDialogTest, ADamagedSheetIsReportedOnSaveAndNothingIsStored) {
    {
        Transaction transaction(dm.MainDatabase);
        Add_Event(dm, transaction, 5, EventFormat::PureSE, false, QStringLiteral("Damaged"));
        Record damaged = Event_Record(dm, 5);
        // The event is marked Drawn, but its sheet holds bytes that cannot be read as a sheet.
        damaged.Set(TVantrelEventTable::Fields().Draw, DrawStatus::Drawn);
        damaged.Set(TVantrelEventTable::Fields().Sheet, QByteArrayLiteral("sheet"));
        dm.Event.Post(transaction, damaged);
        transaction.Commit();
    }
    Open();
    Edit(5);
    Choose(C::MatchFormat, int(Event_Match_Format::Best_Of_3));
    messages.Clear();
    Save();
    ASSERT_EQ(messages.Errors().size(), 1);
    EXPECT_TRUE(messages.Errors().first().startsWith(QStringLiteral("The draw sheet of event 5 is damaged")));
    // Because the sheet cannot be read, Save stores nothing and the format stays as it was.
    EXPECT_EQ(E::MatchFormat(Event_Record(dm, 5)), Event_Match_Format::Best_Of_5);
}

TEST_F(EventsDialogTest, RenamingADrawnEventMarksItsSheetsButChangingItsFeeDoesNot) {
    Open();
    Edit(Singles);
    Type(C::Fee, QStringLiteral("20"));
    Save();
    EXPECT_EQ(E::Fee(Event_Record(dm, Singles)), Money::Whole(20));
    // A fee change leaves the event's modified stages empty.
    EXPECT_TRUE(E::Modified(Event_Record(dm, Singles)).empty());

    QLineEdit* name = dialog->Edit_Of(C::Name);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Championship"));
    Save();
    const Record stored = Event_Record(dm, Singles);
    EXPECT_EQ(E::EName(stored), QStringLiteral("Championship"));
    // A new name marks every stage as modified.
    EXPECT_EQ(E::Modified(stored), EventStages::All());
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral("Event 1 modified: Name."))) << Last_Log_Line().toStdString();
}

TEST_F(EventsDialogTest, AChangedIDIsCarriedIntoTheEntries) {
    Open();
    Edit(Singles);
    messages.Clear();
    // ID 3 belongs to another event, so it is refused while being typed.
    Type(C::ID, QStringLiteral("3"));
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("There is already an event with that ID. Event IDs must be unique.")});
    Type(C::ID, QStringLiteral("42"));
    Save();
    EXPECT_FALSE(dm.Event.Exists(Event_ID_Number(Singles)));
    // All three entries of the old ID now belong to event 42, and none are left under the old ID.
    EXPECT_EQ(dm.Entry.Squads_In_Event(Event_ID_Number(42)).size(), 3u);
    EXPECT_TRUE(dm.Entry.Squads_In_Event(Event_ID_Number(Singles)).empty());
    EXPECT_EQ(dialog->Edit_Of(C::ID)->text(), QStringLiteral("42")) << "the page shows the event saved";
    EXPECT_EQ(dialog->Edit_Of(C::Name)->text(), QStringLiteral("Open Singles"));
}

TEST_F(EventsDialogTest, CtrlDelDeletesAnEventThatHasNotBeenPlayed) {
    Open();
    dialog->Grid()->setFocus();
    // Selects the Groups event's row, since Ctrl+Del acts on the current row.
    dialog->Grid()->setCurrentIndex(dialog->Model()->index(Row_Of(Groups), 0));
    EXPECT_FALSE(dialog->DeleteLabel()->isEnabled()) << "its first group is played";
    // The played event cannot be deleted: its delete label is disabled and the key does nothing.
    QTest::keyClick(dialog->Grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(dm.Event.Exists(Event_ID_Number(Groups)));

    // Drawn with entries: asked first, kept when the director says no.
    dialog->Grid()->setCurrentIndex(dialog->Model()->index(Row_Of(Doubles), 0));
    EXPECT_TRUE(dialog->DeleteLabel()->isEnabled());
    const int entries = int(E::Entries(Event_Record(dm, Doubles)));
    {
        // QuestionAnswers answers every question with no while it is in scope and records the
        // questions asked.
        const QuestionAnswers keep(false);
        QTest::keyClick(dialog->Grid(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(keep.Questions(),
                  QStringList{QStringLiteral("Deleting event 2, Open Doubles, throws away its %1 entries and its draw "
                                             "sheet. Delete it?")
                                  .arg(entries)});
    }
    // After the question is closed, the dialog must be active again for the next key to reach it.
    ASSERT_TRUE(Show_Active(*dialog));
    EXPECT_TRUE(dm.Event.Exists(Event_ID_Number(Doubles)));
    {
        const QuestionAnswers yes(true);
        QTest::keyClick(dialog->Grid(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(yes.Questions().size(), 1);
    }
    EXPECT_FALSE(dm.Event.Exists(Event_ID_Number(Doubles)));
    EXPECT_TRUE(dm.Entry.Squads_In_Event(Event_ID_Number(Doubles)).empty());
    // The deleted event's row leaves the grid.
    EXPECT_EQ(dialog->Model()->rowCount(), 2);
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral("Event 2 deleted: Open Doubles.")));
}

// Squeezed as far as it goes, the edit page still fits a 1024x768 screen and
// every number field shows its longest number whole ("2000", not "000").
TEST_F(EventsDialogTest, TheEditPageFitsASmallScreenWithNumbersWhole) {
    Open();
    Edit(Singles);
    // The smallest size the layout allows must fit within 1024x768.
    const QSize least = dialog->minimumSizeHint();
    EXPECT_LE(least.width(), 1024);
    EXPECT_LE(least.height(), 768);
    dialog->resize(least);
    // processEvents lets the layout settle at the new size before the fields are measured.
    QCoreApplication::processEvents();
    int checked = 0;
    for (int c = 0; c < Event_Control_Count; ++c) {
        QLineEdit* edit = dialog->Edit_Of(EventControl(c));
        // The name is left out, since the check is for number fields only.
        if (!edit || EventControl(c) == C::Name)
            continue;
        ++checked;
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // The room for text is the width minus both frames, a fixed 4 pixels and the text margins.
        const int room = edit->width() - 2 * frame - 4 - edit->textMargins().left() - edit->textMargins().right();
        // A string of maxLength '2's stands for the longest number the field can hold, e.g. "2000"
        // for a four-digit field.
        EXPECT_GE(room, edit->fontMetrics().horizontalAdvance(QString(edit->maxLength(), u'2'))) << c;
    }
    // At least 8 fields must be measured, so the check cannot pass by finding nothing.
    EXPECT_GE(checked, 8);
}

// ---- From the main window ---------------------------------------------------------

class EventsCommandTest : public MainWindowTest {};

TEST_F(EventsCommandTest, EOpensTheDialogWhereAnEventIsAddedAndSavedByKeys) {
    QAction* command = form->Action(QStringLiteral("&Events"), QStringLiteral("&Modify"));
    ASSERT_NE(command, nullptr);
    // The command stays disabled until the tournament has a start date.
    EXPECT_FALSE(command->isEnabled()) << "the tournament has no start date yet";
    {
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetStartDate(QDate(2026, 3, 14));
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    // Re_Evaluate_Items updates the command's state after the change.
    form->Re_Evaluate_Items();
    ASSERT_TRUE(command->isEnabled());
    EXPECT_EQ(form->Menu(QStringLiteral("&Events"))->defaultAction(), command);

    QString title;
    QObject scope;
    // Pressing E opens a modal dialog that blocks, so the keys are queued on a zero-delay timer
    // that runs inside its event loop; scope ends the timer with the test.
    QTimer::singleShot(0, &scope, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TEventsDialog*>(window); dialog && dialog->isVisible()) {
                title = dialog->windowTitle();
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                // Tab to "&Add Event" and press it.
                for (int i = 0; i < 10 && dialog->focusWidget() != dialog->AddButton(); ++i)
                    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
                // Space on Add Event opens the edit page for a new event, with the focus on its
                // ID.
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
                ASSERT_EQ(dialog->Pages()->currentIndex(), 1);
                ASSERT_EQ(dialog->focusWidget(), dialog->Control(EventControl::ID));
                QTest::keyClicks(dialog->focusWidget(), QStringLiteral("7"));
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
                // Ctrl+Tab returns to the browse page, where event 7 is found stored.
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
                EXPECT_EQ(dialog->Pages()->currentIndex(), 0);
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
                // If Escape did not close the dialog, reject closes it, so the key press that
                // opened it can return.
                if (dialog->isVisible())
                    dialog->reject();
            }
    });
    // E pressed on the log window opens the Events dialog.
    QTest::keyClick(form->LogWindow(), Qt::Key_E);
    EXPECT_EQ(title, QStringLiteral("Browse Events"));
    ASSERT_TRUE(dm.Event.Exists(Event_ID_Number(7)));
    EXPECT_EQ(E::EName(dm.Event.Find(Event_ID_Number(7))), QStringLiteral("Open Singles"));
    // No modal dialog is left open.
    EXPECT_FALSE(QApplication::activeModalWidget());
}

} // namespace
