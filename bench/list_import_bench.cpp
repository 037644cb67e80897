/*
 * Writes a generated 100,000-line rating-list CSV once into a temporary folder, then times two
 * imports of it. One is the sqlite3 shell, fed a table script plus a .import command on its
 * standard input; the other is the program's Import_Lists into a fresh temporary tournament. Both
 * use manual timing around the import alone, three iterations each. The shell's mean time is left
 * in shell_seconds and divided into the program's mean, so the shell benchmark must run first; a
 * filter that skips it drops the ratio. The program's run also reports peak resident memory.
 */
#include "tournament/data/DatabaseModule.h"
#include "tournament/exchange/ListImport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>

// Importing a rating list of 100,000 players, against the SQLite shell's own
// ".import" of the same file into a plain table with the same columns and
// indexes, in the same run. The shell has no collations of ours, so its text
// indexes use NOCASE; it checks nothing and commits once, where the program
// checks every field, looks every ID up and commits every 200 lines.
//
// Run: build/bench/vantrel_bench --benchmark_filter=List_Import

namespace {

// Line count of the generated file; both benchmarks report their rate against it, and the
// program's import must add exactly this many.
constexpr int Players = 100000;
const QString Shell = QStringLiteral("/usr/bin/sqlite3");

QByteArray Generated_Rating_List() {
    static const char* const family[] = {"Smith",    "Müller", "García",  "Nguyen", "O'Brien",
                                         "Kowalski", "Chen",   "Johnson", "Dubois", "Rossi",
                                         "Novák",    "Tanaka", "Silva",   "Ahmed"};
    static const char* const given[] = {"Ann",  "Ben", "Chloé", "Dmitri", "Eva",   "Farid", "Grace", "Hiro",
                                        "Inés", "Jon", "Kai",   "Lena",   "Marco", "Nina",  "Omar"};
    static const char* const places[][3] = {{"MA", "USA", "02134"},   {"CA", "USA", "94110"},
                                            {"ON", "CAN", "K1A 0B1"}, {"", "GBR", "SW1A 1AA"},
                                            {"", "GER", "10115"},     {"TX", "USA", "73301"}};
    // A header line, then one CRLF-terminated line per player; the name is quoted because it holds
    // a comma.
    QByteArray text = "Name,ID,Rating,StDev,LastPlayed,Club,Address1,Address2,City,State,Province,PostalCode,"
                      "Country,Email,Birth,Sex,Sport,USATT,TTA,ITTF,Deceased,Phone,Mobile\r\n";
    // About 150 bytes a line, some 15 MB in all, reserved up front so the appends do not keep
    // regrowing the buffer.
    text.reserve(Players * 150);
    for (int i = 0; i < Players; ++i) {
        const auto& place = places[i % 6];
        // Each arg call fills the lowest-numbered placeholders left, so the calls below follow %1
        // to %22 in order, and the three-argument call fills state, postal code and country. Dates
        // stay valid: player 0 last played on 2010-01-10 and was born on 1940-01-20.
        const QString line =
            QStringLiteral("\"%1, %2\",%3,%4,%5,20%6-0%7-1%8,%9,%10 Main Street,,Springfield,%11,,%12,%13,"
                           "player%14@example.org,19%15-0%16-2%17,%18,1,%19,0,%20,,555-01%21,%22\r\n")
                .arg(QString::fromUtf8(family[i % 14]), QString::fromUtf8(given[(i / 14) % 15]))
                .arg(5000 + i)
                .arg(i % 7 == 0 ? 0 : 400 + (i * 37) % 2600)
                .arg(20 + i % 300)
                .arg(10 + i % 15)
                .arg(1 + i % 9)
                .arg(i % 10)
                .arg(i % 5 == 0 ? QString() : QString::number(1 + i % 800))
                .arg(1 + i % 999)
                .arg(QLatin1String(place[0]), QLatin1String(place[2]), QLatin1String(place[1]))
                .arg(i)
                .arg(40 + i % 60)
                .arg(1 + i % 9)
                .arg(i % 8)
                .arg(i % 3 == 0 ? QStringLiteral("F") : QStringLiteral("M"))
                .arg(i % 4 == 0 ? 1000000 + i : 0)
                .arg(i % 11 == 0 ? 90000 + i : 0)
                .arg(i % 100, 2, 10, QLatin1Char('0'))
                .arg(i % 2 ? QStringLiteral("Y") : QStringLiteral("N"));
        // Converted to UTF-8, so names such as Müller are written as UTF-8 bytes.
        text += line.toUtf8();
    }
    return text;
}

// The file, written once for both benchmarks.
struct Bench_List {
    QTemporaryDir folder;
    // Initialized after folder, whose path it uses, as members are built in declaration order.
    QString file = folder.filePath(QStringLiteral("RatingList.csv"));
    Bench_List() {
        QFile out(file);
        // A failed open or write throws, since neither benchmark can run without the file.
        if (!out.open(QIODevice::WriteOnly) || out.write(Generated_Rating_List()) < 0)
            throw std::runtime_error("cannot write the benchmark's rating list");
    }
};

Bench_List& List() {
    // Function-local static: the file is written on the first call and shared by both benchmarks.
    static Bench_List list;
    return list;
}

double Peak_Resident_MB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux getrusage reports ru_maxrss in kilobytes, so dividing by 1024 gives megabytes.
    return double(usage.ru_maxrss) / 1024.0;
}

// The shell's seconds per import, for the ratio.
double shell_seconds = 0;

// The shell's table and indexes (bench/rating_list_shell.sql), then its import.
QByteArray Shell_Script(const QString& file) {
    // VANTREL_BENCH_DIR comes from the build; the script creates the shell's table and indexes.
    QFile sql(QStringLiteral(VANTREL_BENCH_DIR "/rating_list_shell.sql"));
    if (!sql.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read bench/rating_list_shell.sql");
    // --skip 1 drops the header line, so only the 100,000 player lines are imported.
    return sql.readAll() + ".import --csv --skip 1 " + file.toUtf8() + " RatingList\n";
}

void List_Import_Sqlite_Shell(benchmark::State& state) {
    Bench_List& list = List();
    const QString database = list.folder.filePath(QStringLiteral("Shell.db"));
    const QByteArray script = Shell_Script(list.file);
    double total = 0;
    for (auto _ : state) {
        // Removing the database first makes each import start from an empty file.
        QFile::remove(database);
        QProcess shell;
        QElapsedTimer timer;
        timer.start();
        // The timer starts before the process, so the shell's start-up and its schema creation
        // count in the time.
        shell.start(Shell, {database});
        shell.write(script);
        // Closing standard input lets the shell reach the end of its input and exit once the
        // script is done.
        shell.closeWriteChannel();
        // Waits up to 600,000 ms, ten minutes; a timeout or a non-zero exit skips the benchmark.
        if (!shell.waitForFinished(600000) || shell.exitCode() != 0) {
            state.SkipWithError("the sqlite3 shell failed");
            return;
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        // Any text on standard error counts as a failure, even when the exit code is zero.
        if (!shell.readAllStandardError().isEmpty()) {
            state.SkipWithError("the sqlite3 shell complained");
            return;
        }
    }
    // The mean seconds per import, read by List_Import_Vantrel for its times_shell ratio.
    shell_seconds = total / double(state.iterations());
    // Counts 100,000 lines per iteration, reported as a rate.
    state.counters["lines_per_s"] =
        benchmark::Counter(double(Players) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void List_Import_Vantrel(benchmark::State& state) {
    Bench_List& list = List();
    // A fresh tournament for each benchmark run; its folder is removed when the function returns.
    QTemporaryDir tournament;
    TIM settings(tournament.filePath(QStringLiteral("settings.ini")));
    TDM dm(settings);
    if (!dm.Open_Folder(tournament.path(), {}).isEmpty()) {
        state.SkipWithError("cannot create the benchmark tournament");
        return;
    }
    List_Import_Request request;
    request.ratingFile = list.file;
    double total = 0;
    for (auto _ : state) {
        {
            // Emptying the list before the timer starts makes each iteration add all 100,000
            // players anew rather than meet existing ones.
            Transaction transaction(dm.ListDatabase);
            dm.RatingList.Delete_All_Records(transaction);
            transaction.Commit();
        }
        QElapsedTimer timer;
        timer.start();
        // Any import error stops the import, so one bad line makes the check below fail rather
        // than slipping through.
        const List_Import_Result result = Import_Lists(
            dm, request, [](const QString&, const QString&) { return Import_Error_Choice::Stop_Importing; },
            {});
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        // Requires a completed import that added every line; 99,999 added, for example, fails.
        if (result.rating.end != List_Import_End::Completed || result.rating.added != Players) {
            state.SkipWithError("the import did not complete");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["lines_per_s"] =
        benchmark::Counter(double(Players) * double(state.iterations()), benchmark::Counter::kIsRate);
    if (shell_seconds > 0)
        state.counters["times_shell"] = total / double(state.iterations()) / shell_seconds;
    // The peak of the whole process so far, so it also covers the generated file and any earlier
    // benchmark.
    state.counters["peak_rss_MB"] = Peak_Resident_MB();
}

} // namespace

// The shell first: the program's run reports its time as a multiple of the shell's.
BENCHMARK(List_Import_Sqlite_Shell)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
// Three fixed iterations with manually reported times, matching the shell's run.
BENCHMARK(List_Import_Vantrel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
