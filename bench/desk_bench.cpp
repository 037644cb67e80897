#include "bench/LargeTournament.h"
#include "tournament/sheets/Coordinates.h"

#include <benchmark/benchmark.h>

// The desk: storing one result in the large tournament (load the event's
// sheet, store the result and advance the winner, recount what remains,
// post and commit) against the cheapest change the table layer makes, one
// player record updated in its own transaction, measured in the same run.
//
// The tournament is bench/LargeTournament.h, every event drawn.

namespace {

using namespace bench;

// Event 1 is the 256-entry bracket: its first round is full, so every match
// of it is ready.
const Event_ID_Number Bracket_Event(1);
MatchCoordinate First_Round_Match() { return MatchCoord(RoundNumber(2), MatchNumber(1)); }

BaseMatchInfo Three_Game_Win() {
    BaseMatchInfo result;
    result.Status = MatchStatus::Finished;
    result.Winner = WinnerNumber(1);
    result.Score.Set_Last_Game(ExtGameNumber(3));
    for (int game = 1; game <= 3; ++game)
        result.Score.SetScore(game, ScoreNumber(5 + game));
    return result;
}

// What the remaining pane shows after a result.
qint64 Remaining_Matches(TDM& dm) {
    qint64 remaining = 0;
    for (const Record& event : dm.Event.Records())
        if (!E::Finished(event))
            remaining += E::Remaining(event);
    return remaining;
}

void Change_Match(TDM& dm, const std::function<void(DrawnEvent&, const SheetContext&)>& change) {
    Transaction transaction(dm.MainDatabase);
    const Record record = dm.Event.Find(Bracket_Event);
    DrawnEvent drawn(record);
    change(drawn, Event_Sheet_Context(record, dm.Tables()));
    drawn.Post(transaction, dm.Event);
    transaction.Commit();
}

void BM_Desk_Store_One_Result(benchmark::State& state) {
    Large_Tournament& t = Large_Tournament::The();
    t.Store_All();
    TDM& dm = *t.dm;
    const BaseMatchInfo result = Three_Game_Win();
    const qint64 before = Remaining_Matches(dm);
    for (auto _ : state) {
        Change_Match(dm, [&](DrawnEvent& drawn, const SheetContext& context) {
            drawn.StoreResult(First_Round_Match(), result, context);
        });
        const qint64 remaining = Remaining_Matches(dm);
        state.PauseTiming();
        if (remaining != before - 1)
            throw std::runtime_error("the benchmark result was not stored");
        Change_Match(dm, [](DrawnEvent& drawn, const SheetContext& context) {
            drawn.ZeroBranch(First_Round_Match(), context);
        });
        state.ResumeTiming();
    }
    t.Undraw_All();
}

void BM_Desk_Update_One_Player(benchmark::State& state) {
    Large_Tournament& t = Large_Tournament::The();
    TDM& dm = *t.dm;
    int count = 0;
    for (auto _ : state) {
        Transaction transaction(dm.MainDatabase);
        Record player = dm.Player.Find_By_ID(500);
        TVantrelPlayerTable::SetMatchesPlaying(player, Match_Count_Number(++count % 2));
        dm.Player.Post(transaction, player);
        transaction.Commit();
    }
}

} // namespace

BENCHMARK(BM_Desk_Store_One_Result)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Desk_Update_One_Player)->Unit(benchmark::kMicrosecond);
