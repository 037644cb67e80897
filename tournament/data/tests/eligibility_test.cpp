/*
 * Tests entry eligibility, event fees, membership dues and who may buy which membership, then
 * entering, scratching, fee totals and deletion against a tournament opened in a temporary folder.
 * The table-driven tests build unsaved event records from a lambda that fills a
 * Base_Event_Element. They pair each record with PlayerAttributes and fixed EligibilitySettings
 * and check one rule per case. EntriesTest opens a fresh data module for each test. Its helpers
 * post players and events, enter squads in both the Entry table and the event record, and fake a
 * drawn event. Every change that spans records runs in a Transaction that the test commits or
 * drops.
 */
#include "Common/Core/DateTimeWords.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Tables/DatabaseErrors.h"
#include "Common/Core/TournamentLog.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Eligibility.h"
#include "tournament/data/EventSheets.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using EventSetUp = std::function<void(Base_Event_Element&)>;

// An event record as the given event table would hold it, without storing it.
Record Event(const EventSetUp& setUp, const TVantrelEventTable& table) {
    Base_Event_Element element;
    setUp(element);
    // Nothing is posted, so a test can check rules on a record that was never stored.
    Record event = table.NewRecord();
    TVantrelEventTable::InitializeRecord(event, element);
    return event;
}

Record Event(const EventSetUp& setUp) {
    // A function-local static, built once and shared by every call; only its NewRecord is used.
    static const TVantrelEventTable events;
    return Event(setUp, events);
}

PlayerAttributes Attributes(int rating, int stDev, PlayerGender gender = PlayerGender::Male,
                            QDate birth = {}) {
    // An invalid default birth date stands for "no birth date" in the cases. A rating of 0 is
    // treated as unrated.
    PlayerAttributes attributes;
    attributes.rating = rating;
    attributes.stDev = stDev;
    attributes.gender = gender;
    attributes.birth = birth;
    return attributes;
}

const PlayerGender M = PlayerGender::Male;
const PlayerGender F = PlayerGender::Female;

EligibilitySettings Settings() {
    EligibilitySettings settings;
    // A deviation above this threshold makes a rated player count as unrated. The cases use 300
    // for that and 50 for a rated player.
    settings.unratedThreshold = 250;
    // Junior limits and junior fees use the junior cutoff. When it is unset, the start date is
    // used instead, and senior limits are measured at the start date.
    settings.juniorCutoff = QDate(2026, 1, 1);
    settings.startDate = QDate(2026, 3, 14);
    return settings;
}

TEST(Eligibility, RatingTeamAgeAndGender) {
    struct Case {
        const char* what;
        EventSetUp event;
        PlayerAttributes player;
        std::optional<PlayerAttributes> partner;
        bool expected;
        // By default the case leaves the settings as Settings() made them.
        std::function<void(EligibilitySettings&)> settings = [](EligibilitySettings&) {};
    };
    // By the cases, a rated player must be strictly below the limit: 1800 is refused at 1800 and
    // let in at 1801. An unrated player enters only when Unrateds_Can_Enter is set, and a limit of
    // 1 with unrateds let in keeps every rated player out. With no limit, an unrated player always
    // enters.
    const auto limit = [](int rating, bool unrateds) {
        return [=](Base_Event_Element& e) {
            e.RatingLimit = true;
            e.Rating = ExtRatingNumber(rating);
            e.Unrateds_Can_Enter = unrateds;
        };
    };
    // By the cases, a pair summing 3600 is refused at team limits of 3600 and 3601 and accepted at
    // 3602. An unrated partner is let in only when Unrateds_Can_Enter is set. A player with no
    // partner yet passes the team check, and without a team limit an unrated partner is accepted.
    const auto team = [](int teamRating, bool unrateds) {
        return [=](Base_Event_Element& e) {
            e.Doubles = true;
            e.Team_Rating_Limit = true;
            e.TeamRating = Team_Rating_Number(teamRating);
            e.Unrateds_Can_Enter = unrateds;
        };
    };
    // By the cases, a junior limit of 18 needs the player still under 18 on the cutoff: turning 18
    // on the cutoff fails, and turning 18 the day after passes. A leap-day birthday counts as
    // reached on the last day of February. A senior limit of 40 passes on the start date the age
    // is reached. Having no birth date fails both.
    const auto age = [](int years) {
        return [=](Base_Event_Element& e) {
            e.AgeLimit = true;
            e.Age = AgeNumber(years);
        };
    };
    // By the cases, mixed singles accepts a man, mixed doubles needs one man and one woman, men's
    // events refuse a woman, and any-gender doubles accepts two women.
    const auto gender = [](Event_Gender_Type g, bool doubles) {
        return [=](Base_Event_Element& e) {
            e.Gender = g;
            e.Doubles = doubles;
        };
    };
    // An invalid date here means the cutoff is unset.
    const auto juniorCutoff = [](QDate date) {
        return [=](EligibilitySettings& s) { s.juniorCutoff = date; };
    };
    const std::vector<Case> cases{
        {"1800 at a limit of 1800", limit(1800, false), Attributes(1800, 50), {}, false},
        {"1800 at a limit of 1801", limit(1801, false), Attributes(1800, 50), {}, true},
        {"unrated by deviation, limited, unrateds out", limit(1800, false), Attributes(1500, 300), {}, false},
        {"unrated by deviation, limited, unrateds in", limit(1800, true), Attributes(1500, 300), {}, true},
        {"unrated, no limit, unrateds out",
         [](Base_Event_Element& e) { e.Unrateds_Can_Enter = false; },
         Attributes(0, 0),
         {},
         true},
        {"rated in an unrated-only event", limit(1, true), Attributes(1200, 50), {}, false},
        {"pair 2000 and 1600 at team rating 3600", team(3600, false), Attributes(2000, 50),
         Attributes(1600, 50), false},
        {"pair 2000 and 1600 at team rating 3601", team(3601, false), Attributes(2000, 50),
         Attributes(1600, 50), false},
        {"pair 2000 and 1600 at team rating 3602", team(3602, false), Attributes(2000, 50),
         Attributes(1600, 50), true},
        {"team limit, unrated partner, unrateds out", team(4000, false), Attributes(1500, 50),
         Attributes(0, 0), false},
        {"team limit, unrated partner, unrateds in", team(4000, true), Attributes(1500, 50), Attributes(0, 0),
         true},
        {"no team limit, unrated partner", gender(Event_Gender_Type::AnyGender, true), Attributes(1500, 50),
         Attributes(0, 0), true},
        {"team limit without a partner yet", team(2000, false), Attributes(1500, 50), {}, true},
        {"junior 18: 18 on the cutoff", age(18), Attributes(0, 0, M, QDate(2008, 1, 1)), {}, false},
        {"junior 18: 18 the day after the cutoff", age(18), Attributes(0, 0, M, QDate(2008, 1, 2)), {}, true},
        {"junior 18: born 29 February, 18 on 28 February",
         age(18),
         Attributes(0, 0, M, QDate(2008, 2, 29)),
         {},
         false,
         juniorCutoff(QDate(2026, 2, 28))},
        {"junior 18: born 29 February, cutoff 27 February",
         age(18),
         Attributes(0, 0, M, QDate(2008, 2, 29)),
         {},
         true,
         juniorCutoff(QDate(2026, 2, 27))},
        {"junior without a birth date", age(18), Attributes(0, 0), {}, false},
        {"junior cutoff unset: the start date",
         age(18),
         Attributes(0, 0, M, QDate(2008, 3, 14)),
         {},
         false,
         juniorCutoff(QDate())},
        {"junior cutoff unset: a day younger",
         age(18),
         Attributes(0, 0, M, QDate(2008, 3, 15)),
         {},
         true,
         juniorCutoff(QDate())},
        {"senior 40 reached on the start date", age(40), Attributes(0, 0, M, QDate(1986, 3, 14)), {}, true},
        {"senior 40 a day short", age(40), Attributes(0, 0, M, QDate(1986, 3, 15)), {}, false},
        {"senior without a birth date", age(40), Attributes(0, 0), {}, false},
        {"men's singles, a woman", gender(Event_Gender_Type::Men, false), Attributes(0, 0, F), {}, false},
        {"women's singles, a woman", gender(Event_Gender_Type::Women, false), Attributes(0, 0, F), {}, true},
        {"mixed singles, a man", gender(Event_Gender_Type::Mixed, false), Attributes(0, 0, M), {}, true},
        {"mixed doubles, man and woman", gender(Event_Gender_Type::Mixed, true), Attributes(0, 0, M),
         Attributes(0, 0, F), true},
        {"mixed doubles, two men", gender(Event_Gender_Type::Mixed, true), Attributes(0, 0, M),
         Attributes(0, 0, M), false},
        {"men's doubles, man and woman", gender(Event_Gender_Type::Men, true), Attributes(0, 0, M),
         Attributes(0, 0, F), false},
        {"women's doubles, two women", gender(Event_Gender_Type::Women, true), Attributes(0, 0, F),
         Attributes(0, 0, F), true},
        {"any doubles, two women", gender(Event_Gender_Type::AnyGender, true), Attributes(0, 0, F),
         Attributes(0, 0, F), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EligibilitySettings settings = Settings();
        // Each case tweaks a fresh copy, so no setting carries over into the next case.
        c.settings(settings);
        EXPECT_EQ(Eligible_For_Event(c.player, c.partner, Event(c.event), settings), c.expected);
    }

    try {
        // A value cast from an int that the function does not recognise makes it throw an
        // exception that names the function.
        GenderEligible(M, false, static_cast<Event_Gender_Type>(4), M);
        ADD_FAILURE() << "an unknown event gender was accepted";
    } catch (const Unknown_Event_Gender_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unknown event gender in GenderEligible"));
    }
}

TEST(Fees, EventFeeDiscounts) {
    struct Case {
        const char* what;
        EventSetUp event;
        PlayerAttributes player;
        double expected;
    };
    // Each optional that is present turns its discount on at that fee; an absent one leaves it
    // off. The base fee is 30 and the low-rated threshold is 1500.
    const auto fees = [](std::optional<double> unrated, std::optional<double> junior,
                         std::optional<double> low) {
        return [=](Base_Event_Element& e) {
            e.Fee = Money::Whole(30);
            e.UnratedDiscount = unrated.has_value();
            e.UnratedFee = Money::Whole(unrated.value_or(0));
            e.JuniorDiscount = junior.has_value();
            e.JuniorFee = Money::Whole(junior.value_or(0));
            e.Low_Rated_Discount = low.has_value();
            e.Low_Rated_Fee = Money::Whole(low.value_or(0));
            e.Low_Rated_Threshold = RatingNumber(1500);
        };
    };
    const QDate junior(2008, 1, 2); // under 18 on the junior cutoff
    // Born a day earlier than the junior, so this player is exactly 18 on the cutoff.
    const QDate adult(2008, 1, 1);
    // By the cases, the lowest applicable fee wins but never rises above the base. Low-rated means
    // strictly below 1500, or an effective rating of 0 from a large deviation. Where an unrated
    // discount applies, it beats a lower low-rated fee. The junior fee needs a birth date.
    const std::vector<Case> cases{
        {"no discounts", fees({}, {}, {}), Attributes(0, 0, M, junior), 30},
        {"unrated junior takes the lowest", fees(20, 15, {}), Attributes(0, 0, M, junior), 15},
        {"a discount never raises the fee", fees(40, {}, {}), Attributes(0, 0), 30},
        {"unrated by deviation", fees(20, {}, {}), Attributes(1500, 300), 20},
        {"low-rated below the threshold", fees({}, {}, 20), Attributes(1499, 50), 20},
        {"low-rated at the threshold", fees({}, {}, 20), Attributes(1500, 50), 30},
        {"low-rated by effective rating 0", fees({}, {}, 20), Attributes(1600, 300), 20},
        {"unrated fee wins over low-rated fee", fees(25, {}, 20), Attributes(0, 0), 25},
        {"junior fee needs a birth date", fees({}, 15, {}), Attributes(1800, 50), 30},
        {"an adult on the cutoff", fees({}, 15, {}), Attributes(1800, 50, M, adult), 30},
        {"a rated junior", fees({}, 15, {}), Attributes(1800, 50, M, junior), 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(Determine_Event_Fee(Event(c.event), c.player, Settings()).Units(), c.expected);
    }
}

TEST(Fees, MembershipDuesAndShares) {
    struct Case {
        USATT_Membership membership;
        double dues, usatt, club;
    };
    // The club share is dues minus the national share, 10% for basic and pro memberships (2.5 of
    // 25, 7.5 of 75). The other memberships give the club nothing, and no membership or foreign
    // membership costs 0.
    const std::vector<Case> cases{
        {USATT_Membership::NoMembership, 0, 0, 0},
        {USATT_Membership::BasicMembership, 25, 22.5, 2.5},
        {USATT_Membership::ProMembership, 75, 67.5, 7.5},
        {USATT_Membership::Lifetime, 1300, 1300, 0},
        {USATT_Membership::Foreign, 0, 0, 0},
        {USATT_Membership::Junior_Tournament_Pass, 20, 20, 0},
        {USATT_Membership::Adult_Tournament_Pass, 50, 50, 0},
    };
    for (const Case& c : cases) {
        // Ordinal gives the enum's number for the trace.
        SCOPED_TRACE(Ordinal(c.membership));
        EXPECT_DOUBLE_EQ(MembershipDues(c.membership).Units(), c.dues);
        EXPECT_DOUBLE_EQ(USATT_Share_Of_Membership_Dues(c.membership).Units(), c.usatt);
        EXPECT_DOUBLE_EQ(Club_Share_Of_Membership_Dues(c.membership).Units(), c.club);
    }
    try {
        // An unrecognised membership value throws an exception naming the function rather than
        // returning dues.
        MembershipDues(static_cast<USATT_Membership>(7));
        ADD_FAILURE() << "an unknown membership has dues";
    } catch (const Unknown_Membership_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unknown USATT membership in MembershipDues"));
    }
}

TEST(Fees, WhoMayBuyWhichMembership) {
    const QDate day(2026, 3, 14);
    // A lifetime membership is recognised by this expiration date.
    const QDate lifetime = Life_Expiration_Date();
    const QDate current(2026, 12, 31);
    const QDate expired(2026, 3, 13);
    // The junior turns 18 the day after `day`, and the adult turns 18 on it, so a junior pass
    // needs the buyer strictly under 18.
    const QDate junior(2008, 3, 15);
    const QDate adult(2008, 3, 14);
    const QString notNeeded = QStringLiteral("A player whose membership has not expired does not need the "
                                             "membership exemption for foreign players");
    const QString juniorOnly =
        QStringLiteral("A player must be less than 18 to buy a junior tournament pass");
    const QString passNotNeeded =
        QStringLiteral("A player whose membership has not expired cannot buy a tournament pass");
    struct Case {
        USATT_Membership membership;
        QDate expiration, birth;
        QString message;
    };
    using U = USATT_Membership;
    // By the cases, a lifetime member can buy nothing but NoMembership. The foreign exemption
    // needs a membership that expired before `day`, and one expiring on `day` still counts as
    // current. Passes need no current membership, where an invalid expiration counts as none. A
    // junior cannot buy the adult pass, and a missing birth date blocks the junior pass.
    const std::vector<Case> cases{
        {U::BasicMembership, lifetime, adult, QStringLiteral("A lifetime member cannot buy a membership")},
        {U::Foreign, lifetime, adult, QStringLiteral("A lifetime member cannot buy a membership")},
        {U::NoMembership, lifetime, adult, {}},
        {U::BasicMembership, current, adult, {}},
        {U::Foreign, current, adult, notNeeded},
        {U::Foreign, day, adult, notNeeded},
        {U::Foreign, expired, adult, {}},
        {U::Junior_Tournament_Pass, expired, junior, {}},
        {U::Junior_Tournament_Pass, {}, adult, juniorOnly},
        {U::Junior_Tournament_Pass, {}, {}, juniorOnly},
        {U::Junior_Tournament_Pass, current, junior, passNotNeeded},
        {U::Adult_Tournament_Pass, expired, junior,
         QStringLiteral("A junior cannot buy an adult tournament pass")},
        {U::Adult_Tournament_Pass, {}, adult, {}},
        {U::Adult_Tournament_Pass, current, adult, passNotNeeded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Ordinal(c.membership) << " expiring "
                                        << c.expiration.toString(Qt::ISODate).toStdString() << " born "
                                        << c.birth.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(Check_Eligibility_For_Membership(c.membership, day, c.expiration, c.birth), c.message);
        // Ineligible_To_Buy_Membership is true exactly when the check returns a message.
        EXPECT_EQ(Ineligible_To_Buy_Membership(c.membership, day, c.expiration, c.birth),
                  !c.message.isEmpty());
    }
    // An invalid expiration or one before `day` means a membership must be bought. One expiring on
    // `day` is still current.
    EXPECT_TRUE(Needs_To_Buy_Membership(day, QDate()));
    EXPECT_TRUE(Needs_To_Buy_Membership(day, expired));
    EXPECT_FALSE(Needs_To_Buy_Membership(day, day));
    // The plural form is used for more than one value.
    EXPECT_EQ(Membership_Bought_Set_To_None_Phrase(1),
              QStringLiteral("I've set the USATT-membership-bought value to None"));
    EXPECT_EQ(Membership_Bought_Set_To_None_Phrase(2),
              QStringLiteral("I've set the USATT-membership-bought values to None"));
}

// An open tournament in a fresh folder with its squad data, as after start-up.
class EntriesTest : public ::testing::Test {
protected:
    // Members are built in declaration order: settings needs folder, dm needs settings, tables
    // holds references into dm and squads, and log writes into view. Reordering them would use an
    // object before it is built.
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};
    SquadTable& squads = dm.Squads;  // opened by start-up
    TournamentTables tables{dm.Tournament, dm.Event, dm.Player, dm.Entry, dm.Member, squads};
    MemoryLogView view;
    LogInfo log{view};

    void SetUp() override {
        // Open_Folder returns an empty string on success.
        ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetStartDate(QDate(2026, 3, 14));
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }

    // StDev 50 keeps the player rated. Autocalc true makes the owed amount computed rather than
    // taken as stored.
    void AddPlayer(Transaction& transaction, int id, const QString& name, PlayerGender gender = M, int rating = 1500) {
        Record player = dm.Player.NewRecord();
        player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
        player.Set(TVantrelPlayerTable::Fields().Name, name);
        player.Set(TVantrelPlayerTable::Fields().Gender, gender);
        player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(rating));
        player.Set(TVantrelPlayerTable::Fields().StDev, Ext_St_Dev_Number(50));
        player.Set(TVantrelPlayerTable::Fields().Autocalc, true);
        dm.Player.Post(transaction, player);
    }
    void AddEvent(Transaction& transaction, 
        int id, const EventSetUp& setUp = [](Base_Event_Element&) {}) {
        Record event = Event(setUp, dm.Event);
        TVantrelEventTable::SetID(event, Event_ID_Number(id));
        dm.Event.Post(transaction, event);
    }
    // Enters a squad in an undrawn event, as the player and doubles dialogs do.
    void Enter(Transaction& transaction, SquadNumber squad, int event) {
        dm.Entry.Add(transaction, squad, Event_ID_Number(event));
        // Read by ID each time, so the insert starts from the stored record and the Entries count
        // stays in step with the Entry rows.
        Record record = dm.Event.GetKey(TVantrelEventTable::Fields().By_ID, {event}, QStringLiteral("ID"));
        dm.Event.InsertSquad(transaction, record, squad);
    }
    SquadNumber Single(Transaction& transaction, int player) {
        // Returns the player's existing singles squad when there is one, so repeated calls give
        // the same squad.
        return Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(player), tables);
    }
    SquadNumber Pair(Transaction& transaction, int first, int second) {
        Team_Member_List team;
        team[MemberNumber(1)] = Ext_Player_Tournament_ID_Number(first);
        team[MemberNumber(2)] = Ext_Player_Tournament_ID_Number(second);
        return Make_Sure_Squad_Exists_For_Team(transaction, SortTeam(team), tables);
    }
    int Entries(int event) {
        return TVantrelEventTable::Entries(
            dm.Event.GetKey(TVantrelEventTable::Fields().By_ID, {event}, QStringLiteral("ID")));
    }
    // A drawn event's record, as the draw would leave it.
    void Draw(Transaction& transaction, int event, int defaultsOut = 0) {
        // The literal bytes are not a readable sheet, so anything that parses it throws
        // Damaged_Sheet_Exception. DefaultsOut is set directly rather than from cards.
        Record record = dm.Event.GetKey(TVantrelEventTable::Fields().By_ID, {event}, QStringLiteral("ID"));
        record.Set(TVantrelEventTable::Fields().Draw, DrawStatus::Drawn);
        record.Set(TVantrelEventTable::Fields().Sheet, QByteArrayLiteral("sheet"));
        record.Set(TVantrelEventTable::Fields().DefaultsOut, Match_Count_Number(defaultsOut));
        dm.Event.Post(transaction, record);
    }
    Record Player(int id) { return dm.Player.GetKey(TVantrelPlayerTable::Fields().By_ID, {id}, QStringLiteral("ID")); }
};

TEST_F(EntriesTest, ScratchingTheLastEntryRemovesTheSquad) {
    Transaction transaction(dm.MainDatabase);
    AddPlayer(transaction, 7, QStringLiteral("Lee, Ann"));
    AddEvent(transaction, 1);
    AddEvent(transaction, 2);
    const SquadNumber squad = Single(transaction, 7);
    Enter(transaction, squad, 1);
    Enter(transaction, squad, 2);
    // One member record for the singles squad, and one entry for each event.
    EXPECT_EQ(dm.Member.RecordCount(), 1);
    EXPECT_EQ(dm.Entry.RecordCount(), 2);

    // The squad keeps its members and record because it is still entered in event 2.
    ScratchSquad(transaction, squad, Event_ID_Number(1), tables);
    EXPECT_EQ(Entries(1), 0);
    EXPECT_TRUE(dm.Member.Squad_Has_Members(squad));
    EXPECT_TRUE(squads.Exists(squad));

    // Scratching the last entry also removes the squad's members and the squad itself.
    ScratchSquad(transaction, squad, Event_ID_Number(2), tables);
    EXPECT_EQ(Entries(2), 0);
    EXPECT_EQ(dm.Member.RecordCount(), 0);
    EXPECT_FALSE(squads.Exists(squad));
    transaction.Commit();

    // Changes that span records need the caller's transaction.
    EXPECT_THROW(Delete_Squad_From_Event(transaction, squad, Event_ID_Number(1), tables), Internal_Error);
}

TEST_F(EntriesTest, PlayersEntriesPartnersAndEligibility) {
    Transaction transaction(dm.MainDatabase);
    AddPlayer(transaction, 5, QStringLiteral("Abel, Ann"), F);
    AddPlayer(transaction, 7, QStringLiteral("Cole, Carl"), M);
    AddPlayer(transaction, 9, QStringLiteral("Dunn, Dan"), M);
    AddEvent(transaction, 3, [](Base_Event_Element& e) {
        e.Doubles = true;
        e.Gender = Event_Gender_Type::Mixed;
    });
    AddEvent(transaction, 1);
    AddEvent(transaction, 4);
    // Both calls return player 7's one singles squad.
    Enter(transaction, Single(transaction, 7), 4);
    Enter(transaction, Single(transaction, 7), 1);
    const SquadNumber pair = Pair(transaction, 7, 5);
    Enter(transaction, pair, 3);

    // Returned in ascending order even though the entries were made as 4, 1, 3.
    EXPECT_EQ(Get_Events_Player_Is_In(Player_Tournament_ID_Number(7), tables),
              (std::vector<Event_ID_Number>{Event_ID_Number(1), Event_ID_Number(3), Event_ID_Number(4)}));
    // Player 5 is only in the pair, so the pair squad is returned.
    EXPECT_EQ(Determine_If_In_Event(Player_Tournament_ID_Number(5), Event_ID_Number(3), tables), pair);
    EXPECT_EQ(Determine_If_In_Event(Player_Tournament_ID_Number(5), Event_ID_Number(1), tables),
              std::nullopt);
    const std::optional<Record> partner =
        Check_For_Partner(Player_Tournament_ID_Number(7), Event_ID_Number(3), tables);
    ASSERT_TRUE(partner.has_value());
    EXPECT_EQ(int(TVantrelPlayerTable::ID(*partner)), 5);
    EXPECT_FALSE(Check_For_Partner(Player_Tournament_ID_Number(7), Event_ID_Number(1), tables).has_value());

    // Player 7 is eligible for the mixed doubles with partner 5, player 9 (not
    // entered) alone too; player 7 would not be with a man as partner.
    const Record mixed = dm.Event.GetKey(TVantrelEventTable::Fields().By_ID, {3}, QStringLiteral("ID"));
    EXPECT_TRUE(Player_Eligible_For_Event(Player_Tournament_ID_Number(7), Set_Up_Attributes(Player(7)), mixed,
                                          tables));
    EXPECT_TRUE(Player_Eligible_For_Event(Player_Tournament_ID_Number(9), Set_Up_Attributes(Player(9)), mixed,
                                          tables));
    // Settings() is this file's helper. Two men fail the mixed doubles.
    EXPECT_FALSE(
        Eligible_For_Event(Set_Up_Attributes(Player(7)), Set_Up_Attributes(Player(9)), mixed, Settings()));
    transaction.Commit();
}

TEST_F(EntriesTest, FeesOwed) {
    {
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.Set(TTournamentTable::Fields().Registration_Fee, Money::Whole(10));
        dm.Tournament.Post(transaction);
        AddPlayer(transaction, 3, QStringLiteral("Baker, Bo"));
        AddEvent(transaction, 1, [](Base_Event_Element& e) { e.Fee = Money::Whole(30); });
        AddEvent(transaction, 2, [](Base_Event_Element& e) { e.Fee = Money::Whole(25); });
        AddEvent(transaction, 3, [](Base_Event_Element& e) { e.Fee = Money::Whole(9000); });
        Enter(transaction, Single(transaction, 3), 1);
        Enter(transaction, Single(transaction, 3), 2);
        transaction.Commit();
    }
    struct Case {
        const char* what;
        RegistrationFrequency registration;
        USATT_Membership membership;
        bool autocalc;
        double adjustment, paid, storedOwes;
        double totalFees, amountOwes;
    };
    using U = USATT_Membership;
    const auto Daily = RegistrationFrequency::DailyRegistration;
    const auto Once = RegistrationFrequency::One_Time_Registration;
    // With no membership the total is 10 registration plus 30 and 25 in fees, which is 65; basic
    // membership adds 25 for 90. The adjustment stays out of totalFees but counts toward the
    // amount owed: 65 + 5 − 50 = 20. Overpaying gives 65 − 100 = −35. With autocalc off, the
    // stored 12 is returned as owed while the total is still computed.
    const std::vector<Case> cases{
        {"basic membership, nothing paid", Daily, U::BasicMembership, true, 0, 0, 0, 90, 90},
        {"registration once costs the same", Once, U::BasicMembership, true, 0, 0, 0, 90, 90},
        {"adjusted and partly paid", Daily, U::NoMembership, true, 5, 50, 0, 65, 20},
        {"overpaid", Daily, U::NoMembership, true, 0, 100, 0, 65, -35},
        {"owed amount typed in", Daily, U::BasicMembership, false, 0, 0, 12, 90, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set without posting; CalculateFees sees it through the tables reference to this same
        // object.
        dm.Tournament.Set(TTournamentTable::Fields().Registration, c.registration);
        Record player = Player(3);
        player.Set(TVantrelPlayerTable::Fields().MembershipBought, c.membership);
        player.Set(TVantrelPlayerTable::Fields().Autocalc, c.autocalc);
        // Money is built from ten-thousandths, so 5 becomes 50000.
        player.Set(TVantrelPlayerTable::Fields().FeeAdjustment, Money::From_Ten_Thousandths(qint64(c.adjustment * 10000)));
        player.Set(TVantrelPlayerTable::Fields().AmountPaid, Money::From_Ten_Thousandths(qint64(c.paid * 10000)));
        player.Set(TVantrelPlayerTable::Fields().AmountOwes, Money::From_Ten_Thousandths(qint64(c.storedOwes * 10000)));
        const FeeTotals totals = CalculateFees(player, tables);
        EXPECT_DOUBLE_EQ(totals.totalFees.Units(), c.totalFees);
        EXPECT_DOUBLE_EQ(totals.amountOwes.Units(), c.amountOwes);
    }

    // Totals stop at 9999 either way: 1300 + 10 + 30 + 25 + 9000 = 10365.
    {
        Transaction transaction(dm.MainDatabase);
        // Enters player 3 in event 3, whose fee is 9000.
        Enter(transaction, Single(transaction, 3), 3);
        transaction.Commit();
    }
    Record player = Player(3);
    player.Set(TVantrelPlayerTable::Fields().MembershipBought, U::Lifetime);
    EXPECT_DOUBLE_EQ(CalculateFees(player, tables).totalFees.Units(), 9999);
    EXPECT_DOUBLE_EQ(CalculateFees(player, tables).amountOwes.Units(), 9999);
    // Paying 20000 would leave 20000 − 9999 overpaid, but the owed amount stops at −9999.
    player.Set(TVantrelPlayerTable::Fields().AmountPaid, Money::From_Ten_Thousandths(qint64(20000) * 10000));
    EXPECT_DOUBLE_EQ(CalculateFees(player, tables).amountOwes.Units(), -9999);
}

TEST_F(EntriesTest, DeletingAPlayerTakesAllSquadsAndLogsAfterwards) {
    {
        Transaction transaction(dm.MainDatabase);
        AddPlayer(transaction, 7, QStringLiteral("Lee, Ann"), F);
        AddPlayer(transaction, 8, QStringLiteral("Moss, Kim"), F);
        AddEvent(transaction, 1);
        AddEvent(transaction, 2, [](Base_Event_Element& e) { e.Doubles = true; });
        Enter(transaction, Single(transaction, 7), 1);
        Enter(transaction, Single(transaction, 8), 1);
        Enter(transaction, Pair(transaction, 7, 8), 2);
        transaction.Commit();
    }
    // An empty string means the deletion went through.
    EXPECT_EQ(Delete_Current_Player(Player_Tournament_ID_Number(7), tables, log), QString());
    EXPECT_FALSE(dm.Player.FindKey(TVantrelPlayerTable::Fields().By_ID, {7}).has_value());
    EXPECT_EQ(dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(7)), std::vector<SquadNumber>{});
    EXPECT_EQ(dm.Member.RecordCount(), 1); // player 8's singles squad
    EXPECT_EQ(dm.Entry.RecordCount(), 1);
    // Player 7's singles squad and the pair squad are gone; only player 8's singles squad is left.
    EXPECT_EQ(squads.RecordCount(), 1);
    EXPECT_EQ(Entries(1), 1);
    // Event 2 lost its only entry, the pair.
    EXPECT_EQ(Entries(2), 0);
    // Exactly one log line is written, after the deletion.
    ASSERT_EQ(view.Line_Count(), 1);
    EXPECT_TRUE(view.Line(0).endsWith(QStringLiteral("Lee, Ann, (7). Deleted.")))
        << view.Line(0).toStdString();

    // The message refers to a female player as "she".
    EXPECT_EQ(
        Cannot_Delete_Player_Message(F),
        QStringLiteral("You cannot delete this player because she has played, is playing, or a player who "
                       "advanced from one of her groups has played or is playing"));
}

TEST_F(EntriesTest, AFailedDeletionChangesNothing) {
    {
        Transaction transaction(dm.MainDatabase);
        AddPlayer(transaction, 7, QStringLiteral("Lee, Ann"));
        AddPlayer(transaction, 8, QStringLiteral("Moss, Kim"));
        AddEvent(transaction, 1);
        AddEvent(transaction, 2, [](Base_Event_Element& e) { e.Doubles = true; });
        Enter(transaction, Single(transaction, 7), 1);
        Enter(transaction, Pair(transaction, 7, 8), 2);
        transaction.Commit();
    }
    // The engine refuses the last step, the deletion of the player record.
    dm.MainDatabase.Execute(QStringLiteral(
        "CREATE TEMP TRIGGER refuse BEFORE DELETE ON \"Player\" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger refuses the last step, and the error surfaces as Database_Exception.
    EXPECT_THROW(Delete_Current_Player(Player_Tournament_ID_Number(7), tables, log), Database_Exception);
    // No transaction is left open, and every earlier step is rolled back: three member records
    // (two in the pair, one singles), two entries and two squads, as before.
    EXPECT_FALSE(dm.MainDatabase.InTransaction());
    EXPECT_TRUE(dm.Player.FindKey(TVantrelPlayerTable::Fields().By_ID, {7}).has_value());
    EXPECT_EQ(dm.Member.RecordCount(), 3);
    EXPECT_EQ(dm.Entry.RecordCount(), 2);
    EXPECT_EQ(Entries(1), 1);
    EXPECT_EQ(Entries(2), 1);
    EXPECT_EQ(squads.RecordCount(), 2);
    // Nothing is logged, since the log line is written only after a deletion succeeds.
    EXPECT_EQ(view.Line_Count(), 0);

    // A drawn event whose sheet cannot be read is refused before anything changes.
    dm.MainDatabase.Execute(QStringLiteral("DROP TRIGGER refuse"));
    {
        Transaction transaction(dm.MainDatabase);
        // Event 2 now looks drawn but holds an unreadable sheet.
        Draw(transaction, 2);
        transaction.Commit();
    }
    // Refused before any change: the entries stay at 2.
    EXPECT_THROW(Delete_Current_Player(Player_Tournament_ID_Number(7), tables, log),
                 Damaged_Sheet_Exception);
    EXPECT_EQ(dm.Entry.RecordCount(), 2);
    {
        Transaction transaction(dm.MainDatabase);
        // Single finds player 7's existing squad. Scratching from the damaged event throws, and
        // the transaction is dropped uncommitted.
        EXPECT_THROW(ScratchSquad(transaction, Single(transaction, 7), Event_ID_Number(2), tables),
                     Damaged_Sheet_Exception);
    }
    EXPECT_EQ(dm.Entry.RecordCount(), 2);
    EXPECT_EQ(view.Line_Count(), 0);
}

TEST_F(EntriesTest, DeletingAnEvent) {
    {
        Transaction transaction(dm.MainDatabase);
        AddPlayer(transaction, 1, QStringLiteral("Abel, Ann"));
        AddPlayer(transaction, 2, QStringLiteral("Baker, Bo"));
        AddEvent(transaction, 1);
        AddEvent(transaction, 2);
        Enter(transaction, Single(transaction, 1), 1);
        Enter(transaction, Single(transaction, 2), 1);
        Enter(transaction, Single(transaction, 2), 2);
        transaction.Commit();
    }
    EXPECT_EQ(Delete_Current_Event(Event_ID_Number(1), tables, dm.CardOut), QString());
    EXPECT_FALSE(dm.Event.FindKey(TVantrelEventTable::Fields().By_ID, {1}).has_value());
    // Event 1's two entries are removed with it, and event 2's entry stays.
    EXPECT_EQ(dm.Entry.RecordCount(), 1);
    // Player 1's squad goes with its last entry. Player 2 keeps the squad entered in event 2.
    EXPECT_EQ(dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(1)), std::vector<SquadNumber>{});
    EXPECT_EQ(dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(2)).size(), 1u);
    EXPECT_EQ(squads.RecordCount(), 1);

    // A drawn event goes without its sheet being read.
    {
        Transaction transaction(dm.MainDatabase);
        // Event 2 is faked as drawn with DefaultsOut at 1, but no card is in the card-out table.
        Draw(transaction, 2, 1);
        transaction.Commit();
    }
    // No discard message here despite DefaultsOut, since the card-out table holds no default card
    // for the event.
    EXPECT_EQ(Delete_Current_Event(Event_ID_Number(2), tables, dm.CardOut), QString());
    EXPECT_FALSE(dm.Event.FindKey(TVantrelEventTable::Fields().By_ID, {2}).has_value());
    EXPECT_EQ(dm.Entry.RecordCount(), 0);
}

} // namespace
