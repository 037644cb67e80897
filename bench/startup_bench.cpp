/*
 * Builds two tournament folders once per process, one as created and one filled with 99 events,
 * 999 players and three entries for each player, all in one transaction. Each case then times a
 * new TDM opening one of those folders with Open_Folder. The folders and their settings files are
 * kept in temporary directories that last until the process ends.
 */
#include "tournament/data/DatabaseModule.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// Start-up of a tournament (what "vantrel-cli info" and the desktop program do
// before anything is shown): an empty tournament against a full one of 999
// players, 99 events and about 3,000 entries, in the same run.

namespace {

// The settings file is created inside the temporary folder, so both are removed together when the
// folder is removed.
struct BenchTournament {
    QTemporaryDir folder;
    std::unique_ptr<TIM> settings;

    explicit BenchTournament(bool full) {
        settings = std::make_unique<TIM>(folder.filePath(QStringLiteral("settings.ini")));
        // This TDM is local to the constructor, but the folder it created stays on disk for
        // Start_Up to open again.
        TDM dm(*settings);
        if (!dm.Open_Folder(folder.path(), {}).isEmpty())
            throw std::runtime_error("cannot create the benchmark tournament");
        if (full)
            Fill(dm);
    }

    // Every record is posted in one transaction, and nothing is committed unless the loops finish.
    static void Fill(TDM& dm) {
        Transaction transaction(dm.MainDatabase);
        for (int e = 1; e <= 99; ++e) {
            Record event = dm.Event.NewRecord();
            TVantrelEventTable::InitializeRecord(event, Base_Event_Element{});
            TVantrelEventTable::SetID(event, Event_ID_Number(e));
            TVantrelEventTable::SetEName(event, QStringLiteral("Event %1").arg(e));
            dm.Event.Post(transaction, event);
        }
        for (int p = 1; p <= 999; ++p) {
            Record player = dm.Player.NewRecord();
            player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(p));
            player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player%1, Given").arg(p, 3, 10, QLatin1Char('0')));
            // Ratings range from 800 to 2599: player 1 gets 837, and player 50 gets 800 + 1850 %
            // 1800 = 850.
            player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(800 + (p * 37) % 1800));
            player.Set(TVantrelPlayerTable::Fields().StDev, Ext_St_Dev_Number(40 + p % 200));
            player.Set(TVantrelPlayerTable::Fields().DrawClub, QStringLiteral("Club %1").arg(p % 40));
            dm.Player.Post(transaction, player);
        }
        TournamentTables tables = dm.Tables();
        for (int p = 1; p <= 999; ++p) {
            const SquadNumber squad = Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(p), tables);
            // Each player's three events are 33 apart modulo 99, so they are always distinct:
            // player 1 enters events 2, 35 and 68, which gives 2997 entries.
            for (int k = 0; k < 3; ++k)
                dm.Entry.Add(transaction, squad, Event_ID_Number(1 + (p + 33 * k) % 99));
        }
        transaction.Commit();
    }
};

void Start_Up(benchmark::State& state, bool full) {
    // Both fixtures are built on the first call, whichever case runs first, and before its loop,
    // so building them is never timed.
    static BenchTournament empty(false);
    static BenchTournament large(true);
    BenchTournament& t = full ? large : empty;
    for (auto _ : state) {
        TDM dm(*t.settings);
        const QString error = dm.Open_Folder(t.folder.path(), {});
        if (!error.isEmpty())
            state.SkipWithError(error.toUtf8().constData());
        // Reading the squad count keeps the opened tournament from being treated as unused.
        benchmark::DoNotOptimize(dm.Squads.RecordCount());
    }
}

void BM_StartUp_Empty_Tournament(benchmark::State& state) { Start_Up(state, false); }
void BM_StartUp_999_Players_99_Events(benchmark::State& state) { Start_Up(state, true); }

} // namespace

BENCHMARK(BM_StartUp_Empty_Tournament)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_999_Players_99_Events)->Unit(benchmark::kMillisecond);
