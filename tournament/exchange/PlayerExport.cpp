/*
 * Writes the tournament's players to a CSV file. Player_File_Fields turns one player record into
 * the 40 text fields of a line, in PlayerColumn order, and draws fees, event entries and doubles
 * partners from the other tournament tables. Export_Players_To_File passes the header and each
 * player's fields, in name order, to Write_CSV_File, and logs only a successful write.
 * ExportPlayers puts the file under Player_File_Name in the given folder.
 */
#include "tournament/exchange/PlayerExport.h"

#include "Common/Core/DateTimeWords.h"
#include "Common/Core/EnumerationWords.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/Eligibility.h"
#include "tournament/exchange/CsvFileWriter.h"
#include "tournament/exchange/CsvText.h"
#include "tournament/exchange/PlayerFileColumns.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The yes/no columns (Deceased, New Personal Info, Mobile, Use Club for Draw Club, Autocalc) are
// written as "Y" or "N".
QString YN(bool value) {
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

// Empty for 0.
QString Number_Or_Empty(qint64 value) {
    // A rating of 0 gives an empty field and 1850 gives "1850", so zero IDs, ratings and club
    // numbers leave their columns blank.
    return value == 0 ? QString() : QString::number(value);
}

} // namespace

StringSequence Player_File_Fields(const Record& player, const TournamentTables& tables) {
    using P = TVantrelPlayerTable;
    const Player_Tournament_ID_Number id(P::ID(player));
    const FeeTotals fees = CalculateFees(player, tables);
    // Events are listed in the order Get_Events_Player_Is_In returns them, each as its plain
    // number.
    const std::vector<Event_ID_Number> events = Get_Events_Player_Is_In(id, tables);

    QStringList eventWords, partnerWords;
    for (Event_ID_Number event : events) {
        eventWords << QString::number(event);
        // Only doubles events can add to the partners column, and a doubles event with no partner
        // found adds nothing. Event 12 with partner 305 gives "12;305", and entries are joined by
        // single spaces.
        if (!TVantrelEventTable::Doubles(tables.Event.Find(event)))
            continue;
        if (const std::optional<Record> partner = Check_For_Partner(id, event, tables))
            partnerWords << QStringLiteral("%1;%2").arg(int(event)).arg(int(P::ID(*partner)));
    }

    StringSequence fields;
    // The adds below must follow PlayerColumn order, one per column, because the header line is
    // written from Player_Header_Names.
    fields.SetCapacity(PlayerColumn::Count);
    fields.Add(P::PName(player));
    fields.Add(P::Address1(player));
    fields.Add(P::Address2(player));
    fields.Add(P::City(player));
    fields.Add(P::State(player));
    fields.Add(P::Province(player));
    fields.Add(P::PostalCode(player));
    fields.Add(P::Country(player));
    fields.Add(Player_Gender_Code(P::Gender(player)));
    fields.Add(Local_Date_Word(P::Birth(player)));
    fields.Add(P::Email(player));
    fields.Add(YN(P::Deceased(player)));
    fields.Add(Number_Or_Empty(P::Rating(player)));
    fields.Add(Number_Or_Empty(P::StDev(player)));
    fields.Add(Number_Or_Empty(P::UnratedMean(player)));
    fields.Add(Number_Or_Empty(P::UnratedStDev(player)));
    fields.Add(Number_Or_Empty(P::OfficialID(player)));
    fields.Add(Number_Or_Empty(P::USATT_ID(player)));
    fields.Add(Number_Or_Empty(P::TTA_ID(player)));
    fields.Add(Number_Or_Empty(P::ITTF_ID(player)));
    fields.Add(Number_Or_Empty(P::Club(player)));
    fields.Add(YN(P::NewInfo(player)));
    fields.Add(P::Phone(player));
    fields.Add(YN(P::Mobile(player)));
    fields.Add(QString::number(int(id)));
    fields.Add(P::DrawClub(player));
    fields.Add(YN(P::Use_KV_Club(player)));
    fields.Add(CSV_Money_Word(fees.totalFees));
    fields.Add(CSV_Money_Word(P::AmountPaid(player)));
    fields.Add(CSV_Money_Word(P::FeeAdjustment(player)));
    fields.Add(CSV_Money_Word(fees.amountOwes));
    fields.Add(YN(P::Autocalc(player)));
    fields.Add(P::ExpirationWord(player));
    fields.Add(P::Membership_Bought_Word(player));
    fields.Add(P::StatusWord(player));
    fields.Add(eventWords.join(u' '));
    fields.Add(partnerWords.join(u' '));
    fields.Add(P::Notes(player));
    fields.Add(QString()); // "Look Up Rating"
    fields.Add(QString()); // "Look Up Personal Info"
    return fields;
}

QString Export_Players_To_File(const QString& file_name, const TournamentTables& tables, LogInfo* log) {
    const QString error =
        Write_CSV_File(file_name, To_String_Sequence(Player_Header_Names()), [&](const CSV_Line_Sink& write) {
            // Players are written in the order of the player table's By_Name index, one line each.
            for (const Record& player : tables.Player.Records(TVantrelPlayerTable::Fields().By_Name))
                write(Player_File_Fields(player, tables));
        });
    // The log line is written only when Write_CSV_File returned no error and a log was given. The
    // error text is returned either way.
    if (error.isEmpty() && log)
        log->Write_Time_Stamped(QStringLiteral("Exported players to ") + QFileInfo(file_name).fileName() +
                                    QStringLiteral(" file"),
                                tables.Tournament.IsNow());
    return error;
}

QString ExportPlayers(const QString& database_folder, const TournamentTables& tables, LogInfo& log) {
    return Export_Players_To_File(QDir(database_folder).filePath(Player_File_Name), tables, &log);
}
