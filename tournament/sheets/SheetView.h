#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "tournament/sheets/Coordinates.h"
#include "tournament/sheets/MatchCards.h"
#include "tournament/sheets/MatchScore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

// One drawn event's sheet as every printout reads it: each group, round, slot
// and match with the words the printed and on-screen sheets, the web pages,
// the results report and the command-line tool show. It is built once from
// the event (Build_Sheet_View, tournament/matches/SheetViewBuilder.h) and is
// plain data: no database, clock or window. A layout places these words; it
// never works a sheet word out itself.

// ---- What the view needs from the seeding -----------------------------------------------

// One entry's seed (0 unseeded) and the squad's rating and deviation as the
// seeding read them.
struct SquadSeed {
    int Seed = 0;
    int Rating = 0;
    int StDev = 0;
};

// The seeds of a drawn event's entries, by squad, and the largest seed given.
struct SheetSeeds {
    int LastSeeding = 0;
    std::map<int, SquadSeed> BySquad;
};

// ---- Slots --------------------------------------------------------------------------------

// One slot: a squad, a bye, or an empty slot (which may await a group's
// finisher). Every word is empty for a slot that holds no squad, except the
// names ("bye", "group 3 runner-up").
struct SlotView {
    SlotCoordinate Coord;
    // "E3 G1 R2", "E1 R8 M1 S2".
    QString CoordWord;
    // A squad, Bye_Slot or Empty_Slot.
    ExtSquadNumber Squad;
    bool IsPlayer = false;
    bool IsPair = false;
    // The IDs of the squad's members found in the tables, member 1 first.
    std::vector<int> PlayerIDs;

    // The full names ("Lee, Ann, & Kim, Bo"), and followed by the clubs
    // (" (ABC,XYZ)") when a club is known: the web pages and the tool.
    QString Name;
    QString Name_With_Clubs;
    // A pair by its members' short names ("Lee, A., & Kim, B."), a player by
    // the full name, and the same followed by the clubs: the bracket pages.
    QString PrintedName;
    QString Printed_Name_With_Clubs;
    // One line per member (for a bye or an awaited finisher its name, for
    // an empty slot none), each the member's name and, with clubs, followed by
    // a blank and the member's club in parentheses when it is not blank: the
    // printed group grid.
    QStringList MemberLines;
    QStringList Member_Lines_With_Clubs;

    // "#3" (empty unseeded), "1820±45" (never blank: "0" unrated), "(12)" or
    // "(12,40)".
    int Seed = 0;
    QString SeedWord;
    QString RatingWord;
    QString IDWord;

    // The place in the group once places are known, else 0 and an empty word.
    ExtPlaceNumber Place;
    QString PlaceWord;
    // In a group: the matches won and lost between two squads (a double
    // default is a loss for both, a bye counts for neither) and their word,
    // "3–1", shown always once the place is known, else only after a win or a
    // loss.
    int Won = 0;
    int Lost = 0;
    QString WonLostWord;

    // The squad is advancer AdvanceNumber of its regular group (bold on paper).
    bool Advanced = false;
    AdvanceNumber The_Advance_Number;
    // The slot awaits advancer FromA of group FromG.
    bool Target = false;
    Ext_Regular_Group_Number FromG;
    AdvanceNumber FromA;

    bool operator==(const SlotView&) const = default;
};

// ---- Matches ------------------------------------------------------------------------------

// One match, a group's (named by its upper coordinate: row before column) or
// a bracket's. The result words are set only once the match is finished, the
// handicap words only while a handicap match is ready, the playing words only
// while it is played.
struct MatchView {
    MatchCoordinate Coord;
    // "E3 G1 R2 C3" / "E1 R8 M2 0", and "E3  G1  R2  C3" for paper.
    QString CoordWord;
    QString Printed_Coord_Word;
    // "Group 3", "Semifinal", "First Round" ... as the cards name it.
    QString Description;

    MatchStatus Status = MatchStatus::NotReady;
    QString StatusWord;
    // 0 none (unfinished, or a double default), else the slot that won; for
    // a group match slot 1 is the row.
    WinnerNumber Winner;
    DefaultState DefaultStatus = DefaultState::NoDefault;
    bool Defaulted = false;
    // Both slots hold squads.
    bool Both_Are_Players = false;
    QDateTime TimePrinted;
    // "A over B" / "A vs. B".
    QString MatchWord;

    // "Result for E1 R8 M2 0. Kim, Bo over Ng, Cy. 5,5,5" (without a blank
    // at the end when a bye won); "def" or the plain score ("5,-9,8"); "def"
    // or the typeset score ("11-5, 9-11, 11-8"), and the same with the web's
    // line breaks; the loser's games ("1–2"). The score itself for a
    // winner's group cell, which paper splits over two lines to fit.
    QString ResultWord;
    QString ScoreWord;
    QString TypesetScore;
    QString WebScore;
    QString LoserGames;
    MatchScore Score;
    // Per slot, the points it scored in each game played (list pages).
    std::array<QStringList, 2> GamePoints;

    // The lower-rated slot, which gets the handicap, and "h=9" / "handicap: 9".
    SlotNumber HandicapSlot = SlotNumber(2);
    QString ShortHandicap;
    QString LongHandicap;

    // While played: "playing" when the stage's matches are called by the
    // program, else empty (public sheets), and "playing" or "printed" (the
    // desk's screen).
    QString PublicPlaying;
    QString StaffPlaying;

    // A bracket match: the loser went on ("Loser advanced" above the result),
    // the squad that went on (0 unfinished, -1 none) and its name, "bye" when
    // there is no winner, on paper (short names, no clubs) and on the web
    // (encoded for HTML).
    bool LoserAdvanced = false;
    QString LoserAdvancedWord;
    ExtSquadNumber Advancer;
    QString PrintedAdvancer;
    QString PublishedAdvancer;

    bool operator==(const MatchView&) const = default;
};

// ---- Group cells ---------------------------------------------------------------------------

// Row r's cell against column c of a group grid (c != r). Paper writes Mark on
// the cell's first line and Detail (or the split Score, or the playing word)
// on the next; the web's sheet page writes Mark in the squad row and
// WebDetail in the seed row.
struct GroupCell {
    // "W", "L", "double" (a double default), "bye", or empty.
    QString Mark;
    // "default" (a double default), "def" (a defaulted match), the loser's
    // games, the short handicap word in the lower-rated row of a ready
    // handicap match; empty in a winner's cell of a played match (see
    // Winner_Score) and while played (see Playing).
    QString Detail;
    // As Detail, with the winner's score typeset for the web.
    QString WebDetail;
    // A winner's cell of a match played over the table: its score is split.
    bool Winner_Score = false;
    // The match is played now: the match's playing word goes on line 2.
    bool Playing = false;
    // The index of the match in its group's Matches.
    int Match = -1;

    bool operator==(const GroupCell&) const = default;
};

// The two lines of a winner's cell when the score is split after game
// `split` (1 .. games): "11-5, 9-11," and "11-8".
QStringList Score_Lines(const MatchScore& score, int split);

// ---- Parts of a sheet ----------------------------------------------------------------------

struct GroupView {
    GroupNumber Number;
    bool Final = false;
    // "Group 2", "Only Group (G1)", "Final Group (G0)"; the tool's heading
    // "Group 2" / "Final group".
    QString Name;
    QString Heading;
    // Its matches are called by the program: the playing words are shown.
    bool Managed = false;
    // The games of its matches' format.
    int Games = 0;
    // Rows 1 .. n.
    std::vector<SlotView> Slots;
    // Every pair of rows r < c, by r then c.
    std::vector<MatchView> Matches;

    int Size() const { return int(Slots.size()); }
    // Row r's cell against column c, both from 1; the diagonal is an empty cell.
    const GroupCell& Cell(int row, int col) const { return cells_.at(std::size_t((row - 1) * Size() + col - 1)); }
    GroupCell& Cell(int row, int col) { return cells_.at(std::size_t((row - 1) * Size() + col - 1)); }
    void Size_Cells() { cells_.assign(Slots.size() * Slots.size(), GroupCell()); }

    bool operator==(const GroupView&) const = default;

private:
    std::vector<GroupCell> cells_;
};

// A bracket match with its two slots.
struct BracketMatchView {
    std::array<SlotView, 2> Slots;
    MatchView Match;

    bool operator==(const BracketMatchView&) const = default;
};

struct RoundView {
    RoundNumber Number;
    // "Round 8".
    QString Heading;
    bool Managed = false;
    int Games = 0;
    std::vector<BracketMatchView> Matches;

    bool operator==(const RoundView&) const = default;
};

struct SheetView {
    Event_ID_Number Event;
    QString Name;
    EventFormat Format = EventFormat::PureSE;
    QString FormatWord;
    Event_Match_Format MatchFormat = Event_Match_Format::Best_Of_3;
    bool Handicap = false;
    bool Doubles = false;
    // Groups feed a bracket or a final group: the group pages carry
    // "Advancers in Bold".
    bool TwoStage = false;
    QString AdvancersKey;
    // The event's start as the sheets' header shows it, empty when unknown.
    QString StartWord;
    // The largest seed and its word (its width places the ratings).
    int LastSeeding = 0;
    QString Last_Seed_Word;
    // The bracket's first round; none without a bracket.
    bool HasBracket = false;
    ExtRoundNumber FirstRound;

    // The regular groups, then the final group.
    std::vector<GroupView> Groups;
    // The bracket's rounds, first to final.
    std::vector<RoundView> Rounds;

    bool operator==(const SheetView&) const = default;
};

// ---- Filling the view from match records -------------------------------------------------
// The builder reads the records; these turn them into the view's words.

// The slot's words; seeds give its seed and rating (a squad without an entry
// there is unseeded and rated 0).
SlotView Make_Slot_View(const SlotCoordinate& coord, Event_ID_Number event, const SlotSquad& slot,
                        const SheetSeeds& seeds);

// What the view tells of an event's match that is not in its records.
struct MatchSetting {
    Event_ID_Number Event;
    EventFormat Format = EventFormat::PureSE;
    Event_Match_Format MatchFormat = Event_Match_Format::Best_Of_3;
    bool Handicap = false;
    // The format of one part that applies to the match.
    Event_Match_Format Part_Format = Event_Match_Format::Best_Of_3;
    ExtRoundNumber FirstRound;
    // The stage's matches are called by the program.
    bool Managed = false;
};
MatchView Make_Match_View(const MatchCoordinate& coord, const Printed_Published_Elim_Match_Info& match,
                          const MatchSetting& setting);

// Fills the group's cells from its matches and counts each row's wins and
// losses into its W–L word.
void Fill_Group_Cells(GroupView& group);
