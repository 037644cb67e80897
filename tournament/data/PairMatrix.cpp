#include "tournament/data/PairMatrix.h"

PairMatrix::PairMatrix() : MemoryTableInfo(Name, Fields(), true) {}

void PairMatrix::Add(SquadNumber S, SquadNumber Opp, double P_Play) {
    if (!Player_Of_Interest.IsNone() && S != Player_Of_Interest && Opp != Player_Of_Interest)
        return;
    const PairDictionary& f = Fields();
    Record pair;
    if (std::optional<Record> found = FindKey(f.By_Pair, {int(S), int(Opp)})) {
        pair = *found;
    } else {
        pair = NewRecord();
        pair.Set(f.Squad, S);
        pair.Set(f.Opponent, Opp);
        pair.Set(f.E_Matches, 0);
        pair.Set(f.P_Not_Play, 1);
        pair.Set(f.Saved_E_Matches, 0);
        pair.Set(f.Saved_P_Not_Play, 1);
    }
    pair.Set(f.E_Matches, pair.Get(f.E_Matches) + P_Play);
    pair.Set(f.P_Not_Play, pair.Get(f.P_Not_Play) * (1 - P_Play));
    Post(pair);
}

double PairMatrix::Faults(SquadNumber S, SquadNumber Opp) const {
    const PairDictionary& f = Fields();
    const std::optional<Record> pair = FindKey(f.By_Pair, {int(S), int(Opp)});
    return pair ? 1 - pair->Get(f.P_Not_Play) : 0;
}

double PairMatrix::SymmetricFaults(SquadNumber S, SquadNumber Opp) const {
    return Faults(S, Opp) + Faults(Opp, S);
}

namespace {

// Copies the expected matches and the probabilities of not meeting of every
// pair from one pair of columns to the other, in one statement.
QString Copy_Columns_Sql(Field<double> toMatches, Field<double> fromMatches, Field<double> toNotPlay,
                         Field<double> fromNotPlay) {
    const PairDictionary& f = PairMatrix::Fields();
    return QStringLiteral("UPDATE %1 SET %2 = %3, %4 = %5")
        .arg(Quote_Name(PairMatrix::Name), Quote_Name(f.Name_Of(toMatches)),
             Quote_Name(f.Name_Of(fromMatches)), Quote_Name(f.Name_Of(toNotPlay)),
             Quote_Name(f.Name_Of(fromNotPlay)));
}

} // namespace

void PairMatrix::Save() {
    const PairDictionary& f = Fields();
    BetterDatabase()->Execute(
        Copy_Columns_Sql(f.Saved_E_Matches, f.E_Matches, f.Saved_P_Not_Play, f.P_Not_Play));
    Saved_Unrated_Faults = UnratedFaults;
}

void PairMatrix::Restore() {
    const PairDictionary& f = Fields();
    BetterDatabase()->Execute(
        Copy_Columns_Sql(f.E_Matches, f.Saved_E_Matches, f.P_Not_Play, f.Saved_P_Not_Play));
    UnratedFaults = Saved_Unrated_Faults;
}

double PairMatrix::Calc_Total_New_Faults() const {
    const PairDictionary& f = Fields();
    double total = UnratedFaults - Saved_Unrated_Faults;
    ForEach(QString(), {}, [&](const Record& pair) {
        total += (pair.Get(f.E_Matches) - pair.Get(f.Saved_E_Matches)) +
                 (pair.Get(f.P_Not_Play) - pair.Get(f.Saved_P_Not_Play));
        return true;
    });
    return total;
}

void PairMatrix::Clear() {
    Delete_All_Records();
    UnratedFaults = 0;
    Saved_Unrated_Faults = 0;
}
