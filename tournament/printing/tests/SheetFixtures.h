/*
 * Builds sheet views by hand for the layout tests, and a canvas that records page breaks instead
 * of starting pages. PagedPrinter notes where each NewPage fell in the RecordingDevice's list of
 * texts, so Page_Texts can cut that list by page. Player and Bye make slots; Group and Event put
 * them into groups, and Bracket puts them into rounds. Score and Finish write results into a group
 * built by Group.
 */
#pragma once

#include "Common/Core/Printing/ColumnPrinter.h"
#include "Common/Core/Printing/tests/RecordingDevice.h"
#include "tournament/sheets/SheetView.h"
#include "tournament/sheets/SheetWords.h"

#include <algorithm>
#include <vector>

// Sheet views made by hand for the layout tests, and a canvas that counts
// its pages.
namespace sheet_fixtures {

inline constexpr int Dpi = 300;
// A letter page at 300 dots per inch: 8.5 by 11 inches.
inline constexpr int LetterWidth = 2550, LetterHeight = 3300;

// A canvas whose new pages are counted instead of started: the texts drawn
// before page p + 1 began are those before PageStarts[p].
class PagedPrinter : public ColumnPrinter {
public:
    PagedPrinter(int dpi, RecordingDevice& device) : ColumnPrinter(dpi, device), device_(device) {}
    std::vector<std::size_t> PageStarts;
    void NewPage() override {
        // The break is noted as the count of texts so far, and Line returns to 1 as on a new page,
        // with no page asked of the device.
        PageStarts.push_back(device_.texts.size());
        Line = 1;
    }
    int Pages() const { return int(PageStarts.size()) + 1; }
    // The texts of page p (from 1).
    QStringList Page_Texts(int p) const {
        // With breaks at 10 and 25, page 2 holds texts 10 to 24 and page 3 runs from 25 to the
        // end; a p outside 1 to Pages() makes at throw std::out_of_range.
        const std::size_t from = p == 1 ? 0 : PageStarts.at(std::size_t(p - 2));
        const std::size_t to = p == Pages() ? device_.texts.size() : PageStarts.at(std::size_t(p - 1));
        QStringList texts;
        for (std::size_t i = from; i < to; ++i)
            texts << device_.texts[i].text;
        return texts;
    }

private:
    RecordingDevice& device_;
};

inline SlotView Player(int row, const QString& name, int seed = 0, int rating = 1500, int id = 0) {
    SlotView slot;
    // Row 3 gives squad 103 and, with no id, the ID word "(103)".
    slot.Squad = ExtSquadNumber(100 + row);
    slot.IsPlayer = true;
    slot.Name = slot.PrintedName = name;
    // The club forms of each name end in " (ABC)"; the forms without clubs have the bare name.
    slot.Name_With_Clubs = slot.Printed_Name_With_Clubs = name + QStringLiteral(" (ABC)");
    slot.MemberLines = {name};
    slot.Member_Lines_With_Clubs = {name + QStringLiteral(" (ABC)")};
    slot.Seed = seed;
    slot.SeedWord = SeedWord(seed);
    slot.RatingWord = QString::number(rating);
    slot.IDWord = QStringLiteral("(%1)").arg(id == 0 ? 100 + row : id);
    return slot;
}

inline SlotView Bye() {
    SlotView slot;
    // A bye gets squad -1 and only its name lines; no seed, rating or ID words are set.
    slot.Squad = ExtSquadNumber(-1);
    slot.Name = slot.PrintedName = QStringLiteral("bye");
    slot.MemberLines = slot.Member_Lines_With_Clubs = {QStringLiteral("bye")};
    return slot;
}

// A score won in games by the values given (negative: lost by the winner).
inline MatchScore Score(std::initializer_list<int> games) {
    MatchScore score;
    // The last game is the count of values, and games are numbered from 1: Score({11, -9, 11})
    // sets games 1 to 3.
    score.Set_Last_Game(ExtGameNumber(int(games.size())));
    int game = 1;
    for (int value : games)
        score.SetScore(game++, ScoreNumber(value));
    return score;
}

// An unplayed group of the players named "Player, <group>-<row>".
inline GroupView Group(int number, int slots, bool final = false, EventFormat format = EventFormat::RR_To_RR) {
    GroupView group;
    // A final group is numbered 0 whatever number is passed.
    group.Number = GroupNumber(final ? 0 : number);
    group.Final = final;
    group.Name = Group_Name_For_Draw_Sheets(group.Number, format);
    for (int r = 1; r <= slots; ++r)
        group.Slots.push_back(Player(r, QStringLiteral("Player, %1-%2").arg(number).arg(r), r, 2000 - 10 * r));
    // One match for each pair with row before column, all NotReady: four slots give six matches.
    for (int r = 1; r <= slots; ++r)
        for (int c = r + 1; c <= slots; ++c) {
            MatchView match;
            match.Coord = MatchCoord(group.Number, Group_Slot_Number(r), Group_Slot_Number(c));
            match.Status = MatchStatus::NotReady;
            group.Matches.push_back(match);
        }
    Fill_Group_Cells(group);
    return group;
}

inline MatchView& Match_Of(GroupView& group, int row, int col) {
    // Only the row-before-column coordinates that Group builds are found; a pair given the other
    // way round throws.
    for (MatchView& match : group.Matches)
        if (int(match.Coord.Row()) == row && int(match.Coord.Col()) == col)
            return match;
    throw std::out_of_range("no such match");
}

// The row's squad beats the column's, or the column's the row's.
inline void Finish(GroupView& group, int row, int col, int winner, const MatchScore& score,
                   bool defaulted = false) {
    MatchView& match = Match_Of(group, row, col);
    match.Status = MatchStatus::Finished;
    match.Both_Are_Players = true;
    match.Winner = WinnerNumber(winner);
    match.Defaulted = defaulted;
    match.Score = score;
    match.LoserGames = score.Loser_Typeset_Games();
}

inline SheetView Event(int id, EventFormat format, std::initializer_list<int> groupSizes, int finalSize = 0) {
    SheetView view;
    view.Event = Event_ID_Number(id);
    view.Name = QStringLiteral("Open Singles");
    view.Format = format;
    // Only the two formats that begin with groups are marked two-stage.
    view.TwoStage = format == EventFormat::RR_To_SE || format == EventFormat::RR_To_RR;
    view.StartWord = QStringLiteral("Sat 10:00 AM");
    view.LastSeeding = 12;
    view.Last_Seed_Word = SeedWord(12);
    int number = 1;
    for (int size : groupSizes)
        view.Groups.push_back(Group(number++, size, false, format));
    // The final group goes after the numbered groups.
    if (finalSize > 0)
        view.Groups.push_back(Group(0, finalSize, true, format));
    return view;
}

// A bracket from firstRound to the final, its first round's slots held by
// players "Seed <n>" (numbered down the bracket), the later rounds empty.
inline SheetView Bracket(int id, int firstRound, EventFormat format = EventFormat::PureSE) {
    SheetView view = Event(id, format, {});
    view.HasBracket = true;
    view.FirstRound = ExtRoundNumber(firstRound);
    int player = 0;
    // First round 6 gives rounds 6 to 9, of 8, 4, 2 and 1 matches; only the first round gets
    // players.
    for (int round = firstRound; round <= FinalRound; ++round) {
        RoundView r;
        r.Number = RoundNumber(round);
        r.Heading = Round_Heading(r.Number);
        for (int m = 1; m <= 1 << (FinalRound - round); ++m) {
            BracketMatchView match;
            match.Match.Coord = MatchCoord(r.Number, MatchNumber(m));
            if (round == firstRound)
                for (SlotView& slot : match.Slots) {
                    // Players are numbered across both slots down the round, so match m holds Seed
                    // 2m - 1 and Seed 2m, each seeded by its number.
                    ++player;
                    slot = Player(player, QStringLiteral("Seed %1").arg(player), player);
                }
            r.Matches.push_back(match);
        }
        view.Rounds.push_back(r);
    }
    return view;
}

} // namespace sheet_fixtures
