#pragma once

#include "Common/Core/StringSequence.h"
#include "Common/Core/Tables/Record.h"
#include "tournament/data/Squads.h"

#include <QString>

class LogInfo;

// "Player.csv": every player of the tournament with personal data, rating,
// fees, events and doubles partners, one line per player in name order,
// after the header line of Player_Header_Names().

// The 40 fields of one player's line.
StringSequence Player_File_Fields(const Record& player, const TournamentTables& tables);

// Writes the file (replacing an existing one). Returns "" when it was
// written, else the error of a file that cannot be created or written. When log
// is given, "Exported players to " + the file's name + " file" is written to
// it time-stamped.
QString Export_Players_To_File(const QString& file_name, const TournamentTables& tables, LogInfo* log);

// "Player.csv" in the tournament's folder.
QString ExportPlayers(const QString& database_folder, const TournamentTables& tables, LogInfo& log);
