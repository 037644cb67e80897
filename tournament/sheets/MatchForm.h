#pragma once

#include "tournament/sheets/Coordinates.h"

#include <QString>
#include <optional>

// The match form of the control desk: the user names a match by four numbers
// (event, group or round, row or match, column or 0). This is the check behind
// the form, shared by the dialogs and the command-line tool; the caller shows
// the message and puts the focus on the field it names.

enum class Match_Form_Field { Event, Group_Or_Round, Row_Or_Match, Column };

// The typing limits of one field: at most MaxLength characters, a value in
// Minimum .. Maximum.
struct Match_Form_Field_Limits {
    int MaxLength;
    int Minimum;
    int Maximum;
};
Match_Form_Field_Limits Match_Form_Limits(Match_Form_Field field);

// What the form needs to know of the events, without tying it to the tables.
class Match_Form_Events {
public:
    virtual ~Match_Form_Events() = default;
    virtual bool EventExists(Event_ID_Number event) const = 0;
    virtual bool EventDrawn(Event_ID_Number event) const = 0;
    // The event's first group: 0 when it has a final group, else 1.
    virtual GroupNumber FirstGroup(Event_ID_Number event) const = 0;
    // The event's last group, 0 when it has no groups.
    virtual Ext_Regular_Group_Number LastGroup(Event_ID_Number event) const = 0;
    // The last slot of one of its groups (first .. last group).
    virtual Ext_Group_Slot_Number Group_Last_Slot(Event_ID_Number event, GroupNumber group) const = 0;
    // The event's first bracket round, 10 when it has no bracket.
    virtual ExtRoundNumber FirstRound(Event_ID_Number event) const = 0;
    // The state of an existing match.
    virtual MatchStatus Status(Event_ID_Number event, const MatchCoordinate& coord) const = 0;
    virtual bool IsBye(Event_ID_Number event, const MatchCoordinate& coord) const = 0;
};

struct Match_Form_Texts {
    QString Event;
    QString Group_Or_Round;
    QString Row_Or_Match;
    QString Column;
};

struct Match_Form_Result {
    // Empty when the match can be shown.
    QString Message;
    // The field that keeps the focus, when the message is about one field.
    std::optional<Match_Form_Field> Field;
    Ext_Event_ID_Number Event;
    MatchCoordinate Coord;
    bool Ok() const { return Message.isEmpty(); }
};

// The message of one field's text on its own: "Invalid value" for a blank text
// or one that is not a whole number, "Value must be at least " or "Value must be
// at most " followed by the bound; empty when it is fine.
QString Match_Form_Field_Message(Match_Form_Field field, const QString& text);
// The event field also names an event that is drawn.
QString Match_Form_Event_Message(const QString& text, const Match_Form_Events& events);

// The button is enabled only when all four fields are filled.
bool Match_Form_Filled(const Match_Form_Texts& texts);

// Checks the four texts in the form's order: each field, then that the match
// exists, is ready and is not a bye; gives the match or the message.
Match_Form_Result Check_Match_Form(const Match_Form_Texts& texts, const Match_Form_Events& events);
