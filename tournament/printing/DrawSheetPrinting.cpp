/*
 * Prints draw sheets for a list of (event, stages) entries and records the run once it has ended.
 * SheetOutput decides whether each job goes to a printer as it ends or all jobs share one PDF
 * file. Print_Draw_Sheets builds a Sheet_Printing_Processor, which calls Print_Draw_Sheet for each
 * entry under the runner and gathers a SheetPrintOutcome. Afterwards Print_Draw_Sheets either
 * aborts the output or closes the file and clears the modified flags when the run asks for it. The
 * remaining functions build the lists, dialog tree, marks and log line that feed or report on a
 * run.
 */
#include "tournament/printing/DrawSheetPrinting.h"

#include "Common/Core/EnumerationWords.h"
#include "Common/Core/NumberWords.h"
#include "Common/Core/Printing/ColumnPrinter.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/draw/Seeding.h"
#include "tournament/matches/SheetViewBuilder.h"
#include "tournament/printing/BracketPages.h"
#include "tournament/printing/GroupPages.h"

#include <algorithm>
#include <memory>

namespace {

// The title of a run's PDF file.
const QString Run_Title = QStringLiteral("Draw sheets");
// The unit passed to Plural in the posting log line.
const QString Posted_Unit = QStringLiteral("modified draw sheet");

// Sorted by event ID number, ascending; the vector is taken by value and sorted in place.
std::vector<Record> Sorted_By_ID(std::vector<Record> events) {
    std::sort(events.begin(), events.end(), [](const Record& a, const Record& b) {
        return TVantrelEventTable::ID(a).value() < TVantrelEventTable::ID(b).value();
    });
    return events;
}

bool Has_Groups(EventFormat format) { return format != EventFormat::PureSE; }
bool Has_Bracket(EventFormat format) { return format == EventFormat::PureSE || format == EventFormat::RR_To_SE; }

// Where a run's jobs go: each job to the printer as it ends, or every job of
// the run into one PDF file that is placed once the run has ended well.
class SheetOutput {
public:
    SheetOutput(const PrintDestination& destination, const QString& folder, const QDateTime& time)
        : destination_(destination), folder_(folder), time_(time),
          oneFile_(!destination.pdfFile.isEmpty() || destination.printerChoice == PrinterChoice::PDF_File_Choice() ||
                   PrinterChoice::System_Printers().isEmpty()) {}

    bool One_File() const { return oneFile_; }

    ColumnPrinter& Begin_Job(const QString& title, QPageLayout::Orientation orientation) {
        // In one-file mode every job after the first goes into the already open file with its own
        // title and orientation.
        if (oneFile_ && printer_) {
            printer_->Next_Job_In_Same_File(title, orientation);
            return *printer_;
        }
        PaperJob job;
        // In one-file mode the single file carries the run's title instead of the first job's.
        job.Title = oneFile_ ? Run_Title : title;
        job.Orientation = orientation;
        job.PrinterName = destination_.printerChoice;
        job.PDF_Folder = folder_;
        job.Time = time_;
        job.PDF_File = destination_.pdfFile;
        printer_ = std::make_unique<ColumnPrinter>(job);
        return *printer_;
    }
    // A printer's job goes to the spooler; a PDF file waits for the run.
    void End_Job() {
        // The shared PDF stays open for later jobs; it is closed only in Print_Draw_Sheets.
        if (oneFile_)
            return;
        printer_->End_Print_Job();
        printer_.reset();
    }
    void Abort() {
        // Also closes a job left open when Print_Draw_Sheet returned early.
        if (printer_)
            printer_->End_Print_Job(true);
        printer_.reset();
    }
    // The run's PDF file, while it is open.
    ColumnPrinter* File() const { return oneFile_ ? printer_.get() : nullptr; }

private:
    PrintDestination destination_;
    QString folder_;
    QDateTime time_;
    bool oneFile_;
    std::unique_ptr<ColumnPrinter> printer_;
};

// What printing one event came to: its pages, and whether Abort stopped it.
struct EventPrinted {
    bool completed = true;
    int pages = 0;
};

// One event in up to three jobs: portrait groups, landscape groups, the
// bracket.
EventPrinted Print_Draw_Sheet(const Draw_Sheet_Stages_Info& entry, const SheetRun& run, SheetOutput& output, TDM& dm,
                              const AbortCheck& aborted) {
    const std::optional<Record> event = dm.Event.Look_Up(entry.EventID);
    // An event that is missing or not drawn prints nothing but counts as completed with zero
    // pages.
    if (!event || TVantrelEventTable::Draw(*event) != DrawStatus::Drawn)
        return {};
    const Event_Match_Reader reader(*event, dm.Tables());
    const SheetView view = Build_Sheet_View(reader, Draw_Sheet_Seeds(*event, dm.Tables()));
    const PageCounts counts = CountPages(view, entry.Stages);
    const SheetPageText text{dm.Tournament.Name_And_Date_Word(), run.WebAddress, run.IncludeClubs};
    if (Has_Groups(view.Format) && counts.RoundRobin.Portrait > 0) {
        ColumnPrinter& page =
            output.Begin_Job(Sheet_Job_Title(view, SheetJob::Portrait, counts), QPageLayout::Portrait);
        // Returning here on abort skips End_Job, so the open job is left for SheetOutput::Abort.
        if (!Print_Portrait_Round_Robin_Pages(page, view, entry.Stages, counts, text, aborted))
            return {false, 0};
        output.End_Job();
    }
    if (Has_Groups(view.Format) && counts.RoundRobin.Landscape > 0) {
        ColumnPrinter& page =
            output.Begin_Job(Sheet_Job_Title(view, SheetJob::Landscape, counts), QPageLayout::Landscape);
        if (!Print_Landscape_Round_Robin_Pages(page, view, entry.Stages, counts, text, aborted))
            return {false, 0};
        output.End_Job();
    }
    if (Has_Bracket(view.Format) && counts.Elimination > 0) {
        ColumnPrinter& page = output.Begin_Job(Sheet_Job_Title(view, SheetJob::Bracket, counts), QPageLayout::Portrait);
        if (!Print_Elimination_Pages(page, view, entry.Stages, counts, text, aborted))
            return {false, 0};
        output.End_Job();
    }
    // The page count comes from CountPages, not from the pages written.
    return {true, counts.Total()};
}

class Sheet_Printing_Processor final : public Processor {
public:
    Sheet_Printing_Processor(const SheetRun& run, SheetOutput& output, TDM& dm, const Draw_Sheet_Stages_Sequence& list)
        : run_(run), output_(output), dm_(dm), list_(list) {}

    void Execute(ProgressReporter& progress) override {
        progress.Start(list_.Count());
        const AbortCheck aborted = [&progress] { return progress.Aborted(); };
        for (int i = 0; i < list_.Count(); ++i) {
            // Abort is checked before each entry, so an entry already printed is never cut off
            // here. Within an entry, the page printers check it too.
            if (aborted()) {
                outcome.aborted = true;
                break;
            }
            EventPrinted printed;
            try {
                printed = Print_Draw_Sheet(list_.ItemValue(i), run_, output_, dm_, aborted);
                if (!printed.completed) {
                    outcome.aborted = true;
                    break;
                }
            } catch (const Printer_Failure_Exception& e) {
                outcome.failure = e.message();
                break;
            }
            // Counted only for entries that finished, so printed is the number of whole entries.
            ++outcome.printed;
            outcome.pages += printed.pages;
            progress.Increment();
        }
        progress.Set_Progress_To_Finished();
    }

    SheetPrintOutcome outcome;

private:
    const SheetRun& run_;
    SheetOutput& output_;
    TDM& dm_;
    const Draw_Sheet_Stages_Sequence& list_;
};

} // namespace

QString Sheet_Printing_Caption(int entries) { return Progress_Title(QStringLiteral("Printing Draw Sheet"), entries); }

Draw_Sheet_Stages_Sequence Add_Modified_Events_To_List(const TDM& dm) {
    const std::vector<Record> events = Sorted_By_ID(dm.Event.Set_Modified_Range());
    const EventStages groups{EventStage::PreliminaryStage}, final{EventStage::FinalStage};
    Draw_Sheet_Stages_Sequence list;
    for (const Record& event : events) {
        const EventStages modified = TVantrelEventTable::Modified(event);
        // An event with no modified stage is left out.
        if (modified.empty())
            continue;
        const Event_ID_Number id = TVantrelEventTable::ID(event);
        // Both stages modified while only the groups are complete. Listing the two stages apart
        // makes the final group a separate entry after the groups.
        if (TVantrelEventTable::Format(event) == EventFormat::RR_To_RR && modified == EventStages::All() &&
            TVantrelEventTable::Completed(event) == groups) {
            // The final group becomes a job of its own.
            list.Add(id, groups);
            list.Add(id, final);
        } else {
            list.Add(id, modified);
        }
    }
    return list;
}

QString Sheet_Event_Message(const TDM& dm, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    bool number = false;
    // Parsed as a 64-bit number, so a long run of digits reports the range message instead of
    // "Invalid value". For example, "150" gives "at most 99", "abc" gives "Invalid value", and " 7
    // " is trimmed to 7.
    const qint64 id = text.toLongLong(&number);
    if (!number)
        return QStringLiteral("Invalid value");
    if (id < 1)
        return QStringLiteral("Value must either be blank or be at least 1");
    if (id > 99)
        return QStringLiteral("Value must either be blank or be at most 99");
    const std::optional<Record> event = dm.Event.Look_Up(Event_ID_Number(int(id)));
    if (!event)
        return QStringLiteral("There is no event with that ID");
    if (TVantrelEventTable::Draw(*event) != DrawStatus::Drawn)
        return QStringLiteral("Event is not drawn");
    return {};
}

QString Sheet_Marks(EventStages stages, EventStages modified, EventStages completed) {
    // True when every stage in stages is also in set. An empty stages set never counts, so it gets
    // no marks.
    const auto all = [&stages](EventStages set) {
        for (const EventStage stage : {EventStage::PreliminaryStage, EventStage::FinalStage})
            if (stages.contains(stage) && !set.contains(stage))
                return false;
        return !stages.empty();
    };
    QStringList marks;
    if (all(modified))
        marks << QStringLiteral("m");
    if (all(completed))
        marks << QStringLiteral("c");
    // For example, a final-stage child whose final is modified but not completed gets "  [m]".
    return marks.isEmpty() ? QString() : QStringLiteral("  [%1]").arg(marks.join(u','));
}

std::vector<SheetTreeNode> Sheet_Tree(const TDM& dm) {
    std::vector<SheetTreeNode> tree;
    for (const Record& event : Sorted_By_ID(dm.Event.Set_Drawn_Range())) {
        const EventStages modified = TVantrelEventTable::Modified(event),
                          completed = TVantrelEventTable::Completed(event);
        const EventFormat format = TVantrelEventTable::Format(event);
        // The top node always covers both stages; only two-stage formats get a child per stage.
        SheetTreeNode node{TVantrelEventTable::ID(event), EventStages::All(), {}, {}};
        node.Text = QStringLiteral("%1  %2").arg(node.Event.value()).arg(TVantrelEventTable::EName(event)) +
                    Sheet_Marks(node.Stages, modified, completed);
        if (format == EventFormat::RR_To_SE || format == EventFormat::RR_To_RR)
            for (const EventStage stage : {EventStage::PreliminaryStage, EventStage::FinalStage})
                node.Children.push_back({node.Event, EventStages{stage},
                                         Event_Stage_Word(format, stage) +
                                             Sheet_Marks(EventStages{stage}, modified, completed),
                                         {}});
        tree.push_back(node);
    }
    return tree;
}

Draw_Sheet_Stages_Sequence Sheet_Print_List(const TDM& dm, const SheetChoice& choice) {
    Draw_Sheet_Stages_Sequence list;
    for (const Draw_Sheet_Stages_Info& chosen : choice.Chosen)
        list.Add(chosen.EventID, chosen.Stages);
    if (choice.All)
        for (const Record& event : Sorted_By_ID(dm.Event.Set_Drawn_Range()))
            list.Add(TVantrelEventTable::ID(event), EventStages::All());
    if (choice.Incomplete)
        for (const Record& event : Sorted_By_ID(dm.Event.Set_Drawn_But_Not_Finished_Range())) {
            EventStages left;
            for (const EventStage stage : {EventStage::PreliminaryStage, EventStage::FinalStage})
                if (!TVantrelEventTable::Completed(event).contains(stage))
                    left.insert(stage);
            // An unfinished event whose stages are all completed is still listed, with both
            // stages.
            list.Add(TVantrelEventTable::ID(event), left.empty() ? EventStages::All() : left);
        }
    return list;
}

SheetPrintOutcome Print_Draw_Sheets(const SheetRun& run, const PrintDestination& destination, TDM& dm, LogInfo& log,
                                    JobRunner& runner, const Draw_Sheet_Stages_Sequence& list) {
    // An empty list starts no runner and returns a zero outcome.
    if (list.Count() == 0)
        return {};
    SheetOutput output(destination, dm.Folder(), run.Time);
    Sheet_Printing_Processor job(run, output, dm, list);
    runner.Run(job, Sheet_Printing_Caption(list.Count()), list.Count());
    SheetPrintOutcome outcome = job.outcome;
    outcome.entries = list.Count();
    if (!outcome.Completed()) {
        // A PDF file goes whole or not at all.
        output.Abort();
        if (output.One_File())
            outcome.printed = outcome.pages = 0;
        return outcome;
    }
    // Clears modified flags only when the run asks for it, and only after a completed run.
    const auto record = [&](Transaction& transaction) {
        if (!run.ModifiedFlags)
            dm.Event.Clear_Modified_Flags(transaction);
    };
    if (ColumnPrinter* file = output.File()) {
        try {
            // The file is closed and the clearing step handed over together. On a printer failure
            // the counts are zeroed and nothing is logged.
            End_And_Record(*file, dm, record);
        } catch (const Printer_Failure_Exception& e) {
            outcome.failure = e.message();
            outcome.printed = outcome.pages = 0;
            return outcome;
        }
        outcome.pdfFile = file->PDF_File();
        Log_PDF_File(*file, Run_Title, dm, log, run.Time);
    } else if (!run.ModifiedFlags) {
        Transaction transaction(dm.MainDatabase);
        record(transaction);
        transaction.Commit();
    }
    return outcome;
}

QString Posting_Log_Line(const SheetPrintOutcome& outcome) {
    if (outcome.Completed())
        return QStringLiteral("Printed ") + Plural(outcome.printed, Posted_Unit);
    // section(u' ', 1) keeps everything after the first blank of Plural's text, dropping the
    // count.
    return QStringLiteral("Printing %1 %2 after %3 of %4")
        .arg(Plural(outcome.entries, Posted_Unit).section(u' ', 1),
             outcome.aborted ? QStringLiteral("aborted") : QStringLiteral("failed"))
        .arg(outcome.printed)
        .arg(outcome.entries);
}

SheetPrintOutcome Print_Modified_Draw_Sheets(const PrintDestination& destination, TDM& dm, LogInfo& log,
                                             JobRunner& runner, const QString& webAddress, const QDateTime& time) {
    const Draw_Sheet_Stages_Sequence list = Add_Modified_Events_To_List(dm);
    if (list.Count() == 0)
        return {};
    SheetRun run;
    // False makes a completed run clear every event's modified flags.
    run.ModifiedFlags = false;
    run.IncludeClubs = dm.Tournament.Modified_Print_Clubs();
    run.WebAddress = webAddress;
    run.Time = time;
    const SheetPrintOutcome outcome = Print_Draw_Sheets(run, destination, dm, log, runner, list);
    // Logged after every non-empty posting run, whether it completed, aborted or failed.
    log.Write_Time_Stamped(Posting_Log_Line(outcome), dm.Tournament.IsNow(time), false, time);
    return outcome;
}
