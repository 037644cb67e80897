/*
 * Tests player check-in and the start of a new tournament day. Check_In_Or_Out turns a player
 * record and a dialog choice into a CheckInOutcome: either a refusal message, or a log line with
 * the status and time stamp updated in the caller's transaction. Refusals depend on the current
 * status, on the registration frequency and, when match calling is managed, on whether the player
 * is playing. Check_If_New_Day compares the stored app start with now and reports, in a
 * NewDayOutcome, whether statuses were reset and cards cleared; it also stores now as the app
 * start. The helpers commit each change in its own transaction, so every check reads committed
 * data.
 */
#include "tournament/desk/CheckIn.h"

#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Messages.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/sheets/MatchRecords.h"

#include <gtest/gtest.h>

using namespace drawn_tournament;
using P = TVantrelPlayerTable;
using T = TTournamentTable;
using S = PlayerStatus;

namespace {

const QDate Day1(2026, 3, 14);
// Days count from 1: At(2, 5) is 5:00 on the day after Day1.
QDateTime At(int day, int hour, int minute = 0, int second = 0, int ms = 0) {
    return QDateTime(Day1.addDays(day - 1), QTime(hour, minute, second, ms));
}

// The tournament of DrawnTournament.h over three days, registering daily,
// with managed match calling, and its log in memory.
class CheckIn : public ::testing::Test, protected FreshTournament {
protected:
    // The settings are changed after Build and committed before any test body runs.
    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Build(dm);
        Change_Settings([](TTournamentTable& t) {
            t.SetDays(DayNumber(3));
            t.SetRegistration(RegistrationFrequency::DailyRegistration);
            t.Set(T::Fields().Manage_Match_Calling, true);
        });
    }

    // Applies change to the tournament record and posts it in a committed transaction.
    void Change_Settings(const std::function<void(TTournamentTable&)>& change) {
        Transaction transaction(dm.MainDatabase);
        change(dm.Tournament);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    Record Player(int id) { return dm.Player.Find_By_ID(id); }
    // By default the player is playing no match and stamped 8:00 on day 1. Tests compare against
    // that stamp to see whether a check-in touched the row.
    void Set_Player(int id, S status, int playing = 0, const QDateTime& stamp = At(1, 8)) {
        Transaction transaction(dm.MainDatabase);
        Record player = Player(id);
        player.Set(P::Fields().Status, status);
        player.Set(P::Fields().TimeStamp, stamp);
        P::SetMatchesPlaying(player, Match_Count_Number(playing));
        dm.Player.Post(transaction, player);
        transaction.Commit();
    }
    // The choice for the player as the dialog records it: committed when
    // accepted.
    CheckInOutcome Record_Choice(int id, CheckInChoice choice, const QDateTime& now = At(1, 12)) {
        Transaction transaction(dm.MainDatabase);
        CheckInOutcome outcome = Check_In_Or_Out(transaction, dm.Player, Player(id), choice,
                                                 dm.Tournament.Registration(), dm.Tournament.Manage_Match_Calling(), now);
        if (outcome.Ok())
            transaction.Commit();
        return outcome;
    }
    // The match of players 2 and 3 in event 1 is called: its card goes out.
    void Call_Match() {
        Transaction transaction(dm.MainDatabase);
        const Record record = Event_Record(dm, Singles);
        DrawnEvent drawn(record);
        // Marks the singles semifinal's card as printed at 15:00 on day 1 and posts the event in
        // the same transaction.
        drawn.Update_Status_For_Card(MatchCoord(RoundNumber(8), MatchNumber(2)), Match_Card_Type::MatchCard, {},
                                     Stored_Day_Time(At(1, 15)), true, Event_Sheet_Context(record, dm.Tables()));
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
        // An empty return means the card-out table was rebuilt from the sheets without error; it
        // must then hold exactly this one card.
        ASSERT_TRUE(Fill_Card_Out_Table(dm.Tables(), dm.CardOut).isEmpty());
        ASSERT_EQ(dm.CardOut.Match_Cards_Out(), 1);
        // The players of the called match are set here and playing one match each.
        Set_Player(2, S::HereNow, 1);
        Set_Player(3, S::HereNow, 1);
    }
    void Set_App_Start(const QDateTime& moment) {
        Change_Settings([&](TTournamentTable& t) { t.SetAppStart(moment); });
    }
    // The log's lines, each without the time stamp of `now` it begins with.
    QStringList Log_Texts(const QDateTime& now) {
        // Only lines starting with this exact stamp are stripped. Lines stamped at another time,
        // or not stamped, are kept whole.
        const QString stamp = WithPeriod(Log_Time_Stamp(now, dm.Tournament.IsNow(now))) + QLatin1Char(' ');
        QStringList texts;
        for (const QString& line : view.Lines())
            texts << (line.startsWith(stamp) ? line.mid(stamp.size()) : line);
        return texts;
    }
};

// The tail shared by every message for an outcome marked 'x'.
const QString NoSense = QStringLiteral(", so this change does not make sense. To set the status directly, you "
                                       "can use ::Players > Modify");

// Every choice from every status. Outcomes by status, from Never Here to
// Gone for Good: 'y' changed, 'a' already checked in (logged, nothing
// changed), 's' already that status, 'x' the change makes no sense.
TEST_F(CheckIn, EveryChoiceFromEveryStatus) {
    struct Case {
        CheckInChoice choice;
        // One character per entry of statuses, in that order, so each string has six characters.
        const char* outcomes;
    };
    const Case cases[] = {
        {CheckInChoice::CheckedIn, "yyaxxx"},          // an at-lunch player comes back with "returned"
        {CheckInChoice::GoneToLunch, "xxysxx"},
        {CheckInChoice::ReturnedFromLunch, "xxsyxx"},
        {CheckInChoice::GoneForTheDay, "xxyysx"},
        {CheckInChoice::GoneForGood, "xyyyys"},
    };
    const S statuses[] = {S::NeverHere, S::Not_Here_Today, S::HereNow, S::AtLunch, S::Gone_For_The_Day,
                          S::Gone_For_Good};
    // now carries seconds, so the stored time stamp is checked to the second.
    const QDateTime before = At(1, 8), now = At(1, 12, 30, 15);
    for (const Case& c : cases)
        for (int i = 0; i < 6; ++i) {
            // Player 1 is reset before each pair, so no outcome depends on the one before it.
            Set_Player(1, statuses[i], 0, before);
            const CheckInOutcome outcome = Record_Choice(1, c.choice, now);
            const char expected = c.outcomes[i];
            const QString what = Check_In_Caption(c.choice) + QStringLiteral(" from ") + Player_Status_Word(statuses[i]);
            SCOPED_TRACE(what.toStdString());
            const Record after = Player(1);
            const S newStatus = Check_In_New_Status(c.choice);
            switch (expected) {
            // A changed player is checked against the new status and now; continue skips the
            // unchanged checks at the end of the loop.
            case 'y':
                EXPECT_EQ(outcome.message, QString());
                EXPECT_EQ(outcome.logLine, QStringLiteral("Lee, Ann, (1). ") + Player_Status_Word(newStatus));
                EXPECT_EQ(P::Status(after), newStatus);
                EXPECT_EQ(P::TimeStamp(after), now);
                continue;
            // 'a', 's' and 'x' all fall to the checks below that the row was left as set.
            case 'a':
                EXPECT_EQ(outcome.message, QString());
                EXPECT_EQ(outcome.logLine, QStringLiteral("Lee, Ann, (1) was already checked in"));
                break;
            case 's':
                EXPECT_EQ(outcome.message,
                          QStringLiteral("Player's status is already ") + Player_Status_Word(statuses[i]));
                break;
            default:
                EXPECT_EQ(outcome.message,
                          QStringLiteral("Player's status is currently ") + Player_Status_Word(statuses[i]) + NoSense);
            }
            // Nothing changed, the time stamp included.
            EXPECT_EQ(P::Status(after), statuses[i]);
            EXPECT_EQ(P::TimeStamp(after), before);
        }
}

TEST_F(CheckIn, APlayerPlayingIsRefusedOnlyWhenCallingIsManaged) {
    // The player counts one match being played while calling is managed.
    Set_Player(4, S::HereNow, 1);
    EXPECT_EQ(Record_Choice(4, CheckInChoice::GoneToLunch).message, QStringLiteral("Player is playing"));
    EXPECT_EQ(P::Status(Player(4)), S::HereNow);
    // Checking in again is no change, so it is logged even while playing.
    EXPECT_TRUE(Record_Choice(4, CheckInChoice::CheckedIn).Ok());

    Change_Settings([](TTournamentTable& t) { t.Set(T::Fields().Manage_Match_Calling, false); });
    // With managed calling off, the same choice succeeds despite the playing count.
    EXPECT_TRUE(Record_Choice(4, CheckInChoice::GoneToLunch).Ok());
    EXPECT_EQ(P::Status(Player(4)), S::AtLunch);
}

TEST_F(CheckIn, TheRegistrationDecidesWhichChoicesAreOffered) {
    using R = RegistrationFrequency;
    struct Case {
        R registration;
        const char* offered;  // by choice: '1' offered
        CheckInChoice first;
    };
    // offered holds one character per choice, indexed by the choice's value, and first is the
    // choice the dialog starts on.
    const Case cases[] = {
        {R::DailyRegistration, "11111", CheckInChoice::CheckedIn},
        {R::One_Time_Registration, "11101", CheckInChoice::CheckedIn},
        {R::NoRegistration, "01101", CheckInChoice::GoneToLunch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Registration_Frequency_Word(c.registration).toStdString());
        EXPECT_EQ(First_Check_In_Choice(c.registration), c.first);
        Change_Settings([&](TTournamentTable& t) { t.SetRegistration(c.registration); });
        // offered must have Check_In_Choice_Count characters, since every choice value is looked
        // up in it.
        for (int i = 0; i < Check_In_Choice_Count; ++i) {
            const auto choice = CheckInChoice(i);
            EXPECT_EQ(Check_In_Choice_Offered(choice, c.registration), c.offered[i] == '1');
            if (c.offered[i] == '1')
                continue;
            // A choice not offered is refused, so that no way round the dialog sets it.
            Set_Player(5, S::HereNow);
            const CheckInOutcome outcome = Record_Choice(5, choice);
            // The refusal starts with the choice's caption in quotes, with the '&' accelerator
            // marker removed.
            EXPECT_TRUE(outcome.message.startsWith(QLatin1Char('"') + Check_In_Caption(choice).remove(QLatin1Char('&'))))
                << outcome.message.toStdString();
            EXPECT_EQ(P::Status(Player(5)), S::HereNow);
        }
    }
}

TEST_F(CheckIn, ThePlayerFieldsMessages) {
    // IDs must lie from 1 to 999 and belong to a player; leading zeros are accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "Value must be at least 1"},
        {"1000", "Value must be at most 999"},
        {"42", "There is no player with that ID"},
        {"003", ""},
    };
    for (const auto& [text, message] : cases) {
        std::optional<Record> player;
        EXPECT_EQ(Check_In_Player_Message(QString::fromLatin1(text), dm.Player, player), QString::fromLatin1(message))
            << text;
        // A record is returned only when the message is empty.
        EXPECT_EQ(player.has_value(), *message == '\0') << text;
    }
    std::optional<Record> player;
    Check_In_Player_Message(QStringLiteral("3"), dm.Player, player);
    EXPECT_EQ(P::PName(*player), QStringLiteral("Ng, Cy"));
}

// ---- The new day ----

// Whether the start at `now` after a start at `appStart` begins a new day.
TEST_F(CheckIn, ANewDayBeginsAtTheFirstStartAfterFiveOnALaterDay) {
    struct Case {
        const char* what;
        QDateTime appStart, now;
        bool newDay;
    };
    // Worked case: with the app start at day 2 4:00 and now at day 3 4:30, the latest 5:00
    // boundary is day 2 5:00, which falls after the app start, so a new day begins. As the
    // first-day cases show, no new day begins while that boundary would be day 1's.
    const Case cases[] = {
        {"day 2 after a start on day 1", At(1, 20), At(2, 6), true},
        {"at 4:30 the day is still yesterday's", At(2, 6), At(3, 4, 30), false},
        {"at 4:30 yesterday's 5:00 is later than a start before it", At(2, 4), At(3, 4, 30), true},
        {"on the first day there is no new day", At(1, 4), At(1, 6), false},
        {"at 4:30 of day 2 it is still the first day", At(1, 4), At(2, 4, 30), false},
        {"a start at 5:00 exactly is already that day's", At(2, 5), At(2, 9), false},
        {"times compare in whole seconds", At(2, 5, 0, 0, 400), At(2, 9), false},
        {"a second before 5:00 is the day before", At(2, 4, 59, 59), At(2, 9), true},
        {"a tournament never started before", QDateTime(), At(2, 9), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a here-now player, whose status shows whether a reset happened.
        Set_Player(1, S::HereNow);
        Set_App_Start(c.appStart);
        const NewDayOutcome outcome = Check_If_New_Day(dm, log, c.now);
        EXPECT_EQ(outcome.newDay, c.newDay);
        EXPECT_EQ(P::Status(Player(1)), c.newDay ? S::Not_Here_Today : S::HereNow);
        // Refresh rereads the tournament record that Check_If_New_Day posted. Whether or not the
        // day is new, the app start becomes now in whole seconds.
        dm.Tournament.Refresh();
        EXPECT_EQ(dm.Tournament.AppStart().toSecsSinceEpoch(), c.now.toSecsSinceEpoch());
    }
}

TEST_F(CheckIn, TheNewDayResetsDailyRegistrationAndForgetsYesterdaysCards) {
    Call_Match();
    const std::pair<int, S> before[] = {{1, S::HereNow}, {4, S::AtLunch}, {5, S::Gone_For_The_Day},
                                        {6, S::NeverHere}, {7, S::Not_Here_Today}, {8, S::Gone_For_Good}};
    for (const auto& [id, status] : before)
        Set_Player(id, status);
    // Day 1 9:00 against day 2 7:15 crosses day 2 5:00, so this is a new day.
    Set_App_Start(At(1, 9));

    // Written before the reset to show that the notice block follows a blank line, and that the
    // earlier line is ended with a period.
    log.WriteString(QStringLiteral("Yesterday's last line"));
    const QDateTime now = At(2, 7, 15);
    const NewDayOutcome outcome = Check_If_New_Day(dm, log, now);
    EXPECT_TRUE(outcome.statusesReset);
    EXPECT_TRUE(outcome.cardsCleared);

    // Here, at lunch and gone for the day check in again, stamped at 5:00;
    // never here and gone for good stay as they were.
    const std::pair<int, S> after[] = {{1, S::Not_Here_Today}, {4, S::Not_Here_Today}, {5, S::Not_Here_Today},
                                       {6, S::NeverHere},      {7, S::Not_Here_Today}, {8, S::Gone_For_Good},
                                       {2, S::Not_Here_Today}, {3, S::Not_Here_Today}};
    for (const auto& [id, status] : after) {
        EXPECT_EQ(P::Status(Player(id)), status) << id;
        EXPECT_EQ(P::MatchesPlaying(Player(id)), 0) << id;
    }
    // The reset stamps changed players with the boundary, day 2 5:00, not with now. Player 6 is
    // never here and player 7 was already not here today, so neither changes and both keep their
    // day-1 stamp.
    EXPECT_EQ(P::TimeStamp(Player(4)), At(2, 5));
    EXPECT_EQ(P::TimeStamp(Player(6)), At(1, 8));
    EXPECT_EQ(P::TimeStamp(Player(7)), At(1, 8));

    // The called match is no longer out, in the sheet as in the cards out.
    EXPECT_TRUE(dm.CardOut.IsEmpty());
    // Rebuilding the table from the sheets finds nothing, so the card was cleared in the event
    // sheet as well.
    ASSERT_TRUE(Fill_Card_Out_Table(dm.Tables(), dm.CardOut).isEmpty());
    EXPECT_TRUE(dm.CardOut.IsEmpty());

    EXPECT_EQ(Log_Texts(now), (QStringList{QStringLiteral("Yesterday's last line."), QString(),
                                        QStringLiteral("Ready for a new day."),
                                        QStringLiteral("All players must check in again today."),
                                        QStringLiteral("Please discard any match or default cards for unplayed "
                                                       "matches from yesterday."),
                                        QString()}));

    // A second start the same day resets nothing and says nothing.
    Set_Player(1, S::HereNow);
    // Line count taken before the second start, which must add nothing.
    const int lines = view.Line_Count();
    const NewDayOutcome again = Check_If_New_Day(dm, log, At(2, 11));
    EXPECT_FALSE(again.newDay);
    EXPECT_EQ(P::Status(Player(1)), S::HereNow);
    EXPECT_EQ(view.Line_Count(), lines);
}

// Under one-time registration no status is reset, but managed calling still clears the cards.
TEST_F(CheckIn, OneTimeRegistrationKeepsStatusesAndUnmanagedCallingKeepsCards) {
    Call_Match();
    Set_Player(5, S::Gone_For_The_Day);
    Change_Settings([](TTournamentTable& t) {
        t.SetRegistration(RegistrationFrequency::One_Time_Registration);
        t.SetAppStart(At(1, 9));
    });
    // Only the cards are news.
    NewDayOutcome outcome = Check_If_New_Day(dm, log, At(2, 7));
    // Only three lines are written, none of them asking players to check in again.
    ASSERT_EQ(view.Line_Count(), 3);
    EXPECT_FALSE(outcome.statusesReset);
    EXPECT_TRUE(outcome.cardsCleared);
    EXPECT_EQ(P::Status(Player(5)), S::Gone_For_The_Day);
    // Player 2 keeps its status, but its playing count drops to 0 with its card.
    EXPECT_EQ(P::Status(Player(2)), S::HereNow);
    EXPECT_EQ(P::MatchesPlaying(Player(2)), 0);
    EXPECT_EQ(Log_Texts(At(2, 7)).mid(0, 2), (QStringList{QStringLiteral("Ready for a new day."),
                                                  QStringLiteral("Please discard any match or default cards for "
                                                                 "unplayed matches from yesterday.")}));

    // Without managed calling the cards and the players' matches stay, and
    // with no status reset there is nothing to log.
    Call_Match();
    // Calling becomes unmanaged before the day-3 start, with a fresh card out from the call just
    // before.
    Change_Settings([](TTournamentTable& t) { t.Set(T::Fields().Manage_Match_Calling, false); });
    const int lines = view.Line_Count();
    // Day 2 7:00 against day 3 7:00 crosses a 5:00 boundary, so it is still a new day.
    outcome = Check_If_New_Day(dm, log, At(3, 7));
    EXPECT_TRUE(outcome.newDay);
    EXPECT_FALSE(outcome.cardsCleared);
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 1);
    EXPECT_EQ(P::MatchesPlaying(Player(2)), 1);
    EXPECT_EQ(view.Line_Count(), lines);
}

} // namespace
