/*
 * Checks the view Build_Sheet_View makes of a drawn event: the words in each group cell, slot and
 * match, the bracket's rounds, advancers and awaited finishers, and a pair's names. SetUp extends
 * drawn_tournament's tournament in one transaction. It turns match-calling management on, gives
 * player 2 a club, adds a handicap round robin (event 6) and groups feeding a one-match bracket
 * (event 7), and stores Ng, Cy's five-game win in round 8 match 2 of event 1. View then builds one
 * event's view with fixed seeds for players 1 and 2.
 */
#include "Common/Core/DateTimeWords.h"
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/matches/SheetViewBuilder.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/sheets/MatchFormats.h"

#include <gtest/gtest.h>

using namespace drawn_tournament;

namespace {

// Event ids continue after Build's events 1 to 3.
constexpr int Handicap = 6, To_Bracket = 7;

MatchCoordinate Group_Match(int group, int row, int col) {
    return MatchCoord(GroupNumber(group), Group_Slot_Number(row), Group_Slot_Number(col));
}

// The tournament of DrawnTournament.h with managed calling, player 2 of club
// "XYZ", the first semifinal of event 1 won by Ng, Cy (slot 2) -5,7,-9,4,6, and:
// - event 6, a handicap round robin of players 1 .. 4, a bye and player 5: 1 beat 2
//   (31-25), 3 won 1-3 by default, 1-4 a double default, 2-3 is being played,
//   2-4 is ready, 3-4 has a default card out;
// - event 7, two groups of three whose winners meet in the final, its calling
//   managed in the bracket only: group 1 (players 1 .. 3) played out in row
//   order, group 2 (players 4 .. 6) playing its first match.
class SheetViews : public ::testing::Test, protected FreshTournament {
protected:
    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Build(dm);
        Transaction transaction(dm.MainDatabase);
        // Calling is managed tournament-wide here, so the handicap group shows as managed; event 7
        // narrows it to its final stage through Search Stages, leaving its groups unmanaged.
        dm.Tournament.Set(TTournamentTable::Fields().Manage_Match_Calling, true);
        dm.Tournament.Post(transaction);
        Record kim = dm.Player.Find_By_ID(2);
        kim.Set(TVantrelPlayerTable::Fields().Short_Draw_Club, QStringLiteral("XYZ"));
        dm.Player.Post(transaction, kim);
        Add_Handicap_Group(transaction);
        Add_Groups_To_Bracket(transaction);
        {
            const Record event = Event_Record(dm, Singles);
            DrawnEvent drawn(event);
            // Starts from the three-game win, then changes the winner to slot 2 and the score to
            // five games.
            BaseMatchInfo win = Three_Game_Win();
            win.Winner = WinnerNumber(2);
            win.Score.Set_Last_Game(ExtGameNumber(5));
            // Each number is the game loser's points in a game to 11, negative where the match
            // winner lost that game. So -5 means Ng, Cy took 5 against 11, and 7 means Ng, Cy won
            // 11–7, as the expected GamePoints of the bracket test show. Ng, Cy wins games 2, 4
            // and 5, three to two.
            const int games[] = {-5, 7, -9, 4, 6};
            for (int game = 1; game <= 5; ++game)
                win.Score.SetScore(game, ScoreNumber(games[game - 1]));
            // Stored through DrawnEvent instead of being written into the sheet, and the bracket
            // test expects Ng, Cy in the final's slot 2 as a result.
            drawn.StoreResult(MatchCoord(RoundNumber(8), MatchNumber(2)), win, Event_Sheet_Context(event, dm.Tables()));
            drawn.Post(transaction, dm.Event);
        }
        transaction.Commit();
    }

    void Add_Handicap_Group(Transaction& transaction) {
        Add_Event(dm, transaction, Handicap, EventFormat::PureRR, false, QStringLiteral("Handicap"));
        Record event = Event_Record(dm, Handicap);
        TVantrelEventTable::SetMatchFormat(event, Event_Match_Format::Handicap_To_31_Points);
        dm.Event.Post(transaction, event);
        auto sheet = SheetClass(EventFormat::PureRR).Create();
        // One group of six advancing one: four players, a bye in row 5 and player 5 in row 6,
        // giving 15 matches.
        sheet->SetUp(Sheet_Set_Up(6, 6, 1));
        // Rows 1 to 4 are remembered by player for the seeds; player 5's squad is not, so Squad_Of
        // works only for players 1 to 4.
        for (int row = 1; row <= 4; ++row) {
            // A singles squad is the player's in every event.
            squadOf_[row] = int(Enter(dm, transaction, Handicap, row));
            sheet->SetSquad(SlotCoord(GroupNumber(1), Group_Slot_Number(row)), ExtSquadNumber(squadOf_[row]));
        }
        sheet->SetSquad(SlotCoord(GroupNumber(1), Group_Slot_Number(5)), ExtSquadNumber(ByeSquad));
        sheet->SetSquad(SlotCoord(GroupNumber(1), Group_Slot_Number(6)),
                        ExtSquadNumber(int(Enter(dm, transaction, Handicap, 5))));

        // A handicap match to 31 is one game, so the single score 25 is the loser's points, and
        // the view shows the winner's as 31.
        RR_Match_Info& won = sheet->Match(Group_Match(1, 1, 2));
        won.Status = MatchStatus::Finished;
        won.Winner = WinnerNumber(1);
        won.Score.Set_Last_Game(ExtGameNumber(1));
        won.Score.SetScore(1, ScoreNumber(25));
        // Winner 2 with Defaulted: the column's squad, Ng, Cy, wins by default.
        RR_Match_Info& defaulted = sheet->Match(Group_Match(1, 1, 3));
        defaulted.Status = MatchStatus::Finished;
        defaulted.Winner = WinnerNumber(2);
        defaulted.DefaultStatus = DefaultState::Defaulted;
        // Finished and Defaulted with no winner set is read as a double default.
        RR_Match_Info& both = sheet->Match(Group_Match(1, 1, 4));
        both.Status = MatchStatus::Finished;
        both.DefaultStatus = DefaultState::Defaulted;
        RR_Match_Info& playing = sheet->Match(Group_Match(1, 2, 3));
        playing.Status = MatchStatus::Playing;
        playing.TimePrinted = Stored_Day_Time(QDateTime(QDate(2026, 3, 14), QTime(10, 20)));
        // Only the default state changes and the status is left alone, so the view still treats
        // the match as ready.
        RR_Match_Info& card = sheet->Match(Group_Match(1, 3, 4));
        card.DefaultStatus = DefaultState::Default_Card_Printed;
        Attach(dm, transaction, Handicap, std::move(sheet));
    }

    void Add_Groups_To_Bracket(Transaction& transaction) {
        Add_Event(dm, transaction, To_Bracket, EventFormat::RR_To_SE, false, QStringLiteral("To Bracket"));
        Record event = Event_Record(dm, To_Bracket);
        // Event 7 advances one per group, each winner to its own slot of the single round 9 match,
        // the final.
        TVantrelEventTable::SetAdvance(event, AdvanceNumber(1));
        TVantrelEventTable::SetSearchStages(event, EventStages{EventStage::FinalStage});
        dm.Event.Post(transaction, event);
        auto sheet = std::make_unique<RR_To_SE_Sheet>();
        sheet->SetUp(Sheet_Set_Up(6, 3, 1));
        EXPECT_EQ(int(sheet->FirstRound()), 9);
        for (int g = 1; g <= 2; ++g) {
            sheet->Set_Advance_To_And_Target(Regular_Group_Number(g), AdvanceNumber(1),
                                             SlotCoord(RoundNumber(9), MatchNumber(1), SlotNumber(g)));
            for (int row = 1; row <= 3; ++row)
                sheet->SetSquad(SlotCoord(GroupNumber(g), Group_Slot_Number(row)),
                                ExtSquadNumber(int(Enter(dm, transaction, To_Bracket, 3 * (g - 1) + row))));
        }
        // Row order again: row 1 wins both matches and row 2 beats row 3, giving W–L of 2–0, 1–1
        // and 0–2.
        for (int row = 1; row <= 2; ++row)
            for (int col = row + 1; col <= 3; ++col)
                Row_Wins(*sheet, Group_Match(1, row, col));
        sheet->Match(Group_Match(2, 1, 2)).Status = MatchStatus::Playing;
        Attach(dm, transaction, To_Bracket, std::move(sheet));
    }

    // Players 1 and 2 seeded, player 1 with a deviation; the others unseeded.
    SheetView View(int event) {
        SheetSeeds seeds;
        // LastSeeding 2 becomes the view's last seed word, #2. Seeds are keyed by squad, and a
        // singles squad is the player's in every event, so the same two seeds apply in events 1
        // and 7.
        seeds.LastSeeding = 2;
        // The third value shows as the ± part of the rating word, 1800±45 for Lee, Ann. A squad
        // with no entry gets no seed word and a rating word of 0, as Diaz, Eve's does despite her
        // 1500 in the player table.
        seeds.BySquad[Squad_Of(1)] = SquadSeed{1, 1800, 45};
        seeds.BySquad[Squad_Of(2)] = SquadSeed{2, 1700, 0};
        return Build_Sheet_View(Event_Match_Reader(Event_Record(dm, event), dm.Tables()), seeds);
    }
    int Squad_Of(int player) { return squadOf_.at(player); }

private:
    std::map<int, int> squadOf_;
};

const GroupCell& Cell(const GroupView& group, int row, int col) {
    return group.Cell(row, col);
}

TEST_F(SheetViews, AHandicapGroupCarriesEveryCellWord) {
    const SheetView view = View(Handicap);
    EXPECT_TRUE(view.Handicap);
    EXPECT_FALSE(view.TwoStage);
    EXPECT_TRUE(view.AdvancersKey.isEmpty());
    EXPECT_FALSE(view.HasBracket);
    EXPECT_EQ(view.StartWord, Local_Day_Time_Word(QDateTime(QDate(2026, 3, 14), QTime(10, 0))));
    EXPECT_EQ(view.Last_Seed_Word, QStringLiteral("#2"));
    ASSERT_EQ(view.Groups.size(), 1u);
    const GroupView& group = view.Groups[0];
    EXPECT_EQ(group.Name, QStringLiteral("Only Group (G1)"));
    EXPECT_EQ(group.Heading, QStringLiteral("Group 1"));
    EXPECT_EQ(group.Games, 1);
    EXPECT_TRUE(group.Managed);
    ASSERT_EQ(group.Size(), 6);
    // A six-slot round robin has 6 × 5 / 2 = 15 matches, byes included.
    ASSERT_EQ(group.Matches.size(), 15u);

    struct Expected {
        int row, col;
        const char* mark;
        const char* detail;
        const char* webDetail;
        bool winnerScore, playing;
    };
    // The ready match 2–4 sets Kim, Bo's 1700 against Diaz, Eve's 1500, the pair of ratings this
    // handicap text is made from.
    const QString handicap = Handicap_Text(
        Handicap_Points(Event_Match_Format::Handicap_To_31_Points, ExtRatingNumber(1700), ExtRatingNumber(1500)),
        Rhetoric::Terse);
    const Expected cells[] = {
        // Played over the table: W and the split score, L and the loser's games.
        {1, 2, "W", "", "25", true, false},
        {2, 1, "L", "0\u20131", "0\u20131", false, false},
        // Won by the column's squad by default.
        {3, 1, "W", "def", "def", false, false},
        {1, 3, "L", "def", "def", false, false},
        // A double default in both cells.
        {1, 4, "double", "default", "default", false, false},
        {4, 1, "double", "default", "default", false, false},
        // Being played: the playing word in both cells.
        {2, 3, "", "", "", false, true},
        {3, 2, "", "", "", false, true},
        // A bye in both cells.
        {2, 5, "bye", "", "", false, false},
        {5, 2, "bye", "", "", false, false},
    };
    for (const Expected& e : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << e.row << "," << e.col);
        const GroupCell& cell = Cell(group, e.row, e.col);
        EXPECT_EQ(cell.Mark, QString::fromUtf8(e.mark));
        EXPECT_EQ(cell.Detail, QString::fromUtf8(e.detail));
        EXPECT_EQ(cell.WebDetail, QString::fromUtf8(e.webDetail));
        EXPECT_EQ(cell.Winner_Score, e.winnerScore);
        EXPECT_EQ(cell.Playing, e.playing);
        // Both cells of a match point at one entry of Matches, and for each cell checked that
        // entry's coordinate has row below column.
        ASSERT_GE(cell.Match, 0);
        const MatchView& match = group.Matches[std::size_t(cell.Match)];
        EXPECT_EQ(int(match.Coord.Row()), std::min(e.row, e.col));
        EXPECT_EQ(int(match.Coord.Col()), std::max(e.row, e.col));
    }
    // The handicap of the ready match goes in the lower-rated row only.
    EXPECT_EQ(Cell(group, 4, 2).Detail, handicap);
    EXPECT_EQ(Cell(group, 2, 4).Detail, QString());
    const MatchView& ready = group.Matches[std::size_t(Cell(group, 2, 4).Match)];
    // HandicapSlot 2 is the match's second side, row 4, the lower-rated Diaz, Eve, whose cell
    // carries the handicap.
    EXPECT_EQ(int(ready.HandicapSlot), 2);
    EXPECT_TRUE(ready.LongHandicap.startsWith(QStringLiteral("handicap: ")));
    // A squad's cell against itself stays default-constructed.
    EXPECT_EQ(Cell(group, 1, 1), GroupCell());
    // With a default card out the match is still ready: its handicap shows.
    EXPECT_EQ(Cell(group, 4, 3).Detail,
              Handicap_Text(Handicap_Points(Event_Match_Format::Handicap_To_31_Points, ExtRatingNumber(1600),
                                            ExtRatingNumber(1500)),
                            Rhetoric::Terse));
    // The higher-rated row's cell of that match shows neither mark nor detail.
    EXPECT_EQ(Cell(group, 3, 4).Mark + Cell(group, 3, 4).Detail, QString());

    const MatchView& played = group.Matches[std::size_t(Cell(group, 1, 2).Match)];
    EXPECT_EQ(played.CoordWord, QStringLiteral("E6 G1 R1 C2"));
    EXPECT_EQ(played.Description, QStringLiteral("Only Group"));
    // The result word keeps only the loser's single score, 25, while GamePoints give each slot its
    // own points, 31 and 25.
    EXPECT_EQ(played.ResultWord, QStringLiteral("Result for E6 G1 R1 C2. Lee, Ann over Kim, Bo. 25"));
    EXPECT_EQ(played.MatchWord, QStringLiteral("Lee, Ann over Kim, Bo"));
    EXPECT_EQ(played.GamePoints[0], QStringList{QStringLiteral("31")});
    EXPECT_EQ(played.GamePoints[1], QStringList{QStringLiteral("25")});
    const MatchView& doubleDefault = group.Matches[std::size_t(Cell(group, 1, 4).Match)];
    EXPECT_EQ(doubleDefault.ResultWord, QStringLiteral("Result for E6 G1 R1 C4. Lee, Ann vs. Diaz, Eve. Double default"));
    EXPECT_EQ(doubleDefault.ScoreWord, QStringLiteral("def"));
    const MatchView& playing = group.Matches[std::size_t(Cell(group, 2, 3).Match)];
    // With managed calling, the public and the desk see the same playing word.
    EXPECT_EQ(playing.PublicPlaying, QStringLiteral("playing"));
    EXPECT_EQ(playing.StaffPlaying, QStringLiteral("playing"));
    EXPECT_EQ(playing.TimePrinted, QDateTime(QDate(2026, 3, 14), QTime(10, 20)));
    EXPECT_EQ(group.Matches[std::size_t(Cell(group, 3, 4).Match)].DefaultStatus,
              DefaultState::Default_Card_Printed);

    // W–L counts matches between squads only, a double default as a loss for
    // both; no place is known yet.
    const char* wonLost[] = {"1\u20132", "0\u20131", "1\u20130", "0\u20131", "", ""};
    // Lee, Ann beat Kim, Bo, lost to Ng, Cy by default and has the double default against Diaz,
    // Eve: 1–2. Kim, Bo has only that loss (0–1), Ng, Cy only the default win (1–0), and Diaz, Eve
    // only the double default (0–1). The bye and player 5 have played nothing, so their words stay
    // empty.
    for (int row = 1; row <= 6; ++row) {
        const SlotView& slot = group.Slots[std::size_t(row - 1)];
        EXPECT_EQ(slot.WonLostWord, QString::fromUtf8(wonLost[row - 1])) << row;
        EXPECT_TRUE(slot.PlaceWord.isEmpty()) << row;
    }
    const SlotView& lee = group.Slots[0];
    EXPECT_EQ(lee.SeedWord, QStringLiteral("#1"));
    EXPECT_EQ(lee.RatingWord, QStringLiteral("1800\u00B145"));
    EXPECT_EQ(lee.IDWord, QStringLiteral("(1)"));
    EXPECT_EQ(lee.MemberLines, QStringList{QStringLiteral("Lee, Ann")});
    EXPECT_EQ(group.Slots[1].Member_Lines_With_Clubs, QStringList{QStringLiteral("Kim, Bo (XYZ)")});
    EXPECT_EQ(group.Slots[1].Name_With_Clubs, QStringLiteral("Kim, Bo (XYZ)"));
    const SlotView& unseeded = group.Slots[3];
    EXPECT_EQ(unseeded.SeedWord, QString());
    EXPECT_EQ(unseeded.RatingWord, QStringLiteral("0"));
    const SlotView& bye = group.Slots[4];
    EXPECT_EQ(bye.Name, QStringLiteral("bye"));
    // A bye's name also serves as its only member line, and it has no seed, rating or ID word.
    EXPECT_EQ(bye.MemberLines, QStringList{QStringLiteral("bye")});
    EXPECT_TRUE(bye.SeedWord.isEmpty() && bye.RatingWord.isEmpty() && bye.IDWord.isEmpty());
}

TEST_F(SheetViews, GroupsFeedingABracketMarkAdvancersAndAwaitedFinishers) {
    const SheetView view = View(To_Bracket);
    // Groups feeding another stage make the view two-stage, with a key for advancers shown in
    // bold.
    EXPECT_TRUE(view.TwoStage);
    EXPECT_EQ(view.AdvancersKey, QStringLiteral("Advancers in Bold"));
    ASSERT_EQ(view.Groups.size(), 2u);
    const GroupView& played = view.Groups[0];
    EXPECT_EQ(played.Name, QStringLiteral("Group 1"));
    EXPECT_FALSE(played.Managed);
    // Played out: places, W–L and the advancer.
    const char* wonLost[] = {"2\u20130", "1\u20131", "0\u20132"};
    // Group 1 was played in row order, so places match rows and only the winner advances, with
    // advance number 1.
    for (int row = 1; row <= 3; ++row) {
        const SlotView& slot = played.Slots[std::size_t(row - 1)];
        EXPECT_EQ(slot.PlaceWord, QString::number(row));
        EXPECT_EQ(slot.WonLostWord, QString::fromUtf8(wonLost[row - 1]));
        EXPECT_EQ(slot.Advanced, row == 1) << row;
    }
    EXPECT_EQ(int(played.Slots[0].The_Advance_Number), 1);
    // The winner's score, split after any game, and the loser's games.
    const GroupCell& won = played.Cell(1, 2);
    EXPECT_TRUE(won.Winner_Score);
    // The web form lets the browser break the line after each comma.
    EXPECT_EQ(won.WebDetail, QStringLiteral("5,<wbr>5,<wbr>5"));
    const MatchView& match = played.Matches[std::size_t(won.Match)];
    // Score_Lines splits the score after the given number of games: after two, 5,5, and 5; after
    // three, everything on the first line and an empty second.
    EXPECT_EQ(Score_Lines(match.Score, 2), (QStringList{QStringLiteral("5,5,"), QStringLiteral("5")}));
    EXPECT_EQ(Score_Lines(match.Score, 3), (QStringList{QStringLiteral("5,5,5"), QString()}));
    // The loser's cell shows its games won against the winner's, 0–3.
    EXPECT_EQ(played.Cell(2, 1).Detail, QStringLiteral("0\u20133"));
    // The groups' calling is not managed: no public playing word, "printed"
    // on the desk's screen.
    const GroupView& playing = view.Groups[1];
    // Group 2's first match is playing, but with calling managed only in the final stage the
    // public sees no playing word and the desk sees printed.
    const MatchView& called = playing.Matches[std::size_t(playing.Cell(1, 2).Match)];
    EXPECT_EQ(called.Status, MatchStatus::Playing);
    EXPECT_EQ(called.PublicPlaying, QString());
    EXPECT_EQ(called.StaffPlaying, QStringLiteral("printed"));
    // Nothing in group 2 is finished, so no W–L shows.
    EXPECT_TRUE(playing.Slots[0].WonLostWord.isEmpty());

    // The final awaits group 2's winner.
    EXPECT_TRUE(view.HasBracket);
    EXPECT_EQ(int(view.FirstRound), 9);
    ASSERT_EQ(view.Rounds.size(), 1u);
    const RoundView& final = view.Rounds[0];
    // The final stage is in event 7's Search Stages, so its round is managed.
    EXPECT_TRUE(final.Managed);
    const BracketMatchView& only = final.Matches.at(0);
    EXPECT_EQ(only.Slots[0].Name, QStringLiteral("Lee, Ann"));
    // Lee, Ann has reached the final but has not advanced from it.
    EXPECT_FALSE(only.Slots[0].Advanced);
    // Slot 2 is a target awaiting group 2's winner: its screen and printed names both say so, it
    // has no ID word, and the match is not ready.
    EXPECT_TRUE(only.Slots[1].Target);
    EXPECT_EQ(only.Slots[1].Name, QStringLiteral("group 2 winner"));
    EXPECT_EQ(only.Slots[1].PrintedName, QStringLiteral("group 2 winner"));
    EXPECT_TRUE(only.Slots[1].IDWord.isEmpty());
    EXPECT_EQ(only.Match.Description, QStringLiteral("Final"));
    EXPECT_EQ(only.Match.Status, MatchStatus::NotReady);
}

TEST_F(SheetViews, ABracketWithAByeCarriesResultsAndAdvancers) {
    const SheetView view = View(Singles);
    EXPECT_TRUE(view.Groups.empty());
    ASSERT_EQ(view.Rounds.size(), 2u);
    // Round 8 of a four-slot bracket holds the semifinals; Build checks that a three-entry singles
    // sheet starts there.
    const RoundView& semifinals = view.Rounds[0];
    EXPECT_EQ(semifinals.Heading, QStringLiteral("Round 8"));
    EXPECT_EQ(semifinals.Games, 5);
    ASSERT_EQ(semifinals.Matches.size(), 2u);

    const BracketMatchView& bye = semifinals.Matches[0];
    EXPECT_EQ(bye.Slots[1].Name, QStringLiteral("bye"));
    EXPECT_EQ(bye.Match.Description, QStringLiteral("Semifinal"));
    // A result against a bye has nothing after the names, and no game points.
    EXPECT_EQ(bye.Match.ResultWord, QStringLiteral("Result for E1 R8 M1 0. Lee, Ann over bye."));
    EXPECT_EQ(bye.Match.PrintedAdvancer, QStringLiteral("Lee, Ann"));
    EXPECT_TRUE(bye.Match.GamePoints[0].isEmpty());

    const MatchView& upset = semifinals.Matches[1].Match;
    // The printed coordinate separates its parts with two spaces where the screen word uses one.
    EXPECT_EQ(upset.Printed_Coord_Word, QStringLiteral("E1  R8  M2  0"));
    EXPECT_EQ(int(upset.Winner), 2);
    EXPECT_EQ(int(upset.Advancer), int(semifinals.Matches[1].Slots[1].Squad));
    EXPECT_EQ(upset.PrintedAdvancer, QStringLiteral("Ng, Cy"));
    EXPECT_EQ(upset.ScoreWord, QStringLiteral("-5,7,-9,4,6"));
    // The web score is the typeset score with a break opportunity after each comma.
    EXPECT_EQ(upset.WebScore, QString(upset.TypesetScore).replace(u',', QStringLiteral(",<wbr>")));
    // Ng, Cy won three of the five games, so the loser took two.
    EXPECT_EQ(upset.LoserGames, QStringLiteral("2\u20133"));
    // Points per slot: Kim, Bo (slot 1) took the games Ng, Cy lost.
    EXPECT_EQ(upset.GamePoints[1], (QStringList{"5", "11", "9", "11", "11"}));
    EXPECT_EQ(upset.GamePoints[0], (QStringList{"11", "7", "11", "4", "6"}));
    EXPECT_FALSE(upset.LoserAdvanced);
    EXPECT_TRUE(upset.LoserAdvancedWord.isEmpty());

    const BracketMatchView& final = view.Rounds[1].Matches.at(0);
    // Lee, Ann keeps her seed word in the final. The stored semifinal result has put Ng, Cy in
    // slot 2, so the final is ready with no advancer yet and, in a non-handicap event, no handicap
    // text.
    EXPECT_EQ(final.Slots[0].SeedWord, QStringLiteral("#1"));
    EXPECT_EQ(final.Slots[1].Name, QStringLiteral("Ng, Cy"));
    EXPECT_EQ(final.Match.Status, MatchStatus::Ready);
    EXPECT_TRUE(final.Match.ShortHandicap.isEmpty());
    EXPECT_EQ(final.Match.Advancer, ExtSquadNumber(Empty_Slot));
}

TEST_F(SheetViews, APairIsNamedInFullOrByShortNamesWithItsClubs) {
    const SheetView view = View(Doubles);
    const SlotView& pair = view.Rounds.at(0).Matches.at(0).Slots[0];
    EXPECT_TRUE(pair.IsPair);
    EXPECT_EQ(pair.PlayerIDs, (std::vector<int>{1, 2}));
    EXPECT_EQ(pair.IDWord, QStringLiteral("(1,2)"));
    EXPECT_EQ(pair.Name, QStringLiteral("Lee, Ann, & Kim, Bo"));
    // Clubs are listed per member, comma-separated in member order, so Lee, Ann's missing club
    // leaves an empty place before XYZ.
    EXPECT_EQ(pair.Name_With_Clubs, QStringLiteral("Lee, Ann, & Kim, Bo (,XYZ)"));
    // Printed names shorten each given name to its initial.
    EXPECT_EQ(pair.PrintedName, QStringLiteral("Lee, A., & Kim, B."));
    EXPECT_EQ(pair.Printed_Name_With_Clubs, QStringLiteral("Lee, A., & Kim, B. (,XYZ)"));
    EXPECT_EQ(pair.MemberLines, (QStringList{QStringLiteral("Lee, Ann"), QStringLiteral("Kim, Bo")}));
    // Member lines add a club only to the member who has one.
    EXPECT_EQ(pair.Member_Lines_With_Clubs, (QStringList{QStringLiteral("Lee, Ann"), QStringLiteral("Kim, Bo (XYZ)")}));
}

TEST_F(SheetViews, GroupsFeedingAFinalGroupListItLast) {
    const SheetView view = View(Groups);
    // The final group, group 0 in the sheet, is listed after the three regular groups.
    ASSERT_EQ(view.Groups.size(), 4u);
    EXPECT_FALSE(view.HasBracket);
    const GroupView& final = view.Groups[3];
    EXPECT_TRUE(final.Final);
    EXPECT_EQ(final.Name, QStringLiteral("Final Group (G0)"));
    EXPECT_EQ(final.Heading, QStringLiteral("Final group"));
    // Six slots: two advancers from each of three groups.
    ASSERT_EQ(final.Size(), 6);
    // Group 1's finishers have arrived; group 3's runner-up is awaited.
    EXPECT_EQ(final.Slots[0].Name, QStringLiteral("Lee, Ann"));
    EXPECT_EQ(final.Slots[1].Name, QStringLiteral("Kim, Bo"));
    EXPECT_EQ(final.Slots[5].Name, QStringLiteral("group 3 runner-up"));
    EXPECT_EQ(final.Slots[5].MemberLines, QStringList{QStringLiteral("group 3 runner-up")});
    EXPECT_EQ(final.Matches.at(0).Description, QStringLiteral("Final Group"));
    // Advanced is set on regular-group finishers only; the final group's slots are not marked.
    EXPECT_TRUE(view.Groups[0].Slots[1].Advanced);
    EXPECT_FALSE(view.Groups[0].Slots[2].Advanced);
    EXPECT_FALSE(final.Slots[0].Advanced);
}

} // namespace
