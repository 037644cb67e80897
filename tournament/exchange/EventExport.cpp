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

namespace {

QString YN(bool value) {
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

StringSequence Event_File_Fields(const Record& event) {
    using E = TVantrelEventTable;
    // An exported schedule is drawn again in the tournament that reads it.
    const DrawStatus draw = E::Draw(event) == DrawStatus::Drawn ? DrawStatus::DoDraw : E::Draw(event);
    StringSequence fields;
    fields.SetCapacity(EventColumn::Count);
    fields.Add(QString::number(E::ID(event)));
    fields.Add(E::EName(event));
    fields.Add(YN(E::Autoname(event)));
    fields.Add(Event_Format_Word(E::Format(event)));
    fields.Add(YN(E::Doubles(event)));
    fields.Add(QString::number(E::StartDay(event)));
    fields.Add(Local_Time_Word(E::StartTime(event)));
    fields.Add(Search_Stages_Word(E::SearchStages(event)));
    fields.Add(QString::number(E::SearchOrder(event)));
    fields.Add(E::RatingWord(event));
    fields.Add(YN(E::Unrateds_Can_Enter(event)));
    fields.Add(E::Team_Rating_Word(event));
    fields.Add(E::AgeWord(event));
    fields.Add(Event_Gender_Word(E::Gender(event)));
    fields.Add(YN(E::Korvalis_Rated(event)));
    fields.Add(YN(E::USATT_Rated(event)));
    fields.Add(Draw_Status_Word(draw));
    fields.Add(YN(E::SeparateClubs(event)));
    fields.Add(YN(E::RandomByes(event)));
    fields.Add(QString::number(E::Desired_Group_Size(event)));
    fields.Add(QString::number(E::MaximumUnderflow(event)));
    fields.Add(QString::number(E::DrawingMaxOverflow(event)));
    fields.Add(QString::number(E::AddingMaxOverflow(event)));
    fields.Add(QString::number(E::Advance(event)));
    fields.Add(Event_Match_Format_Word(E::MatchFormat(event)));
    fields.Add(QString::number(E::Second_Format_Start(event)));
    fields.Add(CSV_Money_Word(E::Fee(event)));
    fields.Add(E::Unrated_Fee_Word(event));
    fields.Add(E::Junior_Fee_Word(event));
    fields.Add(QString::number(E::JuniorThreshold(event)));
    fields.Add(E::Low_Rated_Fee_Word(event));
    fields.Add(QString::number(E::Low_Rated_Threshold(event)));
    return fields;
}

bool Export_Events_To_File(const QString& file_name, const TVantrelEventTable& events,
                           const TTournamentTable& tournament, LogInfo* log) {
    const bool written =
        Write_CSV_File(file_name, To_String_Sequence(Event_Header_Names()), [&](const CSV_Line_Sink& write) {
            for (const Record& event : events.Records(TVantrelEventTable::Fields().By_ID))
                write(Event_File_Fields(event));
        });
    if (written && log)
        log->Write_Time_Stamped(QStringLiteral("Exported events to ") + QFileInfo(file_name).fileName(),
                                tournament.IsNow());
    return written;
}

bool ExportEvents(const QString& database_folder, const TTournamentTable& tournament,
                  const TVantrelEventTable& events, LogInfo& log) {
    return Export_Events_To_File(QDir(database_folder).filePath(Event_File_Name), events, tournament, &log);
}
