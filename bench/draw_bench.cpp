#include "bench/LargeTournament.h"
#include "tournament/data/PairMatrix.h"
#include "tournament/draw/MakeDraw.h"

#include <benchmark/benchmark.h>

// Drawing: the batch that draws every event of a large tournament at once,
// against storing the same sheets without drawing them (what the batch pays
// the database in any case), and the largest single draw, a 256-entry
// bracket, on its own.
// The tournament is bench/LargeTournament.h.

namespace {

using namespace bench;

void BM_Draw_Batch_99_Events(benchmark::State& state) {
    Large_Tournament& t = Large_Tournament::The();
    t.Undraw_All();
    UniformLaw::SetSeed(20261214);
    for (auto _ : state) {
        t.Draw_All();
        state.PauseTiming();
        t.Undraw_All();
        state.ResumeTiming();
    }
    state.counters["entries"] = t.entries;
}

void BM_Draw_Store_99_Sheets(benchmark::State& state) {
    Large_Tournament& t = Large_Tournament::The();
    t.Undraw_All();
    for (auto _ : state) {
        t.Store_All();
        state.PauseTiming();
        t.Undraw_All();
        state.ResumeTiming();
    }
    state.counters["entries"] = t.entries;
}

// One attempt at a 256-entry bracket: the draw order, the tiers and 256
// placements against an empty pair record.
void BM_Draw_PureSE_256(benchmark::State& state) {
    std::vector<DrawEntry> entries;
    for (int i = 1; i <= 256; ++i)
        entries.push_back({SquadNumber(i), i % 10 == 0 ? 0 : 900 + (i * 7919) % 1998, 0,
                           QStringLiteral("Club %1").arg(i % 24)});
    EventElement event;
    event.Format = EventFormat::PureSE;
    event.Entries = 256;
    event.UnratedHandling = Unrated_Fault_Handling::CheckUnrateds;
    SheetSetUp setUp;
    setUp.Entries = 256;
    Set_Up_Event_Element(event, setUp);
    PairMatrix pairs;
    UniformLaw::SetSeed(20261214);
    for (auto _ : state) {
        pairs.Clear();
        MakeDraw(0, entries, event, pairs);
        benchmark::DoNotOptimize(pairs.Count());
    }
}

} // namespace

BENCHMARK(BM_Draw_Batch_99_Events)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw_Store_99_Sheets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw_PureSE_256)->Unit(benchmark::kMicrosecond);
