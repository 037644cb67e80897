/*
 * Tests the club list and the rating list against a real database file in a temporary folder. The
 * Lists fixture opens the database and creates both tables in one call, then offers helpers that
 * each post one club or rating row in its own committed transaction. Tests add rows through these
 * helpers and check lookups by ID, sorting and the current index, the next import set number,
 * lookup ranges, and the display text and captions of columns.
 */
#include "Common/Core/DateTimeWords.h"
#include "Common/Core/FormatSettings.h"
#include "Common/Core/Tables/BetterDatabase.h"
#include "testing/TempFolder.h"
#include "tournament/data/ClubTable.h"
#include "tournament/data/RatingTable.h"

#include <functional>
#include <gtest/gtest.h>

// Lets gtest print a QString in failure messages as quoted text; gtest finds it by
// argument-dependent lookup on QString.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Short name for the rating field dictionary used by the sort and display tests.
const RatingDictionary& RF = TRatingTable::Fields();

// The list database with its two tables.
struct Lists : ::testing::Test {
    // Declared before db so that it outlives the database stored in it.
    TempFolder folder;
    TBetterDatabase db{QStringLiteral("List.db")};
    TRatingTable ratings;
    TClubTable clubs;

    void SetUp() override {
        // Set first so the date texts checked below come out as month/day/year, e.g. 3/9/1990.
        Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
        QString error;
        db.Open(folder.path(), error);
        // Both tables are opened or created together; any failure leaves text in error, and the
        // assertion stops the test before a helper touches a table that did not open.
        db.Maybe_Open_Or_Create_Tables(TRatingTable::CurrentVersion, 1, MismatchHandling::DeleteMismatch,
                                       {&ratings, &clubs}, error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Each row gets its own committed transaction, so it is visible to the reads that follow.
    void Store(TableInfo& table, Record& record) {
        Transaction transaction(db);
        table.Post(transaction, record);
        transaction.Commit();
    }

    // Status defaults to active and import set to 0; the stored record is returned for the display
    // checks.
    Record AddClub(qint64 id, const QString& name, const QString& nickname,
                   ClubStatus status = ClubStatus::ClubActive, qint64 importSet = 0) {
        Record club = clubs.NewRecord();
        club.Set(TClubTable::Fields().ID, Club_ID_Number(id));
        club.Set(TClubTable::Fields().Name, name);
        club.Set(TClubTable::Fields().Nickname, nickname);
        club.Set(TClubTable::Fields().Status, status);
        club.Set(TClubTable::Fields().ImportSet, ImportNumber(importSet));
        Store(clubs, club);
        return club;
    }

    // The optional edit runs after the four key fields are set and before posting, so a test can
    // add or overwrite any field; an empty function is skipped.
    Record AddRating(const QString& name, Organization source, qint64 officialId, qint64 usattId,
                     const std::function<void(Record&)>& edit = {}) {
        Record player = ratings.NewRecord();
        player.Set(TRatingTable::Fields().Name, name);
        player.Set(TRatingTable::Fields().Source, source);
        player.Set(TRatingTable::Fields().OfficialID, Ext_Official_ID_Number(officialId));
        player.Set(TRatingTable::Fields().USATT_ID, Ext_USATT_ID_Number(usattId));
        if (edit)
            edit(player);
        Store(ratings, player);
        return player;
    }

    // Collects the names of the rows in the current range, in the order Current_Records gives
    // them; used to check Set_Range_To_Find_Lookup_Record.
    QStringList Names_In_Current_Range() const {
        QStringList names;
        for (const Record& r : ratings.Current_Records())
            names.append(TRatingTable::PName(r));
        return names;
    }
};

} // namespace

// ID 0 gives empty text, an unknown ID such as 99 falls back to the number itself, and a club
// without a nickname uses its name as its nickname.
TEST_F(Lists, ClubNamesByTheirIds) {
    AddClub(12, QStringLiteral("Pong Club"), QStringLiteral("Pong"));
    AddClub(13, QStringLiteral("Spin Society"), QString());
    const struct {
        qint64 id;
        const char* name;
        const char* nameAndId;
        const char* nickname;
    } cases[] = {
        {0, "", "", ""},
        {12, "Pong Club", "Pong Club (12)", "Pong"},
        {13, "Spin Society", "Spin Society (13)", "Spin Society"},
        {99, "99", "99", "99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(clubs.NameOf(c.id), QString::fromLatin1(c.name));
        EXPECT_EQ(clubs.Name_And_ID_Of(c.id), QString::fromLatin1(c.nameAndId));
        EXPECT_EQ(clubs.NicknameOf(c.id), QString::fromLatin1(c.nickname));
        EXPECT_EQ(clubs.Exists(c.id), c.id == 12 || c.id == 13);
    }
}

// A table object that was never opened answers with the ID as text and knows no club.
TEST_F(Lists, ClubListThatIsNotOpenKnowsNoClub) {
    TClubTable closed;
    EXPECT_EQ(closed.NicknameOf(12), QStringLiteral("12"));
    EXPECT_FALSE(closed.Exists(12));
}

TEST_F(Lists, ClubListSortsByItsColumns) {
    EXPECT_EQ(clubs.Default_Sort_Field(), QStringLiteral("ID"));
    EXPECT_EQ(clubs.CurrentIndex(), QStringLiteral("ID"));
    AddClub(2, QStringLiteral("Beta"), QStringLiteral("Alpha"));
    AddClub(1, QStringLiteral("Alpha"), QStringLiteral("Beta"));
    // Sorting by nickname puts club 2 first, since its nickname is Alpha.
    clubs.Sort(TClubTable::Fields().Name_Of(TClubTable::Fields().Nickname), Bad_Value_Checking::Check_For_Bad_Value);
    EXPECT_EQ(TClubTable::ID(clubs.Current_Records().front()), 2);
    // Website is not a sortable column: ignoring the bad value leaves the nickname index in place,
    // while checking it throws with the field and the method named.
    clubs.Sort(TClubTable::Fields().Name_Of(TClubTable::Fields().Website), Bad_Value_Checking::Ignore_Bad_Value);
    EXPECT_EQ(clubs.CurrentIndex(), TClubTable::Fields().Name_Of(TClubTable::Fields().Nickname));
    try {
        clubs.Sort(TClubTable::Fields().Name_Of(TClubTable::Fields().Website), Bad_Value_Checking::Check_For_Bad_Value);
        ADD_FAILURE() << "no exception";
    } catch (const Unexpected_Field_Name_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unexpected field name \"Website\" in TClubTable.Sort"));
    }
}

// Status is turned into text; an empty Record gives empty text, and Name, which this function does
// not handle, throws.
TEST_F(Lists, ClubStatusIsTheOnlyCodedClubColumn) {
    const Record active = AddClub(1, QStringLiteral("Alpha"), QString());
    const Record inactive = AddClub(2, QStringLiteral("Beta"), QString(), ClubStatus::ClubInactive);
    EXPECT_EQ(Club_Field_Get_Text(active, TClubTable::Fields().Name_Of(TClubTable::Fields().Status)), QStringLiteral("Active"));
    EXPECT_EQ(Club_Field_Get_Text(inactive, TClubTable::Fields().Name_Of(TClubTable::Fields().Status)), QStringLiteral("Inactive"));
    EXPECT_EQ(Club_Field_Get_Text(Record(), TClubTable::Fields().Name_Of(TClubTable::Fields().Status)), QString());
    EXPECT_THROW(Club_Field_Get_Text(active, TClubTable::Fields().Name_Of(TClubTable::Fields().Name)), Unexpected_Sender_Exception);
}

// Next_Import_Set is one above the highest import set in the table, or 0 when the table is empty:
// 0 gives 1, 6 gives 7, 3 gives 4. A row at MaxInt32 leaves no higher number, so the call throws
// Range_Error.
TEST_F(Lists, NextImportSetIsOneAboveTheHighest) {
    EXPECT_EQ(ratings.Next_Import_Set(), 0);
    EXPECT_EQ(clubs.Next_Import_Set(), 0);
    AddRating(QStringLiteral("Lee, Ann"), Organization::Korvalis, 5001, 0);
    EXPECT_EQ(ratings.Next_Import_Set(), 1);
    AddRating(QStringLiteral("Lee, Bo"), Organization::Korvalis, 5002, 0,
              [](Record& r) { r.Set(TRatingTable::Fields().ImportSet, ImportNumber(6)); });
    EXPECT_EQ(ratings.Next_Import_Set(), 7);
    AddClub(1, QStringLiteral("Alpha"), QString(), ClubStatus::ClubActive, 3);
    EXPECT_EQ(clubs.Next_Import_Set(), 4);
    AddClub(2, QStringLiteral("Beta"), QString(), ClubStatus::ClubActive, MaxInt32);
    EXPECT_THROW(clubs.Next_Import_Set(), Range_Error);
}

// For a USATT lookup the Korvalis row carrying USATT ID 555 fills the range on its own, ahead of
// the USATT-sourced row with the same ID; the USATT row comes up when it is the only one, as with
// 666.
TEST_F(Lists, UsattLookUpPrefersTheRatingServicesOwnList) {
    AddRating(QStringLiteral("Own, Record"), Organization::Korvalis, 5001, 555);
    AddRating(QStringLiteral("Usatt, Record"), Organization::USATT, 0, 555);
    AddRating(QStringLiteral("Only, Usatt"), Organization::USATT, 0, 666);
    AddRating(QStringLiteral("Twin, One"), Organization::Korvalis, 7000, 0);
    AddRating(QStringLiteral("Twin, Two"), Organization::Korvalis, 7000, 0);

    ratings.Set_Range_To_Find_Lookup_Record(Organization::USATT, 555);
    EXPECT_EQ(Names_In_Current_Range(), QStringList{QStringLiteral("Own, Record")});
    ratings.Set_Range_To_Find_Lookup_Record(Organization::USATT, 666);
    EXPECT_EQ(Names_In_Current_Range(), QStringList{QStringLiteral("Only, Usatt")});
    ratings.Set_Range_To_Find_Lookup_Record(Organization::USATT, 777);
    EXPECT_EQ(ratings.Current_Record_Count(), 0);
    // An own-source lookup keeps every matching row, here both twins under official ID 7000, and
    // leaves the official ID index current.
    ratings.Set_Range_To_Find_Lookup_Record(Organization::Korvalis, 7000);
    EXPECT_EQ(ratings.CurrentIndex(), TRatingTable::Fields().By_Official_ID.Name());
    EXPECT_EQ(ratings.Current_Record_Count(), 2);
    EXPECT_THROW(ratings.Set_Range_To_Find_Lookup_Record(static_cast<Organization>(4), 1),
                 Unknown_Organization_Exception);
}

// Find_Source_And_ID matches the ID field of the given source, so USATT with 5001 finds nothing,
// whereas Find_USATT_ID_From_Source looks for the USATT ID among rows of the given source.
TEST_F(Lists, RatingListFindsBySourceAndId) {
    AddRating(QStringLiteral("Own, Record"), Organization::Korvalis, 5001, 555);
    AddRating(QStringLiteral("Usatt, Record"), Organization::USATT, 0, 555);
    AddRating(QStringLiteral("Ittf, Record"), Organization::Korvalis, 5002, 0,
              [](Record& r) { r.Set(TRatingTable::Fields().ITTF_ID, Ext_ITTF_Player_ID_Number(91234)); });

    const auto name = [](const std::optional<Record>& r) { return r ? TRatingTable::PName(*r) : QString(); };
    EXPECT_EQ(name(ratings.Find_Source_And_ID(Organization::Korvalis, 5001)), QStringLiteral("Own, Record"));
    EXPECT_EQ(name(ratings.Find_Source_And_ID(Organization::USATT, 555)), QStringLiteral("Usatt, Record"));
    EXPECT_EQ(name(ratings.Find_USATT_ID_From_Source(Organization::Korvalis, 555)),
              QStringLiteral("Own, Record"));
    EXPECT_FALSE(ratings.Find_Source_And_ID(Organization::USATT, 5001).has_value());
    EXPECT_EQ(name(ratings.FindOrganizationID(Organization::ITTF, 91234)), QStringLiteral("Ittf, Record"));
    // FindOrganizationID leaves the index of the searched organization current.
    EXPECT_EQ(ratings.CurrentIndex(), TRatingTable::Fields().By_ITTF_ID.Name());
    try {
        ratings.Find_Source_And_ID(Organization::TT_Australia, 1);
        ADD_FAILURE() << "no exception";
    } catch (const Unknown_Organization_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unknown organization in TRatingTable.Find_Source_And_ID"));
    }
    EXPECT_TRUE(ratings.Any_From_Organization(Organization::USATT));
    EXPECT_FALSE(ratings.Any_From_Organization(Organization::ITTF));
    // Organization_Index maps an organization to its ID index; an unknown value throws with a
    // message that names Set_Organization_Index.
    EXPECT_EQ(TRatingTable::Organization_Index(Organization::TT_Australia), TRatingTable::Fields().By_TTA_ID.Name());
    try {
        TRatingTable::Organization_Index(static_cast<Organization>(9));
        ADD_FAILURE() << "no exception";
    } catch (const Unknown_Organization_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unknown organization in TRatingTable.Set_Organization_Index"));
    }
}

// Sorting by USATT ID switches the index; Source is not a sortable column, so the ignored call
// keeps the USATT index and the checked call throws.
TEST_F(Lists, RatingListSortsByItsColumns) {
    ratings.Sort(RF.Name_Of(RF.USATT_ID), Bad_Value_Checking::Check_For_Bad_Value);
    EXPECT_EQ(ratings.CurrentIndex(), TRatingTable::Fields().By_USATT_ID.Name());
    ratings.Sort(RF.Name_Of(RF.Source), Bad_Value_Checking::Ignore_Bad_Value);
    EXPECT_EQ(ratings.CurrentIndex(), TRatingTable::Fields().By_USATT_ID.Name());
    EXPECT_THROW(ratings.Sort(RF.Name_Of(RF.Source), Bad_Value_Checking::Check_For_Bad_Value),
                 Unexpected_Field_Name_Exception);
}

// The full row sets every displayed field, the other row only its Korvalis official ID and an
// expiration date. Zero numbers and unset fields show as empty text, the club ID is shown as the
// club's nickname from the club table, a lifetime expiration as Never, the Korvalis source as
// K.V., and each true flag as its field word.
TEST_F(Lists, DisplayTextsOfTheRatingList) {
    AddClub(12, QStringLiteral("Pong Club"), QStringLiteral("Pong"));
    const Record full = AddRating(QStringLiteral("Lee, Ann"), Organization::USATT, 0, 88, [](Record& r) {
        r.Set(TRatingTable::Fields().Club, Ext_Club_ID_Number(12));
        r.Set(TRatingTable::Fields().Birth, QDate(1990, 3, 9));
        r.Set(TRatingTable::Fields().Rating, ExtRatingNumber(1820));
        r.Set(TRatingTable::Fields().StDev, Ext_St_Dev_Number(45));
        r.Set(TRatingTable::Fields().TTA_ID, Ext_TTA_ID_Number(4321));
        r.Set(TRatingTable::Fields().Gender, ExtPlayerGender::Female);
        r.Set(TRatingTable::Fields().Expiration, Life_Expiration_Date());
        r.Set(TRatingTable::Fields().LastPlayed, QDate(2024, 1, 20));
        r.Set(TRatingTable::Fields().Deceased, true);
        r.Set(TRatingTable::Fields().Mobile, true);
    });
    const Record empty = AddRating(QStringLiteral("Madonna"), Organization::Korvalis, 5001, 0, [](Record& r) {
        r.Set(TRatingTable::Fields().Gender, ExtPlayerGender::UnknownGender);
        r.Set(TRatingTable::Fields().Expiration, QDate(2025, 6, 30));
    });
    const struct {
        const QString& field;
        const char* full;
        const char* empty;
    } cases[] = {
        {RF.Name_Of(RF.Club), "Pong", ""},
        {RF.Name_Of(RF.Birth), "3/9/1990", ""},
        {RF.Name_Of(RF.Rating), "1820", ""},
        {RF.Name_Of(RF.StDev), "45", ""},
        {RF.Name_Of(RF.OfficialID), "", "5001"},
        {RF.Name_Of(RF.USATT_ID), "88", ""},
        {RF.Name_Of(RF.TTA_ID), "4321", ""},
        {RF.Name_Of(RF.ITTF_ID), "", ""},
        {RF.Name_Of(RF.Source), "USATT", "K.V."},
        {RF.Name_Of(RF.Gender), "Female", ""},
        {RF.Name_Of(RF.Expiration), "Never", "6/30/2025"},
        {RF.Name_Of(RF.LastPlayed), "1/20/2024", ""},
        {RF.Name_Of(RF.Deceased), "Deceased", ""},
        {RF.Name_Of(RF.Mobile), "Mobile", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        EXPECT_EQ(Rating_List_Field_Get_Text(full, c.field, clubs), QString::fromLatin1(c.full));
        EXPECT_EQ(Rating_List_Field_Get_Text(empty, c.field, clubs), QString::fromLatin1(c.empty));
        EXPECT_EQ(Rating_List_Field_Get_Text(Record(), c.field, clubs), QString()) << "no current record";
    }
    // City is a rating field this function does not display, so it throws.
    try {
        Rating_List_Field_Get_Text(full, RF.Name_Of(RF.City), clubs);
        ADD_FAILURE() << "no exception";
    } catch (const Unexpected_Sender_Exception& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Unexpected sender in TBaseDataModule.Rating_List_Field_Get_Text"));
    }
    // Captions differ from the field names for these columns.
    EXPECT_EQ(Rating_List_Field_Caption(RF.Name_Of(RF.StDev)), QStringLiteral("St. Dev."));
    EXPECT_EQ(Rating_List_Field_Caption(RF.Name_Of(RF.OfficialID)), QStringLiteral("K.V. ID"));
    EXPECT_EQ(Rating_List_Field_Caption(RF.Name_Of(RF.Gender)), QStringLiteral("Sex"));
    EXPECT_EQ(Rating_List_Field_Caption(RF.Name_Of(RF.LastPlayed)), QStringLiteral("Last Played"));
}
