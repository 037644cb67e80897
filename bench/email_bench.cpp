#include "Common/Core/EmailAddress.h"

#include <benchmark/benchmark.h>

// Imported lists feed the validator thousands of addresses on the user
// interface's thread: each must be answered at once, hostile ones included.
static void BM_Email_Typical(benchmark::State& state) {
    const QString address = QStringLiteral("first.last+club@mail.example-tt.org");
    for (auto _ : state)
        benchmark::DoNotOptimize(Email_Address_Valid(address));
}
BENCHMARK(BM_Email_Typical);

static void BM_Email_Hostile_Nesting_254(benchmark::State& state) {
    const QString address = QString(254, QLatin1Char('('));
    for (auto _ : state)
        benchmark::DoNotOptimize(Email_Address_Valid(address));
}
BENCHMARK(BM_Email_Hostile_Nesting_254);

static void BM_Email_Hostile_100KB(benchmark::State& state) {
    const QString address = QStringLiteral("a.").repeated(50000) + QStringLiteral("@x");
    for (auto _ : state)
        benchmark::DoNotOptimize(Email_Address_Valid(address));
}
BENCHMARK(BM_Email_Hostile_100KB);
