#pragma once

#include "Common/Core/Jobs.h"
#include "tournament/printing/DrawSheetLayout.h"
#include "tournament/printing/PrintRun.h"
#include "tournament/sheets/SheetState.h"

#include <QDateTime>
#include <QString>
#include <functional>

class LogInfo;
class Record;
class TDM;
class ColumnPrinter;

// Printing draw sheets: a run over (event, stages) pairs, each event in up
// to three jobs (portrait groups, landscape groups, the bracket), in list
// order. A system printer takes each job as it ends; a PDF file takes the
// whole run, every job in order. A run records nothing until it ends: only
// a posting print that completed clears the events' modified marks. Abort
// stops before the next event, group or page and aborts the current job
// (a PDF file is removed whole); a printer failure ends the run with its
// message.

// The progress window's caption: "Printing Draw Sheet", with "s" unless
// the list has exactly one entry.
QString Sheet_Printing_Caption(int entries);

// The posting list: every event whose sheet changed since it was last
// printed, in ID order, with its modified stages; an event with a final
// group, both stages modified and only its groups complete is listed twice,
// its groups first and then its final group, so that the final group is a
// job of its own.
Draw_Sheet_Stages_Sequence Add_Modified_Events_To_List(const TDM& dm);

// An event ID typed into the print or display dialog (or given to the
// tool): blank, or from 1 to 99 ("Value must either be blank or be at least
// 1", "... at most 99"), naming an event ("There is no event with that ID")
// that is drawn ("Event is not drawn"). Empty when it is fine.
QString Sheet_Event_Message(const TDM& dm, const QString& typed);

// One node of the print dialog's event tree: a drawn event, with both
// stages, or one stage of a two-stage event. The text is the event's ID,
// two blanks and its name (or the stage's word), then its marks.
struct SheetTreeNode {
    Event_ID_Number Event;
    EventStages Stages;
    QString Text;
    std::vector<SheetTreeNode> Children;
};
// The drawn events in ID order, a two-stage event with a child per stage.
std::vector<SheetTreeNode> Sheet_Tree(const TDM& dm);
// "  [m]", "  [c]", "  [m,c]" or nothing: the node's stages are all
// modified, all completed, both or neither.
QString Sheet_Marks(EventStages stages, EventStages modified, EventStages completed);

// What the director chose to print, as the print dialog and the tool take
// it: events with their stages (typed or ticked), and all drawn events or
// the unfinished ones.
struct SheetChoice {
    std::vector<Draw_Sheet_Stages_Info> Chosen;
    bool All = false;
    bool Incomplete = false;
};
// The list in the dialog's order: each chosen event, then with All every
// drawn event with both stages, then with Incomplete every drawn,
// unfinished event with the stages not yet completed. Nothing is removed:
// an event chosen twice is printed twice.
Draw_Sheet_Stages_Sequence Sheet_Print_List(const TDM& dm, const SheetChoice& choice);

// How a run ended.
struct SheetPrintOutcome {
    int entries = 0;
    // The entries printed whole, and their pages.
    int printed = 0;
    int pages = 0;
    bool aborted = false;
    // The printer's message when a printer failed; empty otherwise.
    QString failure;
    // The PDF file of the run, empty when it went to a printer or left no file.
    QString pdfFile;

    bool Completed() const { return !aborted && failure.isEmpty(); }
};

// What a run prints besides the list.
struct SheetRun {
    // False for the posting print: a run that completes clears every
    // event's modified marks.
    bool ModifiedFlags = true;
    bool IncludeClubs = false;
    QString WebAddress;
    QDateTime Time = QDateTime::currentDateTime();
};

// The run under the runner. Other failures than the printer's propagate,
// with nothing recorded and no file left.
SheetPrintOutcome Print_Draw_Sheets(const SheetRun& run, const PrintDestination& destination, TDM& dm, LogInfo& log,
                                    JobRunner& runner, const Draw_Sheet_Stages_Sequence& list);

// The posting print: the modified list, printed with the tournament's
// "Modified Print Clubs", then its log line (none for an empty list).
SheetPrintOutcome Print_Modified_Draw_Sheets(const PrintDestination& destination, TDM& dm, LogInfo& log,
                                             JobRunner& runner, const QString& webAddress,
                                             const QDateTime& time = QDateTime::currentDateTime());
// "Printed 2 modified draw sheets." after a complete run, else a line
// telling that it was aborted or failed and how many were printed.
QString Posting_Log_Line(const SheetPrintOutcome& outcome);
