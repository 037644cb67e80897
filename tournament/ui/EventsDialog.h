#pragma once

#include "tournament/registration/EventEditing.h"
#include "tournament/ui/Notebook.h"

#include <array>
#include <optional>

class LogInfo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTimeEdit;
class TDM;

// "Events": every event on the browse page; the edit page defines one event.
// The fields follow the rules of EventEditing after every change: what is
// read-only, which choices are open, the generated name. A limit that would
// shut out an entered squad is refused as it is typed; Save refuses a new
// match format for matches already under way, and stores everything in one
// transaction.
class TEventsDialog : public TNotebookDialog {
    Q_OBJECT
public:
    TEventsDialog(TDM& dm, TIM& settings, LogInfo& log, QWidget* parent = nullptr);
    // The fields lose the focus as they go: their checks must not run on a
    // dialog half taken down.
    ~TEventsDialog() override;

    static QVector<NotebookColumn> Columns();

    // Creates a new event with the table's defaults on the edit page.
    void Add_Event();
    // Deletes the event of the grid's current row.
    void Delete_Event();

    // For tests: the control of a field, and the buttons and labels.
    QWidget* Control(EventControl control) const { return controls_[std::size_t(control)]; }
    QLineEdit* Edit_Of(EventControl control) const;
    QComboBox* Combo_Of(EventControl control) const;
    QCheckBox* Check_Of(EventControl control) const;
    QPushButton* AddButton() const { return add_; }
    QLabel* DeleteLabel() const { return deleteLabel_; }
    QGroupBox* GroupsBox() const { return groups_; }
    // Whether the choice at the position of the field's list is open.
    bool Choice_Enabled(EventControl control, int position) const;
    const Record& Edited() const { return edited_; }

protected:
    void Load_Record(const Record& record) override;
    bool Validate() override;
    bool Store() override;
    int Saved_Row() const override;

private:
    void Build_Page(QWidget* page);
    // The controls show the edited event and the rules' enabling.
    void Refresh();
    // A field changed by the director: into the edited event, then the rules.
    void Changed(EventControl control);
    // Checks a typed field; shows the error with the focus on it when refused.
    bool Check_Text(EventControl control);
    void Focus(EventControl control);
    void Update_Delete_Label();

    TDM& dm_;
    LogInfo& log_;
    std::array<QWidget*, Event_Control_Count> controls_{};
    QGroupBox* groups_ = nullptr;
    QGroupBox* lowRated_ = nullptr;
    QGroupBox* juniors_ = nullptr;
    QPushButton* add_ = nullptr;
    QLabel* deleteLabel_ = nullptr;
    EventEditBase base_;
    Record edited_;
    bool loading_ = false;
    int savedID_ = 0;
};
