/*
 * Tests the elimination sheet. It checks BracketLayout's pages, columns, slot lines and result
 * places for each first round, and what Print_Elimination_Pages draws on a PagedPrinter over a
 * letter page at 300 dots per inch. The fixture prints a bracket made by sheet_fixtures::Bracket,
 * then finds what the RecordingDevice drew by its text and its position. Positions are compared to
 * the pixel, from the page's top margin and line positions.
 */
#include "tournament/printing/BracketPages.h"

#include "tournament/printing/tests/SheetFixtures.h"

#include <gtest/gtest.h>

using namespace sheet_fixtures;

namespace {

const EventStages Both{EventStage::PreliminaryStage, EventStage::FinalStage};
const SheetPageText Text{QStringLiteral("Spring Open"), QStringLiteral("www.example.org"), false};

// Handed to Print_Elimination_Pages where it takes a predicate; it always answers false.
bool Never() { return false; }

// A finished final won by its first slot.
void Finish_Final(SheetView& view, const QString& champion) {
    // The final is the only match of the last round.
    MatchView& final = view.Rounds.back().Matches[0].Match;
    final.Status = MatchStatus::Finished;
    final.TypesetScore = QStringLiteral("11-5, 11-7, 11-9");
    final.PrintedAdvancer = champion;
}

class BracketPages : public ::testing::Test {
protected:
    RecordingDevice device{LetterWidth, LetterHeight, Dpi};
    PagedPrinter page{Dpi, device};

    // The bracket's line 1 is the page's line 2.
    int Top() const { return page.TopMarginY + page.LineHeight(); }
    // The round numbers heading page p's columns.
    QStringList Round_Headers(int p) const {
        const std::size_t from = p == 1 ? 0 : page.PageStarts.at(std::size_t(p - 2));
        const std::size_t to = p == page.Pages() ? device.texts.size() : page.PageStarts.at(std::size_t(p - 1));
        QStringList headers;
        for (std::size_t i = from; i < to; ++i)
            if (device.texts[i].at.y() == Top() + page.LineY(1))
                headers << device.texts[i].text;
        return headers;
    }
    // Prints a one-page bracket from firstRound whose final Seed 1 won, in
    // five columns; gives where "Seed 1" was written: its slot, then the
    // champion's line.
    std::vector<const DrawnText*> Print_Won_By_Seed_1(int firstRound) {
        SheetView view = Bracket(7, firstRound);
        Finish_Final(view, QStringLiteral("Seed 1"));
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Print_Elimination_Pages(page, view, Both, CountPages(view, Both), Text, Never));
        EXPECT_EQ(page.Pages(), 1);
        EXPECT_EQ(page.ColumnCount(), 5);
        // Texts come back in the order drawn, so "Seed 1" in its slot comes before the champion's
        // line.
        return All(QStringLiteral("Seed 1"));
    }
    std::vector<const DrawnText*> All(const QString& text) const {
        std::vector<const DrawnText*> found;
        for (const DrawnText& drawn : device.texts)
            if (drawn.text == text)
                found.push_back(&drawn);
        return found;
    }
};

} // namespace

// A page has up to five columns, the first holding 16 matches, and one last page carries the
// rounds that remain: first round 4 (32 matches) takes two pages for rounds 4 to 8 and a third for
// rounds 8 and 9.
TEST(BracketGeometry, PagesRoundsAndMatchesForEachFirstRound) {
    struct PageCase {
        int firstR, lastR, lastColumn;
        std::vector<std::pair<int, int>> matches;  // first and last match of each round's column
    };
    struct Case {
        int firstRound;
        int pages;
        std::vector<PageCase> expected;
    };
    // Each column to the right covers half the matches of the one before: on page 2 of round 4,
    // matches 17 to 32 lead to 9 to 16, 5 to 8, 3 to 4 and then 2.
    const Case cases[] = {
        {6, 1, {{6, 9, 5, {{1, 8}, {1, 4}, {1, 2}, {1, 1}}}}},
        {5, 1, {{5, 9, 5, {{1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}}}}},
        {4,
         3,
         {{4, 8, 5, {{1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}}},
          {4, 8, 5, {{17, 32}, {9, 16}, {5, 8}, {3, 4}, {2, 2}}},
          {8, 9, 3, {{1, 2}, {1, 1}}}}},
        {3,
         5,
         {{3, 7, 5, {{1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}}},
          {3, 7, 5, {{17, 32}, {9, 16}, {5, 8}, {3, 4}, {2, 2}}},
          {3, 7, 5, {{33, 48}, {17, 24}, {9, 12}, {5, 6}, {3, 3}}},
          {3, 7, 5, {{49, 64}, {25, 32}, {13, 16}, {7, 8}, {4, 4}}},
          {7, 9, 4, {{1, 4}, {1, 2}, {1, 1}}}}},
        {2, 9, {}},
    };
    RecordingDevice device(LetterWidth, LetterHeight, Dpi);
    PagedPrinter page(Dpi, device);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstRound);
        const SheetView view = Bracket(1, c.firstRound);
        // An ASSERT failure here ends the whole test, not only this case.
        ASSERT_EQ(CountPages(view, Both).Elimination, c.pages);
        BracketLayout layout(page, view, false, SheetAudience::Public);
        for (std::size_t p = 0; p < c.expected.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const PageCase& expected = c.expected[p];
            layout.Determine_Rounds_For_Page(int(p) + 1, c.pages);
            EXPECT_EQ(layout.Page.FirstR, expected.firstR);
            EXPECT_EQ(layout.Page.LastR, expected.lastR);
            EXPECT_EQ(layout.LastColumn(), expected.lastColumn);
            for (std::size_t col = 0; col < expected.matches.size(); ++col) {
                // The second argument is true only on a case's last page.
                const auto range = layout.Matches_For_Column(int(col) + 1, int(p) + 1 == c.pages);
                EXPECT_EQ(range.First, expected.matches[col].first) << "column " << col + 1;
                EXPECT_EQ(range.Last, expected.matches[col].second) << "column " << col + 1;
            }
        }
    }
}

TEST(BracketGeometry, SlotLinesJoinHalfWayAndResultsGoWhereTheWinnerGoes) {
    RecordingDevice device(LetterWidth, LetterHeight, Dpi);
    ColumnPrinter page(Dpi, device);
    const SheetView view = Bracket(1, 5);
    BracketLayout layout(page, view, false, SheetAudience::Public);
    layout.Determine_Rounds_For_Page(1, 1);
    for (int b = 1; b <= 16; ++b) {
        EXPECT_EQ(layout.SlotLine(b, 1, 1), 4 * b - 2);
        EXPECT_EQ(layout.SlotLine(b, 2, 1), 4 * b);
    }
    for (int column = 2; column <= 5; ++column)
        for (int m = 1; m <= 16 >> (column - 1); ++m)
            for (int s = 1; s <= 2; ++s) {
                // Half-way between the two lines of the match it grows from.
                const int from = 2 * (m - 1) + s;
                EXPECT_EQ(layout.SlotLine(m, s, column),
                          (layout.SlotLine(from, 1, column - 1) + layout.SlotLine(from, 2, column - 1)) / 2)
                    << column << " " << m << " " << s;
            }
    // Below the last column a result goes on the winner's next slot line;
    // the final in column 5 writes it in column 4, half-way between its slots.
    EXPECT_EQ(layout.Result_Place(3, 1).Column, 2);
    // Match 3 of column 1 sends its winner to slot 1 of match 2 in column 2, and match 4 to slot
    // 2.
    EXPECT_EQ(layout.Result_Place(3, 1).Line, layout.SlotLine(2, 1, 2));
    EXPECT_EQ(layout.Result_Place(4, 1).Line, layout.SlotLine(2, 2, 2));
    EXPECT_EQ(layout.Result_Place(1, 5).Column, 4);
    EXPECT_EQ(layout.Result_Place(1, 5).Line, (layout.SlotLine(1, 1, 5) + layout.SlotLine(1, 2, 5)) / 2);
}

TEST_F(BracketPages, ASixteenLineBracketShowsTheChampionInAFifthColumn) {
    const auto champion = Print_Won_By_Seed_1(6);
    ASSERT_EQ(champion.size(), 2u);
    // From round 6 the four rounds take columns 1 to 4, leaving column 5 for the champion.
    EXPECT_EQ(champion[1]->at.x(), page.LeftMarginX + page.Col(5).Start);
    const auto score = All(QStringLiteral("11-5, 11-7, 11-9"));
    ASSERT_EQ(score.size(), 1u);
    // The final's score goes one line below the champion's name.
    EXPECT_EQ(score[0]->at.y(), champion[1]->at.y() + page.LineHeight());
    // The round numbers head their columns; the final has its match number.
    EXPECT_EQ(Round_Headers(1).join(u' ').toStdString(), "6 7 8 9");
    EXPECT_EQ(All(QStringLiteral("1")).size(), 4u);  // match 1 of rounds 6 to 9
}

TEST_F(BracketPages, AThirtyTwoLineBracketWritesTheFinalsResultBackInColumn4) {
    const auto champion = Print_Won_By_Seed_1(5);
    ASSERT_EQ(champion.size(), 2u);
    // From round 5 the final already stands in column 5, so the champion is written in column 4.
    EXPECT_EQ(champion[1]->at.x(), page.LeftMarginX + page.Col(4).Start);
    // Half-way between the final's two slot lines.
    BracketLayout probe(page, Bracket(1, 5), false, SheetAudience::Public);
    const int resultLine = probe.Result_Place(1, 5).Line;
    EXPECT_EQ(resultLine, (17 + 49) / 2);
    EXPECT_EQ(champion[1]->at.y(), Top() + page.LineY(resultLine));
    // The final stands in column 5 and has no match number there: match 1
    // is numbered in rounds 5 to 8 only.
    EXPECT_EQ(All(QStringLiteral("1")).size(), 4u);
    // Its result line is underlined through columns 4 and 5.
    const int y = probe.Underline_Y(resultLine) + Top();
    bool underlined = false;
    for (const DrawnLine& line : device.lines)
        if (line.line.y1() == y && line.line.y2() == y && line.line.x1() < page.LeftMarginX + page.Col(4).Start &&
            line.line.x2() > page.LeftMarginX + page.Col(5).Start + page.Col(5).Width)
            underlined = true;
    EXPECT_TRUE(underlined);
}

TEST_F(BracketPages, A128LineBracketTakesFivePagesTheLastWithTheLaterRounds) {
    const SheetView view = Bracket(1, 3);
    // First round 3 holds 64 matches, 128 slot lines.
    ASSERT_TRUE(Print_Elimination_Pages(page, view, Both, CountPages(view, Both), Text, Never));
    ASSERT_EQ(page.Pages(), 5);
    for (int p = 1; p <= 4; ++p) {
        const QStringList texts = page.Page_Texts(p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of 5").arg(p)));
        // Page p holds seeds 32(p - 1) + 1 to 32p: 16 matches of two slots each.
        EXPECT_TRUE(texts.contains(QStringLiteral("Seed %1").arg(32 * (p - 1) + 1)));
        EXPECT_TRUE(texts.contains(QStringLiteral("Seed %1").arg(32 * p)));
        EXPECT_FALSE(texts.contains(QStringLiteral("Seed %1").arg(32 * p + 1)));
        EXPECT_EQ(Round_Headers(p), (QStringList{"3", "4", "5", "6", "7"}));
    }
    const QStringList last = page.Page_Texts(5);
    EXPECT_TRUE(last.contains(QStringLiteral("Page 5 of 5")));
    EXPECT_EQ(Round_Headers(5), (QStringList{"7", "8", "9"}));
    // The last page begins at round 7, so no first-round names are drawn on it.
    EXPECT_FALSE(last.contains(QStringLiteral("Seed 1")));
}

TEST_F(BracketPages, ABracketAwaitingItsGroupsNamesThePlacesItAwaits) {
    // A bracket from round 8 has two matches and then the final.
    SheetView view = Bracket(4, 8, EventFormat::RR_To_SE);
    SlotView awaited;
    awaited.Name = awaited.PrintedName = awaited.Printed_Name_With_Clubs = QStringLiteral("group 3 runner-up");
    awaited.Target = true;
    // The second slot of match 2 awaits a group place and holds no player.
    view.Rounds[0].Matches[1].Slots[1] = awaited;
    const PageCounts counts = CountPages(view, EventStages{EventStage::FinalStage});
    ASSERT_TRUE(Print_Elimination_Pages(page, view, EventStages{EventStage::FinalStage}, counts, Text, Never));
    const auto found = All(QStringLiteral("group 3 runner-up"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->at.y(), Top() + page.LineY(8));
    // Only the bracket is printed: its pages are numbered from 1, its stage named.
    EXPECT_TRUE(page.Page_Texts(1).contains(QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(page.Page_Texts(1).contains(QStringLiteral("Open Singles  (Sat 10:00 AM)  [SE bracket]")));
    // The title of this run's job is expected to read "4SE".
    EXPECT_EQ(Sheet_Job_Title(view, SheetJob::Bracket, counts), QStringLiteral("4SE"));
}
