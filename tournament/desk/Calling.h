#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "Common/Core/Jobs.h"
#include "tournament/desk/CardRecording.h"
#include "tournament/sheets/MatchCards.h"
#include "tournament/sheets/SheetState.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Event_Match_Reader;
class Squad_Player_Cache;
class LogInfo;
class Record;
class TDM;
class TVantrelEventTable;

// Calling matches: which matches get a card now, in which order, and the
// log of a call. The search only decides; the cards leave through the
// Print_Card_List the caller hands over, which records the cards its run has
// put on paper. Every function takes "now"; moments are compared in whole
// seconds.

// Prints a call's cards and records those that came out (Record_Printed_Cards
// once the job has ended well); true when the user aborted, in which case the
// cards not printed stay unrecorded.
using Print_Card_List = std::function<bool(Match_Card_Sequence& cards, CardLogStyle style)>;

// ---- The search ----------------------------------------------------------------------

// The cards of one call being assembled. With managed calling the search
// walks the events in the order of the tournament's search method and keeps
// the match cards out within what the tables can take; matches it could call
// beyond that are counted as queued. Unmanaged, every ready match gets a card.
class Match_Search {
public:
    // desired: how many match cards the call may print, 0 for as many as the
    // tables allow.
    Match_Search(TDM& dm, int desired, const QDateTime& now);
    ~Match_Search();

    const Match_Card_Sequence& Cards() const { return cards_; }
    Match_Card_Sequence& Cards() { return cards_; }

    // Managed calling: one pass, or for the combined methods a second pass
    // (starting afresh) when the first leaves more matches wanted. A value
    // outside the methods raises Unknown_Search_Methodology_Exception.
    void Search_By_Search_Method(SearchMethodology method);
    // Unmanaged calling: every event needing search in the director's order,
    // a discard card for every default card out and a match card for every
    // ready match; the first card of each group and bracket starts a page.
    void Unmanaged_Search();
    // Calling chosen stages: walked as the unmanaged search walks them. With
    // managed calling only a default card that must be retracted is
    // discarded, and a ready match gets the card its players call for.
    void Search_Stages(const Draw_Sheet_Stages_Sequence& stages);

    // The decision for one match in a managed pass: a discard card for a
    // default card that has become wrong; for a ready match without a
    // default card, a default card once a side is overdue, or a match card
    // (or a place in the queue) when none of its players is playing or busy.
    void Decide_What_To_Do_With_Match(const Event_Match_Reader& event, const MatchCoordinate& coord);

    // A match that could be called waits for a table instead.
    bool Must_Queue() const;
    // The pass has not yet found all the match cards wanted.
    bool More_Wanted() const;

private:
    enum class Walk_Rule { Unmanaged, Stages_Managed };
    enum class Method { ByRound, ByEvent, ByTime, By_Time_And_Event, ByMatch };

    void Pass(Method method);
    void Walk(Method method, EventType type);
    void Walk_By_Round(const std::vector<Record>& events, EventType type);
    void Walk_By_Event(const std::vector<Record>& events, EventType type);
    void Walk_By_Time(EventType type, Method slotMethod);
    void Walk_By_Match(const std::vector<Record>& events, EventType type);
    void Walk_Groups_By_Match(const std::vector<Record>& events, EventType type, bool finalGroups);

    // All groups of a stage together in order of play, then each bracket round.
    void Walk_Regular_Groups(const Event_Match_Reader& event);
    void Walk_Final_Group(const Event_Match_Reader& event);
    void Walk_Bracket_Round(const Event_Match_Reader& event, int round);

    // The unmanaged walk of an event's stages.
    void Walk_Stages(const Event_Match_Reader& event, EventStages stages, Walk_Rule rule);
    void Decide_Unmanaged(const Event_Match_Reader& event, const MatchCoordinate& coord,
                          Ext_Order_Of_Play_Number playSequence, bool& newPage, Walk_Rule rule);

    bool Searchable(const Record& event, EventType type, EventStage stage);
    const Event_Match_Reader& Reader(const Record& event);
    // The match deserves a look: ready, or with a default card out.
    static bool Worth_A_Look(const Event_Match_Reader& event, const MatchCoordinate& coord);

    TDM& dm_;
    const int desired_;
    const QDateTime now_;
    const int out_;
    Match_Card_Sequence cards_;
    Busy_Player_Set busy_;
    bool doublesFirst_ = false;
    // Each drawn sheet and each player is read once in a call.
    std::map<int, std::unique_ptr<Event_Match_Reader>> readers_;
    std::shared_ptr<Squad_Player_Cache> players_;
    std::map<std::pair<int, int>, bool> searched_;
};

// ---- A call ---------------------------------------------------------------------------

// What one call printed, as its counts line tells it.
struct Call_Outcome {
    int matchCards = 0;
    int defaultCards = 0;
    int discardCards = 0;
    int queued = 0;
    bool aborted = false;
};

// "Calling up to 3 matches..." ("match" for 1), or "Calling..." for 0.
QString Calling_Word(int desired);
// "Match cards printed: 3", then ". Default cards printed: 1", ". Discard
// cards printed: 1" and ". Matches in queue: 2" for the counts that are not
// 0; or "Aborted, so remaining cards not printed".
QString Call_Counts_Word(const Call_Outcome& outcome);

// One call: the time-stamped heading, the search (managed by the tournament's
// method, or unmanaged), the cards printed tersely through print, the counts
// line and an empty line.
Call_Outcome Call(int desired, TDM& dm, LogInfo& log, const Print_Card_List& print, const QDateTime& now);

struct Autodraw_Call_Outcome {
    // Some event was drawn and stored: the posting reminder is due.
    bool eventsModified = false;
    // The call, when some drawn event was still unfinished.
    std::optional<Call_Outcome> call;
};

// Draws the events due for automatic drawing under the runner and logs the
// draw; then calls, or writes the time-stamped "All events are finished",
// "All drawn events are finished" or "No drawn events".
Autodraw_Call_Outcome Autodraw_And_Call(int desired, TDM& dm, LogInfo& log, JobRunner& runner,
                                        const Print_Card_List& print, const QDateTime& now);

// ---- Calling stages -------------------------------------------------------------------

// One event offered for calling its stages, with its stages as children when
// it has two ("RR groups" and "SE bracket", or "Initial RRs" and "Final RR").
struct Stage_Offer {
    Event_ID_Number event;
    QString name;
    EventStages stages;
    std::vector<std::pair<EventStage, QString>> children;
};

inline const QString No_Stages_To_Call = QStringLiteral("No stages to call");

// Every drawn event with stages needing search, less the stages normal
// calling covers when calling is managed; events with nothing left are not
// offered. Empty: the dialog shows No_Stages_To_Call.
std::vector<Stage_Offer> Call_Stages_Offer(const TVantrelEventTable& events, bool managed);

// What the user chose: "All", events or stages ticked in the list, or an
// event typed with stages picked (a typed event of 0 is none).
struct Call_Stages_Choice {
    bool all = false;
    Draw_Sheet_Stages_Sequence ticked;
    int typedEvent = 0;
    EventStages typedStages;
};

bool Call_Stages_Ok_Enabled(const Call_Stages_Choice& choice);
// While the event ID is typed under managed calling: "All stages in event 3,
// Name, are included in the normal search" when there is nothing to add;
// else "".
QString Call_Stages_Event_Message(const TVantrelEventTable& events, int typedEvent, bool managed);
// Checks the choice on OK and gives the stages to call, or the message that
// refuses it.
QString Check_Call_Stages_Choice(const TVantrelEventTable& events, const std::vector<Stage_Offer>& offer,
                                 const Call_Stages_Choice& choice, bool managed,
                                 Draw_Sheet_Stages_Sequence& chosen);

// "Calling stages...", the chosen stages' cards printed tersely, the counts
// and an empty line.
Call_Outcome CallStages(TDM& dm, LogInfo& log, const Print_Card_List& print,
                        const Draw_Sheet_Stages_Sequence& stages, const QDateTime& now);

// ---- Calling one match ----------------------------------------------------------------

// What the Call One Match dialog shows for the match picked.
struct Call_One_View {
    // "Match is playing" for a match that is not ready, "Default card already
    // printed", or "" when OK may print.
    QString message;
    // The card record of a ready match.
    std::optional<MatchCardInfo> card;
    // "Default Card" when a default card would be printed, else "".
    QString cardLabel;
    bool okEnabled = false;
};

Call_One_View Call_One_View_Of(TDM& dm, Event_ID_Number event, const MatchCoordinate& coord,
                               const QDateTime& now);

// Prints the match's card at once with verbose log lines: a discard card
// first when a default card is out, then the card. Gives "" when printed,
// else the message that refuses the match (and prints nothing).
QString Call_One(TDM& dm, const Print_Card_List& print, Event_ID_Number event, const MatchCoordinate& coord,
                 const QDateTime& now);
