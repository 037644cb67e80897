/*
 * Drives the doubles dialog through the DoublesDialogTest fixture. Each test calls Open and Edit
 * for an event page, fills pair cells with Type or key clicks, and commits with Return, Tab or the
 * Save and Cancel buttons. It then checks the widgets, the stored entries, the event's draw
 * status, default cards, amounts owed and the log view, so each page edit is followed through to
 * the database. An ID cell is checked when focus leaves it: the error goes to the messages sink
 * and focus returns to the failing cell. Whole pairs are demanded only on save or when leaving the
 * grid. A final fixture checks the main window's Enter Doubles command and its B shortcut.
 */
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Jobs.h"
#include "tournament/ui/tests/DoublesDialogTest.h"
#include "tournament/ui/tests/Questions.h"

#include "tournament/data/Eligibility.h"
#include "tournament/desk/tests/ResultSteps.h"
#include "tournament/draw/DrawEvents.h"
#include "tournament/ui/tests/MainWindowTest.h"

#include <QAction>
#include <QMenu>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

namespace {

using E = TVantrelEventTable;
using namespace drawn_tournament;

// Reads the stored entries, not the grid. It is true when Determine_If_In_Event finds a squad for
// the player in the event.
bool In_Event(TDM& dm, int player, int event) {
    return Determine_If_In_Event(Player_Tournament_ID_Number(player), Event_ID_Number(event), dm.Tables())
        .has_value();
}

TEST_F(DoublesDialogTest, TheEditPageShowsTheEventsPairsAndAnEmptyRow) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Doubles Events"));
    Edit(Doubles);
    EXPECT_EQ(dialog->Title()->text(), QStringLiteral("2. Open Doubles"));
    // The drawn event's existing pairs plus one empty row for a new pair.
    ASSERT_GE(dialog->Pair_Rows(), 3);
    EXPECT_LE(dialog->Pair_Rows(), 4); // half of the nine players
    // Cell(row, member) holds the typed IDs, and Name(row, member) shows the name looked up for
    // that ID.
    EXPECT_EQ(dialog->Cell(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->Name(0, 1)->text(), QStringLiteral("Kim, Bo"));
    EXPECT_EQ(dialog->Cell(1, 1)->text(), QStringLiteral("4"));
    EXPECT_TRUE(dialog->Cell(2, 0)->text().isEmpty());
    // Drawn is the current status, so it stays offered; nothing has been played.
    EXPECT_EQ(dialog->Draw_Status()->currentText(), QStringLiteral("Drawn"));
    EXPECT_TRUE(dialog->Draw_Status()->isEnabled());

    // An undrawn event cannot be made drawn here.
    Open();
    Edit(4);
    // The combo's model is read as item rows indexed by DrawStatus value, so the combo's order
    // must follow the enum for these per-item enabled flags to be right.
    auto* items = static_cast<QStandardItemModel*>(dialog->Draw_Status()->model());
    EXPECT_FALSE(items->item(int(DrawStatus::Drawn))->isEnabled());
    EXPECT_TRUE(items->item(int(DrawStatus::DoDraw))->isEnabled());
}

TEST_F(DoublesDialogTest, TypedIDsAreCheckedAsTheCellIsLeft) {
    {
        // Pairs averaging 1300 or more are over this team limit; 5 & 6 average 1350.
        Transaction transaction(dm.MainDatabase);
        Record event = Event_Record(dm, 4);
        E::SetTeam_Rating_Limit(event, true, Team_Rating_Number(2600));
        dm.Event.Post(transaction, event);
        transaction.Commit();
    }
    Open();
    Edit(4);
    struct Case {
        const char* first;
        const char* second;
        const char* error;
    };
    // Each case gives the first cell, an optional second cell and the error expected. The range
    // from 1 to 999 is checked before the lookup, so "10" is in range but matches no player.
    const Case cases[] = {
        {"x", "", "Value must be an integer"},
        {"0", "", "Value must be at least 1"},
        {"1000", "", "Value must be at most 999"},
        {"10", "", "There is no player with that ID"},
        {"5", "5", "Player is already in event"},
        {"5", "6", "Player or team is not eligible for this event"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        // Cancel and Clear undo the previous case's text and errors, so each case starts from an
        // empty row and an empty sink.
        dialog->Cancel();
        messages.Clear();
        Type(0, 0, QString::fromLatin1(c.first));
        QLineEdit* failing = dialog->Cell(0, 0);
        // With a second ID, the first must leave its cell without error. The failing cell then
        // becomes the second one.
        if (*c.second != 0) {
            QTest::keyClick(dialog->Cell(0, 0), Qt::Key_Tab);
            ASSERT_TRUE(messages.Errors().isEmpty());
            Type(0, 1, QString::fromLatin1(c.second));
            failing = dialog->Cell(0, 1);
        }
        QTest::keyClick(failing, Qt::Key_Tab);
        // Exactly one error is raised, with a period added to the text in the table.
        EXPECT_EQ(messages.Errors(), QStringList{QString::fromLatin1(c.error) + QLatin1Char('.')});
        // Focus is held on the rejected cell so the value can be corrected.
        EXPECT_EQ(QApplication::focusWidget(), failing);
    }
    // A pair within the limit passes, and the names are filled in.
    dialog->Cancel();
    messages.Clear();
    Type(0, 0, QStringLiteral("8"));
    QTest::keyClick(dialog->Cell(0, 0), Qt::Key_Tab);
    Type(0, 1, QStringLiteral("9"));
    QTest::keyClick(dialog->Cell(0, 1), Qt::Key_Tab);
    EXPECT_TRUE(messages.Errors().isEmpty());
    // Names are filled in only after each ID is accepted.
    EXPECT_EQ(dialog->Name(0, 0)->text(), QStringLiteral("Player, 8"));
    EXPECT_EQ(dialog->Name(0, 1)->text(), QStringLiteral("Player, 9"));
}

TEST_F(DoublesDialogTest, APlayerAlreadyInTheEventIsRefused) {
    Open();
    Edit(Doubles);
    // Row 2 is the empty row. Player 3 already stands in row 1 with player 4.
    Type(2, 0, QStringLiteral("3"));
    QTest::keyClick(dialog->Cell(2, 0), Qt::Key_Tab);
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("Player is already in event.")});
    EXPECT_EQ(QApplication::focusWidget(), dialog->Cell(2, 0));
}

TEST_F(DoublesDialogTest, ExchangingThePairsMembersChangesNothing) {
    Open();
    Edit(Doubles);
    const std::vector<SquadNumber> before = dm.Entry.Squads_In_Event(Event_ID_Number(Doubles));
    const int logLines = view.Line_Count();
    // A player stands in one cell at a time: the second cell is cleared first.
    Type(0, 1, QString());
    Type(0, 0, QStringLiteral("2"));
    Type(0, 1, QStringLiteral("1"));
    // Return saves. A pair with its members in the other order is the same squad, so there is no
    // change flag, no new squad, no log line and no loss of the drawn status.
    QTest::keyClick(dialog->Cell(0, 1), Qt::Key_Return);
    EXPECT_TRUE(messages.Errors().isEmpty());
    EXPECT_FALSE(dialog->Changed());
    EXPECT_EQ(dm.Entry.Squads_In_Event(Event_ID_Number(Doubles)), before);
    EXPECT_EQ(view.Line_Count(), logLines);
    EXPECT_EQ(E::Draw(Event_Record(dm, Doubles)), DrawStatus::Drawn);
}

TEST_F(DoublesDialogTest, ARowWithOnlyTheSecondMemberIsRefusedOnSave) {
    Open();
    Edit(Doubles);
    // Only the second member of the empty row is given.
    Type(2, 1, QStringLiteral("5"));
    QTest::keyClick(dialog->Cell(2, 1), Qt::Key_Return);
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("A team must have two players.")});
    // Focus goes to the missing first member, and nothing is stored.
    EXPECT_EQ(QApplication::focusWidget(), dialog->Cell(2, 0));
    EXPECT_FALSE(In_Event(dm, 5, Doubles));
}

TEST_F(DoublesDialogTest, MovingFromTheGridToTheDrawStatusWantsWholePairs) {
    Open();
    Edit(Doubles);
    Type(2, 0, QStringLiteral("5"));
    // Leaving the grid for the draw status checks the half-filled row, and focus goes to its empty
    // second cell.
    dialog->Draw_Status()->setFocus();
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("A team must have two players.")});
    EXPECT_EQ(QApplication::focusWidget(), dialog->Cell(2, 1));
    // Moving within the grid does not ask yet.
    messages.Clear();
    // The row is made complete and then incomplete again, but these moves stay inside the grid.
    Type(2, 1, QStringLiteral("6"));
    Type(2, 1, QString());
    dialog->Cell(2, 0)->setFocus();
    EXPECT_TRUE(messages.Errors().isEmpty());
}

TEST_F(DoublesDialogTest, APairAddedToTheDrawnEventIsPlacedAndLogged) {
    Open();
    Edit(Doubles);
    Type(2, 0, QStringLiteral("5"));
    QTest::keyClick(dialog->Cell(2, 0), Qt::Key_Tab);
    // keyClicks types into the cell after Tab has moved focus there, as a user would.
    QTest::keyClicks(dialog->Cell(2, 1), QStringLiteral("6"));
    QTest::keyClick(dialog->Cell(2, 1), Qt::Key_Return);
    ASSERT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(In_Event(dm, 5, Doubles));
    EXPECT_TRUE(In_Event(dm, 6, Doubles));
    const Record event = Event_Record(dm, Doubles);
    // The count goes from two pairs to three, and the event stays drawn because the pair is placed
    // on the existing sheet.
    EXPECT_EQ(int(E::Entries(event)), 3);
    EXPECT_EQ(E::Draw(event), DrawStatus::Drawn);
    const SquadNumber squad = *Determine_If_In_Event(Player_Tournament_ID_Number(5), Event_ID_Number(Doubles),
                                                      dm.Tables());
    EXPECT_TRUE(E::Squad_Can_Be_Scratched(event, squad)); // on the sheet, still to play
    ASSERT_GE(view.Line_Count(), 1);
    // The log line names both members with their IDs, followed by "Add:" and the event number, 2.
    EXPECT_TRUE(view.Line(view.Line_Count() - 1).endsWith(QStringLiteral("Player, 5, (5) & Player, 6, (6). Add: 2.")))
        << view.Line(view.Line_Count() - 1).toStdString();
}

// A player whose amount owed is computed follows the events entered: the
// pair added owes the event's fee, the pair taken out no longer does.
TEST_F(DoublesDialogTest, AutocalcPlayersOweTheFeesOfThePairsAddedAndNoLongerOfThoseTakenOut) {
    {
        // The event fee is set to 20. Players 3 and 5 have their amount owed computed and start at
        // zero stored.
        Transaction transaction(dm.MainDatabase);
        Record event = Event_Record(dm, Doubles);
        E::SetFee(event, Money::Whole(20));
        dm.Event.Post(transaction, event);
        for (const int id : {3, 5}) {
            Record player = dm.Player.Find_By_ID(id);
            player.Set(TVantrelPlayerTable::Fields().Autocalc, true);
            TVantrelPlayerTable::SetAmountOwes(player, Money());
            dm.Player.Post(transaction, player);
        }
        transaction.Commit();
    }
    const auto owes = [&](int id) { return TVantrelPlayerTable::AmountOwes(dm.Player.Find_By_ID(id)); };
    // Player 3's computed total is taken before the edit, while player 3 is still in row 1.
    const Money before3 = CalculateFees(dm.Player.Find_By_ID(3), dm.Tables()).totalFees;
    Open();
    Edit(Doubles);
    // Emptying both cells of row 1 takes out the pair 3 & 4, and the same save adds 5 & 6.
    Type(1, 0, QString());
    Type(1, 1, QString());
    Type(2, 0, QStringLiteral("5"));
    QTest::keyClick(dialog->Cell(2, 0), Qt::Key_Tab);
    QTest::keyClicks(dialog->Cell(2, 1), QStringLiteral("6"));
    QTest::keyClick(dialog->Cell(2, 1), Qt::Key_Return);
    ASSERT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(owes(5), CalculateFees(dm.Player.Find_By_ID(5), dm.Tables()).totalFees);
    EXPECT_TRUE(owes(5) >= Money::Whole(20));
    // Player 3's stored amount becomes the earlier total less the event fee. If the total was 50,
    // it is now 30.
    EXPECT_EQ(owes(3), before3 - Money::Whole(20));
}

TEST_F(DoublesDialogTest, APairTakenOutIsScratchedAndLogged) {
    Open();
    Edit(Doubles);
    // Emptying both cells of row 1 takes out the pair 3 & 4.
    Type(1, 0, QString());
    Type(1, 1, QString());
    QTest::keyClick(dialog->Cell(1, 1), Qt::Key_Return);
    ASSERT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(In_Event(dm, 3, Doubles));
    EXPECT_FALSE(In_Event(dm, 4, Doubles));
    // Only the emptied pair goes: the count falls from 2 to 1, and player 1 stays.
    EXPECT_TRUE(In_Event(dm, 1, Doubles));
    EXPECT_EQ(int(E::Entries(Event_Record(dm, Doubles))), 1);
    const QStringList lines = Log_Lines();
    EXPECT_TRUE(lines.filter(QStringLiteral("Ng, Cy, (3) & Diaz, Eve, (4). Scratch: 2")).size() == 1)
        << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DoublesDialogTest, SettingTheStatusBackFromDrawnDiscardsTheDefaultCards) {
    // The card is added before the dialog opens, so the question below counts it.
    dm.CardOut.AddCard(Match_Card_Type::DefaultCard, Event_ID_Number(Doubles),
                       MatchCoord(RoundNumber(9), MatchNumber(1)), QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
    ASSERT_EQ(dm.CardOut.Default_Cards_For_Event(Event_ID_Number(Doubles)), 1);
    Open();
    Edit(Doubles);
    dialog->Draw_Status()->setCurrentIndex(int(DrawStatus::DoDraw));
    // setCurrentIndex does not emit activated, which Qt emits only for user choices. Emitting it
    // here mimics the director picking DoDraw.
    Q_EMIT dialog->Draw_Status()->activated(int(DrawStatus::DoDraw));
    ASSERT_TRUE(dialog->SaveButton()->isEnabled());
    // The sheet goes: asked first, nothing stored when the director says no.
    const QString question = QStringLiteral("Changing the draw status of event 2, Open Doubles, throws away its draw "
                                            "sheet and its results. Cards out: 1 default card. Change it?");
    {
        // This answers no; Questions() keeps the text that was asked.
        const QuestionAnswers keep(false);
        QTest::mouseClick(dialog->SaveButton(), Qt::LeftButton);
        EXPECT_EQ(keep.Questions(), QStringList{question});
    }
    // After a no, the stored status stays Drawn and the page keeps its edit, so Save can be
    // pressed again.
    EXPECT_EQ(E::Draw(Event_Record(dm, Doubles)), DrawStatus::Drawn);
    EXPECT_TRUE(dialog->Changed());
    {
        const QuestionAnswers change(true);
        QTest::mouseClick(dialog->SaveButton(), Qt::LeftButton);
        EXPECT_EQ(change.Questions(), QStringList{question});
    }
    EXPECT_TRUE(messages.Errors().isEmpty());
    EXPECT_EQ(E::Draw(Event_Record(dm, Doubles)), DrawStatus::DoDraw);
    EXPECT_EQ(dm.CardOut.Default_Cards_For_Event(Event_ID_Number(Doubles)), 0);
    EXPECT_EQ(messages.Information(), QStringList{QStringLiteral("Please discard the 1 default card for this event.")});
    // After a yes, the status is DoDraw, the default card is removed with a notice to discard it,
    // a single log line is written, and the entries are kept.
    EXPECT_TRUE(In_Event(dm, 1, Doubles)); // the entries stay
    const QString set = QStringLiteral("Event 2 draw status set to ") + Draw_Status_Word(DrawStatus::DoDraw);
    EXPECT_EQ(Log_Lines().filter(set).size(), 1) << Log_Lines().join(QLatin1Char('\n')).toStdString();

    // Pairs of an event that is not drawn are counted in the log.
    Edit(Doubles);
    Type(1, 0, QString());
    Type(1, 1, QString());
    QTest::keyClick(dialog->Cell(1, 1), Qt::Key_Return);
    ASSERT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Log_Lines().filter(QStringLiteral("Event 2 pairs: 0 added, 1 scratched")).size(), 1)
        << Log_Lines().join(QLatin1Char('\n')).toStdString();
}

// Once a pair's match is out, its row cannot be changed, the draw status
// stays, and the bracket under way has no room for another pair.
TEST_F(DoublesDialogTest, PairsThatArePlayingStay) {
    // Calls the event's final, so both pairs have a match out.
    result_steps::Call(dm, log, Doubles, result_steps::Final);
    Open();
    Edit(Doubles);
    // Only the two pairs show, with no empty row for a new pair.
    ASSERT_EQ(dialog->Pair_Rows(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(dialog->Played(row)->text(), QStringLiteral("Has played"));
        EXPECT_TRUE(dialog->Cell(row, 0)->isReadOnly());
        EXPECT_TRUE(dialog->Cell(row, 1)->isReadOnly());
    }
    EXPECT_FALSE(dialog->Draw_Status()->isEnabled());
    // Delete on a read-only cell keeps the ID and sets no change.
    QTest::keyClick(dialog->Cell(0, 0), Qt::Key_Delete);
    EXPECT_EQ(dialog->Cell(0, 0)->text(), QStringLiteral("1"));
    EXPECT_FALSE(dialog->Changed());
}

// Enter with the focus on Cancel discards the page's edits rather than
// saving them.
TEST_F(DoublesDialogTest, EnterOnCancelDiscardsTheEdits) {
    // The log size is taken before the dialog opens, so any line written by the page would show
    // up.
    const int lines = view.Line_Count();
    Open();
    Edit(Doubles);
    Type(2, 0, QStringLiteral("5"));
    QTest::keyClick(dialog->Cell(2, 0), Qt::Key_Tab);
    QTest::keyClicks(dialog->Cell(2, 1), QStringLiteral("6"));
    ASSERT_TRUE(dialog->Changed());
    dialog->CancelButton()->setFocus();
    // Return on the focused Cancel discards the pair typed into row 2. Nothing is stored and no
    // log line is written.
    QTest::keyClick(dialog->CancelButton(), Qt::Key_Return);
    EXPECT_FALSE(dialog->Changed());
    EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(In_Event(dm, 5, Doubles));
    EXPECT_EQ(int(E::Entries(Event_Record(dm, Doubles))), 2);
    EXPECT_EQ(view.Line_Count(), lines);
}

// A pair added to a drawn round robin whose one group is full (no overflow
// allowed when adding, and three pairs leave no room for a second group)
// overflows the group: the director is sent to the log.
TEST_F(DoublesDialogTest, APairAddedToAFullGroupSendsTheDirectorToTheLog) {
    // Pairs is also the new event's ID, which appears as "Add: 6" in the log.
    constexpr int Pairs = 6;
    {
        Transaction transaction(dm.MainDatabase);
        // Players 10 to 12 are added. Player 10 partners player 9 in the draw, and 11 & 12 are the
        // pair added later.
        for (int id = 10; id <= 12; ++id) {
            Record player = dm.Player.NewRecord();
            player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
            player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player, %1").arg(id));
            player.Set(TVantrelPlayerTable::Fields().Status, PlayerStatus::HereNow);
            dm.Player.Post(transaction, player);
        }
        Add_Event(dm, transaction, Pairs, EventFormat::RR_To_SE, true, QStringLiteral("Doubles Groups"));
        Record event = Event_Record(dm, Pairs);
        // With a group size of 3, no overflow when adding and one advancing, the three entered
        // pairs fill one group. DoDraw marks the event for the draw below.
        E::SetDesired_Group_Size(event, Nominal_Group_Size(3));
        E::SetAddingMaxOverflow(event, OverflowNumber(0));
        E::SetAdvance(event, AdvanceNumber(1));
        E::SetDraw(event, DrawStatus::DoDraw);
        dm.Event.Post(transaction, event);
        for (const auto& [first, second] : {std::pair{5, 6}, std::pair{7, 8}, std::pair{9, 10}})
            Enter(dm, transaction, Pairs, first, second);
        transaction.Commit();
    }
    // The draw runs to completion and must store the sheet, so that the dialog works on a drawn
    // event.
    DrawProcessor draw(DrawStatus::DoDraw, dm);
    QuietJobRunner().Run(draw, draw.Caption(), draw.TotalParts());
    ASSERT_TRUE(draw.Stored());
    ASSERT_EQ(E::Draw(Event_Record(dm, Pairs)), DrawStatus::Drawn);

    Open();
    Edit(Pairs);
    // Three pairs plus the empty row.
    ASSERT_EQ(dialog->Pair_Rows(), 4);
    Type(3, 0, QStringLiteral("11"));
    QTest::keyClick(dialog->Cell(3, 0), Qt::Key_Tab);
    QTest::keyClicks(dialog->Cell(3, 1), QStringLiteral("12"));
    QTest::keyClick(dialog->Cell(3, 1), Qt::Key_Return);
    ASSERT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(messages.Information().join(QLatin1Char('\n')).toStdString(),
              "Team added to group that overflowed or is new. See log window for details.");
    EXPECT_TRUE(In_Event(dm, 11, Pairs));
    EXPECT_EQ(int(E::Entries(Event_Record(dm, Pairs))), 4);
    // The log reports the group growing to four.
    EXPECT_EQ(Log_Lines().filter(QStringLiteral("Player, 11, (11) & Player, 12, (12). Add: 6 (group of 4)")).size(), 1)
        << Log_Lines().join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

// A fixture of its own, built on the main-window test, for the menu command.
class EnterDoublesCommandTest : public MainWindowTest {};

TEST_F(EnterDoublesCommandTest, BOpensTheDialogOnceThereArePlayersAndADoublesEvent) {
    QAction* command = form->Action(QStringLiteral("&Players"), QStringLiteral("Enter Dou&bles"));
    ASSERT_NE(command, nullptr);
    // Disabled while the tournament has no players or doubles event.
    EXPECT_FALSE(command->isEnabled());

    drawn_tournament::Build(dm);
    // Re_Evaluate_Items is needed for the enabled state to follow the data just built.
    form->Re_Evaluate_Items();
    EXPECT_TRUE(command->isEnabled());
    EXPECT_EQ(Title_Of_Dialog_Opened_By<TDoublesDialog>(Qt::Key_B), QStringLiteral("Doubles Events"));

    // It comes just before the desk's "Chec&k In or Out".
    const QList<QAction*> items = form->Menu(QStringLiteral("&Players"))->actions();
    // The item that follows Enter Doubles in the same menu must exist before its text is read.
    const qsizetype at = items.indexOf(command);
    ASSERT_LT(at + 1, items.size());
    EXPECT_TRUE(items[at + 1]->text().startsWith(QStringLiteral("Chec&k In or Out")));
}

// The edit page of a doubles event with eleven pairs, squeezed onto a
// 1024x768 screen: at least ten pair rows show, every name whole. With
// VANTREL_PICTURE_DIR set, the page is also saved there as
// doubles-events.png (the picture of the dialog in docs/).
TEST_F(DoublesDialogTest, TenPairsShowWithWholeNamesOnASmallScreen) {
    // Long names make the width check count. For example, id 10 takes last[10 % 6] and first[10 %
    // 5], giving "Nakamura, Maximiliana", with rating 1100.
    const char* const first[] = {"Maximiliana", "Bartholomew", "Guadalupe", "Leopoldine", "Constantin", "Annika"};
    const char* const last[] = {"Vandenberghe-Lopez", "Oyelaran", "Szczepanski", "Fitzgerald", "Nakamura", "Quist"};
    {
        Transaction transaction(dm.MainDatabase);
        for (int id = 10; id <= 31; ++id) {
            Record player = dm.Player.NewRecord();
            player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
            player.Set(TVantrelPlayerTable::Fields().Name,
                       QStringLiteral("%1, %2").arg(QString::fromLatin1(last[id % 6]), QString::fromLatin1(first[id % 5])));
            player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(1000 + 10 * id));
            player.Set(TVantrelPlayerTable::Fields().Status, PlayerStatus::HereNow);
            dm.Player.Post(transaction, player);
        }
        // IDs 10 to 31 entered two at a time make eleven pairs in event 5.
        for (int id = 10; id < 32; id += 2)
            Enter(dm, transaction, 5, id, id + 1);
        transaction.Commit();
    }
    Open();
    Edit(5);
    ASSERT_GE(dialog->Pair_Rows(), 11);
    const QSize screen(1024, 768);
    const QSize least = dialog->minimumSizeHint();
    EXPECT_LE(least.width(), screen.width());
    EXPECT_LE(least.height(), screen.height());
    dialog->resize(least);
    QCoreApplication::processEvents();

    // The cells sit two levels below the scroll area's viewport, so the viewport is their
    // grandparent.
    QWidget* viewport = dialog->Cell(0, 0)->parentWidget()->parentWidget();
    int whole = 0;
    for (int row = 0; row < dialog->Pair_Rows(); ++row) {
        bool shown = true;
        for (QWidget* part : {static_cast<QWidget*>(dialog->Cell(row, 0)), static_cast<QWidget*>(dialog->Name(row, 1))})
            shown = shown && viewport->rect().contains(QRect(part->mapTo(viewport, QPoint(0, 0)), part->size()));
        whole += shown ? 1 : 0;
        for (int member = 0; member < 2; ++member) {
            QLabel* name = dialog->Name(row, member);
            // Every name label must be at least as wide as its text, so no name is cut.
            EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(name->text())) << name->text().toStdString();
        }
    }
    EXPECT_GE(whole, TDoublesDialog::Visible_Pair_Rows);

    if (const QString folder = qEnvironmentVariable("VANTREL_PICTURE_DIR"); !folder.isEmpty()) {
        // For the picture, the preferred size is kept within the screen but never below the least
        // size.
        dialog->resize(dialog->sizeHint().boundedTo(screen).expandedTo(least));
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog->grab().save(folder + QStringLiteral("/doubles-events.png")));
    }
}

} // namespace
