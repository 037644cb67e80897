/*
 * Tests the Swap Slots dialog on the drawn tournament fixture, with an undrawn event 4 added in
 * SetUp. The helpers type a slot's group, row and slot numbers into fields k = 0 or 1 and press
 * that slot's Display button. Display stays disabled until the event and all three numbers are
 * present. A successful Display shows the squad's ID and name, and OK enables only once both slots
 * are displayed. Editing a slot's field clears that slot's display, while editing the event clears
 * both. OK swaps the two squads in storage, writes a log line and marks the event's stages
 * modified.
 */
#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/TournamentLog.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/matches/Matches.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/SwapSlotsDialog.h"
#include "tournament/ui/tests/MainWindowTest.h"
#include "DrawnFolderTest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace drawn_tournament;

namespace {

// The ID of the event that SetUp enters but never draws.
constexpr int Undrawn = 4;

// The real dialog on the drawn tournament of DrawnTournament.h, stored in a
// folder with its log, plus event 4 entered but not drawn.
class SwapSlotsDialogTest : public DrawnFolderTest {
protected:
    // Built in SetUp only after event 4 has been committed.
    std::unique_ptr<TSwapSlotsDialog> dialog;

    void SetUp() override {
        DrawnFolderTest::SetUp();
        // Stops here if the base fixture failed fatally, so nothing is built on a half-made
        // folder.
        if (HasFatalFailure())
            return;
        {
            Transaction transaction(dm.MainDatabase);
            Add_Event(dm, transaction, Undrawn, EventFormat::PureSE, false, QStringLiteral("Later"));
            Enter(dm, transaction, Undrawn, 5);
            transaction.Commit();
        }
        dialog = std::make_unique<TSwapSlotsDialog>(dm, log);
        // The dialog must be visible and active for the focus checks and simulated keys to reach
        // it.
        ASSERT_TRUE(Show_Active(*dialog));
    }

    // Types the slot's numbers ("8,1,2") into slot k's fields.
    void Type_Slot(int k, const QString& numbers) {
        // QStringList::value returns an empty string for a missing part. For example, "8,2,"
        // leaves the slot field empty.
        const QStringList parts = numbers.split(QLatin1Char(','));
        QLineEdit* edits[] = {dialog->GroupEdit(k), dialog->RowEdit(k), dialog->SlotEdit(k)};
        for (int i = 0; i < 3; ++i) {
            // Clearing first makes the typing replace the old text instead of appending to it.
            edits[i]->clear();
            QTest::keyClicks(edits[i], parts.value(i));
        }
    }
    void Type_Event(const QString& event) {
        dialog->EventEdit()->clear();
        QTest::keyClicks(dialog->EventEdit(), event);
    }
    // Types and presses Display.
    void Display(int k, const QString& numbers) {
        Type_Slot(k, numbers);
        QTest::mouseClick(dialog->DisplayButton(k), Qt::LeftButton);
    }
    // Returns the slot's ID label text followed by its name label text.
    QStringList Shown(int k) const { return {dialog->IDLabel(k)->text(), dialog->NameLabel(k)->text()}; }
};

TEST_F(SwapSlotsDialogTest, FieldsTakeOnlyWhatTheyMayHold) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Swap Slots"));
    // Each field paired with its maximum length: 2 for the event, 3 for group and row, 1 for the
    // slot.
    const std::pair<QLineEdit*, int> limits[] = {{dialog->EventEdit(), 2}, {dialog->GroupEdit(0), 3},
                                                 {dialog->RowEdit(0), 3},  {dialog->SlotEdit(0), 1},
                                                 {dialog->GroupEdit(1), 3}, {dialog->RowEdit(1), 3},
                                                 {dialog->SlotEdit(1), 1}};
    for (const auto& [edit, length] : limits) {
        edit->setFocus();
        // Letters and the minus sign are refused, and digits are kept up to the limit. For
        // example, the event field ends as "12" and a slot field as "1".
        QTest::keyClicks(edit, QStringLiteral("1a2-34"));
        EXPECT_EQ(edit->text(), QStringLiteral("1234").left(length));
    }
    EXPECT_EQ(dialog->DisplayButton(0)->text(), QStringLiteral("&Display"));
    EXPECT_EQ(dialog->DisplayButton(1)->text(), QStringLiteral("&Display"));

    // Display waits for the event and all three numbers; OK for both slots shown.
    Type_Event(QString());
    Type_Slot(0, QStringLiteral("8,1,1"));
    EXPECT_FALSE(dialog->DisplayButton(0)->isEnabled());
    Type_Event(QStringLiteral("1"));
    EXPECT_TRUE(dialog->DisplayButton(0)->isEnabled());
    Type_Slot(1, QStringLiteral("8,2,"));
    EXPECT_FALSE(dialog->DisplayButton(1)->isEnabled());
    // Neither slot has been displayed yet.
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
}

TEST_F(SwapSlotsDialogTest, DisplayShowsTheSquadAndAnyChangeClearsIt) {
    Type_Event(QStringLiteral("1"));
    Display(0, QStringLiteral("8,1,1"));
    EXPECT_EQ(Shown(0), (QStringList{QStringLiteral("(1)"), QStringLiteral("Lee, Ann")}));
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    // A successful display of slot 0 moves the focus to slot 1's group field.
    EXPECT_EQ(QApplication::focusWidget(), dialog->GroupEdit(1));

    // Enter in the slot field displays.
    Type_Slot(1, QStringLiteral("8,1,2"));
    QTest::keyClick(dialog->SlotEdit(1), Qt::Key_Return);
    // A slot holding no squad shows an empty ID and "bye".
    EXPECT_EQ(Shown(1), (QStringList{QString(), QStringLiteral("bye")}));
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    // Once both slots are displayed, the focus moves to OK.
    EXPECT_EQ(QApplication::focusWidget(), dialog->OkButton());

    // Enter there again displays again; it never presses OK.
    QTest::keyClick(dialog->SlotEdit(1), Qt::Key_Enter);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(Shown(1), (QStringList{QString(), QStringLiteral("bye")}));

    // A slot's field cleared its own display only; the event clears both.
    dialog->RowEdit(0)->setFocus();
    // Backspace plus "2" changes slot 0's row, which clears that display but leaves slot 1's.
    QTest::keyClick(dialog->RowEdit(0), Qt::Key_Backspace);
    QTest::keyClicks(dialog->RowEdit(0), QStringLiteral("2"));
    EXPECT_EQ(Shown(0), (QStringList{QString(), QString()}));
    EXPECT_EQ(Shown(1), (QStringList{QString(), QStringLiteral("bye")}));
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    QTest::mouseClick(dialog->DisplayButton(0), Qt::LeftButton);
    EXPECT_EQ(Shown(0), (QStringList{QStringLiteral("(2)"), QStringLiteral("Kim, Bo")}));
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    Type_Event(QStringLiteral("2"));
    EXPECT_EQ(Shown(0), (QStringList{QString(), QString()}));
    EXPECT_EQ(Shown(1), (QStringList{QString(), QString()}));
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
}

TEST_F(SwapSlotsDialogTest, EachRefusalIsShownWithTheFocusOnItsField) {
    // Declared inside the test, so the errors from these cases are recorded here.
    RecordingMessageSink messages;
    struct Case {
        const char* event;
        // Needed for the round-robin case, where the refusal depends on which slot is already
        // shown.
        const char* other;  // shown first in slot 1, when given
        const char* slot;   // displayed in slot 2
        QString message;
        bool onEventField;
    };
    const Case cases[] = {
        {"9", nullptr, "8,1,1", QStringLiteral("There is no event with that ID."), true},
        {"4", nullptr, "8,1,1", QStringLiteral("Event is not drawn."), true},
        {"1", nullptr, "6,1,1", QStringLiteral("No such match."), false},
        {"3", nullptr, "1,2,0", QStringLiteral("Slot cannot be moved."), false},
        {"3", "0,1,0", "3,1,0",
         QStringLiteral("Both slots must be in first-stage round-robin groups or neither must be."), false},
    };
    for (const Case& c : cases) {
        // Cleared per case so each expectation sees only that case's messages.
        messages.Clear();
        Type_Event(QString::fromLatin1(c.event));
        if (c.other) {
            Display(0, QString::fromLatin1(c.other));
            // Stops if the first display was itself refused, because the later expectation would
            // then check the wrong message.
            ASSERT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char(' ')).toStdString();
        }
        Display(1, QString::fromLatin1(c.slot));
        EXPECT_EQ(messages.Errors(), QStringList{c.message}) << c.event << " " << c.slot;
        // Refusals about the event put the focus on the event field; refusals about the slot put
        // it on slot 2's group field.
        EXPECT_EQ(QApplication::focusWidget(), c.onEventField ? dialog->EventEdit() : dialog->GroupEdit(1))
            << c.event << " " << c.slot;
        // After a refusal, slot 2 stays blank and OK stays disabled.
        EXPECT_EQ(Shown(1), (QStringList{QString(), QString()}));
        EXPECT_FALSE(dialog->OkButton()->isEnabled());
    }
}

TEST_F(SwapSlotsDialogTest, OkSwapsTheStoredSlotsThenLogs) {
    Type_Event(QStringLiteral("1"));
    Display(0, QStringLiteral("8,1,1"));
    Display(1, QStringLiteral("8,2,2"));
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    // The log line names the event, round, match and slot of each side, with the squad that was
    // there before the swap.
    EXPECT_TRUE(view.Line(view.Line_Count() - 1)
                    .endsWith(QStringLiteral("Swap Slots: E1 R8 M1 S1 (Lee, Ann), E1 R8 M2 S2 (Ng, Cy).")))
        << view.Line(view.Line_Count() - 1).toStdString();
    // Reads the stored match data back to show that the swap was saved, not just displayed.
    const Event_Match_Reader reader(Event_Record(dm, Singles), dm.Tables());
    EXPECT_EQ(reader.Get_Slot_Squad(SlotCoord(RoundNumber(8), MatchNumber(1), SlotNumber(1))).TeamName(),
              QStringLiteral("Ng, Cy"));
    EXPECT_EQ(reader.Get_Slot_Squad(SlotCoord(RoundNumber(8), MatchNumber(2), SlotNumber(2))).TeamName(),
              QStringLiteral("Lee, Ann"));
    // The swap marks every stage of the event as modified.
    EXPECT_EQ(TVantrelEventTable::Modified(Event_Record(dm, Singles)), EventStages::All());
}

TEST_F(SwapSlotsDialogTest, TabFollowsTheFields) {
    Type_Event(QStringLiteral("1"));
    Display(0, QStringLiteral("8,1,1"));
    Display(1, QStringLiteral("8,2,1"));
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    // Collects the widgets reached by successive Tabs from the event field. The walk may run past
    // Cancel, hence the size check is at least rather than equal.
    const QList<QWidget*> walk = Tab_Walk(dialog->EventEdit());
    const QList<QWidget*> expected{dialog->EventEdit(),     dialog->GroupEdit(0),     dialog->RowEdit(0),
                                   dialog->SlotEdit(0),     dialog->DisplayButton(0), dialog->GroupEdit(1),
                                   dialog->RowEdit(1),      dialog->SlotEdit(1),      dialog->DisplayButton(1),
                                   dialog->OkButton(),      dialog->CancelButton()};
    ASSERT_GE(walk.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(walk[i], expected[i]) << "stop " << i << ": " << walk[i]->metaObject()->className();
}

using SwapSlotsCommand = MainWindowTest;

TEST_F(SwapSlotsCommand, OpensTheDialogOnceAnEventIsDrawnAndRecountsAfterwards) {
    QAction* item = form->Action(QStringLiteral("&Draw Sheets"), QStringLiteral("Sw&ap Slots"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Sw&ap Slots\tA"));
    // Disabled while no event is drawn.
    EXPECT_FALSE(item->isEnabled());

    Build(dm);
    // A result stored behind the window's back: only a recount shows it.
    {
        Transaction transaction(dm.MainDatabase);
        const Record event = Event_Record(dm, Singles);
        DrawnEvent drawn(event);
        // Stores a result directly in the data, bypassing the window, so the window's Remaining
        // count becomes stale.
        drawn.StoreResult(MatchCoord(RoundNumber(8), MatchNumber(2)), Three_Game_Win(),
                          Event_Sheet_Context(event, dm.Tables()));
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
    }
    // Re-evaluating the menu items enables Swap Slots but does not recount, as the ASSERT below
    // confirms.
    form->Re_Evaluate_Items();
    EXPECT_TRUE(item->isEnabled());
    qint64 remaining = 0;
    // The expected count is the sum of the remaining matches over every event.
    for (const Record& event : dm.Event.Records())
        remaining += TVantrelEventTable::Remaining(event);
    ASSERT_NE(form->RemainingPane()->text(), QStringLiteral("Remaining: %1").arg(remaining));

    // Opens the dialog with A and closes it. The count matching afterwards shows that the window
    // recounts once the dialog is closed.
    EXPECT_EQ(Title_Of_Dialog_Opened_By<TSwapSlotsDialog>(Qt::Key_A), QStringLiteral("Swap Slots"));
    EXPECT_EQ(form->RemainingPane()->text(), QStringLiteral("Remaining: %1").arg(remaining));
}

} // namespace
