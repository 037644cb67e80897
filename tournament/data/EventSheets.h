#pragma once

#include "Common/Core/Exceptions.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/data/EntryTable.h"
#include "tournament/data/EventTable.h"
#include "tournament/sheets/SheetInfo.h"

#include <memory>

// A drawn event's sheet, read from the event's "Sheet" column, changed
// through the sheet operations, and written back when the event is posted.
//
// There is no sheet cache: a DrawnEvent is an explicit value holding the
// event record, its sheet and whether the sheet changed. Changes reach the
// database only through Post, inside the caller's transaction; a rollback
// leaves nothing behind in memory, because nothing outlives the command but
// the stored column.

// The sheet of a drawn event, read from its column; a column that does not
// hold exactly one sheet of the event's format, or a sheet that places one
// squad in two slots, raises Damaged_Sheet_Exception.
// An undrawn event stops with "Draw is not Drawn in TVantrelEventTable.Ensure_Sheet_Loaded".
std::unique_ptr<SheetInfo> Read_Event_Sheet(const Record& event);
// Raises Damaged_Sheet_Exception when the sheet places a squad that is not
// entered in the event: whoever reads a sheet to play it checks this once.
void Check_Placed_Squads_Entered(const Record& event, const SheetInfo& sheet, const TEntryTable& entries);
// The bytes of a sheet as the column stores them.
QByteArray Sheet_Bytes(const SheetInfo& sheet);

// A new, empty sheet of the event's format set up for its entries, group
// size, underflow, drawing overflow and advancers (the draw then fills it);
// capacity is what it can take.
std::unique_ptr<SheetInfo> Make_New_Sheet(const Record& event, Sheet_Capacity_Value& capacity);

// The log line of places decided by lot: "Event 3, group 2: places 2 and 3
// decided by lot." (a final group is "final group").
QString Lot_Log_Line(Event_ID_Number event, const Lot_Decision& lot);

class DrawnEvent {
public:
    // Loads a drawn event's sheet (see Read_Event_Sheet).
    explicit DrawnEvent(Record event);
    // The draw's new sheet: the event becomes drawn, both stages are marked,
    // and the sheet is updated and pruned.
    static DrawnEvent Attach(Record event, std::unique_ptr<SheetInfo> sheet, const SheetContext& context);

    DrawnEvent(DrawnEvent&&) noexcept = default;
    DrawnEvent& operator=(DrawnEvent&&) noexcept = default;

    const Record& Event() const { return event_; }
    Event_ID_Number ID() const { return TVantrelEventTable::ID(event_); }
    const SheetInfo& Sheet() const { return *sheet_; }
    bool Changed() const { return changed_; }
    // The state of the last update (zeros until the sheet is updated).
    const SheetStateInfo& State() const { return state_; }
    // Places decided by lot in the updates so far, for the log once the
    // change is committed.
    const std::vector<Lot_Decision>& Lots() const { return lots_; }

    // ---- Changes (each updates the sheet and marks the stages) ----

    // Withdraws the squad; one entry fewer.
    void ScratchSquad(SquadNumber squad, const SheetContext& context);
    // Places the squad; one entry more, one fewer when it displaced a squad
    // (whom it gives back; 0 or -1 when none).
    ExtSquadNumber InsertSquad(SquadNumber squad, const SlotCoordinate& coord, const SlotCoordinate& advancerCoord,
                               const SheetContext& context);
    void SwapSlots(const SlotCoordinate& coord1, const SlotCoordinate& coord2, const SheetContext& context);
    // A card went out: a match card makes the match playing, a default card
    // records the players' presence, a discard card withdraws a default card.
    // manageMatchCalling: only then does a match card mark the stage.
    void Update_Status_For_Card(const MatchCoordinate& coord, Match_Card_Type card,
                                const std::array<std::array<PlayerStatus, 2>, 2>& playerDefaultStatus,
                                double timePrinted, bool manageMatchCalling, const SheetContext& context);
    // Undoes one match's result (and what it advanced), and its default state.
    void ZeroBranch(const MatchCoordinate& coord, const SheetContext& context);
    // Stores a result. Unless a later match already depends on this one, the
    // old result's consequences are undone first; with a later match called,
    // changing the winner or the default state is refused (an internal error:
    // the dialogs prevent it).
    void StoreResult(const MatchCoordinate& coord, const BaseMatchInfo& match, const SheetContext& context);
    // Forgets the cards out; returns whether any was.
    bool Clear_Outstanding_Cards(const SheetContext& context);
    // Updates the sheet without changing it (the state, after loading).
    void Refresh(const SheetContext& context);

    // Writes the sheet (when changed) and the summary fields into the record
    // and posts it, inside the caller's transaction.
    void Post(Transaction& transaction, TVantrelEventTable& events);

private:
    DrawnEvent(Record event, std::unique_ptr<SheetInfo> sheet);
    // Updates and prunes the sheet into the state.
    void Update_Sheet(const SheetContext& context);
    // The sheet differs from the column now; adds the stages to the marks.
    void Mark_Changed(EventStages stages);
    // The context, reporting lots here unless the caller collects them.
    SheetContext Collecting(const SheetContext& context);
    void Write_Summary();

    Record event_;
    std::unique_ptr<SheetInfo> sheet_;
    bool changed_ = false;
    bool updated_ = false;
    SheetStateInfo state_;
    std::vector<Lot_Decision> lots_;
};

// The effective "unrateds advance" of an event (the tournament's setting, or
// true when the event has no rating limit) with the rest of the context.
SheetContext Event_Sheet_Context(const Record& event, bool unratedsAdvance, int unratedThreshold,
                                 const SquadData* squads);
