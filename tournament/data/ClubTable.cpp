/*
 * Reads club fields through the shared dictionary and looks up clubs by ID, showing a missing club
 * as its number. The imported list adds status and import set, selects one of six display indexes
 * for the browser, and numbers the next import. Two free functions give column text, decoding only
 * Status.
 */
#include "tournament/data/ClubTable.h"

#include "Common/Core/EnumerationWords.h"

// Each property getter reads one field through the shared dictionary.
QString Base_Club_Table::State(const Record& club) {
    return club.Get(Fields().State);
}
QString Base_Club_Table::Province(const Record& club) {
    return club.Get(Fields().Province);
}
QString Base_Club_Table::Country(const Record& club) {
    return club.Get(Fields().Country);
}
Club_ID_Number Base_Club_Table::ID(const Record& club) {
    return club.Get(Fields().ID);
}
QString Base_Club_Table::CName(const Record& club) {
    return club.Get(Fields().Name);
}
QString Base_Club_Table::Address1(const Record& club) {
    return club.Get(Fields().Address1);
}
QString Base_Club_Table::Address2(const Record& club) {
    return club.Get(Fields().Address2);
}
QString Base_Club_Table::City(const Record& club) {
    return club.Get(Fields().City);
}
QString Base_Club_Table::PostalCode(const Record& club) {
    return club.Get(Fields().PostalCode);
}
QString Base_Club_Table::Email(const Record& club) {
    return club.Get(Fields().Email);
}
QString Base_Club_Table::Website(const Record& club) {
    return club.Get(Fields().Website);
}
QString Base_Club_Table::Phone(const Record& club) {
    return club.Get(Fields().Phone);
}
QString Base_Club_Table::Nickname(const Record& club) {
    return club.Get(Fields().Nickname);
}

std::optional<Record> Base_Club_Table::Find(qint64 clubId) const {
    // Club_ID_Number::Contains rejects any ID outside that type's range before the index is
    // touched, which is how 0 is never found.
    if (!Club_ID_Number::Contains(clubId) || !IsOpen())
        return std::nullopt;
    return FindKey(Fields().By_ID, {clubId});
}

QString Base_Club_Table::NameOf(qint64 clubId) const {
    // Checked before Find so 0 gives empty text rather than "0".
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

TClubTable::TClubTable() : Base_Club_Table(Name, Fields(), true) {}

ClubStatus TClubTable::Status(const Record& club) {
    return club.Get(Fields().Status);
}
ImportNumber TClubTable::ImportSet(const Record& club) {
    return club.Get(Fields().ImportSet);
}

namespace {

// The index that sorts the club list by a display field, empty when none does.
QString Club_Sort_Index(const QString& fieldName) {
    // Compares the name with each index's name and returns that index as text; on this list each
    // index name equals its field's name.
    const ClubDictionary& f = TClubTable::Fields();
    for (const Index* index : {&f.By_ID, &f.By_Nickname, &f.By_Name, &f.By_City, &f.By_State, &f.By_Country})
        if (index->Name() == fieldName)
            return *index;
    return {};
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
    // By_Import_Set orders by import set, so its last record holds the highest: a highest of 3
    // gives 4. The sum is formed in qint64 so it cannot wrap before ImportNumber gets it.
    const std::optional<Record> last = LastRecord(Fields().By_Import_Set);
    if (!last)
        return ImportNumber(0);
    return ImportNumber(qint64(ImportSet(*last)) + 1);
}

QString Club_Field_Get_Text(const Record& club, const QString& field) {
    // Checked first, so no field is read from a record with no dictionary.
    if (!club.Dictionary())
        return {};
    // Status is stored as a number and shown as its word.
    if (field == TClubTable::Fields().Name_Of(TClubTable::Fields().Status))
        return Club_Status_Word(TClubTable::Status(club));
    throw Unexpected_Sender_Exception(QStringLiteral("TBaseDataModule.Club_Field_Get_Text"));
}

QString Club_Column_Text(const Record& club, const QString& field) {
    if (!club.Dictionary())
        return {};
    // Status is routed through Club_Field_Get_Text; every other field shows its stored value
    // through QVariant::toString.
    if (field == TClubTable::Fields().Name_Of(TClubTable::Fields().Status))
        return Club_Field_Get_Text(club, field);
    return club.Value(field).toString();
}
