/*
 * Checks the counts and money totals from Compute_Tournament_Statistics and their text from
 * Format_Statistics. The Tournament helper opens a database in a temporary folder, creates the
 * main tables in it at version 36 with any mismatch treated as an error, and keeps the squads in a
 * separate in-memory database. It then sets a start date and a registration fee of 10. AddEvent,
 * AddPlayer and Enter each post in their own committed transaction, and the statistics read
 * everything through the bundle tables.
 */
#include "Common/Core/FormatSettings.h"
#include "testing/TempFolder.h"
#include "tournament/data/Statistics.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using T = TVantrelEventTable;

namespace {

// A small tournament: its tables on disk, the squad data in memory.
struct Tournament {
    // The version the tables are created with; a stamp mismatch counts as an error.
    static constexpr int Version = 36;

    TempFolder folder;
    TBetterDatabase db{QStringLiteral("Test.db")};
    TBetterDatabase memory{QString()};
    TTournamentTable tournament;
    TVantrelEventTable event;
    TVantrelPlayerTable player;
    TEntryTable entry;
    TMemberTable member;
    SquadTable squads;
    // tables is declared after the tables it bundles, so they are all constructed before it takes
    // them.
    TournamentTables tables{tournament, event, player, entry, member, squads};

    Tournament() {
        QString error;
        db.Open(folder.path(), error);
        memory.Open(TBetterDatabase::MemoryPath, error);
        db.Maybe_Open_Or_Create_Tables(Version, 0, MismatchHandling::Mismatch_Is_Error,
                                       {&tournament, &event, &player, &entry, &member}, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        squads.Construct_And_Open(memory);
        // Refresh loads the tournament record before the date and fee are set on it.
        tournament.Refresh();
        tournament.SetStartDate(QDate(2026, 3, 2));
        // The fee is stored in ten-thousandths, so 10 * 10000 is a fee of 10.
        tournament.Set_Field_Value(QStringLiteral("Registration Fee"), QVariant(qint64(10 * 10000)));
    }

    void AddEvent(int id, bool doubles, double fee, int entries, double junior_fee = 0) {
        Record e = event.NewRecord();
        T::InitializeRecord(e, Base_Event_Element{});
        T::SetID(e, Event_ID_Number(id));
        T::SetDoubles(e, doubles);
        T::SetFee(e, Money::From_Units(fee));
        // A junior fee of 0, the default, leaves the event without a junior fee.
        if (junior_fee > 0)
            T::SetJuniorFee(e, true, Money::From_Units(junior_fee));
        T::SetEntries(e, Entry_Count_Number(entries));
        Transaction transaction(db);
        event.Post(transaction, e);
        transaction.Commit();
    }

    void AddPlayer(int id, const QDate& birth, USATT_Membership bought, double adjustment) {
        Record p = player.NewRecord();
        p.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
        p.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player %1").arg(id));
        p.Set(TVantrelPlayerTable::Fields().Birth, birth);
        p.Set(TVantrelPlayerTable::Fields().MembershipBought, bought);
        // The adjustment in whole units is rounded to ten-thousandths, so -5 becomes -50000 and
        // 2.5 becomes 25000.
        p.Set(TVantrelPlayerTable::Fields().FeeAdjustment, Money::From_Ten_Thousandths(std::llround(adjustment * 10000)));
        Transaction transaction(db);
        player.Post(transaction, p);
        transaction.Commit();
    }

    // Enters a squad of one or two players in events.
    void Enter(int squad, std::initializer_list<int> players, std::initializer_list<int> events) {
        Transaction transaction(db);
        for (int p : players)
            member.Add(transaction, Sparse_Player_ID_Number(p), SquadNumber(squad));
        for (int e : events)
            entry.Add(transaction, SquadNumber(squad), Event_ID_Number(e));
        transaction.Commit();
    }
};

} // namespace

TEST(Statistics, CountsAndMoneyOfASmallTournament) {
    // A fixed locale keeps the money text as $225.00 whatever the machine's settings.
    Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    Tournament t;
    t.AddEvent(1, false, 30, 2, 15); // juniors pay 15
    t.AddEvent(2, false, 25, 2);
    t.AddEvent(3, true, 20, 2);
    t.AddPlayer(1, QDate(), USATT_Membership::BasicMembership, -5);
    t.AddPlayer(2, QDate(2015, 1, 1), USATT_Membership::Junior_Tournament_Pass, 0);
    t.AddPlayer(3, QDate(), USATT_Membership::NoMembership, 0);
    t.AddPlayer(4, QDate(), USATT_Membership::NoMembership, 0);
    t.AddPlayer(5, QDate(), USATT_Membership::NoMembership, 2.5); // entered in nothing
    t.Enter(1, {1}, {1, 2});
    t.Enter(2, {2}, {1});
    t.Enter(3, {4}, {2});
    t.Enter(4, {1, 2}, {3});
    t.Enter(5, {3, 4}, {3}); // player 3 plays doubles only

    const TournamentStatistics s = Compute_Tournament_Statistics(t.tables);
    EXPECT_EQ(s.Events.Singles, 2);
    EXPECT_EQ(s.Events.Doubles, 1);
    EXPECT_EQ(s.Events.Total, 3);
    // Players 1, 2 and 4 are in singles events and players 1 to 4 in doubles; player 5 is entered
    // in nothing but still counts in the total of 5.
    EXPECT_EQ(s.Players.Singles, 3);
    EXPECT_EQ(s.Players.Doubles, 4);
    EXPECT_EQ(s.Players.Total, 5);
    // Squad 1 has two singles entries and squads 2 and 3 one each; squads 4 and 5 hold the two
    // doubles entries.
    EXPECT_EQ(s.Entries.Singles, 4);
    EXPECT_EQ(s.Entries.Doubles, 2);
    EXPECT_EQ(s.Entries.Total, 6);
    // Registration 5 x 10; events: player 1 30 + 25 + 20, player 2 15 + 20,
    // player 3 20, player 4 25 + 20.
    EXPECT_DOUBLE_EQ(s.Amounts.EntryFees.Units(), 50 + 75 + 35 + 20 + 45);
    // The adjustments of -5 and +2.5 add to -2.5, and player 5 counts even with no entries.
    EXPECT_DOUBLE_EQ(s.Amounts.Adjustments.Units(), -2.5);
    // Basic membership 25 (90 % to USATT, 10 % to the club); junior pass 20, all to USATT.
    EXPECT_DOUBLE_EQ(s.Amounts.USATT_Share.Units(), 22.5 + 20);
    EXPECT_DOUBLE_EQ(s.Amounts.ClubShare.Units(), 2.5);

    EXPECT_EQ(Format_Statistics(s), (QStringList{
                                        QStringLiteral("Singles events: 2"),
                                        QStringLiteral("Doubles events: 1"),
                                        QStringLiteral("Total events: 3"),
                                        QStringLiteral("Singles players: 3"),
                                        QStringLiteral("Doubles players: 4"),
                                        QStringLiteral("Total players: 5"),
                                        QStringLiteral("Singles entries: 4"),
                                        QStringLiteral("Doubles entries: 2"),
                                        QStringLiteral("Total entries: 6"),
                                        QStringLiteral("Event and registration: $225.00"),
                                        QStringLiteral("Adjustments (+fee, -credit): $-2.50"),
                                        QStringLiteral("USATT share of membership: $42.50"),
                                        QStringLiteral("Club share of membership: $2.50"),
                                    }));
}

// With two players and no events, the entry fees are registration alone: 2 x 10 = 20.
TEST(Statistics, WithoutEventsEveryPlayerStillPaysRegistration) {
    Tournament t;
    t.AddPlayer(1, QDate(), USATT_Membership::NoMembership, 0);
    t.AddPlayer(2, QDate(), USATT_Membership::NoMembership, 0);
    const TournamentStatistics s = Compute_Tournament_Statistics(t.tables);
    EXPECT_EQ(s.Events.Total, 0);
    EXPECT_EQ(s.Entries.Total, 0);
    // Neither player is in singles or doubles, yet both count as players.
    EXPECT_EQ(s.Players.Singles + s.Players.Doubles, 0);
    EXPECT_EQ(s.Players.Total, 2);
    EXPECT_DOUBLE_EQ(s.Amounts.EntryFees.Units(), 20);
}
