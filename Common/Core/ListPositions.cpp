/*
 * Converts list positions to numbers and back. Each number type maps position 0 to its first
 * value, except the second format start, which runs from the final round down. Each conversion
 * checks its input with From, named after the calling function.
 */
#include "Common/Core/ListPositions.h"

namespace {

// The number at list position index, where position 0 holds Number::First.
template <class Number> Number Number_From_Index(int index, const char* operation) {
    using Positions = Ranged<0, std::int64_t(Number::Last) - Number::First>;
    // Positions span 0 .. Last - First. For Nominal_Group_Size (3 .. 12) they are 0 .. 9, and
    // index 2 gives 2 + 3 = 5.
    return Number(Positions::From(index, operation) + std::int64_t(Number::First));
}

template <class Number> int Index_From_Number(int number, const char* operation) {
    // The number is checked against its own range: size 5 gives 5 - 3 = 2.
    return Number::From(number, operation) - Number::First;
}

} // namespace

AdvanceNumber Advance_From_Index(int index) {
    return Number_From_Index<AdvanceNumber>(index, "Advance_From_Index");
}
int Index_From_Advance(int advance) {
    return Index_From_Number<AdvanceNumber>(advance, "Index_From_Advance");
}

DayNumber Day_From_Index(int index) {
    return Number_From_Index<DayNumber>(index, "Day_From_Index");
}
int Index_From_Day(int day) {
    return Index_From_Number<DayNumber>(day, "Index_From_Day");
}

Nominal_Group_Size Desired_Group_Size_From_Index(int index) {
    return Number_From_Index<Nominal_Group_Size>(index, "Desired_Group_Size_From_Index");
}
int Index_From_Desired_Group_Size(int size) {
    return Index_From_Number<Nominal_Group_Size>(size, "Index_From_Desired_Group_Size");
}

Search_Order_Number Search_Order_From_Index(int index) {
    return Number_From_Index<Search_Order_Number>(index, "Search_Order_From_Index");
}
int Index_From_Search_Order(int order) {
    return Index_From_Number<Search_Order_Number>(order, "Index_From_Search_Order");
}

RoundNumber Second_Format_Start_From_Index(int index) {
    using Positions = Ranged<0, FinalRound - RoundNumber::First>;
    // Reversed, so index 0 gives round 9 and index 7 gives round 2.
    return RoundNumber(FinalRound - Positions::From(index, "Second_Format_Start_From_Index"));
}
int Index_From_Second_Format_Start(int round) {
    // Round 2 gives 9 - 2 = 7, the last position.
    return FinalRound - RoundNumber::From(round, "Index_From_Second_Format_Start");
}

UnderflowNumber Underflow_From_Index(int index) {
    return Number_From_Index<UnderflowNumber>(index, "Underflow_From_Index");
}
int Index_From_Underflow(int underflow) {
    return Index_From_Number<UnderflowNumber>(underflow, "Index_From_Underflow");
}

OverflowNumber Overflow_From_Index(int index) {
    return Number_From_Index<OverflowNumber>(index, "Overflow_From_Index");
}
int Index_From_Overflow(int overflow) {
    return Index_From_Number<OverflowNumber>(overflow, "Index_From_Overflow");
}
