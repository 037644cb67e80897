#pragma once

#include "tournament/ui/EventsDialog.h"
#include "NotebookDialogTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The "Events" dialog on the drawn tournament of DrawnTournament.h, with
// nothing marked for printing, driven by its keys and fields.
class EventsDialogTest : public NotebookDialogTest<TEventsDialog, TVantrelEventTable> {
protected:

    void SetUp() override {
        DrawnFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        Transaction transaction(dm.MainDatabase);
        dm.Event.Clear_Modified_Flags(transaction);
        transaction.Commit();
    }

    // Replaces the field's text as typed and leaves it with Tab.
    void Type(EventControl control, const QString& text) {
        QLineEdit* edit = dialog->Edit_Of(control);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Picks the list's item by keys, as the director does.
    void Choose(EventControl control, int position) {
        QComboBox* combo = dialog->Combo_Of(control);
        combo->setFocus();
        const int steps = position - combo->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(combo, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    void Save() { QTest::keyClick(dialog->SaveButton(), Qt::Key_Return); }
};
