/*
 * Accumulates, for each ordered pair of squads, the expected number of meetings and the chance of
 * never meeting, keyed by both squad numbers packed into 64 bits.
 */
#include "tournament/data/PairMatrix.h"

void PairMatrix::Add(SquadNumber S, SquadNumber Opp, double P_Play) {
    // When a squad of interest is set, pairs without it are ignored.
    if (!Player_Of_Interest.IsNone() && S != Player_Of_Interest && Opp != Player_Of_Interest)
        return;
    Pair& pair = pairs_[Key(int(S), int(Opp))];
    pair.E_Matches += P_Play;
    pair.P_Not_Play *= 1 - P_Play;
}

double PairMatrix::Faults_Of(std::int32_t S, std::int32_t Opp) const {
    const auto found = pairs_.find(Key(S, Opp));
    return found == pairs_.end() ? 0 : 1 - found->second.P_Not_Play;
}

double PairMatrix::Faults(SquadNumber S, SquadNumber Opp) const {
    return Faults_Of(int(S), int(Opp));
}

double PairMatrix::SymmetricFaults(SquadNumber S, SquadNumber Opp) const {
    return Symmetric_Faults_Of(int(S), int(Opp));
}

void PairMatrix::Save() {
    for (auto& [key, pair] : pairs_) {
        pair.Saved_E_Matches = pair.E_Matches;
        pair.Saved_P_Not_Play = pair.P_Not_Play;
    }
    Saved_Unrated_Faults = UnratedFaults;
}

void PairMatrix::Restore() {
    for (auto& [key, pair] : pairs_) {
        pair.E_Matches = pair.Saved_E_Matches;
        pair.P_Not_Play = pair.Saved_P_Not_Play;
    }
    UnratedFaults = Saved_Unrated_Faults;
}

double PairMatrix::Calc_Total_New_Faults() const {
    double total = UnratedFaults - Saved_Unrated_Faults;
    for (const auto& [key, pair] : pairs_)
        total += (pair.E_Matches - pair.Saved_E_Matches) + (pair.P_Not_Play - pair.Saved_P_Not_Play);
    return total;
}

void PairMatrix::Clear() {
    pairs_.clear();
    UnratedFaults = 0;
    Saved_Unrated_Faults = 0;
}
