/*
 * Walks a round-robin group's matches round by round with a circle rotation, yielding each real
 * match's two slots and play sequence number. Init sets the sizes and moves to the first real
 * match; Next steps within a round, then to the next round, skipping pairings with the dummy slot.
 * The accessors are valid only while the walk is not done.
 */
#include "tournament/sheets/OrderOfPlay.h"

#include "Common/Core/Exceptions.h"

#include <algorithm>

namespace {

// x mod m, taking m in place of 0.
int Cycle(int x, int m) {
    // Cycle(8, 7) is 1 and Cycle(7, 7) is 7, keeping positions in 1 .. m.
    const int r = x % m;
    return r == 0 ? m : r;
}

} // namespace

void Order_Of_Play_Info::Init(int players, int advance) {
    // Allows even groups up to 12 and odd ones up to 11, so the slots never exceed 12.
    VANTREL_ASSERT(players >= 0 && players - (players % 2 == 0 ? 1 : 0) < 12,
                   QStringLiteral("Too many players in Order_Of_Play_Info.Init"));
    players_ = players;
    advance_ = advance;
    // Refuses another advance number even when no pairing is computed.
    Final_Round_Vector_Element(1);
    // 5 players give 6 slots, 3 matches a round and 5 rounds.
    slots_ = players + players % 2;
    half_ = slots_ / 2;
    rounds_ = slots_ - 1;
    round_ = 0;
    // Placed at the end of round 0, so the first Step moves to round 1, index 1.
    index_ = half_;
    sequence_ = 0;
    done_ = false;
    row_ = col_ = 0;
    dummy_ = false;
    Next();
}

void Order_Of_Play_Info::Step() {
    if (index_ < half_) {
        ++index_;
    } else if (round_ < rounds_) {
        ++round_;
        index_ = 1;
    } else {
        done_ = true;
    }
}

void Order_Of_Play_Info::Compute_Pairing() {
    // Rotates the circle by the round; in the last round the rotation is a whole turn, so the
    // positions are the final round vector itself. With 4 players and one advancer the rounds pair
    // 1-4 2-3, then 1-3 2-4, then 1-2 3-4.
    auto position = [this](int x) { return Final_Round_Vector_Element(Cycle(x + round_, slots_ - 1)); };
    int a = 1;
    int b = position(1);
    if (index_ > 1) {
        a = position(slots_ - index_ + 1);
        b = position(index_);
    }
    row_ = std::min(a, b);
    col_ = std::max(a, b);
    // Only an odd group has a slot above its players, the dummy one.
    dummy_ = col_ > players_;
}

void Order_Of_Play_Info::Next() {
    // Dummy pairings are stepped over, so the sequence counts only real matches.
    do {
        Step();
        if (!done_)
            Compute_Pairing();
    } while (!done_ && dummy_);
    if (!done_)
        ++sequence_;
}

int Order_Of_Play_Info::Final_Round_Vector_Element(int e) const {
    switch (advance_) {
    case 1:
        // With 6 slots, positions 1 .. 5 hold 2, 4, 6, 5, 3.
        return e <= half_ ? 2 * e : 2 * (slots_ - e) + 1;
    case 2:
        // With 4 slots, positions 1 .. 3 hold 4, 2, 3, so the last round pairs 1-4 and 2-3.
        return e < half_ ? e + half_ + 1 : e - half_ + 2;
    default:
        throw Unknown_Advance_Number_Exception(QStringLiteral("Order_Of_Play_Info.Final_Round_Vector_Element"));
    }
}

Ext_Order_Of_Play_Number Order_Of_Play_Info::Match_Play_Sequence() const {
    VANTREL_ASSERT(!done_, QStringLiteral("Group is done in Order_Of_Play_Info.Match_Play_Sequence"));
    return Ext_Order_Of_Play_Number(sequence_);
}

Group_Slot_Number Order_Of_Play_Info::MatchRow() const {
    VANTREL_ASSERT(!done_, QStringLiteral("Group is done in Order_Of_Play_Info.MatchRow"));
    return Group_Slot_Number(row_);
}

Group_Slot_Number Order_Of_Play_Info::MatchCol() const {
    VANTREL_ASSERT(!done_, QStringLiteral("Group is done in Order_Of_Play_Info.MatchCol"));
    return Group_Slot_Number(col_);
}
