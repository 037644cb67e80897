#pragma once

#include "tournament/desk/Calling.h"
#include "tournament/ui/MatchFormFields.h"

#include <QDialog>
#include <optional>

class LogInfo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

// "Call Some": how many match cards the next call may print, 1 to 999. OK is
// enabled while the number is not blank.
class TCallSomeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCallSomeDialog(QWidget* parent = nullptr);

    QLineEdit* CountEdit() const { return count_; }
    QPushButton* OkButton() const { return ok_; }
    // The number typed, once accepted.
    int Count() const;

    void accept() override;

private:
    QLineEdit* count_;
    QPushButton* ok_;
};

// "Call Stages": the stages of drawn events that normal calling does not
// cover (with unmanaged calling, every stage needing a search). The director
// ticks events or their stages in the list, ticks "All", or types an event ID
// and picks its stages; OK calls them and prints their cards.
class TCallStagesDialog : public QDialog {
    Q_OBJECT
public:
    TCallStagesDialog(TDM& dm, QWidget* parent = nullptr);

    // For tests.
    QTreeWidget* List() const { return list_; }
    QCheckBox* AllBox() const { return all_; }
    QLineEdit* EventEdit() const { return event_; }
    QCheckBox* StageBox(EventStage stage) const;
    QLabel* MessageLabel() const { return message_; }
    QPushButton* OkButton() const { return ok_; }
    // The stages to call, once accepted.
    const Draw_Sheet_Stages_Sequence& Chosen() const { return chosen_; }

    void accept() override;

private:
    Call_Stages_Choice Choice() const;
    void Changed();
    void Item_Changed(QTreeWidgetItem* item);

    TDM& dm_;
    const bool managed_;
    std::vector<Stage_Offer> offer_;
    QTreeWidget* list_;
    QCheckBox* all_;
    QLineEdit* event_;
    QCheckBox* preliminary_;
    QCheckBox* final_;
    QLabel* message_;
    QPushButton* ok_;
    Draw_Sheet_Stages_Sequence chosen_;
    bool updating_ = false;
};

// "Call One Match": the director names a match and displays it; the dialog
// shows the card it would get (or why none), and OK prints it at once.
class TCallOneDialog : public TMatchDialog {
    Q_OBJECT
public:
    TCallOneDialog(TDM& dm, LogInfo& log, const Print_Card_List& print, QWidget* parent = nullptr);

    // For tests.
    QLabel* CardLabel() const { return card_; }
    QLabel* MessageLabel() const { return status_; }

    void accept() override;

protected:
    void Show_Match(Event_ID_Number event, const MatchCoordinate& coord) override;
    void Forget_Match() override;

private:
    Print_Card_List print_;
    QLabel* card_;
    std::optional<std::pair<Event_ID_Number, MatchCoordinate>> shown_;
};
