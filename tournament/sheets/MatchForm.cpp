#include "tournament/sheets/MatchForm.h"

#include "tournament/sheets/FieldChecks.h"

#include <array>

Match_Form_Field_Limits Match_Form_Limits(Match_Form_Field field) {
    switch (field) {
    case Match_Form_Field::Event:
        return {2, Event_ID_Number::First, Event_ID_Number::Last};
    case Match_Form_Field::Group_Or_Round:
        return {3, GroupNumber::First, GroupNumber::Last};
    case Match_Form_Field::Row_Or_Match:
        return {3, MatchNumber::First, MatchNumber::Last};
    case Match_Form_Field::Column:
        return {2, 0, Group_Slot_Number::Last};
    }
    VANTREL_FAIL(QStringLiteral("Unknown field in Match_Form_Limits"));
}

QString Match_Form_Field_Message(Match_Form_Field field, const QString& text) {
    const Match_Form_Field_Limits limits = Match_Form_Limits(field);
    return Integer_Field_Message(text, limits.Minimum, limits.Maximum);
}

QString Match_Form_Event_Message(const QString& text, const Match_Form_Events& events) {
    QString message = Match_Form_Field_Message(Match_Form_Field::Event, text);
    if (!message.isEmpty())
        return message;
    const Event_ID_Number event(text.trimmed().toInt());
    if (!events.EventExists(event))
        return QStringLiteral("There is no event with that ID");
    if (!events.EventDrawn(event))
        return QStringLiteral("Event is not drawn");
    return {};
}

bool Match_Form_Filled(const Match_Form_Texts& texts) {
    for (const QString* text : {&texts.Event, &texts.Group_Or_Round, &texts.Row_Or_Match, &texts.Column})
        if (text->trimmed().isEmpty())
            return false;
    return true;
}

namespace {

// Whether the four numbers name a match of the event.
bool Match_Exists(Event_ID_Number event, int groupOrRound, int rowOrMatch, int column,
                  const Match_Form_Events& events) {
    if (column != 0) {
        if (groupOrRound < events.FirstGroup(event) || groupOrRound > events.LastGroup(event))
            return false;
        return rowOrMatch >= 1 && rowOrMatch <= column - 1 &&
               column <= events.Group_Last_Slot(event, GroupNumber(groupOrRound));
    }
    if (groupOrRound < events.FirstRound(event) || groupOrRound > FinalRound)
        return false;
    return rowOrMatch >= 1 && rowOrMatch <= LastMatch(RoundNumber(groupOrRound));
}

} // namespace

Match_Form_Result Check_Match_Form(const Match_Form_Texts& texts, const Match_Form_Events& events) {
    Match_Form_Result result;
    const auto refuse = [&result](const QString& message, std::optional<Match_Form_Field> field) {
        result.Message = message;
        result.Field = field;
        return result;
    };

    QString message = Match_Form_Event_Message(texts.Event, events);
    if (!message.isEmpty())
        return refuse(message, Match_Form_Field::Event);
    const std::array<std::pair<Match_Form_Field, const QString*>, 3> others{{
        {Match_Form_Field::Group_Or_Round, &texts.Group_Or_Round},
        {Match_Form_Field::Row_Or_Match, &texts.Row_Or_Match},
        {Match_Form_Field::Column, &texts.Column},
    }};
    for (const auto& [field, text] : others) {
        message = Match_Form_Field_Message(field, *text);
        if (!message.isEmpty())
            return refuse(message, field);
    }

    const Event_ID_Number event(texts.Event.trimmed().toInt());
    const int groupOrRound = texts.Group_Or_Round.trimmed().toInt();
    const int rowOrMatch = texts.Row_Or_Match.trimmed().toInt();
    const int column = texts.Column.trimmed().toInt();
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
    if (events.Status(event, coord) == MatchStatus::NotReady)
        return refuse(QStringLiteral("Match is not ready"), std::nullopt);
    if (events.IsBye(event, coord))
        return refuse(QStringLiteral("Match is a bye"), std::nullopt);
    result.Event = Ext_Event_ID_Number(event.value());
    result.Coord = coord;
    return result;
}
