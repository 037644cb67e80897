#include "tournament/ui/tests/DoublesDialogTest.h"
#include "tournament/ui/tests/Questions.h"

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

// Whatever the sort column, a number finds by ID and a text by name (its
// start first, else anywhere in it); no match leaves the row.
TEST_F(NotebookTest, FindByIDOrByNameWhateverTheSortColumn) {
    Open();
    const auto find = [this](const QString& text) {
        dialog->FindEdit()->setFocus();
        dialog->FindEdit()->clear();
        QTest::keyClicks(dialog->FindEdit(), text);
        return int(E::ID(dialog->Model()->RecordAt(dialog->Grid()->currentIndex().row())));
    };
    struct Case {
        const char* text;
        int byID, byName;
    };
    const Case cases[] = {{"4", 4, 4},       {"5", 5, 5},       {"mix", 4, 4}, {"ANOTHER", 5, 5},
                          {"9", 5, 5},       {"o", 2, 2},       {"doubles", 2, 5}};
    for (const int column : {0, 1}) {
        Click_Title(column);
        ASSERT_EQ(dialog->Model()->Sort_Column(), column);
        for (const Case& c : cases)
            EXPECT_EQ(find(QString::fromLatin1(c.text)), column == 1 ? c.byName : c.byID)
                << c.text << " sorted by column " << column;
    }

    EXPECT_TRUE(dialog->FindEdit()->hasFocus());
    QTest::keyClick(dialog->FindEdit(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(dialog->Grid()->hasFocus());
}

// On the grid, Left and Right choose a column and Ctrl+O sorts by it; the
// selected record stays selected.
TEST_F(NotebookTest, CtrlOSortsByTheCurrentColumn) {
    Open();
    dialog->Grid()->setFocus();
    dialog->Grid()->setCurrentIndex(dialog->Model()->index(Row_Of(4), 0));
    QTest::keyClick(dialog->Grid(), Qt::Key_Right);
    QTest::keyClick(dialog->Grid(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialog->Model()->Sort_Column(), 1);
    EXPECT_EQ(Shown_IDs(), (QList<int>{5, 4, 2}));
    EXPECT_EQ(dialog->Grid()->currentIndex().row(), Row_Of(4));
    EXPECT_EQ(Header()->sortIndicatorSection(), 1);
    QTest::keyClick(dialog->Grid(), Qt::Key_Left);
    QTest::keyClick(dialog->Grid(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Shown_IDs(), (QList<int>{2, 4, 5}));
    EXPECT_EQ(dialog->Grid()->currentIndex().row(), Row_Of(4));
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
}

// Escape on the edit page asks before discarding unsaved changes, else goes
// back to the browse page (also right after a save); on the browse page it
// closes the dialog.
TEST_F(NotebookTest, EscapeAsksBeforeDiscardingAndThenGoesBackAPage) {
    Open();
    Edit(2);
    const QString first = dialog->Cell(0, 0)->text();
    Type(0, 0, QStringLiteral("7"));
    {
        const QuestionAnswers keep(false);
        QTest::keyClick(dialog->Cell(0, 0), Qt::Key_Escape);
        EXPECT_EQ(keep.Questions(), QStringList{QStringLiteral("Discard the changes to this record?")});
    }
    ASSERT_TRUE(Show_Active(*dialog));
    EXPECT_EQ(dialog->Pages()->currentIndex(), 1);
    EXPECT_EQ(dialog->Cell(0, 0)->text(), QStringLiteral("7"));
    EXPECT_TRUE(dialog->Changed());
    {
        const QuestionAnswers discard(true);
        QTest::keyClick(dialog->Cell(0, 0), Qt::Key_Escape);
        EXPECT_EQ(discard.Questions().size(), 1);
    }
    ASSERT_TRUE(Show_Active(*dialog));
    EXPECT_EQ(dialog->Pages()->currentIndex(), 0);
    EXPECT_FALSE(dialog->Changed());
    EXPECT_TRUE(dialog->Grid()->hasFocus());
    Edit(2);
    EXPECT_EQ(dialog->Cell(0, 0)->text(), first);
    QTest::keyClick(dialog->Cell(0, 0), Qt::Key_Escape);
    ASSERT_EQ(dialog->Pages()->currentIndex(), 0);

    // Saved, nothing is left to lose: Escape goes back without a question.
    Edit(4);
    Type(0, 0, QStringLiteral("5"));
    Type(0, 1, QStringLiteral("6"));
    ASSERT_TRUE(dialog->Save());
    ASSERT_FALSE(dialog->Changed());
    {
        const QuestionAnswers none(true);
        QTest::keyClick(dialog->Cell(0, 0), Qt::Key_Escape);
        EXPECT_EQ(none.Questions(), QStringList());
    }
    EXPECT_EQ(dialog->Pages()->currentIndex(), 0);
    EXPECT_EQ(int(E::Entries(dm.Event.Find(Event_ID_Number(4)))), 1);
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog->Grid(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

// Enter on the grid edits the selected record; the Edit tab and the Edit
// button have letters of their own.
TEST_F(NotebookTest, EnterOnTheGridEdits) {
    Open();
    dialog->Grid()->setFocus();
    dialog->Grid()->setCurrentIndex(dialog->Model()->index(Row_Of(4), 0));
    QTest::keyClick(dialog->Grid(), Qt::Key_Return);
    EXPECT_EQ(dialog->Pages()->currentIndex(), 1);
    EXPECT_TRUE(dialog->Title()->text().startsWith(QStringLiteral("4. "))) << dialog->Title()->text().toStdString();
    EXPECT_NE(QKeySequence::mnemonic(dialog->EditButton()->text()),
              QKeySequence::mnemonic(dialog->Pages()->tabText(1)));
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
