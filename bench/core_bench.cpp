// The containers of the shared core: the program's sort, the shuffle, and
// writing and splitting comma-separated lines.

#include "Common/Core/BetterArray.h"
#include "Common/Core/Comparisons.h"
#include "Common/Core/IntegerSequences.h"
#include "Common/Core/StringSequence.h"
#include "Common/Core/UniformLaw.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Sorted by rating; squad holds the entry's starting position.
struct RatedEntry : ArrayElementInfo {
    std::int32_t rating = 0;
    std::int32_t squad = 0;
};

// Entries sizes the sort and shuffle benchmarks, and Lines sizes the comma-text ones.
constexpr std::int32_t Entries = 10000;
constexpr std::int32_t Lines = 100000;

// Ratings with many ties, as in an event's entry list.
std::vector<std::int32_t> Ratings(std::int32_t count) {
    // A fixed seed gives every run the same ratings; 2801 possible values over 10000 entries make
    // many ties.
    UniformLaw::SetSeed(12345);
    std::vector<std::int32_t> ratings(count);
    for (auto& r : ratings)
        r = UniformLaw::RandomInteger(0, 2800);
    return ratings;
}

void BM_BetterArray_Sort(benchmark::State& state) {
    const auto ratings = Ratings(Entries);
    // Indexes run from 1 to Entries, hence ratings[i - 1].
    BetterArray<RatedEntry> array(1, Entries);
    for (auto _ : state) {
        // The refill is untimed, so every timed sort starts from the same unsorted order rather
        // than from data the previous pass already sorted.
        state.PauseTiming();
        for (std::int32_t i = 1; i <= Entries; ++i) {
            array[i].rating = ratings[i - 1];
            array[i].squad = i;
        }
        state.ResumeTiming();
        array.Sort([](const RatedEntry& a, const RatedEntry& b) {
            return Compare_Integers_Decreasing(a.rating, b.rating);
        });
        // Using the result keeps the sort from being optimized away.
        benchmark::DoNotOptimize(&array[1]);
    }
    state.SetItemsProcessed(state.iterations() * Entries);
}
BENCHMARK(BM_BetterArray_Sort)->Unit(benchmark::kMicrosecond);

void BM_IntegerSequence_Sort(benchmark::State& state) {
    const auto ratings = Ratings(Entries);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh sequence is built each pass, outside the timing.
        IntegerSequence sequence;
        for (auto r : ratings)
            sequence.Add(r);
        state.ResumeTiming();
        sequence.Sort();
        benchmark::DoNotOptimize(sequence.ItemValue(1));
    }
    state.SetItemsProcessed(state.iterations() * Entries);
}
BENCHMARK(BM_IntegerSequence_Sort)->Unit(benchmark::kMicrosecond);

void BM_StringSequence_Sort(benchmark::State& state) {
    const auto ratings = Ratings(Entries);
    QStringList names;
    for (std::int32_t i = 0; i < Entries; ++i)
        names.append(QStringLiteral("Player%1, Given%2").arg(ratings[i]).arg(i % 37));
    for (auto _ : state) {
        state.PauseTiming();
        StringSequence sequence;
        for (const auto& name : names)
            sequence.Add(name);
        state.ResumeTiming();
        sequence.Sort();
        benchmark::DoNotOptimize(sequence.ItemValue(1));
    }
    state.SetItemsProcessed(state.iterations() * Entries);
}
BENCHMARK(BM_StringSequence_Sort)->Unit(benchmark::kMillisecond);

void BM_BetterArray_Shuffle(benchmark::State& state) {
    BetterArray<RatedEntry> array(1, Entries);
    // Seeded once, so each pass shuffles the order left by the previous pass.
    UniformLaw::SetSeed(777);
    for (auto _ : state) {
        array.Shuffle(1, Entries);
        benchmark::DoNotOptimize(&array[1]);
    }
    state.SetItemsProcessed(state.iterations() * Entries);
}
BENCHMARK(BM_BetterArray_Shuffle)->Unit(benchmark::kMicrosecond);

// Lines like those of a player file: numbers, names with commas, quotes, blanks.
std::vector<StringSequence> Player_Rows() {
    // Each of the 100000 rows has seven fields; the name varies by row, the rating cycles through
    // 1000..2499 and the fifth field is empty.
    std::vector<StringSequence> rows;
    rows.reserve(Lines);
    for (std::int32_t i = 0; i < Lines; ++i)
        rows.push_back(StringSequence{QString::number(i + 1), QStringLiteral("Smith-%1, John").arg(i),
                                      QStringLiteral("M"), QString::number(1000 + i % 1500), QString(),
                                      QStringLiteral("Club \"Top Spin\""), QStringLiteral("2024-05-17")});
    return rows;
}

void BM_GetCommaText(benchmark::State& state) {
    const auto rows = Player_Rows();
    for (auto _ : state) {
        // Summing the lengths keeps each result used.
        qsizetype total = 0;
        for (const auto& row : rows)
            total += row.GetCommaText().size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_GetCommaText)->Unit(benchmark::kMillisecond);

void BM_SetSloppy_Comma_Text(benchmark::State& state) {
    QStringList lines;
    // The lines are produced by GetCommaText once, so parsing reads exactly what the writer
    // produces.
    for (const auto& row : Player_Rows())
        lines.append(row.GetCommaText());
    // One sequence is reused for every line.
    StringSequence fields;
    for (auto _ : state) {
        std::int64_t total = 0;
        for (const auto& line : lines) {
            fields.SetSloppy_Comma_Text(line);
            total += fields.Count();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_SetSloppy_Comma_Text)->Unit(benchmark::kMillisecond);

} // namespace
