/*
 * Works out which stages and groups of an event are printed, how many pages they take, and how
 * each draw sheet page is set up before group or bracket pages write on it. Printed_Stages feeds
 * Printed_Groups, and both feed CountPages, whose counts feed Sheet_Job_Title. DrawSheetPage fixes
 * the font size and top margin once in its constructor and keeps that margin in
 * Original_Top_Margin_Y. Start_Page, PrintAdvertisement and Move_Top_Margin all measure from it,
 * so the constructor must run before any of them. The header and the seed, rating and ID columns
 * are placed by measuring text widths on the same ColumnPrinter.
 */
#include "tournament/printing/DrawSheetLayout.h"

#include "tournament/printing/PrintRun.h"
#include "tournament/sheets/SheetWords.h"

#include <algorithm>

namespace {

constexpr int SheetPoints = 9;
constexpr double SheetMarginInches = 0.5;
constexpr int Bracket_Matches_Per_Page = 16;

bool Is_Two_Stage(EventFormat format) { return format == EventFormat::RR_To_SE || format == EventFormat::RR_To_RR; }

QString Page_Word(int page, int pages) { return QStringLiteral("Page %1 of %2").arg(page).arg(pages); }

[[noreturn]] void Too_Small(const BetterPrinter& page) {
    throw Printer_Failure_Exception(
        QStringLiteral("%1 has a page too small for draw sheets.").arg(Printer_Subject(page)));
}

} // namespace

// A one-stage event ignores the stages asked for and always gets both, so its groups and its
// bracket are all printed.
EventStages Printed_Stages(const SheetView& view, EventStages stages) {
    if (!Is_Two_Stage(view.Format))
        return EventStages{EventStage::PreliminaryStage, EventStage::FinalStage};
    return stages;
}

// The pointers point into view.Groups, so they are only good while the view lives. A group counts
// as final or preliminary by its Final flag alone.
std::vector<const GroupView*> Printed_Groups(const SheetView& view, EventStages stages) {
    const EventStages printed = Printed_Stages(view, stages);
    std::vector<const GroupView*> groups;
    for (const GroupView& group : view.Groups)
        if (printed.contains(group.Final ? EventStage::FinalStage : EventStage::PreliminaryStage))
            groups.push_back(&group);
    return groups;
}

PageCounts CountPages(const SheetView& view, EventStages stages) {
    const EventStages printed = Printed_Stages(view, stages);
    PageCounts counts;
    if (printed.contains(EventStage::FinalStage) && view.HasBracket && !view.Rounds.empty()) {
        const int matches = int(view.Rounds.front().Matches.size());
        // Below 16 first-round matches the bracket takes one page. At 16 or more it takes the
        // whole number of 16s, so 24 matches give 1 page and 32 give 2.
        const int pages = matches >= Bracket_Matches_Per_Page ? matches / Bracket_Matches_Per_Page : 1;
        // More than one page of first-round matches: a last page carries the
        // later rounds.
        counts.Elimination = pages > 1 ? pages + 1 : pages;
    }
    // The lines used on the portrait page being filled; it is zero while no page is open.
    int lines = 0;
    for (const GroupView* group : Printed_Groups(view, stages)) {
        // Groups of six or more slots take a landscape page each and use no portrait lines.
        if (group->Size() > Most_Portrait_Slots) {
            ++counts.RoundRobin.Landscape;
            continue;
        }
        // Groups are packed in order and never split. For four groups of 5 slots (17 lines each),
        // the fourth would bring the page to 68 > 64, so it opens a second page.
        if (lines + GroupLines(group->Size()) > Most_Group_Lines) {
            ++counts.RoundRobin.Portrait;
            lines = 0;
        }
        lines += GroupLines(group->Size());
    }
    // A partly filled last page is counted here.
    if (lines != 0)
        ++counts.RoundRobin.Portrait;
    return counts;
}

void Set_Column_Gap(ColumnPrinter& page, int gap) {
    page.IntercolumnWidth = gap;
    // Half of a 0.48-point pen width plus the gap, rounded up. For a 2-pixel pen and a gap of 10:
    // (2 + 10 + 1) / 2 = 6.
    page.FinalColumnPadding = (page.Points_To_Pixels(0.48) + gap + 1) / 2;
}

QString Sheet_Job_Title(const SheetView& view, SheetJob job, const PageCounts& counts) {
    const QString id = QString::number(view.Event.value());
    switch (job) {
    case SheetJob::Portrait:
        // A job gets a suffix only when the printed stages also have pages of another job;
        // otherwise its title is just the event ID.
        return counts.RoundRobin.Landscape + counts.Elimination > 0 ? id + QStringLiteral("RR") : id;
    case SheetJob::Landscape:
        return counts.RoundRobin.Portrait + counts.Elimination > 0 ? id + QStringLiteral("RRL") : id;
    case SheetJob::Bracket:
        return view.Format == EventFormat::RR_To_SE ? id + QStringLiteral("SE") : id;
    }
    return id;
}

int Physical_Height_Of(const BetterPrinter& page) {
    // An IsGlass page has no unprintable border, so its printable height is its physical height
    // and its offset is zero.
    return page.IsGlass() ? page.Printable_Height() : page.PhysicalHeight();
}

int Physical_Offset_Y_Of(const BetterPrinter& page) { return page.IsGlass() ? 0 : page.Physical_Offset_Y(); }

DrawSheetPage::DrawSheetPage(ColumnPrinter& page, bool portrait, int linesBelow) : page_(page) {
    page_.SetFontSize(SheetPoints);
    if (portrait) {
        // The size drops one point at a time until 68 lines fit, never below 1 point. If even that
        // fails, the page is rejected.
        while (page_.GetFontSize() > 1 && page_.Lines_Per_Page() < SheetLines)
            page_.SetFontSize(page_.GetFontSize() - 1);
        if (page_.Lines_Per_Page() < SheetLines)
            Too_Small(page_);
        const int height = page_.Height_Of_Lines(SheetLines);
        const int physical = Physical_Height_Of(page_), offset = Physical_Offset_Y_Of(page_);
        // The unprintable strip below the printable area.
        const int bottomOffset = physical - page_.Printable_Height() - offset;
        // The smallest y, that is the highest start of the block, wins. For a physical height of
        // 3300, offset 50, printable height 3200, block height 3000 and half an inch of 150:
        // min(150, 150, 250) = 150, so TopMarginY = 100.
        const int position = std::min({page_.Inches_To_Pixels(SheetMarginInches), (physical - height) / 2,
                                       physical - height - bottomOffset});
        // TopMarginY is measured from the printable area, so the offset is subtracted. It is
        // clamped at zero when the block would start inside the unprintable border.
        page_.TopMarginY = std::max(0, position - offset);
        page_.BottomMarginY = page_.TopMarginY + height;
    } else {
        page_.Set_Top_And_Bottom_Margins(SheetMarginInches, SheetMarginInches);
        // Landscape keeps 9 points and only checks that linesBelow lines fit below the half-inch
        // top margin.
        if (page_.TopMarginY + page_.Height_Of_Lines(linesBelow) > page_.Printable_Height())
            Too_Small(page_);
    }
    Original_Top_Margin_Y = page_.TopMarginY;
}

// Always measured from the constructor's margin, so repeated calls do not add up.
void DrawSheetPage::Move_Top_Margin(int lines) { page_.TopMarginY = Original_Top_Margin_Y + lines * page_.LineHeight(); }

void DrawSheetPage::Start_Page(int page, int pages, EventStages stages, const SheetPageText& text,
                               const SheetView& view, bool groups) {
    // Resets any earlier Move_Top_Margin so that every page starts its lines at the same place.
    Move_Top_Margin(0);
    page_.Set_Side_Margins(SheetMarginInches, SheetMarginInches);
    page_.Line = 1;
    Write_Generic_Header(page, pages, stages, text, view);
    if (groups && view.TwoStage)
        page_.Write_Flush_Right_On_Line(2, Advancers_In_Bold_Word(), FontStyle::Bold);
}

void Write_Clipped(ColumnPrinter& page, int line, int x, int right, const QString& text, FontStyle style) {
    // A column of its own clips the text; the page's columns come back.
    const std::vector<ColumnInfo> columns = page.Column;
    const int width = std::max(0, right - x);
    page.Column = {ColumnInfo{x, width, width}};
    page.Write_In_Col(line, 1, text, style);
    page.Column = columns;
}

void DrawSheetPage::Write_Generic_Header(int page, int pages, EventStages stages, const SheetPageText& text,
                                         const SheetView& view) {
    const QString pageWord = Page_Word(page, pages);
    page_.Write_Flush_Right_On_Line(1, pageWord);
    const int en = page_.EnWidth();
    // Nothing before "Page x of y" runs into it.
    const int limit = std::max(0, page_.BodyWidth() - page_.TextWidth(pageWord) - en);

    const QString id = QString::number(view.Event.value());
    QString name = view.Name;
    if (!view.StartWord.isEmpty())
        name += QStringLiteral("  (%1)").arg(view.StartWord);
    name += Event_Stages_Suffix(Printed_Stages(view, stages), view.Format);
    Write_Clipped(page_, 1, 0, limit, id, FontStyle::Normal);
    // The name starts an en after the unclipped ID.
    const int nameX = page_.TextWidth(id) + en;
    Write_Clipped(page_, 1, nameX, limit, name, FontStyle::Bold);

    // Where the left-hand text ends, capped at the clip limit.
    const int leftHeader = std::min(limit, nameX + page_.TextWidth(name, FontStyle::Bold));
    const int centreWidth = page_.TextWidth(text.Tournament);
    const int half = page_.BodyWidth() / 2;
    // The tournament is centred on the body when its left half, plus an en, clears the left-hand
    // text. Otherwise it follows the left-hand text by an en. With a body of 2000 and a tournament
    // text 600 wide, it is centred at 700 only if leftHeader + en ≤ 700.
    const int centreX =
        centreWidth / 2 + leftHeader + en <= half ? half - centreWidth / 2 : leftHeader + en;
    Write_Clipped(page_, 1, centreX, limit, text.Tournament, FontStyle::Normal);
}

void DrawSheetPage::PrintAdvertisement(int line, const QString& webAddress) {
    Move_Top_Margin(0);
    page_.Set_Side_Margins(SheetMarginInches, SheetMarginInches);
    page_.Write_Large_Sans_Serif_Centered(line, webAddress);
}

int ID_X(const ColumnPrinter& page, const SheetView& view) {
    const int em = page.EmWidth();
    // Fixed widths are used, not this slot's own words, so every slot's ID lines up in the same
    // column.
    return page.TextWidth(view.Last_Seed_Word) + 2 * em + page.TextWidth(QStringLiteral("3500\u00b1999")) +
           page.EnWidth();
}

void Write_Seed_Rating_And_ID(ColumnPrinter& page, int line, int column, const SlotView& slot,
                              const SheetView& view) {
    // A slot that is not a player gets no seed, rating or ID.
    if (!slot.IsPlayer)
        return;
    const int start = page.Col(column).Start, em = page.EmWidth();
    const int seedWidth = page.TextWidth(view.Last_Seed_Word);
    page.Write_On_Line_At(line, start + em, TextAlignment::AlignedLeft, slot.SeedWord);
    page.Write_On_Line_At(line, start + seedWidth + 2 * em, TextAlignment::AlignedLeft, slot.RatingWord);
    page.Write_On_Line_At(line, start + ID_X(page, view), TextAlignment::AlignedLeft, slot.IDWord);
}
