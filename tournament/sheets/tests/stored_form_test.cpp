#include "tournament/sheets/TwoStageSheets.h"
#include "tournament/sheets/tests/SheetFixtures.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

// The stored form of the two-stage sheets against reference bytes. A sheet
// built here must save exactly these bytes, and the bytes must load as that
// sheet: a change made alike to saving and loading passes a round trip, not
// this. The bytes are the form tournaments already hold: a change to them
// needs an upgrade of the stored sheets.

namespace {

// Two groups of two feeding a final (a bracket of one match) or a final
// group of two, their winners advancing: group 1 played (its row 1 won
// 5,-7,9), group 2's match called at 10:20.
// Counts and numbers are 32-bit little-endian; a slot is its squad, its
// target mark and its place; a match its status, winner, default state, the
// four presence bytes, the time printed (a double) and the games; a slot
// coordinate its type, three numbers and its valid mark.
#define GROUP_1                                                                                                    \
    "02000000"                       /* two groups */                                                            \
    "02000000"                       /* group 1: two slots */                                                     \
    "010000000001" "020000000002"    /* squads 1 and 2, places 1 and 2 */                                         \
    "01000000"                       /* column 2: one match */                                                    \
    "030100" "00000000" "0000000000000000"                       /* finished, row won */                          \
    "03000000" "05000000" "f9ffffff" "09000000"                  /* 5,-7,9 */                                     \
    "01"                             /* places calculated */
#define GROUP_2                                                                                                   \
    "02000000" "030000000000" "040000000000"                     /* group 2: squads 3 and 4 */                    \
    "01000000" "020000" "02000200" "c7711cc7ed81e640" "00000000" /* playing, both here, called at 10:20 */         \
    "00"                             /* places not calculated */

const char* const To_Bracket_Bytes =
    GROUP_1
    "0009010101" "0000000000"        /* group 1's winner to R9 M1 S1 */
    GROUP_2
    "0009010201" "0000000000"        /* group 2's winner to R9 M1 S2 */
    "09000000" "01000000"            /* the bracket from round 9: one match */
    "000000" "00000000" "0000000000000000" "00000000"            /* not ready */
    "0100000001" "0000000001" "00";  /* squad 1 in its target, a target awaited; no loser advanced */

const char* const To_Final_Group_Bytes =
    GROUP_1
    "0100000101" "0000000000"        /* group 1's winner to G0 R1 */
    GROUP_2
    "0100000201" "0000000000"        /* group 2's winner to G0 R2 */
    "02000000" "010000000100" "000000000100"                     /* the final group: squad 1, an awaited target */
    "01000000" "000000" "00000000" "0000000000000000" "00000000" /* not ready */
    "00";

#undef GROUP_1
#undef GROUP_2

const QDateTime Called(QDate(2026, 3, 14), QTime(10, 20));

class StoredForm : public ::testing::Test {
protected:
    Ratings ratings;
    FirstChoice first;
    SheetContext context;
    SheetStateInfo state;

    StoredForm() {
        context.Squads = &ratings;
        context.Random = &first;
        for (int squad = 1; squad <= 4; ++squad)
            ratings.rating[squad] = 2000 - 100 * squad;
    }

    // The sheet described above; `target` gives where group g's winner goes.
    void Play(Two_Stage_Sheet& sheet, const std::function<SlotCoordinate(int)>& target) {
        sheet.SetUp(Set_Up(4, 2, 1));
        ASSERT_EQ(int(sheet.LastGroup()), 2);
        for (int g = 1; g <= 2; ++g) {
            sheet.Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(1), target(g));
            for (int row = 1; row <= 2; ++row)
                sheet.SetSquad(Group_Slot(g, row), ExtSquadNumber(2 * (g - 1) + row));
        }
        sheet.Update_And_Prune(context, state);
        RR_Match_Info& won = sheet.Match(Group_Match(1, 1, 2));
        won.Status = MatchStatus::Finished;
        won.Winner = WinnerNumber(1);
        won.Score.Set_Last_Game(ExtGameNumber(3));
        const int games[] = {5, -7, 9};
        for (int game = 1; game <= 3; ++game)
            won.Score.SetScore(game, ScoreNumber(games[game - 1]));
        RR_Match_Info& called = sheet.Match(Group_Match(2, 1, 2));
        called.Status = MatchStatus::Playing;
        called.TimePrinted = Stored_Day_Time(Called);
        called.Player_Default_Status = {{{PlayerStatus::HereNow, PlayerStatus::NeverHere},
                                         {PlayerStatus::HereNow, PlayerStatus::NeverHere}}};
        sheet.Update_And_Prune(context, state);
    }

    static QByteArray Saved(const SheetInfo& sheet) {
        BinaryStream stream;
        sheet.Save_To_Stream(stream);
        return stream.Bytes();
    }

    // Saving gives the reference bytes; the reference loads as the sheet
    // saved, all of it read, and writes itself back.
    static void Check_Reference(const SheetInfo& built, SheetInfo& loaded, const char* reference) {
        const QByteArray saved = Saved(built).toHex();
        EXPECT_EQ(saved, QByteArray(reference)) << "saved: " << saved.toStdString();
        BinaryStream stream(QByteArray::fromHex(reference));
        loaded.Load_From_Stream(stream);
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(Saved(loaded).toHex(), QByteArray(reference));
    }

    // What both kinds read back from their groups.
    static void Check_Groups(const SheetInfo& loaded) {
        EXPECT_EQ(int(loaded.LastGroup()), 2);
        for (int g = 1; g <= 2; ++g)
            for (int row = 1; row <= 2; ++row)
                EXPECT_EQ(int(loaded.SquadValue(Group_Slot(g, row))), 2 * (g - 1) + row);
        const RR_Match_Info& won = loaded.Match(Group_Match(1, 1, 2));
        EXPECT_EQ(won.Status, MatchStatus::Finished);
        EXPECT_EQ(int(won.Winner), 1);
        EXPECT_EQ(won.Score.AsString(), QStringLiteral("5,-7,9"));
        EXPECT_EQ(int(loaded.GetSlotInfo(Group_Slot(1, 1)).Place_In_Group), 1);
        EXPECT_EQ(int(loaded.GetSlotInfo(Group_Slot(1, 2)).Place_In_Group), 2);
        const RR_Match_Info& called = loaded.Match(Group_Match(2, 1, 2));
        EXPECT_EQ(called.Status, MatchStatus::Playing);
        EXPECT_EQ(Day_Time_From_Stored(called.TimePrinted), Called);
        EXPECT_EQ(called.Player_Default_Status[1][0], PlayerStatus::HereNow);
    }
};

TEST_F(StoredForm, GroupsFeedingABracketMatchTheReferenceBytes) {
    RR_To_SE_Sheet built;
    Play(built, [](int g) { return Bracket_Slot(9, 1, g); });
    RR_To_SE_Sheet loaded;
    Check_Reference(built, loaded, To_Bracket_Bytes);
    Check_Groups(loaded);
    EXPECT_EQ(int(loaded.FirstRound()), 9);
    // Group 1's winner is in the final; group 2's is awaited there.
    EXPECT_EQ(int(loaded.SquadValue(Bracket_Slot(9, 1, 1))), 1);
    EXPECT_EQ(int(loaded.SquadValue(Bracket_Slot(9, 1, 2))), Empty_Slot);
    EXPECT_TRUE(loaded.Advance_Target_Value(Bracket_Slot(9, 1, 2)));
    EXPECT_EQ(loaded.Advance_To_Value(Regular_Group_Number(2), AdvanceNumber(1)), Bracket_Slot(9, 1, 2));
}

TEST_F(StoredForm, GroupsFeedingAFinalGroupMatchTheReferenceBytes) {
    RR_To_RR_Sheet built;
    Play(built, [](int g) { return Group_Slot(0, g); });
    RR_To_RR_Sheet loaded;
    Check_Reference(built, loaded, To_Final_Group_Bytes);
    Check_Groups(loaded);
    EXPECT_EQ(int(loaded.Last_Group_Slot_Value(GroupNumber(0))), 2);
    EXPECT_EQ(int(loaded.SquadValue(Group_Slot(0, 1))), 1);
    EXPECT_EQ(int(loaded.SquadValue(Group_Slot(0, 2))), Empty_Slot);
    EXPECT_TRUE(loaded.Advance_Target_Value(Group_Slot(0, 2)));
    EXPECT_EQ(loaded.Advance_To_Value(Regular_Group_Number(2), AdvanceNumber(1)), Group_Slot(0, 2));
}

} // namespace
