/*
 * Identifier types of the program as Ranged and ExtRanged integer ranges. The Ext forms allow one
 * more value, given last, that stands for none: most use 0, but ExtScoreNumber uses -101,
 * ExtListIndex uses -1 and ExtRoundNumber uses 10, one past the final round. A few constants name
 * special values inside these ranges, and two small array types index players by member number or
 * by provisional import ID.
 */
#pragma once

#include "Common/Core/Ranged.h"

#include <array>
#include <cstdint>

// The program's identifier types: integers with fixed ranges. An Ext type adds
// the value that stands for "none" (its None), almost always 0.

inline constexpr std::int64_t MaxInt32 = 2147483647;
// Written with LL because 2147483648 does not fit a 32-bit int before the minus sign is applied.
inline constexpr std::int64_t MinInt32 = -2147483648LL;

// Shared core.
using NonnegativeInteger = Ranged<0, MaxInt32>;
using PositiveInteger = Ranged<1, MaxInt32>;
using Organization_ID_Number = Ranged<1, MaxInt32>;
using Ext_Organization_ID_Number = ExtRanged<0, MaxInt32, 0>;
using Official_ID_Number = Ranged<5000, MaxInt32>;
using Ext_Official_ID_Number = ExtRanged<0, MaxInt32, 0>;
using Nonofficial_Report_ID_Number = Ranged<MinInt32, -1>;
using Report_ID_Number = Ranged<MinInt32, MaxInt32>;
using USATT_ID_Number = Ranged<1, 9999999>;
using Ext_USATT_ID_Number = ExtRanged<0, 9999999, 0>;
using USATT_Report_ID_Number = Ranged<MinInt32, 9999999>;
using Ext_TTA_ID_Number = ExtRanged<0, 9999999, 0>;
using Ext_ITTF_Player_ID_Number = ExtRanged<0, 999999, 0>;
using RatingNumber = Ranged<1, 3500>;
using ExtRatingNumber = ExtRanged<0, 3500, 0>;
using Ext_St_Dev_Number = ExtRanged<0, 999, 0>;
using Director_ID_Number = Ranged<5000, MaxInt32>;
using Ext_Director_ID_Number = ExtRanged<0, MaxInt32, 0>;
using Club_ID_Number = Ranged<1, MaxInt32>;
using Ext_Club_ID_Number = ExtRanged<0, MaxInt32, 0>;
using SportNumber = Ranged<1, 255>;
using ExtSportNumber = ExtRanged<0, 255, 0>;
using ScoreNumber = Ranged<-100, 99>;
using ExtScoreNumber = ExtRanged<-101, 99, -101>;
using GameNumber = Ranged<1, 9>;
using ExtGameNumber = ExtRanged<0, 9, 0>;
using SequenceIndex = Ranged<1, MaxInt32>;
using ExtSequenceIndex = ExtRanged<0, MaxInt32, 0>;
using ListIndex = Ranged<0, MaxInt32>;
using ExtListIndex = ExtRanged<-1, MaxInt32, -1>;
using ExtSeedingNumber = ExtRanged<0, MaxInt32, 0>;
using IncValue = Ranged<-1, 1>;
using PointValue = Ranged<1, MaxInt32>;
using LineNumber = Ranged<1, MaxInt32>;
using PosPixelNumber = Ranged<1, MaxInt32>;
using ColumnNumber = Ranged<1, MaxInt32>;
using ColumnCount = Ranged<1, MaxInt32>;
using PixelNumber = Ranged<0, MaxInt32>;
using Signed_Pixel_Number = Ranged<MinInt32, MaxInt32>;
using ImportNumber = Ranged<0, MaxInt32>;
using VersionNumber = Ranged<0, MaxInt32>;
using PortNumber = Ranged<0, 65535>;

// Tournament.
// Event IDs, table numbers, age limits and search orders share the range
// 1 .. 99 but are never interchangeable: each has its own tag.
struct Event_ID_Tag;
// The tags are only declared, never defined: they serve as a template argument that makes
// Ranged<1, 99> types with different tags distinct, so one cannot be passed where another is
// expected.
struct Table_Number_Tag;
struct Age_Number_Tag;
struct Search_Order_Tag;
using Player_Tournament_ID_Number = Ranged<1, 999>;
using Ext_Player_Tournament_ID_Number = ExtRanged<0, 999, 0>;
using Sparse_Player_ID_Number = Ranged<1, 1998>;
using Free_Player_ID_Number = Ranged<1000, 1998>;
using TableNumber = Ranged<1, 99, Table_Number_Tag>;
using On_Deck_Number = Ranged<0, 99>;
using Maximum_Match_Cards_Out_Number = Ranged<1, 297>;
using Match_Count_Number = Ranged<0, MaxInt32>;
using MemberNumber = Ranged<1, 2>;
using Event_ID_Number = Ranged<1, 99, Event_ID_Tag>;
using Ext_Event_ID_Number = ExtRanged<0, 99, 0, Event_ID_Tag>;
using DayNumber = Ranged<1, 3>;
using ExtDayNumber = ExtRanged<0, 3, 0>;
using Junior_Age_Number = Ranged<1, 27>;
using AgeNumber = Ranged<1, 99, Age_Number_Tag>;
using AdvanceNumber = Ranged<1, 2>;
using Search_Order_Number = Ranged<1, 99, Search_Order_Tag>;
using Team_Rating_Number = Ranged<0, 7000>;
using SquadNumber = Ranged<1, 2147483647>;
using ExtSquadNumber = ExtRanged<-1, MaxInt32, 0>;
// ExtSquadNumber spans -1 .. MaxInt32 with 0 as none, so both the bye (-1) and the empty slot (0)
// fit in it.
inline constexpr std::int32_t ByeSquad = -1;   // a bye in a draw sheet
inline constexpr std::int32_t EmptySquad = 0;  // an empty slot
using SlotNumber = Ranged<1, 2>;
using MatchNumber = Ranged<1, 128>;
using RoundNumber = Ranged<2, 9>;
// The last RoundNumber; ExtRoundNumber's none is 10, the value after it.
inline constexpr std::int32_t FinalRound = 9;
using ExtRoundNumber = ExtRanged<2, 10, 10>;
using GroupNumber = Ranged<0, 256>;
// The first GroupNumber; real groups are 1 .. 256, as Regular_Group_Number has it.
inline constexpr std::int32_t FinalGroup = 0;
using Regular_Group_Number = Ranged<1, 256>;
using Ext_Regular_Group_Number = ExtRanged<0, 256, 0>;
using Group_Slot_Number = Ranged<1, 12>;
using Ext_Group_Slot_Number = ExtRanged<0, 12, 0>;
using Nominal_Group_Size = Ranged<3, 12>;
using Actual_Group_Size = Ranged<1, 12>;
using UnderflowNumber = Ranged<0, 6>;
using OverflowNumber = Ranged<0, 9>;
using Group_Row_Number = Ranged<1, 11>;
using Group_Column_Number = Ranged<2, 12>;
using Ext_Order_Of_Play_Number = ExtRanged<0, 66, 0>;
using HandicapNumber = Ranged<0, 50>;
using Sheet_Capacity_Value = Ranged<1, 3072>;
using Entry_Count_Number = Ranged<0, 3072>;
using BlockIndex = Ranged<0, 3071>;
using SlotIndex = Ranged<0, 3071>;
using WinnerNumber = Ranged<0, 2>;
using ExtPlaceNumber = ExtRanged<0, 12, 0>;
using Adjusted_Place_Number = Ranged<1, 25>;
using Draw_Club_Code = Ranged<0, MaxInt32>;
using Grid_Row_Number = Ranged<1, MaxInt32>;
using CardNumber = Ranged<1, 6>;
using ExtCardNumber = ExtRanged<0, 6, 0>;

// The players of a squad, indexed by MemberNumber (1 .. 2); member 2 is 0 in singles.
struct Team_Member_List {
    // Starts with both entries zero, the none value of the Ext type.
    std::array<Ext_Player_Tournament_ID_Number, 2> ids{};
    // Member 1 is ids[0] and member 2 is ids[1].
    Ext_Player_Tournament_ID_Number& operator[](MemberNumber m) { return ids[m - 1]; }
    const Ext_Player_Tournament_ID_Number& operator[](MemberNumber m) const { return ids[m - 1]; }
    // Two lists are equal when both members are equal.
    bool operator==(const Team_Member_List&) const = default;
};

// Maps the provisional IDs of an import (1000 .. 1998) to the IDs finally given.
struct Player_ID_Translation_List {
    // One entry per provisional ID: 1998 - 1000 + 1 = 999 entries.
    std::array<Player_Tournament_ID_Number, Free_Player_ID_Number::Last - Free_Player_ID_Number::First + 1> ids{};
    // Provisional ID 1000 is entry 0 and 1998 is entry 998.
    Player_Tournament_ID_Number& operator[](Free_Player_ID_Number id) { return ids[id - Free_Player_ID_Number::First]; }
    const Player_Tournament_ID_Number& operator[](Free_Player_ID_Number id) const {
        return ids[id - Free_Player_ID_Number::First];
    }
};
