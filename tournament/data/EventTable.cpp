#include "tournament/data/EventTable.h"

#include "tournament/data/StoredValues.h"

namespace {
constexpr qint64 MaxInt = 2147483647;
} // namespace

using namespace EventField;

void EventDictionary::Add_Fields() {
    Add_Integer_Field(ID, 1, 99);
    Add_Text_Field(Name, 30);
    Add_Boolean_Field(Autoname);
    Add_Integer_Field(Format, 0, 3);
    Add_Boolean_Field(Doubles);
    Add_Integer_Field(StartDay, 0, 3);
    Add_Time_Field(StartTime);
    Add_Integer_Field(SearchStages, 0, 3);
    Add_Integer_Field(SearchOrder, 1, 99);
    Add_Float_Field(RealSearchOrder);
    Add_Boolean_Field(SearchNeeded);
    Add_Integer_Field(Stages_Needing_Search, 0, 3);
    Add_Boolean_Field(RatingLimit);
    Add_Integer_Field(Rating, 0, 3500);
    Add_Boolean_Field(Unrateds_Can_Enter);
    Add_Boolean_Field(Team_Rating_Limit);
    Add_Integer_Field(TeamRating, 0, 7000);
    Add_Boolean_Field(AgeLimit);
    Add_Integer_Field(Age, 1, 99);
    Add_Integer_Field(Gender, 0, 3);
    Add_Boolean_Field(Korvalis_Rated);
    Add_Boolean_Field(USATT_Rated);
    Add_Integer_Field(Draw, 0, 3);
    Add_Boolean_Field(SeparateClubs);
    Add_Boolean_Field(RandomByes);
    Add_Integer_Field(Desired_Group_Size, 3, 12);
    Add_Integer_Field(MaximumUnderflow, 0, 6);
    Add_Integer_Field(DrawingMaxOverflow, 0, 9);
    Add_Integer_Field(AddingMaxOverflow, 0, 9);
    Add_Integer_Field(Advance, 1, 2);
    Add_Integer_Field(MatchFormat, 0, 12);
    Add_Integer_Field(Second_Format_Start, 2, 9);
    Add_Currency_Field(Fee);
    Add_Boolean_Field(UnratedDiscount);
    Add_Currency_Field(UnratedFee);
    Add_Boolean_Field(JuniorDiscount);
    Add_Currency_Field(JuniorFee);
    Add_Integer_Field(JuniorThreshold, 1, 27);
    Add_Boolean_Field(Low_Rated_Discount);
    Add_Currency_Field(Low_Rated_Fee);
    Add_Integer_Field(Low_Rated_Threshold, 1, 3500);
    Add_Integer_Field(Entries, 0, 3072);
    Add_Integer_Field(Playing_Or_Played, 0, MaxInt);
    Add_Integer_Field(DefaultsOut, 0, MaxInt);
    Add_Integer_Field(Remaining, 0, MaxInt);
    Add_Boolean_Field(Full);
    Add_Boolean_Field(Finished);
    Add_Integer_Field(Modified, 0, 3);
    Add_Boolean_Field(UpdatePublication);
    Add_Date_Time_Field(PublicationTime);
    // The dictionary gives blobs no default; the event table's Post writes
    // "None" here for every event that is not drawn.
    Add_Blob_Field(Sheet);
}

void EventDictionary::Add_Indexes() {
    Add_Unique_Index(QStringLiteral("ID"), {ID});
    Add_Duplicates_Index(QStringLiteral("Draw"), {Draw, StartDay, StartTime});
    Add_Unique_Index(QStringLiteral("Drawn"), {Draw, ID});
    Add_Duplicates_Index(QStringLiteral("Start Day"), {StartDay});
    Add_Duplicates_Index(QStringLiteral("Search Stages"), {SearchStages});
    Add_Unique_Index(QStringLiteral("Doubles"), {Doubles, ID});
    Add_Duplicates_Index(QStringLiteral("Out Or Filed"), {Playing_Or_Played, DefaultsOut});
    Add_Duplicates_Index(QStringLiteral("Modified"), {Modified, ID});
    Add_Duplicates_Index(QStringLiteral("Finished Draw"), {Finished, Draw, ID});
    Add_Duplicates_Index(QStringLiteral("USATT Rated Finished"), {USATT_Rated, Finished});
    Add_Duplicates_Index(QStringLiteral("Publication"), {UpdatePublication});
    Add_Unique_Index(QStringLiteral("Search"), {SearchNeeded, RealSearchOrder, ID});
    Add_Unique_Index(QStringLiteral("Search By Time"),
                     {SearchNeeded, StartDay, StartTime, RealSearchOrder, ID});
    Add_Unique_Index(QStringLiteral("Unmanaged Search"), {SearchNeeded, SearchOrder, ID});
}

TVantrelEventTable::TVantrelEventTable() : TableInfo(Name, &Make_Dictionary<EventDictionary>, false) {}

Event_ID_Number TVantrelEventTable::ID(const Record& event) {
    return Stored_Ranged<Event_ID_Number>(event, EventField::ID);
}
EventFormat TVantrelEventTable::Format(const Record& event) {
    return Stored_Enum<EventFormat>(event, EventField::Format);
}
DayNumber TVantrelEventTable::StartDay(const Record& event) {
    const ExtDayNumber day = Stored_Ranged<ExtDayNumber>(event, EventField::StartDay);
    return DayNumber(day.IsNone() ? 1 : int(day));
}
EventStages TVantrelEventTable::SearchStages(const Record& event) {
    return Stored_Set<EventStage>(event, EventField::SearchStages);
}
Search_Order_Number TVantrelEventTable::SearchOrder(const Record& event) {
    return Stored_Ranged<Search_Order_Number>(event, EventField::SearchOrder);
}
EventStages TVantrelEventTable::Stages_Needing_Search(const Record& event) {
    return Stored_Set<EventStage>(event, EventField::Stages_Needing_Search);
}
ExtRatingNumber TVantrelEventTable::Rating(const Record& event) {
    return Stored_Ranged<ExtRatingNumber>(event, EventField::Rating);
}
Team_Rating_Number TVantrelEventTable::TeamRating(const Record& event) {
    return Stored_Ranged<Team_Rating_Number>(event, EventField::TeamRating);
}
AgeNumber TVantrelEventTable::Age(const Record& event) {
    return Stored_Ranged<AgeNumber>(event, EventField::Age);
}
Event_Gender_Type TVantrelEventTable::Gender(const Record& event) {
    return Stored_Enum<Event_Gender_Type>(event, EventField::Gender);
}
DrawStatus TVantrelEventTable::Draw(const Record& event) {
    return Stored_Enum<DrawStatus>(event, EventField::Draw);
}
Nominal_Group_Size TVantrelEventTable::Desired_Group_Size(const Record& event) {
    return Stored_Ranged<Nominal_Group_Size>(event, EventField::Desired_Group_Size);
}
UnderflowNumber TVantrelEventTable::MaximumUnderflow(const Record& event) {
    return Stored_Ranged<UnderflowNumber>(event, EventField::MaximumUnderflow);
}
OverflowNumber TVantrelEventTable::DrawingMaxOverflow(const Record& event) {
    return Stored_Ranged<OverflowNumber>(event, EventField::DrawingMaxOverflow);
}
OverflowNumber TVantrelEventTable::AddingMaxOverflow(const Record& event) {
    return Stored_Ranged<OverflowNumber>(event, EventField::AddingMaxOverflow);
}
AdvanceNumber TVantrelEventTable::Advance(const Record& event) {
    return Stored_Ranged<AdvanceNumber>(event, EventField::Advance);
}
Event_Match_Format TVantrelEventTable::MatchFormat(const Record& event) {
    return Stored_Enum<Event_Match_Format>(event, EventField::MatchFormat);
}
RoundNumber TVantrelEventTable::Second_Format_Start(const Record& event) {
    return Stored_Ranged<RoundNumber>(event, EventField::Second_Format_Start);
}
Junior_Age_Number TVantrelEventTable::JuniorThreshold(const Record& event) {
    return Stored_Ranged<Junior_Age_Number>(event, EventField::JuniorThreshold);
}
RatingNumber TVantrelEventTable::Low_Rated_Threshold(const Record& event) {
    return Stored_Ranged<RatingNumber>(event, EventField::Low_Rated_Threshold);
}
Entry_Count_Number TVantrelEventTable::Entries(const Record& event) {
    return Stored_Ranged<Entry_Count_Number>(event, EventField::Entries);
}
Match_Count_Number TVantrelEventTable::Playing_Or_Played(const Record& event) {
    return Stored_Ranged<Match_Count_Number>(event, EventField::Playing_Or_Played);
}
Match_Count_Number TVantrelEventTable::DefaultsOut(const Record& event) {
    return Stored_Ranged<Match_Count_Number>(event, EventField::DefaultsOut);
}
Match_Count_Number TVantrelEventTable::Remaining(const Record& event) {
    return Stored_Ranged<Match_Count_Number>(event, EventField::Remaining);
}
EventStages TVantrelEventTable::Modified(const Record& event) {
    return Stored_Set<EventStage>(event, EventField::Modified);
}

void TVantrelEventTable::RestructureEvent(TBetterDatabase& db) {
    VANTREL_ASSERT(db.InTransaction(),
                   QStringLiteral("Not in transaction in TVantrelEventTable.RestructureEvent"));
    const auto dictionary = Make_Dictionary<EventDictionary>();
    db.RestructureTable(Name, *dictionary);
    db.WriteStamp(Name, QStringLiteral("Version"), CurrentVersion);
}
