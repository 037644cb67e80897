#pragma once

#include "Common/Core/Enumerations.h"
#include "Common/Core/Identifiers.h"
#include "tournament/data/Eligibility.h"
#include "tournament/data/EventRules.h"
#include "tournament/data/EventTable.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// Editing one event, as the Events dialog and `vantrel-cli set-event` do: which
// fields and choices the director may change, the checks while typing, the
// checks on Save and the Save itself. The edit works on a copy of the event
// record; nothing is stored before Save_Event_Edit.

// The fields of the event as the director edits them, in the dialog's order.
enum class EventControl : int {
    ID,
    Name,
    Autoname,
    Format,
    Doubles,
    StartDay,
    StartTime,
    SearchOrder,
    SearchStages,
    RatingCutoff,
    Unrateds_Can_Enter,
    Team_Rating_Cutoff,
    AgeCutoff,
    Sex,
    KorvalisRated,
    USATT_Rated,
    Draw,
    SeparateClubs,
    RandomByes,
    Desired_Group_Size,
    Advance,
    MaximumUnderflow,
    Drawing_Max_Overflow,
    Adding_Max_Overflow,
    MatchFormat,
    Second_Format_Start,
    Fee,
    UnratedFee,
    Low_Rated_Fee,
    Low_Rated_Cutoff,
    JuniorFee,
    Junior_Age_Cutoff,
};
inline constexpr int Event_Control_Count = int(EventControl::Junior_Age_Cutoff) + 1;

// One field of an event: its column in the event file ("Rating Cutoff"),
// which `vantrel-cli set-event` takes too, and its name in the Events
// dialog's messages and log lines ("Rating cutoff"). Its text is
// Event_Control_Text.
struct EventField {
    EventControl control;
    QString column;
    QString name;
};
// Every field, in the event file's column order: the one list of the fields
// that the event file, set-event and the dialog's log lines share.
const std::array<EventField, Event_Control_Count>& Event_Fields();
const EventField& Event_Field(EventControl control);
// The field of an event file's column, case ignored.
std::optional<EventControl> Event_Field_Of_Column(const QString& column);
// The field's name in the log line ("Rating cutoff").
QString Event_Control_Name(EventControl control);

// The search-stage choices in the order of the list: both, first, second, none.
inline const std::array<EventStages, 4> Search_Stage_Choices = {
    EventStages::All(), EventStages{EventStage::PreliminaryStage}, EventStages{EventStage::FinalStage},
    EventStages{}};

// One squad entered in the event: its members' attributes (the partner only
// in doubles).
struct EnteredSquad {
    PlayerAttributes first;
    std::optional<PlayerAttributes> partner;
};

// What an edit starts from: the event as stored, its entered squads, the IDs
// of the other events and the tournament's eligibility settings.
struct EventEditBase {
    Record stored;
    bool drawn = false;
    int entries = 0;
    // Drawn, and some match is playing or played or a default card is out.
    bool outOrFiled = false;
    // Drawn, and some match is playing or played.
    bool playingOrPlayed = false;
    std::vector<EnteredSquad> squads;
    std::vector<int> otherIDs;
    EligibilitySettings settings;
    // The days of the tournament: the event starts on one of them.
    DayNumber tournamentDays{DayNumber::Last};
    // A new event: not stored yet.
    bool isNew = false;
};
// The base of the stored event, or of a new event not yet stored.
EventEditBase Event_Edit_Base(const Record& event, const TournamentTables& tables, bool isNew = false);

// Which controls the director may change and which choices of the lists are
// open, for the event as edited.
struct EventEnabling {
    std::array<bool, Event_Control_Count> enabled{};
    std::array<bool, 4> formatChoices{};      // EventFormat
    std::array<bool, 4> sexChoices{};         // Event_Gender_Type
    std::array<bool, 13> matchFormatChoices{}; // Event_Match_Format
    std::array<bool, 2> advanceChoices{};     // 1, 2
    std::array<bool, 7> underflowChoices{};   // 0 .. 6
    std::array<bool, 10> drawingOverflowChoices{}; // 0 .. 9
    std::array<bool, 10> addingOverflowChoices{};  // 0 .. 9
    std::array<bool, 4> drawChoices{};        // DrawStatus
    std::array<bool, 4> stageChoices{};       // both, first, second, no stage searched
    std::array<bool, 8> secondStartChoices{}; // the final (round 9) down to round 2

    bool Enabled(EventControl control) const { return enabled[std::size_t(control)]; }
};
EventEnabling Event_Enabling(const Record& edited, const EventEditBase& base);

// The rules an event keeps after every change (Keep_Event_Rules) and the form
// Save stores (Normalize_Event) are the event table's, shared with the event
// import.

// ---- Checks while typing -------------------------------------------------------
// Each takes the text as typed, checks it and, when it passes, sets the field
// of the edited record; else gives the message and leaves the record alone.

inline const QString Duplicate_Event_ID_Message =
    QStringLiteral("There is already an event with that ID. Event IDs must be unique");
// "New value would make an already entered player (team) ineligible for the event".
QString Ineligible_Entry_Message(bool doubles);

QString Set_Event_ID_Text(Record& edited, const EventEditBase& base, const QString& text);
QString Set_Rating_Cutoff_Text(Record& edited, const EventEditBase& base, const QString& text);
QString Set_Age_Cutoff_Text(Record& edited, const EventEditBase& base, const QString& text);
// An odd cutoff that passes is stored one lower.
QString Set_Team_Rating_Cutoff_Text(Record& edited, const EventEditBase& base, const QString& text);
// Fee: a whole amount of 0 .. Highest_Event_Fee units, blank for 0; the
// discounted fees the same or blank for none (Event_Fee_Value).
QString Set_Fee_Text(Record& edited, EventControl fee, const QString& text);
// The low-rated cutoff 1 .. 3500, the junior cutoff 1 .. 27.
QString Set_Threshold_Text(Record& edited, EventControl threshold, const QString& text);
// The entered squads all stay eligible for the edited event under the rule
// of the control (rating, team rating, age or sex); else the message.
QString Check_Entered_Squads(const Record& edited, const EventEditBase& base, EventControl control);

// ---- Save ---------------------------------------------------------------------

struct EventSaveRefusal {
    QString message;
    EventControl focus;
};
// The checks on Save: a name (or Autoname); the whole-event checks of an
// imported event (a start day within the tournament, a rating cutoff that
// admits someone, ...) on the event as Save stores it, so a combination the
// rules settle on Save (a discounted fee they keep closed, an underflow beyond
// the group size) is not refused; and for a drawn event a new match format
// that gives every match playing or played the format it has.
std::optional<EventSaveRefusal> Check_Event_Save(const Record& edited, const EventEditBase& base);

struct EventSaveResult {
    Event_ID_Number id = Event_ID_Number(1);
    // The fields changed, by name, in the dialog's order.
    QStringList changed;
    // The event is not drawn: the caller discards its default cards after the commit.
    bool discardDefaults = false;
};
// Stores the edit inside the caller's transaction: a changed ID carried into
// the entries; a drawn event whose name, ID, start day or start time changed
// marked modified in both stages; every field written and the event posted
// (which computes its real search order). The checks must have passed.
EventSaveResult Save_Event_Edit(Transaction& transaction, const TournamentTables& tables, const EventEditBase& base,
                                const Record& edited);
// "Event 3 modified: Name, Fee" ("Event 3 added: Open Singles" for a new
// event); "" when nothing changed.
QString Event_Save_Log_Line(const EventSaveResult& result, const Record& edited, bool isNew);

// ---- One field as text (the command-line tool) -------------------------------------

// Sets one field from its text, read as the event file's import reads it
// (tournament/data/EventFieldValues.h: the enumeration words, "Y"/"N",
// "Yes"/"No" or "True"/"False", numbers, times in the user's format or as
// hh:mm, fees as whole amounts of money), through the check of the field;
// the message when refused. A field that the rules keep
// read-only is refused with "<Field> cannot be changed for this event".
QString Set_Event_Control_Text(Record& edited, const EventEditBase& base, EventControl control,
                               const QString& text);
// The field as text, as Set_Event_Control_Text takes it and as the event file
// writes it ("Y"/"N", the words of the lists, numbers, an empty limit or
// discounted fee for none), except that the start time is hh:mm here.
QString Event_Control_Text(const Record& event, EventControl control);
