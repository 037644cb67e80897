#pragma once

#include "tournament/ui/NewTournament.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class TIM;

// "Create New Tournament": a database folder and an icon caption; OK checks
// both, creates the folder and puts a launcher for the program in that folder
// on the desktop. Leaving the folder field only checks it: nothing is created
// on disk until OK.
class TCreateNewDialog : public QDialog {
    Q_OBJECT
public:
    // program: the executable the launcher starts; launcherFolder: where the
    // launcher goes (empty: the user's desktop); settings: where the browse
    // dialog's last folder is kept (none: the per-user store).
    explicit TCreateNewDialog(QString program, QString launcherFolder = {}, QWidget* parent = nullptr,
                              TIM* settings = nullptr);
    ~TCreateNewDialog() override;

    QLineEdit* FolderEdit() const { return folder_; }
    QLineEdit* CaptionEdit() const { return caption_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* BrowseButton() const { return browse_; }

    void accept() override;

    // After OK: the new tournament's folder (full path) and its launcher's file.
    const QString& Tournament_Folder() const { return tournamentFolder_; }
    const QString& Launcher_File() const { return launcherFile_; }

private:
    void Update_Ok();
    void Browse();
    bool Check_Folder(QString& expanded, NewTournament::Create_Folder create);

    std::unique_ptr<TIM> ownSettings_;
    TIM& settings_;
    QString program_;
    QString launcherFolder_;
    QString tournamentFolder_;
    QString launcherFile_;
    QLineEdit* folder_;
    QLineEdit* caption_;
    QPushButton* browse_;
    QPushButton* ok_;
};
