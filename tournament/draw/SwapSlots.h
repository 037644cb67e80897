#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/sheets/Coordinates.h"
#include "tournament/sheets/MatchCards.h"
#include "tournament/sheets/MatchForm.h"

#include <QString>
#include <QStringList>
#include <optional>

class Event_Match_Reader;
class SheetInfo;
class TVantrelEventTable;
struct TournamentTables;

// Swapping two slots of a drawn event's sheet: two squads of a bracket or of
// groups, a squad and an empty place at the end of a group, or a group's slot
// and a slot of a new group behind the last one. A slot is typed with the
// numbers that name a match: group or round, row or match, and a slot field
// that is 0 for a group slot and 1 or 2 for the upper or lower slot of a
// bracket match. The dialog and the command-line tool check and swap through
// these functions, so both give the same messages.

// The typing limits of the event field and of a slot's three fields: those of
// the match form for the event (at most 2 characters), group/round (3, 0 ..
// 256) and row/match (3, 1 .. 128); the slot field 1 character, 0 .. 2.
enum class SwapField { Event, GroupOrRound, RowOrMatch, Slot };
MatchFieldLimits Swap_Field_Limits(SwapField field);

// The three numbers typed for one slot.
struct SlotFieldTexts {
    QString groupOrRound;
    QString rowOrMatch;
    QString slot;
    bool Filled() const;
};

// The event field: the number's own message, "There is no event with that
// ID" or "Event is not drawn"; empty for a drawn event.
QString Swap_Event_Message(const QString& text, const TVantrelEventTable& events);
QString Swap_Event_Message(const std::optional<Record>& event);

// The slot the numbers name on the event's sheet; invalid when a field is
// blank, is not a number, or the numbers lie outside the sheet. A bracket
// slot lies in the first round or the round before it. A group slot lies in
// a group of the event, its row lowered to one past the group's last slot;
// with groups feeding a bracket or a final group, any group after the last
// becomes the group right after it, row 1.
SlotCoordinate Swap_Slot_Coordinate(const Record& event, const SheetInfo& sheet, const SlotFieldTexts& texts);

// Why the slot cannot be swapped, in the order the dialog checks: "No such
// match", "No room to add a group to event", "Slot cannot be moved", and,
// with groups feeding a bracket or a final group, "Both slots must be in
// first-stage round-robin groups or neither must be" when other (the other
// slot, when already shown) lies on the other stage. Empty when it can.
QString Check_Swap_Slot(const Record& event, const SheetInfo& sheet, const SlotCoordinate& coord,
                        const SlotCoordinate& other);

// Who sits in the slot: the squad with its members, a bye, an awaited
// advancer, or nothing for a place the sheet does not have yet.
SlotSquad Swap_Slot_Squad(const Event_Match_Reader& reader, const SlotCoordinate& coord);

// Two bracket slots in different rounds: the one in the later round is
// replaced by the slot that feeds it. The two must then be of one kind and,
// in a bracket, of one round (an internal error otherwise).
void Adjust_Slots_If_Different_Rounds(SlotCoordinate& coord1, SlotCoordinate& coord2);

struct SwapOutcome {
    // The refusal; nothing was changed.
    QString message;
    // "Swap Slots: E1 R8 M1 S1 (Lee, Ann), E1 R8 M2 S2 (Ng, Cy)"; empty when
    // both slots are the same and nothing was done.
    QString logLine;
    // Places of a group the update decided by lot.
    QStringList lotLines;
    bool Ok() const { return message.isEmpty(); }
};

// Checks both slots again, then exchanges them on the event's sheet, marks
// both stages for printing and posts the event, inside the caller's
// transaction. The caller commits and only then writes the log lines.
SwapOutcome Swap_Slots(Transaction& transaction, const TournamentTables& tables, Event_ID_Number event,
                       SlotCoordinate first, SlotCoordinate second);
