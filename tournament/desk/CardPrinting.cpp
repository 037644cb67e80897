/*
 * Runs a call's print run as a progress job. PrintCards builds the printer and a
 * Card_Printing_Processor, runs it under the runner and reports whether Abort cut it short.
 * Execute prints the cards in list order and records each one in its own transaction right after
 * it is drawn, so the records follow the paper card by card. The print job is ended after Abort
 * just as after the last card.
 */
#include "tournament/desk/CardPrinting.h"

#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/desk/DeskJobs.h"
#include "tournament/desk/MatchCardPrinter.h"
#include "tournament/sheets/MatchCards.h"

#include <QDir>

QString Card_Printing_Caption(int cards) { return Progress_Title(QStringLiteral("Printing Card"), cards); }

Card_Printing_Processor::Card_Printing_Processor(CardPrinter& printer, const Match_Card_Sequence& cards, TDM& dm,
                                                 LogInfo& log, CardLogStyle style, const QString& webAddress,
                                                 Clock clock)
    : printer_(printer), cards_(cards), dm_(dm), log_(log), style_(style), webAddress_(webAddress),
      clock_(std::move(clock)) {}

void Card_Printing_Processor::Execute(ProgressReporter& progress) {
    progress.Start(cards_.Count());
    const QString tournamentName = dm_.Tournament.TName();
    int card = 0;
    for (const MatchCardInfo& listed : cards_.Cards()) {
        if (progress.Aborted()) {
            aborted_ = true;
            break;
        }
        // card is changed only by the printer here; the loop never sets it itself.
        printer_.Increment_Card_Number(listed.NewPage, card);
        // One clock reading per card serves both the printed time and the recording, so the card
        // and the log show the same moment.
        const QDateTime timePrinted = clock_();
        // The event is read again for each card, because recording the previous card may have
        // changed it.
        const CardEvent event = Card_Event(dm_.Event.Find(listed.E));
        printer_.PrintCard(card, tournamentName, listed, event, timePrinted, webAddress_);
        // Recording notes the players' statuses on the card: a copy of it.
        MatchCardInfo printed = listed;
        // This is committed before the next card is drawn, so if a later card raises, this card
        // stays recorded.
        Record_Printed_Card(dm_, log_, printed, timePrinted, style_);
        // printed_ counts only the cards that have been recorded.
        ++printed_;
        progress.Increment();
    }
    // What was drawn and recorded goes out, also after Abort.
    printer_.End_Print_Job();
    progress.Set_Progress_To_Finished();
}

bool PrintCards(CardLogStyle style, const Card_Destination& destination, Match_Card_Sequence& cards, TDM& dm, LogInfo& log,
                Desk_Job_Runner& runner, const QString& webAddress, const Card_Printing_Processor::Clock& clock) {
    // An empty list returns false before any printer is created, so there is no job and no PDF
    // file.
    if (cards.Count() == 0)
        return false;
    CardPrinter printer(destination.printerChoice, dm.Folder(), clock(), destination.pdfFile);
    Card_Printing_Processor job(printer, cards, dm, log, style, webAddress, clock);
    runner.Run(job, Card_Printing_Caption(cards.Count()), cards.Count());
    // A non-empty PDF_File means the run went to a file; its path is logged with native
    // separators.
    if (!printer.PDF_File().isEmpty()) {
        const QDateTime now = clock();
        log.Write_Time_Stamped(CardPrinter::JobTitle() + QStringLiteral(" written to ") +
                                   QDir::toNativeSeparators(printer.PDF_File()),
                               dm.Tournament.IsNow(now), false, now);
    }
    return job.Aborted();
}
