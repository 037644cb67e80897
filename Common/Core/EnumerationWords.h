#pragma once

#include "Common/Core/Enumerations.h"

#include <QString>

// The display word of each enumeration and the range-checked conversions from
// a stored ordinal or list position. A word routine raises the enumeration's
// Unknown_..._Exception, naming itself, for a value outside the enumeration; a
// _From_Index routine stops with "Out of range <type name> conversion".

// ---- Words -------------------------------------------------------------------

inline QString Event_Format_Word(EventFormat v) {
    return Enum_Word(v, "Event_Format_Word");
}
inline QString Event_Match_Format_Word(Event_Match_Format v) {
    return Enum_Word(v, "Event_Match_Format_Word");
}
inline QString Event_Gender_Word(Event_Gender_Type v) {
    return Enum_Word(v, "Event_Gender_Word");
}
inline QString Draw_Status_Word(DrawStatus v) {
    return Enum_Word(v, "Draw_Status_Word");
}
inline QString Match_Status_Word(MatchStatus v) {
    return Enum_Word(v, "Match_Status_Word");
}
inline QString Card_Type_Word(Match_Card_Type v) {
    return Enum_Word(v, "Card_Type_Word");
}
inline QString Player_Status_Word(PlayerStatus v) {
    return Enum_Word(v, "Player_Status_Word");
}
// As Player_Status_Word, but empty for a player who is here.
QString Player_Not_Ready_Status_Word(PlayerStatus v);
inline QString Playing_Status_Word(PlayingStatus v) {
    return Enum_Word(v, "Playing_Status_Word");
}
inline QString USATT_Membership_Word(USATT_Membership v) {
    return Enum_Word(v, "USATT_Membership_Word");
}
inline QString Registration_Frequency_Word(RegistrationFrequency v) {
    return Enum_Word(v, "Registration_Frequency_Word");
}
inline QString Search_Methodology_Word(SearchMethodology v) {
    return Enum_Word(v, "Search_Methodology_Word");
}
inline QString Club_Status_Word(ClubStatus v) {
    return Enum_Word(v, "Club_Status_Word");
}
inline QString List_Import_Source_Word(List_Import_Source v) {
    return Enum_Word(v, "List_Import_Source_Word");
}
inline QString Submission_Methodology_Word(SubmissionMethodology v) {
    return Enum_Word(v, "Submission_Methodology_Word");
}
// ViaUnknown has no word: it raises Unknown_Submission_Methodology_Exception.
QString Submission_Methodology_Word(ExtSubmissionMethodology v);
inline QString Ext_Player_Gender_Word(ExtPlayerGender v) {
    return Enum_Word(v, "Ext_Player_Gender_Word");
}
inline QString Player_Gender_Word(PlayerGender v) {
    return Enum_Word(v, "Player_Gender_Word");
}
// "M" or "F".
QString Player_Gender_Code(PlayerGender v);

// Names a stage of a two-stage format: "RR groups" / "SE bracket" for RR to SE,
// "Initial RRs" / "Final RR" for RR to RR. A one-stage format is a fault of the
// caller ("Event format is single stage in Event_Stage_Word").
QString Event_Stage_Word(EventFormat format, EventStage stage);

// "All" for both stages, "First" or "Second" for one, "None" for neither.
QString Search_Stages_Word(EventStages stages);

// ---- From stored ordinals and list positions ----------------------------------

inline BookkeepingSystem Bookkeeping_System_From_Index(int i) {
    return From_Index<BookkeepingSystem>(i);
}
inline Match_Card_Type Card_Type_From_Index(int i) {
    return From_Index<Match_Card_Type>(i);
}
inline CoordinateType Coordinate_Type_From_Index(int i) {
    return From_Index<CoordinateType>(i);
}
inline DrawStatus Draw_Status_From_Index(int i) {
    return From_Index<DrawStatus>(i);
}
inline EventFormat Event_Format_From_Index(int i) {
    return From_Index<EventFormat>(i);
}
inline Event_Gender_Type Event_Gender_From_Index(int i) {
    return From_Index<Event_Gender_Type>(i);
}
inline Event_Match_Format Event_Match_Format_From_Index(int i) {
    return From_Index<Event_Match_Format>(i);
}
inline PlayerStatus Player_Status_From_Index(int i) {
    return From_Index<PlayerStatus>(i);
}
inline RegistrationFrequency Registration_Frequency_From_Index(int i) {
    return From_Index<RegistrationFrequency>(i);
}
inline SearchMethodology Search_Methodology_From_Index(int i) {
    return From_Index<SearchMethodology>(i);
}
inline USATT_Membership USATT_Membership_From_Index(int i) {
    return From_Index<USATT_Membership>(i);
}
inline ClubStatus Club_Status_From_Index(int i) {
    return From_Index<ClubStatus>(i);
}
inline List_Import_Source List_Import_Source_From_Index(int i) {
    return From_Index<List_Import_Source>(i);
}
inline Organization Organization_From_Index(int i) {
    return From_Index<Organization>(i);
}
inline ExtPlayerGender Ext_Player_Gender_From_Index(int i) {
    return From_Index<ExtPlayerGender>(i);
}
inline PlayerGender Player_Gender_From_Index(int i) {
    return From_Index<PlayerGender>(i);
}
inline SubmissionMethodology Submission_Methodology_From_Index(int i) {
    return From_Index<SubmissionMethodology>(i);
}

// Sets from and to their stored bit masks.
inline EventStages Event_Stages_From_Index(int i) {
    return EventStages::From_Mask(i, "EventStages");
}
inline int Index_From_Event_Stages(EventStages stages) {
    return int(stages.mask());
}
inline Reg_List_Section_Set Reg_List_Section_Set_From_Index(int i) {
    return Reg_List_Section_Set::From_Mask(i, "Reg_List_Section_Set");
}

// Bold gives {Bold}, Normal the empty set, Italic {Italic}.
Font_Style_Set Style_Set_From_Style(FontStyle style);
