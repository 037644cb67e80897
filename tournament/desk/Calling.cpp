/*
 * Decides which match cards to print when the desk calls matches, then prints them and logs the
 * counts. Match_Search walks the draw sheets of the events in an order given by the tournament's
 * search method. It may walk round by round, event by event, by start slot or by match, or, for
 * unmanaged calling and chosen stages, one stage after another. Every candidate match goes to
 * Decide_What_To_Do_With_Match or Decide_Unmanaged, which add cards to cards_ and mark players in
 * busy_. Readers per event, the searchable answers and one shared player cache are kept for the
 * whole search. Call, Autodraw_And_Call, CallStages and Call_One each build the search or card
 * list at a moment cut to whole seconds, and the stage helpers build and check the choice of
 * stages to call.
 */
#include "tournament/desk/Calling.h"

#include "Common/Core/EnumerationWords.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Progress.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventSheets.h"
#include "tournament/draw/DrawEvents.h"
#include "tournament/matches/Matches.h"
#include "tournament/sheets/OrderOfPlay.h"

#include <algorithm>

using E = TVantrelEventTable;

namespace {

// Calling compares moments in whole seconds: 10:00 and half an hour is 10:30
// however many milliseconds the clock showed.
QDateTime Whole_Seconds(const QDateTime& moment) {
    // Subtracting the milliseconds turns 10:30:00.742 into 10:30:00; an invalid moment is returned
    // unchanged.
    return moment.isValid() ? moment.addMSecs(-moment.time().msec()) : moment;
}

bool Has_Groups(const Record& event) {
    // Any format other than a pure single-elimination one has groups.
    return E::Format(event) != EventFormat::PureSE;
}

bool Default_Card_Out(DefaultState state) {
    // A default card counts as out once it is printed, and also while it waits to be retracted.
    return state == DefaultState::Default_Card_Printed || state == DefaultState::Need_To_Retract;
}

int Last_Slot(const SheetInfo& sheet, int group) {
    return int(sheet.Last_Group_Slot_Value(GroupNumber(group)));
}

MatchCoordinate Group_Match(int group, const Order_Of_Play_Info& order) {
    return MatchCoord(GroupNumber(group), order.MatchRow(), order.MatchCol());
}

} // namespace

// ---- The search ----------------------------------------------------------------------

Match_Search::Match_Search(TDM& dm, int desired, const QDateTime& now)
    : dm_(dm), desired_(desired), now_(Whole_Seconds(now)), out_(dm.CardOut.Match_Cards_Out()),
      players_(std::make_shared<Squad_Player_Cache>(dm.Tables())) {
    // The player cache is read once here and shared by every reader that Reader creates.
    players_->Read_All();
}

Match_Search::~Match_Search() = default;

// With a requested count, cards queue once that many are added. Otherwise they queue once cards
// out plus added reach the maximum: with 8 allowed, 6 out and 2 added, 8 >= 8 queues.
bool Match_Search::Must_Queue() const {
    const int added = cards_.MatchCards();
    if (desired_ != 0)
        return added >= desired_;
    return out_ + added >= int(dm_.Tournament.Max_Match_Cards_Out());
}

// Without a requested count, the wanted number is set by the tables. With double clipboards or an
// on-deck setting, one card beyond the tables is allowed: with 10 tables, 7 out and 3 added, more
// is wanted only then.
bool Match_Search::More_Wanted() const {
    const int added = cards_.MatchCards();
    if (desired_ != 0)
        return added < desired_;
    const int tables = int(dm_.Tournament.Tables());
    if (dm_.Tournament.DoubleClipboards() || int(dm_.Tournament.OnDeck()) != 0)
        return out_ + added <= tables;
    return out_ + added < tables;
}

const Event_Match_Reader& Match_Search::Reader(const Record& event) {
    // Readers are keyed by event ID and built on first use. Each sheet is read once per search,
    // and because the reader lives on the heap, returned references survive later insertions.
    std::unique_ptr<Event_Match_Reader>& reader = readers_[int(E::ID(event))];
    if (!reader)
        reader = std::make_unique<Event_Match_Reader>(event, dm_.Tables(), players_);
    return *reader;
}

bool Match_Search::Searchable(const Record& event, EventType type, EventStage stage) {
    // Whether an event has started is asked for every walk; the answer is
    // the same throughout the call.
    const auto [at, added] = searched_.try_emplace({int(E::ID(event)), int(type)});
    if (added)
        at->second = E::Should_Be_Searched(event, type, dm_.Tournament.StartDate(), now_);
    return at->second && E::Stage_Should_Be_Searched(event, stage);
}

bool Match_Search::Worth_A_Look(const Event_Match_Reader& event, const MatchCoordinate& coord) {
    const RR_Match_Info& match = event.Sheet().Match(coord);
    // A match that is not ready is still looked at while its default card is out, so that a
    // retraction can be found.
    return match.Status == MatchStatus::Ready || Default_Card_Out(match.DefaultStatus);
}

void Match_Search::Decide_What_To_Do_With_Match(const Event_Match_Reader& event,
                                                const MatchCoordinate& coord) {
    if (!Worth_A_Look(event, coord))
        return;
    MatchCardInfo card = event.Get_Match_Card_Info(coord, now_);
    // A card to retract yields a discard card, and the match is then treated as having no default,
    // so it may be called in the same pass.
    if (card.Need_To_Retract_Default_Card()) {
        cards_.Add_Discard_Card(card);
        card.DefaultStatus = DefaultState::NoDefault;
    }
    if (card.Status != MatchStatus::Ready || card.DefaultStatus != DefaultState::NoDefault)
        return;
    switch (card.Card_To_Print) {
    case Match_Card_Type::DefaultCard:
        // A default card is added only once the match is overdue.
        if (card.Overdue())
            cards_.Add(card);
        return;
    case Match_Card_Type::MatchCard:
        // A match whose players are already busy in this pass is skipped.
        if (!card.Players_Are_Not_Playing(busy_))
            return;
        // Past the limit, the match is only counted as queued, but its players are still marked
        // busy so that their later matches are not called.
        if (Must_Queue())
            cards_.Add_Queued_Match();
        else
            cards_.Add(card);
        card.Mark_Players_In_Playing_Array(busy_);
        return;
    default:
        // Any other card type is an error.
        throw Unexpected_Match_Card_Type_Exception(QStringLiteral("Decide_What_To_Do_With_Match"));
    }
}

// Every group of the stage plays the first match of the order, then the
// second, and so on; the order is that of the largest group, whose pairings
// a smaller group skips.
void Match_Search::Walk_Regular_Groups(const Event_Match_Reader& event) {
    const SheetInfo& sheet = event.Sheet();
    const int last = int(sheet.LastGroup());
    // A sheet with no regular groups has nothing to walk.
    if (last < 1)
        return;
    Order_Of_Play_Info order;
    // The order is sized by the largest group, and every group takes the advance number of group
    // 1.
    order.Init(int(sheet.Max_Regular_Group_Slot()),
               int(E::Order_Of_Play_Advance(event.Event(), GroupNumber(1))));
    for (; order.Not_Done(); order.Next())
        for (int g = 1; g <= last; ++g)
            if (Last_Slot(sheet, g) >= int(order.MatchCol()))
                Decide_What_To_Do_With_Match(event, Group_Match(g, order));
}

void Match_Search::Walk_Final_Group(const Event_Match_Reader& event) {
    Order_Of_Play_Info order;
    // The final group always uses advance 1.
    order.Init(Last_Slot(event.Sheet(), FinalGroup), 1);
    for (; order.Not_Done(); order.Next())
        Decide_What_To_Do_With_Match(event, Group_Match(FinalGroup, order));
}

void Match_Search::Walk_Bracket_Round(const Event_Match_Reader& event, int round) {
    // Rounds before the sheet's first round do not exist for this event.
    if (int(event.Sheet().FirstRound()) > round)
        return;
    for (int m = 1; m <= LastMatch(RoundNumber(round)); ++m)
        Decide_What_To_Do_With_Match(event, MatchCoord(RoundNumber(round), MatchNumber(m)));
}

void Match_Search::Walk_By_Round(const std::vector<Record>& events, EventType type) {
    // Every event's groups come first, then every final group, then each bracket round across all
    // events before the next round.
    for (const Record& event : events)
        if (Has_Groups(event) && Searchable(event, type, EventStage::PreliminaryStage))
            Walk_Regular_Groups(Reader(event));
    for (const Record& event : events)
        if (E::Has_Final_Group(event) && Searchable(event, type, EventStage::FinalStage))
            Walk_Final_Group(Reader(event));
    for (int round = 2; round <= 9; ++round)
        for (const Record& event : events)
            if (E::HasBracket(event) && Searchable(event, type, EventStage::FinalStage))
                Walk_Bracket_Round(Reader(event), round);
}

void Match_Search::Walk_By_Event(const std::vector<Record>& events, EventType type) {
    // When finals are played last, each event's bracket walk stops at round 8, and round 9 of
    // every event is walked after all events.
    const bool finalsLast = dm_.Tournament.Play_Finals_Last();
    for (const Record& event : events) {
        if (Has_Groups(event) && Searchable(event, type, EventStage::PreliminaryStage))
            Walk_Regular_Groups(Reader(event));
        if (!Searchable(event, type, EventStage::FinalStage))
            continue;
        if (E::Has_Final_Group(event))
            Walk_Final_Group(Reader(event));
        if (E::HasBracket(event))
            for (int round = int(Reader(event).Sheet().FirstRound()); round <= (finalsLast ? 8 : 9); ++round)
                Walk_Bracket_Round(Reader(event), round);
    }
    if (finalsLast)
        for (const Record& event : events)
            if (E::HasBracket(event) && Searchable(event, type, EventStage::FinalStage))
                Walk_Bracket_Round(Reader(event), 9);
}

// The events in order of their start; the events of one start (day and
// time) are walked together, as long as they have started.
void Match_Search::Walk_By_Time(EventType type, Method slotMethod) {
    // Since events come in start order, a start equal to the last one was already walked with its
    // whole slot. The first slot not yet started ends the walk, because every later slot starts
    // later. Events with no searchable stages neither set the slot nor stop the walk.
    std::optional<std::pair<int, QTime>> slot;
    for (const Record& event : dm_.Event.Set_Search_By_Time_Range()) {
        if (E::SearchableStages(event).empty())
            continue;
        const std::pair<int, QTime> start{int(E::StartDay(event)), E::StartTime(event)};
        if (slot == start)
            continue;
        slot = start;
        if (!E::Started(event, dm_.Tournament.StartDate(), now_))
            break;
        // All events sharing this day and time are walked together by the per-slot method.
        const std::vector<Record> events =
            dm_.Event.Set_Search_By_Time_Range(E::StartDay(event), start.second);
        if (slotMethod == Method::ByEvent)
            Walk_By_Event(events, type);
        else
            Walk_By_Round(events, type);
    }
}

// The same match of every group of every event at once: the order of play of
// the largest group, for each event the one of its advance number.
void Match_Search::Walk_Groups_By_Match(const std::vector<Record>& events, EventType type, bool finalGroups) {
    const EventStage stage = finalGroups ? EventStage::FinalStage : EventStage::PreliminaryStage;
    // Pointers into events are kept, so the vector must outlive this walk.
    std::vector<const Record*> searched;
    int size = 0, groups = 0;
    for (const Record& event : events) {
        if (!(finalGroups ? E::Has_Final_Group(event) : Has_Groups(event)) || !Searchable(event, type, stage))
            continue;
        searched.push_back(&event);
        const SheetInfo& sheet = Reader(event).Sheet();
        // The order is sized by the largest group among the searched events, and groups are walked
        // up to the highest group count.
        size =
            std::max(size, finalGroups ? Last_Slot(sheet, FinalGroup) : int(sheet.Max_Regular_Group_Slot()));
        groups = std::max(groups, int(sheet.LastGroup()));
    }
    const int first = finalGroups ? FinalGroup : 1, last = finalGroups ? FinalGroup : groups;
    // Two orders, with advance 1 and advance 2, step together; an event's group uses the first
    // only when its advance number is 1.
    Order_Of_Play_Info one, two;
    one.Init(size, 1);
    two.Init(size, 2);
    for (; one.Not_Done(); one.Next(), two.Next())
        for (int g = first; g <= last; ++g)
            for (const Record* event : searched) {
                const Event_Match_Reader& reader = Reader(*event);
                const Order_Of_Play_Info& order =
                    int(E::Order_Of_Play_Advance(*event, GroupNumber(g))) == 1 ? one : two;
                // For regular groups, the group must exist in this event, and the column must lie
                // within its slots.
                const bool exists = (finalGroups || g <= int(reader.Sheet().LastGroup())) &&
                                    Last_Slot(reader.Sheet(), g) >= int(order.MatchCol());
                if (exists)
                    Decide_What_To_Do_With_Match(reader, Group_Match(g, order));
            }
}

void Match_Search::Walk_By_Match(const std::vector<Record>& events, EventType type) {
    Walk_Groups_By_Match(events, type, false);
    Walk_Groups_By_Match(events, type, true);
    std::vector<const Record*> brackets;
    // Starting from 10 leaves the round loop empty when no bracket is searched.
    int firstRound = 10;
    for (const Record& event : events)
        if (E::HasBracket(event) && Searchable(event, type, EventStage::FinalStage)) {
            brackets.push_back(&event);
            firstRound = std::min(firstRound, int(Reader(event).Sheet().FirstRound()));
        }
    // The order is round first, then match number, then event, so the same match of each bracket
    // comes together.
    for (int round = firstRound; round <= 9; ++round)
        for (int m = 1; m <= LastMatch(RoundNumber(round)); ++m)
            for (const Record* event : brackets) {
                const Event_Match_Reader& reader = Reader(*event);
                if (int(reader.Sheet().FirstRound()) <= round)
                    Decide_What_To_Do_With_Match(reader, MatchCoord(RoundNumber(round), MatchNumber(m)));
            }
}

void Match_Search::Walk(Method method, EventType type) {
    // The time methods run the by-round or by-event walk within each start slot.
    switch (method) {
    case Method::ByRound:
        Walk_By_Round(dm_.Event.Set_Search_Range(), type);
        return;
    case Method::ByEvent:
        Walk_By_Event(dm_.Event.Set_Search_Range(), type);
        return;
    case Method::ByTime:
        Walk_By_Time(type, Method::ByRound);
        return;
    case Method::By_Time_And_Event:
        Walk_By_Time(type, Method::ByEvent);
        return;
    case Method::ByMatch:
        Walk_By_Match(dm_.Event.Set_Search_Range(), type);
        return;
    }
}

// A pass starts afresh: its cards replace those of an earlier pass.
void Match_Search::Pass(Method method) {
    cards_.Clear();
    // Clearing the busy players matters as much as the cards: a second pass must not skip players
    // marked by the first.
    busy_.reset();
    if (doublesFirst_) {
        // Doubles events are walked completely before singles events.
        Walk(method, EventType::DoublesEvents);
        Walk(method, EventType::SinglesEvents);
    } else {
        Walk(method, EventType::Either_Singles_Or_Doubles);
    }
}

// The passes of each method: the second runs only when the first leaves
// more matches wanted.
void Match_Search::Search_By_Search_Method(SearchMethodology method) {
    std::pair<Method, std::optional<Method>> passes;
    switch (method) {
    case SearchMethodology::ByRound:
        passes = {Method::ByRound, std::nullopt};
        break;
    case SearchMethodology::By_Round_Then_Event:
        passes = {Method::ByRound, Method::ByEvent};
        break;
    case SearchMethodology::ByEvent:
        passes = {Method::ByEvent, std::nullopt};
        break;
    case SearchMethodology::By_Time_Round:
        passes = {Method::ByTime, std::nullopt};
        break;
    case SearchMethodology::By_Time_Round_Then_Time_Event:
        passes = {Method::ByTime, Method::By_Time_And_Event};
        break;
    case SearchMethodology::By_Time_Round_Then_Event:
        passes = {Method::ByTime, Method::ByEvent};
        break;
    case SearchMethodology::ByMatch:
        passes = {Method::ByMatch, std::nullopt};
        break;
    default:
        throw Unknown_Search_Methodology_Exception(QStringLiteral("Search_By_Search_Method"));
    }
    // Doubles first is ignored for the by-event method. The second pass, which runs only when more
    // matches are still wanted, discards the first pass's cards and starts over.
    doublesFirst_ = dm_.Tournament.Play_Doubles_First() && method != SearchMethodology::ByEvent;
    Pass(passes.first);
    if (passes.second && More_Wanted())
        Pass(*passes.second);
}

void Match_Search::Decide_Unmanaged(const Event_Match_Reader& event, const MatchCoordinate& coord,
                                    Ext_Order_Of_Play_Number playSequence, bool& newPage, Walk_Rule rule) {
    if (!Worth_A_Look(event, coord))
        return;
    MatchCardInfo card = event.Get_Match_Card_Info(coord, now_);
    // Unmanaged calling discards any default card that is out; managed stage calling discards only
    // those marked for retraction.
    const bool discard = rule == Walk_Rule::Unmanaged ? Default_Card_Out(card.DefaultStatus)
                                                      : card.Need_To_Retract_Default_Card();
    if (discard) {
        cards_.Add_Discard_Card(card, newPage);
        card.DefaultStatus = DefaultState::NoDefault;
    }
    // Players' busy state and the card limits are not checked here, so every ready match is
    // carded.
    if (card.Status != MatchStatus::Ready || card.DefaultStatus != DefaultState::NoDefault)
        return;
    // Unmanaged calling sends the players to the table whoever is here.
    if (rule == Walk_Rule::Unmanaged || card.Card_To_Print == Match_Card_Type::MatchCard)
        cards_.Add_Match_Card(playSequence, card, newPage);
    else
        cards_.Add(card, newPage);
}

// Each group on its own in its order of play, then the final group, then the
// bracket; the first card of each starts a new page.
void Match_Search::Walk_Stages(const Event_Match_Reader& event, EventStages stages, Walk_Rule rule) {
    const SheetInfo& sheet = event.Sheet();
    // Each group starts its own page, and its match cards carry the play sequence of the group's
    // order.
    const auto walkGroup = [&](int group) {
        bool newPage = true;
        Order_Of_Play_Info order;
        order.Init(Last_Slot(sheet, group), int(E::Order_Of_Play_Advance(event.Event(), GroupNumber(group))));
        for (; order.Not_Done(); order.Next())
            Decide_Unmanaged(event, Group_Match(group, order), order.Match_Play_Sequence(), newPage, rule);
    };
    if (stages.contains(EventStage::PreliminaryStage) && Has_Groups(event.Event()))
        for (int g = 1; g <= int(sheet.LastGroup()); ++g)
            walkGroup(g);
    if (!stages.contains(EventStage::FinalStage))
        return;
    if (E::Has_Final_Group(event.Event()))
        walkGroup(FinalGroup);
    if (E::HasBracket(event.Event())) {
        bool newPage = true;
        // The whole bracket shares one page start, and its cards have no play sequence.
        for (int round = int(sheet.FirstRound()); round <= 9; ++round)
            for (int m = 1; m <= LastMatch(RoundNumber(round)); ++m)
                Decide_Unmanaged(event, MatchCoord(RoundNumber(round), MatchNumber(m)),
                                 Ext_Order_Of_Play_Number(), newPage, rule);
    }
}

void Match_Search::Unmanaged_Search() {
    cards_.Clear();
    // Every stage of every event in the unmanaged range is walked.
    for (const Record& event : dm_.Event.Set_Unmanaged_Search_Range())
        Walk_Stages(Reader(event), EventStages::All(), Walk_Rule::Unmanaged);
}

void Match_Search::Search_Stages(const Draw_Sheet_Stages_Sequence& stages) {
    cards_.Clear();
    const Walk_Rule rule =
        dm_.Tournament.Manage_Match_Calling() ? Walk_Rule::Stages_Managed : Walk_Rule::Unmanaged;
    for (int i = 0; i < stages.Count(); ++i) {
        const Draw_Sheet_Stages_Info& item = stages.ItemValue(i);
        const std::optional<Record> event = dm_.Event.Look_Up(item.EventID);
        // Events that are missing or not drawn are skipped.
        if (event && E::Draw(*event) == DrawStatus::Drawn)
            Walk_Stages(Reader(*event), item.Stages, rule);
    }
}

// ---- A call ---------------------------------------------------------------------------

QString Calling_Word(int desired) {
    // A count of 0 means no limit; 1 gives "match" and any other count gives "matches".
    if (desired == 0)
        return QStringLiteral("Calling...");
    return QStringLiteral("Calling up to %1 match%2...")
        .arg(desired)
        .arg(desired == 1 ? QString() : QStringLiteral("es"));
}

QString Call_Counts_Word(const Call_Outcome& outcome) {
    // An aborted print reports only the abort, not the counts.
    if (outcome.aborted)
        return QStringLiteral("Aborted, so remaining cards not printed");
    QStringList parts{QStringLiteral("Match cards printed: %1").arg(outcome.matchCards)};
    const std::pair<const char*, int> others[] = {{"Default cards printed: %1", outcome.defaultCards},
                                                  {"Discard cards printed: %1", outcome.discardCards},
                                                  {"Matches in queue: %1", outcome.queued}};
    // Counts of zero are left out, except match cards: 3 match cards and 1 queued give "Match
    // cards printed: 3. Matches in queue: 1".
    for (const auto& [text, count] : others)
        if (count != 0)
            parts << QString::fromLatin1(text).arg(count);
    return parts.join(QStringLiteral(". "));
}

namespace {

// Prints the cards found (if any), then writes the counts and an empty line.
Call_Outcome Print_And_Count(Match_Card_Sequence& cards, LogInfo& log, const Print_Card_List& print) {
    // Counts are taken before printing, and the print callback's result sets aborted.
    Call_Outcome outcome{.matchCards = cards.MatchCards(),
                         .defaultCards = cards.DefaultCards(),
                         .discardCards = cards.DiscardCards(),
                         .queued = cards.MatchesQueued()};
    // With no cards, print is never called, and the counts are still logged.
    if (cards.Count() > 0)
        outcome.aborted = print(cards, CardLogStyle::Terse);
    log.WriteString(Call_Counts_Word(outcome));
    log.SkipLine();
    return outcome;
}

} // namespace

Call_Outcome Call(int desired, TDM& dm, LogInfo& log, const Print_Card_List& print, const QDateTime& now) {
    const QDateTime moment = Whole_Seconds(now);
    log.Write_Time_Stamped(Calling_Word(desired), dm.Tournament.IsNow(moment), false, moment);
    Match_Search search(dm, desired, moment);
    // Managed calling follows the tournament's search method; otherwise every ready match in the
    // unmanaged range is called.
    if (dm.Tournament.Manage_Match_Calling())
        search.Search_By_Search_Method(dm.Tournament.SearchMethod());
    else
        search.Unmanaged_Search();
    return Print_And_Count(search.Cards(), log, print);
}

Autodraw_Call_Outcome Autodraw_And_Call(int desired, TDM& dm, LogInfo& log, JobRunner& runner,
                                        const Print_Card_List& print, const QDateTime& now) {
    const QDateTime moment = Whole_Seconds(now);
    Autodraw_Call_Outcome outcome;
    {
        // The draw processor runs only when there are events to draw, and it is destroyed before
        // calling begins.
        DrawProcessor draw(DrawStatus::Autodraw, dm, moment);
        if (draw.EventCount() > 0) {
            runner.Run(draw, draw.Caption(), draw.TotalParts());
            for (const QString& line : draw.LogLines())
                log.Write_Time_Stamped(line, dm.Tournament.IsNow(moment), false, moment);
            outcome.eventsModified = draw.Stored();
        }
    }
    // Calling happens only while some drawn event is unfinished; otherwise the reason is logged
    // and outcome.call keeps its default.
    if (dm.Event.Any_Drawn_But_Not_Finished()) {
        outcome.call = Call(desired, dm, log, print, moment);
        return outcome;
    }
    QString word;
    if (!dm.Event.AnyDrawn())
        word = QStringLiteral("No drawn events");
    else if (dm.Event.AllFinished())
        word = QStringLiteral("All events are finished");
    else
        word = QStringLiteral("All drawn events are finished");
    log.Write_Time_Stamped(word, dm.Tournament.IsNow(moment), false, moment);
    return outcome;
}

// ---- Calling stages -------------------------------------------------------------------

namespace {

// The stages of the event calling stages may add: those needing search, less
// those normal calling covers when managed.
EventStages Offered_Stages(const Record& event, bool managed) {
    EventStages stages = E::Stages_Needing_Search(event);
    if (managed)
        stages = EventStages::From_Mask(stages.mask() & ~E::SearchStages(event).mask(), "EventStages");
    return stages;
}

QString Event_Words(const Record& event) {
    // Gives the ID and name with a trailing comma for use inside messages.
    return QStringLiteral("%1, %2,").arg(int(E::ID(event))).arg(E::EName(event));
}

} // namespace

// The drawn events come in ID order.
std::vector<Stage_Offer> Call_Stages_Offer(const TVantrelEventTable& events, bool managed) {
    std::vector<Stage_Offer> offer;
    for (const Record& event : events.Set_Drawn_Range()) {
        const EventStages stages = Offered_Stages(event, managed);
        // Events with nothing to offer are left out; two-stage formats list each offered stage as
        // a child.
        if (stages.empty())
            continue;
        Stage_Offer item{E::ID(event), E::EName(event), stages, {}};
        if (Is_Two_Stage_Format(E::Format(event)))
            for (EventStage stage : {EventStage::PreliminaryStage, EventStage::FinalStage})
                if (stages.contains(stage))
                    item.children.emplace_back(stage, Event_Stage_Word(E::Format(event), stage));
        offer.push_back(std::move(item));
    }
    return offer;
}

bool Call_Stages_Ok_Enabled(const Call_Stages_Choice& choice) {
    // OK is enabled by a typed event with stages, by "all", or by at least one ticked item.
    return (choice.typedEvent != 0 && !choice.typedStages.empty()) || choice.all || choice.ticked.Count() > 0;
}

QString Call_Stages_Event_Message(const TVantrelEventTable& events, int typedEvent, bool managed) {
    // A message appears only when managed calling leaves nothing to offer for a drawn event with
    // an in-range ID.
    if (!managed || typedEvent < Event_ID_Number::First || typedEvent > Event_ID_Number::Last)
        return {};
    const std::optional<Record> event = events.Look_Up(Event_ID_Number(typedEvent));
    if (!event || E::Draw(*event) != DrawStatus::Drawn || !Offered_Stages(*event, true).empty())
        return {};
    return QStringLiteral("All stages in event %1 are included in the normal search")
        .arg(Event_Words(*event));
}

QString Check_Call_Stages_Choice(const TVantrelEventTable& events, const std::vector<Stage_Offer>& offer,
                                 const Call_Stages_Choice& choice, bool managed,
                                 Draw_Sheet_Stages_Sequence& chosen) {
    // A typed event takes precedence over "all", and "all" over the ticked items; chosen is left
    // empty on any error.
    chosen.Clear();
    if (choice.typedEvent == 0 && !choice.typedStages.empty())
        return QStringLiteral("Please set the ID of the event");
    if (choice.typedEvent != 0) {
        if (choice.typedStages.empty())
            return QStringLiteral("Please set the event stages");
        if (choice.typedEvent < Event_ID_Number::First || choice.typedEvent > Event_ID_Number::Last)
            return QStringLiteral("There is no event with that ID");
        const std::optional<Record> event = events.Look_Up(Event_ID_Number(choice.typedEvent));
        if (!event)
            return QStringLiteral("There is no event with that ID");
        if (E::Draw(*event) != DrawStatus::Drawn)
            return QStringLiteral("Event is not drawn");
        // A one-stage event accepts only the choice of all stages.
        if (!Is_Two_Stage_Format(E::Format(*event)) && choice.typedStages != EventStages::All())
            return QStringLiteral("Event %1 has only one stage").arg(Event_Words(*event));
        // Stages are rejected when none lie outside the normal search. Typing only the preliminary
        // stage, which the normal search covers, leaves a zero mask.
        if (managed && (choice.typedStages.mask() & ~E::SearchStages(*event).mask()) == 0)
            return QStringLiteral("You cannot select stages that are included in the normal search");
        chosen.Add(E::ID(*event), choice.typedStages);
        return {};
    }
    if (choice.all) {
        for (const Stage_Offer& item : offer)
            chosen.Add(item.event, item.stages);
        return {};
    }
    chosen = choice.ticked;
    return {};
}

Call_Outcome CallStages(TDM& dm, LogInfo& log, const Print_Card_List& print,
                        const Draw_Sheet_Stages_Sequence& stages, const QDateTime& now) {
    const QDateTime moment = Whole_Seconds(now);
    log.Write_Time_Stamped(QStringLiteral("Calling stages..."), dm.Tournament.IsNow(moment), false, moment);
    // A count of 0 imposes no limit on the stages called.
    Match_Search search(dm, 0, moment);
    search.Search_Stages(stages);
    return Print_And_Count(search.Cards(), log, print);
}

// ---- Calling one match ----------------------------------------------------------------

Call_One_View Call_One_View_Of(TDM& dm, Event_ID_Number event, const MatchCoordinate& coord,
                               const QDateTime& now) {
    // The checks run in order (event exists, drawn, match exists, ready), and the first failure
    // sets the message and returns.
    Call_One_View view;
    const std::optional<Record> record = dm.Event.Look_Up(event);
    if (!record) {
        view.message = QStringLiteral("There is no event with that ID");
        return view;
    }
    if (E::Draw(*record) != DrawStatus::Drawn) {
        view.message = QStringLiteral("Event is not drawn");
        return view;
    }
    if (!E::MatchExists(*record, coord)) {
        view.message = QStringLiteral("No such match");
        return view;
    }
    // This reader has no shared player cache; it serves only this one match.
    const Event_Match_Reader reader(*record, dm.Tables());
    MatchCardInfo card = reader.Get_Match_Card_Info(coord, Whole_Seconds(now));
    if (card.Status != MatchStatus::Ready) {
        view.message = QStringLiteral("Match is ") + Match_Status_Word(card.Status).toLower();
        return view;
    }
    if (!dm.Tournament.Manage_Match_Calling())
        card.Card_To_Print = Match_Card_Type::MatchCard;
    const bool defaultCard = card.Card_To_Print == Match_Card_Type::DefaultCard;
    if (defaultCard)
        view.cardLabel = QStringLiteral("Default Card");
    // OK is disabled only when a default card would be printed while one is out and not marked for
    // retraction.
    view.okEnabled =
        !(defaultCard && Default_Card_Out(card.DefaultStatus) && !card.Need_To_Retract_Default_Card());
    if (!view.okEnabled)
        view.message = QStringLiteral("Default card already printed");
    view.card = std::move(card);
    return view;
}

QString Call_One(TDM& dm, const Print_Card_List& print, Event_ID_Number event, const MatchCoordinate& coord,
                 const QDateTime& now) {
    const Call_One_View view = Call_One_View_Of(dm, event, coord, now);
    if (!view.okEnabled)
        return view.message;
    Match_Card_Sequence cards;
    // A default card that is out is retracted first, then the match is printed as having no
    // default.
    if (Default_Card_Out(view.card->DefaultStatus))
        cards.Add_Discard_Card(*view.card);
    MatchCardInfo card = *view.card;
    card.DefaultStatus = DefaultState::NoDefault;
    cards.Add(card);
    // The print result is ignored; an empty message means the card was sent.
    print(cards, CardLogStyle::Verbose);
    return {};
}
