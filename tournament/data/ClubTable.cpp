#include "tournament/data/ClubTable.h"

#include "Common/Core/EnumerationWords.h"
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

QString Base_Club_Table::State(const Record& club) {
    return club.Text(LocationField::State);
}
QString Base_Club_Table::Province(const Record& club) {
    return club.Text(LocationField::Province);
}
QString Base_Club_Table::Country(const Record& club) {
    return club.Text(LocationField::Country);
}
Club_ID_Number Base_Club_Table::ID(const Record& club) {
    return Stored_Ranged<Club_ID_Number>(club, ClubField::ID);
}
QString Base_Club_Table::CName(const Record& club) {
    return club.Text(ClubField::Name);
}
QString Base_Club_Table::Address1(const Record& club) {
    return club.Text(ClubField::Address1);
}
QString Base_Club_Table::Address2(const Record& club) {
    return club.Text(ClubField::Address2);
}
QString Base_Club_Table::City(const Record& club) {
    return club.Text(ClubField::City);
}
QString Base_Club_Table::PostalCode(const Record& club) {
    return club.Text(ClubField::PostalCode);
}
QString Base_Club_Table::Email(const Record& club) {
    return club.Text(ClubField::Email);
}
QString Base_Club_Table::Website(const Record& club) {
    return club.Text(ClubField::Website);
}
QString Base_Club_Table::Phone(const Record& club) {
    return club.Text(ClubField::Phone);
}
QString Base_Club_Table::Nickname(const Record& club) {
    return club.Text(ClubField::Nickname);
}

std::optional<Record> Base_Club_Table::Find(qint64 clubId) const {
    if (!Club_ID_Number::Contains(clubId) || !IsOpen())
        return std::nullopt;
    return FindKey(ClubField::ID, {clubId});
}

QString Base_Club_Table::NameOf(qint64 clubId) const {
    if (clubId == 0)
        return {};
    const std::optional<Record> club = Find(clubId);
    return club ? CName(*club) : QString::number(clubId);
}

QString Base_Club_Table::Name_And_ID_Of(qint64 clubId) const {
    if (clubId == 0)
        return {};
    const std::optional<Record> club = Find(clubId);
    if (!club)
        return QString::number(clubId);
    return CName(*club) + QStringLiteral(" (") + QString::number(clubId) + u')';
}

QString Base_Club_Table::NicknameOf(qint64 clubId) const {
    if (clubId == 0)
        return {};
    const std::optional<Record> club = Find(clubId);
    if (!club)
        return QString::number(clubId);
    const QString nickname = Nickname(*club);
    return nickname.isEmpty() ? CName(*club) : nickname;
}

TClubTable::TClubTable() : Base_Club_Table(Name, &Make_Dictionary<ClubDictionary>, true) {}

ClubStatus TClubTable::Status(const Record& club) {
    return Stored_Enum<ClubStatus>(club, ClubField::Status);
}
ImportNumber TClubTable::ImportSet(const Record& club) {
    return Stored_Ranged<ImportNumber>(club, ClubField::ImportSet);
}

namespace {

// The index that sorts the club list by a display field, empty when none does.
QString Club_Sort_Index(const QString& fieldName) {
    static const QStringList indexed{ClubField::ID,   ClubField::Nickname,  ClubField::Name,
                                     ClubField::City, LocationField::State, LocationField::Country};
    return indexed.contains(fieldName) ? fieldName : QString();
}

} // namespace

QString TClubTable::Sort(const QString& fieldName) const {
    const QString index = Club_Sort_Index(fieldName);
    if (index.isEmpty())
        throw Unexpected_Field_Name_Exception(fieldName, QStringLiteral("TClubTable.Sort"));
    return index;
}

void TClubTable::Sort(const QString& fieldName, Bad_Value_Checking check) {
    const QString index = Club_Sort_Index(fieldName);
    if (!index.isEmpty())
        currentIndex_ = index;
    else if (check == Bad_Value_Checking::Check_For_Bad_Value)
        throw Unexpected_Field_Name_Exception(fieldName, QStringLiteral("TClubTable.Sort"));
}

ImportNumber TClubTable::Next_Import_Set() const {
    const std::optional<Record> last = LastRecord(ClubField::ImportSet);
    if (!last)
        return ImportNumber(0);
    return ImportNumber(qint64(ImportSet(*last)) + 1);
}

QString Club_Field_Get_Text(const Record& club, const QString& field) {
    if (!club.Dictionary())
        return {};
    if (field == ClubField::Status)
        return Club_Status_Word(TClubTable::Status(club));
    throw Unexpected_Sender_Exception(QStringLiteral("TBaseDataModule.Club_Field_Get_Text"));
}

QString Club_Column_Text(const Record& club, const QString& field) {
    if (!club.Dictionary())
        return {};
    if (field == ClubField::Status)
        return Club_Field_Get_Text(club, field);
    return club.Value(field).toString();
}
