/*
 * Exercises Check_Match_Form and Match_Form_Filled. Check_Match_Form turns the four typed fields
 * of a match form (event, group or round, row or match, column) into an event and a match
 * coordinate. Match_Form_Filled decides whether the form may be submitted at all. The Events stub
 * answers every lookup the checker makes, so each case's outcome follows from the stub's fixed
 * data. Field errors name the offending field and are reported in the form's order, event first.
 * Errors about the coordinate as a whole carry no field.
 */
#include "tournament/sheets/MatchForm.h"

#include <gtest/gtest.h>

namespace {

// Event 3 is drawn with a final group, groups 1 .. 4 of 4 slots (group 4 has 3)
// and a bracket from round 7; event 5 exists but is not drawn. Match E3 G1 R1 C2
// is not ready, bracket match R7 M4 is a bye.
class Events : public MatchFormEvents {
public:
    bool Event_Exists(Event_ID_Number event) const override { return event == 3 || event == 5; }
    bool Event_Drawn(Event_ID_Number event) const override { return event == 3; }
    // Group 0 is the final group, so accepted group numbers run from 0 up to Last_Group's 4.
    GroupNumber First_Group(Event_ID_Number) const override { return GroupNumber(0); }
    Ext_Regular_Group_Number Last_Group(Event_ID_Number) const override { return Ext_Regular_Group_Number(4); }
    Ext_Group_Slot_Number Group_Last_Slot(Event_ID_Number, GroupNumber group) const override {
        // Group 4 ends at slot 3, which is why row 1 against column 4 in group 4 is expected to be
        // no such match.
        return Ext_Group_Slot_Number(group == 4 ? 3 : 4);
    }
    // The cases show round 7 without a match 5, round 9 with match 1 but no match 2, and round 10
    // without matches, so the bracket ends at round 9.
    ExtRoundNumber FirstRound(Event_ID_Number) const override { return ExtRoundNumber(7); }
    MatchStatus Status(Event_ID_Number, const MatchCoordinate& coord) const override {
        return coord == MatchCoord(GroupNumber(1), Group_Slot_Number(1), Group_Slot_Number(2)) ? MatchStatus::NotReady
                                                                                                 : MatchStatus::Ready;
    }
    bool Is_Bye(Event_ID_Number, const MatchCoordinate& coord) const override {
        return coord == MatchCoord(RoundNumber(7), MatchNumber(4));
    }
};

TEST(MatchForm, MessagesInTheFormsOrder) {
    struct Case {
        MatchFormTexts texts;
        const char* message;
        std::optional<MatchFormField> field;
    };
    using F = MatchFormField;
    // A column of 0 selects the bracket and reads the middle fields as round and match; any other
    // column selects a group, row and column. In "3 5 3 2" the row-before-column rule is reported
    // although group 5 does not exist. A row equal to its column, as in "3 1 4 4", is reported as
    // no such match instead.
    const std::vector<Case> cases{
        {{"0", "1", "1", "2"}, "Value must be at least 1", F::Event},
        {{"100", "1", "1", "2"}, "Value must be at most 99", F::Event},
        {{"", "1", "1", "2"}, "Invalid value", F::Event},
        {{"x", "1", "1", "2"}, "Invalid value", F::Event},
        {{"4", "1", "1", "2"}, "There is no event with that ID", F::Event},
        {{"5", "1", "1", "2"}, "Event is not drawn", F::Event},
        // The event is checked before the other fields.
        {{"5", "999", "0", "99"}, "Event is not drawn", F::Event},
        {{"3", "257", "1", "2"}, "Value must be at most 256", F::GroupOrRound},
        {{"3", "1", "0", "2"}, "Value must be at least 1", F::RowOrMatch},
        {{"3", "1", "129", "2"}, "Value must be at most 128", F::RowOrMatch},
        {{"3", "1", "1", "13"}, "Value must be at most 12", F::Column},
        {{"3", "1", "1", "-1"}, "Value must be at least 0", F::Column},
        {{"3", "1", "4", "4"}, "No such match", std::nullopt},
        {{"3", "1", "4", "3"}, "Row number must be less than column number", std::nullopt},
        {{"3", "5", "1", "2"}, "No such match", std::nullopt},
        {{"3", "5", "3", "2"}, "Row number must be less than column number", std::nullopt},
        {{"3", "4", "1", "4"}, "No such match", std::nullopt},
        {{"3", "6", "1", "0"}, "No such match", std::nullopt},
        {{"3", "10", "1", "0"}, "No such match", std::nullopt},
        {{"3", "0", "1", "0"}, "No such match", std::nullopt},
        {{"3", "7", "5", "0"}, "No such match", std::nullopt},
        {{"3", "9", "2", "0"}, "No such match", std::nullopt},
        {{"3", "1", "1", "2"}, "Match is not ready", std::nullopt},
        {{"3", "7", "4", "0"}, "Match is a bye", std::nullopt},
    };
    const Events events;
    for (const Case& c : cases) {
        const MatchFormResult result = Check_Match_Form(c.texts, events);
        // The typed fields are joined so a failing expectation shows which case it came from.
        const QString typed = QStringList{c.texts.event, c.texts.groupOrRound, c.texts.rowOrMatch, c.texts.column}.join(' ');
        EXPECT_EQ(result.message, c.message) << typed.toStdString();
        EXPECT_EQ(result.field, c.field) << typed.toStdString();
        // Every case here is a refusal, whether or not it names a field.
        EXPECT_FALSE(result.Ok());
    }
}

TEST(MatchForm, ExistingMatchesAreGiven) {
    const Events events;
    struct Case {
        MatchFormTexts texts;
        MatchCoordinate coord;
    };
    // Spaces around a number are accepted, as " 3" and "9 " show.
    const std::vector<Case> cases{
        {{"3", "0", "3", "4"}, MatchCoord(GroupNumber(0), Group_Slot_Number(3), Group_Slot_Number(4))},
        {{"3", "4", "2", "3"}, MatchCoord(GroupNumber(4), Group_Slot_Number(2), Group_Slot_Number(3))},
        {{"3", "7", "3", "0"}, MatchCoord(RoundNumber(7), MatchNumber(3))},
        {{" 3", "9 ", "1", "0"}, MatchCoord(RoundNumber(9), MatchNumber(1))},
    };
    for (const Case& c : cases) {
        const MatchFormResult result = Check_Match_Form(c.texts, events);
        ASSERT_TRUE(result.Ok()) << result.message.toStdString();
        EXPECT_EQ(result.event, 3);
        EXPECT_EQ(result.coord, c.coord);
    }
}

TEST(MatchForm, ButtonNeedsAllFourFields) {
    EXPECT_TRUE(Match_Form_Filled({"3", "0", "1", "0"}));
    // A field holding only a space counts as empty and keeps the button off.
    EXPECT_FALSE(Match_Form_Filled({"3", "0", "1", " "}));
    EXPECT_FALSE(Match_Form_Filled({"", "0", "1", "2"}));
}

} // namespace
