#pragma once

#include "tournament/data/PlayerTable.h"

// Field names of the rating list beyond the shared player fields.
namespace RatingField {
inline const QString Source = QStringLiteral("Source");
inline const QString Gender = QStringLiteral("Gender");
inline const QString Expiration = QStringLiteral("Expiration");
inline const QString LastPlayed = QStringLiteral("Last Played");
inline const QString ImportSet = QStringLiteral("Import Set");
} // namespace RatingField

// Every player known to the rating service (and perhaps to USATT): the shared
// player fields, then where the record came from, gender (which may be
// unknown here), membership expiration, last rated play and the import that
// wrote it. A large table: 16 KB blocks.
class RatingDictionary : public Base_Player_Dictionary {
protected:
    void Set_Up_Records() override;
    void Add_Fields() override;
    void Add_Indexes() override;
};

// The table "RatingList" of the list database. Opened exclusively.
class TRatingTable : public Base_Player_Table {
public:
    static inline const QString Name = QStringLiteral("RatingList");
    static constexpr int CurrentVersion = 27;

    TRatingTable();

    static Organization Source(const Record& player);
    static ExtPlayerGender Gender(const Record& player);
    static ImportNumber ImportSet(const Record& player);
};
