/*
 * Tests the word and list helpers of the core: organization names and ID ranges, sport names, the
 * mapping between list indexes and stored values, ordinal and plural words, player ID and rating
 * text, and point-score words with their parsing. Refused inputs are checked by exception type,
 * and through Message_Of by exact message text.
 */
#include "Common/Core/ListPositions.h"
#include "Common/Core/NumberWords.h"
#include "Common/Core/Organizations.h"
#include "Common/Core/PlayerWords.h"
#include "Common/Core/PointScoreWords.h"
#include "Common/Core/Sports.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs call and returns the message of the Exception it raises. A normal return yields "nothing
// raised", so the comparison fails with a readable value; exceptions of other types propagate.
template <class Exception, class Call> QString Message_Of(Call call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("nothing raised");
}

} // namespace

// Each organization has three name forms and an inclusive ID range. A value cast from
// LookupOrganization::NoLookup is refused with a message naming the function.
TEST(Organizations, WordsAndIDRanges) {
    struct Row {
        Organization organization;
        const char *abbreviation, *lookup, *common;
        int first, last;
    };
    const std::vector<Row> rows{
        {Organization::Korvalis, "K.V.", "KV", "Korvalis", 5000, 2147483647},
        {Organization::USATT, "USATT", "USATT", "USATT", 1, 9999999},
        {Organization::TT_Australia, "TTA", "TTA", "TT Australia", 1, 9999999},
        {Organization::ITTF, "ITTF", "ITTF", "ITTF", 90000, 999999},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(OrganizationAbbreviation(row.organization), row.abbreviation);
        EXPECT_EQ(Organization_Lookup_Abbreviation(row.organization), row.lookup);
        EXPECT_EQ(Organization_Common_Name(row.organization), row.common);
        EXPECT_EQ(FirstOrganizationID(row.organization), row.first);
        EXPECT_EQ(LastOrganizationID(row.organization), row.last);
    }
    const auto outside = static_cast<Organization>(LookupOrganization::NoLookup);
    EXPECT_EQ(Message_Of<Unknown_Organization_Exception>([&] { OrganizationAbbreviation(outside); }),
              "Unknown organization in OrganizationAbbreviation");
    EXPECT_EQ(Message_Of<Unknown_Organization_Exception>([&] { Organization_Common_Name(outside); }),
              "Unknown organization in Organization_Common_Name");
    EXPECT_EQ(Message_Of<Unknown_Organization_Exception>([&] { LastOrganizationID(outside); }),
              "Unknown organization in LastOrganizationID");
}

TEST(Sports, NamesAndListPositions) {
    // Sports are numbered 1 to 4, and their list indexes run 0 to 3, one less; an out-of-range
    // number appears in the message.
    EXPECT_EQ(SportName(1), "Table Tennis");
    EXPECT_EQ(SportName(2), "Virtual Reality Table Tennis");
    EXPECT_EQ(SportName(3), "Hardbat Table Tennis");
    EXPECT_EQ(SportName(4), "Sandpaper Table Tennis");
    EXPECT_EQ(Message_Of<Unknown_Sport_Exception>([] { SportName(5); }), "Unknown sport in SportName: 5");
    EXPECT_EQ(Message_Of<Unknown_Sport_Exception>([] { SportName(0); }), "Unknown sport in SportName: 0");

    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Sport_From_Index(i), i + 1);
        EXPECT_EQ(Index_From_Sport(i + 1), i);
    }
    EXPECT_EQ(Message_Of<Range_Error>([] { Sport_From_Index(4); }),
              "Out of range list index in Sport_From_Index: 4");
    EXPECT_EQ(Message_Of<Range_Error>([] { Index_From_Sport(5); }), "Invalid sport in Index_From_Sport: 5");
}

TEST(ListPositions, ShiftBothWaysAndRefuseTheOutside) {
    struct Pair {
        const char* name;
        int positions;
        std::function<int(int)> fromIndex, toIndex;
        int valueAtZero;
        int step; // +1 for value = first + i, -1 for value = 9 - i
    };
    const std::vector<Pair> pairs{
        {"Advance", 2, Advance_From_Index, Index_From_Advance, 1, 1},
        {"Day", 3, Day_From_Index, Index_From_Day, 1, 1},
        {"Desired_Group_Size", 10, Desired_Group_Size_From_Index, Index_From_Desired_Group_Size, 3, 1},
        {"Search_Order", 99, Search_Order_From_Index, Index_From_Search_Order, 1, 1},
        {"Second_Format_Start", 8, Second_Format_Start_From_Index, Index_From_Second_Format_Start, 9, -1},
        {"Underflow", 7, Underflow_From_Index, Index_From_Underflow, 0, 1},
        {"Overflow", 10, Overflow_From_Index, Index_From_Overflow, 0, 1},
    };
    // For each pair, index i maps to valueAtZero + step * i and back. One step past either end
    // throws in both directions.
    for (const Pair& p : pairs) {
        for (int i = 0; i < p.positions; ++i) {
            EXPECT_EQ(p.fromIndex(i), p.valueAtZero + p.step * i) << p.name << " " << i;
            EXPECT_EQ(p.toIndex(p.valueAtZero + p.step * i), i) << p.name << " " << i;
        }
        EXPECT_THROW(p.fromIndex(p.positions), Range_Error) << p.name;
        EXPECT_THROW(p.fromIndex(-1), Range_Error) << p.name;
        EXPECT_THROW(p.toIndex(p.valueAtZero + p.step * p.positions), Range_Error) << p.name;
        EXPECT_THROW(p.toIndex(p.valueAtZero - p.step), Range_Error) << p.name;
    }
    // The loop has already checked that this value is 9, the top of the downward range.
    EXPECT_EQ(Second_Format_Start_From_Index(0), FinalRound);
    // Value 2 sits at index 7 because 9 - 7 = 2.
    EXPECT_EQ(Index_From_Second_Format_Start(2), 7);
    // Range messages give the value and the allowed index range.
    EXPECT_EQ(Message_Of<Range_Error>([] { Advance_From_Index(2); }),
              "Range check error: 2 is outside 0 .. 1 in Advance_From_Index");
}

TEST(NumberWords, OrdinalsAdvanceAndPlural) {
    const std::vector<std::pair<int, const char*>> searchOrders{
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {99, "99th"}, {111, "111th"}};
    // Digit ordinals take st, nd or rd by the last digit, except 11 to 13 and 111, which take th.
    for (const auto& [order, word] : searchOrders)
        EXPECT_EQ(Search_Order_Word(order), word);

    const std::vector<std::pair<int, const char*>> ordinals{{1, "First"},  {2, "Second"}, {3, "Third"},
                                                            {4, "Fourth"}, {5, "Fifth"},  {6, "Sixth"},
                                                            {7, "7th"},    {12, "12th"},  {22, "22nd"}};
    // OrdinalWord spells out 1 to 6 and switches to digit forms from 7.
    for (const auto& [number, word] : ordinals)
        EXPECT_EQ(OrdinalWord(number), word);

    // AdvanceWord knows only 1 and 2; anything else throws.
    EXPECT_EQ(AdvanceWord(1), "winner");
    EXPECT_EQ(AdvanceWord(2), "runner-up");
    EXPECT_EQ(Message_Of<Unknown_Advance_Number_Exception>([] { AdvanceWord(3); }),
              "Unknown advance number type in AdvanceWord");

    // Plural adds an s for every count but 1, including 0.
    EXPECT_EQ(Plural(1, "game"), "1 game");
    EXPECT_EQ(Plural(0, "game"), "0 games");
    EXPECT_EQ(Plural(3, "modified draw sheet"), "3 modified draw sheets");
}

TEST(PlayerWords, IDsAndRatings) {
    // An ID of 0 gives empty text, and a second number of 0 is left out; otherwise both numbers
    // appear, comma-separated in brackets.
    EXPECT_EQ(Player_ID_Word(0, 7), "");
    EXPECT_EQ(Player_ID_Word(5, 0), "(5)");
    EXPECT_EQ(Player_ID_Word(5, 7), "(5,7)");
    EXPECT_EQ(Player_ID_Word(-12, 90001), "(-12,90001)");

    // A rating of 0 is blank unless the Never_Blank form is used, and a zero deviation drops the ±
    // part.
    EXPECT_EQ(Rating_Plus_Minus_St_Dev(1820, 45), QString::fromUtf8("1820±45"));
    EXPECT_EQ(Rating_Plus_Minus_St_Dev(1820, 0), "1820");
    EXPECT_EQ(Rating_Plus_Minus_St_Dev(0, 50), "");
    EXPECT_EQ(Never_Blank_Rating_Plus_Minus_St_Dev(0, 50), QString::fromUtf8("0±50"));
    EXPECT_EQ(Never_Blank_Rating_Plus_Minus_St_Dev(0, 0), "0");
}

TEST(PointScores, WordsAndTheirInverse) {
    // Scores run from -101 to 99. -101 is blank, -100 is written "-0", and the rest are plain
    // numbers; anything outside throws Range_Error.
    EXPECT_EQ(Point_Score_Word(-101), "");
    EXPECT_EQ(Point_Score_Word(-100), "-0");
    EXPECT_EQ(Point_Score_Word(-99), "-99");
    EXPECT_EQ(Point_Score_Word(0), "0");
    EXPECT_EQ(Point_Score_Word(11), "11");
    EXPECT_THROW(Point_Score_Word(100), Range_Error);
    EXPECT_THROW(Point_Score_Word(-102), Range_Error);

    // Every score survives the round trip through its word.
    for (int score = -101; score <= 99; ++score) {
        const auto back = Point_Score_From_String(Point_Score_Word(score));
        ASSERT_TRUE(back.has_value()) << score;
        EXPECT_EQ(*back, score);
    }

    const std::vector<std::pair<const char*, int>> accepted{
        {"  ", -101}, {" 7 ", 7}, {"-00", -100}, {"09", 9}};
    for (const auto& [text, score] : accepted) {
        const auto value = Point_Score_From_String(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(*value, score) << text;
    }
    // The text "-100" and "-101" are refused, since -100 is only reachable as "-0".
    for (const char* refused :
         {"-100", "100", "-", "--5", "+5", "5-", "1 1", "abc", "7.0", "99999999999", "-101"})
        EXPECT_FALSE(Point_Score_From_String(refused).has_value()) << refused;
}

TEST(PointScores, TypesetWordsAndValidGameScores) {
    // The typeset form uses the minus character built from code point 0x2212 instead of a hyphen.
    const QString minus(QChar(0x2212));
    EXPECT_EQ(Typeset_Point_Score_Word(-101), "");
    EXPECT_EQ(Typeset_Point_Score_Word(-100), minus + "0");
    EXPECT_EQ(Typeset_Point_Score_Word(-9), minus + "9");
    EXPECT_EQ(Typeset_Point_Score_Word(10), "10");

    // A valid game score is 0 to 99 with an optional leading minus and surrounding spaces; a blank
    // is not valid here.
    for (const char* valid : {"0", "-0", "99", "-99", " 5 "})
        EXPECT_TRUE(Game_Point_Score_Valid(valid)) << valid;
    for (const char* invalid : {"", " ", "100", "-100", "-", "+5", "5a"})
        EXPECT_FALSE(Game_Point_Score_Valid(invalid)) << invalid;
}
