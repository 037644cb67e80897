/*
 * MakeDraw picks a routine by the event's format, builds the draw order and club codes, and hands
 * them to that routine. Bracket_Draw and Group_Draw fill slot arrays in their own numbering, which
 * are then copied onto the sheet; a bracket goes through Bracket_Copy_Map. Two-stage formats draw
 * the groups, then link group finishing places to first-round lines or final-group positions
 * instead of naming squads there. Afterwards the sheet is updated with the entries' ratings, and
 * its pairings go to ExtractPairs with the same PairMatrix the draw read its faults from.
 * Set_Up_Event_Element must first have given the event its sheets and capacity.
 */
#include "tournament/draw/MakeDraw.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/QuickSort.h"
#include "Common/Core/Ratings.h"
#include "Common/Core/UniformLaw.h"
#include "tournament/sheets/Coordinates.h"
#include "tournament/sheets/SheetState.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

// The draw of one event. Entries come in draw order and are placed tier by
// tier: a bracket fills its seed lines first (1, 2, then 3-4, 5-8, ...), a
// set of groups fills position 1 of every group, then position 2, and so on.
// Within a tier the entries of the largest clubs go first. Where a choice is
// left it is made at random from the program's generator.

namespace {

// ---- Small helpers ----

// 0 .. n - 1, uniformly.
int Pick(int n) {
    // Every caller passes n of at least 1: each one checks or asserts that its list is non-empty
    // before picking.
    return int(UniformLaw::RandomInteger(std::int32_t(n))) - 1;
}

bool Is_Entry(const PlayerInfo& player) {
    // Byes, empty slots and placeholders all fail this test, so the fault helpers below count
    // nothing for them.
    return player.ID > 0 && player.ID != PlayerInfo::Placeholder;
}

double Symmetric_Faults(const PairMatrix& pairs, const PlayerInfo& a, const PlayerInfo& b) {
    if (!Is_Entry(a) || !Is_Entry(b))
        return 0;
    return pairs.Symmetric_Faults_Of(a.ID, b.ID);
}

// Unlike Symmetric_Faults, this asks the matrix in one direction, a against b. Expected_Repeats
// uses it for the neighbouring pair's first entry against the entry being placed.
double Directed_Faults(const PairMatrix& pairs, const PlayerInfo& a, const PlayerInfo& b) {
    if (!Is_Entry(a) || !Is_Entry(b))
        return 0;
    return pairs.Faults_Of(a.ID, b.ID);
}

// Only the ID is set; every other field keeps PlayerInfo's defaults.
PlayerInfo Bye() {
    PlayerInfo bye;
    bye.ID = ByeSquad;
    return bye;
}

// The entries' ratings as the sheet's update and pair extraction read them.
class Entry_Ratings final : public SquadData {
public:
    // Keyed by squad number; a squad listed twice keeps its last rating and deviation.
    explicit Entry_Ratings(const std::vector<DrawEntry>& entries) {
        for (const DrawEntry& entry : entries)
            ratings_[int(entry.Squad)] = {entry.Rating, entry.StDev};
    }
    // A squad not among the entries reads as rating 0 and deviation 0.
    ExtRatingNumber Rating(SquadNumber squad) const override {
        const auto found = ratings_.find(int(squad));
        return ExtRatingNumber(found == ratings_.end() ? 0 : found->second.first);
    }
    Ext_St_Dev_Number StDev(SquadNumber squad) const override {
        const auto found = ratings_.find(int(squad));
        return Ext_St_Dev_Number(found == ratings_.end() ? 0 : found->second.second);
    }

private:
    std::unordered_map<int, std::pair<int, int>> ratings_;
};

// ---- Free slots of a bracket's halves ----

// Even slots are used before odd ones.
struct Slot_List_Pair {
    std::vector<int> UseFirst;
    std::vector<int> UseSecond;

    void Add(int slot) { (slot % 2 == 0 ? UseFirst : UseSecond).push_back(slot); }
    bool Empty() const { return UseFirst.empty() && UseSecond.empty(); }
    int Extracted_Random_Slot() {
        // A slot is drawn at random from the even list until that list runs out, then from the odd
        // list. The slot is erased so it cannot be handed out twice.
        std::vector<int>& list = UseFirst.empty() ? UseSecond : UseFirst;
        VANTREL_ASSERT(!list.empty(), QStringLiteral("No free slot in Slot_List_Pair.Extracted_Random_Slot"));
        const int k = Pick(int(list.size()));
        const int slot = list[std::size_t(k)];
        list.erase(list.begin() + k);
        return slot;
    }
};

struct Free_Slot_Lists {
    Slot_List_Pair Top;
    Slot_List_Pair Bottom;

    // Slots below S/2, the top seed's half, go to Top, and the rest, the second seed's half, go to
    // Bottom. Only empty slots are listed.
    void FillLists(const Slot_Indexed_Draw_Array& slots) {
        const int half = int(slots.size()) / 2;
        for (int s = 0; s < int(slots.size()); ++s)
            if (slots[std::size_t(s)].Empty())
                (s < half ? Top : Bottom).Add(s);
    }
};

// ---- The bracket ----

// Places `m` entries of `list` (draw order; tiers are reordered in place)
// into a bracket of `slots.size()` slots in the draw's own slot order. Slot 0
// is the top seed's line, slot S/2 the second seed's; each tier takes the odd
// multiples of h, where every multiple of 2h is already filled.
class Bracket_Draw {
public:
    // clubCounts_ gets one counter per club code, and at least one. Put counts through .at, so a
    // code outside Code_Clubs' range throws. The assert admits only powers of two from 2 to 256.
    Bracket_Draw(const EventElement& event, const PairMatrix& pairs, int slots, int clubCodes, bool randomBlocksOnly)
        : event_(event), pairs_(pairs), S_(slots), randomBlocksOnly_(randomBlocksOnly),
          clubCounts_(std::size_t(std::max(1, clubCodes)), 0), slots_(std::size_t(slots)) {
        VANTREL_ASSERT(slots >= 2 && slots <= 256 && (slots & (slots - 1)) == 0,
                       QStringLiteral("Bad bracket size in Bracket_Draw"));
    }

    Slot_Indexed_Draw_Array& Slots() { return slots_; }

    // Example S = 8, m = 6: list[0] goes to slot 0 and list[1] to slot 4. Then, with f = 4, the
    // tier of entries 3 to 4 gets h = 2 (slots 2 and 6). With f = 2, the tier of entries 5 to 6
    // gets h = 1 (odd slots). Each tier is twice the size of the one before, cut at m.
    void Draw(PlayerArray& list, int m) {
        VANTREL_ASSERT(m >= 0 && m <= S_ && m <= int(list.size()), QStringLiteral("Too many entries in Bracket_Draw"));
        m_ = m;
        if (m >= 1)
            Put(0, list[0]);
        if (m >= 2)
            Put(S_ / 2, list[1]);
        int f = S_ / 2;
        for (int first = 3; first <= m;) {
            const int last = std::min(2 * first - 2, m);
            const int h = f / 2;
            VANTREL_ASSERT(h >= 1, QStringLiteral("Tier too deep in Bracket_Draw"));
            Order_Tier(list, first - 1, last - 1, clubCounts_);
            // Byes go to seeds only just before the h = 1 tier fills the first-round opponents'
            // slots, so those slots are taken before Place can use them.
            if (!event_.RandomByes && h == 1)
                Give_Byes_To_Seeds(m);
            for (int i = first - 1; i <= last - 1; ++i)
                Place(list[std::size_t(i)], h, m - 1 - i);
            f = h;
            first = last + 1;
        }
    }

    // Every filled slot whose entry is among the top S - m seeds gets a bye
    // in the slot right after it, its first-round opponent's.
    void Give_Byes_To_Seeds(int m) {
        // Example: S = 8, m = 6 leaves 2 byes, so seeds 1 and 2 get one if the slot after theirs
        // is still empty. A Seeding of 0 never gets a bye.
        const int byes = S_ - m;
        for (int s = 0; s + 1 < S_; s += 2) {
            const PlayerInfo& player = slots_[std::size_t(s)].Player;
            if (Is_Entry(player) && player.Seeding != 0 && player.Seeding <= byes && slots_[std::size_t(s + 1)].Empty())
                slots_[std::size_t(s + 1)].Player = Bye();
        }
    }

    void Fill_With_Byes() {
        for (DrawSlotInfo& slot : slots_)
            if (slot.Empty())
                slot.Player = Bye();
    }

private:
    void Put(int slot, const PlayerInfo& player) {
        VANTREL_ASSERT(slots_[std::size_t(slot)].Empty(), QStringLiteral("Slot is taken in Bracket_Draw.Put"));
        slots_[std::size_t(slot)].Player = player;
        ++clubCounts_.at(std::size_t(player.DrawClub.Code));
    }

    // Looks only at the tier's lines in the block, every h-th slot from its start. A block is good
    // when at least one of those lines is empty and, with SeparateClubs set, none holds a
    // club-mate. With SeparateClubs off, every block with an empty line is good.
    bool Block_Is_Good(const PlayerInfo& player, int block, int size, int h) const {
        bool empty = false;
        for (int s = block * size; s < (block + 1) * size; s += h) {
            const PlayerInfo& occupant = slots_[std::size_t(s)].Player;
            if (occupant.ID == EmptySquad)
                empty = true;
            else if (event_.SeparateClubs && occupant.DrawClub == player.DrawClub)
                return false;
        }
        return empty;
    }

    // The largest block size at which the entry can sit apart from its
    // club-mates (no smaller than h), and the good blocks of that size.
    void Find_Blocks(const PlayerInfo& player, int h) {
        // Starts with halves and halves the size on each pass. Example S = 8, h = 2: blocks {0, 2}
        // and {4, 6} come first; if both hold a club-mate, blocks of size 2 are tried. The search
        // then stops, since the size has reached h, possibly with no good block.
        blockSize_ = S_ / 2;
        goodBlocks_.clear();
        // Sized S_ so that it can be indexed by block number at any block size down to 1.
        isGoodBlock_.assign(std::size_t(S_), false);
        while (true) {
            for (int b = 0; b < S_ / blockSize_; ++b)
                if (Block_Is_Good(player, b, blockSize_, h))
                    goodBlocks_.push_back(b);
            if (!goodBlocks_.empty() || blockSize_ <= h) {
                for (const int b : goodBlocks_)
                    isGoodBlock_[std::size_t(b)] = true;
                return;
            }
            blockSize_ /= 2;
        }
    }

    void Place(const PlayerInfo& player, int h, int toPlaceAfter) {
        Find_Blocks(player, h);
        // Only the last two tiers (h of 2 or 1) of a normal bracket go through the ladder of
        // demands. Earlier tiers, and every tier of a random-blocks-only draw, only keep
        // club-mates apart by block.
        if (randomBlocksOnly_ || h >= 4)
            Place_In_Random_Block(player, h);
        else
            Place_By_Ladder(player, h, toPlaceAfter);
    }

    void Place_In_Random_Block(const PlayerInfo& player, int h) {
        std::vector<int> empty;
        if (!goodBlocks_.empty()) {
            const int b = goodBlocks_[std::size_t(Pick(int(goodBlocks_.size())))];
            for (int s = b * blockSize_; s < (b + 1) * blockSize_; s += h)
                if (slots_[std::size_t(s)].Empty())
                    empty.push_back(s);
        }
        // No block at all: any empty line of the tier, else any empty line.
        for (int step : {h, 1}) {
            if (!empty.empty())
                break;
            for (int s = 0; s < S_; s += step)
                if (slots_[std::size_t(s)].Empty())
                    empty.push_back(s);
        }
        VANTREL_ASSERT(!empty.empty(), QStringLiteral("No empty slot in Bracket_Draw.Place_In_Random_Block"));
        Put(empty[std::size_t(Pick(int(empty.size())))], player);
    }

    // The chance that the entry, placed at c, meets again whom it already
    // meets elsewhere: its first opponent, and for h = 1 also the first
    // entry of the neighbouring pair when that pair's second line is still
    // open (that entry will have had a bye).
    double Expected_Repeats(const PlayerInfo& player, int c, int h, int toPlaceAfter) const {
        VANTREL_ASSERT(h == 1 || h == 2, QStringLiteral("Delta is bad in PairFaults"));
        const int byes = S_ - m_;
        // q = byes / (toPlaceAfter + byes). Example: 2 byes and 1 entry still to place after this
        // one give q = 2/3; with none left to place, q is 1.
        const double q = toPlaceAfter == 0 ? 1.0 : double(byes) / double(toPlaceAfter + byes);
        // The first-round opponent sits h below the candidate, on the even line of its pair.
        const PlayerInfo& opponent = slots_[std::size_t(c - h)].Player;
        const double v = Symmetric_Faults(pairs_, player, opponent);
        if (h == 2)
            return v * q;
        // The neighbouring pair lies within the same block of four. c = 1 looks at slot 2 and
        // checks slot 3; c = 3 looks at slot 0 and checks slot 1.
        const int other = c % 4 == 3 ? c - 3 : c + 1;
        const PlayerInfo& o = slots_[std::size_t(other)].Player;
        if (!slots_[std::size_t(other + 1)].Empty())
            return v;
        // The neighbour's repeat is scaled by q and by WinProbability of the entry's rating over
        // its own opponent's.
        return v + Directed_Faults(pairs_, o, player) * q *
                       WinProbability(player.DrawRating, opponent.DrawRating, event_.UnratedsAdvance);
    }

    struct AnyGood {
        bool GlobalClub = false, Pair = false, Unrated = false, LocalClub = false;
    };

    // Each empty odd multiple of h is a candidate, with its opponent h below. GlobalClub is a
    // conflict unless the candidate lies in a good block larger than h. Pair is a conflict once
    // expected repeats reach 1. The returned flags tell whether at least one candidate is free of
    // each conflict.
    AnyGood Mark_Conflicts(const PlayerInfo& player, int h, int toPlaceAfter) {
        AnyGood any;
        for (int c = h; c < S_; c += 2 * h) {
            DrawSlotInfo& slot = slots_[std::size_t(c)];
            if (!slot.Empty())
                continue;
            slot.Conflict.Clear();
            slot.Faults.Zero();
            const PlayerInfo& opponent = slots_[std::size_t(c - h)].Player;
            slot.Conflict.GlobalClub =
                !(h < blockSize_ &&
                  isGoodBlock_[std::size_t(c / blockSize_)]);
            slot.Faults.Pair = Expected_Repeats(player, c, h, toPlaceAfter);
            slot.Conflict.Pair = slot.Faults.Pair >= 1;
            slot.Conflict.Unrated = Is_Entry(opponent) && player.DrawRating == 0 && opponent.DrawRating == 0;
            slot.Conflict.LocalClub = Is_Entry(opponent) && player.DrawClub == opponent.DrawClub;
            any.GlobalClub = any.GlobalClub || !slot.Conflict.GlobalClub;
            any.Pair = any.Pair || !slot.Conflict.Pair;
            any.Unrated = any.Unrated || !slot.Conflict.Unrated;
            any.LocalClub = any.LocalClub || !slot.Conflict.LocalClub;
        }
        return any;
    }

    bool Acceptable(const ConflictInfo& demand, const AnyGood& any) const {
        // A demanded rule is dropped when no candidate can meet it or when it does not apply. Club
        // separation by blocks needs SeparateClubs and blocks of at least 4; unrated checks need
        // CheckUnrateds.
        if (demand.GlobalClub && !(event_.SeparateClubs && blockSize_ >= 4 && any.GlobalClub))
            return false;
        if (demand.Unrated &&
            !(event_.UnratedHandling == Unrated_Fault_Handling::CheckUnrateds && any.Unrated))
            return false;
        if (demand.Pair && !any.Pair)
            return false;
        if (demand.LocalClub && !any.LocalClub)
            return false;
        // Seeds are never respected in a draw.
        return !demand.Seed;
    }

    void Place_By_Ladder(const PlayerInfo& player, int h, int toPlaceAfter) {
        const AnyGood any = Mark_Conflicts(player, h, toPlaceAfter);
        int counter = 0;
        // Demands are tried in the order Set_Up_Next_SE_State gives them through counter. A demand
        // that Acceptable rejects, or that no block can meet, is passed over.
        while (true) {
            const ConflictInfo demand = Set_Up_Next_SE_State(counter, player.DrawClub.Priority, false);
            if (!Acceptable(demand, any))
                continue;
            // Without the club demand, the whole bracket counts as one block.
            const int size = demand.GlobalClub ? blockSize_ : S_;
            VANTREL_ASSERT(size >= 2 * h, QStringLiteral("BlockSize too small in Block_Contains_Good_Slot"));
            std::vector<int> blocks;
            for (int b = 0; b < S_ / size; ++b)
                for (int c = b * size + h; c < (b + 1) * size; c += 2 * h)
                    if (slots_[std::size_t(c)].Good(demand)) {
                        blocks.push_back(b);
                        break;
                    }
            if (blocks.empty())
                continue;
            // Choosing a block first gives every qualifying block the same chance, however many
            // good slots it holds.
            const int b = blocks[std::size_t(Pick(int(blocks.size())))];
            Put(Best_Pair_Slot(b, size, h, demand), player);
            return;
        }
    }

    // Among the block's good candidates, those within 0.3 of the fewest
    // expected repeats; one of them at random.
    int Best_Pair_Slot(int block, int size, int h, const ConflictInfo& demand) const {
        struct PairSlotInfo {
            int S;
            double PairFaults;
        };
        std::vector<PairSlotInfo> candidates;
        for (int c = block * size + h; c < (block + 1) * size; c += 2 * h)
            if (slots_[std::size_t(c)].Good(demand))
                candidates.push_back({c, slots_[std::size_t(c)].Faults.Pair});
        VANTREL_ASSERT(!candidates.empty(), QStringLiteral("No good slots in Fill_Pair_Slot_Array"));
        Quick_Sort(
            0, int(candidates.size()) - 1,
            [&](int a, int b) {
                const double x = candidates[std::size_t(a)].PairFaults;
                const double y = candidates[std::size_t(b)].PairFaults;
                return x < y ? -1 : (x > y ? 1 : 0);
            },
            [&](int a, int b) { std::swap(candidates[std::size_t(a)], candidates[std::size_t(b)]); });
        // Example: sorted faults 0.1, 0.35 and 0.5 keep the first two, since 0.35 <= 0.4, and one
        // of those two is picked.
        int kept = 1;
        while (kept < int(candidates.size()) &&
               candidates[std::size_t(kept)].PairFaults <= candidates[0].PairFaults + 0.3)
            ++kept;
        return candidates[std::size_t(Pick(kept))].S;
    }

    const EventElement& event_;
    const PairMatrix& pairs_;
    const int S_;
    const bool randomBlocksOnly_;
    // Entries this draw places, set by Draw; Expected_Repeats counts byes as S_ - m_.
    int m_ = 0;
    // Entries placed per club code, raised by Put and handed to Order_Tier for each tier.
    std::vector<int> clubCounts_;
    Slot_Indexed_Draw_Array slots_;
    // Block size from the last Find_Blocks, read by Mark_Conflicts, Acceptable and
    // Place_By_Ladder.
    int blockSize_ = 0;
    std::vector<int> goodBlocks_;
    // By block number at the current size: whether the block is good.
    std::vector<bool> isGoodBlock_;
};

// ---- Groups ----

// Draws `players` into `groups` groups of `size` slots: slot s is group
// s / size + 1, position s % size + 1.
class Group_Draw {
public:
    Group_Draw(const EventElement& event, const PairMatrix& pairs, int groups, int size, int clubCodes)
        : event_(event), pairs_(pairs), G_(groups), size_(size), clubCounts_(std::size_t(std::max(1, clubCodes)), 0),
          slots_(std::size_t(groups) * std::size_t(size)) {
        // The shape is bounded by the ranges of group and group slot numbers.
        VANTREL_ASSERT(groups >= 1 && groups <= Regular_Group_Number::Last && size >= 1 &&
                           size <= Group_Slot_Number::Last,
                       QStringLiteral("Bad group shape in Group_Draw"));
    }

    const Slot_Indexed_Draw_Array& Slots() const { return slots_; }

    void Draw(PlayerArray& players) {
        const int n = int(players.size());
        VANTREL_ASSERT(n <= int(slots_.size()), QStringLiteral("Too many entries in Group_Draw"));
        // Group heads are the first G entries of the draw order, in that order, with no random
        // choice. With fewer entries than groups, the last groups get no head.
        for (int k = 0; k < std::min(G_, n); ++k)
            Put(k * size_, players[std::size_t(k)]);
        // Example: 4 groups of 4 with 13 entries leave 3 byes. Heads seeded 1 to 3 get a bye in
        // position 4, so the 13th entry can only go to the fourth group.
        if (!event_.RandomByes)
            Give_Byes_To_Seeds(int(slots_.size()) - n);
        for (int position = 2; position <= size_; ++position) {
            // Position p's tier is entries (p-1)*G to p*G - 1 of the draw order, cut at n; a
            // position with no entries ends the loop.
            const int first = (position - 1) * G_;
            const int last = std::min(position * G_, n) - 1;
            if (first > last)
                break;
            Order_Tier(players, first, last, clubCounts_);
            for (int i = first; i <= last; ++i)
                Place(players[std::size_t(i)], position);
        }
        // Open slots left after all tiers become byes, so no slot is empty when copied.
        for (DrawSlotInfo& slot : slots_)
            if (slot.Empty())
                slot.Player = Bye();
    }

private:
    DrawSlotInfo& At(int group, int position) {
        return slots_[std::size_t(group * size_ + position - 1)];
    }

    void Put(int slot, const PlayerInfo& player) {
        slots_[std::size_t(slot)].Player = player;
        ++clubCounts_.at(std::size_t(player.DrawClub.Code));
    }

    // A group head among the top `byes` seeds gets a bye in its group's last
    // position.
    void Give_Byes_To_Seeds(int byes) {
        if (size_ < 2)
            return;
        for (int g = 0; g < G_; ++g) {
            const PlayerInfo& head = At(g, 1).Player;
            if (Is_Entry(head) && head.Seeding != 0 && head.Seeding <= byes && At(g, size_).Empty())
                At(g, size_).Player = Bye();
        }
    }

    void Place(const PlayerInfo& player, int position) {
        FaultCounts minimum;
        minimum.InitializeToMax();
        std::vector<int> open;
        // For each open group, this sums pair faults, unrated-against-unrated meetings and
        // club-mates against the entries already in positions 1 to position-1. Byes and empty
        // slots add nothing.
        for (int g = 0; g < G_; ++g) {
            DrawSlotInfo& slot = At(g, position);
            if (!slot.Empty())
                continue;
            open.push_back(g);
            slot.Faults.Zero();
            for (int p = 1; p < position; ++p) {
                const PlayerInfo& other = At(g, p).Player;
                if (!Is_Entry(other))
                    continue;
                slot.Faults.Pair += Symmetric_Faults(pairs_, player, other);
                if (player.DrawRating == 0 && other.DrawRating == 0)
                    ++slot.Faults.Unrated;
                if (player.DrawClub == other.DrawClub)
                    ++slot.Faults.Club;
            }
            // minimum keeps the least of each count over the open groups, for SetValues to compare
            // each slot with.
            minimum.Pair = std::min(minimum.Pair, slot.Faults.Pair);
            minimum.Unrated = std::min(minimum.Unrated, slot.Faults.Unrated);
            minimum.Club = std::min(minimum.Club, slot.Faults.Club);
        }
        VANTREL_ASSERT(!open.empty(), QStringLiteral("No open slot in Group_Draw.Place"));
        for (int g : open) {
            DrawSlotInfo& slot = At(g, position);
            slot.Conflict.Clear();
            slot.Conflict.SetValues(slot.Faults, minimum);
        }
        const bool checkUnrateds = event_.UnratedHandling == Unrated_Fault_Handling::CheckUnrateds;
        int counter = 0;
        while (true) {
            const ConflictInfo demand = Set_Up_Next_RR_State(counter, player.DrawClub.Priority);
            // A demand with Unrated set is not tried at all when the event does not check
            // unrateds.
            if (demand.Unrated && !checkUnrateds)
                continue;
            std::vector<int> good;
            for (int g : open)
                if (At(g, position).Good(demand))
                    good.push_back(g);
            if (good.empty())
                continue;
            // The group is picked uniformly among those that meet the demand.
            const int g = good[std::size_t(Pick(int(good.size())))];
            Put(g * size_ + position - 1, player);
            return;
        }
    }

    const EventElement& event_;
    const PairMatrix& pairs_;
    const int G_;
    const int size_;
    std::vector<int> clubCounts_;
    Slot_Indexed_Draw_Array slots_;
};

// ---- Copying to the sheet ----

SlotCoordinate Group_Coord(int group, int position) {
    return SlotCoord(GroupNumber::From(group, "Copy_Groups_To_Sheet"),
                     Group_Slot_Number::From(position, "Copy_Groups_To_Sheet"));
}

void Copy_Groups_To_Sheet(const Slot_Indexed_Draw_Array& slots, int size, SheetInfo& sheet) {
    for (int s = 0; s < int(slots.size()); ++s) {
        const int id = slots[std::size_t(s)].Player.ID;
        // Example: with size 4, slot 9 is group 3, position 2. An empty slot goes out as a bye.
        sheet.SetSquad(Group_Coord(s / size + 1, s % size + 1), ExtSquadNumber(id == EmptySquad ? ByeSquad : id));
    }
}

// Line i of the first round (match i / 2 + 1, slot i % 2 + 1).
SlotCoordinate Line_Coord(int firstRound, int line) {
    return SlotCoord(RoundNumber(firstRound), MatchNumber(line / 2 + 1), SlotNumber(line % 2 + 1));
}

int Bracket_Slots(const SheetInfo& sheet) {
    // The bracket has as many slots as its first round.
    return Slots_In_Round(RoundNumber(int(sheet.FirstRound())));
}

void Copy_Bracket_To_Sheet(const Slot_Indexed_Draw_Array& slots, SheetInfo& sheet) {
    const int S = int(slots.size());
    // Sheet line L takes draw slot map[L], so the draw's seed lines land in the sheet's bracket
    // order.
    const std::vector<int> map = Bracket_Copy_Map(S);
    const int firstRound = int(sheet.FirstRound());
    for (int line = 0; line < S; ++line) {
        const int id = slots[std::size_t(map[std::size_t(line)])].Player.ID;
        sheet.SetSquad(Line_Coord(firstRound, line), ExtSquadNumber(id == EmptySquad ? ByeSquad : id));
    }
}

void Link(SheetInfo& sheet, int group, int place, const SlotCoordinate& coord) {
    // The group's place advances to coord, and coord is flagged as an advance target, so no squad
    // is named there.
    sheet.Set_Advance_To(Regular_Group_Number::From(group, "Link"), AdvanceNumber::From(place, "Link"), coord);
    sheet.Set_Advance_Target(coord, true);
}

// ---- The formats ----

struct Draw_Input {
    const EventElement& event;
    PairMatrix& pairs;
    PlayerArray& players;
    int clubCodes;
};

void Draw_Pure_SE(const Draw_Input& in) {
    SheetInfo& sheet = *in.event.Sheet;
    // false: tiers with h of 1 or 2 go through the ladder.
    Bracket_Draw bracket(in.event, in.pairs, Bracket_Slots(sheet), in.clubCodes, false);
    const int m = int(in.players.size());
    bracket.Draw(in.players, m);
    // Lines that no entry took become byes before copying.
    bracket.Fill_With_Byes();
    Copy_Bracket_To_Sheet(bracket.Slots(), sheet);
}

void Draw_One_Group(const Draw_Input& in) {
    SheetInfo& sheet = *in.event.Sheet;
    // The single group has as many positions as its last slot value. Entries fill them in draw
    // order with no random choice, and the rest are byes.
    const int size = int(sheet.Last_Group_Slot_Value(GroupNumber(1)));
    VANTREL_ASSERT(int(in.players.size()) <= size, QStringLiteral("Too many entries in Draw_One_Group"));
    for (int s = 0; s < size; ++s)
        sheet.SetSquad(Group_Coord(1, s + 1),
                       ExtSquadNumber(s < int(in.players.size()) ? in.players[std::size_t(s)].ID : ByeSquad));
}

Group_Draw Draw_Groups(const Draw_Input& in) {
    const int groups = int(in.event.Sheet->LastGroup());
    const int size = in.event.GroupSize;
    // Every group has the same size, so the group count times the size must equal the capacity
    // that Set_Up_Event_Element stored.
    VANTREL_ASSERT(size >= 1 && groups * size == in.event.Capacity,
                   QStringLiteral("Groups do not match the capacity in Draw_Groups"));
    Group_Draw draw(in.event, in.pairs, groups, size, in.clubCodes);
    draw.Draw(in.players);
    Copy_Groups_To_Sheet(draw.Slots(), size, *in.event.Sheet);
    // Returned so that Draw_RR_To_SE can read each group's runner-up slot.
    return draw;
}

void Draw_RR_To_SE(const Draw_Input& in) {
    SheetInfo& sheet = *in.event.Sheet;
    const EventElement& event = in.event;
    const int n = int(in.players.size());
    const int advance = int(event.Advance);
    // The heads are the first entries of the draw order; group drawing
    // reorders only the tiers after them, so they keep their places.
    const Group_Draw groups = Draw_Groups(in);
    const int G = int(sheet.LastGroup());
    const int size = event.GroupSize;
    const int firstRound = int(sheet.FirstRound());

    if (advance > n) {
        // Nothing to draw in the bracket: its only match takes group 1's finishers.
        Link(sheet, 1, 1, Line_Coord(firstRound, 0));
        if (advance == 2)
            Link(sheet, 1, 2, Line_Coord(firstRound, 1));
        else
            sheet.SetSquad(Line_Coord(firstRound, 1), ExtSquadNumber(ByeSquad));
        return;
    }

    const int S = Bracket_Slots(sheet);
    const int g = std::min(G, n);
    // A copy, because Bracket_Draw reorders the tiers of its list in place. in.players keeps the
    // order that ties head k to group slot k * size.
    PlayerArray heads(in.players.begin(), in.players.begin() + g);
    // true: heads are placed only in random blocks that keep club-mates apart, never by the
    // ladder.
    Bracket_Draw bracket(event, in.pairs, S, in.clubCodes, true);
    bracket.Draw(heads, g);
    Slot_Indexed_Draw_Array& slots = bracket.Slots();

    // The group slot that feeds each bracket slot.
    std::vector<int> feed(std::size_t(S), -1);
    std::unordered_map<int, int> groupSlotOf;
    for (int k = 0; k < g; ++k)
        groupSlotOf[in.players[std::size_t(k)].ID] = k * size;
    for (int s = 0; s < S; ++s)
        if (Is_Entry(slots[std::size_t(s)].Player))
            feed[std::size_t(s)] = groupSlotOf.at(slots[std::size_t(s)].Player.ID);

    if (advance == 2 && n >= 2) {
        // The bracket will hold 2G entries, heads and runners-up, so S - 2G byes go to the top
        // seeds' neighbouring slots before the free slots are listed. Example: S = 16, G = 6
        // leaves 4 byes.
        if (!event.RandomByes)
            bracket.Give_Byes_To_Seeds(2 * G);
        Free_Slot_Lists free;
        free.FillLists(slots);
        for (int group = 0; group < G; ++group) {
            const auto head = std::find(feed.begin(), feed.end(), group * size);
            if (head == feed.end())
                continue; // a group without entries sends nobody
            // A runner-up goes to the half away from its group's head while that half has a free
            // slot, even slots first. Otherwise it goes to the head's own half.
            const bool headOnTop = head - feed.begin() < S / 2;
            Slot_List_Pair& other = headOnTop ? free.Bottom : free.Top;
            Slot_List_Pair& own = headOnTop ? free.Top : free.Bottom;
            const int s = (other.Empty() ? own : other).Extracted_Random_Slot();
            // The runner-up's place feeds the slot even when the group has a
            // single entry: the group then sends a bye.
            slots[std::size_t(s)].Player = groups.Slots()[std::size_t(group * size + 1)].Player;
            feed[std::size_t(s)] = group * size + 1;
        }
    }
    bracket.Fill_With_Byes();

    const std::vector<int> map = Bracket_Copy_Map(S);
    for (int line = 0; line < S; ++line) {
        // Draw slot d feeds this sheet line. A slot with no feeding group slot becomes a bye;
        // otherwise the line is linked to that group's finishing place.
        const int d = map[std::size_t(line)];
        const SlotCoordinate coord = Line_Coord(firstRound, line);
        if (feed[std::size_t(d)] < 0)
            sheet.SetSquad(coord, ExtSquadNumber(ByeSquad));
        else
            Link(sheet, feed[std::size_t(d)] / size + 1, feed[std::size_t(d)] % size + 1, coord);
    }
}

void Draw_RR_To_RR(const Draw_Input& in) {
    SheetInfo& sheet = *in.event.Sheet;
    Draw_Groups(in);
    const int G = int(sheet.LastGroup());
    // Final-group positions are filled place by place. With G = 3, the winners of groups 1 to 3 go
    // to positions 1 to 3 and the runners-up to positions 4 to 6.
    for (int place = 1; place <= int(in.event.Advance); ++place)
        for (int group = 1; group <= G; ++group)
            Link(sheet, group, place, Group_Coord(FinalGroup, (place - 1) * G + group));
}

} // namespace

std::vector<int> Bracket_Copy_Map(int slots) {
    VANTREL_ASSERT(slots >= 1, QStringLiteral("Bad bracket size in Bracket_Copy_Map"));
    std::vector<int> t(std::size_t(slots), 0);
    for (int k = 0; k < slots; ++k)
        t[std::size_t(k)] = k;
    for (int e = slots / 4; e >= 1; e /= 2)
        for (int g = 2 * e; g + 2 * e - 1 <= slots - 1; g += 4 * e)
            std::swap_ranges(t.begin() + g, t.begin() + g + e, t.begin() + g + e);
    return t;
}

void MakeDraw(int unratedThreshold, const std::vector<DrawEntry>& entries, EventElement& event, PairMatrix& pairs) {
    // A format outside the four handled here leaves draw null, which throws below.
    void (*draw)(const Draw_Input&) = nullptr;
    switch (event.Format) {
    case EventFormat::PureSE:
        draw = Draw_Pure_SE;
        break;
    case EventFormat::RR_To_SE:
        draw = Draw_RR_To_SE;
        break;
    case EventFormat::PureRR:
        draw = Draw_One_Group;
        break;
    case EventFormat::RR_To_RR:
        draw = Draw_RR_To_RR;
        break;
    }
    if (!draw)
        throw Unknown_Event_Format_Exception(QStringLiteral("DrawEvent"));
    VANTREL_ASSERT(event.Sheet != nullptr, QStringLiteral("No sheet in MakeDraw"));
    // Capacity also must not exceed the draw slot index range.
    VANTREL_ASSERT(int(entries.size()) <= event.Capacity && event.Capacity <= Last_Draw_Slot_Index + 1,
                   QStringLiteral("More entries than slots in MakeDraw"));

    SheetInfo& sheet = *event.Sheet;
    // Cleared first so that nothing from an earlier draw remains on the sheet.
    sheet.Clear();

    PlayerArray players = Draw_Order(entries, unratedThreshold, event.Handicap);
    // Club texts are looked up by squad ID, so clubTexts follows the players' order rather than
    // the entries'.
    std::unordered_map<int, QString> clubOf;
    for (const DrawEntry& entry : entries)
        clubOf[int(entry.Squad)] = entry.DrawClub;
    std::vector<QString> clubTexts;
    clubTexts.reserve(players.size());
    for (const PlayerInfo& player : players)
        clubTexts.push_back(clubOf[player.ID]);
    // The number of club codes sizes each draw's club counters.
    const int clubCodes = Code_Clubs(players, clubTexts, true);

    draw(Draw_Input{event, pairs, players, clubCodes});

    // ratings must outlive Update and ExtractPairs, which reach it through context.Squads.
    const Entry_Ratings ratings(entries);
    SheetContext context;
    context.UnratedsAdvance = event.UnratedsAdvance;
    context.UnratedThreshold = unratedThreshold;
    context.MatchFormat = event.MatchFormat;
    context.Squads = &ratings;
    SheetStateInfo state;
    sheet.Update(context, state);
    // The pairings read after Update go into the same matrix the draw read its faults from.
    sheet.ExtractPairs(context, event.UnratedHandling, pairs);
}

void Set_Up_Event_Element(EventElement& event, const SheetSetUp& setUp) {
    const SheetKind& kind = SheetClass(event.Format);
    // The working sheet and BestSheet are set up alike, and capacity comes from the working
    // sheet's SetUp. GroupSize is group 1's slot count for two-stage kinds and 0 otherwise;
    // Draw_Groups relies on it.
    event.Sheet = kind.Create();
    event.BestSheet = kind.Create();
    event.Capacity = int(event.Sheet->SetUp(setUp));
    event.BestSheet->SetUp(setUp);
    event.GroupSize = kind.Two_Stage() ? int(event.Sheet->Last_Group_Slot_Value(GroupNumber(1))) : 0;
}
