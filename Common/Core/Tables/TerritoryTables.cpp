/*
 * Builds and queries in-memory tables of territories. Each table is filled from a ';'-separated
 * source list whose items are an abbreviation of fixed length, a blank and a full name. The
 * constructor measures the list to size the fields and gives the base a factory for the
 * dictionary. SetUp must then run once against the memory database before any lookup. Lookups go
 * through the abbreviation or full-name index, and several of them assert that the territory
 * exists. TerritoryInfo creates the state, province and country tables in turn and combines them
 * to check a state, a country and a postal code together.
 */
#include "Common/Core/Tables/TerritoryTables.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/TerritoryLists.h"

namespace {

// The dictionary of a territory record.
const TerritoryDictionary& Territory_Fields(const Record& territory) {
    // Precondition: the record comes from a territory table, whose dictionary is a
    // TerritoryDictionary or the CountryDictionary derived from it. Reading the fields through the
    // record's own dictionary lets the static accessors serve every table, even though their field
    // sizes differ.
    return static_cast<const TerritoryDictionary&>(*territory.Dictionary());
}

// The longest full name of a source list, at least 1.
int Longest_Full_Name(const QString& names, int abbreviationLength) {
    qsizetype longest = 0;
    for (const QString& item : names.split(u';'))
        longest = qMax(longest, item.size());
    // The blank after the abbreviation is subtracted too. With abbreviation length 2, the item "NY
    // New York" has 11 characters, giving 11 - 2 - 1 = 8, the length of "New York". The floor of 1
    // keeps the size positive for an empty or very short list.
    return int(qMax<qsizetype>(1, longest - abbreviationLength - 1));
}

} // namespace

// ---- TerritoryTable ---------------------------------------------------------------

TerritoryTable::TerritoryTable(QString tableName, int abbreviationLength, QString names, bool withPattern)
    : MemoryTableInfo(
          std::move(tableName),
          [abbreviationLength, fullNameLength = Longest_Full_Name(names, abbreviationLength), withPattern] {
              // The base is initialized before names_ takes the list by move, so the capture above
              // measures the intact names. Country tables get the dictionary with the extra
              // Pattern field; the others get the plain one.
              std::unique_ptr<DataDictionaryInfo> dictionary =
                  withPattern ? std::make_unique<CountryDictionary>(abbreviationLength, fullNameLength)
                              : std::make_unique<TerritoryDictionary>(abbreviationLength, fullNameLength);
              dictionary->Build();
              return dictionary;
          },
          true),
      abbreviationLength_(abbreviationLength), names_(std::move(names)) {}

void TerritoryTable::SetUp(TBetterDatabase& memory) {
    // Only a memory database is accepted.
    VANTREL_ASSERT(memory.IsMemory(),
                   QStringLiteral("Territory table ") + TableName() +
                       QStringLiteral(" outside the memory database in TerritoryTable.SetUp"));
    // Each item must be well formed: "NY New York" stores "NY" and "New York". An item shorter
    // than n + 2, or without a blank at position n, stops with the assertion.
    Construct_And_Open(memory);
    const TerritoryDictionary& f = Fields();
    const int n = abbreviationLength_;
    for (const QString& item : names_.split(u';')) {
        VANTREL_ASSERT(item.size() >= n + 2 && item[n] == u' ',
                       QStringLiteral("Bad item \"") + item +
                           QStringLiteral("\" in TerritoryTable.SetUp of ") + TableName());
        Record territory = NewRecord();
        territory.Set(f.Abbreviation, item.left(n));
        territory.Set(f.FullName, item.mid(n + 1));
        // Every row first gets position 0, because the combo order is only known once all rows are
        // stored; the second pass renumbers them.
        territory.Set(f.ItemIndex, ListIndex(0));
        Post(territory);
    }
    qint64 position = 0;
    // Walks the rows in combo order (abbreviation for states and provinces, locale order of full
    // names for countries) and stores positions 0, 1, 2 and so on.
    for (Record territory : Records(Combo_Index())) {
        territory.Set(f.ItemIndex, ListIndex(position++));
        Post(territory);
    }
    // Runs last so that a subclass sees a filled and numbered table. CountryTable adds its
    // postal-code patterns here, and those need the rows in order to look them up.
    After_Set_Up();
}

QString TerritoryTable::Abbreviation(const Record& territory) {
    return territory.Get(Territory_Fields(territory).Abbreviation);
}
QString TerritoryTable::FullName(const Record& territory) {
    return territory.Get(Territory_Fields(territory).FullName);
}
ListIndex TerritoryTable::ItemIndex(const Record& territory) {
    return territory.Get(Territory_Fields(territory).ItemIndex);
}

std::optional<Record> TerritoryTable::FirstAbbreviation() const {
    return FirstRecord(Fields().By_Abbreviation);
}

bool TerritoryTable::AbbreviationValid(const QString& abbreviation) const {
    // An empty abbreviation gives false without a lookup.
    return !abbreviation.isEmpty() && FindKey(Fields().By_Abbreviation, {abbreviation}).has_value();
}

Record TerritoryTable::FindAbbreviation(const QString& abbreviation) const {
    std::optional<Record> territory;
    if (!abbreviation.isEmpty())
        territory = FindKey(Fields().By_Abbreviation, {abbreviation});
    // An empty abbreviation leaves territory unset, so it fails here as well.
    VANTREL_ASSERT(territory.has_value(), QStringLiteral("TerritoryTable.FindAbbreviation failed"));
    return *territory;
}

QString TerritoryTable::Full_Name_Of(const QString& abbreviation) const {
    return FullName(FindAbbreviation(abbreviation));
}

QString TerritoryTable::AbbreviationOf(const QString& fullName) const {
    return Abbreviation(
        GetKey(Fields().By_Full_Name, {fullName}, QStringLiteral("TerritoryTable.Find_Full_Name")));
}

QString TerritoryTable::ValidatedAbbreviation(const QString& abbreviation) const {
    if (abbreviation.isEmpty())
        return {};
    const std::optional<Record> territory = FindKey(Fields().By_Abbreviation, {abbreviation});
    return territory ? Abbreviation(*territory) : QString();
}

QString TerritoryTable::Full_Name_And_Abbreviation(const QString& abbreviation) const {
    const Record territory = FindAbbreviation(abbreviation);
    const QString fullName = FullName(territory);
    // Compared with the caller's text, not the stored abbreviation: when the given text is the
    // full name itself, the name is not repeated.
    if (fullName == abbreviation)
        return fullName;
    return fullName + QStringLiteral(" (") + Abbreviation(territory) + u')';
}

void TerritoryTable::Set_Up_Combo_Items(QStringList& items) const {
    items.clear();
    // The callback returns true for every territory, so the whole table is walked. The items
    // therefore line up with the stored ItemIndex positions.
    ForEach(Combo_Index(), {}, [&](const Record& territory) {
        items.append(Combo_Text(territory));
        return true;
    });
}

ExtListIndex TerritoryTable::Combo_Box_Item_Index_From_Abbreviation(const QString& abbreviation) const {
    // An empty abbreviation skips the lookup and its assertion; any other abbreviation must exist.
    if (abbreviation.isEmpty())
        return ExtListIndex();
    return ExtListIndex(ItemIndex(FindAbbreviation(abbreviation)));
}

// ---- The three tables -----------------------------------------------------------------

StateTable::StateTable() : TerritoryTable(QStringLiteral("###State"), 2, US_State_List(), false) {}

ProvinceTable::ProvinceTable()
    : TerritoryTable(QStringLiteral("###Province"), 2, Canadian_Province_List(), false) {}

CountryTable::CountryTable() : TerritoryTable(QStringLiteral("###Country"), 3, Country_List(), true) {}

QString CountryTable::Pattern(const Record& country) {
    return country.Get(static_cast<const CountryDictionary&>(*country.Dictionary()).Pattern);
}

void CountryTable::Add_Postal_Code_Patterns() {
    // Each stored entry names a pattern and the countries that share it. Every named country must
    // already be in the table, and a country named twice keeps the later pattern.
    for (const Stored_Postal_Code_Pattern& stored : Stored_Postal_Code_Patterns()) {
        for (const QString& abbreviation : stored.countries) {
            Record country = FindAbbreviation(abbreviation);
            country.Set(Fields().Pattern, stored.pattern);
            Post(country);
        }
    }
}

QString CountryTable::Postal_Code_Pattern_For_Country(const QString& abbreviation) const {
    // A country may borrow another's pattern, which never borrows in turn; the
    // bound only stops a mistake in the list from looping.
    QString current = abbreviation;
    for (int borrowed = 0; borrowed < 4; ++borrowed) {
        // GBR is checked before the lookup at every step, so a country whose pattern borrows
        // "*GBR" also gets the fixed pattern.
        if (current.compare(GreatBritain, Qt::CaseInsensitive) == 0)
            return Great_Britain_Postal_Code_Pattern();
        const QString pattern = Pattern(FindAbbreviation(current));
        if (!pattern.startsWith(u'*'))
            return pattern;
        // A stored pattern of "*" and an abbreviation continues with that abbreviation. An empty
        // pattern does not start with "*", so it was already returned above as empty.
        current = pattern.mid(1);
    }
    VANTREL_FAIL(QStringLiteral("Postal code patterns borrow in a circle for ") + abbreviation +
                 QStringLiteral(" in CountryTable.Postal_Code_Pattern_For_Country"));
}

// ---- TerritoryInfo ----------------------------------------------------------------------

void TerritoryInfo::Create(TBetterDatabase& memory) {
    // The three SetUp calls are independent; the country patterns come in through CountryTable's
    // After_Set_Up.
    State.SetUp(memory);
    Province.SetUp(memory);
    Country.SetUp(memory);
}

bool TerritoryInfo::State_And_Country_Valid(const QString& state, const QString& country) const {
    if (!Country.AbbreviationValid(country))
        return false;
    // Compared exactly as written. With country "USA" and state "NY" the answer is the state
    // table's; for any other valid country, a non-empty state gives false.
    if (country == QLatin1String("USA"))
        return State.AbbreviationValid(state);
    if (country == QLatin1String("CAN"))
        return Province.AbbreviationValid(state);
    return state.isEmpty();
}

QString TerritoryInfo::Check_Postal_Code_Valid_Or_Empty(const QString& postalCode,
                                                        const QString& country) const {
    // An empty code returns before the country is looked up, so it passes even for an unknown
    // country.
    if (postalCode.isEmpty())
        return {};
    // Both lookups assert that the country exists; the full name is needed for either message.
    const QString pattern = Country.Postal_Code_Pattern_For_Country(country);
    const QString countryName = Country.Full_Name_Of(country);
    if (pattern.isEmpty())
        return countryName + QStringLiteral(" does not use postal codes.");
    if (!Postal_Code_Matches(postalCode, pattern))
        return u'"' + postalCode + QStringLiteral("\" is not a valid postal code for ") + countryName + u'.';
    return {};
}
