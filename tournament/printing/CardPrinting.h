#pragma once

#include "Common/Core/Jobs.h"
#include "tournament/desk/CardRecording.h"
#include "tournament/printing/PrintRun.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

class CardPrinter;
class LogInfo;
class Match_Card_Sequence;
class TDM;

// Printing a call's cards. The run draws the cards, ends the job, and only
// then records the cards it drew, all in one transaction: a run that fails
// (the printer, the PDF file, the recording) records nothing and leaves no
// file; Abort ends the job normally and records the cards drawn before it.

// The progress window's caption: "Printing Card", with "s" unless there is
// exactly one card.
QString Card_Printing_Caption(int cards);

// The drawing of a run as a long job, one part per card. For each card,
// unless Abort has been pressed: the card's slot on the page, the time
// printed (from the clock), the card itself. It records nothing: Printed()
// gives the cards drawn, with the players' statuses they showed. A printer
// failure raises Printer_Failure_Exception.
class Card_Printing_Processor final : public Processor {
public:
    using Clock = std::function<QDateTime()>;

    Card_Printing_Processor(CardPrinter& printer, const Match_Card_Sequence& cards, TDM& dm,
                            const QString& webAddress, Clock clock = [] { return QDateTime::currentDateTime(); });

    void Execute(ProgressReporter& progress) override;

    // Abort left cards unprinted.
    bool Aborted() const { return aborted_; }
    const std::vector<PrintedCard>& Printed() const { return printed_; }

private:
    CardPrinter& printer_;
    const Match_Card_Sequence& cards_;
    TDM& dm_;
    QString webAddress_;
    Clock clock_;
    bool aborted_ = false;
    std::vector<PrintedCard> printed_;
};

// Prints the cards at the destination under the runner, then ends the job
// and records the cards drawn (Record_Printed_Cards in one transaction,
// committed once the job has ended well; then the card-out table and the log
// lines in the given style, and, for a PDF file, the line naming it). True
// when Abort left cards unprinted. An empty list prints nothing, and so does
// a run aborted before its first card. webAddress is the rating service's
// site, printed on match cards.
bool PrintCards(CardLogStyle style, const PrintDestination& destination, Match_Card_Sequence& cards, TDM& dm,
                LogInfo& log, JobRunner& runner, const QString& webAddress,
                const Card_Printing_Processor::Clock& clock = [] { return QDateTime::currentDateTime(); });
