#include "tournament/printing/TableNumbers.h"

#include "Common/Core/Printing/tests/RecordingDevice.h"
#include "testing/RecordingJobRunner.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/printing/tests/PdfPages.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

constexpr int Dpi = 100;
const QString Web = QStringLiteral("https://ratings.example/");

// A canvas whose new pages are counted, since a canvas has only one page.
class PagedPrinter : public BetterPrinter {
public:
    using BetterPrinter::BetterPrinter;
    int Page = 1;
    void NewPage() override { ++Page; }
};

TEST(TableNumberLayout, TheNumberFillsTheBodyAboveTheCentredAddress) {
    // A landscape letter page.
    RecordingDevice device(1100, 850, Dpi);
    PagedPrinter page(Dpi, device);
    Table_Number_Printer printer(page);
    printer.Print_Number(3, Web);
    printer.Print_Number(12, Web);
    EXPECT_EQ(page.Page, 2);

    ASSERT_EQ(device.texts.size(), 4u);
    const DrawnText number = device.texts[2];
    const DrawnText footer = device.texts[3];
    EXPECT_EQ(number.text, QStringLiteral("12"));
    EXPECT_EQ(footer.text, Web);
    EXPECT_EQ(number.family, QStringLiteral("Arial"));
    // Centred across the page between quarter-inch margins.
    const int margin = Dpi / 4;
    const int middle = margin + page.BodyWidth() / 2;
    page.SetFontHeight(printer.NumberHeight());
    EXPECT_NEAR(number.at.x() + page.TextWidth(number.text) / 2, middle, 2);
    // The digits stand from the body's top down to the footer line: the
    // baseline one typographic ascent below the top, and the digits' height
    // (the ascent and a little) within the body above the footer.
    const int ascent = page.TypographicAscent();
    EXPECT_EQ(number.at.y(), page.TopMarginY + ascent);
    page.SetFontSize(80);
    const int footerLine = page.LineHeight();
    EXPECT_LE(ascent * 1.027, page.BodyHeight() - footerLine + 1);
    EXPECT_GT(ascent * 1.027, 0.9 * (page.BodyHeight() - footerLine));
    EXPECT_EQ(number.pixelSize, printer.NumberHeight());
    page.SetFontHeight(footer.pixelSize);
    EXPECT_NEAR(footer.at.x() + page.TextWidth(footer.text) / 2, middle, 2);
    EXPECT_GT(footer.at.y(), number.at.y());
    EXPECT_LE(footer.at.y() + page.Descent(), page.BottomMarginY);
    EXPECT_LE(footer.pixelSize, page.Points_To_Pixels(80));
    EXPECT_GE(footer.at.x(), margin);

    // An address too wide for the page at 80 points steps down to fit.
    const QString longAddress = QStringLiteral("https://ratings.korvalis.example.org/tournaments/results/");
    printer.Print_Number(13, longAddress);
    const DrawnText wide = device.texts.back();
    EXPECT_EQ(wide.text, longAddress);
    EXPECT_EQ(wide.at.y(), footer.at.y());
    EXPECT_LT(wide.pixelSize, footer.pixelSize);
    EXPECT_GE(wide.at.x(), margin);
    page.SetFontHeight(wide.pixelSize);
    EXPECT_LE(wide.at.x() + page.TextWidth(longAddress), margin + page.BodyWidth() + 2);
}

TEST(TableNumberLayout, APageTooSmallIsAPrinterFailureAndTheRangeIsChecked) {
    RecordingDevice device(1100, 120, Dpi);
    PagedPrinter page(Dpi, device);
    try {
        Table_Number_Printer printer(page);
        ADD_FAILURE() << "a page 120 pixels tall took table numbers";
    } catch (const Printer_Failure_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The sheet window has a page too small for table numbers."));
    }

    EXPECT_EQ(Check_Table_Numbers(3, 3), QString());
    EXPECT_EQ(Check_Table_Numbers(1, 99), QString());
    EXPECT_EQ(Check_Table_Numbers(4, 3), QStringLiteral("First number is greater than last number"));
}

// A run to a PDF file: one page a number; Abort stops before the next page and
// keeps the pages drawn; Abort before the first page leaves no file.
TEST(TableNumberRun, OnePageANumberAndAbortKeepsThePagesDrawn) {
    FreshTournament t;
    ASSERT_EQ(t.Open(), QString());
    struct Case {
        int first, last, abortAfter;
        int pages;
        const char* line;
    } cases[] = {
        {3, 3, -1, 1, "Printed table number 3."},
        {1, 6, -1, 6, "Printed table numbers 1 to 6."},
        {1, 6, 1, 1, "Printed table number 1, aborted before 2."},
        {5, 8, 2, 2, "Printed table numbers 5 to 6, aborted before 7."},
        {1, 6, 0, -1, ""},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString pdf = t.folder.file(QStringLiteral("numbers %1.pdf").arg(++file));
        RecordingJobRunner runner(c.abortAfter);
        t.view.Clear();
        const bool aborted = Print_Table_Numbers(c.first, c.last, PrintDestination(QString(), pdf), t.dm, t.log,
                                                 runner, Web);
        EXPECT_EQ(aborted, c.abortAfter >= 0);
        EXPECT_EQ(runner.captions, QStringList{c.last == c.first ? QStringLiteral("Printing Table Number")
                                                                 : QStringLiteral("Printing Table Numbers")});
        EXPECT_EQ(Pdf_Pages(pdf), c.pages);
        const QString log = t.view.Lines().join(u'\n');
        if (c.pages < 0) {
            EXPECT_EQ(log, QString());
            continue;
        }
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.line))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Table numbers written to ") + QDir::toNativeSeparators(pdf)))
            << log.toStdString();
    }
}

} // namespace
