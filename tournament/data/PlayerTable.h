#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/data/LocationDictionary.h"

// Field names of the lists of players. The fields from "Name" to "ITTF ID" are
// shared by the tournament's players and the rating list; the rest belong to
// the tournament's players.
namespace PlayerField {
inline const QString Name = QStringLiteral("Name");
inline const QString Email = QStringLiteral("Email");
inline const QString Birth = QStringLiteral("Birth");
inline const QString Deceased = QStringLiteral("Deceased");
inline const QString Phone = QStringLiteral("Phone");
inline const QString Mobile = QStringLiteral("Mobile");
inline const QString Club = QStringLiteral("Club");
inline const QString Address1 = QStringLiteral("Address 1");
inline const QString Address2 = QStringLiteral("Address 2");
inline const QString City = QStringLiteral("City");
inline const QString PostalCode = QStringLiteral("Postal Code");
inline const QString Rating = QStringLiteral("Rating");
inline const QString StDev = QStringLiteral("St Dev");
inline const QString OfficialID = QStringLiteral("Official ID");
inline const QString USATT_ID = QStringLiteral("USATT ID");
inline const QString TTA_ID = QStringLiteral("TTA ID");
inline const QString ITTF_ID = QStringLiteral("ITTF ID");

inline const QString NewInfo = QStringLiteral("New Info");
inline const QString UnratedMean = QStringLiteral("Unrated Mean");
inline const QString UnratedStDev = QStringLiteral("Unrated St Dev");
inline const QString Gender = QStringLiteral("Gender");

inline const QString AmountPaid = QStringLiteral("Amount Paid");
inline const QString FeeAdjustment = QStringLiteral("Fee Adjustment");
inline const QString Autocalc = QStringLiteral("Autocalc");
inline const QString AmountOwes = QStringLiteral("Amount Owes");
inline const QString MembershipBought = QStringLiteral("Membership Bought");
inline const QString ID = QStringLiteral("ID");
inline const QString Status = QStringLiteral("Status");
inline const QString MatchesPlaying = QStringLiteral("Matches Playing");
inline const QString TimeStamp = QStringLiteral("Time Stamp");
inline const QString DrawClub = QStringLiteral("Draw Club");
inline const QString Short_Draw_Club = QStringLiteral("Short Draw Club");
inline const QString Use_KV_Club = QStringLiteral("Use KV Club");
inline const QString Expiration = QStringLiteral("Expiration");
inline const QString Notes = QStringLiteral("Notes");
} // namespace PlayerField

// The fields every list of players holds, after the location: identity,
// contact data, rating and the IDs of the organizations.
class Base_Player_Dictionary : public LocationDictionaryInfo {
protected:
    void Add_Fields() override;

    // An index whose text parts ignore case; parts on "Name" compare by the
    // locale, ignoring accents, so that "Émile" sorts with "emile".
    void Add_Player_Index(const QString& name, const QStringList& fields, bool allowDuplicates,
                          const QVector<bool>& descendingFlags = {});
};

// A player who competes: adds the prior given to an unrated player, and gender.
class CompetitorDictionary : public Base_Player_Dictionary {
protected:
    void Add_Fields() override;
};

// A player of the tournament: fees, membership bought, tournament ID,
// presence, clubs for the draw, membership expiration and notes.
class PlayerDictionary : public CompetitorDictionary {
protected:
    void Add_Fields() override;
    void Add_Indexes() override;
};

// A table of players, shared by the tournament's players and the rating list.
// The typed readers check a record's stored values against their types.
class Base_Player_Table : public TableInfo {
public:
    using TableInfo::TableInfo;

    QString Default_Sort_Field() const override { return PlayerField::Name; }

    static Ext_Club_ID_Number Club(const Record& player);
    static ExtRatingNumber Rating(const Record& player);
    static Ext_St_Dev_Number StDev(const Record& player);
    static Ext_Official_ID_Number OfficialID(const Record& player);
    static Ext_USATT_ID_Number USATT_ID(const Record& player);
    static Ext_TTA_ID_Number TTA_ID(const Record& player);
    static Ext_ITTF_Player_ID_Number ITTF_ID(const Record& player);
};

// The table "Player": everyone who takes part in the tournament. Opened
// shared, through two cursors.
class TVantrelPlayerTable : public Base_Player_Table {
public:
    static inline const QString Name = QStringLiteral("Player");
    static constexpr int CurrentVersion = 36;

    TVantrelPlayerTable();

    static ExtRatingNumber UnratedMean(const Record& player);
    static Ext_St_Dev_Number UnratedStDev(const Record& player);
    static PlayerGender Gender(const Record& player);
    static USATT_Membership MembershipBought(const Record& player);
    static Sparse_Player_ID_Number ID(const Record& player);
    static PlayerStatus Status(const Record& player);
    static Match_Count_Number MatchesPlaying(const Record& player);

    // Clears "Expiration" of every player whose USATT ID is 0, inside the
    // caller's transaction.
    void Clear_USATT_Expiration_If_No_USATT_ID();

    // Upgrades the table from an older version to the current dictionary and
    // stamps it with the current version, inside the caller's transaction. From
    // version 32 and below, an expiration without a USATT ID is cleared.
    static void RestructurePlayer(int oldVersion, TBetterDatabase& db);
};
