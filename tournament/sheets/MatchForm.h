#pragma once

#include "tournament/sheets/Coordinates.h"

#include <QString>
#include <optional>

// The match form of the control desk: the user names a match by four numbers
// (event, group or round, row or match, column or 0). This is the check behind
// the form, shared by the dialogs and the command-line tool; the caller shows
// the message and puts the focus on the field it names.

enum class MatchFormField { Event, GroupOrRound, RowOrMatch, Column };

// The typing limits of one field: at most maxLength characters, a value in
// Minimum .. Maximum.
struct MatchFieldLimits {
    int maxLength;
    int minimum;
    int maximum;
};
MatchFieldLimits Match_Form_Limits(MatchFormField field);

// What the form needs to know of the events, without tying it to the tables.
class MatchFormEvents {
public:
    virtual ~MatchFormEvents() = default;
    virtual bool Event_Exists(Event_ID_Number event) const = 0;
    virtual bool Event_Drawn(Event_ID_Number event) const = 0;
    // The event's first group: 0 when it has a final group, else 1.
    virtual GroupNumber First_Group(Event_ID_Number event) const = 0;
    // The event's last group, 0 when it has no groups.
    virtual Ext_Regular_Group_Number Last_Group(Event_ID_Number event) const = 0;
    // The last slot of one of its groups (first .. last group).
    virtual Ext_Group_Slot_Number Group_Last_Slot(Event_ID_Number event, GroupNumber group) const = 0;
    // The event's first bracket round, 10 when it has no bracket.
    virtual ExtRoundNumber FirstRound(Event_ID_Number event) const = 0;
    // The state of an existing match.
    virtual MatchStatus Status(Event_ID_Number event, const MatchCoordinate& coord) const = 0;
    virtual bool Is_Bye(Event_ID_Number event, const MatchCoordinate& coord) const = 0;
};

struct MatchFormTexts {
    QString event;
    QString groupOrRound;
    QString rowOrMatch;
    QString column;
};

struct MatchFormResult {
    // Empty when the match can be shown.
    QString message;
    // The field that keeps the focus, when the message is about one field.
    std::optional<MatchFormField> field;
    Ext_Event_ID_Number event;
    MatchCoordinate coord;
    bool Ok() const { return message.isEmpty(); }
};

// The message of one field's text on its own: "Invalid value" for a blank text
// or one that is not a whole number, "Value must be at least " or "Value must be
// at most " followed by the bound; empty when it is fine.
QString Match_Form_Field_Message(MatchFormField field, const QString& text);
// The event field also names an event that is drawn.
QString Match_Form_Event_Message(const QString& text, const MatchFormEvents& events);

// The button is enabled only when all four fields are filled.
bool Match_Form_Filled(const MatchFormTexts& texts);

// Checks the four texts in the form's order: each field, then that the match
// exists, is ready and is not a bye; gives the match or the message.
MatchFormResult Check_Match_Form(const MatchFormTexts& texts, const MatchFormEvents& events);
