/*
 * Tests the slot swap of a drawn event: typed numbers become a slot coordinate, which is checked
 * for whether the slot may move and who sits there, and then swapped inside a transaction. The
 * fixture builds the shared tournament of DrawnTournament.h plus two more events. Its helpers
 * reread the event record and sheet on every call, so each check after a swap sees what was
 * stored. Swap resolves both coordinates first, then runs Swap_Slots and commits only an accepted
 * outcome, which lets the tests show that a refusal changes nothing. The cases cover knockout
 * rounds, first-stage groups, the final group and its links, and new groups.
 */
#include "testing/TempFolder.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/draw/SwapSlots.h"
#include "tournament/matches/Matches.h"
#include "tournament/matches/tests/DrawnTournament.h"

#include <gtest/gtest.h>

using namespace drawn_tournament;
using Events = TVantrelEventTable;

namespace {

// Event IDs beside Singles, Doubles and Groups, which the expected texts show as E1, E2 and E3;
// OneGroup appears as E5.
constexpr int Undrawn = 4, OneGroup = 5;
// Refusal text shared by the Display and Swap cases where one slot is in the final group (group 0)
// and the other is in a first-stage group.
const QString Both_Stages_Message =
    QStringLiteral("Both slots must be in first-stage round-robin groups or neither must be");

// The tournament of DrawnTournament.h, with event 4 entered but not drawn
// and event 5 a single group of players 1, 2 and 3. Nothing is marked for
// printing, so that a change shows.
class SwapSlots : public ::testing::Test {
protected:
    // Declared in this order because each member's initializer uses the one above it: the settings
    // file lies in the folder, and the data module reads the settings.
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};

    void SetUp() override {
        // An empty string means the folder opened; Build then fills it with the shared tournament.
        ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
        Build(dm);
        Transaction transaction(dm.MainDatabase);
        Add_Event(dm, transaction, Undrawn, EventFormat::PureSE, false, QStringLiteral("Later"));
        // An entry is made but no sheet is attached, which is what makes event 4 report "Event is
        // not drawn".
        Enter(dm, transaction, Undrawn, 5);
        Add_Event(dm, transaction, OneGroup, EventFormat::PureRR, false, QStringLiteral("One Group"));
        auto sheet = SheetClass(EventFormat::PureRR).Create();
        SheetSetUp setUp;
        setUp.Entries = 3;
        sheet->SetUp(setUp);
        // Three entries make one group of three; slot id of group 1 receives the squad that Enter
        // returns for player id, so rows 1 to 3 hold players 1 to 3.
        for (int id = 1; id <= 3; ++id)
            sheet->SetSquad(SlotCoord(GroupNumber(1), Group_Slot_Number(id)),
                            ExtSquadNumber(int(Enter(dm, transaction, OneGroup, id))));
        Attach(dm, transaction, OneGroup, std::move(sheet));
        // Clearing after Attach keeps the setup's own changes out of the Modified checks, so an
        // untouched event reads as EventStages().
        dm.Event.Clear_Modified_Flags(transaction);
        transaction.Commit();
    }

    // "8,1,2": group or round, row or match, slot.
    static SlotFieldTexts Typed(const QString& numbers) {
        // QStringList::value gives an empty string for a missing part, so "8,1" leaves the slot
        // field empty instead of failing.
        const QStringList parts = numbers.split(QLatin1Char(','));
        return {parts.value(0), parts.value(1), parts.value(2)};
    }

    // Rereads the record and sheet on each call, so a coordinate typed after a swap is resolved
    // against the sheet as stored.
    SlotCoordinate Coord(int event, const QString& typed) {
        const Record record = Event_Record(dm, event);
        return Swap_Slot_Coordinate(record, *Read_Event_Sheet(record), Typed(typed));
    }

    // What Display says of the slot, with the other slot shown or not.
    QString Display(int event, const QString& typed, const QString& other = {}) {
        const Record record = Event_Record(dm, event);
        const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(record);
        // With no other slot typed, a default SlotCoordinate is passed and the slot is checked
        // alone; the rule against mixing the final group with first-stage groups needs both slots.
        const SlotCoordinate otherCoord = other.isEmpty() ? SlotCoordinate() : Coord(event, other);
        return Check_Swap_Slot(record, *sheet, Coord(event, typed), otherCoord);
    }

    // Swaps as the commands do: committed only when done.
    SwapOutcome Swap(int event, const QString& first, const QString& second) {
        // Both coordinates are resolved before the transaction opens, from the sheet as stored.
        const SlotCoordinate coord1 = Coord(event, first), coord2 = Coord(event, second);
        Transaction transaction(dm.MainDatabase);
        SwapOutcome outcome = Swap_Slots(transaction, dm.Tables(), Event_ID_Number(event), coord1, coord2);
        // A refusal leaves the transaction uncommitted, and the refusal test relies on that to
        // find the sheet data unchanged.
        if (outcome.Ok())
            transaction.Commit();
        return outcome;
    }

    SlotSquad Squad(int event, const QString& typed) {
        // Reads who sits in the slot through the event's match reader.
        const Event_Match_Reader reader(Event_Record(dm, event), dm.Tables());
        return Swap_Slot_Squad(reader, Coord(event, typed));
    }
    QString Name(int event, const QString& typed) { return Squad(event, typed).TeamName(); }
};

TEST_F(SwapSlots, TheTypedNumbersNameASlotOnTheSheetOrNone) {
    struct Case {
        int event;
        const char* typed;
        const char* slot;  // "" for none
    };
    // For Singles, rounds 7 and 8 resolve and rounds 6 and 9 do not; a match past the round's
    // last, match 0, a slot other than 1 or 2, and an empty or non-numeric match field name no
    // slot. Group events take slot field 0. In Groups, row 12 of group 2 lands on its free row 4,
    // row 13 is refused, and a slot field of 1 is refused. OneGroup has only group 1.
    const Case cases[] = {
        {Singles, "8,1,1", "E1 R8 M1 S1"},
        // The round before the first one is a slot the bracket gets by doubling.
        {Singles, "7,4,2", "E1 R7 M4 S2"},
        {Doubles, "8,2,1", "E2 R8 M2 S1"},
        {Singles, "6,1,1", ""},
        {Singles, "9,1,1", ""},
        {Singles, "8,3,1", ""},
        {Singles, "8,0,1", ""},
        {Singles, "8,1,3", ""},
        {Singles, "8,,1", ""},
        {Singles, "8,x,1", ""},
        {Singles, "1,1,0", ""},
        {Groups, "2,2,0", "E3 G2 R2"},
        // A row past the group's end is its next free place.
        {Groups, "2,12,0", "E3 G2 R4"},
        {Groups, "0,9,0", "E3 G0 R7"},
        // Any group after the last is the next new group.
        {Groups, "5,9,0", "E3 G4 R1"},
        {Groups, "256,1,0", "E3 G4 R1"},
        {Groups, "2,13,0", ""},
        {Groups, "8,1,1", ""},
        {OneGroup, "1,7,0", "E5 G1 R4"},
        {OneGroup, "2,1,0", ""},
        {OneGroup, "0,1,0", ""},
    };
    for (const Case& c : cases) {
        const SlotCoordinate coord = Coord(c.event, QString::fromLatin1(c.typed));
        // An invalid coordinate is compared as an empty string, which matches the "" of the case
        // table.
        EXPECT_EQ(coord.Valid() ? coord.AsString(Event_ID_Number(c.event)) : QString(), QString::fromLatin1(c.slot))
            << "event " << c.event << ": " << c.typed;
    }
}

TEST_F(SwapSlots, DisplayRefusesWithTheMessageOfTheFirstFault) {
    struct EventCase {
        const char* typed;
        const char* message;
    };
    // Each bad event text gets its own message: 9 does not exist, 4 has no sheet, 100 is above the
    // limit and an empty text is no number; event 1 passes with "".
    for (const EventCase& c : {EventCase{"9", "There is no event with that ID"}, EventCase{"4", "Event is not drawn"},
                               EventCase{"100", "Value must be at most 99"}, EventCase{"", "Invalid value"},
                               EventCase{"1", ""}})
        EXPECT_EQ(Swap_Event_Message(QString::fromLatin1(c.typed), dm.Event), QString::fromLatin1(c.message))
            << "event " << c.typed;

    {
        // Group 2 has its first match called.
        Transaction transaction(dm.MainDatabase);
        // Marks the match of group 2 between slots 1 and 2 as called on a match card; from then on
        // both of those slots are refused.
        const Record event = Event_Record(dm, Groups);
        DrawnEvent drawn(event);
        drawn.Update_Status_For_Card(MatchCoord(GroupNumber(2), Group_Slot_Number(1), Group_Slot_Number(2)),
                                     Match_Card_Type::MatchCard, {}, 0.5, true, Event_Sheet_Context(event, dm.Tables()));
        // Post writes the changed status to the event table inside the transaction.
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
    }
    struct SlotCase {
        int event;
        const char* typed;
        const char* other;
        QString message;
    };
    // Group 1 rows are refused because it is played out, and group 2 rows 1 and 2 because of the
    // called match. A final-group row may swap with another final-group row but not with a
    // first-stage row, in either order. 5,1,0 resolves to the next new group and may swap with a
    // first-stage row.
    const SlotCase cases[] = {
        {Singles, "8,2,2", "", ""},
        {Singles, "6,1,1", "", QStringLiteral("No such match")},
        // Group 1 is played out.
        {Groups, "1,1,0", "", QStringLiteral("Slot cannot be moved")},
        {Groups, "1,3,0", "", QStringLiteral("Slot cannot be moved")},
        {Groups, "2,1,0", "", QStringLiteral("Slot cannot be moved")},
        {Groups, "2,2,0", "", QStringLiteral("Slot cannot be moved")},
        {Groups, "0,3,0", "3,1,0", Both_Stages_Message},
        {Groups, "3,1,0", "0,3,0", Both_Stages_Message},
        {Groups, "0,3,0", "0,5,0", ""},
        {Groups, "5,1,0", "3,1,0", ""},
        {OneGroup, "1,1,0", "1,5,0", ""},
    };
    for (const SlotCase& c : cases)
        EXPECT_EQ(Display(c.event, QString::fromLatin1(c.typed), QString::fromLatin1(c.other)), c.message)
            << "event " << c.event << ": " << c.typed << " with " << c.other;

    // The swap checks again, and a refusal changes nothing.
    const Record before = Event_Record(dm, Groups);
    EXPECT_EQ(Swap(Groups, QStringLiteral("2,1,0"), QStringLiteral("3,1,0")).message,
              QStringLiteral("Slot cannot be moved"));
    EXPECT_EQ(Swap(Groups, QStringLiteral("3,1,0"), QStringLiteral("0,3,0")).message, Both_Stages_Message);
    // 6,1,1 names no slot of Groups, so the swap refuses with "No such match".
    EXPECT_EQ(Swap(Groups, QStringLiteral("3,1,0"), QStringLiteral("6,1,1")).message, QStringLiteral("No such match"));
    EXPECT_EQ(Events::SheetData(Event_Record(dm, Groups)), Events::SheetData(before));
    Transaction transaction(dm.MainDatabase);
    // The coordinates are built directly instead of being typed through Coord, and Swap_Slots
    // itself refuses the undrawn event; this transaction is never committed.
    EXPECT_EQ(Swap_Slots(transaction, dm.Tables(), Event_ID_Number(Undrawn), SlotCoord(RoundNumber(9), MatchNumber(1),
                                                                                       SlotNumber(1)),
                         SlotCoord(RoundNumber(9), MatchNumber(1), SlotNumber(2)))
                  .message,
              QStringLiteral("Event is not drawn"));
}

TEST_F(SwapSlots, ShowsWhoSitsInTheSlot) {
    struct Case {
        int event;
        const char* typed;
        const char* ids;
        const char* name;
    };
    // Knockout slots show their squad IDs in parentheses and a pair's names joined with "&"; an
    // empty slot reads "bye". A final-group row without a player names the finisher that feeds it.
    // A row or group beyond the sheet gives empty IDs and an empty name.
    const Case cases[] = {
        {Singles, "8,1,1", "(1)", "Lee, Ann"},
        {Singles, "8,1,2", "", "bye"},
        // The bracket holds the round before its first only as byes and the squads that feed it.
        {Singles, "7,3,1", "(2)", "Kim, Bo"},
        {Singles, "7,3,2", "", "bye"},
        {Doubles, "9,1,1", "(1,2)", "Lee, Ann, & Kim, Bo"},
        {Groups, "3,2,0", "(8)", "Player, 8"},
        {Groups, "0,3,0", "", "group 2 winner"},
        // Places the sheet does not have yet hold nobody.
        {Groups, "2,9,0", "", ""},
        {Groups, "4,1,0", "", ""},
    };
    for (const Case& c : cases) {
        const SlotSquad squad = Squad(c.event, QString::fromLatin1(c.typed));
        EXPECT_EQ(squad.ID_Word(), QString::fromLatin1(c.ids)) << c.typed;
        EXPECT_EQ(squad.TeamName(), QString::fromUtf8(c.name)) << c.typed;
    }
}

TEST_F(SwapSlots, ALaterRoundSlotIsMovedBackAlongItsFeedingPath) {
    // 8,2,2 is taken back to R7 M4 S2, the round-7 slot that feeds it (see the 7,4,2 case), so
    // both slots are swapped and logged in round 7.
    const SwapOutcome outcome = Swap(Singles, QStringLiteral("7,1,1"), QStringLiteral("8,2,2"));
    ASSERT_TRUE(outcome.Ok()) << outcome.message.toStdString();
    EXPECT_EQ(outcome.logLine, QStringLiteral("Swap Slots: E1 R7 M1 S1 (Lee, Ann), E1 R7 M4 S2 (Ng, Cy)"));
    EXPECT_TRUE(outcome.lotLines.isEmpty());
    // Stored: Ng, Cy has Lee, Ann's bye and reaches the final; Lee, Ann meets Kim, Bo.
    EXPECT_EQ(Name(Singles, QStringLiteral("8,1,1")), QStringLiteral("Ng, Cy"));
    EXPECT_EQ(Name(Singles, QStringLiteral("8,2,1")), QStringLiteral("Kim, Bo"));
    EXPECT_EQ(Name(Singles, QStringLiteral("8,2,2")), QStringLiteral("Lee, Ann"));
    const Record event = Event_Record(dm, Singles);
    // Match 1 of round 8 has a bye as its second slot, so the round-9 slot it feeds must now hold
    // Ng, Cy's squad as well.
    EXPECT_EQ(Read_Event_Sheet(event)->SquadValue(SlotCoord(RoundNumber(9), MatchNumber(1), SlotNumber(1))),
              Read_Event_Sheet(event)->SquadValue(SlotCoord(RoundNumber(8), MatchNumber(1), SlotNumber(1))));
    // The swap marks every stage of the event as modified.
    EXPECT_EQ(Events::Modified(event), EventStages::All());
}

TEST_F(SwapSlots, ASlotSwappedWithItselfChangesNothing) {
    const Record before = Event_Record(dm, Singles);
    // The second pair is the same slot once the later one is moved back.
    for (const auto& [first, second] : {std::pair{"8,1,1", "8,1,1"}, std::pair{"7,1,1", "8,1,1"}}) {
        // Each pass compares against the same before record, so neither pair may change the sheet
        // or leave a modified flag.
        const SwapOutcome outcome = Swap(Singles, QString::fromLatin1(first), QString::fromLatin1(second));
        EXPECT_TRUE(outcome.Ok()) << outcome.message.toStdString();
        EXPECT_EQ(outcome.logLine, QString()) << first << " with " << second;
        const Record after = Event_Record(dm, Singles);
        EXPECT_EQ(Events::SheetData(after), Events::SheetData(before));
        EXPECT_EQ(Events::Modified(after), EventStages());
    }
}

TEST_F(SwapSlots, ANewGroupIsAcceptedOnlyWhileTheFinalGroupHasRoomForItsAdvancers) {
    // Three groups send six to the final group of twelve: three new groups
    // of two advancers each fill it.
    const char* moves[][2] = {{"4,1,0", "3,3,0"}, {"9,1,0", "3,2,0"}, {"6,1,0", "2,3,0"}};
    // Display must accept each new group before its swap. 4,1,0 becomes group 4, then 9,1,0 and
    // 6,1,0 become groups 5 and 6, because any group past the last is the next new one.
    for (const auto& move : moves) {
        ASSERT_EQ(Display(Groups, QString::fromLatin1(move[0])), QString()) << move[0];
        const SwapOutcome outcome = Swap(Groups, QString::fromLatin1(move[0]), QString::fromLatin1(move[1]));
        ASSERT_TRUE(outcome.Ok()) << outcome.message.toStdString();
    }
    const Record event = Event_Record(dm, Groups);
    const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(event);
    EXPECT_EQ(int(sheet->LastGroup()), 6);
    // The squads moved in: 3,3,0 held Player, 9 and 2,3,0 held Player, 6.
    EXPECT_EQ(Name(Groups, QStringLiteral("4,1,0")), QStringLiteral("Player, 9"));
    EXPECT_EQ(Name(Groups, QStringLiteral("6,1,0")), QStringLiteral("Player, 6"));
    // Six groups of two advancers fill the final group of twelve, so both Display and Swap refuse
    // a seventh group.
    EXPECT_EQ(Display(Groups, QStringLiteral("7,1,0")), QStringLiteral("No room to add a group to event"));
    EXPECT_EQ(Swap(Groups, QStringLiteral("7,1,0"), QStringLiteral("3,1,0")).message,
              QStringLiteral("No room to add a group to event"));
    // An existing group still takes a squad.
    EXPECT_EQ(Display(Groups, QStringLiteral("4,2,0")), QString());
}

TEST_F(SwapSlots, FinalGroupTargetsExchangeTheirLinks) {
    // Final-group rows 3 and 6 hold no players, only the links from group 2's winner and group 3's
    // runner-up.
    const SwapOutcome outcome = Swap(Groups, QStringLiteral("0,3,0"), QStringLiteral("0,6,0"));
    ASSERT_TRUE(outcome.Ok()) << outcome.message.toStdString();
    EXPECT_EQ(outcome.logLine, QStringLiteral("Swap Slots: E3 G0 R3 (group 2 winner), E3 G0 R6 (group 3 runner-up)"));
    const std::unique_ptr<SheetInfo> sheet = Read_Event_Sheet(Event_Record(dm, Groups));
    // The swap is stored in the first-stage groups' Advance_To links: group 2's first advancer now
    // goes to row 6 and group 3's second advancer to row 3.
    EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(2), AdvanceNumber(1)),
              SlotCoord(GroupNumber(0), Group_Slot_Number(6)));
    EXPECT_EQ(sheet->Advance_To_Value(Regular_Group_Number(3), AdvanceNumber(2)),
              SlotCoord(GroupNumber(0), Group_Slot_Number(3)));
    EXPECT_EQ(Name(Groups, QStringLiteral("0,3,0")), QStringLiteral("group 3 runner-up"));
    // Group 1's finishers stay where they were.
    EXPECT_EQ(Name(Groups, QStringLiteral("0,1,0")), QStringLiteral("Lee, Ann"));
}

} // namespace
