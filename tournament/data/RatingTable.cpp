#include "tournament/data/RatingTable.h"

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
ImportNumber TRatingTable::ImportSet(const Record& player) {
    return Stored_Ranged<ImportNumber>(player, RatingField::ImportSet);
}
