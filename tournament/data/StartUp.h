#pragma once

#include <QString>
#include <QStringList>

// Finding the tournament folder from the command line.
//
// With exactly one argument: "appdata" (in any case) is the per-user data
// folder + "Korvalis/Vantrel"; anything else is taken as a folder and expanded
// to a full path. The folder and its missing parents are created; when that
// fails the error is "I can't create the data folder: " + the folder in double
// quotation marks. With no argument, or more than one, the folder is the
// current directory and nothing is created.
QString Determine_Database_Folder(const QStringList& arguments, QString& error);

// "Korvalis/Vantrel": the program's folder inside the per-user data folder.
QString ProductFolder();

// Determines the folder and points the crash report into it. Returns the
// folder; error is set when start-up cannot go on.
QString Do_General_App_Startup(const QStringList& arguments, QString& error);

// The files of a tournament folder.
namespace TournamentFiles {
inline const QString MainDatabase = QStringLiteral("Vantrel.db");
inline const QString ListDatabase = QStringLiteral("VantrelLists.db");
} // namespace TournamentFiles
