/*
 * Supplies the program-wide random source and the context's rating lookups. Each lookup falls back
 * to unrated when no squad data is attached, so a context without Squads still answers.
 */
#include "tournament/sheets/SheetContext.h"

#include "Common/Core/Ratings.h"
#include "Common/Core/UniformLaw.h"

namespace {

class UniformLaw_Random final : public SheetRandom {
public:
    int RandomInteger(int first, int last) override { return UniformLaw::RandomInteger(first, last); }
};

} // namespace

SheetRandom& Program_Random() {
    // A function-local static, built on first call and shared by every context that has no Random
    // set.
    static UniformLaw_Random random;
    return random;
}

ExtRatingNumber SheetContext::Rating(SquadNumber squad) const {
    return Squads ? Squads->Rating(squad) : ExtRatingNumber();
}

bool SheetContext::Effectively_Unrated(SquadNumber squad) const {
    if (!Squads)
        return true;
    return EffectivelyUnrated(Squads->Rating(squad), Squads->StDev(squad), UnratedThreshold);
}

ExtRatingNumber SheetContext::Effective_Rating(SquadNumber squad) const {
    if (!Squads)
        return ExtRatingNumber();
    return EffectiveRating(Squads->Rating(squad), Squads->StDev(squad), UnratedThreshold);
}
