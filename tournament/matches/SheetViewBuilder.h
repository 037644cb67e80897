#pragma once

#include "tournament/matches/Matches.h"
#include "tournament/sheets/SheetView.h"

// The sheet view of a drawn event (tournament/sheets/SheetView.h), read once
// through its match reader: the regular groups, the final group and the
// bracket's rounds with every slot and match. The seeds come from the draw's
// seeding (Draw_Sheet_Seeds, tournament/draw/Seeding.h). A stage's playing
// words show when the tournament's "Manage Match Calling" is on and the stage
// is in the event's "Search Stages".
SheetView Build_Sheet_View(const Event_Match_Reader& reader, const SheetSeeds& seeds);
