#pragma once

#include "tournament/data/PlayerTable.h"

// Every player known to the rating service (and perhaps to USATT): the shared
// player fields, then where the record came from, gender (which may be
// unknown here), membership expiration, last rated play and the import that
// wrote it. A large table: 16 KB blocks.
class RatingDictionary : public Base_Player_Dictionary {
public:
    const Field<Organization> Source = Integer<Organization>(QStringLiteral("Source"));
    const Field<ExtPlayerGender> Gender = Integer<ExtPlayerGender>(QStringLiteral("Gender"));
    const Field<QDate> Expiration = Date(QStringLiteral("Expiration"));
    const Field<QDate> LastPlayed = Date(QStringLiteral("Last Played"));
    const Field<ImportNumber> ImportSet = Integer<ImportNumber>(QStringLiteral("Import Set"));

    const Index By_Source = Duplicates_Index(QStringLiteral("Source"), {Source, OfficialID});
    const Index By_USATT_ID = Duplicates_Index(USATT_ID_Index, {USATT_ID, Source});
    const Index By_Import_Set = Duplicates_Index(QStringLiteral("Import Set"), {ImportSet});

protected:
};

// The table "RatingList" of the list database. Opened exclusively.
class TRatingTable : public Base_Player_Table {
public:
    static inline const QString Name = QStringLiteral("RatingList");
    static constexpr int CurrentVersion = 27;

    TRatingTable();

    static const RatingDictionary& Fields() { return The_Dictionary<RatingDictionary>(); }

    static Organization Source(const Record& player);
    static ExtPlayerGender Gender(const Record& player);
    static QDate Expiration(const Record& player); // null when none
    static QDate LastPlayed(const Record& player); // null when unknown
    static ImportNumber ImportSet(const Record& player);

    // "Never" for a lifetime membership, else the short date; empty when none.
    static QString ExpirationWord(const Record& player);

    // The index of an organization's IDs: "Official ID", "USATT ID", "TTA ID"
    // or "ITTF ID"; another value raises Unknown_Organization_Exception
    // ("TRatingTable.Set_Organization_Index").
    static QString Organization_Index(Organization org);
    void Set_Organization_Index(Organization org);

    // Selects the organization's index and looks the ID up as its first part.
    std::optional<Record> FindOrganizationID(Organization org, qint64 id);
    // Looks up ("USATT ID", "Source") = (usattId, source).
    std::optional<Record> Find_USATT_ID_From_Source(Organization source, qint64 usattId);
    // Korvalis: ("Source", "Official ID") = (source, id); USATT: as
    // Find_USATT_ID_From_Source. Any other source raises Unknown_Organization_Exception.
    std::optional<Record> Find_Source_And_ID(Organization source, qint64 id);
    // Whether any record came from the organization's list.
    bool Any_From_Organization(Organization org) const;

    // Leaves as the current range the records that a look-up by this
    // organization's ID should consider: those holding the ID; for USATT the
    // rating service's own records with that USATT ID, or, when there are
    // none, USATT's. The caller counts them (Current_Record_Count).
    void Set_Range_To_Find_Lookup_Record(Organization org, qint64 id);

    // The import set for the next import: 0 for an empty list, else one above
    // the highest stored (a stored 2147483647 is a range error).
    ImportNumber Next_Import_Set() const;

protected:
    QString Index_For_Sort_Field(const QString& fieldName) const override;
    QString Sort_Operation() const override { return QStringLiteral("TRatingTable.Sort"); }
};

class TClubTable;

// The text of a coded column of the rating list; a record without a table (no
// current record) gives empty text. Any other column raises
// Unexpected_Sender_Exception.
QString Rating_List_Field_Get_Text(const Record& player, const QString& field, const TClubTable& clubs);
// The text of any column of the rating list, as a browser shows it: a coded
// column's text as above, any other field's stored value as it is. A field the
// list does not have raises Unexpected_Field_Name_Exception.
QString Rating_List_Column_Text(const Record& player, const QString& field, const TClubTable& clubs);
// The caption of a rating list column: the field name unless it differs.
QString Rating_List_Field_Caption(const QString& field);
