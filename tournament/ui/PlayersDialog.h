#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "tournament/ui/Notebook.h"

#include <functional>
#include <optional>
#include <vector>

class LogInfo;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class TDM;

// "Players", the registration desk: the tournament's players on the browse
// page ("&Add Player", "&Rating List", Ctrl+Del deletes the current player);
// the edit page holds every field of a player, the events to tick, the fees
// and the look-ups in the rating list (Ctrl+N by name, Ctrl+R, Ctrl+U,
// Ctrl+T and Ctrl+I by an organization's ID). Saving writes the player,
// scratches and enters the player (placing the player on a drawn event's
// sheet) in one transaction.
class TPlayersDialog : public TNotebookDialog {
    Q_OBJECT
public:
    TPlayersDialog(TDM& dm, TIM& settings, LogInfo& log, QWidget* parent = nullptr);

    static QVector<NotebookColumn> Columns();

    // Starts a new player (the edits of the current one are saved first).
    void Add_Player();
    // Looks the name (on the browse page the find text) or the
    // organization's ID up in the rating list and does what the director
    // chooses there.
    void Look_Up_Name();
    void Look_Up_ID(Organization org);

    // For tests.
    QPushButton* AddButton() const { return add_; }
    QPushButton* RatingListButton() const { return ratingList_; }
    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* CityEdit() const { return city_; }
    QLineEdit* EmailEdit() const { return email_; }
    QLineEdit* BirthEdit() const { return birth_; }
    QLineEdit* RatingEdit() const { return rating_; }
    QLineEdit* StDevEdit() const { return stDev_; }
    QLineEdit* MeanEdit() const { return mean_; }
    QLineEdit* UnratedStDevEdit() const { return unratedStDev_; }
    QLineEdit* OrganizationEdit(Organization org) const;
    QLineEdit* TournamentIDEdit() const { return tournamentId_; }
    QLineEdit* PaidEdit() const { return paid_; }
    QLineEdit* OwesEdit() const { return owes_; }
    QCheckBox* AutocalcBox() const { return autocalc_; }
    QComboBox* BoughtBox() const { return bought_; }
    QComboBox* CountryBox() const { return country_; }
    QComboBox* StateBox() const { return state_; }
    QLabel* TotalLabel() const { return total_; }
    QLabel* ValidityLabel() const { return validity_; }
    QListWidget* EventList() const { return events_; }
    // The item of the event in the check list, and its mark.
    int Event_Row(int event) const;
    QChar Event_Mark(int event) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Load_Record(const Record& record) override;
    bool Validate() override;
    bool Store() override;
    int Saved_Row() const override;

private:
    // A field checked when it is left and again on Save: "" when it passes.
    struct FieldCheck {
        QWidget* field;
        std::function<QString()> check;
    };

    QWidget* Make_Edit_Page();
    void Fill(const Record& player);
    void Fill_Events();
    // The player as the fields hold it (fields that do not read as numbers
    // or dates keep the loaded values; their checks refuse them).
    Record Edited() const;
    std::vector<Event_ID_Number> Ticked() const;
    int Self() const;
    void Update_Fees();
    void Update_Expiration();
    void Check_Membership();
    void Fill_States();
    bool Check_Field(QWidget* field);
    void Use_Entry(std::vector<Record> entries, const QString& searched);
    bool Start_New(const QString& name);
    void Delete_Player();
    // A field changed: Save is enabled and the fees follow.
    void Field_Changed();

    TDM& dm_;
    LogInfo& log_;
    QPushButton* add_ = nullptr;
    QPushButton* ratingList_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* address1_ = nullptr;
    QLineEdit* address2_ = nullptr;
    QLineEdit* city_ = nullptr;
    QComboBox* state_ = nullptr;
    QLineEdit* province_ = nullptr;
    QLineEdit* postal_ = nullptr;
    QComboBox* country_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QCheckBox* mobile_ = nullptr;
    QLineEdit* birth_ = nullptr;
    QComboBox* sex_ = nullptr;
    QCheckBox* deceased_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QLineEdit* rating_ = nullptr;
    QLineEdit* stDev_ = nullptr;
    QLineEdit* mean_ = nullptr;
    QLineEdit* unratedStDev_ = nullptr;
    QLineEdit* korvalis_ = nullptr;
    QLineEdit* usatt_ = nullptr;
    QLineEdit* tta_ = nullptr;
    QLineEdit* ittf_ = nullptr;
    QLineEdit* tournamentId_ = nullptr;
    QCheckBox* newInfo_ = nullptr;
    QComboBox* club_ = nullptr;
    QCheckBox* useClub_ = nullptr;
    QLineEdit* drawClub_ = nullptr;
    QComboBox* status_ = nullptr;
    QLineEdit* paid_ = nullptr;
    QLineEdit* adjustment_ = nullptr;
    QLineEdit* owes_ = nullptr;
    QCheckBox* autocalc_ = nullptr;
    QLabel* total_ = nullptr;
    QComboBox* bought_ = nullptr;
    QLineEdit* expiration_ = nullptr;
    QCheckBox* never_ = nullptr;
    QLabel* validity_ = nullptr;
    QListWidget* events_ = nullptr;

    std::vector<FieldCheck> checks_;
    // The record loaded (a new one is not stored yet), and the stored one.
    Record record_;
    std::optional<Record> original_;
    std::vector<Event_ID_Number> eventIds_; // per check-list row
    int savedId_ = 0;
    bool loading_ = false;
    bool checking_ = false;
};
