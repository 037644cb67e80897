/*
 * Exercises the tournament player table through gtest, together with the member and club tables it
 * reads from. The fixture opens a fresh database in a temporary folder and creates the tables. Its
 * helpers build player records the way a new entry is made, then post them with commits so later
 * lookups see them. The fixture tests cover ID allocation up to 999, defaults of new records,
 * report IDs, name formatting, renumbering, sorting, status ranges, partners and display texts.
 * The tests without the fixture call free rating and caption functions only.
 */
#include "Common/Core/DateTimeWords.h"
#include "Common/Core/FormatSettings.h"
#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/Tables/BetterDatabase.h"
#include "testing/Faults.h"
#include "testing/TempFolder.h"
#include "tournament/data/ClubTable.h"
#include "tournament/data/MemberTable.h"
#include "tournament/data/PlayerTable.h"

#include <functional>
#include <gtest/gtest.h>

// gtest looks for a PrintTo overload when it reports a failed comparison, so QString values show
// as quoted text instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Field dictionary used by every test to name columns and indexes, held by reference to what
// Fields() returns.
const PlayerDictionary& PF = TVantrelPlayerTable::Fields();

using T = TVantrelPlayerTable;

// Fixed time passed to every InitializeRecord call so time stamps can be compared exactly.
const QDateTime Noon(QDate(2024, 3, 9), QTime(12, 0));

// A tournament database with the players, the members and the club list.
struct Players : ::testing::Test {
    // Members are built in declaration order and destroyed in reverse, so the folder exists before
    // the database opens in it and outlives it.
    TempFolder folder;
    TBetterDatabase db{QStringLiteral("Test.db")};
    TVantrelPlayerTable players;
    TMemberTable members;
    TClubTable clubs;

    void SetUp() override {
        // US English locale fixes the formats the display-text test expects, such as "3/9/1990"
        // and "$40".
        Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
        QString error;
        // One error string serves all three calls and is checked once at the end; a fatal failure
        // in SetUp keeps the test body from running.
        db.Open(folder.path(), error);
        // Players and members are created with the player table's version, and a version mismatch
        // counts as an error rather than being tolerated.
        db.Maybe_Open_Or_Create_Tables(T::CurrentVersion, 0, MismatchHandling::Mismatch_Is_Error, {&players, &members},
                                       error);
        // The clubs get their own version and pass 1 where the call above passes 0.
        db.Maybe_Open_Or_Create_Tables(TClubTable::CurrentVersion, 1, MismatchHandling::Mismatch_Is_Error, {&clubs},
                                       error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // A new player as the desk makes one, changed by `edit`, stored in a
    // transaction of its own.
    Record Add(int id, const QString& name, const std::function<void(Record&)>& edit = {}) {
        // Only the name is set on the element, so the state "NY" and country "USA" given below
        // fill the location.
        PlayerElement element;
        element.Name = name;
        Record player =
            players.InitializeRecord(QStringLiteral("NY"), QString(), element,
                                     Player_Tournament_ID_Number(id), QStringLiteral("USA"), Noon);
        // The edit runs before Store, so changed fields are posted together with the new record.
        if (edit)
            edit(player);
        Store(player);
        // The returned copy is the one posted, so a test can change it and call Store again to
        // update it.
        return player;
    }

    // Defaults to the player table; the member and club tests pass their own table by pointer.
    void Store(Record& record, TableInfo* table = nullptr) {
        Transaction transaction(db);
        (table ? *table : players).Post(transaction, record);
        // Each call commits at once, which makes the record visible to the Find and Exists calls
        // that follow.
        transaction.Commit();
    }

    // Posts blank players with IDs first through last inclusive in one transaction, e.g. Fill(998,
    // 998) adds a single player.
    void Fill(int first, int last) {
        Transaction transaction(db);
        for (int id = first; id <= last; ++id) {
            Record player = players.InitializeRecord({}, {}, PlayerElement(), Player_Tournament_ID_Number(id),
                                                     QStringLiteral("USA"), Noon);
            players.Post(transaction, player);
        }
        transaction.Commit();
    }
};

} // namespace

// Trace: empty table gives 1; with 1 to 5 and 3 deleted the gap is skipped and 6 comes back; after
// 998 comes 999; once 999 is used the search falls back to the lowest gap, 3.
TEST_F(Players, UnusedIdIsOneAboveTheLargestUntilTheTopIsReached) {
    Ext_Player_Tournament_ID_Number id;
    // The overload with an out parameter reports success as a bool; the one without returns the ID
    // directly.
    ASSERT_TRUE(players.Find_Unused_ID(id));
    EXPECT_EQ(id, 1);

    Fill(1, 5);
    Transaction transaction(db);
    players.Delete(transaction, players.Find_By_ID(3));
    transaction.Commit();
    EXPECT_EQ(players.Find_Unused_ID(), 6);

    Fill(998, 998);
    EXPECT_EQ(players.Find_Unused_ID(), 999);
    Fill(999, 999);
    EXPECT_EQ(players.Find_Unused_ID(), 3) << "the lowest gap once 999 is given out";
}

TEST_F(Players, NoUnusedIdWithNineHundredNinetyNinePlayers) {
    Fill(1, 999);
    Ext_Player_Tournament_ID_Number id;
    // With all of 1 to 999 taken, the bool overload returns false while the value-returning
    // overload raises a fault named after the method.
    EXPECT_FALSE(players.Find_Unused_ID(id));
    EXPECT_EQ(Fault_Message_Of([&] { players.Find_Unused_ID(); }),
              QStringLiteral("TVantrelPlayerTable.Find_Unused_ID failed"));

    QString error;
    // AddNew reports the same limit by returning an empty optional and filling the error text.
    EXPECT_FALSE(players.AddNew(QStringLiteral("NY"), QString(), QStringLiteral("USA"), error).has_value());
    EXPECT_EQ(error, QStringLiteral("You already have the maximum number of players"));
}

TEST_F(Players, NewPlayerHasTheDefaultsAndTheTournamentsLocation) {
    Add(1, QStringLiteral("Cole, Ann"));
    // Starting the error as "stale" shows that a successful AddNew clears it.
    QString error = QStringLiteral("stale");
    // Player 1 already exists, so AddNew picks 2 and takes the state and country passed here
    // rather than those Add uses.
    std::optional<Record> player =
        players.AddNew(QStringLiteral("ON"), QString(), QStringLiteral("CAN"), error, Noon);
    ASSERT_TRUE(player.has_value());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(player->IsStored()) << "the caller stores it";
    EXPECT_EQ(T::ID(*player), 2);
    EXPECT_EQ(T::State(*player), QStringLiteral("ON"));
    EXPECT_EQ(T::Country(*player), QStringLiteral("CAN"));
    EXPECT_EQ(T::PName(*player), QString());
    EXPECT_EQ(T::Gender(*player), PlayerGender::Male);
    EXPECT_TRUE(T::Autocalc(*player));
    EXPECT_EQ(T::AmountPaid(*player), Money());
    EXPECT_EQ(T::MembershipBought(*player), USATT_Membership::NoMembership);
    EXPECT_EQ(T::Status(*player), PlayerStatus::NeverHere);
    EXPECT_EQ(T::MatchesPlaying(*player), 0);
    EXPECT_EQ(T::TimeStamp(*player), Noon);
    EXPECT_FALSE(T::Use_KV_Club(*player));
    EXPECT_TRUE(T::Expiration(*player).isNull());
    Store(*player);
    EXPECT_TRUE(players.ID_Exists(2));
}

// The element's own location wins only while its Country is filled in; the other element fields
// are copied as given.
TEST_F(Players, ElementKeepsItsOwnLocationOnlyWithACountry) {
    PlayerElement element;
    element.State = QStringLiteral("ON");
    element.Province = QString();
    element.Country = QStringLiteral("CAN");
    element.AmountPaid = Money::From_Units(12.5);
    element.Status = PlayerStatus::HereNow;
    element.Notes = QStringLiteral("late");
    const Record own = players.InitializeRecord(QStringLiteral("NY"), QString(), element,
                                                Player_Tournament_ID_Number(4), QStringLiteral("USA"), Noon);
    EXPECT_EQ(T::State(own), QStringLiteral("ON"));
    EXPECT_EQ(T::Country(own), QStringLiteral("CAN"));
    EXPECT_EQ(T::AmountPaid(own), Money::From_Units(12.5));
    EXPECT_EQ(T::Status(own), PlayerStatus::HereNow);
    EXPECT_EQ(T::Notes(own), QStringLiteral("late"));

    // With the country cleared the whole location comes from the tournament's arguments, so the
    // element's "Bavaria" is dropped for "Kent" and "ENG".
    element.Country.clear();
    element.Province = QStringLiteral("Bavaria");
    const Record tournaments =
        players.InitializeRecord(QString(), QStringLiteral("Kent"), element, Player_Tournament_ID_Number(4),
                                 QStringLiteral("ENG"), Noon);
    EXPECT_EQ(T::State(tournaments), QString());
    EXPECT_EQ(T::Province(tournaments), QStringLiteral("Kent"));
    EXPECT_EQ(T::Country(tournaments), QStringLiteral("ENG"));
}

// A player is unrated when st. dev. reaches the threshold (300 under 300 or 250), not when it is
// below (300 under 350); threshold 0 never makes a rated player unrated; rating 0 is always
// unrated.
TEST(EffectiveRatings, DeviationAtTheThresholdMakesAPlayerUnrated) {
    const struct {
        int rating, stDev, threshold;
        bool unrated;
    } cases[] = {
        {1500, 300, 250, true}, {1500, 300, 0, false}, {1500, 300, 350, false}, {1500, 300, 300, true},
        {1500, 0, 250, false},  {0, 0, 0, true},       {0, 50, 250, true},
    };
    for (const auto& c : cases) {
        // Labels each failure with the case, since the loop would otherwise hide which row failed.
        SCOPED_TRACE(testing::Message() << c.rating << "±" << c.stDev << " under " << c.threshold);
        EXPECT_EQ(EffectivelyUnrated(c.rating, c.stDev, c.threshold), c.unrated);
        // EffectiveRating yields 0 for an unrated case and the rating itself otherwise.
        EXPECT_EQ(EffectiveRating(c.rating, c.stDev, c.threshold), c.unrated ? 0 : c.rating);
    }
}

TEST_F(Players, EffectiveRatingOfARecord) {
    const Record player = Add(1, QStringLiteral("Lee, Ann"), [](Record& p) {
        p.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(1500));
        p.Set(TVantrelPlayerTable::Fields().StDev, Ext_St_Dev_Number(300));
    });
    // 300 reaches 250, so the effective rating is 0; under 350 it stays 1500.
    EXPECT_EQ(T::EffectiveRating(player, 250), 0);
    EXPECT_EQ(T::EffectiveRating(player, 350), 1500);
    // The word joins rating and st. dev. with a plus-minus sign.
    EXPECT_EQ(T::Never_Blank_Rating_St_Dev_Word(player), QString::fromUtf8("1500±300"));
}

// Without an official or USATT ID, both report IDs are the tournament ID negated: player 17
// reports as -17.
TEST_F(Players, ReportIdsFallBackToTheNegatedTournamentId) {
    Record player = Add(17, QStringLiteral("Lee, Ann"));
    EXPECT_EQ(players.ReportID(17), -17);
    EXPECT_EQ(players.USATT_Report_ID(17), -17);
    EXPECT_TRUE(players.Nonofficial_Report_ID_Exists(-17));
    EXPECT_EQ(T::ID(players.Find_Nonofficial_Report_ID(-17)), 17);
    // Only the negated form is found; neither the positive ID nor another negative number matches.
    EXPECT_FALSE(players.Nonofficial_Report_ID_Exists(17));
    EXPECT_FALSE(players.Nonofficial_Report_ID_Exists(-18));

    // Once official and USATT IDs are stored, they replace -17 and the negated ID no longer finds
    // the player.
    player.Set(TVantrelPlayerTable::Fields().OfficialID, Ext_Official_ID_Number(54321));
    player.Set(TVantrelPlayerTable::Fields().USATT_ID, Ext_USATT_ID_Number(88));
    Store(player);
    EXPECT_EQ(players.ReportID(17), 54321);
    EXPECT_EQ(players.USATT_Report_ID(17), 88);
    EXPECT_FALSE(players.Nonofficial_Report_ID_Exists(-17));
    EXPECT_EQ(Fault_Message_Of([&] { players.Find_Nonofficial_Report_ID(-17); }),
              QStringLiteral("TVantrelPlayerTable.Find_Nonofficial_Report_ID failed"));
    EXPECT_TRUE(players.Official_ID_Exists(54321));
    EXPECT_TRUE(players.Organization_ID_Exists(Organization::USATT, 88));
    EXPECT_FALSE(players.Organization_ID_Exists(Organization::ITTF, 88));
    // An organization value outside the known ones throws instead of returning false.
    EXPECT_THROW(players.Organization_ID_Exists(static_cast<Organization>(7), 88),
                 Unknown_Organization_Exception);
}

// A name containing a comma gets one more comma before the parenthesized ID, but a trailing comma
// is not doubled: "Lee," gives "Lee, (5)".
TEST_F(Players, NameAndIdAddsACommaAfterANameWithOne) {
    const struct {
        int id;
        const char* name;
        const char* expected;
    } cases[] = {
        {12, "Lee, Ann", "Lee, Ann, (12)"},
        {3, "Madonna", "Madonna (3)"},
        {5, "Lee,", "Lee, (5)"},
        {7, "Smith, John, Jr.", "Smith, John, Jr., (7)"},
    };
    for (const auto& c : cases) {
        Add(c.id, QString::fromLatin1(c.name));
        EXPECT_EQ(players.Name_And_ID(c.id), QString::fromLatin1(c.expected));
    }
    // An ID that is not in the table raises the Find_By_ID fault.
    EXPECT_EQ(Fault_Message_Of([&] { players.Name_And_ID(99); }),
              QStringLiteral("TVantrelPlayerTable.Find_By_ID failed"));
}

TEST_F(Players, RenumberingGivesIdsInNameOrder) {
    Add(1, QStringLiteral("Cole"));
    Add(2, QStringLiteral("Abel"));
    Add(3, QStringLiteral("Baker"));
    Player_ID_Translation_List translation;
    {
        Transaction transaction(db);
        // Moving first shifts every ID out of the 1 to 999 range, so the first becomes 1000 and
        // the alphabetical numbering cannot collide with old IDs.
        players.Move_Player_IDs(transaction);
        EXPECT_EQ(T::ID(*players.FirstID()), 1000);
        players.Make_Player_IDs_Alphabetical(transaction, translation);
        transaction.Commit();
    }
    EXPECT_EQ(T::PName(players.Find_By_ID(1)), QStringLiteral("Abel"));
    EXPECT_EQ(T::PName(players.Find_By_ID(2)), QStringLiteral("Baker"));
    EXPECT_EQ(T::PName(players.Find_By_ID(3)), QStringLiteral("Cole"));
    // Indexed by the moved ID: old ID + 999.
    EXPECT_EQ(translation[Free_Player_ID_Number(1000)], 3);
    // Abel, moved to 1001, becomes 1; Baker at 1002 becomes 2; Cole at 1000 becomes 3.
    EXPECT_EQ(translation[Free_Player_ID_Number(1001)], 1);
    EXPECT_EQ(translation[Free_Player_ID_Number(1002)], 2);
    // The count confirms that renumbering neither lost nor duplicated a record.
    EXPECT_EQ(players.RecordCount(), 3);
}

TEST_F(Players, RenumberingGoesWithItsTransaction) {
    Add(1, QStringLiteral("Cole"));
    {
        Transaction transaction(db);
        // The transaction ends without Commit, so the move is undone and the first ID stays 1.
        players.Move_Player_IDs(transaction);
    }
    EXPECT_EQ(T::ID(*players.FirstID()), 1);
}

TEST_F(Players, SortSelectsTheIndexOfTheField) {
    // A new table is indexed by name.
    EXPECT_EQ(players.CurrentIndex(), PF.By_Name.Name());
    // Sorting by a column that has an index switches to that index, and Find works on it.
    players.Sort(PF.Name_Of(PF.Rating), Bad_Value_Checking::Check_For_Bad_Value);
    EXPECT_EQ(players.CurrentIndex(), PF.By_Rating.Name());
    EXPECT_TRUE(players.Find_Makes_Sense_For_Index());

    // Email has no index: when bad values are ignored the current index is kept.
    players.Sort(PF.Name_Of(PF.Email), Bad_Value_Checking::Ignore_Bad_Value);
    EXPECT_EQ(players.CurrentIndex(), PF.By_Rating.Name()) << "an unknown column leaves the index unchanged";
    try {
        // When bad values are checked the same call throws naming the field and method, and the
        // index is still unchanged afterwards.
        players.Sort(PF.Name_Of(PF.Email), Bad_Value_Checking::Check_For_Bad_Value);
        ADD_FAILURE() << "no exception";
    } catch (const Unexpected_Field_Name_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unexpected field name \"Email\" in TVantrelPlayerTable.Sort"));
    }
    EXPECT_EQ(players.CurrentIndex(), PF.By_Rating.Name());

    // These columns can be sorted on, but Find is not meaningful for their index.
    for (const QString& field : {PF.Name_Of(PF.MembershipBought), PF.Name_Of(PF.Status)}) {
        players.Sort(field, Bad_Value_Checking::Check_For_Bad_Value);
        EXPECT_FALSE(players.Find_Makes_Sense_For_Index()) << field.toStdString();
    }
}

TEST_F(Players, StatusRangeAndPresence) {
    Add(1, QStringLiteral("Abel"),
        [](Record& p) { T::Set_Status_And_Time_Stamp(p, PlayerStatus::HereNow, Noon); });
    Add(2, QStringLiteral("Baker"),
        [](Record& p) { T::Set_Status_And_Time_Stamp(p, PlayerStatus::AtLunch, Noon); });
    Add(3, QStringLiteral("Cole"),
        [](Record& p) { T::Set_Status_And_Time_Stamp(p, PlayerStatus::HereNow, Noon); });
    // The range shows only HereNow players, 2 of the 3, and Find is not meaningful while it is
    // set.
    players.Set_Status_Range(PlayerStatus::HereNow);
    EXPECT_EQ(players.Current_Record_Count(), 2);
    EXPECT_FALSE(players.Find_Makes_Sense_For_Index());
    players.CancelRange();
    EXPECT_EQ(players.Current_Record_Count(), 3);

    Record abel = players.Find_By_ID(1);
    // Abel is here, so playing one match does not count as playing while away.
    T::SetMatchesPlaying(abel, Match_Count_Number(1));
    Store(abel);
    EXPECT_FALSE(players.Any_Playing_Not_Here());
    Record baker = players.Find_By_ID(2);
    // Baker is at lunch with two matches, which makes the check true.
    T::SetMatchesPlaying(baker, Match_Count_Number(2));
    Store(baker);
    EXPECT_TRUE(players.Any_Playing_Not_Here());
    EXPECT_TRUE(T::Playing(baker));
}

TEST_F(Players, TimeStampChangesOnlyWithTheStatus) {
    Record player = Add(1, QStringLiteral("Abel"));
    const QDateTime later = Noon.addSecs(3600);
    // NeverHere is already the status from Add, so the time stamp stays at Noon.
    T::Set_Status_And_Time_Stamp(player, PlayerStatus::NeverHere, later);
    EXPECT_EQ(T::TimeStamp(player), Noon);
    // A real change of status takes the new time.
    T::Set_Status_And_Time_Stamp(player, PlayerStatus::HereNow, later);
    EXPECT_EQ(T::Status(player), PlayerStatus::HereNow);
    EXPECT_EQ(T::TimeStamp(player), later);
}

TEST_F(Players, PartnerIsTheOtherMemberOfTheSquad) {
    Add(2, QStringLiteral("Abel"));
    Add(5, QStringLiteral("Baker"));
    Add(6, QStringLiteral("Cole"));
    // Players 2 and 5 share squad 7; player 6 is alone in squad 8.
    for (const auto& [player, squad] : {std::pair{2, 7}, std::pair{5, 7}, std::pair{6, 8}}) {
        Record member = members.NewRecord();
        member.Set(TMemberTable::Fields().PlayerID, Sparse_Player_ID_Number(player));
        member.Set(TMemberTable::Fields().SquadID, SquadNumber(squad));
        Store(member, &members);
    }
    EXPECT_EQ(T::PName(players.Find_Partner_Of(2, SquadNumber(7), members)), QStringLiteral("Baker"));
    EXPECT_EQ(T::PName(players.Find_Partner_Of(5, SquadNumber(7), members)), QStringLiteral("Abel"));
    // A squad with no other member raises a fault rather than returning a record.
    EXPECT_EQ(Fault_Message_Of([&] { players.Find_Partner_Of(6, SquadNumber(8), members); }),
              QStringLiteral("TVantrelPlayerTable.Find_Partner_Of failed"));
}

TEST_F(Players, DisplayTextsOfTheCodedColumns) {
    // Club 12 is stored so the Club column can show its nickname.
    Record club = clubs.NewRecord();
    club.Set(TClubTable::Fields().ID, Club_ID_Number(12));
    club.Set(TClubTable::Fields().Name, QStringLiteral("Pong Club"));
    club.Set(TClubTable::Fields().Nickname, QStringLiteral("Pong"));
    Store(club, &clubs);

    const Record full = Add(1, QStringLiteral("Lee, Ann"), [](Record& p) {
        p.Set(TVantrelPlayerTable::Fields().Club, Ext_Club_ID_Number(12));
        p.Set(TVantrelPlayerTable::Fields().Birth, QDate(1990, 3, 9));
        p.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(1820));
        p.Set(TVantrelPlayerTable::Fields().StDev, Ext_St_Dev_Number(45));
        p.Set(TVantrelPlayerTable::Fields().OfficialID, Ext_Official_ID_Number(54321));
        p.Set(TVantrelPlayerTable::Fields().USATT_ID, Ext_USATT_ID_Number(88));
        p.Set(TVantrelPlayerTable::Fields().UnratedMean, ExtRatingNumber(1200));
        p.Set(TVantrelPlayerTable::Fields().UnratedStDev, Ext_St_Dev_Number(300));
        p.Set(TVantrelPlayerTable::Fields().Gender, PlayerGender::Female);
        p.Set(TVantrelPlayerTable::Fields().Expiration, Life_Expiration_Date());
        T::SetAmountPaid(p, Money::Whole(40));
        T::SetFeeAdjustment(p, Money::Whole(-5));
        T::SetMembershipBought(p, USATT_Membership::Junior_Tournament_Pass);
        T::Set_Status_And_Time_Stamp(p, PlayerStatus::Gone_For_The_Day, Noon);
    });
    // Club 99 is not in the club table, and every other field is left at its default.
    const Record empty =
        Add(2, QStringLiteral("Madonna"), [](Record& p) { p.Set(TVantrelPlayerTable::Fields().Club, Ext_Club_ID_Number(99)); });

    const struct {
        const QString& field;
        const char* full;
        const char* empty;
    } cases[] = {
        {PF.Name_Of(PF.Club), "Pong", "99"},
        {PF.Name_Of(PF.Birth), "3/9/1990", ""},
        {PF.Name_Of(PF.Rating), "1820", ""},
        {PF.Name_Of(PF.StDev), "45", ""},
        {PF.Name_Of(PF.OfficialID), "54321", ""},
        {PF.Name_Of(PF.USATT_ID), "88", ""},
        {PF.Name_Of(PF.TTA_ID), "", ""},
        {PF.Name_Of(PF.ITTF_ID), "", ""},
        {PF.Name_Of(PF.Expiration), "Never", ""},
        {PF.Name_Of(PF.AmountPaid), "$40", "$0"},
        {PF.Name_Of(PF.FeeAdjustment), "$-5", "$0"},
        {PF.Name_Of(PF.MembershipBought), "Junior Pass", ""},
        {PF.Name_Of(PF.Status), "Gone for the Day", "Never Here"},
        {PF.Name_Of(PF.UnratedMean), "1200", ""},
        {PF.Name_Of(PF.UnratedStDev), "300", ""},
        {PF.Name_Of(PF.Gender), "Female", "Male"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        EXPECT_EQ(Player_Field_Get_Text(full, c.field, clubs), QString::fromLatin1(c.full));
        EXPECT_EQ(Player_Field_Get_Text(empty, c.field, clubs), QString::fromLatin1(c.empty));
        // A default-constructed Record gives empty text for every coded column.
        EXPECT_EQ(Player_Field_Get_Text(Record(), c.field, clubs), QString()) << "no current record";
    }
    EXPECT_EQ(T::Unrated_Prior_Word(full), QString::fromUtf8("1200±300"));
    // Without unrated mean and st. dev. the prior word is empty.
    EXPECT_EQ(T::Unrated_Prior_Word(empty), QString());
    try {
        // Name is not one of the coded columns, so asking for its text throws.
        Player_Field_Get_Text(full, PF.Name_Of(PF.Name), clubs);
        ADD_FAILURE() << "no exception";
    } catch (const Unexpected_Sender_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unexpected sender in TBaseDataModule.Player_Field_Get_Text"));
    }
}

// Fields with their own caption get it; Rating and UnratedMean show the plain captions.
TEST(PlayerCaptions, CaptionsDifferOnlyWhereNamed) {
    const struct {
        const QString& field;
        const char* caption;
    } cases[] = {
        {PF.Name_Of(PF.StDev), "St. Dev."},
        {PF.Name_Of(PF.OfficialID), "K.V. ID"},
        {PF.Name_Of(PF.AmountPaid), "Paid"},
        {PF.Name_Of(PF.FeeAdjustment), "Adjustment"},
        {PF.Name_Of(PF.UnratedStDev), "Unrated St. Dev."},
        {PF.Name_Of(PF.Gender), "Sex"},
        {PF.Name_Of(PF.Rating), "Rating"},
        {PF.Name_Of(PF.UnratedMean), "Unrated Mean"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Player_Field_Caption(c.field), QString::fromLatin1(c.caption));
}
