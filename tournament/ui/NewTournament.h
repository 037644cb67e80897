#pragma once

#include <QString>

// The checks and the launcher behind "Create New Tournament". A new
// tournament is a new folder; the program is not pointed at it from inside:
// a launcher on the desktop starts the program in that folder, which creates
// the tournament there.
namespace NewTournament {

// Expands the folder to a full path and creates it with its missing parents.
// Returns the message for the field, or "" (and the full path in `expanded`).
QString Validate_Folder(const QString& text, QString& expanded);

// "" for a caption that is a valid file name, else the message.
QString Validate_Caption(const QString& caption);

// The desktop entry that starts `program` in `folder`, named `caption`.
QString Desktop_Entry_Text(const QString& caption, const QString& program, const QString& folder);

// Writes the launcher "<caption>.desktop" into the user's desktop folder (the
// applications folder when there is none); "" on success, else the message.
// `launcherFolder` may be given to write elsewhere (tests).
QString Create_Launcher(const QString& caption, const QString& program, const QString& folder,
                        const QString& launcherFolder = {});

} // namespace NewTournament
