/*
 * Tests the list browser reached from the main window's Lists menu, on example rating and club
 * files imported into a fresh tournament folder. Each browser test triggers a menu item, runs its
 * checks while the modal dialog is open, then rejects the dialog. Opens_Browser makes this work by
 * posting a zero-delay timer before the command, so the dialog's own event loop runs the checks
 * while the dialog is shown. The checks cover column captions, cell texts, find-as-you-type and
 * re-sorting by clicking a column title. A last test drives the list model directly and reads rows
 * of a large generated rating list in shuffled order.
 */
#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/Tables/Collations.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/exchange/ListImport.h"
#include "tournament/ui/BrowseListDialog.h"
#include "tournament/ui/ListTableModel.h"
#include "tournament/ui/LogWindow.h"
#include "tournament/ui/MainForm.h"
#include "testing/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include "tournament/ui/tests/MainWindowTest.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace {

// The source-tree macro and the literal join at compile time, so file names are appended to a path
// ending in a slash.
const QString Examples = QStringLiteral(VANTREL_SOURCE_DIR "/examples/");

class BrowseListTest : public MainWindowTest {
protected:
    // Any import error is answered with Stop_Importing, so the first error ends the import.
    // Re-evaluating the form's items afterwards is what the tests rely on when they read the
    // Browse items' enabled state.
    void Import(const QString& ratingFile, const QString& clubFile) {
        List_Import_Request request;
        request.ratingFile = ratingFile;
        request.clubFile = clubFile;
        Import_Lists(
            dm, request, [](const QString&, const QString&) { return Import_Error_Choice::Stop_Importing; }, {});
        form->Re_Evaluate_Items();
    }

    // Both captions keep their ampersand mnemonics, because the form looks up the action by the
    // exact menu and item texts.
    QAction* Item(const QString& caption) const { return form->Action(QStringLiteral("L&ists"), caption); }

    // Runs the command and `use` on the browser it opens, then closes that;
    // true when one opened.
    static bool Opens_Browser(const std::function<void()>& command,
                              const std::function<void(TBrowseListDialog&)>& use = {}) {
        bool seen = false;
        // The timer is queued before the command runs. If the command opens the browser modally,
        // the dialog's event loop fires the timer while the dialog is visible. Rejecting the
        // dialog then returns control to the command.
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TBrowseListDialog*>(window); dialog && dialog->isVisible()) {
                    seen = true;
                    if (use)
                        use(*dialog);
                    dialog->reject();
                }
        });
        command();
        QCoreApplication::processEvents();  // the check above, when nothing opened
        return seen;
    }
    bool Browse(const QString& caption, const std::function<void(TBrowseListDialog&)>& use) {
        return Opens_Browser([&] { Item(caption)->trigger(); }, use);
    }
};

// Reads the display text through the view's model, so the result is what the grid shows rather
// than the stored value.
QString Cell(const TBrowseListDialog& dialog, int row, int column) {
    const QAbstractItemModel* model = dialog.View()->model();
    return model->data(model->index(row, column)).toString();
}

QStringList Row(const TBrowseListDialog& dialog, int row) {
    QStringList cells;
    for (int c = 0; c < dialog.View()->model()->columnCount(); ++c)
        cells << Cell(dialog, row, c);
    return cells;
}

QStringList Captions(const QTableView& view) {
    QStringList captions;
    for (int c = 0; c < view.model()->columnCount(); ++c)
        captions << view.model()->headerData(c, Qt::Horizontal).toString();
    return captions;
}

// Types into a widget as the keyboard does, one character at a time.
void Type(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        // Each event carries only its text, with Key_unknown as the key. It is sent synchronously
        // and has no release, so the view receives a plain stream of typed characters.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

// Gives -1 both when nothing is selected and when more than one row is selected.
int Selected_Row(const TBrowseListDialog& dialog) {
    const QModelIndexList rows = dialog.View()->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().row() : -1;
}

// Clicks 5 pixels inside the section's left edge, at half the header's height. The position is in
// viewport coordinates, so a scrolled header still gets the intended column.
void Click_Title(QTableView& view, int column) {
    QHeaderView* header = view.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

} // namespace

TEST_F(BrowseListTest, TheRatingListOpensInNameOrderFindsAsYouTypeAndSortsByATitle) {
    RecordingMessageSink messages;
    Import(Examples + QStringLiteral("RatingList.csv"), Examples + QStringLiteral("ClubList.csv"));
    // The example rating file holds 300 players; later checks walk all 300 rows.
    ASSERT_EQ(dm.RatingList.RecordCount(), 300);
    ASSERT_TRUE(Item(QStringLiteral("Browse Ratin&g"))->isEnabled());
    const bool seen = Browse(QStringLiteral("Browse Ratin&g"), [&](TBrowseListDialog& dialog) {
        QTableView& view = *dialog.View();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rating List"));
        EXPECT_EQ(Captions(view), (QStringList{"Name", "K.V. ID", "Rating", "St. Dev.", "Club", "City", "State",
                                               "Country"}));
        ASSERT_EQ(view.model()->rowCount(), 300);
        // Coded columns in their words (the club's nickname), plain ones as stored.
        EXPECT_EQ(Row(dialog, 0), (QStringList{"Askeaby, Cyran", "61183", "1650", "23", "Old Mill", "Lexington",
                                               "KY", "USA"}));
        EXPECT_EQ(Cell(dialog, 23, 0), QStringLiteral("Brønarro, Ivo"));
        EXPECT_EQ(Cell(dialog, 23, 4), QString());  // no club
        EXPECT_EQ(Selected_Row(dialog), 0);

        // Find as you type, in name order, ignoring case and accents.
        view.setFocus();
        Type(&view, QStringLiteral("BRØNOLM, THE"));
        ASSERT_GE(Selected_Row(dialog), 0);
        EXPECT_EQ(Cell(dialog, Selected_Row(dialog), 0), QStringLiteral("Brønolm, Théo"));
        // The typed characters land in the find edit, so typing on the grid and calling Find share
        // one search text.
        EXPECT_EQ(dialog.FindEdit()->text(), QStringLiteral("BRØNOLM, THE"));
        // Nothing starts so: the selection stays.
        EXPECT_FALSE(dialog.Find(QStringLiteral("Brønolm, Tx")));
        EXPECT_EQ(Cell(dialog, Selected_Row(dialog), 0), QStringLiteral("Brønolm, Théo"));
        // A successful Find moves the single selection, with case ignored.
        EXPECT_TRUE(dialog.Find(QStringLiteral("mOSSI")));
        EXPECT_EQ(Cell(dialog, Selected_Row(dialog), 0), QStringLiteral("Mossistre, Emmet"));

        // Rating sorts highest first, as its index does; equal ratings by name.
        Click_Title(view, 2);
        EXPECT_EQ(view.horizontalHeader()->sortIndicatorSection(), 2);
        EXPECT_EQ(view.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        ASSERT_EQ(view.model()->rowCount(), 300);
        EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("Mossistre, Emmet"));
        EXPECT_EQ(Cell(dialog, 0, 2), QStringLiteral("2680"));
        // Compares each adjacent pair of rows. A row's rating must be lower than the one above it,
        // or equal with names in locale order. An empty rating converts to 0, so the unrated at
        // the end are checked as a run of equal ratings in name order.
        for (int row = 1; row < 300; ++row) {
            const int above = Cell(dialog, row - 1, 2).toInt(), here = Cell(dialog, row, 2).toInt();
            ASSERT_TRUE(above > here ||
                        (above == here &&
                         Collations::Compare_Locale(Cell(dialog, row - 1, 0), Cell(dialog, row, 0)) < 0))
                << row;
        }
        // The unrated come last, with an empty rating.
        EXPECT_EQ(Cell(dialog, 299, 2), QString());
        // In rating order a name is found where that order puts it: the best
        // rated of the Brønose players first.
        EXPECT_TRUE(dialog.Find(QStringLiteral("brønose")));
        EXPECT_EQ(Cell(dialog, Selected_Row(dialog), 0), QStringLiteral("Brønose, Sabine"));
        // "Club" has no index: the order stays.
        Click_Title(view, 4);
        EXPECT_EQ(view.horizontalHeader()->sortIndicatorSection(), 2);
        EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("Mossistre, Emmet"));
    });
    // When no browser opened, none of the checks in the lambda ran, so this is the only failure
    // reported.
    EXPECT_TRUE(seen);
    // The sink gathers every error raised during the import and while browsing.
    EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(BrowseListTest, TheClubListOpensInIDOrderAndSortsByName) {
    RecordingMessageSink messages;
    // Only the club list: the rating list stays empty and its item disabled.
    Import({}, Examples + QStringLiteral("ClubList.csv"));
    EXPECT_FALSE(Item(QStringLiteral("Browse Ratin&g"))->isEnabled());
    ASSERT_TRUE(Item(QStringLiteral("Browse &Club"))->isEnabled());
    const bool seen = Browse(QStringLiteral("Browse &Club"), [&](TBrowseListDialog& dialog) {
        QTableView& view = *dialog.View();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Clubs"));
        EXPECT_EQ(Captions(view), (QStringList{"Name", "ID", "Nickname", "City", "State", "Country", "Status"}));
        ASSERT_EQ(view.model()->rowCount(), 12);
        // Column 1, the ID, is the opening order.
        EXPECT_EQ(view.horizontalHeader()->sortIndicatorSection(), 1);
        EXPECT_EQ(Row(dialog, 0), (QStringList{"Maple Hollow Table Tennis Club", "301", "Maple Hollow", "Columbus",
                                               "OH", "USA", "Active"}));
        EXPECT_EQ(Row(dialog, 11), (QStringList{"Granite Hill Table Tennis Club", "312", "Granite Hill", "Erie",
                                                "PA", "USA", "Inactive"}));
        view.setFocus();
        // Find-as-you-type also works in the opening ID order, here landing on the third row.
        Type(&view, QStringLiteral("lake"));
        EXPECT_EQ(Selected_Row(dialog), 2);
        Click_Title(view, 0);
        EXPECT_EQ(view.horizontalHeader()->sortIndicatorSection(), 0);
        EXPECT_EQ(Cell(dialog, 0, 0), QStringLiteral("Bluewater Paddlers"));
        EXPECT_EQ(Cell(dialog, 11, 0), QStringLiteral("Tall Pines Table Tennis Club"));
        // After the name sort, a one-letter prefix selects the first name starting with it.
        EXPECT_TRUE(dialog.Find(QStringLiteral("q")));
        EXPECT_EQ(Cell(dialog, Selected_Row(dialog), 0), QStringLiteral("Quarry Street Table Tennis"));
        // "Status" has no index.
        Click_Title(view, 6);
        EXPECT_EQ(view.horizontalHeader()->sortIndicatorSection(), 0);
    });
    EXPECT_TRUE(seen);
    EXPECT_TRUE(messages.Errors().isEmpty()) << messages.Errors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(BrowseListTest, EmptyListsKeepTheItemsDisabled) {
    // Nothing has been imported, so both lists are empty.
    EXPECT_FALSE(Item(QStringLiteral("Browse Ratin&g"))->isEnabled());
    EXPECT_FALSE(Item(QStringLiteral("Browse &Club"))->isEnabled());
    // The rating browser's key does nothing.
    EXPECT_FALSE(Opens_Browser([&] { QTest::keyClick(form->LogWindow(), Qt::Key_Z); }));
}

// The model reads stretches of rows from the nearest known row: read in any
// order, over runs of equal keys longer than a stretch, it gives the index's order.
TEST_F(BrowseListTest, RowsReadInAnyOrderFollowTheIndex) {
    // 2300 rows give runs of equal keys longer than one of the model's stretches.
    constexpr int Players = 2300;
    {
        Transaction transaction(dm.ListDatabase);
        for (int i = 0; i < Players; ++i) {
            Record player = dm.RatingList.NewRecord();
            // 7919 is prime and does not divide 2300, so i*7919 mod 2300 visits every number once:
            // names are unique but inserted out of order. For example, i = 1 gives "Player 1019".
            player.Set(TRatingTable::Fields().Name, QStringLiteral("Player %1").arg((i * 7919) % Players, 4, 10,
                                                                              QLatin1Char('0')));
            // The ID, 1000+i, is unique per row, which makes column 1 a reliable row identity.
            player.Set(TRatingTable::Fields().OfficialID, Ext_Official_ID_Number(1000 + i));
            // Most are unrated: one run of equal ratings much longer than a stretch.
            player.Set(TRatingTable::Fields().Rating, ExtRatingNumber(i % 5 == 0 ? 1000 + i % 300 : 0));
            dm.RatingList.Post(transaction, player);
        }
        transaction.Commit();
    }
    const RatingDictionary& fields = TRatingTable::Fields();
    TListTableModel model(
        dm.RatingList,
        {{fields.Name_Of(fields.Name), {}}, {fields.Name_Of(fields.OfficialID), {}}, {fields.Name_Of(fields.Rating), {}}},
        [&](const Record& r, const QString& f) { return Rating_List_Column_Text(r, f, dm.Club); }, fields.By_Name);
    // A fixed seed makes the read order random but repeatable.
    std::vector<int> order(Players);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    // Rating is tried first for its long run of equal zeros, then name.
    for (const int column : {2, 0}) {
        model.sort(column);
        QStringList expected;
        // The expected order is the table's own walk of the index the model sorted by, recording
        // each ID.
        dm.RatingList.ForEach(model.Sort_Index(), {}, [&](const Record& r) {
            expected << QString::number(TRatingTable::OfficialID(r));
            return true;
        });
        ASSERT_EQ(model.rowCount(), Players);
        // Reading rows in shuffled order makes the model start from scattered known rows; each
        // row's ID must still match the index walk.
        for (const int row : order)
            ASSERT_EQ(model.data(model.index(row, 1)).toString(), expected[row]) << "row " << row;
    }
}
