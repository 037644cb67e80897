/*
 * Checks the match-reading functions of Matches.h against the tournament that
 * drawn_tournament::Build draws. The tests cover how slot squads are read from sheets and the
 * player table, how group finishers are marked, and which way round a group match is seen. They
 * also cover which card a match gets and when it is overdue, how match-playing counts move, how
 * the log lists cards out, and how default cards are discarded. The fixture opens a fresh
 * tournament and builds it before each test; helpers then change delays, player status or printed
 * cards, each in its own committed transaction, before the code under test reads them back.
 */
#include "Common/Core/DateTimeWords.h"
#include "Common/Core/Exceptions.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/matches/Matches.h"
#include "tournament/matches/tests/DrawnTournament.h"

#include <gtest/gtest.h>

using namespace drawn_tournament;
using P = TVantrelPlayerTable;

namespace {

// These helpers only wrap plain numbers in the typed coordinates the sheet calls take: a bracket
// slot is round, match and slot, a group slot is group and row, and group 0 is the final group
// that event 3's advancers are sent to.
SlotCoordinate Bracket_Slot(int round, int match, int slot) {
    return SlotCoord(RoundNumber(round), MatchNumber(match), SlotNumber(slot));
}
SlotCoordinate Group_Slot(int group, int row) {
    return SlotCoord(GroupNumber(group), Group_Slot_Number(row));
}
MatchCoordinate Bracket_Match(int round, int match) {
    return MatchCoord(RoundNumber(round), MatchNumber(match));
}
// Row and column are passed as given, so a test can name the same group match either way round, as
// Group_Match(1, 3, 1) does for the match stored as row 1 against column 3.
MatchCoordinate Group_Match(int group, int row, int col) {
    return MatchCoord(GroupNumber(group), Group_Slot_Number(row), Group_Slot_Number(col));
}

// The same date Build stores as the tournament start, so every time built on it falls on day 1,
// the day all three events start at 10:00.
const QDate Day1(2026, 3, 14);

// Inherits FreshTournament as protected so test bodies reach its dm, log, view and folder members
// directly.
class Matches : public ::testing::Test, protected FreshTournament {
protected:
    void SetUp() override {
        // Open reports failure as a non-empty message; a fatal failure here stops SetUp before
        // Build runs, and googletest then skips the test body.
        ASSERT_EQ(Open(), QString());
        Build(dm);
    }

    // Each helper looks the record up again on every call, so what it returns reflects whatever an
    // earlier helper posted and committed.
    Record Event(int id) { return Event_Record(dm, id); }
    Event_Match_Reader Reader(int id) { return Event_Match_Reader(Event(id), dm.Tables()); }
    Record Player(int id) { return dm.Player.Find_By_ID(id); }
    int Matches_Playing(int id) { return int(P::MatchesPlaying(Player(id))); }

    // Writes the three tournament-wide delays in one transaction. The tests read the first as the
    // wait after an event's start before defaulting begins (10:00 + 0:15 = 10:15). They read the
    // second as the lunch allowance counted from the player's time stamp, and the third as the
    // time after printing at which the log calls a match card overdue.
    void Set_Delays(const QTime& eventDefault, const QTime& lunchDefault, const QTime& resultOverdue) {
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.Set(TTournamentTable::Fields().Event_Default, eventDefault);
        dm.Tournament.Set(TTournamentTable::Fields().Lunch_Default, lunchDefault);
        dm.Tournament.Set(TTournamentTable::Fields().Result_Overdue, resultOverdue);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    // Status and time stamp are posted together because the lunch rule counts from the stamp; each
    // call replaces the previous stamp.
    void Set_Status(int id, PlayerStatus status, const QDateTime& stamp) {
        Transaction transaction(dm.MainDatabase);
        Record player = Player(id);
        player.Set(P::Fields().Status, status);
        player.Set(P::Fields().TimeStamp, stamp);
        dm.Player.Post(transaction, player);
        transaction.Commit();
    }
    // A card goes out as the card printer records it on the sheet; the
    // card-out table is then rebuilt from the sheets.
    void Print(int event, const MatchCoordinate& coord, Match_Card_Type card, const QDateTime& printed) {
        Transaction transaction(dm.MainDatabase);
        const Record record = Event(event);
        DrawnEvent drawn(record);
        drawn.Update_Status_For_Card(coord, card, {}, Stored_Day_Time(printed), true,
                                     Event_Sheet_Context(record, dm.Tables()));
        // Fill_Card_Out_Table answers with an error text, empty on success; it runs after the
        // commit, so it reads the sheet as posted, including the card just recorded.
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
        ASSERT_TRUE(Fill_Card_Out_Table(dm.Tables(), dm.CardOut).isEmpty());
    }
    // Skips the lines logged before first, so a caller takes Line_Count before the listing it
    // wants to read.
    QStringList Log_Lines_From(int first) { return view.Lines().mid(first); }
};

TEST_F(Matches, SlotsAreFilledFromTheSheetAndTheTables) {
    struct Case {
        int event;
        SlotCoordinate coord;
        const char* idWord;
        const char* teamName;
        int rating;
        bool target;
    };
    // Ratings follow Build's 1900 − 100 × id, so player 6 has 1300, and a pair is given the mean
    // of its members: (1800 + 1700) / 2 = 1750 for players 1 and 2. Only the final group's slots,
    // which advancers fill, are targets, reached or not; an awaited target is named after the
    // group and finishing place it waits for.
    const Case cases[] = {
        {Singles, Bracket_Slot(8, 1, 1), "(1)", "Lee, Ann", 1800, false},
        // A bye has a name but no players.
        {Singles, Bracket_Slot(8, 1, 2), "", "bye", 0, false},
        // The squad that won by the bye stands in the final; the other final slot awaits.
        {Singles, Bracket_Slot(9, 1, 1), "(1)", "Lee, Ann", 1800, false},
        {Singles, Bracket_Slot(9, 1, 2), "", "", 0, false},
        // A pair: both members from the tables, the first name's comma kept.
        {Doubles, Bracket_Slot(9, 1, 1), "(1,2)", "Lee, Ann, & Kim, Bo", 1750, false},
        {Doubles, Bracket_Slot(9, 1, 2), "(3,4)", "Ng, Cy, & Diaz, Eve", 1550, false},
        // Group 1's finishers have reached the final group; the rest is awaited.
        {Groups, Group_Slot(0, 1), "(1)", "Lee, Ann", 1800, true},
        {Groups, Group_Slot(0, 2), "(2)", "Kim, Bo", 1700, true},
        {Groups, Group_Slot(0, 5), "", "group 3 winner", 0, true},
        {Groups, Group_Slot(0, 6), "", "group 3 runner-up", 0, true},
        {Groups, Group_Slot(2, 3), "(6)", "Player, 6", 1300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coord.AsString(Event_ID_Number(c.event)).toStdString());
        // The free function reads straight from the event record and tables; the next test gets
        // the same kind of answer through an Event_Match_Reader.
        const SlotSquad slot = Get_Slot_Squad(c.coord, Event(c.event), dm.Tables());
        EXPECT_EQ(slot.ID_Word(), QString::fromUtf8(c.idWord));
        EXPECT_EQ(slot.TeamName(), QString::fromUtf8(c.teamName));
        EXPECT_EQ(int(slot.Rating()), c.rating);
        EXPECT_EQ(slot.Target, c.target);
    }
    // The members carry what the player table holds of them.
    const SlotSquad pair = Get_Slot_Squad(Bracket_Slot(9, 1, 2), Event(Doubles), dm.Tables());
    EXPECT_EQ(int(pair.Player(MemberNumber(2)).ID), 4);
    EXPECT_EQ(pair.Player(MemberNumber(2)).Status, PlayerStatus::HereNow);
    const SlotSquad awaited = Get_Slot_Squad(Group_Slot(0, 6), Event(Groups), dm.Tables());
    // An awaited slot still records where it will be filled from, group 3's second advancer, while
    // holding no squad.
    EXPECT_EQ(int(awaited.FromG), 3);
    EXPECT_EQ(int(awaited.FromA), 2);
    EXPECT_EQ(int(awaited.SquadID), EmptySquad);
}

TEST_F(Matches, AFinisherOfARegularGroupIsMarkedAdvanced) {
    const Event_Match_Reader reader = Reader(Groups);
    struct Case {
        SlotCoordinate coord;
        bool advanced;
        int number;
        int place;
    };
    // Group 1 is played out: its winner and runner-up advance, the third does
    // not. Group 2 has no places yet. The final group's slots are not marked.
    for (const Case& c : {Case{Group_Slot(1, 1), true, 1, 1}, Case{Group_Slot(1, 2), true, 2, 2},
                          Case{Group_Slot(1, 3), false, 1, 3}, Case{Group_Slot(2, 1), false, 1, 0},
                          Case{Group_Slot(0, 1), false, 1, 0}}) {
        SCOPED_TRACE(c.coord.AsString(reader.ID()).toStdString());
        // The expected values show that The_Advance_Number can read 1 for a slot that has not
        // advanced, as group 1's third and the unplayed rows do. So only Advanced tells whether a
        // squad goes on, and Place stays 0 until the group is played out.
        const SlotSquad slot = reader.Get_Slot_Squad(c.coord);
        EXPECT_EQ(slot.Advanced, c.advanced);
        EXPECT_EQ(int(slot.The_Advance_Number), c.number);
        EXPECT_EQ(int(slot.Place), c.place);
    }
}

TEST_F(Matches, AMatchIsSeenFromTheRowItIsNamedBy) {
    const Event_Match_Reader reader = Reader(Groups);
    // Group 1 was played in row order, so row 1, Lee, Ann, beat row 3, Ng, Cy.
    const MatchInfo upper = reader.GetMatchInfo(Group_Match(1, 1, 3));
    EXPECT_EQ(upper.Status, MatchStatus::Finished);
    EXPECT_EQ(int(upper.Winner), 1);
    EXPECT_EQ(upper.MatchWord(), QStringLiteral("Lee, Ann over Ng, Cy"));
    // Asked for as row 3 against column 1, the same match puts Ng, Cy in slot 1 and reports slot 2
    // as the winner, while the match word still names the actual winner first.
    const MatchInfo lower = reader.GetMatchInfo(Group_Match(1, 3, 1));
    EXPECT_EQ(int(lower.Winner), 2);
    EXPECT_EQ(lower.Slot(SlotNumber(1)).TeamName(), QStringLiteral("Ng, Cy"));
    EXPECT_EQ(lower.MatchWord(), upper.MatchWord());

    // A bracket match against a bye counts as finished, with the real squad in slot 1 as its
    // advancer and no loser moving on.
    const Printed_Published_Elim_Match_Info bye = Get_Elimination_Match_Info(Bracket_Match(8, 1), Event(Singles),
                                                                              dm.Tables());
    EXPECT_EQ(bye.Status, MatchStatus::Finished);
    EXPECT_FALSE(bye.LoserAdvanced);
    EXPECT_EQ(int(bye.Advancer()), int(bye.Slot(SlotNumber(1)).SquadID));
    // Round 8 match 2 holds squads 2 and 3 from the draw order {1, bye, 2, 3}, so with both slots
    // filled and nothing played it is ready.
    const MatchInfo ready = GetMatchInfo(Bracket_Match(8, 2), Event(Singles), dm.Tables());
    EXPECT_EQ(ready.Status, MatchStatus::Ready);
    EXPECT_EQ(ready.MatchWord(), QStringLiteral("Kim, Bo vs. Ng, Cy"));
}

TEST_F(Matches, AMemberAtLunchGetsADefaultCardAndIsOverdueOnlyLater) {
    // Defaulting in event 1 starts at 10:15; the lunch delay is half an hour.
    Set_Delays(QTime(0, 15), QTime(0, 30), QTime(0, 45));
    struct Case {
        const char* what;
        QTime stamp;
        QTime now;
        bool overdue;
    };
    // Overdue needs both waits to have run out. Stamped at 9:00, the lunch allowance ends at 9:30
    // but defaulting only starts at 10:15, so 10:14 is not overdue and 10:15 is. Stamped at 12:00,
    // defaulting has long started and the allowance ends at 12:30, so 12:29 is not and 12:30 is.
    const Case cases[] = {
        {"lunch delay passed, defaulting not started", QTime(9, 0), QTime(10, 14), false},
        {"both passed", QTime(9, 0), QTime(10, 15), true},
        {"defaulting started, lunch delay not passed", QTime(12, 0), QTime(12, 29), false},
        {"lunch delay just passed", QTime(12, 0), QTime(12, 30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set_Status(2, PlayerStatus::AtLunch, QDateTime(Day1, c.stamp));
        const MatchCardInfo card =
            Get_Match_Card_Info(Bracket_Match(8, 2), Event(Singles), dm.Tables(), QDateTime(Day1, c.now));
        // Whatever the time, a member of the match at lunch makes the card to print a default
        // card; Ng, Cy in slot 2 is here and never overdue.
        EXPECT_EQ(card.Card_To_Print, Match_Card_Type::DefaultCard);
        EXPECT_EQ(int(card.E), Singles);
        EXPECT_EQ(card.Coord, Bracket_Match(8, 2));
        EXPECT_EQ(card.Slot(SlotNumber(1)).Overdue, c.overdue);
        EXPECT_FALSE(card.Slot(SlotNumber(2)).Overdue);
        EXPECT_EQ(card.Overdue(), c.overdue);
    }
    // Everyone here: a match card, nobody overdue.
    Set_Status(2, PlayerStatus::HereNow, QDateTime(Day1, QTime(12, 0)));
    const MatchCardInfo card =
        Get_Match_Card_Info(Bracket_Match(8, 2), Event(Singles), dm.Tables(), QDateTime(Day1, QTime(18, 0)));
    EXPECT_EQ(card.Card_To_Print, Match_Card_Type::MatchCard);
    EXPECT_FALSE(card.Overdue());
}

TEST_F(Matches, MatchCountsGoUpAndDownForEveryPresentMember) {
    const MatchInfo doubles = GetMatchInfo(Bracket_Match(9, 1), Event(Doubles), dm.Tables());
    const MatchInfo bye = GetMatchInfo(Bracket_Match(8, 1), Event(Singles), dm.Tables());
    auto counts = [&] { return std::vector<int>{Matches_Playing(1), Matches_Playing(2), Matches_Playing(3),
                                                Matches_Playing(4), Matches_Playing(5)}; };
    auto change = [&](int delta, const MatchInfo& match) {
        Transaction transaction(dm.MainDatabase);
        IncMatchCounts(delta, match.Slots, dm.Player, transaction);
        transaction.Commit();
    };
    // IncMatchCounts adds the delta to the matches-playing count of each member in the slots; the
    // doubles match reaches players 1 to 4, and player 5 is a control who is never touched.
    change(1, doubles);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1, 0}));
    // A bye has no member to count.
    change(1, bye);
    // Only player 1 rises for the bye match, because the bye slot has no member.
    EXPECT_EQ(counts(), (std::vector<int>{2, 1, 1, 1, 0}));
    change(-1, doubles);
    change(-1, bye);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0, 0}));
    // A result coming in twice does not make a count negative.
    change(-1, doubles);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0, 0}));

    // A zero delta throws Internal_Error before the FAIL line is reached; this transaction is
    // never committed.
    Transaction transaction(dm.MainDatabase);
    try {
        IncMatchCounts(0, doubles.Slots, dm.Player, transaction);
        FAIL() << "a delta of 0 was taken";
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Matches is zero in IncMatchCounts"));
    }
}

TEST_F(Matches, TheLogListsTheCardsOutByTimePrinted) {
    Set_Delays(QTime(0, 15), QTime(0, 30), QTime(0, 45));
    const QDateTime now(Day1, QTime(11, 30));
    int first = view.Line_Count();
    // With no card out, the listing still writes one line saying so.
    List_Matches_Playing(dm.Tables(), dm.CardOut, log, now);
    ASSERT_EQ(view.Line_Count(), first + 1);
    EXPECT_TRUE(view.Line(first).endsWith(QStringLiteral(" No matches playing or default cards outstanding.")))
        << view.Line(first).toStdString();

    // Printed in this order: the match card at 10:50 (not yet overdue at
    // 11:30), the default card at 10:20, the group match card at 10:40.
    const QDateTime singles(Day1, QTime(10, 50)), doubles(Day1, QTime(10, 20)), group(Day1, QTime(10, 40));
    // Group 2's rows 1 and 2 are Diaz, Eve and Player, 5. With a 0:45 result delay, the group card
    // printed at 10:40 is overdue from 11:25, before the listing's 11:30, while the singles card
    // printed at 10:50 would be overdue only from 11:35.
    Print(Singles, Bracket_Match(8, 2), Match_Card_Type::MatchCard, singles);
    Print(Doubles, Bracket_Match(9, 1), Match_Card_Type::DefaultCard, doubles);
    Print(Groups, Group_Match(2, 1, 2), Match_Card_Type::MatchCard, group);
    first = view.Line_Count();
    List_Matches_Playing(dm.Tables(), dm.CardOut, log, now);
    const QStringList lines = Log_Lines_From(first);
    // A heading, one line per card in order of time printed rather than order of printing, and a
    // closing empty line.
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Matches playing and default cards outstanding:")));
    // The default card's line carries Default Card where the overdue group card carries Overdue;
    // bracket coordinates end in 0, and group ones name group, row and column.
    EXPECT_EQ(lines[1], QStringLiteral("    ") + Local_Day_Time_Word(doubles) +
                            QStringLiteral(". E2 R9 M1 0. Default Card. Lee, Ann, & Kim, Bo vs. Ng, Cy, & Diaz, Eve"));
    EXPECT_EQ(lines[2], QStringLiteral("    ") + Local_Day_Time_Word(group) +
                            QStringLiteral(". E3 G2 R1 C2. Overdue. Diaz, Eve vs. Player, 5"));
    EXPECT_EQ(lines[3], QStringLiteral("    ") + Local_Day_Time_Word(singles) +
                            QStringLiteral(". E1 R8 M2 0. Kim, Bo vs. Ng, Cy"));
    EXPECT_EQ(lines[4], QString());
    // The log file holds the same lines.
    log.SkipLine();
    EXPECT_TRUE(folder.read(QStringLiteral("TournamentLog.txt")).contains(lines[3].toUtf8()));
}

TEST_F(Matches, AnEventsDefaultCardsAreDiscardedWithAMessage) {
    const QDateTime printed(Day1, QTime(10, 30));
    // Three default cards go out, one in event 1 and two in event 3, plus one match card in event
    // 3.
    Print(Singles, Bracket_Match(8, 2), Match_Card_Type::DefaultCard, printed);
    Print(Groups, Group_Match(2, 1, 2), Match_Card_Type::DefaultCard, printed);
    Print(Groups, Group_Match(3, 1, 2), Match_Card_Type::DefaultCard, printed);
    Print(Groups, Group_Match(3, 1, 3), Match_Card_Type::MatchCard, printed);
    // Discarding counts and removes only the event's default cards; the match card in the same
    // event stays out, and a second call finds none and returns an empty string.
    EXPECT_EQ(Discard_Default_Cards(Event_ID_Number(Groups), dm.CardOut),
              QStringLiteral("Please discard the 2 default cards for this event"));
    EXPECT_EQ(dm.CardOut.Default_Cards_For_Event(Event_ID_Number(Groups)), 0);
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 1);
    EXPECT_EQ(Discard_Default_Cards(Event_ID_Number(Groups), dm.CardOut), QString());
    // With one card the message uses the singular, and afterwards only event 3's match card is
    // left in time order.
    EXPECT_EQ(Discard_Default_Cards(Event_ID_Number(Singles), dm.CardOut),
              QStringLiteral("Please discard the 1 default card for this event"));
    EXPECT_EQ(dm.CardOut.In_Time_Order().size(), 1u);
}

} // namespace
