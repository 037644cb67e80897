#pragma once

#include "Common/Core/StringSequence.h"
#include "Common/Core/Tables/Record.h"
#include "tournament/data/EventTable.h"

#include <QString>

class LogInfo;
class TTournamentTable;

// "Event.csv": every event's definition, one line per event in ID order,
// after the header line of Event_Header_Names(). A drawn event is written as
// one to be drawn ("Yes"); entries, sheets and publication are not written.

// The 32 fields of one event's line.
StringSequence Event_File_Fields(const Record& event);

// Writes the file (replacing an existing one). Returns "" when it was
// written, else the error of a file that cannot be created or written. When log
// is given, "Exported events to " + the file's name is written to it
// time-stamped.
QString Export_Events_To_File(const QString& file_name, const TVantrelEventTable& events,
                           const TTournamentTable& tournament, LogInfo* log);

// "Event.csv" in the tournament's folder.
QString ExportEvents(const QString& database_folder, const TTournamentTable& tournament,
                  const TVantrelEventTable& events, LogInfo& log);
