/*
 * Keeps the in-memory squad table (rating, deviation and draw club per squad) in step with the
 * member and player tables. Team helpers order and classify member lists, and
 * Calculate_Team_Average_Rating turns two players' values into a pair's values.
 * Get_Or_Create_Squad_ID finds or creates a squad's member rows; the Make_Sure and Update routines
 * then fill its squad data. Fill_Squad_Data builds the data in bulk at start-up from hashed player
 * records, and Resync_Squad_Data empties the table first so that every squad is recomputed.
 */
#include "tournament/data/Squads.h"

#include "tournament/data/EventSheets.h"

#include <QHash>
#include <QSet>
#include <functional>


#include <QStringList>
#include <cmath>

// ---- Teams -------------------------------------------------------------------

Team_Member_List SortTeam(const Team_Member_List& team) {
    // Swaps when the first slot is empty or the second ID is smaller: {0,7} becomes {7,0}, {9,4}
    // becomes {4,9}, and {4,9} stays.
    Team_Member_List sorted = team;
    const int first = sorted[MemberNumber(1)];
    const int second = sorted[MemberNumber(2)];
    if (first == 0 || (second != 0 && second < first))
        std::swap(sorted.ids[0], sorted.ids[1]);
    return sorted;
}

bool Is_Doubles_Team(const Team_Member_List& team) {
    return team[MemberNumber(1)] != 0 && team[MemberNumber(2)] != 0;
}

Team_Member_List Team_From_Player(Player_Tournament_ID_Number player) {
    Team_Member_List team;
    team[MemberNumber(1)] = Ext_Player_Tournament_ID_Number(int(player));
    return team;
}

// ---- Ratings -----------------------------------------------------------------

TeamRating Calculate_Team_Average_Rating(int rating1, int stDev1, int rating2, int stDev2) {
    TeamRating team;
    // If either player is unrated, both fields keep their default-constructed values.
    if (rating1 == 0 || rating2 == 0)
        return team;
    // Integer division rounds down: ratings 1500 and 1601 give 3101 / 2 = 1550.
    team.rating = ExtRatingNumber((rating1 + rating2) / 2);
    if (stDev1 != 0 && stDev2 != 0) {
        // Deviations 30 and 40 give sqrt(900 + 1600) / 2 = 25; deviations 1 and 1 give about
        // 0.707, which lround makes 1, and max keeps the result at 1 or more.
        const double combined = std::sqrt(double(stDev1) * stDev1 + double(stDev2) * stDev2) / 2.0;
        team.stDev = Ext_St_Dev_Number(std::max(1L, std::lround(combined)));
    }
    return team;
}

// Passes the tournament's unrateds-advance flag, its unrated threshold and a pointer to the
// squads' Ratings view, which lives inside the SquadTable.
SheetContext Event_Sheet_Context(const Record& event, const TournamentTables& tables) {
    return Event_Sheet_Context(event, tables.Tournament.UnratedsAdvance(), tables.UnratedThreshold(),
                               &tables.Squads.Ratings());
}

int AdjustedRating(int rating, bool handicap) {
    return handicap ? 1 : rating;
}

// ---- Squad data --------------------------------------------------------------

SquadTable::SquadTable() : MemoryTableInfo(Name, Fields(), true) {}

SquadNumber SquadTable::ID(const Record& squad) {
    return squad.Get(Fields().ID);
}
// A squad without a record reads as a default rating here, unlike Find, which asserts.
ExtRatingNumber SquadTable::Ratings_View::Rating(SquadNumber squad) const {
    const std::optional<Record> found = table_.Look_Up(squad);
    return found ? SquadTable::Rating(*found) : ExtRatingNumber();
}
Ext_St_Dev_Number SquadTable::Ratings_View::StDev(SquadNumber squad) const {
    const std::optional<Record> found = table_.Look_Up(squad);
    return found ? SquadTable::StDev(*found) : Ext_St_Dev_Number();
}

ExtRatingNumber SquadTable::Rating(const Record& squad) {
    return squad.Get(Fields().Rating);
}
Ext_St_Dev_Number SquadTable::StDev(const Record& squad) {
    return squad.Get(Fields().StDev);
}
QString SquadTable::DrawClub(const Record& squad) {
    return squad.Get(Fields().DrawClub);
}

std::optional<Record> SquadTable::Look_Up(SquadNumber squad) const {
    return FindKey(Fields().By_ID, {int(squad)});
}

Record SquadTable::Find(SquadNumber squad) const {
    std::optional<Record> record = Look_Up(squad);
    VANTREL_ASSERT(record.has_value(), QStringLiteral("SquadTable.Find failed"));
    return *record;
}

bool SquadTable::Exists(SquadNumber squad) const {
    return Look_Up(squad).has_value();
}

// The new record is not stored until the caller posts it; Store and Compute_Squad_Data rely on
// this to edit or add with one Post.
Record SquadTable::Find_Or_Add(SquadNumber squad) const {
    if (std::optional<Record> record = Look_Up(squad))
        return *record;
    Record record = NewRecord();
    record.Set(Fields().ID, squad);
    return record;
}

// All three fields are overwritten, so Post either replaces an existing squad's values or adds a
// new record.
void SquadTable::Store(SquadNumber squad, int rating, int stDev, const QString& drawClub) {
    Record record = Find_Or_Add(squad);
    record.Set(Fields().Rating, ExtRatingNumber(rating));
    record.Set(Fields().StDev, Ext_St_Dev_Number(stDev));
    record.Set(Fields().DrawClub, drawClub);
    Post(record);
}

void SquadTable::Delete(SquadNumber squad) {
    // The exact key on the unique ID index matches at most one record, and none when the squad has
    // no data.
    DeleteRecords(Fields().By_ID, KeyRange::Exactly({int(squad)}));
}

ExtRatingNumber SquadTable::EffectiveRating(const Record& squad, int threshold) {
    // The :: prefix calls the free EffectiveRating instead of recursing into this static member of
    // the same name.
    return ::EffectiveRating(Rating(squad), StDev(squad), threshold);
}

ExtRatingNumber SquadTable::Effective_Rating_Of(SquadNumber squad, int threshold) const {
    // Goes through Find, so a squad without data stops with the assertion; Squad_Win_Probability
    // therefore needs both squads stored.
    return EffectiveRating(Find(squad), threshold);
}

void SquadTable::SetTeamInfo(Record& squad, int rating1, int stDev1, int rating2, int stDev2) {
    const TeamRating team = Calculate_Team_Average_Rating(rating1, stDev1, rating2, stDev2);
    squad.Set(Fields().Rating, ExtRatingNumber(team.rating));
    squad.Set(Fields().StDev, Ext_St_Dev_Number(team.stDev));
    // Pairs never carry a draw club, so it is cleared.
    squad.Set(Fields().DrawClub, QString());
}

double Squad_Win_Probability(const SquadTable& squads, SquadNumber first, SquadNumber second, int threshold,
                             bool unratedsEven) {
    return WinProbability(squads.Effective_Rating_Of(first, threshold),
                          squads.Effective_Rating_Of(second, threshold), unratedsEven);
}

// ---- Squad routines ----------------------------------------------------------

namespace {

std::optional<Record> Player_Record(const TournamentTables& tables, int player) {
    return tables.Player.FindKey(TVantrelPlayerTable::Fields().By_ID, {player});
}

using Player_Lookup = std::function<std::optional<Record>(int)>;

// Fills a squad's record from its members; returns false when a member has no
// player record (the squad is then unrated without a club).
bool Compute_Squad_Record(Record& record, const Team_Member_List& team, const Player_Lookup& player) {
    // A team whose second slot is 0 is handled as singles. A missing player record leaves default
    // rating, deviation and an empty club.
    const std::optional<Record> first = player(team[MemberNumber(1)]);
    if (!Is_Doubles_Team(team)) {
        const SquadDictionary& f = SquadTable::Fields();
        record.Set(f.Rating, first ? ExtRatingNumber(TVantrelPlayerTable::Rating(*first)) : ExtRatingNumber());
        record.Set(f.StDev, first ? Ext_St_Dev_Number(TVantrelPlayerTable::StDev(*first)) : Ext_St_Dev_Number());
        record.Set(f.DrawClub, first ? TVantrelPlayerTable::DrawClub(*first) : QString());
        return first.has_value();
    }
    // The pair gets computed values only when both players have records. Otherwise the zero
    // ratings make SetTeamInfo store defaults.
    const std::optional<Record> second = player(team[MemberNumber(2)]);
    if (first && second)
        SquadTable::SetTeamInfo(record, TVantrelPlayerTable::Rating(*first), TVantrelPlayerTable::StDev(*first),
                                TVantrelPlayerTable::Rating(*second), TVantrelPlayerTable::StDev(*second));
    else
        SquadTable::SetTeamInfo(record, 0, 0, 0, 0);
    return first && second;
}

// Computes and stores one squad's data.
bool Compute_Squad_Data(SquadNumber squad, const TournamentTables& tables) {
    // Reuses the stored record when there is one, so the squad's data is edited in place rather
    // than duplicated.
    Record record = tables.Squads.Find_Or_Add(squad);
    const bool complete = Compute_Squad_Record(record, tables.Member.Team_Of(squad),
                                               [&](int id) { return Player_Record(tables, id); });
    tables.Squads.Post(record);
    return complete;
}

} // namespace

SquadNumber Get_Or_Create_Squad_ID(Transaction& transaction, const Team_Member_List& team,
                                   const TournamentTables& tables) {
    // Only the first member's squads are searched, because any squad holding exactly this team
    // must contain that player.
    const int first = team[MemberNumber(1)];
    VANTREL_ASSERT(first != 0, QStringLiteral("No first team member in Get_Or_Create_Squad_ID"));
    VANTREL_ASSERT(SortTeam(team) == team, QStringLiteral("Team not sorted in Get_Or_Create_Squad_ID"));
    for (SquadNumber squad : tables.Member.Squads_Of_Player(Sparse_Player_ID_Number(first)))
        if (tables.Member.Team_Of(squad) == team)
            return squad;

    // When no existing squad matches, a member row is added for each non-zero member under a fresh
    // number.
    const SquadNumber squad = tables.Entry.UnusedSquadID(tables.Member);
    for (int m = MemberNumber::First; m <= MemberNumber::Last; ++m)
        if (team[MemberNumber(m)] != 0)
            tables.Member.Add(transaction, Sparse_Player_ID_Number(team[MemberNumber(m)]), squad);
    // A number can come back into use; data left from its earlier squad go.
    tables.Squads.Delete(squad);
    // The new squad has no data yet; the Make_Sure routines fill it after this returns.
    return squad;
}

SquadNumber Make_Sure_Squad_Exists_For_Player(Transaction& transaction, Player_Tournament_ID_Number player,
                                              const TournamentTables& tables) {
    // Unlike the team version, this rewrites the squad data from the player's record every time,
    // even when the squad already had data.
    const SquadNumber squad = Get_Or_Create_Squad_ID(transaction, Team_From_Player(player), tables);
    Update_Player_Squad_Data(
        squad, tables.Player.GetKey(TVantrelPlayerTable::Fields().By_ID, {int(player)}, QStringLiteral("ID")), tables.Squads);
    return squad;
}

SquadNumber Make_Sure_Squad_Exists_For_Team(Transaction& transaction, const Team_Member_List& team,
                                            const TournamentTables& tables) {
    const SquadNumber squad = Get_Or_Create_Squad_ID(transaction, team, tables);
    // An existing pair's data is left as it is; only a squad without data is computed.
    if (!tables.Squads.Exists(squad))
        Update_Squad_Data(squad, tables);
    return squad;
}

void Update_Squad_Data(SquadNumber squad, const TournamentTables& tables) {
    const Team_Member_List team = tables.Member.Team_Of(squad);
    for (int m = MemberNumber::First; m <= MemberNumber::Last; ++m)
        if (team[MemberNumber(m)] != 0)
            tables.Player.GetKey(TVantrelPlayerTable::Fields().By_ID, {int(team[MemberNumber(m)])}, QStringLiteral("ID"));
    // Whether every member had a player record is not reported to the caller here.
    Compute_Squad_Data(squad, tables);
}

void Update_Player_Squad_Data(SquadNumber squad, const Record& player, SquadTable& squads) {
    squads.Store(squad, TVantrelPlayerTable::Rating(player), TVantrelPlayerTable::StDev(player),
                 TVantrelPlayerTable::DrawClub(player));
}

void Update_All_Squad_Data_For_Player(Player_Tournament_ID_Number player, const TournamentTables& tables) {
    // Covers the player's singles squad and every pair the player belongs to.
    for (SquadNumber squad : tables.Member.Squads_Of_Player(Sparse_Player_ID_Number(player)))
        Update_Squad_Data(squad, tables);
}

QString Fill_Squad_Data(const TournamentTables& tables) {
    // One pass over each table: start-up fills every squad of the tournament.
    QHash<int, Record> players;
    // Player records are hashed by ID so that the per-squad lookups below do not query the player
    // table again.
    tables.Player.ForEach({}, {}, [&](const Record& player) {
        players.insert(int(TVantrelPlayerTable::ID(player)), player);
        return true;
    });
    QSet<int> present;
    // Squads that already have data are remembered and skipped later, so their data is not
    // overwritten.
    tables.Squads.ForEach({}, {}, [&](const Record& squad) {
        present.insert(int(SquadTable::ID(squad)));
        return true;
    });
    std::vector<std::pair<int, Team_Member_List>> teams;
    // Reading by the squad index keeps one squad's members consecutive, and a new team starts
    // whenever the squad number changes: rows (5,p3), (5,p8), (6,p2) give [(5,{3,8}), (6,{2,0})].
    tables.Member.ForEach(TMemberTable::Fields().By_Squad, {}, [&](const Record& member) {
        const int squad = int(TMemberTable::SquadID(member));
        if (teams.empty() || teams.back().first != squad)
            teams.push_back({squad, Team_Member_List{}});
        // Members come in player-ID order, as Get_Team_Members gives them.
        Team_Member_List& team = teams.back().second;
        // A filled second slot at this point means a third member of the same squad.
        VANTREL_ASSERT(team[MemberNumber(2)] == 0,
                       QStringLiteral("More than two players found in Fill_Squad_Data"));
        // The member goes into the first free slot.
        team[MemberNumber(team[MemberNumber(1)] == 0 ? 1 : 2)] =
            Ext_Player_Tournament_ID_Number(TMemberTable::PlayerID(member));
        return true;
    });
    // An ID with no player record yields nullopt, which makes Compute_Squad_Record report the
    // squad as incomplete.
    const Player_Lookup lookup = [&](int id) -> std::optional<Record> {
        const auto found = players.constFind(id);
        return found == players.constEnd() ? std::nullopt : std::optional<Record>(*found);
    };
    QStringList broken;
    for (const auto& [squad, team] : teams) {
        if (present.contains(squad))
            continue;
        Record record = tables.Squads.NewRecord();
        record.Set(SquadTable::Fields().ID, SquadNumber(squad));
        if (!Compute_Squad_Record(record, team, lookup))
            broken.append(QString::number(squad));
        // The record is posted even for an incomplete squad, so the squad still has data and reads
        // as unrated.
        tables.Squads.Post(record);
    }
    if (broken.isEmpty())
        return {};
    // One failed squad, 12, gives "Squad 12 has a member … and has been taken as unrated"; squads
    // 12 and 15 give "Squads 12, 15 have … and have been taken as unrated".
    return QStringLiteral(
               "Squad%1 %2 %3 a member who is not a player of the tournament, and %4 been taken as unrated")
        .arg(broken.size() == 1 ? QString() : QStringLiteral("s"), broken.join(QStringLiteral(", ")),
             broken.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"),
             broken.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"));
}

QString Resync_Squad_Data(const TournamentTables& tables) {
    // With the table empty, no squad counts as present, so Fill_Squad_Data recomputes every squad.
    tables.Squads.Delete_All_Records();
    return Fill_Squad_Data(tables);
}
