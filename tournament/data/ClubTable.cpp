#include "tournament/data/ClubTable.h"

#include "tournament/data/StoredValues.h"

using namespace ClubField;

void Base_Club_Dictionary::Add_Fields() {
    LocationDictionaryInfo::Add_Fields();
    Add_Integer_Field(ID, 1, 2147483647);
    Add_Text_Field(Name, 50);
    Add_Text_Field(Address1, 50);
    Add_Text_Field(Address2, 50);
    Add_Text_Field(City, 30);
    Add_Short_String_Field(PostalCode, 10);
    Add_Text_Field(Email, 254);
    Add_Text_Field(Website, 80);
    Add_Short_String_Field(Phone, 25);
    Add_Text_Field(Nickname, 15);
}

void Base_Club_Dictionary::Add_Indexes() {
    Add_Unique_Index(ID, {ID});
    Add_Duplicates_Index(Name, {Name});
    Add_Duplicates_Index(Nickname, {Nickname});
    Add_Duplicates_Index(City, {City, Nickname});
    Add_Duplicates_Index(LocationField::State, {LocationField::State, Nickname});
    Add_Duplicates_Index(LocationField::Country, {LocationField::Country, Nickname});
}

void ClubDictionary::Add_Fields() {
    Base_Club_Dictionary::Add_Fields();
    Add_Integer_Field(Status, 0, 1);
    Add_Integer_Field(ImportSet, 0, 2147483647);
}

void ClubDictionary::Add_Indexes() {
    Base_Club_Dictionary::Add_Indexes();
    Add_Duplicates_Index(ImportSet, {ImportSet});
}

TClubTable::TClubTable() : TableInfo(Name, &Make_Dictionary<ClubDictionary>, true) {}

Club_ID_Number TClubTable::ID(const Record& club) {
    return Stored_Ranged<Club_ID_Number>(club, ClubField::ID);
}
ClubStatus TClubTable::Status(const Record& club) {
    return Stored_Enum<ClubStatus>(club, ClubField::Status);
}
ImportNumber TClubTable::ImportSet(const Record& club) {
    return Stored_Ranged<ImportNumber>(club, ClubField::ImportSet);
}
