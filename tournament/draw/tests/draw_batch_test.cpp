/*
 * Tests the batch draw against a small stored tournament. Batch_Tournament::Build writes the start
 * day, 24 players and five events with their entries in one transaction, and each test then builds
 * a DrawProcessor from a draw status (plus a moment for automatic draws) that picks the events to
 * draw. Execute is driven through a Counting_Progress, and the tests check each event's draw
 * status, stored sheet, the processor's log lines and the progress counts. The random seed is set
 * before the processor is built, because the first log line reports that state.
 */
#include "Common/Core/UniformLaw.h"
#include "testing/CountingProgress.h"
#include "tournament/data/EventSheets.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/draw/DrawEvents.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using E = TVantrelEventTable;
using P = TVantrelPlayerTable;

// Counts the steps of a job; asks it to stop after abortAfter steps (never
// when 0).
const QDate Day1(2026, 3, 14);

// 24 players rated 2350 down to 1250 in steps of 50, the last five unrated,
// in clubs A, B, C and none by turns; five events starting on day 1 at 10:00:
//   1 elimination, players 1 .. 12;     2 groups to elimination, players 1 .. 10;
//   3 one group, players 13 .. 17;      4 groups to a final group, players 5 .. 16;
//   5 elimination, players 18 .. 24, not to be drawn.
struct Batch_Tournament : FreshTournament {
    // Build must run before any test body: Open has to return an empty error text, and a failed
    // ASSERT_EQ returns from this void method before anything is written.
    void Build() {
        ASSERT_EQ(Open(), QString());
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetStartDate(Day1);
        dm.Tournament.Post(transaction);
        const QString clubs[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString()};
        for (int id = 1; id <= 24; ++id) {
            Record player = dm.Player.NewRecord();
            player.Set(P::Fields().ID, Sparse_Player_ID_Number(id));
            player.Set(P::Fields().Name, QStringLiteral("Player, %1").arg(id));
            // Worked values: player 1 gets 2350 and player 19 gets 1450, while players 20 to 24
            // all get rating 0.
            player.Set(P::Fields().Rating, ExtRatingNumber(id >= 20 ? 0 : 2400 - 50 * id));
            // Cycles through the four texts by id modulo 4: player 1 is in B, 2 in C, 3 in no club
            // (empty text) and 4 in A.
            player.Set(P::Fields().DrawClub, clubs[id % 4]);
            dm.Player.Post(transaction, player);
        }
        Add_Event(transaction, 1, EventFormat::PureSE, 1, 12);
        Add_Event(transaction, 2, EventFormat::RR_To_SE, 1, 10);
        Add_Event(transaction, 3, EventFormat::PureRR, 13, 17);
        Add_Event(transaction, 4, EventFormat::RR_To_RR, 5, 16, 3);
        // Group size 4 is passed explicitly only so that the draw status can follow it; event 5 is
        // the one a DoDraw batch must leave alone.
        Add_Event(transaction, 5, EventFormat::PureSE, 18, 24, 4, DrawStatus::Do_Not_Draw);
        transaction.Commit();
    }

    // Posts the event first, then for each player in the inclusive range makes sure a squad
    // exists, enters it and adds it to the event, looking the event record up again for every
    // squad.
    void Add_Event(Transaction& transaction, int id, EventFormat format, int firstPlayer, int lastPlayer,
                   int groupSize = 4, DrawStatus draw = DrawStatus::DoDraw) {
        Record event = dm.Event.NewRecord();
        E::InitializeRecord(event, Base_Event_Element{});
        E::SetID(event, Event_ID_Number(id));
        E::SetAutoname(event, false);
        E::SetEName(event, QStringLiteral("Event %1").arg(id));
        E::SetFormat(event, format);
        E::SetAdvance(event, AdvanceNumber(2));
        E::SetDesired_Group_Size(event, Nominal_Group_Size(groupSize));
        E::SetStartDay(event, DayNumber(1));
        E::SetStartTime(event, QTime(10, 0));
        E::SetDraw(event, draw);
        dm.Event.Post(transaction, event);
        for (int player = firstPlayer; player <= lastPlayer; ++player) {
            const SquadNumber squad =
                Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(player), dm.Tables());
            dm.Entry.Add(transaction, squad, Event_ID_Number(id));
            Record record = dm.Event.Find(Event_ID_Number(id));
            dm.Event.InsertSquad(transaction, record, squad);
        }
    }

    Record Event(int id) { return dm.Event.Find(Event_ID_Number(id)); }
    QByteArray Sheet_Of(int id) { return Event(id).Get(E::Fields().Sheet); }
};

class DrawBatch : public ::testing::Test, protected Batch_Tournament {
protected:
    void SetUp() override { Build(); }
};

TEST_F(DrawBatch, DrawsEveryMarkedEventPlacingEachEntryOnceAndLogs) {
    // Fixing the seed makes the draw repeatable and gives the number echoed in the first log line.
    UniformLaw::SetSeed(123456789);
    DrawProcessor draw(DrawStatus::DoDraw, dm);
    // Four events are picked: events 1 to 4 are marked DoDraw, event 5 is Do_Not_Draw.
    ASSERT_EQ(draw.EventCount(), 4);
    Counting_Progress progress;
    draw.Execute(progress);
    ASSERT_TRUE(draw.Stored());
    EXPECT_EQ(progress.total, 40);
    // Progress advances four steps per attempt, which matches the four events drawn in each
    // attempt.
    EXPECT_EQ(progress.steps, 4 * draw.Attempts());
    EXPECT_TRUE(progress.finished);

    const QStringList& lines = draw.LogLines();
    // One header line plus one line per drawn event; event 1 has players 1 to 12 (12 entries) and
    // event 3 has players 13 to 17 (5 entries).
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Drawing events 1, 2, 3, 4 from random state 123456789."));
    EXPECT_EQ(lines[1], QStringLiteral("Event 1 (Event 1) drawn: 12 entries."));
    EXPECT_EQ(lines[3], QStringLiteral("Event 3 (Event 3) drawn: 5 entries."));

    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        const Record event = Event(id);
        ASSERT_EQ(E::Draw(event), DrawStatus::Drawn);
        EXPECT_EQ(E::Modified(event), EventStages::All());
        const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(event);
        std::set<int> placed;
        for (const SquadNumber squad : dm.Entry.Squads_In_Event(Event_ID_Number(id))) {
            EXPECT_TRUE(sheet->Coord_Of_Squad(squad).Valid());
            placed.insert(int(squad));
        }
        // The set removes repeats, so this checks that the stored entry count matches the distinct
        // squads entered, each of which has a valid place on the sheet.
        EXPECT_EQ(int(placed.size()), int(E::Entries(event)));
    }
    EXPECT_EQ(E::Draw(Event(5)), DrawStatus::Do_Not_Draw);
    // After a stored draw no event is left marked DoDraw.
    EXPECT_TRUE(dm.Event.Set_Draw_Range(DrawStatus::DoDraw).empty());
}

TEST_F(DrawBatch, TheSameRandomStateGivesTheSameSheets) {
    UniformLaw::SetSeed(987654321);
    DrawProcessor first(DrawStatus::DoDraw, dm);
    Counting_Progress progress;
    first.Execute(progress);

    // A second, independent tournament is built by hand, since gtest's SetUp only prepares the
    // fixture's own one.
    Batch_Tournament again;
    again.Build();
    UniformLaw::SetSeed(987654321);
    DrawProcessor second(DrawStatus::DoDraw, again.dm);
    Counting_Progress progress2;
    second.Execute(progress2);
    EXPECT_EQ(first.Attempts(), second.Attempts());
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(Sheet_Of(id), again.Sheet_Of(id)) << "event " << id;
}

TEST_F(DrawBatch, AbortStoresNothing) {
    // Taken before the draw so that the abort can be shown to leave the stored sheet byte for byte
    // the same.
    const QByteArray before = Sheet_Of(1);
    UniformLaw::SetSeed(5);
    DrawProcessor draw(DrawStatus::DoDraw, dm);
    // Asks the job to stop after two steps, which is before any full attempt over the four events
    // has ended.
    Counting_Progress progress(2);
    draw.Execute(progress);
    EXPECT_TRUE(draw.Aborted());
    EXPECT_FALSE(draw.Stored());
    EXPECT_EQ(progress.steps, 2);
    EXPECT_EQ(draw.LogLines().last(), QStringLiteral("Draw aborted: no event was drawn."));
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(E::Draw(Event(id)), DrawStatus::DoDraw);
    EXPECT_EQ(Sheet_Of(1), before);
}

TEST_F(DrawBatch, OnlyEventsDueAreDrawnAutomatically) {
    {
        Transaction transaction(dm.MainDatabase);
        for (int id = 1; id <= 4; ++id) {
            Record event = Event(id);
            // Only event 3 stays drawable, as Autodraw, and its start moves to 14:00; every other
            // event is set to Do_Not_Draw.
            E::SetDraw(event, id == 3 ? DrawStatus::Autodraw : DrawStatus::Do_Not_Draw);
            if (id == 3)
                E::SetStartTime(event, QTime(14, 0));
            dm.Event.Post(transaction, event);
        }
        transaction.Commit();
    }
    EXPECT_EQ(DrawProcessor(DrawStatus::DoDraw, dm).EventCount(), 0);
    // One minute before event 3 starts, an automatic draw finds nothing due.
    EXPECT_EQ(DrawProcessor(DrawStatus::Autodraw, dm, QDateTime(Day1, QTime(13, 59))).EventCount(), 0);

    DrawProcessor nothing(DrawStatus::DoDraw, dm);
    Counting_Progress idle;
    nothing.Execute(idle);
    EXPECT_TRUE(nothing.LogLines().isEmpty());
    // With no event to draw, Execute logs nothing and the progress total stays 0.
    EXPECT_EQ(idle.total, 0);

    // At exactly the start time the event counts as due.
    DrawProcessor due(DrawStatus::Autodraw, dm, QDateTime(Day1, QTime(14, 0)));
    ASSERT_EQ(due.EventCount(), 1);
    Counting_Progress progress;
    due.Execute(progress);
    EXPECT_EQ(E::Draw(Event(3)), DrawStatus::Drawn);
    // One event is named as one.
    ASSERT_FALSE(due.LogLines().isEmpty());
    // No seed is set in this test, so only the fixed start of the line is compared.
    EXPECT_TRUE(due.LogLines().first().startsWith(QStringLiteral("Drawing event 3 from random state ")))
        << due.LogLines().first().toStdString();
}

} // namespace
