#include "tournament/ui/tests/DoublesDialogTest.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using E = TVantrelEventTable;

class NotebookTest : public DoublesDialogTest {
protected:
    QHeaderView* Header() const { return dialog->Grid()->horizontalHeader(); }
    void Click_Title(int column) {
        QTest::mouseClick(Header()->viewport(), Qt::LeftButton, {},
                          QPoint(Header()->sectionViewportPosition(column) + 5, Header()->height() / 2));
    }
    QList<int> Shown_IDs() const {
        QList<int> ids;
        for (int row = 0; row < dialog->Model()->rowCount(); ++row)
            ids << int(E::ID(dialog->Model()->RecordAt(row)));
        return ids;
    }
};

TEST_F(NotebookTest, ColumnOrderWidthsAndSortColumnAreKeptBetweenOpenings) {
    Open();
    // The default order is by ID, and only doubles events are listed.
    EXPECT_EQ(Shown_IDs(), (QList<int>{2, 4, 5}));
    Header()->moveSection(Header()->visualIndex(1), 0); // "Name" first
    Header()->resizeSection(2, 137);
    Click_Title(1);
    EXPECT_EQ(Shown_IDs(), (QList<int>{5, 4, 2}));
    dialog->reject();

    Open();
    EXPECT_EQ(Header()->logicalIndex(0), 1);
    EXPECT_EQ(Header()->sectionSize(2), 137);
    EXPECT_EQ(dialog->Model()->Sort_Column(), 1);
    EXPECT_EQ(Shown_IDs(), (QList<int>{5, 4, 2}));
}

TEST_F(NotebookTest, DamagedLayoutSettingsFallBackToTheDefaults) {
    const GridLayoutSettings layout(QStringLiteral("Doubles Events"));
    settings.Write(layout.order, QStringLiteral("3,3,x"));
    settings.Write(layout.widths, QStringLiteral("12"));
    settings.Write(layout.sortColumn, 99);
    Open();
    for (int column = 0; column < dialog->Model()->columnCount(); ++column)
        EXPECT_EQ(Header()->logicalIndex(column), column);
    EXPECT_EQ(dialog->Model()->Sort_Column(), 0);
}

TEST_F(NotebookTest, FindSearchesTheSortColumnAndCtrlGGoesToTheGrid) {
    Open();
    const auto find = [this](const QString& text) {
        dialog->FindEdit()->setFocus();
        dialog->FindEdit()->clear();
        QTest::keyClicks(dialog->FindEdit(), text);
        return int(E::ID(dialog->Model()->RecordAt(dialog->Grid()->currentIndex().row())));
    };
    // Sorted by ID: "4" finds event 4; a name does not match the ID column.
    EXPECT_EQ(find(QStringLiteral("4")), 4);
    EXPECT_EQ(find(QStringLiteral("mix")), 4);  // no match: the row stays
    EXPECT_EQ(find(QStringLiteral("5")), 5);
    Click_Title(1);
    EXPECT_EQ(find(QStringLiteral("mix")), 4); // case ignored
    EXPECT_EQ(find(QStringLiteral("o")), 2);

    EXPECT_TRUE(dialog->FindEdit()->hasFocus());
    QTest::keyClick(dialog->FindEdit(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(dialog->Grid()->hasFocus());
}

TEST_F(NotebookTest, SaveAndCancelFollowChangesAndCancelDiscards) {
    Open();
    Edit(2);
    EXPECT_FALSE(dialog->SaveButton()->isEnabled());
    EXPECT_FALSE(dialog->CancelButton()->isEnabled());
    Type(0, 0, QStringLiteral("7"));
    EXPECT_TRUE(dialog->SaveButton()->isEnabled());
    EXPECT_TRUE(dialog->CancelButton()->isEnabled());
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->SaveButton()->isEnabled());
    EXPECT_EQ(dialog->Cell(0, 0)->text(), QStringLiteral("1"));
    EXPECT_TRUE(messages.Errors().isEmpty()); // leaving by Cancel checks nothing
    // Escape on the edit page is Cancel, not Close.
    Type(0, 0, QStringLiteral("7"));
    QTest::keyClick(dialog->Cell(0, 0), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Cell(0, 0)->text(), QStringLiteral("1"));
}

TEST_F(NotebookTest, LeavingTheEditPageValidatesAndStaysOnFailure) {
    Open();
    Edit(4);
    Type(0, 0, QStringLiteral("5"));
    dialog->Pages()->setCurrentIndex(0);
    EXPECT_EQ(dialog->Pages()->currentIndex(), 1);
    EXPECT_EQ(messages.Errors(), QStringList{QStringLiteral("A team must have two players.")});
    EXPECT_TRUE(dialog->Changed());

    // Completed, leaving the page saves the pair.
    Type(0, 1, QStringLiteral("6"));
    dialog->Pages()->setCurrentIndex(0);
    EXPECT_EQ(dialog->Pages()->currentIndex(), 0);
    EXPECT_EQ(int(E::Entries(dm.Event.Find(Event_ID_Number(4)))), 1);
    // Switching to the edit tab opens the current record.
    dialog->Grid()->setCurrentIndex(dialog->Model()->index(Row_Of(4), 0));
    dialog->Pages()->setCurrentIndex(1);
    EXPECT_EQ(dialog->Title()->text(), QStringLiteral("4. Mixed Doubles"));
    EXPECT_EQ(dialog->Cell(0, 0)->text(), QStringLiteral("5"));
}

} // namespace
