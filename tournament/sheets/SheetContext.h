#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"

#include <vector>

// What the sheets need from outside, as small interfaces, so that a sheet can
// be worked with hand-built fixtures: the squads' ratings, the draw's record
// of expected meetings, and the random choices (lots, picks).

// The rating and deviation of a squad. A squad the caller knows nothing about
// reads as unrated (0, 0).
class SquadData {
public:
    virtual ~SquadData() = default;
    virtual ExtRatingNumber Rating(SquadNumber squad) const = 0;
    virtual Ext_St_Dev_Number StDev(SquadNumber squad) const = 0;
};

// The draw's record of which squads are expected to meet.
class PairRecord {
public:
    virtual ~PairRecord() = default;
    // Squad and opponent are expected to meet with probability pPlay.
    virtual void Add(SquadNumber squad, SquadNumber opponent, double pPlay) = 0;
    // Unrated squads expected to meet each other: the draw counts them as faults.
    virtual void Add_Unrated_Faults(double count) = 0;
};

// Random choices. The program's own takes every number from the one uniform
// generator, so a fixed seed repeats a draw and its lots.
class SheetRandom {
public:
    virtual ~SheetRandom() = default;
    // A number in first .. last.
    virtual int RandomInteger(int first, int last) = 0;
};
SheetRandom& Program_Random();

// Places of a group decided by lot, so that the director can explain them.
struct Lot_Decision {
    // The group as the sheet numbers it (0 for a final group).
    int Group = 1;
    // The places shared out by the lot, in increasing order.
    std::vector<int> Places;
    bool operator==(const Lot_Decision&) const = default;
};

// The settings every changing operation of a sheet works with.
struct SheetContext {
    // Unrated squads may advance past rated ones (the tournament's setting,
    // true in an event with no rating limits).
    bool UnratedsAdvance = true;
    // A deviation at or above this (when not 0) makes a squad count as unrated.
    int UnratedThreshold = 0;
    // The event's match format (both parts).
    Event_Match_Format MatchFormat = Event_Match_Format::Best_Of_5;
    // The squads' ratings; without it every squad counts as unrated.
    const SquadData* Squads = nullptr;
    // Random choices; the program's generator when not set.
    SheetRandom* Random = nullptr;
    // When set, each lot drawn for places is reported here.
    std::vector<Lot_Decision>* Lots = nullptr;

    SheetRandom& TheRandom() const { return Random ? *Random : Program_Random(); }
    ExtRatingNumber Rating(SquadNumber squad) const;
    // Counts as unrated by the rating and the threshold.
    bool Effectively_Unrated(SquadNumber squad) const;
    // 0 for an effectively unrated squad, else its rating.
    ExtRatingNumber Effective_Rating(SquadNumber squad) const;
};

// The numbers that size a new sheet.
struct SheetSetUp {
    int Desired_Group_Size = 4;
    int MaximumUnderflow = 1;
    int MaximumOverflow = 1;
    AdvanceNumber Advance = AdvanceNumber(1);
    int Entries = 0;
};
