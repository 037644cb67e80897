#pragma once

#include "Common/Core/Identifiers.h"

// The rating rules every part of the program shares: who counts as unrated,
// the rating a player or squad is treated as having, and the chance of a win.

// A player counts as unrated when the rating is 0, or when a threshold is set
// and the rating's standard deviation is set and reaches it. The effective
// rating of such a player is 0, else the rating.
bool EffectivelyUnrated(int rating, int st_dev, int threshold);
ExtRatingNumber EffectiveRating(int rating, int st_dev, int threshold);

// The probability that a player rated `first` beats one rated `second` (0 for
// unrated). With unratedsEven an unrated player is even against anybody;
// otherwise a rated player always beats an unrated one, and two unrated
// players are even.
double WinProbability(int first, int second, bool unratedsEven);
