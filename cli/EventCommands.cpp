/*
 * Sets one field of one event from the command line, with the field named by its column header in
 * the event file, through the same checks, rules and save as the Events dialog. Event_Argument and
 * Field_Argument check the first two arguments as the usage check and again in Set_Event. The
 * value is checked only by Set_Event_Control_Text and Check_Event_Save, before any transaction
 * opens.
 */
#include "cli/CommandTables.h"

#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/exchange/EventFileColumns.h"
#include "tournament/matches/Matches.h"
#include "tournament/registration/EventEditing.h"

#include <optional>

namespace {

Event_ID_Number Event_Argument(const QString& text) {
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    // toInt fails on text that is not a number, and both range bounds are inclusive.
    if (!ok || id < Event_ID_Number::First || id > Event_ID_Number::Last)
        throw Cli_Usage_Exception{
            QStringLiteral("EVENT must be a number from %1 to %2.").arg(Event_ID_Number::First).arg(Event_ID_Number::Last)};
    return Event_ID_Number(id);
}

EventControl Field_Argument(const QString& text) {
    if (const std::optional<EventControl> control = Event_Field_Of_Column(text))
        return *control;
    // An unknown name is cut to 40 characters, and every column header is listed so that the user
    // can pick a valid one.
    throw Cli_Usage_Exception{QStringLiteral("Unknown event field \"%1\". The fields are: %2.")
                                  .arg(text.left(40), Event_Header_Names().join(QStringLiteral(", ")))};
}

void Check_Set_Event_Usage(const QStringList& arguments) {
    Event_Argument(arguments[0]);
    Field_Argument(arguments[1]);
}

int Refuse(const QString& message) {
    HandleError(message);
    return Cli_Program_Error;
}

// "set-event": one field of an event, through the Events dialog's checks,
// rules and Save.
int Set_Event(CliContext& c, const QStringList& arguments) {
    const Event_ID_Number id = Event_Argument(arguments[0]);
    const EventControl control = Field_Argument(arguments[1]);
    const std::optional<Record> event = c.dm.Event.Look_Up(id);
    if (!event)
        return Refuse(QStringLiteral("There is no event with that ID"));
    const TournamentTables tables = c.dm.Tables();
    const EventEditBase base = Event_Edit_Base(*event, tables);
    // The edit starts from the stored record, so every field other than the named one keeps its
    // stored value.
    Record edited = base.stored;
    Keep_Event_Rules(edited);
    // Both refusals come before the transaction opens, so nothing is written when they happen.
    if (const QString error = Set_Event_Control_Text(edited, base, control, arguments[2]); !error.isEmpty())
        return Refuse(error);
    if (const std::optional<EventSaveRefusal> refusal = Check_Event_Save(edited, base))
        return Refuse(refusal->message);

    Transaction transaction(c.dm.MainDatabase);
    const EventSaveResult result = Save_Event_Edit(transaction, tables, base, edited);
    transaction.Commit();

    // A log line is written only when the save gives one, but the new value is always printed.
    if (const QString line = Event_Save_Log_Line(result, edited, false); !line.isEmpty())
        Write_Tournament_Log(c, {line});
    c.out << QStringLiteral("Event %1: %2 set to \"%3\"")
                 .arg(int(result.id))
                 .arg(Event_Control_Name(control), Event_Control_Text(edited, control))
          << '\n';
    // When the save asks for default cards to be discarded, Discard_Default_Cards runs after the
    // commit and its message is printed.
    if (result.discardDefaults)
        if (const QString discard = Discard_Default_Cards(result.id, c.dm.CardOut); !discard.isEmpty())
            c.out << discard << '\n';
    return Cli_Success;
}

} // namespace

std::vector<CliCommand> Event_Commands() {
    return {
        {.name = QStringLiteral("set-event"),
         .arguments = QStringLiteral("EVENT FIELD VALUE"),
         .summary = QStringLiteral("set one field of an event (named as the event file's column), as the Events "
                                   "dialog does"),
         .minArguments = 3,
         .maxArguments = 3,
         .run = &Set_Event,
         .checkUsage = &Check_Set_Event_Usage},
    };
}
