/*
 * Checks the doubles entry rules: how a pair member's typed ID is read, why a member is refused,
 * and how saving an event's pair list adds, places, scratches and logs pairs. The fixture adds an
 * undrawn doubles event 4 with a rating limit to the drawn tournament. Save runs
 * Save_Doubles_Pairs in its own committed transaction, keeping the stored draw status unless
 * another is passed. Pairs reads the entered pairs back.
 */
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/registration/DoublesEntry.h"
#include "tournament/registration/PlayerEditing.h"

#include <gtest/gtest.h>

using namespace drawn_tournament;
using E = TVantrelEventTable;

namespace {

// The drawn tournament of DrawnTournament.h (players 5 .. 9 rated 1400 down
// to 1000) with event 4, doubles for players rated under 1350, not drawn.
class DoublesEntry : public ::testing::Test, protected FreshTournament {
protected:
    static constexpr int Limited = 4;

    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Build(dm);
        Transaction transaction(dm.MainDatabase);
        Add_Event(dm, transaction, Limited, EventFormat::PureSE, true, QStringLiteral("Limited Doubles"));
        Record limited = Event_Record(dm, Limited);
        // A limit of 1350 puts player 5 (1400) over it and player 6 under it, which the member
        // cases below rely on.
        E::SetRatingLimit(limited, true, ExtRatingNumber(1350));
        dm.Event.Post(transaction, limited);
        transaction.Commit();
    }

    // Saves the event's pairs as the dialog and the tool save them.
    DoublesSaveOutcome Save(int event, const std::vector<PlayerPair>& pairs, std::optional<DrawStatus> status = {}) {
        Transaction transaction(dm.MainDatabase);
        const DoublesSaveOutcome outcome = Save_Doubles_Pairs(transaction, dm.Tables(), Event_ID_Number(event), pairs,
                                                              status.value_or(E::Draw(Event_Record(dm, event))));
        transaction.Commit();
        return outcome;
    }

    std::vector<PlayerPair> Pairs(int event) { return Entered_Pairs(Event_ID_Number(event), dm.Tables()); }
};

TEST_F(DoublesEntry, EachMemberIsCheckedAsTypedThenAgainstTheEventAndThePartner) {
    struct TextCase {
        const char* text;
        int id;
        const char* error;
    } texts[] = {
        {"", 0, ""}, {" 7 ", 7, ""}, {"x", 0, "Value must be an integer"},
        {"0", 0, "Value must be at least 1"}, {"1000", 0, "Value must be at most 999"},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.text);
        // Starting at -1 shows that blank and refused text both write 0 into the ID, while valid
        // text writes its number.
        int id = -1;
        EXPECT_EQ(Pair_Member_Text(QString::fromUtf8(c.text), id), QString::fromUtf8(c.error));
        EXPECT_EQ(id, c.id);
    }

    struct Case {
        int event, player;
        std::optional<int> partner;
        const char* error;
    } cases[] = {
        {Doubles, 3, 8, "Player is already in event"},
        {Doubles, 10, 8, "There is no player with that ID"},
        {Limited, 5, std::nullopt, "Player or team is not eligible for this event"},
        // Player 6 fits the limit, the partner does not.
        {Limited, 6, 5, "Player or team is not eligible for this event"},
        {Limited, 6, std::nullopt, ""},
        {Limited, 6, 7, ""},
    };
    // Each member is judged against the players entered in the event now: player 3 is already
    // paired in event 2, and player 10 has no record in the built tournament.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << ", player " << c.player);
        EXPECT_EQ(Pair_Member_Refusal(c.player, c.partner, Event_Record(dm, c.event), Players_Of(Pairs(c.event)),
                                      dm.Tables()),
                  QString::fromUtf8(c.error));
    }
}

TEST_F(DoublesEntry, APairAddedToADrawnEventIsPlacedAndNamedInTheLog) {
    // The entered pair in the other order stays as it is.
    const DoublesSaveOutcome outcome = Save(Doubles, {{2, 1}, {3, 4}, {5, 6}});
    // Only the new pair 5 & 6 is logged as an addition. Pair {2, 1} matches the entered {1, 2}, so
    // it gives neither an addition nor a scratch.
    ASSERT_FALSE(outcome.lines.isEmpty());
    EXPECT_EQ(outcome.lines.first(), QStringLiteral("Player, 5, (5) & Player, 6, (6). Add: 2"));
    EXPECT_EQ(outcome.lines.filter(QStringLiteral("Scratch")), QStringList());
    EXPECT_FALSE(outcome.statusChanged);
    // Placing a pair in a drawn event means it gets a squad, and that squad gets a valid
    // coordinate on the stored sheet.
    const std::optional<SquadNumber> squad =
        Determine_If_In_Event(Player_Tournament_ID_Number(6), Event_ID_Number(Doubles), dm.Tables());
    ASSERT_TRUE(squad.has_value());
    EXPECT_TRUE(Read_Event_Sheet(Event_Record(dm, Doubles))->Coord_Of_Squad(*squad).Valid());
    EXPECT_EQ(int(E::Entries(Event_Record(dm, Doubles))), 3);

    // Leaving out {1, 2} scratches it. The log names the pair as stored, players 1 and 2, followed
    // by the count of entries left.
    const DoublesSaveOutcome scratched = Save(Doubles, {{3, 4}, {5, 6}});
    EXPECT_EQ(scratched.lines.value(0), QStringLiteral("Lee, Ann, (1) & Kim, Bo, (2). Scratch: 2"));
    EXPECT_EQ(Pairs(Doubles), (std::vector<PlayerPair>{{3, 4}, {5, 6}}));
}

TEST_F(DoublesEntry, APairThatHasPlayedIsNotScratchedAndNothingChanges) {
    DrawnEvent drawn(Event_Record(dm, Doubles));
    // A result at round 9, match 1 makes the entered pair 1 & 2 a team that has played, so a save
    // that leaves it out must be refused.
    drawn.StoreResult(MatchCoord(RoundNumber(9), MatchNumber(1)), Three_Game_Win(),
                      Event_Sheet_Context(drawn.Event(), dm.Tables()));
    {
        Transaction transaction(dm.MainDatabase);
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
    }
    // Save throws before its commit. Afterwards neither the scratch of 1 & 2 nor the addition of 5
    // & 6 is stored.
    try {
        Save(Doubles, {{3, 4}, {5, 6}});
        ADD_FAILURE() << "the played pair was scratched";
    } catch (const Registration_Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Team has played in event 2 and cannot be scratched"));
    }
    EXPECT_EQ(Pairs(Doubles), (std::vector<PlayerPair>{{1, 2}, {3, 4}}));
    EXPECT_FALSE(Determine_If_In_Event(Player_Tournament_ID_Number(5), Event_ID_Number(Doubles), dm.Tables()));
}

TEST_F(DoublesEntry, AnUndrawnEventsPairsAndANewStatusAreToldInOneLineEach) {
    // Event 4 is not drawn, so its additions and scratches are told as counts in one line instead
    // of one line per pair.
    DoublesSaveOutcome outcome = Save(Limited, {{6, 7}, {8, 9}});
    EXPECT_EQ(outcome.lines, QStringList{QStringLiteral("Event 4 pairs: 2 added, 0 scratched")});
    // Pair {9, 8} is the entered {8, 9} in the other order and is kept, so only {6, 7} is
    // scratched. The new status gets a line of its own.
    outcome = Save(Limited, {{9, 8}}, DrawStatus::Do_Not_Draw);
    EXPECT_TRUE(outcome.statusChanged);
    EXPECT_EQ(outcome.lines, (QStringList{QStringLiteral("Event 4 pairs: 0 added, 1 scratched"),
                                          QStringLiteral("Event 4 draw status set to No")}));
    EXPECT_EQ(E::Draw(Event_Record(dm, Limited)), DrawStatus::Do_Not_Draw);
    EXPECT_EQ(int(E::Entries(Event_Record(dm, Limited))), 1);
}

} // namespace
