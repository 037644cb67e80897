/*
 * Drives the Enter Result dialog with the director's keys and checks what it shows, refuses,
 * stores and logs. The fixture gets the dialog, its match-form fields, the focus, the stored
 * matches and the log from DeskDialogTest. Most tests first pick a match with Type_Match, which
 * fills the four form fields and presses Enter in the column field. They then tick winners, type
 * scores or toggle the default, and read the notice, the buttons' states and the stored record.
 * Once a result is stored, the dialog clears itself for the next match, and it closes when every
 * event is finished. The last test checks the Matches menu entries that open this dialog and the
 * Undo One dialog.
 */
#include "tournament/ui/EnterResultDialog.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/UndoOneDialog.h"
#include "tournament/ui/tests/DeskDialogTest.h"
#include "tournament/ui/tests/MainWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace drawn_tournament;

namespace {

using result_steps::Semi;
using result_steps::Final;

// The director's keys on the real dialog.
class EnterResultDialogTest : public DeskDialogTest<TEnterResultDialog> {
protected:
    // Types the match's four numbers ("1,8,2,0") into the form, then Enter in
    // the column field.
    void Type_Match(const QString& numbers) {
        // parts.value(i) gives an empty string for a missing part, so a three-part string such as
        // "1,8,2" leaves the column field empty instead of failing.
        const QStringList parts = numbers.split(QLatin1Char(','));
        for (int i = 0; i < 4; ++i) {
            // keyClicks inserts at the cursor, so without the clear a second Type_Match would
            // append to the old text, e.g. "1" followed by "3" giving "13".
            Field(MatchFormField(i))->clear();
            QTest::keyClicks(Field(MatchFormField(i)), parts.value(i));
        }
        // Enter goes to the column field even when that field was left empty, which is how the
        // director asks for the match to be shown.
        QTest::keyClick(Field(MatchFormField::Column), Qt::Key_Return);
    }
    // Key and Type go to whatever holds the focus, so a test follows the focus moves that the
    // dialog makes by itself.
    void Key(Qt::Key key) { QTest::keyClick(Focus(), key); }
    void Type(const QString& text) { QTest::keyClicks(Focus(), text); }
};

// Checks the captions with their mnemonics, the default box's tooltip, the first focus and the
// full Tab order once a match is shown.
TEST_F(EnterResultDialogTest, TheFormAndTheTabOrder) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Enter Result"));
    EXPECT_EQ(dialog->WinnerBox(0)->text(), QStringLiteral("&1:"));
    EXPECT_EQ(dialog->WinnerBox(1)->text(), QStringLiteral("&2:"));
    EXPECT_EQ(dialog->DefaultBox()->text(), QStringLiteral("&Default:"));
    EXPECT_EQ(dialog->DefaultBox()->toolTip(), QStringLiteral("Press <.> to toggle"));
    EXPECT_EQ(dialog->Form()->DisplayButton()->text(), QStringLiteral("Displa&y"));
    EXPECT_EQ(Focus(), Field(MatchFormField::Event));
    EXPECT_TRUE(dialog->NoticeLabel()->font().bold());

    // Digits only, as many as each field takes; Display once all four are filled.
    QTest::keyClicks(Field(MatchFormField::Event), QStringLiteral("1x23"));
    // Letters are dropped and the event field holds two digits, so "1x23" leaves "12": the 'x' is
    // rejected and the '3' does not fit.
    EXPECT_EQ(Field(MatchFormField::Event)->text(), QStringLiteral("12"));
    EXPECT_FALSE(dialog->Form()->DisplayButton()->isEnabled());
    // Fills all four fields and presses Enter, which both enables Display and shows the match.
    Type_Match(QStringLiteral("1,8,2,0"));
    EXPECT_TRUE(dialog->Form()->DisplayButton()->isEnabled());
    // After a match is shown, the focus jumps to the first winner box, ready for Space.
    EXPECT_EQ(Focus(), dialog->WinnerBox(0));

    QList<QWidget*> expected{Field(MatchFormField::Event), Field(MatchFormField::GroupOrRound),
                             Field(MatchFormField::RowOrMatch), Field(MatchFormField::Column),
                             dialog->Form()->DisplayButton(), dialog->WinnerBox(0), dialog->WinnerBox(1),
                             dialog->DefaultBox()};
    // Tab skips disabled widgets, so only the five enabled score fields of this best-of-5 appear
    // in the walk.
    for (int game = 1; game <= 5; ++game)  // best of 5: the other four are disabled
        expected << dialog->ScoreField(game);
    expected << dialog->CancelButton();  // OK waits for a result
    // Tab_Walk starts at the event field and collects each widget Tab reaches, so the list order
    // is the focus order.
    EXPECT_EQ(Tab_Walk(Field(MatchFormField::Event)), expected);
}

// In each case the match cannot be shown: the message sits beside the field named in the case,
// that field takes the focus, and no squads or winner boxes become usable.
TEST_F(EnterResultDialogTest, DisplayShowsTheMatchOrTheMessageBesideTheField) {
    struct Case {
        const char* numbers;
        MatchFormField field;
        const char* message;
    };
    // The field named in each case is where the fault is reported; 200 is over the row field's
    // limit of 128.
    const Case cases[] = {
        {"4,8,2,0", MatchFormField::Event, "There is no event with that ID"},
        {"1,8,1,0", MatchFormField::GroupOrRound, "Match is a bye"},
        {"1,9,1,0", MatchFormField::GroupOrRound, "Match is not ready"},
        {"3,2,3,2", MatchFormField::GroupOrRound, "Row number must be less than column number"},
        {"1,8,200,0", MatchFormField::RowOrMatch, "Value must be at most 128"},
    };
    for (const Case& c : cases) {
        Type_Match(QString::fromLatin1(c.numbers));
        EXPECT_EQ(dialog->Form()->Message(c.field)->text(), QString::fromLatin1(c.message)) << c.numbers;
        EXPECT_EQ(Focus(), Field(c.field)) << c.numbers;
        EXPECT_EQ(dialog->Squads()->Name(0)->text(), QString());
        EXPECT_FALSE(dialog->WinnerBox(0)->isEnabled());
    }
    // These faults are shown on the form only; none of them goes to the message log.
    EXPECT_TRUE(messages.Empty());

    Type_Match(QStringLiteral("1,8,2,0"));
    EXPECT_EQ(dialog->Form()->Message(MatchFormField::GroupOrRound)->text(), QString());
    EXPECT_EQ(dialog->Squads()->Name(0)->text(), QStringLiteral("Kim, Bo"));
    EXPECT_EQ(dialog->Squads()->Name(1)->text(), QStringLiteral("Ng, Cy"));
    EXPECT_EQ(dialog->StatusLabel()->text(), QStringLiteral("Not Called"));
    for (int game = 1; game <= TEnterResultDialog::Score_Fields; ++game)
        EXPECT_EQ(dialog->ScoreField(game)->isEnabled(), game <= 5) << game;
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    // Changing the match forgets what was shown.
    QTest::keyClicks(Field(MatchFormField::RowOrMatch), QStringLiteral("1"));
    EXPECT_EQ(dialog->Squads()->Name(0)->text(), QString());
    EXPECT_FALSE(dialog->DefaultBox()->isEnabled());
}

// A bracket match needs no column: Enter after its match number shows it,
// with its event's name and the match as the card describes it. A group match
// still takes its column.
TEST_F(EnterResultDialogTest, ABracketMatchIsFoundWithoutItsColumn) {
    // Enter after each part moves to the next field; after the match number, a bracket match is
    // shown at once and the column is skipped.
    for (const char* part : {"1", "8", "2"}) {
        QTest::keyClicks(Focus(), QString::fromLatin1(part));
        Key(Qt::Key_Return);
    }
    EXPECT_EQ(Focus(), dialog->WinnerBox(0));
    EXPECT_EQ(Field(MatchFormField::Column)->text(), QString());
    EXPECT_EQ(dialog->HeadingLabel()->text(), QStringLiteral("Open Singles, Semifinal"));
    EXPECT_FALSE(dialog->Squads()->Name(0)->text().isEmpty());

    // Any change of the form forgets the match and its heading.
    Field(MatchFormField::Event)->setFocus();
    // selectAll lets the "3" replace the event number instead of being appended to it.
    Field(MatchFormField::Event)->selectAll();
    QTest::keyClicks(Focus(), QStringLiteral("3"));
    EXPECT_EQ(dialog->HeadingLabel()->text(), QString());
    // Three Enters walk the group and row fields, which still hold 8 and 2; because event 3's
    // match is a group match, the focus stops at the empty column.
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Field(MatchFormField::Column)) << "a group match needs its column";
    EXPECT_FALSE(dialog->Form()->DisplayButton()->isEnabled());
}

// While OK stays disabled, the notice says which rule the entry breaks.
TEST_F(EnterResultDialogTest, TheNoticeSaysWhyTheScoreIsNoResult) {
    // Picks the event 3 group match from row 1 to column 2, the same match the log later names as
    // E3 G2 R1 C2.
    Type_Match(QStringLiteral("3,2,1,2"));
    ASSERT_EQ(Focus(), dialog->WinnerBox(0));
    EXPECT_EQ(dialog->NoticeLabel()->text(), QString()) << "nothing entered yet";
    // setText overwrites all five fields, blanking those past the given scores, and the pair
    // returned is OK's state with the notice text.
    const auto enter = [this](const QStringList& scores) {
        for (int game = 1; game <= 5; ++game)
            dialog->ScoreField(game)->setText(scores.value(game - 1));
        return std::make_pair(dialog->OkButton()->isEnabled(), dialog->NoticeLabel()->text());
    };
    using Seen = std::pair<bool, QString>;
    // A score alone is not enough: with no winner ticked, OK stays off.
    EXPECT_EQ(enter({QStringLiteral("5")}), (Seen{false, QStringLiteral("No winner is ticked")}));
    // Squad 1 is now the winner for the remaining cases.
    QTest::keyClick(dialog->WinnerBox(0), Qt::Key_Space);
    // A "-" marks a game the loser won, so three negative games give the match to the unticked
    // squad.
    EXPECT_EQ(enter({QStringLiteral("-5"), QStringLiteral("-7"), QStringLiteral("-9")}),
              (Seen{false, QStringLiteral("These games give the match to the loser: the winner's games have no "
                                          "\"-\", the loser's have one")}));
    EXPECT_EQ(enter({QStringLiteral("5"), QStringLiteral("7")}),
              (Seen{false, QStringLiteral("The winner must win 3 games, and wins 2 here")}));
    // 5, 7 and 9 are three won games, which completes a best-of-5: OK turns on and the notice
    // clears.
    EXPECT_EQ(enter({QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9")}), (Seen{true, QString()}));
}

// The director's keys for a best-of-5 won 3-1 by squad 1; Enter presses OK
// only once the result is complete and no later field holds a score.
TEST_F(EnterResultDialogTest, AResultByKeysAndTheDialogWaitsForTheNext) {
    Type_Match(QStringLiteral("3,2,1,2"));
    ASSERT_EQ(Focus(), dialog->WinnerBox(0));
    Key(Qt::Key_Space);
    EXPECT_TRUE(dialog->WinnerBox(0)->isChecked());
    // With OK disabled, Enter moves on to the first score instead of pressing a button.
    Key(Qt::Key_Return);  // OK is not enabled yet: to the first score
    ASSERT_EQ(Focus(), dialog->ScoreField(1));
    // The "-" is only accepted as a first character and letters are never accepted, so "5-x"
    // leaves "5".
    Type(QStringLiteral("5-x"));  // a "-" only first
    EXPECT_EQ(dialog->ScoreField(1)->text(), QStringLiteral("5"));
    EXPECT_FALSE(dialog->DefaultBox()->isEnabled());  // a score is typed
    Key(Qt::Key_Tab);
    Type(QStringLiteral("-7"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("9"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("11"));
    // 5, 9 and 11 are three games for squad 1 against one (-7), so the result is complete.
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    // In an earlier field, with a score after it, Enter moves on.
    dialog->ScoreField(2)->setFocus();
    // Field 3 after it holds a score, so Enter advances the focus and stores nothing; the status
    // check below confirms this.
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), dialog->ScoreField(3));
    EXPECT_EQ(Stored(Groups, MatchCoord(GroupNumber(2), Group_Slot_Number(1), Group_Slot_Number(2))).Status,
              MatchStatus::Ready);
    dialog->ScoreField(4)->setFocus();
    // Field 4 is the last one holding a score, so this Enter presses OK.
    Key(Qt::Key_Return);

    EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    const BaseMatchInfo stored = Stored(Groups, MatchCoord(GroupNumber(2), Group_Slot_Number(1), Group_Slot_Number(2)));
    // Winner box 0 is stored as winner 1.
    EXPECT_EQ(int(stored.Winner), 1);
    EXPECT_EQ(stored.Score.AsString(), QStringLiteral("5,-7,9,11"));
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(" Result for E3 G2 R1 C2. Diaz, Eve over Player, 5. 5,-7,9,11.")))
        << Last_Log_Line().toStdString();
    // Ready for the next result.
    EXPECT_TRUE(dialog->isVisible());
    // After a store, the form is emptied and the focus returns to the event field so the next
    // match can be typed.
    EXPECT_EQ(Focus(), Field(MatchFormField::Event));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Field(MatchFormField(i))->text(), QString());
    EXPECT_EQ(dialog->ScoreField(1)->text(), QString());
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    // With OK disabled, Cancel is the default button again.
    EXPECT_TRUE(dialog->CancelButton()->isDefault());

    // Shown again: the stored result, the player labels of a match that is over.
    Type_Match(QStringLiteral("3,2,1,2"));
    EXPECT_EQ(dialog->StatusLabel()->text(), QStringLiteral("Finished"));
    EXPECT_TRUE(dialog->WinnerBox(0)->isChecked());
    EXPECT_EQ(dialog->ScoreField(4)->text(), QStringLiteral("11"));
    // A match that has stored scores cannot be switched to a default.
    EXPECT_FALSE(dialog->DefaultBox()->isEnabled());
}

TEST_F(EnterResultDialogTest, TheDotTogglesTheDefaultAndOneWinnerAtMost) {
    Type_Match(QStringLiteral("1,8,2,0"));
    // The focus is on the winner box, where "." toggles the default box.
    Type(QStringLiteral("."));
    EXPECT_TRUE(dialog->DefaultBox()->isChecked());
    EXPECT_FALSE(dialog->ScoreField(1)->isEnabled());
    // A default with no winner ticked is a double default, which is a complete result by itself,
    // so OK is enabled.
    EXPECT_TRUE(dialog->OkButton()->isEnabled());  // a double default
    Type(QStringLiteral("."));
    EXPECT_FALSE(dialog->DefaultBox()->isChecked());
    EXPECT_TRUE(dialog->ScoreField(1)->isEnabled());
    EXPECT_FALSE(dialog->OkButton()->isEnabled());

    dialog->WinnerBox(0)->click();
    dialog->WinnerBox(1)->click();
    // The winner boxes exclude each other: ticking box 1 unticks box 0.
    EXPECT_FALSE(dialog->WinnerBox(0)->isChecked());
    EXPECT_TRUE(dialog->WinnerBox(1)->isChecked());
    dialog->ScoreField(1)->setFocus();
    // While the field holds "3", the "." is neither added to the score nor toggles the default.
    Type(QStringLiteral("3."));  // the dot is not a score
    EXPECT_EQ(dialog->ScoreField(1)->text(), QStringLiteral("3"));
    EXPECT_FALSE(dialog->DefaultBox()->isChecked());
    dialog->ScoreField(1)->clear();
    // In the now-empty score field, "." does toggle the default.
    Type(QStringLiteral("."));
    ASSERT_TRUE(dialog->DefaultBox()->isChecked());
    // The default with winner 2 is complete, so Enter presses OK.
    Key(Qt::Key_Return);

    const BaseMatchInfo stored = Stored(Singles, Semi);
    EXPECT_EQ(stored.DefaultStatus, DefaultState::Defaulted);
    EXPECT_EQ(int(stored.Winner), 2);
    EXPECT_EQ(stored.Score.Games(), 0);
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(" Ng, Cy over Kim, Bo. Default."))) << Last_Log_Line().toStdString();
}

TEST_F(EnterResultDialogTest, ABracketMatchWhoseNextMatchIsCalledKeepsItsWinner) {
    // Stores the semifinal with winner 2 and three games, then calls the final, which puts its
    // match into play.
    Store(Singles, Semi, {2, false, {"5", "5", "5"}});
    Call(Singles, Final);
    Type_Match(QStringLiteral("1,8,2,0"));
    // Once the next match is called, the winner and the default are locked, but the scores can
    // still be changed.
    EXPECT_EQ(dialog->NoticeLabel()->text(), QStringLiteral("To change winner or whether default, undo subsequent match"));
    EXPECT_FALSE(dialog->WinnerBox(0)->isEnabled());
    EXPECT_FALSE(dialog->WinnerBox(1)->isEnabled());
    EXPECT_FALSE(dialog->DefaultBox()->isEnabled());
    EXPECT_TRUE(dialog->WinnerBox(1)->isChecked());
    // The locked boxes are skipped, so the focus goes straight to the first score.
    ASSERT_EQ(Focus(), dialog->ScoreField(1));
    // The default box is disabled, so "." cannot tick it.
    Type(QStringLiteral("."));
    EXPECT_FALSE(dialog->DefaultBox()->isChecked());

    // -3, 5, 7 and 9 still give winner 2 three games, so the correction is accepted.
    dialog->ScoreField(1)->setText(QStringLiteral("-3"));
    dialog->ScoreField(2)->setText(QStringLiteral("5"));
    dialog->ScoreField(3)->setText(QStringLiteral("7"));
    dialog->ScoreField(4)->setText(QStringLiteral("9"));
    dialog->ScoreField(4)->setFocus();
    Key(Qt::Key_Return);
    EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Stored(Singles, Semi).Score.AsString(), QStringLiteral("-3,5,7,9"));
    // Correcting the scores leaves the called final in play.
    EXPECT_EQ(Stored(Singles, Final).Status, MatchStatus::Playing);

    // A group whose finishers' match is called: nothing may change.
    Call(Groups, MatchCoord(GroupNumber(0), Group_Slot_Number(1), Group_Slot_Number(2)));
    Type_Match(QStringLiteral("3,1,1,2"));
    // For a group match, nothing may change, so the scores are disabled as well and OK stays off.
    EXPECT_EQ(dialog->NoticeLabel()->text(), QStringLiteral("To make changes, undo subsequent match"));
    EXPECT_FALSE(dialog->ScoreField(1)->isEnabled());
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
}

// Results are stored for every match but the doubles final; the dialog's
// result for that one finishes the tournament, and the dialog closes.
TEST_F(EnterResultDialogTest, TheDialogClosesWhenEveryEventIsFinished) {
    // Runs passes until one stores nothing, because each stored result can make later matches
    // Ready.
    for (bool more = true; more;) {
        more = false;
        for (int event : {Singles, Groups}) {
            const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(Event_Record(dm, event));
            std::vector<MatchCoordinate> ready;
            // The Groups event is searched from group 0 and the other event from group 1; each
            // group's matches are taken as row < column.
            for (int g = event == Groups ? 0 : 1; g <= int(sheet->LastGroup()); ++g)
                for (int col = 2; col <= int(sheet->Last_Group_Slot_Value(GroupNumber(g))); ++col)
                    for (int row = 1; row < col; ++row)
                        ready.push_back(MatchCoord(GroupNumber(g), Group_Slot_Number(row), Group_Slot_Number(col)));
            // Bracket matches are gathered from the sheet's first round up to round 9.
            for (int round = int(sheet->FirstRound()); round <= 9; ++round)
                for (int m = 1; m <= int(LastMatch(RoundNumber(round))); ++m)
                    ready.push_back(MatchCoord(RoundNumber(round), MatchNumber(m)));
            for (const MatchCoordinate& coord : ready)
                if (sheet->Match(coord).Status == MatchStatus::Ready && sheet->NotBye(coord)) {
                    // Stores each Ready match as a default for squad 1, in the same shape as the
                    // {2, false, scores} used above.
                    Store(event, coord, {1, true, {}});
                    more = true;
                }
        }
    }
    // The loop covers only Singles and Groups, so the doubles final is still open.
    ASSERT_FALSE(dm.Event.AllFinished());
    Type_Match(QStringLiteral("2,9,1,0"));
    // "." on the winner box gives a double default, and Enter then presses OK.
    Type(QStringLiteral("."));
    Key(Qt::Key_Return);
    EXPECT_TRUE(dm.Event.AllFinished());
    EXPECT_FALSE(dialog->isVisible());
    // The result that finishes the last event accepts the dialog, which then closes.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(". Double default.")));
}

// ---- The commands of the Matches menu ----------------------------------------------

using ResultCommands = MainWindowTest;

TEST_F(ResultCommands, RPlusAndEqualsOpenEnterResultAndUOpensUndoOne) {
    // The menu is found by its caption, and each command by its text, with the mnemonic included.
    QAction* enter = form->Action(QStringLiteral("Mat&ches"), QStringLiteral("Enter &Result"));
    QAction* undo = form->Action(QStringLiteral("Mat&ches"), QStringLiteral("&Undo One"));
    ASSERT_NE(enter, nullptr);
    ASSERT_NE(undo, nullptr);
    // The text after the tab is the shortcut that the menu shows.
    EXPECT_EQ(enter->text(), QStringLiteral("Enter &Result\tR"));
    EXPECT_EQ(enter->toolTip(), QStringLiteral("<R>, <+>"));
    QStringList items;
    // Only the part before the tab is kept, so items can be matched by their plain text.
    for (QAction* action : qobject_cast<QMenu*>(enter->parent())->actions())
        items << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_LT(items.indexOf(QStringLiteral("Enter &Result")), items.indexOf(QStringLiteral("&Undo One")));
    EXPECT_LT(items.indexOf(QStringLiteral("&Undo One")), items.indexOf(QStringLiteral("List Pla&ying")));
    // Enter Result is the menu's default action.
    EXPECT_EQ(qobject_cast<QMenu*>(enter->parent())->defaultAction(), enter);

    // Nothing drawn: neither is available.
    EXPECT_FALSE(enter->isEnabled());
    EXPECT_FALSE(undo->isEnabled());

    Build(dm);
    // After Build, Re_Evaluate_Items is called so that the actions' enabled state reflects the
    // drawn tournament.
    form->Re_Evaluate_Items();
    EXPECT_TRUE(enter->isEnabled());
    EXPECT_TRUE(undo->isEnabled());
    // R, "+" and "=" each open Enter Result.
    for (Qt::Key key : {Qt::Key_R, Qt::Key_Plus, Qt::Key_Equal})
        EXPECT_EQ(Title_Of_Dialog_Opened_By<TEnterResultDialog>(key), QStringLiteral("Enter Result")) << key;
    EXPECT_EQ(Title_Of_Dialog_Opened_By<TUndoOneDialog>(Qt::Key_U), QStringLiteral("Undo One"));
}

} // namespace
