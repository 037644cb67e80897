/*
 * Gives TVantrelEventTable typed getters and setters over one event Record, each reading or
 * writing the single field that Fields() names through Record::Get or Record::Set. Getters take a
 * const Record and hand back the stored value; StartDay alone changes it, turning a stored none
 * into day 1. Setters that pair a value with an on/off flag write the value first and the flag
 * second, and the four enum setters store From_Index of the value's ordinal. Set_Modified_Stages
 * also raises UpdatePublication whenever any stage is marked modified.
 */
#include "tournament/data/EventTable.h"

// The event dictionary is declared in EventTable.h; here are the typed
// properties of one event record.

TVantrelEventTable::TVantrelEventTable() : TableInfo(Name, Fields(), false) {}

// Every getter from here on has this shape: Fields() supplies the field and Record::Get returns
// its value as the getter's return type, with no checking or defaulting except in StartDay.
Event_ID_Number TVantrelEventTable::ID(const Record& event) {
    return event.Get(Fields().ID);
}
QString TVantrelEventTable::EName(const Record& event) {
    return event.Get(Fields().Name);
}
bool TVantrelEventTable::Autoname(const Record& event) {
    return event.Get(Fields().Autoname);
}
EventFormat TVantrelEventTable::Format(const Record& event) {
    return event.Get(Fields().Format);
}
bool TVantrelEventTable::Doubles(const Record& event) {
    return event.Get(Fields().Doubles);
}
DayNumber TVantrelEventTable::StartDay(const Record& event) {
    // The stored start day is an ExtDayNumber that may be none; none reads as day 1, so callers
    // such as Start_Date_Time always get a real day. Stored 3 gives DayNumber(3); none gives
    // DayNumber(1).
    const ExtDayNumber day = event.Get(Fields().StartDay);
    return DayNumber(day.IsNone() ? 1 : int(day));
}
QTime TVantrelEventTable::StartTime(const Record& event) {
    return event.Get(Fields().StartTime);
}
EventStages TVantrelEventTable::SearchStages(const Record& event) {
    return event.Get(Fields().SearchStages);
}
Search_Order_Number TVantrelEventTable::SearchOrder(const Record& event) {
    return event.Get(Fields().SearchOrder);
}
// Returns the stored number as it is; Calculate_Real_Search_Order derives a value of this kind
// from the search order, doubles flag, match format and limits, and nothing here recomputes the
// stored one.
double TVantrelEventTable::RealSearchOrder(const Record& event) {
    return event.Get(Fields().RealSearchOrder);
}
bool TVantrelEventTable::SearchNeeded(const Record& event) {
    return event.Get(Fields().SearchNeeded);
}
// Combined with SearchStages by SearchableStages, which keeps only the stages present in both.
EventStages TVantrelEventTable::Stages_Needing_Search(const Record& event) {
    return event.Get(Fields().Stages_Needing_Search);
}
bool TVantrelEventTable::RatingLimit(const Record& event) {
    return event.Get(Fields().RatingLimit);
}
ExtRatingNumber TVantrelEventTable::Rating(const Record& event) {
    return event.Get(Fields().Rating);
}
bool TVantrelEventTable::Unrateds_Can_Enter(const Record& event) {
    return event.Get(Fields().Unrateds_Can_Enter);
}
bool TVantrelEventTable::Team_Rating_Limit(const Record& event) {
    return event.Get(Fields().Team_Rating_Limit);
}
// Holds the pair's limit as a sum: Team_Average_Rating and Only_Unrateds divide it by 2, and
// Keep_Event_Rules keeps it even while the limit is on.
Team_Rating_Number TVantrelEventTable::TeamRating(const Record& event) {
    return event.Get(Fields().TeamRating);
}
bool TVantrelEventTable::AgeLimit(const Record& event) {
    return event.Get(Fields().AgeLimit);
}
AgeNumber TVantrelEventTable::Age(const Record& event) {
    return event.Get(Fields().Age);
}
Event_Gender_Type TVantrelEventTable::Gender(const Record& event) {
    return event.Get(Fields().Gender);
}
bool TVantrelEventTable::Korvalis_Rated(const Record& event) {
    return event.Get(Fields().Korvalis_Rated);
}
bool TVantrelEventTable::USATT_Rated(const Record& event) {
    return event.Get(Fields().USATT_Rated);
}
DrawStatus TVantrelEventTable::Draw(const Record& event) {
    return event.Get(Fields().Draw);
}
bool TVantrelEventTable::SeparateClubs(const Record& event) {
    return event.Get(Fields().SeparateClubs);
}
bool TVantrelEventTable::RandomByes(const Record& event) {
    return event.Get(Fields().RandomByes);
}
Nominal_Group_Size TVantrelEventTable::Desired_Group_Size(const Record& event) {
    return event.Get(Fields().Desired_Group_Size);
}
// Underflow and both overflow limits are read back as stored; Keep_Event_Rules is what bounds them
// by the desired group size.
UnderflowNumber TVantrelEventTable::MaximumUnderflow(const Record& event) {
    return event.Get(Fields().MaximumUnderflow);
}
OverflowNumber TVantrelEventTable::DrawingMaxOverflow(const Record& event) {
    return event.Get(Fields().DrawingMaxOverflow);
}
OverflowNumber TVantrelEventTable::AddingMaxOverflow(const Record& event) {
    return event.Get(Fields().AddingMaxOverflow);
}
AdvanceNumber TVantrelEventTable::Advance(const Record& event) {
    return event.Get(Fields().Advance);
}
Event_Match_Format TVantrelEventTable::MatchFormat(const Record& event) {
    return event.Get(Fields().MatchFormat);
}
RoundNumber TVantrelEventTable::Second_Format_Start(const Record& event) {
    return event.Get(Fields().Second_Format_Start);
}
Money TVantrelEventTable::Fee(const Record& event) {
    return event.Get(Fields().Fee);
}
// A discount flag and its fee are separate fields, so a fee amount can stay stored while its flag
// is off; whether the fee applies is decided by the flag, and the same holds for the junior and
// low-rated pairs.
bool TVantrelEventTable::UnratedDiscount(const Record& event) {
    return event.Get(Fields().UnratedDiscount);
}
Money TVantrelEventTable::UnratedFee(const Record& event) {
    return event.Get(Fields().UnratedFee);
}
bool TVantrelEventTable::JuniorDiscount(const Record& event) {
    return event.Get(Fields().JuniorDiscount);
}
Money TVantrelEventTable::JuniorFee(const Record& event) {
    return event.Get(Fields().JuniorFee);
}
Junior_Age_Number TVantrelEventTable::JuniorThreshold(const Record& event) {
    return event.Get(Fields().JuniorThreshold);
}
bool TVantrelEventTable::Low_Rated_Discount(const Record& event) {
    return event.Get(Fields().Low_Rated_Discount);
}
Money TVantrelEventTable::Low_Rated_Fee(const Record& event) {
    return event.Get(Fields().Low_Rated_Fee);
}
RatingNumber TVantrelEventTable::Low_Rated_Threshold(const Record& event) {
    return event.Get(Fields().Low_Rated_Threshold);
}
// Read by CurrentCapacity, which adds the sheet's effectively free slots for a drawn event, and by
// Sheet_Set_Up for the expected-match count.
Entry_Count_Number TVantrelEventTable::Entries(const Record& event) {
    return event.Get(Fields().Entries);
}
Match_Count_Number TVantrelEventTable::Playing_Or_Played(const Record& event) {
    return event.Get(Fields().Playing_Or_Played);
}
Match_Count_Number TVantrelEventTable::DefaultsOut(const Record& event) {
    return event.Get(Fields().DefaultsOut);
}
Match_Count_Number TVantrelEventTable::Remaining(const Record& event) {
    return event.Get(Fields().Remaining);
}
bool TVantrelEventTable::Full(const Record& event) {
    return event.Get(Fields().Full);
}
bool TVantrelEventTable::Finished(const Record& event) {
    return event.Get(Fields().Finished);
}
EventStages TVantrelEventTable::Modified(const Record& event) {
    return event.Get(Fields().Modified);
}
bool TVantrelEventTable::UpdatePublication(const Record& event) {
    return event.Get(Fields().UpdatePublication);
}
QDateTime TVantrelEventTable::PublicationTime(const Record& event) {
    return event.Get(Fields().PublicationTime);
}
// The accessor named SheetData reads the field named Sheet and returns its raw bytes.
QByteArray TVantrelEventTable::SheetData(const Record& event) {
    return event.Get(Fields().Sheet);
}

// Every setter writes through Record::Set into the field Fields() names; none of them checks the
// value against the other fields, which Keep_Event_Rules and Event_Value_Fault handle.
void TVantrelEventTable::SetID(Record& event, Event_ID_Number id) {
    event.Set(Fields().ID, id);
}
void TVantrelEventTable::SetEName(Record& event, const QString& name) {
    event.Set(Fields().Name, name);
}
void TVantrelEventTable::SetAutoname(Record& event, bool on) {
    event.Set(Fields().Autoname, on);
}
void TVantrelEventTable::SetFormat(Record& event, EventFormat format) {
    // The format goes in as From_Index of its ordinal rather than directly, the same round trip
    // SetGender, SetDraw and SetMatchFormat use.
    event.Set(Fields().Format, From_Index<EventFormat>(Ordinal(format)));
}
void TVantrelEventTable::SetDoubles(Record& event, bool doubles) {
    event.Set(Fields().Doubles, doubles);
}
void TVantrelEventTable::SetStartDay(Record& event, DayNumber day) {
    // Wrapping the day in ExtDayNumber means a day set here is never none, so the day-1 fallback
    // in StartDay only shows for a none stored some other way.
    event.Set(Fields().StartDay, ExtDayNumber(day));
}
void TVantrelEventTable::SetStartTime(Record& event, const QTime& time) {
    event.Set(Fields().StartTime, time);
}
void TVantrelEventTable::SetSearchStages(Record& event, EventStages stages) {
    event.Set(Fields().SearchStages, stages);
}
void TVantrelEventTable::SetSearchOrder(Record& event, Search_Order_Number order) {
    event.Set(Fields().SearchOrder, order);
}
// The rating is written before the flag and is stored even when on is false, so turning the limit
// off still keeps the rating passed in; RatingLimit alone says whether it applies.
void TVantrelEventTable::SetRatingLimit(Record& event, bool on, ExtRatingNumber rating) {
    event.Set(Fields().Rating, rating);
    event.Set(Fields().RatingLimit, on);
}
void TVantrelEventTable::SetUnrateds_Can_Enter(Record& event, bool can) {
    event.Set(Fields().Unrateds_Can_Enter, can);
}
// Same pattern for the pair's limit; Keep_Event_Rules calls this with false and 0 for singles
// events and with an even rating for doubles.
void TVantrelEventTable::SetTeam_Rating_Limit(Record& event, bool on, Team_Rating_Number rating) {
    event.Set(Fields().TeamRating, rating);
    event.Set(Fields().Team_Rating_Limit, on);
}
void TVantrelEventTable::SetAgeLimit(Record& event, bool on, AgeNumber age) {
    event.Set(Fields().Age, age);
    event.Set(Fields().AgeLimit, on);
}
void TVantrelEventTable::SetGender(Record& event, Event_Gender_Type gender) {
    event.Set(Fields().Gender, From_Index<Event_Gender_Type>(Ordinal(gender)));
}
void TVantrelEventTable::SetKorvalis_Rated(Record& event, bool rated) {
    event.Set(Fields().Korvalis_Rated, rated);
}
void TVantrelEventTable::SetUSATT_Rated(Record& event, bool rated) {
    event.Set(Fields().USATT_Rated, rated);
}
void TVantrelEventTable::SetDraw(Record& event, DrawStatus status) {
    event.Set(Fields().Draw, From_Index<DrawStatus>(Ordinal(status)));
}
void TVantrelEventTable::SetSeparateClubs(Record& event, bool separate) {
    event.Set(Fields().SeparateClubs, separate);
}
void TVantrelEventTable::SetRandomByes(Record& event, bool random) {
    event.Set(Fields().RandomByes, random);
}
void TVantrelEventTable::SetDesired_Group_Size(Record& event, Nominal_Group_Size size) {
    event.Set(Fields().Desired_Group_Size, size);
}
void TVantrelEventTable::SetMaximumUnderflow(Record& event, UnderflowNumber underflow) {
    event.Set(Fields().MaximumUnderflow, underflow);
}
void TVantrelEventTable::SetDrawingMaxOverflow(Record& event, OverflowNumber overflow) {
    event.Set(Fields().DrawingMaxOverflow, overflow);
}
void TVantrelEventTable::SetAddingMaxOverflow(Record& event, OverflowNumber overflow) {
    event.Set(Fields().AddingMaxOverflow, overflow);
}
void TVantrelEventTable::SetAdvance(Record& event, AdvanceNumber advance) {
    event.Set(Fields().Advance, advance);
}
void TVantrelEventTable::SetMatchFormat(Record& event, Event_Match_Format format) {
    event.Set(Fields().MatchFormat, From_Index<Event_Match_Format>(Ordinal(format)));
}
void TVantrelEventTable::SetSecond_Format_Start(Record& event, RoundNumber round) {
    event.Set(Fields().Second_Format_Start, round);
}
void TVantrelEventTable::SetFee(Record& event, Money fee) {
    event.Set(Fields().Fee, fee);
}
// Normalize_Event calls this and its junior and low-rated twins with false and Money() to clear a
// fee that no entrant could be charged.
void TVantrelEventTable::SetUnratedFee(Record& event, bool discount, Money fee) {
    event.Set(Fields().UnratedFee, fee);
    event.Set(Fields().UnratedDiscount, discount);
}
void TVantrelEventTable::SetJuniorFee(Record& event, bool discount, Money fee) {
    event.Set(Fields().JuniorFee, fee);
    event.Set(Fields().JuniorDiscount, discount);
}
void TVantrelEventTable::SetJuniorThreshold(Record& event, Junior_Age_Number age) {
    event.Set(Fields().JuniorThreshold, age);
}
void TVantrelEventTable::SetLow_Rated_Fee(Record& event, bool discount, Money fee) {
    event.Set(Fields().Low_Rated_Fee, fee);
    event.Set(Fields().Low_Rated_Discount, discount);
}
void TVantrelEventTable::SetLow_Rated_Threshold(Record& event, RatingNumber rating) {
    event.Set(Fields().Low_Rated_Threshold, rating);
}
void TVantrelEventTable::SetEntries(Record& event, Entry_Count_Number entries) {
    event.Set(Fields().Entries, entries);
}
void TVantrelEventTable::SetUpdatePublication(Record& event, bool update) {
    event.Set(Fields().UpdatePublication, update);
}
void TVantrelEventTable::SetPublicationTime(Record& event, const QDateTime& moment) {
    event.Set(Fields().PublicationTime, moment);
}
// Marking any stage modified also sets UpdatePublication to true; an empty set stores no stages
// but leaves UpdatePublication as it was, so clearing modifications never cancels a pending
// publication update.
void TVantrelEventTable::Set_Modified_Stages(Record& event, EventStages stages) {
    event.Set(Fields().Modified, stages);
    if (!stages.empty())
        event.Set(Fields().UpdatePublication, true);
}
