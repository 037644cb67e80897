/*
 * Shows file and folder dialogs that start in the folder last stored for their kind, and stores
 * the folder of each choice. Open_File and Existing_Folder both go through Ask: an answer set by
 * Scoped_Answer takes the Qt dialog's place, and any non-empty choice is remembered. The default
 * folder and the test answer are function-local statics shared by every caller.
 */
#include "tournament/ui/FileDialogs.h"

#include "Common/Core/SettingsStore.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace FileDialogs {

namespace {

// Empty until Set_Default_Folder is called; while it is empty, Default_Folder returns the current
// path.
QString& Default() {
    static QString folder;
    return folder;
}

Answer& Test_Answer() {
    static Answer answer;
    return answer;
}

QString Ask(QWidget* parent, TIM& settings, const Kind& kind, const Request& request, const QString& filter) {
    QString chosen;
    // An empty std::function tests false, so without a Scoped_Answer the real dialog is shown.
    if (Test_Answer())
        chosen = Test_Answer()(request);
    else if (request.folder)
        chosen = QFileDialog::getExistingDirectory(parent, request.title, request.startFolder);
    else
        chosen = QFileDialog::getOpenFileName(parent, request.title, request.startFolder, filter);
    // A cancel returns "" and leaves the stored folder as it was.
    if (!chosen.isEmpty())
        Remember(settings, kind, chosen, request.folder);
    return chosen;
}

} // namespace

QString Default_Folder() { return Default().isEmpty() ? QDir::currentPath() : Default(); }

void Set_Default_Folder(const QString& folder) { Default() = folder; }

QString Start_Folder(const TIM& settings, const Kind& kind, const QString& fallback) {
    const QString stored = settings.Read(kind);
    // A stored folder that no longer exists, or is no longer a folder, is passed over for the
    // fallback.
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    return fallback.isEmpty() ? Default_Folder() : fallback;
}

void Remember(TIM& settings, const Kind& kind, const QString& chosen, bool isFolder) {
    const QFileInfo info(chosen);
    // For a file this is its folder: "C:/t/ratings.csv" stores "C:/t". A chosen folder is stored
    // as itself, after cleanPath removes "." and ".." parts and doubled separators.
    const QString folder = isFolder ? info.absoluteFilePath() : info.absolutePath();
    settings.Write(kind, QDir::cleanPath(folder));
}

QString Open_File(QWidget* parent, TIM& settings, const Kind& kind, const QString& title,
                  const QString& fallback, const QString& filter) {
    return Ask(parent, settings, kind, Request{title, Start_Folder(settings, kind, fallback), false}, filter);
}

QString Existing_Folder(QWidget* parent, TIM& settings, const Kind& kind, const QString& title,
                        const QString& fallback) {
    return Ask(parent, settings, kind, Request{title, Start_Folder(settings, kind, fallback), true}, {});
}

// Keeps the answer that was in force, so nested scopes restore in reverse order.
Scoped_Answer::Scoped_Answer(Answer answer) : previous_(std::move(Test_Answer())) {
    Test_Answer() = std::move(answer);
}

Scoped_Answer::~Scoped_Answer() { Test_Answer() = std::move(previous_); }

} // namespace FileDialogs
