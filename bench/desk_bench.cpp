#include "bench/LargeTournament.h"
#include "Common/Core/Printing/BetterPrinter.h"
#include "Common/Core/TournamentLog.h"
#include "Common/Core/Jobs.h"
#include "tournament/desk/Calling.h"
#include "tournament/matches/Matches.h"
#include "tournament/printing/CardPrinting.h"
#include "tournament/sheets/Coordinates.h"

#include <benchmark/benchmark.h>

// The desk: storing one result in the large tournament (load the event's
// sheet, store the result and advance the winner, recount what remains,
// post and commit) against the cheapest change the table layer makes, one
// player record updated in its own transaction, measured in the same run;
// and one call of 20 match cards: the managed search over every event, each
// card laid out in a PDF file, the file placed and the cards recorded in one
// transaction.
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

// Every player here and nobody playing; managed calling on 20 tables.
void Ready_To_Call(TDM& dm) {
    Transaction transaction(dm.MainDatabase);
    for (Record player : dm.Player.Records()) {
        player.Set(TVantrelPlayerTable::Fields().Status, PlayerStatus::HereNow);
        TVantrelPlayerTable::SetMatchesPlaying(player, Match_Count_Number(0));
        dm.Player.Post(transaction, player);
    }
    const auto& f = TTournamentTable::Fields();
    dm.Tournament.Set(f.Manage_Match_Calling, true);
    dm.Tournament.Set(f.Tables, TableNumber(20));
    dm.Tournament.Set(f.On_Deck, On_Deck_Number(0));
    dm.Tournament.Post(transaction);
    transaction.Commit();
}

// Takes back every card the call printed.
void Withdraw_Cards(TDM& dm) {
    Transaction transaction(dm.MainDatabase);
    for (const Record& record : dm.Event.Set_Drawn_But_Not_Finished_Range()) {
        DrawnEvent drawn(record);
        if (drawn.Clear_Outstanding_Cards(Event_Sheet_Context(record, dm.Tables())))
            drawn.Post(transaction, dm.Event);
    }
    for (Record player : dm.Player.Records()) {
        TVantrelPlayerTable::SetMatchesPlaying(player, Match_Count_Number(0));
        dm.Player.Post(transaction, player);
    }
    transaction.Commit();
    (void)Fill_Card_Out_Table(dm.Tables(), dm.CardOut);
}

void BM_Desk_Call_20_Cards(benchmark::State& state) {
    Large_Tournament& t = Large_Tournament::The();
    t.Store_All();
    TDM& dm = *t.dm;
    Ready_To_Call(dm);
    MemoryLogView view;
    LogInfo log(view);
    QuietJobRunner runner;
    const QString pdf = t.folder.filePath(QStringLiteral("cards.pdf"));
    const Print_Card_List print = [&](Match_Card_Sequence& cards, CardLogStyle style) {
        return PrintCards(style, PrintDestination(PrinterChoice::PDF_File_Choice(), pdf), cards, dm, log, runner,
                          QStringLiteral("https://ratings.example/"));
    };
    // After every event's start, so that every event is searched.
    const QDateTime now(QDate(2026, 3, 16), QTime(20, 0));
    for (auto _ : state) {
        const Call_Outcome outcome = Call(20, dm, log, print, now);
        state.PauseTiming();
        if (outcome.matchCards != 20)
            throw std::runtime_error("the benchmark call did not print 20 match cards");
        Withdraw_Cards(dm);
        log.View().Clear();
        state.ResumeTiming();
    }
    t.Undraw_All();
}

// The search of the same call alone: which 20 matches get cards.
void BM_Desk_Search_20_Cards(benchmark::State& state) {
    Large_Tournament& t = Large_Tournament::The();
    t.Store_All();
    TDM& dm = *t.dm;
    Ready_To_Call(dm);
    const QDateTime now(QDate(2026, 3, 16), QTime(20, 0));
    for (auto _ : state) {
        Match_Search search(dm, 20, now);
        search.Search_By_Search_Method(dm.Tournament.SearchMethod());
        if (search.Cards().MatchCards() != 20)
            throw std::runtime_error("the benchmark search did not find 20 match cards");
    }
    t.Undraw_All();
}

// The search's reference: every drawn sheet read once, as a call reads it.
void BM_Desk_Read_Every_Drawn_Sheet(benchmark::State& state) {
    Large_Tournament& t = Large_Tournament::The();
    t.Store_All();
    TDM& dm = *t.dm;
    for (auto _ : state) {
        int sheets = 0;
        for (const Record& record : dm.Event.Set_Drawn_But_Not_Finished_Range()) {
            const Event_Match_Reader reader(record, dm.Tables());
            sheets += int(reader.Sheet().LastGroup()) >= 0 ? 1 : 0;
        }
        if (sheets == 0)
            throw std::runtime_error("the benchmark read no sheet");
    }
    t.Undraw_All();
}

} // namespace

BENCHMARK(BM_Desk_Read_Every_Drawn_Sheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Desk_Search_20_Cards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Desk_Call_20_Cards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Desk_Store_One_Result)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Desk_Update_One_Player)->Unit(benchmark::kMicrosecond);
