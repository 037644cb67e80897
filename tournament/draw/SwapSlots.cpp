/*
 * Checks and performs the swap of two slots on a drawn event's sheet. Typed texts become numbers
 * through Field_Number and then a SlotCoordinate through Swap_Slot_Coordinate, which takes a group
 * slot when the slot field is 0 and a bracket slot otherwise. Check_Swap_Slot tests each
 * coordinate against the sheet. Swap_Slots repeats the event and slot checks and aligns bracket
 * slots of different rounds. It builds the log line from the squads read before the change, and
 * only then swaps on a DrawnEvent and posts it inside the caller's transaction.
 */
#include "tournament/draw/SwapSlots.h"

#include "tournament/data/EventSheets.h"
#include "tournament/data/EventTable.h"
#include "tournament/data/Squads.h"
#include "tournament/matches/Matches.h"
#include "tournament/sheets/FieldChecks.h"

#include <algorithm>

using Events = TVantrelEventTable;

MatchFieldLimits Swap_Field_Limits(SwapField field) {
    switch (field) {
    case SwapField::Event:
        return Match_Form_Limits(MatchFormField::Event);
    case SwapField::GroupOrRound:
        return Match_Form_Limits(MatchFormField::GroupOrRound);
    case SwapField::RowOrMatch:
        return Match_Form_Limits(MatchFormField::RowOrMatch);
    case SwapField::Slot:
        // One character: 0 for a group slot, 1 or 2 for a bracket slot.
        return {1, 0, 2};
    }
    VANTREL_FAIL(QStringLiteral("Unknown field in Swap_Field_Limits"));
}

bool SlotFieldTexts::Filled() const {
    // Each of the three fields must hold more than blanks.
    return !groupOrRound.trimmed().isEmpty() && !rowOrMatch.trimmed().isEmpty() && !slot.trimmed().isEmpty();
}

QString Swap_Event_Message(const std::optional<Record>& event) {
    if (!event)
        return QStringLiteral("There is no event with that ID");
    if (Events::Draw(*event) != DrawStatus::Drawn)
        return QStringLiteral("Event is not drawn");
    return {};
}

QString Swap_Event_Message(const QString& text, const TVantrelEventTable& events) {
    // The number's own message comes first; only a valid number is looked up.
    if (QString message = Match_Form_Field_Message(MatchFormField::Event, text); !message.isEmpty())
        return message;
    return Swap_Event_Message(events.Look_Up(Event_ID_Number(text.trimmed().toInt())));
}

namespace {

// The field's number when it is one within the field's limits.
std::optional<int> Field_Number(const QString& text, SwapField field) {
    const MatchFieldLimits limits = Swap_Field_Limits(field);
    // Any message means the text is not a number or lies outside the field's limits.
    if (!Integer_Field_Message(text, limits.minimum, limits.maximum).isEmpty())
        return std::nullopt;
    return text.trimmed().toInt();
}

bool Is_Two_Stage(const Record& event) {
    return Is_Two_Stage_Format(Events::Format(event));
}

SlotCoordinate Bracket_Slot(const Record& event, const SheetInfo& sheet, int round, int match, int slot) {
    const int first = sheet.FirstRound();
    // Only the first round and the one before it are accepted, never below round 2. Example: with
    // first round 8, rounds 7 and 8 pass.
    if (!Events::HasBracket(event) || first > FinalRound || round > first || round < std::max(first - 1, 2))
        return {};
    if (match > LastMatch(RoundNumber(round)))
        return {};
    return SlotCoord(RoundNumber(round), MatchNumber(match), SlotNumber(slot));
}

SlotCoordinate Group_Slot(const Record& event, const SheetInfo& sheet, int group, int row) {
    if (Events::Format(event) == EventFormat::PureSE || row > Group_Slot_Number::Last)
        return {};
    const int last = sheet.LastGroup();
    if (group >= Events::FirstGroup(event) && group <= last) {
        const int lastSlot = sheet.Last_Group_Slot_Value(GroupNumber(group));
        // A row past the group's end becomes its first empty place. Example: last slot 5 and row 9
        // give row 6.
        return SlotCoord(GroupNumber(group), Group_Slot_Number(std::min(row, lastSlot + 1)));
    }
    // Only groups that feed a later stage can be added to.
    if (Is_Two_Stage(event) && group > last && last < GroupNumber::Last)
        return SlotCoord(GroupNumber(last + 1), Group_Slot_Number(1));
    return {};
}

// A group slot the sheet does not hold yet: in a new group, or past the
// group's last slot.
bool Beyond_The_Sheet(const SheetInfo& sheet, const SlotCoordinate& coord) {
    // Only group coordinates can name a place past the sheet.
    if (coord.T() != CoordinateType::RR)
        return false;
    return int(coord.G()) > int(sheet.LastGroup()) ||
           int(coord.Row()) > int(sheet.Last_Group_Slot_Value(coord.G()));
}

QString Swap_Log_Line(Event_ID_Number event, const SlotCoordinate& first, const SlotSquad& firstSquad,
                      const SlotCoordinate& second, const SlotSquad& secondSquad) {
    return QStringLiteral("Swap Slots: %1 (%2), %3 (%4)")
        .arg(first.AsString(event), firstSquad.TeamName(), second.AsString(event), secondSquad.TeamName());
}

} // namespace

SlotCoordinate Swap_Slot_Coordinate(const Record& event, const SheetInfo& sheet, const SlotFieldTexts& texts) {
    const std::optional<int> groupOrRound = Field_Number(texts.groupOrRound, SwapField::GroupOrRound);
    const std::optional<int> rowOrMatch = Field_Number(texts.rowOrMatch, SwapField::RowOrMatch);
    const std::optional<int> slot = Field_Number(texts.slot, SwapField::Slot);
    if (!groupOrRound || !rowOrMatch || !slot)
        return {};
    if (*slot == 0)
        return Group_Slot(event, sheet, *groupOrRound, *rowOrMatch);
    return Bracket_Slot(event, sheet, *groupOrRound, *rowOrMatch, *slot);
}

QString Check_Swap_Slot(const Record& event, const SheetInfo& sheet, const SlotCoordinate& coord,
                        const SlotCoordinate& other) {
    if (!coord.Valid())
        return QStringLiteral("No such match");
    // A coordinate in a group after the last one needs room on the sheet for one more group.
    if (coord.T() == CoordinateType::RR && int(coord.G()) > int(sheet.LastGroup()) && !sheet.Room_For_Another_Group())
        return QStringLiteral("No room to add a group to event");
    if (!sheet.Slot_Can_Be_Moved(coord))
        return QStringLiteral("Slot cannot be moved");
    // When other is invalid, as for the first slot, this stage test is skipped.
    if (Is_Two_Stage(event) && other.Valid() && coord.Is_Regular_Group() != other.Is_Regular_Group())
        return QStringLiteral("Both slots must be in first-stage round-robin groups or neither must be");
    return {};
}

SlotSquad Swap_Slot_Squad(const Event_Match_Reader& reader, const SlotCoordinate& coord) {
    // A place that is not on the sheet yet gives an empty squad instead of a read from the sheet.
    if (Beyond_The_Sheet(reader.Sheet(), coord))
        return {};
    return reader.Get_Slot_Squad(coord);
}

void Adjust_Slots_If_Different_Rounds(SlotCoordinate& coord1, SlotCoordinate& coord2) {
    if (coord1.T() == CoordinateType::SE && coord2.T() == CoordinateType::SE && coord1.R() != coord2.R()) {
        // The slot with the higher round number is replaced by the slot that feeds it. Example: R7
        // and R8 move the R8 slot.
        SlotCoordinate& later = int(coord1.R()) > int(coord2.R()) ? coord1 : coord2;
        later = later.PreviousSlot();
    }
    VANTREL_ASSERT(coord1.T() == coord2.T(), QStringLiteral("Slot types not equal in Adjust_Slots_If_Different_Rounds"));
    VANTREL_ASSERT(coord1.T() != CoordinateType::SE || coord1.R() == coord2.R(),
                   QStringLiteral("Rounds different in Adjust_Slots_If_Different_Rounds"));
}

SwapOutcome Swap_Slots(Transaction& transaction, const TournamentTables& tables, Event_ID_Number eventID,
                       SlotCoordinate first, SlotCoordinate second) {
    SwapOutcome outcome;
    const std::optional<Record> event = tables.Event.Look_Up(eventID);
    outcome.message = Swap_Event_Message(event);
    if (!outcome.Ok())
        return outcome;
    const Event_Match_Reader reader(*event, tables);
    // The first slot is checked alone and the second against it, so the stage rule is tested once
    // for the pair.
    outcome.message = Check_Swap_Slot(*event, reader.Sheet(), first, SlotCoordinate());
    if (outcome.Ok())
        outcome.message = Check_Swap_Slot(*event, reader.Sheet(), second, first);
    if (!outcome.Ok())
        return outcome;

    // This must come before the comparison, since after adjusting the two may name one slot; then
    // nothing is posted and the log line stays empty.
    Adjust_Slots_If_Different_Rounds(first, second);
    if (first == second)
        return outcome;
    outcome.logLine =
        Swap_Log_Line(eventID, first, Swap_Slot_Squad(reader, first), second, Swap_Slot_Squad(reader, second));
    DrawnEvent drawn(*event);
    drawn.SwapSlots(first, second, Event_Sheet_Context(*event, tables));
    drawn.Post(transaction, tables.Event);
    // Each place the update decided by lot gets its own line for the caller to write after
    // committing.
    for (const Lot_Decision& lot : drawn.Lots())
        outcome.lotLines << Lot_Log_Line(eventID, lot);
    return outcome;
}
