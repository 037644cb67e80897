#pragma once

#include "tournament/ui/DoublesDialog.h"
#include "NotebookDialogTest.h"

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
class DoublesDialogTest : public NotebookDialogTest<TDoublesDialog, TVantrelEventTable> {
protected:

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
