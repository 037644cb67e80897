#pragma once

#include "tournament/printing/DrawSheetLayout.h"
#include "tournament/printing/GroupPages.h"

#include <QRect>
#include <QSize>

// An elimination bracket as a tree of matches, one column per round, the
// names on the slot lines, the results between the rounds and the champion
// after the final. On paper a page holds at most 5 columns and 16
// first-round matches, and a bracket larger than that takes a page for each
// 16 first-round matches and a last page for the later rounds; on screen one
// page shows every round. What a slot or a result says comes from the sheet
// view; the layout only places it.

// The page being laid out: its number among the bracket pages and its
// first and last round.
struct PageInfo {
    int Current = 1;
    int FirstR = 0;
    int LastR = 0;
};

class BracketLayout {
public:
    // Paper: 5 columns and 16 first-round matches a page; the screen: 10 and 256.
    static constexpr int Paper_Max_Column = 5, Paper_Matches_Per_Page = 16;
    static constexpr int Glass_Max_Column = 10, Glass_Matches_Per_Page = 256;

    BracketLayout(ColumnPrinter& page, const SheetView& view, bool includeClubs, SheetAudience audience);

    int MaxColumn() const { return maxColumn_; }
    int Matches_Per_Page() const { return matchesPerPage_; }
    PageInfo Page;

    // The rounds of bracket page `current` of `pages`.
    void Determine_Rounds_For_Page(int current, int pages);
    // The first and last match of column c on the page.
    struct MatchRange {
        int First = 1;
        int Last = 0;
    };
    MatchRange Matches_For_Column(int column, bool lastPage) const;
    int Round_To_Column(int round) const { return round - Page.FirstR + 1; }
    // The page's columns: the last round's, and one for its results when
    // there is room.
    int LastColumn() const;
    // The line of slot s of match m in column c, from the bracket's line 1.
    int SlotLine(int match, int slot, int column) const;
    // Where match m of column c writes its result: the column and the line.
    struct ResultPlace {
        int Column = 0;
        int Line = 0;
    };
    ResultPlace Result_Place(int match, int column) const;

    // The columns of the page: on paper fitted to the paper's width, on
    // screen as wide as their texts want.
    void Fit_Paper_Columns(bool lastPage);
    void Fit_Glass_Columns();
    // The bracket's text and rules, below the body's top.
    void PrintBracket(bool lastPage);
    // The underline of line L and the bracket's lowest line on screen.
    int Underline_Y(int line) const;
    int Bottom_Line() const;

private:
    const RoundView* Round(int round) const;
    // Calls each(match, its number, its column, whether it is the final)
    // for every match the page shows, round by round.
    template <class Each> void For_Each_Match(bool lastPage, Each each) const;
    Elim_Col_Width_Info_Array Widths(bool lastPage) const;
    QString Slot_Name(const SlotView& slot, int column) const;
    QString Playing(const MatchView& match) const;
    void Print_Match(const BracketMatchView& match, int number, int column, bool final);
    void Rule_Match(int number, int column, bool final);
    int Gutter_After(int column) const;
    int Gutter_Before(int column) const;

    ColumnPrinter& page_;
    const SheetView& view_;
    bool includeClubs_;
    SheetAudience audience_;
    int maxColumn_;
    int matchesPerPage_;
};

// The bracket job of one event: its bracket pages, numbered after the
// event's group pages. False when Abort stopped it (the caller aborts the
// job), true when every page was drawn.
bool Print_Elimination_Pages(ColumnPrinter& page, const SheetView& view, EventStages stages,
                             const PageCounts& counts, const SheetPageText& text, const AbortCheck& aborted);

// The bracket on screen, below the groups when there are any.
class Glass_Elimination_Sheet_Printer {
public:
    Glass_Elimination_Sheet_Printer(ColumnPrinter& page, const SheetView& view, bool includeClubs, int margin);
    // Empty without a bracket.
    QSize DetermineSize() const { return size_; }
    // Draws the bracket `top` pixels down the picture, on the page whose
    // canvas shows `region` of the picture.
    void DisplayBracket(int top, const QRect& region);

private:
    ColumnPrinter& page_;
    BracketLayout layout_;
    int margin_;
    std::vector<ColumnInfo> columns_;
    QSize size_;
};
