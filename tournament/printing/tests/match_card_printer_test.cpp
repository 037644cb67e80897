/*
 * Tests how CardPrinter packs match cards onto pages and lays out match, default and discard
 * cards. Each test prints onto a RecordingDevice that logs every text and line drawn, then checks
 * the logged positions against the ColumnPrinter's lines, columns and margins. PagedPrinter only
 * counts page breaks on its single canvas, so cards on later pages draw over the same coordinates
 * as earlier ones and land in the same log. Free helpers build players, squads, cards and events
 * with fixed ratings, IDs and a fixed print time. The CardLayout fixture prints into slots and
 * finds drawn texts by the exact baseline a line has within a slot.
 */
#include "tournament/printing/MatchCardPrinter.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/Printing/tests/RecordingDevice.h"
#include "tournament/sheets/MatchCards.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using F = Event_Match_Format;
using S = PlayerStatus;

// Pixels per inch for every device and printer here, so inch and point sizes convert to whole
// pixels: half an inch is 150 pixels.
constexpr int Dpi = 300;
constexpr int PageWidth = 2550;  // 8.5 inches
const QString Tournament = QStringLiteral("Spring Open");
const QString Web = QStringLiteral("www.example.org");
// A fixed print time, so the day and time words on a card can be rebuilt in expectations with the
// same word functions.
const QDateTime Printed(QDate(2026, 3, 14), QTime(12, 5));

// A canvas whose new pages are counted instead of started, since a canvas
// has only one page.
class PagedPrinter : public ColumnPrinter {
public:
    using ColumnPrinter::ColumnPrinter;
    // Starts at 1 and rises by one on each NewPage, so after a full page and one more card it
    // reads 2.
    int Page = 1;
    // Only the page count and line are reset; the device keeps its logs, so the next page's card
    // is drawn over the same canvas.
    void NewPage() override {
        ++Page;
        Line = 1;
    }
};

// The height of a card on a page of the device.
int Card_Height(QPaintDevice& device) {
    // A throwaway page is enough here: the packing test expects CardHeight to be the same whatever
    // the page height, so a 100-pixel probe serves.
    ColumnPrinter page(Dpi, device);
    return CardPrinter(page).CardHeight;
}

// stDev 0 and HereNow are the defaults; the layout test expects a nonzero stDev after the rating
// with a plus-minus sign, as in 1700±40.
MatchPlayerInfo Member(int id, const char* name, int rating, int stDev = 0, S status = S::HereNow) {
    MatchPlayerInfo player;
    player.ID = Ext_Player_Tournament_ID_Number(id);
    player.PName = QString::fromUtf8(name);
    player.Rating = ExtRatingNumber(rating);
    player.StDev = Ext_St_Dev_Number(stDev);
    player.Status = status;
    return player;
}

// A default-constructed second player makes a singles squad; only the doubles helpers fill both
// places.
SlotSquad Squad(int squad, const MatchPlayerInfo& first, const MatchPlayerInfo& second = {}) {
    SlotSquad slot;
    slot.SquadID = ExtSquadNumber(squad);
    slot.Players = {first, second};
    return slot;
}

// Every card is Ready in event 1; playSequence 0 leaves the order of play off the event line,
// while 3 adds "Order of play: 3".
MatchCardInfo Card(Match_Card_Type type, const MatchCoordinate& coord, const SlotSquad& one, const SlotSquad& two,
                   int playSequence = 0) {
    MatchCardInfo card;
    card.Status = MatchStatus::Ready;
    card.E = Event_ID_Number(1);
    card.Coord = coord;
    card.Card_To_Print = type;
    card.PlaySequence = Ext_Order_Of_Play_Number(playSequence);
    card.Slots = {one, two};
    return card;
}

// Round 8, match 2 is expected to print as "Semifinal" under the default event.
MatchCardInfo Singles_Card(Match_Card_Type type = Match_Card_Type::MatchCard, int playSequence = 0) {
    return Card(type, MatchCoord(RoundNumber(8), MatchNumber(2)), Squad(2, Member(2, "Kim, Bo", 1700, 40)),
                Squad(3, Member(3, "Ng, Cy", 1600)), playSequence);
}

MatchCardInfo Doubles_Card() {
    return Card(Match_Card_Type::MatchCard, MatchCoord(RoundNumber(9), MatchNumber(1)),
                Squad(10, Member(1, "Lee, Ann", 1800), Member(2, "Kim, Bo", 1700)),
                Squad(11, Member(3, "Ng, Cy", 1600), Member(4, "Diaz, Eve", 1500)));
}

// secondStart is the first round that uses the second part of a two-part format: with 9, the round
// 8 card gets 3 boxes and the round 9 card gets 5.
CardEvent Event(const char* name = "Open Singles", F format = F::Best_Of_5, bool doubles = false,
                int secondStart = 2) {
    CardEvent event;
    event.Name = QString::fromUtf8(name);
    event.Format = EventFormat::PureSE;
    event.Doubles = doubles;
    event.MatchFormat = format;
    event.Second_Format_Start = RoundNumber(secondStart);
    event.FirstRound = ExtRoundNumber(7);
    return event;
}

// A letter page at 300 pixels per inch.
class CardLayout : public ::testing::Test {
protected:
    // Members are built in declaration order, and each of page and printer takes the one before it
    // by reference, so this order must hold.
    RecordingDevice device{PageWidth, 3300, Dpi};
    PagedPrinter page{Dpi, device};
    CardPrinter printer{page};

    void Print(const MatchCardInfo& card, const CardEvent& event = Event(), int slot = 1) {
        printer.PrintCard(slot, Tournament, card, event, Printed, Web);
    }
    // Uses Original_Top_Margin_Y rather than TopMarginY, since printing a card moves TopMarginY to
    // its slot; slot 2, for example, adds one CardHeight plus Space_Between_Cards.
    int Baseline(int line, int slot = 1) const {
        return printer.Original_Top_Margin_Y + (slot - 1) * (printer.CardHeight + printer.Space_Between_Cards) +
               page.LineY(line);
    }
    // The texts written on a line of a card, left to right.
    std::vector<DrawnText> On_Line(int line, int slot = 1) const {
        // Matching is by exact baseline, so a text shifted by even a pixel, as the reminder is, is
        // not found on its line.
        std::vector<DrawnText> found;
        for (const DrawnText& text : device.texts)
            if (text.at.y() == Baseline(line, slot))
                found.push_back(text);
        // Sorting by x puts the rating, name, ID and presence word in column order, whatever order
        // they were drawn in.
        std::sort(found.begin(), found.end(), [](const DrawnText& a, const DrawnText& b) { return a.at.x() < b.at.x(); });
        return found;
    }
    QStringList Words_On_Line(int line, int slot = 1) const {
        QStringList words;
        for (const DrawnText& text : On_Line(line, slot))
            words << text.text;
        return words;
    }
    // Returns the first exact match; the pointer points into device.texts and is invalidated when
    // a test clears that list.
    const DrawnText* Find(const QString& text) const {
        for (const DrawnText& drawn : device.texts)
            if (drawn.text == text)
                return &drawn;
        return nullptr;
    }
    // Only exactly vertical lines count: on a match card these are the score-box uprights, and a
    // default card is expected to have none.
    std::vector<QLine> Vertical_Lines() const {
        std::vector<QLine> found;
        for (const DrawnLine& line : device.lines)
            if (line.line.x1() == line.line.x2())
                found.push_back(line.line);
        std::sort(found.begin(), found.end(), [](const QLine& a, const QLine& b) { return a.x1() < b.x1(); });
        return found;
    }
    // Rebuilds the drawn font from the recorded family, pixel size and weight and measures it with
    // the device's metrics, so a right edge can be checked as at.x plus this width.
    int Text_Width(const DrawnText& text) const {
        QFont font(text.family);
        font.setPixelSize(text.pixelSize);
        font.setBold(text.bold);
        return QFontMetrics(font, &device).horizontalAdvance(text.text);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Packing cards on pages

TEST(CardPacking, CardsShareTheLeftOverHeightAndACuttingRuleRunsThroughEachGap) {
    RecordingDevice probe(PageWidth, 100, Dpi);
    // A 100-pixel-high probe page is enough to read CardHeight.
    const int cardHeight = Card_Height(probe);
    ASSERT_GT(cardHeight, 0);
    struct Case {
        const char* what;
        int height;
        int cardsPerPage;
        int gap;
    };
    // In "four fit but not five", 100 spare pixels over 3 gaps give 33 each, leaving 1 pixel
    // unused. "room for eight" shows a cap: eight cards' height yields 6 per page, and the
    // 2*cardHeight+7 left over is shared by 5 gaps.
    const Case cases[] = {
        {"four fit but not five", 4 * cardHeight + 100, 4, 33},
        {"four fit exactly", 4 * cardHeight, 4, 0},
        {"only one fits", cardHeight + cardHeight / 2, 1, 0},
        {"not even one fits", cardHeight / 2, 1, 0},
        {"room for eight", 8 * cardHeight + 7, 6, (2 * cardHeight + 7) / 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDevice device(PageWidth, c.height, Dpi);
        PagedPrinter page(Dpi, device);
        CardPrinter printer(page);
        // Before any card is printed, the top margin is still at 0.
        EXPECT_EQ(page.TopMarginY, 0);
        EXPECT_EQ(printer.CardHeight, cardHeight);
        EXPECT_EQ(printer.Cards_Per_Page, c.cardsPerPage);
        EXPECT_EQ(printer.Space_Between_Cards, c.gap);

        // A page and one card more: the extra card starts page 2.
        std::vector<int> expectedRules;
        int card = 0;
        // Runs cardsPerPage + 1 times, so the last call wraps to slot 1 of page 2.
        for (int i = 0; i <= c.cardsPerPage; ++i) {
            printer.Increment_Card_Number(false, card);
            printer.PrintCard(card, Tournament, Singles_Card(Match_Card_Type::DiscardCard), Event(), Printed, Web);
            // The top of the card in its slot: with a gap of 33, slot 2 starts at cardHeight + 33.
            const int top = (card - 1) * (cardHeight + c.gap);
            EXPECT_EQ(page.TopMarginY, top);
            EXPECT_EQ(page.BottomMarginY, top + cardHeight);
            // A rule is drawn mid-gap under each card except a page's last. The wrapped card is
            // slot 1 of page 2, so when more than one card fits, it adds a second rule at the
            // first gap's height on the same canvas.
            if (card < c.cardsPerPage)
                expectedRules.push_back(top + cardHeight + c.gap / 2);
        }
        EXPECT_EQ(page.Page, 2);
        EXPECT_EQ(card, 1);

        // The cutting rules run across the whole printable width, 0.25 points
        // wide, inside the gaps and never under a page's last card.
        std::vector<int> rules;
        // The test expects every logged line to be a cutting rule, since a discard card draws no
        // boxes or slot rules.
        for (const DrawnLine& line : device.lines) {
            EXPECT_EQ(line.line.x1(), 0);
            EXPECT_EQ(line.line.x2(), PageWidth);
            EXPECT_EQ(line.line.y1(), line.line.y2());
            EXPECT_EQ(line.penWidth, page.Points_To_Pixels(0.25));
            rules.push_back(line.line.y1());
        }
        EXPECT_EQ(rules, expectedRules);
        // Skipped for one-card pages and for pages shorter than their cards, where the gap is 0
        // and no height is shared.
        if (c.cardsPerPage > 1 && c.height >= c.cardsPerPage * cardHeight) {
            // What is left below the last card is less than one pixel per gap.
            const int lastBottom = (c.cardsPerPage - 1) * (cardHeight + c.gap) + cardHeight;
            EXPECT_LE(lastBottom, c.height);
            // For "four fit but not five", the last bottom is 3*(h+33)+h = 4h+99, leaving 1 pixel,
            // which is fewer than the 3 gaps.
            EXPECT_LT(c.height - lastBottom, c.cardsPerPage - 1);
        }
    }
}

TEST(CardPacking, ACardAskingForANewPageStartsOneEvenWithRoomLeft) {
    RecordingDevice probe(PageWidth, 100, Dpi);
    const int cardHeight = Card_Height(probe);
    struct Case {
        const char* what;
        std::vector<bool> newPage;
        std::vector<std::pair<int, int>> pageAndSlot;
    };
    // With four cards per page the fifth wraps. A flag on the very first card adds no blank page,
    // while a flag mid-page jumps to slot 1 of the next page.
    const Case cases[] = {
        {"a full page", {false, false, false, false, false}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}}},
        {"the first card's flag", {true, false}, {{1, 1}, {1, 2}}},
        {"a new group", {false, true, false, true}, {{1, 1}, {2, 1}, {2, 2}, {3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 100 spare pixels keep the page at exactly four cards.
        RecordingDevice device(PageWidth, 4 * cardHeight + 100, Dpi);
        PagedPrinter page(Dpi, device);
        CardPrinter printer(page);
        ASSERT_EQ(printer.Cards_Per_Page, 4);
        std::vector<std::pair<int, int>> placed;
        int card = 0;
        for (const bool flag : c.newPage) {
            printer.Increment_Card_Number(flag, card);
            placed.emplace_back(page.Page, card);
        }
        EXPECT_EQ(placed, c.pageAndSlot);
    }
}

// ---------------------------------------------------------------------------
// Match cards

TEST_F(CardLayout, TheScoreBoxesFollowTheMatchFormat) {
    const MatchCardInfo semifinal = Singles_Card();
    // The handicap lines use the points the card itself computes for each format, so the
    // expectation follows MatchCardInfo rather than a fixed number.
    const auto points = [&](F format) {
        return QStringLiteral("Handicap: %1 points").arg(semifinal.HandicapPoints(format));
    };
    // Makes sure the card has a nonzero handicap, so the handicap cases check a real count.
    ASSERT_NE(semifinal.HandicapPoints(F::Handicap_To_31_Points), 0);
    const MatchCoordinate theFinal = MatchCoord(RoundNumber(9), MatchNumber(1));
    struct Case {
        const char* what;
        F format;
        int secondStart;
        MatchCoordinate coord;
        int games;
        QString description;
        QStringList handicapLines;  // flush right on lines 4 and 5
    };
    // The two-part format switches at round 9, so the semifinal gets 3 boxes and the final gets 5;
    // the handicap formats get a single box for one game to 31 or 51.
    const Case cases[] = {
        {"best of 5", F::Best_Of_5, 2, semifinal.Coord, 5, "Semifinal", {}},
        {"best of 3 before the final", F::Best_Of_3_Then_Best_Of_5, 9, semifinal.Coord, 3, "Semifinal", {}},
        {"best of 5 from the final", F::Best_Of_3_Then_Best_Of_5, 9, theFinal, 5, "Final", {}},
        {"handicap to 31", F::Handicap_To_31_Points, 2, semifinal.Coord, 1, "Semifinal",
         {points(F::Handicap_To_31_Points), "Play 1 game to 31"}},
        {"handicap to 51", F::Handicap_To_51_Points, 2, theFinal, 1, "Final",
         {points(F::Handicap_To_51_Points), "Play 1 game to 51"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's device outlives each case, so its logs are emptied before every print.
        device.texts.clear();
        device.lines.clear();
        MatchCardInfo card = semifinal;
        card.Coord = c.coord;
        Print(card, Event("Open Singles", c.format, false, c.secondStart));

        // g + 1 uprights half an inch apart, four lines tall, starting half
        // the pen's width left of the box column.
        const int pen = page.Points_To_Pixels(0.48);
        const int box = page.Inches_To_Pixels(0.5);
        const std::vector<QLine> uprights = Vertical_Lines();
        ASSERT_EQ(int(uprights.size()), c.games + 1);
        // The box column starts half the pen's width, rounded up, left of column 4: a 2-pixel pen
        // gives (2+1)/2 = 1 pixel.
        const int x0 = page.LeftMarginX + page.Col(4).Start - (pen + 1) / 2;
        const int y0 = page.BottomY(10) + (pen + 1) / 2;
        for (int k = 0; k <= c.games; ++k) {
            EXPECT_EQ(uprights[std::size_t(k)].x1(), x0 + k * box);
            EXPECT_EQ(std::max(uprights[std::size_t(k)].y1(), uprights[std::size_t(k)].y2()), y0);
            EXPECT_EQ(std::abs(uprights[std::size_t(k)].dy()), 4 * page.LineHeight());
        }
        // Three rails across the boxes: under each squad's two lines and over the first.
        std::vector<int> rails;
        for (const DrawnLine& line : device.lines)
            if (line.line.y1() == line.line.y2() && line.line.x1() == x0) {
                EXPECT_EQ(line.line.x2(), x0 + c.games * box);
                EXPECT_EQ(line.penWidth, pen);
                rails.push_back(line.line.y1());
            }
        EXPECT_EQ(rails, (std::vector<int>{y0, y0 - 2 * page.LineHeight(), y0 - 4 * page.LineHeight()}));
        // The game numbers over their boxes on line 6.
        QStringList numbers, expected;
        // Each number k must lie strictly inside box k; for example, "2" must lie between x0 + box
        // and x0 + 2*box.
        for (const DrawnText& text : On_Line(6)) {
            numbers << text.text;
            const int k = text.text.toInt();
            EXPECT_LT(x0 + (k - 1) * box, text.at.x());
            EXPECT_LT(text.at.x() + Text_Width(text), x0 + k * box);
        }
        for (int k = 1; k <= c.games; ++k)
            expected << QString::number(k);
        EXPECT_EQ(numbers, expected);
        // The boxes stay on the paper.
        EXPECT_LE(x0 + c.games * box + pen / 2, PageWidth);

        const QString coordinate =
            card.Coord_Word_For_Printing() + QStringLiteral("    (") + Local_Day_Time_Word(Printed) + u')';
        EXPECT_EQ(Words_On_Line(4), QStringList{c.description} + c.handicapLines.mid(0, 1));
        EXPECT_EQ(Words_On_Line(5), QStringList{coordinate} + c.handicapLines.mid(1));
        if (!c.handicapLines.isEmpty()) {
            for (const int line : {4, 5}) {
                const DrawnText right = On_Line(line).back();
                // Both handicap lines end exactly at the right edge of the body.
                EXPECT_EQ(right.at.x() + Text_Width(right), page.LeftMarginX + page.BodyWidth());
            }
        }
        // The format is shown only by the number of boxes, never in words.
        for (const DrawnText& text : device.texts)
            EXPECT_FALSE(text.text.contains(QStringLiteral("best of"))) << text.text.toStdString();
    }
}

TEST_F(CardLayout, SinglesUseTheLowerLineOfEachSlotAndDoublesBothLines) {
    struct Case {
        const char* what;
        MatchCardInfo card;
        CardEvent event;
        std::vector<QStringList> lines;  // lines 7 .. 10
        QString reminder;
        QStringList eventLine;
        QString description;
    };
    const Case cases[] = {
        {"singles with a place in the order of play",
         Singles_Card(Match_Card_Type::MatchCard, 3),
         Event(),
         {{}, {"1700\u00B140", "Kim, Bo", "(2)"}, {}, {"1600", "Ng, Cy", "(3)"}},
         "Please circle winner's name",
         {"Open Singles", "Order of play: 3"},
         "Semifinal"},
        {"doubles",
         Doubles_Card(),
         Event("Open Doubles", F::Best_Of_3, true),
         {{"1800", "Lee, Ann", "(1)"},
          {"1700", "Kim, Bo", "(2)"},
          {"1600", "Ng, Cy", "(3)"},
          {"1500", "Diaz, Eve", "(4)"}},
         "Please circle winners' names",
         {"Open Doubles"},
         "Final"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.texts.clear();
        device.lines.clear();
        Print(c.card, c.event);

        EXPECT_EQ(Words_On_Line(1), QStringList{Tournament});
        EXPECT_EQ(Words_On_Line(3), c.eventLine);
        EXPECT_EQ(Words_On_Line(4), QStringList{c.description});
        for (int line = 7; line <= 10; ++line) {
            EXPECT_EQ(Words_On_Line(line), c.lines[std::size_t(line - 7)]) << "line " << line;
            // Player lines are never bold on an ordinary match card.
            for (const DrawnText& text : On_Line(line))
                EXPECT_FALSE(text.bold) << text.text.toStdString();
        }
        // Each rating flush right in column 1, the name at the start of
        // column 2, the ID flush right in column 3.
        for (int line = 7; line <= 10; ++line) {
            const std::vector<DrawnText> texts = On_Line(line);
            // Skips the empty upper line of each singles slot.
            if (texts.empty())
                continue;
            EXPECT_EQ(texts[0].at.x() + Text_Width(texts[0]),
                      page.LeftMarginX + page.Col(1).Start + page.Col(1).Width);
            EXPECT_EQ(texts[1].at.x(), page.LeftMarginX + page.Col(2).Start);
            EXPECT_EQ(texts[2].at.x() + Text_Width(texts[2]),
                      page.LeftMarginX + page.Col(3).Start + page.Col(3).Width);
        }
        // A rule under each slot, from column 1 to the end of column 3.
        std::vector<int> rules;
        for (const DrawnLine& line : device.lines)
            if (line.line.y1() == line.line.y2() && line.line.x1() == page.LeftMarginX + page.Col(1).Start) {
                EXPECT_EQ(line.line.x2(), page.LeftMarginX + page.Col(3).Start + page.Col(3).Width);
                rules.push_back(line.line.y1());
            }
        ASSERT_EQ(rules.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            // Each rule must lie just below the slot's lower line, by less than a quarter of a
            // line height.
            const int under = page.BottomY(8 + 2 * i);
            EXPECT_GT(rules[std::size_t(i)], under);
            EXPECT_LT(rules[std::size_t(i)], under + page.LineHeight() / 4);
        }

        const DrawnText* reminder = Find(c.reminder);
        ASSERT_TRUE(reminder);
        EXPECT_EQ(reminder->at.x(), page.LeftMarginX + page.Col(4).Start);
        EXPECT_EQ(reminder->at.y(),
                  Baseline(11) + std::max(0, page.Points_To_Pixels(0.48) - page.External_Leading()));

        const DrawnText* web = Find(Web);
        ASSERT_TRUE(web);
        EXPECT_EQ(web->family, QStringLiteral("Arial"));
        EXPECT_EQ(web->at.y(), Baseline(13));
        // Allows one pixel, since halving the text width can round either way.
        EXPECT_NEAR(web->at.x() + Text_Width(*web) / 2, page.LeftMarginX + page.BodyWidth() / 2, 1);
    }
}

TEST_F(CardLayout, NamesTooLongForANarrowPageShrinkAndAreCutAtTheirColumn) {
    // At 1300 pixels, about 4.3 inches at 300 dpi, the test expects no side margins at all.
    RecordingDevice narrow(1300, 3300, Dpi);
    ColumnPrinter narrowPage(Dpi, narrow);
    CardPrinter squeezed(narrowPage);
    MatchCardInfo card = Singles_Card();
    card.Slot(SlotNumber(1)).Player(MemberNumber(1)).PName =
        QStringLiteral("Featherstonehaugh-Cholmondeley, Maximilian Alexander");
    squeezed.PrintCard(1, Tournament, card, Event(), Printed, Web);

    // No side margins are left, and the boxes keep their width.
    EXPECT_EQ(narrowPage.LeftMarginX, 0);
    EXPECT_EQ(narrowPage.RightMarginX, 1300);
    // Five half-inch boxes for the default best-of-5 event, which is 750 pixels at 300 dpi.
    EXPECT_EQ(narrowPage.Col(4).Width, 5 * narrowPage.Inches_To_Pixels(0.5));
    EXPECT_LE(narrowPage.Col(4).Start + narrowPage.Col(4).Width + narrowPage.Final_Column_Padding(), 1300);
    const DrawnText* name = nullptr;
    for (const DrawnText& text : narrow.texts)
        if (text.text.startsWith(QStringLiteral("Feather")))
            name = &text;
    ASSERT_TRUE(name);
    // Written at the least size, 10 points, and clipped to its column.
    EXPECT_EQ(name->pixelSize, std::lround(10.0 * Dpi / 72));
    EXPECT_EQ(name->clip.left(), narrowPage.Col(2).Start);
    EXPECT_EQ(name->clip.width(), narrowPage.Col(2).Width);
    // The name is wider than its column, so the clip really cuts it.
    EXPECT_LT(narrowPage.Col(2).Width, narrowPage.TextWidth(name->text));
    // The short name of the other squad keeps the normal size.
    const auto other = std::find_if(narrow.texts.begin(), narrow.texts.end(),
                                    [](const DrawnText& text) { return text.text == QStringLiteral("Ng, Cy"); });
    ASSERT_NE(other, narrow.texts.end());
    // The other squad's name stays at the page's normal font height.
    EXPECT_EQ(other->pixelSize, narrowPage.GetFontHeight());
}

// ---------------------------------------------------------------------------
// Default and discard cards

TEST_F(CardLayout, ADefaultCardBoldsTheSquadOnTimeAndSaysWhereTheOthersAre) {
    const QDateTime lunch(Printed.date(), QTime(11, 30));
    MatchPlayerInfo atLunch = Member(1, "Lee, Ann", 1800, 0, S::AtLunch);
    // The card shows the time of going to lunch as a brief day and time relative to the print
    // time.
    atLunch.TimeStamp = lunch;
    MatchCardInfo card =
        Card(Match_Card_Type::DefaultCard, MatchCoord(RoundNumber(9), MatchNumber(1)),
             Squad(10, atLunch, Member(2, "Kim, Bo", 1700, 0, S::Not_Here_Today)),
             Squad(11, Member(3, "Ng, Cy", 1600), Member(4, "Diaz, Eve", 1500)));
    // Marks slot 1 as overdue, so slot 2 holds the squad that is on time.
    card.Slot(SlotNumber(1)).Overdue = true;
    Print(card, Event("Open Doubles", F::Best_Of_5, true));

    const QString since = QStringLiteral("At Lunch since ") + Brief_Local_Day_Time_Word(lunch, Printed);
    EXPECT_EQ(Words_On_Line(7), (QStringList{"1800", "Lee, Ann", "(1)", since}));
    EXPECT_EQ(Words_On_Line(8), (QStringList{"1700", "Kim, Bo", "(2)", "Not Here Today"}));
    EXPECT_EQ(Words_On_Line(9), (QStringList{"1600", "Ng, Cy", "(3)"}));
    EXPECT_EQ(Words_On_Line(10), (QStringList{"1500", "Diaz, Eve", "(4)"}));
    for (int line = 7; line <= 10; ++line) {
        const std::vector<DrawnText> texts = On_Line(line);
        // Only the names of the squad that is not overdue are bold.
        EXPECT_EQ(texts[1].bold, line >= 9) << texts[1].text.toStdString();
        EXPECT_FALSE(texts[0].bold);
        // Only players who are not present get a fourth word, and it starts at column 4.
        if (texts.size() > 3) {
            EXPECT_EQ(texts[3].at.x(), page.LeftMarginX + page.Col(4).Start);
        }
    }
    // The widest presence word fits its column.
    EXPECT_GE(page.Col(4).Width, page.TextWidth(since));

    // The label at both corners, top and bottom; no boxes, reminder or address.
    for (const int line : {1, 13}) {
        const std::vector<DrawnText> texts = On_Line(line);
        ASSERT_GE(texts.size(), 2u) << "line " << line;
        EXPECT_EQ(texts.front().text, QStringLiteral("DEFAULT CARD"));
        EXPECT_EQ(texts.back().text, QStringLiteral("DEFAULT CARD"));
        EXPECT_TRUE(texts.front().bold);
        EXPECT_EQ(texts.front().family, QStringLiteral("Arial"));
        EXPECT_EQ(texts.front().at.x(), page.LeftMarginX);
        EXPECT_EQ(texts.back().at.x() + Text_Width(texts.back()), page.LeftMarginX + page.BodyWidth());
    }
    EXPECT_EQ(Words_On_Line(1)[1], Tournament);
    // A default card draws no score-box uprights.
    EXPECT_TRUE(Vertical_Lines().empty());
    EXPECT_FALSE(Find(Web));
    EXPECT_FALSE(Find(QStringLiteral("Please circle winners' names")));
}

TEST_F(CardLayout, ADiscardCardAsksToThrowTheDefaultCardAway) {
    struct Case {
        QString tournament;
        int labelLine;
    };
    const Case cases[] = {
        {Tournament, 1},
        {QStringLiteral("The Twenty-Seventh Annual Northern Valleys Open Table Tennis Championships"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tournament.toStdString());
        device.texts.clear();
        // Printed into slot 2, so every baseline below includes the second card's offset.
        printer.PrintCard(2, c.tournament, Singles_Card(Match_Card_Type::DiscardCard), Event(), Printed, Web);

        const int halfInch = page.Inches_To_Pixels(0.5);
        // A discard card keeps half-inch margins, 150 pixels on each side of the 2550-pixel page.
        EXPECT_EQ(page.LeftMarginX, halfInch);
        EXPECT_EQ(page.RightMarginX, PageWidth - halfInch);
        const std::vector<DrawnText> labels = On_Line(c.labelLine, 2);
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels.front().text, QStringLiteral("Discard Card"));
        EXPECT_EQ(labels.front().at.x(), halfInch);
        EXPECT_EQ(labels.back().text, QStringLiteral("Discard Card"));
        EXPECT_EQ(labels.back().at.x() + Text_Width(labels.back()), PageWidth - halfInch);
        EXPECT_EQ(Words_On_Line(13, 2), (QStringList{"Discard Card", "Discard Card"}));

        const std::vector<DrawnText> request = On_Line(9, 2);
        ASSERT_EQ(request.size(), 1u);
        EXPECT_EQ(request[0].text, QStringLiteral("Please discard default card for this match."));
        EXPECT_TRUE(request[0].bold);
        // Centred on the page middle, 1275 pixels, which equals the body's middle because the two
        // margins are equal.
        EXPECT_NEAR(request[0].at.x() + Text_Width(request[0]) / 2, PageWidth / 2, 1);

        EXPECT_EQ(Words_On_Line(3, 2), QStringList{QStringLiteral("Open Singles")});
        EXPECT_EQ(Words_On_Line(4, 2), QStringList{QStringLiteral("Semifinal")});
        EXPECT_EQ(Words_On_Line(5, 2), QStringList{Singles_Card().Coord_Word_For_Printing() + QStringLiteral("    (") +
                                                   Local_Day_Time_Word(Printed) + u')'});
        // No players on a discard card.
        EXPECT_FALSE(Find(QStringLiteral("Kim, Bo")));
    }
}
