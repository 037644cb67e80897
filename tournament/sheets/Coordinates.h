#pragma once

#include "Common/Core/BinaryStream.h"
#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"

#include <QHashFunctions>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

// Coordinates address every match and every slot of any draw sheet: a bracket
// by round (2 .. 9, 9 the final) and match, round-robin groups by group (0 the
// final group) and row/column of the group's cross table. Both are plain
// values. An accessor on an invalid coordinate, or of the other type, is a
// fault of the caller and stops with an assertion naming the accessor.

class MatchCoordinate {
public:
    // An invalid coordinate.
    MatchCoordinate() = default;

    // A bracket match.
    void SetTo(RoundNumber round, MatchNumber match);
    // A group match, taken as given (the row may exceed the column).
    void SetTo(GroupNumber group, Group_Slot_Number theRow, Group_Slot_Number column);
    // A group match with the smaller of the two slots as its row.
    void Set_To_Upper(GroupNumber group, Group_Slot_Number theRow, Group_Slot_Number column);
    void Invalidate() { valid_ = false; }

    bool Valid() const { return valid_; }
    CoordinateType T() const;
    RoundNumber R() const;
    MatchNumber M() const;
    GroupNumber G() const;
    Group_Slot_Number Row() const;
    Group_Slot_Number Col() const;

    // This coordinate with row and column in order; an invalid one stays invalid.
    MatchCoordinate AsUpper() const;
    // The same row and column in group 1: how a two-stage sheet addresses a match
    // inside one of its groups, each of which numbers itself group 1.
    MatchCoordinate As_Only_Group() const;
    bool Is_Regular_Group() const;
    bool Is_Final_Group_Or_Single_Elimination() const;
    // The preliminary stage for a regular group, the final stage otherwise.
    EventStage Stage() const;

    // Two invalid coordinates are equal; otherwise the type and that type's
    // numbers decide (a group match named (3, 7) differs from (7, 3)).
    bool operator==(const MatchCoordinate& other) const;
    std::size_t Hash() const noexcept;

private:
    CoordinateType type_ = CoordinateType::SE;
    std::uint8_t round_ = 0;
    std::uint8_t match_ = 0;
    std::uint16_t group_ = 0;
    std::uint8_t row_ = 0;
    std::uint8_t col_ = 0;
    bool valid_ = false;
};

MatchCoordinate MatchCoord(RoundNumber round, MatchNumber match);
MatchCoordinate MatchCoord(GroupNumber group, Group_Slot_Number theRow, Group_Slot_Number column);
MatchCoordinate UpperMatchCoord(GroupNumber group, Group_Slot_Number theRow, Group_Slot_Number column);

// A slot: a bracket slot by round, match and slot (1 upper, 2 lower), a group
// slot by group and row (the slot of row k is also that of column k). It is
// stored in the sheet stream as five bytes: the type, then for a bracket the
// round, match and slot bytes, for a group the group as a little-endian word
// and the row byte, then the Valid byte. The bytes of an invalid coordinate
// carry no meaning: any are accepted when reading, and it is written as five
// zero bytes.
class SlotCoordinate {
public:
    static constexpr int StreamSize = 5;

    // An invalid coordinate.
    SlotCoordinate() = default;

    void SetTo(RoundNumber round, MatchNumber match, SlotNumber slot);
    void SetTo(GroupNumber group, Group_Slot_Number theRow);
    // The slot of a match: (R, M, slot) of a bracket match; of a group match its
    // row for slot 1 and its column for slot 2. An invalid match gives an
    // invalid slot.
    void SetTo(const MatchCoordinate& coord, SlotNumber slot = SlotNumber(1));
    // Clears Valid only.
    void InvalidCoord() { valid_ = false; }

    bool Valid() const { return valid_; }
    CoordinateType T() const;
    RoundNumber R() const;
    MatchNumber M() const;
    SlotNumber S() const;
    GroupNumber G() const;
    Group_Slot_Number Row() const;

    // The bracket match that holds this slot; invalid stays invalid.
    MatchCoordinate AsMatchCoord() const;
    SlotCoordinate As_Only_Group() const;
    // The other slot of the same bracket match.
    SlotCoordinate As_Other_Slot() const;
    bool Is_Regular_Group() const;
    // The outer slot of the earlier match that feeds this bracket slot; invalid
    // in round 2 (and for an invalid slot).
    SlotCoordinate PreviousSlot() const;

    // "E3 R7 M2 S1" for a bracket slot, "E3 G4 R5" for a group slot.
    QString AsString(Event_ID_Number event) const;

    void Save_To_Stream(BinaryStream& stream) const;
    // Reads five bytes; damaged data (a short stream, a Valid byte other than 0
    // or 1, a valid coordinate whose type or numbers are out of range) raises
    // Stream_Read_Exception and leaves this coordinate as it was.
    void Load_From_Stream(BinaryStream& stream);

    // Two invalid coordinates are equal whatever their other bytes hold.
    bool operator==(const SlotCoordinate& other) const;
    std::size_t Hash() const noexcept;

private:
    // The record's four bytes: the type, then R, M, S (bracket) or the group's
    // low and high byte and the row (group).
    std::uint8_t type_ = 0;
    std::uint8_t byte1_ = 0;
    std::uint8_t byte2_ = 0;
    std::uint8_t byte3_ = 0;
    bool valid_ = false;
};

SlotCoordinate SlotCoord(RoundNumber round, MatchNumber match, SlotNumber slot);
SlotCoordinate SlotCoord(GroupNumber group, Group_Slot_Number theRow);

inline std::size_t qHash(const MatchCoordinate& coord, std::size_t seed = 0) noexcept {
    return qHashMulti(seed, coord.Hash());
}
inline std::size_t qHash(const SlotCoordinate& coord, std::size_t seed = 0) noexcept {
    return qHashMulti(seed, coord.Hash());
}

template <> struct std::hash<MatchCoordinate> {
    std::size_t operator()(const MatchCoordinate& coord) const noexcept { return coord.Hash(); }
};
template <> struct std::hash<SlotCoordinate> {
    std::size_t operator()(const SlotCoordinate& coord) const noexcept { return coord.Hash(); }
};

// ---- Bracket geometry --------------------------------------------------------

// Round R has 2^(9 - R) matches: 128 in round 2, 1 in the final.
int LastMatch(RoundNumber round);
int Matches_In_Round(RoundNumber round);
int Slots_In_Round(RoundNumber round);
SlotNumber OtherSlot(SlotNumber slot);
// Slot 1 for an odd match number, 2 for an even one.
SlotNumber PreferredSlot(MatchNumber match);

// Where the advancer of a bracket match goes: round R + 1, match (M + 1) / 2,
// slot 1 from an odd match and 2 from an even one. Invalid from the final (and
// for an invalid coordinate).
SlotCoordinate NextSlot(const MatchCoordinate& coord);
SlotCoordinate NextSlot(const SlotCoordinate& coord);
MatchCoordinate NextMatch(const MatchCoordinate& coord);
MatchCoordinate NextMatch(const SlotCoordinate& coord);

// A group match is stored once as (Row, Col) with Row < Col, its winner 1 for
// the row squad and 2 for the column squad. Seen through a coordinate that
// names the pair the other way round, the winner is the other slot; 0 (no
// winner) stays 0.
WinnerNumber AdjustedWinner(WinnerNumber winner, const MatchCoordinate& coord);

// ---- Match coordinate texts ----------------------------------------------------

// The four numbers that name a match (event, group or round, row or match,
// column or 0): "E3 R7 M2 0", "E3 G4 R1 C2".
QString Match_Coordinate_Text(Event_ID_Number event, const MatchCoordinate& coord);
// The same with two blanks between the numbers, as on printed cards and sheets.
QString Printed_Match_Coordinate_Text(Event_ID_Number event, const MatchCoordinate& coord);
