#pragma once

#include "Common/Core/SettingsStore.h"

#include <QString>
#include <functional>

class QWidget;

// File and folder dialogs that start where the director last looked for the
// same kind of file: each kind keeps its last folder in the per-user settings
// store ("Last Folders" / the kind), and a kind never used yet starts in the
// tournament folder.
namespace FileDialogs {

// The kinds, each the setting that keeps its last folder.
using Kind = UserSetting<QString>;
inline const QString Section = QStringLiteral("Last Folders");
inline const Kind Player_Files{Section, QStringLiteral("Player Files")};
inline const Kind Event_Files{Section, QStringLiteral("Event Files")};
inline const Kind Rating_List{Section, QStringLiteral("Rating List")};
inline const Kind Club_List{Section, QStringLiteral("Club List")};
inline const Kind Tournament_Folder{Section, QStringLiteral("Tournament Folder")};

inline const QString Csv_Filter = QStringLiteral("CSV files (*.csv);;All files (*)");

// The tournament folder, where a kind never used yet starts when the caller
// names no folder of its own; the current folder until the program sets it.
QString Default_Folder();
void Set_Default_Folder(const QString& folder);

// The folder a dialog for `kind` starts in: the one stored, while it still
// exists, else `fallback` (the default folder when that is empty).
QString Start_Folder(const TIM& settings, const Kind& kind, const QString& fallback);
// Stores the folder of a chosen file (or a chosen folder itself) for `kind`.
void Remember(TIM& settings, const Kind& kind, const QString& chosen, bool isFolder);

// Asks for a file to open; "" when cancelled.
QString Open_File(QWidget* parent, TIM& settings, const Kind& kind, const QString& title,
                  const QString& fallback, const QString& filter = Csv_Filter);
// Asks for a folder; "" when cancelled.
QString Existing_Folder(QWidget* parent, TIM& settings, const Kind& kind, const QString& title,
                        const QString& fallback);

// What a dialog was asked, for tests that answer in the dialog's place.
struct Request {
    QString title;
    QString startFolder;
    bool folder = false;
};
using Answer = std::function<QString(const Request&)>;

// Answers every dialog through `answer` for its lifetime (tests).
class Scoped_Answer {
public:
    explicit Scoped_Answer(Answer answer);
    ~Scoped_Answer();
    Scoped_Answer(const Scoped_Answer&) = delete;
    Scoped_Answer& operator=(const Scoped_Answer&) = delete;

private:
    Answer previous_;
};

} // namespace FileDialogs
