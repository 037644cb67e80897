#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"

#include <vector>

// What one update of a sheet found: whether the control desk should search
// the event for matches to call, and the counts the event record keeps in its
// own columns. Recomputed by every update, never stored with the sheet.
struct SheetStateInfo {
    bool SearchNeeded = false;
    EventStages Stages_Needing_Search;
    Match_Count_Number Playing_Or_Played;
    Match_Count_Number DefaultsOut;
    Match_Count_Number Completed;

    void Initialize() { *this = SheetStateInfo(); }
    // The set becomes exactly the stages flagged.
    void Set_Stages_Needing_Search(bool preliminaryStageSearchNeeded, bool finalStageSearchNeeded);
    // ORs the search flag and adds the counts; an overflow is a range error.
    void Accumulate(const SheetStateInfo& substate);

    bool operator==(const SheetStateInfo&) const = default;
};

// A choice of stages of one event, as the calling and printing commands pass
// them around.
struct Draw_Sheet_Stages_Info {
    Event_ID_Number EventID;
    EventStages Stages;
};

class Draw_Sheet_Stages_Sequence {
public:
    void Add(Event_ID_Number eventID, EventStages stages) { items_.push_back({eventID, stages}); }
    // Items are numbered from 0; an index outside the list is a range error.
    const Draw_Sheet_Stages_Info& ItemValue(int index) const;
    int Count() const { return int(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<Draw_Sheet_Stages_Info> items_;
};
