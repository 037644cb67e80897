#pragma once

#include "tournament/sheets/Coordinates.h"

#include <QDialog>
#include <array>

class LogInfo;
class QLabel;
class QLineEdit;
class QPushButton;
class TDM;

// "Swap Slots": an event and two slots, each typed as group or round, row or
// match and slot (0 for a group slot, 1 or 2 for a bracket slot). Display
// checks a slot and shows who sits in it; OK is enabled once both are shown
// and swaps them in one transaction, then writes the log line. Any change of
// a slot's fields clears what it showed, and a change of the event clears
// both.
class TSwapSlotsDialog : public QDialog {
    Q_OBJECT
public:
    TSwapSlotsDialog(TDM& dm, LogInfo& log, QWidget* parent = nullptr);

    // The widgets of slot k (0 or 1), for tests.
    QLineEdit* EventEdit() const { return event_; }
    QLineEdit* GroupEdit(int k) const { return slots_[k].group; }
    QLineEdit* RowEdit(int k) const { return slots_[k].row; }
    QLineEdit* SlotEdit(int k) const { return slots_[k].slot; }
    QPushButton* DisplayButton(int k) const { return slots_[k].display; }
    QLabel* IDLabel(int k) const { return slots_[k].ids; }
    QLabel* NameLabel(int k) const { return slots_[k].name; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SlotFields {
        QLineEdit* group = nullptr;
        QLineEdit* row = nullptr;
        QLineEdit* slot = nullptr;
        QPushButton* display = nullptr;
        QLabel* ids = nullptr;
        QLabel* name = nullptr;
        // Valid while the slot is shown.
        SlotCoordinate coord;
    };

    QWidget* Make_Slot_Frame(int k, const QString& title);
    void Display(int k);
    // Forgets what slot k showed; disables OK.
    void Clear_Slot(int k);
    void Update_Buttons();

    TDM& dm_;
    LogInfo& log_;
    QLineEdit* event_;
    std::array<SlotFields, 2> slots_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
