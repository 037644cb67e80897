/*
 * Gives access to the rating list table. Typed accessors read a player's source, gender,
 * expiration, last-played date and import set from a record. Lookups pick an index by organization
 * and search it by key. Free functions turn a column of a record into display text. Several
 * lookups call Select_Index before searching, so the index they pick stays current on the table
 * for later calls. Both text functions share Rating_List_Coded_Text, which tries the shared
 * player-field text first and then the list's own coded columns.
 */
#include "tournament/data/RatingTable.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Organizations.h"
#include "tournament/data/ClubTable.h"

TRatingTable::TRatingTable() : Base_Player_Table(Name, Fields(), true) {}

Organization TRatingTable::Source(const Record& player) {
    return player.Get(Fields().Source);
}
ExtPlayerGender TRatingTable::Gender(const Record& player) {
    return player.Get(Fields().Gender);
}
QDate TRatingTable::Expiration(const Record& player) {
    return player.Get(Fields().Expiration);
}
QDate TRatingTable::LastPlayed(const Record& player) {
    return player.Get(Fields().LastPlayed);
}
ImportNumber TRatingTable::ImportSet(const Record& player) {
    return player.Get(Fields().ImportSet);
}

QString TRatingTable::ExpirationWord(const Record& player) {
    return Local_Expiration_Word(Expiration(player));
}

// Only the six index names listed count as sort fields. Any other field name, including a plain
// column name, gives an empty string.
QString TRatingTable::Index_For_Sort_Field(const QString& fieldName) const {
    const RatingDictionary& f = Fields();
    for (const QString* index : {&f.By_Name.Name(), &f.By_Rating.Name(), &f.By_Official_ID.Name(),
                                 &f.By_USATT_ID.Name(), &f.By_TTA_ID.Name(), &f.By_ITTF_ID.Name()})
        if (*index == fieldName)
            return *index;
    return {};
}

QString TRatingTable::Organization_Index(Organization org) {
    return Organization_ID_Index(org, QStringLiteral("TRatingTable.Set_Organization_Index"));
}

void TRatingTable::Set_Organization_Index(Organization org) {
    Select_Index(Organization_Index(org));
}

std::optional<Record> TRatingTable::FindOrganizationID(Organization org, qint64 id) {
    Set_Organization_Index(org);
    // CurrentIndex is the organization index that was just selected. Exactly({id}) fixes only its
    // first key part, so the first record holding that ID is returned, whatever later parts it
    // has.
    return FirstRecord(CurrentIndex(), KeyRange::Exactly({id}));
}

std::optional<Record> TRatingTable::Find_USATT_ID_From_Source(Organization source, qint64 usattId) {
    // The key parts follow By_USATT_ID's field order: the USATT ID first, then the source ordinal.
    // The index stays selected after the call.
    Select_Index(Fields().By_USATT_ID);
    return FindKey(Fields().By_USATT_ID, {usattId, qint64(Ordinal(source))});
}

std::optional<Record> TRatingTable::Find_Source_And_ID(Organization source, qint64 id) {
    switch (source) {
    case Organization::Korvalis:
        Select_Index(Fields().By_Source);
        // The key order follows By_Source: the source ordinal first, then the ID.
        return FindKey(Fields().By_Source, {qint64(Ordinal(source)), id});
    case Organization::USATT:
        return Find_USATT_ID_From_Source(source, id);
    default:
        throw Unknown_Organization_Exception(QStringLiteral("TRatingTable.Find_Source_And_ID"));
    }
}

bool TRatingTable::Any_From_Organization(Organization org) const {
    // FirstRecord is given By_Source directly and does not select it, so this const check leaves
    // the current index unchanged. A one-part key matches any record whose source is the
    // organization.
    return FirstRecord(Fields().By_Source, KeyRange::Exactly({qint64(Ordinal(org))})).has_value();
}

void TRatingTable::Set_Range_To_Find_Lookup_Record(Organization org, qint64 id) {
    const QString index = Organization_Index(org);
    // Every organization except USATT gets a one-part range that holds only the ID.
    if (org != Organization::USATT) {
        Select_Index(index, KeyRange::Exactly({id}));
        return;
    }
    // A USATT number in the rating service's own list wins over the same
    // number in USATT's list.
    const KeyRange own = KeyRange::Exactly({id, qint64(Ordinal(Organization::Korvalis))});
    // The USATT index is keyed on (USATT ID, Source), so a two-part key picks one list. For
    // example, with id 1234 the range is the (1234, Korvalis) records if any exist. Otherwise it
    // is the (1234, USATT) records, which may be empty.
    if (RecordCount(index, own) > 0)
        Select_Index(index, own);
    else
        Select_Index(index, KeyRange::Exactly({id, qint64(Ordinal(Organization::USATT))}));
}

ImportNumber TRatingTable::Next_Import_Set() const {
    const std::optional<Record> last = LastRecord(Fields().By_Import_Set);
    // An empty list, or one without a last record, starts numbering at 0.
    if (!last)
        return ImportNumber(0);
    // The last record on By_Import_Set holds the highest stored set. A highest stored value of 5
    // gives 6.
    return ImportNumber(qint64(ImportSet(*last)) + 1);
}

namespace {

// The text of a coded column of the rating list; nothing for another column.
std::optional<QString> Rating_List_Coded_Text(const Record& player, const QString& field, const TClubTable& clubs) {
    // The shared player fields are checked first, so a name they handle never reaches the
    // rating-list cases below.
    if (const std::optional<QString> text = Base_Player_Field_Text(player, field, clubs))
        return text;
    using T = TRatingTable;
    const RatingDictionary& F = T::Fields();
    if (field == F.Name_Of(F.Source))
        return OrganizationAbbreviation(T::Source(player));
    if (field == F.Name_Of(F.Gender)) {
        const ExtPlayerGender gender = T::Gender(player);
        // An unknown gender shows as empty text instead of a word.
        return gender == ExtPlayerGender::UnknownGender ? QString() : Ext_Player_Gender_Word(gender);
    }
    if (field == F.Name_Of(F.Expiration))
        return T::ExpirationWord(player);
    if (field == F.Name_Of(F.LastPlayed))
        return Local_Date_Word(T::LastPlayed(player));
    if (field == F.Name_Of(F.Deceased))
        return T::Deceased(player) ? QStringLiteral("Deceased") : QString();
    if (field == F.Name_Of(F.Mobile))
        return T::Mobile(player) ? QStringLiteral("Mobile") : QString();
    // nullopt means the column is not coded. Each caller decides between throwing and falling back
    // to the stored value.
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
    // An uncoded column shows its stored value converted with toString.
    return player.Value(field).toString();
}

QString Rating_List_Field_Caption(const QString& field) {
    const RatingDictionary& F = TRatingTable::Fields();
    if (field == F.Name_Of(F.StDev))
        return QStringLiteral("St. Dev.");
    if (field == F.Name_Of(F.OfficialID))
        return QStringLiteral("K.V. ID");
    if (field == F.Name_Of(F.Gender))
        return QStringLiteral("Sex");
    // Any column without a special caption keeps its field name.
    return field;
}
