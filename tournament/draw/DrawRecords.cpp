/*
 * Builds the shared inputs of a draw: draw ratings, the entries' draw order, club codes and the
 * order of a tier for placing, plus the checks and ladders of wishes a slot must honour.
 * Draw_Order sorts and numbers the entries, and Code_Clubs gives them club codes. Order_Tier then
 * arranges one tier at a time against running club counts sized by Code_Clubs' result. The ladder
 * functions turn a caller-held counter into the next demand, which NoConflicts tests against each
 * slot's conflicts.
 */
#include "tournament/draw/DrawRecords.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/QuickSort.h"
#include "Common/Core/Ratings.h"
#include "Common/Core/Tables/Collations.h"
#include "Common/Core/UniformLaw.h"

#include <QHash>
#include <algorithm>
#include <utility>

int Draw_Rating(int rating, int stDev, int unratedThreshold, bool handicap) {
    return handicap ? 1 : int(EffectiveRating(rating, stDev, unratedThreshold));
}

// ---- Clubs ----

namespace {

// The position of club in the sorted list (found or where it would go).
bool Find_Club(const QStringList& clubs, const QString& club, std::int32_t& index) {
    // The list must stay sorted by Compare_No_Case for the search; the comparator compares the
    // searched club against the middle entry.
    return Binary_Search(0, clubs.size() - 1,
                         [&](std::int64_t mid) { return Collations::Compare_No_Case(club, clubs[int(mid)]); },
                         index);
}

} // namespace

void Draw_Club_Sequence::Add(const QString& club) {
    // An empty text is no club and never gets a code.
    if (club.isEmpty())
        return;
    std::int32_t index = 0;
    // A club already present under any case is not inserted again; otherwise the insertion point
    // keeps the list sorted.
    if (!Find_Club(clubs_, club, index))
        clubs_.insert(index, club);
}

DrawClubInfo Draw_Club_Sequence::GetInfo(const QString& club) const {
    DrawClubInfo info;
    if (club.isEmpty())
        return info;
    std::int32_t index = 0;
    VANTREL_ASSERT(Find_Club(clubs_, club, index), QStringLiteral("IndexOf failed in Draw_Club_Sequence.GetInfo"));
    // Codes start at 1 because code 0 means no club.
    info.Code = index + 1;
    info.Priority = club.startsWith(QLatin1Char('!'));
    return info;
}

int Code_Clubs(PlayerArray& players, const std::vector<QString>& clubTexts, bool shuffle) {
    VANTREL_ASSERT(clubTexts.size() == players.size(), QStringLiteral("Club list does not match in Code_Clubs"));
    // Each club once, found by its case-folded text (as the sequence would
    // find it), then numbered in the sequence's order: one sort of the clubs
    // instead of a search per entry, since a draw codes its clubs in every
    // attempt.
    QHash<QString, int> clubOfText;
    std::vector<QString> clubs;
    std::vector<int> clubOfPlayer(players.size(), -1);
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (clubTexts[i].isEmpty())
            continue;
        // Entries whose club texts differ only in case share one club; the first text seen is the
        // one sorted and kept.
        const QString key = clubTexts[i].toCaseFolded();
        auto it = clubOfText.constFind(key);
        if (it == clubOfText.cend()) {
            it = clubOfText.insert(key, int(clubs.size()));
            clubs.push_back(clubTexts[i]);
        }
        clubOfPlayer[i] = *it;
    }
    std::vector<int> sorted(clubs.size());
    for (std::size_t k = 0; k < sorted.size(); ++k)
        sorted[k] = int(k);
    Quick_Sort(
        0, int(sorted.size()) - 1,
        [&](int a, int b) {
            return Collations::Compare_No_Case(clubs[std::size_t(sorted[std::size_t(a)])],
                                               clubs[std::size_t(sorted[std::size_t(b)])]);
        },
        [&](int a, int b) { std::swap(sorted[std::size_t(a)], sorted[std::size_t(b)]); });
    const int last = int(clubs.size());
    // translation[index in the sorted list] = the club's code.
    std::vector<int> translation(std::size_t(last) + 1);
    for (int i = 0; i <= last; ++i)
        translation[std::size_t(i)] = i;
    if (shuffle)
        Shuffle_Positions(1, last, [&](int a, int b) { std::swap(translation[std::size_t(a)], translation[std::size_t(b)]); });
    std::vector<int> codeOfClub(clubs.size());
    for (std::size_t k = 0; k < sorted.size(); ++k)
        codeOfClub[std::size_t(sorted[k])] = translation[k + 1];
    for (std::size_t i = 0; i < players.size(); ++i) {
        DrawClubInfo info;
        if (clubOfPlayer[i] >= 0) {
            info.Code = codeOfClub[std::size_t(clubOfPlayer[i])];
            info.Priority = clubTexts[i].startsWith(QLatin1Char('!'));
        }
        players[i].DrawClub = info;
    }
    // Clubs plus one, e.g. 3 clubs give 4, the size a clubCounts vector needs to index every code.
    return last + 1;
}

// ---- Draw order and tiers ----

namespace {

void Shuffle_Players(PlayerArray& players, int first, int last) {
    Shuffle_Positions(first, last, [&](int a, int b) { std::swap(players[std::size_t(a)], players[std::size_t(b)]); });
}

} // namespace

PlayerArray Draw_Order(const std::vector<DrawEntry>& entries, int unratedThreshold, bool handicap) {
    PlayerArray players;
    players.reserve(entries.size());
    for (const DrawEntry& entry : entries) {
        PlayerInfo player;
        player.ID = int(entry.Squad);
        // Every entry of a handicap event gets 1, so all fall in one tie run below and are
        // shuffled together.
        player.DrawRating = Draw_Rating(entry.Rating, entry.StDev, unratedThreshold, handicap);
        players.push_back(player);
    }
    const int last = int(players.size()) - 1;
    // Descending: the comparator returns b's rating minus a's, so a higher rating sorts first.
    Quick_Sort(
        0, last,
        [&](int a, int b) { return players[std::size_t(b)].DrawRating - players[std::size_t(a)].DrawRating; },
        [&](int a, int b) { std::swap(players[std::size_t(a)], players[std::size_t(b)]); });
    for (int i = 0; i <= last; ++i)
        players[std::size_t(i)].Seeding = players[std::size_t(i)].DrawRating != 0 ? i + 1 : 0;
    // Each run of equal draw ratings is shuffled; e.g. ratings 1800, 1500, 1500, 0, 0 give the
    // runs 0..0, 1..2 and 3..4.
    for (int first = 0; first <= last;) {
        int end = first;
        while (end < last && players[std::size_t(end + 1)].DrawRating == players[std::size_t(first)].DrawRating)
            ++end;
        Shuffle_Players(players, first, end);
        first = end + 1;
    }
    return players;
}

// clubCounts needs an element for every code (the size Code_Clubs returns); .at raises on a code
// past its end. The counts keep growing across calls, so later tiers see the clubs placed before.
void Order_Tier(PlayerArray& players, int first, int last, std::vector<int>& clubCounts) {
    if (last < first)
        return;
    for (int i = first; i <= last; ++i)
        ++clubCounts.at(std::size_t(players[std::size_t(i)].DrawClub.Code));
    // Entries without a club get Players 1, so they are treated like lone club members and
    // shuffled among the single entries at the end.
    clubCounts.at(0) = 1;
    for (int i = first; i <= last; ++i) {
        DrawClubInfo& club = players[std::size_t(i)].DrawClub;
        club.Players = clubCounts[std::size_t(club.Code)];
    }
    // Priority decides only between two clubs of 2 or more; then the club with more entries comes
    // first, then the larger code, which keeps each club's entries together. Example: codes 3, 3,
    // 5, 0 with one code-3 entry counted before give Players 3, 3, 1, 1 and the order 3, 3, 5, 0.
    const auto compare = [&](int a, int b) {
        const DrawClubInfo& x = players[std::size_t(a)].DrawClub;
        const DrawClubInfo& y = players[std::size_t(b)].DrawClub;
        if (x.Players >= 2 && y.Players >= 2 && x.Priority != y.Priority)
            return x.Priority ? -1 : 1;
        if (x.Players != y.Players)
            return y.Players - x.Players;
        return y.Code - x.Code;
    };
    Quick_Sort(first, last, compare,
               [&](int a, int b) { std::swap(players[std::size_t(a)], players[std::size_t(b)]); });
    for (int i = first; i <= last;) {
        // Players is sorted descending, so once an entry with 1 is reached every entry after it
        // also has 1, and they are shuffled as one run.
        if (players[std::size_t(i)].DrawClub.Players == 1) {
            Shuffle_Players(players, i, last);
            return;
        }
        int end = i;
        while (end < last && players[std::size_t(end + 1)].DrawClub.Code == players[std::size_t(i)].DrawClub.Code)
            ++end;
        Shuffle_Players(players, i, end);
        i = end + 1;
    }
}

// ---- Conflicts ----

void ConflictInfo::SetValues(const FaultCounts& faults, const FaultCounts& minFaults) {
    GlobalClub = false;
    // Pair needs at least one whole expected repeat: a minimum of 0.5 sets the bar at 1, a minimum
    // of 1.2 at 1.5. GlobalClub is cleared because groups never demand it.
    Pair = faults.Pair >= std::max(1.0, minFaults.Pair + 0.3);
    Unrated = faults.Unrated > minFaults.Unrated;
    LocalClub = faults.Club > minFaults.Club;
}

bool BaseSlotInfo::NoConflicts(const ConflictInfo& current) const {
    // A wish blocks the slot only when the demand asks for it and the slot breaks it; SqueezeIn is
    // not checked here.
    return !(current.GlobalClub && Conflict.GlobalClub) && !(current.Pair && Conflict.Pair) &&
           !(current.Unrated && Conflict.Unrated) && !(current.LocalClub && Conflict.LocalClub) &&
           !(current.Seed && Conflict.Seed);
}

// ---- Ladders ----

namespace {

// GlobalClub, Pair, Unrated, LocalClub, SqueezeIn (Seed is demanded by every
// state of the first half of the bracket ladder).
struct SE_Row {
    bool GlobalClub, Pair, Unrated, LocalClub, SqueezeIn;
};
// Each row is one state of the ladder, tried in order as the counter advances; the priority ladder
// is used when club separation comes first.
constexpr SE_Row Priority_SE_States[] = {
    {true, true, true, false, false},   {true, false, true, false, true},   {true, true, false, false, false},
    {true, false, false, false, true},  {false, true, true, true, false},   {false, false, true, true, true},
    {false, true, false, true, false},  {false, false, false, true, true},  {false, false, true, false, true},
    {false, true, false, false, false}, {false, false, false, false, true},
};
constexpr SE_Row Other_SE_States[] = {
    {true, true, true, false, false},   {false, true, true, true, false},   {false, true, true, false, false},
    {true, false, true, false, false},  {false, false, true, true, false},  {false, false, true, false, true},
    {true, true, false, false, false},  {false, true, false, true, false},  {false, true, false, false, false},
    {true, false, false, false, false}, {false, false, false, true, false}, {false, false, false, false, true},
};

struct RR_Row {
    bool Pair, Unrated, LocalClub;
};
constexpr RR_Row Priority_RR_States[] = {
    {true, true, true}, {false, true, true}, {true, false, true}, {false, false, true}};
constexpr RR_Row Other_RR_States[] = {{true, true, true},  {true, true, false},  {false, true, true},
                                      {false, true, false}, {true, false, true}, {true, false, false}};

} // namespace

ConflictInfo Set_Up_Next_SE_State(int& counter, bool priority, bool respectSeeds) {
    const int states = priority ? int(std::size(Priority_SE_States)) : int(std::size(Other_SE_States));
    ++counter;
    if (!respectSeeds)
        counter = std::max(counter, states + 1);
    // The counter covers two passes over the rows: 1 .. states demand Seed and states + 1 .. 2 *
    // states repeat the rows without it. Example with the 11 priority rows: counter 0 becomes 1,
    // giving row 0 with Seed; 11 becomes 12, giving row 0 without Seed; 22 becomes 23 and raises.
    // Without respectSeeds, 0 jumps straight to 12.
    if (counter < 1 || counter > 2 * states)
        throw Unexpected_Draw_Add_State_Exception(QStringLiteral("Set_Up_Next_SE_State"));
    const int row = (counter - 1) % states;
    const SE_Row& s = priority ? Priority_SE_States[row] : Other_SE_States[row];
    ConflictInfo demand;
    demand.GlobalClub = s.GlobalClub;
    demand.Pair = s.Pair;
    demand.Unrated = s.Unrated;
    demand.LocalClub = s.LocalClub;
    demand.Seed = counter <= states;
    demand.SqueezeIn = s.SqueezeIn;
    return demand;
}

ConflictInfo Set_Up_Next_RR_State(int& counter, bool priority) {
    const int states = priority ? int(std::size(Priority_RR_States)) : int(std::size(Other_RR_States));
    ++counter;
    // The group ladder has a single pass: counter k gives row k - 1, and a counter past the row
    // count raises.
    if (counter < 1 || counter > states)
        throw Unexpected_Draw_Add_State_Exception(QStringLiteral("Set_Up_Next_RR_State"));
    const RR_Row& s = priority ? Priority_RR_States[counter - 1] : Other_RR_States[counter - 1];
    ConflictInfo demand;
    demand.Pair = s.Pair;
    demand.Unrated = s.Unrated;
    demand.LocalClub = s.LocalClub;
    return demand;
}

bool Last_RR_State(int counter, bool priority) {
    // True once the counter reaches the row count, e.g. 4 for the priority ladder, after which the
    // next Set_Up_Next_RR_State call would raise.
    return counter >= (priority ? int(std::size(Priority_RR_States)) : int(std::size(Other_RR_States)));
}
