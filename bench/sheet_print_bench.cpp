/*
 * Two timed cases that each end by reporting the process's peak resident memory from getrusage.
 * The first prints the large tournament's whole print list into one PDF in a single iteration,
 * between Store_All and Undraw_All. The second builds a view of 256 groups of 12 once, then in
 * each iteration builds a SheetPicture and paints it into a fixed 1280 by 960 image.
 */
#include "bench/LargeTournament.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/printing/DrawSheetPrinting.h"
#include "tournament/printing/SheetPicture.h"
#include "tournament/sheets/SheetWords.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

// Draw sheets: every sheet of the large tournament printed into one PDF file
// (pages a second), and the sheet window's first paint of an event of 256
// groups of 12 (the picture measured, then one window's worth drawn). Each
// reports the process's peak resident memory so far.
// The tournament is bench/LargeTournament.h.

namespace {

using namespace bench;

// ru_maxrss is taken as kilobytes, as Linux reports it, so 524288 becomes 512 MB; it is a
// high-water mark, so a later case's figure can include memory an earlier case used.
double Peak_Memory_MB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_Print_Every_Sheet_To_PDF(benchmark::State& state) {
    Large_Tournament& t = Large_Tournament::The();
    // Store_All runs before the print list is taken, and Undraw_All runs only after the loop, so
    // the list and the timed printing both see the stored state.
    t.Store_All();
    SheetChoice all;
    all.All = true;
    // The list is built once, outside the loop, so building it is not timed.
    const Draw_Sheet_Stages_Sequence list = Sheet_Print_List(*t.dm, all);
    MemoryLogView view;
    LogInfo log(view);
    const QString file = t.folder.filePath(QStringLiteral("sheets.pdf"));
    int pages = 0;
    for (auto _ : state) {
        QuietJobRunner runner;
        SheetRun run;
        const SheetPrintOutcome outcome =
            Print_Draw_Sheets(run, PrintDestination(QString(), file), *t.dm, log, runner, list);
        if (!outcome.Completed())
            state.SkipWithError(outcome.failure.toUtf8().constData());
        pages += outcome.pages;
    }
    t.Undraw_All();
    state.counters["entries"] = list.Count();
    // kIsRate divides by the elapsed time, so 300 pages printed in 1.5 s shows as 200 pages a
    // second.
    state.counters["pages"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = Peak_Memory_MB();
}

// An event of 256 groups of 12, every match still to play.
SheetView Groups_256() {
    // Squad numbers are 12 * g + r, so group 1 holds 13 to 24 and group 256 holds 3073 to 3084.
    SheetView view;
    view.Event = Event_ID_Number(1);
    view.Name = QStringLiteral("Open Groups");
    view.Format = EventFormat::PureRR;
    view.LastSeeding = 256;
    view.Last_Seed_Word = SeedWord(256);
    for (int g = 1; g <= 256; ++g) {
        GroupView group;
        group.Number = GroupNumber(g);
        group.Name = Group_Name_For_Draw_Sheets(group.Number, view.Format);
        for (int r = 1; r <= 12; ++r) {
            SlotView slot;
            slot.Squad = ExtSquadNumber(12 * g + r);
            slot.IsPlayer = true;
            slot.MemberLines = slot.Member_Lines_With_Clubs = {QStringLiteral("Player, %1-%2").arg(g).arg(r)};
            slot.SeedWord = SeedWord(r);
            slot.RatingWord = QStringLiteral("1500\u00b150");
            slot.IDWord = QStringLiteral("(%1)").arg(12 * g + r);
            group.Slots.push_back(slot);
        }
        // Each pair with r < c is added once, which gives 66 matches a group and 16,896 in the
        // event.
        for (int r = 1; r <= 12; ++r)
            for (int c = r + 1; c <= 12; ++c) {
                MatchView match;
                match.Coord = MatchCoord(group.Number, Group_Slot_Number(r), Group_Slot_Number(c));
                group.Matches.push_back(match);
            }
        // Fill_Group_Cells is called only after the slots and matches of the group are complete.
        Fill_Group_Cells(group);
        view.Groups.push_back(group);
    }
    return view;
}

void BM_Sheet_Window_First_Paint_256_Groups(benchmark::State& state) {
    // The view is built outside the loop, so only building the picture and painting it are timed.
    const SheetView view = Groups_256();
    QImage window(1280, 960, QImage::Format_RGB32);
    for (auto _ : state) {
        const SheetPicture picture(view, false, 96);
        picture.Paint(window, QRect(QPoint(0, 0), window.size()));
        benchmark::DoNotOptimize(picture.Size());
        // This is overwritten on every iteration, so the height from the last iteration is the one
        // reported.
        state.counters["picture_height"] = picture.Size().height();
    }
    state.counters["peak_MB"] = Peak_Memory_MB();
}

} // namespace

BENCHMARK(BM_Print_Every_Sheet_To_PDF)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Sheet_Window_First_Paint_256_Groups)->Unit(benchmark::kMillisecond);
