/*
 * Tests for slot and match coordinates: the bracket's shape from round 2 to the final in round 9,
 * moving advancers between rounds, group matches and their winners, accessors that refuse the
 * wrong kind, equality and hashing, the five-byte stream form, and the texts shown for
 * coordinates. Accessor and stage failures are internal assertions, caught through
 * Assertion_Message and compared by message. Damaged streams must throw Stream_Read_Exception
 * instead. Each test builds its coordinates from plain ints through the local helpers.
 */
#include "tournament/sheets/Coordinates.h"
#include "tournament/sheets/tests/Assertions.h"

#include <QHash>
#include <gtest/gtest.h>
#include <unordered_set>

namespace {

// Short builders for bracket slots, bracket matches and group matches that take plain ints, so
// each case reads as a row of numbers.
SlotCoordinate Bracket(int round, int match, int slot) {
    return SlotCoord(RoundNumber(round), MatchNumber(match), SlotNumber(slot));
}
MatchCoordinate BracketMatch(int round, int match) {
    return MatchCoord(RoundNumber(round), MatchNumber(match));
}
MatchCoordinate GroupMatch(int group, int row, int column) {
    return MatchCoord(GroupNumber(group), Group_Slot_Number(row), Group_Slot_Number(column));
}

// Round 9 is the final with one match, and each earlier round doubles: round 7 holds 4 matches and
// round 2 holds 128 matches and 256 slots. Match 5 prefers slot 1 and match 128 prefers slot 2.
TEST(BracketGeometry, RoundSizes) {
    EXPECT_EQ(LastMatch(RoundNumber(2)), 128);
    EXPECT_EQ(Slots_In_Round(RoundNumber(2)), 256);
    EXPECT_EQ(Matches_In_Round(RoundNumber(7)), 4);
    EXPECT_EQ(LastMatch(RoundNumber(9)), 1);
    EXPECT_EQ(Slots_In_Round(RoundNumber(9)), 2);
    EXPECT_EQ(OtherSlot(SlotNumber(1)), 2);
    EXPECT_EQ(OtherSlot(SlotNumber(2)), 1);
    EXPECT_EQ(PreferredSlot(MatchNumber(5)), 1);
    EXPECT_EQ(PreferredSlot(MatchNumber(128)), 2);
}

TEST(BracketGeometry, AdvancersGoToTheNextRound) {
    struct Case {
        int round, match, nextMatch, nextSlot;
    };
    // Match m feeds match (m+1)/2 of the next round, in slot 1 when m is odd and slot 2 when it is
    // even. So 7/3 goes to 8/2 slot 1, 7/4 goes to 8/2 slot 2, and 2/128 goes to 3/64 slot 2.
    for (const Case& c : std::vector<Case>{{7, 3, 2, 1}, {7, 4, 2, 2}, {8, 2, 1, 2}, {2, 1, 1, 1}, {2, 128, 64, 2}}) {
        const SlotCoordinate expected = Bracket(c.round + 1, c.nextMatch, c.nextSlot);
        EXPECT_EQ(NextSlot(BracketMatch(c.round, c.match)), expected) << c.round << " " << c.match;
        // Either slot of the match sends its advancer to the same place.
        EXPECT_EQ(NextSlot(Bracket(c.round, c.match, 2)), expected);
        EXPECT_EQ(NextMatch(BracketMatch(c.round, c.match)), BracketMatch(c.round + 1, c.nextMatch));
    }
    // The final in round 9 and an invalid match have nowhere to send an advancer, so each result
    // is an invalid coordinate rather than a round 10.
    EXPECT_FALSE(NextSlot(BracketMatch(9, 1)).Valid());
    EXPECT_FALSE(NextSlot(Bracket(9, 1, 2)).Valid());
    EXPECT_FALSE(NextMatch(BracketMatch(9, 1)).Valid());
    EXPECT_FALSE(NextSlot(MatchCoordinate()).Valid());
}

TEST(BracketGeometry, PreviousSlotIsTheOuterSlotOfTheFeedingMatch) {
    // Slot s of match m is fed by match 2m-2+s of the round before, in the same slot number: 5/3
    // slot 2 comes from 4/6 slot 2, and 5/3 slot 1 from 4/5 slot 1.
    EXPECT_EQ(Bracket(5, 3, 2).PreviousSlot(), Bracket(4, 6, 2));
    EXPECT_EQ(Bracket(5, 3, 1).PreviousSlot(), Bracket(4, 5, 1));
    EXPECT_EQ(Bracket(9, 1, 1).PreviousSlot(), Bracket(8, 1, 1));
    EXPECT_EQ(Bracket(3, 64, 2).PreviousSlot(), Bracket(2, 128, 2));
    // Round 2 is the first bracket round, so none of its slots has a feeding match.
    for (int match : {1, 77, 128})
        for (int slot : {1, 2})
            EXPECT_FALSE(Bracket(2, match, slot).PreviousSlot().Valid());
    // Going back and forth again lands in the same slot.
    for (int round = 3; round <= 9; ++round)
        for (int match = 1; match <= LastMatch(RoundNumber(round)); ++match)
            for (int slot : {1, 2}) {
                // The round trip covers every slot of rounds 3 to 9. ASSERT stops at the first
                // mismatch so that one fault does not flood the output.
                const SlotCoordinate slotCoord = Bracket(round, match, slot);
                ASSERT_EQ(NextSlot(slotCoord.PreviousSlot()), slotCoord);
            }
}

TEST(MatchCoordinates, GroupMatchesAndTheirWinners) {
    // UpperMatchCoord orders the two group rows so the smaller one is the row: given 7 and 3, it
    // stores row 3 and column 7. GroupMatch keeps the rows as given, so the reversed coordinate
    // differs from it until AsUpper.
    const MatchCoordinate upper = UpperMatchCoord(GroupNumber(4), Group_Slot_Number(7), Group_Slot_Number(3));
    EXPECT_EQ(upper.Row(), 3);
    EXPECT_EQ(upper.Col(), 7);
    const MatchCoordinate reversed = GroupMatch(4, 7, 3);
    EXPECT_EQ(reversed.Row(), 7);
    EXPECT_NE(reversed, upper);
    EXPECT_EQ(reversed.AsUpper(), upper);
    EXPECT_FALSE(MatchCoordinate().AsUpper().Valid());

    // The winner number follows slot order, so on a reversed coordinate 1 and 2 swap to fit the
    // upper form, and 0 (no winner) stays 0. A bracket match is refused with an internal
    // assertion.
    EXPECT_EQ(AdjustedWinner(WinnerNumber(1), upper), 1);
    EXPECT_EQ(AdjustedWinner(WinnerNumber(1), reversed), 2);
    EXPECT_EQ(AdjustedWinner(WinnerNumber(2), reversed), 1);
    EXPECT_EQ(AdjustedWinner(WinnerNumber(0), reversed), 0);
    EXPECT_EQ(Assertion_Message([] { AdjustedWinner(WinnerNumber(1), BracketMatch(9, 1)); }),
              "Wrong coordinate type in AdjustedWinner");

    // As_Only_Group moves a match into group 1 whatever its group number, group 0 included, and
    // keeps its row and column.
    EXPECT_EQ(GroupMatch(0, 2, 5).As_Only_Group(), GroupMatch(1, 2, 5));
    EXPECT_EQ(GroupMatch(17, 2, 5).As_Only_Group(), GroupMatch(1, 2, 5));
}

TEST(MatchCoordinates, StagesAndKinds) {
    struct Case {
        MatchCoordinate coord;
        bool regular, finalOrBracket;
    };
    // Group 0 counts as the final group: like a bracket match, it is final stage and not regular.
    // An invalid coordinate is neither, and Stage is only asked of valid ones because it asserts.
    for (const Case& c : std::vector<Case>{{GroupMatch(3, 1, 2), true, false},
                                           {GroupMatch(0, 1, 2), false, true},
                                           {BracketMatch(6, 2), false, true},
                                           {MatchCoordinate(), false, false}}) {
        EXPECT_EQ(c.coord.Is_Regular_Group(), c.regular);
        EXPECT_EQ(c.coord.Is_Final_Group_Or_Single_Elimination(), c.finalOrBracket);
        if (c.coord.Valid()) {
            EXPECT_EQ(c.coord.Stage(), c.regular ? EventStage::PreliminaryStage : EventStage::FinalStage);
        }
    }
    EXPECT_EQ(Assertion_Message([] { MatchCoordinate().Stage(); }),
              "Coordinate is not valid in MatchCoordinate.Stage");
}

TEST(Coordinates, AccessorsRefuseInvalidAndWrongTypes) {
    const MatchCoordinate bracket = BracketMatch(5, 3);
    const MatchCoordinate group = GroupMatch(2, 1, 4);
    const SlotCoordinate bracketSlot = Bracket(5, 3, 1);
    const SlotCoordinate groupSlot = SlotCoord(GroupNumber(2), Group_Slot_Number(4));
    const MatchCoordinate invalidMatch;
    const SlotCoordinate invalidSlot;
    // On an invalid coordinate every accessor fails with the message naming T, so the validity
    // check is the one in T. On a valid coordinate of the wrong kind, each accessor names itself.
    const std::vector<std::pair<std::function<void()>, const char*>> cases{
        {[&] { invalidMatch.T(); }, "Coordinate not valid in MatchCoordinate.T"},
        {[&] { invalidMatch.R(); }, "Coordinate not valid in MatchCoordinate.T"},
        {[&] { invalidMatch.Col(); }, "Coordinate not valid in MatchCoordinate.T"},
        {[&] { group.R(); }, "Wrong coordinate type in MatchCoordinate.R"},
        {[&] { group.M(); }, "Wrong coordinate type in MatchCoordinate.M"},
        {[&] { bracket.G(); }, "Wrong coordinate type in MatchCoordinate.G"},
        {[&] { bracket.Row(); }, "Wrong coordinate type in MatchCoordinate.Row"},
        {[&] { bracket.Col(); }, "Wrong coordinate type in MatchCoordinate.Col"},
        {[&] { invalidSlot.T(); }, "Coordinate not valid in SlotCoordinate.T"},
        {[&] { invalidSlot.S(); }, "Coordinate not valid in SlotCoordinate.T"},
        {[&] { groupSlot.R(); }, "Wrong coordinate type in SlotCoordinate.R"},
        {[&] { groupSlot.M(); }, "Wrong coordinate type in SlotCoordinate.M"},
        {[&] { groupSlot.S(); }, "Wrong coordinate type in SlotCoordinate.S"},
        {[&] { bracketSlot.G(); }, "Wrong coordinate type in SlotCoordinate.G"},
        {[&] { bracketSlot.Row(); }, "Wrong coordinate type in SlotCoordinate.Row"},
    };
    for (const auto& [call, message] : cases)
        EXPECT_EQ(Assertion_Message(call), message);
}

TEST(SlotCoordinates, FromMatchesAndBack) {
    SlotCoordinate slot;
    // For a group match, slot 1 is the row and slot 2 the column: row 2 and column 6 give rows 2
    // and 6 of group 3. A bracket match given without a slot number gives slot 1.
    slot.SetTo(GroupMatch(3, 2, 6), SlotNumber(1));
    EXPECT_EQ(slot, SlotCoord(GroupNumber(3), Group_Slot_Number(2)));
    slot.SetTo(GroupMatch(3, 2, 6), SlotNumber(2));
    EXPECT_EQ(slot, SlotCoord(GroupNumber(3), Group_Slot_Number(6)));
    slot.SetTo(BracketMatch(4, 11));
    EXPECT_EQ(slot, Bracket(4, 11, 1));
    EXPECT_EQ(slot.As_Other_Slot(), Bracket(4, 11, 2));
    EXPECT_EQ(slot.AsMatchCoord(), BracketMatch(4, 11));
    // An invalid match makes the slot invalid, and turning that slot back into a match gives an
    // invalid match.
    slot.SetTo(MatchCoordinate(), SlotNumber(2));
    EXPECT_FALSE(slot.Valid());
    EXPECT_FALSE(slot.AsMatchCoord().Valid());

    // As with matches, As_Only_Group moves group 256 to group 1 and keeps the row.
    EXPECT_EQ(SlotCoord(GroupNumber(256), Group_Slot_Number(12)).As_Only_Group(),
              SlotCoord(GroupNumber(1), Group_Slot_Number(12)));
    EXPECT_TRUE(SlotCoord(GroupNumber(256), Group_Slot_Number(12)).Is_Regular_Group());
    EXPECT_FALSE(SlotCoord(GroupNumber(0), Group_Slot_Number(12)).Is_Regular_Group());
    EXPECT_FALSE(Bracket(9, 1, 1).Is_Regular_Group());
}

TEST(SlotCoordinates, EqualityAndHashing) {
    // Invalid coordinates are equal whatever they held before.
    SlotCoordinate a = Bracket(5, 3, 1);
    SlotCoordinate b = SlotCoord(GroupNumber(256), Group_Slot_Number(9));
    a.InvalidCoord();
    b.InvalidCoord();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Bracket(5, 3, 1));
    EXPECT_NE(Bracket(5, 3, 1), a);
    EXPECT_NE(Bracket(5, 3, 1), Bracket(5, 3, 2));
    // The group's high byte counts.
    EXPECT_NE(SlotCoord(GroupNumber(0), Group_Slot_Number(2)), SlotCoord(GroupNumber(256), Group_Slot_Number(2)));
    // A group slot and a bracket slot holding the same small numbers still differ, so the
    // coordinate's kind is part of equality.
    EXPECT_NE(SlotCoord(GroupNumber(2), Group_Slot_Number(1)), Bracket(2, 1, 1));

    // The set stores a and still finds b, so invalid coordinates hash alike as well as compare
    // equal. std::unordered_set needs a std::hash for SlotCoordinate, and QHash needs a qHash for
    // MatchCoordinate.
    std::unordered_set<SlotCoordinate> seen{Bracket(5, 3, 1), a, SlotCoord(GroupNumber(4), Group_Slot_Number(5))};
    EXPECT_EQ(seen.count(Bracket(5, 3, 1)), 1u);
    EXPECT_EQ(seen.count(b), 1u);
    EXPECT_EQ(seen.count(Bracket(5, 3, 2)), 0u);
    QHash<MatchCoordinate, int> byMatch;
    byMatch.insert(GroupMatch(2, 1, 3), 7);
    byMatch.insert(BracketMatch(9, 1), 9);
    EXPECT_EQ(byMatch.value(GroupMatch(2, 1, 3)), 7);
    EXPECT_EQ(byMatch.value(BracketMatch(9, 1)), 9);
    // Row and column order matter for keys: the reversed group match is a different key.
    EXPECT_FALSE(byMatch.contains(GroupMatch(2, 3, 1)));
}

TEST(SlotCoordinates, StreamFormIsFiveBytes) {
    const std::vector<std::pair<SlotCoordinate, QByteArray>> cases{
        {Bracket(7, 2, 1), QByteArray("\x00\x07\x02\x01\x01", 5)},
        {SlotCoord(GroupNumber(256), Group_Slot_Number(5)), QByteArray("\x01\x00\x01\x05\x01", 5)},
        {SlotCoord(GroupNumber(3), Group_Slot_Number(5)), QByteArray("\x01\x03\x00\x05\x01", 5)},
        {SlotCoord(GroupNumber(0), Group_Slot_Number(12)), QByteArray("\x01\x00\x00\x0C\x01", 5)},
    };
    // Each coordinate must write exactly its five listed bytes, read them back as an equal
    // coordinate, and leave no byte unread.
    for (const auto& [coord, bytes] : cases) {
        BinaryStream out;
        coord.Save_To_Stream(out);
        EXPECT_EQ(out.Bytes(), bytes);
        BinaryStream in(bytes);
        SlotCoordinate back;
        back.Load_From_Stream(in);
        EXPECT_EQ(back, coord);
        EXPECT_TRUE(in.AtEnd());
    }
    // An invalid coordinate is read whatever its other bytes hold, and written
    // as five zero bytes, also one made invalid after it held a slot.
    const QByteArray invalid("\x07\xAA\xBB\xCC\x00", 5);
    BinaryStream in(invalid);
    SlotCoordinate back;
    back.Load_From_Stream(in);
    EXPECT_FALSE(back.Valid());
    SlotCoordinate cleared = Bracket(7, 2, 1);
    cleared.InvalidCoord();
    for (const SlotCoordinate& coord : {back, cleared}) {
        BinaryStream out;
        coord.Save_To_Stream(out);
        EXPECT_EQ(out.Bytes(), QByteArray(5, '\0'));
    }
}

TEST(SlotCoordinates, DamagedStreamsAreRefusedAndChangeNothing) {
    // Each array must be refused with Stream_Read_Exception. They include a four-byte array and an
    // empty one that end early, and five-byte arrays the reader does not accept.
    for (const QByteArray& bytes :
         {QByteArray("\x00\x07\x02\x01", 4), QByteArray("\x00\x07\x02\x01\x02", 5), QByteArray("\x02\x07\x02\x01\x01", 5),
          QByteArray("\x00\x01\x02\x01\x01", 5), QByteArray("\x00\x07\x81\x01\x01", 5),
          QByteArray("\x00\x07\x02\x03\x01", 5), QByteArray("\x01\x01\x01\x05\x01", 5),
          QByteArray("\x01\x04\x00\x0D\x01", 5), QByteArray()}) {
        BinaryStream in(bytes);
        SlotCoordinate coord = Bracket(4, 1, 2);
        EXPECT_THROW(coord.Load_From_Stream(in), Stream_Read_Exception) << bytes.toHex().toStdString();
        // A refused read must leave the earlier value, round 4 match 1 slot 2, untouched.
        EXPECT_EQ(coord, Bracket(4, 1, 2));
    }
}

TEST(CoordinateTexts, SlotsAndMatches) {
    // Texts start with the event as E, then R, M and S for a bracket slot or G and R for a group
    // slot. A bracket match ends in " 0" where a group match has C and its column. The printed
    // forms put two blanks between parts.
    EXPECT_EQ(Bracket(7, 2, 1).AsString(Event_ID_Number(3)), "E3 R7 M2 S1");
    EXPECT_EQ(SlotCoord(GroupNumber(4), Group_Slot_Number(5)).AsString(Event_ID_Number(3)), "E3 G4 R5");
    EXPECT_EQ(SlotCoord(GroupNumber(0), Group_Slot_Number(12)).AsString(Event_ID_Number(99)), "E99 G0 R12");
    EXPECT_EQ(Match_Coordinate_Text(Event_ID_Number(3), BracketMatch(7, 2)), "E3 R7 M2 0");
    EXPECT_EQ(Printed_Match_Coordinate_Text(Event_ID_Number(3), BracketMatch(2, 128)), "E3  R2  M128  0");
    EXPECT_EQ(Match_Coordinate_Text(Event_ID_Number(12), GroupMatch(256, 10, 11)), "E12 G256 R10 C11");
    EXPECT_EQ(Printed_Match_Coordinate_Text(Event_ID_Number(1), GroupMatch(0, 1, 2)), "E1  G0  R1  C2");
}

} // namespace
