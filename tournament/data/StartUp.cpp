/*
 * Chooses the tournament's data folder from the command-line arguments, creates it when needed,
 * and points the crash report file into it.
 */
#include "tournament/data/StartUp.h"

#include "Common/Core/CrashReport.h"
#include "Common/Core/FileNames.h"
#include "Common/Core/Version.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProductFolder() {
    // Spaces are removed before ValidFilename makes the name usable as a folder.
    auto part = [](const QString& name) {
        QString compact = name;
        compact.remove(QLatin1Char(' '));
        return ValidFilename(compact);
    };
    return part(Vantrel::CompanyName()) + QLatin1Char('/') + part(Vantrel::ProductName());
}

QString Determine_Database_Folder(const QStringList& arguments, QString& error) {
    error.clear();
    // With no argument, or more than one, the current directory is returned, error stays empty and
    // no folder is created.
    if (arguments.size() != 1)
        return QDir::currentPath();
    QString folder;
    if (arguments.first().compare(QStringLiteral("appdata"), Qt::CaseInsensitive) == 0)
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
                 ProductFolder();
    else
        folder = QFileInfo(arguments.first()).absoluteFilePath();
    folder = QDir::cleanPath(folder);
    // mkpath also returns true when the folder already exists.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        error = QStringLiteral("I can't create the data folder: \"") + folder + QLatin1Char('"');
    return folder;
}

QString Do_General_App_Startup(const QStringList& arguments, QString& error) {
    const QString folder = Determine_Database_Folder(arguments, error);
    // The crash file is set only for a usable folder; the folder is returned even on error.
    if (error.isEmpty())
        Set_Crash_File(Crash_File_Name_In(folder));
    return folder;
}
