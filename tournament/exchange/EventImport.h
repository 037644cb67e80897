#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/StringSequence.h"
#include "tournament/data/EventTable.h"
#include "tournament/exchange/FileImportOutcome.h"
#include "tournament/exchange/HeaderParser.h"

#include <QString>
#include <optional>
#include <vector>

class TDM;

// Reading "Event.csv" (or any file with some of its columns, in any order)
// into the tournament. Import is all or nothing: every line passes every
// check before anything is stored, and the first error found is the only one
// reported.

// One data line: the event it defines, and its ID when the line gives one.
struct Imported_Event {
    Base_Event_Element Event;
    std::optional<Event_ID_Number> ID;
    QString Line; // the file's line, for messages
};

// Parses one data line, in header order, with the field parsers; starts from
// the defaults of a new event. An absent column or an empty value keeps the
// default, except that an empty limit or discounted fee means none; a name
// given in a file without an "Autoname" column turns autoname off. "" when
// every value is good, else the first parser message.
QString Parse_Event_Fields(const HeaderParser& header, const StringSequence& fields, Imported_Event& line);

// The checks of one event's values, in order, the first failure winning;
// then, whatever the result, the event in the form every stored event keeps
// (Normalize_Event: what the Events dialog's Save would store, the generated
// name with Autoname on). "" when all is well.
QString Check_Imported_Values(Base_Event_Element& event, DayNumber tournament_days);

// Sorts the lines by ID, lines without ID last in file order, and reports the
// highest ID given twice: "Duplicate event ID: " + ID. "" when none is.
QString Sort_Imported_Events(std::vector<Imported_Event>& lines);

// Stores the sorted lines in one transaction; a line without ID takes one
// above the largest ID in use. Raises (having rolled everything back) when a
// write fails.
void StoreEvents(const std::vector<Imported_Event>& lines, TVantrelEventTable& events,
                 TBetterDatabase& database);

// Reads the file, checks it whole and stores its events. The outcome carries
// the first error, or the number imported with the friendly "Imported " +
// count + " event(s)".
FileImportOutcome Import_Events_From_File(const QString& file_name, TDM& dm);

// The same, refused with "You already have the maximum number of events"
// when the tournament has 99 or more events.
FileImportOutcome ImportEvents(const QString& file_name, TDM& dm);
