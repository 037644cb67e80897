/*
 * Lays out an elimination bracket for paper or screen, one column per round. The page's rounds are
 * chosen first, since Page drives the match ranges, slot lines and widths; Widths then measures
 * every text For_Each_Match yields, a Fit step turns those needs into the printer's columns and
 * margins, and PrintBracket writes the names, results and rules into those columns.
 * Print_Elimination_Pages repeats this for each paper page, while the screen printer fits its
 * columns once and redraws them at whatever offset its canvas needs.
 */
#include "tournament/printing/BracketPages.h"

#include <algorithm>
#include <climits>

namespace {

// The gap between columns: in inches on paper, in scaled pixels on screen.
constexpr double GapInches = 0.1;
constexpr int GlassGapPixels = 5;
// The pen for the bracket's rules, in points, as passed to Set_Pen_Width.
constexpr double RulePoints = 0.48, RuleBufferPoints = 0.24;
// The width a screen column asks for, in average character widths.
constexpr int Glass_Column_Chars = 30;

// The number of matches in a round: the final has 1, the round before it 2, and four rounds before
// it 16.
int Last_Match(int round) { return 1 << (FinalRound - round); }
// x mod m, or m when that is 0.
int Cycle(int x, int m) { return x % m == 0 ? m : x % m; }

// The width arrays' growing, for the steps of fitting a page.
class BracketWidths : public Paper_Elim_Col_Width_Info_Array {
public:
    using Paper_Elim_Col_Width_Info_Array::Paper_Elim_Col_Width_Info_Array;
    using Paper_Elim_Col_Width_Info_Array::Try_To_Increase_Value;
};

// For one column, the widest text that must stay within the column and the widest that may run
// past its edge, each kept as a maximum.
struct ColumnNeeds {
    int CannotOverflow = 0;
    int CanOverflow = 0;
};

} // namespace

// The audience picks the limits: paper shows 5 rounds and 16 first-round matches a page, the
// screen 10 and 256.
BracketLayout::BracketLayout(ColumnPrinter& page, const SheetView& view, bool includeClubs, SheetAudience audience)
    : page_(page), view_(view), includeClubs_(includeClubs), audience_(audience),
      maxColumn_(audience == SheetAudience::Public ? Paper_Max_Column : Glass_Max_Column),
      matchesPerPage_(audience == SheetAudience::Public ? Paper_Matches_Per_Page : Glass_Matches_Per_Page) {
    Set_Column_Gap(page_, audience_ == SheetAudience::Public ? page_.Inches_To_Pixels(GapInches)
                                                              : page_.ScaledPixels(GlassGapPixels));
    // FirstRound is read only when there is a bracket; without one the page starts at the final.
    Page.FirstR = view_.HasBracket ? view_.FirstRound.value() : FinalRound;
    // At most maxColumn_ rounds, and never past the final.
    Page.LastR = std::min(Page.FirstR + maxColumn_ - 1, FinalRound);
}

// Every page but the last of several starts at the first round; that last page starts at the round
// in column maxColumn_, so with 5 columns and first round r, earlier pages show r to r+4 and the
// last page starts again at r+4.
void BracketLayout::Determine_Rounds_For_Page(int current, int pages) {
    Page.Current = current;
    const int first = view_.FirstRound.value();
    // A single page is also the last page, and it starts at the first round.
    Page.FirstR = pages > 1 && current == pages ? first + maxColumn_ - 1 : first;
    Page.LastR = std::min(Page.FirstR + maxColumn_ - 1, FinalRound);
}

// f is the match count of the page's first round, k the matches per page and d the halving per
// column. For page 2 with f = 64 and k = 16: column 1 gives Last 32 and First 17, and column 3 (d
// = 4) gives 8 and 5. On the last page f replaces k, so First is always 1.
BracketLayout::MatchRange BracketLayout::Matches_For_Column(int column, bool lastPage) const {
    const int f = Last_Match(Page.FirstR), k = matchesPerPage_, d = 1 << (column - 1);
    MatchRange range;
    range.Last = std::min(k * Page.Current, f) / d;
    range.First = range.Last - (lastPage ? f : k) / d + 1;
    return range;
}

// A page ending before its last column gets one more column for the last round's results; a page
// already at maxColumn_ has no room for it.
int BracketLayout::LastColumn() const {
    const int last = Round_To_Column(Page.LastR);
    return last < maxColumn_ ? last + 1 : last;
}

int BracketLayout::SlotLine(int match, int slot, int column) const {
    const int d = 1 << (column - 1);
    const int b = Cycle(match, std::max(1, matchesPerPage_ / d));
    return (2 * (2 * b + slot - 3) + 1) * d + 1;
}

// A result goes on the line its winner takes in the next column: match m feeds match (m+1)/2
// there, odd m to slot 1 and even m to slot 2, so match 3 goes to slot 1 of match 2.
BracketLayout::ResultPlace BracketLayout::Result_Place(int match, int column) const {
    if (column < maxColumn_)
        return {column + 1, SlotLine((match + 1) / 2, match % 2 == 1 ? 1 : 2, column + 1)};
    // The last column has no next one, so its result is written from column maxColumn_ - 1, on the
    // line midway between the match's two slot lines.
    return {maxColumn_ - 1, (SlotLine(match, 1, column) + SlotLine(match, 2, column)) / 2};
}

// A linear search; null when the sheet view has no such round, and callers then skip it.
const RoundView* BracketLayout::Round(int round) const {
    for (const RoundView& view : view_.Rounds)
        if (view.Number.value() == round)
            return &view;
    return nullptr;
}

// Match numbers are 1-based and stop early when the round view holds fewer matches than the range.
template <class Each> void BracketLayout::For_Each_Match(bool lastPage, Each each) const {
    for (int round = Page.FirstR; round <= Page.LastR; ++round) {
        const RoundView* view = Round(round);
        if (!view)
            continue;
        const int column = Round_To_Column(round);
        const MatchRange range = Matches_For_Column(column, lastPage);
        for (int m = range.First; m <= range.Last && m <= int(view->Matches.size()); ++m)
            each(view->Matches[std::size_t(m - 1)], m, column, round == FinalRound);
    }
}

// Clubs are shown only in the first column, and only when asked for.
QString BracketLayout::Slot_Name(const SlotView& slot, int column) const {
    return includeClubs_ && column == 1 ? slot.Printed_Name_With_Clubs : slot.PrintedName;
}

QString BracketLayout::Playing(const MatchView& match) const {
    return audience_ == SheetAudience::Public ? match.PublicPlaying : match.StaffPlaying;
}

// needs is indexed by column from 1, and both helpers ignore columns beyond LastColumn(), such as
// the results of the page's last column.
Elim_Col_Width_Info_Array BracketLayout::Widths(bool lastPage) const {
    const int columns = LastColumn();
    std::vector<ColumnNeeds> needs(std::size_t(columns + 1));
    const auto cannot = [&](int column, int width) {
        if (column <= columns)
            needs[std::size_t(column)].CannotOverflow = std::max(needs[std::size_t(column)].CannotOverflow, width);
    };
    const auto can = [&](int column, int width) {
        if (column <= columns)
            needs[std::size_t(column)].CanOverflow = std::max(needs[std::size_t(column)].CanOverflow, width);
    };
    const int blank = page_.TextWidth(QStringLiteral(" "));
    int widestID = 0, lastFirstRound = 0;
    For_Each_Match(lastPage, [&](const BracketMatchView& match, int m, int column, bool final) {
        const int first = page_.TextWidth(Slot_Name(match.Slots[0], column));
        if (column == 1 && match.Match.LoserAdvanced)
            cannot(column, first);
        else
            can(column, first);
        // In column 1 the second slot's line also holds a blank and the match number.
        int second = page_.TextWidth(Slot_Name(match.Slots[1], column));
        if (column == 1) {
            second += blank + page_.TextWidth(QString::number(m));
            // widestID is the widest ID word of every first-column slot, and lastFirstRound the
            // highest first-column match number; both are needed for the ID room added after the
            // loop.
            for (const SlotView& slot : match.Slots)
                page_.UpdateMaxWidth(slot.IDWord, FontStyle::Normal, widestID);
            lastFirstRound = m;
        }
        cannot(column, second);
        // The result's texts.
        if (column >= maxColumn_ && !final)
            return;
        const MatchView& result = match.Match;
        int onLine = 0;
        // onLine is the widest of the texts written on the result line itself; the advancer
        // appears only for the final.
        for (const QString& text : {Playing(result), result.LongHandicap, final ? result.PrintedAdvancer : QString()})
            page_.UpdateMaxWidth(text, FontStyle::Normal, onLine);
        const int score = page_.TextWidth(result.TypesetScore);
        const int note = page_.TextWidth(result.LoserAdvancedWord, FontStyle::Italic);
        if (column < maxColumn_) {
            // A result on a slot-1 line may run on; its score below may not.
            if (m % 2 == 1) {
                can(column + 1, std::max(onLine, note));
                cannot(column + 1, score);
            } else {
                cannot(column + 1, std::max(onLine, note));
                can(column + 1, score);
            }
        } else {
            // The result spans columns maxColumn_ - 1 and maxColumn_ with the gap between them, so
            // each needs half the widest text less that gap, rounded up: widest 100 and gap 10
            // give (100 - 10 + 1) / 2 = 45.
            const int half = (std::max({onLine, score, note}) - page_.IntercolumnWidth + 1) / 2;
            cannot(maxColumn_ - 1, half);
            cannot(maxColumn_, half);
        }
    });
    // Column 1 must hold the ID position, the widest ID, a blank and the widest match number,
    // which is the last one measured.
    if (lastFirstRound > 0)
        cannot(1, ID_X(page_, view_) + widestID + blank + page_.TextWidth(QString::number(lastFirstRound)));
    Elim_Col_Width_Info_Array widths(1, columns);
    for (int c = 1; c <= columns; ++c) {
        widths.Item(c).CannotOverflow = needs[std::size_t(c)].CannotOverflow;
        widths.Item(c).CanOverflow = needs[std::size_t(c)].CanOverflow;
    }
    return widths;
}

// Copied into BracketWidths only to reach its protected Try_To_Increase_Value.
void BracketLayout::Fit_Paper_Columns(bool lastPage) {
    const Elim_Col_Width_Info_Array needed = Widths(lastPage);
    BracketWidths widths(needed.Count());
    for (int c = 1; c <= needed.Count(); ++c)
        widths.Item(c) = needed.Item(c);
    widths.Set_Up_Minimal_Columns();
    int remaining = widths.Remaining_Width(page_);
    // With width to spare: columns first grow to keep their texts from overflowing, then the side
    // margins are set, and only then is BodyWidth read for the share, so the order of these steps
    // matters.
    if (remaining > 0) {
        widths.Try_To_Grow_Columns_To_Avoid_Overflow(remaining);
        page_.Set_Constrained_Side_Margins(remaining, 0.5);
        // The share is computed from maxColumn_ rather than the page's own column count, so a page
        // with fewer columns gets columns no wider than a full page's.
        const int share = std::max(0, page_.BodyWidth() - widths.Total_Padding(page_)) / maxColumn_;
        for (int c = 1; c <= widths.Count(); ++c)
            BracketWidths::Try_To_Increase_Value(widths.Item(c).Value, share, remaining);
    } else {
        // Without spare width the margins go to the printable edges, the columns shrink to fit,
        // and any width freed goes to avoiding overlap.
        page_.LeftMarginX = 0;
        page_.RightMarginX = page_.Printable_Width();
        widths.ShrinkColumns(widths.Usable_Width(page_));
        remaining = widths.Remaining_Width(page_);
        widths.Try_To_Grow_Columns_To_Avoid_Overlap(remaining);
    }
    widths.Set_Up_Printer_Columns(page_);
}

// Screen columns each ask for Glass_Column_Chars average characters, and the right margin is set
// far away, so the width of a page never limits them.
void BracketLayout::Fit_Glass_Columns() {
    const Elim_Col_Width_Info_Array needed = Widths(true);
    Glass_Elim_Col_Width_Info_Array widths(needed.Count());
    for (int c = 1; c <= needed.Count(); ++c) {
        widths.Glass_Item(c).CannotOverflow = needed.Item(c).CannotOverflow;
        widths.Glass_Item(c).CanOverflow = needed.Item(c).CanOverflow;
        widths.Glass_Item(c).Desired = Glass_Column_Chars * page_.AverageCharWidth();
    }
    widths.Set_Values();
    page_.LeftMarginX = 0;
    page_.RightMarginX = INT_MAX / 4;
    widths.Set_Up_Printer_Columns(page_);
}

// The rule sits below the line's bottom by half the smaller of the leading less one and the rule's
// thickness, so it never moves more than half that leading below the line.
int BracketLayout::Underline_Y(int line) const {
    const int leading = std::max(0, page_.External_Leading() - 1);
    return page_.BottomY(line) + std::min(leading, page_.Points_To_Pixels(RulePoints) + page_.PenWidth()) / 2;
}

// The slot-2 line of the first column's last match, plus one for the seed and ID line written
// below it.
int BracketLayout::Bottom_Line() const { return SlotLine(Last_Match(Page.FirstR), 2, 1) + 1; }

// The middle of the gap after the column; column 1's left edge serves as the gutter before it.
int BracketLayout::Gutter_After(int column) const {
    const ColumnInfo& c = page_.Col(column);
    return c.Start + c.Width + page_.IntercolumnWidth / 2;
}

int BracketLayout::Gutter_Before(int column) const {
    return column == 1 ? page_.Col(1).Start : Gutter_After(column - 1);
}

// In column 1 each slot's seed, rating and ID go on the line below its name.
void BracketLayout::Print_Match(const BracketMatchView& match, int number, int column, bool final) {
    const ColumnInfo& c = page_.Col(column);
    const int line1 = SlotLine(number, 1, column), line2 = SlotLine(number, 2, column);
    page_.Write_On_Line_At(line1, c.Start, TextAlignment::AlignedLeft, Slot_Name(match.Slots[0], column));
    page_.Write_In_Col(line2, column, Slot_Name(match.Slots[1], column));
    if (column == 1) {
        Write_Seed_Rating_And_ID(page_, line1 + 1, 1, match.Slots[0], view_);
        Write_Seed_Rating_And_ID(page_, line2 + 1, 1, match.Slots[1], view_);
    }
    const ResultPlace result = Result_Place(number, column);
    // The match number is written flush right at the column's edge, half an ascent below its
    // result line's rule, except for the final in the last column.
    if (!(final && column == maxColumn_))
        page_.TextOut(c.Start + c.Width, Underline_Y(result.Line) + page_.TypographicAscent() / 2,
                      TextAlignment::AlignedRight, QString::number(number));
    if (column >= maxColumn_ && !final)
        return;
    const MatchView& m = match.Match;
    const int x = page_.Col(result.Column).Start;
    // Playing and Ready write on the result line itself; a finished match puts its score on the
    // line below, the final's advancer on the line and a loser-advanced note in italics on the
    // line above. Other statuses write nothing.
    switch (m.Status) {
    case MatchStatus::Playing:
        page_.Write_On_Line_At(result.Line, x, TextAlignment::AlignedLeft, Playing(m));
        break;
    case MatchStatus::Finished:
        page_.Write_On_Line_At(result.Line + 1, x, TextAlignment::AlignedLeft, m.TypesetScore);
        if (final)
            page_.Write_On_Line_At(result.Line, x, TextAlignment::AlignedLeft, m.PrintedAdvancer);
        if (m.LoserAdvanced)
            Write_Clipped(page_, result.Line - 1, x, INT_MAX / 4, m.LoserAdvancedWord, FontStyle::Italic);
        break;
    case MatchStatus::Ready:
        page_.Write_On_Line_At(result.Line, x, TextAlignment::AlignedLeft, m.LongHandicap);
        break;
    default:
        break;
    }
}

// Each slot line is ruled from gutter to gutter, and a vertical at the right gutter joins the two
// rules into the bracket's fork.
void BracketLayout::Rule_Match(int number, int column, bool final) {
    const int right = Gutter_After(column);
    const int y1 = Underline_Y(SlotLine(number, 1, column)), y2 = Underline_Y(SlotLine(number, 2, column));
    for (const int y : {y1, y2}) {
        page_.MoveTo(Gutter_Before(column), y);
        page_.Line_To_X(right);
    }
    page_.MoveTo(right, y1);
    page_.Line_To_Y(y2);
    if (!final)
        return;
    const ResultPlace result = Result_Place(number, column);
    // In the last column the result was placed in the column before it, so the champion's rule
    // runs one column further to reach the gap after the last column.
    const int last = column == maxColumn_ ? result.Column + 1 : result.Column;
    page_.MoveTo(Gutter_Before(result.Column), Underline_Y(result.Line));
    page_.Line_To_X(Gutter_After(last));
}

void BracketLayout::PrintBracket(bool lastPage) {
    for (int round = Page.FirstR; round <= Page.LastR; ++round)
        if (Round(round))
            page_.Write_Flush_Right_In_Col(1, Round_To_Column(round), QString::number(round));
    For_Each_Match(lastPage, [this](const BracketMatchView& match, int m, int column, bool final) {
        Print_Match(match, m, column, final);
    });
    page_.Set_Pen_Width(RuleBufferPoints, RulePoints);
    For_Each_Match(lastPage, [this](const BracketMatchView&, int m, int column, bool final) {
        Rule_Match(m, column, final);
    });
}

// ---------------------------------------------------------------------------
// Paper

bool Print_Elimination_Pages(ColumnPrinter& page, const SheetView& view, EventStages stages,
                             const PageCounts& counts, const SheetPageText& text, const AbortCheck& aborted) {
    // Bracket pages are numbered after the event's group pages, out of the sheet's total page
    // count.
    BracketLayout layout(page, view, text.IncludeClubs, SheetAudience::Public);
    DrawSheetPage sheet(page, true);
    for (int p = 1; p <= counts.Elimination; ++p) {
        if (aborted())
            return false;
        if (p > 1)
            page.NewPage();
        const bool lastPage = p == counts.Elimination;
        // The rounds are set before the columns are fitted, because Widths reads Page.
        layout.Determine_Rounds_For_Page(p, counts.Elimination);
        sheet.Start_Page(p + counts.RoundRobin.Total(), counts.Total(), stages, text, view, false);
        layout.Fit_Paper_Columns(lastPage);
        sheet.Move_Top_Margin(1);
        layout.PrintBracket(lastPage);
        sheet.PrintAdvertisement(SheetLines, text.WebAddress);
    }
    return true;
}

// ---------------------------------------------------------------------------
// On screen

Glass_Elimination_Sheet_Printer::Glass_Elimination_Sheet_Printer(ColumnPrinter& page, const SheetView& view,
                                                                 bool includeClubs, int margin)
    : page_(page), layout_(page, view, includeClubs, SheetAudience::Staff), margin_(margin) {
    // The font is set before measuring, because the columns are fitted here from text widths.
    page_.SetFontSize(9);
    // Without a bracket size_ stays empty, and DisplayBracket then draws nothing.
    if (!view.HasBracket || view.Rounds.empty())
        return;
    // One page from the first round to the final.
    layout_.Page = PageInfo{1, view.FirstRound.value(), FinalRound};
    layout_.Fit_Glass_Columns();
    // Kept so DisplayBracket can put these columns back on the page before drawing.
    columns_ = page_.Column;
    // The picture's size: the last column's right edge plus the final padding, by the bottom of
    // the bracket's lowest line.
    const int width = columns_.back().Start + columns_.back().Width + page_.Final_Column_Padding();
    size_ = QSize(width, page_.BottomY(layout_.Bottom_Line()));
}

void Glass_Elimination_Sheet_Printer::DisplayBracket(int top, const QRect& region) {
    if (size_.isEmpty())
        return;
    page_.Column = columns_;
    // Margins are shifted by the region's corner so that the bracket lands at picture coordinates:
    // with top 500 and region top 300, the top margin is 200.
    page_.TopMarginY = top - region.top();
    page_.BottomMarginY = page_.TopMarginY + size_.height();
    page_.LeftMarginX = margin_ - region.left();
    page_.RightMarginX = page_.LeftMarginX + size_.width();
    layout_.PrintBracket(true);
}
