#include <QGuiApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    // The desk's benchmarks lay out cards with the program's fonts; no window
    // system is needed for that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
