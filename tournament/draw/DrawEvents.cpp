/*
 * Draws a batch of events several times and keeps the attempt with the fewest new repeated
 * pairings. The constructor selects the events and builds each one's element and entries, then
 * sorts them by ID. Execute loads the pairings of the events already drawn into a pair matrix and
 * saves it. Each attempt restores that matrix, shuffles the drawing order within format classes
 * and draws every event into its working sheet, swapping a better attempt's sheets into BestSheet.
 * Store, reached only from an unaborted Execute, posts every BestSheet in one transaction.
 */
#include "tournament/draw/DrawEvents.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/QuickSort.h"
#include "Common/Core/UniformLaw.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "tournament/data/PairMatrix.h"
#include "tournament/draw/MakeDraw.h"

#include <limits>
#include <utility>

namespace {

// Group-only events first, brackets last: a bracket weighs its opponents by
// the pairings the groups already hold.
int Format_Class(EventFormat format) {
    switch (format) {
    case EventFormat::PureRR:
        return 0;
    case EventFormat::RR_To_SE:
    case EventFormat::RR_To_RR:
        return 1;
    case EventFormat::PureSE:
        return 2;
    }
    // Reached only by a value outside the four formats, since every case returns.
    throw Unknown_Event_Format_Exception(QStringLiteral("DrawOrder"));
}

// Joins the IDs with commas for the log, e.g. 3, 5 and 7 give "3, 5, 7".
QString Event_List(const std::vector<Event_ID_Number>& ids) {
    QStringList numbers;
    for (const Event_ID_Number id : ids)
        numbers << QString::number(int(id));
    return numbers.join(QStringLiteral(", "));
}

} // namespace

DrawProcessor::DrawProcessor(DrawStatus draw, TDM& dm, const QDateTime& now) : dm_(dm) {
    const TournamentTables tables = dm.Tables();
    std::vector<Record> records = dm.Event.Set_Draw_Now_Range(draw, dm.Tournament.StartDate(), now);
    for (const Record& record : records) {
        Batch_Event event;
        event.Element = Make_Event_Element(record, dm.Tournament.UnratedsAdvance());
        event.Entries = Event_Draw_Entries(event.Element.ID, tables);
        event.Element.Entries = int(event.Entries.size());
        Set_Up_Event_Element(event.Element, TVantrelEventTable::Sheet_Set_Up(record));
        event.Name = TVantrelEventTable::EName(record);
        events_.push_back(std::move(event));
    }
    // Sorting by ID is what makes Events() and the stored log lines come in ID order; the
    // comparator's negative difference puts a before b.
    Quick_Sort(
        0, int(events_.size()) - 1,
        [&](int a, int b) { return int(events_[std::size_t(a)].Element.ID) - int(events_[std::size_t(b)].Element.ID); },
        [&](int a, int b) { std::swap(events_[std::size_t(a)], events_[std::size_t(b)]); });
}

std::vector<Event_ID_Number> DrawProcessor::Events() const {
    std::vector<Event_ID_Number> ids;
    for (const Batch_Event& event : events_)
        ids.push_back(event.Element.ID);
    return ids;
}

void DrawProcessor::Execute(ProgressReporter& progress) {
    // Clears the previous run's results, so a processor can be executed again.
    lines_.clear();
    aborted_ = stored_ = false;
    attempts_ = 0;
    // An empty batch writes no log line and leaves Stored() false.
    if (events_.empty())
        return;
    // The state logged below is taken after initializing, so it is the state this batch's random
    // choices start from.
    UniformLaw::Initialize();
    lines_ << QStringLiteral("Drawing %1 %2 from random state %3.")
                  .arg(events_.size() == 1 ? QStringLiteral("event") : QStringLiteral("events"),
                       Event_List(Events()))
                  .arg(UniformLaw::State());
    progress.Start(TotalParts());
    const TournamentTables tables = dm_.Tables();
    const int threshold = tables.UnratedThreshold();

    // What the events already drawn hold: their pairings are the baseline
    // that each attempt's new faults are measured against.
    PairMatrix pairs;
    for (const Record& drawn : dm_.Event.Set_Drawn_Range()) {
        const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(drawn);
        sheet->ExtractPairs(Event_Sheet_Context(drawn, tables), Unrated_Fault_Handling::Do_Not_Check_Unrateds,
                            pairs);
    }
    // The saved matrix holds only the drawn events' pairings; each later attempt restores it so
    // that it does not count the pairings of earlier attempts.
    pairs.Save();

    // The drawing order: by format class, shuffled within each class in
    // every attempt.
    std::vector<int> order(events_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    const auto classOf = [&](int i) { return Format_Class(events_[std::size_t(i)].Element.Format); };
    Quick_Sort(
        0, int(order.size()) - 1,
        [&](int a, int b) { return classOf(order[std::size_t(a)]) - classOf(order[std::size_t(b)]); },
        [&](int a, int b) { std::swap(order[std::size_t(a)], order[std::size_t(b)]); });

    best_ = std::numeric_limits<double>::max();
    for (int attempt = 1; attempt <= Maximum_Attempts; ++attempt) {
        if (attempt > 1)
            pairs.Restore();
        // Shuffles each run of equal format class in place; e.g. classes 0, 0, 1, 2, 2 give the
        // runs 0..1, 2..2 and 3..4, so the order between classes never changes.
        for (int first = 0; first < int(order.size());) {
            int last = first;
            while (last + 1 < int(order.size()) && classOf(order[std::size_t(last + 1)]) == classOf(order[std::size_t(first)]))
                ++last;
            Shuffle_Positions(first, last,
                              [&](int a, int b) { std::swap(order[std::size_t(a)], order[std::size_t(b)]); });
            first = last + 1;
        }
        for (const int i : order) {
            if (progress.Aborted())
                break;
            Batch_Event& event = events_[std::size_t(i)];
            // MakeDraw adds the event's pairings to pairs, so events drawn later in this attempt
            // are weighed against them.
            MakeDraw(threshold, event.Entries, event.Element, pairs);
            // One part per event per attempt; an early stop on zero faults leaves parts unused,
            // which Set_Progress_To_Finished covers.
            progress.Increment();
        }
        if (progress.Aborted())
            break;
        double faults = pairs.Calc_Total_New_Faults();
        if (faults < No_Faults)
            faults = 0;
        attempts_ = attempt;
        // Strictly greater, so a tie keeps the earlier attempt; best_ starts at the largest
        // double, so the first finished attempt replaces it. The swap moves the attempt's sheets
        // into BestSheet and hands the old best back as working sheets.
        if (best_ > faults) {
            best_ = faults;
            for (Batch_Event& event : events_)
                std::swap(event.Element.Sheet, event.Element.BestSheet);
        }
        // No attempt can do better than zero, so the remaining attempts are skipped.
        if (faults == 0)
            break;
    }
    if (progress.Aborted()) {
        aborted_ = true;
        // The "Drawing ..." line stays before this one.
        lines_ << QStringLiteral("Draw aborted: no event was drawn.");
        return;
    }
    progress.Set_Progress_To_Finished();
    Store();
    stored_ = true;
}

void DrawProcessor::Store() {
    const TournamentTables tables = dm_.Tables();
    QStringList drawn;
    // The sheets are posted inside one transaction, so if any Post raises, nothing is committed.
    Transaction transaction(dm_.MainDatabase);
    for (Batch_Event& event : events_) {
        const Record record = dm_.Event.Find(event.Element.ID);
        DrawnEvent attached =
            DrawnEvent::Attach(record, std::move(event.Element.BestSheet), Event_Sheet_Context(record, tables));
        attached.Post(transaction, dm_.Event);
        drawn << QStringLiteral("Event %1 (%2) drawn: %3 %4.")
                     .arg(int(event.Element.ID))
                     .arg(event.Name)
                     .arg(event.Entries.size())
                     .arg(event.Entries.size() == 1 ? QStringLiteral("entry") : QStringLiteral("entries"));
    }
    transaction.Commit();
    // The log lines are added only after the commit succeeds.
    lines_ << drawn;
}
