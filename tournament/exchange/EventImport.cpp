/*
 * Imports events from a CSV file all or nothing. Import_Events_From_File opens the file, then
 * reads each data line into a default-constructed Imported_Event, rejects an ID already in the
 * event table and runs the value checks, which also normalize the event. The first message refuses
 * the whole import, with the offending line quoted. Only when every line has passed are the lines
 * sorted by ID, checked for duplicate IDs and written in one transaction by StoreEvents. Inside
 * Parse_Event_Fields one message string is shared by all field parsers, and the loop stops as soon
 * as it is set.
 */
#include "tournament/exchange/EventImport.h"

#include "Common/Core/EnumerationWords.h"
#include "Common/Core/FormatSettings.h"
#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/EventFieldValues.h"
#include "tournament/data/EventRules.h"
#include "tournament/exchange/CsvFileReader.h"
#include "tournament/exchange/CsvText.h"
#include "tournament/exchange/EventFileColumns.h"
#include "tournament/exchange/FieldParsers.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the words of enumeration E in index order. A position found by Parse_Word in this list
// therefore maps back to the same value through From_Index<E>.
template <class E> QStringList Words_Of() {
    QStringList words;
    for (int k = 0; k < EnumTraits<E>::Count; ++k)
        words << Enum_Word(From_Index<E>(k), "Words_Of");
    return words;
}

// The four search-stage choices, in the order of their words.
const EventStages Stage_Choices[] = {EventStages::All(), EventStages{EventStage::PreliminaryStage},
                                     EventStages{EventStage::FinalStage}, EventStages{}};

// One word per entry of Stage_Choices, in the same order, so the index Parse_Word returns selects
// the matching EventStages; the last choice is the empty set.
QStringList Search_Stage_Words() {
    QStringList words;
    for (const EventStages& stages : Stage_Choices)
        words << Search_Stages_Word(stages);
    return words;
}

// Accepts an integer over the whole range of Target, First to Last, and assigns it only when one
// was read; an absent or empty value leaves the target as it was.
template <class Target>
void Parse_Ranged(const HeaderElement& h, const StringSequence& fields, Target& target, QString& m) {
    std::int64_t value = 0;
    if (Parse_Integer(h, fields, Target::First, Target::Last, value, m))
        target = Target(value);
}

// An optional limit: an empty value clears it, a number in range sets it.
template <class Target>
void Parse_Limit(const HeaderElement& h, const StringSequence& fields, std::int64_t first, bool& on,
                 Target& target, QString& m) {
    // The lower bound is the caller's first rather than Target::First, for example 0 for rating
    // cutoffs; the upper bound stays Target::Last.
    std::int64_t value = 0;
    if (Parse_Integer(h, fields, first, Target::Last, value, m)) {
        // The limit switch is set together with the value, so a limit read from the file is always
        // active.
        on = true;
        target = Target(value);
    }
}

// A fee in whole currency units; the fee stays as it was unless one is read.
bool Parse_Fee(const HeaderElement& h, const StringSequence& fields, Money& fee, QString& m) {
    // Returns whether a fee was stored; Parse_Discount relies on that result to decide whether to
    // turn the discount on.
    return Parse_Value(h, fields, &Event_Fee_Value, fee, m);
}

// A flag of the event; it stays as it was unless one is read.
void Parse_Flag(const HeaderElement& h, const StringSequence& fields, bool& flag, QString& m) {
    Parse_Value(h, fields, &Event_Flag_Value, flag, m);
}

// A discounted fee: an empty value means none.
void Parse_Discount(const HeaderElement& h, const StringSequence& fields, bool& on, Money& fee, QString& m) {
    // A bad value leaves both the switch and the fee unchanged and puts the error in m.
    if (Parse_Fee(h, fields, fee, m))
        on = true;
}

// The header ID of the "Autoname" column.
int Autoname_Header_ID() {
    // Header IDs are one-based positions in Event_Header_Names, hence the + 1. The static computes
    // the ID once, on first use.
    static const int id = int(Event_Header_Names().indexOf(Event_Field(EventControl::Autoname).column)) + 1;
    return id;
}

} // namespace

// Writes each recognised column's value into line in header order; values from columns that are
// absent or empty stay at their defaults.
QString Parse_Event_Fields(const HeaderParser& header, const StringSequence& fields, Imported_Event& line) {
    using C = EventControl;
    // The word lists are function statics, built once and then shared by every call.
    static const QStringList formatWords = Words_Of<EventFormat>();
    static const QStringList genderWords = Words_Of<Event_Gender_Type>();
    static const QStringList matchFormatWords = Words_Of<Event_Match_Format>();
    static const QStringList stageWords = Search_Stage_Words();
    // "Drawn" is no choice: an imported event has no sheet.
    static const QStringList drawWords = {Draw_Status_Word(DrawStatus::Do_Not_Draw),
                                          Draw_Status_Word(DrawStatus::DoDraw),
                                          Draw_Status_Word(DrawStatus::Autodraw)};
    // Parsed values are written straight into the event held by line.
    Base_Event_Element& e = line.Event;
    QString m;
    for (const HeaderElement& h : header) {
        // Elements with no column (Column 0) or no header ID (below 1) carry no event field and
        // are skipped.
        if (h.Column == 0 || h.ID < 1)
            continue;
        int index = 0;
        std::int64_t value = 0;
        switch (Event_Field_Of_Header_ID(h.ID)) {
        case C::ID:
            // The ID stays an empty optional unless this column holds a number; StoreEvents later
            // gives such a line an unused ID.
            if (Parse_Integer(h, fields, Event_ID_Number::First, Event_ID_Number::Last, value, m))
                line.ID = Event_ID_Number(value);
            break;
        case C::Name:
            // The name is limited to 30 Unicode characters; a longer one is an error and leaves
            // the name unchanged.
            if (Parse_Text(h, fields, 30, e.EName, m) && !header.Has_Column(Autoname_Header_ID()))
                e.Autoname = false; // the file names the event and does not ask for a generated name
            break;
        case C::Autoname:
            Parse_Flag(h, fields, e.Autoname, m);
            break;
        case C::Format:
            if (Parse_Word(h, fields, formatWords, index, m))
                e.Format = From_Index<EventFormat>(index);
            break;
        case C::Doubles:
            Parse_Flag(h, fields, e.Doubles, m);
            break;
        case C::StartDay:
            Parse_Ranged(h, fields, e.StartDay, m);
            break;
        case C::StartTime:
            Parse_Value(h, fields, &Event_Time_Value, e.StartTime, m);
            break;
        case C::SearchStages:
            if (Parse_Word(h, fields, stageWords, index, m))
                e.SearchStages = Stage_Choices[index];
            break;
        case C::SearchOrder:
            Parse_Ranged(h, fields, e.SearchOrder, m);
            break;
        case C::RatingCutoff:
            Parse_Limit(h, fields, 0, e.RatingLimit, e.Rating, m);
            break;
        case C::Unrateds_Can_Enter:
            Parse_Flag(h, fields, e.Unrateds_Can_Enter, m);
            break;
        case C::Team_Rating_Cutoff:
            Parse_Limit(h, fields, 0, e.Team_Rating_Limit, e.TeamRating, m);
            break;
        case C::AgeCutoff:
            Parse_Limit(h, fields, AgeNumber::First, e.AgeLimit, e.Age, m);
            break;
        case C::Sex:
            if (Parse_Word(h, fields, genderWords, index, m))
                e.Gender = From_Index<Event_Gender_Type>(index);
            break;
        case C::KorvalisRated:
            Parse_Flag(h, fields, e.Korvalis_Rated, m);
            break;
        case C::USATT_Rated:
            Parse_Flag(h, fields, e.USATT_Rated, m);
            break;
        case C::Draw:
            if (Parse_Word(h, fields, drawWords, index, m))
                e.Draw = From_Index<DrawStatus>(index);
            break;
        case C::SeparateClubs:
            Parse_Flag(h, fields, e.SeparateClubs, m);
            break;
        case C::RandomByes:
            Parse_Flag(h, fields, e.RandomByes, m);
            break;
        case C::Desired_Group_Size:
            Parse_Ranged(h, fields, e.Desired_Group_Size, m);
            break;
        case C::MaximumUnderflow:
            Parse_Ranged(h, fields, e.MaximumUnderflow, m);
            break;
        case C::Drawing_Max_Overflow:
            Parse_Ranged(h, fields, e.DrawingMaxOverflow, m);
            break;
        case C::Adding_Max_Overflow:
            Parse_Ranged(h, fields, e.AddingMaxOverflow, m);
            break;
        case C::Advance:
            Parse_Ranged(h, fields, e.Advance, m);
            break;
        case C::MatchFormat:
            if (Parse_Word(h, fields, matchFormatWords, index, m))
                e.MatchFormat = From_Index<Event_Match_Format>(index);
            break;
        case C::Second_Format_Start:
            Parse_Ranged(h, fields, e.Second_Format_Start, m);
            break;
        case C::Fee:
            Parse_Fee(h, fields, e.Fee, m);
            break;
        case C::UnratedFee:
            Parse_Discount(h, fields, e.UnratedDiscount, e.UnratedFee, m);
            break;
        case C::JuniorFee:
            Parse_Discount(h, fields, e.JuniorDiscount, e.JuniorFee, m);
            break;
        case C::Junior_Age_Cutoff:
            Parse_Ranged(h, fields, e.JuniorThreshold, m);
            break;
        case C::Low_Rated_Fee:
            Parse_Discount(h, fields, e.Low_Rated_Discount, e.Low_Rated_Fee, m);
            break;
        case C::Low_Rated_Cutoff:
            Parse_Ranged(h, fields, e.Low_Rated_Threshold, m);
            break;
        }
        // Once any parser has set m, no later column of this line is looked at.
        if (!m.isEmpty())
            break;
    }
    return m;
}

// The fault is computed from the values as read, before normalizing. The event is then passed
// through a Record (InitializeRecord, Normalize_Event, Element) and copied back, so e changes even
// when a fault is reported.
QString Check_Imported_Values(Base_Event_Element& e, DayNumber tournament_days) {
    const QString message = Event_Value_Fault_Message(Event_Value_Fault(e, tournament_days));
    // Whatever the checks found, the event is stored as the Events dialog
    // would store it.
    Record event(&TVantrelEventTable::Fields());
    TVantrelEventTable::InitializeRecord(event, e);
    Normalize_Event(event);
    e = TVantrelEventTable::Element(event);
    return message;
}

// The sort is stable, so lines with no ID keep their file order and follow every line that has
// one.
QString Sort_Imported_Events(std::vector<Imported_Event>& lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const Imported_Event& a, const Imported_Event& b) {
        // When both lines have an ID, they are compared by its integer value.
        if (a.ID && b.ID)
            return int(*a.ID) < int(*b.ID);
        // Otherwise a comes first only when it has an ID and b has none; two lines without an ID
        // compare equal.
        return a.ID.has_value() && !b.ID.has_value();
    });
    // After sorting, equal IDs sit next to each other, so comparing neighbours finds every
    // duplicate. The last one found, which is the highest, is kept: IDs 3, 3, 7, 7 report 7.
    int duplicate = 0;
    for (std::size_t k = 1; k < lines.size(); ++k)
        if (lines[k].ID && lines[k - 1].ID && *lines[k].ID == *lines[k - 1].ID)
            duplicate = *lines[k].ID;
    return duplicate == 0 ? QString() : QStringLiteral("Duplicate event ID: %1").arg(duplicate);
}

void StoreEvents(const std::vector<Imported_Event>& lines, TVantrelEventTable& events,
                 TBetterDatabase& database) {
    Transaction transaction(database);
    // Each line becomes a new record that takes the file's ID or, failing that, one from
    // Find_Unused_ID. It is then filled from the event and posted inside the same transaction.
    for (const Imported_Event& line : lines) {
        Record event = events.NewRecord();
        TVantrelEventTable::SetID(event, line.ID ? *line.ID : events.Find_Unused_ID());
        TVantrelEventTable::InitializeRecord(event, line.Event);
        events.Post(transaction, event); // computes the real search order
    }
    // The commit happens only after every post succeeds; an exception from a post leaves before
    // this point.
    transaction.Commit();
}

FileImportOutcome Import_Events_From_File(const QString& file_name, TDM& dm) {
    HeaderParser header(Event_Header_Names());
    CSV_File_Reader reader;
    // Passes the current event count, the largest event ID and the word "events" for its messages;
    // on success file.lines holds the number of data lines.
    const LineCount file = Open_Import_File(file_name, header, reader, dm.Event.RecordCount(),
                                            Event_ID_Number::Last, QStringLiteral("events"));
    if (!file.error.isEmpty())
        return FileImportOutcome::Refused(file.error);
    try {
        std::vector<Imported_Event> lines;
        lines.reserve(static_cast<std::size_t>(file.lines));
        for (qint64 number = 2; number <= file.lines + 1; ++number) {
            if (const QString error = Read_Import_Line(reader, header, number); !error.isEmpty())
                return FileImportOutcome::Refused(error);
            Imported_Event line;
            line.Line = reader.Line();
            QString message = Parse_Event_Fields(header, reader.Fields(), line);
            // The existing-ID check runs only after a clean parse, so a parse error takes
            // precedence. This check covers only IDs already in the table; duplicates within the
            // file are found later, when the lines are sorted.
            if (message.isEmpty() && line.ID && dm.Event.Exists(*line.ID))
                message = QStringLiteral("There is already an event with ID %1").arg(int(*line.ID));
            // The value checks, bounded by the tournament's day count, run only when every earlier
            // step passed.
            if (message.isEmpty())
                message = Check_Imported_Values(line.Event, dm.Tournament.Days());
            if (!message.isEmpty())
                return FileImportOutcome::Refused(message + QStringLiteral(" in line ") +
                                                  Quoted_Excerpt(line.Line));
            lines.push_back(std::move(line));
        }
        // Nothing has been stored yet, so refusing here leaves the database untouched.
        if (const QString error = Sort_Imported_Events(lines); !error.isEmpty())
            return FileImportOutcome::Refused(error);
        StoreEvents(lines, dm.Event, dm.MainDatabase);
        return FileImportOutcome::Done(static_cast<int>(lines.size()), QStringLiteral("event"));
    } catch (const MyException& e) {
        return FileImportOutcome::Refused(e.message());
    }
}

FileImportOutcome ImportEvents(const QString& file_name, TDM& dm) {
    // The count is checked before the file is opened, so a full event table never reads the file.
    if (dm.Event.RecordCount() >= TVantrelEventTable::MaximumEvents)
        return FileImportOutcome::Refused(TVantrelEventTable::Maximum_Events_Message);
    return Import_Events_From_File(file_name, dm);
}
