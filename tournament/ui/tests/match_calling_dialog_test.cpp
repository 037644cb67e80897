/*
 * Tests the match-calling settings dialog on the drawn sample tournament. The tests check which
 * fields the manage box and the search method enable, that Save writes every setting to the
 * tournament record and adds one log line, and that an unreadable or too-large delay is refused
 * with nothing stored. They also check that an absent player who is still playing locks the manage
 * box. Each test sets the tournament's Manage_Match_Calling flag with Set_Managed before calling
 * Open, because the dialog built by Open is expected to reflect the stored flag.
 */
#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/TournamentLog.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/ui/MatchCallingDialog.h"
#include "tournament/ui/tests/MainWindowTest.h"
#include "DrawnFolderTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace drawn_tournament;
using P = TVantrelPlayerTable;
using M = SearchMethodology;

namespace {

// The real dialog on the tournament of DrawnTournament.h, with its log.
class MatchCallingDialogTest : public DrawnFolderTest {
protected:
    // Replaced on each Open; the previous dialog is destroyed on reassignment, so a loop that
    // reopens always works on a freshly built one.
    std::unique_ptr<TMatchCallingDialog> dialog;

    void SetUp() override {
        DrawnFolderTest::SetUp();
        // Stops after a fatal failure in the base setup, so no test body runs against a half-built
        // tournament folder.
        if (HasFatalFailure())
            return;
    }
    void Open() {
        // The ASSERT leaves only Open, not the calling test. Show_Active must succeed, or the
        // focus and tab-walk checks that follow would mean nothing.
        dialog = std::make_unique<TMatchCallingDialog>(dm, log);
        ASSERT_TRUE(Show_Active(*dialog));
    }
    void Set_Managed(bool managed) {
        // Writes the flag in its own committed transaction, so a dialog opened afterwards reads
        // the new value.
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.Set(TTournamentTable::Fields().Manage_Match_Calling, managed);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
};

// With management off, only the manage box is enabled. Once it is ticked, each search method
// enables its own option boxes, and the tables box stays enabled. For example, ByEvent disables
// doubles-first and enables finals-last.
TEST_F(MatchCallingDialogTest, ManagedCallingEnablesTheRestAndTheMethodItsOptions) {
    Set_Managed(false);
    Open();
    for (QWidget* field : dialog->Fields())
        EXPECT_EQ(field->isEnabled(), field == dialog->ManageBox()) << field->metaObject()->className();

    dialog->ManageBox()->setChecked(true);
    struct Case {
        M method;
        bool doublesFirst, finalsLast;
    };
    for (const Case& c : {Case{M::ByRound, true, false}, Case{M::ByEvent, false, true},
                          Case{M::By_Round_Then_Event, true, true}, Case{M::By_Time_Round, true, false},
                          Case{M::By_Time_Round_Then_Time_Event, true, true},
                          Case{M::By_Time_Round_Then_Event, true, true}, Case{M::ByMatch, true, false}}) {
        // Casting the enum to a combo index relies on the combo listing the methods in the enum's
        // order.
        dialog->MethodBox()->setCurrentIndex(int(c.method));
        EXPECT_EQ(dialog->DoublesFirstBox()->isEnabled(), c.doublesFirst) << int(c.method);
        EXPECT_EQ(dialog->FinalsLastBox()->isEnabled(), c.finalsLast) << int(c.method);
        EXPECT_TRUE(dialog->TablesBox()->isEnabled());
    }
    // The tab walk follows the captions from top to bottom.
    dialog->MethodBox()->setCurrentIndex(int(M::By_Round_Then_Event));
    dialog->ManageBox()->setFocus();
    const QList<QWidget*> walk = Tab_Walk(dialog->ManageBox());
    const std::vector<QWidget*>& fields = dialog->Fields();
    // Checked before indexing, so walk[i] never reads past the end; the walk may go on past the
    // fields, into the buttons.
    ASSERT_GE(walk.size(), qsizetype(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(walk[qsizetype(i)], fields[i]) << i;
}

// Saving stores every field and writes one summary line. Finals-last is unticked here, so only
// "doubles first" appears in that line.
TEST_F(MatchCallingDialogTest, SaveStoresEverySettingAndLogsThem) {
    Set_Managed(false);
    Open();
    dialog->ManageBox()->setChecked(true);
    dialog->TablesBox()->setValue(8);
    dialog->OnDeckBox()->setValue(2);
    dialog->DoubleClipboardsBox()->setChecked(true);
    dialog->MethodBox()->setCurrentIndex(int(M::By_Round_Then_Event));
    dialog->DoublesFirstBox()->setChecked(true);
    dialog->FinalsLastBox()->setChecked(false);
    // Delays are typed as h:mm text; "1:05" is expected to be stored as QTime(1, 5).
    dialog->EventDefaultEdit()->setText(QStringLiteral("0:30"));
    dialog->LunchDefaultEdit()->setText(QStringLiteral("1:05"));
    dialog->ResultOverdueEdit()->setText(QStringLiteral("9:59"));
    QTest::mouseClick(dialog->SaveButton(), Qt::LeftButton);

    EXPECT_TRUE(messages.Empty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const TTournamentTable& t = dm.Tournament;
    EXPECT_TRUE(t.Manage_Match_Calling());
    EXPECT_EQ(int(t.Tables()), 8);
    EXPECT_EQ(int(t.OnDeck()), 2);
    EXPECT_TRUE(t.DoubleClipboards());
    EXPECT_EQ(t.SearchMethod(), M::By_Round_Then_Event);
    EXPECT_TRUE(t.Play_Doubles_First());
    EXPECT_FALSE(t.Play_Finals_Last());
    EXPECT_EQ(t.EventDefault(), QTime(0, 30));
    EXPECT_EQ(t.LunchDefault(), QTime(1, 5));
    EXPECT_EQ(t.ResultOverdue(), QTime(9, 59));
    // Only the end of the line is compared, because the log line starts with text this test does
    // not check.
    EXPECT_TRUE(Last_Log_Line().endsWith(
        QStringLiteral("Match calling set to managed, 8 tables, 2 on-deck matches, double clipboards, method Round > "
                       "Event, doubles first; defaults after 0:30, lunch 1:05, results overdue after 9:59.")))
        << Last_Log_Line().toStdString();
}

// Each case opens a fresh dialog. The cases are: empty text, 60 minutes, a number without a colon,
// and a value above the 9:59 limit.
TEST_F(MatchCallingDialogTest, AnUnreadableDelayIsRefusedAndNothingChanges) {
    Set_Managed(true);
    const QTime before = dm.Tournament.LunchDefault();
    struct Case {
        QString text, message;
    };
    for (const Case& c : {Case{QStringLiteral(""), QStringLiteral("Invalid value.")},
                          Case{QStringLiteral("1:60"), QStringLiteral("Invalid value.")},
                          Case{QStringLiteral("130"), QStringLiteral("Invalid value.")},
                          Case{QStringLiteral("10:00"), QStringLiteral("Value must be at most 9:59.")}}) {
        Open();
        // The log line count is taken before Save, so the check after Save shows that a refused
        // save logs nothing.
        const int lines = view.Line_Count();
        messages.Clear();
        dialog->LunchDefaultEdit()->setText(c.text);
        QTest::mouseClick(dialog->SaveButton(), Qt::LeftButton);
        // Joining with '|' makes a second error fail the comparison, not just a wrong first one.
        EXPECT_EQ(messages.Errors().join(QLatin1Char('|')).toStdString(), c.message.toStdString()) << c.text.toStdString();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(view.Line_Count(), lines);
        EXPECT_EQ(dm.Tournament.LunchDefault(), before);
    }
}

TEST_F(MatchCallingDialogTest, AnAbsentPlayerStillPlayingLocksTurningManagedCallingOn) {
    Set_Managed(false);
    {
        Transaction transaction(dm.MainDatabase);
        Record player = dm.Player.Find_By_ID(2);
        player.Set(P::Fields().Status, PlayerStatus::AtLunch);
        // The player is marked at lunch yet still counted as playing one match; this is the state
        // that is expected to disable the manage box.
        P::SetMatchesPlaying(player, Match_Count_Number(1));
        dm.Player.Post(transaction, player);
        transaction.Commit();
    }
    Open();
    EXPECT_FALSE(dialog->ManageBox()->isEnabled());
    // Once calling is managed the box can always be turned off.
    Set_Managed(true);
    Open();
    EXPECT_TRUE(dialog->ManageBox()->isEnabled());
}

} // namespace
