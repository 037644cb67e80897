/*
 * Checks the territory tables that TerritoryInfo builds in a memory database from the fixed lists.
 * The tests cover record counts, lookups that ignore letter case, faults on unknown entries,
 * combo-box ordering, the pairing of states with countries, and postal-code checks. Each fixture
 * test gets a fresh database: SetUp opens it and then calls Create before the test body runs. The
 * last test repeats those steps by hand to show that the tables disappear when their TerritoryInfo
 * goes out of scope.
 */
#include "Common/Core/Exceptions.h"
#include "Common/Core/Tables/Collations.h"
#include "Common/Core/Tables/TerritoryTables.h"
#include "Common/Core/TerritoryLists.h"

#include "testing/Faults.h"

#include <gtest/gtest.h>

// Lets gtest print QString values in failure messages as quoted text instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The territory tables as start-up builds them in the memory database.
struct Territories : ::testing::Test {
    // Constructed with an empty path and opened at MemoryPath in SetUp, so every test starts from
    // its own empty database.
    TBetterDatabase memory{QString()};
    TerritoryInfo territory;

    void SetUp() override {
        QString error;
        memory.Open(TBetterDatabase::MemoryPath, error);
        // Open reports failure only through the error text; the assertion ends SetUp, so Create
        // never runs against a database that did not open.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Create has to come after Open because it writes the tables into that database.
        territory.Create(memory);
    }
};

} // namespace

TEST_F(Territories, EveryItemOfTheListsIsATerritory) {
    // The counts equal the item counts of US_State_List, Canadian_Province_List and Country_List,
    // so every ";"-separated item became exactly one record.
    EXPECT_EQ(territory.State.RecordCount(), 62);
    EXPECT_EQ(territory.Province.RecordCount(), 13);
    EXPECT_EQ(territory.Country.RecordCount(), 230);
    // The name is built with fromUtf8 because it holds accented letters; the check shows that they
    // survive storage unchanged.
    EXPECT_EQ(territory.Country.Full_Name_Of(QStringLiteral("STP")),
              QString::fromUtf8("São Tomé and Príncipe"));
    EXPECT_EQ(territory.State.Full_Name_Of(QStringLiteral("VI")),
              QStringLiteral("Virgin Islands of the U.S."));
    // "AA" is both the first item of the state list and the first abbreviation in alphabetical
    // order, so either ordering gives this result.
    EXPECT_EQ(TerritoryTable::Abbreviation(*territory.State.FirstAbbreviation()), QStringLiteral("AA"));
    // The full-name field's maximum length is expected to equal the length of the longest full
    // name in the country list, so the column is sized from the data.
    EXPECT_EQ(
        territory.Country.Dictionary().Fields()[territory.Country.Fields().FullName.Position()].maxLength,
        QStringLiteral("Saint Vincent and the Grenadines").size());
}

TEST_F(Territories, LookUpsIgnoreCaseAndGiveTheStoredText) {
    // "on" is accepted for Ontario because letter case is ignored. "NY" is refused because it is a
    // state and this is the province table. An empty abbreviation is never valid.
    EXPECT_TRUE(territory.Province.AbbreviationValid(QStringLiteral("on")));
    EXPECT_FALSE(territory.Province.AbbreviationValid(QStringLiteral("NY")));
    EXPECT_FALSE(territory.Country.AbbreviationValid(QString()));
    // ValidatedAbbreviation returns the stored spelling ("ON" for "on"), and for an unknown
    // abbreviation it returns an empty string rather than raising a fault.
    EXPECT_EQ(territory.Province.ValidatedAbbreviation(QStringLiteral("on")), QStringLiteral("ON"));
    EXPECT_EQ(territory.Country.ValidatedAbbreviation(QStringLiteral("XYZ")), QString());
    EXPECT_EQ(territory.State.Full_Name_Of(QStringLiteral("ak")), QStringLiteral("Alaska"));
    // The reverse lookup from full name to abbreviation also ignores letter case.
    EXPECT_EQ(territory.Country.AbbreviationOf(QStringLiteral("canada")), QStringLiteral("CAN"));
    EXPECT_EQ(territory.Country.Full_Name_And_Abbreviation(QStringLiteral("CAN")),
              QStringLiteral("Canada (CAN)"));
}

// Unlike the Valid checks above, these lookups raise a fault when nothing is found.
// Fault_Message_Of returns that fault's message, which names the lookup that failed and, for the
// full-name search, the table "###Country".
TEST_F(Territories, MissingTerritoriesAreFaults) {
    EXPECT_EQ(Fault_Message_Of([&] { territory.Country.Full_Name_Of(QStringLiteral("XYZ")); }),
              QStringLiteral("TerritoryTable.FindAbbreviation failed"));
    EXPECT_EQ(Fault_Message_Of([&] { territory.Country.AbbreviationOf(QStringLiteral("Atlantis")); }),
              QStringLiteral("FindKey failed in ###Country TerritoryTable.Find_Full_Name"));
    // A province abbreviation used against the state table raises a fault; it does not give -1.
    EXPECT_EQ(Fault_Message_Of(
                  [&] { territory.State.Combo_Box_Item_Index_From_Abbreviation(QStringLiteral("ON")); }),
              QStringLiteral("TerritoryTable.FindAbbreviation failed"));
    EXPECT_EQ(
        Fault_Message_Of([&] { territory.Country.Postal_Code_Pattern_For_Country(QStringLiteral("XYZ")); }),
        QStringLiteral("TerritoryTable.FindAbbreviation failed"));
}

TEST_F(Territories, ComboPositionsFollowAbbreviationsOrFullNames) {
    // An empty abbreviation gives -1, meaning no selection, and raises no fault. States sit in
    // abbreviation order: AA is 0, AK is 2 (AE is 1), and WY is 61, the last of 62.
    EXPECT_EQ(territory.State.Combo_Box_Item_Index_From_Abbreviation(QString()), -1);
    EXPECT_EQ(territory.State.Combo_Box_Item_Index_From_Abbreviation(QStringLiteral("AA")), 0);
    EXPECT_EQ(territory.State.Combo_Box_Item_Index_From_Abbreviation(QStringLiteral("AK")), 2);
    EXPECT_EQ(territory.State.Combo_Box_Item_Index_From_Abbreviation(QStringLiteral("WY")), 61);

    // The leftover item shows that Set_Up_Combo_Items replaces the list rather than appending to
    // it: 13 items remain afterwards, not 14.
    QStringList provinces{QStringLiteral("left over")};
    territory.Province.Set_Up_Combo_Items(provinces);
    EXPECT_EQ(provinces.size(), 13);
    EXPECT_EQ(provinces.first(), QStringLiteral("AB"));
    EXPECT_EQ(provinces.last(), QStringLiteral("YT"));

    // Countries: full names in the locale's order, accents ignored, and each
    // country's stored position is its place in that list.
    QStringList countries;
    territory.Country.Set_Up_Combo_Items(countries);
    ASSERT_EQ(countries.size(), 230);
    // Each name must sort strictly before the next, so the list is in locale order and no full
    // name appears twice.
    for (int i = 1; i < countries.size(); ++i)
        EXPECT_LT(Collations::Compare_Locale(countries[i - 1], countries[i]), 0) << i;
    // For every country, its combo index points at its own full name in the list.
    for (const Record& country : territory.Country.Records()) {
        const QString abbreviation = TerritoryTable::Abbreviation(country);
        EXPECT_EQ(countries.value(territory.Country.Combo_Box_Item_Index_From_Abbreviation(abbreviation)),
                  TerritoryTable::FullName(country));
    }
    const auto position = [&](const char* abbreviation) {
        return int(
            territory.Country.Combo_Box_Item_Index_From_Abbreviation(QString::fromLatin1(abbreviation)));
    };
    // Curaçao lands between Cuba and Cyprus, and São Tomé between San Marino and Saudi Arabia,
    // only if accented letters sort like their plain forms.
    EXPECT_EQ(position("AFG"), 0);
    EXPECT_LT(position("CUB"), position("CUW")); // Cuba, Curaçao, Cyprus
    EXPECT_LT(position("CUW"), position("CYP"));
    EXPECT_LT(position("SMR"), position("STP")); // San Marino, São Tomé, Saudi Arabia
    EXPECT_LT(position("STP"), position("KSA"));
}

TEST_F(Territories, StateMustFitTheCountry) {
    const struct {
        const char* state;
        const char* country;
        bool valid;
    } cases[] = {
        {"ON", "CAN", true},  {"ON", "USA", false}, {"NY", "USA", true}, {"ny", "USA", true},
        {"NY", "CAN", false}, {"", "USA", false},   {"", "CAN", false},  {"ON", "FRA", false},
        {"", "FRA", true},    {"", "XYZ", false},   {"", "", false},
    };
    // The cases show the rule. USA and CAN need a state that belongs to them, and lowercase is
    // accepted. Any other known country needs an empty state. An unknown or empty country is
    // always refused.
    for (const auto& c : cases)
        EXPECT_EQ(
            territory.State_And_Country_Valid(QString::fromLatin1(c.state), QString::fromLatin1(c.country)),
            c.valid)
            << c.state << " / " << c.country;
}

TEST_F(Territories, PostalCodesAreCheckedWithTheCountrysPattern) {
    // An empty message means the code is accepted. The cases also show how patterns resolve: FRO
    // borrows Denmark's pattern and CUW the Netherlands'. ANG stores no pattern, so any non-empty
    // code is refused, even a single blank. LCA needs exactly two blanks.
    const struct {
        const char* code;
        const char* country;
        const char* message;
    } cases[] = {
        {"12345-6789", "USA", ""},
        {"12345-678", "USA", "\"12345-678\" is not a valid postal code for United States."},
        {"12345\n", "USA", "\"12345\n\" is not a valid postal code for United States."},
        {"K1A 0B1", "CAN", ""},
        {"SW1A 1AA", "GBR", ""},
        {"SW1A 1AA", "ENG", ""},
        {"EH1 1YZ", "SCO", ""},
        {"CF10 1AA", "WAL", ""},
        {"BT1 1AA", "NIR", ""},
        {"GY1 1AA", "GGY", ""},
        {"JE2 3AB", "JEY", ""},
        {"IM1 1AA", "IMN", ""},
        {"12345", "ENG", "\"12345\" is not a valid postal code for England."},
        {"1234", "FRO", ""}, // Denmark's pattern
        {"12345", "FRO", "\"12345\" is not a valid postal code for Faroe Islands."},
        {"10115", "FRG", ""},   // Germany's pattern
        {"1234 AB", "CUW", ""}, // the Netherlands' pattern
        {"AB1", "ANG", "Angola does not use postal codes."},
        {" ", "ANG", "Angola does not use postal codes."},
        {"LC05  106", "LCA", ""},
        {"LC05 106", "LCA", "\"LC05 106\" is not a valid postal code for Saint Lucia."},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        const QString country = QString::fromLatin1(c.country);
        const QString message = QString::fromLatin1(c.message);
        // Check_Postal_Code_Valid_Or_Empty returns the message, and Postal_Code_Valid_Or_Empty
        // must agree with it as a boolean.
        EXPECT_EQ(territory.Check_Postal_Code_Valid_Or_Empty(code, country), message)
            << c.code << " " << c.country;
        EXPECT_EQ(territory.Postal_Code_Valid_Or_Empty(code, country), message.isEmpty());
    }
    // GBR stores an empty pattern yet resolves to the pattern held apart, while ENG stores the
    // reference "*GBR" and still uses that same pattern.
    EXPECT_EQ(territory.Country.Postal_Code_Pattern_For_Country(QStringLiteral("GBR")),
              Great_Britain_Postal_Code_Pattern());
    EXPECT_EQ(CountryTable::Pattern(territory.Country.FindAbbreviation(QStringLiteral("GBR"))), QString());
    EXPECT_EQ(CountryTable::Pattern(territory.Country.FindAbbreviation(QStringLiteral("ENG"))),
              QStringLiteral("*GBR"));
}

TEST_F(Territories, EmptyPostalCodeIsValidEverywhere) {
    for (const Record& country : territory.Country.Records()) {
        const QString abbreviation = TerritoryTable::Abbreviation(country);
        // An empty code is accepted for every country, including those with no pattern.
        EXPECT_EQ(territory.Check_Postal_Code_Valid_Or_Empty(QString(), abbreviation), QString());
        // Every country's pattern resolves and compiles.
        EXPECT_NO_THROW(Postal_Code_Matches(QStringLiteral("0"),
                                            territory.Country.Postal_Code_Pattern_For_Country(abbreviation)))
            << abbreviation.toStdString();
    }
}

// Not a fixture test, so the lifetime of the TerritoryInfo can be limited by the inner braces.
TEST(TerritoryTables, TablesLiveOnlyAsLongAsTheirOwner) {
    TBetterDatabase memory{QString()};
    QString error;
    memory.Open(TBetterDatabase::MemoryPath, error);
    {
        TerritoryInfo territory;
        territory.Create(memory);
        EXPECT_TRUE(memory.TableExists(QStringLiteral("###Country")));
    }
    // After the owner is destroyed the table is gone. A second Create on the same database then
    // fills all 230 countries again without colliding with leftovers.
    EXPECT_FALSE(memory.TableExists(QStringLiteral("###Country")));
    TerritoryInfo again;
    again.Create(memory);
    EXPECT_EQ(again.Country.RecordCount(), 230);
}
