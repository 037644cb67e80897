#pragma once

#include "Common/Core/Progress.h"
#include "tournament/draw/EventElements.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

class TDM;

// The draw of a batch of events: every event marked to be drawn (DoDraw), or
// every event due for automatic drawing now (Autodraw). The whole batch is
// drawn up to ten times and the attempt that adds the fewest repeated
// pairings to those of the events already drawn is kept; its sheets are
// stored in one transaction. Abort stores nothing.

// The batch as a long job: construct it (it selects the events), run it
// under a JobRunner when EventCount() is not 0, then write LogLines() to
// the tournament log.
class DrawProcessor final : public Processor {
public:
    static constexpr int Maximum_Attempts = 10;
    // New faults below this count as none: weighted probabilities never add
    // up to exactly nothing.
    static constexpr double No_Faults = 1e-9;
    // The progress window's title, with "s" for several events.
    static constexpr const char* Progress_Caption = "Drawing Event";

    DrawProcessor(DrawStatus draw, TDM& dm, const QDateTime& now = QDateTime::currentDateTime());

    int EventCount() const { return int(events_.size()); }
    // Ten parts per event.
    int TotalParts() const { return Maximum_Attempts * EventCount(); }
    // "Drawing Event", with "s" for several events.
    QString Caption() const { return Progress_Title(QString::fromLatin1(Progress_Caption), EventCount()); }
    // The events of the batch, in ID order.
    std::vector<Event_ID_Number> Events() const;

    // Draws the attempts and, unless aborted, stores the best in one
    // transaction. Raises on an internal error or a damaged sheet of a drawn
    // event; nothing is stored then.
    void Execute(ProgressReporter& progress) override;

    bool Aborted() const { return aborted_; }
    bool Stored() const { return stored_; }
    int Attempts() const { return attempts_; }
    // The new repeated pairings of the kept attempt.
    double Best_Faults() const { return best_; }
    // "Drawing events 3, 5, 7 from random state N." ("Drawing event 5" for
    // one), then a line per event
    // drawn, or the line saying that nothing was stored.
    const QStringList& LogLines() const { return lines_; }

private:
    struct Batch_Event {
        EventElement Element;
        std::vector<DrawEntry> Entries;
        QString Name;
    };
    void Store();

    TDM& dm_;
    std::vector<Batch_Event> events_;
    bool aborted_ = false;
    bool stored_ = false;
    int attempts_ = 0;
    double best_ = 0;
    QStringList lines_;
};

