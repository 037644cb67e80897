/*
 * Tests the sheet window on a 256-group event and the dialog that picks which event's sheet to
 * display. The window's content widget takes the full size of the drawn picture, but a viewport
 * grab paints only what is in sight. Keys scroll the window by lines, pages and to either end, and
 * Esc deletes it. The dialog lists the drawn events and checks a typed event ID only when
 * accepted, reporting each refusal through the fixture's message sink.
 */
#include "tournament/ui/SheetWindow.h"

#include "DrawnFolderTest.h"
#include "tournament/printing/tests/SheetFixtures.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An event of 256 groups of 12.
SheetView Groups_256() {
    // Starts from a round-robin event with no groups, then appends 256 groups of 12.
    SheetView view = sheet_fixtures::Event(1, EventFormat::PureRR, {});
    for (int g = 1; g <= 256; ++g)
        view.Groups.push_back(sheet_fixtures::Group(g, 12, false, EventFormat::PureRR));
    return view;
}

class DisplaySheet : public DrawnFolderTest {};

} // namespace

TEST(SheetWindow, OpensOnA256GroupEventPaintingOnlyWhatIsInSight) {
    // Allocated with new because Esc deletes the window itself. The QPointer below becomes null
    // once that happens.
    auto* window = new TSheetForm(Groups_256(), false);
    QPointer<TSheetForm> alive(window);
    window->resize(800, 600);
    window->show();
    const QSize picture = window->Picture().Size();
    // Some 38 lines a group: far taller than any image one could hold.
    EXPECT_GT(picture.height(), 256 * 38 * 10);
    EXPECT_EQ(window->widget()->size(), picture);
    // A paint of the viewport draws the viewport's part only.
    const QImage shown = window->viewport()->grab().toImage();
    EXPECT_LE(shown.height(), 600);
    // Looks for any pixel darker than mid-gray (qGray below 128) and stops at the first one,
    // proving that the grab actually drew something.
    bool inked = false;
    for (int y = 0; y < shown.height() && !inked; ++y)
        for (int x = 0; x < shown.width() && !inked; ++x)
            inked = qGray(shown.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);

    // The keys scroll by lines, pages and to the ends, with Ctrl too.
    QScrollBar* v = window->verticalScrollBar();
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(v->value(), window->Line_Step());
    QTest::keyClick(window, Qt::Key_PageDown);
    EXPECT_EQ(v->value(), window->Line_Step() + v->pageStep());
    QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(v->value(), v->maximum());
    QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(v->value(), 0);
    // Alt+Down is not a scroll key, so the value stays at the top.
    QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(v->value(), 0);
    // Esc closes and discards it.
    QTest::keyClick(window, Qt::Key_Escape);
    // The deletion arrives as a deferred-delete event. Flushing it here lets the QPointer observe
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(DisplaySheet, TheDialogChecksTheTypedEventAndListsTheDrawnOnes) {
    TDisplaySheetForm dialog(dm);
    EXPECT_EQ(dialog.EventList()->count(), 3);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"0", "Value must either be blank or be at least 1"},
        {"4x", "Invalid value"},
        {"42", "There is no event with that ID"},
    };
    for (const Case& c : cases) {
        dialog.EventEdit()->clear();
        QTest::keyClicks(dialog.EventEdit(), QString::fromUtf8(c.typed));
        // Any text enables OK; the value is checked only when the dialog is accepted.
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        dialog.accept();
        // A refused accept leaves the result at Rejected.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        ASSERT_FALSE(messages.Errors().isEmpty());
        EXPECT_TRUE(messages.Errors().last().contains(QString::fromUtf8(c.message)))
            << messages.Errors().last().toStdString();
    }
    // Choosing from the list clears the typed ID; OK takes the chosen event.
    dialog.EventList()->setCurrentRow(2);
    EXPECT_TRUE(dialog.EventEdit()->text().isEmpty());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen().value(), 3);
}
