#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/data/EntryTable.h"
#include "tournament/data/EventTable.h"
#include "tournament/data/MemberTable.h"
#include "tournament/data/PlayerTable.h"
#include "tournament/data/TournamentTable.h"
#include "tournament/sheets/MatchRecords.h"
#include "tournament/sheets/SheetContext.h"

#include <QString>

// ---- Squads in draw sheets ---------------------------------------------------

// A sheet slot holds a squad number, ByeSquad (-1) or EmptySquad (0): see
// IsPlayer and IsReady (tournament/sheets/MatchRecords.h).
inline bool NotPlayer(std::int32_t squad) {
    return !IsPlayer(squad);
}

// ---- Teams -------------------------------------------------------------------

// The team ordered so that a non-zero ID comes before 0 and the smaller ID first.
Team_Member_List SortTeam(const Team_Member_List& team);
// Both members are set.
bool Is_Doubles_Team(const Team_Member_List& team);
// The singles team of one player.
Team_Member_List Team_From_Player(Player_Tournament_ID_Number player);

// ---- Ratings -----------------------------------------------------------------

// Counting as unrated and the effective rating follow the players' rules
// (EffectivelyUnrated and EffectiveRating, PlayerTable.h).

struct TeamRating {
    ExtRatingNumber rating;
    Ext_St_Dev_Number stDev;
    bool operator==(const TeamRating&) const = default;
};
// A pair's rating and deviation. When both players are rated the rating is
// their average rounded down, else 0; when both are rated and both have a
// deviation, the deviation is sqrt(SD1^2 + SD2^2) / 2 rounded half away from
// zero and at least 1, else 0.
TeamRating Calculate_Team_Average_Rating(int rating1, int stDev1, int rating2, int stDev2);

// The rating a squad is drawn by: 1 in a handicap event, where everybody is
// drawn as equals, else the rating.
int AdjustedRating(int rating, bool handicap);

// ---- Squad data --------------------------------------------------------------

// Per squad: the rating, deviation and draw club that draws and sheets use.
class SquadDictionary : public DataDictionaryInfo {
public:
    const Field<SquadNumber> ID = Integer<SquadNumber>(QStringLiteral("ID"));
    const Field<ExtRatingNumber> Rating = Integer<ExtRatingNumber>(QStringLiteral("Rating"));
    const Field<Ext_St_Dev_Number> StDev = Integer<Ext_St_Dev_Number>(QStringLiteral("St Dev"));
    const Field<QString> DrawClub = Text(QStringLiteral("Draw Club"), 50);

    const Index By_ID = Unique_Index(QStringLiteral("ID"), {ID});
};

// The squad data: a memory table rebuilt at every start (Fill_Squad_Data) and
// kept current whenever a player's rating, deviation or draw club changes.
// Singles squads carry their player's values; pairs their team rating and
// deviation, and no draw club.
class SquadTable : public MemoryTableInfo {
    // The squads' ratings as the sheets read them: a squad without data reads
    // as unrated.
    class Ratings_View final : public SquadData {
    public:
        explicit Ratings_View(const SquadTable& table) : table_(table) {}
        ExtRatingNumber Rating(SquadNumber squad) const override;
        Ext_St_Dev_Number StDev(SquadNumber squad) const override;

    private:
        const SquadTable& table_;
    };

public:
    static inline const QString Name = QStringLiteral("###Squad");
    SquadTable();

    static const SquadDictionary& Fields() { return The_Dictionary<SquadDictionary>(); }

    static SquadNumber ID(const Record& squad);
    static ExtRatingNumber Rating(const Record& squad);
    static Ext_St_Dev_Number StDev(const Record& squad);
    static QString DrawClub(const Record& squad);

    // The squad's data, if it has any.
    std::optional<Record> Look_Up(SquadNumber squad) const;
    // The squad's data; a squad without data stops with "SquadTable.Find failed".
    Record Find(SquadNumber squad) const;
    bool Exists(SquadNumber squad) const;
    // The squad's stored record to edit, or a new record with its ID; Post stores it.
    Record Find_Or_Add(SquadNumber squad) const;
    // Stores a squad's data, replacing what it had.
    void Store(SquadNumber squad, int rating, int stDev, const QString& drawClub);
    using MemoryTableInfo::Delete;
    // Deletes the squad's data, if it has any.
    void Delete(SquadNumber squad);

    // The squad's rating, or 0 when it counts as unrated by the threshold.
    static ExtRatingNumber EffectiveRating(const Record& squad, int threshold);
    ExtRatingNumber Effective_Rating_Of(SquadNumber squad, int threshold) const;

    // The ratings as the draw sheets ask for them.
    const SquadData& Ratings() const { return ratings_; }

    // Sets a pair's data from its two players' ratings and deviations.
    static void SetTeamInfo(Record& squad, int rating1, int stDev1, int rating2, int stDev2);

private:
    Ratings_View ratings_{*this};
};

// The probability that squad `first` beats squad `second`, by their effective ratings.
double Squad_Win_Probability(const SquadTable& squads, SquadNumber first, SquadNumber second, int threshold,
                             bool unratedsEven);

// ---- The tables the squad and entry rules work on ----------------------------

// References to the tables of the open tournament, as the database module
// holds them, plus the squad data in the memory database.
struct TournamentTables {
    TTournamentTable& Tournament;
    TVantrelEventTable& Event;
    TVantrelPlayerTable& Player;
    TEntryTable& Entry;
    TMemberTable& Member;
    SquadTable& Squads;

    TBetterDatabase& MainDatabase() const { return *Entry.BetterDatabase(); }
    int UnratedThreshold() const { return Tournament.UnratedThreshold(); }
};

// What the sheet of an event works with: the tournament's unrated handling
// (unrateds advance in an event without rating limits), the event's match
// format and the squads' ratings.
SheetContext Event_Sheet_Context(const Record& event, const TournamentTables& tables);

// ---- Squad routines ----------------------------------------------------------
// Those that change the member table take the caller's transaction.

// The squad whose members are exactly this team (ordered as by SortTeam),
// created with a new squad number when there is none. A team without a first
// member stops with "No first team member in Get_Or_Create_Squad_ID".
SquadNumber Get_Or_Create_Squad_ID(Transaction& transaction, const Team_Member_List& team,
                                   const TournamentTables& tables);
// The player's singles squad, with squad data from the player's record.
SquadNumber Make_Sure_Squad_Exists_For_Player(Transaction& transaction, Player_Tournament_ID_Number player,
                                              const TournamentTables& tables);
// The pair's squad, with squad data computed when it has none.
SquadNumber Make_Sure_Squad_Exists_For_Team(Transaction& transaction, const Team_Member_List& team,
                                            const TournamentTables& tables);
// Recomputes one squad's data from its members' player records.
void Update_Squad_Data(SquadNumber squad, const TournamentTables& tables);
// The same for a singles squad, from the given (current) player record.
void Update_Player_Squad_Data(SquadNumber squad, const Record& player, SquadTable& squads);
// Recomputes the data of every squad the player belongs to (after a change of
// rating, deviation or draw club).
void Update_All_Squad_Data_For_Player(Player_Tournament_ID_Number player, const TournamentTables& tables);

// At start: computes the data of every squad in the member table that has
// none. A member without a player record leaves its squad unrated without a
// club, and is named in the returned message ("" when all is well).
QString Fill_Squad_Data(const TournamentTables& tables);
// Rebuilds all squad data from the member and player tables. The squad data
// live in the memory database, outside the tournament's transactions, so a
// rolled-back transaction is followed by this to undo what it did to them.
QString Resync_Squad_Data(const TournamentTables& tables);
