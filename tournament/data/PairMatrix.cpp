#include "tournament/data/PairMatrix.h"

std::size_t PairMatrix::Home(std::uint64_t key) const {
    // A 64-bit mix, so that consecutive squad numbers spread over the array.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return std::size_t(key) & (places_.size() - 1);
}

void PairMatrix::Grow() {
    std::vector<Place> old = std::move(places_);
    places_.assign(old.empty() ? 1024 : 2 * old.size(), Place{});
    for (const Place& place : old)
        if (place.Key != 0) {
            std::size_t i = Home(place.Key);
            while (places_[i].Key != 0)
                i = (i + 1) & (places_.size() - 1);
            places_[i] = place;
        }
}

PairMatrix::Pair& PairMatrix::Find_Or_Add(std::uint64_t key) {
    // At most half full, so every probe ends soon.
    if (2 * (count_ + 1) > places_.size())
        Grow();
    std::size_t i = Home(key);
    while (places_[i].Key != 0 && places_[i].Key != key)
        i = (i + 1) & (places_.size() - 1);
    if (places_[i].Key == 0) {
        places_[i].Key = key;
        places_[i].Value = Pair();
        ++count_;
    }
    return places_[i].Value;
}

void PairMatrix::Add(SquadNumber S, SquadNumber Opp, double P_Play) {
    if (!Player_Of_Interest.IsNone() && S != Player_Of_Interest && Opp != Player_Of_Interest)
        return;
    Pair& pair = Find_Or_Add(Key(int(S), int(Opp)));
    pair.E_Matches += P_Play;
    pair.P_Not_Play *= 1 - P_Play;
}

double PairMatrix::Faults_Of(std::int32_t S, std::int32_t Opp) const {
    if (count_ == 0)
        return 0;
    const std::uint64_t key = Key(S, Opp);
    for (std::size_t i = Home(key);; i = (i + 1) & (places_.size() - 1)) {
        if (places_[i].Key == key)
            return 1 - places_[i].Value.P_Not_Play;
        if (places_[i].Key == 0)
            return 0;
    }
}

double PairMatrix::Faults(SquadNumber S, SquadNumber Opp) const {
    return Faults_Of(int(S), int(Opp));
}

double PairMatrix::SymmetricFaults(SquadNumber S, SquadNumber Opp) const {
    return Symmetric_Faults_Of(int(S), int(Opp));
}

void PairMatrix::Save() {
    For_Each([](Pair& pair) {
        pair.Saved_E_Matches = pair.E_Matches;
        pair.Saved_P_Not_Play = pair.P_Not_Play;
    });
    Saved_Unrated_Faults = UnratedFaults;
}

void PairMatrix::Restore() {
    For_Each([](Pair& pair) {
        pair.E_Matches = pair.Saved_E_Matches;
        pair.P_Not_Play = pair.Saved_P_Not_Play;
    });
    UnratedFaults = Saved_Unrated_Faults;
}

double PairMatrix::Calc_Total_New_Faults() const {
    double total = UnratedFaults - Saved_Unrated_Faults;
    for (const Place& place : places_)
        if (place.Key != 0)
            total += (place.Value.E_Matches - place.Value.Saved_E_Matches) +
                     (place.Value.P_Not_Play - place.Value.Saved_P_Not_Play);
    return total;
}

void PairMatrix::Clear() {
    places_.clear();
    count_ = 0;
    UnratedFaults = 0;
    Saved_Unrated_Faults = 0;
}
