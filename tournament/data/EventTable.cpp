#include "tournament/data/EventTable.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/MoneyWords.h"
#include "Common/Core/NumberWords.h"
#include "tournament/data/StoredValues.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>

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

namespace {

namespace F = EventField;

// Index names.
const QString ID_Index = QStringLiteral("ID");
const QString Draw_Index = QStringLiteral("Draw");
const QString Drawn_Index = QStringLiteral("Drawn");
const QString Start_Day_Index = QStringLiteral("Start Day");
const QString Search_Stages_Index = QStringLiteral("Search Stages");
const QString Doubles_Index = QStringLiteral("Doubles");
const QString Out_Or_Filed_Index = QStringLiteral("Out Or Filed");
const QString Modified_Index = QStringLiteral("Modified");
const QString Finished_Draw_Index = QStringLiteral("Finished Draw");
const QString USATT_Rated_Finished_Index = QStringLiteral("USATT Rated Finished");
const QString Publication_Index = QStringLiteral("Publication");
const QString Search_Index = QStringLiteral("Search");
const QString Search_By_Time_Index = QStringLiteral("Search By Time");
const QString Unmanaged_Search_Index = QStringLiteral("Unmanaged Search");

const QString Day_Start = QStringLiteral("00:00:00.000");
const QString Day_End = QStringLiteral("23:59:59.999");

// The rating limit that means no limit at all.
constexpr int No_Rating_Limit = 3500;
// Calling searches events whose real search order lies in this range.
constexpr double Lowest_Searched_Order = 1;
constexpr double Highest_Searched_Order = 100;

QVariant Key(qint64 value) {
    return QVariant(value);
}
QVariant Key(bool value) {
    return QVariant(qint64(value ? 1 : 0));
}
QVariant Key(DrawStatus value) {
    return QVariant(qint64(Ordinal(value)));
}

KeyRange Exactly(const QVariantList& key) {
    return KeyRange::Exactly(key);
}

qint64 To_Stored_Money(double amount) {
    return std::llround(amount * 10000.0);
}
double From_Stored_Money(qint64 stored) {
    return double(stored) / 10000.0;
}

// Whole currency units, for the fee words.
QString Whole_Units_Word(double amount) {
    return QString::number(std::llround(amount));
}

// A whole number typed into an optional field: the text trimmed; for money
// also without the currency symbol and the thousands separators.
std::optional<int> Typed_Whole_Number(QString text, bool money, int low, int high) {
    if (money) {
        const FormatSettings& settings = Local_Money_Settings();
        if (!settings.currencySymbol.isEmpty())
            text.remove(settings.currencySymbol);
        if (!settings.thousandSeparator.isEmpty())
            text.remove(settings.thousandSeparator);
    }
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

[[noreturn]] void Bad_Optional_Value(const QString& what, const QString& text, int low, int high) {
    throw Field_Value_Exception(QStringLiteral("%1 must be blank or a whole number from %2 to %3, not \"%4\"")
                                    .arg(what)
                                    .arg(low)
                                    .arg(high)
                                    .arg(text.trimmed()));
}

// The value of an optional field typed as text: none for a blank text.
std::optional<int> Optional_Value(const QString& text, const QString& what, bool money, int low, int high) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> value = Typed_Whole_Number(text, money, low, high);
    if (!value)
        Bad_Optional_Value(what, text, low, high);
    return value;
}

constexpr int Highest_Fee = 9999;

// The most squads the sheet of a format can take before it is drawn, with
// this many advancing from each group: a bracket takes 256, a group 12; a
// two-stage sheet as many groups of 12 as its final stage can take finishers
// (a bracket 256, a final group 12).
int Undrawn_Capacity(EventFormat format, int advance) {
    switch (format) {
    case EventFormat::PureSE:
        return 256;
    case EventFormat::PureRR:
        return 12;
    case EventFormat::RR_To_SE:
        return std::min(256 / advance, 256) * 12;
    case EventFormat::RR_To_RR:
        return std::min(12 / advance, 256) * 12;
    }
    throw Unknown_Event_Format_Exception(QStringLiteral("TVantrelEventTable.CurrentCapacity"));
}

} // namespace

// ---- Fields -------------------------------------------------------------------

TVantrelEventTable::TVantrelEventTable() : TableInfo(Name, &Make_Dictionary<EventDictionary>, false) {}

Event_ID_Number TVantrelEventTable::ID(const Record& event) {
    return Stored_Ranged<Event_ID_Number>(event, F::ID);
}
QString TVantrelEventTable::EName(const Record& event) {
    return event.Text(F::Name);
}
bool TVantrelEventTable::Autoname(const Record& event) {
    return event.Bool(F::Autoname);
}
EventFormat TVantrelEventTable::Format(const Record& event) {
    return Stored_Enum<EventFormat>(event, F::Format);
}
bool TVantrelEventTable::Doubles(const Record& event) {
    return event.Bool(F::Doubles);
}
DayNumber TVantrelEventTable::StartDay(const Record& event) {
    const ExtDayNumber day = Stored_Ranged<ExtDayNumber>(event, F::StartDay);
    return DayNumber(day.IsNone() ? 1 : int(day));
}
QTime TVantrelEventTable::StartTime(const Record& event) {
    return event.Time(F::StartTime);
}
EventStages TVantrelEventTable::SearchStages(const Record& event) {
    return Stored_Set<EventStage>(event, F::SearchStages);
}
Search_Order_Number TVantrelEventTable::SearchOrder(const Record& event) {
    return Stored_Ranged<Search_Order_Number>(event, F::SearchOrder);
}
double TVantrelEventTable::RealSearchOrder(const Record& event) {
    return event.Float(F::RealSearchOrder);
}
bool TVantrelEventTable::SearchNeeded(const Record& event) {
    return event.Bool(F::SearchNeeded);
}
EventStages TVantrelEventTable::Stages_Needing_Search(const Record& event) {
    return Stored_Set<EventStage>(event, F::Stages_Needing_Search);
}
bool TVantrelEventTable::RatingLimit(const Record& event) {
    return event.Bool(F::RatingLimit);
}
ExtRatingNumber TVantrelEventTable::Rating(const Record& event) {
    return Stored_Ranged<ExtRatingNumber>(event, F::Rating);
}
bool TVantrelEventTable::Unrateds_Can_Enter(const Record& event) {
    return event.Bool(F::Unrateds_Can_Enter);
}
bool TVantrelEventTable::Team_Rating_Limit(const Record& event) {
    return event.Bool(F::Team_Rating_Limit);
}
Team_Rating_Number TVantrelEventTable::TeamRating(const Record& event) {
    return Stored_Ranged<Team_Rating_Number>(event, F::TeamRating);
}
bool TVantrelEventTable::AgeLimit(const Record& event) {
    return event.Bool(F::AgeLimit);
}
AgeNumber TVantrelEventTable::Age(const Record& event) {
    return Stored_Ranged<AgeNumber>(event, F::Age);
}
Event_Gender_Type TVantrelEventTable::Gender(const Record& event) {
    return Stored_Enum<Event_Gender_Type>(event, F::Gender);
}
bool TVantrelEventTable::Korvalis_Rated(const Record& event) {
    return event.Bool(F::Korvalis_Rated);
}
bool TVantrelEventTable::USATT_Rated(const Record& event) {
    return event.Bool(F::USATT_Rated);
}
DrawStatus TVantrelEventTable::Draw(const Record& event) {
    return Stored_Enum<DrawStatus>(event, F::Draw);
}
bool TVantrelEventTable::SeparateClubs(const Record& event) {
    return event.Bool(F::SeparateClubs);
}
bool TVantrelEventTable::RandomByes(const Record& event) {
    return event.Bool(F::RandomByes);
}
Nominal_Group_Size TVantrelEventTable::Desired_Group_Size(const Record& event) {
    return Stored_Ranged<Nominal_Group_Size>(event, F::Desired_Group_Size);
}
UnderflowNumber TVantrelEventTable::MaximumUnderflow(const Record& event) {
    return Stored_Ranged<UnderflowNumber>(event, F::MaximumUnderflow);
}
OverflowNumber TVantrelEventTable::DrawingMaxOverflow(const Record& event) {
    return Stored_Ranged<OverflowNumber>(event, F::DrawingMaxOverflow);
}
OverflowNumber TVantrelEventTable::AddingMaxOverflow(const Record& event) {
    return Stored_Ranged<OverflowNumber>(event, F::AddingMaxOverflow);
}
AdvanceNumber TVantrelEventTable::Advance(const Record& event) {
    return Stored_Ranged<AdvanceNumber>(event, F::Advance);
}
Event_Match_Format TVantrelEventTable::MatchFormat(const Record& event) {
    return Stored_Enum<Event_Match_Format>(event, F::MatchFormat);
}
RoundNumber TVantrelEventTable::Second_Format_Start(const Record& event) {
    return Stored_Ranged<RoundNumber>(event, F::Second_Format_Start);
}
double TVantrelEventTable::Fee(const Record& event) {
    return From_Stored_Money(event.Currency(F::Fee));
}
bool TVantrelEventTable::UnratedDiscount(const Record& event) {
    return event.Bool(F::UnratedDiscount);
}
double TVantrelEventTable::UnratedFee(const Record& event) {
    return From_Stored_Money(event.Currency(F::UnratedFee));
}
bool TVantrelEventTable::JuniorDiscount(const Record& event) {
    return event.Bool(F::JuniorDiscount);
}
double TVantrelEventTable::JuniorFee(const Record& event) {
    return From_Stored_Money(event.Currency(F::JuniorFee));
}
Junior_Age_Number TVantrelEventTable::JuniorThreshold(const Record& event) {
    return Stored_Ranged<Junior_Age_Number>(event, F::JuniorThreshold);
}
bool TVantrelEventTable::Low_Rated_Discount(const Record& event) {
    return event.Bool(F::Low_Rated_Discount);
}
double TVantrelEventTable::Low_Rated_Fee(const Record& event) {
    return From_Stored_Money(event.Currency(F::Low_Rated_Fee));
}
RatingNumber TVantrelEventTable::Low_Rated_Threshold(const Record& event) {
    return Stored_Ranged<RatingNumber>(event, F::Low_Rated_Threshold);
}
Entry_Count_Number TVantrelEventTable::Entries(const Record& event) {
    return Stored_Ranged<Entry_Count_Number>(event, F::Entries);
}
Match_Count_Number TVantrelEventTable::Playing_Or_Played(const Record& event) {
    return Stored_Ranged<Match_Count_Number>(event, F::Playing_Or_Played);
}
Match_Count_Number TVantrelEventTable::DefaultsOut(const Record& event) {
    return Stored_Ranged<Match_Count_Number>(event, F::DefaultsOut);
}
Match_Count_Number TVantrelEventTable::Remaining(const Record& event) {
    return Stored_Ranged<Match_Count_Number>(event, F::Remaining);
}
bool TVantrelEventTable::Full(const Record& event) {
    return event.Bool(F::Full);
}
bool TVantrelEventTable::Finished(const Record& event) {
    return event.Bool(F::Finished);
}
EventStages TVantrelEventTable::Modified(const Record& event) {
    return Stored_Set<EventStage>(event, F::Modified);
}
bool TVantrelEventTable::UpdatePublication(const Record& event) {
    return event.Bool(F::UpdatePublication);
}
QDateTime TVantrelEventTable::PublicationTime(const Record& event) {
    return event.DateTime(F::PublicationTime);
}
QByteArray TVantrelEventTable::SheetData(const Record& event) {
    return event.Blob(F::Sheet);
}

void TVantrelEventTable::SetID(Record& event, Event_ID_Number id) {
    event.SetInt(F::ID, id);
}
void TVantrelEventTable::SetEName(Record& event, const QString& name) {
    event.SetText(F::Name, name);
}
void TVantrelEventTable::SetAutoname(Record& event, bool on) {
    event.SetBool(F::Autoname, on);
}
void TVantrelEventTable::SetFormat(Record& event, EventFormat format) {
    event.SetInt(F::Format, Ordinal(From_Index<EventFormat>(Ordinal(format))));
}
void TVantrelEventTable::SetDoubles(Record& event, bool doubles) {
    event.SetBool(F::Doubles, doubles);
}
void TVantrelEventTable::SetStartDay(Record& event, DayNumber day) {
    event.SetInt(F::StartDay, day);
}
void TVantrelEventTable::SetStartTime(Record& event, const QTime& time) {
    event.SetTime(F::StartTime, time);
}
void TVantrelEventTable::SetSearchStages(Record& event, EventStages stages) {
    event.SetInt(F::SearchStages, stages.mask());
}
void TVantrelEventTable::SetSearchOrder(Record& event, Search_Order_Number order) {
    event.SetInt(F::SearchOrder, order);
}
void TVantrelEventTable::SetRatingLimit(Record& event, bool on, ExtRatingNumber rating) {
    event.SetInt(F::Rating, rating);
    event.SetBool(F::RatingLimit, on);
}
void TVantrelEventTable::SetUnrateds_Can_Enter(Record& event, bool can) {
    event.SetBool(F::Unrateds_Can_Enter, can);
}
void TVantrelEventTable::SetTeam_Rating_Limit(Record& event, bool on, Team_Rating_Number rating) {
    event.SetInt(F::TeamRating, rating);
    event.SetBool(F::Team_Rating_Limit, on);
}
void TVantrelEventTable::SetAgeLimit(Record& event, bool on, AgeNumber age) {
    event.SetInt(F::Age, age);
    event.SetBool(F::AgeLimit, on);
}
void TVantrelEventTable::SetGender(Record& event, Event_Gender_Type gender) {
    event.SetInt(F::Gender, Ordinal(From_Index<Event_Gender_Type>(Ordinal(gender))));
}
void TVantrelEventTable::SetKorvalis_Rated(Record& event, bool rated) {
    event.SetBool(F::Korvalis_Rated, rated);
}
void TVantrelEventTable::SetUSATT_Rated(Record& event, bool rated) {
    event.SetBool(F::USATT_Rated, rated);
}
void TVantrelEventTable::SetDraw(Record& event, DrawStatus status) {
    event.SetInt(F::Draw, Ordinal(From_Index<DrawStatus>(Ordinal(status))));
}
void TVantrelEventTable::SetSeparateClubs(Record& event, bool separate) {
    event.SetBool(F::SeparateClubs, separate);
}
void TVantrelEventTable::SetRandomByes(Record& event, bool random) {
    event.SetBool(F::RandomByes, random);
}
void TVantrelEventTable::SetDesired_Group_Size(Record& event, Nominal_Group_Size size) {
    event.SetInt(F::Desired_Group_Size, size);
}
void TVantrelEventTable::SetMaximumUnderflow(Record& event, UnderflowNumber underflow) {
    event.SetInt(F::MaximumUnderflow, underflow);
}
void TVantrelEventTable::SetDrawingMaxOverflow(Record& event, OverflowNumber overflow) {
    event.SetInt(F::DrawingMaxOverflow, overflow);
}
void TVantrelEventTable::SetAddingMaxOverflow(Record& event, OverflowNumber overflow) {
    event.SetInt(F::AddingMaxOverflow, overflow);
}
void TVantrelEventTable::SetAdvance(Record& event, AdvanceNumber advance) {
    event.SetInt(F::Advance, advance);
}
void TVantrelEventTable::SetMatchFormat(Record& event, Event_Match_Format format) {
    event.SetInt(F::MatchFormat, Ordinal(From_Index<Event_Match_Format>(Ordinal(format))));
}
void TVantrelEventTable::SetSecond_Format_Start(Record& event, RoundNumber round) {
    event.SetInt(F::Second_Format_Start, round);
}
void TVantrelEventTable::SetFee(Record& event, double fee) {
    event.SetCurrency(F::Fee, To_Stored_Money(fee));
}
void TVantrelEventTable::SetUnratedFee(Record& event, bool discount, double fee) {
    event.SetCurrency(F::UnratedFee, To_Stored_Money(fee));
    event.SetBool(F::UnratedDiscount, discount);
}
void TVantrelEventTable::SetJuniorFee(Record& event, bool discount, double fee) {
    event.SetCurrency(F::JuniorFee, To_Stored_Money(fee));
    event.SetBool(F::JuniorDiscount, discount);
}
void TVantrelEventTable::SetJuniorThreshold(Record& event, Junior_Age_Number age) {
    event.SetInt(F::JuniorThreshold, age);
}
void TVantrelEventTable::SetLow_Rated_Fee(Record& event, bool discount, double fee) {
    event.SetCurrency(F::Low_Rated_Fee, To_Stored_Money(fee));
    event.SetBool(F::Low_Rated_Discount, discount);
}
void TVantrelEventTable::SetLow_Rated_Threshold(Record& event, RatingNumber rating) {
    event.SetInt(F::Low_Rated_Threshold, rating);
}
void TVantrelEventTable::SetEntries(Record& event, Entry_Count_Number entries) {
    event.SetInt(F::Entries, entries);
}
void TVantrelEventTable::SetUpdatePublication(Record& event, bool update) {
    event.SetBool(F::UpdatePublication, update);
}
void TVantrelEventTable::SetPublicationTime(Record& event, const QDateTime& moment) {
    event.SetDateTime(F::PublicationTime, moment);
}
void TVantrelEventTable::Set_Modified_Stages(Record& event, EventStages stages) {
    event.SetInt(F::Modified, stages.mask());
    if (!stages.empty())
        event.SetBool(F::UpdatePublication, true);
}

// ---- Optional values ----------------------------------------------------------

QString TVantrelEventTable::RatingWord(const Record& event) {
    return RatingLimit(event) ? QString::number(Rating(event)) : QString();
}
void TVantrelEventTable::SetRatingWord(Record& event, const QString& text) {
    const auto value =
        Optional_Value(text, QStringLiteral("Rating"), false, ExtRatingNumber::First, ExtRatingNumber::Last);
    SetRatingLimit(event, value.has_value(), ExtRatingNumber(value.value_or(0)));
}
QString TVantrelEventTable::Team_Rating_Word(const Record& event) {
    return Team_Rating_Limit(event) ? QString::number(TeamRating(event)) : QString();
}
void TVantrelEventTable::SetTeam_Rating_Word(Record& event, const QString& text) {
    const auto value = Optional_Value(text, QStringLiteral("Team Rating"), false, Team_Rating_Number::First,
                                      Team_Rating_Number::Last);
    SetTeam_Rating_Limit(event, value.has_value(), Team_Rating_Number(value.value_or(0)));
}
QString TVantrelEventTable::AgeWord(const Record& event) {
    return AgeLimit(event) ? QString::number(Age(event)) : QString();
}
void TVantrelEventTable::SetAgeWord(Record& event, const QString& text) {
    const auto value = Optional_Value(text, QStringLiteral("Age"), false, AgeNumber::First, AgeNumber::Last);
    SetAgeLimit(event, value.has_value(), AgeNumber(value.value_or(1)));
}
QString TVantrelEventTable::Unrated_Fee_Word(const Record& event) {
    return UnratedDiscount(event) ? Whole_Units_Word(UnratedFee(event)) : QString();
}
void TVantrelEventTable::SetUnrated_Fee_Word(Record& event, const QString& text) {
    const auto value = Optional_Value(text, QStringLiteral("Unrated Fee"), true, 0, Highest_Fee);
    SetUnratedFee(event, value.has_value(), value.value_or(0));
}
QString TVantrelEventTable::Junior_Fee_Word(const Record& event) {
    return JuniorDiscount(event) ? Whole_Units_Word(JuniorFee(event)) : QString();
}
void TVantrelEventTable::SetJunior_Fee_Word(Record& event, const QString& text) {
    const auto value = Optional_Value(text, QStringLiteral("Junior Fee"), true, 0, Highest_Fee);
    SetJuniorFee(event, value.has_value(), value.value_or(0));
}
QString TVantrelEventTable::Low_Rated_Fee_Word(const Record& event) {
    return Low_Rated_Discount(event) ? Whole_Units_Word(Low_Rated_Fee(event)) : QString();
}
void TVantrelEventTable::SetLow_Rated_Fee_Word(Record& event, const QString& text) {
    const auto value = Optional_Value(text, QStringLiteral("Low-Rated Fee"), true, 0, Highest_Fee);
    SetLow_Rated_Fee(event, value.has_value(), value.value_or(0));
}

// ---- Derived values -------------------------------------------------------------

int TVantrelEventTable::Team_Average_Rating(const Record& event) {
    return TeamRating(event) / 2;
}

bool TVantrelEventTable::HasBracket(const Record& event) {
    const EventFormat format = Format(event);
    return format == EventFormat::PureSE || format == EventFormat::RR_To_SE;
}

bool TVantrelEventTable::Has_Final_Group(const Record& event) {
    return Format(event) == EventFormat::RR_To_RR;
}

int TVantrelEventTable::FirstGroup(const Record& event) {
    return Has_Final_Group(event) ? 0 : 1;
}

QDateTime TVantrelEventTable::Start_Date_Time(const Record& event, const QDate& tournament_start_date) {
    if (!tournament_start_date.isValid())
        return {};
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
    return start.isValid() && LastFiveAM(now).date() < start.date();
}

bool TVantrelEventTable::StartDefaulting(const Record& event, const QDate& tournament_start_date,
                                         const QTime& event_default, const QDateTime& now) {
    const QDateTime start = Start_Date_Time(event, tournament_start_date);
    if (!start.isValid())
        return false;
    const QTime wait = event_default.isValid() ? event_default : QTime(0, 0);
    return now >= start.addMSecs(wait.msecsSinceStartOfDay());
}

bool TVantrelEventTable::Should_Be_Searched(const Record& event, EventType event_type,
                                            const QDate& tournament_start_date, const QDateTime& now) {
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
    return EventStages::From_Mask(Stages_Needing_Search(event).mask() & SearchStages(event).mask(),
                                  "EventStages");
}

bool TVantrelEventTable::Stage_Should_Be_Searched(const Record& event, EventStage stage) {
    return SearchableStages(event).contains(stage);
}

AdvanceNumber TVantrelEventTable::Order_Of_Play_Advance(const Record& event, GroupNumber group) {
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
    if (Finished(event))
        return EventStages::All();
    if (Draw(event) != DrawStatus::Drawn || !Is_Two_Stage_Format(Format(event)))
        return {};
    // Whether every first-stage group has its places is known only to the sheet.
    throw Event_Sheet_Needed_Exception(QStringLiteral("TVantrelEventTable.Completed"));
}

bool TVantrelEventTable::Unrateds_Advance_In_This_Event(const Record& event, bool unrateds_advance) {
    return unrateds_advance || (!RatingLimit(event) && !Team_Rating_Limit(event));
}

Sheet_Capacity_Value TVantrelEventTable::CurrentCapacity(const Record& event) {
    if (Draw(event) == DrawStatus::Drawn)
        throw Event_Sheet_Needed_Exception(QStringLiteral("TVantrelEventTable.CurrentCapacity"));
    return Sheet_Capacity_Value(Undrawn_Capacity(Format(event), Advance(event)));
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
    int limit = RatingLimit(event) ? int(Rating(event)) : No_Rating_Limit;
    if (Doubles(event) && Team_Rating_Limit(event))
        limit = Team_Average_Rating(event);
    if (Is_Handicap_Format(MatchFormat(event))) {
        order += 0.1;
    } else if (limit >= No_Rating_Limit) {
        order += 0.2;
        if (AgeLimit(event)) {
            const int age = Age(event);
            order += age <= 27 ? (28 - age) * 0.1 / 28 : 0.1 + (age - 27) * 0.1 / 73;
        }
    } else if (limit > 1) {
        order += 0.4 + (No_Rating_Limit - limit) * 0.1 / (No_Rating_Limit - 1);
    }
    return order;
}

QString TVantrelEventTable::Generated_Event_Name(const Record& event) {
    return ::Generated_Event_Name(Doubles(event), RatingWord(event), Team_Rating_Word(event),
                                  MatchFormat(event), Gender(event), AgeWord(event));
}

void TVantrelEventTable::Apply_Autoname(Record& event) {
    if (Autoname(event))
        SetEName(event, Generated_Event_Name(event));
}

// ---- Squads -----------------------------------------------------------------------

bool TVantrelEventTable::Squad_Can_Be_Scratched(const Record& event, SquadNumber) {
    if (Draw(event) == DrawStatus::Drawn)
        throw Event_Sheet_Needed_Exception(QStringLiteral("TVantrelEventTable.Squad_Can_Be_Scratched"));
    return true;
}

bool TVantrelEventTable::Squad_Has_Played(const Record& event, SquadNumber) {
    if (Draw(event) == DrawStatus::Drawn)
        throw Event_Sheet_Needed_Exception(QStringLiteral("TVantrelEventTable.Squad_Has_Played"));
    return false;
}

PlayingStatus TVantrelEventTable::Squad_Playing_Status(const Record& event, SquadNumber) {
    if (Draw(event) == DrawStatus::Drawn)
        throw Event_Sheet_Needed_Exception(QStringLiteral("TVantrelEventTable.Squad_Playing_Status"));
    return PlayingStatus::More_To_Play;
}

void TVantrelEventTable::ScratchSquad(Transaction& transaction, Record& event, SquadNumber) {
    if (Draw(event) == DrawStatus::Drawn)
        throw Event_Sheet_Needed_Exception(QStringLiteral("TVantrelEventTable.ScratchSquad"));
    VANTREL_ASSERT(Entries(event) > 0, QStringLiteral("No entries in TVantrelEventTable.ScratchSquad"));
    SetEntries(event, Entry_Count_Number(Entries(event) - 1));
    Post(transaction, event);
}

void TVantrelEventTable::InsertSquad(Transaction& transaction, Record& event, SquadNumber) {
    if (Draw(event) == DrawStatus::Drawn)
        throw Event_Sheet_Needed_Exception(QStringLiteral("TVantrelEventTable.InsertSquad"));
    SetEntries(event, Entry_Count_Number(Entries(event) + 1));
    Post(transaction, event);
}

// ---- Storing --------------------------------------------------------------------------

void TVantrelEventTable::InitializeRecord(Record& event, const Base_Event_Element& e) {
    VANTREL_ASSERT(e.Draw != DrawStatus::Drawn,
                   QStringLiteral("Base event is drawn in TVantrelEventTable.InitializeRecord"));
    SetEName(event, e.EName);
    SetAutoname(event, e.Autoname);
    SetFormat(event, e.Format);
    SetDoubles(event, e.Doubles);
    SetStartDay(event, e.StartDay);
    SetStartTime(event, e.StartTime);
    SetSearchStages(event, e.SearchStages);
    SetSearchOrder(event, e.SearchOrder);
    SetRatingLimit(event, e.RatingLimit, e.Rating);
    SetUnrateds_Can_Enter(event, e.Unrateds_Can_Enter);
    SetTeam_Rating_Limit(event, e.Team_Rating_Limit, e.TeamRating);
    SetAgeLimit(event, e.AgeLimit, e.Age);
    SetGender(event, e.Gender);
    SetKorvalis_Rated(event, e.Korvalis_Rated);
    SetUSATT_Rated(event, e.USATT_Rated);
    SetDraw(event, e.Draw);
    SetSeparateClubs(event, e.SeparateClubs);
    SetRandomByes(event, e.RandomByes);
    SetDesired_Group_Size(event, e.Desired_Group_Size);
    SetMaximumUnderflow(event, e.MaximumUnderflow);
    SetDrawingMaxOverflow(event, e.DrawingMaxOverflow);
    SetAddingMaxOverflow(event, e.AddingMaxOverflow);
    SetAdvance(event, e.Advance);
    SetMatchFormat(event, e.MatchFormat);
    SetSecond_Format_Start(event, e.Second_Format_Start);
    SetFee(event, e.Fee);
    SetUnratedFee(event, e.UnratedDiscount, e.UnratedFee);
    SetJuniorFee(event, e.JuniorDiscount, e.JuniorFee);
    SetJuniorThreshold(event, e.JuniorThreshold);
    SetLow_Rated_Fee(event, e.Low_Rated_Discount, e.Low_Rated_Fee);
    SetLow_Rated_Threshold(event, e.Low_Rated_Threshold);
    SetEntries(event, Entry_Count_Number(0));
    SetUpdatePublication(event, false);
    SetPublicationTime(event, QDateTime());
    event.SetBlob(F::Sheet, UndrawnSheet);
    event.SetBool(F::SearchNeeded, false);
    event.SetInt(F::Stages_Needing_Search, 0);
    event.SetInt(F::Playing_Or_Played, 0);
    event.SetInt(F::DefaultsOut, 0);
    event.SetBool(F::Full, false);
    event.SetBool(F::Finished, false);
    event.SetInt(F::Modified, 0);
}

void TVantrelEventTable::Prepare_For_Post(Record& event) {
    event.SetInt(F::StartDay, StartDay(event));
    event.SetFloat(F::RealSearchOrder, Calculate_Real_Search_Order(event));
    if (Draw(event) == DrawStatus::Drawn) {
        // The sheet is written by the draw that attached it; a drawn event
        // without one would be an event nobody can play.
        const QByteArray sheet = SheetData(event);
        VANTREL_ASSERT(!sheet.isEmpty() && sheet != UndrawnSheet,
                       QStringLiteral("Drawn event without a sheet in TVantrelEventTable.Post"));
        return;
    }
    // An undrawn event has no sheet, so nothing is being played in it.
    event.SetBlob(F::Sheet, UndrawnSheet);
    event.SetBool(F::SearchNeeded, false);
    event.SetInt(F::Stages_Needing_Search, 0);
    event.SetInt(F::Playing_Or_Played, 0);
    event.SetInt(F::DefaultsOut, 0);
    event.SetBool(F::Full, Entries(event) >= CurrentCapacity(event));
    event.SetBool(F::Finished, false);
    event.SetInt(F::Modified, 0);
    event.SetBool(F::UpdatePublication, PublicationTime(event).isValid());
}

void TVantrelEventTable::Post(Transaction& transaction, Record& event) {
    Prepare_For_Post(event);
    TableInfo::Post(transaction, event);
}

// ---- Finding and adding -------------------------------------------------------------------

QString TVantrelEventTable::Sort(const QString& field_name) const {
    return Sort(field_name, Bad_Value_Checking::Check_For_Bad_Value);
}

QString TVantrelEventTable::Sort(const QString& field_name, Bad_Value_Checking bad_value_check) const {
    if (field_name == F::ID)
        return ID_Index;
    if (bad_value_check == Bad_Value_Checking::Check_For_Bad_Value)
        throw Unexpected_Field_Name_Exception(field_name, QStringLiteral("TVantrelEventTable.Sort"));
    return {};
}

Ext_Event_ID_Number TVantrelEventTable::FirstID() const {
    const std::optional<Record> first = FirstRecord(ID_Index);
    return first ? Ext_Event_ID_Number(ID(*first)) : Ext_Event_ID_Number();
}

Ext_Event_ID_Number TVantrelEventTable::LastID() const {
    const std::optional<Record> last = LastRecord(ID_Index);
    return last ? Ext_Event_ID_Number(ID(*last)) : Ext_Event_ID_Number();
}

Record TVantrelEventTable::Find(Event_ID_Number id, bool& found) const {
    std::optional<Record> event = FindKey(ID_Index, {Key(qint64(id))});
    found = event.has_value();
    return found ? *event : NewRecord();
}

Record TVantrelEventTable::Find(Event_ID_Number id) const {
    bool found = false;
    Record event = Find(id, found);
    VANTREL_ASSERT(found, QStringLiteral("TVantrelEventTable.Find failed"));
    return event;
}

bool TVantrelEventTable::Exists(Event_ID_Number id) const {
    return RecordCount(ID_Index, Exactly({Key(qint64(id))})) > 0;
}

Event_ID_Number TVantrelEventTable::Find_Unused_ID() const {
    const Ext_Event_ID_Number last = LastID();
    if (last.IsNone())
        return Event_ID_Number(1);
    if (last < Event_ID_Number::Last)
        return Event_ID_Number(last + 1);
    for (int id = Event_ID_Number::First; id <= Event_ID_Number::Last; ++id)
        if (!Exists(Event_ID_Number(id)))
            return Event_ID_Number(id);
    VANTREL_FAIL(QStringLiteral("TVantrelEventTable.Find_Unused_ID failed"));
}

std::optional<Record> TVantrelEventTable::AddNew(QString& error) const {
    error.clear();
    if (RecordCount() >= MaximumEvents) {
        error = Maximum_Events_Message;
        return std::nullopt;
    }
    Record event = NewRecord();
    InitializeRecord(event, Base_Event_Element{});
    SetID(event, Find_Unused_ID());
    return event;
}

// ---- Ranges ---------------------------------------------------------------------------------

std::vector<Record> TVantrelEventTable::Range(const QString& index, const KeyRange& range) const {
    return Records(index, range);
}

bool TVantrelEventTable::Any(const QString& index, const KeyRange& range) const {
    return RecordCount(index, range) > 0;
}

std::vector<Record> TVantrelEventTable::Set_Draw_Range(DrawStatus status) const {
    return Range(Draw_Index, Exactly({Key(status)}));
}

bool TVantrelEventTable::Any_To_Be_Drawn() const {
    return Any(Draw_Index, Exactly({Key(DrawStatus::DoDraw)}));
}
bool TVantrelEventTable::Any_To_Autodraw() const {
    return Any(Draw_Index, Exactly({Key(DrawStatus::Autodraw)}));
}
bool TVantrelEventTable::AnyDrawn() const {
    return Any(Draw_Index, Exactly({Key(DrawStatus::Drawn)}));
}

namespace {

// The autodraw events due now, as a range on "Draw" (draw status, start day,
// start time); none before the tournament starts.
std::optional<KeyRange> Autodraw_Due_Range(const QDate& tournament_start_date, const QDateTime& now) {
    if (!tournament_start_date.isValid())
        return std::nullopt;
    const QDateTime day_began = LastFiveAM(now);
    const qint64 day = tournament_start_date.daysTo(day_began.date()) + 1;
    if (day < 1)
        return std::nullopt;
    const QVariant autodraw = Key(DrawStatus::Autodraw);
    if (day > DayNumber::Last)
        return Exactly({autodraw});
    // Between midnight and 05:00 the tournament day is still yesterday's, and
    // every start time of that day has passed.
    const QString time_of_day = now.date() == day_began.date() ? Stored_Time(now.time()) : Day_End;
    return KeyRange{{autodraw, Key(qint64(0)), Day_Start}, {autodraw, Key(day), time_of_day}};
}

} // namespace

std::vector<Record> TVantrelEventTable::Set_Draw_Now_Range(DrawStatus status,
                                                           const QDate& tournament_start_date,
                                                           const QDateTime& now) const {
    switch (status) {
    case DrawStatus::DoDraw:
        return Set_Draw_Range(DrawStatus::DoDraw);
    case DrawStatus::Autodraw: {
        const std::optional<KeyRange> due = Autodraw_Due_Range(tournament_start_date, now);
        return due ? Range(Draw_Index, *due) : std::vector<Record>();
    }
    default:
        throw Unexpected_Draw_Status_Exception(QStringLiteral("TVantrelEventTable.Set_Draw_Now_Range"));
    }
}

bool TVantrelEventTable::Any_To_Autodraw_Now(const QDate& tournament_start_date, const QDateTime& now) const {
    const std::optional<KeyRange> due = Autodraw_Due_Range(tournament_start_date, now);
    return due && Any(Draw_Index, *due);
}

std::vector<Record> TVantrelEventTable::Set_Drawn_Range() const {
    return Range(Drawn_Index, Exactly({Key(DrawStatus::Drawn)}));
}

std::optional<Record> TVantrelEventTable::Last_Start_Day() const {
    return LastRecord(Start_Day_Index);
}

std::vector<Record> TVantrelEventTable::Set_Doubles_Range() const {
    return Range(Doubles_Index, Exactly({Key(true)}));
}

bool TVantrelEventTable::AnyDoubles() const {
    return Any(Doubles_Index, Exactly({Key(true)}));
}

bool TVantrelEventTable::Any_At_All_Out_Or_Filed() const {
    // The last event on the index has the most matches playing or played, and
    // among those the most default cards out.
    const std::optional<Record> last = LastRecord(Out_Or_Filed_Index);
    return last && (Playing_Or_Played(*last) > 0 || DefaultsOut(*last) > 0);
}

std::vector<Record> TVantrelEventTable::Set_Modified_Range() const {
    return Range(Modified_Index, {{Key(qint64(1))}, {Key(qint64(EventStages::FullMask))}});
}

bool TVantrelEventTable::AnyModified() const {
    return Any(Modified_Index, {{Key(qint64(1))}, {Key(qint64(EventStages::FullMask))}});
}

std::vector<Record> TVantrelEventTable::Set_Drawn_But_Not_Finished_Range() const {
    return Range(Finished_Draw_Index, Exactly({Key(false), Key(DrawStatus::Drawn)}));
}

bool TVantrelEventTable::Any_Drawn_But_Not_Finished() const {
    return Any(Finished_Draw_Index, Exactly({Key(false), Key(DrawStatus::Drawn)}));
}

std::vector<Record> TVantrelEventTable::Set_Finished_Range(bool finished) const {
    return Range(Finished_Draw_Index, Exactly({Key(finished)}));
}

bool TVantrelEventTable::AnyFinished() const {
    return Any(Finished_Draw_Index, Exactly({Key(true)}));
}

bool TVantrelEventTable::AllFinished() const {
    return !Any(Finished_Draw_Index, Exactly({Key(false)}));
}

std::vector<Record> TVantrelEventTable::Set_Publication_Range() const {
    return Range(Publication_Index, Exactly({Key(true)}));
}

bool TVantrelEventTable::Anything_To_Publish() const {
    return Any(Publication_Index, Exactly({Key(true)}));
}

bool TVantrelEventTable::Ready_To_Write_USATT_Report() const {
    return Any(USATT_Rated_Finished_Index, Exactly({Key(true), Key(true)})) &&
           !Any(USATT_Rated_Finished_Index, Exactly({Key(true), Key(false)}));
}

bool TVantrelEventTable::Any_Stages_Not_Searched() const {
    return Any(Search_Stages_Index, {{Key(qint64(0))}, {Key(qint64(EventStages::FullMask - 1))}});
}

std::vector<Record> TVantrelEventTable::Set_Search_Range() const {
    return Range(Search_Index, {{Key(true), QVariant(Lowest_Searched_Order)},
                                {Key(true), QVariant(Highest_Searched_Order)}});
}

namespace {

bool Searched_Order(const Record& event) {
    const double order = TVantrelEventTable::RealSearchOrder(event);
    return order >= Lowest_Searched_Order && order <= Highest_Searched_Order;
}

std::vector<Record> Kept(std::vector<Record> events, const std::function<bool(const Record&)>& keep) {
    events.erase(std::remove_if(events.begin(), events.end(), [&](const Record& e) { return !keep(e); }),
                 events.end());
    return events;
}

} // namespace

std::vector<Record> TVantrelEventTable::Set_Search_By_Time_Range() const {
    // The order limits apply to the last part of the key, so they are applied
    // to each event rather than to the key as a whole.
    return Kept(Range(Search_By_Time_Index, Exactly({Key(true)})), Searched_Order);
}

std::vector<Record> TVantrelEventTable::Set_Search_By_Time_Range(DayNumber day, const QTime& time) const {
    return Kept(Range(Search_By_Time_Index, Exactly({Key(true)})), [&](const Record& event) {
        return StartDay(event) == day && StartTime(event) == time && Searched_Order(event);
    });
}

std::vector<Record> TVantrelEventTable::Set_Unmanaged_Search_Range() const {
    return Range(Unmanaged_Search_Index, {{Key(true), Key(qint64(Search_Order_Number::First))},
                                          {Key(true), Key(qint64(Search_Order_Number::Last))}});
}

// ---- Changes over all events --------------------------------------------------------------

void TVantrelEventTable::Set_Modified_And_Post(Transaction& transaction, Record& event, EventStages stages) {
    Set_Modified_Stages(event, stages);
    Post(transaction, event);
}

void TVantrelEventTable::Clear_Modified_Flags(Transaction& transaction) {
    for (Record& event : Set_Modified_Range()) {
        Set_Modified_Stages(event, {});
        Post(transaction, event);
    }
}

void TVantrelEventTable::Set_Modified_Flags(Transaction& transaction) {
    for (Record& event : Set_Drawn_Range())
        Set_Modified_And_Post(transaction, event, EventStages::All());
}

void TVantrelEventTable::Set_Update_Publication_And_Post(Transaction& transaction, Record& event) {
    SetUpdatePublication(event, true);
    Post(transaction, event);
}

void TVantrelEventTable::Set_Update_Publication_Flags(Transaction& transaction) {
    for (Record& event : Set_Drawn_Range())
        Set_Update_Publication_And_Post(transaction, event);
}

QString TVantrelEventTable::Adjust_Start_Days(Transaction& transaction, DayNumber last_tournament_day) {
    QList<int> moved;
    for (;;) {
        std::optional<Record> last = Last_Start_Day();
        if (!last || StartDay(*last) <= last_tournament_day)
            break;
        SetStartDay(*last, last_tournament_day);
        Post(transaction, *last);
        moved.append(ID(*last));
    }
    if (moved.isEmpty())
        return {};
    std::sort(moved.begin(), moved.end());
    QStringList ids;
    for (int id : moved)
        ids.append(QString::number(id));
    const QString middle = QStringLiteral(" scheduled to start after the end of the tournament. ");
    if (moved.size() == 1)
        return QStringLiteral("Event ") + ids.first() + QStringLiteral(" was") + middle +
               QStringLiteral("Its start day has been adjusted");
    return QStringLiteral("Events ") + ids.join(QStringLiteral(", ")) + QStringLiteral(" were") + middle +
           QStringLiteral("Their start days have been adjusted");
}

// ---- Event words ----------------------------------------------------------------------------

namespace {

// "Unrated" for a limit below 2, else "Under " + the limit; "" for no limit.
QString Limit_Phrase(const QString& word) {
    bool ok = false;
    const int limit = word.trimmed().toInt(&ok);
    if (!ok)
        return {};
    return limit < 2 ? QStringLiteral("Unrated") : QStringLiteral("Under ") + QString::number(limit);
}

QString Handicap_Points(Event_Match_Format format) {
    switch (format) {
    case Event_Match_Format::Handicap_To_31_Points:
        return QStringLiteral("31");
    case Event_Match_Format::Handicap_To_41_Points:
        return QStringLiteral("41");
    default:
        return QStringLiteral("51");
    }
}

// Youth titles go with an age limit below 20.
constexpr int Youth_Age = 20;

} // namespace

QString Generated_Event_Name(bool doubles, const QString& rating_word, const QString& team_rating_word,
                             Event_Match_Format match_format, Event_Gender_Type gender,
                             const QString& age_word) {
    QStringList words;
    const QString limit_word =
        doubles && !team_rating_word.trimmed().isEmpty() ? team_rating_word : rating_word;
    const QString limit = Limit_Phrase(limit_word);
    if (!limit.isEmpty())
        words.append(limit);

    bool age_ok = false;
    const int age = age_word.trimmed().toInt(&age_ok);
    if (age_ok)
        words.append((age <= 27 ? QStringLiteral("Under ") : QStringLiteral("Over ")) + QString::number(age));
    const bool youth = age_ok && age < Youth_Age;

    if (Is_Handicap_Format(match_format))
        words.append(QStringLiteral("Handicap to ") + Handicap_Points(match_format));

    switch (gender) {
    case Event_Gender_Type::AnyGender:
        break;
    case Event_Gender_Type::Men:
        words.append(youth ? QStringLiteral("Boys'") : QStringLiteral("Men's"));
        break;
    case Event_Gender_Type::Women:
        words.append(youth ? QStringLiteral("Girls'") : QStringLiteral("Women's"));
        break;
    case Event_Gender_Type::Mixed:
        words.append(QStringLiteral("Mixed"));
        break;
    default:
        throw Unknown_Event_Gender_Exception(QStringLiteral("Generated_Event_Name"));
    }

    if (words.isEmpty())
        words.append(QStringLiteral("Open"));
    words.append(doubles ? QStringLiteral("Doubles") : QStringLiteral("Singles"));

    constexpr int Longest = 30;
    QString name = words.join(QLatin1Char(' '));
    if (name.size() > Longest)
        name.replace(QStringLiteral("Over "), QStringLiteral("O"));
    if (name.size() > Longest)
        name.replace(QStringLiteral("Under "), QStringLiteral("U"));
    return name.left(Longest);
}

bool Is_Two_Stage_Format(EventFormat format) {
    return format == EventFormat::RR_To_SE || format == EventFormat::RR_To_RR;
}

bool Is_Handicap_Format(Event_Match_Format format) {
    return format >= Event_Match_Format::Handicap_To_31_Points &&
           format <= Event_Match_Format::Handicap_To_51_Points;
}

bool Has_Second_Match_Format(Event_Match_Format format) {
    return format >= Event_Match_Format::Best_Of_3_Then_Best_Of_5 &&
           format <= Event_Match_Format::Best_Of_7_Then_Best_Of_9;
}

QString Event_Modified_Text(EventFormat format, EventStages stages) {
    const bool first = stages.contains(EventStage::PreliminaryStage);
    const bool second = stages.contains(EventStage::FinalStage);
    if (first && second)
        return Is_Two_Stage_Format(format) ? QStringLiteral("Both Stages") : QStringLiteral("Modified");
    if (first)
        return QStringLiteral("First Stage");
    if (second)
        return QStringLiteral("Second Stage");
    return QStringLiteral("Unmodified");
}

QString Korvalis_Rated_Text(const Record& event) {
    if (TVantrelEventTable::Doubles(event))
        return {};
    return TVantrelEventTable::Korvalis_Rated(event) ? QStringLiteral("K.V. Rated")
                                                     : QStringLiteral("Not K.V. Rated");
}

QString USATT_Rated_Text(const Record& event) {
    if (TVantrelEventTable::Doubles(event))
        return {};
    return TVantrelEventTable::USATT_Rated(event) ? QStringLiteral("USATT Rated")
                                                  : QStringLiteral("Not USATT Rated");
}

QString Separate_Clubs_Text(const Record& event) {
    if (TVantrelEventTable::Doubles(event))
        return {};
    return TVantrelEventTable::SeparateClubs(event) ? QStringLiteral("Separate")
                                                    : QStringLiteral("Don't Separate");
}

bool OverflowMeaningful(EventFormat format, int group_size) {
    return Is_Two_Stage_Format(format) && group_size <= 11;
}

bool Drawing_Overflow_Meaningful(EventFormat format, int group_size, int maximum_underflow) {
    return OverflowMeaningful(format, group_size) && maximum_underflow > 0;
}

int MaxMeaningfulUnderflow(int group_size) {
    return group_size - (group_size + 1) / 2;
}

int Max_Meaningful_Drawing_Overflow(int group_size) {
    return std::min(group_size - 1, 12 - group_size);
}

int Max_Meaningful_Adding_Overflow(int group_size) {
    return 12 - group_size;
}

// ---- Columns of the list of events ------------------------------------------------------------

QString Event_Field_Get_Text(const Record& event, const QString& field) {
    using T = TVantrelEventTable;
    const EventFormat format = T::Format(event);
    const auto number_if = [](bool shown, int value) { return shown ? QString::number(value) : QString(); };
    const auto money_if = [](bool shown, double amount) {
        return shown ? Local_Money_Word(amount) : QString();
    };

    if (field == F::Format)
        return Event_Format_Word(format);
    if (field == F::MatchFormat)
        return Event_Match_Format_Word(T::MatchFormat(event));
    if (field == F::Draw)
        return Draw_Status_Word(T::Draw(event));
    if (field == F::Gender) {
        const Event_Gender_Type gender = T::Gender(event);
        return gender == Event_Gender_Type::AnyGender ? QString() : Event_Gender_Word(gender);
    }
    if (field == F::SearchStages)
        return Search_Stages_Word(T::SearchStages(event));
    if (field == F::SearchOrder)
        return Search_Order_Word(T::SearchOrder(event));
    if (field == F::Rating)
        return T::RatingWord(event);
    if (field == F::TeamRating)
        return T::Team_Rating_Word(event);
    if (field == F::Age)
        return T::AgeWord(event);
    if (field == F::Desired_Group_Size)
        return number_if(Is_Two_Stage_Format(format), T::Desired_Group_Size(event));
    if (field == F::MaximumUnderflow)
        return number_if(Is_Two_Stage_Format(format), T::MaximumUnderflow(event));
    if (field == F::Advance)
        return number_if(Is_Two_Stage_Format(format), T::Advance(event));
    if (field == F::DrawingMaxOverflow)
        return number_if(
            Drawing_Overflow_Meaningful(format, T::Desired_Group_Size(event), T::MaximumUnderflow(event)),
            T::DrawingMaxOverflow(event));
    if (field == F::AddingMaxOverflow)
        return number_if(OverflowMeaningful(format, T::Desired_Group_Size(event)),
                         T::AddingMaxOverflow(event));
    if (field == F::Second_Format_Start)
        return number_if(Has_Second_Match_Format(T::MatchFormat(event)), T::Second_Format_Start(event));
    if (field == F::Fee)
        return Local_Money_Word(T::Fee(event));
    if (field == F::UnratedFee)
        return money_if(T::UnratedDiscount(event), T::UnratedFee(event));
    if (field == F::JuniorFee)
        return money_if(T::JuniorDiscount(event), T::JuniorFee(event));
    if (field == F::JuniorThreshold)
        return number_if(T::JuniorDiscount(event), T::JuniorThreshold(event));
    if (field == F::Low_Rated_Fee)
        return money_if(T::Low_Rated_Discount(event), T::Low_Rated_Fee(event));
    if (field == F::Low_Rated_Threshold)
        return number_if(T::Low_Rated_Discount(event), T::Low_Rated_Threshold(event));
    if (field == F::Modified)
        return Event_Modified_Text(format, T::Modified(event));
    if (field == F::Korvalis_Rated)
        return Korvalis_Rated_Text(event);
    if (field == F::USATT_Rated)
        return USATT_Rated_Text(event);
    if (field == F::SeparateClubs)
        return Separate_Clubs_Text(event);
    throw Unexpected_Sender_Exception(QStringLiteral("TBaseDataModule.Event_Field_Get_Text"));
}

QString Event_Field_Caption(const QString& field) {
    static const QHash<QString, QString> captions{
        {F::Doubles, QStringLiteral("Type")},
        {F::Gender, QStringLiteral("Sex")},
        {F::MaximumUnderflow, QStringLiteral("Max Underflow")},
        {F::Advance, QStringLiteral("Players That Advance")},
        {F::Second_Format_Start, QStringLiteral("Second-Format Round")},
        {F::JuniorThreshold, QStringLiteral("Junior Cutoff")},
        {F::Low_Rated_Fee, QStringLiteral("Low-Rated Fee")},
        {F::Low_Rated_Threshold, QStringLiteral("Low-Rated Cutoff")},
        {F::Playing_Or_Played, QStringLiteral("Playing or Played")},
    };
    return captions.value(field, field);
}

void TVantrelEventTable::RestructureEvent(Transaction& transaction, TBetterDatabase& db) {
    const auto dictionary = Make_Dictionary<EventDictionary>();
    db.RestructureTable(transaction, Name, *dictionary);
    db.WriteStamp(transaction, Name, QStringLiteral("Version"), CurrentVersion);
}
