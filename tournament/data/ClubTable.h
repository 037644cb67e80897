#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/data/LocationDictionary.h"

// Field names of the club list, after the location fields.
namespace ClubField {
inline const QString ID = QStringLiteral("ID");
inline const QString Name = QStringLiteral("Name");
inline const QString Address1 = QStringLiteral("Address 1");
inline const QString Address2 = QStringLiteral("Address 2");
inline const QString City = QStringLiteral("City");
inline const QString PostalCode = QStringLiteral("Postal Code");
inline const QString Email = QStringLiteral("Email");
inline const QString Website = QStringLiteral("Website");
inline const QString Phone = QStringLiteral("Phone");
inline const QString Nickname = QStringLiteral("Nickname");
inline const QString Status = QStringLiteral("Status");
inline const QString ImportSet = QStringLiteral("Import Set");
} // namespace ClubField

// What any list of clubs knows of a club: location, the rating service's ID,
// name, address, contacts and the short name shown on draw sheets.
class Base_Club_Dictionary : public LocationDictionaryInfo {
protected:
    void Add_Fields() override;
    void Add_Indexes() override;
};

// The imported club list: adds whether the club is active and the import that
// wrote the record.
class ClubDictionary : public Base_Club_Dictionary {
protected:
    void Add_Fields() override;
    void Add_Indexes() override;
};

// The table "Club" of the list database. Opened exclusively.
class TClubTable : public TableInfo {
public:
    static inline const QString Name = QStringLiteral("Club");
    static constexpr int CurrentVersion = 27;

    TClubTable();

    QString Default_Sort_Field() const override { return ClubField::Name; }

    static Club_ID_Number ID(const Record& club);
    static ClubStatus Status(const Record& club);
    static ImportNumber ImportSet(const Record& club);
};
