#include "tournament/data/PlayerTable.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Messages.h"
#include "Common/Core/MoneyWords.h"
#include "Common/Core/PlayerWords.h"
#include "tournament/data/ClubTable.h"
#include "tournament/data/MemberTable.h"
#include "tournament/data/StoredValues.h"

#include <cmath>

namespace {
constexpr qint64 MaxInt = 2147483647;
} // namespace

using namespace PlayerField;

void Base_Player_Dictionary::Add_Fields() {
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

namespace {

double Dollars(const Record& record, const QString& field) {
    return record.Currency(field) / 10000.0;
}

void SetDollars(Record& record, const QString& field, double dollars) {
    record.SetCurrency(field, std::llround(dollars * 10000.0));
}

QString Number_Or_Blank(qint64 n) {
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

// ---- Unrated players ----------------------------------------------------------

bool EffectivelyUnrated(int rating, int st_dev, int threshold) {
    return rating == 0 || (threshold != 0 && st_dev != 0 && st_dev >= threshold);
}

ExtRatingNumber EffectiveRating(int rating, int st_dev, int threshold) {
    return EffectivelyUnrated(rating, st_dev, threshold) ? ExtRatingNumber() : ExtRatingNumber(rating);
}

// ---- Base_Player_Table --------------------------------------------------------

QString Base_Player_Table::Sort(const QString& fieldName) const {
    const QString index = Index_For_Sort_Field(fieldName);
    if (index.isEmpty())
        throw Unexpected_Field_Name_Exception(fieldName, Sort_Operation());
    return index;
}

void Base_Player_Table::Sort(const QString& fieldName, Bad_Value_Checking check) {
    const QString index = Index_For_Sort_Field(fieldName);
    if (index.isEmpty()) {
        if (check == Bad_Value_Checking::Check_For_Bad_Value)
            throw Unexpected_Field_Name_Exception(fieldName, Sort_Operation());
        return;
    }
    Select_Index(index);
}

void Base_Player_Table::Select_Index(const QString& indexName, const KeyRange& range) {
    VANTREL_ASSERT(Dictionary().Index_Named(indexName), QStringLiteral("Unknown index ") + indexName +
                                                      QStringLiteral(" for table ") + TableName());
    currentIndex_ = indexName;
    currentRange_ = range;
}

std::optional<Record> Base_Player_Table::First_On(const QString& indexName) {
    Select_Index(indexName);
    return FirstRecord(indexName);
}

std::optional<Record> Base_Player_Table::Last_On(const QString& indexName) {
    Select_Index(indexName);
    return LastRecord(indexName);
}

QString Base_Player_Table::State(const Record& player) {
    return player.Get(The_Dictionary<LocationDictionaryInfo>().State);
}
QString Base_Player_Table::Province(const Record& player) {
    return player.Get(The_Dictionary<LocationDictionaryInfo>().Province);
}
QString Base_Player_Table::Country(const Record& player) {
    return player.Get(The_Dictionary<LocationDictionaryInfo>().Country);
}
QString Base_Player_Table::PName(const Record& player) {
    return player.Text(PlayerField::Name);
}
QString Base_Player_Table::Email(const Record& player) {
    return player.Text(PlayerField::Email);
}
QDate Base_Player_Table::Birth(const Record& player) {
    return player.Date(PlayerField::Birth);
}
bool Base_Player_Table::Deceased(const Record& player) {
    return player.Bool(PlayerField::Deceased);
}
QString Base_Player_Table::Phone(const Record& player) {
    return player.Text(PlayerField::Phone);
}
bool Base_Player_Table::Mobile(const Record& player) {
    return player.Bool(PlayerField::Mobile);
}
QString Base_Player_Table::Address1(const Record& player) {
    return player.Text(PlayerField::Address1);
}
QString Base_Player_Table::Address2(const Record& player) {
    return player.Text(PlayerField::Address2);
}
QString Base_Player_Table::City(const Record& player) {
    return player.Text(PlayerField::City);
}
QString Base_Player_Table::PostalCode(const Record& player) {
    return player.Text(PlayerField::PostalCode);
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

QString Base_Player_Table::Organization_ID_Field(Organization org, const QString& operation) {
    switch (org) {
    case Organization::Korvalis:
        return PlayerField::OfficialID;
    case Organization::USATT:
        return PlayerField::USATT_ID;
    case Organization::TT_Australia:
        return PlayerField::TTA_ID;
    case Organization::ITTF:
        return PlayerField::ITTF_ID;
    }
    throw Unknown_Organization_Exception(operation);
}

Ext_Organization_ID_Number Base_Player_Table::OrganizationID(const Record& player, Organization org) {
    const QString field = Organization_ID_Field(org, QStringLiteral("Base_Player_Table.OrganizationID"));
    return Stored_Ranged<Ext_Organization_ID_Number>(player, field);
}

QString Base_Player_Table::Organization_ID_Word(const Record& player, Organization org) {
    return Number_Or_Blank(OrganizationID(player, org));
}

QString Base_Player_Table::BirthWord(const Record& player) {
    return Local_Date_Word(Birth(player));
}
QString Base_Player_Table::RatingWord(const Record& player) {
    return Number_Or_Blank(Rating(player));
}
QString Base_Player_Table::StDevWord(const Record& player) {
    return Number_Or_Blank(StDev(player));
}
QString Base_Player_Table::Rating_St_Dev_Word(const Record& player) {
    return Rating_Plus_Minus_St_Dev(Rating(player), StDev(player));
}

void Base_Player_Table::Copy_Player_Element(Record& player, const CompetitorElement& element,
                                            const QString& state, const QString& province,
                                            const QString& country) {
    const bool ownLocation = !element.Country.isEmpty();
    player.Set(The_Dictionary<LocationDictionaryInfo>().State, ownLocation ? element.State : state);
    player.Set(The_Dictionary<LocationDictionaryInfo>().Province, ownLocation ? element.Province : province);
    player.Set(The_Dictionary<LocationDictionaryInfo>().Country, ownLocation ? element.Country : country);
    player.SetText(PlayerField::Name, element.Name);
    player.SetText(PlayerField::Email, element.Email);
    player.SetDate(PlayerField::Birth, element.Birth);
    player.SetBool(PlayerField::Deceased, element.Deceased);
    player.SetText(PlayerField::Phone, element.Phone);
    player.SetBool(PlayerField::Mobile, element.Mobile);
    player.SetInt(PlayerField::Club, element.Club);
    player.SetText(PlayerField::Address1, element.Address1);
    player.SetText(PlayerField::Address2, element.Address2);
    player.SetText(PlayerField::City, element.City);
    player.SetText(PlayerField::PostalCode, element.PostalCode);
    player.SetInt(PlayerField::Rating, element.Rating);
    player.SetInt(PlayerField::StDev, element.StDev);
    player.SetInt(PlayerField::OfficialID, element.OfficialID);
    player.SetInt(PlayerField::USATT_ID, element.USATT_ID);
    player.SetInt(PlayerField::TTA_ID, element.TTA_ID);
    player.SetInt(PlayerField::ITTF_ID, element.ITTF_ID);
}

// ---- CompetitorTable ----------------------------------------------------------

bool CompetitorTable::NewInfo(const Record& player) {
    return player.Bool(PlayerField::NewInfo);
}
ExtRatingNumber CompetitorTable::UnratedMean(const Record& player) {
    return Stored_Ranged<ExtRatingNumber>(player, PlayerField::UnratedMean);
}
Ext_St_Dev_Number CompetitorTable::UnratedStDev(const Record& player) {
    return Stored_Ranged<Ext_St_Dev_Number>(player, PlayerField::UnratedStDev);
}
PlayerGender CompetitorTable::Gender(const Record& player) {
    return Stored_Enum<PlayerGender>(player, PlayerField::Gender);
}

QString CompetitorTable::Unrated_Mean_Word(const Record& player) {
    return Number_Or_Blank(UnratedMean(player));
}
QString CompetitorTable::Unrated_St_Dev_Word(const Record& player) {
    return Number_Or_Blank(UnratedStDev(player));
}
QString CompetitorTable::Unrated_Prior_Word(const Record& player) {
    return Rating_Plus_Minus_St_Dev(UnratedMean(player), UnratedStDev(player));
}

void CompetitorTable::Copy_Competitor_Element(Record& player, const CompetitorElement& element,
                                              const QString& state, const QString& province,
                                              const QString& country) {
    Copy_Player_Element(player, element, state, province, country);
    player.SetBool(PlayerField::NewInfo, element.NewInfo);
    player.SetInt(PlayerField::UnratedMean, element.UnratedMean);
    player.SetInt(PlayerField::UnratedStDev, element.UnratedStDev);
    player.SetInt(PlayerField::Gender, Ordinal(From_Index<PlayerGender>(Ordinal(element.Gender))));
}

// ---- TVantrelPlayerTable: properties --------------------------------------------

TVantrelPlayerTable::TVantrelPlayerTable()
    : CompetitorTable(Name, &Make_Dictionary<PlayerDictionary>, false) {}

double TVantrelPlayerTable::AmountPaid(const Record& player) {
    return Dollars(player, PlayerField::AmountPaid);
}
double TVantrelPlayerTable::FeeAdjustment(const Record& player) {
    return Dollars(player, PlayerField::FeeAdjustment);
}
bool TVantrelPlayerTable::Autocalc(const Record& player) {
    return player.Bool(PlayerField::Autocalc);
}
double TVantrelPlayerTable::AmountOwes(const Record& player) {
    return Dollars(player, PlayerField::AmountOwes);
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
QDateTime TVantrelPlayerTable::TimeStamp(const Record& player) {
    return player.DateTime(PlayerField::TimeStamp);
}
QString TVantrelPlayerTable::DrawClub(const Record& player) {
    return player.Text(PlayerField::DrawClub);
}
QString TVantrelPlayerTable::Short_Draw_Club(const Record& player) {
    return player.Text(PlayerField::Short_Draw_Club);
}
bool TVantrelPlayerTable::Use_KV_Club(const Record& player) {
    return player.Bool(PlayerField::Use_KV_Club);
}
QDate TVantrelPlayerTable::Expiration(const Record& player) {
    return player.Date(PlayerField::Expiration);
}
QString TVantrelPlayerTable::Notes(const Record& player) {
    return player.Text(PlayerField::Notes);
}

void TVantrelPlayerTable::SetAmountPaid(Record& player, double dollars) {
    SetDollars(player, PlayerField::AmountPaid, dollars);
}
void TVantrelPlayerTable::SetFeeAdjustment(Record& player, double dollars) {
    SetDollars(player, PlayerField::FeeAdjustment, dollars);
}
void TVantrelPlayerTable::SetAmountOwes(Record& player, double dollars) {
    SetDollars(player, PlayerField::AmountOwes, dollars);
}
void TVantrelPlayerTable::SetMembershipBought(Record& player, USATT_Membership membership) {
    player.SetInt(PlayerField::MembershipBought, Ordinal(From_Index<USATT_Membership>(Ordinal(membership))));
}
void TVantrelPlayerTable::SetID(Record& player, Sparse_Player_ID_Number id) {
    player.SetInt(PlayerField::ID, id);
}
void TVantrelPlayerTable::SetMatchesPlaying(Record& player, Match_Count_Number count) {
    player.SetInt(PlayerField::MatchesPlaying, count);
}

// ---- TVantrelPlayerTable: indexes and finds ------------------------------------

QString TVantrelPlayerTable::Index_For_Sort_Field(const QString& fieldName) const {
    namespace F = PlayerField;
    static const QStringList indexed{F::Name,    F::ID,     F::OfficialID,       F::USATT_ID, F::TTA_ID,
                                     F::ITTF_ID, F::Rating, F::MembershipBought, F::Status,   F::DrawClub};
    return indexed.contains(fieldName) ? fieldName : QString();
}

bool TVantrelPlayerTable::Find_Makes_Sense_For_Index() const {
    return CurrentIndex() != PlayerField::MembershipBought && CurrentIndex() != PlayerField::Status;
}

std::optional<Record> TVantrelPlayerTable::FirstName() {
    return First_On(PlayerField::Name);
}
std::optional<Record> TVantrelPlayerTable::FirstID() {
    return First_On(PlayerField::ID);
}
std::optional<Record> TVantrelPlayerTable::LastID() {
    return Last_On(PlayerField::ID);
}
std::optional<Record> TVantrelPlayerTable::FirstRating() {
    return First_On(PlayerField::Rating);
}

bool TVantrelPlayerTable::Find_By_ID(qint64 id, Record& player) const {
    if (!Sparse_Player_ID_Number::Contains(id))
        return false;
    std::optional<Record> found = FindKey(PlayerField::ID, {id});
    if (!found)
        return false;
    player = *found;
    return true;
}

Record TVantrelPlayerTable::Find_By_ID(qint64 id) const {
    Record player;
    VANTREL_ASSERT(Find_By_ID(id, player), QStringLiteral("TVantrelPlayerTable.Find_By_ID failed"));
    return player;
}

bool TVantrelPlayerTable::ID_Exists(qint64 id) const {
    Record player;
    return Find_By_ID(id, player);
}

bool TVantrelPlayerTable::Find_Unused_ID(Ext_Player_Tournament_ID_Number& newId) const {
    const std::optional<Record> last = LastRecord(PlayerField::ID);
    if (!last) {
        newId = Ext_Player_Tournament_ID_Number(1);
        return true;
    }
    const int largest = ID(*last);
    if (largest < Player_Tournament_ID_Number::Last) {
        newId = Ext_Player_Tournament_ID_Number(largest + 1);
        return true;
    }
    // The top of the range is reached: the lowest gap from 1 upward.
    qint64 candidate = Player_Tournament_ID_Number::First;
    const KeyRange range{QVariantList{qint64(Player_Tournament_ID_Number::First)},
                         QVariantList{qint64(Player_Tournament_ID_Number::Last)}};
    ForEach(PlayerField::ID, range, [&](const Record& player) {
        if (ID(player) != candidate)
            return false;
        ++candidate;
        return true;
    });
    if (candidate > Player_Tournament_ID_Number::Last)
        return false;
    newId = Ext_Player_Tournament_ID_Number(candidate);
    return true;
}

Player_Tournament_ID_Number TVantrelPlayerTable::Find_Unused_ID() const {
    Ext_Player_Tournament_ID_Number id;
    VANTREL_ASSERT(Find_Unused_ID(id), QStringLiteral("TVantrelPlayerTable.Find_Unused_ID failed"));
    return Player_Tournament_ID_Number(id);
}

bool TVantrelPlayerTable::Organization_ID_Exists(Organization org, qint64 id) const {
    const QString index =
        Organization_ID_Field(org, QStringLiteral("TVantrelPlayerTable.Organization_ID_Exists"));
    return FindKey(index, {id}).has_value();
}

bool TVantrelPlayerTable::Official_ID_Exists(qint64 id) const {
    return Organization_ID_Exists(Organization::Korvalis, id);
}

// ---- TVantrelPlayerTable: new players --------------------------------------------

Record TVantrelPlayerTable::InitializeRecord(const QString& state, const QString& province,
                                             const PlayerElement& element, Player_Tournament_ID_Number id,
                                             const QString& country, const QDateTime& now) const {
    Record player = NewRecord();
    Copy_Competitor_Element(player, element, state, province, country);
    SetID(player, Sparse_Player_ID_Number(id));
    SetAmountPaid(player, element.AmountPaid);
    SetFeeAdjustment(player, element.FeeAdjustment);
    player.SetBool(PlayerField::Autocalc, element.Autocalc);
    SetAmountOwes(player, element.AmountOwes);
    SetMembershipBought(player, element.MembershipBought);
    player.SetInt(PlayerField::Status, Ordinal(From_Index<PlayerStatus>(Ordinal(element.Status))));
    player.SetInt(PlayerField::MatchesPlaying, 0);
    player.SetDateTime(PlayerField::TimeStamp, now);
    player.SetText(PlayerField::DrawClub, element.DrawClub);
    player.SetText(PlayerField::Short_Draw_Club, element.Short_Draw_Club);
    player.SetBool(PlayerField::Use_KV_Club, element.Use_KV_Club);
    player.SetDate(PlayerField::Expiration, element.Expiration);
    player.SetText(PlayerField::Notes, element.Notes);
    return player;
}

std::optional<Record> TVantrelPlayerTable::AddNew(const QString& state, const QString& province,
                                                  const QString& country, bool& ok,
                                                  const QDateTime& now) const {
    Ext_Player_Tournament_ID_Number id;
    if (!Find_Unused_ID(id)) {
        HandleError(QStringLiteral("You already have the maximum number of players"), ok);
        return std::nullopt;
    }
    return InitializeRecord(state, province, PlayerElement(), Player_Tournament_ID_Number(id), country, now);
}

Record TVantrelPlayerTable::Find_Partner_Of(qint64 playerId, SquadNumber squadId,
                                            const TMemberTable& members) const {
    for (const Record& member : members.Records(MemberField::SquadID, KeyRange::Exactly({qint64(squadId)}))) {
        const qint64 partner = TMemberTable::PlayerID(member);
        if (partner != playerId)
            return Find_By_ID(partner);
    }
    VANTREL_FAIL(QStringLiteral("TVantrelPlayerTable.Find_Partner_Of failed"));
}

// ---- TVantrelPlayerTable: words and report IDs ------------------------------------

QString TVantrelPlayerTable::ID_Word(const Record& player) {
    return Player_ID_Word(ID(player), 0);
}

QString TVantrelPlayerTable::Name_And_ID(const Record& player) {
    QString name = PName(player);
    const qsizetype comma = name.indexOf(u',');
    if (comma >= 0 && comma < name.size() - 1)
        name += u',';
    return name + u' ' + ID_Word(player);
}

QString TVantrelPlayerTable::Name_And_ID(qint64 playerId) const {
    return Name_And_ID(Find_By_ID(playerId));
}

Report_ID_Number TVantrelPlayerTable::ReportID(const Record& player) {
    const qint64 official = OfficialID(player);
    return Report_ID_Number(official != 0 ? official : -qint64(ID(player)));
}

Report_ID_Number TVantrelPlayerTable::ReportID(qint64 playerId) const {
    return ReportID(Find_By_ID(playerId));
}

USATT_Report_ID_Number TVantrelPlayerTable::USATT_Report_ID(const Record& player) {
    const qint64 usatt = USATT_ID(player);
    return USATT_Report_ID_Number(usatt != 0 ? usatt : -qint64(ID(player)));
}

USATT_Report_ID_Number TVantrelPlayerTable::USATT_Report_ID(qint64 playerId) const {
    return USATT_Report_ID(Find_By_ID(playerId));
}

bool TVantrelPlayerTable::Nonofficial_Report_ID_Exists(qint64 reportId) const {
    Record player;
    return reportId < 0 && Find_By_ID(-reportId, player) && OfficialID(player) == 0;
}

Record TVantrelPlayerTable::Find_Nonofficial_Report_ID(qint64 reportId) const {
    VANTREL_ASSERT(Nonofficial_Report_ID_Exists(reportId),
                   QStringLiteral("TVantrelPlayerTable.Find_Nonofficial_Report_ID failed"));
    return Find_By_ID(-reportId);
}

QString TVantrelPlayerTable::StatusWord(const Record& player) {
    return Player_Status_Word(Status(player));
}

QString TVantrelPlayerTable::Not_Ready_Status_Word(const Record& player) {
    return Player_Not_Ready_Status_Word(Status(player));
}

void TVantrelPlayerTable::Set_Status_And_Time_Stamp(Record& player, PlayerStatus status,
                                                    const QDateTime& now) {
    const PlayerStatus checked = From_Index<PlayerStatus>(Ordinal(status));
    if (Status(player) == checked)
        return;
    player.SetInt(PlayerField::Status, Ordinal(checked));
    player.SetDateTime(PlayerField::TimeStamp, now);
}

bool TVantrelPlayerTable::Playing(const Record& player) {
    return MatchesPlaying(player) != 0;
}

QString TVantrelPlayerTable::MobilePhone(const Record& player) {
    return Mobile(player) ? Phone(player) : QString();
}

QString TVantrelPlayerTable::Membership_Bought_Word(const Record& player) {
    const USATT_Membership membership = MembershipBought(player);
    return membership == USATT_Membership::NoMembership ? QString() : USATT_Membership_Word(membership);
}

QString TVantrelPlayerTable::ExpirationWord(const Record& player) {
    return Local_Expiration_Word(Expiration(player));
}

QString TVantrelPlayerTable::Never_Blank_Rating_St_Dev_Word(const Record& player) {
    return Never_Blank_Rating_Plus_Minus_St_Dev(Rating(player), StDev(player));
}

ExtRatingNumber TVantrelPlayerTable::EffectiveRating(const Record& player, int threshold) {
    return ::EffectiveRating(Rating(player), StDev(player), threshold);
}

// ---- TVantrelPlayerTable: the whole table --------------------------------------------

bool TVantrelPlayerTable::Any_Playing_Not_Here() const {
    bool found = false;
    ForEach(PlayerField::Status, {}, [&](const Record& player) {
        found = Playing(player) && Status(player) != PlayerStatus::HereNow;
        return !found;
    });
    return found;
}

void TVantrelPlayerTable::Set_Status_Range(PlayerStatus status) {
    const qint64 ordinal = Ordinal(From_Index<PlayerStatus>(Ordinal(status)));
    Select_Index(PlayerField::Status, KeyRange::Exactly({ordinal}));
}

void TVantrelPlayerTable::Move_Player_IDs(Transaction& transaction) {
    // Read first, then write: the players are not changed under a running read.
    for (Record player : Records(PlayerField::ID)) {
        const Player_Tournament_ID_Number id(ID(player));
        SetID(player, Sparse_Player_ID_Number(id + qint64(Player_Tournament_ID_Number::Last)));
        Post(transaction, player);
    }
}

void TVantrelPlayerTable::Make_Player_IDs_Alphabetical(Transaction& transaction,
                                                       Player_ID_Translation_List& translation) {
    qint64 next = Player_Tournament_ID_Number::First;
    for (Record player : Records(PlayerField::Name)) {
        const Free_Player_ID_Number moved(ID(player));
        const Player_Tournament_ID_Number id(next++);
        translation[moved] = id;
        SetID(player, Sparse_Player_ID_Number(id));
        Post(transaction, player);
    }
}

void TVantrelPlayerTable::Clear_USATT_Expiration_If_No_USATT_ID(Transaction& transaction) {
    // Read first, then write: the players are not changed under a running read.
    for (Record player : Records(PlayerField::USATT_ID, KeyRange::Exactly({0}))) {
        if (player.Date(PlayerField::Expiration).isNull())
            continue;
        player.SetDate(PlayerField::Expiration, QDate());
        Post(transaction, player);
    }
}

void TVantrelPlayerTable::RestructurePlayer(Transaction& transaction, int oldVersion, TBetterDatabase& db) {
    const auto dictionary = Make_Dictionary<PlayerDictionary>();
    db.RestructureTable(transaction, Name, *dictionary);
    if (oldVersion <= 32) {
        TVantrelPlayerTable players;
        players.OpenExisting(db);
        players.Clear_USATT_Expiration_If_No_USATT_ID(transaction);
    }
    db.WriteStamp(transaction, Name, QStringLiteral("Version"), CurrentVersion);
}

// ---- Display texts of the player list -------------------------------------------------

std::optional<QString> Base_Player_Field_Text(const Record& player, const QString& field, const TClubTable& clubs) {
    using T = Base_Player_Table;
    if (field == PlayerField::Club)
        return clubs.NicknameOf(T::Club(player));
    if (field == PlayerField::Birth)
        return T::BirthWord(player);
    if (field == PlayerField::Rating)
        return T::RatingWord(player);
    if (field == PlayerField::StDev)
        return T::StDevWord(player);
    if (field == PlayerField::OfficialID)
        return T::Organization_ID_Word(player, Organization::Korvalis);
    if (field == PlayerField::USATT_ID)
        return T::Organization_ID_Word(player, Organization::USATT);
    if (field == PlayerField::TTA_ID)
        return T::Organization_ID_Word(player, Organization::TT_Australia);
    if (field == PlayerField::ITTF_ID)
        return T::Organization_ID_Word(player, Organization::ITTF);
    return std::nullopt;
}

QString Player_Field_Get_Text(const Record& player, const QString& field, const TClubTable& clubs) {
    if (!player.Dictionary())
        return {};
    if (const std::optional<QString> text = Base_Player_Field_Text(player, field, clubs))
        return *text;
    using T = TVantrelPlayerTable;
    if (field == PlayerField::Expiration)
        return T::ExpirationWord(player);
    if (field == PlayerField::AmountPaid)
        return Local_Money_Word(T::AmountPaid(player));
    if (field == PlayerField::FeeAdjustment)
        return Local_Money_Word(T::FeeAdjustment(player));
    if (field == PlayerField::MembershipBought)
        return T::Membership_Bought_Word(player);
    if (field == PlayerField::Status)
        return T::StatusWord(player);
    if (field == PlayerField::UnratedMean)
        return T::Unrated_Mean_Word(player);
    if (field == PlayerField::UnratedStDev)
        return T::Unrated_St_Dev_Word(player);
    if (field == PlayerField::Gender)
        return Player_Gender_Word(T::Gender(player));
    throw Unexpected_Sender_Exception(QStringLiteral("TBaseDataModule.Player_Field_Get_Text"));
}

QString Player_Field_Caption(const QString& field) {
    if (field == PlayerField::StDev)
        return QStringLiteral("St. Dev.");
    if (field == PlayerField::OfficialID)
        return QStringLiteral("K.V. ID");
    if (field == PlayerField::AmountPaid)
        return QStringLiteral("Paid");
    if (field == PlayerField::FeeAdjustment)
        return QStringLiteral("Adjustment");
    if (field == PlayerField::UnratedStDev)
        return QStringLiteral("Unrated St. Dev.");
    if (field == PlayerField::Gender)
        return QStringLiteral("Sex");
    return field;
}
