/*
 * Gives an event's entries seed numbers from their squads' ratings. Fill_Seeding_Array loads each
 * entry with its rating, deviation and effective rating, Sort_By_Strength puts the strongest
 * first, and Give_Seeds ranks them so that ties share a rank, seeding nobody past a cut-off. For
 * draw sheets the cut-off comes from the stored sheet through DetermineCutoff, and the array is
 * then sorted again by squad so that Get_Info_For_Squad can search it. For lists there is no
 * cut-off and the strength order stays.
 */
#include "tournament/draw/Seeding.h"

#include "Common/Core/PlayerWords.h"
#include "Common/Core/Ratings.h"
#include "tournament/data/EntryTable.h"
#include "tournament/data/EventSheets.h"
#include "tournament/data/EventTable.h"
#include "tournament/data/Squads.h"

#include <algorithm>
#include <limits>

QString SquadSeedInfo::Rating_St_Dev_Word() const {
    return Rating_Plus_Minus_St_Dev(Rating, StDev);
}

QString SquadSeedInfo::Never_Blank_Rating_St_Dev_Word() const {
    return Never_Blank_Rating_Plus_Minus_St_Dev(Rating, StDev);
}

const SquadSeedInfo& SeedingArray::Get_Info_For_Squad(SquadNumber squad) const {
    // The three-way comparison by squad number only finds the squad when the array is in squad
    // order, as the draw-sheet set-up leaves it.
    return Item(IndexOf(squad, [](SquadNumber target, const SquadSeedInfo& element) {
        return target < element.SquadID ? -1 : target > element.SquadID ? 1 : 0;
    }));
}

int DetermineCutoff(EventFormat format, Event_Match_Format matchFormat, int firstRoundMatches, int groups,
                    int advance, int entries) {
    // A cut-off of 0 seeds nobody, because Give_Seeds starts ranks at 1.
    if (Is_Handicap_Format(matchFormat))
        return 0;
    switch (format) {
    case EventFormat::PureSE: {
        int cutoff = std::max(firstRoundMatches, 2);
        // Example: 8 first-round matches with 5 entries gives 8, then 4, and 4 < 5 stops it at 4;
        // with 3 entries the bound is 4, so 8, 4, then 2.
        while (cutoff >= std::max(entries, 4))
            cutoff /= 2;
        return cutoff;
    }
    case EventFormat::PureRR:
        // Every rank stays within this cut-off, so each rated entry is seeded.
        return std::numeric_limits<int>::max();
    case EventFormat::RR_To_SE:
    case EventFormat::RR_To_RR:
        // Example: 3 groups with 2 advancing each seed ranks 1 to 6.
        return groups * advance;
    }
    // Reached only for a format value outside the cases above.
    throw Unknown_Event_Format_Exception(QStringLiteral("DetermineCutoff"));
}

namespace {

// The event's entries in entry-table order, each with its squad's rating; a
// squad without squad data reads as unrated.
void Fill_Seeding_Array(Event_ID_Number event, int unratedThreshold, const TEntryTable& entries,
                        const SquadTable& squads, SeedingArray& array) {
    const std::vector<SquadNumber> entered = entries.Squads_In_Event(event);
    array.SetCount(std::int64_t(entered.size()));
    std::int32_t i = array.First();
    for (const SquadNumber squad : entered) {
        SquadSeedInfo& info = array[i++];
        // The element is reset first, so a squad without squad data ends with Rating and StDev at
        // 0.
        info = SquadSeedInfo();
        info.SquadID = squad;
        if (const std::optional<Record> data = squads.Look_Up(squad)) {
            info.Rating = std::uint16_t(int(SquadTable::Rating(*data)));
            info.StDev = std::uint16_t(int(SquadTable::StDev(*data)));
        }
        // The effective rating is worked out from both rating and deviation against the threshold,
        // and it alone decides the ranks.
        info.EffectiveRating = std::uint16_t(int(EffectiveRating(info.Rating, info.StDev, unratedThreshold)));
    }
}

// Strongest first: by effective rating, then by rating, both decreasing.
void Sort_By_Strength(SeedingArray& array) {
    array.Sort([](const SquadSeedInfo& a, const SquadSeedInfo& b) {
        if (a.EffectiveRating != b.EffectiveRating)
            return int(b.EffectiveRating) - int(a.EffectiveRating);
        return int(b.Rating) - int(a.Rating);
    });
}

// Standard competition ranking by effective rating over the sorted array:
// equal entries share the rank of the first of them, the next distinct entry
// takes its own position. Returns the largest seed given.
int Give_Seeds(SeedingArray& array, int cutoff) {
    int rank = 1;
    int last = 0;
    for (std::int32_t i = array.First(); i <= array.Last(); ++i) {
        SquadSeedInfo& info = array[i];
        // The rank changes only when the effective rating differs from the previous one. Example:
        // 1900, 1800, 1800, 1700 rank 1, 2, 2, 4.
        if (i > array.First() && info.EffectiveRating != array[i - 1].EffectiveRating)
            rank = i - array.First() + 1;
        // With a cut-off of 2 the example above gives seeds 1, 2, 2, 0. An effective rating of 0
        // stays unseeded even within the cut-off.
        info.Seeding = rank <= cutoff && info.EffectiveRating != 0 ? rank : 0;
        last = std::max(last, info.Seeding);
    }
    return last;
}

// The cut-off of the drawn event's stored sheet.
int Event_Cutoff(const Record& event, int entries) {
    const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(event);
    const int firstRound = sheet->FirstRound();
    // A first round past FinalRound means the sheet has no bracket, so it counts no first-round
    // matches.
    const int firstRoundMatches = firstRound <= FinalRound ? LastMatch(RoundNumber(firstRound)) : 0;
    return DetermineCutoff(TVantrelEventTable::Format(event), TVantrelEventTable::MatchFormat(event),
                           firstRoundMatches, sheet->LastGroup(), TVantrelEventTable::Advance(event), entries);
}

} // namespace

int Set_Up_Seeding_Array_For_Draw_Sheets(int unratedThreshold, const Record& event, const TEntryTable& entries,
                                         const SquadTable& squads, SeedingArray& array) {
    Fill_Seeding_Array(TVantrelEventTable::ID(event), unratedThreshold, entries, squads, array);
    Sort_By_Strength(array);
    // The entry count is read after the fill, so it is the number of squads entered.
    const int last = Give_Seeds(array, Event_Cutoff(event, array.Count()));
    // Squad numbers are distinct, so any correct sort gives this order.
    array.Sort([](const SquadSeedInfo& a, const SquadSeedInfo& b) {
        return a.SquadID < b.SquadID ? -1 : a.SquadID > b.SquadID ? 1 : 0;
    });
    return last;
}

int Set_Up_Seeding_Array_For_Lists(Event_ID_Number event, int unratedThreshold, const TEntryTable& entries,
                                   const SquadTable& squads, SeedingArray& array) {
    Fill_Seeding_Array(event, unratedThreshold, entries, squads, array);
    Sort_By_Strength(array);
    return Give_Seeds(array, std::numeric_limits<int>::max());
}

SheetSeeds Draw_Sheet_Seeds(const Record& event, const TournamentTables& tables) {
    SeedingArray array;
    SheetSeeds seeds;
    seeds.LastSeeding =
        Set_Up_Seeding_Array_For_Draw_Sheets(tables.UnratedThreshold(), event, tables.Entry, tables.Squads, array);
    for (std::int32_t i = array.First(); i <= array.Last(); ++i) {
        const SquadSeedInfo& info = array[i];
        // Keyed by squad number, so the sheet view looks up each entry directly.
        seeds.BySquad[int(info.SquadID)] = SquadSeed{info.Seeding, info.Rating, info.StDev};
    }
    return seeds;
}
