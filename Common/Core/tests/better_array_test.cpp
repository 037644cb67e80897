/*
 * Tests BetterArray, an array indexed from a chosen first index whose element objects keep their
 * addresses when exchanged. The tests cover bounds checks, growing and shrinking, exchange and
 * replacement, saving and loading through BinaryStream, sorting, binary search and shuffling.
 * KeyedElement carries a key for ordering and a tag recording its position at creation, so each
 * test can see where every element went. Make_Array, Keys and Tags build arrays and read them
 * back. Damaged loads must throw and leave the array as it was, and the shuffle is pinned to the
 * order a fixed UniformLaw seed produces.
 */
#include "Common/Core/BetterArray.h"
#include "Common/Core/Comparisons.h"
#include "Common/Core/UniformLaw.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// An element with a sort key and a tag that tells elements with equal keys apart.
struct KeyedElement : ArrayElementInfo {
    // Two four-byte integers, key and tag, make 8 bytes. The "count above the bytes" case relies
    // on this: a count of 3 needs at least 24 bytes.
    static constexpr std::int64_t Minimum_Stored_Size = 8;
    std::int32_t key = 0;
    std::int32_t tag = 0;
    void Save_To_Stream(BinaryStream& stream) const override {
        WriteInteger(key, stream);
        WriteInteger(tag, stream);
    }
    void Load_From_Stream(BinaryStream& stream) override {
        // The names passed here appear in the damaged-data messages.
        key = NextInteger(stream, "a key");
        tag = NextInteger(stream, "a tag");
    }
    void Clear() override { key = tag = 0; }
};

// An element that does not know its stored size.
struct PlainElement : ArrayElementInfo {
    std::int32_t value = 0;
    void Load_From_Stream(BinaryStream& stream) override { value = NextInteger(stream, "a value"); }
};

using KeyedArray = BetterArray<KeyedElement>;

KeyedArray Make_Array(std::int32_t first, const std::vector<std::int32_t>& keys) {
    // The array starts at first; each tag is the key's 1-based input position.
    KeyedArray array(first, std::int32_t(keys.size()));
    for (std::size_t p = 0; p < keys.size(); ++p) {
        array[first + std::int32_t(p)].key = keys[p];
        array[first + std::int32_t(p)].tag = std::int32_t(p + 1);
    }
    return array;
}

std::vector<std::int32_t> Tags(const KeyedArray& array) {
    std::vector<std::int32_t> tags;
    for (auto i = array.First(); i <= array.Last(); ++i)
        tags.push_back(array[i].tag);
    return tags;
}

std::vector<std::int32_t> Keys(const KeyedArray& array) {
    std::vector<std::int32_t> keys;
    for (auto i = array.First(); i <= array.Last(); ++i)
        keys.push_back(array[i].key);
    return keys;
}

int By_Key(const KeyedElement& a, const KeyedElement& b) {
    return Compare_Integers_Increasing(a.key, b.key);
}

QByteArray Saved(const KeyedArray& array) {
    BinaryStream stream;
    array.Save_To_Stream(stream);
    return stream.Bytes();
}

// Builds hand-made stream contents from four-byte integers.
QByteArray Integers(std::initializer_list<std::int32_t> values) {
    BinaryStream stream;
    for (auto v : values)
        WriteInteger(v, stream);
    return stream.Bytes();
}

TEST(BetterArray, EmptyArrayAndSetLastCreateFreshElements) {
    // A first index of 1 with no elements gives Last = 0, one below First.
    KeyedArray array(1, 0);
    EXPECT_EQ(array.First(), 1);
    EXPECT_EQ(array.Last(), 0);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_THROW(array.Item(1), Range_Error);

    array.SetLast(3);
    EXPECT_EQ(array.Count(), 3);
    EXPECT_TRUE(array.NotEmpty());
    // SetLast creates a separate object for every new position.
    EXPECT_NE(&array[1], &array[2]);
    EXPECT_NE(&array[2], &array[3]);
    EXPECT_EQ(array[3].key, 0);
    EXPECT_THROW(array.Item(0), Range_Error);
    EXPECT_THROW(array.Item(4), Range_Error);

    KeyedArray zeroBased(0, 2);
    EXPECT_EQ(zeroBased.Last(), 1);
    EXPECT_NO_THROW(zeroBased.Item(0));
    EXPECT_THROW(zeroBased.SetCount(-1), Range_Error);
    // Last would lie beyond the largest integer.
    KeyedArray high(2147483640, 0);
    // 2147483640 + 9 - 1 would be 2147483648, one past the largest int32.
    EXPECT_THROW(high.SetCount(9), Range_Error);
}

TEST(BetterArray, SetCountGrowsShrinksAndKeepsElementsWhenAsked) {
    KeyedArray array(1, 3);
    array[2].key = 22;
    KeyedElement* second = &array[2];

    array.SetCount(1);
    EXPECT_EQ(array.Last(), 1);
    EXPECT_THROW(array.Item(2), Range_Error);
    array.SetCount(2);
    // Without Do_Not_Shrink, shrinking frees the elements, so regrowing gives cleared ones.
    EXPECT_EQ(array[2].key, 0) << "a freed element came back";

    array.SetDo_Not_Shrink(true);
    array[2].key = 22;
    second = &array[2];
    array.SetCount(1);
    EXPECT_EQ(array.Count(), 1);
    array.SetCount(2);
    EXPECT_EQ(&array[2], second) << "the kept element is reused";
    EXPECT_EQ(array[2].key, 22) << "a kept element is not cleared";
}

TEST(BetterArray, ItemsExchangeAndReplaceAsObjects) {
    auto array = Make_Array(1, {10, 20, 30});
    KeyedElement* first = &array[1];
    // Exchanging moves the element objects themselves: the object that was at 1 is now at 3.
    array.ExchangeElements(1, 3);
    EXPECT_EQ(&array[3], first);
    EXPECT_EQ(Keys(array), (std::vector<std::int32_t>{30, 20, 10}));
    EXPECT_THROW(array.ExchangeElements(0, 1), Range_Error);

    auto replacement = std::make_unique<KeyedElement>();
    replacement->key = 99;
    array.SetItem(2, std::move(replacement));
    EXPECT_EQ(array[2].key, 99);
    EXPECT_THROW(array.SetItem(4, std::make_unique<KeyedElement>()), Range_Error);

    // Clear keeps the count and clears each element.
    array.Clear();
    EXPECT_EQ(array.Count(), 3);
    EXPECT_EQ(Keys(array), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(BetterArray, SaveWritesCountThenElements) {
    // An empty array saves only its count; one element adds its key and tag, three four-byte
    // integers in all.
    EXPECT_EQ(Saved(KeyedArray(1, 0)), QByteArray("\x00\x00\x00\x00", 4));
    EXPECT_EQ(Saved(Make_Array(1, {-2})), QByteArray("\x01\x00\x00\x00\xFE\xFF\xFF\xFF\x01\x00\x00\x00", 12));
}

TEST(BetterArray, LoadRoundTripIgnoresFirstIndex) {
    const auto original = Make_Array(1, {5, -7, 2147483647});
    BinaryStream stream(Saved(original));
    // The first index is not stored. The loaded array keeps its own first index 0, and its 9
    // elements give way to the 3 loaded ones.
    KeyedArray loaded(0, 9);
    loaded.Load_From_Stream(stream);
    EXPECT_EQ(loaded.First(), 0);
    EXPECT_EQ(loaded.Count(), 3);
    EXPECT_EQ(Keys(loaded), Keys(original));
    EXPECT_EQ(Tags(loaded), Tags(original));
    EXPECT_TRUE(stream.AtEnd());
}

TEST(BetterArray, LoadFromDeviceStream) {
    QByteArray bytes = Saved(Make_Array(1, {4, 5}));
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    BinaryStream stream(buffer);
    // A default-constructed array loads from a stream over a device as well as from one over
    // bytes.
    KeyedArray loaded;
    loaded.Load_From_Stream(stream);
    EXPECT_EQ(Keys(loaded), (std::vector<std::int32_t>{4, 5}));
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
    std::int32_t maximum;
    const char* message_part;
};

TEST(BetterArray, DamagedDataRaisesAndLeavesArrayUnchanged) {
    // maximum is the load limit. The default shows as 1000000 in the message. The "huge count"
    // case lifts the limit to the largest int32, so only the 8 bytes left after the count can
    // reject it.
    const std::vector<DamagedCase> cases = {
        {"no count", QByteArray("\x01\x00", 2), KeyedArray::Default_Maximum_Load_Count, "element count"},
        {"negative count", Integers({-1}), KeyedArray::Default_Maximum_Load_Count,
         "-1 is outside 0 .. 1000000"},
        {"huge count", Integers({2147483647, 1, 2}), 2147483647, "only 8 are left"},
        {"above the limit", Integers({3, 1, 1, 2, 2, 3, 3}), 2, "3 is outside 0 .. 2"},
        {"count above the bytes", Integers({3, 1, 1, 2, 2}), KeyedArray::Default_Maximum_Load_Count,
         "need at least 24 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto array = Make_Array(1, {8, 9});
        BinaryStream stream(c.bytes);
        try {
            array.Load_From_Stream(stream, c.maximum);
            ADD_FAILURE() << "no exception";
        } catch (const Stream_Read_Exception& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message_part))) << e.what();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Damaged data while reading"))) << e.what();
        }
        // Each failed load must leave the keys 8 and 9 untouched.
        EXPECT_EQ(Keys(array), (std::vector<std::int32_t>{8, 9}));
    }
}

TEST(BetterArray, ElementsOfUnknownSizeAreCheckedAgainstTheLimitAndWhileReading) {
    BetterArray<PlainElement> array(1, 1);
    array[1].value = 6;
    // A count of 2000000 exceeds the default limit before any element is read.
    BinaryStream huge(Integers({2000000, 1}));
    EXPECT_THROW(array.Load_From_Stream(huge), Stream_Read_Exception);

    // A count of 2 with one full element and one more byte fails while reading the second element.
    BinaryStream shortElement(Integers({2, 1}) + QByteArray("\x01", 1));
    try {
        array.Load_From_Stream(shortElement);
        ADD_FAILURE() << "no exception";
    } catch (const Stream_Read_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Damaged data while reading a value: 4 bytes needed, 1 left"));
    }
    EXPECT_EQ(array.Count(), 1);
    EXPECT_EQ(array[1].value, 6);
}

struct SortCase {
    const char* name;
    std::int32_t first;
    std::vector<std::int32_t> keys;
    bool decreasing;
    std::vector<std::int32_t> tags; // the resulting order of the elements, by input position
};

TEST(BetterArray, SortLeavesEqualKeysInTheProgramsOrder) {
    const std::vector<SortCase> cases = {
        {"increasing", 1, {3, 1, 3, 2, 1, 3, 2}, false, {5, 2, 7, 4, 1, 6, 3}},
        {"decreasing", 1, {3, 1, 3, 2, 1, 3, 2}, true, {3, 6, 1, 7, 4, 2, 5}},
        // The pivot of -5 .. 0 is -2 (rounded toward zero), not -3.
        {"negative first index", -5, {2, 1, 2, 1, 2, 1}, false, {4, 6, 2, 1, 5, 3}},
        {"one element", 1, {4}, false, {1}},
        {"empty", 1, {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto array = Make_Array(c.first, c.keys);
        if (c.decreasing)
            array.Sort([](const KeyedElement& a, const KeyedElement& b) {
                return Compare_Integers_Decreasing(a.key, b.key);
            });
        else
            array.Sort(By_Key);
        EXPECT_EQ(Tags(array), c.tags);
    }
}

TEST(BetterArray, SortOrdersLargeInputs) {
    std::mt19937 random(7);
    std::vector<std::int32_t> keys(5000);
    for (auto& k : keys)
        k = std::int32_t(random() % 100);
    auto array = Make_Array(1, keys);
    array.Sort(By_Key);
    std::sort(keys.begin(), keys.end());
    // Only the keys are compared with std::sort, since the order among the many equal keys
    // differs.
    EXPECT_EQ(Keys(array), keys);

    // Already sorted input, and all keys equal.
    array.Sort(By_Key);
    EXPECT_EQ(Keys(array), keys);
    // An all-equal input checks that the sort finishes and keeps every element.
    auto same = Make_Array(1, std::vector<std::int32_t>(1000, 5));
    same.Sort(By_Key);
    EXPECT_EQ(same.Count(), 1000);
}

TEST(BetterArray, FindReportsIndexOrInsertionPlace) {
    const auto array = Make_Array(1, {10, 20, 30, 40});
    // The target comes first in the comparison, the element second.
    const auto byTarget = [](std::int32_t target, const KeyedElement& e) {
        return Compare_Integers_Increasing(target, e.key);
    };
    const std::vector<std::tuple<std::int32_t, bool, std::int32_t>> cases = {
        {10, true, 1}, {40, true, 4}, {30, true, 3}, {5, false, 1}, {25, false, 3}, {45, false, 5},
    };
    for (const auto& [target, found, index] : cases) {
        std::int32_t at = -1;
        EXPECT_EQ(array.Find(target, byTarget, at), found) << target;
        EXPECT_EQ(at, index) << target;
    }
    std::int32_t at = -1;
    EXPECT_FALSE(KeyedArray(0, 0).Find(3, byTarget, at));
    // An empty array starting at 0 gives 0 as the insertion place.
    EXPECT_EQ(at, 0);

    EXPECT_EQ(array.IndexOf(20, byTarget), 2);
    try {
        array.IndexOf(21, byTarget);
        ADD_FAILURE() << "no assertion";
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("BetterArray.IndexOf failed"));
    }
}

TEST(BetterArray, ShuffleFollowsTheGenerator) {
    // The fixed seed makes the shuffle reproducible, and the state after it pins how many numbers
    // were drawn.
    UniformLaw::SetSeed(42);
    auto array = Make_Array(1, {0, 0, 0, 0, 0, 0, 0, 0});
    array.Shuffle(1, 8);
    EXPECT_EQ(Tags(array), (std::vector<std::int32_t>{1, 5, 4, 6, 7, 8, 3, 2}));
    EXPECT_EQ(UniformLaw::State(), 1350734175);

    UniformLaw::SetSeed(42);
    auto part = Make_Array(1, {0, 0, 0, 0, 0, 0, 0, 0});
    part.Shuffle(3, 6);
    // Shuffling 3 .. 6 leaves the tags outside that range in place.
    EXPECT_EQ(Tags(part), (std::vector<std::int32_t>{1, 2, 3, 5, 4, 6, 7, 8}));

    UniformLaw::SetSeed(42);
    part.Shuffle(5, 5);
    part.Shuffle(6, 2);
    // Neither an empty nor a reversed range draws a number, so the state is still the seed.
    EXPECT_EQ(UniformLaw::State(), 42) << "an empty shuffle drew a number";
    // Position 0 lies below the array's first index 1.
    EXPECT_THROW(part.Shuffle(0, 3), Range_Error);
}

} // namespace
