#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Create New Tournament": a database folder and an icon caption; OK checks
// both and puts a launcher for the program in that folder on the desktop.
class TCreateNewDialog : public QDialog {
    Q_OBJECT
public:
    // program: the executable the launcher starts; launcherFolder: where the
    // launcher goes (empty: the user's desktop).
    explicit TCreateNewDialog(QString program, QString launcherFolder = {}, QWidget* parent = nullptr);

    QLineEdit* FolderEdit() const { return folder_; }
    QLineEdit* CaptionEdit() const { return caption_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* BrowseButton() const { return browse_; }

    void accept() override;

private:
    void Update_Ok();
    void Browse();
    bool Check_Folder(QString& expanded);

    QString program_;
    QString launcherFolder_;
    QLineEdit* folder_;
    QLineEdit* caption_;
    QPushButton* browse_;
    QPushButton* ok_;
};
