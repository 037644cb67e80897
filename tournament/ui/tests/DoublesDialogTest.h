#pragma once

#include "tournament/ui/DoublesDialog.h"
#include "DrawnFolderTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The "Doubles Events" dialog on the drawn tournament of DrawnTournament.h,
// with two more doubles events that are not drawn: 4 "Mixed Doubles" and 5
// "Another Doubles", both empty.
class DoublesDialogTest : public DrawnFolderTest {
protected:
    std::unique_ptr<TDoublesDialog> dialog;

    void SetUp() override {
        DrawnFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        Transaction transaction(dm.MainDatabase);
        drawn_tournament::Add_Event(dm, transaction, 4, EventFormat::PureSE, true, QStringLiteral("Mixed Doubles"));
        drawn_tournament::Add_Event(dm, transaction, 5, EventFormat::PureSE, true,
                                    QStringLiteral("Another Doubles"));
        transaction.Commit();
    }

    void Open() {
        dialog = std::make_unique<TDoublesDialog>(dm, settings, log);
        ASSERT_TRUE(Show_Active(*dialog));
    }
    // The grid's row of the event, in the current order.
    int Row_Of(int event) const {
        for (int row = 0; row < dialog->Model()->rowCount(); ++row)
            if (int(TVantrelEventTable::ID(dialog->Model()->RecordAt(row))) == event)
                return row;
        return -1;
    }
    // Opens the event on the edit page.
    void Edit(int event) {
        dialog->Grid()->setCurrentIndex(dialog->Model()->index(Row_Of(event), 0));
        dialog->Edit();
        ASSERT_EQ(dialog->Pages()->currentIndex(), 1);
    }
    // Replaces the cell's text as typed, the focus left in it.
    void Type(int row, int member, const QString& text) {
        QLineEdit* cell = dialog->Cell(row, member);
        cell->setFocus();
        cell->selectAll();
        if (text.isEmpty())
            QTest::keyClick(cell, Qt::Key_Delete);
        else
            QTest::keyClicks(cell, text);
    }
};
