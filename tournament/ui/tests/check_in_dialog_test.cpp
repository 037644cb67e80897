/*
 * Tests the check-in dialog by sending it real keystrokes and clicks, then reading the player's
 * stored status, the log and the recorded messages. CheckInDialogTest's SetUp opens the dialog
 * under daily registration. Its Open helper rewrites the tournament's registration and builds a
 * fresh dialog, so one case can reopen the dialog under another setting. Type_And_Enter drives the
 * ID field and Status reads a player back from the database. The last two groups use the main
 * window: one checks the K command that opens the dialog, the other checks that a later tournament
 * day resets players who register daily.
 */
#include "Common/Core/DateTimeWords.h"
#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/TournamentLog.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/ui/CheckInDialog.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/MainForm.h"
#include "tournament/ui/tests/MainWindowTest.h"
#include "DrawnFolderTest.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace drawn_tournament;
using P = TVantrelPlayerTable;
using S = PlayerStatus;

namespace {

// The real dialog on the players of DrawnTournament.h (all here now),
// stored in a folder with its log.
class CheckInDialogTest : public DrawnFolderTest {
protected:
    // Replaced on every Open; the earlier dialog is destroyed when the pointer is reassigned.
    std::unique_ptr<TCheckInDialog> dialog;

    void SetUp() override {
        DrawnFolderTest::SetUp();
        // A fatal failure in the base setup leaves no usable folder, so the dialog is not opened.
        if (HasFatalFailure())
            return;
        Open(RegistrationFrequency::DailyRegistration);
    }

    void Open(RegistrationFrequency registration) {
        // The registration is committed before the dialog is built, because the dialog's enabled
        // choices and first choice depend on it.
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetRegistration(registration);
        dm.Tournament.Post(transaction);
        transaction.Commit();
        dialog = std::make_unique<TCheckInDialog>(dm, log);
        // A failed ASSERT here returns only from Open; the calling test goes on.
        ASSERT_TRUE(Show_Active(*dialog));
    }
    // Types into the ID field as the director does, then presses Enter.
    void Type_And_Enter(const QString& keys) {
        // Each character arrives as a separate key event, so the field's digit filter and the
        // choice letters act as they would for a person typing.
        QTest::keyClicks(dialog->IDEdit(), keys);
        QTest::keyClick(dialog->IDEdit(), Qt::Key_Return);
    }
    S Status(int id) { return P::Status(dm.Player.Find_By_ID(id)); }
};

TEST_F(CheckInDialogTest, ControlsAndTheirLimits) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Check In or Out"));
    auto* box = dialog->findChild<QGroupBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QStringLiteral("&Player has..."));
    const char* captions[] = {"&Checked in", "Gone to &lunch", "&Returned from lunch", "Gone for the &day",
                              "Gone for &good"};
    // The captions array follows the CheckInChoice order, one entry per choice.
    for (int i = 0; i < Check_In_Choice_Count; ++i)
        EXPECT_EQ(dialog->ChoiceButton(CheckInChoice(i))->text(), QString::fromLatin1(captions[i]));
    EXPECT_EQ(dialog->OkButton()->text(), QStringLiteral("OK"));
    // The mnemonic marker is stripped so only the wording is compared.
    EXPECT_EQ(dialog->CloseButton()->text().remove(QLatin1Char('&')), QStringLiteral("Close"));

    // Digits only, three at most; OK only while the field is not blank.
    EXPECT_EQ(QApplication::focusWidget(), dialog->IDEdit());
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    // Example: "1-2 34" loses the dash and the space, and the 4 is dropped by the three-digit
    // limit, leaving "123".
    QTest::keyClicks(dialog->IDEdit(), QStringLiteral("1-2 34"));
    EXPECT_EQ(dialog->IDEdit()->text(), QStringLiteral("123"));
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    dialog->IDEdit()->clear();
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
}

TEST_F(CheckInDialogTest, TheRegistrationSetsWhichChoicesAreEnabledAndTheFirstChoice) {
    using R = RegistrationFrequency;
    // Each string holds one character per choice in enum order, and '1' means enabled. Under
    // NoRegistration, "01101" disables Checked in and Gone for the day, so Gone to lunch is the
    // first choice.
    const std::tuple<R, const char*, CheckInChoice> cases[] = {
        {R::DailyRegistration, "11111", CheckInChoice::CheckedIn},
        {R::One_Time_Registration, "11101", CheckInChoice::CheckedIn},
        {R::NoRegistration, "01101", CheckInChoice::GoneToLunch},
    };
    for (const auto& [registration, enabled, first] : cases) {
        Open(registration);
        for (int i = 0; i < Check_In_Choice_Count; ++i)
            EXPECT_EQ(dialog->ChoiceButton(CheckInChoice(i))->isEnabled(), enabled[i] == '1') << i;
        EXPECT_EQ(dialog->Choice(), first);
    }
    // A disabled choice's letter selects nothing and is not typed either.
    Open(R::One_Time_Registration);
    // 'd' is Gone for the day, which is disabled under one-time registration, so neither the
    // choice nor the text changes.
    QTest::keyClicks(dialog->IDEdit(), QStringLiteral("1d"));
    EXPECT_EQ(dialog->Choice(), CheckInChoice::CheckedIn);
    EXPECT_EQ(dialog->IDEdit()->text(), QStringLiteral("1"));
}

TEST_F(CheckInDialogTest, AChoicesLetterInTheIDFieldSelectsIt) {
    // The capital R checks that a letter selects its choice regardless of case.
    const std::pair<const char*, CheckInChoice> cases[] = {
        {"l", CheckInChoice::GoneToLunch}, {"R", CheckInChoice::ReturnedFromLunch},
        {"d", CheckInChoice::GoneForTheDay}, {"g", CheckInChoice::GoneForGood}, {"c", CheckInChoice::CheckedIn}};
    for (const auto& [letter, choice] : cases) {
        QTest::keyClicks(dialog->IDEdit(), QString::fromLatin1(letter));
        EXPECT_EQ(dialog->Choice(), choice) << letter;
    }
    // The letter is taken out between the digits, so "1g2" leaves "12" and selects Gone for good.
    QTest::keyClicks(dialog->IDEdit(), QStringLiteral("1g2"));
    EXPECT_EQ(dialog->IDEdit()->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog->Choice(), CheckInChoice::GoneForGood);
    EXPECT_EQ(QApplication::focusWidget(), dialog->IDEdit());
}

TEST_F(CheckInDialogTest, EnterRecordsThePlayerAndTheDialogWaitsForTheNext) {
    // The letter l selects Gone to lunch before the ID is typed, and Enter records player 1 at
    // once.
    Type_And_Enter(QStringLiteral("l1"));
    EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Status(1), S::AtLunch);
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(" Lee, Ann, (1). At Lunch."))) << Last_Log_Line().toStdString();
    // The name stays; the field is cleared for the next player.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->NameLabel()->text(), QStringLiteral("Lee, Ann"));
    EXPECT_EQ(dialog->IDEdit()->text(), QString());
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), dialog->IDEdit());

    // Checking in from lunch makes no sense: refused, nothing logged.
    const int lines = view.Line_Count();
    Type_And_Enter(QStringLiteral("c1"));
    EXPECT_EQ(messages.Errors(),
              QStringList{QStringLiteral("Player's status is currently At Lunch, so this change does not make sense. "
                                         "To set the status directly, you can use ::Players > Modify.")});
    EXPECT_EQ(Status(1), S::AtLunch);
    EXPECT_EQ(view.Line_Count(), lines);
    EXPECT_EQ(dialog->NameLabel()->text(), QStringLiteral("Lee, Ann"));
    EXPECT_TRUE(dialog->isVisible());
    // The refused ID stays, selected; another choice acts on it.
    EXPECT_EQ(dialog->IDEdit()->selectedText(), QStringLiteral("1"));
    // A choice letter changes only the choice and keeps the selected ID.
    QTest::keyClicks(dialog->IDEdit(), QStringLiteral("r"));
    EXPECT_EQ(dialog->NameLabel()->text(), QStringLiteral("Lee, Ann"));
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(Status(1), S::HereNow);

    // A player already here is logged as such, and nothing is refused.
    messages.Clear();
    // Player 2 is already here, so checking in only logs that fact and raises no error.
    Type_And_Enter(QStringLiteral("c2"));
    EXPECT_TRUE(messages.Empty());
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(" Kim, Bo, (2) was already checked in.")));
}

// After a refusal the next ID typed replaces the refused one: with a player
// 12, typing 2 after 1 was refused must not act on player 12.
TEST_F(CheckInDialogTest, ARefusalIsFollowedByTheTypedPlayerOnly) {
    {
        // Player 12 exists so that appending 2 to a leftover 1 would reach a real player.
        Transaction transaction(dm.MainDatabase);
        Record player = dm.Player.NewRecord();
        player.Set(P::Fields().ID, Sparse_Player_ID_Number(12));
        player.Set(P::Fields().Name, QStringLiteral("Ott, Dana"));
        player.Set(P::Fields().Status, S::HereNow);
        dm.Player.Post(transaction, player);
        transaction.Commit();
    }
    Type_And_Enter(QStringLiteral("l1"));
    ASSERT_EQ(Status(1), S::AtLunch);
    // The choice is still Gone to lunch and player 1 is already at lunch, so this is refused.
    Type_And_Enter(QStringLiteral("1"));
    ASSERT_EQ(messages.Errors().size(), 1);
    EXPECT_EQ(dialog->IDEdit()->text(), QStringLiteral("1"));

    // The name of the player typed shows before OK; none for an unknown ID.
    QTest::keyClicks(dialog->IDEdit(), QStringLiteral("2"));
    EXPECT_EQ(dialog->IDEdit()->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->NameLabel()->text(), QStringLiteral("Kim, Bo"));
    QTest::keyClick(dialog->IDEdit(), Qt::Key_Return);
    EXPECT_EQ(Status(2), S::AtLunch);
    EXPECT_EQ(Status(12), S::HereNow);
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(" Kim, Bo, (2). At Lunch."))) << Last_Log_Line().toStdString();
    // The field was cleared after Enter, so 4 alone names player 4. The following 2 makes 42, an
    // unknown ID, and the label empties.
    QTest::keyClicks(dialog->IDEdit(), QStringLiteral("4"));
    EXPECT_EQ(dialog->NameLabel()->text(), QStringLiteral("Diaz, Eve"));
    QTest::keyClicks(dialog->IDEdit(), QStringLiteral("2"));
    EXPECT_EQ(dialog->NameLabel()->text(), QString());
}

TEST_F(CheckInDialogTest, TheIDFieldsMessagesKeepTheFocusThere) {
    // 0 fails the minimum check; 42 passes it but matches no player.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "Value must be at least 1."},
        {"42", "There is no player with that ID."},
    };
    for (const auto& [id, message] : cases) {
        messages.Clear();
        // Clearing matters because a refused ID stays in the field and would join the next one.
        dialog->IDEdit()->clear();
        Type_And_Enter(QString::fromLatin1(id));
        EXPECT_EQ(messages.Errors(), QStringList{QString::fromLatin1(message)});
        EXPECT_EQ(QApplication::focusWidget(), dialog->IDEdit());
        EXPECT_EQ(dialog->IDEdit()->selectedText(), QString::fromLatin1(id));
        EXPECT_EQ(dialog->NameLabel()->text(), QString());
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(CheckInDialogTest, APlayerPlayingStaysWithManagedCalling) {
    {
        Transaction transaction(dm.MainDatabase);
        // With managed calling, a player who has a match in play cannot leave for good.
        dm.Tournament.Set(TTournamentTable::Fields().Manage_Match_Calling, true);
        dm.Tournament.Post(transaction);
        Record player = dm.Player.Find_By_ID(3);
        P::SetMatchesPlaying(player, Match_Count_Number(1));
        dm.Player.Post(transaction, player);
        transaction.Commit();
    }
    Type_And_Enter(QStringLiteral("g3"));
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("Player is playing.")});
    EXPECT_EQ(Status(3), S::HereNow);
}

using CheckInCommand = MainWindowTest;

TEST_F(CheckInCommand, KOpensTheDialogOnceThereArePlayers) {
    QAction* item = form->Action(QStringLiteral("&Players"), QStringLiteral("Chec&k In or Out"));
    ASSERT_NE(item, nullptr);
    // The text after the tab shows K as the item's shortcut.
    EXPECT_EQ(item->text(), QStringLiteral("Chec&k In or Out\tK"));
    EXPECT_FALSE(item->isEnabled());

    // Build adds the players; Re_Evaluate_Items recomputes which items are enabled.
    Build(dm);
    form->Re_Evaluate_Items();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(Title_Of_Dialog_Opened_By<TCheckInDialog>(Qt::Key_K), QStringLiteral("Check In or Out"));
}

// The window's first showing on a later tournament day sends the players
// who register daily to check in again.
TEST(CheckInNewDay, TheMainWindowsStartBeginsTheNewDay) {
    // This test builds its own folder and main window instead of using a fixture.
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};
    ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
    Build(dm);
    // The start date is set a day before this date, so with three days today is the second day.
    const QDate today = LastFiveAM().date();
    {
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetStartDate(today.addDays(-1));
        dm.Tournament.SetDays(DayNumber(3));
        dm.Tournament.SetRegistration(RegistrationFrequency::DailyRegistration);
        // A recorded application start on the previous day makes this start the first one of a new
        // day.
        dm.Tournament.SetAppStart(QDateTime(today.addDays(-1), QTime(9, 0)));
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    RecordingMessageSink messages;
    TMainForm form(dm, settings);
    ASSERT_TRUE(form.Start());
    EXPECT_TRUE(messages.Empty());
    // Player 1 was checked in by Build; the new day returns them to Not_Here_Today.
    EXPECT_EQ(P::Status(dm.Player.Find_By_ID(1)), S::Not_Here_Today);
    bool told = false;
    // Every line is scanned because the notice need not be the last one logged.
    for (int i = 0; i < form.LogWindow()->Line_Count(); ++i)
        told = told || form.LogWindow()->Line(i).endsWith(QStringLiteral(" All players must check in again today."));
    EXPECT_TRUE(told);
}

} // namespace
