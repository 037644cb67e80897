/*
 * Rebuilds the state's set of stages to search, adds a substate into a running total, and gives
 * bounds-checked access to the stage sequence.
 */
#include "tournament/sheets/SheetState.h"

#include "Common/Core/Exceptions.h"

void SheetStateInfo::Set_Stages_Needing_Search(bool preliminaryStageSearchNeeded, bool finalStageSearchNeeded) {
    // Reset first, so a stage flagged last time but not now drops out of the set.
    Stages_Needing_Search = EventStages();
    if (preliminaryStageSearchNeeded)
        Stages_Needing_Search.insert(EventStage::PreliminaryStage);
    if (finalStageSearchNeeded)
        Stages_Needing_Search.insert(EventStage::FinalStage);
}

void SheetStateInfo::Accumulate(const SheetStateInfo& substate) {
    SearchNeeded = SearchNeeded || substate.SearchNeeded;
    // Counts are summed as 64-bit values and converted back; the header states that an overflow is
    // a range error.
    Playing_Or_Played = Match_Count_Number(std::int64_t(Playing_Or_Played) + substate.Playing_Or_Played);
    DefaultsOut = Match_Count_Number(std::int64_t(DefaultsOut) + substate.DefaultsOut);
    Completed = Match_Count_Number(std::int64_t(Completed) + substate.Completed);
}

const Draw_Sheet_Stages_Info& Draw_Sheet_Stages_Sequence::ItemValue(int index) const {
    if (index < 0 || index >= Count())
        throw Range_Error(QStringLiteral("List index out of bounds (%1) in Draw_Sheet_Stages_Sequence.ItemValue")
                              .arg(index));
    return items_[std::size_t(index)];
}
