/*
 * Exercises draw-sheet printing on a built tournament in which events 1, 2 and 3 begin with every
 * stage marked modified. Some tests check which entries Add_Modified_Events_To_List and
 * Sheet_Print_List produce. Others run Print_Modified_Draw_Sheets and Print_Draw_Sheets to a PDF
 * file through a RecordingJobRunner and read the outcome, the page count, the log view and the
 * marks left behind. The rest check the words of the posting log line, the job caption and the
 * tree marks.
 */
#include "tournament/printing/DrawSheetPrinting.h"

#include "Common/Core/Printing/PendingPdfFile.h"
#include "testing/RecordingJobRunner.h"
#include "tournament/printing/tests/PdfPages.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/matches/tests/DrawnTournament.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace drawn_tournament;
using E = TVantrelEventTable;

namespace {

// One-stage sets, so that results can be compared with a single stage or the other.
const EventStages Groups_Stage{EventStage::PreliminaryStage};
const EventStages Final_Stage{EventStage::FinalStage};

// The tournament of DrawnTournament.h (events 1 and 2 brackets, event 3
// groups feeding a final group) with every event's sheet modified.
class SheetPrinting : public ::testing::Test, protected FreshTournament {
protected:
    // Open returns an empty string on success. After building, every event has both stages marked
    // modified, which the tests below start from.
    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Build(dm);
        Mark({Singles, Doubles, Groups}, EventStages::All());
    }
    // Replaces the modified stages of each listed event inside one committed transaction. An empty
    // set clears an event's marks.
    void Mark(std::initializer_list<int> events, EventStages stages) {
        Transaction transaction(dm.MainDatabase);
        for (int id : events) {
            Record event = Event_Record(dm, id);
            dm.Event.Set_Modified_And_Post(transaction, event, stages);
        }
        transaction.Commit();
    }
    EventStages Modified(int id) { return E::Modified(Event_Record(dm, id)); }
    QString Pdf() const { return folder.file(QStringLiteral("sheets.pdf")); }
    // Encodes each entry as "event:stages", where preliminary counts 1 and final counts 2. For
    // example, "3:2" is event 3's final stage alone and "1:3" is event 1 with both.
    static QStringList Entries(const Draw_Sheet_Stages_Sequence& list) {
        QStringList entries;
        for (int i = 0; i < list.Count(); ++i)
            entries << QStringLiteral("%1:%2")
                           .arg(list.ItemValue(i).EventID.value())
                           .arg(int(list.ItemValue(i).Stages.contains(EventStage::PreliminaryStage)) +
                                2 * int(list.ItemValue(i).Stages.contains(EventStage::FinalStage)));
        return entries;
    }
};

} // namespace

TEST_F(SheetPrinting, TheModifiedListSplitsAFinalGroupWhoseGroupsAreComplete) {
    EXPECT_EQ(Entries(Add_Modified_Events_To_List(dm)), (QStringList{"1:3", "2:3", "3:3"}));
    // Event 3's groups all played: its final group becomes a job of its own.
    {
        Transaction transaction(dm.MainDatabase);
        Record event = Event_Record(dm, Groups);
        DrawnEvent drawn(event);
        // Stores a three-game win for every pairing of slots 1 to 3 (1-2, 1-3, 2-3) in groups 2
        // and 3, then posts the drawn event in one transaction.
        for (int g = 2; g <= 3; ++g)
            for (int row = 1; row <= 2; ++row)
                for (int col = row + 1; col <= 3; ++col) {
                    const MatchCoordinate coord = MatchCoord(GroupNumber(g), Group_Slot_Number(row), Group_Slot_Number(col));
                    drawn.StoreResult(coord, Three_Game_Win(), Event_Sheet_Context(event, dm.Tables()));
                }
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
    }
    // The groups stage, and only that stage, now counts as completed.
    ASSERT_EQ(E::Completed(Event_Record(dm, Groups)), Groups_Stage);
    // Singles is left with its final stage alone and Doubles with nothing. Doubles therefore drops
    // out, Singles shows as "1:2", and event 3 comes back as two entries.
    Mark({Groups}, EventStages::All());
    Mark({Singles}, Final_Stage);
    Mark({Doubles}, {});
    EXPECT_EQ(Entries(Add_Modified_Events_To_List(dm)), (QStringList{"1:2", "3:1", "3:2"}));
}

// Event 3 is chosen twice, with the final stage and then both stages, and both All and Incomplete
// are set.
TEST_F(SheetPrinting, ChosenEventsComeFirstAndNothingIsRemoved) {
    SheetChoice choice;
    choice.Chosen = {{Event_ID_Number(3), Final_Stage}, {Event_ID_Number(3), EventStages::All()}};
    choice.All = true;
    choice.Incomplete = true;
    // Event 3's groups are not all played: nothing of it is complete yet.
    EXPECT_EQ(Entries(Sheet_Print_List(dm, choice)),
              (QStringList{"3:2", "3:3", "1:3", "2:3", "3:3", "1:3", "2:3", "3:3"}));
}

TEST_F(SheetPrinting, APostingPrintThatCompletesClearsTheMarksAndSaysHowManyItPrinted) {
    // The runner records each job caption and, built without a count, lets the job run to its end.
    RecordingJobRunner runner;
    const SheetPrintOutcome outcome =
        Print_Modified_Draw_Sheets(PrintDestination(QString(), Pdf()), dm, log, runner, QStringLiteral("www.example.org"));
    EXPECT_TRUE(outcome.Completed());
    // Three events printed; the four pages are two single bracket pages plus event 3's two.
    EXPECT_EQ(outcome.printed, 3);
    EXPECT_EQ(runner.captions, QStringList{QStringLiteral("Printing Draw Sheets")});
    // Events 1 and 2 a bracket page each, event 3 a portrait and a landscape page.
    EXPECT_EQ(outcome.pages, 4);
    EXPECT_EQ(Pdf_Pages(Pdf()), 4);
    // A posting print that completes clears every modified mark.
    EXPECT_FALSE(dm.Event.AnyModified());
    const QString lines = view.Lines().join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("Draw sheets written to"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Printed 3 modified draw sheets."))) << lines.toStdString();

    // Nothing modified: nothing printed, nothing logged.
    const int before = view.Line_Count();
    // Removing the PDF lets the check below prove that the idle run made no file.
    ASSERT_TRUE(QFile::remove(Pdf()));
    const SheetPrintOutcome idle =
        Print_Modified_Draw_Sheets(PrintDestination(QString(), Pdf()), dm, log, runner, QStringLiteral("www.example.org"));
    EXPECT_EQ(idle.entries, 0);
    EXPECT_EQ(view.Line_Count(), before);
    EXPECT_FALSE(QFile::exists(Pdf()));
}

TEST_F(SheetPrinting, AbortOrAFailingPrinterKeepsEveryMarkAndLeavesNoFile) {
    // Abort after the first of three events.
    RecordingJobRunner abortAfterOne(1);
    const SheetPrintOutcome aborted = Print_Modified_Draw_Sheets(PrintDestination(QString(), Pdf()), dm, log,
                                                                 abortAfterOne, QStringLiteral("www.example.org"));
    EXPECT_TRUE(aborted.aborted);
    // An aborted run reports nothing printed and leaves no PDF.
    EXPECT_EQ(aborted.printed, 0);
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_TRUE(view.Lines().join(u'\n').contains(QStringLiteral("Printing modified draw sheets aborted after 0 of 3.")))
        << view.Lines().join(u'\n').toStdString();

    // A file that cannot be made: the printer's message, no marks cleared.
    RecordingJobRunner runner;
    // The destination folder does not exist, so the printer fails before any event prints.
    const SheetPrintOutcome failed =
        Print_Modified_Draw_Sheets(PrintDestination(QString(), folder.file(QStringLiteral("no/such/sheets.pdf"))), dm,
                                   log, runner, QStringLiteral("www.example.org"));
    EXPECT_FALSE(failed.failure.isEmpty());
    EXPECT_TRUE(failed.failure.contains(QStringLiteral("There is no folder"))) << failed.failure.toStdString();
    EXPECT_TRUE(view.Lines().join(u'\n').contains(QStringLiteral("Printing modified draw sheets failed after 0 of 3.")));
    // Neither the aborted nor the failed run touched the marks: each event still has both stages
    // modified.
    for (int id : {Singles, Doubles, Groups})
        EXPECT_EQ(Modified(id), EventStages::All()) << id;

    // A printing run that is not the posting print never clears the marks.
    SheetRun run;
    Draw_Sheet_Stages_Sequence list;
    list.Add(Event_ID_Number(Groups), EventStages::All());
    const SheetPrintOutcome chosen = Print_Draw_Sheets(run, PrintDestination(QString(), Pdf()), dm, log, runner, list);
    EXPECT_TRUE(chosen.Completed());
    EXPECT_EQ(Pdf_Pages(Pdf()), 2);
    EXPECT_EQ(Modified(Groups), EventStages::All());
}

TEST(SheetPrintingWords, ThePostingLineTellsHowTheRunEnded) {
    SheetPrintOutcome outcome;
    // Sets both counts to 1, which gives the singular "sheet" in the line.
    outcome.entries = outcome.printed = 1;
    EXPECT_EQ(Posting_Log_Line(outcome), QStringLiteral("Printed 1 modified draw sheet"));
    outcome.entries = 3;
    outcome.printed = 1;
    outcome.aborted = true;
    EXPECT_EQ(Posting_Log_Line(outcome), QStringLiteral("Printing modified draw sheets aborted after 1 of 3"));
    // With aborted cleared and a failure message set, the line says "failed"; the failure's own
    // words are not part of it.
    outcome.aborted = false;
    outcome.failure = QStringLiteral("The printer \"Desk\" could not start page 2 of \"3RR\".");
    EXPECT_EQ(Posting_Log_Line(outcome), QStringLiteral("Printing modified draw sheets failed after 1 of 3"));
    // The caption is singular for one sheet and plural for more.
    EXPECT_EQ(Sheet_Printing_Caption(1), QStringLiteral("Printing Draw Sheet"));
    EXPECT_EQ(Sheet_Printing_Caption(2), QStringLiteral("Printing Draw Sheets"));
}

TEST(SheetPrintingWords, TheTreeMarksModifiedAndCompletedStages) {
    const EventStages both = EventStages::All(), none{};
    struct Case {
        EventStages node, modified, completed;
        const char* marks;
    };
    // Going by these cases, "m" appears when every stage of the node is among the modified stages,
    // and "c" when every stage is among the completed ones. For example, a both-stage node with
    // only groups modified gets no mark.
    const Case cases[] = {
        {both, both, none, "  [m]"},       {both, Groups_Stage, none, ""},
        {Groups_Stage, Groups_Stage, Groups_Stage, "  [m,c]"},
        {Final_Stage, both, Groups_Stage, "  [m]"}, {Groups_Stage, none, both, "  [c]"},
        {Final_Stage, none, Groups_Stage, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sheet_Marks(c.node, c.modified, c.completed), QString::fromUtf8(c.marks)) << c.marks;
}

TEST_F(SheetPrinting, TheTreeHasEveryDrawnEventAndTheStagesOfATwoStageOne) {
    // One top node per drawn event. Events 1 and 2 have no children; event 3, having two stages,
    // gets a groups child first and a final child second.
    const std::vector<SheetTreeNode> tree = Sheet_Tree(dm);
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].Text, QStringLiteral("1  Open Singles  [m]"));
    EXPECT_TRUE(tree[0].Children.empty());
    ASSERT_EQ(tree[2].Children.size(), 2u);
    EXPECT_EQ(tree[2].Children[0].Stages, Groups_Stage);
    EXPECT_TRUE(tree[2].Children[1].Text.endsWith(QStringLiteral("  [m]")));
}
