/*
 * Checks how round-robin group sheets and brackets are paged, titled, laid out and filled, both on
 * paper and on screen. The tests build `SheetView` events with the `sheet_fixtures` helpers, draw
 * them onto a `RecordingDevice`, and then look up each drawn text by its words, its position or
 * its clip rectangle. `CountPages` runs first, and its `PageCounts` go with the stage set, the
 * header and footer text and an abort predicate into the portrait and landscape print functions.
 * Both print functions use the same counts, so their pages are numbered as one job.
 */
#include "tournament/printing/GroupPages.h"

#include "tournament/printing/tests/SheetFixtures.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace sheet_fixtures;

namespace {

// Stage sets passed to `CountPages` and the print functions: both stages, only the initial groups,
// or only the final stage.
const EventStages Both{EventStage::PreliminaryStage, EventStage::FinalStage};
const EventStages GroupsOnly{EventStage::PreliminaryStage};
const EventStages FinalOnly{EventStage::FinalStage};
// The header line and footer text drawn on every sheet page.
const SheetPageText Text{QStringLiteral("Spring Open, March 14-15, 2026"), QStringLiteral("www.example.org"), false};

// Abort predicate that never asks to stop. With it the print functions run to the end, and the
// tests expect them to return true.
bool Never() { return false; }

// Builds a pure single-elimination event with only its first round filled, holding the given
// number of matches. Per the cases below, that first-round size alone sets the bracket page count:
// 8 or 16 matches give 1 page, 32 give 3 and 128 give 9.
SheetView Bracket_Event(int firstRoundMatches) {
    SheetView view = Event(7, EventFormat::PureSE, {});
    view.HasBracket = true;
    view.Rounds.resize(1);
    view.Rounds[0].Matches.resize(std::size_t(firstRoundMatches));
    return view;
}

// A letter page at 300 pixels per inch, portrait or landscape.
class GroupPages : public ::testing::Test {
protected:
    RecordingDevice portrait{LetterWidth, LetterHeight, Dpi};
    // Width and height are swapped to make the landscape sheet.
    RecordingDevice landscape{LetterHeight, LetterWidth, Dpi};
    // Each printer draws on its own device, so a test can check the portrait and landscape texts
    // apart.
    PagedPrinter portraitPage{Dpi, portrait};
    PagedPrinter landscapePage{Dpi, landscape};

    // Returns the first drawn text whose words match exactly, or nullptr if none does. The pointer
    // points into `device.texts`.
    static const DrawnText* Find(const RecordingDevice& device, const QString& text) {
        for (const DrawnText& drawn : device.texts)
            if (drawn.text == text)
                return &drawn;
        return nullptr;
    }
    // Counts every drawn text whose words match exactly, on all pages of the device.
    static int Count(const RecordingDevice& device, const QString& text) {
        return int(std::count_if(device.texts.begin(), device.texts.end(),
                                 [&](const DrawnText& drawn) { return drawn.text == text; }));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Counting pages and naming jobs

TEST(SheetPageCounts, GroupsFillPortraitPagesAndLargeGroupsTakeLandscapePages) {
    struct Case {
        const char* what;
        SheetView view;
        EventStages stages;
        int portrait, landscape, elimination;
    };
    // Groups of 5 take 17 lines each, so four of them would make 68 lines and overrun the portrait
    // page; the fourth goes to a second page. Groups of 6 and the single group of 12 are counted
    // as landscape pages.
    const Case cases[] = {
        {"groups of 5, 5 and 6 and a final group of 4", Event(3, EventFormat::RR_To_RR, {5, 5, 6}, 4), Both, 1, 1, 0},
        {"only the initial groups", Event(3, EventFormat::RR_To_RR, {5, 5, 6}, 4), GroupsOnly, 1, 1, 0},
        {"only the final group", Event(3, EventFormat::RR_To_RR, {5, 5, 6}, 4), FinalOnly, 1, 0, 0},
        {"four groups of 5: the fourth would make 68 lines", Event(3, EventFormat::PureRR, {5, 5, 5, 5}), Both, 2, 0,
         0},
        {"six groups of 3 as five and one", Event(3, EventFormat::RR_To_SE, {3, 3, 3, 3, 3, 3}), GroupsOnly, 2, 0,
         0},
        {"a one-stage event is printed whole", Event(3, EventFormat::PureRR, {12}), FinalOnly, 0, 1, 0},
        {"a bracket of 8 first-round matches", Bracket_Event(8), Both, 0, 0, 1},
        {"a bracket of 16", Bracket_Event(16), Both, 0, 0, 1},
        {"a bracket of 32 and its later rounds", Bracket_Event(32), Both, 0, 0, 3},
        {"a bracket of 128", Bracket_Event(128), Both, 0, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts depend only on the view and the stages chosen.
        const PageCounts counts = CountPages(c.view, c.stages);
        EXPECT_EQ(counts.RoundRobin.Portrait, c.portrait);
        EXPECT_EQ(counts.RoundRobin.Landscape, c.landscape);
        EXPECT_EQ(counts.Elimination, c.elimination);
    }
}

// The title is the event's number, with "RR", "RRL" or "SE" added only when the stages printed
// also have another kind of page. For example, the mixed event with both stages has portrait and
// landscape pages, so it gets "3RR" and "3RRL". With only its final group, which is all portrait,
// it is plain "3".
TEST(SheetPageCounts, JobTitlesMarkTheJobOnlyWhenTheStagesPrintedHaveAnother) {
    const SheetView mixed = Event(3, EventFormat::RR_To_RR, {5, 5, 6}, 4);
    EXPECT_EQ(Sheet_Job_Title(mixed, SheetJob::Portrait, CountPages(mixed, Both)), QStringLiteral("3RR"));
    EXPECT_EQ(Sheet_Job_Title(mixed, SheetJob::Landscape, CountPages(mixed, Both)), QStringLiteral("3RRL"));
    // The final group alone has only a portrait page.
    EXPECT_EQ(Sheet_Job_Title(mixed, SheetJob::Portrait, CountPages(mixed, FinalOnly)), QStringLiteral("3"));
    const SheetView large = Event(12, EventFormat::PureRR, {12});
    // The event of 12 has only a landscape page, so the title has no suffix.
    EXPECT_EQ(Sheet_Job_Title(large, SheetJob::Landscape, CountPages(large, Both)), QStringLiteral("12"));
    SheetView feeding = Event(4, EventFormat::RR_To_SE, {4, 4});
    feeding.HasBracket = true;
    feeding.Rounds.resize(1);
    feeding.Rounds[0].Matches.resize(2);
    // A bracket fed by groups gets "SE" next to its portrait "RR" job. Printing only the groups
    // drops the bracket, and with it the mark.
    EXPECT_EQ(Sheet_Job_Title(feeding, SheetJob::Bracket, CountPages(feeding, Both)), QStringLiteral("4SE"));
    EXPECT_EQ(Sheet_Job_Title(feeding, SheetJob::Portrait, CountPages(feeding, Both)), QStringLiteral("4RR"));
    EXPECT_EQ(Sheet_Job_Title(feeding, SheetJob::Portrait, CountPages(feeding, GroupsOnly)), QStringLiteral("4"));
}

// ---------------------------------------------------------------------------
// The pages

TEST_F(GroupPages, TwoStageEventPrintsItsSmallGroupsPortraitAndItsLargeGroupLandscape) {
    const SheetView view = Event(3, EventFormat::RR_To_RR, {5, 5, 6}, 4);
    // The same counts go to both calls, which is why page 1 is portrait and page 2 landscape, each
    // showing "of 2".
    const PageCounts counts = CountPages(view, Both);
    ASSERT_TRUE(Print_Portrait_Round_Robin_Pages(portraitPage, view, Both, counts, Text, Never));
    ASSERT_TRUE(Print_Landscape_Round_Robin_Pages(landscapePage, view, Both, counts, Text, Never));

    // One portrait page with the two groups of 5 and the final group.
    EXPECT_EQ(portraitPage.Pages(), 1);
    const QStringList first = portraitPage.Page_Texts(1);
    for (const char* word : {"Page 1 of 2", "3", "Open Singles  (Sat 10:00 AM)", "Spring Open, March 14-15, 2026",
                             "Advancers in Bold", "Group 1", "Group 2", "Final Group (G0)", "www.example.org"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(word))) << word;
    // The group of 6 is not on the portrait page; it goes to the landscape one.
    EXPECT_FALSE(first.contains(QStringLiteral("Group 3")));
    EXPECT_EQ(landscapePage.Pages(), 1);
    const QStringList second = landscapePage.Page_Texts(1);
    EXPECT_TRUE(second.contains(QStringLiteral("Page 2 of 2")));
    EXPECT_TRUE(second.contains(QStringLiteral("Group 3")));
    EXPECT_TRUE(second.contains(QStringLiteral("Player, 3-6")));

    // The groups follow each other from the page's line 3: the first group's
    // name on line 4, the next 17 lines further down.
    // The job ends with the top margin back at the page's original one.
    const int top = portraitPage.TopMarginY;
    const DrawnText* group1 = Find(portrait, QStringLiteral("Group 1"));
    const DrawnText* group2 = Find(portrait, QStringLiteral("Group 2"));
    const DrawnText* final = Find(portrait, QStringLiteral("Final Group (G0)"));
    ASSERT_TRUE(group1 && group2 && final);
    EXPECT_EQ(group1->at.y(), top + portraitPage.LineY(4));
    EXPECT_EQ(group2->at.y(), top + portraitPage.LineY(4 + 17));
    EXPECT_EQ(final->at.y(), top + portraitPage.LineY(4 + 34));
    // The footer ends on line min(48 + 1, 64) + 4 of the page.
    const DrawnText* footer = Find(portrait, QStringLiteral("www.example.org"));
    ASSERT_TRUE(footer);
    EXPECT_GT(footer->at.y(), top + portraitPage.LineY(52));
    EXPECT_LE(footer->at.y(), top + portraitPage.BottomY(53));
    // The landscape footer ends on line GroupLines(6) + 5 = 25.
    const DrawnText* landscapeFooter = Find(landscape, QStringLiteral("www.example.org"));
    ASSERT_TRUE(landscapeFooter);
    // The landscape page's top is taken as half an inch, which is 150 pixels at 300 dpi. It is not
    // read from the printer's top margin.
    const int landscapeTop = landscapePage.Inches_To_Pixels(0.5);
    // Working from the footer rule above, GroupLines(6) + 5 = 25 means a group of 6 takes 20
    // lines.
    EXPECT_GT(landscapeFooter->at.y(), landscapeTop + landscapePage.LineY(24));
    EXPECT_LE(landscapeFooter->at.y(), landscapeTop + landscapePage.BottomY(25));
}

TEST_F(GroupPages, AGroupThatWouldPassLine64StartsANewPage) {
    struct Case {
        const char* what;
        SheetView view;
        EventStages stages;
        std::vector<QStringList> pages;
    };
    // Four groups of 5 break after the third group. Six groups of 3 break after the fifth.
    const Case cases[] = {
        {"four groups of 5", Event(5, EventFormat::RR_To_SE, {5, 5, 5, 5}), Both,
         {{"Group 1", "Group 2", "Group 3"}, {"Group 4"}}},
        {"six groups of 3", Event(5, EventFormat::RR_To_SE, {3, 3, 3, 3, 3, 3}), GroupsOnly,
         {{"Group 1", "Group 2", "Group 3", "Group 4", "Group 5"}, {"Group 6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDevice device(LetterWidth, LetterHeight, Dpi);
        PagedPrinter page(Dpi, device);
        ASSERT_TRUE(Print_Portrait_Round_Robin_Pages(page, c.view, c.stages, CountPages(c.view, c.stages), Text,
                                                     Never));
        ASSERT_EQ(page.Pages(), int(c.pages.size()));
        for (int p = 1; p <= page.Pages(); ++p) {
            const QStringList texts = page.Page_Texts(p);
            QStringList groups;
            for (const QString& text : texts)
                if (text.startsWith(QStringLiteral("Group ")))
                    groups << text;
            EXPECT_EQ(groups, c.pages[std::size_t(p - 1)]);
            // The numbering spans the whole job ("of 2") on each page, and each page gets exactly
            // one footer.
            EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of 2").arg(p)));
            EXPECT_EQ(texts.count(QStringLiteral("www.example.org")), 1);
            // Only the groups of a two-stage event mark their advancers.
            EXPECT_EQ(texts.contains(QStringLiteral("Advancers in Bold")), c.view.TwoStage);
        }
    }
}

// The abort predicate is asked before each group, and a run that stops returns false.
TEST_F(GroupPages, AbortStopsBeforeTheNextGroup) {
    const SheetView view = Event(5, EventFormat::PureRR, {5, 5, 5, 5, 6, 6});
    int asked = 0;
    // This predicate returns true on its third call, so groups 1 and 2 print and group 3 does not.
    const auto afterTwo = [&] { return ++asked > 2; };
    EXPECT_FALSE(Print_Portrait_Round_Robin_Pages(portraitPage, view, Both, CountPages(view, Both), Text, afterTwo));
    EXPECT_EQ(Count(portrait, QStringLiteral("Group 2")), 1);
    EXPECT_EQ(Count(portrait, QStringLiteral("Group 3")), 0);
    asked = 0;
    // Here only the first landscape group (the first group of 6) prints, leaving a single page
    // without "Group 6".
    const auto afterOne = [&] { return ++asked > 1; };
    EXPECT_FALSE(Print_Landscape_Round_Robin_Pages(landscapePage, view, Both, CountPages(view, Both), Text, afterOne));
    EXPECT_EQ(landscapePage.Pages(), 1);
    EXPECT_EQ(Count(landscape, QStringLiteral("Group 6")), 0);
}

TEST_F(GroupPages, APageTooSmallForTheSheetIsAPrinterFailure) {
    const SheetView view = Event(5, EventFormat::PureRR, {4, 12});
    // A page 40 pixels tall cannot hold the sheet.
    RecordingDevice tiny(LetterWidth, 40, Dpi);
    PagedPrinter page(Dpi, tiny);
    EXPECT_THROW(Print_Portrait_Round_Robin_Pages(page, view, Both, CountPages(view, Both), Text, Never),
                 Printer_Failure_Exception);
    EXPECT_THROW(Print_Landscape_Round_Robin_Pages(page, view, Both, CountPages(view, Both), Text, Never),
                 Printer_Failure_Exception);
    // Both failures are raised before any text is drawn.
    EXPECT_TRUE(tiny.texts.empty());
}

// With a 200-character event name and tournament name, every other text on the page-number's line
// must be clipped so that it ends left of where "Page 1 of 1" starts.
TEST_F(GroupPages, TheHeaderNeverRunsIntoThePageNumber) {
    SheetView view = Event(5, EventFormat::PureRR, {4});
    view.Name = QString(200, u'N');
    SheetPageText text = Text;
    text.Tournament = QString(200, u'T');
    ASSERT_TRUE(Print_Portrait_Round_Robin_Pages(portraitPage, view, Both, CountPages(view, Both), text, Never));
    const DrawnText* page = Find(portrait, QStringLiteral("Page 1 of 1"));
    ASSERT_TRUE(page);
    for (const DrawnText& drawn : portrait.texts) {
        // Skips texts on other lines and skips the page number itself.
        if (drawn.at.y() != page->at.y() || &drawn == page)
            continue;
        SCOPED_TRACE(drawn.text.left(20).toStdString());
        ASSERT_FALSE(drawn.clip.isNull());
        EXPECT_LT(drawn.clip.right(), page->at.x());
    }
}

// ---------------------------------------------------------------------------
// The cells

TEST_F(GroupPages, CellsShowResultsDefaultsByesAndHandicapsWithTheirWonLost) {
    // Group of four whose fourth slot is a bye. Every match is finished, so each cell has
    // something to show.
    SheetView view = Event(9, EventFormat::PureRR, {4});
    GroupView& group = view.Groups[0];
    group.Slots[3] = Bye();
    Finish(group, 1, 2, 1, Score({5, -9, 8}));              // 1 beats 2
    Finish(group, 1, 3, 0, MatchScore());                   // a double default
    Finish(group, 2, 3, 2, Score({0, 0, 0}), true);         // 3 wins by default
    Match_Of(group, 1, 4).Status = MatchStatus::Finished;   // against the bye
    Match_Of(group, 2, 4).Status = MatchStatus::Finished;
    Match_Of(group, 3, 4).Status = MatchStatus::Finished;
    Fill_Group_Cells(group);

    ColumnPrinter& page = portraitPage;
    GroupGrid grid(page, view, false, SheetAudience::Public);
    page.SetFontSize(9);
    grid.Fit_Paper_Columns(group);
    grid.PrintGroup(group);
    // True when a text sits on the given line of a row's slot and starts at the left edge of that
    // column's cell.
    const auto in = [&](const DrawnText& drawn, int row, int line, int column) {
        return drawn.at.y() == page.TopMarginY + page.LineY(Slot_Line_Offset(row) + line) &&
               drawn.clip.left() == page.LeftMarginX + page.Col(column).Start;
    };
    // The words written in a cell's column on a row's line.
    const auto cell = [&](int row, int col, int line) {
        // Texts sharing one cell line are joined with '|', so a stray second text makes the
        // expectation fail.
        QStringList found;
        for (const DrawnText& drawn : portrait.texts)
            if (in(drawn, row, line, CellColumn(col)))
                found << drawn.text;
        return found.join(u'|');
    };
    // Rows are read from the row slot's side: slot 1 beat slot 2, so row 1 shows "W". Row 2 shows
    // "L" and the game count 1–2.
    EXPECT_EQ(cell(1, 2, 1), QStringLiteral("W"));
    EXPECT_EQ(cell(2, 1, 1), QStringLiteral("L"));
    EXPECT_EQ(cell(2, 1, 2), QStringLiteral("1\u20132"));
    EXPECT_EQ(cell(1, 3, 1), QStringLiteral("double"));
    EXPECT_EQ(cell(1, 3, 2), QStringLiteral("default"));
    // A double default is written in both players' cells.
    EXPECT_EQ(cell(3, 1, 1), QStringLiteral("double"));
    EXPECT_EQ(cell(3, 1, 2), QStringLiteral("default"));
    EXPECT_EQ(cell(3, 2, 1), QStringLiteral("W"));
    // A win by default shows "def" in place of a score, in both cells of the match.
    EXPECT_EQ(cell(3, 2, 2), QStringLiteral("def"));
    EXPECT_EQ(cell(2, 3, 2), QStringLiteral("def"));
    EXPECT_EQ(cell(1, 4, 1), QStringLiteral("bye"));
    EXPECT_EQ(cell(4, 1, 1), QStringLiteral("bye"));
    // The winner's score: all three games on line 2 of a roomy cell.
    EXPECT_EQ(cell(1, 2, 2), Score_Lines(Score({5, -9, 8}), 3).first());
    // W–L: a double default is a loss for both, a bye counts for neither.
    const auto wonLost = [&](int row) {
        for (const DrawnText& drawn : portrait.texts)
            if (in(drawn, row, 1, Won_Lost_Column(4)))
                return drawn.text;
        return QString();
    };
    // Slot 1 beat slot 2 and lost the double default, giving 1–1. Slot 2 lost to both and is 0–2.
    // Slot 3 won by default and lost the double default, giving 1–1. The bye row is left empty.
    EXPECT_EQ(wonLost(1), QStringLiteral("1\u20131"));
    EXPECT_EQ(wonLost(2), QStringLiteral("0\u20132"));
    EXPECT_EQ(wonLost(3), QStringLiteral("1\u20131"));
    EXPECT_EQ(wonLost(4), QString());
    // The bye is named on its line and has no seed, rating or ID.
    EXPECT_EQ(Count(portrait, QStringLiteral("bye")), 7);
    EXPECT_EQ(Count(portrait, QStringLiteral("(104)")), 0);
    EXPECT_EQ(Count(portrait, QStringLiteral("(103)")), 1);
}

TEST_F(GroupPages, AReadyHandicapMatchGivesThePointsInTheLowerRatedRow) {
    SheetView view = Event(9, EventFormat::PureRR, {3});
    view.Handicap = true;
    GroupView& group = view.Groups[0];
    MatchView& match = Match_Of(group, 1, 3);
    match.Status = MatchStatus::Ready;
    match.HandicapSlot = SlotNumber(2);
    match.ShortHandicap = QStringLiteral("h=7");
    Fill_Group_Cells(group);
    GroupGrid grid(portraitPage, view, false, SheetAudience::Public);
    grid.Fit_Paper_Columns(group);
    grid.PrintGroup(group);
    const DrawnText* handicap = Find(portrait, QStringLiteral("h=7"));
    ASSERT_TRUE(handicap);
    EXPECT_EQ(handicap->at.y(), portraitPage.TopMarginY + portraitPage.LineY(Slot_Line_Offset(3) + 2));
    EXPECT_EQ(handicap->clip.left(), portraitPage.LeftMarginX + portraitPage.Col(CellColumn(1)).Start);
    EXPECT_EQ(Count(portrait, QStringLiteral("h=7")), 1);
}

// `Narrowest_Split` walks the splits from 1 and stops at the first width that rises. An equal
// width moves the choice to the later split.
TEST(ScoreSplits, TheSearchStopsWhenTheLinesWidenAndTiesGoToTheLaterSplit) {
    struct Case {
        const char* what;
        std::vector<int> widths;  // the wider line of splits 1, 2, ...
        int split, width;
    };
    const Case cases[] = {
        {"narrowest in the middle", {30, 20, 25, 26}, 2, 20},
        {"a tie moves to the later split", {30, 20, 20, 25}, 3, 20},
        {"the search stops at the first rise", {30, 20, 25, 10}, 2, 20},
        {"the last split point", {30, 25, 20}, 3, 20},
        {"one split", {40}, 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScoreSplit found =
            Narrowest_Split(int(c.widths.size()), [&](int split) { return c.widths.at(std::size_t(split - 1)); });
        EXPECT_EQ(found.Games, c.split);
        EXPECT_EQ(found.Width, c.width);
    }
}

// `Winner_Score_Split` puts on the first line as many games as fit the column's width.
TEST(ScoreSplits, AWinnersScoreTakesAsManyGamesOnItsFirstLineAsFit) {
    RecordingDevice device(LetterWidth, LetterHeight, Dpi);
    ColumnPrinter page(Dpi, device);
    page.SetFontSize(9);
    const MatchScore score = Score({5, -9, 8, 12, 3});
    const auto width = [&](int split, int line) { return page.TextWidth(Score_Lines(score, split).at(line)); };
    // Everything fits: all five games on the first line.
    EXPECT_EQ(Winner_Score_Split(page, score, width(5, 0)), 5);
    // One pixel short of all five: the last game goes to the second line.
    EXPECT_EQ(Winner_Score_Split(page, score, width(5, 0) - 1), 4);
    // Too narrow for any first line: one game on it unless the rest is too
    // wide, when the narrowest split is taken.
    const ScoreSplit narrowest = Narrowest_Score_Split(page, score);
    EXPECT_EQ(Winner_Score_Split(page, score, 1), narrowest.Games);
    for (int split = 1; split < 5; ++split)
        EXPECT_LE(narrowest.Width, std::max(width(split, 0), width(split, 1))) << split;
    // A column as wide as the last four games: as many games on the first
    // line as fit there, the rest fitting below.
    const int roomy = width(1, 1);
    const int split = Winner_Score_Split(page, score, roomy);
    EXPECT_LE(width(split, 0), roomy);
    EXPECT_LE(width(split, 1), roomy);
    // The chosen split is the largest whose first line fits: moving one more game up would
    // overflow it.
    EXPECT_GT(width(split + 1, 0), roomy);
}

// ---------------------------------------------------------------------------
// On screen

TEST(GlassGroups, TheWindowPaintsOnlyTheGroupsItShows) {
    const SheetView view = Event(2, EventFormat::RR_To_RR, {4, 4, 4}, 3);
    // A 10×10 device serves only to measure the sheet; `DetermineSize` reports the full height.
    RecordingDevice measuring(10, 10, 96);
    ColumnPrinter page(96, measuring);
    page.FormCurrentPPI = 96;
    Glass_Round_Robin_Sheet_Printer glass(page, view, false, 8);
    const QSize size = glass.DetermineSize();
    const int line = page.LineHeight();
    // At 96 ppi, groups of 4 take 14 lines each and the final group of 3 takes 11. The total is
    // one line less than their sum, plus the font's external leading.
    EXPECT_EQ(size.height(), (14 + 14 + 14 + 11 - 1) * line + page.External_Leading());
    EXPECT_GT(size.width(), 0);

    // A region across the second group only.
    RecordingDevice window(size.width(), 5 * line, 96);
    ColumnPrinter shown(96, window);
    shown.FormCurrentPPI = 96;
    Glass_Round_Robin_Sheet_Printer onScreen(shown, view, false, 8);
    // This region starts 15 lines and 8 pixels down and is 5 lines tall, so it covers only part of
    // the second group. Only groups that meet the region are painted.
    onScreen.DisplayGroups(QRect(0, 8 + 15 * line, size.width(), 5 * line));
    QStringList names;
    for (const DrawnText& drawn : window.texts)
        if (drawn.text.startsWith(QStringLiteral("Group")) || drawn.text.startsWith(QStringLiteral("Final")))
            names << drawn.text;
    EXPECT_EQ(names, QStringList{QStringLiteral("Group 2")});
    // Painted where the region shows it: line 2 of the second group.
    for (const DrawnText& drawn : window.texts) {
        if (drawn.text == QStringLiteral("Group 2")) {
            // The name is drawn at its sheet line moved up by the two lines of the second group
            // that lie above the region, relative to the window.
            EXPECT_EQ(drawn.at.y(), shown.LineY(2) - 2 * line);
        }
    }
}
