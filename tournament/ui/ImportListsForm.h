#pragma once

#include "tournament/exchange/ListImport.h"
#include "tournament/ui/FileDialogs.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TIM;

// "Import Lists": where the rating and club lists come from (the rating
// service's web site, or files), and what becomes of the records there are.
class TImportListsForm : public QDialog {
    Q_OBJECT
public:
    // settings: where the browse buttons keep their last folders (none: the
    // per-user store).
    TImportListsForm(TDM& dm, QWidget* parent = nullptr, TIM* settings = nullptr);
    ~TImportListsForm() override;

    bool FromWeb() const;
    // The request the dialog's choices make (file names for "File").
    List_Import_Request Request() const;

    QComboBox* SourceCombo() const { return source_; }
    QLineEdit* RatingListEdit() const { return ratingFile_; }
    QLineEdit* ClubListEdit() const { return clubFile_; }
    QPushButton* RatingListBrowse() const { return ratingBrowse_; }
    QPushButton* ClubListBrowse() const { return clubBrowse_; }
    QRadioButton* DiscardButton() const { return discard_; }
    QRadioButton* KeepButton() const { return keep_; }
    QRadioButton* NewButton() const { return keepNew_; }
    QRadioButton* OldButton() const { return keepOld_; }
    QGroupBox* ExistingGroup() const { return existing_; }
    QGroupBox* DuplicatesGroup() const { return duplicates_; }
    QPushButton* ImportButton() const { return import_; }

    void accept() override;

private:
    void Update_Controls();
    void Browse(QLineEdit* edit, const FileDialogs::Kind& kind);

    TDM& dm_;
    std::unique_ptr<TIM> ownSettings_;
    TIM& settings_;
    QComboBox* source_;
    QLineEdit* ratingFile_;
    QLineEdit* clubFile_;
    QPushButton* ratingBrowse_ = nullptr;
    QPushButton* clubBrowse_ = nullptr;
    QGroupBox* existing_;
    QRadioButton* discard_;
    QRadioButton* keep_;
    QGroupBox* duplicates_;
    QRadioButton* keepNew_;
    QRadioButton* keepOld_;
    QPushButton* import_;
};

// The "Import-Lists Error" window: the message, " in this line: " and the
// line, and the director's choice.
Import_Error_Choice Ask_Import_Lists_Error(const QString& message, const QString& line, QWidget* parent);
