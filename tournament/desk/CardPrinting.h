#pragma once

#include "Common/Core/Progress.h"
#include "tournament/desk/CardRecording.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <utility>

class CardPrinter;
class Desk_Job_Runner;
class LogInfo;
class Match_Card_Sequence;
class TDM;

// Printing a call's cards, each recorded as soon as it has been drawn: what
// the tournament believes is out matches the paper once the job ends. A job
// reaches the printer only when it ends, so the job is ended normally also
// after Abort.

// Where a run's cards go: the printer chosen, as the per-user settings keep
// it, unless the caller names a PDF file for them.
struct Card_Destination {
    Card_Destination(QString printer, QString pdf = {}) : printerChoice(std::move(printer)), pdfFile(std::move(pdf)) {}
    QString printerChoice;
    QString pdfFile;
};

// The progress window's caption: "Printing Card", with "s" unless there is
// exactly one card.
QString Card_Printing_Caption(int cards);

// The print run as a long job, one part per card. For each card, unless
// Abort has been pressed: the card's slot on the page, the time printed
// (from the clock), the card itself, then its recording (the log line in the
// given style, the players' statuses, the match, the card-out table). The job
// is ended normally however the run stops short by Abort. A printer failure
// raises Printer_Failure_Exception; the cards before it stay recorded.
class Card_Printing_Processor final : public Processor {
public:
    using Clock = std::function<QDateTime()>;

    Card_Printing_Processor(CardPrinter& printer, const Match_Card_Sequence& cards, TDM& dm, LogInfo& log,
                            CardLogStyle style, const QString& webAddress,
                            Clock clock = [] { return QDateTime::currentDateTime(); });

    void Execute(ProgressReporter& progress) override;

    // Abort left cards unprinted.
    bool Aborted() const { return aborted_; }
    int Cards_Printed() const { return printed_; }

private:
    CardPrinter& printer_;
    const Match_Card_Sequence& cards_;
    TDM& dm_;
    LogInfo& log_;
    CardLogStyle style_;
    QString webAddress_;
    Clock clock_;
    bool aborted_ = false;
    int printed_ = 0;
};

// Prints the cards on the printer chosen (printerChoice, as the per-user
// settings keep it; a PDF file goes to the tournament folder and the log
// names it) under the runner, recording each; true when Abort left cards
// unprinted. An empty list prints nothing. webAddress is the rating service's
// site, printed on match cards.
bool PrintCards(CardLogStyle style, const Card_Destination& destination, Match_Card_Sequence& cards, TDM& dm, LogInfo& log,
                Desk_Job_Runner& runner, const QString& webAddress,
                const Card_Printing_Processor::Clock& clock = [] { return QDateTime::currentDateTime(); });
