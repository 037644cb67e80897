#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "tournament/sheets/TwoStageSheets.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

// Storing one result on a drawn event (what the result dialog does): read the
// event record, load its sheet, store the result, write the sheet back and
// commit. Each sheet is measured against a plain write of the same bytes to
// the same column, so the cost of the sheet itself stands out from that of
// the database.
//
//   a 256-slot bracket with its first two rounds played, a result of the third;
//   64 groups of four feeding a 64-slot bracket, 16 groups over, a result in
//   the 17th.

namespace {

constexpr int Bracket_Event = 1;
constexpr int Groups_Event = 2;

SheetContext Context(const Record& event) {
    return Event_Sheet_Context(event, true, 0, nullptr);
}

// A win for slot `winner` in four games.
BaseMatchInfo Result(int winner) {
    BaseMatchInfo result;
    result.Status = MatchStatus::Finished;
    result.Winner = WinnerNumber(winner);
    result.Score.Set_Last_Game(ExtGameNumber(4));
    for (int game = 1; game <= 4; ++game)
        result.Score.SetScore(game, ScoreNumber(game == 2 ? -8 : 9));
    return result;
}

void Finish(SheetInfo& sheet, const MatchCoordinate& coord, int winner) {
    const BaseMatchInfo result = Result(winner);
    RR_Match_Info& match = sheet.Match(coord);
    match.Status = result.Status;
    match.Winner = result.Winner;
    match.Score = result.Score;
}

SheetSetUp Set_Up(int entries, int size) {
    SheetSetUp setUp;
    setUp.Entries = entries;
    setUp.Desired_Group_Size = size;
    return setUp;
}

// 256 squads in round 2; every match of rounds 2 and 3 played.
std::unique_ptr<SheetInfo> Played_Bracket(const SheetContext& context) {
    std::unique_ptr<SheetInfo> sheet = SheetClass(EventFormat::PureSE).Create();
    sheet->SetUp(Set_Up(256, 4));
    for (int m = 1; m <= 128; ++m)
        for (int s = 1; s <= 2; ++s)
            sheet->SetSquad(SlotCoord(RoundNumber(2), MatchNumber(m), SlotNumber(s)), ExtSquadNumber(2 * m - 2 + s));
    SheetStateInfo state;
    sheet->Update_And_Prune(context, state);
    for (int round = 2; round <= 3; ++round) {
        for (int m = 1; m <= Matches_In_Round(RoundNumber(round)); ++m)
            Finish(*sheet, MatchCoord(RoundNumber(round), MatchNumber(m)), 1 + m % 2);
        sheet->Update_And_Prune(context, state);
    }
    return sheet;
}

// 64 groups of four, group g's winner linked to a slot of round 4; groups 1
// to 16 played out.
std::unique_ptr<SheetInfo> Played_Groups(const SheetContext& context) {
    std::unique_ptr<SheetInfo> sheet = SheetClass(EventFormat::RR_To_SE).Create();
    auto& groups = dynamic_cast<RR_To_SE_Sheet&>(*sheet);
    groups.SetUp(Set_Up(256, 4));
    for (int g = 1; g <= 64; ++g) {
        groups.Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(1),
                                         SlotCoord(RoundNumber(4), MatchNumber((g + 1) / 2), SlotNumber(2 - g % 2)));
        for (int row = 1; row <= 4; ++row)
            groups.SetSquad(SlotCoord(GroupNumber(g), Group_Slot_Number(row)), ExtSquadNumber(4 * (g - 1) + row));
    }
    SheetStateInfo state;
    groups.Update_And_Prune(context, state);
    for (int g = 1; g <= 16; ++g)
        for (int row = 1; row < 4; ++row)
            for (int col = row + 1; col <= 4; ++col)
                Finish(groups, MatchCoord(GroupNumber(g), Group_Slot_Number(row), Group_Slot_Number(col)), 1);
    groups.Update_And_Prune(context, state);
    return sheet;
}

// A tournament holding both drawn events; the result each benchmark stores
// again and again leaves the sheet as it found it.
struct Sheet_Tournament {
    QTemporaryDir folder;
    std::unique_ptr<TIM> settings;
    std::unique_ptr<TDM> dm;

    Sheet_Tournament() {
        settings = std::make_unique<TIM>(folder.filePath(QStringLiteral("settings.ini")));
        dm = std::make_unique<TDM>(*settings);
        if (!dm->Open_Folder(folder.path(), {}).isEmpty())
            throw std::runtime_error("cannot create the benchmark tournament");
        Transaction transaction(dm->MainDatabase);
        Draw(transaction, Bracket_Event, EventFormat::PureSE, Played_Bracket);
        Draw(transaction, Groups_Event, EventFormat::RR_To_SE, Played_Groups);
        transaction.Commit();
    }

    template <class Build> void Draw(Transaction& transaction, int id, EventFormat format, Build build) {
        Record event = dm->Event.NewRecord();
        TVantrelEventTable::InitializeRecord(event, Base_Event_Element{});
        TVantrelEventTable::SetID(event, Event_ID_Number(id));
        TVantrelEventTable::SetEName(event, QStringLiteral("Event %1").arg(id));
        TVantrelEventTable::SetFormat(event, format);
        TVantrelEventTable::SetEntries(event, Entry_Count_Number(256));
        dm->Event.Post(transaction, event);
        event = dm->Event.Find(Event_ID_Number(id));
        const SheetContext context = Context(event);
        DrawnEvent drawn = DrawnEvent::Attach(event, build(context), context);
        drawn.Post(transaction, dm->Event);
    }

    // Made on first use and closed with the application, while Qt still runs.
    static Sheet_Tournament& The() {
        static std::unique_ptr<Sheet_Tournament> tournament;
        if (!tournament) {
            tournament = std::make_unique<Sheet_Tournament>();
            qAddPostRoutine([] { tournament.reset(); });
        }
        return *tournament;
    }
};

void Store_Result(benchmark::State& state, int id, const MatchCoordinate& coord) {
    Sheet_Tournament& t = Sheet_Tournament::The();
    const Event_ID_Number event(id);
    const BaseMatchInfo result = Result(2);
    for (auto _ : state) {
        Transaction transaction(t.dm->MainDatabase);
        DrawnEvent drawn(t.dm->Event.Find(event));
        drawn.StoreResult(coord, result, Context(drawn.Event()));
        drawn.Post(transaction, t.dm->Event);
        transaction.Commit();
    }
    state.counters["bytes"] = double(TVantrelEventTable::SheetData(t.dm->Event.Find(event)).size());
}

void Write_Blob(benchmark::State& state, int id) {
    Sheet_Tournament& t = Sheet_Tournament::The();
    const Event_ID_Number event(id);
    const QByteArray bytes = TVantrelEventTable::SheetData(t.dm->Event.Find(event));
    for (auto _ : state) {
        Transaction transaction(t.dm->MainDatabase);
        Record record = t.dm->Event.Find(event);
        record.Set(TVantrelEventTable::Fields().Sheet, bytes);
        t.dm->Event.Post(transaction, record);
        transaction.Commit();
    }
    state.counters["bytes"] = double(bytes.size());
}

void BM_Sheet_Bracket_256_Store_Result(benchmark::State& state) {
    Store_Result(state, Bracket_Event, MatchCoord(RoundNumber(4), MatchNumber(1)));
}
void BM_Sheet_Bracket_256_Plain_Blob(benchmark::State& state) {
    Write_Blob(state, Bracket_Event);
}
void BM_Sheet_Groups_64_To_Bracket_Store_Result(benchmark::State& state) {
    Store_Result(state, Groups_Event,
                 MatchCoord(GroupNumber(17), Group_Slot_Number(1), Group_Slot_Number(2)));
}
void BM_Sheet_Groups_64_To_Bracket_Plain_Blob(benchmark::State& state) {
    Write_Blob(state, Groups_Event);
}

} // namespace

BENCHMARK(BM_Sheet_Bracket_256_Store_Result)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sheet_Bracket_256_Plain_Blob)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sheet_Groups_64_To_Bracket_Store_Result)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sheet_Groups_64_To_Bracket_Plain_Blob)->Unit(benchmark::kMicrosecond);
