/*
 * Prints table numbers, one to a page, as a long job that can be aborted. Print_Table_Numbers
 * builds the paper job and the layout, and runs Table_Number_Processor under the runner; the
 * processor calls Print_Number for each number until it is aborted. The run then ends the job and
 * logs what came out. The layout fixes its fonts and heights once in its constructor, and since
 * Print_Number leaves the footer's size set, each call sets the number's height again first.
 */
#include "tournament/printing/TableNumbers.h"

#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"

#include <QDateTime>
#include <algorithm>

namespace {

constexpr double MarginInches = 0.25;
constexpr int FooterPoints = 80;
// How much taller than its typographic ascent a number's digits stand.
constexpr double AscentAllowance = 1.027;

// The drawing of a run as a long job, one part a number.
class Table_Number_Processor final : public Processor {
public:
    Table_Number_Processor(Table_Number_Printer& printer, int first, int last, QString webAddress)
        : printer_(printer), first_(first), last_(last), webAddress_(std::move(webAddress)) {}

    void Execute(ProgressReporter& progress) override {
        // One part for each number from first to last inclusive.
        progress.Start(last_ - first_ + 1);
        for (int number = first_; number <= last_; ++number) {
            // Abort is checked before a number is begun, so each number counted in printed_ was
            // drawn whole.
            if (progress.Aborted()) {
                aborted_ = true;
                break;
            }
            printer_.Print_Number(number, webAddress_);
            ++printed_;
            progress.Increment();
        }
        progress.Set_Progress_To_Finished();
    }

    bool Aborted() const { return aborted_; }
    int Printed() const { return printed_; }

private:
    Table_Number_Printer& printer_;
    const int first_, last_;
    const QString webAddress_;
    bool aborted_ = false;
    int printed_ = 0;
};

} // namespace

QString Check_Table_Numbers(int first, int last) {
    // Equal numbers pass as a run of one; the bounds First_Table_Number and Last_Table_Number are
    // not checked here.
    if (first > last)
        return QStringLiteral("First number is greater than last number");
    return {};
}

PaperJob Table_Number_Printer::Paper_Job(const PrintDestination& destination, const QString& pdfFolder,
                                         const QDateTime& time) {
    return PaperJob{JobTitle(), QPageLayout::Landscape, destination.printerChoice, pdfFolder, time,
                    destination.pdfFile};
}

Table_Number_Printer::Table_Number_Printer(BetterPrinter& page) : page_(page) {
    page_.SetFontName(QStringLiteral("Arial"));
    page_.Set_Side_Margins(MarginInches, MarginInches);
    page_.Set_Top_And_Bottom_Margins(MarginInches, MarginInches);
    page_.SetFontSize(FooterPoints);
    footerHeight_ = page_.LineHeight();
    footerBaseline_ = page_.LineY(std::max(1, page_.Lines_Per_Page()));
    // The height asked for gives a font whose ascent is known; the number's
    // height scales it so that the digits reach from the top to the footer.
    const int body = page_.BodyHeight();
    if (body > 0) {
        page_.SetFontHeight(body);
        const int asked = page_.GetFontHeight();
        const int ascent = page_.TypographicAscent();
        if (ascent > 0)
            numberHeight_ = int(double(body - footerHeight_) * asked / (ascent * AscentAllowance));
    }
    // numberHeight_ stays 0 when the body or the ascent is not positive, and is not positive when
    // the footer fills the body.
    if (numberHeight_ <= 0)
        throw Printer_Failure_Exception(
            QStringLiteral("%1 has a page too small for table numbers.").arg(Printer_Subject(page_)));
}

void Table_Number_Printer::Print_Number(int number, const QString& webAddress) {
    // printed_ belongs to the layout, so the first number goes on the page the job already began.
    if (printed_++ > 0)
        page_.NewPage();
    page_.SetFontHeight(numberHeight_);
    // The ascent is read after the number's height is set, so the baseline sits one ascent of the
    // number's font below the body's top.
    page_.TextOut(page_.BodyWidth() / 2, page_.TypographicAscent(), TextAlignment::Centered, QString::number(number));
    // An address too wide for the page at the footer's size steps down
    // until it fits, on the same baseline.
    int points = FooterPoints;
    page_.SetFontSize(points);
    const int width = page_.TextWidth(webAddress);
    if (width > page_.BodyWidth()) {
        // A first proportional cut, then single steps down to 1 point: 80 points at width 3000 on
        // a body of 2400 tries 64 first.
        points = std::max(1, points * page_.BodyWidth() / width);
        page_.SetFontSize(points);
        while (points > 1 && page_.TextWidth(webAddress) > page_.BodyWidth())
            page_.SetFontSize(--points);
    }
    page_.TextOut(page_.BodyWidth() / 2, footerBaseline_, TextAlignment::Centered, webAddress);
}

bool Print_Table_Numbers(int first, int last, const PrintDestination& destination, TDM& dm, LogInfo& log,
                         JobRunner& runner, const QString& webAddress) {
    const QDateTime started = QDateTime::currentDateTime();
    BetterPrinter paper(Table_Number_Printer::Paper_Job(destination, dm.Folder(), started));
    Table_Number_Printer layout(paper);
    Table_Number_Processor job(layout, first, last, webAddress);
    const int count = last - first + 1;
    runner.Run(job, Progress_Title(QStringLiteral("Printing Table Number"), count), count);
    // With no page drawn the job is ended with true and nothing is logged; the result is whether
    // Abort caused it.
    if (job.Printed() == 0) {
        paper.End_Print_Job(true);
        return job.Aborted();
    }
    paper.End_Print_Job();
    // From first 5 with three printed, the last is 7 and an aborted run reads "Printed table
    // numbers 5 to 7, aborted before 8."
    const int lastPrinted = first + job.Printed() - 1;
    const QDateTime now = QDateTime::currentDateTime();
    QString line = lastPrinted == first ? QStringLiteral("Printed table number %1").arg(first)
                                        : QStringLiteral("Printed table numbers %1 to %2").arg(first).arg(lastPrinted);
    if (job.Aborted())
        line += QStringLiteral(", aborted before %1").arg(lastPrinted + 1);
    log.Write_Time_Stamped(line + QLatin1Char('.'), dm.Tournament.IsNow(now), false, now);
    // The PDF line follows the printed line, under the same time stamp.
    Log_PDF_File(paper, Table_Number_Printer::JobTitle(), dm, log, now);
    return job.Aborted();
}
