#pragma once

#include "Common/Core/Identifiers.h"

// The order in which a round-robin group's matches are called: round by
// round, every squad playing once a round (one sitting out when the group is
// odd), with the last round pairing the squads most likely to decide the
// advancing places. Slot 1 stays fixed and the others turn around it; an odd
// group gets a dummy slot whose pairings are skipped. Computed, never stored:
// a match's position in this walk is its play sequence number.
//
//     Order_Of_Play_Info order;
//     for (order.Init(n, advance); order.Not_Done(); order.Next())
//         call (order.MatchRow(), order.MatchCol());
class Order_Of_Play_Info {
public:
    // Starts the walk for a group of players slots (0 .. 12) whose best
    // advance (1 or 2) squads go on, at its first match; a group of fewer than
    // two has none and is done at once. Another advance number raises
    // Unknown_Advance_Number_Exception (as Final_Round_Vector_Element does).
    void Init(int players, int advance);
    // Moves to the next real match, or ends the walk.
    void Next();
    bool Not_Done() const { return !done_; }

    // The current match: its play sequence number (from 1) and its two slots,
    // the row before the column. Asking when the walk is done is a fault of
    // the caller.
    Ext_Order_Of_Play_Number Match_Play_Sequence() const;
    Group_Slot_Number MatchRow() const;
    Group_Slot_Number MatchCol() const;

    // The slot at position e (1 .. slots - 1) of the last round's circle: with
    // one advancer the last round pairs 1-2, 3-4, 5-6 ...; with two it holds
    // 2-3. Another advance number raises Unknown_Advance_Number_Exception.
    int Final_Round_Vector_Element(int e) const;

private:
    void Step();
    void Compute_Pairing();

    int players_ = 0;
    int advance_ = 1;
    // The players rounded up to an even number, half of that, and the rounds.
    int slots_ = 0;
    int half_ = 0;
    int rounds_ = 0;
    int sequence_ = 0;
    int round_ = 0;
    int index_ = 0;
    bool done_ = true;
    int row_ = 0;
    int col_ = 0;
    bool dummy_ = false;
};
