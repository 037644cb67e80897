#include "tournament/data/PairMatrix.h"

using namespace PairField;

void PairDictionary::Add_Fields() {
    Add_Integer_Field(Squad, 1, 2147483647);
    Add_Integer_Field(Opponent, 1, 2147483647);
    Add_Float_Field(E_Matches);
    Add_Float_Field(P_Not_Play);
    Add_Float_Field(Saved_E_Matches);
    Add_Float_Field(Saved_P_Not_Play);
}

void PairDictionary::Add_Indexes() {
    Add_Unique_Index(QStringLiteral("Squad Opponent"), {Squad, Opponent});
}

PairMatrix::PairMatrix() : MemoryTableInfo(Name, &Make_Dictionary<PairDictionary>, true) {}

void PairMatrix::Add(SquadNumber S, SquadNumber Opp, double P_Play) {
    if (!Player_Of_Interest.IsNone() && S != Player_Of_Interest && Opp != Player_Of_Interest)
        return;
    Record pair;
    if (std::optional<Record> found = FindKey(PairIndex, {int(S), int(Opp)})) {
        pair = *found;
    } else {
        pair = NewRecord();
        pair.SetInt(Squad, S);
        pair.SetInt(Opponent, Opp);
        pair.SetFloat(E_Matches, 0);
        pair.SetFloat(P_Not_Play, 1);
        pair.SetFloat(Saved_E_Matches, 0);
        pair.SetFloat(Saved_P_Not_Play, 1);
    }
    pair.SetFloat(E_Matches, pair.Float(E_Matches) + P_Play);
    pair.SetFloat(P_Not_Play, pair.Float(P_Not_Play) * (1 - P_Play));
    Post(pair);
}

double PairMatrix::Faults(SquadNumber S, SquadNumber Opp) const {
    const std::optional<Record> pair = FindKey(PairIndex, {int(S), int(Opp)});
    return pair ? 1 - pair->Float(P_Not_Play) : 0;
}

double PairMatrix::SymmetricFaults(SquadNumber S, SquadNumber Opp) const {
    return Faults(S, Opp) + Faults(Opp, S);
}

void PairMatrix::Save() {
    BetterDatabase()->Execute(QStringLiteral("UPDATE %1 SET %2 = %3, %4 = %5")
                                  .arg(Quote_Name(Name), Quote_Name(Saved_E_Matches), Quote_Name(E_Matches),
                                       Quote_Name(Saved_P_Not_Play), Quote_Name(P_Not_Play)));
    Saved_Unrated_Faults = UnratedFaults;
}

void PairMatrix::Restore() {
    BetterDatabase()->Execute(QStringLiteral("UPDATE %1 SET %2 = %3, %4 = %5")
                                  .arg(Quote_Name(Name), Quote_Name(E_Matches), Quote_Name(Saved_E_Matches),
                                       Quote_Name(P_Not_Play), Quote_Name(Saved_P_Not_Play)));
    UnratedFaults = Saved_Unrated_Faults;
}

double PairMatrix::Calc_Total_New_Faults() const {
    double total = UnratedFaults - Saved_Unrated_Faults;
    ForEach(QString(), {}, [&](const Record& pair) {
        total += (pair.Float(E_Matches) - pair.Float(Saved_E_Matches)) +
                 (pair.Float(P_Not_Play) - pair.Float(Saved_P_Not_Play));
        return true;
    });
    return total;
}

void PairMatrix::Clear() {
    Delete_All_Records();
    UnratedFaults = 0;
    Saved_Unrated_Faults = 0;
}
