/*
 * Checks the four texts of the control desk's match form and turns them into an event and a match
 * coordinate. Check_Match_Form runs the checks in a fixed order: the event field (range,
 * existence, drawn), then each of the other three fields on its own, then whether the numbers name
 * a match, then the match's status and whether it is a bye. The first failure stops the check and
 * fills the result's message, and its field when the fault lies in one field. A column of 0
 * selects a bracket round and match; any other column selects a group row and column.
 */
#include "tournament/sheets/MatchForm.h"

#include "tournament/sheets/FieldChecks.h"

#include <array>

// Column allows 0 because 0 is the form's way of naming a bracket match instead of a group match.
MatchFieldLimits Match_Form_Limits(MatchFormField field) {
    switch (field) {
    case MatchFormField::Event:
        return {2, Event_ID_Number::First, Event_ID_Number::Last};
    case MatchFormField::GroupOrRound:
        return {3, GroupNumber::First, GroupNumber::Last};
    case MatchFormField::RowOrMatch:
        return {3, MatchNumber::First, MatchNumber::Last};
    case MatchFormField::Column:
        return {2, 0, Group_Slot_Number::Last};
    }
    // Reached only for a value outside the four enumerators, since each case returns.
    VANTREL_FAIL(QStringLiteral("Unknown field in Match_Form_Limits"));
}

QString Match_Form_Field_Message(MatchFormField field, const QString& text) {
    const MatchFieldLimits limits = Match_Form_Limits(field);
    return Integer_Field_Message(text, limits.minimum, limits.maximum);
}

// The range check runs first, so the event's number is parsed and looked up only once the text is
// a whole number within the ID limits.
QString Match_Form_Event_Message(const QString& text, const MatchFormEvents& events) {
    QString message = Match_Form_Field_Message(MatchFormField::Event, text);
    if (!message.isEmpty())
        return message;
    const Event_ID_Number event(text.trimmed().toInt());
    if (!events.Event_Exists(event))
        return QStringLiteral("There is no event with that ID");
    if (!events.Event_Drawn(event))
        return QStringLiteral("Event is not drawn");
    return {};
}

bool Match_Form_Filled(const MatchFormTexts& texts) {
    // Texts are trimmed, so a field holding only blanks counts as unfilled.
    for (const QString* text : {&texts.event, &texts.groupOrRound, &texts.rowOrMatch, &texts.column})
        if (text->trimmed().isEmpty())
            return false;
    return true;
}

namespace {

// Whether the four numbers name a match of the event.
bool Match_Exists(Event_ID_Number event, int groupOrRound, int rowOrMatch, int column,
                  const MatchFormEvents& events) {
    // A group match needs row below column, within the group's slots: column 4 allows rows 1 to 3,
    // provided the group's last slot is at least 4.
    if (column != 0) {
        if (groupOrRound < events.First_Group(event) || groupOrRound > events.Last_Group(event))
            return false;
        return rowOrMatch >= 1 && rowOrMatch <= column - 1 &&
               column <= events.Group_Last_Slot(event, GroupNumber(groupOrRound));
    }
    // A bracket match needs a round from the event's first round up to FinalRound and a match
    // number within that round's matches.
    if (groupOrRound < events.FirstRound(event) || groupOrRound > FinalRound)
        return false;
    return rowOrMatch >= 1 && rowOrMatch <= LastMatch(RoundNumber(groupOrRound));
}

} // namespace

MatchFormResult Check_Match_Form(const MatchFormTexts& texts, const MatchFormEvents& events) {
    MatchFormResult result;
    // The lambda fills the message and focus field and returns a copy of the result, so each
    // refusal is a single return.
    const auto refuse = [&result](const QString& message, std::optional<MatchFormField> field) {
        result.message = message;
        result.field = field;
        return result;
    };

    QString message = Match_Form_Event_Message(texts.event, events);
    if (!message.isEmpty())
        return refuse(message, MatchFormField::Event);
    const std::array<std::pair<MatchFormField, const QString*>, 3> others{{
        {MatchFormField::GroupOrRound, &texts.groupOrRound},
        {MatchFormField::RowOrMatch, &texts.rowOrMatch},
        {MatchFormField::Column, &texts.column},
    }};
    for (const auto& [field, text] : others) {
        message = Match_Form_Field_Message(field, *text);
        if (!message.isEmpty())
            return refuse(message, field);
    }

    const Event_ID_Number event(texts.event.trimmed().toInt());
    const int groupOrRound = texts.groupOrRound.trimmed().toInt();
    const int rowOrMatch = texts.rowOrMatch.trimmed().toInt();
    const int column = texts.column.trimmed().toInt();
    // Failures from here on concern the numbers together rather than one text, so no field is
    // named for the focus.
    if (!Match_Exists(event, groupOrRound, rowOrMatch, column, events)) {
        if (column != 0 && column < rowOrMatch)
            return refuse(QStringLiteral("Row number must be less than column number"), std::nullopt);
        return refuse(QStringLiteral("No such match"), std::nullopt);
    }

    MatchCoordinate coord;
    if (column != 0)
        coord.SetTo(GroupNumber(groupOrRound), Group_Slot_Number(rowOrMatch), Group_Slot_Number(column));
    else
        coord.SetTo(RoundNumber(groupOrRound), MatchNumber(rowOrMatch));
    // Status and Is_Bye are asked only after Match_Exists has passed, since the interface answers
    // them for an existing match.
    if (events.Status(event, coord) == MatchStatus::NotReady)
        return refuse(QStringLiteral("Match is not ready"), std::nullopt);
    if (events.Is_Bye(event, coord))
        return refuse(QStringLiteral("Match is a bye"), std::nullopt);
    result.event = Ext_Event_ID_Number(event.value());
    result.coord = coord;
    return result;
}
