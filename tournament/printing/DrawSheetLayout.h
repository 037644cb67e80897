#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Printing/ColumnPrinter.h"
#include "tournament/sheets/SheetView.h"

#include <QString>
#include <functional>
#include <vector>

// What every draw sheet page shares: the stages an event is printed in, the
// pages they take, the page set-up with its header and footer, and the seed,
// rating and ID of an entry. The group pages and the bracket pages draw on
// it; everything they write comes from the sheet view.

// What a sheet's pages show besides the event's sheet.
struct SheetPageText {
    // The tournament's name and dates, centred in each page's header.
    QString Tournament;
    // The rating service's site, at each page's foot.
    QString WebAddress;
    // Each member's club follows the name on the group pages.
    bool IncludeClubs = false;
};

// A one-stage event is always printed whole; a two-stage event in the stages
// asked for.
EventStages Printed_Stages(const SheetView& view, EventStages stages);
// The groups of the stages printed, in the order they are counted and
// printed: the regular groups, then the final group.
std::vector<const GroupView*> Printed_Groups(const SheetView& view, EventStages stages);

// The lines a group of n slots takes, its empty first line included.
inline int GroupLines(int slots) { return 3 * slots + 2; }
// A portrait page holds 68 lines, of which groups take at most 64.
inline constexpr int SheetLines = 68;
inline constexpr int Most_Group_Lines = 64;
// Groups of more slots than this go on landscape pages of their own.
inline constexpr int Most_Portrait_Slots = 5;

struct Round_Robin_Page_Counts {
    int Portrait = 0;
    int Landscape = 0;
    int Total() const { return Portrait + Landscape; }
};

struct PageCounts {
    int Elimination = 0;
    Round_Robin_Page_Counts RoundRobin;
    int Total() const { return Elimination + RoundRobin.Total(); }
};

// The pages the stages of the event take: the bracket's pages (none for a
// bracket not printed or not yet made), a landscape page for each group of
// six slots or more, and the portrait pages the smaller groups fill, 64
// lines a page.
PageCounts CountPages(const SheetView& view, EventStages stages);

// The three jobs an event's sheet may print in.
enum class SheetJob { Portrait, Landscape, Bracket };
// A job's title: the event ID, followed by "RR" for portrait groups and
// "RRL" for landscape groups when the stages printed have pages of another
// job too, and by "SE" for the bracket of groups feeding a bracket.
QString Sheet_Job_Title(const SheetView& view, SheetJob job, const PageCounts& counts);

// The common set-up of a paper draw sheet page, laid on the page it is
// handed (a system printer, a PDF file, or a canvas in the tests).
class DrawSheetPage {
public:
    // Portrait: 9 points, lowered a point at a time until 68 lines fit, the
    // block of 68 lines placed half an inch down, centred or ending at the
    // printable area's foot, whichever is highest. Landscape: 9 points and
    // margins of half an inch, and room below for linesBelow lines. A page
    // too small for its lines raises Printer_Failure_Exception.
    DrawSheetPage(ColumnPrinter& page, bool portrait, int linesBelow = SheetLines);

    ColumnPrinter& Page() const { return page_; }
    // The top margin found by the set-up; pages and groups move down from it.
    int Original_Top_Margin_Y = 0;

    // Starts page `page` of `pages` at the original top margin with side
    // margins of half an inch: line 1 the header, and on the group pages of
    // a two-stage event "Advancers in Bold" on line 2.
    void Start_Page(int page, int pages, EventStages stages, const SheetPageText& text, const SheetView& view,
                    bool groups);
    // The event ID, the event's name with its start and stages (in bold),
    // the tournament centred, "Page x of y" flush right; neither of the
    // first two ever runs over what follows it.
    void Write_Generic_Header(int page, int pages, EventStages stages, const SheetPageText& text,
                              const SheetView& view);
    // The rating service's site in large sans serif, centred, ending on
    // line (counted from the original top margin).
    void PrintAdvertisement(int line, const QString& webAddress);
    // Puts the body's top `lines` lines below the original top margin.
    // (The footer is centred between side margins of half an inch.)
    void Move_Top_Margin(int lines);

private:
    ColumnPrinter& page_;
};

// Where the seed, rating and ID of an entry go in its column: the seed an em
// in, the rating two ems after the widest seed word, the ID after the widest
// rating ("3500±999") and an en.
int ID_X(const ColumnPrinter& page, const SheetView& view);
void Write_Seed_Rating_And_ID(ColumnPrinter& page, int line, int column, const SlotView& slot, const SheetView& view);

// The gap between a sheet's columns; half a ruling pen and half the gap are
// kept free after the last column for its rule.
void Set_Column_Gap(ColumnPrinter& page, int gap);

// The physical page of a paper printer; a canvas is all printable.
int Physical_Height_Of(const BetterPrinter& page);
int Physical_Offset_Y_Of(const BetterPrinter& page);

// Writes text in style at x on line, clipped at the body-relative right.
void Write_Clipped(ColumnPrinter& page, int line, int x, int right, const QString& text, FontStyle style);

// Asked between groups and pages: true once the run's Abort was pressed.
using AbortCheck = std::function<bool()>;
