#pragma once

#include "Common/Core/StringSequence.h"
#include "tournament/data/PlayerElement.h"
#include "tournament/exchange/FileImportOutcome.h"
#include "tournament/exchange/HeaderParser.h"

#include <QString>
#include <vector>

class TDM;
class TerritoryInfo;
class TRatingTable;

// Reading "Player.csv" (or any file with some of its columns, in any order)
// into the tournament. Import is all or nothing: every line passes every
// check before anything is stored, and the first error found is the only one
// reported.

// One PlayerElement per data line.
using Player_Import_Array = std::vector<PlayerElement>;

// Parses one data line, in header order, with the field parsers; "" when
// every value is good, else the first parser message.
QString Parse_Player_Fields(const HeaderParser& header, const StringSequence& fields,
                            const TerritoryInfo& territory, PlayerElement& element);

// The competitor values of a parsed line on their own: names, territories,
// ratings, new information, mobile phone, lookups asked for. The name is
// regularised unless the personal data are looked up. "" when all is well.
QString Check_Imported_Values(PlayerElement& element, const TerritoryInfo& territory);

// Takes the rating and the personal data from the rating list where the line
// asks for them. "" when all is well.
QString Maybe_Do_Lookups(PlayerElement& element, TRatingTable& ratingList, const TerritoryInfo& territory);

// Every check of one parsed line against the tournament, in order: the
// competitor values, the lookups, birth, club, IDs already in the
// tournament, the draw club, the membership, the check-in status and the
// events (doubles events are dropped from the element's list). "" when all
// is well.
QString Check_Player_Line(PlayerElement& element, TDM& dm);

// The checks across all lines: organization IDs given twice in the file
// ("Duplicate " + organization + " ID " + ID), then the capacity of every
// event ("Too many entries for event " + ID). "" when all is well.
QString Check_Player_Array(const Player_Import_Array& players, TDM& dm);

// Adds every player in one transaction, each with the next ID (one above the
// largest in use), and enters each into its events through the player's
// singles squad, placing it on the sheet of an event already drawn. Raises
// (having rolled everything back) when a write fails or a drawn event has no
// place left. Gives the log lines of the late entries, as the players dialog
// writes them ("Late, One, (3). Add: 1 (new group), 4"), and of places the
// sheets' updates decided by lot, to write once committed.
QStringList StorePlayers(const Player_Import_Array& players, TDM& dm);

// Reads the file, checks it whole and stores its players. The outcome
// carries the first error, or the number imported with the friendly
// "Imported " + count + " player(s)" and the log lines of StorePlayers.
FileImportOutcome Import_Players_From_File(const QString& file_name, TDM& dm);
// The log line of an import of `count` players or events ("player", "event")
// from a file: "Imported 12 players from /path/Player.csv".
QString Imported_Log_Text(int count, const QString& unit, const QString& file_name);

// The same, refused with "You already have the maximum number of players"
// when the tournament has 999 or more players.
FileImportOutcome ImportPlayers(const QString& file_name, TDM& dm);
