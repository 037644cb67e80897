/*
 * Keeps a drawn event's draw sheet in the event record's sheet column. It reads and checks the
 * sheet, then turns it back into bytes. DrawnEvent runs every sheet change through one path: first
 * the sheet operation, then an update with the caller's context that refills state_ and collects
 * lots, then Mark_Changed, which adds stages to the record's modified marks. Post writes the sheet
 * bytes and the summary fields only while changed_ is set, and it requires that an update ran
 * first. It then posts the record inside the caller's transaction. The free functions build a new
 * sheet, the sheet context and the log line for places decided by lot.
 */
#include "tournament/data/EventSheets.h"

#include "Common/Core/BinaryStream.h"

#include <algorithm>

namespace {

// The event table's field dictionary, under a short name so that Write_Summary can name the
// columns it sets.
const EventDictionary& F() {
    return TVantrelEventTable::Fields();
}

// The stages a change of one match marks: both in a one-stage event; in a
// two-stage event the stage the match belongs to.
EventStages Stage_Of_Match(const Record& event, const MatchCoordinate& coord) {
    if (!Is_Two_Stage_Format(TVantrelEventTable::Format(event)))
        return EventStages::All();
    EventStages stages;
    stages.insert(coord.Stage());
    return stages;
}

} // namespace

// Event 7 with the detail "squad 4 is in two slots" gives "The draw sheet of event 7 is damaged:
// squad 4 is in two slots".
Damaged_Sheet_Exception::Damaged_Sheet_Exception(Event_ID_Number event, const QString& detail)
    : MyException(QStringLiteral("The draw sheet of event %1 is damaged: %2").arg(int(event)).arg(detail)) {}

// Creates an empty sheet of the class for the event's format and fills it from the column's bytes.
// Stream read errors and range errors both become Damaged_Sheet_Exception carrying the event ID,
// so callers handle one exception type for any damaged column.
std::unique_ptr<SheetInfo> Read_Event_Sheet(const Record& event) {
    VANTREL_ASSERT(TVantrelEventTable::Draw(event) == DrawStatus::Drawn,
                   QStringLiteral("Draw is not Drawn in TVantrelEventTable.Ensure_Sheet_Loaded"));
    const Event_ID_Number id = TVantrelEventTable::ID(event);
    std::unique_ptr<SheetInfo> sheet = SheetClass(TVantrelEventTable::Format(event)).Create();
    BinaryStream stream(TVantrelEventTable::SheetData(event));
    try {
        sheet->Load_From_Stream(stream);
    } catch (const Stream_Read_Exception& e) {
        throw Damaged_Sheet_Exception(id, e.message());
    } catch (const Range_Error& e) {
        throw Damaged_Sheet_Exception(id, e.message());
    }
    // Leftover bytes mean the column holds more than one sheet of this format; with 3 bytes left
    // the detail reads "3 bytes follow the sheet".
    if (!stream.AtEnd())
        throw Damaged_Sheet_Exception(
            id, QStringLiteral("%1 bytes follow the sheet").arg(stream.Bytes_Left()));
    // Sorting the list lets adjacent_find find duplicates in one pass: placed squads {5, 2, 5}
    // sort to {2, 5, 5}, and squad 5 is reported.
    std::vector<SquadNumber> placed = sheet->Placed_Squads();
    std::sort(placed.begin(), placed.end());
    const auto twice = std::adjacent_find(placed.begin(), placed.end());
    if (twice != placed.end())
        throw Damaged_Sheet_Exception(id, QStringLiteral("squad %1 is in two slots").arg(int(*twice)));
    return sheet;
}

void Check_Placed_Squads_Entered(const Record& event, const SheetInfo& sheet, const TEntryTable& entries) {
    const Event_ID_Number id = TVantrelEventTable::ID(event);
    // Sorted by the entry table.
    const std::vector<SquadNumber> entered = entries.Squads_In_Event(id);
    // The first placed squad missing from the entered list raises the exception. For example,
    // squad 12 placed while only 3 and 7 are entered gives "squad 12 is not entered in the event".
    for (const SquadNumber squad : sheet.Placed_Squads())
        if (!std::binary_search(entered.begin(), entered.end(), squad))
            throw Damaged_Sheet_Exception(id, QStringLiteral("squad %1 is not entered in the event").arg(int(squad)));
}

// Read_Event_Sheet reads these bytes back, and Write_Summary stores them in the sheet column.
QByteArray Sheet_Bytes(const SheetInfo& sheet) {
    BinaryStream stream;
    sheet.Save_To_Stream(stream);
    return stream.Bytes();
}

// Lots is left unset here, so DrawnEvent::Collecting sends lots to the DrawnEvent unless a caller
// fills it in.
SheetContext Event_Sheet_Context(const Record& event, bool unratedsAdvance, int unratedThreshold,
                                 const SquadData* squads) {
    SheetContext context;
    context.UnratedsAdvance = TVantrelEventTable::Unrateds_Advance_In_This_Event(event, unratedsAdvance);
    context.UnratedThreshold = unratedThreshold;
    context.MatchFormat = TVantrelEventTable::MatchFormat(event);
    context.Squads = squads;
    return context;
}

// The sheet is only built and set up here; DrawnEvent::Attach marks the event drawn and links the
// sheet to it.
std::unique_ptr<SheetInfo> Make_New_Sheet(const Record& event, Sheet_Capacity_Value& capacity) {
    std::unique_ptr<SheetInfo> sheet = SheetClass(TVantrelEventTable::Format(event)).Create();
    capacity = sheet->SetUp(TVantrelEventTable::Sheet_Set_Up(event));
    return sheet;
}

// Places {2, 3, 4} in group 2 of event 3 give "Event 3, group 2: places 2, 3 and 4 decided by
// lot."; a single place appears alone, and group 0 is named "final group".
QString Lot_Log_Line(Event_ID_Number event, const Lot_Decision& lot) {
    QStringList places;
    for (int place : lot.Places)
        places << QString::number(place);
    const QString last = places.isEmpty() ? QString() : places.takeLast();
    const QString joined = places.isEmpty() ? last : places.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    const QString group = lot.Group == 0 ? QStringLiteral("final group") : QStringLiteral("group %1").arg(lot.Group);
    return QStringLiteral("Event %1, %2: places %3 decided by lot.").arg(int(event)).arg(group, joined);
}

// ---- DrawnEvent ---------------------------------------------------------------------

DrawnEvent::DrawnEvent(Record event) : event_(std::move(event)), sheet_(Read_Event_Sheet(event_)) {}

// Used by Attach, which already holds a built sheet, so nothing is read from the column.
DrawnEvent::DrawnEvent(Record event, std::unique_ptr<SheetInfo> sheet)
    : event_(std::move(event)), sheet_(std::move(sheet)) {}

// The format check compares the address of the sheet's class with the class for the event's
// format. Setting updated_ and changed_ makes Post write the new sheet and summary. All stages are
// set as modified, replacing any earlier marks, whereas Mark_Changed merges with them.
DrawnEvent DrawnEvent::Attach(Record event, std::unique_ptr<SheetInfo> sheet, const SheetContext& context) {
    VANTREL_ASSERT(sheet != nullptr, QStringLiteral("No sheet in DrawnEvent.Attach"));
    VANTREL_ASSERT(&sheet->Kind() == &SheetClass(TVantrelEventTable::Format(event)),
                   QStringLiteral("Sheet of another format in DrawnEvent.Attach"));
    TVantrelEventTable::SetDraw(event, DrawStatus::Drawn);
    DrawnEvent drawn(std::move(event), std::move(sheet));
    drawn.sheet_->Update_And_Prune(drawn.Collecting(context), drawn.state_);
    drawn.updated_ = true;
    drawn.changed_ = true;
    TVantrelEventTable::Set_Modified_Stages(drawn.event_, EventStages::All());
    return drawn;
}

// A Lots pointer from the caller takes precedence; otherwise lots go to lots_, which
// TVantrelEventTable::ScratchSquad turns into log lines.
SheetContext DrawnEvent::Collecting(const SheetContext& context) {
    SheetContext collecting = context;
    if (!collecting.Lots)
        collecting.Lots = &lots_;
    return collecting;
}

// Post asserts updated_ before it writes a changed sheet, so every change must pass through here
// or through Refresh.
void DrawnEvent::Update_Sheet(const SheetContext& context) {
    sheet_->Update_And_Prune(Collecting(context), state_);
    updated_ = true;
}

// Marks are only ever added, never cleared, and only the two named stages are copied. An empty
// stage set still sets changed_, so the sheet is rewritten without a new stage mark.
void DrawnEvent::Mark_Changed(EventStages stages) {
    changed_ = true;
    EventStages marked = TVantrelEventTable::Modified(event_);
    for (EventStage stage : {EventStage::PreliminaryStage, EventStage::FinalStage})
        if (stages.contains(stage))
            marked.insert(stage);
    TVantrelEventTable::Set_Modified_Stages(event_, marked);
}

// Uses Update rather than Update_And_Prune, and leaves changed_ alone, so a later Post stores the
// record without rewriting the sheet or the summary.
void DrawnEvent::Refresh(const SheetContext& context) {
    sheet_->Update(Collecting(context), state_);
    updated_ = true;
}

// The assertion stops the entry count from going below zero before it is lowered by one.
void DrawnEvent::ScratchSquad(SquadNumber squad, const SheetContext& context) {
    VANTREL_ASSERT(TVantrelEventTable::Entries(event_) > 0,
                   QStringLiteral("No entries in TVantrelEventTable.ScratchSquad"));
    sheet_->ScratchSquad(squad, Collecting(context), state_);
    TVantrelEventTable::SetEntries(event_, Entry_Count_Number(TVantrelEventTable::Entries(event_) - 1));
    updated_ = true;
    Mark_Changed(EventStages::All());
}

// The count goes up by one for the new squad and back down when IsPlayer holds for the displaced
// value. With 10 entries, inserting over a placed squad leaves 10; inserting where nothing is
// displaced gives 11.
ExtSquadNumber DrawnEvent::InsertSquad(SquadNumber squad, const SlotCoordinate& coord,
                                       const SlotCoordinate& advancerCoord, const SheetContext& context) {
    const ExtSquadNumber displaced = sheet_->InsertSquad(squad, coord, advancerCoord, Collecting(context), state_);
    int entries = TVantrelEventTable::Entries(event_) + 1;
    if (IsPlayer(displaced))
        --entries;
    TVantrelEventTable::SetEntries(event_, Entry_Count_Number(entries));
    updated_ = true;
    Mark_Changed(EventStages::All());
    return displaced;
}

void DrawnEvent::SwapSlots(const SlotCoordinate& coord1, const SlotCoordinate& coord2, const SheetContext& context) {
    sheet_->SwapSlots(coord1, coord2, Collecting(context), state_);
    updated_ = true;
    Mark_Changed(EventStages::All());
}

// The match is edited at its upper coordinate. A discard card resets only the default state and
// leaves the printed time as it was. An unknown card type throws before the sheet is updated or
// marked.
void DrawnEvent::Update_Status_For_Card(const MatchCoordinate& coord, Match_Card_Type card,
                                        const std::array<std::array<PlayerStatus, 2>, 2>& playerDefaultStatus,
                                        double timePrinted, bool manageMatchCalling, const SheetContext& context) {
    RR_Match_Info& match = sheet_->Match(coord.AsUpper());
    switch (card) {
    case Match_Card_Type::MatchCard:
        match.Status = MatchStatus::Playing;
        match.TimePrinted = timePrinted;
        break;
    case Match_Card_Type::DefaultCard:
        match.DefaultStatus = DefaultState::Default_Card_Printed;
        match.TimePrinted = timePrinted;
        match.Player_Default_Status = playerDefaultStatus;
        break;
    case Match_Card_Type::DiscardCard:
        match.DefaultStatus = DefaultState::NoDefault;
        break;
    default:
        throw Unknown_Match_Card_Type_Exception(QStringLiteral("SheetTable.Update_Status_For_Card"));
    }
    // A match card without match calling still reaches Mark_Changed, but with no stages, so only
    // changed_ is set.
    const bool marks = card != Match_Card_Type::MatchCard || manageMatchCalling;
    Update_Sheet(context);
    Mark_Changed(marks ? Stage_Of_Match(event_, coord) : EventStages());
}

// After the branch is undone, the default state is cleared as well. Every stage is marked because
// undoing a result can take back squads it advanced.
void DrawnEvent::ZeroBranch(const MatchCoordinate& coord, const SheetContext& context) {
    const MatchCoordinate upper = coord.AsUpper();
    sheet_->ZeroBranch(upper);
    sheet_->Match(upper).DefaultStatus = DefaultState::NoDefault;
    Update_Sheet(context);
    Mark_Changed(EventStages::All());
}

void DrawnEvent::StoreResult(const MatchCoordinate& coord, const BaseMatchInfo& entered, const SheetContext& context) {
    const MatchCoordinate upper = coord.AsUpper();
    // A group match named the other way round is stored from its row's side.
    BaseMatchInfo result = entered;
    // A group coordinate below the diagonal (row > col) names the match from the other side. The
    // winner is adjusted and the two players' default statuses are swapped, so that what is stored
    // at the upper coordinate reads from the row's side.
    if (coord.T() == CoordinateType::RR && coord.Row() > coord.Col()) {
        result.Winner = AdjustedWinner(entered.Winner, coord);
        std::swap(result.Player_Default_Status[0], result.Player_Default_Status[1]);
    }

    // A group finished by this result sends its finishers on: both stages change.
    const bool groupMatch = coord.Is_Regular_Group();
    const bool groupDoneBefore = groupMatch && sheet_->Group_Places_Calculated(upper.G());

    // If a following match is already called, the old result must keep its winner and default
    // state. Otherwise ZeroBranch undoes the old result's consequences before the new values are
    // written.
    if (sheet_->Parent_Branch_Called(upper)) {
        const RR_Match_Info& old = sheet_->Match(upper);
        VANTREL_ASSERT(old.Winner == result.Winner && old.DefaultStatus == result.DefaultStatus,
                       QStringLiteral("Following match is called in DrawnEvent.StoreResult"));
    } else {
        sheet_->ZeroBranch(upper);
    }
    RR_Match_Info& match = sheet_->Match(upper);
    match.Status = result.Status;
    match.Winner = result.Winner;
    match.DefaultStatus = result.DefaultStatus;
    match.Player_Default_Status = result.Player_Default_Status;
    match.TimePrinted = result.TimePrinted;
    match.Score = result.Score;

    Update_Sheet(context);
    EventStages stages = Stage_Of_Match(event_, coord);
    // For example, group 2's places are not calculated before this result and are calculated after
    // it, so both stages are marked; a result in an already finished group marks only the match's
    // stage.
    if (groupMatch && !groupDoneBefore && sheet_->Group_Places_Calculated(upper.G()))
        stages = EventStages::All();
    Mark_Changed(stages);
}

// When no card was out, nothing is updated or marked, so a following Post leaves the sheet column
// unchanged.
bool DrawnEvent::Clear_Outstanding_Cards(const SheetContext& context) {
    if (!sheet_->Clear_Outstanding_Cards())
        return false;
    Update_Sheet(context);
    Mark_Changed(EventStages::All());
    return true;
}

// The play fields come from state_ of the last update. In a one-stage event that needs a search,
// both stages are flagged whatever stages the state lists. Remaining is computed from the record's
// current entry count.
void DrawnEvent::Write_Summary() {
    event_.Set(F().Sheet, Sheet_Bytes(*sheet_));
    const bool oneStage = !Is_Two_Stage_Format(TVantrelEventTable::Format(event_));
    event_.Set(F().SearchNeeded, state_.SearchNeeded);
    event_.Set(F().Stages_Needing_Search,
               oneStage && state_.SearchNeeded ? EventStages::All() : state_.Stages_Needing_Search);
    event_.Set(F().Playing_Or_Played, state_.Playing_Or_Played);
    event_.Set(F().DefaultsOut, state_.DefaultsOut);
    event_.Set(F().Remaining, sheet_->RemainingMatches(TVantrelEventTable::Entries(event_), state_.Completed));
    event_.Set(F().Full, sheet_->Full());
    event_.Set(F().Finished, sheet_->All_Matches_Finished());
}

// Without changed_, the record is posted as it is. changed_ is reset only after the post succeeds,
// so if events.Post throws, the object still counts as changed.
void DrawnEvent::Post(Transaction& transaction, TVantrelEventTable& events) {
    if (changed_) {
        VANTREL_ASSERT(updated_, QStringLiteral("Sheet not updated in DrawnEvent.Post"));
        Write_Summary();
    }
    events.Post(transaction, event_);
    changed_ = false;
}
