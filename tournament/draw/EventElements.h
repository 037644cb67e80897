#pragma once

#include "tournament/data/Squads.h"
#include "tournament/draw/DrawRecords.h"

#include <vector>

// What the draw and the placing of late entries read from the tables: an
// event's settings as the draw's element, and its entries with their ratings
// and clubs.

// An event's entries as the draw sees them, in the entry table's order.
std::vector<DrawEntry> Event_Draw_Entries(Event_ID_Number event, const TournamentTables& tables);

// Whether a draw counts unrated-against-unrated pairings as faults: when
// unrated squads may enter the event and it is not limited to unrated ones
// (a rating limit, or team rating limit, of 0 or 1).
Unrated_Fault_Handling Event_Unrated_Handling(const Record& event);

// The draw's view of an event record, without sheets. tournamentUnratedsAdvance
// is the tournament's setting; an event without rating limits lets unrated
// squads advance regardless.
EventElement Make_Event_Element(const Record& event, bool tournamentUnratedsAdvance);
