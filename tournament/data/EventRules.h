#pragma once

#include "Common/Core/Tables/Record.h"

// The rules every event record keeps, one set whichever way the event comes in: the Events dialog applies
// them after every change and on Save, `vantrel-cli set-event` on Save, the
// event import to every line it stores.

// Keeps the event within the rules after a change: the generated name with
// Autoname on; a doubles or handicap event not rated; unrated players only in
// an event that is not handicap; clubs kept apart only in singles; the
// team-rating cutoff and the sex Mixed only for doubles, an odd team-rating
// cutoff one lower (a pair's limit is half of it); no two-format match format
// for pure round robin; underflow and overflows within what the group size
// makes meaningful; a one-stage event searches both stages or none; a
// bracket's second format does not start before round 3.
void Keep_Event_Rules(Record& event);

// The rating limit, or in doubles the limit on a pair, admits only unrated squads.
bool Only_Unrateds(const Record& event);
// Whether a discounted fee is open: the unrated fee while unrated players can
// enter and the limit admits rated players too; the low-rated fee while the
// limit admits rated players; the junior fee unless the age limit makes a
// senior event.
bool Unrated_Fee_Open(const Record& event);
bool Low_Rated_Fee_Open(const Record& event);
bool Junior_Fee_Open(const Record& event);

// The event as it is stored: within the rules, and without a discounted fee
// the rules close.
void Normalize_Event(Record& event);
