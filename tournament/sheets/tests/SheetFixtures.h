#pragma once

#include "tournament/sheets/Coordinates.h"
#include "tournament/sheets/SheetContext.h"

#include <map>

// Small stand-ins for what a sheet needs from outside, and short names for
// the coordinates the sheet tests write again and again.

// Ratings by squad; squads not listed are unrated.
class Ratings : public SquadData {
public:
    std::map<int, int> rating;
    ExtRatingNumber Rating(SquadNumber squad) const override {
        const auto found = rating.find(squad);
        return ExtRatingNumber(found == rating.end() ? 0 : found->second);
    }
    Ext_St_Dev_Number StDev(SquadNumber) const override { return Ext_St_Dev_Number(0); }
};

// Always the first choice, so that tests know what was picked.
class FirstChoice : public SheetRandom {
public:
    int RandomInteger(int first, int) override { return first; }
};

// A sheet's set-up: entries in groups of `size`, `advance` from each group.
inline SheetSetUp Set_Up(int entries, int size = 4, int advance = 1, int underflow = 1, int overflow = 1) {
    SheetSetUp setUp;
    setUp.Entries = entries;
    setUp.Desired_Group_Size = size;
    setUp.Advance = AdvanceNumber(advance);
    setUp.MaximumUnderflow = underflow;
    setUp.MaximumOverflow = overflow;
    return setUp;
}

inline SlotCoordinate Group_Slot(int group, int row) {
    return SlotCoord(GroupNumber(group), Group_Slot_Number(row));
}
inline SlotCoordinate Bracket_Slot(int round, int match, int slot) {
    return SlotCoord(RoundNumber(round), MatchNumber(match), SlotNumber(slot));
}
inline MatchCoordinate Group_Match(int group, int row, int col) {
    return MatchCoord(GroupNumber(group), Group_Slot_Number(row), Group_Slot_Number(col));
}
