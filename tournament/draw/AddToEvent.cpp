/*
 * Adds a squad to an event and, when the event is already drawn, picks where it goes on the draw
 * sheet. Add_To_Event refuses duplicates and full events and simply records the entry when the
 * draw is pending. For a drawn event it gathers the squad's meetings from its other drawn events
 * into a PairMatrix, lets a Placer choose a slot, and inserts the squad there. The Placer fills a
 * Slot_Indexed_Add_Array, marks local, seed and club conflicts, and walks the ladder of states for
 * brackets, or scores groups by faults for round robins. It then posts the sheet and logs the lots
 * drawn.
 */
#include "tournament/draw/AddToEvent.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/QuickSort.h"
#include "Common/Core/Ratings.h"
#include "Common/Core/Tables/Collations.h"
#include "tournament/data/Eligibility.h"
#include "tournament/data/EventSheets.h"
#include "tournament/draw/EventElements.h"
#include "tournament/sheets/SESheet.h"
#include "tournament/sheets/TwoStageSheets.h"

#include <algorithm>
#include <utility>

// ---- Records ----

bool AddSlotInfo::Available(bool canDecrement) const {
    // A slot is open only while its branch is uncalled; in a bracket that cannot decrement, only
    // bye slots are open, since there is no earlier match to create.
    return !BranchCalled && (canDecrement || Player.ID == ByeSquad);
}

// Counts slots holding a real squad; placeholders (group advancers with no known squad) are left
// out.
int Slot_Indexed_Add_Array::TotalPlayers() const {
    return int(std::count_if(slots_.begin(), slots_.end(), [](const AddSlotInfo& slot) {
        return IsPlayer(slot.Player.ID) && slot.Player.ID != PlayerInfo::Placeholder;
    }));
}

// Applies SetLocal to every slot's conflict flags; New_Group_Advance uses this in place of
// Mark_Local.
void Slot_Indexed_Add_Array::Set_Local_Conflicts() {
    for (AddSlotInfo& slot : slots_)
        slot.Conflict.SetLocal();
}

namespace {

// The flags against one would-be opponent.
void Mark_Against(ConflictInfo& conflict, const PlayerInfo& entry, const PlayerInfo& other) {
    // Unrated is flagged only when both sides are unrated. The clubs are compared as coded club
    // values, so they must already be coded by Code_Entry_And_Slots.
    if (entry.DrawRating == 0 && other.DrawRating == 0)
        conflict.Unrated = true;
    if (entry.DrawClub == other.DrawClub)
        conflict.LocalClub = true;
}

} // namespace

// Compares the entry with the squad in slot k and flags slot j; Mark_Local passes the same index
// twice, so the squad is the one already sitting in the slot.
void Slot_Indexed_Add_Array::Set_Unrated_And_Local_Club_Conflicts(int j, int k, const PlayerInfo& entry) {
    Mark_Against((*this)[j].Conflict, entry, (*this)[k].Player);
}

// Keeps only real, non-placeholder squads, each with its slot index and draw rating. The
// comparator returns b's rating minus a's, so for ratings 1500 (a) and 1800 (b) it gives 300 and
// the higher rating sorts first. Mark_Seeds relies on players[0] being the top seed. An empty list
// sorts over the range 0 to -1.
Player_Slot_Array Players_By_Rating(const Slot_Indexed_Add_Array& slots) {
    Player_Slot_Array players;
    for (int s = 0; s < slots.Count(); ++s) {
        const PlayerInfo& p = slots[s].Player;
        if (IsPlayer(p.ID) && p.ID != PlayerInfo::Placeholder)
            players.push_back({p.ID, s, p.DrawRating});
    }
    Quick_Sort(
        0, std::int32_t(players.size()) - 1,
        [&](std::int32_t a, std::int32_t b) {
            return players[std::size_t(b)].DrawRating - players[std::size_t(a)].DrawRating;
        },
        [&](std::int32_t a, std::int32_t b) { std::swap(players[std::size_t(a)], players[std::size_t(b)]); });
    return players;
}

// A group fails only when a flag is both demanded by the current state and set on the group; flags
// not demanded never disqualify.
bool GroupAddInfo::Good(const ConflictInfo& current) const {
    return !(current.Pair && Conflict.Pair) && !(current.Unrated && Conflict.Unrated) &&
           !(current.LocalClub && Conflict.LocalClub);
}

// Gives the suffix for a report line: the group size if it overflowed, otherwise a new-group note,
// otherwise an empty string.
QString ReceptacleElement::Size_Word_If_Overflowed_Or_New() const {
    if (Overflowed)
        return QStringLiteral(" (group of %1)").arg(Players);
    if (IsNew())
        return QStringLiteral(" (new group)");
    return {};
}

// Counts only receptacles worth reporting, that is, overflowed or newly opened groups.
int ReceptacleArray::Count() const {
    return int(std::count_if(elements_.begin(), elements_.end(),
                             [](const ReceptacleElement& e) { return e.Overflowed || e.IsNew(); }));
}

// ---- Placing ----

namespace {

// What the placing knows of one squad.
struct SquadFacts {
    int DrawRating = 0;
    QString Club;
};

// Holds the entry, settings and pair matrix by reference for one placement, so it must not outlive
// them. Pick_Slot builds it as a temporary for a single call.
class Placer {
public:
    // Uses the settings' random source when one is given, otherwise the program-wide one.
    Placer(const AddEntry& entry, const AddSettings& settings, const PairMatrix& pairs)
        : entry_(entry), settings_(settings), pairs_(pairs),
          random_(settings.Random ? *settings.Random : Program_Random()) {}

    std::optional<AddPlacement> Place(const SheetInfo& sheet);

private:
    SquadFacts Facts(std::int32_t squad) const;
    // A uniform choice among n (0 .. n - 1).
    int Choose(int n) { return random_.RandomInteger(1, n) - 1; }
    // Tells whether unrated-against-unrated pairings count as faults for this event.
    bool Check_Unrateds() const {
        return settings_.Event.UnratedHandling == Unrated_Fault_Handling::CheckUnrateds;
    }

    // Brackets.
    std::optional<AddPlacement> Bracket_Placement(const SE_Sheet& sheet);
    SlotCoordinate New_Group_Advance(const RR_To_SE_Sheet& sheet, const std::vector<GroupAddInfo>& groups);
    // Gives every slot's squad (and the entry) its club code.
    PlayerInfo Code_Entry_And_Slots(Slot_Indexed_Add_Array& slots) const;
    void Mark_Local(const SE_Sheet& sheet, Slot_Indexed_Add_Array& slots, const PlayerInfo& entry) const;
    void Mark_Seeds(Slot_Indexed_Add_Array& slots, const PlayerInfo& entry) const;
    // Marks GlobalClub and gives the block size found.
    int Mark_Global_Club(Slot_Indexed_Add_Array& slots, const PlayerInfo& entry, bool canDecrement) const;
    // The slot chosen by the bracket ladder; -1 when no slot is available.
    int Ladder_Slot(const Slot_Indexed_Add_Array& slots, const PlayerInfo& entry, int blockSize, bool canDecrement,
                    bool checkUnrateds, bool squeezeIn);

    // Groups.
    std::optional<AddPlacement> Group_Placement(const SheetInfo& sheet);
    std::vector<GroupAddInfo> Group_Infos(const SheetInfo& sheet, int& seedRank) const;
    int Choose_Group(const SheetInfo& sheet, std::vector<GroupAddInfo>& groups, const std::vector<int>& kept,
                     int seedRank);

    // The squad being added, with its rating and raw club text.
    const AddEntry& entry_;
    const AddSettings& settings_;
    // Faults the entry already has against each squad from meetings in its other drawn events.
    const PairMatrix& pairs_;
    SheetRandom& random_;
};

// Returns rating 0 and an empty club when there is no squad table, the value is not a real squad,
// or the squad has no record. Such a squad therefore looks unrated and clubless to every check.
SquadFacts Placer::Facts(std::int32_t squad) const {
    if (!settings_.Squads || !IsPlayer(squad) || squad == PlayerInfo::Placeholder)
        return {};
    const std::optional<Record> record = settings_.Squads->Look_Up(SquadNumber(squad));
    if (!record)
        return {};
    return {Draw_Rating(int(SquadTable::Rating(*record)), int(SquadTable::StDev(*record)), settings_.UnratedThreshold,
                        settings_.Event.Handicap),
            SquadTable::DrawClub(*record)};
}

// Two draw club texts name the same club (case ignored); no club is nobody's mate.
bool Club_Mates(const QString& a, const QString& b) {
    // An empty text on either side never matches, so a clubless squad conflicts with nobody.
    return !a.isEmpty() && !b.isEmpty() && Collations::Compare_No_Case(a, b) == 0;
}

// Maps a 0-based first-round slot index to a match and slot; for example, index 5 becomes match 3,
// slot 2.
SlotCoordinate First_Round_Slot(RoundNumber round, int index) {
    return SlotCoord(round, MatchNumber(index / 2 + 1), SlotNumber(index % 2 + 1));
}

// Inverse of First_Round_Slot: match 3, slot 2 gives 2*2 + 1 = 5.
int Slot_Index(const SlotCoordinate& coord) {
    return 2 * (int(coord.M()) - 1) + int(coord.S()) - 1;
}

// One first-round slot per element, with its occupant's squad, rating and
// club text (clubs still to be coded) and its branch.
Slot_Indexed_Add_Array Empty_Bracket_Array(const SE_Sheet& sheet) {
    const RoundNumber first(int(sheet.FirstRound()));
    // One element per first-round slot, all still holding default player data.
    Slot_Indexed_Add_Array slots(Slots_In_Round(first));
    // Steps by two because both slots of a match share the match's called state.
    for (int s = 0; s < slots.Count(); s += 2) {
        const bool called = sheet.BranchCalled(First_Round_Slot(first, s).AsMatchCoord());
        slots[s].BranchCalled = slots[s + 1].BranchCalled = called;
    }
    return slots;
}

// Every club text, the entry's first, is added to the sequence before any is looked up, so each
// code is taken from the whole set. Only then is each slot given its code. The returned PlayerInfo
// stands for the entry in the same coded terms.
PlayerInfo Placer::Code_Entry_And_Slots(Slot_Indexed_Add_Array& slots) const {
    std::vector<QString> texts(std::size_t(slots.Count()));
    Draw_Club_Sequence clubs;
    clubs.Add(entry_.DrawClub);
    for (int s = 0; s < slots.Count(); ++s) {
        texts[std::size_t(s)] = Facts(slots[s].Player.ID).Club;
        clubs.Add(texts[std::size_t(s)]);
    }
    for (int s = 0; s < slots.Count(); ++s)
        slots[s].Player.DrawClub = clubs.GetInfo(texts[std::size_t(s)]);
    PlayerInfo entry;
    entry.ID = int(entry_.Squad);
    entry.DrawRating = entry_.DrawRating;
    entry.DrawClub = clubs.GetInfo(entry_.DrawClub);
    return entry;
}

// Fills the first round from the sheet, then marks local conflicts, seeds and global club blocks
// in that order, because Mark_Global_Club reads the coded clubs and Ladder_Slot reads every flag.
// The ladder runs with squeezing in allowed.
std::optional<AddPlacement> Placer::Bracket_Placement(const SE_Sheet& sheet) {
    const RoundNumber first(int(sheet.FirstRound()));
    const bool canDecrement = sheet.CanDecrement();
    Slot_Indexed_Add_Array slots = Empty_Bracket_Array(sheet);
    for (int s = 0; s < slots.Count(); ++s) {
        const SlotCoordinate coord = First_Round_Slot(first, s);
        AddSlotInfo& slot = slots[s];
        slot.DefaultedPlayer = sheet.Slot_Has_Defaulted(coord);
        // A defaulted squad counts as gone: the entry may take its place.
        const std::int32_t squad = slot.DefaultedPlayer ? ByeSquad : std::int32_t(sheet.SquadValue(coord));
        slot.Player.ID = squad;
        // Looks up the rating through Facts, so a bye or defaulted slot gets rating 0.
        slot.Player.DrawRating = Facts(squad).DrawRating;
        // A bye is free only when nothing is set to advance into it from the sheet.
        slot.FreeBye = squad == ByeSquad && !sheet.Advance_Target_Value(coord);
    }
    const PlayerInfo entry = Code_Entry_And_Slots(slots);
    Mark_Local(sheet, slots, entry);
    Mark_Seeds(slots, entry);
    const int blockSize = Mark_Global_Club(slots, entry, canDecrement);
    const int chosen = Ladder_Slot(slots, entry, blockSize, canDecrement, Check_Unrateds(), true);
    if (chosen < 0)
        return std::nullopt;
    AddPlacement placement;
    placement.Slot = First_Round_Slot(first, chosen);
    // Against a squad, the entry plays it in a new earlier match. A defaulted
    // squad gives its slot up instead (the insertion displaces it).
    if (IsPlayer(slots[chosen].Player.ID) && canDecrement)
        placement.Slot = placement.Slot.PreviousSlot().As_Other_Slot();
    return placement;
}

// For each uncalled slot, estimates the faults and unrated and club flags the entry would have
// against whoever it first meets there. A squad in the slot is met in a new earlier match. A bye
// leads to the first opponent found; an empty later-round opponent leads to the two squads feeding
// that match.
void Placer::Mark_Local(const SE_Sheet& sheet, Slot_Indexed_Add_Array& slots, const PlayerInfo& entry) const {
    const RoundNumber first(int(sheet.FirstRound()));
    const SquadNumber self = entry_.Squad;
    const bool entryUnrated = entry.DrawRating == 0;
    const auto unrated = [&](std::int32_t squad) { return Facts(squad).DrawRating == 0; };
    const auto clubMate = [&](std::int32_t squad) { return Club_Mates(entry_.DrawClub, Facts(squad).Club); };
    for (int s = 0; s < slots.Count(); ++s) {
        AddSlotInfo& slot = slots[s];
        if (slot.BranchCalled)
            continue;
        double faults = 0;
        if (IsPlayer(slot.Player.ID)) {
            // The entry would meet this squad in a new earlier match.
            slots.Set_Unrated_And_Local_Club_Conflicts(s, s, entry);
            faults = pairs_.SymmetricFaults(self, SquadNumber(slot.Player.ID));
        } else {
            const SlotCoordinate opponent = sheet.Try_To_Find_First_Opponent(First_Round_Slot(first, s));
            if (!opponent.Valid())
                continue;
            const std::int32_t squad = sheet.SquadValue(opponent);
            if (IsPlayer(squad)) {
                slot.Conflict.Unrated = entryUnrated && unrated(squad);
                slot.Conflict.LocalClub = clubMate(squad);
                // A scratchable squad is charged with symmetric faults; otherwise the one-way
                // count is used.
                faults = sheet.Squad_Can_Be_Scratched(SquadNumber(squad))
                             ? pairs_.SymmetricFaults(self, SquadNumber(squad))
                             : pairs_.Faults(self, SquadNumber(squad));
            } else if (squad == EmptySquad && int(opponent.R()) > int(first)) {
                // The opponent comes out of the match that feeds the slot.
                const SlotCoordinate feed = opponent.PreviousSlot();
                const std::int32_t a = sheet.SquadValue(feed), b = sheet.SquadValue(feed.As_Other_Slot());
                if (IsPlayer(a) && IsPlayer(b)) {
                    slot.Conflict.Unrated = entryUnrated && unrated(a) && unrated(b);
                    slot.Conflict.LocalClub = clubMate(a) || clubMate(b);
                    const int ra = Facts(a).DrawRating, rb = Facts(b).DrawRating;
                    const bool even = settings_.Event.UnratedsAdvance;
                    // Each feeder's faults are weighted by its chance to win as WinProbability
                    // gives it. If each has a chance of 0.5 and the faults are 2 and 0, the slot
                    // gets 1, which is a pair conflict.
                    faults = WinProbability(ra, rb, even) * pairs_.Faults(self, SquadNumber(a)) +
                             WinProbability(rb, ra, even) * pairs_.Faults(self, SquadNumber(b));
                } else if (IsPlayer(a) || IsPlayer(b)) {
                    // With only one feeder known, its faults count at half, as if it wins one time
                    // in two.
                    const std::int32_t c = IsPlayer(a) ? a : b;
                    slot.Conflict.LocalClub = clubMate(c);
                    faults = pairs_.Faults(self, SquadNumber(c)) * 0.5;
                }
            }
        }
        slot.Faults.Pair = faults;
        // One expected fault or more makes the pair conflict.
        slot.Conflict.Pair = faults >= 1;
    }
}

// Every slot of the block of `size` slots that holds slot s.
void Mark_Block_Seed(Slot_Indexed_Add_Array& slots, int s, int size) {
    // Rounds s down to the start of its block; for s = 5 and size 4, slots 4 to 7 are marked.
    const int start = s / size * size;
    for (int k = start; k < start + size; ++k)
        slots[k].Conflict.Seed = true;
}

// An unrated entry sets no seed flags. Otherwise position is 1 plus the number of rated squads at
// or above the entry's rating. In the top two, the half holding seed 1 and the eighths of seeds 2
// and 3 are marked. In the top four, the quarters of seeds 1 and 2 are marked. For 32 slots and
// position 2, that is 16 slots plus two blocks of 4.
void Placer::Mark_Seeds(Slot_Indexed_Add_Array& slots, const PlayerInfo& entry) const {
    if (entry.DrawRating == 0)
        return;
    const Player_Slot_Array players = Players_By_Rating(slots);
    const int position =
        1 + int(std::count_if(players.begin(), players.end(),
                              [&](const PlayerSlotInfo& p) { return p.DrawRating >= entry.DrawRating; }));
    const int count = slots.Count();
    // A small bracket still has eighths and quarters of one slot.
    const int eighth = std::max(1, count / 8), quarter = std::max(1, count / 4);
    if (position <= 2) {
        if (!players.empty())
            Mark_Block_Seed(slots, players[0].Slot, count / 2);
        for (std::size_t k = 1; k <= 2 && k < players.size(); ++k)
            Mark_Block_Seed(slots, players[k].Slot, eighth);
    } else if (position <= 4) {
        for (std::size_t k = 0; k < 2 && k < players.size(); ++k)
            Mark_Block_Seed(slots, players[k].Slot, quarter);
    }
}

// Starting at half the bracket, halves the block size until some block has an available slot and,
// when separating clubs, no squad with the entry's club code. For 16 slots, if both halves of 8
// hold a club-mate, blocks of 4 are tried next. At size 1 the search stops even if no block is
// good. Every block failing at the final size gets GlobalClub.
int Placer::Mark_Global_Club(Slot_Indexed_Add_Array& slots, const PlayerInfo& entry, bool canDecrement) const {
    const bool separate = settings_.Event.SeparateClubs;
    const auto good = [&](int block, int size) {
        bool available = false;
        for (int s = block * size; s < (block + 1) * size; ++s) {
            if (separate && slots[s].Player.DrawClub == entry.DrawClub)
                return false;
            available = available || slots[s].Available(canDecrement);
        }
        return available;
    };
    const auto anyGood = [&](int size) {
        for (int b = 0; b < slots.Count() / size; ++b)
            if (good(b, size))
                return true;
        return false;
    };
    int size = std::max(1, slots.Count() / 2);
    while (size > 1 && !anyGood(size))
        size /= 2;
    for (int b = 0; b < slots.Count() / size; ++b)
        if (!good(b, size))
            for (int s = b * size; s < (b + 1) * size; ++s)
                slots[s].Conflict.GlobalClub = true;
    // Ladder_Slot lets the GlobalClub flag be waived only when this size is 4 or more.
    return size;
}

// First records which flags some available slot escapes, and returns -1 when no slot is available.
// Then it walks the states from Set_Up_Next_SE_State. A demanded flag is kept only if some slot
// escapes it. GlobalClub also needs separate clubs and blocks of 4 or more, and Unrated needs
// unrated checking. The first state that yields slots wins, with a uniform random pick among them.
int Placer::Ladder_Slot(const Slot_Indexed_Add_Array& slots, const PlayerInfo& entry, int blockSize,
                        bool canDecrement, bool checkUnrateds, bool squeezeIn) {
    ConflictInfo free; // each flag: some available slot is free of it
    bool anyAvailable = false;
    for (int s = 0; s < slots.Count(); ++s) {
        const AddSlotInfo& slot = slots[s];
        if (!slot.Available(canDecrement))
            continue;
        anyAvailable = true;
        free.GlobalClub = free.GlobalClub || !slot.Conflict.GlobalClub;
        free.Pair = free.Pair || !slot.Conflict.Pair;
        free.Unrated = free.Unrated || !slot.Conflict.Unrated;
        free.LocalClub = free.LocalClub || !slot.Conflict.LocalClub;
        free.Seed = free.Seed || !slot.Conflict.Seed;
    }
    if (!anyAvailable)
        return -1;
    const auto acceptable = [&](const ConflictInfo& d) {
        return (!d.GlobalClub || (settings_.Event.SeparateClubs && blockSize >= 4 && free.GlobalClub)) &&
               (!d.Unrated || (checkUnrateds && free.Unrated)) && (!d.Pair || free.Pair) &&
               (!d.LocalClub || free.LocalClub) && (!d.Seed || free.Seed);
    };
    int counter = 0;
    for (;;) {
        // The last state demands nothing, so an available slot ends the walk.
        const ConflictInfo demand = Set_Up_Next_SE_State(counter, entry.DrawClub.Priority, true);
        // A state that demands a flag no available slot can meet is skipped outright.
        if (!acceptable(demand))
            continue;
        std::vector<int> list;
        for (int s = 0; s < slots.Count(); ++s)
            if (slots[s].Available(canDecrement) && slots[s].Available_Empty_And_Good(demand))
                list.push_back(s);
        // When no empty slot fits, a state that allows squeezing in widens the list to occupied
        // available slots, if the caller permits.
        if (list.empty() && demand.SqueezeIn && squeezeIn)
            for (int s = 0; s < slots.Count(); ++s)
                if (slots[s].Available_And_Good(canDecrement, demand))
                    list.push_back(s);
        if (!list.empty())
            return list[std::size_t(Choose(int(list.size())))];
    }
}

// ---- Groups ----

std::vector<GroupAddInfo> Placer::Group_Infos(const SheetInfo& sheet, int& seedRank) const {
    // Per group, counts actual players and records the highest rating and its squad. seedRank is 1
    // plus the number of players in all groups rated at or above the entry. For an entry rated
    // 1600 among players rated 1700, 1600 and 1400, seedRank is 3.
    const int last = int(sheet.LastGroup());
    std::vector<GroupAddInfo> groups(std::size_t(last) + 1); // element 0 unused
    seedRank = 1;
    for (int g = 1; g <= last; ++g) {
        GroupAddInfo& info = groups[std::size_t(g)];
        const int rows = int(sheet.Last_Group_Slot_Value(GroupNumber(g)));
        for (int row = 1; row <= rows; ++row) {
            const SlotCoordinate coord = SlotCoord(GroupNumber(g), Group_Slot_Number(row));
            if (!sheet.Slot_Contains_Actual_Player(coord))
                continue;
            const std::int32_t squad = sheet.SquadValue(coord);
            const int rating = Facts(squad).DrawRating;
            // The first player always sets the head, so a group of unrated players still has a
            // highest-rated squad.
            if (info.Players == 0 || rating > info.HighestRating) {
                info.HighestRating = rating;
                info.ID_Of_Highest_Rated = squad;
            }
            ++info.Players;
            if (rating >= entry_.DrawRating)
                ++seedRank;
        }
        // A group has room while its advancers are uncalled and it holds at most 11 players, so
        // adding one makes at most 12.
        info.HasRoom = !sheet.AdvancerCalled(Regular_Group_Number(g)) && info.Players <= 11;
    }
    return groups;
}

// The first free and clear row of the group, else the first effectively free.
SlotCoordinate Pick_Slot_In_Group(const SheetInfo& sheet, int group) {
    // The first pass wants a free and clear row. Only when none exists does the second accept an
    // effectively free one.
    for (const bool clear : {true, false})
        for (int row = 1; row <= Group_Slot_Number::Last; ++row) {
            const SlotCoordinate coord = SlotCoord(GroupNumber(group), Group_Slot_Number(row));
            if (clear ? sheet.Slot_Is_Free_And_Clear(coord) : sheet.Slot_Is_Effectively_Free(coord))
                return coord;
        }
    // Reached only if the group has no usable row; callers pass groups with room or group 1 of a
    // round robin.
    VANTREL_FAIL(QStringLiteral("No slot found in Pick_Slot_In_Group"));
}

// A seedRank no larger than the group count means the entry ranks among the top seeds. It then
// joins a group whose strongest player is weakest, so heads spread one per group; with 4 groups
// and seedRank 3 this branch is taken. Otherwise each kept group is scored by faults and the
// round-robin states are walked.
int Placer::Choose_Group(const SheetInfo& sheet, std::vector<GroupAddInfo>& groups, const std::vector<int>& kept,
                         int seedRank) {
    std::vector<int> list;
    if (seedRank <= int(sheet.LastGroup())) {
        // Among the top seeds: the group whose best player is weakest.
        int lowest = std::numeric_limits<int>::max();
        for (int g : kept)
            lowest = std::min(lowest, groups[std::size_t(g)].HighestRating);
        for (int g : kept)
            if (groups[std::size_t(g)].HighestRating == lowest)
                list.push_back(g);
        return list[std::size_t(Choose(int(list.size())))];
    }
    const int last = int(sheet.LastGroup());
    std::vector<std::vector<std::pair<std::int32_t, SquadFacts>>> members(std::size_t(last) + 1);
    for (int g : kept)
        for (int row = 1; row <= int(sheet.Last_Group_Slot_Value(GroupNumber(g))); ++row) {
            const SlotCoordinate coord = SlotCoord(GroupNumber(g), Group_Slot_Number(row));
            if (sheet.Slot_Contains_Actual_Player(coord)) {
                const std::int32_t squad = sheet.SquadValue(coord);
                members[std::size_t(g)].push_back({squad, Facts(squad)});
            }
        }
    // A club text starting with '!' selects the priority ladder of round-robin states.
    const bool priority = entry_.DrawClub.startsWith(QLatin1Char('!'));
    FaultCounts least;
    // Starts at the maximum so the minimums below come from the kept groups alone.
    least.InitializeToMax();
    for (int g : kept) {
        FaultCounts& faults = groups[std::size_t(g)].Faults;
        faults.Zero();
        for (const auto& [squad, facts] : members[std::size_t(g)]) {
            // Sums the entry's pair faults against each member, plus counts of unrated pairings
            // and club mates.
            faults.Pair += pairs_.SymmetricFaults(entry_.Squad, SquadNumber(squad));
            if (entry_.DrawRating == 0 && facts.DrawRating == 0)
                ++faults.Unrated;
            if (Club_Mates(entry_.DrawClub, facts.Club))
                ++faults.Club;
        }
        least.Pair = std::min(least.Pair, faults.Pair);
        least.Unrated = std::min(least.Unrated, faults.Unrated);
        least.Club = std::min(least.Club, faults.Club);
    }
    for (int g : kept)
        groups[std::size_t(g)].Conflict.SetValues(groups[std::size_t(g)].Faults, least);
    int counter = 0;
    while (!Last_RR_State(counter, priority)) {
        const ConflictInfo demand = Set_Up_Next_RR_State(counter, priority);
        // Unrated demands are skipped when the event does not check unrateds.
        if (demand.Unrated && !Check_Unrateds())
            continue;
        for (int g : kept)
            if (groups[std::size_t(g)].Good(demand))
                list.push_back(g);
        if (!list.empty())
            return list[std::size_t(Choose(int(list.size())))];
    }
    // The group with the least faults never conflicts, so this is not reached.
    return kept[std::size_t(Choose(int(kept.size())))];
}

// Fills the smallest non-empty groups with room. For rooms of 4, 3, 3 and 0 players, fewest is 3
// and the two groups of 3 are kept, while the empty group is dropped. If no group has room, a new
// group is opened after the last. If the sheet has no room for it, the event counts as full.
std::optional<AddPlacement> Placer::Group_Placement(const SheetInfo& sheet) {
    int seedRank = 1;
    std::vector<GroupAddInfo> groups = Group_Infos(sheet, seedRank);
    const int last = int(sheet.LastGroup());
    // The fewest players among the groups with room; empty groups count only
    // when every group with room is empty.
    int fewest = std::numeric_limits<int>::max();
    for (int g = 1; g <= last; ++g)
        if (groups[std::size_t(g)].HasRoom && groups[std::size_t(g)].Players > 0)
            fewest = std::min(fewest, groups[std::size_t(g)].Players);
    std::vector<int> kept;
    for (int g = 1; g <= last; ++g)
        if (groups[std::size_t(g)].HasRoom)
            kept.push_back(g);
    if (fewest != std::numeric_limits<int>::max())
        std::erase_if(kept, [&](int g) { return groups[std::size_t(g)].Players != fewest; });
    AddPlacement placement;
    ReceptacleElement& receptacle = placement.Receptacle;
    if (!kept.empty()) {
        const int group = Choose_Group(sheet, groups, kept, seedRank);
        placement.Slot = Pick_Slot_In_Group(sheet, group);
        receptacle.Players = groups[std::size_t(group)].Players + 1;
        // Flags a sheet that has a single group.
        receptacle.Is_Only_Group = last == 1;
    } else {
        if (!sheet.Room_For_Another_Group())
            return std::nullopt;
        placement.Slot = SlotCoord(GroupNumber(last + 1), Group_Slot_Number(1));
        receptacle.Players = 1;
        receptacle.OpenedGroup = true;
        if (settings_.Event.Format == EventFormat::RR_To_SE)
            placement.Advance = New_Group_Advance(dynamic_cast<const RR_To_SE_Sheet&>(sheet), groups);
    }
    // The group counts as overflowed past the desired size plus the allowed overflow; with 6 and
    // 1, a group of 8 overflows.
    receptacle.Overflowed =
        receptacle.Players > settings_.Event.Desired_Group_Size + settings_.Event.AddingMaxOverflow;
    return placement;
}

// Models the bracket's first round as byes. Each existing group's first advancer stands as its
// highest-rated squad and the other advancers as unrated placeholders. Seeds and club blocks are
// then marked for the entry, and the ladder picks a free bye for the new group's first advancer.
// The result is an invalid coordinate when there is no free slot or the ladder finds none.
SlotCoordinate Placer::New_Group_Advance(const RR_To_SE_Sheet& sheet, const std::vector<GroupAddInfo>& groups) {
    const SE_Sheet& bracket = sheet.Bracket;
    const RoundNumber first(int(bracket.FirstRound()));
    Slot_Indexed_Add_Array slots = Empty_Bracket_Array(bracket);
    bool anyFree = false;
    for (int s = 0; s < slots.Count(); ++s) {
        slots[s].Player.ID = ByeSquad;
        // Only free and clear slots are byes the new group may take.
        slots[s].FreeBye = bracket.Slot_Is_Free_And_Clear(First_Round_Slot(first, s));
        anyFree = anyFree || slots[s].FreeBye;
    }
    // Without a bye slot the sheet makes room itself, doubling the bracket.
    if (!anyFree)
        return {};
    for (int g = 1; g <= int(sheet.LastGroup()); ++g)
        for (int a = 1; a <= int(sheet.Advancers()); ++a) {
            const SlotCoordinate link = sheet.Advance_To_Value(Regular_Group_Number(g), AdvanceNumber(a));
            // Only links into the bracket's first round occupy modeled slots.
            if (!link.Valid() || link.R() != first)
                continue;
            PlayerInfo& p = slots[Slot_Index(link)].Player;
            const std::int32_t head = groups[std::size_t(g)].ID_Of_Highest_Rated;
            // A group with no head squad gets a placeholder, which still carries the head rating
            // for seeding.
            p.ID = a == 1 && head != 0 ? head : PlayerInfo::Placeholder;
            p.DrawRating = a == 1 ? groups[std::size_t(g)].HighestRating : 0;
        }
    const PlayerInfo entry = Code_Entry_And_Slots(slots);
    Mark_Seeds(slots, entry);
    // No decrement here, so only bye slots are available.
    const int blockSize = Mark_Global_Club(slots, entry, false);
    slots.Set_Local_Conflicts();
    // The ladder receives the entry with its club cleared.
    PlayerInfo clubless = entry;
    clubless.DrawClub.Clear();
    // Runs with unrated checks and squeezing in turned off, since advancers are not known squads.
    const int chosen = Ladder_Slot(slots, clubless, blockSize, false, false, false);
    return chosen < 0 ? SlotCoordinate() : First_Round_Slot(first, chosen);
}

std::optional<AddPlacement> Placer::Place(const SheetInfo& sheet) {
    switch (settings_.Event.Format) {
    case EventFormat::PureSE: {
        // Work on a copy that may double its first round to make room; the
        // insertion doubles the event's sheet the same way.
        std::unique_ptr<SheetInfo> copy = sheet.Kind().Create();
        // The copy is made through the sheet's byte form, so doubling its first round leaves the
        // caller's sheet untouched.
        BinaryStream stream(Sheet_Bytes(sheet));
        copy->Load_From_Stream(stream);
        copy->Adjust_First_Round_To_Make_Room();
        return Bracket_Placement(dynamic_cast<const SE_Sheet&>(*copy));
    }
    case EventFormat::PureRR: {
        AddPlacement placement;
        // A pure round robin has one group, so the entry goes in its first usable row.
        placement.Slot = Pick_Slot_In_Group(sheet, 1);
        return placement;
    }
    case EventFormat::RR_To_SE:
    case EventFormat::RR_To_RR:
        return Group_Placement(sheet);
    }
    // Formats outside those handled above end here.
    throw Unknown_Event_Format_Exception(QStringLiteral("PickSlot"));
}

} // namespace

// Wraps a one-call Placer; an empty result means no place could be found.
std::optional<AddPlacement> Pick_Slot(const SheetInfo& sheet, const AddEntry& entry, const AddSettings& settings,
                                      const PairMatrix& pairs) {
    return Placer(entry, settings, pairs).Place(sheet);
}

// Refuses a duplicate entry, then a full event. An undrawn event just records the entry. A drawn
// event needs a placement, and without one the event is reported full. The entry is recorded, the
// squad inserted, any displaced defaulted squad removed, and the sheet posted, in that order.
AddResult Add_To_Event(Transaction& transaction, SquadNumber squad, Event_ID_Number id,
                       const TournamentTables& tables, SheetRandom* random) {
    AddResult result;
    Record event = tables.Event.Find(id);
    if (tables.Entry.Exists(squad, id)) {
        result.Refusal = QStringLiteral("Already entered in event %1").arg(int(id));
        return result;
    }
    const QString full = QStringLiteral("Event %1 is full").arg(int(id));
    // Full means entries have reached current capacity; the same text is reused when no slot can
    // be found.
    if (int(TVantrelEventTable::Entries(event)) >= int(TVantrelEventTable::CurrentCapacity(event))) {
        result.Refusal = full;
        return result;
    }
    if (TVantrelEventTable::Draw(event) != DrawStatus::Drawn) {
        tables.Entry.Add(transaction, squad, id);
        tables.Event.InsertSquad(transaction, event, squad);
        return result;
    }

    DrawnEvent drawn(event);
    AddSettings settings{Make_Event_Element(event, tables.Tournament.UnratedsAdvance()), &tables.Squads,
                         tables.UnratedThreshold(), random};
    AddEntry entry;
    entry.Squad = squad;
    // A squad without a record keeps AddEntry's default rating and club.
    if (const std::optional<Record> data = tables.Squads.Look_Up(squad)) {
        entry.DrawRating = Draw_Rating(int(SquadTable::Rating(*data)), int(SquadTable::StDev(*data)),
                                       settings.UnratedThreshold, settings.Event.Handicap);
        entry.DrawClub = SquadTable::DrawClub(*data);
    }
    // The squad's meetings in the other drawn events, and only those.
    PairMatrix pairs;
    // Set before extraction so the matrix collects the pairs of this squad.
    pairs.Player_Of_Interest = ExtSquadNumber(int(squad));
    for (Event_ID_Number other : tables.Entry.Events_Of_Squad(squad)) {
        const Record record = tables.Event.Find(other);
        // The event being entered and undrawn events contribute no meetings.
        if (other == id || TVantrelEventTable::Draw(record) != DrawStatus::Drawn)
            continue;
        // Unrated faults are not collected from other events.
        Read_Event_Sheet(record)->ExtractPairs(Event_Sheet_Context(record, tables),
                                               Unrated_Fault_Handling::Do_Not_Check_Unrateds, pairs);
    }
    const std::optional<AddPlacement> placement = Pick_Slot(drawn.Sheet(), entry, settings, pairs);
    if (!placement) {
        result.Refusal = full;
        return result;
    }

    tables.Entry.Add(transaction, squad, id);
    SheetContext context = Event_Sheet_Context(event, tables);
    context.Random = random;
    const ExtSquadNumber displaced = drawn.InsertSquad(squad, placement->Slot, placement->Advance, context);
    // Only a defaulted squad whose slot the entry took comes back as a player here.
    if (IsPlayer(displaced)) {
        // A defaulted squad gave its place up: it leaves the event.
        Delete_Squad_From_Event(transaction, SquadNumber(int(displaced)), id, tables);
        result.Displaced.push_back(SquadNumber(int(displaced)));
    }
    drawn.Post(transaction, tables.Event);
    for (const Lot_Decision& lot : drawn.Lots())
        result.Lots << Lot_Log_Line(id, lot);
    result.Receptacle = placement->Receptacle;
    return result;
}
