#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/data/LocationDictionary.h"

#include <optional>
#include <vector>

// What any list of clubs knows of a club: location, the rating service's ID,
// name, address, contacts and the short name shown on draw sheets.
class Base_Club_Dictionary : public LocationDictionaryInfo {
public:
    const Field<Club_ID_Number> ID = Integer<Club_ID_Number>(QStringLiteral("ID"));
    const Field<QString> Name = Text(QStringLiteral("Name"), 50);
    const Field<QString> Address1 = Text(QStringLiteral("Address 1"), 50);
    const Field<QString> Address2 = Text(QStringLiteral("Address 2"), 50);
    const Field<QString> City = Text(QStringLiteral("City"), 30);
    const Field<QString> PostalCode = Short_String(QStringLiteral("Postal Code"), 10);
    const Field<QString> Email = Text(QStringLiteral("Email"), 254);
    const Field<QString> Website = Text(QStringLiteral("Website"), 80);
    const Field<QString> Phone = Short_String(QStringLiteral("Phone"), 25);
    const Field<QString> Nickname = Text(QStringLiteral("Nickname"), 15);

    const Index By_ID = Unique_Index(QStringLiteral("ID"), {ID});
    const Index By_Name = Duplicates_Index(QStringLiteral("Name"), {Name});
    const Index By_Nickname = Duplicates_Index(QStringLiteral("Nickname"), {Nickname});
    const Index By_City = Duplicates_Index(QStringLiteral("City"), {City, Nickname});
    const Index By_State = Duplicates_Index(QStringLiteral("State"), {State, Nickname});
    const Index By_Country = Duplicates_Index(QStringLiteral("Country"), {Country, Nickname});
};

// The imported club list: adds whether the club is active and the import that
// wrote the record.
class ClubDictionary : public Base_Club_Dictionary {
public:
    const Field<ClubStatus> Status = Integer<ClubStatus>(QStringLiteral("Status"));
    const Field<ImportNumber> ImportSet = Integer<ImportNumber>(QStringLiteral("Import Set"));

    const Index By_Import_Set = Duplicates_Index(QStringLiteral("Import Set"), {ImportSet});
};

// What any list of clubs offers: the club's properties and the look-ups by
// the rating service's club ID.
class Base_Club_Table : public TableInfo {
public:
    using TableInfo::TableInfo;

    static const Base_Club_Dictionary& Fields() { return The_Dictionary<ClubDictionary>(); }

    QString Default_Sort_Field() const override { return Fields().By_ID; }

    // Properties. ID reads a stored 0 or less as a range error.
    static QString State(const Record& club);
    static QString Province(const Record& club);
    static QString Country(const Record& club);
    static Club_ID_Number ID(const Record& club);
    static QString CName(const Record& club);
    static QString Address1(const Record& club);
    static QString Address2(const Record& club);
    static QString City(const Record& club);
    static QString PostalCode(const Record& club);
    static QString Email(const Record& club);
    static QString Website(const Record& club);
    static QString Phone(const Record& club);
    static QString Nickname(const Record& club);

    // The club on index "ID"; club 0 is never found. A list that is not open
    // (the list database could not be opened) holds no clubs.
    std::optional<Record> Find(qint64 clubId) const;
    bool Exists(qint64 clubId) const { return Find(clubId).has_value(); }
    // Empty for 0; the club's name when found; else the number as text.
    QString NameOf(qint64 clubId) const;
    // As NameOf, but a found club gives its name, a blank and the ID in
    // parentheses: "Pong Club (12)".
    QString Name_And_ID_Of(qint64 clubId) const;
    // Empty for 0; the number as text when not found; else the nickname, or
    // the club's name when the nickname is empty.
    QString NicknameOf(qint64 clubId) const;
};

// The table "Club" of the list database. Opened exclusively.
class TClubTable : public Base_Club_Table {
public:
    static inline const QString Name = QStringLiteral("Club");
    static constexpr int CurrentVersion = 27;

    TClubTable();

    static const ClubDictionary& Fields() { return The_Dictionary<ClubDictionary>(); }

    static ClubStatus Status(const Record& club);
    static ImportNumber ImportSet(const Record& club);

    // The index that sorts by a display field ("ID", "Nickname", "Name",
    // "City", "State", "Country"); another name raises
    // Unexpected_Field_Name_Exception ("TClubTable.Sort").
    QString Sort(const QString& fieldName) const override;
    // Selects that index; under Ignore_Bad_Value an unknown name changes nothing.
    void Sort(const QString& fieldName, Bad_Value_Checking check);
    const QString& CurrentIndex() const { return currentIndex_; }
    // The records a browser shows, in the current index's order.
    std::vector<Record> Current_Records() const { return Records(currentIndex_); }

    // The import set for the next import: 0 for an empty list, else one above
    // the highest stored (a stored 2147483647 is a range error).
    ImportNumber Next_Import_Set() const;

private:
    QString currentIndex_ = Fields().By_ID;
};

// The text of a coded column of the club list ("Status"); a record without a
// table (no current record) gives empty text. Any other column raises
// Unexpected_Sender_Exception.
QString Club_Field_Get_Text(const Record& club, const QString& field);
// The text of any column of the club list, as a browser shows it: "Status" as
// above, any other field's stored value as it is. A field the list does not
// have raises Unexpected_Field_Name_Exception.
QString Club_Column_Text(const Record& club, const QString& field);
