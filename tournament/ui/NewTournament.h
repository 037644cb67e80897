#pragma once

#include <QString>

// The checks and the launcher behind "Create New Tournament". A new
// tournament is a new folder; the program is not pointed at it from inside:
// a launcher on the desktop starts the program in that folder, which creates
// the tournament there.
namespace NewTournament {

// Expands the folder to a full path and checks it; with Create_Folder::Yes
// (the director pressed OK) also creates it with its missing parents, else
// only checks that it could be created. Returns the message for the field, or
// "" (and the full path in `expanded`).
enum class Create_Folder { No, Yes };
QString Validate_Folder(const QString& text, QString& expanded, Create_Folder create);

// "" for a caption that is a valid file name, else the message.
QString Validate_Caption(const QString& caption);

// The icon a launcher of `program` shows: the icon file installed with it
// (<prefix>/share/icons/hicolor/256x256/apps/vantrel.png beside
// <prefix>/bin/vantrel), else the icon's name for the desktop's theme.
QString Launcher_Icon(const QString& program);

// The desktop entry that starts `program` in `folder`, named `caption`.
QString Desktop_Entry_Text(const QString& caption, const QString& program, const QString& folder,
                           const QString& icon);

// Writes the launcher "<caption>.desktop" into the user's desktop folder (the
// applications folder when there is none); "" on success, else the message.
// `launcherFolder` may be given to write elsewhere (tests). `written`, when
// given, receives the launcher's full path.
QString Create_Launcher(const QString& caption, const QString& program, const QString& folder,
                        const QString& launcherFolder = {}, QString* written = nullptr);

// The tournament log's line after a launcher was made: where the new
// tournament will be and where its launcher is.
QString Launcher_Log_Text(const QString& folder, const QString& launcher);

} // namespace NewTournament
