/*
 * Decides when a rating counts as unset, derives the effective rating from that test, and turns
 * two ratings into the first player's chance of winning.
 */
#include "Common/Core/Ratings.h"

#include <cmath>

bool EffectivelyUnrated(int rating, int st_dev, int threshold) {
    // A zero threshold or a zero deviation turns the deviation test off, so rating 1500 with
    // deviation 0 stays rated.
    return rating == 0 || (threshold != 0 && st_dev != 0 && st_dev >= threshold);
}

ExtRatingNumber EffectiveRating(int rating, int st_dev, int threshold) {
    return EffectivelyUnrated(rating, st_dev, threshold) ? ExtRatingNumber() : ExtRatingNumber(rating);
}

double WinProbability(int first, int second, bool unratedsEven) {
    // The logistic curve on which a difference of 400 points gives odds of 10 to 1.
    constexpr double Steepness = 0.0148540595817432;
    if (first != 0 && second != 0)
        return 1.0 / (1.0 + std::exp((second - first) * Steepness));
    if (first != 0)
        return unratedsEven ? 0.5 : 1.0;
    if (second != 0)
        return unratedsEven ? 0.5 : 0.0;
    return 0.5;
}
