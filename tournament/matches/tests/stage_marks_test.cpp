#include "Common/Core/DateTimeWords.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/sheets/tests/SheetFixtures.h"

#include <functional>
#include <gtest/gtest.h>

using namespace drawn_tournament;

namespace {

// Which stages of a drawn event each change marks for printing and
// publishing. The posting print, the sheet printouts and the published pages
// all go by these marks: a change that marks too little leaves a stale sheet
// on the wall, one that marks too much reprints pages for nothing.
//
// The tournament of DrawnTournament.h: event 3 is three groups of three
// feeding a final group (group 1 played out, groups 2 and 3 not begun),
// event 1 a one-stage bracket.
class StageMarks : public ::testing::Test, protected FreshTournament {
protected:
    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Build(dm);
    }

    SheetContext Context(int event) { return Event_Sheet_Context(Event_Record(dm, event), dm.Tables()); }

    // The stages the change marks on an event whose marks were cleared;
    // `before` is stored first, unmarked. Nothing is committed.
    EventStages Marked(int event, const std::function<void(DrawnEvent&)>& change,
                       const std::function<void(DrawnEvent&)>& before = {}) {
        Transaction transaction(dm.MainDatabase);
        if (before) {
            DrawnEvent drawn(Event_Record(dm, event));
            before(drawn);
            drawn.Post(transaction, dm.Event);
        }
        dm.Event.Clear_Modified_Flags(transaction);
        DrawnEvent drawn(Event_Record(dm, event));
        EXPECT_EQ(TVantrelEventTable::Modified(drawn.Event()), EventStages());
        change(drawn);
        return TVantrelEventTable::Modified(drawn.Event());
    }

    void Win(DrawnEvent& drawn, const MatchCoordinate& coord) {
        drawn.StoreResult(coord, Three_Game_Win(), Context(TVantrelEventTable::ID(drawn.Event())));
    }
    void Card(DrawnEvent& drawn, const MatchCoordinate& coord, Match_Card_Type card, bool managed) {
        drawn.Update_Status_For_Card(coord, card, {}, Stored_Day_Time(QDateTime(QDate(2026, 3, 14), QTime(10, 5))),
                                     managed, Context(TVantrelEventTable::ID(drawn.Event())));
    }
};

const EventStages First{EventStage::PreliminaryStage};
const EventStages Second{EventStage::FinalStage};
const EventStages Both = EventStages::All();

TEST_F(StageMarks, EachChangeMarksTheStagesItAlters) {
    // A result in a group still being played changes that stage only; the
    // one that finishes the group sends its finishers on, so both.
    EXPECT_EQ(Marked(Groups, [&](DrawnEvent& d) { Win(d, Group_Match(2, 1, 2)); }), First);
    EXPECT_EQ(Marked(Groups, [&](DrawnEvent& d) { Win(d, Group_Match(2, 2, 3)); },
                     [&](DrawnEvent& d) {
                         Win(d, Group_Match(2, 1, 2));
                         Win(d, Group_Match(2, 1, 3));
                     }),
              Both);
    // A result of the final group, whose players came from group 1.
    EXPECT_EQ(Marked(Groups, [&](DrawnEvent& d) { Win(d, Group_Match(0, 1, 2)); },
                     [&](DrawnEvent& d) {
                         for (int g = 2; g <= 3; ++g)
                             for (const auto& [row, col] : {std::pair{1, 2}, {1, 3}, {2, 3}})
                                 Win(d, Group_Match(g, row, col));
                     }),
              Second);
    // In a one-stage event every change marks its one sheet: both stages.
    EXPECT_EQ(Marked(Singles, [&](DrawnEvent& d) { Win(d, MatchCoord(RoundNumber(8), MatchNumber(2))); }), Both);

    // A match card shows on the sheet only with managed calling ("playing");
    // a default card always does.
    EXPECT_EQ(Marked(Groups, [&](DrawnEvent& d) { Card(d, Group_Match(2, 1, 2), Match_Card_Type::MatchCard, true); }),
              First);
    EXPECT_EQ(Marked(Groups, [&](DrawnEvent& d) { Card(d, Group_Match(2, 1, 2), Match_Card_Type::MatchCard, false); }),
              EventStages());
    EXPECT_EQ(
        Marked(Groups, [&](DrawnEvent& d) { Card(d, Group_Match(2, 1, 2), Match_Card_Type::DefaultCard, false); }),
        First);

    // Undoing a result may take back what it advanced: both stages.
    EXPECT_EQ(Marked(Groups, [&](DrawnEvent& d) { d.ZeroBranch(Group_Match(1, 2, 3), Context(Groups)); }), Both);

    // Withdrawals, late entries and swaps move squads: both stages.
    const SquadNumber player4 = dm.Entry.Squads_In_Event(Event_ID_Number(Groups))[3];
    EXPECT_EQ(Marked(Groups, [&](DrawnEvent& d) { d.ScratchSquad(player4, Context(Groups)); }), Both);
    EXPECT_EQ(Marked(Groups, [&](DrawnEvent& d) { d.SwapSlots(Group_Slot(2, 1), Group_Slot(3, 1), Context(Groups)); }),
              Both);
    SquadNumber late;
    {
        Transaction t(dm.MainDatabase);
        Record player = dm.Player.NewRecord();
        player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(10));
        player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Late, Comer"));
        dm.Player.Post(t, player);
        late = Make_Sure_Squad_Exists_For_Player(t, Player_Tournament_ID_Number(10), dm.Tables());
        dm.Entry.Add(t, late, Event_ID_Number(Groups));
        t.Commit();
    }
    EXPECT_EQ(
        Marked(Groups, [&](DrawnEvent& d) { d.InsertSquad(late, Group_Slot(2, 4), SlotCoordinate(), Context(Groups)); }),
        Both);
}

} // namespace
