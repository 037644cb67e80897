#pragma once

#include "tournament/printing/SheetPicture.h"
#include "tournament/sheets/SheetView.h"

#include <QDialog>
#include <QScrollArea>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDM;

// The sheet window: a picture of one event's sheet as it was when the window
// opened, its groups and then its bracket, in a scrolling window. It is
// painted on demand, only the part in sight, so a sheet of 256 groups opens
// at once and costs no more memory than the window. Modeless; several may be
// open; each is discarded when closed.
//
// Keys: Esc, Enter and the space bar close it; Up and Down scroll a line,
// Page Up and Page Down a page, Left and Right a line sideways, Home and End
// to the left and right ends. With Ctrl (Shift may be held too; any other
// modifier does nothing): Page Down, End and Down go to the bottom, Page Up,
// Home and Up to the top, Left and Right a page sideways. The wheel scrolls
// the system's lines per notch, or a page when that is 0 or less.
class TSheetForm : public QScrollArea {
    Q_OBJECT
public:
    TSheetForm(SheetView view, bool includeClubs, QWidget* parent = nullptr);
    ~TSheetForm() override;

    const SheetPicture& Picture() const { return *picture_; }
    // The height of a line of the sheet, for scrolling.
    int Line_Step() const { return lineStep_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    SheetView view_;
    std::unique_ptr<SheetPicture> picture_;
    int lineStep_ = 1;
};

// "Display Draw Sheet": the drawn events ("C" marks a finished one), an
// event ID to type instead, and whether the clubs are shown (at first the
// tournament's "Display Clubs"). Choosing from the list clears the ID and
// typing an ID clears the choice; OK is enabled when an event is typed or
// chosen. Chosen() gives the event to show.
class TDisplaySheetForm : public QDialog {
    Q_OBJECT
public:
    TDisplaySheetForm(TDM& dm, QWidget* parent = nullptr);

    QLineEdit* EventEdit() const { return event_; }
    QListWidget* EventList() const { return list_; }
    QCheckBox* ClubsBox() const { return clubs_; }
    QPushButton* OkButton() const { return ok_; }

    void accept() override;
    // The event chosen by OK.
    Event_ID_Number Chosen() const { return chosen_; }
    bool IncludeClubs() const;

private:
    void Update_Ok();

    TDM& dm_;
    QLineEdit* event_ = nullptr;
    QListWidget* list_ = nullptr;
    QCheckBox* clubs_ = nullptr;
    QPushButton* ok_ = nullptr;
    Event_ID_Number chosen_ = Event_ID_Number(1);
};

// The Draw Sheets menu's "&Display": the dialog, then a sheet window of the
// event chosen.
void Display_Draw_Sheet(TDM& dm, QWidget* parent);
