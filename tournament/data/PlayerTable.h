#pragma once

#include "Common/Core/Ratings.h"

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/data/LocationDictionary.h"
#include "tournament/data/PlayerElement.h"

#include <QDateTime>
#include <optional>
#include <vector>

class TClubTable;
class TMemberTable;

// The fields every list of players holds, after the location: identity,
// contact data, rating and the IDs of the organizations; and the indexes both
// lists keep alike. Text parts of the indexes ignore case; parts on "Name"
// compare by the locale, ignoring accents, so that "Émile" sorts with "emile".
// The organization IDs allow duplicates: 0 (no ID) is shared by many players.
class Base_Player_Dictionary : public LocationDictionaryInfo {
public:
    const Field<QString> Name = Text(QStringLiteral("Name"), 50);
    const Field<QString> Email = Text(QStringLiteral("Email"), 254);
    const Field<QDate> Birth = Date(QStringLiteral("Birth"));
    const Field<bool> Deceased = Boolean_With_Default(QStringLiteral("Deceased"), false);
    const Field<QString> Phone = Short_String_With_Default(QStringLiteral("Phone"), 25);
    const Field<bool> Mobile = Boolean_With_Default(QStringLiteral("Mobile"), false);
    const Field<Ext_Club_ID_Number> Club = Integer<Ext_Club_ID_Number>(QStringLiteral("Club"));
    const Field<QString> Address1 = Text(QStringLiteral("Address 1"), 50);
    const Field<QString> Address2 = Text(QStringLiteral("Address 2"), 50);
    const Field<QString> City = Text(QStringLiteral("City"), 30);
    const Field<QString> PostalCode = Short_String(QStringLiteral("Postal Code"), 10);
    const Field<ExtRatingNumber> Rating = Integer<ExtRatingNumber>(QStringLiteral("Rating"));
    const Field<Ext_St_Dev_Number> StDev = Integer<Ext_St_Dev_Number>(QStringLiteral("St Dev"));
    const Field<Ext_Official_ID_Number> OfficialID = Integer<Ext_Official_ID_Number>(QStringLiteral("Official ID"));
    const Field<Ext_USATT_ID_Number> USATT_ID = Integer_With_Default<Ext_USATT_ID_Number>(QStringLiteral("USATT ID"), 0);
    const Field<Ext_TTA_ID_Number> TTA_ID = Integer_With_Default<Ext_TTA_ID_Number>(QStringLiteral("TTA ID"), 0);
    const Field<Ext_ITTF_Player_ID_Number> ITTF_ID =
        Integer_With_Default<Ext_ITTF_Player_ID_Number>(QStringLiteral("ITTF ID"), 0);

    const Index By_Name = Duplicates_Index(QStringLiteral("Name"), {By_Locale(Name)});
    const Index By_Official_ID = Duplicates_Index(QStringLiteral("Official ID"), {OfficialID});
    const Index By_TTA_ID = Duplicates_Index(QStringLiteral("TTA ID"), {TTA_ID});
    const Index By_ITTF_ID = Duplicates_Index(QStringLiteral("ITTF ID"), {ITTF_ID});
    const Index By_Rating = Duplicates_Index(QStringLiteral("Rating"), {Descending(Rating), By_Locale(Name)});
    // Each list keeps an index "USATT ID" of its own parts; both are named so.
    static inline const QString USATT_ID_Index = QStringLiteral("USATT ID");
};

// A player who competes: adds the prior given to an unrated player, and gender.
class CompetitorDictionary : public Base_Player_Dictionary {
public:
    const Field<bool> NewInfo = Boolean(QStringLiteral("New Info"));
    const Field<ExtRatingNumber> UnratedMean = Integer<ExtRatingNumber>(QStringLiteral("Unrated Mean"));
    const Field<Ext_St_Dev_Number> UnratedStDev = Integer<Ext_St_Dev_Number>(QStringLiteral("Unrated St Dev"));
    const Field<PlayerGender> Gender = Integer<PlayerGender>(QStringLiteral("Gender"));
};

// A player of the tournament: fees, membership bought, tournament ID,
// presence, clubs for the draw, membership expiration and notes.
class PlayerDictionary : public CompetitorDictionary {
public:
    const Field<Money> AmountPaid = Currency(QStringLiteral("Amount Paid"));
    const Field<Money> FeeAdjustment = Currency(QStringLiteral("Fee Adjustment"));
    const Field<bool> Autocalc = Boolean(QStringLiteral("Autocalc"));
    const Field<Money> AmountOwes = Currency(QStringLiteral("Amount Owes"));
    const Field<USATT_Membership> MembershipBought = Integer<USATT_Membership>(QStringLiteral("Membership Bought"));
    const Field<Sparse_Player_ID_Number> ID = Integer<Sparse_Player_ID_Number>(QStringLiteral("ID"));
    const Field<PlayerStatus> Status = Integer<PlayerStatus>(QStringLiteral("Status"));
    const Field<Match_Count_Number> MatchesPlaying = Integer<Match_Count_Number>(QStringLiteral("Matches Playing"));
    const Field<QDateTime> TimeStamp = Date_Time(QStringLiteral("Time Stamp"));
    const Field<QString> DrawClub = Text(QStringLiteral("Draw Club"), 50);
    const Field<QString> Short_Draw_Club = Text_With_Default(QStringLiteral("Short Draw Club"), 50);
    const Field<bool> Use_KV_Club = Boolean(QStringLiteral("Use KV Club"));
    const Field<QDate> Expiration = Date(QStringLiteral("Expiration"));
    const Field<QString> Notes = Text(QStringLiteral("Notes"), 200);

    const Index By_ID = Unique_Index(QStringLiteral("ID"), {ID});
    const Index By_USATT_ID = Duplicates_Index(USATT_ID_Index, {USATT_ID});
    const Index By_Membership_Bought =
        Duplicates_Index(QStringLiteral("Membership Bought"), {MembershipBought, By_Locale(Name)});
    const Index By_Status = Duplicates_Index(QStringLiteral("Status"), {Status, By_Locale(Name)});
    const Index By_Draw_Club = Duplicates_Index(QStringLiteral("Draw Club"), {DrawClub, By_Locale(Name)});
};

// A table of players, shared by the tournament's players and the rating list.
// The typed readers check a record's stored values against their types.
//
// A browser shows the table in the order of its current index, limited to its
// current range: Sort chooses the index from the display field a list is
// sorted by, and the finds that name an index select it.
class Base_Player_Table : public TableInfo {
public:
    using TableInfo::TableInfo;

    // The shared fields sit at the same places in both lists.
    static const Base_Player_Dictionary& Fields() { return The_Dictionary<PlayerDictionary>(); }

    QString Default_Sort_Field() const override { return Fields().By_Name; }

    // The index that sorts by a display field; another name raises
    // Unexpected_Field_Name_Exception naming the table's Sort.
    QString Sort(const QString& fieldName) const override;
    // Selects that index. An unknown name raises under Check_For_Bad_Value and
    // leaves the index as it was under Ignore_Bad_Value.
    void Sort(const QString& fieldName, Bad_Value_Checking check);

    const QString& CurrentIndex() const { return currentIndex_; }
    const KeyRange& CurrentRange() const { return currentRange_; }
    void CancelRange() { currentRange_ = {}; }
    // The records a browser shows: the current range in the current index's order.
    std::vector<Record> Current_Records() const { return Records(currentIndex_, currentRange_); }
    qint64 Current_Record_Count() const { return RecordCount(currentIndex_, currentRange_); }

    // Properties.
    static QString State(const Record& player);
    static QString Province(const Record& player);
    static QString Country(const Record& player);
    static QString PName(const Record& player);
    static QString Email(const Record& player);
    static QDate Birth(const Record& player); // null when unknown
    static bool Deceased(const Record& player);
    static QString Phone(const Record& player);
    static bool Mobile(const Record& player);
    static Ext_Club_ID_Number Club(const Record& player);
    static QString Address1(const Record& player);
    static QString Address2(const Record& player);
    static QString City(const Record& player);
    static QString PostalCode(const Record& player);
    static ExtRatingNumber Rating(const Record& player);
    static Ext_St_Dev_Number StDev(const Record& player);
    static Ext_Official_ID_Number OfficialID(const Record& player);
    static Ext_USATT_ID_Number USATT_ID(const Record& player);
    static Ext_TTA_ID_Number TTA_ID(const Record& player);
    static Ext_ITTF_Player_ID_Number ITTF_ID(const Record& player);

    // The index on an organization's ID (named as its field); another value
    // raises Unknown_Organization_Exception naming operation.
    static QString Organization_ID_Index(Organization org, const QString& operation);
    static Ext_Organization_ID_Number OrganizationID(const Record& player, Organization org);
    // The same as text, empty for 0.
    static QString Organization_ID_Word(const Record& player, Organization org);

    // The user's short date, empty when unknown.
    static QString BirthWord(const Record& player);
    // Empty when 0.
    static QString RatingWord(const Record& player);
    static QString StDevWord(const Record& player);
    // "1820±45", empty for an unrated player.
    static QString Rating_St_Dev_Word(const Record& player);

    // Copies the shared player fields of an element into a record. The
    // location is the element's when it names a country, else the given state
    // and province (the tournament's) with the given country.
    static void Copy_Player_Element(Record& player, const CompetitorElement& element, const QString& state,
                                    const QString& province, const QString& country);

protected:
    // The index for a display field, empty when the field has none.
    virtual QString Index_For_Sort_Field(const QString& fieldName) const = 0;
    // The operation an unknown sort field is reported in ("TVantrelPlayerTable.Sort").
    virtual QString Sort_Operation() const = 0;

    void Select_Index(const QString& indexName, const KeyRange& range = {});
    // Selects an index and gives its first (or last) record.
    std::optional<Record> First_On(const QString& indexName);
    std::optional<Record> Last_On(const QString& indexName);

private:
    QString currentIndex_ = Fields().By_Name;
    KeyRange currentRange_;
};

// A player who competes: the prior given to an unrated player, and gender.
class CompetitorTable : public Base_Player_Table {
public:
    using Base_Player_Table::Base_Player_Table;

    static const CompetitorDictionary& Fields() { return The_Dictionary<PlayerDictionary>(); }

    static bool NewInfo(const Record& player);
    static ExtRatingNumber UnratedMean(const Record& player);
    static Ext_St_Dev_Number UnratedStDev(const Record& player);
    static PlayerGender Gender(const Record& player);

    // Empty when 0.
    static QString Unrated_Mean_Word(const Record& player);
    static QString Unrated_St_Dev_Word(const Record& player);
    // "1200±300", empty when no mean is given.
    static QString Unrated_Prior_Word(const Record& player);

    // Copy_Player_Element, then new information, the unrated prior and gender.
    static void Copy_Competitor_Element(Record& player, const CompetitorElement& element,
                                        const QString& state, const QString& province,
                                        const QString& country);
};

// The table "Player": everyone who takes part in the tournament. Shared: a
// reader may visit it while another reads it.
//
// Tournament IDs are 1 .. 999 at rest; while IDs are renumbered they move to
// 1000 .. 1998 for a moment. Operations that change records other than the one
// a caller posts run inside the caller's transaction.
class TVantrelPlayerTable : public CompetitorTable {
public:
    static inline const QString Name = QStringLiteral("Player");
    static constexpr int CurrentVersion = 36;

    TVantrelPlayerTable();

    static const PlayerDictionary& Fields() { return The_Dictionary<PlayerDictionary>(); }

    // Properties.
    static Money AmountPaid(const Record& player);
    static Money FeeAdjustment(const Record& player);
    static bool Autocalc(const Record& player);
    static Money AmountOwes(const Record& player);
    static USATT_Membership MembershipBought(const Record& player);
    static Sparse_Player_ID_Number ID(const Record& player);
    static PlayerStatus Status(const Record& player);
    static Match_Count_Number MatchesPlaying(const Record& player);
    static QDateTime TimeStamp(const Record& player);
    static QString DrawClub(const Record& player);
    static QString Short_Draw_Club(const Record& player);
    static bool Use_KV_Club(const Record& player);
    static QDate Expiration(const Record& player); // null when none
    static QString Notes(const Record& player);

    static void SetAmountPaid(Record& player, Money amount);
    static void SetFeeAdjustment(Record& player, Money amount);
    static void SetAmountOwes(Record& player, Money amount);
    static void SetMembershipBought(Record& player, USATT_Membership membership);
    static void SetID(Record& player, Sparse_Player_ID_Number id);
    static void SetMatchesPlaying(Record& player, Match_Count_Number count);

    // False while the current index is "Membership Bought" or "Status": a
    // browser offers its find-as-you-type box only where this is true.
    bool Find_Makes_Sense_For_Index() const;

    // Select the "Name", "ID" or "Rating" index and give its first (or last) record.
    std::optional<Record> FirstName();
    std::optional<Record> FirstID();
    std::optional<Record> LastID();
    std::optional<Record> FirstRating();

    // Looks a player up by tournament ID; returns whether found.
    bool Find_By_ID(qint64 id, Record& player) const;
    // The player, who must exist: else the assertion "TVantrelPlayerTable.Find_By_ID failed".
    Record Find_By_ID(qint64 id) const;
    bool ID_Exists(qint64 id) const;

    // The tournament ID for a new player: 1 in an empty table, else one above
    // the largest in use while that is below 999; from 999 on, the lowest free
    // ID. Returns false when 1 .. 999 are all taken.
    bool Find_Unused_ID(Ext_Player_Tournament_ID_Number& newId) const;
    // The same, where an ID must be free: else the assertion
    // "TVantrelPlayerTable.Find_Unused_ID failed".
    Player_Tournament_ID_Number Find_Unused_ID() const;

    // Whether a player holds this ID of the organization; an organization
    // outside the four raises Unknown_Organization_Exception.
    bool Organization_ID_Exists(Organization org, qint64 id) const;
    bool Official_ID_Exists(qint64 id) const;

    // A new record (not yet stored) holding an element: its personal data,
    // fees, membership, status, clubs, expiration and notes, with the ID, no
    // matches playing and the time stamp `now`.
    Record InitializeRecord(const QString& state, const QString& province, const PlayerElement& element,
                            Player_Tournament_ID_Number id, const QString& country,
                            const QDateTime& now = QDateTime::currentDateTime()) const;
    static inline const QString Maximum_Players_Message =
        QStringLiteral("You already have the maximum number of players");
    // A new player with the next unused ID and the defaults of a new player,
    // not yet stored; when every ID is taken, none and error =
    // Maximum_Players_Message.
    std::optional<Record> AddNew(const QString& state, const QString& province, const QString& country,
                                 QString& error, const QDateTime& now = QDateTime::currentDateTime()) const;

    // The other member of a doubles squad, who must exist.
    Record Find_Partner_Of(qint64 playerId, SquadNumber squadId, const TMemberTable& members) const;

    // "(12)".
    static QString ID_Word(const Record& player);
    // The name, a "," when the name holds a comma before its last character,
    // a blank and the ID word: "Lee, Ann, (12)", "Madonna (3)".
    static QString Name_And_ID(const Record& player);
    QString Name_And_ID(qint64 playerId) const;

    // The official ID, or the negative tournament ID when there is none.
    static Report_ID_Number ReportID(const Record& player);
    Report_ID_Number ReportID(qint64 playerId) const;
    // The USATT ID, or the negative tournament ID when there is none.
    static USATT_Report_ID_Number USATT_Report_ID(const Record& player);
    USATT_Report_ID_Number USATT_Report_ID(qint64 playerId) const;
    // The player without an official ID whose tournament ID is the negated
    // report ID: the first must find one ("TVantrelPlayerTable.Find_Nonofficial_Report_ID failed").
    Record Find_Nonofficial_Report_ID(qint64 reportId) const;
    bool Nonofficial_Report_ID_Exists(qint64 reportId) const;

    static QString StatusWord(const Record& player);
    // Empty for a player who is here.
    static QString Not_Ready_Status_Word(const Record& player);
    // Sets the status; the time stamp becomes `now` only when the status changes.
    static void Set_Status_And_Time_Stamp(Record& player, PlayerStatus status,
                                          const QDateTime& now = QDateTime::currentDateTime());

    static bool Playing(const Record& player);
    // The phone when it is a mobile phone, else empty.
    static QString MobilePhone(const Record& player);
    // Empty for no membership.
    static QString Membership_Bought_Word(const Record& player);
    // "Never" for a lifetime membership, else the short date; empty when none.
    static QString ExpirationWord(const Record& player);
    // "1820±45", "1820", "0" for an unrated player.
    static QString Never_Blank_Rating_St_Dev_Word(const Record& player);
    static ExtRatingNumber EffectiveRating(const Record& player, int threshold);

    // Whether some player has matches playing while not here now.
    bool Any_Playing_Not_Here() const;
    // Limits the current records to players of one status (on the "Status" index).
    void Set_Status_Range(PlayerStatus status);

    // Renumbering in name order, inside the caller's transaction: first every
    // ID moves up by 999 (into 1000 .. 1998), then the players in "Name" order
    // get 1, 2, 3, ... and the translation records each moved ID's new ID, for
    // the caller to renumber the members and the sheets.
    void Move_Player_IDs(Transaction& transaction);
    void Make_Player_IDs_Alphabetical(Transaction& transaction, Player_ID_Translation_List& translation);

    // Clears "Expiration" of every player whose USATT ID is 0, inside the
    // caller's transaction.
    void Clear_USATT_Expiration_If_No_USATT_ID(Transaction& transaction);

    // Upgrades the table from an older version to the current dictionary and
    // stamps it with the current version, inside the caller's transaction. From
    // version 32 and below, an expiration without a USATT ID is cleared.
    static void RestructurePlayer(Transaction& transaction, int oldVersion, TBetterDatabase& db);

protected:
    QString Index_For_Sort_Field(const QString& fieldName) const override;
    QString Sort_Operation() const override { return QStringLiteral("TVantrelPlayerTable.Sort"); }
};

// The clubs shown with a player. With the club list's club ("Use KV Club"):
// that club's name as the draw club and its nickname (its name when it has
// none) on the sheets; without it, the typed draw club for both. No club, or
// one the list does not hold, gives its ID as NicknameOf does.
struct DrawClubNames {
    QString drawClub;
    QString shortDrawClub;
};
DrawClubNames Draw_Club_Names(bool useClubList, qint64 club, const QString& typed, const TClubTable& clubs);
// Sets the player's "Draw Club" and "Short Draw Club" by that rule.
void Set_Draw_Club_Names(Record& player, const TClubTable& clubs);

// The text of a coded column of the player list, for a player record (a
// record without a table means no current record: every column is empty).
// Any other column raises Unexpected_Sender_Exception.
// The text of a field that every list of players shows alike: the club's
// nickname, birth, rating, deviation and the organizations' IDs; nothing for
// another field.
std::optional<QString> Base_Player_Field_Text(const Record& player, const QString& field, const TClubTable& clubs);
QString Player_Field_Get_Text(const Record& player, const QString& field, const TClubTable& clubs);
// The caption of a player list column: the field name unless it differs.
QString Player_Field_Caption(const QString& field);
