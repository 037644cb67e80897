/*
 * Packs bracket and round-robin positions into small value types. MatchCoordinate keeps a type tag
 * with either round and match or group, row and column. SlotCoordinate squeezes either form into a
 * type byte plus three bytes so it can be streamed as a fixed record. Setters mark a coordinate
 * valid, accessors assert the validity and type they read, and equality and Hash treat every
 * invalid coordinate alike so both types can key hashed containers. Free functions walk the
 * bracket, sending a match's advancer to match (M + 1) / 2 of the next round, and build the texts
 * that name a match.
 */
#include "tournament/sheets/Coordinates.h"

#include <algorithm>

namespace {

// T() casts this byte straight to CoordinateType, so a bracket slot reads as SE only while
// BracketByte equals SE's underlying value; the same holds for GroupByte and RR.
constexpr std::uint8_t BracketByte = 0;
constexpr std::uint8_t GroupByte = 1;

// Mixes one value into a running hash; the shifts of the seed make the result depend on the order
// of the values, so swapping row and column normally changes the hash.
std::size_t Combine(std::size_t seed, std::size_t value) noexcept {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

} // namespace

// ---- MatchCoordinate -----------------------------------------------------------

void MatchCoordinate::SetTo(RoundNumber round, MatchNumber match) {
    // Only the bracket fields are written; group, row and column keep whatever they held, which
    // equality and Hash ignore for an SE coordinate.
    type_ = CoordinateType::SE;
    // The cast keeps only the low byte, so round and match must lie in 0 .. 255.
    round_ = std::uint8_t(round.value());
    match_ = std::uint8_t(match.value());
    valid_ = true;
}

void MatchCoordinate::SetTo(GroupNumber group, Group_Slot_Number theRow, Group_Slot_Number column) {
    type_ = CoordinateType::RR;
    // The group gets 16 bits, unlike row and column, which get one byte each.
    group_ = std::uint16_t(group.value());
    row_ = std::uint8_t(theRow.value());
    col_ = std::uint8_t(column.value());
    valid_ = true;
}

void MatchCoordinate::Set_To_Upper(GroupNumber group, Group_Slot_Number theRow, Group_Slot_Number column) {
    // Orders the pair so each group match has one stored form: (7, 3) becomes row 3, column 7.
    SetTo(group, std::min(theRow, column), std::max(theRow, column));
}

CoordinateType MatchCoordinate::T() const {
    // Every other accessor goes through T(), so an invalid coordinate trips this assertion before
    // any type check.
    VANTREL_ASSERT(valid_, QStringLiteral("Coordinate not valid in MatchCoordinate.T"));
    return type_;
}

RoundNumber MatchCoordinate::R() const {
    VANTREL_ASSERT(T() == CoordinateType::SE, QStringLiteral("Wrong coordinate type in MatchCoordinate.R"));
    return RoundNumber(round_);
}

MatchNumber MatchCoordinate::M() const {
    VANTREL_ASSERT(T() == CoordinateType::SE, QStringLiteral("Wrong coordinate type in MatchCoordinate.M"));
    return MatchNumber(match_);
}

GroupNumber MatchCoordinate::G() const {
    VANTREL_ASSERT(T() == CoordinateType::RR, QStringLiteral("Wrong coordinate type in MatchCoordinate.G"));
    return GroupNumber(group_);
}

Group_Slot_Number MatchCoordinate::Row() const {
    VANTREL_ASSERT(T() == CoordinateType::RR, QStringLiteral("Wrong coordinate type in MatchCoordinate.Row"));
    return Group_Slot_Number(row_);
}

Group_Slot_Number MatchCoordinate::Col() const {
    VANTREL_ASSERT(T() == CoordinateType::RR, QStringLiteral("Wrong coordinate type in MatchCoordinate.Col"));
    return Group_Slot_Number(col_);
}

MatchCoordinate MatchCoordinate::AsUpper() const {
    // Bracket and invalid coordinates have no row/column order, so they come back unchanged.
    if (!valid_ || type_ != CoordinateType::RR)
        return *this;
    return UpperMatchCoord(G(), Row(), Col());
}

MatchCoordinate MatchCoordinate::As_Only_Group() const {
    // Row() and Col() assert a valid group coordinate, so this is only for group matches.
    return MatchCoord(GroupNumber(1), Row(), Col());
}

bool MatchCoordinate::Is_Regular_Group() const {
    // A bracket match is never a regular group, and FinalGroup marks the final-stage group.
    return valid_ && type_ == CoordinateType::RR && group_ != FinalGroup;
}

bool MatchCoordinate::Is_Final_Group_Or_Single_Elimination() const {
    // True for every valid bracket match and for the final group; regular groups and invalid
    // coordinates give false.
    return valid_ && (type_ == CoordinateType::SE || group_ == FinalGroup);
}

EventStage MatchCoordinate::Stage() const {
    VANTREL_ASSERT(valid_, QStringLiteral("Coordinate is not valid in MatchCoordinate.Stage"));
    // Bracket matches and the final group both land in FinalStage.
    return Is_Regular_Group() ? EventStage::PreliminaryStage : EventStage::FinalStage;
}

bool MatchCoordinate::operator==(const MatchCoordinate& other) const {
    // If either side is invalid, the result is true only when both are, whatever numbers they
    // still hold.
    if (!valid_ || !other.valid_)
        return valid_ == other.valid_;
    if (type_ != other.type_)
        return false;
    // Only the fields of the coordinate's own type are compared, so fields left over from an
    // earlier SetTo of the other type never matter.
    switch (type_) {
    case CoordinateType::SE:
        return round_ == other.round_ && match_ == other.match_;
    case CoordinateType::RR:
        return group_ == other.group_ && row_ == other.row_ && col_ == other.col_;
    }
    // Reached only when type_ holds a value outside the two enumerators handled above.
    throw Unknown_Coord_Type_Exception(QStringLiteral("MatchCoordinate.Equal"));
}

std::size_t MatchCoordinate::Hash() const noexcept {
    // All invalid coordinates hash to 0, matching operator==, which calls them all equal.
    if (!valid_)
        return 0;
    // Folding in the type first makes a bracket and a group coordinate with the same numbers hash
    // differently in general.
    std::size_t h = Combine(1, std::size_t(type_));
    if (type_ == CoordinateType::SE)
        return Combine(Combine(h, round_), match_);
    return Combine(Combine(Combine(h, group_), row_), col_);
}

MatchCoordinate MatchCoord(RoundNumber round, MatchNumber match) {
    // The factories start from an invalid default; SetTo fills the fields and marks it valid.
    MatchCoordinate coord;
    coord.SetTo(round, match);
    return coord;
}

MatchCoordinate MatchCoord(GroupNumber group, Group_Slot_Number theRow, Group_Slot_Number column) {
    MatchCoordinate coord;
    coord.SetTo(group, theRow, column);
    return coord;
}

MatchCoordinate UpperMatchCoord(GroupNumber group, Group_Slot_Number theRow, Group_Slot_Number column) {
    MatchCoordinate coord;
    coord.Set_To_Upper(group, theRow, column);
    return coord;
}

// ---- SlotCoordinate --------------------------------------------------------------

void SlotCoordinate::SetTo(RoundNumber round, MatchNumber match, SlotNumber slot) {
    // Bracket layout: byte1 is the round, byte2 the match, byte3 the slot.
    type_ = BracketByte;
    byte1_ = std::uint8_t(round.value());
    byte2_ = std::uint8_t(match.value());
    byte3_ = std::uint8_t(slot.value());
    valid_ = true;
}

void SlotCoordinate::SetTo(GroupNumber group, Group_Slot_Number theRow) {
    type_ = GroupByte;
    // The group is split low byte first: group 300 stores 44 in byte1 and 1 in byte2.
    byte1_ = std::uint8_t(group.value() & 0xFF);
    byte2_ = std::uint8_t(group.value() >> 8);
    byte3_ = std::uint8_t(theRow.value());
    valid_ = true;
}

void SlotCoordinate::SetTo(const MatchCoordinate& coord, SlotNumber slot) {
    // Checked before T(), whose assertion would otherwise stop on an invalid match.
    if (!coord.Valid()) {
        InvalidCoord();
        return;
    }
    switch (coord.T()) {
    case CoordinateType::SE:
        SetTo(coord.R(), coord.M(), slot);
        return;
    case CoordinateType::RR:
        // Any slot number other than 1 picks the column: for match (G4, row 2, col 5), slot 2
        // gives group slot (G4, row 5).
        SetTo(coord.G(), slot == 1 ? coord.Row() : coord.Col());
        return;
    }
    throw Unknown_Coord_Type_Exception(QStringLiteral("SlotCoordinate.SetTo"));
}

CoordinateType SlotCoordinate::T() const {
    VANTREL_ASSERT(valid_, QStringLiteral("Coordinate not valid in SlotCoordinate.T"));
    return static_cast<CoordinateType>(type_);
}

RoundNumber SlotCoordinate::R() const {
    VANTREL_ASSERT(T() == CoordinateType::SE, QStringLiteral("Wrong coordinate type in SlotCoordinate.R"));
    return RoundNumber(byte1_);
}

MatchNumber SlotCoordinate::M() const {
    VANTREL_ASSERT(T() == CoordinateType::SE, QStringLiteral("Wrong coordinate type in SlotCoordinate.M"));
    return MatchNumber(byte2_);
}

SlotNumber SlotCoordinate::S() const {
    VANTREL_ASSERT(T() == CoordinateType::SE, QStringLiteral("Wrong coordinate type in SlotCoordinate.S"));
    return SlotNumber(byte3_);
}

GroupNumber SlotCoordinate::G() const {
    VANTREL_ASSERT(T() == CoordinateType::RR, QStringLiteral("Wrong coordinate type in SlotCoordinate.G"));
    // Joins the two bytes written by SetTo: 44 | (1 << 8) gives group 300 again.
    return GroupNumber(byte1_ | (byte2_ << 8));
}

Group_Slot_Number SlotCoordinate::Row() const {
    VANTREL_ASSERT(T() == CoordinateType::RR, QStringLiteral("Wrong coordinate type in SlotCoordinate.Row"));
    return Group_Slot_Number(byte3_);
}

MatchCoordinate SlotCoordinate::AsMatchCoord() const {
    // An invalid slot gives a default, invalid match; a valid group slot reaches R(), whose
    // assertion stops it.
    if (!valid_)
        return {};
    return MatchCoord(R(), M());
}

SlotCoordinate SlotCoordinate::As_Only_Group() const {
    // Row() asserts a group slot; the row is kept and the group becomes 1.
    return SlotCoord(GroupNumber(1), Row());
}

SlotCoordinate SlotCoordinate::As_Other_Slot() const {
    // R(), M() and S() assert a bracket slot; OtherSlot swaps 1 and 2.
    return SlotCoord(R(), M(), OtherSlot(S()));
}

bool SlotCoordinate::Is_Regular_Group() const {
    // G() is only reached for a valid group byte, because && stops early, so its assertion cannot
    // fire here.
    return valid_ && type_ == GroupByte && G() != FinalGroup;
}

SlotCoordinate SlotCoordinate::PreviousSlot() const {
    // The first round has no feeder; R() also asserts that this is a bracket slot.
    if (!valid_ || R() == RoundNumber::First)
        return {};
    // Slot S of match M is fed by match 2M - 2 + S of the previous round: slot 1 of match 3 by
    // match 5, slot 2 by match 6. PreferredSlot then gives slot 1 for 5 and 2 for 6, so the result
    // keeps the same slot number.
    const MatchNumber feeder(2 * M() - 2 + S());
    return SlotCoord(RoundNumber(R() - 1), feeder, PreferredSlot(feeder));
}

QString SlotCoordinate::AsString(Event_ID_Number event) const {
    // T() asserts validity, so an invalid slot cannot be turned into text.
    if (T() == CoordinateType::SE)
        return QStringLiteral("E%1 R%2 M%3 S%4").arg(event).arg(R()).arg(M()).arg(S());
    return QStringLiteral("E%1 G%2 R%3").arg(event).arg(G()).arg(Row());
}

void SlotCoordinate::Save_To_Stream(BinaryStream& stream) const {
    // An invalid coordinate means nothing but its Valid byte: all five are 0.
    WriteByte(valid_ ? type_ : 0, stream);
    WriteByte(valid_ ? byte1_ : 0, stream);
    WriteByte(valid_ ? byte2_ : 0, stream);
    WriteByte(valid_ ? byte3_ : 0, stream);
    WriteBoolean(valid_, stream);
}

void SlotCoordinate::Load_From_Stream(BinaryStream& stream) {
    // Everything is read into a local copy and assigned only after all checks pass, so a throw
    // from NextByte, NextBoolean or the range check leaves this coordinate untouched.
    SlotCoordinate read;
    read.type_ = NextByte(stream, "a slot coordinate's type");
    read.byte1_ = NextByte(stream, "a slot coordinate");
    read.byte2_ = NextByte(stream, "a slot coordinate");
    read.byte3_ = NextByte(stream, "a slot coordinate");
    read.valid_ = NextBoolean(stream, "a slot coordinate's Valid");
    // An invalid record is accepted with whatever bytes it carries; equality and Hash ignore them.
    if (read.valid_) {
        bool inRange = false;
        // A type byte that is neither bracket nor group leaves inRange false and is rejected.
        if (read.type_ == BracketByte)
            inRange = RoundNumber::Contains(read.byte1_) && MatchNumber::Contains(read.byte2_) &&
                      SlotNumber::Contains(read.byte3_);
        else if (read.type_ == GroupByte)
            inRange = GroupNumber::Contains(read.byte1_ | (read.byte2_ << 8)) &&
                      Group_Slot_Number::Contains(read.byte3_);
        if (!inRange)
            throw Stream_Read_Exception(
                QStringLiteral("a slot coordinate"),
                QStringLiteral("bytes %1 %2 %3 %4 are not a slot").arg(read.type_).arg(read.byte1_).arg(read.byte2_).arg(
                    read.byte3_));
    }
    *this = read;
}

bool SlotCoordinate::operator==(const SlotCoordinate& other) const {
    if (!valid_ || !other.valid_)
        return valid_ == other.valid_;
    if (type_ != other.type_)
        return false;
    // The three bytes are R, M and S of a bracket slot, the group's two bytes and
    // the row of a group slot: either way all three decide.
    if (type_ != BracketByte && type_ != GroupByte)
        throw Unknown_Coord_Type_Exception(QStringLiteral("SlotCoordinate.Equal"));
    return byte1_ == other.byte1_ && byte2_ == other.byte2_ && byte3_ == other.byte3_;
}

std::size_t SlotCoordinate::Hash() const noexcept {
    // Invalid coordinates all hash to 0, in line with operator==.
    if (!valid_)
        return 0;
    return Combine(Combine(Combine(Combine(1, type_), byte1_), byte2_), byte3_);
}

SlotCoordinate SlotCoord(RoundNumber round, MatchNumber match, SlotNumber slot) {
    SlotCoordinate coord;
    coord.SetTo(round, match, slot);
    return coord;
}

SlotCoordinate SlotCoord(GroupNumber group, Group_Slot_Number theRow) {
    SlotCoordinate coord;
    coord.SetTo(group, theRow);
    return coord;
}

// ---- Bracket geometry --------------------------------------------------------

int LastMatch(RoundNumber round) {
    // Matches halve each round towards the final: the round just before FinalRound gives 1 << 1 =
    // 2, and FinalRound itself gives 1 << 0 = 1.
    return 1 << (FinalRound - round);
}

int Matches_In_Round(RoundNumber round) {
    return LastMatch(round);
}

int Slots_In_Round(RoundNumber round) {
    // Each match holds two slots.
    return 2 * Matches_In_Round(round);
}

SlotNumber OtherSlot(SlotNumber slot) {
    // Maps slot 1 to 2 and slot 2 to 1; only those two inputs give a slot number.
    return SlotNumber(3 - slot);
}

SlotNumber PreferredSlot(MatchNumber match) {
    return SlotNumber(match % 2 == 1 ? 1 : 2);
}

SlotCoordinate NextSlot(const MatchCoordinate& coord) {
    // An invalid coordinate and the final have no next slot; R() also asserts a bracket match.
    if (!coord.Valid() || coord.R() == FinalRound)
        return {};
    // Round 4 match 5 advances to round 5 match 3, slot 1; match 6 goes to the same match, slot 2.
    return SlotCoord(RoundNumber(coord.R() + 1), MatchNumber((coord.M() + 1) / 2), PreferredSlot(coord.M()));
}

SlotCoordinate NextSlot(const SlotCoordinate& coord) {
    // The slot number is dropped, so both slots of a match lead to the same next slot.
    return NextSlot(coord.AsMatchCoord());
}

MatchCoordinate NextMatch(const MatchCoordinate& coord) {
    return NextSlot(coord).AsMatchCoord();
}

MatchCoordinate NextMatch(const SlotCoordinate& coord) {
    return NextSlot(coord).AsMatchCoord();
}

WinnerNumber AdjustedWinner(WinnerNumber winner, const MatchCoordinate& coord) {
    VANTREL_ASSERT(coord.T() == CoordinateType::RR, QStringLiteral("Wrong coordinate type in AdjustedWinner"));
    // Nothing to swap for no winner or for a coordinate already in upper form, with the row not
    // above the column.
    if (winner == 0 || coord.Row() <= coord.Col())
        return winner;
    // A row above the column names the pair the other way round: through coordinate (5, 2) a
    // stored winner 1 reads as 2.
    return WinnerNumber(OtherSlot(SlotNumber(winner)));
}

// ---- Match coordinate texts ----------------------------------------------------

namespace {

QString Coordinate_Text(Event_ID_Number event, const MatchCoordinate& coord, const QString& gap) {
    // T() asserts validity, so only valid coordinates can be named.
    if (coord.T() == CoordinateType::SE)
        // The fourth number of a bracket match is always 0.
        return QStringLiteral("E%1%2R%3%2M%4%2").arg(event).arg(gap).arg(coord.R()).arg(coord.M()) + u'0';
    // QString::arg fills every copy of the lowest remaining placeholder, so the one gap argument
    // fills all the %2 spots between the numbers.
    return QStringLiteral("E%1%2G%3%2R%4%2C%5").arg(event).arg(gap).arg(coord.G()).arg(coord.Row()).arg(coord.Col());
}

} // namespace

QString Match_Coordinate_Text(Event_ID_Number event, const MatchCoordinate& coord) {
    return Coordinate_Text(event, coord, QStringLiteral(" "));
}

QString Printed_Match_Coordinate_Text(Event_ID_Number event, const MatchCoordinate& coord) {
    return Coordinate_Text(event, coord, QStringLiteral("  "));
}
