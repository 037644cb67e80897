#pragma once

#include "DrawnFolderTest.h"

#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

// A notebook dialog (Players, Doubles Events, Events) on the drawn tournament
// of DrawnFolderTest.h. Table is the table of the grid's records: its ID()
// names a record.
template <class Dialog, class Table> class NotebookDialogTest : public DrawnFolderTest {
protected:
    std::unique_ptr<Dialog> dialog;

    void Open() {
        dialog = std::make_unique<Dialog>(dm, settings, log);
        ASSERT_TRUE(Show_Active(*dialog));
    }
    // The grid's row of the record, in the current order; -1 when not shown.
    int Row_Of(int id) const {
        for (int row = 0; row < dialog->Model()->rowCount(); ++row)
            if (int(Table::ID(dialog->Model()->RecordAt(row))) == id)
                return row;
        return -1;
    }
    // Opens the record on the edit page.
    void Edit(int id) {
        dialog->Grid()->setCurrentIndex(dialog->Model()->index(Row_Of(id), 0));
        dialog->Edit();
        ASSERT_EQ(dialog->Pages()->currentIndex(), 1);
    }
};
