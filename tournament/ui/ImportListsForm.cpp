/*
 * Builds the "Import Lists" dialog and turns its choices into a List_Import_Request.
 * Update_Controls runs on every change of source, file names or the Keep button. It decides which
 * of the file rows, the two record groups and the Import button are enabled. accept checks that
 * named files exist before the dialog closes, and Request reads its final state.
 * Ask_Import_Lists_Error is a separate box, asked during the import for a bad line; it maps its
 * three buttons to the choice.
 */
#include "tournament/ui/ImportListsForm.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/ui/FileDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Tab enters a group of choices at its chosen button (the arrow keys move
// within it), not at whichever button comes first.
void Tab_To_Checked(const QList<QRadioButton*>& group) {
    // The list is captured by value, so the lambda still works after this call returns. Only
    // TabFocus is added or removed; the other focus bits of each button stay.
    const auto update = [group] {
        for (QRadioButton* button : group)
            button->setFocusPolicy(Qt::FocusPolicy(button->isChecked() ? button->focusPolicy() | Qt::TabFocus
                                                                       : button->focusPolicy() & ~Qt::TabFocus));
    };
    // Every toggle in the group re-runs the update. The button is the context object, so a
    // connection ends when its button is destroyed.
    for (QRadioButton* button : group)
        QObject::connect(button, &QRadioButton::toggled, button, update);
    // Once now, for the buttons checked during construction.
    update();
}

} // namespace

TImportListsForm::TImportListsForm(TDM& dm, QWidget* parent, TIM* settings)
    : QDialog(parent), dm_(dm), ownSettings_(settings ? nullptr : std::make_unique<TIM>()),
      settings_(settings ? *settings : *ownSettings_) {
    setWindowTitle(tr("Import Lists"));
    source_ = new QComboBox(this);
    source_->addItems({QStringLiteral("Web"), QStringLiteral("File")});
    // Only a director with an account at the rating service can download.
    if (!dm_.Tournament.Director_And_Password_Set()) {
        // Index 1 is "File"; with the combo disabled, the director cannot switch to the web.
        source_->setCurrentIndex(1);
        source_->setEnabled(false);
    }
    ratingFile_ = new QLineEdit(this);
    clubFile_ = new QLineEdit(this);
    // browse is a reference, so ratingBrowse_ and clubBrowse_ get their buttons. The click lambda
    // keeps its own copy of the kind.
    auto fileRow = [this](QLineEdit* edit, QPushButton*& browse, const FileDialogs::Kind& kind) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        browse = new QPushButton(tr("Browse..."), this);
        connect(browse, &QPushButton::clicked, this, [this, edit, kind] { Browse(edit, kind); });
        row->addWidget(browse);
        return row;
    };
    auto* form = new QFormLayout;
    auto* sourceLabel = new QLabel(tr("&Source:"), this);
    sourceLabel->setBuddy(source_);
    form->addRow(sourceLabel, source_);
    form->addRow(tr("Rating list:"), fileRow(ratingFile_, ratingBrowse_, FileDialogs::Rating_List));
    form->addRow(tr("Club list:"), fileRow(clubFile_, clubBrowse_, FileDialogs::Club_List));

    existing_ = new QGroupBox(tr("Existing records"), this);
    discard_ = new QRadioButton(tr("&Discard all"), existing_);
    keep_ = new QRadioButton(tr("&Keep"), existing_);
    // Discard and New are the choices the dialog starts with.
    discard_->setChecked(true);
    auto* existingLayout = new QVBoxLayout(existing_);
    existingLayout->addWidget(discard_);
    existingLayout->addWidget(keep_);
    duplicates_ = new QGroupBox(tr("For duplicates, keep..."), this);
    keepNew_ = new QRadioButton(tr("&New"), duplicates_);
    keepOld_ = new QRadioButton(tr("&Old"), duplicates_);
    keepNew_->setChecked(true);
    auto* duplicatesLayout = new QVBoxLayout(duplicates_);
    duplicatesLayout->addWidget(keepNew_);
    duplicatesLayout->addWidget(keepOld_);
    auto* groups = new QHBoxLayout;
    groups->addWidget(existing_);
    groups->addWidget(duplicates_);

    auto* buttons = new QDialogButtonBox(this);
    import_ = buttons->addButton(tr("Import"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &TImportListsForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TImportListsForm::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(groups);
    layout->addWidget(buttons);

    for (QLineEdit* edit : {ratingFile_, clubFile_})
        connect(edit, &QLineEdit::textChanged, this, &TImportListsForm::Update_Controls);
    connect(source_, &QComboBox::currentIndexChanged, this, &TImportListsForm::Update_Controls);
    connect(keep_, &QRadioButton::toggled, this, &TImportListsForm::Update_Controls);

    // Top to bottom, left to right.
    Tab_To_Checked({discard_, keep_});
    Tab_To_Checked({keepNew_, keepOld_});
    // Each widget is chained to the next; the radio buttons still take Tab only when checked.
    const QList<QWidget*> order{source_, ratingFile_, ratingBrowse_, clubFile_, clubBrowse_, discard_,
                                keep_,   keepNew_,    keepOld_,      import_,   cancel};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Sets the enabling for the starting state.
    Update_Controls();
}

TImportListsForm::~TImportListsForm() = default;

bool TImportListsForm::FromWeb() const { return source_->currentIndex() == 0; }

void TImportListsForm::Update_Controls() {
    const bool web = FromWeb();
    for (QWidget* file : std::initializer_list<QWidget*>{ratingFile_, ratingBrowse_, clubFile_, clubBrowse_})
        file->setEnabled(!web);
    // A name that is only spaces counts as no file; Request and accept trim the same way.
    const bool ratingNamed = !ratingFile_->text().trimmed().isEmpty();
    const bool clubNamed = !clubFile_->text().trimmed().isEmpty();
    existing_->setEnabled(Existing_Records_Choice_Enabled(dm_.RatingList, dm_.Club, web, ratingNamed, clubNamed));
    // Duplicates matter only when existing records are kept, so this group needs its parent group
    // enabled and Keep checked.
    duplicates_->setEnabled(existing_->isEnabled() && keep_->isChecked());
    // Import needs the web, or at least one named file.
    import_->setEnabled(web || ratingNamed || clubNamed);
}

void TImportListsForm::Browse(QLineEdit* edit, const FileDialogs::Kind& kind) {
    // The kind's name is the dialog's title, and the tournament's folder is the fallback when
    // nothing is stored for that kind.
    const QString file = FileDialogs::Open_File(this, settings_, kind, kind.name, dm_.Folder());
    if (!file.isEmpty())
        edit->setText(file);
}

List_Import_Request TImportListsForm::Request() const {
    List_Import_Request request;
    // For the web, both file names stay empty.
    if (!FromWeb()) {
        request.ratingFile = ratingFile_->text().trimmed();
        request.clubFile = clubFile_->text().trimmed();
    }
    // A disabled group counts as not chosen: with the existing group disabled, keepExisting is
    // false even if Keep is checked.
    request.keepExisting = existing_->isEnabled() && keep_->isChecked();
    request.keepNew = duplicates_->isEnabled() && keepNew_->isChecked();
    return request;
}

void TImportListsForm::accept() {
    // Only for files: an empty field is skipped. The first missing file shows its error, takes the
    // focus, and keeps the dialog open.
    if (!FromWeb())
        for (QLineEdit* edit : {ratingFile_, clubFile_}) {
            const QString text = edit->text().trimmed();
            const QString error = text.isEmpty() ? QString() : Check_List_File_Exists(text);
            if (!error.isEmpty()) {
                HandleError(error, [edit] { edit->setFocus(); });
                return;
            }
        }
    QDialog::accept();
}

Import_Error_Choice Ask_Import_Lists_Error(const QString& message, const QString& line, QWidget* parent) {
    // NoButton, because the three buttons are added next with their own captions.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Import-Lists Error"), Import_Line_Error_Text(message, line),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);  // the line comes from the file
    QPushButton* go = box.addButton(QStringLiteral("&Continue Importing"), QMessageBox::AcceptRole);
    QPushButton* ignore = box.addButton(QStringLiteral("Continue and &Ignore Errors"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("&Stop Importing"), QMessageBox::RejectRole);
    box.setDefaultButton(go);
    box.exec();
    // Any click but the two continue buttons stops the import.
    if (box.clickedButton() == go)
        return Import_Error_Choice::Continue_Importing;
    if (box.clickedButton() == ignore)
        return Import_Error_Choice::Continue_And_Ignore_Errors;
    return Import_Error_Choice::Stop_Importing;
}
