#include "Common/Core/Exceptions.h"
#include "Common/Core/Identifiers.h"

#include <gtest/gtest.h>

#include <type_traits>

TEST(Exceptions, MessagesNameTheOperation) {
    EXPECT_EQ(Unknown_Event_Format_Exception("Event_Format_Word").message(),
              QStringLiteral("Unknown event format in Event_Format_Word"));
    EXPECT_EQ(Unknown_Sport_Exception("SportName", 7).message(), QStringLiteral("Unknown sport in SportName: 7"));
    EXPECT_EQ(Unexpected_Field_Name_Exception("Rating", "TableInfo.Sort").message(),
              QStringLiteral("Unexpected field name \"Rating\" in TableInfo.Sort"));
    EXPECT_EQ(Not_In_Transaction_Exception("TableInfo.Post", "Player").message(),
              QStringLiteral("Not in transaction in TableInfo.Post for table Player"));
    EXPECT_EQ(Active_Range_Exception("Find", "Event", "Event ID").message(),
              QStringLiteral("Range active in Find for table Event when current index is Event ID"));
    EXPECT_STREQ(Call_To_Exception("SE_Sheet.Group").what(), "Call to SE_Sheet.Group");
}

TEST(Exceptions, AssertionCarriesFileAndLine) {
    try {
        VANTREL_ASSERT(1 + 1 == 3, QStringLiteral("BetterArray.IndexOf failed"));
        FAIL() << "no assertion raised";
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("BetterArray.IndexOf failed"));
        EXPECT_GT(e.line(), 0);
        EXPECT_NE(std::string(e.what()).find("exceptions_test.cpp"), std::string::npos);
    }
}

TEST(Ranged, ChecksEveryConstruction) {
    EXPECT_EQ(Event_ID_Number(99), 99);
    EXPECT_THROW(Event_ID_Number(100), Range_Error);
    EXPECT_THROW(Event_ID_Number(0), Range_Error);
    EXPECT_EQ(Ext_Event_ID_Number().value(), 0);
    EXPECT_TRUE(Ext_Event_ID_Number().IsNone());
    EXPECT_EQ(ExtRoundNumber().value(), 10);
    EXPECT_EQ(ExtScoreNumber::None, -101);
    EXPECT_EQ(RoundNumber().value(), 2);  // 0 is outside, so the first value
    Event_ID_Number e(98);
    ++e;
    EXPECT_EQ(e, 99);
    EXPECT_THROW(++e, Range_Error);
    EXPECT_EQ(e, 99);  // a failed step leaves the value alone
    try {
        (void)SlotNumber::From(3, "SE_Sheet.Slot");
        FAIL();
    } catch (const Range_Error& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Range check error: 3 is outside 1 .. 2 in SE_Sheet.Slot"));
    }
}

// Identifiers that share the range 1 .. 99 are distinct types: one is never
// taken where another is expected, while each still reads as an int and the
// "none" form of an event ID takes an event ID.
static_assert(!std::is_convertible_v<Event_ID_Number, TableNumber>);
static_assert(!std::is_convertible_v<TableNumber, Event_ID_Number>);
static_assert(!std::is_convertible_v<AgeNumber, Search_Order_Number>);
static_assert(!std::is_convertible_v<Search_Order_Number, Event_ID_Number>);
static_assert(!std::is_convertible_v<Ext_Event_ID_Number, TableNumber>);
static_assert(std::is_convertible_v<Event_ID_Number, int>);
static_assert(std::is_convertible_v<Ranged<0, 99, Event_ID_Tag>, Ext_Event_ID_Number>);
// Quantities without a tag of their own keep mixing as before.
static_assert(std::is_same_v<Regular_Group_Number, Ranged<1, 256>>);
