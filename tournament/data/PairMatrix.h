#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"

// For an ordered pair of squads: how often they are expected to meet, and
// the same as saved before a trial draw.
class PairDictionary : public DataDictionaryInfo {
public:
    const Field<SquadNumber> Squad = Integer<SquadNumber>(QStringLiteral("Squad"));
    const Field<SquadNumber> Opponent = Integer<SquadNumber>(QStringLiteral("Opponent"));
    const Field<double> E_Matches = Float(QStringLiteral("E Matches"));
    const Field<double> P_Not_Play = Float(QStringLiteral("P Not Play"));
    const Field<double> Saved_E_Matches = Float(QStringLiteral("Saved E Matches"));
    const Field<double> Saved_P_Not_Play = Float(QStringLiteral("Saved P Not Play"));

    const Index By_Pair = Unique_Index(QStringLiteral("Squad Opponent"), {Squad, Opponent});
};

// The draw's record of which squads are expected to meet in the events drawn
// so far, kept in the memory database. A trial draw is made between Save and
// Calc_Total_New_Faults, and undone with Restore.
class PairMatrix : public MemoryTableInfo {
public:
    static inline const QString Name = QStringLiteral("###Pair");

    PairMatrix();

    static const PairDictionary& Fields() { return The_Dictionary<PairDictionary>(); }

    // Only pairs that include this squad are recorded; 0 records all pairs.
    ExtSquadNumber Player_Of_Interest;
    // Counts the draw keeps of unrated players drawn against each other.
    double UnratedFaults = 0;
    double Saved_Unrated_Faults = 0;

    // Records that S and Opp meet with probability P_Play: their expected
    // matches grow by P_Play and the probability that they never meet is
    // multiplied by 1 - P_Play.
    void Add(SquadNumber S, SquadNumber Opp, double P_Play);
    // The probability that S meets Opp at all (0 when never recorded).
    double Faults(SquadNumber S, SquadNumber Opp) const;
    // Faults in both orders added.
    double SymmetricFaults(SquadNumber S, SquadNumber Opp) const;
    void Save();
    void Restore();
    // What the draw since Save added to meetings beyond the first of each pair,
    // plus the unrated faults it added.
    double Calc_Total_New_Faults() const;
    // Empties the record for a new draw.
    void Clear();
};
