#pragma once

#include "Common/Core/Identifiers.h"
#include "tournament/sheets/SheetContext.h"

#include <cstdint>
#include <unordered_map>

// The draw's record of which squads are expected to meet in the events drawn
// so far: per ordered pair of squads, the expected number of their meetings
// and the probability that they never meet, and the same as saved before a
// trial draw. A trial draw is made between Save and Calc_Total_New_Faults,
// and undone with Restore.
//
// It lives for one draw batch (or one late entry) and nothing outside it
// reads it, so it is a hash map in memory: a 256-entry bracket makes tens of
// thousands of look-ups per attempt, most of them for pairs that never met.
// (A node map answers those from its bucket array alone, which stays in the
// cache; an open-addressed array of the same pairs measured slower.)
class PairMatrix final : public PairRecord {
public:
    // Only pairs that include this squad are recorded; none records all pairs.
    ExtSquadNumber Player_Of_Interest;
    // Unrated squads drawn against each other, counted by the sheets.
    double UnratedFaults = 0;
    double Saved_Unrated_Faults = 0;

    // Records that S and Opp meet with probability P_Play: their expected
    // matches grow by P_Play and the probability that they never meet is
    // multiplied by 1 - P_Play.
    void Add(SquadNumber S, SquadNumber Opp, double P_Play) override;
    void Add_Unrated_Faults(double count) override { UnratedFaults += count; }
    // The probability that S meets Opp at all (0 when never recorded).
    double Faults(SquadNumber S, SquadNumber Opp) const;
    // Faults in both orders added.
    double SymmetricFaults(SquadNumber S, SquadNumber Opp) const;
    // The same by squad numbers the draw already holds as integers (both
    // squads, never a bye or an empty slot).
    double Faults_Of(std::int32_t S, std::int32_t Opp) const;
    double Symmetric_Faults_Of(std::int32_t S, std::int32_t Opp) const {
        return Faults_Of(S, Opp) + Faults_Of(Opp, S);
    }
    void Save();
    void Restore();
    // What the draw since Save added to meetings beyond the first of each pair,
    // plus the unrated faults it added.
    double Calc_Total_New_Faults() const;
    // Empties the record for a new draw.
    void Clear();
    // The pairs recorded.
    std::size_t Count() const { return pairs_.size(); }

private:
    struct Pair {
        double E_Matches = 0;
        double P_Not_Play = 1;
        double Saved_E_Matches = 0;
        double Saved_P_Not_Play = 1;
    };
    static std::uint64_t Key(std::int32_t S, std::int32_t Opp) {
        return (std::uint64_t(std::uint32_t(S)) << 32) | std::uint32_t(Opp);
    }
    std::unordered_map<std::uint64_t, Pair> pairs_;
};
