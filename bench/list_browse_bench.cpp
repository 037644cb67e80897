/*
 * Builds, once per process, a temporary tournament whose list database holds 800 clubs and 100,000
 * generated rating-list players, then times the list browser's model over it. Each benchmark makes
 * a model over the same rows through Rating_Model and reads one screen of 40 rows through
 * Read_Screen. They differ only in what comes before that read: nothing, a name search, or a sort
 * on the rating column. The shared tournament is a function-local static, so it is built when a
 * benchmark first calls Lists(), before its timed loop starts.
 */
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/ListTableModel.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

// Browsing a rating list of 100,000 players: opening the browser's model and
// reading the first screen of rows, jumping to a name typed far down the
// list, and sorting by rating.
//
// Run: build/bench/vantrel_bench --benchmark_filter=List_Browse

namespace {

constexpr int Players = 100000;
constexpr int Clubs = 800;
constexpr int ScreenRows = 40;

// A tournament whose list database holds the generated lists, made once.
struct Browse_Lists {
    // Members are built in declaration order: settings needs the folder's path and dm needs
    // settings, so this order must stay.
    QTemporaryDir folder;
    TIM settings{folder.filePath(QStringLiteral("settings.ini"))};
    TDM dm{settings};

    Browse_Lists() {
        // A non-empty returned string is taken as the failure message; an empty one means the
        // folder opened.
        if (!dm.Open_Folder(folder.path(), {}).isEmpty())
            throw std::runtime_error("cannot create the benchmark tournament");
        static const char* const family[] = {"Smith",    "Müller", "García",  "Nguyen", "O'Brien",
                                             "Kowalski", "Chen",   "Johnson", "Dubois", "Rossi",
                                             "Novák",    "Tanaka", "Silva",   "Ahmed"};
        static const char* const given[] = {"Ann",  "Ben", "Chloé", "Dmitri", "Eva",   "Farid", "Grace", "Hiro",
                                            "Inés", "Jon", "Kai",   "Lena",   "Marco", "Nina",  "Omar"};
        // One transaction holds all 100,800 rows, so the set-up commits once.
        Transaction transaction(dm.ListDatabase);
        for (int i = 1; i <= Clubs; ++i) {
            Record club = dm.Club.NewRecord();
            // Club IDs run from 1 to 800, the range the players' Club field points into.
            club.Set(TClubTable::Fields().ID, Club_ID_Number(i));
            club.Set(TClubTable::Fields().Name, QStringLiteral("Club %1").arg(i));
            club.Set(TClubTable::Fields().Nickname, QStringLiteral("C%1").arg(i));
            dm.Club.Post(transaction, club);
        }
        for (int i = 0; i < Players; ++i) {
            Record player = dm.RatingList.NewRecord();
            // The family name changes with every player and the given name every 14 players, and
            // the appended index keeps each name unique; player 9, for example, is "Rossi, Ann 9".
            player.Set(TRatingTable::Fields().Name, QStringLiteral("%1, %2 %3")
                                                  .arg(QString::fromUtf8(family[i % 14]),
                                                       QString::fromUtf8(given[(i / 14) % 15]))
                                                  .arg(i));
            player.Set(TRatingTable::Fields().OfficialID, Ext_Official_ID_Number(5000 + i));
            // Every seventh player is unrated (0); the others get 400 to 2999, e.g. player 1 gets
            // 400 + 37 = 437.
            player.Set(TRatingTable::Fields().Rating, ExtRatingNumber(i % 7 == 0 ? 0 : 400 + (i * 37) % 2600));
            player.Set(TRatingTable::Fields().StDev, Ext_St_Dev_Number(20 + i % 300));
            // Every fifth player has no club (0); the others map onto clubs 1 to 800, e.g. player
            // 801 gets 1 + 801 % 800 = 2.
            player.Set(TRatingTable::Fields().Club, Ext_Club_ID_Number(i % 5 == 0 ? 0 : 1 + i % Clubs));
            player.Set(TRatingTable::Fields().City, QStringLiteral("Springfield"));
            player.Set(The_Dictionary<LocationDictionaryInfo>().State, QStringLiteral("MA"));
            player.Set(The_Dictionary<LocationDictionaryInfo>().Country, QStringLiteral("USA"));
            dm.RatingList.Post(transaction, player);
        }
        transaction.Commit();
    }
};

Browse_Lists& Lists() {
    static Browse_Lists lists;
    return lists;
}

// Column order fixes the indexes, so column 2 is the rating. The lambda holds dm by reference to
// look clubs up, so the model must not outlive dm.
std::unique_ptr<TListTableModel> Rating_Model(TDM& dm) {
    QVector<ListColumn> columns;
    const RatingDictionary& f = TRatingTable::Fields();
    for (const QString& field : {f.Name_Of(f.Name), f.Name_Of(f.OfficialID), f.Name_Of(f.Rating), f.Name_Of(f.StDev),
                                 f.Name_Of(f.Club), f.Name_Of(f.City), f.Name_Of(f.State), f.Name_Of(f.Country)})
        columns.append({field, Rating_List_Field_Caption(field)});
    return std::make_unique<TListTableModel>(
        dm.RatingList, columns,
        [&dm](const Record& player, const QString& field) { return Rating_List_Column_Text(player, field, dm.Club); },
        f.By_Name);
}

// Reads every cell of a screen of rows, as the view paints them.
void Read_Screen(const TListTableModel& model, int first) {
    // The caller must leave 40 rows from first to the end of the list.
    for (int row = first; row < first + ScreenRows; ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            benchmark::DoNotOptimize(model.data(model.index(row, column)));
}

void List_Browse_Open_First_Screen(benchmark::State& state) {
    TDM& dm = Lists().dm;
    qint64 read = 0;
    for (auto _ : state) {
        // Building the model is inside the timed loop, so opening is measured together with
        // reading the first screen.
        const std::unique_ptr<TListTableModel> model = Rating_Model(dm);
        if (model->rowCount() != Players) {
            state.SkipWithError("the list does not hold every player");
            return;
        }
        Read_Screen(*model, 0);
        // Kept from the last iteration and reported as a counter after the first screen has been
        // read.
        read = model->Records_Read();
    }
    state.counters["records_read"] = double(read);
}

void List_Browse_Find_Far_Down(benchmark::State& state) {
    TDM& dm = Lists().dm;
    for (auto _ : state) {
        // A fresh model each time, so that nothing is known near the name.
        state.PauseTiming();
        const std::unique_ptr<TListTableModel> fresh = Rating_Model(dm);
        state.ResumeTiming();
        // No player holds exactly this name, since player 9 is "Rossi, Ann 9". Tanaka and Omar
        // come last among the family and given names alphabetically, so the row sought lies in the
        // second half of the list, which the check below demands.
        const int row = fresh->Find_Name(QStringLiteral("Tanaka, Omar 9"));
        if (row < Players / 2) {
            state.SkipWithError("the name was not found where it should be");
            return;
        }
        Read_Screen(*fresh, row);
    }
}

void List_Browse_Sort_By_Rating(benchmark::State& state) {
    TDM& dm = Lists().dm;
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<TListTableModel> model = Rating_Model(dm);
        state.ResumeTiming();
        // Column 2 is the rating in Rating_Model's order; only the sort and the screen read after
        // it are timed.
        model->sort(2);
        Read_Screen(*model, 0);
    }
}

} // namespace

// These run in this order, all over the same shared lists.
BENCHMARK(List_Browse_Open_First_Screen)->Unit(benchmark::kMillisecond);
BENCHMARK(List_Browse_Find_Far_Down)->Unit(benchmark::kMillisecond);
BENCHMARK(List_Browse_Sort_By_Rating)->Unit(benchmark::kMillisecond);
