#pragma once

#include "tournament/data/TournamentSettings.h"

#include <QDialog>
#include <functional>
#include <vector>

class LogInfo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM;
class TIM;

// "Tournament": the settings that describe the tournament itself. Each field
// is checked when it is left; a change that would make an entered player
// ineligible is refused there. Save checks the whole and stores it through
// TournamentSettings::Save; a refusal keeps the dialog open.
class TTournamentDialog : public QDialog {
    Q_OBJECT
public:
    TTournamentDialog(TDM& dm, LogInfo& log, TIM& settings, QWidget* parent = nullptr);
    ~TTournamentDialog() override;

    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* StartDateEdit() const { return startDate_; }
    QComboBox* DaysBox() const { return days_; }
    QLineEdit* ClubEdit() const { return club_; }
    QComboBox* StateBox() const { return state_; }
    QLineEdit* ProvinceEdit() const { return province_; }
    QComboBox* CountryBox() const { return country_; }
    QComboBox* RegistrationBox() const { return registration_; }
    QLineEdit* FeeEdit() const { return fee_; }
    QLineEdit* JuniorCutoffEdit() const { return junior_; }
    QLineEdit* SeniorCutoffEdit() const { return senior_; }
    QCheckBox* AdvanceBox() const { return advance_; }
    QLineEdit* ThresholdEdit() const { return threshold_; }
    QLineEdit* MeanEdit() const { return mean_; }
    QLineEdit* StDevEdit() const { return stDev_; }
    QLineEdit* DirectorIDEdit() const { return directorID_; }
    QLineEdit* PasswordEdit() const { return password_; }
    QComboBox* SportBox() const { return sport_; }
    QLineEdit* ListFolderEdit() const { return listFolder_; }
    QPushButton* BrowseButton() const { return browse_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* CancelButton() const { return cancel_; }
    QGroupBox* DirectorGroup() const { return director_; }
    // Whether a registration choice can be picked.
    bool Registration_Choice_Enabled(RegistrationFrequency frequency) const;
    // The fields in tab order.
    const std::vector<QWidget*>& Fields() const { return fields_; }

    // A date as the dialog shows it: with the full month name.
    static QString Date_Text(const QDate& date);

    // Checks the field as leaving it does; "" when it passes. The message is
    // not shown.
    QString Check_Field(QWidget* field);

    void accept() override;

private:
    void Load(const TournamentSettingsValues& values);
    void Set_Up_Registration_Choices();
    void Fill_States(const QString& country, const QString& state);
    void Browse();
    void Field_Left(QWidget* field);
    // The values as typed; a field that cannot be read gives its message and
    // the field.
    TournamentSettingsValues Values(QString& error, QWidget*& field) const;

    TDM& dm_;
    LogInfo& log_;
    TIM& settings_;
    QLineEdit* name_;
    QLineEdit* startDate_;
    QComboBox* days_;
    QLineEdit* club_;
    QLabel* clubName_;
    QComboBox* state_;
    QLineEdit* province_;
    QComboBox* country_;
    QComboBox* registration_;
    QLineEdit* fee_;
    QLineEdit* junior_;
    QLineEdit* senior_;
    QCheckBox* advance_;
    QLineEdit* threshold_;
    QLineEdit* mean_;
    QLineEdit* stDev_;
    QGroupBox* director_;
    QLineEdit* directorID_;
    QLineEdit* password_;
    QComboBox* sport_;
    QLineEdit* listFolder_;
    QPushButton* browse_;
    QPushButton* save_;
    QPushButton* cancel_;
    std::vector<QWidget*> fields_;
};
