#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "tournament/sheets/Coordinates.h"

#include <QString>

// The words that name the parts of a draw sheet and describe its entries,
// shared by the cards, the printed and on-screen sheets, the web pages and the
// command-line tool's listing, so that each is written in one place.

// ---- Parts of a sheet ----

// How a card names the match's part of the event: "Final Group", "Only Group"
// (the one group of a round-robin event) or "Group 3"; "Final", "Semifinal",
// "Quarterfinal", else "First Round", "Second Round" ... counted from the
// event's first round. A coordinate of neither type raises
// Unknown_Coord_Type_Exception.
QString MatchDescription(const MatchCoordinate& coord, EventFormat format, ExtRoundNumber firstRound);
// "Final Group (G0)" for group 0, "Only Group (G1)" for the one group of a
// single-group event, else "Group 4".
QString Group_Name_For_Draw_Sheets(GroupNumber group, EventFormat format);
// The command-line tool's headings: "Group 2" or "Final group"; "Round 8".
QString Group_Heading(GroupNumber group);
QString Round_Heading(RoundNumber round);

// ---- Entries and matches ----

// "#3"; empty for 0.
QString SeedWord(int seed);
// "playing" or empty.
QString Public_Playing_Word(bool playing);
// "playing" while the match is played, else "printed" (its card is out).
QString Staff_Playing_Word(bool playing);
// "3–1" (an en dash) when always, or when either count is above 0; else empty.
QString Matches_Won_Lost_String(bool always, int won, int lost);
// The group grid's last two column headings: "W–L" (an en dash) and "Place".
QString Won_Lost_Heading();
QString Place_Heading();
// Above a bracket match whose loser went on in the winner's place.
QString Loser_Advanced_Word();
// The key on the group pages of a two-stage event.
QString Advancers_In_Bold_Word();
// What a draw sheet's header adds to the event's name when only one stage of
// a two-stage event is printed: "  [RR groups]" or "  [SE bracket]" for
// groups feeding a bracket, "  [initial RRs]" or "  [final RR]" for groups
// feeding a final group; empty for both stages or a one-stage event.
QString Event_Stages_Suffix(EventStages stages, EventFormat format);
