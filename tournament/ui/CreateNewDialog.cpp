/*
 * Builds the Create New Tournament form and runs its checks. Typing enables OK once both fields
 * hold non-blank text. Leaving the folder field validates it without creating anything. Accept
 * validates the folder, then the caption, and only then creates the folder and the launcher.
 * Browse fills the folder field from a folder chooser that keeps its last folder in the settings.
 * On success the folder's full path and the launcher file are kept for the caller to read.
 */
#include "tournament/ui/CreateNewDialog.h"

#include "Common/Core/Messages.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/ui/FileDialogs.h"
#include "tournament/ui/NewTournament.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Without a settings object the dialog owns one; ownSettings_ is declared before settings_, so it
// is made by the time settings_ binds to it.
TCreateNewDialog::TCreateNewDialog(QString program, QString launcherFolder, QWidget* parent, TIM* settings)
    : QDialog(parent), ownSettings_(settings ? nullptr : std::make_unique<TIM>()),
      settings_(settings ? *settings : *ownSettings_), program_(std::move(program)),
      launcherFolder_(std::move(launcherFolder)) {
    setWindowTitle(tr("Create New Tournament"));
    folder_ = new QLineEdit(this);
    caption_ = new QLineEdit(this);
    caption_->setMaxLength(255);
    browse_ = new QPushButton(tr("Browse..."), this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse_);
    auto* form = new QFormLayout;
    auto* folderLabel = new QLabel(tr("&Database folder:"), this);
    folderLabel->setBuddy(folder_);
    auto* captionLabel = new QLabel(tr("&Icon caption:"), this);
    captionLabel->setBuddy(caption_);
    form->addRow(folderLabel, folderRow);
    form->addRow(captionLabel, caption_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TCreateNewDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TCreateNewDialog::reject);
    connect(folder_, &QLineEdit::textChanged, this, &TCreateNewDialog::Update_Ok);
    connect(caption_, &QLineEdit::textChanged, this, &TCreateNewDialog::Update_Ok);
    connect(browse_, &QPushButton::clicked, this, &TCreateNewDialog::Browse);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    // The check passes Create_Folder::No, so only the name is checked here and the expanded path
    // is thrown away.
    connect(folder_, &QLineEdit::editingFinished, this, [this, cancel] {
        // Leaving the field for Cancel is no reason to complain about it.
        if (folder_->text().trimmed().isEmpty() || QApplication::focusWidget() == cancel)
            return;
        QString expanded;
        Check_Folder(expanded, NewTournament::Create_Folder::No);
    });
    // Top to bottom, left to right.
    setTabOrder(folder_, browse_);
    setTabOrder(browse_, caption_);
    setTabOrder(caption_, ok_);
    setTabOrder(ok_, cancel);
    // Sets OK's starting state, since textChanged does not fire for the fields' empty starting
    // text.
    Update_Ok();
}

TCreateNewDialog::~TCreateNewDialog() = default;

void TCreateNewDialog::Update_Ok() {
    ok_->setEnabled(!folder_->text().trimmed().isEmpty() && !caption_->text().trimmed().isEmpty());
}

void TCreateNewDialog::Browse() {
    const QString chosen = FileDialogs::Existing_Folder(this, settings_, FileDialogs::Tournament_Folder,
                                                        tr("Database Folder"), {});
    // A chosen folder replaces the text only when it names another folder.
    if (!chosen.isEmpty() && QDir::cleanPath(QFileInfo(chosen).absoluteFilePath()) !=
                                 QDir::cleanPath(QFileInfo(folder_->text()).absoluteFilePath()))
        folder_->setText(QDir::toNativeSeparators(chosen));
}

bool TCreateNewDialog::Check_Folder(QString& expanded, NewTournament::Create_Folder create) {
    const QString error = NewTournament::Validate_Folder(folder_->text(), expanded, create);
    if (error.isEmpty())
        return true;
    // HandleError gets a callback that puts the focus back on the folder field.
    HandleError(error, [this] { folder_->setFocus(); });
    return false;
}

void TCreateNewDialog::accept() {
    QString expanded;
    // This first check creates nothing, so a caption error found after it leaves nothing on disk.
    if (!Check_Folder(expanded, NewTournament::Create_Folder::No))
        return;
    const QString captionError = NewTournament::Validate_Caption(caption_->text());
    if (!captionError.isEmpty()) {
        HandleError(captionError, [this] { caption_->setFocus(); });
        return;
    }
    // Only now, with both accepted, is the folder made.
    if (!Check_Folder(expanded, NewTournament::Create_Folder::Yes))
        return;
    // OK and Browse are disabled while the launcher is written; afterwards Update_Ok sets OK from
    // the fields rather than simply enabling it.
    ok_->setEnabled(false);
    browse_->setEnabled(false);
    QString launcher;
    const QString error =
        NewTournament::Create_Launcher(caption_->text(), program_, expanded, launcherFolder_, &launcher);
    browse_->setEnabled(true);
    Update_Ok();
    if (!error.isEmpty()) {
        HandleError(error);
        return;
    }
    // The results are stored only on success, so after Cancel or a failure the getters return what
    // they held before.
    tournamentFolder_ = expanded;
    launcherFile_ = launcher;
    QDialog::accept();
}
