/*
 * Tests for drawn events. The DrawnEvents fixture stores one single-elimination event with four
 * rated players and a hand-placed four-slot bracket. Each test then drives that stored record
 * through results, scratches, damaged sheet bytes, printed cards, a format change and deletion.
 * Every change runs in a Transaction that is either committed to keep it or dropped to roll it
 * back, and the record is read again with Event() afterwards so that checks see what was stored.
 * Standalone tests cover a round-robin group decided by lot, the expected matches of undrawn
 * events for each format, and two message builders.
 */
#include "Common/Core/Exceptions.h"
#include "tournament/data/CardOutTable.h"
#include "tournament/data/Eligibility.h"
#include "tournament/data/EventSheets.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "testing/TempFolder.h"
#include "Common/Core/Tables/BetterDatabase.h"

#include <gtest/gtest.h>
#include <tuple>

using T = TVantrelEventTable;

namespace {

// A three-game win for slot `winner`, each game won 11-5.
BaseMatchInfo Three_Game_Win(int winner) {
    BaseMatchInfo result;
    result.Status = MatchStatus::Finished;
    result.Winner = WinnerNumber(winner);
    // Setting the last game to 3 makes the score three games long. The loop then gives every game
    // the same value, so every result built here is identical, which the group test needs to leave
    // three squads level.
    result.Score.Set_Last_Game(ExtGameNumber(3));
    for (int game = 1; game <= 3; ++game)
        result.Score.SetScore(game, ScoreNumber(5));
    return result;
}

// Four players rated 1800, 1700, 1600, 1500 in the elimination event 1,
// drawn as 1 v 4 and 2 v 3 in a four-slot bracket (first round 8).
class DrawnEvents : public ::testing::Test, protected FreshTournament {
protected:
    // Squads in player order: squads[0] is player 1, rated 1800, through squads[3], player 4,
    // rated 1500.
    std::vector<SquadNumber> squads;

    void SetUp() override {
        // Open() returns an empty string on success and an error message otherwise. The ASSERT
        // ends SetUp early, so no test runs on a tournament that did not open.
        ASSERT_EQ(Open(), QString());
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetStartDate(QDate(2026, 3, 14));
        dm.Tournament.Post(transaction);
        Record event = dm.Event.NewRecord();
        T::InitializeRecord(event, Base_Event_Element{});
        T::SetID(event, Event_ID_Number(1));
        dm.Event.Post(transaction, event);
        for (int id = 1; id <= 4; ++id) {
            Record player = dm.Player.NewRecord();
            player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
            player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player, %1").arg(id));
            player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(1900 - 100 * id));
            dm.Player.Post(transaction, player);
            // Gives the player's singles squad, creating it when none exists.
            const SquadNumber squad =
                Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(id), dm.Tables());
            // Entering takes two steps: the Entry row, and the squad inserted into the event
            // record. The record is read again on each pass so that every insert starts from what
            // the previous pass stored.
            dm.Entry.Add(transaction, squad, Event_ID_Number(1));
            Record record = Event();
            dm.Event.InsertSquad(transaction, record, squad);
            squads.push_back(squad);
        }
        // For four entries, SetUp sizes the empty single-elimination sheet to a bracket of 4.
        std::unique_ptr<SheetInfo> sheet = SheetClass(EventFormat::PureSE).Create();
        SheetSetUp setUp;
        setUp.Entries = 4;
        EXPECT_EQ(int(sheet->SetUp(setUp)), 4);
        // Slot i goes to match i/2+1, slot i%2+1. Traced: i=0 puts squads[0] in match 1 slot 1,
        // i=1 puts squads[3] in match 1 slot 2, i=2 puts squads[1] in match 2 slot 1, and i=3 puts
        // squads[2] in match 2 slot 2.
        const int order[4] = {0, 3, 1, 2};
        for (int i = 0; i < 4; ++i)
            sheet->SetSquad(SlotCoord(RoundNumber(8), MatchNumber(i / 2 + 1), SlotNumber(i % 2 + 1)),
                            ExtSquadNumber(int(squads[std::size_t(order[i])])));
        // Attach pairs the record with the new sheet. Post then writes the sheet bytes and the
        // summary fields that the first test reads back.
        DrawnEvent drawn = DrawnEvent::Attach(Event(), std::move(sheet), Context());
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
    }

    // A Record is a snapshot, so tests call this again after every change to see the stored state.
    Record Event() const { return dm.Event.Find(Event_ID_Number(1)); }
    SheetContext Context() { return Event_Sheet_Context(Event(), dm.Tables()); }

    // Stores a three-game win for slot `winner` of a bracket match.
    void Result(int round, int match, int winner) {
        Transaction transaction(dm.MainDatabase);
        // Built from the stored record, so each result adds to the sheet as it was last posted.
        // Each call commits on its own.
        DrawnEvent drawn(Event());
        // In this bracket, round 8 is the first round and round 9 is the final.
        drawn.StoreResult(MatchCoord(RoundNumber(round), MatchNumber(match)), Three_Game_Win(winner), Context());
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
    }
};

TEST_F(DrawnEvents, TheSheetIsStoredWithItsSummary) {
    const Record event = Event();
    EXPECT_EQ(T::Draw(event), DrawStatus::Drawn);
    EXPECT_EQ(T::Modified(event), EventStages::All());
    // A four-squad bracket plays 3 matches, and none has been played yet.
    EXPECT_EQ(int(T::Remaining(event)), 3);
    // Nothing is called yet: the bracket can still double to take late entries.
    EXPECT_FALSE(T::Full(event));
    EXPECT_FALSE(T::Finished(event));
    EXPECT_TRUE(T::SearchNeeded(event));
    EXPECT_EQ(T::Stages_Needing_Search(event), EventStages::All());
    // Stored bytes read back to the same sheet.
    const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(event);
    // Writing the re-read sheet gives back exactly the stored bytes, so the round trip loses
    // nothing.
    EXPECT_EQ(Sheet_Bytes(*sheet), T::SheetData(event));
    EXPECT_EQ(int(sheet->FirstRound()), 8);
    EXPECT_EQ(int(T::CurrentCapacity(event)), 4 + 4 * 32);
}

TEST_F(DrawnEvents, ResultsAdvanceAndFinishTheEvent) {
    // Winner slot 1 of match 1 means squads[0] beats squads[3].
    Result(8, 1, 1);
    Record event = Event();
    EXPECT_EQ(int(T::Remaining(event)), 2);
    EXPECT_TRUE(T::Squad_Has_Played(event, squads[0]));
    // Once they have played, neither the winner nor the loser can be scratched. squads[1] has not
    // played, so it still can.
    EXPECT_FALSE(T::Squad_Can_Be_Scratched(event, squads[0]));
    EXPECT_FALSE(T::Squad_Can_Be_Scratched(event, squads[3]));
    EXPECT_TRUE(T::Squad_Can_Be_Scratched(event, squads[1]));
    // The winner of match 1 moves into slot 1 of the final.
    EXPECT_EQ(int(Read_Event_Sheet(event)->SquadValue(SlotCoord(RoundNumber(9), MatchNumber(1), SlotNumber(1)))),
              int(squads[0]));
    // squads[2], in slot 2 of match 2, wins and takes slot 2 of the final. It then wins the final
    // from that slot.
    Result(8, 2, 2);
    Result(9, 1, 2);
    event = Event();
    EXPECT_TRUE(T::Finished(event));
    EXPECT_EQ(int(T::Remaining(event)), 0);
    EXPECT_EQ(T::Completed(event), EventStages::All());
}

TEST_F(DrawnEvents, ScratchingASquadGivesItsOpponentABye) {
    {
        Transaction transaction(dm.MainDatabase);
        // Scratches squads[3], the opponent of squads[0] in match 1, and commits.
        ScratchSquad(transaction, squads[3], Event_ID_Number(1), dm.Tables());
        transaction.Commit();
    }
    const Record event = Event();
    EXPECT_EQ(int(T::Entries(event)), 3);
    const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(event);
    // The scratched slot holds ByeSquad, and squads[0] moves to the final with no result stored,
    // so Remaining drops from 3 to 2.
    EXPECT_EQ(int(sheet->SquadValue(SlotCoord(RoundNumber(8), MatchNumber(1), SlotNumber(2)))), ByeSquad);
    EXPECT_EQ(int(sheet->SquadValue(SlotCoord(RoundNumber(9), MatchNumber(1), SlotNumber(1)))), int(squads[0]));
    EXPECT_EQ(int(T::Remaining(event)), 2);
    // Only the scratched squad's entry goes; the other squads stay entered.
    EXPECT_FALSE(dm.Entry.Squads_In_Event(Event_ID_Number(1)).empty());
}

TEST_F(DrawnEvents, ADamagedSheetIsRefusedAndLeftAsItWas) {
    Record event = Event();
    QByteArray bytes = T::SheetData(event);
    // Dropping the last three bytes makes the sheet unreadable. Post still stores it here and does
    // not throw.
    bytes.chop(3);
    {
        Transaction transaction(dm.MainDatabase);
        event.Set(T::Fields().Sheet, bytes);
        dm.Event.Post(transaction, event);
        transaction.Commit();
    }
    try {
        // Reading the capacity parses the sheet, so it throws. The message starts by naming the
        // event.
        T::CurrentCapacity(Event());
        FAIL() << "a damaged sheet was read";
    } catch (const Damaged_Sheet_Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The draw sheet of event 1 is damaged: "))) << e.message().toStdString();
    }
    // bytes now holds the stored damaged sheet plus one extra byte, which is why the final size
    // check subtracts one.
    bytes = T::SheetData(Event());
    bytes.append('\0');
    // Only an in-memory copy gets four zero bytes appended. Trailing extra bytes are refused as
    // well.
    EXPECT_THROW(Read_Event_Sheet([&] {
                     Record e = Event();
                     e.Set(T::Fields().Sheet, T::SheetData(e) + QByteArray(4, '\0'));
                     return e;
                 }()),
                 Damaged_Sheet_Exception);
    {
        Transaction transaction(dm.MainDatabase);
        // Scratching would rewrite the sheet. It throws, and the transaction is destroyed without
        // a commit.
        EXPECT_THROW(ScratchSquad(transaction, squads[3], Event_ID_Number(1), dm.Tables()), Damaged_Sheet_Exception);
    }
    // The stored sheet keeps the length of the chopped bytes, and the entries stay at 4, so the
    // failed scratch changed nothing.
    EXPECT_EQ(T::SheetData(Event()).size(), bytes.size() - 1);
    EXPECT_EQ(int(T::Entries(Event())), 4);
}

// A sheet that reads well can still be wrong for its event: one squad placed
// twice, or a squad the event has no entry for. Either would be played as if
// it were right, so reading refuses it as damaged.
TEST_F(DrawnEvents, ASheetPlacingASquadTwiceOrNotEnteredIsDamaged) {
    const std::unique_ptr<SheetInfo> twice = Read_Event_Sheet(Event());
    // The sheet read well before this change. squads[0] is now placed again at match 2 slot 2,
    // where squads[2] was.
    twice->SetSquad(SlotCoord(RoundNumber(8), MatchNumber(2), SlotNumber(2)), ExtSquadNumber(int(squads[0])));
    Record event = Event();
    // Only the in-memory record gets these bytes; nothing is posted.
    event.Set(T::Fields().Sheet, Sheet_Bytes(*twice));
    try {
        Read_Event_Sheet(event);
        FAIL() << "a squad in two slots was read";
    } catch (const Damaged_Sheet_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The draw sheet of event 1 is damaged: squad %1 is in two slots")
                                   .arg(int(squads[0])));
    }

    const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(Event());
    // The unchanged sheet passes while all four squads are entered.
    EXPECT_NO_THROW(Check_Placed_Squads_Entered(Event(), *sheet, dm.Entry));
    {
        Transaction transaction(dm.MainDatabase);
        // The Entry row of squads[2] is deleted with direct SQL, so the sheet and the event record
        // still place it.
        dm.MainDatabase.Execute(QStringLiteral("DELETE FROM \"Entry\" WHERE \"Squad ID\" = %1").arg(int(squads[2])));
        transaction.Commit();
    }
    try {
        // The sheet was read before the deletion, and the check compares it against the current
        // Entry table.
        Check_Placed_Squads_Entered(Event(), *sheet, dm.Entry);
        FAIL() << "a squad without an entry was accepted";
    } catch (const Damaged_Sheet_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The draw sheet of event 1 is damaged: squad %1 is not entered in the event")
                                   .arg(int(squads[2])));
    }
}

// A drawn event whose stored sheet went missing cannot be stored again as if
// it were drawn: it is damaged, and the column stays as it is.
TEST_F(DrawnEvents, ADrawnEventWithoutASheetIsDamaged) {
    {
        Transaction transaction(dm.MainDatabase);
        // Writes an empty blob directly, without Post, so the record still reads as drawn.
        dm.MainDatabase.Execute(QStringLiteral("UPDATE \"Event\" SET \"Sheet\" = x'' WHERE \"ID\" = 1"));
        transaction.Commit();
    }
    Record event = Event();
    // A fee change that has nothing to do with the sheet is still refused, because posting a drawn
    // event checks its sheet. This transaction is never committed.
    T::SetFee(event, Money::From_Units(25));
    Transaction transaction(dm.MainDatabase);
    EXPECT_THROW(dm.Event.Post(transaction, event), Damaged_Sheet_Exception);
    EXPECT_THROW(Read_Event_Sheet(Event()), Damaged_Sheet_Exception);
}

TEST_F(DrawnEvents, TheCardOutTableIsRebuiltFromTheSheets) {
    const QDateTime printed(QDate(2026, 3, 14), QTime(10, 30));
    {
        Transaction transaction(dm.MainDatabase);
        DrawnEvent drawn(Event());
        // A match card is printed for match 1 and, a minute later, a default card for match 2.
        // Posting stores their status in the sheet, and Playing_Or_Played and DefaultsOut are read
        // from it.
        drawn.Update_Status_For_Card(MatchCoord(RoundNumber(8), MatchNumber(1)), Match_Card_Type::MatchCard, {},
                                     Stored_Day_Time(printed), true, Context());
        drawn.Update_Status_For_Card(MatchCoord(RoundNumber(8), MatchNumber(2)), Match_Card_Type::DefaultCard, {},
                                     Stored_Day_Time(printed.addSecs(60)), true, Context());
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
    }
    EXPECT_EQ(int(T::Playing_Or_Played(Event())), 1);
    EXPECT_EQ(int(T::DefaultsOut(Event())), 1);
    // Fill_Card_Out_Table rebuilds the card-out table from the sheets and returns one line per
    // repair. An empty list means nothing needed repair.
    EXPECT_TRUE(Fill_Card_Out_Table(dm.Tables(), dm.CardOut).isEmpty());
    // Cards come back earliest first, so the match card printed a minute earlier is at index 0.
    std::vector<CardOut> cards = dm.CardOut.In_Time_Order();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].Card, Match_Card_Type::MatchCard);
    EXPECT_EQ(cards[0].Coord, MatchCoord(RoundNumber(8), MatchNumber(1)));
    EXPECT_EQ(cards[0].TimePrinted, printed);
    EXPECT_EQ(cards[1].Card, Match_Card_Type::DefaultCard);
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 1);

    // A rolled-back call leaves the table as the sheets say.
    {
        Transaction transaction(dm.MainDatabase);
        // Added without a commit. The table is rolled back with the transaction, so the count
        // returns to 1 once the transaction is gone.
        dm.CardOut.AddCard(Match_Card_Type::MatchCard, Event_ID_Number(1), MatchCoord(RoundNumber(8), MatchNumber(2)),
                           printed);
        EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 2);
    }
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 1);

    // A match with both cards out keeps its match card; the repair is reported and stored.
    {
        Transaction transaction(dm.MainDatabase);
        DrawnEvent drawn(Event());
        // Marks a default card out for match 1 too, which already has its match card out.
        drawn.Update_Status_For_Card(MatchCoord(RoundNumber(8), MatchNumber(1)), Match_Card_Type::DefaultCard, {},
                                     Stored_Day_Time(printed), true, Context());
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
    }
    // The rebuild finds match 1 with both cards out and reports it in one line prefixed with the
    // event, round and match.
    const QStringList report = Fill_Card_Out_Table(dm.Tables(), dm.CardOut);
    ASSERT_EQ(report.size(), 1);
    EXPECT_TRUE(report[0].startsWith(QStringLiteral("E1 R8 M1 0: "))) << report[0].toStdString();
    // The match card is kept, and the sheet's default status for match 1 is stored back as
    // NoDefault.
    EXPECT_EQ(dm.CardOut.Match_Cards_Out(), 1);
    EXPECT_EQ(dm.CardOut.In_Time_Order().size(), 2u);
    EXPECT_EQ(Read_Event_Sheet(Event())->Match(MatchCoord(RoundNumber(8), MatchNumber(1))).DefaultStatus,
              DefaultState::NoDefault);

    // Deleting the event asks for its default card back and forgets its cards.
    EXPECT_EQ(Delete_Current_Event(Event_ID_Number(1), dm.Tables(), dm.CardOut),
              QStringLiteral("Please discard the 1 default card for this event"));
    EXPECT_TRUE(dm.CardOut.In_Time_Order().empty());
    EXPECT_FALSE(dm.Event.Exists(Event_ID_Number(1)));
}

// Results fall overdue "Result Overdue" after their match card was printed,
// counted in whole seconds; default cards have no result to wait for.
TEST_F(DrawnEvents, ResultsFallOverdueInWholeSeconds) {
    const QDate day(2026, 3, 14);
    // A default card for the final. It never counts as overdue, even though it is the oldest card.
    dm.CardOut.AddCard(Match_Card_Type::DefaultCard, Event_ID_Number(1), MatchCoord(RoundNumber(9), MatchNumber(1)),
                       QDateTime(day, QTime(9, 0)));
    dm.CardOut.AddCard(Match_Card_Type::MatchCard, Event_ID_Number(1), MatchCoord(RoundNumber(8), MatchNumber(2)),
                       QDateTime(day, QTime(10, 40)));
    dm.CardOut.AddCard(Match_Card_Type::MatchCard, Event_ID_Number(1), MatchCoord(RoundNumber(8), MatchNumber(1)),
                       QDateTime(day, QTime(10, 0)));
    struct Case {
        QTime now;
        int overdue;
        QTime next; // invalid: none
    };
    // With a limit of 30 minutes, match 1 (printed at 10:00) is due at 10:30 and match 2 (printed
    // at 10:40) at 11:10. One millisecond before 10:30 nothing is overdue. At exactly 10:30 match
    // 1 is overdue. `next` is the earliest due time not yet reached, and it is invalid once both
    // matches are overdue.
    const Case cases[] = {
        {QTime(10, 29, 59, 999), 0, QTime(10, 30)},
        {QTime(10, 30), 1, QTime(11, 10)},
        {QTime(10, 45), 1, QTime(11, 10)},
        {QTime(11, 10), 2, QTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        const Card_Out_Table::Overdue_Results results =
            dm.CardOut.CheckOverdue(QTime(0, 30), QDateTime(day, c.now));
        EXPECT_EQ(results.overdue, c.overdue);
        EXPECT_EQ(results.next, c.next.isValid() ? QDateTime(day, c.next) : QDateTime());
    }
    // With no card out nothing is overdue or due.
    dm.CardOut.Delete_All_Records();
    const Card_Out_Table::Overdue_Results none =
        dm.CardOut.CheckOverdue(QTime(0, 30), QDateTime(day, QTime(12, 0)));
    EXPECT_EQ(none.overdue, 0);
    EXPECT_FALSE(none.next.isValid());
}

TEST_F(DrawnEvents, TheFormatOfADrawnEventStays) {
    Record event = Event();
    // The format is changed only in memory here.
    T::SetFormat(event, EventFormat::PureRR);
    {
        Transaction transaction(dm.MainDatabase);
        // Posting is refused and the transaction is dropped, so the stored format stays as drawn.
        EXPECT_THROW(dm.Event.Post(transaction, event), Drawn_Format_Exception);
    }
    EXPECT_EQ(T::Format(Event()), EventFormat::PureSE);
    // Set back to be drawn again, it may change.
    T::SetDraw(event, DrawStatus::DoDraw);
    Transaction transaction(dm.MainDatabase);
    dm.Event.Post(transaction, event);
    transaction.Commit();
    EXPECT_EQ(T::Format(Event()), EventFormat::PureRR);
    // Setting the event back to be drawn replaces the stored sheet with the undrawn constant.
    EXPECT_EQ(T::SheetData(Event()), T::UndrawnSheet);
    // Four squads in one group play six matches.
    EXPECT_EQ(int(T::Remaining(Event())), 6);
}

TEST_F(DrawnEvents, WhichMatchesExist) {
    const Record event = Event();
    struct Case {
        MatchCoordinate coord;
        bool exists;
    };
    // Rounds 8 and 9 make up this bracket. Round 7 comes before the first round, a group
    // coordinate does not fit a single-elimination event, and a default-constructed coordinate
    // names no match.
    for (const Case& c : {Case{MatchCoord(RoundNumber(8), MatchNumber(2)), true},
                          Case{MatchCoord(RoundNumber(9), MatchNumber(1)), true},
                          Case{MatchCoord(RoundNumber(7), MatchNumber(1)), false},
                          Case{MatchCoord(GroupNumber(1), Group_Slot_Number(1), Group_Slot_Number(2)), false},
                          Case{MatchCoordinate(), false}})
        EXPECT_EQ(T::MatchExists(event, c.coord), c.exists);
}

// A group of four in which 1 beats 2, 2 beats 3 and 3 beats 1, all by the
// same score, while 4 has not played: withdrawing player 4 completes the
// group with three squads level on everything, so a lot decides, and the log
// says so after the player's deletion.
TEST(DrawnGroups, PlacesDecidedByLotAreLogged) {
    // Uses its own FreshTournament rather than the fixture, with a round-robin event numbered 2.
    FreshTournament t;
    ASSERT_EQ(t.Open(), QString());
    std::vector<SquadNumber> squads;
    {
        Transaction transaction(t.dm.MainDatabase);
        Base_Event_Element element;
        element.Format = EventFormat::PureRR;
        Record event = t.dm.Event.NewRecord();
        T::InitializeRecord(event, element);
        T::SetID(event, Event_ID_Number(2));
        t.dm.Event.Post(transaction, event);
        for (int id = 1; id <= 4; ++id) {
            Record player = t.dm.Player.NewRecord();
            player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
            player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player, %1").arg(id));
            player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(1500));
            t.dm.Player.Post(transaction, player);
            squads.push_back(
                Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(id), t.dm.Tables()));
            t.dm.Entry.Add(transaction, squads.back(), Event_ID_Number(2));
            Record record = t.dm.Event.Find(Event_ID_Number(2));
            t.dm.Event.InsertSquad(transaction, record, squads.back());
        }
        const Record undrawn = t.dm.Event.Find(Event_ID_Number(2));
        Sheet_Capacity_Value capacity;
        // Make_New_Sheet builds an empty sheet for the format of the undrawn record.
        std::unique_ptr<SheetInfo> sheet = Make_New_Sheet(undrawn, capacity);
        // Rows 1 to 4 of group 1 take the squads in player order.
        for (int row = 1; row <= 4; ++row)
            sheet->SetSquad(SlotCoord(GroupNumber(1), Group_Slot_Number(row)),
                            ExtSquadNumber(int(squads[std::size_t(row - 1)])));
        const SheetContext context = Event_Sheet_Context(undrawn, t.dm.Tables());
        DrawnEvent drawn = DrawnEvent::Attach(undrawn, std::move(sheet), context);
        // Each tuple is (row, column, winner slot). Winner 1 is the row squad and winner 2 the
        // column squad, so 1 beats 2, 2 beats 3 and 3 beats 1. None of squad 4's three matches is
        // played.
        for (const auto& [row, col, winner] : {std::tuple{1, 2, 1}, std::tuple{2, 3, 1}, std::tuple{1, 3, 2}})
            drawn.StoreResult(MatchCoord(GroupNumber(1), Group_Slot_Number(row), Group_Slot_Number(col)),
                              Three_Game_Win(winner), context);
        drawn.Post(transaction, t.dm.Event);
        transaction.Commit();
    }
    const int before = t.view.Line_Count();
    // An empty string means the deletion was not refused. Removing squad 4 completes the group.
    EXPECT_EQ(Delete_Current_Player(Player_Tournament_ID_Number(4), t.dm.Tables(), t.log), QString());
    // Two new lines: the deletion line, then the lot line.
    ASSERT_EQ(t.view.Line_Count(), before + 2);
    EXPECT_TRUE(t.view.Line(before + 1).endsWith(QStringLiteral("Event 2, group 1: places 1, 2 and 3 decided by lot.")))
        << t.view.Line(before + 1).toStdString();
    const Record event = t.dm.Event.Find(Event_ID_Number(2));
    EXPECT_TRUE(T::Finished(event));
    EXPECT_EQ(int(T::Entries(event)), 3);
}

TEST(UndrawnEvents, ExpectTheMatchesOfTheirFormat) {
    struct Case {
        EventFormat format;
        int entries, size, advance, remaining, capacity;
    };
    // For PureSE, Remaining is entries minus one: 10 gives 9 and 0 gives 0. PureRR with 5 entries
    // in one group plays 5·4/2 = 10 matches.
    for (const Case& c : {Case{EventFormat::PureSE, 0, 4, 1, 0, 256}, Case{EventFormat::PureSE, 10, 4, 1, 9, 256},
                          Case{EventFormat::PureRR, 5, 4, 1, 10, 12},
                          Case{EventFormat::RR_To_SE, 20, 4, 2, 39, 1536},
                          Case{EventFormat::RR_To_RR, 20, 4, 2, 75, 72}}) {
        Base_Event_Element element;
        element.Format = c.format;
        element.Desired_Group_Size = Nominal_Group_Size(c.size);
        element.Advance = AdvanceNumber(c.advance);
        element.DrawingMaxOverflow = OverflowNumber(1);
        TempFolder folder;
        // A standalone database holding only the event table, in a temporary folder. The version
        // check must match or an error is set.
        TBetterDatabase db{QStringLiteral("Test.db")};
        TVantrelEventTable table;
        QString error;
        db.Open(folder.path(), error);
        db.Maybe_Open_Or_Create_Tables(T::CurrentVersion, 0, MismatchHandling::Mismatch_Is_Error, {&table}, error);
        ASSERT_TRUE(error.isEmpty());
        Record event = table.NewRecord();
        T::InitializeRecord(event, element);
        T::SetID(event, Event_ID_Number(1));
        T::SetEntries(event, Entry_Count_Number(c.entries));
        Transaction transaction(db);
        table.Post(transaction, event);
        transaction.Commit();
        const Record stored = table.Find(Event_ID_Number(1));
        EXPECT_EQ(int(T::Remaining(stored)), c.remaining) << int(c.format) << " " << c.entries;
        EXPECT_EQ(int(T::CurrentCapacity(stored)), c.capacity) << int(c.format);
        Sheet_Capacity_Value capacity;
        const std::unique_ptr<SheetInfo> sheet = Make_New_Sheet(stored, capacity);
        // Compared by address: SheetClass gives one shared object per format, and Make_New_Sheet
        // must use the one for the record's format.
        EXPECT_EQ(&sheet->Kind(), &SheetClass(c.format));
    }
}

TEST(LotLines, NameTheEventGroupAndPlaces) {
    // Group 0 is written as "final group". Two places are joined by "and"; three take commas and
    // then "and".
    EXPECT_EQ(Lot_Log_Line(Event_ID_Number(3), Lot_Decision{2, {2, 3}}),
              QStringLiteral("Event 3, group 2: places 2 and 3 decided by lot."));
    EXPECT_EQ(Lot_Log_Line(Event_ID_Number(3), Lot_Decision{0, {1, 2, 3}}),
              QStringLiteral("Event 3, final group: places 1, 2 and 3 decided by lot."));
}

TEST(DiscardMessage, CountsTheCards) {
    // Plural for two cards, where the event-deletion test shows the singular for one.
    EXPECT_EQ(Discard_Default_Cards_Message(2), QStringLiteral("Please discard the 2 default cards for this event"));
}

} // namespace
