#pragma once

#include <QString>
#include <cstdint>

// The program's uniform random number generator: the Lehmer minimal-standard
// generator with multiplier 48271 modulo 2147483647. There is one state for the
// whole program; the draw takes all of its randomness from here, so a fixed
// seed reproduces a draw exactly.
//
// At first use the state is seeded from the environment variable VANTREL_SEED
// when it is set, else from the process identifier, the system's random source
// and the millisecond tick count. Seed() tells the seed the generator started
// from (fixed or not) so that the tournament log can record it. Like everything
// of the program's logic it is used from the user-interface thread only.
class UniformLaw {
public:
    static constexpr std::int64_t Modulus = 2147483647;
    static constexpr std::int64_t Multiplier = 48271;
    static constexpr std::int32_t First_State = 1;
    static constexpr std::int32_t Last_State = 2147483646;
    static constexpr const char* Seed_Variable = "VANTREL_SEED";

    // Seeds the generator unless it is already seeded. Returns an error message
    // when VANTREL_SEED is set to something other than a seed (the generator is
    // then seeded as if it were not set), else an empty text.
    // Later calls return the same message.
    static QString Initialize();
    // Forgets the seed and seeds the generator again as at start.
    static QString Reseed();

    // A number in 1 .. n; n below 1 is a range error.
    static std::int32_t RandomInteger(std::int32_t n);
    // A number in first .. last; last below first is a range error.
    static std::int32_t RandomInteger(std::int32_t first, std::int32_t last);
    // A number in the open interval 0 .. 1.
    static double RandomReal();

    // Fixes the seed: the state becomes seed (range error outside 1 .. 2147483646).
    static void SetSeed(std::int64_t seed);
    static bool Seed_Is_Fixed();
    static std::int32_t Seed();
    // The current state, for tests and for reproducing a run from a point on.
    static std::int32_t State();

    // The next state after state: (state * 48271) mod 2147483647.
    static constexpr std::int32_t Next_State(std::int32_t state) {
        return static_cast<std::int32_t>((std::int64_t(state) * Multiplier) % Modulus);
    }
    // The seed made from a process identifier, a random number of the system and
    // a tick count: ((process | (system << 8)) xor tick) in 32-bit arithmetic,
    // its absolute value modulo 2147483647, with 0 taken as 1.
    static std::int32_t Default_Seed(std::uint32_t process, std::uint32_t system, std::uint32_t tick);
    // The state a text names: a whole number in 1 .. 2147483646, blanks around it
    // allowed. Empty message when the text is good.
    static QString Parse_Seed(const QString& text, std::int32_t& seed);

private:
    static std::int32_t Draw();
};

// Shuffles positions first .. last (nothing when last <= first, and then no number
// is drawn): each position p from first up to last - 1 is exchanged, by
// exchange(p, r), with a position r drawn from p .. last.
template <class Exchange> void Shuffle_Positions(std::int32_t first, std::int32_t last, Exchange&& exchange) {
    for (std::int64_t p = first; p < last; ++p) {
        const auto r = UniformLaw::RandomInteger(std::int32_t(p), last);
        if (r != p)
            exchange(std::int32_t(p), r);
    }
}
