/*
 * Tests result entry at the tournament desk. Display, Call and Enter go through result_steps.
 * Store_Result and Undo_Match build a DeskChange inside a transaction, and Commit_Desk_Change
 * writes it with its log line only when the change is Ok. Result_Form, Undo_Status and
 * Undo_Refusal work out from the displayed match what the form shows and what may still change,
 * including whether a later match depends on it. The cases cover defaults and scores, the storing
 * rule for best-of-5, release of players and cards, read-only rules once a later match is called,
 * undoing each kind of match, a store from a stale display, and typed match coordinates.
 */
#include "tournament/desk/Results.h"

#include "Common/Core/TournamentLog.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/desk/CardRecording.h"
#include "tournament/desk/tests/ResultSteps.h"
#include "tournament/matches/Matches.h"
#include "tournament/matches/tests/DrawnTournament.h"

#include <gtest/gtest.h>

using namespace drawn_tournament;
using P = TVantrelPlayerTable;

namespace {

using result_steps::Semi;
using result_steps::Final;
// Event 3: group 2 is players 4 .. 6, group 1's finishers sit in rows 1 and 2
// of the final group.
const MatchCoordinate Group2 = MatchCoord(GroupNumber(2), Group_Slot_Number(1), Group_Slot_Number(2));
const MatchCoordinate Group1 = MatchCoord(GroupNumber(1), Group_Slot_Number(1), Group_Slot_Number(2));
// Group 0 is event 3's final group, where group 1's finishers meet.
const MatchCoordinate FinalGroup = MatchCoord(GroupNumber(0), Group_Slot_Number(1), Group_Slot_Number(2));

// The tournament of DrawnTournament.h (best-of-5 matches) with its log in memory.
class Results : public ::testing::Test, protected FreshTournament {
protected:
    // One fixed moment for every step, so stored times and log stamps do not depend on the clock.
    const QDateTime now{QDate(2026, 3, 14), QTime(11, 0)};

    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Build(dm);
    }

    DeskMatch Display(int event, const MatchCoordinate& coord) { return result_steps::Display(dm, event, coord, now); }
    void Call(int event, const MatchCoordinate& coord) { result_steps::Call(dm, log, event, coord, now); }
    QString Enter(int event, const MatchCoordinate& coord, const ResultEntry& entry) {
        return result_steps::Enter(dm, log, event, coord, entry, now);
    }
    // Re-displays the match, builds the undo in a transaction and commits it only when Ok. It
    // returns the refusal message, or an empty string on success.
    QString Undo(int event, const MatchCoordinate& coord) {
        const DeskMatch displayed = Display(event, coord);
        Transaction transaction(dm.MainDatabase);
        const DeskChange change = Undo_Match(transaction, dm.Tables(), displayed);
        if (change.Ok())
            Commit_Desk_Change(transaction, dm, log, change, now);
        return change.message;
    }
    BaseMatchInfo Stored(int event, const MatchCoordinate& coord) { return result_steps::Stored(dm, event, coord); }
    int Playing(int player) { return result_steps::Playing(dm, player); }
    // value() yields an empty string when the log has no lines.
    QString Last_Log_Line() const { return view.Lines().value(view.Line_Count() - 1); }
    int Cards_Out() const { return dm.CardOut.Match_Cards_Out(); }
};

QStringList Scores(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(','));
}

TEST_F(Results, DefaultsAndAFullScoreAreStoredAndLogged) {
    struct Case {
        int event;
        MatchCoordinate coord;
        ResultEntry entry;
        int winner;
        DefaultState state;
        const char* score;
        const char* logEnd;
    };
    // An entry is winner, default flag and scores. A winner of 0 with the default flag is a double
    // default, and defaults store an empty score.
    const Case cases[] = {
        {Singles, Semi, {2, true, {}}, 2, DefaultState::Defaulted, "", "Ng, Cy over Kim, Bo. Default."},
        {Doubles, Final, {0, true, {}}, 0, DefaultState::Defaulted, "",
         "Lee, Ann, & Kim, Bo vs. Ng, Cy, & Diaz, Eve. Double default."},
        {Groups, Group2, {1, false, Scores("5,-7,9,11")}, 1, DefaultState::NoDefault, "5,-7,9,11",
         "Diaz, Eve over Player, 5. 5,-7,9,11."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logEnd);
        EXPECT_EQ(Enter(c.event, c.coord, c.entry), QString());
        const BaseMatchInfo stored = Stored(c.event, c.coord);
        EXPECT_EQ(stored.Status, MatchStatus::Finished);
        EXPECT_EQ(int(stored.Winner), c.winner);
        EXPECT_EQ(stored.DefaultStatus, c.state);
        EXPECT_EQ(stored.Score.AsString(), QString::fromLatin1(c.score));
        EXPECT_TRUE(Last_Log_Line().contains(QStringLiteral(" Result for E")));
        EXPECT_TRUE(Last_Log_Line().endsWith(QString::fromLatin1(c.logEnd))) << Last_Log_Line().toStdString();
    }
    // The defaulter's opponent went on to the final.
    EXPECT_EQ(Stored(Singles, Final).Status, MatchStatus::Ready);
    // The defaulter's opponent now fills slot 2 of the final.
    EXPECT_EQ(Display(Singles, Final).match.Slot(SlotNumber(2)).TeamName(), QStringLiteral("Ng, Cy"));
}

TEST_F(Results, TheOkRuleWantsAWinnerOrADefaultAndACompleteScore) {
    struct Case {
        ResultEntry entry;
        bool ok;
    };
    // The cases show the rule for best-of-5. A game counts for the ticked winner when positive,
    // the winner needs three of them, the last game must be the winner's, and there may be no
    // gaps. "5,7,-3,9" passes, while "5,7,9,-3" fails because the fourth game follows the deciding
    // third.
    const Case cases[] = {
        {{1, false, Scores("5,-7,9,11")}, true},
        {{0, false, Scores("5,-7,9,11")}, false},  // nobody ticked
        {{2, false, Scores("5,-7,9")}, false},     // two games won of three
        {{2, false, Scores("5,7,-3,9")}, true},
        {{2, false, Scores("5,7,9,-3")}, false},   // the last game is not the winner's
        {{2, false, {"5", "7", "", "9"}}, false},  // a filled field after a blank
        {{0, true, {}}, true},
        {{1, true, {}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Result_Can_Be_Stored(c.entry, 5), c.ok) << c.entry.scores.join(QLatin1Char(',')).toStdString();
    // A default is allowed only while every score field is blank or whitespace; "-0" counts as an
    // entry.
    EXPECT_TRUE(Default_Allowed({"", " "}));
    EXPECT_FALSE(Default_Allowed({"", "-0"}));
    // What the tool may hand in beyond the form: a default with games, more games than the format.
    EXPECT_EQ(Enter(Singles, Semi, {1, true, Scores("5")}), QStringLiteral("A default has no score"));
    EXPECT_EQ(Enter(Singles, Semi, {1, false, Scores("1,2,3,4,5,6")}),
              QStringLiteral("Score is not complete for this match"));
    EXPECT_EQ(Stored(Singles, Semi).Status, MatchStatus::Ready);
}

TEST_F(Results, AResultOfACalledMatchReleasesItsPlayersAndItsCard) {
    Call(Singles, Semi);
    // Calling sets player 2 playing and puts one card out, which the result must release.
    ASSERT_EQ(Playing(2), 1);
    ASSERT_EQ(Cards_Out(), 1);
    const DeskMatch displayed = Display(Singles, Semi);
    EXPECT_EQ(Result_Form(displayed).status, QString());
    EXPECT_EQ(Player_Label_Mode(displayed.match), PlayerLabelMode::Under_Way);
    EXPECT_EQ(Enter(Singles, Semi, {1, false, Scores("3,4,5")}), QString());
    EXPECT_EQ(Playing(2), 0);
    EXPECT_EQ(Playing(3), 0);
    EXPECT_EQ(Cards_Out(), 0);
    EXPECT_EQ(Result_Form(Display(Singles, Semi)).status, QStringLiteral("Finished"));
    EXPECT_EQ(Result_Form(Display(Singles, Final)).status, QStringLiteral("Not Called"));
}

// A bracket match whose next match is called: the winner stays, the score
// may be corrected without undoing the next round.
TEST_F(Results, CorrectingTheScoreOfABracketMatchKeepsTheNextRound) {
    // The semi is stored for player 2 before the final is called, so the final depends on it.
    ASSERT_EQ(Enter(Singles, Semi, {2, false, Scores("5,5,5")}), QString());
    Call(Singles, Final);
    const DeskMatch displayed = Display(Singles, Semi);
    const ResultForm form = Result_Form(displayed);
    EXPECT_TRUE(form.winnerReadOnly);
    EXPECT_FALSE(form.allReadOnly);
    EXPECT_EQ(form.notice, QStringLiteral("To change winner or whether default, undo subsequent match"));
    const ResultEntry shown = Stored_Entry(displayed);
    EXPECT_EQ(shown.winner, 2);
    EXPECT_EQ(shown.scores, Scores("5,5,5"));

    // A change of winner, or to a default, is refused with the form's notice, while a new score
    // for the same winner goes through.
    EXPECT_EQ(Enter(Singles, Semi, {1, false, Scores("5,5,5")}), form.notice);
    EXPECT_EQ(Enter(Singles, Semi, {2, true, {}}), form.notice);
    EXPECT_EQ(Enter(Singles, Semi, {2, false, Scores("-3,5,7,9")}), QString());
    EXPECT_EQ(Stored(Singles, Semi).Score.AsString(), QStringLiteral("-3,5,7,9"));
    EXPECT_EQ(int(Stored(Singles, Semi).Winner), 2);
    // Correcting the score leaves the final Playing, its player still counted and its card out.
    EXPECT_EQ(Stored(Singles, Final).Status, MatchStatus::Playing);
    EXPECT_EQ(Playing(3), 1);
    EXPECT_EQ(Cards_Out(), 1);
    EXPECT_EQ(Undo_Refusal(Display(Singles, Semi)), QStringLiteral("Subsequent match called or finished"));
}

// Group 1 is played out and its winner and runner-up meet in the final
// group: once that match is called, group 1 cannot change at all.
TEST_F(Results, AGroupThatALaterMatchNeedsIsReadOnly) {
    // Before the final group is called, group 1 has no later match depending on it.
    EXPECT_FALSE(Display(Groups, Group1).laterMatchDepends);
    Call(Groups, FinalGroup);
    const DeskMatch displayed = Display(Groups, Group1);
    const ResultForm form = Result_Form(displayed);
    EXPECT_TRUE(form.allReadOnly);
    EXPECT_EQ(form.notice, QStringLiteral("To make changes, undo subsequent match"));
    // Even the unchanged stored entry is refused.
    EXPECT_EQ(Enter(Groups, Group1, Stored_Entry(displayed)), form.notice);
    EXPECT_EQ(Undo(Groups, Group1), QStringLiteral("Subsequent match called or finished"));
}

TEST_F(Results, UndoingPutsEachKindOfMatchBack) {
    // A match that is Ready but was never called has nothing to undo.
    EXPECT_EQ(Undo(Singles, Semi), QStringLiteral("Match has not been called"));
    EXPECT_EQ(Result_Form(Display(Singles, Semi)).status, QStringLiteral("Not Called"));
    EXPECT_EQ(Player_Label_Mode(Display(Singles, Semi).match), PlayerLabelMode::Waiting);

    // A called match goes back to ready; its players and card are released.
    Call(Singles, Semi);
    // Undo_Status names what an undo would take back: Playing for a called match, and empty for a
    // finished one, as below.
    EXPECT_EQ(Undo_Status(Display(Singles, Semi).match), QStringLiteral("Playing"));
    EXPECT_EQ(Undo(Singles, Semi), QString());
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(" E1 R8 M2 0. Match card undone."))) << Last_Log_Line().toStdString();
    EXPECT_EQ(Stored(Singles, Semi).Status, MatchStatus::Ready);
    EXPECT_EQ(Playing(2), 0);
    EXPECT_EQ(Playing(3), 0);
    EXPECT_EQ(Cards_Out(), 0);

    // A result loses what it advanced.
    ASSERT_EQ(Enter(Singles, Semi, {1, false, Scores("1,2,3")}), QString());
    ASSERT_EQ(Stored(Singles, Final).Status, MatchStatus::Ready);
    EXPECT_EQ(Undo_Status(Display(Singles, Semi).match), QString());
    EXPECT_EQ(Undo(Singles, Semi), QString());
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(" E1 R8 M2 0. Result undone.")));
    EXPECT_EQ(Stored(Singles, Semi).Status, MatchStatus::Ready);
    // The final falls back to NotReady, because its slot lost the semi's winner.
    EXPECT_EQ(Stored(Singles, Final).Status, MatchStatus::NotReady);
}

TEST_F(Results, AnUndoneDefaultCardIsWithdrawn) {
    {
        Transaction transaction(dm.MainDatabase);
        Record player = dm.Player.Find_By_ID(3);
        player.Set(P::Fields().Status, PlayerStatus::Not_Here_Today);
        dm.Player.Post(transaction, player);
        transaction.Commit();
    }
    MatchCardInfo card = Display(Singles, Semi).match;
    ASSERT_EQ(card.Card_To_Print, Match_Card_Type::DefaultCard);
    // Records the default card as printed, which puts it in the card-out table.
    Record_Printed_Card(dm, log, card, now, CardLogStyle::Terse);
    ASSERT_EQ(dm.CardOut.IsEmpty(), false);
    const DeskMatch displayed = Display(Singles, Semi);
    EXPECT_EQ(Result_Form(displayed).status, QStringLiteral("Default Card"));
    EXPECT_EQ(Undo_Status(displayed.match), QStringLiteral("Default Card"));
    EXPECT_EQ(Player_Label(displayed.match.Slot(SlotNumber(2)).Player(MemberNumber(1)), PlayerLabelMode::Waiting, now),
              QStringLiteral("Not Here Today"));
    EXPECT_EQ(Undo(Singles, Semi), QString());
    EXPECT_TRUE(Last_Log_Line().endsWith(QStringLiteral(" E1 R8 M2 0. Default card undone.")));
    EXPECT_EQ(Stored(Singles, Semi).DefaultStatus, DefaultState::NoDefault);
    EXPECT_TRUE(dm.CardOut.IsEmpty());
}

// A result entered from a display that has gone stale (the next match was
// called meanwhile) fails inside its transaction: nothing changes, nothing
// is logged, the cards out stay.
TEST_F(Results, AFailedStoreLeavesNoLogLineAndChangesNothing) {
    Call(Singles, Semi);
    const DeskMatch stale = Display(Singles, Semi);
    ASSERT_EQ(Enter(Singles, Semi, {2, false, Scores("5,5,5")}), QString());
    Call(Singles, Final);
    ASSERT_EQ(Playing(3), 1);
    const QStringList lines = view.Lines();
    // The sheet bytes are kept to prove the failed store wrote nothing.
    const QByteArray sheet = TVantrelEventTable::SheetData(Event_Record(dm, Singles));
    {
        // This transaction is never committed; leaving the scope discards whatever the store did.
        Transaction transaction(dm.MainDatabase);
        // The stale display still shows the semi as called, but by now it is finished and the
        // final is called, so storing from it must throw.
        EXPECT_ANY_THROW({
            const DeskChange change = Store_Result(transaction, dm.Tables(), stale, {1, false, Scores("5,5,5")});
            Commit_Desk_Change(transaction, dm, log, change, now);
        });
    }
    EXPECT_EQ(view.Lines(), lines);
    EXPECT_EQ(TVantrelEventTable::SheetData(Event_Record(dm, Singles)), sheet);
    EXPECT_EQ(Playing(3), 1);
    EXPECT_EQ(Cards_Out(), 1);
}

TEST_F(Results, TheMatchFormOnTheTournament) {
    struct Case {
        MatchFormTexts texts;
        const char* message;
    };
    // Event 4 does not exist. Event 3 accepts group 0 as its final group, and its rows must come
    // before its columns.
    const Case cases[] = {
        {{"1", "8", "2", "0"}, ""},
        {{"3", "2", "1", "2"}, ""},
        {{"3", "0", "1", "2"}, ""},
        {{"1", "8", "1", "0"}, "Match is a bye"},
        {{"1", "9", "1", "0"}, "Match is not ready"},
        {{"1", "7", "1", "0"}, "No such match"},
        {{"2", "1", "1", "2"}, "No such match"},
        {{"3", "4", "1", "2"}, "No such match"},
        {{"3", "2", "3", "2"}, "Row number must be less than column number"},
        {{"4", "8", "2", "0"}, "There is no event with that ID"},
    };
    for (const Case& c : cases) {
        const MatchFormResult result = Check_Desk_Match_Form(c.texts, dm.Tables());
        EXPECT_EQ(result.message, QString::fromLatin1(c.message)) << c.texts.event.toStdString() << " "
                                                                 << c.texts.groupOrRound.toStdString();
    }
    // The format of the match decides the score fields.
    EXPECT_EQ(Display(Singles, Semi).games, 5);
}

} // namespace
