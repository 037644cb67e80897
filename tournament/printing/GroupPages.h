#pragma once

#include "tournament/printing/DrawSheetLayout.h"

#include <QRect>

// The round-robin groups of a draw sheet as grids: a row and a column for
// each slot, a cell for each match, then W–L and Place. Groups of up to five
// slots share portrait pages, larger groups have a landscape page each, and
// the sheet window shows every group one below the other. What a cell, a row
// or a W–L says comes from the sheet view; the grid only places it.

// Group columns: 1 the row numbers, 2 the players, a cell column for each
// slot, then W–L and Place.
inline int CellColumn(int slot) { return slot + 2; }
inline int Won_Lost_Column(int slots) { return slots + 3; }
inline int PlaceColumn(int slots) { return slots + 4; }
// Row r takes the group's lines offset + 1 .. offset + 3.
inline int Slot_Line_Offset(int row) { return 3 * row - 1; }
inline int Side_Header_Line(int row) { return Slot_Line_Offset(row) + 2; }
inline int Slot_Bottom_Line(int row) { return Slot_Line_Offset(row) + 3; }
inline int Seed_Rating_ID_Line(int row, bool doubles) { return Slot_Line_Offset(row) + (doubles ? 3 : 2); }

// A winner's score over two lines of a cell `width` wide: as many games on
// the first line as fit (at least one), the rest on the second; when the
// second is too wide, the split whose wider line is narrowest, the later of
// equally narrow ones. Gives the games on the first line.
int Winner_Score_Split(const ColumnPrinter& page, const MatchScore& score, int width);
// The split of a score whose wider line is narrowest (the later of equally
// narrow ones), and that width.
struct ScoreSplit {
    int Games = 1;
    int Width = 0;
};
ScoreSplit Narrowest_Score_Split(const ColumnPrinter& page, const MatchScore& score);
// The search itself over splits 1 .. last, given the wider line of each:
// splits are tried in order, the search stops at the first one wider than
// the best so far, and an equally narrow later split wins.
ScoreSplit Narrowest_Split(int last, const std::function<int(int split)>& wider);

// Which words a group grid shows while a match is played: the public word
// on paper, the desk's on screen.
enum class SheetAudience { Public, Staff };

class GroupGrid {
public:
    GroupGrid(ColumnPrinter& page, const SheetView& view, bool includeClubs, SheetAudience audience);

    // The least widths of the group's columns and their headers' widths.
    Paper_RR_Col_Width_Info_Array Needed_Widths(const GroupView& group) const;
    // Fits the columns of a paper page to the group and sets the side
    // margins: roomy columns and half-inch margins when the group fits the
    // printable width, else no margins and each column cut to its share.
    void Fit_Paper_Columns(const GroupView& group);
    // One set of columns for all the groups on screen, each the largest of
    // what any group needs, its header and what it would like.
    void Fit_Glass_Columns(const std::vector<const GroupView*>& groups);

    // Writes the group below the body's top (its empty line 1 first), in the
    // columns fitted.
    void PrintGroup(const GroupView& group);

private:
    QStringList Member_Lines(const SlotView& slot) const;
    QString Playing(const MatchView& match) const;
    void Write_Cell(const GroupView& group, int row, int col);
    void Write_Rules(int slots);
    int Gutter_After(int column) const;
    int Rule_Y(int line) const;

    ColumnPrinter& page_;
    const SheetView& view_;
    bool includeClubs_;
    SheetAudience audience_;
};

// The portrait and the landscape job of one event's groups, in the stages
// printed, on the page handed over (its job already begun). Pages are
// numbered through the event's jobs: portrait, landscape, then bracket
// pages. Abort is asked before every group: false when it stopped the job
// (the caller aborts it), true when every page was drawn.
bool Print_Portrait_Round_Robin_Pages(ColumnPrinter& page, const SheetView& view, EventStages stages,
                                      const PageCounts& counts, const SheetPageText& text, const AbortCheck& aborted);
bool Print_Landscape_Round_Robin_Pages(ColumnPrinter& page, const SheetView& view, EventStages stages,
                                       const PageCounts& counts, const SheetPageText& text,
                                       const AbortCheck& aborted);

// The groups on screen: every group of the event, one below the other, in
// one set of columns. The canvas is painted on demand: only the groups that
// cross the region asked for are drawn, translated to it.
class Glass_Round_Robin_Sheet_Printer {
public:
    // Measures on a printer of the screen's resolution.
    Glass_Round_Robin_Sheet_Printer(ColumnPrinter& page, const SheetView& view, bool includeClubs, int margin);
    // The size of the group part: its columns with all gaps, and every
    // group's lines less one, plus the leading (the margins not counted).
    QSize DetermineSize() const { return size_; }
    // Draws the groups that cross `region` (in the whole picture's pixels)
    // on the page, whose canvas shows that region.
    void DisplayGroups(const QRect& region);

private:
    ColumnPrinter& page_;
    const SheetView& view_;
    bool includeClubs_;
    int margin_;
    std::vector<const GroupView*> groups_;
    std::vector<ColumnInfo> columns_;
    QSize size_;
};
