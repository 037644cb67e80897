/*
 * Helpers for setting up a new tournament: they check the chosen database folder and the icon
 * caption, and write a desktop launcher that starts the program on that folder. Validate_Folder
 * turns the text into a clean absolute path and returns a message, or an empty string when the
 * folder can be used. Create_Launcher picks a target folder, builds the file path with
 * Path_In_Folder and writes Desktop_Entry_Text through a QSaveFile. It then makes the file
 * executable and reports the path. Launcher_Log_Text builds the log line about where the launcher
 * went.
 */
#include "tournament/ui/NewTournament.h"

#include "Common/Core/FileNames.h"
#include "tournament/data/StartUp.h"
#include "tournament/ui/ProgramIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace NewTournament {

namespace {

// Whether the folder could be made: its nearest existing ancestor is a folder
// that may be written to.
bool Could_Create(const QString& path) {
    // Climbs one parent at a time until a path exists. Example: for /a/b/c with only /a existing,
    // the answer depends on /a. At the root the parent equals the path itself, which gives false.
    QFileInfo info(path);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    return info.isDir() && info.isWritable();
}

} // namespace

QString Validate_Folder(const QString& text, QString& expanded, Create_Folder create) {
    // expanded is always set, even for blank text; a relative path is resolved against the current
    // directory.
    expanded = QDir::cleanPath(QFileInfo(text.trimmed()).absoluteFilePath());
    bool usable = !text.trimmed().isEmpty();
    // With Create_Folder::Yes the folder is made at once, with any missing parents; otherwise only
    // whether it exists as a folder or could be made is tested.
    if (usable && create == Create_Folder::Yes)
        usable = QDir().mkpath(expanded) && QFileInfo(expanded).isDir();
    else if (usable)
        usable = QFileInfo::exists(expanded) ? QFileInfo(expanded).isDir() : Could_Create(expanded);
    if (!usable)
        return QStringLiteral("Please choose a database folder that exists or one that I can create");
    const QDir dir(expanded);
    // A folder holds a tournament when it has its log or its database.
    if (dir.exists(QStringLiteral("TournamentLog.txt")) || dir.exists(TournamentFiles::MainDatabase))
        return QStringLiteral("Please choose a database folder that is empty");
    return {};
}

QString Validate_Caption(const QString& caption) {
    if (Is_Valid_Filename(caption))
        return {};
    return QStringLiteral("Icon caption cannot end in a period or a space, be a Windows device name (i.e., AUX, "
                          "COM1, COM2, COM3, COM4, COM5, COM6, COM7, COM8, COM9, CON, LPT1, LPT2, LPT3, LPT4, LPT5, "
                          "LPT6, LPT7, LPT8, LPT9, NUL, PRN), or use the following characters: < > : \" / \\ | * ?");
}

namespace {

// An argument of the Exec key: in double quotes, with ", `, $ and \ escaped by
// a backslash; then, as every string value of the file, each \ doubled, and
// each % doubled so that it is not taken for a field code.
QString Exec_Argument(const QString& argument) {
    // Example: a"b becomes "a\"b" after quoting, then "a\\"b" once backslashes are doubled; 50%
    // ends as "50%%".
    QString quoted;
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quoted;
}

// A string value: backslashes and line breaks escaped.
QString String_Value(const QString& text) {
    // Backslashes are doubled first, so the backslashes added for line breaks and tabs are not
    // doubled again.
    QString value = text;
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    value.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return value;
}

} // namespace

QString Launcher_Icon(const QString& program) {
    // Looks for the installed icon in share/icons beside the program's bin folder, and falls back
    // to the bare icon name.
    const QString installed = QDir::cleanPath(QFileInfo(program).absolutePath() +
                                              QStringLiteral("/../share/icons/hicolor/256x256/apps/") +
                                              ProgramIdentity::Icon_Name() + QStringLiteral(".png"));
    return QFileInfo(installed).isFile() ? installed : ProgramIdentity::Icon_Name();
}

QString Desktop_Entry_Text(const QString& caption, const QString& program, const QString& folder,
                           const QString& icon) {
    // The caption is both the name and the comment; Exec passes the folder to the program as its
    // one argument and Path starts it there.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n"
                          "Name=%1\n"
                          "Comment=%1\n"
                          "Exec=%2 %3\n"
                          "Path=%4\n"
                          "Icon=%5\n"
                          "Terminal=false\n")
        .arg(String_Value(caption), Exec_Argument(program), Exec_Argument(folder), String_Value(folder),
             String_Value(icon));
}

QString Create_Launcher(const QString& caption, const QString& program, const QString& folder,
                        const QString& launcherFolder, QString* written) {
    QString target = launcherFolder;
    // With no folder given, the launcher goes on the desktop, or into the applications folder when
    // no desktop folder exists.
    if (target.isEmpty()) {
        target = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (target.isEmpty() || !QFileInfo(target).isDir())
            target = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    }
    QString path;
    // Path_In_Folder's message about a bad file name is returned before anything is created.
    const QString nameError = Path_In_Folder(target, caption + QStringLiteral(".desktop"), path);
    if (!nameError.isEmpty())
        return nameError;
    if (!QDir().mkpath(target))
        return QStringLiteral("Cannot create the folder ") + target;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial launcher.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot create file ") + path + QStringLiteral(": ") + file.errorString();
    file.write(Desktop_Entry_Text(caption, program, folder, Launcher_Icon(program)).toUtf8());
    if (!file.commit())
        return QStringLiteral("Cannot write file ") + path + QStringLiteral(": ") + file.errorString();
    // Desktops start only launchers that may be executed.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    // The path is reported only after the launcher has been written and made executable.
    if (written)
        *written = path;
    return {};
}

QString Launcher_Log_Text(const QString& folder, const QString& launcher) {
    return QStringLiteral("Launcher for a new tournament in ") + QDir::toNativeSeparators(folder) +
           QStringLiteral(" written to ") + QDir::toNativeSeparators(launcher);
}

} // namespace NewTournament
