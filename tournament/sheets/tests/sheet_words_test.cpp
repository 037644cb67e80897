/*
 * Tests the wording helpers that name matches, groups, seeds, playing state, won–lost tallies and
 * the printed stage of an event. Most tests loop over a table of cases and pass the expected word
 * as the failure message, so a failing row names itself.
 */
#include "tournament/sheets/SheetWords.h"

#include <gtest/gtest.h>

namespace {

// Only the round number matters to the names tested here, so every bracket match is match 1 of its
// round.
MatchCoordinate R(int round) {
    return MatchCoord(RoundNumber(round), MatchNumber(1));
}
// A group match between rows 1 and 2 of the given group; only the group number and event format
// decide its name.
MatchCoordinate G(int group) {
    return MatchCoord(GroupNumber(group), Group_Slot_Number(1), Group_Slot_Number(2));
}

TEST(SheetWords, NameTheRoundOrGroupOfAMatch) {
    struct Case {
        MatchCoordinate coord;
        EventFormat format;
        int firstRound;
        const char* word;
    };
    // Rounds 9, 8 and 7 are named Final, Semifinal and Quarterfinal whatever the first round is.
    // Earlier rounds count from the first round: round 6 with first round 2 is 6 − 2 + 1 = Fifth.
    // Group 0 is the final group and group 1 of a PureRR event is the only one.
    const Case cases[] = {
        {R(9), EventFormat::PureSE, 9, "Final"},
        {R(8), EventFormat::PureSE, 6, "Semifinal"},
        {R(7), EventFormat::RR_To_SE, 7, "Quarterfinal"},
        {R(5), EventFormat::PureSE, 5, "First Round"},
        {R(6), EventFormat::PureSE, 5, "Second Round"},
        {R(6), EventFormat::PureSE, 2, "Fifth Round"},
        {G(0), EventFormat::RR_To_RR, 10, "Final Group"},
        {G(1), EventFormat::PureRR, 10, "Only Group"},
        {G(1), EventFormat::RR_To_SE, 8, "Group 1"},
        {G(3), EventFormat::RR_To_RR, 10, "Group 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchDescription(c.coord, c.format, ExtRoundNumber(c.firstRound)), QString::fromUtf8(c.word))
            << c.word;
}

TEST(SheetWords, NameTheGroupsOnSheetsAndInTheListing) {
    struct Case {
        int group;
        EventFormat format;
        const char* sheetName;
        const char* heading;
    };
    // Only the final and only groups add "(Gn)" to their sheet name. The listing heading depends
    // on the group number alone and writes the final group with a lower-case "group".
    const Case cases[] = {
        {0, EventFormat::RR_To_RR, "Final Group (G0)", "Final group"},
        {1, EventFormat::PureRR, "Only Group (G1)", "Group 1"},
        {1, EventFormat::RR_To_SE, "Group 1", "Group 1"},
        {14, EventFormat::RR_To_RR, "Group 14", "Group 14"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Group_Name_For_Draw_Sheets(GroupNumber(c.group), c.format), QString::fromUtf8(c.sheetName));
        EXPECT_EQ(Group_Heading(GroupNumber(c.group)), QString::fromUtf8(c.heading));
    }
    EXPECT_EQ(Round_Heading(RoundNumber(8)), QStringLiteral("Round 8"));
}

TEST(SheetWords, DescribeEntriesAndMatches) {
    // A seed of zero gives no word at all.
    EXPECT_EQ(SeedWord(0), QString());
    EXPECT_EQ(SeedWord(3), QStringLiteral("#3"));
    EXPECT_EQ(Public_Playing_Word(true), QStringLiteral("playing"));
    EXPECT_EQ(Public_Playing_Word(false), QString());
    EXPECT_EQ(Staff_Playing_Word(true), QStringLiteral("playing"));
    EXPECT_EQ(Staff_Playing_Word(false), QStringLiteral("printed"));
    // The tally joins its numbers with an en dash (U+2013). An empty 0–0 tally prints only when
    // the first argument is true.
    EXPECT_EQ(Matches_Won_Lost_String(false, 3, 1), QStringLiteral("3\u20131"));
    EXPECT_EQ(Matches_Won_Lost_String(false, 0, 2), QStringLiteral("0\u20132"));
    EXPECT_EQ(Matches_Won_Lost_String(false, 0, 0), QString());
    EXPECT_EQ(Matches_Won_Lost_String(true, 0, 0), QStringLiteral("0\u20130"));
}

TEST(SheetWords, NameThePrintedStageOfATwoStageEvent) {
    const EventStages groups{EventStage::PreliminaryStage}, final{EventStage::FinalStage},
        both{EventStage::PreliminaryStage, EventStage::FinalStage};
    struct Case {
        EventStages stages;
        EventFormat format;
        const char* suffix;
    };
    // A suffix appears only when one stage of a two-stage format is printed. Both stages together,
    // or a single-stage format, give an empty string.
    const Case cases[] = {
        {groups, EventFormat::RR_To_SE, "  [RR groups]"},  {final, EventFormat::RR_To_SE, "  [SE bracket]"},
        {groups, EventFormat::RR_To_RR, "  [initial RRs]"}, {final, EventFormat::RR_To_RR, "  [final RR]"},
        {both, EventFormat::RR_To_SE, ""},                  {both, EventFormat::RR_To_RR, ""},
        {final, EventFormat::PureSE, ""},                   {groups, EventFormat::PureRR, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event_Stages_Suffix(c.stages, c.format), QString::fromUtf8(c.suffix))
            << int(c.format) << " " << c.suffix;
}

} // namespace
