#include "tournament/data/RatingTable.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Organizations.h"
#include "tournament/data/ClubTable.h"
#include "tournament/data/StoredValues.h"

void RatingDictionary::Set_Up_Records() {
    Set_Block_Size(16384);
}

void RatingDictionary::Add_Fields() {
    Base_Player_Dictionary::Add_Fields();
    Add_Integer_Field(RatingField::Source, 0, 3);
    Add_Integer_Field(RatingField::Gender, 0, 2);
    Add_Date_Field(RatingField::Expiration);
    Add_Date_Field(RatingField::LastPlayed);
    Add_Integer_Field(RatingField::ImportSet, 0, 2147483647);
}

void RatingDictionary::Add_Indexes() {
    using namespace PlayerField;
    Add_Player_Index(Name, {Name}, true);
    Add_Player_Index(OfficialID, {OfficialID}, true);
    Add_Player_Index(Rating, {Rating, Name}, true, {true, false});
    Add_Player_Index(RatingField::Source, {RatingField::Source, OfficialID}, true);
    Add_Player_Index(USATT_ID, {USATT_ID, RatingField::Source}, true);
    Add_Player_Index(TTA_ID, {TTA_ID}, true);
    Add_Player_Index(ITTF_ID, {ITTF_ID}, true);
    Add_Player_Index(RatingField::ImportSet, {RatingField::ImportSet}, true);
}

TRatingTable::TRatingTable() : Base_Player_Table(Name, &Make_Dictionary<RatingDictionary>, true) {}

Organization TRatingTable::Source(const Record& player) {
    return Stored_Enum<Organization>(player, RatingField::Source);
}
ExtPlayerGender TRatingTable::Gender(const Record& player) {
    return Stored_Enum<ExtPlayerGender>(player, RatingField::Gender);
}
QDate TRatingTable::Expiration(const Record& player) {
    return player.Date(RatingField::Expiration);
}
QDate TRatingTable::LastPlayed(const Record& player) {
    return player.Date(RatingField::LastPlayed);
}
ImportNumber TRatingTable::ImportSet(const Record& player) {
    return Stored_Ranged<ImportNumber>(player, RatingField::ImportSet);
}

QString TRatingTable::ExpirationWord(const Record& player) {
    return Local_Expiration_Word(Expiration(player));
}

QString TRatingTable::Index_For_Sort_Field(const QString& fieldName) const {
    namespace F = PlayerField;
    static const QStringList indexed{F::Name, F::Rating, F::OfficialID, F::USATT_ID, F::TTA_ID, F::ITTF_ID};
    return indexed.contains(fieldName) ? fieldName : QString();
}

QString TRatingTable::Organization_Index(Organization org) {
    return Organization_ID_Field(org, QStringLiteral("TRatingTable.Set_Organization_Index"));
}

void TRatingTable::Set_Organization_Index(Organization org) {
    Select_Index(Organization_Index(org));
}

std::optional<Record> TRatingTable::FindOrganizationID(Organization org, qint64 id) {
    Set_Organization_Index(org);
    return FirstRecord(CurrentIndex(), KeyRange::Exactly({id}));
}

std::optional<Record> TRatingTable::Find_USATT_ID_From_Source(Organization source, qint64 usattId) {
    Select_Index(PlayerField::USATT_ID);
    return FindKey(PlayerField::USATT_ID, {usattId, qint64(Ordinal(source))});
}

std::optional<Record> TRatingTable::Find_Source_And_ID(Organization source, qint64 id) {
    switch (source) {
    case Organization::Korvalis:
        Select_Index(RatingField::Source);
        return FindKey(RatingField::Source, {qint64(Ordinal(source)), id});
    case Organization::USATT:
        return Find_USATT_ID_From_Source(source, id);
    default:
        throw Unknown_Organization_Exception(QStringLiteral("TRatingTable.Find_Source_And_ID"));
    }
}

bool TRatingTable::Any_From_Organization(Organization org) const {
    return FirstRecord(RatingField::Source, KeyRange::Exactly({qint64(Ordinal(org))})).has_value();
}

void TRatingTable::Set_Range_To_Find_Lookup_Record(Organization org, qint64 id) {
    const QString index = Organization_Index(org);
    if (org != Organization::USATT) {
        Select_Index(index, KeyRange::Exactly({id}));
        return;
    }
    // A USATT number in the rating service's own list wins over the same
    // number in USATT's list.
    const KeyRange own = KeyRange::Exactly({id, qint64(Ordinal(Organization::Korvalis))});
    if (RecordCount(index, own) > 0)
        Select_Index(index, own);
    else
        Select_Index(index, KeyRange::Exactly({id, qint64(Ordinal(Organization::USATT))}));
}

ImportNumber TRatingTable::Next_Import_Set() const {
    const std::optional<Record> last = LastRecord(RatingField::ImportSet);
    if (!last)
        return ImportNumber(0);
    return ImportNumber(qint64(ImportSet(*last)) + 1);
}

namespace {

// The text of a coded column of the rating list; nothing for another column.
std::optional<QString> Rating_List_Coded_Text(const Record& player, const QString& field, const TClubTable& clubs) {
    if (const std::optional<QString> text = Base_Player_Field_Text(player, field, clubs))
        return text;
    using T = TRatingTable;
    if (field == RatingField::Source)
        return OrganizationAbbreviation(T::Source(player));
    if (field == RatingField::Gender) {
        const ExtPlayerGender gender = T::Gender(player);
        return gender == ExtPlayerGender::UnknownGender ? QString() : Ext_Player_Gender_Word(gender);
    }
    if (field == RatingField::Expiration)
        return T::ExpirationWord(player);
    if (field == RatingField::LastPlayed)
        return Local_Date_Word(T::LastPlayed(player));
    if (field == PlayerField::Deceased)
        return T::Deceased(player) ? QStringLiteral("Deceased") : QString();
    if (field == PlayerField::Mobile)
        return T::Mobile(player) ? QStringLiteral("Mobile") : QString();
    return std::nullopt;
}

} // namespace

QString Rating_List_Field_Get_Text(const Record& player, const QString& field, const TClubTable& clubs) {
    if (!player.Dictionary())
        return {};
    if (const std::optional<QString> text = Rating_List_Coded_Text(player, field, clubs))
        return *text;
    throw Unexpected_Sender_Exception(QStringLiteral("TBaseDataModule.Rating_List_Field_Get_Text"));
}

QString Rating_List_Column_Text(const Record& player, const QString& field, const TClubTable& clubs) {
    if (!player.Dictionary())
        return {};
    if (const std::optional<QString> text = Rating_List_Coded_Text(player, field, clubs))
        return *text;
    return player.Value(field).toString();
}

QString Rating_List_Field_Caption(const QString& field) {
    if (field == PlayerField::StDev)
        return QStringLiteral("St. Dev.");
    if (field == PlayerField::OfficialID)
        return QStringLiteral("K.V. ID");
    if (field == RatingField::Gender)
        return QStringLiteral("Sex");
    return field;
}
