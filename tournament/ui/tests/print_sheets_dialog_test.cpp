/*
 * Tests the sheet-printing dialog on the drawn-folder fixture by typing into its event fields and
 * ticking its tree, then reading back the choice it would print. The fixture adds a
 * RecordingJobRunner, whose captions list shows whether any print job was started.
 */
#include "tournament/ui/PrintSheetsDialog.h"

#include "DrawnFolderTest.h"
#include "testing/RecordingJobRunner.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Each test gets its own runner, so a caption found in its list came from that test's dialog.
class PrintSheetsDialog : public DrawnFolderTest {
protected:
    RecordingJobRunner runner;
};

} // namespace

TEST_F(PrintSheetsDialog, ChoosesTypedAndTickedEventsInOrderWithoutRemovingTwins) {
    TPrintSheetsForm dialog(dm, settings, log, runner);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.IncompleteBox()->isEnabled());
    ASSERT_EQ(dialog.Tree()->topLevelItemCount(), 3);
    QTreeWidgetItem* groups = dialog.Tree()->topLevelItem(2);
    ASSERT_EQ(groups->childCount(), 2);

    // Before this, OK is disabled, and the tree has three top-level items, the third a group with
    // two children; typing an event ID into the first field is enough to enable OK.
    QTest::keyClicks(dialog.EventEdit(0), QStringLiteral("1"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.Tree()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    groups->child(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(groups->checkState(0), Qt::PartiallyChecked);
    // The typed event comes first, then the ticked items in tree order, so event 1 appears twice
    // because a typed twin is kept. The ticked child of the group carries only its own stage,
    // FinalStage.
    const std::optional<SheetChoice> choice = dialog.Choice();
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->Chosen.size(), 3u);
    EXPECT_EQ(choice->Chosen[0].EventID.value(), 1);
    EXPECT_EQ(choice->Chosen[1].EventID.value(), 1);
    EXPECT_EQ(choice->Chosen[2].EventID.value(), 3);
    EXPECT_EQ(choice->Chosen[2].Stages, EventStages{EventStage::FinalStage});
}

TEST_F(PrintSheetsDialog, AWrongEventIDIsShownAndPrintsNothing) {
    TPrintSheetsForm dialog(dm, settings, log, runner);
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {{"0", "Value must either be blank or be at least 1"},
                          {"42", "There is no event with that ID"},
                          {"x", "Invalid value"}};
    // Each case overwrites the same field, and errors accumulate, so the check reads the last
    // error. A refused value makes Choice return no value.
    for (const Case& c : cases) {
        dialog.EventEdit(1)->setText(QString::fromUtf8(c.typed));
        EXPECT_FALSE(dialog.Choice().has_value()) << c.typed;
        ASSERT_FALSE(messages.Errors().isEmpty());
        EXPECT_TRUE(messages.Errors().last().contains(QString::fromUtf8(c.message))) << c.typed;
    }
    // Accepting with the last refused value ("x") still in the field leaves the runner's captions
    // empty.
    dialog.accept();
    EXPECT_TRUE(runner.captions.isEmpty());
}
