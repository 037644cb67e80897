#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"

#include <QStringList>

// The territory tables: US states, Canadian provinces and countries, built in
// the memory database at every start from the lists held in the program, and
// used to check and offer location fields everywhere.

// A territory: its position in the combo-box list of its kind, its
// abbreviation and its full name. The fields are sized from the source list.
// The full names sort in the order of the user's locale; both indexes are
// unique and ignore case.
class TerritoryDictionary : public DataDictionaryInfo {
public:
    TerritoryDictionary(int abbreviationLength, int fullNameLength)
        : abbreviationLength_(abbreviationLength), fullNameLength_(fullNameLength) {}

private:
    // Before the fields: their sizes are made from these.
    const int abbreviationLength_;
    const int fullNameLength_;

public:
    const Field<ListIndex> ItemIndex = Integer<ListIndex>(QStringLiteral("Item Index for Combo Box"));
    const Field<QString> Abbreviation = Short_String(QStringLiteral("Abbreviation"), abbreviationLength_);
    const Field<QString> FullName = Wide_String(QStringLiteral("Full Name"), 2 * fullNameLength_);

    const Index By_Abbreviation = Unique_Index(QStringLiteral("Abbreviation"), {Abbreviation});
    const Index By_Full_Name = Duplicates_Index(QStringLiteral("Full Name"), {By_Locale(FullName)});
};

// The country table adds the postal-code pattern.
class CountryDictionary : public TerritoryDictionary {
public:
    using TerritoryDictionary::TerritoryDictionary;

    const Field<QString> Pattern = Short_String(QStringLiteral("Pattern"), 64);
};

// One territory table. A missing abbreviation or full name where a caller
// asserts its presence is a fault of the program: callers check first with
// AbbreviationValid (or TerritoryInfo::State_And_Country_Valid).
class TerritoryTable : public MemoryTableInfo {
public:
    // names: the source list, items separated by ";", each the abbreviation of
    // abbreviationLength characters, a blank and the full name.
    TerritoryTable(QString tableName, int abbreviationLength, QString names, bool withPattern);

    int AbbreviationLength() const { return abbreviationLength_; }
    // The fields and indexes of this table (every territory table has its own sizes).
    const TerritoryDictionary& Fields() const {
        return static_cast<const TerritoryDictionary&>(Dictionary());
    }

    // Creates the table in a memory database, fills it from the source list
    // and numbers the combo-box positions in combo order.
    void SetUp(TBetterDatabase& memory);

    // Properties.
    static QString Abbreviation(const Record& territory);
    static QString FullName(const Record& territory);
    static ListIndex ItemIndex(const Record& territory);

    // The first territory by abbreviation.
    std::optional<Record> FirstAbbreviation() const;
    // Whether the abbreviation is in the table (exact key, ignoring case).
    bool AbbreviationValid(const QString& abbreviation) const;
    // The territory, which must exist: else "TerritoryTable.FindAbbreviation failed".
    Record FindAbbreviation(const QString& abbreviation) const;
    QString Full_Name_Of(const QString& abbreviation) const;
    // The abbreviation of a full name, which must exist: else
    // "FindKey failed in " + table + " TerritoryTable.Find_Full_Name".
    QString AbbreviationOf(const QString& fullName) const;
    // The stored abbreviation (in its stored letter case), or empty when missing.
    QString ValidatedAbbreviation(const QString& abbreviation) const;
    // The full name, then a blank and the abbreviation in parentheses unless
    // the full name equals the given text: "Canada (CAN)".
    QString Full_Name_And_Abbreviation(const QString& abbreviation) const;
    // Replaces the list with every territory in combo order: full names for
    // countries, abbreviations for states and provinces.
    void Set_Up_Combo_Items(QStringList& items) const;
    // -1 for an empty abbreviation; else the stored combo position.
    ExtListIndex Combo_Box_Item_Index_From_Abbreviation(const QString& abbreviation) const;

protected:
    // The index whose order is the combo order, and what the combo box shows.
    virtual QString Combo_Index() const { return Fields().By_Abbreviation; }
    virtual QString Combo_Text(const Record& territory) const { return Abbreviation(territory); }
    // Called after the table is filled and numbered.
    virtual void After_Set_Up() {}

private:
    int abbreviationLength_;
    QString names_;
};

// "###State": the US states, territories and armed-forces addresses.
class StateTable : public TerritoryTable {
public:
    StateTable();
};

// "###Province": the Canadian provinces and territories.
class ProvinceTable : public TerritoryTable {
public:
    ProvinceTable();
};

// "###Country": the countries, shown by full name, with their postal-code patterns.
class CountryTable : public TerritoryTable {
public:
    CountryTable();

    const CountryDictionary& Fields() const { return static_cast<const CountryDictionary&>(Dictionary()); }

    static QString Pattern(const Record& country);

    // Writes the stored postal-code patterns into the filled table.
    void Add_Postal_Code_Patterns();
    // The pattern that checks a country's postal codes: Great Britain's fixed
    // pattern for "GBR"; else the stored one, where "*" and an abbreviation
    // means that country's pattern. Empty: the country uses no postal codes.
    // A country missing from the table stops with the FindAbbreviation assertion.
    QString Postal_Code_Pattern_For_Country(const QString& abbreviation) const;

protected:
    QString Combo_Index() const override { return Fields().By_Full_Name; }
    QString Combo_Text(const Record& territory) const override { return FullName(territory); }
    void After_Set_Up() override { Add_Postal_Code_Patterns(); }
};

// The three territory tables, kept by the database module for the whole run.
class TerritoryInfo {
public:
    StateTable State;
    ProvinceTable Province;
    CountryTable Country;

    // Creates and fills the three tables in the memory database: states,
    // provinces, countries, then the countries' postal-code patterns.
    void Create(TBetterDatabase& memory);

    // False when the country is not in the country table. For "USA" the state
    // must be a state, for "CAN" a province; elsewhere it must be empty.
    bool State_And_Country_Valid(const QString& state, const QString& country) const;
    // "" when the code is empty or valid for the country (which must be in the
    // country table); else why not: "Angola does not use postal codes." or
    // "\"1234\" is not a valid postal code for United States."
    QString Check_Postal_Code_Valid_Or_Empty(const QString& postalCode, const QString& country) const;
    bool Postal_Code_Valid_Or_Empty(const QString& postalCode, const QString& country) const {
        return Check_Postal_Code_Valid_Or_Empty(postalCode, country).isEmpty();
    }
};
