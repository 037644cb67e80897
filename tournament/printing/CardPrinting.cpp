/*
 * Prints a call's match cards: PrintCards builds the paper job and its card layout, runs
 * Card_Printing_Processor under the job runner, and only then ends the job and records whatever
 * cards were drawn.
 */
#include "tournament/printing/CardPrinting.h"

#include "tournament/data/DatabaseModule.h"
#include "tournament/printing/MatchCardPrinter.h"
#include "tournament/sheets/MatchCards.h"

QString Card_Printing_Caption(int cards) { return Progress_Title(QStringLiteral("Printing Card"), cards); }

Card_Printing_Processor::Card_Printing_Processor(CardPrinter& printer, const Match_Card_Sequence& cards, TDM& dm,
                                                 const QString& webAddress, Clock clock)
    : printer_(printer), cards_(cards), dm_(dm), webAddress_(webAddress), clock_(std::move(clock)) {}

// Abort is checked before each card, so the cards drawn earlier stay in printed_ and are recorded.
// The clock is read per card, so each recorded time is the one printed on that card. Progress is
// set to finished even after an abort.
void Card_Printing_Processor::Execute(ProgressReporter& progress) {
    progress.Start(cards_.Count());
    const QString tournamentName = dm_.Tournament.TName();
    int card = 0;
    for (const MatchCardInfo& listed : cards_.Cards()) {
        if (progress.Aborted()) {
            aborted_ = true;
            break;
        }
        printer_.Increment_Card_Number(listed.NewPage, card);
        const QDateTime timePrinted = clock_();
        const CardEvent event = Card_Event(dm_.Event.Find(listed.E));
        printer_.PrintCard(card, tournamentName, listed, event, timePrinted, webAddress_);
        printed_.push_back(Printed_Card(listed, timePrinted));
        progress.Increment();
    }
    progress.Set_Progress_To_Finished();
}

bool PrintCards(CardLogStyle style, const PrintDestination& destination, Match_Card_Sequence& cards, TDM& dm,
                LogInfo& log, JobRunner& runner, const QString& webAddress,
                const Card_Printing_Processor::Clock& clock) {
    // An empty list returns before any paper job is created.
    if (cards.Count() == 0)
        return false;
    ColumnPrinter paper(CardPrinter::Paper_Job(destination.printerChoice, dm.Folder(), clock(), destination.pdfFile));
    CardPrinter layout(paper);
    Card_Printing_Processor job(layout, cards, dm, webAddress, clock);
    runner.Run(job, Card_Printing_Caption(cards.Count()), cards.Count());
    const std::vector<PrintedCard>& printed = job.Printed();
    if (printed.empty()) {
        // Aborted before the first card: no page, no file.
        paper.End_Print_Job(true);
        return job.Aborted();
    }
    // Recording the printed cards runs inside End_And_Record's transaction.
    End_And_Record(paper, dm, [&](Transaction& transaction) { Record_Printed_Cards(dm, transaction, printed); });
    Printed_Cards_Committed(dm, log, printed, style);
    Log_PDF_File(paper, CardPrinter::JobTitle(), dm, log, clock());
    // True only when Abort left cards unprinted.
    return job.Aborted();
}
