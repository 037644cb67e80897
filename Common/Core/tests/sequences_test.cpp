/*
 * Checks the one-based integer sequences and their typed variants, the three-way comparison
 * helpers, Quick_Sort over index ranges, and the owning ObjectSequence. A sequence can be flagged
 * sorted. Then Add inserts in order, FindLocation gives the insertion place, and writes by index
 * raise Internal_Error. Index 0 or an index past Count raises Range_Error. Quick_Sort works only
 * through callbacks that compare and swap by index, so it can sort any storage the caller maps
 * onto a range.
 */
#include "Common/Core/Comparisons.h"
#include "Common/Core/IntegerSequences.h"
#include "Common/Core/ObjectSequence.h"
#include "Common/Core/QuickSort.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Copies items 1 through Count into a vector so a whole sequence can be compared in one check.
template <class Sequence> std::vector<std::int64_t> Values(const Sequence& sequence) {
    std::vector<std::int64_t> values;
    for (std::int32_t i = 1; i <= sequence.Count(); ++i)
        values.push_back(sequence.ItemValue(i));
    return values;
}

// Builds an unsorted sequence by appending the values in the given order.
IntegerSequence Make(std::initializer_list<std::int32_t> values) {
    IntegerSequence sequence;
    for (auto v : values)
        sequence.Add(v);
    return sequence;
}

TEST(IntegerSequence, IndexesFromOneWithRangeChecks) {
    auto sequence = Make({7, 3, 9});
    EXPECT_EQ(sequence.Count(), 3);
    // Last is the index of the last item, here 3, not its value. An empty sequence gives 0.
    EXPECT_EQ(sequence.Last(), 3);
    EXPECT_EQ(sequence.ItemValue(1), 7);
    sequence.SetItem(3, 4);
    EXPECT_EQ(Values(sequence), (std::vector<std::int64_t>{7, 3, 4}));
    EXPECT_THROW(sequence.ItemValue(0), Range_Error);
    EXPECT_THROW(sequence.ItemValue(4), Range_Error);
    EXPECT_THROW(sequence.SetItem(4, 1), Range_Error);
    // Delete checks its index the same way the accessors do.
    EXPECT_THROW(sequence.Delete(0), Range_Error);

    sequence.Clear();
    EXPECT_TRUE(sequence.IsEmpty());
    EXPECT_FALSE(sequence.NotEmpty());
    EXPECT_EQ(sequence.Last(), 0);
}

TEST(IntegerSequence, FindLocationLinearAndBinary) {
    struct Case {
        bool sorted;
        std::int32_t target;
        bool exists;
        std::int32_t index;
    };
    // Unsorted: 5 2 8 2; sorted: 2 2 5 8.
    const std::vector<Case> cases = {
        {false, 2, true, 2},   {false, 8, true, 3}, {false, 6, false, 1},
        {false, 99, false, 1}, {true, 5, true, 3},  {true, 8, true, 4},
        {true, 6, false, 4},   {true, 1, false, 1}, {true, 99, false, 5},
    };
    // When unsorted, FindLocation returns the first match, so 2 is found at index 2, and a miss
    // sets the index to 1. When sorted, it gives the place the value would go: 6 in 2 2 5 8 goes
    // at 4, 1 at 1, and 99 at 5, past the end.
    for (const auto& c : cases) {
        auto sequence = Make({5, 2, 8, 2});
        // SetSorted(true) also sorts the items, so the sorted cases search 2 2 5 8.
        sequence.SetSorted(c.sorted);
        std::int32_t index = -1;
        EXPECT_EQ(sequence.FindLocation(c.target, index), c.exists) << c.sorted << " " << c.target;
        EXPECT_EQ(index, c.index) << c.sorted << " " << c.target;
        EXPECT_EQ(sequence.Exists(c.target), c.exists);
    }
    std::int32_t index = -1;
    // An empty sequence reports a miss at position 1.
    EXPECT_FALSE(IntegerSequence().FindLocation(1, index));
    EXPECT_EQ(index, 1);
}

TEST(IntegerSequence, SortedSequenceKeepsOrderOnAdd) {
    auto sequence = Make({5, -2, 8});
    // Turning sorting on reorders 5 -2 8 at once.
    sequence.SetSorted(true);
    EXPECT_EQ(Values(sequence), (std::vector<std::int64_t>{-2, 5, 8}));
    // Add returns the index where the value landed: 6 goes after 5 at index 3, -9 goes first, and
    // 100 goes last at 6.
    EXPECT_EQ(sequence.Add(6), 3);
    EXPECT_EQ(sequence.Add(-9), 1);
    EXPECT_EQ(sequence.Add(100), 6);
    EXPECT_EQ(Values(sequence), (std::vector<std::int64_t>{-9, -2, 5, 6, 8, 100}));
    // Writing by index could break the order, so a sorted sequence refuses it.
    EXPECT_THROW(sequence.SetItem(1, 0), Internal_Error);

    // Remove returns the index it took the value from, or 0 when the value is absent.
    EXPECT_EQ(sequence.Remove(6), 4);
    EXPECT_EQ(sequence.Remove(7), 0);
    sequence.Delete(1);
    EXPECT_EQ(Values(sequence), (std::vector<std::int64_t>{-2, 5, 8, 100}));
}

TEST(IntegerSequence, UnsortedAddAppendsAndSortAscends) {
    auto sequence = Make({3, 1, 2, 1});
    EXPECT_EQ(Values(sequence), (std::vector<std::int64_t>{3, 1, 2, 1}));
    EXPECT_EQ(sequence.Remove(1), 2) << "the first occurrence goes";
    EXPECT_EQ(Values(sequence), (std::vector<std::int64_t>{3, 2, 1}));
    sequence.Sort();
    EXPECT_EQ(Values(sequence), (std::vector<std::int64_t>{1, 2, 3}));
    // Sort orders the items once but leaves the sorted flag off, so later adds still append.
    EXPECT_FALSE(sequence.Sorted());
}

TEST(IntegerSequence, TypedSequencesHoldIdentifiersAndJoinWords) {
    Event_ID_Sequence events;
    events.Add(Event_ID_Number(12));
    events.Add(Event_ID_Number(3));
    events.Add(Event_ID_Number(99));
    // Items are joined in sequence order with the separator only between them, and an empty
    // sequence gives an empty string. The second form formats each item through the lambda.
    EXPECT_EQ(events.As_Delimited_String(QStringLiteral(", ")), QStringLiteral("12, 3, 99"));
    EXPECT_EQ(Event_ID_Sequence().As_Delimited_String(QStringLiteral(",")), QString());
    EXPECT_EQ(events.As_Delimited_String(QStringLiteral("/"),
                                         [](Event_ID_Number e) { return QStringLiteral("E%1").arg(e); }),
              QStringLiteral("E12/E3/E99"));

    Nonofficial_Report_ID_Sequence provisional;
    provisional.Add(Nonofficial_Report_ID_Number(-5));
    provisional.Add(Nonofficial_Report_ID_Number(MinInt32));
    provisional.Sort();
    // MinInt32 sorts before -5 and prints with its full minus sign.
    EXPECT_EQ(provisional.As_Delimited_String(QStringLiteral(" ")), QStringLiteral("-2147483648 -5"));

    BooleanSequence flags;
    flags.Add(true);
    flags.Add(false);
    flags.Sort();
    // False sorts before true; they read back as 0 and 1.
    EXPECT_EQ(Values(flags), (std::vector<std::int64_t>{0, 1}));
}

TEST(Comparisons, StandardThreeWayOrders) {
    // The test expects the true order even though MinInt32 - MaxInt32 does not fit in 32 bits.
    EXPECT_LT(Compare_Integers_Increasing(MinInt32, MaxInt32), 0) << "no overflow";
    EXPECT_GT(Compare_Integers_Increasing(MaxInt32, MinInt32), 0);
    EXPECT_EQ(Compare_Integers_Increasing(4, 4), 0);
    EXPECT_GT(Compare_Integers_Decreasing(MinInt32, MaxInt32), 0);
    EXPECT_LT(Compare_Reals_Increasing(0.5, 0.75), 0);
    // "True first" means a negative result when only the first argument is true.
    EXPECT_LT(Compare_Booleans_True_First(true, false), 0);
    EXPECT_GT(Compare_Booleans_True_First(false, true), 0);
    EXPECT_EQ(Compare_Booleans_True_First(true, true), 0);
    EXPECT_EQ(Compare_Strings_Ignoring_Case(QStringLiteral("ABC"), QStringLiteral("abc")), 0);
    EXPECT_LT(Compare_Strings_Ignoring_Case(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_GT(Compare_Strings_Ignoring_Case(QStringLiteral("b"), QStringLiteral("A")), 0);
    EXPECT_NE(Compare_Strings_With_Case(QStringLiteral("a"), QStringLiteral("A")), 0);
}

TEST(QuickSort, RangesAtTheEndsOfTheIntegersAndInconsistentComparisons) {
    // Indexes near the largest integer: no overflow in the index arithmetic.
    std::vector<int> values{3, 1, 2};
    // The range runs from MaxInt32 - 2 to MaxInt32, and the callbacks shift each index by first to
    // reach the vector. The comparator can subtract values because they are small.
    const std::int32_t first = MaxInt32 - 2;
    Quick_Sort(
        first, MaxInt32,
        [&](std::int32_t a, std::int32_t b) { return values[a - first] - values[b - first]; },
        [&](std::int32_t a, std::int32_t b) { std::swap(values[a - first], values[b - first]); });
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));

    // A comparison that puts everything below everything would run off the range.
    EXPECT_THROW(Quick_Sort(
                     1, 3, [](std::int32_t, std::int32_t) { return -1; }, [](std::int32_t, std::int32_t) {}),
                 Internal_Error);
}

TEST(ObjectSequence, OwnsObjectsIndexedFromOne) {
    ObjectSequence<QString> sequence;
    // Add takes ownership of the unique pointer and returns the new one-based index.
    EXPECT_EQ(sequence.Add(std::make_unique<QString>(QStringLiteral("a"))), 1);
    EXPECT_EQ(sequence.Add(std::make_unique<QString>(QStringLiteral("b"))), 2);
    sequence.SetItem(1, std::make_unique<QString>(QStringLiteral("c")));
    EXPECT_EQ(sequence.ItemValue(1), QStringLiteral("c"));
    // Deleting the first item moves "b" down to index 1, so index 2 is now out of range.
    sequence.Delete(1);
    EXPECT_EQ(sequence.ItemValue(1), QStringLiteral("b"));
    EXPECT_THROW(sequence.ItemValue(2), Range_Error);
}

} // namespace
