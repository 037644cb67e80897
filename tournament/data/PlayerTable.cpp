/*
 * Implements the player tables: typed readers and writers over records, the index and range a
 * browser shows, ID lookup and allocation, report IDs, renumbering and upgrade steps run in a
 * caller's transaction, and the texts of player list columns. Base_Player_Table keeps the current
 * index and range. Sort and the First/Last finds change them through Select_Index, with the
 * subclass mapping display fields to indexes. The readers are static and need only a record, while
 * finds and renumbering go through the table's indexes. Renumbering calls Move_Player_IDs before
 * Make_Player_IDs_Alphabetical, so that new IDs never meet old ones under the unique "ID" index.
 */
#include "tournament/data/PlayerTable.h"
#include "tournament/data/Upgrades.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/MoneyWords.h"
#include "Common/Core/PlayerWords.h"
#include "tournament/data/ClubTable.h"
#include "tournament/data/MemberTable.h"

namespace {

// Zero shows as empty text, so an unset rating or a missing organization ID reads as blank. Any
// other value, negative ones too, shows as its digits.
QString Number_Or_Blank(qint64 n) {
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

// ---- Base_Player_Table --------------------------------------------------------

QString Base_Player_Table::Sort(const QString& fieldName) const {
    // The const form only reports the index name. It leaves the current index and range untouched.
    const QString index = Index_For_Sort_Field(fieldName);
    if (index.isEmpty())
        throw Unexpected_Field_Name_Exception(fieldName, Sort_Operation());
    return index;
}

// Under Ignore_Bad_Value an unknown field leaves index and range as they were. A known field
// selects its index with the default, empty range, which drops any range set before.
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
    // Checked against the dictionary before it is kept, because Current_Records and
    // Current_Record_Count later read through whatever name is stored here.
    VANTREL_ASSERT(Dictionary().Index_Named(indexName), QStringLiteral("Unknown index ") + indexName +
                                                      QStringLiteral(" for table ") + TableName());
    currentIndex_ = indexName;
    currentRange_ = range;
}

// Changes the browser's current index and clears its range as a side effect. The record itself
// comes straight from the index, not from the range.
std::optional<Record> Base_Player_Table::First_On(const QString& indexName) {
    Select_Index(indexName);
    return FirstRecord(indexName);
}

std::optional<Record> Base_Player_Table::Last_On(const QString& indexName) {
    Select_Index(indexName);
    return LastRecord(indexName);
}

// These static readers take only a record, so they work on a record of either list without a table
// object. Each reads through the field objects of the shared dictionary.
QString Base_Player_Table::State(const Record& player) {
    return player.Get(Fields().State);
}
QString Base_Player_Table::Province(const Record& player) {
    return player.Get(Fields().Province);
}
QString Base_Player_Table::Country(const Record& player) {
    return player.Get(Fields().Country);
}
QString Base_Player_Table::PName(const Record& player) {
    return player.Get(Fields().Name);
}
QString Base_Player_Table::Email(const Record& player) {
    return player.Get(Fields().Email);
}
QDate Base_Player_Table::Birth(const Record& player) {
    return player.Get(Fields().Birth);
}
bool Base_Player_Table::Deceased(const Record& player) {
    return player.Get(Fields().Deceased);
}
QString Base_Player_Table::Phone(const Record& player) {
    return player.Get(Fields().Phone);
}
bool Base_Player_Table::Mobile(const Record& player) {
    return player.Get(Fields().Mobile);
}
QString Base_Player_Table::Address1(const Record& player) {
    return player.Get(Fields().Address1);
}
QString Base_Player_Table::Address2(const Record& player) {
    return player.Get(Fields().Address2);
}
QString Base_Player_Table::City(const Record& player) {
    return player.Get(Fields().City);
}
QString Base_Player_Table::PostalCode(const Record& player) {
    return player.Get(Fields().PostalCode);
}

Ext_Club_ID_Number Base_Player_Table::Club(const Record& player) {
    return player.Get(Fields().Club);
}
ExtRatingNumber Base_Player_Table::Rating(const Record& player) {
    return player.Get(Fields().Rating);
}
Ext_St_Dev_Number Base_Player_Table::StDev(const Record& player) {
    return player.Get(Fields().StDev);
}
Ext_Official_ID_Number Base_Player_Table::OfficialID(const Record& player) {
    return player.Get(Fields().OfficialID);
}
Ext_USATT_ID_Number Base_Player_Table::USATT_ID(const Record& player) {
    return player.Get(Fields().USATT_ID);
}
Ext_TTA_ID_Number Base_Player_Table::TTA_ID(const Record& player) {
    return player.Get(Fields().TTA_ID);
}
Ext_ITTF_Player_ID_Number Base_Player_Table::ITTF_ID(const Record& player) {
    return player.Get(Fields().ITTF_ID);
}

// Korvalis, TT Australia and ITTF take their index from the dictionary. USATT uses only the shared
// name, because each list defines its own "USATT ID" index. A value outside the four cases falls
// out of the switch to the throw.
QString Base_Player_Table::Organization_ID_Index(Organization org, const QString& operation) {
    switch (org) {
    case Organization::Korvalis:
        return Fields().By_Official_ID;
    case Organization::USATT:
        return Base_Player_Dictionary::USATT_ID_Index;
    case Organization::TT_Australia:
        return Fields().By_TTA_ID;
    case Organization::ITTF:
        return Fields().By_ITTF_ID;
    }
    throw Unknown_Organization_Exception(operation);
}

// Widens each organization's own ID type to the common Ext_Organization_ID_Number. A value outside
// the four cases reaches the throw naming this function.
Ext_Organization_ID_Number Base_Player_Table::OrganizationID(const Record& player, Organization org) {
    switch (org) {
    case Organization::Korvalis:
        return Ext_Organization_ID_Number(OfficialID(player));
    case Organization::USATT:
        return Ext_Organization_ID_Number(USATT_ID(player));
    case Organization::TT_Australia:
        return Ext_Organization_ID_Number(TTA_ID(player));
    case Organization::ITTF:
        return Ext_Organization_ID_Number(ITTF_ID(player));
    }
    throw Unknown_Organization_Exception(QStringLiteral("Base_Player_Table.OrganizationID"));
}

// A USATT ID of 0 gives empty text, and 71234 gives "71234".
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
    // A non-empty Country means the element carries its own location, and then all three location
    // fields come from it, even an empty State or Province. Otherwise all three come from the
    // arguments, so state, province and country are never mixed between the element and the
    // tournament.
    const bool ownLocation = !element.Country.isEmpty();
    player.Set(Fields().State, ownLocation ? element.State : state);
    player.Set(Fields().Province, ownLocation ? element.Province : province);
    player.Set(Fields().Country, ownLocation ? element.Country : country);
    player.Set(Fields().Name, element.Name);
    player.Set(Fields().Email, element.Email);
    player.Set(Fields().Birth, element.Birth);
    player.Set(Fields().Deceased, element.Deceased);
    player.Set(Fields().Phone, element.Phone);
    player.Set(Fields().Mobile, element.Mobile);
    player.Set(Fields().Club, element.Club);
    player.Set(Fields().Address1, element.Address1);
    player.Set(Fields().Address2, element.Address2);
    player.Set(Fields().City, element.City);
    player.Set(Fields().PostalCode, element.PostalCode);
    player.Set(Fields().Rating, element.Rating);
    player.Set(Fields().StDev, element.StDev);
    player.Set(Fields().OfficialID, element.OfficialID);
    player.Set(Fields().USATT_ID, element.USATT_ID);
    player.Set(Fields().TTA_ID, element.TTA_ID);
    player.Set(Fields().ITTF_ID, element.ITTF_ID);
}

// ---- CompetitorTable ----------------------------------------------------------

bool CompetitorTable::NewInfo(const Record& player) {
    return player.Get(Fields().NewInfo);
}
ExtRatingNumber CompetitorTable::UnratedMean(const Record& player) {
    return player.Get(Fields().UnratedMean);
}
Ext_St_Dev_Number CompetitorTable::UnratedStDev(const Record& player) {
    return player.Get(Fields().UnratedStDev);
}
PlayerGender CompetitorTable::Gender(const Record& player) {
    return player.Get(Fields().Gender);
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
    // The base copy leaves new information, the unrated prior and gender untouched, so they are
    // set here after it.
    Copy_Player_Element(player, element, state, province, country);
    player.Set(Fields().NewInfo, element.NewInfo);
    player.Set(Fields().UnratedMean, element.UnratedMean);
    player.Set(Fields().UnratedStDev, element.UnratedStDev);
    // Gender goes through its ordinal and From_Index before it is stored, as membership and status
    // do in their setters.
    player.Set(Fields().Gender, From_Index<PlayerGender>(Ordinal(element.Gender)));
}

// ---- TVantrelPlayerTable: properties --------------------------------------------

TVantrelPlayerTable::TVantrelPlayerTable()
    : CompetitorTable(Name, Fields(), false) {}

Money TVantrelPlayerTable::AmountPaid(const Record& player) {
    return player.Get(Fields().AmountPaid);
}
Money TVantrelPlayerTable::FeeAdjustment(const Record& player) {
    return player.Get(Fields().FeeAdjustment);
}
bool TVantrelPlayerTable::Autocalc(const Record& player) {
    return player.Get(Fields().Autocalc);
}
Money TVantrelPlayerTable::AmountOwes(const Record& player) {
    return player.Get(Fields().AmountOwes);
}
USATT_Membership TVantrelPlayerTable::MembershipBought(const Record& player) {
    return player.Get(Fields().MembershipBought);
}
Sparse_Player_ID_Number TVantrelPlayerTable::ID(const Record& player) {
    return player.Get(Fields().ID);
}
PlayerStatus TVantrelPlayerTable::Status(const Record& player) {
    return player.Get(Fields().Status);
}
Match_Count_Number TVantrelPlayerTable::MatchesPlaying(const Record& player) {
    return player.Get(Fields().MatchesPlaying);
}
QDateTime TVantrelPlayerTable::TimeStamp(const Record& player) {
    return player.Get(Fields().TimeStamp);
}
QString TVantrelPlayerTable::DrawClub(const Record& player) {
    return player.Get(Fields().DrawClub);
}
QString TVantrelPlayerTable::Short_Draw_Club(const Record& player) {
    return player.Get(Fields().Short_Draw_Club);
}
bool TVantrelPlayerTable::Use_KV_Club(const Record& player) {
    return player.Get(Fields().Use_KV_Club);
}
QDate TVantrelPlayerTable::Expiration(const Record& player) {
    return player.Get(Fields().Expiration);
}
QString TVantrelPlayerTable::Notes(const Record& player) {
    return player.Get(Fields().Notes);
}

void TVantrelPlayerTable::SetAmountPaid(Record& player, Money amount) {
    player.Set(Fields().AmountPaid, amount);
}
void TVantrelPlayerTable::SetFeeAdjustment(Record& player, Money amount) {
    player.Set(Fields().FeeAdjustment, amount);
}
void TVantrelPlayerTable::SetAmountOwes(Record& player, Money amount) {
    player.Set(Fields().AmountOwes, amount);
}
void TVantrelPlayerTable::SetMembershipBought(Record& player, USATT_Membership membership) {
    // Same ordinal round trip as gender before storing.
    player.Set(Fields().MembershipBought, From_Index<USATT_Membership>(Ordinal(membership)));
}
void TVantrelPlayerTable::SetID(Record& player, Sparse_Player_ID_Number id) {
    player.Set(Fields().ID, id);
}
void TVantrelPlayerTable::SetMatchesPlaying(Record& player, Match_Count_Number count) {
    player.Set(Fields().MatchesPlaying, count);
}

// ---- TVantrelPlayerTable: indexes and finds ------------------------------------

QString TVantrelPlayerTable::Index_For_Sort_Field(const QString& fieldName) const {
    // A display field sorts only when an index bears exactly its name. The ten indexes listed here
    // qualify. Any other name gives empty text, which Sort turns into an exception or a no-op.
    const PlayerDictionary& f = Fields();
    for (const QString* index : {&f.By_Name.Name(), &f.By_ID.Name(), &f.By_Official_ID.Name(), &f.By_USATT_ID.Name(),
                                 &f.By_TTA_ID.Name(), &f.By_ITTF_ID.Name(), &f.By_Rating.Name(),
                                 &f.By_Membership_Bought.Name(), &f.By_Status.Name(), &f.By_Draw_Club.Name()})
        if (*index == fieldName)
            return *index;
    return {};
}

bool TVantrelPlayerTable::Find_Makes_Sense_For_Index() const {
    return CurrentIndex() != Fields().By_Membership_Bought.Name() && CurrentIndex() != Fields().By_Status.Name();
}

std::optional<Record> TVantrelPlayerTable::FirstName() {
    return First_On(Fields().By_Name);
}
std::optional<Record> TVantrelPlayerTable::FirstID() {
    return First_On(Fields().By_ID);
}
std::optional<Record> TVantrelPlayerTable::LastID() {
    return Last_On(Fields().By_ID);
}
std::optional<Record> TVantrelPlayerTable::FirstRating() {
    return First_On(Fields().By_Rating);
}

bool TVantrelPlayerTable::Find_By_ID(qint64 id, Record& player) const {
    // An id the sparse ID type does not contain returns false without reading the index. On every
    // false return, player is left as the caller passed it.
    if (!Sparse_Player_ID_Number::Contains(id))
        return false;
    std::optional<Record> found = FindKey(Fields().By_ID, {id});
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

// An empty table gives 1, and a largest ID of 57 gives 58. A largest ID of Last or above,
// including moved IDs during renumbering, takes the gap scan below. That scan's range covers only
// First .. Last, so moved IDs are never visited.
bool TVantrelPlayerTable::Find_Unused_ID(Ext_Player_Tournament_ID_Number& newId) const {
    const std::optional<Record> last = LastRecord(Fields().By_ID);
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
    // Walks the IDs in ascending order while they match the running candidate, and ends at the
    // first gap by returning false. IDs 1, 2, 4, … give 3. When First .. Last are all present,
    // candidate ends one past Last and the call fails.
    ForEach(Fields().By_ID, range, [&](const Record& player) {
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

// The id is looked up as given, 0 included. Because 0 marks a missing ID and the index allows
// duplicates, 0 is found whenever any player lacks that organization's ID.
bool TVantrelPlayerTable::Organization_ID_Exists(Organization org, qint64 id) const {
    const QString index =
        Organization_ID_Index(org, QStringLiteral("TVantrelPlayerTable.Organization_ID_Exists"));
    return FindKey(index, {id}).has_value();
}

bool TVantrelPlayerTable::Official_ID_Exists(qint64 id) const {
    return Organization_ID_Exists(Organization::Korvalis, id);
}

// ---- TVantrelPlayerTable: new players --------------------------------------------

Record TVantrelPlayerTable::InitializeRecord(const QString& state, const QString& province,
                                             const PlayerElement& element, Player_Tournament_ID_Number id,
                                             const QString& country, const QDateTime& now) const {
    // The competitor fields are copied first so the location rule applies, then the tournament
    // fields. MatchesPlaying always starts at 0, since the element has no such field. The record
    // is built but not posted; storing it is the caller's step.
    Record player = NewRecord();
    Copy_Competitor_Element(player, element, state, province, country);
    SetID(player, Sparse_Player_ID_Number(id));
    SetAmountPaid(player, element.AmountPaid);
    SetFeeAdjustment(player, element.FeeAdjustment);
    player.Set(Fields().Autocalc, element.Autocalc);
    SetAmountOwes(player, element.AmountOwes);
    SetMembershipBought(player, element.MembershipBought);
    // Status takes the same ordinal round trip as membership before it is stored.
    player.Set(Fields().Status, From_Index<PlayerStatus>(Ordinal(element.Status)));
    player.Set(Fields().MatchesPlaying, Match_Count_Number(0));
    player.Set(Fields().TimeStamp, now);
    player.Set(Fields().DrawClub, element.DrawClub);
    player.Set(Fields().Short_Draw_Club, element.Short_Draw_Club);
    player.Set(Fields().Use_KV_Club, element.Use_KV_Club);
    player.Set(Fields().Expiration, element.Expiration);
    player.Set(Fields().Notes, element.Notes);
    return player;
}

std::optional<Record> TVantrelPlayerTable::AddNew(const QString& state, const QString& province,
                                                  const QString& country, QString& error,
                                                  const QDateTime& now) const {
    // error is cleared first, so a caller can test it for emptiness after a successful call too.
    error.clear();
    Ext_Player_Tournament_ID_Number id;
    if (!Find_Unused_ID(id)) {
        error = Maximum_Players_Message;
        return std::nullopt;
    }
    // The default element decides the new player's money, membership and status. Its Country is
    // empty, so the location comes wholly from the state, province and country passed in.
    return InitializeRecord(state, province, PlayerElement(), Player_Tournament_ID_Number(id), country, now);
}

Record TVantrelPlayerTable::Find_Partner_Of(qint64 playerId, SquadNumber squadId,
                                            const TMemberTable& members) const {
    // Walks the squad's members and returns the first whose player ID differs from playerId, which
    // in a two-member squad is the partner. A squad holding only playerId, or no members, reaches
    // VANTREL_FAIL.
    for (const Record& member : members.Records(TMemberTable::Fields().By_Squad, TMemberTable::Squad_ID_Range(squadId))) {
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
    // A comma counts only when something follows it. "Lee, Ann" becomes "Lee, Ann, (12)", while
    // "Lee," with a trailing comma gets no second comma.
    const qsizetype comma = name.indexOf(u',');
    if (comma >= 0 && comma < name.size() - 1)
        name += u',';
    return name + u' ' + ID_Word(player);
}

// This overload, and the other ID overloads of ReportID and USATT_Report_ID, go through the
// asserting Find_By_ID, so the player must exist.
QString TVantrelPlayerTable::Name_And_ID(qint64 playerId) const {
    return Name_And_ID(Find_By_ID(playerId));
}

Report_ID_Number TVantrelPlayerTable::ReportID(const Record& player) {
    const qint64 official = OfficialID(player);
    // Player 12 without an official ID reports as −12. Nonofficial_Report_ID_Exists and
    // Find_Nonofficial_Report_ID reverse this by negating again.
    return Report_ID_Number(official != 0 ? official : -qint64(ID(player)));
}

Report_ID_Number TVantrelPlayerTable::ReportID(qint64 playerId) const {
    return ReportID(Find_By_ID(playerId));
}

USATT_Report_ID_Number TVantrelPlayerTable::USATT_Report_ID(const Record& player) {
    const qint64 usatt = USATT_ID(player);
    // Same scheme on the USATT ID: player 12 with USATT ID 0 reports as −12.
    return USATT_Report_ID_Number(usatt != 0 ? usatt : -qint64(ID(player)));
}

USATT_Report_ID_Number TVantrelPlayerTable::USATT_Report_ID(qint64 playerId) const {
    return USATT_Report_ID(Find_By_ID(playerId));
}

bool TVantrelPlayerTable::Nonofficial_Report_ID_Exists(qint64 reportId) const {
    Record player;
    // Only a negative report ID can stand for a tournament ID. The player must also still lack an
    // official ID, because once one is set ReportID returns it instead. So −12 finds player 12
    // only while its official ID is 0.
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
    // The status is normalized before the comparison, so setting the status a player already has
    // leaves the time stamp as it was.
    const PlayerStatus checked = From_Index<PlayerStatus>(Ordinal(status));
    if (Status(player) == checked)
        return;
    player.Set(Fields().Status, checked);
    player.Set(Fields().TimeStamp, now);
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
    // The "::" names the free function, which this member's own name would otherwise hide.
    return ::EffectiveRating(Rating(player), StDev(player), threshold);
}

// ---- TVantrelPlayerTable: the whole table --------------------------------------------

bool TVantrelPlayerTable::Any_Playing_Not_Here() const {
    bool found = false;
    // Each visit overwrites found, and the walk stops at the first player who is playing but not
    // HereNow. So found is true only when the walk ended on such a player, and false after a full
    // walk or an empty table.
    ForEach(Fields().By_Status, {}, [&](const Record& player) {
        found = Playing(player) && Status(player) != PlayerStatus::HereNow;
        return !found;
    });
    return found;
}

void TVantrelPlayerTable::Set_Status_Range(PlayerStatus status) {
    const qint64 ordinal = Ordinal(From_Index<PlayerStatus>(Ordinal(status)));
    // The range fixes only the index's first part, the status ordinal, and leaves the name part
    // open. Every player of that status falls in it, in name order.
    Select_Index(Fields().By_Status, KeyRange::Exactly({ordinal}));
}

void TVantrelPlayerTable::Move_Player_IDs(Transaction& transaction) {
    // Read first, then write: the players are not changed under a running read.
    for (Record player : Records(Fields().By_ID)) {
        const Player_Tournament_ID_Number id(ID(player));
        // Adding Last lifts each ID above the rest range: with Last 999, ID 12 becomes 1011. The
        // numbering into First .. Last that follows then never meets an ID still in use under the
        // unique ID index.
        SetID(player, Sparse_Player_ID_Number(id + qint64(Player_Tournament_ID_Number::Last)));
        Post(transaction, player);
    }
}

void TVantrelPlayerTable::Make_Player_IDs_Alphabetical(Transaction& transaction,
                                                       Player_ID_Translation_List& translation) {
    qint64 next = Player_Tournament_ID_Number::First;
    for (Record player : Records(Fields().By_Name)) {
        // The translation key is the ID as Move_Player_IDs left it (1011 for the former 12), not
        // the original one. Players are numbered from First in "Name" index order.
        const Free_Player_ID_Number moved(ID(player));
        const Player_Tournament_ID_Number id(next++);
        translation[moved] = id;
        SetID(player, Sparse_Player_ID_Number(id));
        Post(transaction, player);
    }
}

void TVantrelPlayerTable::Clear_USATT_Expiration_If_No_USATT_ID(Transaction& transaction) {
    // Read first, then write: the players are not changed under a running read.
    for (Record player : Records(Fields().By_USATT_ID, KeyRange::Exactly({0}))) {
        if (Expiration(player).isNull())
            continue;
        player.Set(Fields().Expiration, QDate());
        Post(transaction, player);
    }
}

void TVantrelPlayerTable::RestructurePlayer(Transaction& transaction, int oldVersion, TBetterDatabase& db) {
    // The dictionary restructure comes first, so the upgrade steps for oldVersion run on the
    // current fields. The version stamp is written last.
    db.RestructureTable(transaction, Name, Fields());
    Run_Upgrade_Steps(transaction, db, Name, oldVersion);
    db.WriteStamp(transaction, Name, QStringLiteral("Version"), CurrentVersion);
}

// ---- Display texts of the player list -------------------------------------------------

std::optional<QString> Base_Player_Field_Text(const Record& player, const QString& field, const TClubTable& clubs) {
    using T = Base_Player_Table;
    // Fields are matched by name through the shared dictionary. A field not handled here, such as
    // Name or City, gives nullopt and is left to the caller.
    const Base_Player_Dictionary& F = T::Fields();
    if (field == F.Name_Of(F.Club))
        return clubs.NicknameOf(T::Club(player));
    if (field == F.Name_Of(F.Birth))
        return T::BirthWord(player);
    if (field == F.Name_Of(F.Rating))
        return T::RatingWord(player);
    if (field == F.Name_Of(F.StDev))
        return T::StDevWord(player);
    if (field == F.Name_Of(F.OfficialID))
        return T::Organization_ID_Word(player, Organization::Korvalis);
    if (field == F.Name_Of(F.USATT_ID))
        return T::Organization_ID_Word(player, Organization::USATT);
    if (field == F.Name_Of(F.TTA_ID))
        return T::Organization_ID_Word(player, Organization::TT_Australia);
    if (field == F.Name_Of(F.ITTF_ID))
        return T::Organization_ID_Word(player, Organization::ITTF);
    return std::nullopt;
}

QString Player_Field_Get_Text(const Record& player, const QString& field, const TClubTable& clubs) {
    // Checked first, so that neither the shared nor the tournament readers below touch a record
    // that has no fields.
    if (!player.Dictionary())
        return {};
    // Shared columns are tried first. Only fields unknown to the base lookup fall to the
    // tournament checks below, and a field unknown to both throws.
    if (const std::optional<QString> text = Base_Player_Field_Text(player, field, clubs))
        return *text;
    using T = TVantrelPlayerTable;
    const PlayerDictionary& F = T::Fields();
    if (field == F.Name_Of(F.Expiration))
        return T::ExpirationWord(player);
    if (field == F.Name_Of(F.AmountPaid))
        return Local_Money_Word(T::AmountPaid(player));
    if (field == F.Name_Of(F.FeeAdjustment))
        return Local_Money_Word(T::FeeAdjustment(player));
    if (field == F.Name_Of(F.MembershipBought))
        return T::Membership_Bought_Word(player);
    if (field == F.Name_Of(F.Status))
        return T::StatusWord(player);
    if (field == F.Name_Of(F.UnratedMean))
        return T::Unrated_Mean_Word(player);
    if (field == F.Name_Of(F.UnratedStDev))
        return T::Unrated_St_Dev_Word(player);
    if (field == F.Name_Of(F.Gender))
        return Player_Gender_Word(T::Gender(player));
    throw Unexpected_Sender_Exception(QStringLiteral("TBaseDataModule.Player_Field_Get_Text"));
}

QString Player_Field_Caption(const QString& field) {
    const PlayerDictionary& F = TVantrelPlayerTable::Fields();
    // Only fields whose caption differs from their name are listed here. "Rating", for one, falls
    // through and stays "Rating".
    if (field == F.Name_Of(F.StDev))
        return QStringLiteral("St. Dev.");
    if (field == F.Name_Of(F.OfficialID))
        return QStringLiteral("K.V. ID");
    if (field == F.Name_Of(F.AmountPaid))
        return QStringLiteral("Paid");
    if (field == F.Name_Of(F.FeeAdjustment))
        return QStringLiteral("Adjustment");
    if (field == F.Name_Of(F.UnratedStDev))
        return QStringLiteral("Unrated St. Dev.");
    if (field == F.Name_Of(F.Gender))
        return QStringLiteral("Sex");
    return field;
}

DrawClubNames Draw_Club_Names(bool useClubList, qint64 club, const QString& typed, const TClubTable& clubs) {
    // Without the club list, the typed text serves as both names and club is ignored.
    if (!useClubList)
        return {typed, typed};
    // Club 0 skips the lookup and leaves the long name empty. NicknameOf is still asked, and it
    // alone decides the short name.
    const std::optional<Record> found = club != 0 ? clubs.Find(club) : std::nullopt;
    return {found ? TClubTable::CName(*found) : QString(), clubs.NicknameOf(club)};
}

void Set_Draw_Club_Names(Record& player, const TClubTable& clubs) {
    using P = TVantrelPlayerTable;
    // The stored "Draw Club" is passed as the typed name, so it survives unchanged when the club
    // list is off. Both draw fields are then overwritten from the result.
    const DrawClubNames names =
        Draw_Club_Names(P::Use_KV_Club(player), qint64(P::Club(player)), P::DrawClub(player), clubs);
    player.Set(P::Fields().DrawClub, names.drawClub);
    player.Set(P::Fields().Short_Draw_Club, names.shortDrawClub);
}
