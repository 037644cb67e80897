#pragma once

#include "tournament/data/PairMatrix.h"
#include "tournament/draw/DrawRecords.h"

#include <vector>

// Draws one event into its working sheet (event.Sheet, cleared first): the
// entries in draw order are placed by format, tier by tier, honouring club
// separation, pair separation and unrated separation as far as they go; the
// sheet is then updated (byes advance) and its pairings are added to pairs.
// entries are the event's entries in entry-table order.
// An unknown format raises Unknown_Event_Format_Exception ("DrawEvent").
void MakeDraw(int unratedThreshold, const std::vector<DrawEntry>& entries, EventElement& event, PairMatrix& pairs);

// Sizes the element's two new sheets for its format (SheetClass(format)
// .Create(), SetUp) and sets Capacity and GroupSize from the working sheet.
void Set_Up_Event_Element(EventElement& event, const SheetSetUp& setUp);

// The draw's slot order of a bracket of `slots` slots mapped to the sheet's
// first-round lines: line i (0 = slot 1 of match 1, 1 = slot 2 of match 1,
// ...) takes draw slot result[i].
std::vector<int> Bracket_Copy_Map(int slots);
