/*
 * Stores event records: entry counts, the starting values of a new event, the fields derived just
 * before each post, and queries over the table's indexes. Every store goes through Post. Post
 * refuses a format change on an event that is drawn both as stored and as given, then runs
 * Prepare_For_Post. Prepare_For_Post recomputes the start day and the real search order; for an
 * undrawn event it also clears the play fields and derives remaining matches, fullness and the
 * publication flag. For a drawn event, the sheet and play summary come from DrawnEvent instead.
 * Range queries build KeyRange values over named indexes, and bulk changes post each record of a
 * range inside the caller's transaction.
 */
#include "tournament/data/EventTable.h"

#include "tournament/data/EventSheets.h"

#include "Common/Core/DateTimeWords.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace {

// The lowest and highest time strings, which bound the time part of the autodraw key range.
const QString Day_Start = QStringLiteral("00:00:00.000");
const QString Day_End = QStringLiteral("23:59:59.999");

// Calling searches events whose real search order lies in this range.
constexpr double Lowest_Searched_Order = 1;
// Both ends are included: Set_Search_Range uses them as key bounds, and Searched_Order checks each
// record against them.
constexpr double Highest_Searched_Order = 100;

// Every key value becomes a qint64: true becomes 1, false 0, and a draw status its ordinal.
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

} // namespace

// ---- Squads -----------------------------------------------------------------------

QStringList TVantrelEventTable::ScratchSquad(Transaction& transaction, Record& event, SquadNumber squad,
                                             const SheetContext& context) {
    // A drawn event is changed and posted through DrawnEvent, and the caller's record is replaced
    // by the posted copy, with its new entry count and marks. The lots found on the way come back
    // as log lines. An undrawn event only loses one entry.
    if (Draw(event) == DrawStatus::Drawn) {
        DrawnEvent drawn(event);
        drawn.ScratchSquad(squad, context);
        drawn.Post(transaction, *this);
        event = drawn.Event();
        QStringList lots;
        for (const Lot_Decision& lot : drawn.Lots())
            lots << Lot_Log_Line(ID(event), lot);
        return lots;
    }
    VANTREL_ASSERT(Entries(event) > 0, QStringLiteral("No entries in TVantrelEventTable.ScratchSquad"));
    SetEntries(event, Entry_Count_Number(Entries(event) - 1));
    Post(transaction, event);
    return {};
}

// Only for undrawn events; squads are placed in a drawn event through DrawnEvent::InsertSquad.
void TVantrelEventTable::InsertSquad(Transaction& transaction, Record& event, SquadNumber) {
    VANTREL_ASSERT(Draw(event) != DrawStatus::Drawn, QStringLiteral("Event is drawn in TVantrelEventTable.InsertSquad"));
    SetEntries(event, Entry_Count_Number(Entries(event) + 1));
    Post(transaction, event);
}

// ---- Storing --------------------------------------------------------------------------

namespace {

// An undrawn event: no sheet, so nothing searched, playing, out, finished or
// modified in it.
void Clear_Play(Record& event) {
    // Full and Remaining are left to the callers: InitializeRecord sets Full to false, and
    // Prepare_For_Post derives both.
    const EventDictionary& f = TVantrelEventTable::Fields();
    event.Set(f.Sheet, TVantrelEventTable::UndrawnSheet);
    event.Set(f.SearchNeeded, false);
    event.Set(f.Stages_Needing_Search, EventStages());
    event.Set(f.Playing_Or_Played, Match_Count_Number(0));
    event.Set(f.DefaultsOut, Match_Count_Number(0));
    event.Set(f.Finished, false);
    event.Set(f.Modified, EventStages());
}

} // namespace

// A drawn base element is refused because the new record has no sheet to be drawn with. The
// entries start at 0 and publication starts cleared.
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
    Clear_Play(event);
    event.Set(Fields().Full, false);
}

// Runs on every post, so the real search order always follows the event's current fields.
void TVantrelEventTable::Prepare_For_Post(Record& event) {
    const EventDictionary& f = Fields();
    event.Set(f.StartDay, ExtDayNumber(StartDay(event)));
    event.Set(f.RealSearchOrder, Calculate_Real_Search_Order(event));
    // The early return keeps the play summary that DrawnEvent::Write_Summary put in the record.
    if (Draw(event) == DrawStatus::Drawn) {
        // The sheet is written by the draw that attached it; a drawn event
        // whose column lost it is a damaged event, refused like any other
        // damaged sheet, and the column is not rewritten.
        const QByteArray sheet = SheetData(event);
        if (sheet.isEmpty() || sheet == UndrawnSheet)
            throw Damaged_Sheet_Exception(ID(event), QStringLiteral("the event is drawn but has no sheet"));
        return;
    }
    // An undrawn event has no sheet, so nothing is being played in it.
    Clear_Play(event);
    event.Set(f.Remaining, Expected_Matches(event));
    // For example, 16 entries against a current capacity of 16 makes the event full.
    event.Set(f.Full, Entries(event) >= CurrentCapacity(event));
    // The update flag is on whenever a publication time is set.
    event.Set(f.UpdatePublication, PublicationTime(event).isValid());
}

// The check applies only when both the stored and the incoming record are drawn, because the
// stored sheet column was written for the stored format. A new event with no stored record passes
// straight through.
void TVantrelEventTable::Post(Transaction& transaction, Record& event) {
    if (Draw(event) == DrawStatus::Drawn)
        if (const std::optional<Record> stored = Look_Up(ID(event)))
            if (Draw(*stored) == DrawStatus::Drawn && Format(*stored) != Format(event))
                throw Drawn_Format_Exception(ID(event));
    Prepare_For_Post(event);
    TableInfo::Post(transaction, event);
}

// ---- Finding and adding -------------------------------------------------------------------

QString TVantrelEventTable::Sort(const QString& field_name) const {
    return Sort(field_name, Bad_Value_Checking::Check_For_Bad_Value);
}

// Only the ID field has a sort index. Any other name throws, unless checking is turned off, in
// which case the result is an empty string.
QString TVantrelEventTable::Sort(const QString& field_name, Bad_Value_Checking bad_value_check) const {
    if (field_name == Fields().Name_Of(Fields().ID))
        return Fields().By_ID;
    if (bad_value_check == Bad_Value_Checking::Check_For_Bad_Value)
        throw Unexpected_Field_Name_Exception(field_name, QStringLiteral("TVantrelEventTable.Sort"));
    return {};
}

// Both FirstID and LastID return None when the table is empty.
Ext_Event_ID_Number TVantrelEventTable::FirstID() const {
    const std::optional<Record> first = FirstRecord(Fields().By_ID);
    return first ? Ext_Event_ID_Number(ID(*first)) : Ext_Event_ID_Number();
}

Ext_Event_ID_Number TVantrelEventTable::LastID() const {
    const std::optional<Record> last = LastRecord(Fields().By_ID);
    return last ? Ext_Event_ID_Number(ID(*last)) : Ext_Event_ID_Number();
}

std::optional<Record> TVantrelEventTable::Look_Up(Event_ID_Number id) const {
    return FindKey(Fields().By_ID, {Key(qint64(id))});
}

Record TVantrelEventTable::Find(Event_ID_Number id) const {
    std::optional<Record> event = Look_Up(id);
    VANTREL_ASSERT(event.has_value(), QStringLiteral("TVantrelEventTable.Find failed"));
    return *event;
}

bool TVantrelEventTable::Exists(Event_ID_Number id) const {
    return RecordCount(Fields().By_ID, Exactly({Key(qint64(id))})) > 0;
}

// Usually the last ID plus one, so a last ID of 7 gives 8. Once the last ID reaches
// Event_ID_Number::Last, the IDs are scanned from First for the lowest gap, and the call fails
// when every ID is taken.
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

// The new record is not posted; the caller posts it. error is cleared first and is set only when
// the table already holds MaximumEvents events.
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
    return Range(Fields().By_Draw, Exactly({Key(status)}));
}

bool TVantrelEventTable::Any_To_Be_Drawn() const {
    return Any(Fields().By_Draw, Exactly({Key(DrawStatus::DoDraw)}));
}
bool TVantrelEventTable::Any_To_Autodraw() const {
    return Any(Fields().By_Draw, Exactly({Key(DrawStatus::Autodraw)}));
}
bool TVantrelEventTable::AnyDrawn() const {
    return Any(Fields().By_Draw, Exactly({Key(DrawStatus::Drawn)}));
}

namespace {

// The autodraw events due now, as a range on "Draw" (draw status, start day,
// start time); none before the tournament starts.
std::optional<KeyRange> Autodraw_Due_Range(const QDate& tournament_start_date, const QDateTime& now) {
    // Day 1 is the start date, and each day begins at 05:00. If the tournament starts on a Friday
    // and it is now Saturday 10:00, the day began Saturday 05:00, so the day is 2, and the range
    // runs from (Autodraw, 0, Day_Start) to (Autodraw, 2, 10:00).
    if (!tournament_start_date.isValid())
        return std::nullopt;
    const QDateTime day_began = LastFiveAM(now);
    const qint64 day = tournament_start_date.daysTo(day_began.date()) + 1;
    if (day < 1)
        return std::nullopt;
    // Past the last possible day number, every autodraw event is due. Before the start date, no
    // event is due.
    const QVariant autodraw = Key(DrawStatus::Autodraw);
    if (day > DayNumber::Last)
        return Exactly({autodraw});
    // Between midnight and 05:00 the tournament day is still yesterday's, and
    // every start time of that day has passed.
    const QString time_of_day = now.date() == day_began.date() ? Stored_Time(now.time()) : Day_End;
    return KeyRange{{autodraw, Key(qint64(0)), Day_Start}, {autodraw, Key(day), time_of_day}};
}

} // namespace

// DoDraw events are drawn regardless of the clock, Autodraw events only when due, and any other
// status throws.
std::vector<Record> TVantrelEventTable::Set_Draw_Now_Range(DrawStatus status,
                                                           const QDate& tournament_start_date,
                                                           const QDateTime& now) const {
    switch (status) {
    case DrawStatus::DoDraw:
        return Set_Draw_Range(DrawStatus::DoDraw);
    case DrawStatus::Autodraw: {
        const std::optional<KeyRange> due = Autodraw_Due_Range(tournament_start_date, now);
        return due ? Range(Fields().By_Draw, *due) : std::vector<Record>();
    }
    default:
        throw Unexpected_Draw_Status_Exception(QStringLiteral("TVantrelEventTable.Set_Draw_Now_Range"));
    }
}

bool TVantrelEventTable::Any_To_Autodraw_Now(const QDate& tournament_start_date, const QDateTime& now) const {
    const std::optional<KeyRange> due = Autodraw_Due_Range(tournament_start_date, now);
    return due && Any(Fields().By_Draw, *due);
}

std::vector<Record> TVantrelEventTable::Set_Drawn_Range() const {
    return Range(Fields().By_Drawn, Exactly({Key(DrawStatus::Drawn)}));
}

// The event with the latest start day; Adjust_Start_Days works through these one at a time.
std::optional<Record> TVantrelEventTable::Last_Start_Day() const {
    return LastRecord(Fields().By_Start_Day);
}

std::vector<Record> TVantrelEventTable::Set_Doubles_Range() const {
    return Range(Fields().By_Doubles, Exactly({Key(true)}));
}

bool TVantrelEventTable::AnyDoubles() const {
    return Any(Fields().By_Doubles, Exactly({Key(true)}));
}

bool TVantrelEventTable::Any_At_All_Out_Or_Filed() const {
    // The last event on the index has the most matches playing or played, and
    // among those the most default cards out.
    const std::optional<Record> last = LastRecord(Fields().By_Out_Or_Filed);
    return last && (Playing_Or_Played(*last) > 0 || DefaultsOut(*last) > 0);
}

std::vector<Record> TVantrelEventTable::Set_Modified_Range() const {
    // Modified stages are kept as a mask, so the range 1 to FullMask covers every event with at
    // least one stage marked and leaves out 0.
    return Range(Fields().By_Modified, {{Key(qint64(1))}, {Key(qint64(EventStages::FullMask))}});
}

bool TVantrelEventTable::AnyModified() const {
    return Any(Fields().By_Modified, {{Key(qint64(1))}, {Key(qint64(EventStages::FullMask))}});
}

std::vector<Record> TVantrelEventTable::Set_Drawn_But_Not_Finished_Range() const {
    return Range(Fields().By_Finished_Draw, Exactly({Key(false), Key(DrawStatus::Drawn)}));
}

bool TVantrelEventTable::Any_Drawn_But_Not_Finished() const {
    return Any(Fields().By_Finished_Draw, Exactly({Key(false), Key(DrawStatus::Drawn)}));
}

std::vector<Record> TVantrelEventTable::Set_Finished_Range(bool finished) const {
    return Range(Fields().By_Finished_Draw, Exactly({Key(finished)}));
}

bool TVantrelEventTable::AnyFinished() const {
    return Any(Fields().By_Finished_Draw, Exactly({Key(true)}));
}

bool TVantrelEventTable::AllFinished() const {
    return !Any(Fields().By_Finished_Draw, Exactly({Key(false)}));
}

std::vector<Record> TVantrelEventTable::Set_Publication_Range() const {
    return Range(Fields().By_Publication, Exactly({Key(true)}));
}

bool TVantrelEventTable::Anything_To_Publish() const {
    return Any(Fields().By_Publication, Exactly({Key(true)}));
}

// True when at least one USATT-rated event has finished and no USATT-rated event is still
// unfinished.
bool TVantrelEventTable::Ready_To_Write_USATT_Report() const {
    return Any(Fields().By_USATT_Rated_Finished, Exactly({Key(true), Key(true)})) &&
           !Any(Fields().By_USATT_Rated_Finished, Exactly({Key(true), Key(false)}));
}

bool TVantrelEventTable::Any_Stages_Not_Searched() const {
    // Masks from 0 to FullMask - 1 cover every set of search stages short of all of them.
    return Any(Fields().By_Search_Stages, {{Key(qint64(0))}, {Key(qint64(EventStages::FullMask - 1))}});
}

std::vector<Record> TVantrelEventTable::Set_Search_Range() const {
    // Events with the search flag set whose real search order lies in 1 to 100.
    return Range(Fields().By_Search, {{Key(true), QVariant(Lowest_Searched_Order)},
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
    return Kept(Range(Fields().By_Search_By_Time, Exactly({Key(true)})), Searched_Order);
}

// Same as the overload above, restricted to events starting on this day at this time.
std::vector<Record> TVantrelEventTable::Set_Search_By_Time_Range(DayNumber day, const QTime& time) const {
    return Kept(Range(Fields().By_Search_By_Time, Exactly({Key(true)})), [&](const Record& event) {
        return StartDay(event) == day && StartTime(event) == time && Searched_Order(event);
    });
}

std::vector<Record> TVantrelEventTable::Set_Unmanaged_Search_Range() const {
    // Events with the unmanaged-search flag set whose order lies in the Search_Order_Number range.
    return Range(Fields().By_Unmanaged_Search, {{Key(true), Key(qint64(Search_Order_Number::First))},
                                                {Key(true), Key(qint64(Search_Order_Number::Last))}});
}

// ---- Changes over all events --------------------------------------------------------------

void TVantrelEventTable::Set_Modified_And_Post(Transaction& transaction, Record& event, EventStages stages) {
    Set_Modified_Stages(event, stages);
    Post(transaction, event);
}

// Each record of the range has its marks emptied and is posted, which drops it from the modified
// index.
void TVantrelEventTable::Clear_Modified_Flags(Transaction& transaction) {
    for (Record& event : Set_Modified_Range()) {
        Set_Modified_Stages(event, {});
        Post(transaction, event);
    }
}

// Each drawn event gets both stages, replacing whatever marks it had.
void TVantrelEventTable::Set_Modified_Flags(Transaction& transaction) {
    for (Record& event : Set_Drawn_Range())
        Set_Modified_And_Post(transaction, event, EventStages::All());
}

void TVantrelEventTable::Set_Update_Publication_And_Post(Transaction& transaction, Record& event) {
    SetUpdatePublication(event, true);
    Post(transaction, event);
}

// Only drawn events are flagged. Prepare_For_Post returns early for them, so the true flag is not
// overwritten from the publication time.
void TVantrelEventTable::Set_Update_Publication_Flags(Transaction& transaction) {
    for (Record& event : Set_Drawn_Range())
        Set_Update_Publication_And_Post(transaction, event);
}

// Repeatedly takes the event with the latest start day and moves it to the last tournament day.
// The loop ends once the latest start day is within the tournament. Moved IDs 9 and 4 give "Events
// 4, 9 were scheduled to start after the end of the tournament. Their start days have been
// adjusted".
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

// The table is restructured and its version stamp written inside the same transaction.
void TVantrelEventTable::RestructureEvent(Transaction& transaction, TBetterDatabase& db) {
    db.RestructureTable(transaction, Name, Fields());
    db.WriteStamp(transaction, Name, QStringLiteral("Version"), CurrentVersion);
}
