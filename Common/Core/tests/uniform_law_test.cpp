/*
 * Tests UniformLaw, a generator with one global state, against std::minstd_rand. Each draw
 * advances the state by the minimal standard recurrence; RandomInteger and RandomReal then scale
 * the new state. Seeds come from SetSeed, from an environment variable, or from a default combined
 * from process, system and tick values. Because the state is shared, every test sets a seed before
 * drawing. Shuffle_Positions and the refusal of bad arguments are covered too.
 */
#include "Common/Core/Exceptions.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/UniformLaw.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The modulus, 2^31 - 1; valid states and seeds run from 1 to M - 1.
constexpr std::int64_t M = 2147483647;

// The expected draw, by 128-bit arithmetic on a state from the standard library's
// generator of the same kind.
std::int64_t Expected_Draw(std::uint_fast32_t state, std::int64_t n) {
    // Maps a state s in 1..M-1 onto 1..n as (s-1)*n/(M-1)+1, using 128 bits because the product
    // overflows 64 bits once n nears 2^31. For n = 6, s = M - 1 gives 5 + 1 = 6 and s = 1 gives 1.
    return static_cast<std::int64_t>((__int128(state) - 1) * n / (M - 1)) + 1;
}

TEST(UniformLaw, StatesFollowTheMinimalStandardGenerator) {
    // After seed 1 the first state is the multiplier, 48271, and RandomReal returns that state
    // divided by M.
    UniformLaw::SetSeed(1);
    EXPECT_DOUBLE_EQ(UniformLaw::RandomReal(), 48271.0 / 2147483647.0);
    EXPECT_EQ(UniformLaw::State(), 48271);

    UniformLaw::SetSeed(1);
    std::minstd_rand reference(1);
    for (int i = 1; i <= 10000; ++i) {
        UniformLaw::RandomReal();
        ASSERT_EQ(std::uint_fast32_t(UniformLaw::State()), reference()) << "draw " << i;
    }
    EXPECT_EQ(UniformLaw::State(), 399268537);
}

TEST(UniformLaw, RandomIntegerScalesTheNewState) {
    struct Case {
        std::int32_t seed;
        std::vector<std::int32_t> n;
        std::vector<std::int32_t> draws;
    };
    const std::vector<Case> cases = {
        {1, {6, 100, 1, 2147483647}, {1, 9, 1, 1914720637}},
        {42, {6, 100, 1, 2147483647}, {1, 58, 1, 961371815}},
        {2147483646, {6, 100, 1, 2147483647}, {6, 92, 1, 232763010}},
        // The states before 2147483646 and before 1: the ends of every range.
        {247665088, {7}, {7}},
        {1899818559, {7}, {1}},
    };
    for (const auto& c : cases) {
        // Each case reseeds, so its draws follow each other from that seed and the n values share
        // one sequence of states.
        UniformLaw::SetSeed(c.seed);
        for (std::size_t k = 0; k < c.n.size(); ++k)
            EXPECT_EQ(UniformLaw::RandomInteger(c.n[k]), c.draws[k]) << c.seed << " draw " << k;
    }

    UniformLaw::SetSeed(20240601);
    std::minstd_rand reference(20240601);
    // n runs 1, 4, 13, 40 and so on up to the largest such value not above MaxInt32, each draw
    // checked against Expected_Draw on the reference's next state.
    for (std::int64_t n = 1; n <= MaxInt32; n = n * 3 + 1)
        EXPECT_EQ(UniformLaw::RandomInteger(std::int32_t(n)), Expected_Draw(reference(), n)) << n;
}

TEST(UniformLaw, RandomIntegerInARange) {
    // RandomInteger(low, high) returns a value in low..high inclusive; equal bounds give that
    // bound.
    UniformLaw::SetSeed(123456789);
    EXPECT_EQ(UniformLaw::RandomInteger(-10, 10), -9);
    EXPECT_EQ(UniformLaw::RandomInteger(std::int32_t(MinInt32), std::int32_t(MaxInt32)), -1580286620);
    EXPECT_EQ(UniformLaw::RandomInteger(5, 5), 5);
    EXPECT_EQ(UniformLaw::RandomInteger(1000, 1010), 1003);

    // The widest range has more values than the generator has states.
    UniformLaw::SetSeed(247665088);
    // The top state gives MaxInt32 - 2 and the bottom state gives MinInt32.
    EXPECT_EQ(UniformLaw::RandomInteger(std::int32_t(MinInt32), std::int32_t(MaxInt32)), MaxInt32 - 2);
    UniformLaw::SetSeed(1899818559);
    EXPECT_EQ(UniformLaw::RandomInteger(std::int32_t(MinInt32), std::int32_t(MaxInt32)), MinInt32);
}

TEST(UniformLaw, RandomRealStaysInsideTheOpenInterval) {
    // RandomReal is state / M, so the extreme states give (M-1)/M and 1/M, never 0 or 1.
    UniformLaw::SetSeed(247665088);
    const double top = UniformLaw::RandomReal();
    EXPECT_LT(top, 1.0);
    EXPECT_DOUBLE_EQ(top, 2147483646.0 / 2147483647.0);
    UniformLaw::SetSeed(1899818559);
    EXPECT_DOUBLE_EQ(UniformLaw::RandomReal(), 1.0 / 2147483647.0);
}

TEST(UniformLaw, BadArgumentsAreRangeErrors) {
    // Refused calls throw Range_Error before any draw, so State and Seed keep the value set here.
    UniformLaw::SetSeed(5);
    EXPECT_THROW(UniformLaw::RandomInteger(0), Range_Error);
    EXPECT_THROW(UniformLaw::RandomInteger(-3), Range_Error);
    EXPECT_THROW(UniformLaw::RandomInteger(5, 4), Range_Error);
    EXPECT_EQ(UniformLaw::State(), 5) << "a refused call drew a number";
    EXPECT_THROW(UniformLaw::SetSeed(0), Range_Error);
    EXPECT_THROW(UniformLaw::SetSeed(2147483647), Range_Error);
    EXPECT_THROW(UniformLaw::SetSeed(-1), Range_Error);
    EXPECT_EQ(UniformLaw::Seed(), 5);
}

TEST(UniformLaw, DefaultSeedMapsEveryDividendIntoRange) {
    struct Case {
        std::uint32_t process, system, tick;
        std::int32_t seed;
    };
    const std::vector<Case> cases = {
        {1234, 0, 0, 1234},
        {0x00000010, 0x00000001, 0x00000001, 0x111}, // (0x10 | 0x100) ^ 1
        {5, 0x00800000, 0, 2147483643},              // dividend -2147483643
        {7, 0x00800000, 0, 2147483641},              // a different negative dividend
        {0, 0x00800000, 0, 1},                       // -2147483648: |d| mod M = 1
        {0x7FFFFFFF, 0, 0, 1},                       // M itself: remainder 0
        {0, 0, 0, 1},
        {0xFFFFFFFF, 0, 0, 1}, // -1
        {0xFFFFFFFE, 0, 0, 2}, // -2
    };
    // Zero and M both come out as 1 and negative dividends land inside 1..M-1, so the default seed
    // is always a valid state.
    for (const auto& c : cases)
        EXPECT_EQ(UniformLaw::Default_Seed(c.process, c.system, c.tick), c.seed)
            << c.process << " " << c.system << " " << c.tick;
}

TEST(UniformLaw, SeedFromTheEnvironment) {
    struct Case {
        const char* text;
        bool good;
        std::int32_t seed;
    };
    const std::vector<Case> cases = {
        {"12345", true, 12345},
        {" 77 ", true, 77},
        {"2147483646", true, 2147483646},
        {"0", false, 0},
        {"2147483647", false, 0},
        {"-3", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"1.5", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Reseed accepts a whole number in 1..M-1 with surrounding blanks; it fixes the seed and
        // state and returns empty text. Any other text returns a message naming VANTREL_SEED, and
        // the seed falls back to a value in range.
        qputenv(UniformLaw::Seed_Variable, c.text);
        const QString message = UniformLaw::Reseed();
        EXPECT_EQ(message.isEmpty(), c.good) << message.toStdString();
        EXPECT_EQ(UniformLaw::Seed_Is_Fixed(), c.good);
        if (c.good) {
            EXPECT_EQ(UniformLaw::Seed(), c.seed);
            EXPECT_EQ(UniformLaw::State(), c.seed);
        } else {
            EXPECT_TRUE(message.contains(QStringLiteral("VANTREL_SEED")));
            EXPECT_GE(UniformLaw::Seed(), 1);
            EXPECT_LE(UniformLaw::Seed(), 2147483646);
        }
        EXPECT_EQ(UniformLaw::Initialize(), message) << "the message stays";
    }
    // With the variable unset no message is given and the seed counts as not fixed; a later
    // SetSeed marks it fixed.
    qunsetenv(UniformLaw::Seed_Variable);
    EXPECT_TRUE(UniformLaw::Reseed().isEmpty());
    EXPECT_FALSE(UniformLaw::Seed_Is_Fixed());
    EXPECT_EQ(UniformLaw::State(), UniformLaw::Seed());
    UniformLaw::SetSeed(9);
    EXPECT_TRUE(UniformLaw::Seed_Is_Fixed());
}

TEST(UniformLaw, ShuffleDrawsOneNumberPerPositionButTheLast) {
    // Shuffling positions 1..10 draws nine numbers. The state therefore equals the ninth output of
    // a reference seeded alike (eight discarded, one drawn), and the sorted positions show no
    // value was lost or duplicated.
    UniformLaw::SetSeed(77);
    std::vector<int> positions{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Shuffle_Positions(1, 10,
                      [&](std::int32_t a, std::int32_t b) { std::swap(positions[a - 1], positions[b - 1]); });
    std::minstd_rand reference(77);
    reference.discard(8);
    EXPECT_EQ(std::uint_fast32_t(UniformLaw::State()), reference());
    std::sort(positions.begin(), positions.end());
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

} // namespace
