/*
 * Exports every event's definition to a CSV file. Event_File_Fields turns one event record into a
 * line with one field per Event_Fields entry. Export_Events_To_File writes the header and those
 * lines in ID order through Write_CSV_File and logs a success, and ExportEvents places the file in
 * the tournament's folder.
 */
#include "tournament/exchange/EventExport.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/TournamentTable.h"
#include "tournament/exchange/CsvFileWriter.h"
#include "tournament/exchange/CsvText.h"
#include "tournament/exchange/EventFileColumns.h"

#include <QDir>
#include <QFileInfo>

StringSequence Event_File_Fields(const Record& event) {
    using E = TVantrelEventTable;
    StringSequence fields;
    fields.SetCapacity(Event_Control_Count);
    // Fields follow Event_Fields order, the same order the header names are built in, so each
    // value lines up with its column.
    for (const EventField& field : Event_Fields()) {
        switch (field.control) {
        case EventControl::StartTime:
            fields.Add(Local_Time_Word(E::StartTime(event)));
            break;
        case EventControl::Draw:
            // An exported schedule is drawn again in the tournament that reads it.
            fields.Add(
                Draw_Status_Word(E::Draw(event) == DrawStatus::Drawn ? DrawStatus::DoDraw : E::Draw(event)));
            break;
        case EventControl::Fee:
            // Money goes through CSV_Money_Word, so a whole fee is written as a plain number.
            fields.Add(CSV_Money_Word(E::Fee(event)));
            break;
        default:
            fields.Add(Event_Control_Text(event, field.control));
            break;
        }
    }
    return fields;
}

QString Export_Events_To_File(const QString& file_name, const TVantrelEventTable& events,
                           const TTournamentTable& tournament, LogInfo* log) {
    const QString error =
        Write_CSV_File(file_name, To_String_Sequence(Event_Header_Names()), [&](const CSV_Line_Sink& write) {
            // Records are walked by the ID index, which gives one line per event in ID order.
            for (const Record& event : events.Records(TVantrelEventTable::Fields().By_ID))
                write(Event_File_Fields(event));
        });
    // The log line is written only when the file was written and a log was given; an error is
    // returned unlogged.
    if (error.isEmpty() && log)
        log->Write_Time_Stamped(QStringLiteral("Exported events to ") + QFileInfo(file_name).fileName(),
                                tournament.IsNow());
    return error;
}

QString ExportEvents(const QString& database_folder, const TTournamentTable& tournament,
                  const TVantrelEventTable& events, LogInfo& log) {
    // The file always takes the fixed name Event_File_Name inside the given folder.
    return Export_Events_To_File(QDir(database_folder).filePath(Event_File_Name), events, tournament, &log);
}
