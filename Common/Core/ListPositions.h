#pragma once

#include "Common/Core/Identifiers.h"

// Numbers chosen from a list, turned into the list position and back. Each
// raises Range_Error, naming itself, for a position or a number outside its range.

// Position i holds i + 1: the winner (1) or winner and runner-up (2).
AdvanceNumber Advance_From_Index(int index);
int Index_From_Advance(int advance);

// Position i holds day i + 1 (1 .. 3).
DayNumber Day_From_Index(int index);
int Index_From_Day(int day);

// Position i holds group size i + 3 (3 .. 12).
Nominal_Group_Size Desired_Group_Size_From_Index(int index);
int Index_From_Desired_Group_Size(int size);

// Position i holds search order i + 1 (1 .. 99).
Search_Order_Number Search_Order_From_Index(int index);
int Index_From_Search_Order(int order);

// The round from which the second match format applies: the final (round 9)
// first, round 2 last (positions 0 .. 7).
RoundNumber Second_Format_Start_From_Index(int index);
int Index_From_Second_Format_Start(int round);

// Position i holds i (0 .. 6, 0 .. 9).
UnderflowNumber Underflow_From_Index(int index);
int Index_From_Underflow(int underflow);
OverflowNumber Overflow_From_Index(int index);
int Index_From_Overflow(int overflow);
