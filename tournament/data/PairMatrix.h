#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"

// Field names of the memory table "###Pair".
namespace PairField {
inline const QString Squad = QStringLiteral("Squad");
inline const QString Opponent = QStringLiteral("Opponent");
inline const QString E_Matches = QStringLiteral("E Matches");
inline const QString P_Not_Play = QStringLiteral("P Not Play");
inline const QString Saved_E_Matches = QStringLiteral("Saved E Matches");
inline const QString Saved_P_Not_Play = QStringLiteral("Saved P Not Play");
} // namespace PairField

// For an ordered pair of squads: how often they are expected to meet.
class PairDictionary : public DataDictionaryInfo {
protected:
    void Add_Fields() override;
    void Add_Indexes() override;
};

// The draw's record of which squads are expected to meet in the events drawn
// so far, kept in the memory database. A trial draw is made between Save and
// Calc_Total_New_Faults, and undone with Restore.
class PairMatrix : public MemoryTableInfo {
public:
    static inline const QString Name = QStringLiteral("###Pair");
    static inline const QString PairIndex = QStringLiteral("Squad Opponent");

    PairMatrix();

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
