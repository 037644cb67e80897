/*
 * Lays out round-robin groups as grids of numbered columns and draws them on paper or on screen.
 * GroupGrid measures each column's needs from the sheet view. It then fits the printer's columns
 * either to one group on paper or to all groups at once on screen. PrintGroup writes headers,
 * rules, cells and rows into whatever columns the printer then holds. The portrait job packs small
 * groups down pages by line count, and the landscape job gives each larger group its own page. The
 * screen printer fits its columns once, keeps a copy and reinstates it before each redraw.
 */
#include "tournament/printing/GroupPages.h"

#include "tournament/sheets/SheetWords.h"

#include <algorithm>
#include <climits>

namespace {

constexpr double SideMarginInches = 0.5;
constexpr double CellInches = 0.625;
constexpr double GapPoints = 4.48;
constexpr double RulePoints = 0.48;
constexpr int GlassGapPixels = 5;
constexpr int Player_Column_Chars = 30;

// The width arrays' growing, for the steps of fitting a group.
class GroupWidths : public Paper_RR_Col_Width_Info_Array {
public:
    using Paper_RR_Col_Width_Info_Array::Paper_RR_Col_Width_Info_Array;
    using Paper_RR_Col_Width_Info_Array::Try_To_Increase_Value;
    // Total of every column's current Value; the cramped paper path compares it with the usable
    // width to decide whether to cap the columns.
    int Sum() const {
        int sum = 0;
        for (int i = First(); i <= Last(); ++i)
            sum += Item(i).Value;
        return sum;
    }
};

// Sizing by the group size n covers every row number 1 .. n, since none of them has more digits
// than n.
int Number_Width(const ColumnPrinter& page, int number) { return page.TextWidth(QString::number(number)); }

int Wider_Line(const ColumnPrinter& page, const QStringList& lines) {
    int widest = 0;
    for (const QString& line : lines)
        page.UpdateMaxWidth(line, FontStyle::Normal, widest);
    return widest;
}

} // namespace

// Example: widths 50, 40, 40, 45 for splits 1–4 pass through {1,50}, {2,40} and {3,40}, because an
// equal width replaces the best. Split 4 then stops the walk, and {3,40} is returned. With last
// below 2, only split 1 is measured.
ScoreSplit Narrowest_Split(int last, const std::function<int(int split)>& wider) {
    ScoreSplit best{1, wider(1)};
    // The widths fall and then rise again: the search stops once they rise.
    for (int split = 2; split <= last; ++split) {
        const int width = wider(split);
        if (width > best.Width)
            break;
        best = {split, width};
    }
    return best;
}

// A score with no games needs no width. Otherwise splits 1 .. games − 1 are tried, always
// including split 1, so five games try splits 1–4.
ScoreSplit Narrowest_Score_Split(const ColumnPrinter& page, const MatchScore& score) {
    const int games = score.Games();
    if (games == 0)
        return {0, 0};
    return Narrowest_Split(std::max(1, games - 1),
                           [&](int split) { return Wider_Line(page, Score_Lines(score, split)); });
}

// Tries splits from all the games on the first line down to two, and keeps the first whose first
// line fits; if none fits, the split stays at 1. Example: five games where only three fit give
// split 3. If games 4–5 on the second line are then wider than the cell, the narrowest split is
// used instead, and its lines may still overflow.
int Winner_Score_Split(const ColumnPrinter& page, const MatchScore& score, int width) {
    const int games = score.Games();
    if (games <= 1)
        return games;
    int split = 1;
    for (int g = games; g >= 2; --g)
        if (page.TextWidth(Score_Lines(score, g).first()) <= width) {
            split = g;
            break;
        }
    if (page.TextWidth(Score_Lines(score, split).last()) > width)
        return Narrowest_Score_Split(page, score).Games;
    return split;
}

GroupGrid::GroupGrid(ColumnPrinter& page, const SheetView& view, bool includeClubs, SheetAudience audience)
    : page_(page), view_(view), includeClubs_(includeClubs), audience_(audience) {
    // Paper for the public gets a gap in points, and the staff screen a scaled pixel gap. The gap
    // holds for every group this grid fits.
    Set_Column_Gap(page_, audience_ == SheetAudience::Public ? page_.Points_To_Pixels(GapPoints)
                                                              : page_.ScaledPixels(GlassGapPixels));
}

QStringList GroupGrid::Member_Lines(const SlotView& slot) const {
    return includeClubs_ ? slot.Member_Lines_With_Clubs : slot.MemberLines;
}

QString GroupGrid::Playing(const MatchView& match) const {
    return audience_ == SheetAudience::Public ? match.PublicPlaying : match.StaffPlaying;
}

// Builds n + 4 columns: row numbers, players, one cell column per slot, W–L and Place. A cell
// column needs the widest mark, detail, playing word and narrowest winner-score split over every
// row in it. The diagonal, where a slot meets itself, is skipped.
Paper_RR_Col_Width_Info_Array GroupGrid::Needed_Widths(const GroupView& group) const {
    const int n = group.Size();
    Paper_RR_Col_Width_Info_Array widths(n + 4);
    widths.Item(1).Needed = Number_Width(page_, n);
    int& players = widths.Item(2).Needed;
    int widestID = 0;
    for (const SlotView& slot : group.Slots) {
        const FontStyle style = slot.Advanced ? FontStyle::Bold : FontStyle::Normal;
        for (const QString& line : Member_Lines(slot))
            page_.UpdateMaxWidth(line, style, players);
        page_.UpdateMaxWidth(slot.IDWord, FontStyle::Normal, widestID);
    }
    // The ID is written at ID_X inside the player column, so any ID word stretches the column to
    // that offset plus the widest ID.
    if (widestID > 0)
        players = std::max(players, ID_X(page_, view_) + widestID);
    for (int c = 1; c <= n; ++c) {
        RR_Col_Width_Info& column = widths.Item(CellColumn(c));
        column.Header = Number_Width(page_, c);
        for (int r = 1; r <= n; ++r) {
            if (r == c)
                continue;
            const GroupCell& cell = group.Cell(r, c);
            page_.UpdateMaxWidth(cell.Mark, FontStyle::Normal, column.Needed);
            page_.UpdateMaxWidth(cell.Detail, FontStyle::Normal, column.Needed);
            // A negative Match marks a cell without a match, which shows only its mark and detail.
            if (cell.Match < 0)
                continue;
            const MatchView& match = group.Matches[std::size_t(cell.Match)];
            if (cell.Playing)
                page_.UpdateMaxWidth(Playing(match), FontStyle::Normal, column.Needed);
            if (cell.Winner_Score)
                column.Needed = std::max(column.Needed, Narrowest_Score_Split(page_, match.Score).Width);
        }
    }
    RR_Col_Width_Info& wonLost = widths.Item(Won_Lost_Column(n));
    for (const SlotView& slot : group.Slots)
        page_.UpdateMaxWidth(slot.WonLostWord, FontStyle::Normal, wonLost.Needed);
    wonLost.Header = page_.TextWidth(Won_Lost_Heading());
    widths.Item(PlaceColumn(n)).Needed = Number_Width(page_, n);
    widths.Item(PlaceColumn(n)).Header = page_.TextWidth(Place_Heading());
    return widths;
}

// The static_cast copies only the RR_Col_Width_Info part of each needed item into the GroupWidths
// copy, which adds Sum and the growth helper.
void GroupGrid::Fit_Paper_Columns(const GroupView& group) {
    const int n = group.Size();
    const Paper_RR_Col_Width_Info_Array needed = Needed_Widths(group);
    GroupWidths widths(n + 4);
    for (int i = 1; i <= n + 4; ++i)
        static_cast<RR_Col_Width_Info&>(widths.Item(i)) = needed.Item(i);
    widths.Set_Up_Minimal_Columns();
    int remaining = widths.Remaining_Width(page_);
    // With room to spare, growth draws on one leftover in a fixed order: headers, side margins,
    // row numbers (two digits plus an en), each cell column, then players. Later columns get only
    // what is left.
    if (remaining > 0) {
        widths.Try_To_Grow_Columns_So_Headers_Fit(remaining);
        page_.Set_Constrained_Side_Margins(remaining, SideMarginInches);
        GroupWidths::Try_To_Increase_Value(widths.Item(1).Value,
                                           page_.TextWidth(QStringLiteral("12")) + page_.EnWidth(), remaining);
        const int roomy = std::max(page_.Inches_To_Pixels(CellInches), page_.TextWidth(Public_Playing_Word(true)));
        // Cells share the leftover evenly, capped at the roomy width and never below 1. For
        // example, n = 4 with 800 left and roomy 60 gives 60 each; with 100 left it gives 25 each.
        const int cellTarget = std::max(1, std::min(roomy, remaining / n));
        for (int c = 1; c <= n; ++c)
            GroupWidths::Try_To_Increase_Value(widths.Item(CellColumn(c)).Value, cellTarget, remaining);
        GroupWidths::Try_To_Increase_Value(widths.Item(2).Value, Player_Column_Chars * page_.AverageCharWidth(),
                                           remaining);
    } else {
        // With no room, the margins drop to zero and the player column falls to one em before
        // anything else is cut.
        page_.LeftMarginX = 0;
        page_.RightMarginX = page_.Printable_Width();
        widths.Item(2).Value = page_.EmWidth();
        const int usable = widths.Usable_Width(page_);
        // If the columns are still too wide, every column is capped at an equal share. Usable 700
        // with n = 3 caps all 7 columns at 100; a negative usable width caps them at 0.
        if (widths.Sum() > usable)
            for (int i = 1; i <= n + 4; ++i)
                widths.Item(i).Value = std::min(widths.Item(i).Value, std::max(0, usable) / (n + 4));
        remaining = widths.Remaining_Width(page_);
        // Whatever is then left goes back toward each column's needed width: cells first, then
        // Place, players, W–L, and row numbers last.
        std::vector<int> order;
        for (int c = 1; c <= n; ++c)
            order.push_back(CellColumn(c));
        order.insert(order.end(), {PlaceColumn(n), 2, Won_Lost_Column(n), 1});
        for (int column : order)
            GroupWidths::Try_To_Increase_Value(widths.Item(column).Value, widths.Item(column).Needed, remaining);
    }
    widths.Set_Up_Printer_Columns(page_);
}

// Sized for the largest group. Each column index takes the largest need and header among the
// groups that have that column, so one set of columns serves every group drawn.
void GroupGrid::Fit_Glass_Columns(const std::vector<const GroupView*>& groups) {
    int largest = 0;
    for (const GroupView* group : groups)
        largest = std::max(largest, group->Size());
    Glass_RR_Col_Width_Info_Array widths(largest + 4);
    for (const GroupView* group : groups) {
        const Paper_RR_Col_Width_Info_Array needed = Needed_Widths(*group);
        for (int i = 1; i <= needed.Last(); ++i) {
            Glass_RR_Col_Width_Info& column = widths.Glass_Item(i);
            column.Needed = std::max(column.Needed, needed.Item(i).Needed);
            column.Header = std::max(column.Header, needed.Item(i).Header);
        }
    }
    if (largest > 0) {
        widths.Glass_Item(1).Desired = Number_Width(page_, largest);
        widths.Glass_Item(2).Desired = Player_Column_Chars * page_.AverageCharWidth();
        for (int c = 1; c <= largest; ++c)
            widths.Glass_Item(CellColumn(c)).Desired = page_.TextWidth(Staff_Playing_Word(true));
    }
    widths.Set_Values();
    // The screen is as wide as the columns want.
    page_.LeftMarginX = 0;
    // Far beyond any column total, so the right margin never limits the columns.
    page_.RightMarginX = INT_MAX / 4;
    widths.Set_Up_Printer_Columns(page_);
}

void GroupGrid::Write_Cell(const GroupView& group, int row, int col) {
    const GroupCell& cell = group.Cell(row, col);
    // Row r's cell uses the row's three lines: the mark on the first, then a playing word, the
    // detail, or the winner's score over the second and third.
    const int column = CellColumn(col), offset = Slot_Line_Offset(row);
    page_.Write_Centered_In_Col(offset + 1, column, cell.Mark);
    if (cell.Match < 0)
        return;
    const MatchView& match = group.Matches[std::size_t(cell.Match)];
    if (cell.Playing) {
        page_.Write_Centered_In_Col(offset + 2, column, Playing(match));
    } else if (cell.Winner_Score) {
        // The split is chosen for the width actually fitted, not for the needed width measured
        // earlier.
        const QStringList lines =
            Score_Lines(match.Score, Winner_Score_Split(page_, match.Score, page_.Col(column).Width));
        page_.Write_Centered_In_Col(offset + 2, column, lines.first());
        page_.Write_Centered_In_Col(offset + 3, column, lines.last());
    } else {
        page_.Write_Centered_In_Col(offset + 2, column, cell.Detail);
    }
}

int GroupGrid::Gutter_After(int column) const {
    const ColumnInfo& c = page_.Col(column);
    return c.Start + c.Width + page_.IntercolumnWidth / 2;
}

// Lies below the line's bottom by half the external leading less one pixel, and never above that
// bottom.
int GroupGrid::Rule_Y(int line) const { return page_.BottomY(line) + std::max(0, page_.External_Leading() - 1) / 2; }

void GroupGrid::Write_Rules(int slots) {
    // A buffer of one pixel.
    page_.Set_Pen_Width(72.0 / page_.PixelsPerInch(), RulePoints);
    const int pen = page_.PenWidth();
    const int top = Rule_Y(2), bottom = Rule_Y(Slot_Bottom_Line(slots));
    const int left = Gutter_After(1), right = Gutter_After(PlaceColumn(slots));
    // Fills each diagonal cell, inset from its rules by half the pen width plus one more pixel at
    // left and top, so the fill never covers a rule.
    for (int r = 1; r <= slots; ++r)
        page_.FillRectangle(Gutter_After(CellColumn(r) - 1) + pen / 2 + 1, Rule_Y(Slot_Line_Offset(r)) + pen / 2 + 1,
                            Rule_Y(Slot_Bottom_Line(r)) - pen / 2, Gutter_After(CellColumn(r)) - pen / 2);
    for (int line : [&] {
             std::vector<int> lines{2};
             for (int r = 1; r <= slots; ++r)
                 lines.push_back(Slot_Bottom_Line(r));
             return lines;
         }()) {
        page_.MoveTo(left, Rule_Y(line));
        page_.Line_To_X(right);
    }
    for (int column = 1; column <= PlaceColumn(slots); ++column) {
        page_.MoveTo(Gutter_After(column), top);
        page_.Line_To_Y(bottom);
    }
}

void GroupGrid::PrintGroup(const GroupView& group) {
    const int n = group.Size();
    if (n == 0)
        return;
    page_.Write_On_Line(2, group.Name);
    for (int c = 1; c <= n; ++c) {
        page_.Write_Centered_In_Col(2, CellColumn(c), QString::number(c));
        page_.Write_In_Col(Side_Header_Line(c), 1, QString::number(c));
    }
    page_.Write_Centered_In_Col(2, Won_Lost_Column(n), Won_Lost_Heading());
    page_.Write_Centered_In_Col(2, PlaceColumn(n), Place_Heading());
    Write_Rules(n);
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c)
            if (c != r)
                Write_Cell(group, r, c);
        const SlotView& slot = group.Slots[std::size_t(r - 1)];
        const int offset = Slot_Line_Offset(r);
        const FontStyle style = slot.Advanced ? FontStyle::Bold : FontStyle::Normal;
        const QStringList members = Member_Lines(slot);
        for (int k = 0; k < members.size(); ++k)
            page_.Write_In_Col(offset + 1 + k, 2, members[k], style);
        // The seed, rating and ID line is the row's second line for singles and its third for
        // doubles.
        Write_Seed_Rating_And_ID(page_, Seed_Rating_ID_Line(r, view_.Doubles), 2, slot, view_);
        page_.Write_Centered_In_Col(offset + 1, Won_Lost_Column(n), slot.WonLostWord);
        page_.Write_Centered_In_Col(offset + 1, PlaceColumn(n), slot.PlaceWord);
    }
}

// ---------------------------------------------------------------------------
// Paper jobs

bool Print_Portrait_Round_Robin_Pages(ColumnPrinter& page, const SheetView& view, EventStages stages,
                                      const PageCounts& counts, const SheetPageText& text, const AbortCheck& aborted) {
    GroupGrid grid(page, view, text.IncludeClubs, SheetAudience::Public);
    DrawSheetPage sheet(page, true);
    // Pages count from 1 here; the landscape job continues numbering after the portrait count.
    int pageNumber = 1, used = 0;
    sheet.Start_Page(pageNumber, counts.Total(), stages, text, view, true);
    for (const GroupView* group : Printed_Groups(view, stages)) {
        // Larger groups belong to the landscape job and are passed over before the abort check.
        if (group->Size() > Most_Portrait_Slots)
            continue;
        if (aborted())
            return false;
        const int lines = GroupLines(group->Size());
        if (used + lines > Most_Group_Lines) {
            sheet.PrintAdvertisement(std::min(used + 1, Most_Group_Lines) + 4, text.WebAddress);
            page.NewPage();
            used = 0;
            sheet.Start_Page(++pageNumber, counts.Total(), stages, text, view, true);
        }
        // The group's empty first line is the page's line used + 3.
        sheet.Move_Top_Margin(used + 2);
        used += lines;
        grid.Fit_Paper_Columns(*group);
        grid.PrintGroup(*group);
    }
    sheet.PrintAdvertisement(std::min(used + 1, Most_Group_Lines) + 4, text.WebAddress);
    return true;
}

bool Print_Landscape_Round_Robin_Pages(ColumnPrinter& page, const SheetView& view, EventStages stages,
                                       const PageCounts& counts, const SheetPageText& text,
                                       const AbortCheck& aborted) {
    // Keeps only groups above the portrait limit. The largest of them sets every page's body
    // height: its lines plus five, which also holds the advertisement.
    std::vector<const GroupView*> groups;
    int largest = 0;
    for (const GroupView* group : Printed_Groups(view, stages))
        if (group->Size() > Most_Portrait_Slots) {
            groups.push_back(group);
            largest = std::max(largest, group->Size());
        }
    GroupGrid grid(page, view, text.IncludeClubs, SheetAudience::Public);
    DrawSheetPage sheet(page, false, GroupLines(largest) + 5);
    int pageNumber = counts.RoundRobin.Portrait;
    for (const GroupView* group : groups) {
        if (aborted())
            return false;
        // The first group uses the page already begun; each later group starts a new page.
        if (group != groups.front())
            page.NewPage();
        sheet.Start_Page(++pageNumber, counts.Total(), stages, text, view, true);
        sheet.Move_Top_Margin(2);
        grid.Fit_Paper_Columns(*group);
        grid.PrintGroup(*group);
        sheet.PrintAdvertisement(GroupLines(group->Size()) + 5, text.WebAddress);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The groups on screen

Glass_Round_Robin_Sheet_Printer::Glass_Round_Robin_Sheet_Printer(ColumnPrinter& page, const SheetView& view,
                                                                 bool includeClubs, int margin)
    : page_(page), view_(view), includeClubs_(includeClubs), margin_(margin),
      groups_(Printed_Groups(view, EventStages{EventStage::PreliminaryStage, EventStage::FinalStage})) {
    // Columns are measured at 9 points with the staff words. The fitted columns are copied so that
    // DisplayGroups can reinstate them on the page.
    page_.SetFontSize(9);
    GroupGrid grid(page_, view_, includeClubs_, SheetAudience::Staff);
    grid.Fit_Glass_Columns(groups_);
    columns_ = page_.Column;
    int width = 0, lines = 0;
    if (!columns_.empty())
        width = columns_.back().Start + columns_.back().Width + page_.Final_Column_Padding();
    for (const GroupView* group : groups_)
        lines += GroupLines(group->Size());
    const int height = lines > 0 ? (lines - 1) * page_.LineHeight() + page_.External_Leading() : 0;
    size_ = QSize(width, height);
}

// Each group's band is its line count times the line height, and bands follow one after another.
// top advances whether or not a group is drawn, and only a band that overlaps the region is drawn,
// with margins shifted by the region's top-left corner. Example: margin 10 and line height 20 put
// a 12-line group at −10 to 230, so a region starting at 300 skips it.
void Glass_Round_Robin_Sheet_Printer::DisplayGroups(const QRect& region) {
    GroupGrid grid(page_, view_, includeClubs_, SheetAudience::Staff);
    page_.Column = columns_;
    const int width = size_.width();
    // The first group's empty line 1 lies above the margin.
    int top = margin_ - page_.LineHeight();
    for (const GroupView* group : groups_) {
        const int height = GroupLines(group->Size()) * page_.LineHeight();
        if (top + height > region.top() && top <= region.bottom()) {
            page_.TopMarginY = top - region.top();
            page_.BottomMarginY = page_.TopMarginY + height;
            page_.LeftMarginX = margin_ - region.left();
            page_.RightMarginX = page_.LeftMarginX + width;
            grid.PrintGroup(*group);
        }
        top += height;
    }
}
