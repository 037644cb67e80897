/*
 * Tests the Undo One dialog, which takes a match's numbers typed into its form and undoes either a
 * called match card or a stored result. The DeskDialogTest base supplies the dialog, the data
 * module, the message sink and the log view. Each test first puts matches into a state with Call
 * or Store, then types the numbers with Enter as a director would. It then checks the dialog's
 * display, the stored match status and the log. Refused matches keep the dialog open and show a
 * message beside the group-or-round field.
 */
#include "tournament/ui/UndoOneDialog.h"
#include "tournament/ui/tests/DeskDialogTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace drawn_tournament;

namespace {

using result_steps::Semi;
using result_steps::Final;

class UndoOneDialogTest : public DeskDialogTest<TUndoOneDialog> {
protected:
    // Types the match's numbers into the form, moving on with Enter as the
    // director does. A bracket match (column 0, in these events without
    // groups) is displayed by Enter after its match number, with no column
    // typed; a group match by Enter in the column field.
    void Type_Match(const QString& numbers) {
        const QStringList parts = numbers.split(QLatin1Char(','));
        // All four fields are cleared so numbers from an earlier case cannot remain.
        for (int i = 0; i < 4; ++i)
            Field(MatchFormField(i))->clear();
        Field(MatchFormField::Event)->setFocus();
        // A fourth part of "0" leaves the column untyped. For example, "1,8,2,0" types 1, 8 and 2,
        // each followed by Return. A missing fourth part reads as empty and is still typed.
        const int typed = parts.value(3) == QStringLiteral("0") ? 3 : 4;
        for (int i = 0; i < typed; ++i) {
            // Each Return must move focus on to the next field in order.
            EXPECT_EQ(Focus(), Field(MatchFormField(i)));
            QTest::keyClicks(Focus(), parts.value(i));
            QTest::keyClick(Focus(), Qt::Key_Return);
        }
    }
    int Playing(int player) { return result_steps::Playing(dm, player); }
};

TEST_F(UndoOneDialogTest, ACalledMatchIsUndoneAndTheDialogCloses) {
    Call(Singles, Semi);
    ASSERT_EQ(Playing(2), 1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Undo One"));
    Type_Match(QStringLiteral("1,8,2,0"));
    EXPECT_EQ(dialog->Squads()->Name(0)->text(), QStringLiteral("Kim, Bo"));
    EXPECT_EQ(dialog->StatusLabel()->text(), QStringLiteral("Playing"));
    ASSERT_TRUE(dialog->OkButton()->isEnabled());
    // Once the last number is entered, focus sits on OK, so Return accepts the dialog.
    ASSERT_EQ(Focus(), dialog->OkButton());
    QTest::keyClick(dialog->OkButton(), Qt::Key_Return);

    EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Stored(Singles, Semi).Status, MatchStatus::Ready);
    // Undoing the call frees both players of the semi.
    EXPECT_EQ(Playing(2), 0);
    EXPECT_EQ(Playing(3), 0);
    EXPECT_TRUE(dm.CardOut.IsEmpty());
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(" E1 R8 M2 0. Match card undone."))) << Last_Log_Line().toStdString();
}

TEST_F(UndoOneDialogTest, AResultIsShownReadOnlyBeforeItIsUndone) {
    Store(Singles, Semi, {2, false, {"-0", "5", "7", "9"}});
    Type_Match(QStringLiteral("1,8,2,0"));
    EXPECT_EQ(dialog->StatusLabel()->text(), QString());
    // Five score fields are shown; only four games were stored, so the fifth is empty.
    const char* games[] = {"-0", "5", "7", "9", ""};
    for (int game = 1; game <= 5; ++game) {
        EXPECT_EQ(dialog->ScoreField(game)->text(), QString::fromLatin1(games[game - 1])) << game;
        EXPECT_TRUE(dialog->ScoreField(game)->isReadOnly());
    }
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(Stored(Singles, Semi).Status, MatchStatus::Ready);
    EXPECT_EQ(Stored(Singles, Final).Status, MatchStatus::NotReady);
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(" E1 R8 M2 0. Result undone.")));
}

TEST_F(UndoOneDialogTest, RefusalsAreShownBesideTheFormAndChangeNothing) {
    Store(Singles, Semi, {1, false, {"5", "5", "5"}});
    Call(Singles, Final);
    // A snapshot of the log view, used to show that refusals write nothing.
    const QStringList lines = view.Lines();
    // Three refusals: a match never called, the semi whose following final is called, and a bye.
    const std::pair<const char*, const char*> cases[] = {
        {"2,9,1,0", "Match has not been called"},
        {"1,8,2,0", "Subsequent match called or finished"},
        {"1,8,1,0", "Match is a bye"},
    };
    for (const auto& [numbers, message] : cases) {
        Type_Match(QString::fromLatin1(numbers));
        EXPECT_EQ(dialog->Form()->Message(MatchFormField::GroupOrRound)->text(), QString::fromLatin1(message));
        EXPECT_EQ(Focus(), Field(MatchFormField::GroupOrRound));
        EXPECT_FALSE(dialog->OkButton()->isEnabled());
        EXPECT_EQ(dialog->Squads()->Name(0)->text(), QString());
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(view.Lines(), lines);
    EXPECT_EQ(Stored(Singles, Semi).Status, MatchStatus::Finished);
}

} // namespace
