#pragma once

#include "Common/Core/BetterArray.h"
#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/sheets/SheetView.h"

#include <QString>
#include <cstdint>

class SquadTable;
class TEntryTable;
struct TournamentTables;

// Seed numbers: an event's entries ordered by playing strength. Sheets, lists
// and web pages print them beside the entries; ties share a rank (standard
// competition ranking, "1224"), effectively unrated entries are never seeded,
// and on draw sheets the seeds stop at a cut-off that depends on the format.

// One entry of a seeding array.
class SquadSeedInfo : public ArrayElementInfo {
public:
    SquadNumber SquadID;
    std::uint16_t Rating = 0;
    std::uint16_t StDev = 0;
    // 0 when the squad counts as unrated by the tournament's threshold.
    std::uint16_t EffectiveRating = 0;
    // 0 for an unseeded entry.
    int Seeding = 0;

    // "1820±45", "1820", or empty for an unrated squad (rating 0).
    QString Rating_St_Dev_Word() const;
    // The same, but "0" (or "0±50") for an unrated squad.
    QString Never_Blank_Rating_St_Dev_Word() const;

    void Clear() override { *this = SquadSeedInfo(); }
};

// The entries of one event, first index 1. After the set-up for draw sheets
// it is in squad order, so that an entry is found by binary search; after
// the set-up for lists it stays in strength order.
class SeedingArray : public BetterArray<SquadSeedInfo> {
public:
    SeedingArray() : BetterArray<SquadSeedInfo>(1) {}

    // The squad's element; a squad that is not in the array is a fault of
    // the caller ("BetterArray.IndexOf failed").
    const SquadSeedInfo& Get_Info_For_Squad(SquadNumber squad) const;
};

// The largest seed number an event's draw sheets give: 0 in a handicap match
// format; for an elimination bracket its first-round matches (at least 2)
// halved while they reach the larger of the entries and 4; no limit for a
// single group (the largest int); groups times advancers for groups feeding a
// bracket or a final group. Another format raises
// Unknown_Event_Format_Exception ("DetermineCutoff").
int DetermineCutoff(EventFormat format, Event_Match_Format matchFormat, int firstRoundMatches, int groups,
                    int advance, int entries);

// Fills the array with the entries of a drawn event (its record), gives the
// seed numbers up to the cut-off of its sheet and sorts the array by squad.
// Returns the largest seed number given, 0 when none. The cut-off is read from
// the stored sheet: a damaged one raises Damaged_Sheet_Exception, and an
// undrawn event is a fault of the caller.
int Set_Up_Seeding_Array_For_Draw_Sheets(int unratedThreshold, const Record& event, const TEntryTable& entries,
                                         const SquadTable& squads, SeedingArray& array);
// Fills the array with the event's entries in strength order and seeds every
// rated entry. Returns the largest seed number given.
int Set_Up_Seeding_Array_For_Lists(Event_ID_Number event, int unratedThreshold, const TEntryTable& entries,
                                   const SquadTable& squads, SeedingArray& array);

// The seeds of a drawn event's draw sheets for its sheet view: each entry's
// seed, rating and deviation, and the largest seed given. A damaged sheet
// raises Damaged_Sheet_Exception.
SheetSeeds Draw_Sheet_Seeds(const Record& event, const TournamentTables& tables);
