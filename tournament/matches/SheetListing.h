#pragma once

#include "tournament/sheets/SheetView.h"

#include <QJsonObject>
#include <QString>

// A drawn event's sheet view as the command-line tool lists it: each group
// (the regular groups, then the final group) or bracket round, its slots and
// its matches. Scripts read both forms: keep them stable.
//
// Text: a heading line ("Event 3: Open Singles", "Format: RR to SE"), then
// per group or round a line "Group 2", "Final group" or "Round 8", followed
// by tab-separated lines: a slot's coordinate, its squad's ID word and its
// name ("bye", "group 3 runner-up" for an empty target, empty for an empty
// slot) and, once places are known, "place N"; a match's coordinate, its
// status and, when finished, its result word. A bracket round lists each
// match after its two slots.
QString Sheet_Text(const SheetView& view);

// The same as one JSON object:
//   {"event": 3, "name": "...", "format": "RR to SE", "firstRound": 8 or null,
//    "groups": [{"group": 1, "final": false, "slots": [...], "matches": [...]}],
//    "rounds": [{"round": 8, "slots": [...], "matches": [...]}]}
// A slot: {"coordinate", "squad" (-1 bye, 0 empty), "players" (IDs), "name",
// "place" (null until known)}. A match: {"coordinate", "status", "winner"
// (0 none, else the slot), "default" ("none", "default card printed",
// "default card to retract", "defaulted"), "score" ("" when unplayed, "def"
// for a default), "timePrinted" (local ISO 8601, or null)}.
QJsonObject Sheet_Json(const SheetView& view);
