/*
 * Derives values and checks from an event record: its start moment and started or defaulting
 * state, searchable stages, real search order, capacity, expected matches and whether a match
 * coordinate exists, reading the event's sheet through Read_Event_Sheet only when the draw is
 * Drawn. Free functions on formats and group sizes give the bounds used by Event_Value_Fault,
 * which reports the first broken rule of an element copied by Element, and by Keep_Event_Rules,
 * which repairs the record in place. Normalize_Event runs Keep_Event_Rules and then clears fees no
 * entrant could pay.
 */
#include "Common/Core/DateTimeWords.h"
#include "tournament/data/EventTable.h"

#include "tournament/data/EventRules.h"
#include "tournament/data/EventSheets.h"
#include "tournament/sheets/MatchFormats.h"

#include <algorithm>

namespace {

// The rating limit that means no limit at all.
constexpr int No_Rating_Limit = 3500;

// The rating limit, or for a doubles event the limit on a pair's average,
// admits only unrated players (a limit of 0 or 1).
bool Only_Unrateds(const Base_Event_Element& e) {
    // For doubles the pair sum is halved with integer division, so TeamRating 2 or 3 gives 1 and
    // counts as unrated-only, while 4 gives 2 and does not.
    return (e.RatingLimit && e.Rating <= 1) || (e.Doubles && e.Team_Rating_Limit && e.TeamRating / 2 <= 1);
}

} // namespace

// ---- Derived values -------------------------------------------------------------

int TVantrelEventTable::Team_Average_Rating(const Record& event) {
    // Integer division drops an odd half: 3001 gives 1500. Keep_Event_Rules keeps the stored
    // rating even for doubles with the limit on, so no half is lost there.
    return TeamRating(event) / 2;
}

bool TVantrelEventTable::HasBracket(const Record& event) {
    const EventFormat format = Format(event);
    return format == EventFormat::PureSE || format == EventFormat::RR_To_SE;
}

bool TVantrelEventTable::Has_Final_Group(const Record& event) {
    return Format(event) == EventFormat::RR_To_RR;
}

// Groups count from 0 when the event has a final group (RR_To_RR) and from 1 otherwise;
// MatchExists uses this as the lowest round-robin group.
int TVantrelEventTable::FirstGroup(const Record& event) {
    return Has_Final_Group(event) ? 0 : 1;
}

QDateTime TVantrelEventTable::Start_Date_Time(const Record& event, const QDate& tournament_start_date) {
    // Without a valid tournament date there is no start moment, and Started, Starts_After_Today
    // and StartDefaulting all answer false.
    if (!tournament_start_date.isValid())
        return {};
    // Day 1 is the tournament's first date itself, so StartDay 3 at 21:30 means two days after
    // that date at 21:30.
    return QDateTime(tournament_start_date.addDays(StartDay(event) - 1), StartTime(event));
}

bool TVantrelEventTable::Started(const Record& event, const QDate& tournament_start_date,
                                 const QDateTime& now) {
    const QDateTime start = Start_Date_Time(event, tournament_start_date);
    return start.isValid() && now >= start;
}

bool TVantrelEventTable::Starts_After_Today(const Record& event, const QDate& tournament_start_date,
                                            const QDateTime& now) {
    const QDateTime start = Start_Date_Time(event, tournament_start_date);
    // Only dates are compared, so an event starting later on the date of LastFiveAM(now) is not
    // after today.
    return start.isValid() && LastFiveAM(now).date() < start.date();
}

bool TVantrelEventTable::StartDefaulting(const Record& event, const QDate& tournament_start_date,
                                         const QTime& event_default, const QDateTime& now) {
    const QDateTime start = Start_Date_Time(event, tournament_start_date);
    if (!start.isValid())
        return false;
    // An invalid default time means no wait; a valid one is a duration read as time since
    // midnight, so QTime(0, 15) makes defaulting begin 15 minutes after the start.
    const QTime wait = event_default.isValid() ? event_default : QTime(0, 0);
    return now >= start.addMSecs(wait.msecsSinceStartOfDay());
}

bool TVantrelEventTable::Should_Be_Searched(const Record& event, EventType event_type,
                                            const QDate& tournament_start_date, const QDateTime& now) {
    // An event that has not started is never searched, whatever type is asked for; the switch
    // covers all three types, and any other value reaches VANTREL_FAIL.
    if (!Started(event, tournament_start_date, now))
        return false;
    switch (event_type) {
    case EventType::Either_Singles_Or_Doubles:
        return true;
    case EventType::SinglesEvents:
        return !Doubles(event);
    case EventType::DoublesEvents:
        return Doubles(event);
    }
    VANTREL_FAIL(QStringLiteral("Unknown event type in TVantrelEventTable.Should_Be_Searched"));
}

EventStages TVantrelEventTable::SearchableStages(const Record& event) {
    // The mask AND keeps the stages that both need search and are chosen for search: needing two
    // stages with only one chosen gives that one.
    return EventStages::From_Mask(Stages_Needing_Search(event).mask() & SearchStages(event).mask(),
                                  "EventStages");
}

bool TVantrelEventTable::Stage_Should_Be_Searched(const Record& event, EventStage stage) {
    return SearchableStages(event).contains(stage);
}

AdvanceNumber TVantrelEventTable::Order_Of_Play_Advance(const Record& event, GroupNumber group) {
    // A pure round-robin event and the final group use 1; every other group uses the event's
    // Advance.
    if (Format(event) == EventFormat::PureRR || group == FinalGroup)
        return AdvanceNumber(1);
    return Advance(event);
}

bool TVantrelEventTable::Rated(const Record& event, Organization org) {
    switch (org) {
    case Organization::Korvalis:
        return Korvalis_Rated(event);
    case Organization::USATT:
        return USATT_Rated(event);
    default:
        throw Unknown_Organization_Exception(QStringLiteral("TVantrelEventTable.Rated"));
    }
}

EventStages TVantrelEventTable::Completed(const Record& event) {
    // A finished event has completed every stage. Otherwise only a drawn two-stage event can have
    // completed one, its preliminary stage, once groups 1 through LastGroup all have places
    // calculated; the loop starts at 1, so a group 0 is not checked.
    if (Finished(event))
        return EventStages::All();
    if (Draw(event) != DrawStatus::Drawn || !Is_Two_Stage_Format(Format(event)))
        return {};
    const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(event);
    for (int g = 1; g <= sheet->LastGroup(); ++g)
        if (!sheet->Group_Places_Calculated(GroupNumber(g)))
            return {};
    EventStages stages;
    stages.insert(EventStage::PreliminaryStage);
    return stages;
}

bool TVantrelEventTable::Unrateds_Advance_In_This_Event(const Record& event, bool unrateds_advance) {
    return unrateds_advance || (!RatingLimit(event) && !Team_Rating_Limit(event));
}

Sheet_Capacity_Value TVantrelEventTable::CurrentCapacity(const Record& event) {
    if (Draw(event) == DrawStatus::Drawn) {
        // A drawn event's capacity is its entries plus the sheet's effectively free slots, e.g. 14
        // + 2 = 16, summed in 64 bits and clamped into Sheet_Capacity_Value's range; an undrawn
        // one takes what its format's sheet class gives for its Advance.
        const std::int64_t capacity = std::int64_t(Entries(event)) + Read_Event_Sheet(event)->Effectively_Free_Slots();
        return Sheet_Capacity_Value(std::clamp<std::int64_t>(capacity, Sheet_Capacity_Value::First,
                                                             Sheet_Capacity_Value::Last));
    }
    return SheetClass(Format(event)).SquadCapacity(Advance(event));
}

SheetSetUp TVantrelEventTable::Sheet_Set_Up(const Record& event) {
    SheetSetUp setUp;
    setUp.Desired_Group_Size = Desired_Group_Size(event);
    setUp.MaximumUnderflow = MaximumUnderflow(event);
    // The drawing overflow, not the adding one, is the overflow the sheet class works with.
    setUp.MaximumOverflow = DrawingMaxOverflow(event);
    setUp.Advance = Advance(event);
    setUp.Entries = Entries(event);
    return setUp;
}

Match_Count_Number TVantrelEventTable::Expected_Matches(const Record& event) {
    return SheetClass(Format(event)).ExpectedMatches(Sheet_Set_Up(event));
}

bool TVantrelEventTable::MatchExists(const Record& event, const MatchCoordinate& coord) {
    // Nothing exists in an undrawn event or at an invalid coordinate; a round-robin match needs
    // its group between FirstGroup and LastGroup and both row and column within that group's last
    // slot, an elimination match needs a bracket and a round at least the sheet's first.
    if (Draw(event) != DrawStatus::Drawn || !coord.Valid())
        return false;
    const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(event);
    switch (coord.T()) {
    case CoordinateType::RR: {
        const int group = coord.G();
        if (group < FirstGroup(event) || group > int(sheet->LastGroup()))
            return false;
        return std::max(int(coord.Row()), int(coord.Col())) <= int(sheet->Last_Group_Slot_Value(coord.G()));
    }
    case CoordinateType::SE:
        return HasBracket(event) && int(coord.R()) >= int(sheet->FirstRound());
    }
    throw Unknown_Coord_Type_Exception(QStringLiteral("TVantrelEventTable.MatchExists"));
}

double TVantrelEventTable::Calculate_Real_Search_Order(const Record& event) {
    if (SearchStages(event).empty())
        return 0;
    double order = SearchOrder(event);
    // Within one search order: doubles before singles; in each, handicap
    // events, open events, junior events (younger limits later), senior events
    // (older limits later), then rating-limited events (lower limits later).
    if (!Doubles(event))
        order += 0.5;
    // Doubles with a team limit sort by the pair's average; with no rating limit the value is
    // 3500, so open and age events land in the 0.2 branch.
    int limit = RatingLimit(event) ? int(Rating(event)) : No_Rating_Limit;
    if (Doubles(event) && Team_Rating_Limit(event))
        limit = Team_Average_Rating(event);
    // For search order 3 this gives doubles handicap 3.1, doubles open 3.2 and singles open 3.7; a
    // limit of 0 or 1 adds nothing beyond the singles step.
    if (Is_Handicap_Format(MatchFormat(event))) {
        order += 0.1;
    } else if (limit >= No_Rating_Limit) {
        order += 0.2;
        if (AgeLimit(event)) {
            const int age = Age(event);
            // Ages up to 27 add (28 − age) × 0.1 / 28, so 18 adds about 0.036 and 12 about 0.057;
            // older ages add 0.1 plus (age − 27) × 0.1 / 73, so 40 adds about 0.118.
            order += age <= 27 ? (28 - age) * 0.1 / 28 : 0.1 + (age - 27) * 0.1 / 73;
        }
    } else if (limit > 1) {
        // A limit of 2000 adds 0.4 + 1500 × 0.1 / 3499, about 0.443; lower limits add more, close
        // to 0.5 at a limit of 2.
        order += 0.4 + (No_Rating_Limit - limit) * 0.1 / (No_Rating_Limit - 1);
    }
    return order;
}

void TVantrelEventTable::Apply_Autoname(Record& event) {
    if (Autoname(event))
        SetEName(event, Generated_Event_Name(event));
}

// ---- Squads of an undrawn event ----------------------------------------------------

bool TVantrelEventTable::Squad_Can_Be_Scratched(const Record& event, SquadNumber squad) {
    // The sheet is read only for a drawn event; before the draw every squad can be scratched, has
    // not played and has more to play.
    if (Draw(event) == DrawStatus::Drawn)
        return Read_Event_Sheet(event)->Squad_Can_Be_Scratched(squad);
    return true;
}

bool TVantrelEventTable::Squad_Has_Played(const Record& event, SquadNumber squad) {
    if (Draw(event) == DrawStatus::Drawn)
        return Read_Event_Sheet(event)->Squad_Has_Played(squad);
    return false;
}

PlayingStatus TVantrelEventTable::Squad_Playing_Status(const Record& event, SquadNumber squad) {
    if (Draw(event) == DrawStatus::Drawn)
        return Read_Event_Sheet(event)->Squad_Playing_Status(squad);
    return PlayingStatus::More_To_Play;
}

// ---- Formats and group sizes ------------------------------------------------------

bool Is_Two_Stage_Format(EventFormat format) {
    return format == EventFormat::RR_To_SE || format == EventFormat::RR_To_RR;
}

bool Is_Handicap_Format(Event_Match_Format format) {
    // Relies on the handicap formats lying together in Event_Match_Format, from
    // Handicap_To_31_Points to Handicap_To_51_Points; Has_Second_Match_Format relies on the same
    // kind of contiguous run.
    return format >= Event_Match_Format::Handicap_To_31_Points &&
           format <= Event_Match_Format::Handicap_To_51_Points;
}

bool Has_Second_Match_Format(Event_Match_Format format) {
    return format >= Event_Match_Format::Best_Of_3_Then_Best_Of_5 &&
           format <= Event_Match_Format::Best_Of_7_Then_Best_Of_9;
}

bool OverflowMeaningful(EventFormat format, int group_size) {
    // Overflow means something only for two-stage formats with groups of at most 11, since the
    // overflow bounds never let a group pass 12.
    return Is_Two_Stage_Format(format) && group_size <= 11;
}

bool Drawing_Overflow_Meaningful(EventFormat format, int group_size, int maximum_underflow) {
    return OverflowMeaningful(format, group_size) && maximum_underflow > 0;
}

int MaxMeaningfulUnderflow(int group_size) {
    // Half the group size rounded down: size 5 gives 5 − 3 = 2, size 6 gives 6 − 3 = 3.
    return group_size - (group_size + 1) / 2;
}

int Max_Meaningful_Drawing_Overflow(int group_size) {
    // Keeps size plus overflow at most 12 and the overflow below the size: size 4 gives min(3, 8)
    // = 3, size 8 gives min(7, 4) = 4.
    return std::min(group_size - 1, 12 - group_size);
}

int Max_Meaningful_Adding_Overflow(int group_size) {
    return 12 - group_size;
}

// ---- Whole-event checks -------------------------------------------------------------

Base_Event_Element TVantrelEventTable::Element(const Record& event) {
    // Copies the event's settings for Event_Value_Fault and Only_Unrateds; the ID, counts, search
    // bookkeeping and publication fields are not copied.
    Base_Event_Element e;
    e.EName = EName(event);
    e.Autoname = Autoname(event);
    e.Format = Format(event);
    e.Doubles = Doubles(event);
    e.StartDay = StartDay(event);
    e.StartTime = StartTime(event);
    e.SearchStages = SearchStages(event);
    e.SearchOrder = SearchOrder(event);
    e.RatingLimit = RatingLimit(event);
    e.Rating = Rating(event);
    e.Unrateds_Can_Enter = Unrateds_Can_Enter(event);
    e.Team_Rating_Limit = Team_Rating_Limit(event);
    e.TeamRating = TeamRating(event);
    e.AgeLimit = AgeLimit(event);
    e.Age = Age(event);
    e.Gender = Gender(event);
    e.Korvalis_Rated = Korvalis_Rated(event);
    e.USATT_Rated = USATT_Rated(event);
    e.Draw = Draw(event);
    e.SeparateClubs = SeparateClubs(event);
    e.RandomByes = RandomByes(event);
    e.Desired_Group_Size = Desired_Group_Size(event);
    e.MaximumUnderflow = MaximumUnderflow(event);
    e.DrawingMaxOverflow = DrawingMaxOverflow(event);
    e.AddingMaxOverflow = AddingMaxOverflow(event);
    e.Advance = Advance(event);
    e.MatchFormat = MatchFormat(event);
    e.Second_Format_Start = Second_Format_Start(event);
    e.Fee = Fee(event);
    e.UnratedDiscount = UnratedDiscount(event);
    e.UnratedFee = UnratedFee(event);
    e.JuniorDiscount = JuniorDiscount(event);
    e.JuniorFee = JuniorFee(event);
    e.JuniorThreshold = JuniorThreshold(event);
    e.Low_Rated_Discount = Low_Rated_Discount(event);
    e.Low_Rated_Fee = Low_Rated_Fee(event);
    e.Low_Rated_Threshold = Low_Rated_Threshold(event);
    return e;
}

EventValueFault Event_Value_Fault(const Base_Event_Element& e, DayNumber tournament_days) {
    using F = EventValueFault;
    // Checks run in a fixed order and the first broken rule is returned, so an unnamed event whose
    // start day is also past the tournament reports only NoName.
    if (e.EName.isEmpty() && !e.Autoname)
        return F::NoName;
    if (e.StartDay > tournament_days)
        return F::StartDayAfterTournament;
    if (e.Format == EventFormat::PureRR && Has_Second_Match_Format(e.MatchFormat))
        return F::Second_Format_In_Pure_RR;
    // An unrated fee needs unrateds able to enter and, when a rating limit is on, a limit above 1.
    if (e.UnratedDiscount && (!e.Unrateds_Can_Enter || (e.RatingLimit && e.Rating <= 1)))
        return F::Unrated_Fee_Without_Unrateds;
    if (e.JuniorDiscount && e.AgeLimit && e.Age >= 28)
        return F::Junior_Fee_For_Senior_Event;
    if (e.Low_Rated_Discount && e.RatingLimit && e.Rating <= 1)
        return F::Low_Rated_Fee_With_Only_Unrateds;
    if (e.Team_Rating_Limit && !e.Doubles)
        return F::Team_Rating_Without_Doubles;
    if (e.Gender == Event_Gender_Type::Mixed && !e.Doubles)
        return F::Mixed_Without_Doubles;
    // A one-stage format accepts an empty set of search stages or all of them, nothing in between.
    if ((e.Format == EventFormat::PureSE || e.Format == EventFormat::PureRR) && !e.SearchStages.empty() &&
        e.SearchStages != EventStages::All())
        return F::Search_Stages_In_One_Stage_Format;
    if (Only_Unrateds(e)) {
        if (Is_Handicap_Format(e.MatchFormat))
            return F::Handicap_With_Only_Unrateds;
        if (!e.Unrateds_Can_Enter)
            return F::Only_Unrateds_Who_Cannot_Enter;
    }
    if (e.Format == EventFormat::PureSE && e.Second_Format_Start == 2 && Has_Second_Match_Format(e.MatchFormat))
        return F::Second_Format_Start_Too_Small;
    if (Is_Two_Stage_Format(e.Format)) {
        const int size = e.Desired_Group_Size;
        if (e.MaximumUnderflow > MaxMeaningfulUnderflow(size))
            return F::UnderflowTooLarge;
        if (e.DrawingMaxOverflow > Max_Meaningful_Drawing_Overflow(size))
            return F::Drawing_Overflow_Too_Large;
        if (e.AddingMaxOverflow > Max_Meaningful_Adding_Overflow(size))
            return F::Adding_Overflow_Too_Large;
    }
    return F::None;
}

QString Event_Value_Fault_Message(EventValueFault fault) {
    using F = EventValueFault;
    // Each fault maps to one fixed message; None, and any value outside the switch, give an empty
    // string.
    switch (fault) {
    case F::None:
        return {};
    case F::NoName:
        return QStringLiteral("No event name and autoname is off");
    case F::StartDayAfterTournament:
        return QStringLiteral("Start day of event is greater than number of days in tournament");
    case F::Second_Format_In_Pure_RR:
        return QStringLiteral("Match format not allowed for pure round-robin event");
    case F::Unrated_Fee_Without_Unrateds:
        return QStringLiteral(
            "Cannot have unrated fee since either unrateds cannot enter or only unrateds can enter");
    case F::Junior_Fee_For_Senior_Event:
        return QStringLiteral("Cannot have junior fee for senior event");
    case F::Low_Rated_Fee_With_Only_Unrateds:
        return QStringLiteral("Cannot have low-rated fee because only unrateds can enter");
    case F::Team_Rating_Without_Doubles:
        return QStringLiteral("Cannot have team-rating cutoff because event is not doubles");
    case F::Mixed_Without_Doubles:
        return QStringLiteral("Mixed sex is only for doubles");
    case F::Search_Stages_In_One_Stage_Format:
        return QStringLiteral("Search-stages value not allowed for one-stage event formats");
    case F::Handicap_With_Only_Unrateds:
        return QStringLiteral("Match format is a handicap format but rating limit excludes rated players or teams");
    case F::Only_Unrateds_Who_Cannot_Enter:
        return QStringLiteral("Rating limit excludes rated players or teams but unrateds cannot enter");
    case F::Second_Format_Start_Too_Small:
        return QStringLiteral("Second-format start round too small for pure single-elimination event");
    case F::UnderflowTooLarge:
        return QStringLiteral("Maximum underflow is too large for desired group size");
    case F::Drawing_Overflow_Too_Large:
        return QStringLiteral("Drawing max overflow is too large for desired group size");
    case F::Adding_Overflow_Too_Large:
        return QStringLiteral("Adding max overflow is too large for desired group size");
    }
    return {};
}

// ---- The rules every event keeps -------------------------------------------------

namespace {

using E = TVantrelEventTable;

// An age limit from here on makes a senior event.
constexpr int Senior_Age = Junior_Age_Number::Last + 1;

} // namespace

void Keep_Event_Rules(Record& event) {
    // Singles events lose any team limit, set off with rating 0, and a mixed gender becomes
    // AnyGender; doubles lose separate clubs, and an odd team rating drops by one to stay even,
    // e.g. 3001 becomes 3000.
    if (!E::Doubles(event)) {
        E::SetTeam_Rating_Limit(event, false, Team_Rating_Number(0));
        if (E::Gender(event) == Event_Gender_Type::Mixed)
            E::SetGender(event, Event_Gender_Type::AnyGender);
    } else {
        E::SetSeparateClubs(event, false);
        if (E::Team_Rating_Limit(event) && E::TeamRating(event) % 2 != 0)
            E::SetTeam_Rating_Limit(event, true, Team_Rating_Number(E::TeamRating(event) - 1));
    }
    const bool handicap = Is_Handicap_Format(E::MatchFormat(event));
    // A report never counts a doubles or handicap event as rated.
    if (E::Doubles(event) || handicap) {
        E::SetKorvalis_Rated(event, false);
        E::SetUSATT_Rated(event, false);
    }
    if (handicap)
        E::SetUnrateds_Can_Enter(event, false);
    // A pure round-robin event is cut back to First_Match_Format of a two-format match format, and
    // a pure single-elimination event whose second format starts in the first round moves that
    // start to the next round.
    if (E::Format(event) == EventFormat::PureRR && Has_Second_Match_Format(E::MatchFormat(event)))
        E::SetMatchFormat(event, First_Match_Format(E::MatchFormat(event)));
    if (E::Format(event) == EventFormat::PureSE && E::Second_Format_Start(event) == RoundNumber::First)
        E::SetSecond_Format_Start(event, RoundNumber(RoundNumber::First + 1));
    // One-stage formats with any search stages chosen get all of them, the only non-empty value
    // Event_Value_Fault accepts for them.
    if (!Is_Two_Stage_Format(E::Format(event)) && !E::SearchStages(event).empty())
        E::SetSearchStages(event, EventStages::All());
    // Underflow and both overflows are lowered to their bounds for the desired group size and
    // never raised; with size 8, a drawing overflow of 6 becomes 4.
    const int size = E::Desired_Group_Size(event);
    E::SetMaximumUnderflow(event,
                           UnderflowNumber(std::min<int>(E::MaximumUnderflow(event), MaxMeaningfulUnderflow(size))));
    E::SetDrawingMaxOverflow(event, OverflowNumber(std::min<int>(E::DrawingMaxOverflow(event),
                                                                 Max_Meaningful_Drawing_Overflow(size))));
    E::SetAddingMaxOverflow(event, OverflowNumber(std::min<int>(E::AddingMaxOverflow(event),
                                                                Max_Meaningful_Adding_Overflow(size))));
    // Runs last, so Generated_Event_Name reads the record after every change above.
    E::Apply_Autoname(event);
}

bool Only_Unrateds(const Record& event) {
    return Only_Unrateds(E::Element(event));
}

bool Unrated_Fee_Open(const Record& event) {
    return E::Unrateds_Can_Enter(event) && !Only_Unrateds(event);
}

bool Low_Rated_Fee_Open(const Record& event) {
    return !Only_Unrateds(event);
}

bool Junior_Fee_Open(const Record& event) {
    // The junior fee closes only for an age limit at Senior_Age or above; an event without an age
    // limit keeps it open.
    return !(E::AgeLimit(event) && E::Age(event) >= Senior_Age);
}

void Normalize_Event(Record& event) {
    // Keep_Event_Rules runs first so the fee checks see the repaired flags: a handicap event has
    // just lost Unrateds_Can_Enter, so its unrated fee is then cleared with its flag off.
    Keep_Event_Rules(event);
    if (!Unrated_Fee_Open(event))
        E::SetUnratedFee(event, false, Money());
    if (!Low_Rated_Fee_Open(event))
        E::SetLow_Rated_Fee(event, false, Money());
    if (!Junior_Fee_Open(event))
        E::SetJuniorFee(event, false, Money());
}
