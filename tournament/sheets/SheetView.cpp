/*
 * Turns sheet data into display records: a slot view from a slot's squad and the seed table, a
 * match view from a match record and its event settings, and a group's cross-table of cells from
 * its slot and match views. Fill_Group_Cells reads fields that Make_Match_View sets (HandicapSlot,
 * ShortHandicap, WebScore, LoserGames, Defaulted, Both_Are_Players), so group match views must be
 * built by it first.
 */
#include "tournament/sheets/SheetView.h"

#include "Common/Core/EnumerationWords.h"
#include "Common/Core/PlayerWords.h"
#include "tournament/sheets/MatchFormats.h"
#include "tournament/sheets/SheetWords.h"

namespace {

// The member's name, and with clubs followed by its club when known.
QString Member_Line(const MatchPlayerInfo& player, bool withClub) {
    // A blank or whitespace-only club is left off, giving the bare name rather than a name
    // followed by empty brackets.
    if (!withClub || player.Short_Draw_Club.trimmed().isEmpty())
        return player.PName;
    return player.PName + QStringLiteral(" (") + player.Short_Draw_Club + u')';
}

// The points each side scored in each game: the match winner's side first.
std::array<QStringList, 2> Game_Points(const MatchScore& score, int pointsPerGame) {
    std::array<QStringList, 2> points;
    for (int game = 1; game <= score.Games(); ++game) {
        const ScoreNumber value = score.ScoreValue(game);
        int winner = 0, loser = 0;
        // A score of 0 or more is taken as the loser's points, and the winner's come from
        // Points_For_Winner. For a negative score, Points_For_Loser(value) fills the first list
        // and Points_For_Winner of that result fills the second.
        if (int(value) >= 0) {
            loser = int(value);
            winner = Points_For_Winner(pointsPerGame, loser);
        } else {
            winner = Points_For_Loser(value);
            loser = Points_For_Winner(pointsPerGame, winner);
        }
        // Index 0 collects the first side's points and index 1 the other side's, one entry per
        // game.
        points[0].append(QString::number(winner));
        points[1].append(QString::number(loser));
    }
    return points;
}

} // namespace

SlotView Make_Slot_View(const SlotCoordinate& coord, Event_ID_Number event, const SlotSquad& slot,
                        const SheetSeeds& seeds) {
    SlotView view;
    view.Coord = coord;
    view.CoordWord = coord.AsString(event);
    view.Squad = slot.SquadID;
    view.IsPlayer = IsPlayer(slot.SquadID);
    view.IsPair = slot.IsPair();
    // Only present players contribute IDs and member lines.
    for (const MatchPlayerInfo& player : slot.Players)
        if (player.Present())
            view.PlayerIDs.push_back(int(player.ID));
    view.Name = slot.TeamName();
    view.Name_With_Clubs = slot.Team_Name_And_Short_Draw_Club(true);
    view.PrintedName = slot.Printed_Team_Name(false);
    view.Printed_Name_With_Clubs = slot.Printed_Team_Name(true);
    if (view.IsPlayer) {
        for (const MatchPlayerInfo& player : slot.Players)
            if (player.Present()) {
                view.MemberLines.append(Member_Line(player, false));
                view.Member_Lines_With_Clubs.append(Member_Line(player, true));
            }
        // A squad missing from the seed table keeps a default SquadSeed, so its seed, seed word
        // and rating word come from default values.
        SquadSeed seed;
        if (const auto found = seeds.BySquad.find(int(slot.SquadID)); found != seeds.BySquad.end())
            seed = found->second;
        view.Seed = seed.Seed;
        view.SeedWord = SeedWord(seed.Seed);
        view.RatingWord = Never_Blank_Rating_Plus_Minus_St_Dev(seed.Rating, seed.StDev);
        view.IDWord = slot.ID_Word();
    } else if (!view.Name.isEmpty()) {
        // A bye or an awaited finisher is named on the slot's one line.
        view.MemberLines.append(view.Name);
        view.Member_Lines_With_Clubs.append(view.Name);
    }
    view.Place = slot.Place;
    view.PlaceWord = slot.PlaceWord();
    view.Advanced = slot.Advanced;
    view.The_Advance_Number = slot.The_Advance_Number;
    view.Target = slot.Target;
    view.FromG = slot.FromG;
    view.FromA = slot.FromA;
    return view;
}

MatchView Make_Match_View(const MatchCoordinate& coord, const Printed_Published_Elim_Match_Info& match,
                          const MatchSetting& setting) {
    MatchCardInfo card;
    // The card is built only to reuse its coordinate and result wordings.
    card.Assign(static_cast<const MatchInfo&>(match));
    card.E = setting.Event;
    card.Coord = coord;

    MatchView view;
    view.Coord = coord;
    view.CoordWord = card.CoordWord();
    view.Printed_Coord_Word = card.Coord_Word_For_Printing();
    view.Description = MatchDescription(coord, setting.Format, setting.FirstRound);
    view.Status = match.Status;
    view.StatusWord = Match_Status_Word(match.Status);
    view.Winner = match.Winner;
    view.DefaultStatus = match.DefaultStatus;
    view.Defaulted = match.DefaultStatus == DefaultState::Defaulted;
    view.Both_Are_Players = match.Both_Are_Players();
    view.TimePrinted = Day_Time_From_Stored(match.TimePrinted);
    view.MatchWord = match.MatchWord();
    view.LoserAdvanced = match.LoserAdvanced;
    if (match.LoserAdvanced)
        view.LoserAdvancedWord = Loser_Advanced_Word();
    view.Advancer = match.Advancer();

    switch (match.Status) {
    case MatchStatus::Finished: {
        // A match won by a bye has no score to end its result word.
        view.ResultWord = card.ResultWord().trimmed();
        // A defaulted match shows "def" in place of game scores.
        view.ScoreWord = view.Defaulted ? QStringLiteral("def") : match.Score.AsString();
        view.TypesetScore = match.Typeset_Score_Word();
        view.WebScore = match.Typeset_Score_Word_With_Web_Line_Breaks();
        view.LoserGames = match.Score.Loser_Typeset_Games();
        view.Score = match.Score;
        // Game points need a played match with a winner. Winner 1 or 2 becomes index 0 or 1: for
        // Winner 2, points[0] goes to GamePoints[1] and points[1] to GamePoints[0].
        if (match.Played() && match.Winner != 0) {
            const std::array<QStringList, 2> points =
                Game_Points(match.Score, Game_Format_For_Match(setting.Part_Format));
            const std::size_t winner = std::size_t(match.Winner.value() - 1);
            view.GamePoints[winner] = points[0];
            view.GamePoints[1 - winner] = points[1];
        }
        view.PrintedAdvancer = match.Printed_Advancer_Name();
        view.PublishedAdvancer = match.Published_Advancer_Name();
        break;
    }
    case MatchStatus::Ready:
        // Handicap words are made only when the event uses handicaps and both slots hold players.
        if (setting.Handicap && match.Both_Are_Players()) {
            view.HandicapSlot = match.LowerRated();
            view.ShortHandicap = match.Short_Handicap_Word(setting.MatchFormat);
            view.LongHandicap = match.Long_Handicap_Word(setting.MatchFormat);
        }
        break;
    case MatchStatus::Playing:
        view.PublicPlaying = Public_Playing_Word(setting.Managed);
        view.StaffPlaying = Staff_Playing_Word(setting.Managed);
        break;
    default:
        break;
    }
    return view;
}

// Games 1 to split go on the first line and the rest on the second; five games with split 3 give
// games 1 to 3 and games 4 to 5, each comma-separated.
QStringList Score_Lines(const MatchScore& score, int split) {
    const QString separator = QStringLiteral(",");
    return {score.TypesetPartial(1, split, separator), score.TypesetPartial(split + 1, score.Games(), separator)};
}

void Fill_Group_Cells(GroupView& group) {
    // Won and lost are reset so that a repeated fill does not add to earlier counts.
    group.Size_Cells();
    for (SlotView& slot : group.Slots) {
        slot.Won = 0;
        slot.Lost = 0;
    }
    for (std::size_t m = 0; m < group.Matches.size(); ++m) {
        const MatchView& match = group.Matches[m];
        // Row and column are 1-based slot numbers, hence the -1 when indexing Slots.
        const int row = int(match.Coord.Row()), col = int(match.Coord.Col());
        // Slot 1 is the row's cell against the column, slot 2 the column's.
        std::array<GroupCell*, 2> cells{&group.Cell(row, col), &group.Cell(col, row)};
        std::array<SlotView*, 2> slots{&group.Slots[std::size_t(row - 1)], &group.Slots[std::size_t(col - 1)]};
        for (GroupCell* cell : cells)
            cell->Match = int(m);
        switch (match.Status) {
        case MatchStatus::Ready:
            if (!match.ShortHandicap.isEmpty()) {
                // HandicapSlot 1 selects the row's cell and 2 the column's.
                GroupCell& lower = *cells[std::size_t(match.HandicapSlot - 1)];
                lower.Detail = lower.WebDetail = match.ShortHandicap;
            }
            break;
        case MatchStatus::Playing:
            for (GroupCell* cell : cells)
                cell->Playing = true;
            break;
        case MatchStatus::Finished:
            // A match involving a bye counts as neither won nor lost for either slot.
            if (!match.Both_Are_Players) {
                for (GroupCell* cell : cells)
                    cell->Mark = QStringLiteral("bye");
            } else if (match.Winner == 0) {
                for (std::size_t k = 0; k < 2; ++k) {
                    cells[k]->Mark = QStringLiteral("double");
                    cells[k]->Detail = cells[k]->WebDetail = QStringLiteral("default");
                    ++slots[k]->Lost;
                }
            } else {
                const std::size_t winner = std::size_t(match.Winner.value() - 1), loser = 1 - winner;
                cells[winner]->Mark = QStringLiteral("W");
                cells[loser]->Mark = QStringLiteral("L");
                if (match.Defaulted) {
                    for (GroupCell* cell : cells)
                        cell->Detail = cell->WebDetail = QStringLiteral("def");
                } else {
                    // Only the winner's cell gets the full web score; the loser's cell shows the
                    // loser's games.
                    cells[winner]->Winner_Score = true;
                    cells[winner]->WebDetail = match.WebScore;
                    cells[loser]->Detail = cells[loser]->WebDetail = match.LoserGames;
                }
                ++slots[winner]->Won;
                ++slots[loser]->Lost;
            }
            break;
        default:
            break;
        }
    }
    for (SlotView& slot : group.Slots)
        slot.WonLostWord = Matches_Won_Lost_String(!slot.Place.IsNone(), slot.Won, slot.Lost);
}
