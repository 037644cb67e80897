/*
 * Google Test cases for BetterPrinter, ColumnPrinter, the column width arrays and PendingPdfFile.
 * Glass tests draw on a RecordingDevice or a QImage and compare positions, clips, fonts, pens and
 * pixels. The fixture device has 300 pixels per inch, so one inch is 300 pixels and 12 points are
 * 50 pixels. Paper tests run PDF jobs into a TempFolder and check the file names, what appears in
 * the folder and when, and the completeness check. Print_Time fixes a job's time, so file names
 * containing it can be known in advance.
 */
#include "Common/Core/Printing/BetterPrinter.h"
#include "Common/Core/Printing/ColumnPrinter.h"
#include "Common/Core/Printing/PendingPdfFile.h"
#include "testing/TempFolder.h"
#include "RecordingDevice.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A glass printer on a recording device: 300 pixels per inch, a page of
// 2000 by 3000 pixels.
class GlassPrinterTest : public ::testing::Test {
protected:
    RecordingDevice device{2000, 3000, 300};
    // The printer runs at the device's 300 pixels per inch and draws onto the recording device.
    ColumnPrinter printer{300, device};
};

// One fixed moment for every job, so PDF names built from the print time are predictable.
QDateTime Print_Time() { return QDateTime(QDate(2026, 3, 14), QTime(10, 20, 5)); }

} // namespace

// ---------------------------------------------------------------------------
// Measures

TEST(BetterPrinterMeasures, PointsAndInchesRoundToWholePixelsAndNeverVanish) {
    struct Case {
        int ppi;
        double points;
        int pixels;
    };
    // Points become pixels as points / 72 * ppi, rounded, but never below 1. 12 points at 96 ppi
    // give 16; 0.48 at 600 gives 3.99, which rounds to 4; 0.25 at 72 gives 0.25, raised to 1; 0
    // points also gives 1.
    for (const Case c : {Case{600, 0.25, 2}, Case{72, 0.25, 1}, Case{96, 0.0, 1}, Case{96, 12, 16},
                         Case{300, 0.48, 2}, Case{600, 0.48, 4}}) {
        QImage canvas(10, 10, QImage::Format_RGB32);
        BetterPrinter printer(c.ppi, canvas);
        EXPECT_EQ(printer.Points_To_Pixels(c.points), c.pixels) << c.ppi << " ppi, " << c.points << " points";
    }
    QImage canvas(10, 10, QImage::Format_RGB32);
    BetterPrinter printer(96, canvas);
    // Half a pixel rounds away from zero; a negative measure is no pixels.
    EXPECT_EQ(printer.Inches_To_Pixels(0.5 / 96), 1);
    // Unlike Points_To_Pixels, Inches_To_Pixels can return 0: 0.49 of a pixel rounds down to
    // nothing.
    EXPECT_EQ(printer.Inches_To_Pixels(0.49 / 96), 0);
    EXPECT_EQ(printer.Inches_To_Pixels(-1.0), 0);
    // 2 inches at 96 ppi give 192.
    EXPECT_EQ(printer.Inches_To_Pixels(2.0), 192);
}

TEST(BetterPrinterMeasures, GlassScalesFromNinetySixPixelsPerInchAndHasNoPaperMeasures) {
    QImage canvas(10, 10, QImage::Format_RGB32);
    BetterPrinter glass(144, canvas);
    // Scaling is by 144/96 = 1.5: 10 gives 15, and 7.5 comes out as 7.
    EXPECT_EQ(glass.ScaledPixels(10), 15);
    EXPECT_EQ(glass.ScaledPixels(5), 7);
    // A printer built on a QImage has no page number or orientation, and asking for either throws
    // Internal_Error with these exact messages.
    try {
        (void)glass.PageNumber();
        FAIL() << "a glass printer has no page number";
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No Printer in BetterPrinter.PageNumber"));
    }
    try {
        (void)glass.Orientation();
        FAIL() << "a glass printer has no orientation";
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No Printer in BetterPrinter.Orientation"));
    }
}

TEST_F(GlassPrinterTest, FontSizeGivesPixelsAtTheDevicesResolutionAndMetricsFollow) {
    printer.SetFontSize(12);
    // 12 points at 300 ppi give 12 * 300 / 72 = 50 pixels.
    EXPECT_EQ(printer.GetFontHeight(), 50);
    const int ascent12 = printer.Ascent();
    printer.SetFontSize(24);
    EXPECT_EQ(printer.GetFontHeight(), 100);
    EXPECT_GT(printer.Ascent(), ascent12);
    printer.SetFontHeight(25);
    // 25 pixels at 300 ppi are 25 * 72 / 300 = 6 points.
    EXPECT_EQ(printer.GetFontSize(), 6);
    // A bold text is wider than the same text in the normal style, and
    // measuring it leaves the normal style in place.
    const int normal = printer.TextWidth(QStringLiteral("Semifinal"));
    EXPECT_GT(printer.TextWidth(QStringLiteral("Semifinal"), FontStyle::Bold), normal);
    EXPECT_EQ(printer.TextWidth(QStringLiteral("Semifinal")), normal);
    EXPECT_GT(printer.EmWidth(), printer.TextWidth(QStringLiteral("i")));
    EXPECT_GE(printer.DigitWidth(), printer.TextWidth(QStringLiteral("1")));
}

// ---------------------------------------------------------------------------
// Lines and margins

TEST_F(GlassPrinterTest, LinesAreWrittenOnBaselinesOneLineHeightApartBelowTheTopMargin) {
    printer.Set_Top_And_Bottom_Margins(0.5, 0.5);
    printer.Set_Side_Margins(0.25, 0.25);
    // Half an inch at 300 ppi is 150 pixels, and a quarter inch is 75.
    ASSERT_EQ(printer.TopMarginY, 150);
    ASSERT_EQ(printer.LeftMarginX, 75);
    for (const char* text : {"first", "second", "third"})
        printer.WriteLine(QString::fromLatin1(text));
    // WriteLine moves to the next line after each write, so three writes leave Line at 4.
    EXPECT_EQ(printer.Line, 4);
    ASSERT_EQ(device.texts.size(), 3u);
    const int height = printer.LineHeight();
    EXPECT_EQ(height, printer.Ascent() + printer.Descent() + printer.External_Leading());
    for (int i = 0; i < 3; ++i) {
        // Baseline i lies i line heights below the top margin, plus one ascent.
        EXPECT_EQ(device.texts[i].at, QPoint(75, 150 + i * height + printer.Ascent())) << "line " << i + 1;
    }
    EXPECT_EQ(printer.BottomY(2) - printer.LineY(2), printer.Descent());
    // A page holds as many lines as fit its printable height, the last
    // without its leading.
    const int lines = printer.Lines_Per_Page();
    // Lines_Per_Page is the largest count whose height fits, since one more line would exceed the
    // printable height.
    EXPECT_LE(printer.Height_Of_Lines(lines), printer.Printable_Height());
    EXPECT_GT(printer.Height_Of_Lines(lines + 1), printer.Printable_Height());
}

TEST_F(GlassPrinterTest, MarginsAreMeasuredFromTheEdgesAndClampedToThePage) {
    printer.Set_Side_Margins(0.5, 1.0);
    EXPECT_EQ(printer.LeftMarginX, 150);
    // The right margin is measured from the page's right edge: 2000 - 300 = 1700, leaving a body
    // of 1550.
    EXPECT_EQ(printer.RightMarginX, 2000 - 300);
    EXPECT_EQ(printer.BodyWidth(), 1550);
    printer.Set_Top_And_Bottom_Margins(1.0, 20.0);  // a bottom margin above the top of the page
    EXPECT_EQ(printer.TopMarginY, 300);
    // A 20-inch bottom margin would lie above the page's top, so BottomMarginY is clamped to 0 and
    // the body height to 0, never negative.
    EXPECT_EQ(printer.BottomMarginY, 0);
    EXPECT_EQ(printer.BodyHeight(), 0);
}

TEST(BetterPrinterMargins, ConstrainedSideMarginsShareAShortRemainingWidthRightGivingFirst) {
    // 100 pixels per inch: the nominal inch wants 100 pixels on each side.
    struct Case {
        int remaining;
        int left;
        int right;
        int remainingAfter;
    };
    // Each side wants 100. From 300, both get 100 and 100 is left. A short width is split: 150
    // gives 75 and 75, and from 151 the left side takes the odd pixel. A negative width gives no
    // margins and is returned unchanged.
    for (const Case c : {Case{300, 100, 100, 100}, Case{200, 100, 100, 0}, Case{150, 75, 75, 0},
                         Case{151, 76, 75, 0}, Case{101, 51, 50, 0}, Case{1, 1, 0, 0}, Case{0, 0, 0, 0},
                         Case{-5, 0, 0, -5}}) {
        QImage canvas(1000, 100, QImage::Format_RGB32);
        BetterPrinter printer(100, canvas);
        // Earlier margins are set here to show that the constrained call replaces both.
        printer.Set_Side_Margins(0.3, 0.3);  // overwritten below
        int remaining = c.remaining;
        printer.Set_Constrained_Side_Margins(remaining, 1.0);
        EXPECT_EQ(printer.LeftMarginX, c.left) << "remaining " << c.remaining;
        // The right margin is read as the distance from the right edge of the printable width.
        EXPECT_EQ(printer.Printable_Width() - printer.RightMarginX, c.right) << "remaining " << c.remaining;
        EXPECT_EQ(remaining, c.remainingAfter) << "remaining " << c.remaining;
    }
}

TEST(BetterPrinterMargins, LeftMarginGrowsTowardTheNominalAsTheRemainingWidthAllows) {
    struct Case {
        int leftBefore;
        int remaining;
        int leftAfter;
        int remainingAfter;
    };
    // 20 plus 50 reaches 70, and all 50 are used. 20 with 200 grows only to the nominal 100,
    // leaving 120. A left margin of 150 already exceeds the nominal and stays. A negative width
    // changes nothing.
    for (const Case c : {Case{20, 50, 70, 0}, Case{20, 200, 100, 120}, Case{150, 80, 150, 80}, Case{20, -3, 20, -3}}) {
        QImage canvas(1000, 100, QImage::Format_RGB32);
        BetterPrinter printer(100, canvas);
        printer.LeftMarginX = c.leftBefore;
        int remaining = c.remaining;
        printer.Increase_Left_Margin(remaining, 1.0);
        EXPECT_EQ(printer.LeftMarginX, c.leftAfter) << "from " << c.leftBefore << " with " << c.remaining;
        EXPECT_EQ(remaining, c.remainingAfter) << "from " << c.leftBefore << " with " << c.remaining;
    }
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(GlassPrinterTest, EachAlignmentPlacesTheTextAgainstItsPoint) {
    printer.Set_Side_Margins(0.5, 0.5);
    printer.Set_Top_And_Bottom_Margins(0.2, 0.2);
    const QString text = QStringLiteral("Round of 16");
    const int width = printer.TextWidth(text);
    struct Case {
        TextAlignment alignment;
        int left;  // relative to the body
    };
    // The x of 400 is relative to the body. Centred text starts half its width earlier, and
    // right-aligned text a full width earlier.
    for (const Case c : {Case{TextAlignment::AlignedLeft, 400}, Case{TextAlignment::Centered, 400 - width / 2},
                         Case{TextAlignment::AlignedRight, 400 - width}}) {
        device.texts.clear();
        printer.Write_On_Line_At(3, 400, c.alignment, text);
        const DrawnText& drawn = device.Only_Text();
        EXPECT_EQ(drawn.text, text);
        // Device positions add the 150-pixel left margin and the 60-pixel top margin, 0.2 inch.
        EXPECT_EQ(drawn.at, QPoint(150 + c.left, 60 + printer.LineY(3))) << Ordinal(c.alignment);
        // Text written on a line without a column has no clip.
        EXPECT_TRUE(drawn.clip.isNull());
    }
}

TEST_F(GlassPrinterTest, FlushRightAndCenteredLinesUseTheBodysEdgeAndMiddle) {
    printer.Set_Side_Margins(0.5, 1.0);  // body 150 .. 1700
    const QString text = QStringLiteral("Open Singles");
    printer.Write_Flush_Right_On_Line(2, text);
    printer.Write_Centered_On_Line(2, text);
    printer.Write_Centered_On_Line(2, text, FontStyle::Bold);
    ASSERT_EQ(device.texts.size(), 3u);
    EXPECT_EQ(device.texts[0].at.x() + printer.TextWidth(text), 1700);
    // The body's middle is 150 + 1550/2. The bold width is used for the bold text.
    EXPECT_EQ(device.texts[1].at.x(), 150 + 1550 / 2 - printer.TextWidth(text) / 2);
    EXPECT_EQ(device.texts[2].at.x(), 150 + 1550 / 2 - printer.TextWidth(text, FontStyle::Bold) / 2);
    EXPECT_TRUE(device.texts[2].bold);
    EXPECT_FALSE(device.texts[1].bold);
}

TEST_F(GlassPrinterTest, BlankTextDrawsNothingEvenWithAnUnknownAlignment) {
    const auto unknown = static_cast<TextAlignment>(7);
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        // Empty or all-space text returns before the alignment is checked, so neither call draws
        // or throws.
        EXPECT_NO_THROW(printer.TextOut(10, 10, unknown, blank));
        EXPECT_NO_THROW(printer.Write_On_Line(1, blank));
    }
    EXPECT_TRUE(device.texts.empty());
    try {
        // Non-blank text with an unknown alignment throws, and still draws nothing.
        printer.TextOut(10, 10, unknown, QStringLiteral("x"));
        FAIL() << "an unknown alignment was accepted";
    } catch (const Unknown_Text_Alignment_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unknown text alignment in BetterPrinter.SetAlignment"));
    }
    EXPECT_TRUE(device.texts.empty());
}

TEST(BetterPrinterFonts, LargeHeadingsDoubleTheSizeButStopAtEighteenPoints) {
    struct Case {
        int points;
        int large;
    };
    // The size is doubled but capped at 18, and the cap lowers sizes above 18 as well: 8 gives 16,
    // 9 gives 18, 20 gives 18.
    for (const Case c : {Case{12, 18}, Case{8, 16}, Case{6, 12}, Case{9, 18}, Case{10, 18}, Case{20, 18}})
        EXPECT_EQ(BetterPrinter::Large_Font_Size(c.points), c.large) << c.points;
}

TEST_F(GlassPrinterTest, LargeSansSerifHeadingEndsItsDescentAtTheBottomOfItsLine) {
    printer.Write_Large_Sans_Serif_Centered(2, QStringLiteral("Table 7"));
    const DrawnText& drawn = device.Only_Text();
    // 18 points at 300 ppi are 75 pixels.
    EXPECT_EQ(drawn.pixelSize, 75);  // 18 points at 300 pixels per inch
    QFont large(QStringLiteral("Arial"));
    large.setPixelSize(75);
    const QFontMetrics metrics(large, &device);
    // The heading's baseline is raised so that its descent ends exactly at the line's bottom.
    EXPECT_EQ(drawn.at.y() + metrics.descent(), printer.BottomY(2));
    // Centred in the body; the expected x carries no body offset.
    EXPECT_EQ(drawn.at.x(), printer.BodyWidth() / 2 - metrics.horizontalAdvance(QStringLiteral("Table 7")) / 2);
}

TEST_F(GlassPrinterTest, BoldSansSerifNeverRisesAboveThePage) {
    printer.SetFontSize(8);  // a line 1 lower than the bold text's ascent
    printer.Write_Bold_SS_On_Line(1, QStringLiteral("Wide heading"));
    printer.Write_Bold_SS_Flush_Right_On_Line(3, QStringLiteral("Page 2"));
    ASSERT_EQ(device.texts.size(), 2u);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(printer.GetFontHeight());
    bold.setBold(true);
    const QFontMetrics metrics(bold, &device);
    // The bold text's top, baseline less ascent, must not go above the page.
    EXPECT_GE(device.texts[0].at.y() - metrics.ascent(), 0);
    EXPECT_TRUE(device.texts[0].bold);
    EXPECT_EQ(device.texts[1].at,
              QPoint(printer.BodyWidth() - printer.Bold_SS_Width(QStringLiteral("Page 2")), printer.LineY(3)));
}

TEST_F(GlassPrinterTest, CenterHeaderMovesRightOfTheLeftHeaderWhenItCannotBeCentred) {
    const QString text = QStringLiteral("Under 18 Boys");
    const int half = printer.BodyWidth() / 2;
    // roomy is the largest first argument that still leaves an en's space before the centred text.
    const int roomy = half - printer.TextWidth(text) / 2 - printer.EnWidth();
    printer.Write_Center_Header(roomy, text);
    printer.Write_Center_Header(roomy + 1, text);
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[0].at.x(), half - printer.TextWidth(text) / 2);
    EXPECT_EQ(device.texts[1].at.x(), roomy + 1 + printer.EnWidth());
    EXPECT_EQ(device.texts[1].at.y(), printer.LineY(1));
}

TEST(BetterPrinterGlass, FilledRectanglesAreLightGreyOnTheImageInsideTheBody) {
    QImage canvas(200, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        BetterPrinter printer(96, canvas);
        printer.LeftMarginX = 20;
        printer.TopMarginY = 30;
        // In body coordinates this fills x 10..59 and y 10..49, which is image x 30..79 and y
        // 40..79 after the margins of 20 and 30.
        printer.FillRectangle(10, 10, 50, 60);  // left, top, bottom, right
        // The job is ended before the pixels are read, and the printer leaves scope.
        printer.End_Print_Job();
    }
    EXPECT_EQ(canvas.pixelColor(30, 40), QColor(192, 192, 192));  // the body's 10,10
    EXPECT_EQ(canvas.pixelColor(79, 79), QColor(192, 192, 192));
    // Pixel 80 is body x 60, the right bound itself, so it stays white. The same holds for row 80
    // at the bottom.
    EXPECT_EQ(canvas.pixelColor(80, 40), QColor(Qt::white));  // right is exclusive
    EXPECT_EQ(canvas.pixelColor(30, 80), QColor(Qt::white));  // bottom is exclusive
    EXPECT_EQ(canvas.pixelColor(29, 40), QColor(Qt::white));
}

TEST_F(GlassPrinterTest, RuleUnderALineSpansTheBodyAtAQuarterPoint) {
    printer.Set_Side_Margins(0.5, 0.5);
    printer.Rule_Under_Line(2);
    ASSERT_EQ(device.lines.size(), 1u);
    const DrawnLine& rule = device.lines.front();
    // 0.25 points at 300 ppi is about 1.04 pixels, which rounds to 1.
    EXPECT_EQ(rule.penWidth, 1);  // 0.25 points at 300 pixels per inch
    EXPECT_EQ(rule.line.p1().x(), 150);
    // The rule runs from the left margin to the right margin, 150..1850.
    EXPECT_EQ(rule.line.p2().x(), 2000 - 150);
    EXPECT_EQ(rule.line.p1().y(), rule.line.p2().y());
    EXPECT_GE(rule.line.p1().y(), printer.BottomY(2));
    EXPECT_LE(rule.line.p1().y(), printer.LineY(3) - printer.Ascent());
    // The rule's pen width stays set on the printer afterwards.
    EXPECT_EQ(printer.PenWidth(), 1);
}

// ---------------------------------------------------------------------------
// Columns

TEST_F(GlassPrinterTest, ColumnsFollowEachOtherAndAreCutToTheBody) {
    printer.LeftMarginX = 100;
    printer.RightMarginX = 1100;  // a body of 1000
    printer.IntercolumnWidth = 20;
    printer.AddColumn(100, 50);
    printer.AddColumn(30, 80);
    printer.AddColumn(2000, 0);
    printer.AddColumn(10, 10);
    struct Expected {
        int start;
        int width;
        int field;
    };
    // The third column is cut from 2000 to the 780 left of the body. The fourth starts at the
    // body's end, 1000, and has no width.
    const Expected expected[] = {{0, 100, 100}, {120, 80, 30}, {220, 780, 780}, {1000, 0, 0}};
    ASSERT_EQ(printer.ColumnCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(printer.Col(i + 1).Start, expected[i].start) << "column " << i + 1;
        EXPECT_EQ(printer.Col(i + 1).Width, expected[i].width) << "column " << i + 1;
        EXPECT_EQ(printer.Col(i + 1).FieldWidth, expected[i].field) << "column " << i + 1;
    }
    printer.ClearColumns();
    printer.AddColumn(100, 100);
    printer.Add_Last_Column();
    EXPECT_EQ(printer.Col(2).Start, 120);
    // The last column takes the rest: 1000 - 120 = 880.
    EXPECT_EQ(printer.Col(2).Width, 880);
}

TEST_F(GlassPrinterTest, TextInAColumnIsPlacedByItsAlignmentAndClippedToTheColumn) {
    printer.LeftMarginX = 100;
    printer.TopMarginY = 40;
    printer.IntercolumnWidth = 20;
    printer.AddColumn(300, 300);
    printer.AddColumn(100, 400);  // starts at 320; a field of 100 centred in 400
    const QString text = QStringLiteral("1850");
    const int w = printer.TextWidth(text);
    const int bodyX = 100;
    struct Case {
        const char* what;
        void (ColumnPrinter::*write)(int, int, const QString&, FontStyle);
        int left;
    };
    // Column 2 is at 320 and 400 wide. Its centre is 520, its right end 720, and its 100-wide
    // field ends at 320 + 250 = 570.
    for (const Case c : {Case{"left", &ColumnPrinter::Write_In_Col, 320},
                         Case{"centred", &ColumnPrinter::Write_Centered_In_Col, 320 + 200 - w / 2},
                         Case{"flush right", &ColumnPrinter::Write_Flush_Right_In_Col, 720 - w},
                         Case{"right in field", &ColumnPrinter::Write_Flush_Right_In_Field, 320 + 250 - w}}) {
        device.texts.clear();
        (printer.*c.write)(4, 2, text, FontStyle::Normal);
        const DrawnText& drawn = device.Only_Text();
        // Device positions add the left margin of 100 and the top margin of 40.
        EXPECT_EQ(drawn.at, QPoint(bodyX + c.left, 40 + printer.LineY(4))) << c.what;
        EXPECT_EQ(drawn.clip, QRect(bodyX + 320, 40 + printer.LineY(4) - printer.Ascent(), 400, printer.TextHeight()))
            << c.what;
    }
}

TEST_F(GlassPrinterTest, TextIsShrunkPointByPointToFitItsColumnButNotBelowTheLeastSize) {
    const QString name = QStringLiteral("Bartholomew-Fitzgerald, Maximiliana");
    const int width12 = printer.TextWidth(name);
    struct Case {
        int columnWidth;
        int least;
        bool fitsAtTwelve;
    };
    // The first column fits the name at 12 points. The second needs some shrinking, with a floor
    // of 6. The third is a quarter of the width with a floor of 10, so the size may stop at 10
    // without fitting.
    for (const Case c : {Case{width12 + 5, 8, true}, Case{width12 * 3 / 4, 6, false}, Case{width12 / 4, 10, false}}) {
        device.texts.clear();
        printer.ClearColumns();
        printer.AddColumn(c.columnWidth, c.columnWidth);
        const int baseline = printer.LineY(5);
        printer.Write_So_Fits_In_Col(5, 1, name, FontStyle::Normal, c.least);
        // The fixture's font starts at 12 points, and Write_So_Fits_In_Col restores it.
        EXPECT_EQ(printer.GetFontSize(), 12) << "the size comes back";
        const DrawnText& drawn = device.Only_Text();
        EXPECT_EQ(drawn.at.y(), baseline);
        EXPECT_EQ(drawn.clip.width(), c.columnWidth);
        // Points are recovered from the drawn pixel size: 50 pixels at 300 ppi give 12.
        const int points = static_cast<int>(std::lround(drawn.pixelSize * 72.0 / 300));
        if (c.fitsAtTwelve) {
            EXPECT_EQ(points, 12);
            continue;
        }
        EXPECT_LT(points, 12);
        EXPECT_GE(points, c.least);
        // The size is the largest that fits, or the least when none does.
        printer.SetFontSize(points);
        const bool fits = printer.TextWidth(name) <= c.columnWidth;
        printer.SetFontSize(points + 1);
        // One point larger must always be too wide. Otherwise the loop would have stopped there.
        EXPECT_GT(printer.TextWidth(name), c.columnWidth);
        printer.SetFontSize(12);
        EXPECT_TRUE(fits || points == c.least) << "at " << points << " points";
    }
}

TEST(ColumnPrinterPens, PenWidthIsOddAndLeavesTheBufferOfTheLeading) {
    QImage canvas(100, 100, QImage::Format_RGB32);
    ColumnPrinter printer(600, canvas);
    // 72 points at 600 ppi make a font with room in its leading for the cases.
    printer.SetFontSize(72);  // a leading of many pixels
    const int leading = printer.External_Leading();
    ASSERT_GT(leading, 6) << "the font has almost no leading";
    struct Case {
        double buffer;
        double points;
    };
    // With a buffer of 0.24 points, which is 2 pixels at 600 ppi, a 0.48-point pen of 4 pixels
    // becomes 3. A 10-point buffer takes more than the whole leading, so the pen falls back to 1.
    for (const Case c : {Case{0.24, 0.48}, Case{0.1, 0.25}, Case{0.24, 2.0}, Case{0.24, 20.0}, Case{10.0, 1.0}}) {
        printer.Set_Pen_Width(c.buffer, c.points);
        const int bound = std::min(printer.Points_To_Pixels(c.points), leading - 2 * printer.Points_To_Pixels(c.buffer));
        const int expected = bound < 1 ? 1 : (bound % 2 == 0 ? bound - 1 : bound);
        EXPECT_EQ(printer.PenWidth(), expected) << c.buffer << " / " << c.points;
        EXPECT_EQ(printer.PenWidth() % 2, 1);
    }
}

TEST_F(GlassPrinterTest, HalfWidthMaximumRoundsUpAndNeverShrinks) {
    printer.IntercolumnWidth = 10;
    const QString text = QStringLiteral("Quarterfinal");
    const int width = printer.TextWidth(text);
    int maximum = 0;
    printer.Update_Max_Width_For_Half(text, FontStyle::Normal, maximum);
    // The expected value is the rounded-up half of width - 10.
    EXPECT_EQ(maximum, (width - 10 + 1) / 2);
    EXPECT_GE(2 * maximum, width - 10);
    int large = 10000;
    printer.Update_Max_Width_For_Half(text, FontStyle::Normal, large);
    // A maximum larger than the half is kept.
    EXPECT_EQ(large, 10000);
    int fromWidths = 0;
    // For an integer, UpdateMaxWidth measures the text of its decimal digits.
    printer.UpdateMaxWidth(1234567, FontStyle::Normal, fromWidths);
    EXPECT_EQ(fromWidths, printer.TextWidth(QStringLiteral("1234567")));
}

// ---------------------------------------------------------------------------
// Fitting widths

TEST(ColumnWidths, ColumnsGrowTowardTheirDesiredWidthsEarlierColumnsFirst) {
    // A printable width of 1000 less two gaps of 10: 980 usable.
    struct Case {
        int printable;
        std::vector<int> values;
        int remaining;
    };
    // A 1000 canvas leaves 980 usable; the needed widths total 400, so 580 remain. Growth of 200,
    // 100 and 200 brings every column to 300 and leaves 80. At 600, the 180 left all go to column
    // 1 (280). At 350, the remaining width is -70 and nothing grows.
    for (const Case& c : {Case{1000, {300, 300, 300}, 80}, Case{600, {280, 200, 100}, 0}, Case{350, {100, 200, 100}, -70}}) {
        // The canvas width serves as the printable width here.
        QImage canvas(c.printable, 100, QImage::Format_RGB32);
        ColumnPrinter printer(100, canvas);
        printer.IntercolumnWidth = 10;
        Desired_Width_Info_Array widths(1, 3);
        const int needed[] = {100, 200, 100};
        for (int i = 1; i <= 3; ++i) {
            widths[i].Needed = needed[i - 1];
            widths[i].Desired = 300;
        }
        widths.Set_Up_Minimal_Columns();
        int remaining = widths.Remaining_Width(printer);
        widths.Try_To_Grow_Columns_To_Desired_Size(remaining);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(widths[i].Value, c.values[i - 1]) << "printable " << c.printable << ", column " << i;
        EXPECT_EQ(remaining, c.remaining) << "printable " << c.printable;
        EXPECT_EQ(widths.Remaining_Width(printer), c.remaining);
    }
}

TEST(ColumnWidths, TheFinalPaddingAndTheGapsComeOffTheUsableWidth) {
    QImage canvas(1000, 100, QImage::Format_RGB32);
    ColumnPrinter printer(100, canvas);
    printer.IntercolumnWidth = 10;
    printer.FinalColumnPadding = 30;
    Base_Width_Info_Array widths(1, 4);
    for (int i = 1; i <= 4; ++i)
        widths[i].Value = 100;
    // Three gaps of 10 plus the padding of 30 make 60, leaving 940 usable. Columns of 400 in total
    // leave 540.
    EXPECT_EQ(widths.Total_Padding(printer), 60);
    EXPECT_EQ(widths.Usable_Width(printer), 940);
    EXPECT_EQ(widths.Remaining_Width(printer), 540);
    widths.Set_Up_Printer_Columns(printer);
    ASSERT_EQ(printer.ColumnCount(), 4);
    // Column 4 starts after three columns and three gaps: 3 * 110 = 330.
    EXPECT_EQ(printer.Col(4).Start, 330);
    Base_Width_Info_Array none;
    // An empty array has no gaps, because std::max keeps Count() - 1 from going negative, so only
    // the padding remains.
    EXPECT_EQ(none.Total_Padding(printer), 30);
}

TEST(ColumnWidths, PaperBracketColumnsAvoidOverlapBeforeOverflow) {
    QImage canvas(1000, 100, QImage::Format_RGB32);
    ColumnPrinter printer(100, canvas);
    printer.IntercolumnWidth = 0;
    Paper_Elim_Col_Width_Info_Array widths(3);
    const int cannot[] = {200, 300, 100};
    const int can[] = {400, 500, 250};
    for (int i = 1; i <= 3; ++i) {
        widths[i].CannotOverflow = cannot[i - 1];
        widths[i].CanOverflow = can[i - 1];
    }
    widths.Set_Up_Minimal_Columns();
    // The last column has nothing after it to run into.
    EXPECT_EQ(widths[3].CannotOverflow, 250);
    EXPECT_EQ(widths[1].Value, 200);
    EXPECT_EQ(widths[3].Value, 250);
    // 1000 / 3 gives a cap of 333, above every value of 200, 300 and 250, so nothing shrinks.
    widths.ShrinkColumns(widths.Usable_Width(printer));  // at most 333 each
    EXPECT_EQ(widths[2].Value, 300);
    int remaining = widths.Remaining_Width(printer);
    // 1000 - (200 + 300 + 250) = 250.
    ASSERT_EQ(remaining, 250);
    widths.Try_To_Grow_Columns_To_Avoid_Overlap(remaining);
    EXPECT_EQ(remaining, 250);  // every column already avoids overlap
    // Column 1 grows from 200 to 400 and takes 200. Column 2 gets the last 50 and reaches 350.
    // Column 3 is already at 250.
    widths.Try_To_Grow_Columns_To_Avoid_Overflow(remaining);
    EXPECT_EQ(widths[1].Value, 400);
    EXPECT_EQ(widths[2].Value, 350);
    EXPECT_EQ(widths[3].Value, 250);
    EXPECT_EQ(remaining, 0);

    // Shrinking to a narrow page, then the columns that would overlap grow first.
    widths.Set_Up_Minimal_Columns();
    // A usable width of 300 caps every column at 100.
    widths.ShrinkColumns(300);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(widths[i].Value, 100) << "column " << i;
    int some = 150;
    // Column 1 regains its 100 to reach 200. Column 2 gets the remaining 50, 150 of its 300.
    widths.Try_To_Grow_Columns_To_Avoid_Overlap(some);
    EXPECT_EQ(widths[1].Value, 200);
    EXPECT_EQ(widths[2].Value, 150);
    EXPECT_EQ(some, 0);
}

TEST(ColumnWidths, ListAndRoundRobinArraysFitTheirOwnTargets) {
    QImage canvas(1000, 100, QImage::Format_RGB32);
    ColumnPrinter printer(100, canvas);
    printer.IntercolumnWidth = 10;

    List_Width_Info_Array list(1, 2);
    list[1].Needed = 50;
    list[1].Field = 80;
    list[2].Needed = 120;
    list[2].Field = 40;
    list.Make_Needed_At_Least_Field();
    EXPECT_EQ(list[1].Needed, 80);
    EXPECT_EQ(list[2].Needed, 120);
    list.Set_Up_Minimal_Columns();
    list.Set_Up_Printer_Columns(printer);
    // Column 1 is 80 wide, so column 2 starts at 80 + 10.
    EXPECT_EQ(printer.Col(2).Start, 90);
    EXPECT_EQ(printer.Col(2).Width, 120);
    EXPECT_EQ(printer.Col(2).FieldWidth, 40);
    list.Zero();
    EXPECT_EQ(list[2].Needed + list[2].Field + list[2].Value, 0);
    EXPECT_EQ(list.Count(), 2);

    Paper_RR_Col_Width_Info_Array paper(2);
    paper[1].Needed = 100;
    paper[1].Header = 160;
    paper[2].Needed = 100;
    paper[2].Header = 90;  // a header narrower than its column
    paper.Set_Up_Minimal_Columns();
    int remaining = 40;
    // Column 1 grows from 100 toward its 160-wide header and uses all 40. Column 2's 90-wide
    // header is already covered.
    paper.Try_To_Grow_Columns_So_Headers_Fit(remaining);
    EXPECT_EQ(paper[1].Value, 140);
    EXPECT_EQ(paper[2].Value, 100);
    EXPECT_EQ(remaining, 0);

    Glass_RR_Col_Width_Info_Array glass(3);
    const int values[][3] = {{50, 20, 30}, {10, 60, 30}, {10, 20, 70}};
    for (int i = 1; i <= 3; ++i) {
        glass.Glass_Item(i).Needed = values[i - 1][0];
        glass.Glass_Item(i).Header = values[i - 1][1];
        glass.Glass_Item(i).Desired = values[i - 1][2];
    }
    glass.Set_Values();
    // Each row's largest value wins: Needed 50, Header 60, Desired 70.
    EXPECT_EQ(glass[1].Value, 50);
    EXPECT_EQ(glass[2].Value, 60);
    EXPECT_EQ(glass[3].Value, 70);
    // Growing the array keeps glass elements.
    glass.SetCount(4);
    EXPECT_NO_THROW(glass.Glass_Item(4).Desired = 5);
    EXPECT_NE(dynamic_cast<Glass_RR_Col_Width_Info*>(&glass[4]), nullptr);

    Glass_Elim_Col_Width_Info_Array bracket(2);
    bracket.Glass_Item(1).CannotOverflow = 30;
    bracket.Glass_Item(1).CanOverflow = 90;
    bracket.Glass_Item(1).Desired = 60;
    bracket.Glass_Item(2).Desired = 110;
    bracket.Set_Values();
    // max(30, 90, 60) = 90. The second column has only Desired set, 110.
    EXPECT_EQ(bracket[1].Value, 90);
    EXPECT_EQ(bracket[2].Value, 110);
}

// ---------------------------------------------------------------------------
// Paper

TEST(PaperPrinter, ThePdfChoiceWritesAPdfNamedByKindAndTime) {
    TempFolder folder;
    // Choosing the PDF file as the printer writes a file named after the title and the print time
    // into the given folder.
    const PaperJob job{QStringLiteral("Match cards"), QPageLayout::Portrait, PrinterChoice::PDF_File_Choice(),
                       folder.path(), Print_Time()};
    QString first;
    {
        ColumnPrinter printer(job);
        first = printer.PDF_File();
        EXPECT_TRUE(printer.Printer_Name().isEmpty());
        EXPECT_GE(printer.PixelsPerInch(), 300);
        EXPECT_EQ(printer.Orientation(), QPageLayout::Portrait);
        EXPECT_EQ(printer.PageNumber(), 1);
        printer.Write_On_Line(1, QStringLiteral("Table 3"));
        printer.NewPage();
        EXPECT_EQ(printer.PageNumber(), 2);
        EXPECT_EQ(printer.Line, 1);
        printer.WriteLine(QStringLiteral("Table 4"));
        // Nothing reaches the file before the job ends.
        printer.End_Print_Job();
    }
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Match cards 2026-03-14 10-20-05.pdf"));
    EXPECT_EQ(QFileInfo(first).absolutePath(), QDir(folder.path()).absolutePath());
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));

    // A second job in the same second does not overwrite the first.
    PaperJob landscape = job;
    landscape.Orientation = QPageLayout::Landscape;
    BetterPrinter second(landscape);
    EXPECT_EQ(QFileInfo(second.PDF_File()).fileName(), QStringLiteral("Match cards 2026-03-14 10-20-05 (2).pdf"));
    EXPECT_EQ(second.Orientation(), QPageLayout::Landscape);
    // A landscape page is wider than it is high.
    EXPECT_GT(second.Printable_Width(), second.Printable_Height());
    second.End_Print_Job();
    EXPECT_TRUE(QFileInfo::exists(second.PDF_File()));
}

// A PDF file the caller names is written whatever printer is chosen; a
// folder that does not exist or a name that is not a regular file is refused
// before anything is written.
TEST(PaperPrinter, ANamedPdfFileIsWrittenWhereAskedAndOnlyAsARegularFile) {
    TempFolder folder;
    PaperJob job{QStringLiteral("Match cards"), QPageLayout::Portrait, QString(), folder.path(), Print_Time()};
    job.PDF_File = folder.file(QStringLiteral("cards.pdf"));
    {
        BetterPrinter printer(job);
        // A relative or named file is reported as an absolute path.
        EXPECT_EQ(printer.PDF_File(), QFileInfo(job.PDF_File).absoluteFilePath());
        printer.Write_On_Line(1, QStringLiteral("Table 3"));
        printer.End_Print_Job();
    }
    QFile file(job.PDF_File);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.pdf")));
    ASSERT_TRUE(QFile::link(job.PDF_File, folder.file(QStringLiteral("link.pdf"))));
    // A folder, a symbolic link and a name in a missing folder are each refused when the printer
    // is built.
    for (const QString& name : {QStringLiteral("taken.pdf"), QStringLiteral("link.pdf"),
                                QStringLiteral("missing/cards.pdf")}) {
        job.PDF_File = folder.file(name);
        EXPECT_THROW(BetterPrinter printer(job), Printer_Failure_Exception) << name.toStdString();
    }
    // The missing folder is not created.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("missing"))));
}

// A PDF file appears under its name only when its job has ended well: not
// while it is written, not after Abort, not when the job is dropped on the
// way out of an exception; and one withdrawn is gone again.
TEST(PaperPrinter, APdfFileAppearsOnlyWhenItsJobHasEndedWell) {
    TempFolder folder;
    PaperJob job{QStringLiteral("Match cards"), QPageLayout::Portrait, QString(), folder.path(), Print_Time()};
    job.PDF_File = folder.file(QStringLiteral("cards.pdf"));
    const auto everything = [&] { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    // One job aborts, and the other is dropped without ending. Neither may leave anything behind.
    for (const bool abort : {true, false}) {
        BetterPrinter printer(job);
        printer.Write_On_Line(1, QStringLiteral("Table 3"));
        printer.NewPage();
        // While the job is open, the file has no name in the folder.
        EXPECT_EQ(everything(), QStringList());
        if (abort)
            printer.End_Print_Job(true);
    }
    EXPECT_EQ(everything(), QStringList());

    BetterPrinter printer(job);
    printer.Write_On_Line(1, QStringLiteral("Table 3"));
    printer.End_Print_Job();
    EXPECT_EQ(everything(), QStringList{QStringLiteral("cards.pdf")});
    QFile file(job.PDF_File);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(PendingPdfFile::Is_Complete_Pdf(file.readAll()));
    // Withdrawing the ended job removes its file again.
    printer.Withdraw_PDF_File();
    EXPECT_EQ(everything(), QStringList());
}

// What a full disk or a killed writer leaves is no complete PDF file: cut
// anywhere, or with bytes lost in the middle, the trailer no longer finds
// its cross-reference table.
TEST(PaperPrinter, OnlyAWholePdfFileCountsAsComplete) {
    TempFolder folder;
    PaperJob job{QStringLiteral("Match cards"), QPageLayout::Portrait, QString(), folder.path(), Print_Time()};
    job.PDF_File = folder.file(QStringLiteral("cards.pdf"));
    {
        BetterPrinter printer(job);
        for (int page = 1; page <= 3; ++page) {
            printer.Write_On_Line(1, QStringLiteral("Table %1").arg(page));
            if (page < 3)
                printer.NewPage();
        }
        printer.End_Print_Job();
    }
    QFile file(job.PDF_File);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    ASSERT_TRUE(PendingPdfFile::Is_Complete_Pdf(whole));
    // Cutting anywhere loses the trailer, or leaves one whose table is missing.
    for (const qsizetype cut : {qsizetype(0), qsizetype(100), whole.size() / 2, whole.size() - 8})
        EXPECT_FALSE(PendingPdfFile::Is_Complete_Pdf(whole.left(cut))) << cut;
    QByteArray lost = whole;
    // Removing 512 bytes from the middle moves the table away from the offset the trailer gives.
    lost.remove(whole.size() / 3, 512);
    EXPECT_FALSE(PendingPdfFile::Is_Complete_Pdf(lost));
    // The trailer points at byte 9, but startxref itself starts at byte 9, so there is no table
    // before it.
    EXPECT_FALSE(PendingPdfFile::Is_Complete_Pdf("%PDF-1.4\nstartxref\n9\n%%EOF\n"));
}

TEST(PaperPrinter, MarginsAreMeasuredFromThePapersEdge) {
    TempFolder folder;
    BetterPrinter printer(PaperJob{QStringLiteral("Draw sheets"), QPageLayout::Portrait,
                                   PrinterChoice::PDF_File_Choice(), folder.path(), Print_Time()});
    printer.Set_Top_And_Bottom_Margins(1.0, 0.75);
    printer.Set_Side_Margins(0.5, 1.5);
    // Each margin, added to the page's physical offset, measures its distance from the paper's
    // edge.
    EXPECT_EQ(printer.Physical_Offset_Y() + printer.TopMarginY, printer.Inches_To_Pixels(1.0));
    EXPECT_EQ(printer.PhysicalHeight() - printer.Physical_Offset_Y() - printer.BottomMarginY,
              printer.Inches_To_Pixels(0.75));
    EXPECT_EQ(printer.Physical_Offset_X() + printer.LeftMarginX, printer.Inches_To_Pixels(0.5));
    EXPECT_EQ(printer.PhysicalWidth() - printer.Physical_Offset_X() - printer.RightMarginX,
              printer.Inches_To_Pixels(1.5));
    // ScaledPixels belongs to glass printers, and a paper printer throws.
    try {
        (void)printer.ScaledPixels(5);
        FAIL() << "a paper printer scaled pixels";
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Not a glass printer in BetterPrinter.ScaledPixels"));
    }
    // The job is aborted so that no file is left.
    printer.End_Print_Job(true);
}

TEST(PaperPrinter, AMachineWithoutPrintersPrintsToThePdfFile) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    TempFolder folder;
    // With no printers, both an empty choice and a printer that does not exist fall back to a PDF
    // named by the title in the folder.
    for (const QString& chosen : {QString(), QStringLiteral("Gone Printer")}) {
        BetterPrinter printer(PaperJob{QStringLiteral("Table numbers"), QPageLayout::Landscape, chosen,
                                       folder.path(), Print_Time()});
        EXPECT_TRUE(printer.PDF_File().startsWith(QDir(folder.path()).filePath(QStringLiteral("Table numbers "))))
            << chosen.toStdString();
        printer.End_Print_Job();
        EXPECT_TRUE(QFileInfo::exists(printer.PDF_File()));
    }
}

TEST(PaperPrinter, APdfJobWithoutItsFolderFailsWithAMessageAndWritesNothing) {
    TempFolder folder;
    const QString missing = folder.file(QStringLiteral("no such folder"));
    try {
        BetterPrinter printer(PaperJob{QStringLiteral("Match cards"), QPageLayout::Portrait,
                                       PrinterChoice::PDF_File_Choice(), missing, Print_Time()});
        FAIL() << "a job started without its folder";
    } catch (const Printer_Failure_Exception& e) {
        // The message names both the missing folder and the job title.
        EXPECT_TRUE(e.message().contains(QStringLiteral("no such folder"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Match cards"))) << e.message().toStdString();
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST(PrinterChoices, PdfNamesReplaceWhatAFileNameCannotHold) {
    TempFolder folder;
    struct Case {
        QString title;
        QString name;
    };
    // Characters a file name cannot hold, here ':' and '/', become '-'. A blank title becomes
    // "Printout".
    for (const Case& c : {Case{QStringLiteral("Match cards"), QStringLiteral("Match cards 2026-03-14 10-20-05.pdf")},
                          Case{QStringLiteral("Draw sheets: A/B"), QStringLiteral("Draw sheets- A-B 2026-03-14 10-20-05.pdf")},
                          Case{QStringLiteral("  "), QStringLiteral("Printout 2026-03-14 10-20-05.pdf")}})
        EXPECT_EQ(QFileInfo(PrinterChoice::PDF_File_Path(folder.path(), c.title, Print_Time())).fileName(), c.name);
    const QStringList printers = PrinterChoice::System_Printers();
    QStringList sorted = printers;
    sorted.sort(Qt::CaseSensitive);
    // The system printers are listed in case-sensitive order.
    EXPECT_EQ(printers, sorted);
}
