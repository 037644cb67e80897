#include "tournament/data/PlayerTable.h"

#include "tournament/data/StoredValues.h"

namespace {
constexpr qint64 MaxInt = 2147483647;
} // namespace

using namespace PlayerField;

void Base_Player_Dictionary::Add_Fields() {
    LocationDictionaryInfo::Add_Fields();
    Add_Text_Field(Name, 50);
    Add_Text_Field(Email, 254);
    Add_Date_Field(Birth);
    Add_Boolean_Field_With_Default(Deceased, false);
    Add_Short_String_Field_With_Default(Phone, 25);
    Add_Boolean_Field_With_Default(Mobile, false);
    Add_Integer_Field(Club, 0, MaxInt);
    Add_Text_Field(Address1, 50);
    Add_Text_Field(Address2, 50);
    Add_Text_Field(City, 30);
    Add_Short_String_Field(PostalCode, 10);
    Add_Integer_Field(Rating, 0, 3500);
    Add_Integer_Field(StDev, 0, 999);
    Add_Integer_Field(OfficialID, 0, MaxInt);
    Add_Integer_Field_With_Default(USATT_ID, 0, 0, 9999999);
    Add_Integer_Field_With_Default(TTA_ID, 0, 0, 9999999);
    Add_Integer_Field_With_Default(ITTF_ID, 0, 0, 999999);
}

void Base_Player_Dictionary::Add_Player_Index(const QString& name, const QStringList& fields,
                                              bool allowDuplicates, const QVector<bool>& descendingFlags) {
    QVector<bool> localeFlags;
    for (const QString& field : fields)
        localeFlags.append(field == PlayerField::Name);
    Add_Index(name, fields, allowDuplicates, false, localeFlags, descendingFlags);
}

void CompetitorDictionary::Add_Fields() {
    Base_Player_Dictionary::Add_Fields();
    Add_Boolean_Field(NewInfo);
    Add_Integer_Field(UnratedMean, 0, 3500);
    Add_Integer_Field(UnratedStDev, 0, 999);
    Add_Integer_Field(Gender, 0, 1);
}

void PlayerDictionary::Add_Fields() {
    CompetitorDictionary::Add_Fields();
    Add_Currency_Field(AmountPaid);
    Add_Currency_Field(FeeAdjustment);
    Add_Boolean_Field(Autocalc);
    Add_Currency_Field(AmountOwes);
    Add_Integer_Field(MembershipBought, 0, 6);
    Add_Integer_Field(ID, 1, 1998);
    Add_Integer_Field(Status, 0, 5);
    Add_Integer_Field(MatchesPlaying, 0, MaxInt);
    Add_Date_Time_Field(TimeStamp);
    Add_Text_Field(DrawClub, 50);
    Add_Text_Field_With_Default(Short_Draw_Club, 50);
    Add_Boolean_Field(Use_KV_Club);
    Add_Date_Field(Expiration);
    Add_Text_Field(Notes, 200);
}

void PlayerDictionary::Add_Indexes() {
    // The organization IDs allow duplicates: 0 (no ID) is shared by many players.
    Add_Player_Index(Name, {Name}, true);
    Add_Player_Index(ID, {ID}, false);
    Add_Player_Index(OfficialID, {OfficialID}, true);
    Add_Player_Index(USATT_ID, {USATT_ID}, true);
    Add_Player_Index(TTA_ID, {TTA_ID}, true);
    Add_Player_Index(ITTF_ID, {ITTF_ID}, true);
    Add_Player_Index(Rating, {Rating, Name}, true, {true, false});
    Add_Player_Index(MembershipBought, {MembershipBought, Name}, true);
    Add_Player_Index(Status, {Status, Name}, true);
    Add_Player_Index(DrawClub, {DrawClub, Name}, true);
}

Ext_Club_ID_Number Base_Player_Table::Club(const Record& player) {
    return Stored_Ranged<Ext_Club_ID_Number>(player, PlayerField::Club);
}
ExtRatingNumber Base_Player_Table::Rating(const Record& player) {
    return Stored_Ranged<ExtRatingNumber>(player, PlayerField::Rating);
}
Ext_St_Dev_Number Base_Player_Table::StDev(const Record& player) {
    return Stored_Ranged<Ext_St_Dev_Number>(player, PlayerField::StDev);
}
Ext_Official_ID_Number Base_Player_Table::OfficialID(const Record& player) {
    return Stored_Ranged<Ext_Official_ID_Number>(player, PlayerField::OfficialID);
}
Ext_USATT_ID_Number Base_Player_Table::USATT_ID(const Record& player) {
    return Stored_Ranged<Ext_USATT_ID_Number>(player, PlayerField::USATT_ID);
}
Ext_TTA_ID_Number Base_Player_Table::TTA_ID(const Record& player) {
    return Stored_Ranged<Ext_TTA_ID_Number>(player, PlayerField::TTA_ID);
}
Ext_ITTF_Player_ID_Number Base_Player_Table::ITTF_ID(const Record& player) {
    return Stored_Ranged<Ext_ITTF_Player_ID_Number>(player, PlayerField::ITTF_ID);
}

TVantrelPlayerTable::TVantrelPlayerTable()
    : Base_Player_Table(Name, &Make_Dictionary<PlayerDictionary>, false) {}

ExtRatingNumber TVantrelPlayerTable::UnratedMean(const Record& player) {
    return Stored_Ranged<ExtRatingNumber>(player, PlayerField::UnratedMean);
}
Ext_St_Dev_Number TVantrelPlayerTable::UnratedStDev(const Record& player) {
    return Stored_Ranged<Ext_St_Dev_Number>(player, PlayerField::UnratedStDev);
}
PlayerGender TVantrelPlayerTable::Gender(const Record& player) {
    return Stored_Enum<PlayerGender>(player, PlayerField::Gender);
}
USATT_Membership TVantrelPlayerTable::MembershipBought(const Record& player) {
    return Stored_Enum<USATT_Membership>(player, PlayerField::MembershipBought);
}
Sparse_Player_ID_Number TVantrelPlayerTable::ID(const Record& player) {
    return Stored_Ranged<Sparse_Player_ID_Number>(player, PlayerField::ID);
}
PlayerStatus TVantrelPlayerTable::Status(const Record& player) {
    return Stored_Enum<PlayerStatus>(player, PlayerField::Status);
}
Match_Count_Number TVantrelPlayerTable::MatchesPlaying(const Record& player) {
    return Stored_Ranged<Match_Count_Number>(player, PlayerField::MatchesPlaying);
}

void TVantrelPlayerTable::Clear_USATT_Expiration_If_No_USATT_ID() {
    // Read first, then write: the players are not changed under a running read.
    for (Record player : Records(PlayerField::USATT_ID, KeyRange::Exactly({0}))) {
        if (player.Date(PlayerField::Expiration).isNull())
            continue;
        player.SetDate(PlayerField::Expiration, QDate());
        Post(player);
    }
}

void TVantrelPlayerTable::RestructurePlayer(int oldVersion, TBetterDatabase& db) {
    VANTREL_ASSERT(db.InTransaction(),
                   QStringLiteral("Not in transaction in TVantrelPlayerTable.RestructurePlayer"));
    const auto dictionary = Make_Dictionary<PlayerDictionary>();
    db.RestructureTable(Name, *dictionary);
    if (oldVersion <= 32) {
        TVantrelPlayerTable players;
        players.OpenExisting(db);
        players.Clear_USATT_Expiration_If_No_USATT_ID();
    }
    db.WriteStamp(Name, QStringLiteral("Version"), CurrentVersion);
}
