/*
 * Tests the Players dialog on the drawn sample tournament with a four-entry rating list imported.
 * SetUp imports the list, sets the tournament's state and country, and adds event 4 with a rating
 * limit holding player 6. It then opens the dialog. Tests drive it through the keyboard helpers
 * Press and Type, check messages through the recording sink with Shown adding the full stop, and
 * inspect the database records afterwards. The rating-list browser runs modally, so Look_Up and
 * some tests queue a zero-delay timer before the key that opens it, and answer the browser from
 * inside its modal loop.
 */
#include "tournament/ui/PlayersDialog.h"

#include "Common/Core/DateTimeWords.h"
#include "tournament/data/Eligibility.h"
#include "tournament/exchange/ListImport.h"
#include "tournament/registration/PlayerEditing.h"
#include "tournament/ui/RatingListLookupDialog.h"
#include "tournament/ui/tests/Questions.h"
#include "MainWindowTest.h"
#include "NotebookDialogTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace drawn_tournament;
using P = TVantrelPlayerTable;

namespace {

// Presses the button as the keyboard does: Tab until it has the focus (at
// most a full round), then the space bar. The test platform has no Alt
// mnemonics. False when Tab never reaches it.
bool Press(QPushButton* button) {
    // Tabs at most 60 times, stopping early when focus reaches the button or no widget has focus
    // at all. For example, a button five stops away takes five Tabs, then the space bar.
    for (int i = 0; i < 60 && QApplication::focusWidget() && QApplication::focusWidget() != button; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // This also catches a focus loss and a button outside the tab chain.
    if (QApplication::focusWidget() != button)
        return false;
    QTest::keyClick(button, Qt::Key_Space);
    return true;
}

// A message as the director sees it.
QString Shown(const QString& message) {
    // For example, "Please set the player's name" is expected by the sink as "Please set the
    // player's name.".
    return message + u'.';
}

// A small rating list of the rating service, imported as the director
// imports one: three Quinns without a city, Rowe with one.
const char* const Rating_List =
    "Name,ID,Rating,StDev,LastPlayed,Club,Address1,Address2,City,State,Province,PostalCode,Country,Email,Birth,"
    "Sex,Sport,USATT,TTA,ITTF,Deceased,Phone,Mobile\n"
    "\"Quinn, Ada\",61001,1450,40,2025-04-28,,12 Elm St,,,CA,,94110,USA,ada@example.org,1990-02-03,F,1,1234567,0,0,,"
    "555-0110,N\n"
    "\"Quinn, Bea\",61004,1420,50,2025-04-28,,,,,CA,,94110,USA,,1991-02-03,F,1,0,0,0,,,N\n"
    "\"Quinn, Cal\",61005,1200,60,2025-04-28,,,,,CA,,94110,USA,,1992-02-03,M,1,0,0,0,,,N\n"
    "\"Rowe, Ben\",61002,1750,45,2025-04-28,,,,Austin,TX,,73301,USA,,1985-01-01,M,1,7654321,0,0,,,N\n";

// The Players dialog on the drawn tournament of DrawnTournament.h with the
// rating list above imported, the tournament in California, and event 4 ("Under 1500", not drawn, rating
// limit 1500) holding player 6.
class PlayersDialogTest : public NotebookDialogTest<TPlayersDialog, TVantrelPlayerTable> {
protected:

    void SetUp() override {
        DrawnFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        // Writes the list into the tournament folder and imports it as a rating file only, with no
        // other lists in the request.
        folder.write(QStringLiteral("rating.csv"), QByteArray(Rating_List));
        List_Import_Request request;
        request.ratingFile = folder.file(QStringLiteral("rating.csv"));
        // Any import problem answers Stop_Importing, so a broken import ends early and the
        // four-record ASSERT then fails.
        Import_Lists(
            dm, request, [](const QString&, const QString&) { return Import_Error_Choice::Stop_Importing; }, {});
        ASSERT_EQ(dm.RatingList.RecordCount(), 4);
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.Set(TTournamentTable::Fields().State, QStringLiteral("CA"));
        dm.Tournament.Set(TTournamentTable::Fields().Country, QStringLiteral("USA"));
        dm.Tournament.Post(transaction);
        // Event 4 is a round robin, not drawn, with a rating limit of 1500 and player 6 entered. A
        // later test raises player 6's rating past this limit.
        Add_Event(dm, transaction, 4, EventFormat::PureRR, false, QStringLiteral("Under 1500"));
        Record event = Event_Record(dm, 4);
        TVantrelEventTable::SetRatingLimit(event, true, ExtRatingNumber(1500));
        dm.Event.Post(transaction, event);
        Enter(dm, transaction, 4, 6);
        transaction.Commit();
        // The dialog is opened only after the commit, so it reads the whole prepared tournament.
        Open();
    }

    // Replaces the field's text as typed, the focus left in it.
    static void Type(QLineEdit* field, const QString& text) {
        // Selecting all and pressing Delete before typing makes the field see edits as a
        // director's keys would, rather than a direct setText.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Types the key into the dialog; the rating-list browser it opens is
    // answered by pressing the button of `choice`. False when none opened.
    bool Look_Up(Qt::Key key, Qt::KeyboardModifiers modifiers, TRatingListLookupDialog::Choice choice,
                 int* rows = nullptr) {
        bool opened = false;
        // A context object for the timer. If no browser opens, the callback finds no modal and
        // does nothing, and the pending timer dies with scope on return.
        QObject scope;
        // Queued before the key because a modal browser blocks keyClick until it closes; the timer
        // then fires inside the browser's modal loop.
        QTimer::singleShot(0, &scope, [&] {
            if (auto* lookUp = qobject_cast<TRatingListLookupDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                EXPECT_TRUE(Show_Active(*lookUp));
                if (rows)
                    *rows = lookUp->Table()->rowCount();
                EXPECT_TRUE(Press(lookUp->Button(choice)));
                // If pressing the chosen button did not close the browser, rejecting it ends the
                // modal loop so the test cannot hang.
                if (lookUp->isVisible())
                    lookUp->reject();
            }
        });
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        // Runs the queued timer when no modal loop did, so opened reflects whether a browser
        // appeared.
        QCoreApplication::processEvents();
        // The dialog is the active window again, as when the browser closes.
        EXPECT_TRUE(Show_Active(*dialog));
        return opened;
    }
    void Save() { QTest::mouseClick(dialog->SaveButton(), Qt::LeftButton); }
    Record Player(int id) { return dm.Player.Find_By_ID(id); }
};

// "Rating List" with nothing in the Find box opens the browser to search in
// its own field, as the director types.
TEST_F(PlayersDialogTest, TheRatingListOpensToSearchWhenNothingIsTyped) {
    // With nothing typed in Find, the browser opens with its own search field focused and New
    // Player disabled. "quinn" lists the three Quinns, and ", c" narrows the list to Quinn, Cal,
    // whom Add copies to the edit page.
    ASSERT_TRUE(dialog->FindEdit()->text().isEmpty());
    QStringList seen;
    QObject scope;
    // Set before the button press, for the same modal reason as in Look_Up.
    QTimer::singleShot(0, &scope, [&] {
        auto* lookUp = qobject_cast<TRatingListLookupDialog*>(QApplication::activeModalWidget());
        if (!lookUp)
            return;
        EXPECT_TRUE(Show_Active(*lookUp));
        seen << lookUp->FoundLabel()->text();
        EXPECT_EQ(QApplication::focusWidget(), lookUp->SearchEdit());
        EXPECT_FALSE(lookUp->Button(TRatingListLookupDialog::Choice::NewPlayer)->isEnabled());
        QTest::keyClicks(lookUp->SearchEdit(), QStringLiteral("quinn"));
        seen << QString::number(lookUp->Table()->rowCount());
        QTest::keyClicks(lookUp->SearchEdit(), QStringLiteral(", c"));
        seen << QString::number(lookUp->Table()->rowCount());
        EXPECT_TRUE(Press(lookUp->Button(TRatingListLookupDialog::Choice::Add)));
        if (lookUp->isVisible())
            lookUp->reject();
    });
    EXPECT_TRUE(Press(dialog->RatingListButton()));
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Type the start of a name to search the rating list."),
                                 QStringLiteral("3"), QStringLiteral("1")}));
    ASSERT_EQ(dialog->Pages()->currentIndex(), 1);
    EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("Quinn, Cal"));
}

TEST_F(PlayersDialogTest, CopiesFromTheRatingListByAddMergeAndOverwrite) {
    // Add: the find text names the entry; Alt+A in the browser adds it.
    dialog->FindEdit()->setFocus();
    // "quinn, a" matches only Ada, so the browser shows one row.
    QTest::keyClicks(dialog->FindEdit(), QStringLiteral("quinn, a"));
    int rows = 0;
    ASSERT_TRUE(Look_Up(Qt::Key_N, Qt::ControlModifier, TRatingListLookupDialog::Choice::Add, &rows));
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(dialog->Pages()->currentIndex(), 1);
    EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("Quinn, Ada"));
    EXPECT_EQ(dialog->RatingEdit()->text(), QStringLiteral("1450"));
    // The new player is expected to get tournament ID 10.
    EXPECT_EQ(dialog->TournamentIDEdit()->text(), QStringLiteral("10"));
    Save();
    EXPECT_EQ(messages.Errors(), QStringList());
    ASSERT_TRUE(dm.Player.ID_Exists(10));
    const Record ada = Player(10);
    // These fields come from Ada's list line: the rating-service ID, the USATT ID, the address,
    // the email and the sex.
    EXPECT_EQ(int(P::OfficialID(ada)), 61001);
    EXPECT_EQ(int(P::USATT_ID(ada)), 1234567);
    EXPECT_EQ(P::Address1(ada), QStringLiteral("12 Elm St"));
    EXPECT_EQ(P::Email(ada), QStringLiteral("ada@example.org"));
    EXPECT_EQ(P::Gender(ada), PlayerGender::Female);
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral("Quinn, Ada, (10). Added."))) << Last_Log_Line().toStdString();

    // Merge by name into player 5, whose city the entry lacks: the city stays.
    Edit(5);
    // The city is typed before the lookup so the test can show that Merge keeps a value the entry
    // leaves blank.
    Type(dialog->CityEdit(), QStringLiteral("Springfield"));
    Type(dialog->NameEdit(), QStringLiteral("Quinn, B"));
    ASSERT_TRUE(Look_Up(Qt::Key_N, Qt::ControlModifier, TRatingListLookupDialog::Choice::Merge));
    EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("Quinn, Bea"));
    EXPECT_EQ(dialog->CityEdit()->text(), QStringLiteral("Springfield"));
    Save();
    EXPECT_EQ(P::PName(Player(5)), QStringLiteral("Quinn, Bea"));
    EXPECT_EQ(P::City(Player(5)), QStringLiteral("Springfield"));
    EXPECT_EQ(int(P::Rating(Player(5))), 1420);
    EXPECT_EQ(int(P::OfficialID(Player(5))), 61004);

    // Overwrite by the rating service's ID into player 7: the city goes.
    Edit(7);
    Type(dialog->CityEdit(), QStringLiteral("Springfield"));
    // Ctrl+R looks the entry up by the rating-service ID typed in this organization field.
    // Overwrite replaces every field, so the typed city is cleared and the list's state is taken.
    Type(dialog->OrganizationEdit(Organization::Korvalis), QStringLiteral("61005"));
    ASSERT_TRUE(Look_Up(Qt::Key_R, Qt::ControlModifier, TRatingListLookupDialog::Choice::Overwrite));
    EXPECT_EQ(dialog->CityEdit()->text(), QString());
    Save();
    EXPECT_EQ(messages.Errors(), QStringList());
    EXPECT_EQ(P::PName(Player(7)), QStringLiteral("Quinn, Cal"));
    EXPECT_EQ(P::City(Player(7)), QString());
    EXPECT_EQ(P::State(Player(7)), QStringLiteral("CA"));

    // Ctrl+U looks the USATT ID up, even from a line edit that would
    // otherwise clear its line with it.
    Edit(9);
    // Ctrl+U looks up by the USATT ID. The test shows it works even from a line edit whose own
    // Ctrl+U would clear the line.
    Type(dialog->OrganizationEdit(Organization::USATT), QStringLiteral("7654321"));
    ASSERT_TRUE(Look_Up(Qt::Key_U, Qt::ControlModifier, TRatingListLookupDialog::Choice::Merge, &rows));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("Rowe, Ben"));
    EXPECT_EQ(dialog->CityEdit()->text(), QStringLiteral("Austin"));
    {
        // Escape asks before the typed data goes.
        const QuestionAnswers discard(true);
        // Sent to the dialog itself. Answering yes discards the merged data, so player 9 keeps the
        // stored name.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_EQ(discard.Questions(), QStringList{QStringLiteral("Discard the changes to this record?")});
    }
    ASSERT_TRUE(Show_Active(*dialog));
    EXPECT_EQ(dialog->Pages()->currentIndex(), 0);
    EXPECT_EQ(P::PName(Player(9)), QStringLiteral("Player, 9"));

    // The same entry again for player 8: its ID belongs to player 7.
    Edit(8);
    Type(dialog->NameEdit(), QStringLiteral("Quinn, C"));
    // Quinn, Cal's rating-service ID now belongs to player 7, so copying the entry to player 8 is
    // refused with a message naming player 7.
    ASSERT_TRUE(Look_Up(Qt::Key_N, Qt::ControlModifier, TRatingListLookupDialog::Choice::Merge));
    EXPECT_EQ(messages.Errors().value(0),
              Shown(QStringLiteral("Player 7 already has the Korvalis ID that you are trying to copy from the rating list")));
}

TEST_F(PlayersDialogTest, ARatingThatLeavesAnEnteredEventIsRefused) {
    // Player 6 is stored at 1300. Typing 1600 crosses event 4's limit of 1500, so leaving the
    // field is refused and focus stays on the rating.
    Edit(6);
    EXPECT_EQ(dialog->Event_Mark(4), u' ');
    Type(dialog->RatingEdit(), QStringLiteral("1600"));
    QTest::keyClick(dialog->RatingEdit(), Qt::Key_Tab);
    EXPECT_EQ(messages.Errors(),
              QStringList{Shown(QStringLiteral(
                  "New value would make player ineligible for event 4, which player is already entered in"))});
    EXPECT_EQ(QApplication::focusWidget(), dialog->RatingEdit());
    messages.Clear();
    // Save refuses it too and stores nothing.
    Save();
    // Save repeats the same check, and the stored rating stays at 1300.
    EXPECT_EQ(messages.Errors().size(), 1);
    EXPECT_EQ(int(P::Rating(Player(6))), 1300);
}

TEST_F(PlayersDialogTest, TickingADrawnEventPlacesTheNewPlayerOnItsSheet) {
    // The groups of event 3 want 3 players and take none more when adding.
    {
        // Setting the group event's wanted size to 3, with no overflow allowed when adding, makes
        // the new player's placement produce a group of 4, as the log line below expects.
        Transaction transaction(dm.MainDatabase);
        Record groups = Event_Record(dm, Groups);
        TVantrelEventTable::SetDesired_Group_Size(groups, Nominal_Group_Size(3));
        TVantrelEventTable::SetAddingMaxOverflow(groups, OverflowNumber(0));
        dm.Event.Post(transaction, groups);
        transaction.Commit();
    }
    ASSERT_TRUE(Press(dialog->AddButton()));
    ASSERT_EQ(dialog->Pages()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), dialog->NameEdit());
    // Typed with a space before the comma; it is expected to be stored as "late, tom".
    QTest::keyClicks(dialog->NameEdit(), QStringLiteral("late , tom"));
    Type(dialog->RatingEdit(), QStringLiteral("1000"));
    // Event 1 is a drawn bracket with a bye; ticked with the space bar.
    QListWidget* events = dialog->EventList();
    events->setFocus();
    events->setCurrentRow(dialog->Event_Row(Singles));
    // Space toggles the tick of the list's current row.
    QTest::keyClick(events, Qt::Key_Space);
    ASSERT_EQ(events->item(dialog->Event_Row(Singles))->checkState(), Qt::Checked);
    events->setCurrentRow(dialog->Event_Row(Groups));
    QTest::keyClick(events, Qt::Key_Space);
    ASSERT_EQ(events->item(dialog->Event_Row(Groups))->checkState(), Qt::Checked);
    Save();
    EXPECT_EQ(messages.Errors(), QStringList());
    ASSERT_TRUE(dm.Player.ID_Exists(10));
    EXPECT_EQ(P::PName(Player(10)), QStringLiteral("late, tom"));
    // The squad found for the new player in the singles event must have a valid place on both
    // event sheets.
    const std::optional<SquadNumber> squad =
        Determine_If_In_Event(Player_Tournament_ID_Number(10), Event_ID_Number(Singles), dm.Tables());
    ASSERT_TRUE(squad);
    EXPECT_TRUE(Read_Event_Sheet(Event_Record(dm, Singles))->Coord_Of_Squad(*squad).Valid());
    EXPECT_TRUE(Read_Event_Sheet(Event_Record(dm, Groups))->Coord_Of_Squad(*squad).Valid());
    EXPECT_TRUE(Log_Lines().last().endsWith(QStringLiteral("late, tom, (10). Add: 1, 3 (group of 4).")))
        << Log_Lines().last().toStdString();
    // Exactly one information message is expected, pointing to the log for the group that
    // overflowed.
    EXPECT_EQ(messages.Information(), QStringList{Shown(QStringLiteral(
                                          "Player added to group that overflowed or is new. See log window for "
                                          "details"))});
    // The saved player stays on the edit page with the tick.
    EXPECT_EQ(dialog->TournamentIDEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(events->item(dialog->Event_Row(Singles))->checkState(), Qt::Checked);
}

TEST_F(PlayersDialogTest, APlayedEntryShowsPAndStaysTicked) {
    // Player 1 has played in the group event. Space on that row leaves it ticked, the record stays
    // unchanged, and the tournament ID is read-only.
    Edit(1);
    QListWidget* events = dialog->EventList();
    const int row = dialog->Event_Row(Groups);
    EXPECT_EQ(dialog->Event_Mark(Groups), u'P');
    EXPECT_EQ(dialog->Event_Mark(Doubles), u'D');
    EXPECT_EQ(dialog->Event_Mark(4), u'X');
    events->setFocus();
    events->setCurrentRow(row);
    QTest::keyClick(events, Qt::Key_Space);
    EXPECT_EQ(events->item(row)->checkState(), Qt::Checked);
    EXPECT_FALSE(dialog->Changed());
    // A played player's tournament ID is fixed.
    EXPECT_TRUE(dialog->TournamentIDEdit()->isReadOnly());
}

TEST_F(PlayersDialogTest, ANewTournamentIDReachesTheMemberTable) {
    // Player 4's two squads, captured before the ID change, must move with the player to the new
    // ID.
    const std::vector<SquadNumber> squads = dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(4));
    ASSERT_EQ(squads.size(), 2u);
    Edit(4);
    EXPECT_FALSE(dialog->TournamentIDEdit()->isReadOnly());
    Type(dialog->TournamentIDEdit(), QStringLiteral("3"));
    // Tabbing out with the taken ID 3 is refused as a duplicate.
    QTest::keyClick(dialog->TournamentIDEdit(), Qt::Key_Tab);
    EXPECT_EQ(messages.Errors(), QStringList{Shown(QStringLiteral(
                                      "There is already a player with that tournament ID. Player tournament IDs "
                                      "must be unique"))});
    Type(dialog->TournamentIDEdit(), QStringLiteral("44"));
    Save();
    EXPECT_FALSE(dm.Player.ID_Exists(4));
    EXPECT_EQ(dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(44)), squads);
    EXPECT_TRUE(dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(4)).empty());
    // The second member of the first squad now carries the new ID 44.
    EXPECT_EQ(dm.Member.Team_Of(squads[0])[MemberNumber(2)], Ext_Player_Tournament_ID_Number(44));
}

// A new name moves the player in the grid sorted by name: the edit page goes
// on with the player saved, not with whoever came to sit on the old row.
TEST_F(PlayersDialogTest, TheEditPageFollowsAPlayerTheSaveMoved) {
    int nameColumn = -1;
    for (int column = 0; column < dialog->Model()->columnCount(); ++column)
        if (dialog->Model()->headerData(column, Qt::Horizontal).toString() == QStringLiteral("Name"))
            nameColumn = column;
    ASSERT_GE(nameColumn, 0);
    // Emits the header click directly to sort by the Name column; the column is found by its
    // caption.
    Q_EMIT dialog->Grid()->horizontalHeader()->sectionClicked(nameColumn);
    ASSERT_EQ(Row_Of(4), 0); // "Diaz, Eve"
    Edit(4);
    Type(dialog->NameEdit(), QStringLiteral("Zeta, Eve"));
    Save();
    ASSERT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
    const int last = dialog->Model()->rowCount() - 1;
    // "Zeta, Eve" sorts last, so the saved player moves from row 0 to the last row, and the
    // current row and the edit page follow it.
    EXPECT_EQ(Row_Of(4), last);
    EXPECT_EQ(dialog->Grid()->currentIndex().row(), last);
    EXPECT_EQ(dialog->NameEdit()->text(), QStringLiteral("Zeta, Eve"));
    EXPECT_EQ(dialog->TournamentIDEdit()->text(), QStringLiteral("4"));
}

TEST_F(PlayersDialogTest, SaveShowsTheFirstCheckThatFails) {
    Edit(5);
    // Setting a standard deviation is what makes an empty rating fail the second step.
    Type(dialog->StDevEdit(), QStringLiteral("50"));
    // Each field made wrong alone, then put right.
    struct Step {
        QLineEdit* field;
        QString wrong, right;
        QString message;
    };
    const Step steps[] = {
        {dialog->NameEdit(), QString(), QStringLiteral("Player, 5"), QStringLiteral("Please set the player's name")},
        {dialog->RatingEdit(), QString(), QStringLiteral("1400"),
         QStringLiteral("If the standard deviation is set, the rating must also be set")},
        {dialog->MeanEdit(), QStringLiteral("1200"), QString(),
         QStringLiteral("The unrated mean and unrated standard deviation must either both be blank or both be set")},
        {dialog->EmailEdit(), QStringLiteral("bad@"), QString(), QStringLiteral("Value must be a valid email address")},
        {dialog->BirthEdit(), QStringLiteral("2026-03-15"), QString(), QStringLiteral("Player not born yet")},
        {dialog->UnratedStDevEdit(), QStringLiteral("601"), QString(),
         QStringLiteral("Value must either be blank or be at most 600")},
    };
    // Each field is made wrong on its own. Save must report only its message and put focus on it,
    // and the field is then restored so the next step tests one fault.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        Type(step.field, step.wrong);
        messages.Clear();
        Save();
        EXPECT_EQ(messages.Errors(), QStringList{Shown(step.message)});
        EXPECT_EQ(QApplication::focusWidget(), step.field);
        Type(step.field, step.right);
    }
    // A standard deviation of 0 shows that none of the refused saves stored anything. The final
    // save then stores 50.
    EXPECT_EQ(int(P::StDev(Player(5))), 0);
    messages.Clear();
    Save();
    EXPECT_EQ(messages.Errors(), QStringList());
    EXPECT_EQ(int(P::StDev(Player(5))), 50);
}

TEST_F(PlayersDialogTest, FeesAndMembership) {
    // The fees the editing module computes for player 5's entered events; the dialog's total must
    // match them.
    const Money fees =
        PlayerEditing::Compute_Fees(Player(5), PlayerEditing::Entered_Events(5, dm.Tables()), dm.Tables()).total;
    Edit(5);
    QTest::mouseClick(dialog->AutocalcBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog->OwesEdit()->isReadOnly());
    Type(dialog->PaidEdit(), QStringLiteral("5"));
    QTest::keyClick(dialog->PaidEdit(), Qt::Key_Tab);
    // With autocalc ticked, the owes field becomes read-only, and the total shows the fees with
    // two decimals.
    EXPECT_EQ(dialog->TotalLabel()->text(), QString::number(fees.Units(), 'f', 2));
    // A lifetime member buys nothing.
    Type(dialog->OrganizationEdit(Organization::USATT), QStringLiteral("555"));
    QCheckBox* never = nullptr;
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("Never"))
            never = box;
    ASSERT_NE(never, nullptr);
    QTest::mouseClick(never, Qt::LeftButton);
    EXPECT_EQ(dialog->ValidityLabel()->text(), QStringLiteral("Current"));
    dialog->BoughtBox()->setCurrentIndex(int(USATT_Membership::BasicMembership));
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
    // emits it itself.
    Q_EMIT dialog->BoughtBox()->activated(int(USATT_Membership::BasicMembership));
    // Buying a membership as a lifetime member is undone back to none, with one information
    // message.
    EXPECT_EQ(dialog->BoughtBox()->currentIndex(), int(USATT_Membership::NoMembership));
    ASSERT_EQ(messages.Information().size(), 1);
    EXPECT_TRUE(messages.Information()[0].startsWith(QStringLiteral("A lifetime member cannot buy a membership. ")));
    Save();
    EXPECT_EQ(messages.Errors(), QStringList());
    EXPECT_TRUE(P::Autocalc(Player(5)));
    // The stored amount owed is the fees less the 5 paid, and the expiration is the lifetime date.
    EXPECT_EQ(P::AmountOwes(Player(5)), fees - Money::Whole(5));
    EXPECT_EQ(P::Expiration(Player(5)), Life_Expiration_Date());
}

TEST_F(PlayersDialogTest, CtrlDelDeletesAPlayerWhoHasNotPlayed) {
    QTableView* grid = dialog->Grid();
    grid->setFocus();
    grid->setCurrentIndex(dialog->Model()->index(Row_Of(1), 0));
    // Ctrl+Delete on player 1 is refused with the message for a male player, and the player
    // remains.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(messages.Errors(), QStringList{Shown(Cannot_Delete_Player_Message(PlayerGender::Male))});
    EXPECT_TRUE(dm.Player.ID_Exists(1));

    // Player 9 is entered: asked first, kept when the director says no.
    grid->setCurrentIndex(dialog->Model()->index(Row_Of(9), 0));
    {
        const QuestionAnswers keep(false);
        // Player 9 is entered, so a question naming the player and event comes first; answering no
        // keeps the player.
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(keep.Questions().size(), 1);
        EXPECT_TRUE(keep.Questions()[0].startsWith(QStringLiteral("Player Player, 9 (9) is entered in event")));
        EXPECT_TRUE(keep.Questions()[0].endsWith(QStringLiteral(". Delete the player?")));
    }
    ASSERT_TRUE(Show_Active(*dialog));
    EXPECT_TRUE(dm.Player.ID_Exists(9));

    grid->setCurrentIndex(dialog->Model()->index(Row_Of(9), 0));
    {
        const QuestionAnswers yes(true);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    }
    EXPECT_FALSE(dm.Player.ID_Exists(9));
    // Once deleted, the player is gone from both the table and the grid, and the deletion is
    // logged.
    EXPECT_EQ(Row_Of(9), -1);
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral("Player, 9, (9). Deleted."))) << Last_Log_Line().toStdString();
}

TEST_F(PlayersDialogTest, TheTabOrderFollowsTheFields) {
    Edit(5);
    const QList<QWidget*> walk = Tab_Walk(dialog->NameEdit());
    // At least 30 stops are expected, with City fourth and the fields in page order after it.
    ASSERT_GE(walk.size(), 30);
    EXPECT_EQ(walk[3], dialog->CityEdit());
    // The state list is offered for the USA and Canada only.
    EXPECT_FALSE(walk.contains(dialog->StateBox()));
    EXPECT_LT(walk.indexOf(dialog->CityEdit()), walk.indexOf(dialog->CountryBox()));
    EXPECT_LT(walk.indexOf(dialog->CountryBox()), walk.indexOf(dialog->EmailEdit()));
    EXPECT_LT(walk.indexOf(dialog->EmailEdit()), walk.indexOf(dialog->BirthEdit()));
    EXPECT_LT(walk.indexOf(dialog->BirthEdit()), walk.indexOf(dialog->RatingEdit()));
    EXPECT_LT(walk.indexOf(dialog->RatingEdit()), walk.indexOf(dialog->OrganizationEdit(Organization::USATT)));
    EXPECT_LT(walk.indexOf(dialog->TournamentIDEdit()), walk.indexOf(dialog->PaidEdit()));
    EXPECT_LT(walk.indexOf(dialog->PaidEdit()), walk.indexOf(dialog->EventList()));
    EXPECT_EQ(dialog->NameEdit()->maxLength(), 50);
    EXPECT_EQ(dialog->EmailEdit()->maxLength(), 254);
    // These maximum lengths are expected on the name, email and tournament ID fields; a
    // three-character ID holds values such as 44.
    EXPECT_EQ(dialog->TournamentIDEdit()->maxLength(), 3);
}

// From the main window, P opens the dialog and a player is added with keys alone.
class PlayersKeyboard : public MainWindowTest {};

TEST_F(PlayersKeyboard, PAddsAPlayerFromTheKeyboard) {
    // The first item of the Players menu, offered once the start date is set.
    QAction* modify = form->Action(QStringLiteral("&Players"), QStringLiteral("&Modify"));
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(form->Menu(QStringLiteral("&Players"))->actions().value(0), modify);
    EXPECT_TRUE(modify->text().endsWith(QStringLiteral("\tP")));
    EXPECT_FALSE(modify->isEnabled());
    {
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetStartDate(QDate(2026, 3, 14));
        dm.Tournament.Set(TTournamentTable::Fields().State, QStringLiteral("CA"));
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    // Re_Evaluate_Items is called after the start date is stored, so the menu item becomes
    // enabled.
    form->Re_Evaluate_Items();
    EXPECT_TRUE(modify->isEnabled());
    bool opened = false;
    // Queued before the key, because the Players dialog runs modally and blocks the keyClick until
    // it closes.
    QTimer::singleShot(0, [&] {
        auto* players = qobject_cast<TPlayersDialog*>(QApplication::activeModalWidget());
        if (!players)
            return;
        opened = true;
        EXPECT_EQ(players->windowTitle(), QStringLiteral("Players"));
        EXPECT_TRUE(Show_Active(*players));
        // Add must put focus in the name field; otherwise the failure is recorded and the dialog
        // is rejected so the test does not hang.
        if (!Press(players->AddButton()) || QApplication::focusWidget() != players->NameEdit()) {
            ADD_FAILURE() << "the name does not have the focus";
            players->reject();
            return;
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Keys, Kim"));
        // Return saves, then Escape leaves; reject covers a dialog still open after those keys.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Save is the default button
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (players->isVisible())
            players->reject();
    });
    // P pressed on the log window opens the dialog through the menu shortcut.
    QTest::keyClick(form->LogWindow(), Qt::Key_P);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened);
    ASSERT_TRUE(dm.Player.ID_Exists(1));
    EXPECT_EQ(P::PName(dm.Player.Find_By_ID(1)), QStringLiteral("Keys, Kim"));
    bool logged = false;
    // The whole log is searched, because other lines may follow the Added line.
    for (int i = 0; i < form->LogWindow()->Line_Count(); ++i)
        logged = logged || form->LogWindow()->Line(i).endsWith(QStringLiteral("Keys, Kim, (1). Added."));
    EXPECT_TRUE(logged);
}

} // namespace
