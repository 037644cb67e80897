/*
 * Declares the program's enumerations, gives each its traits through the macros, and names the
 * bit-mask sets built on some of them. It also converts within the three pairs where one
 * enumeration is the leading values of another. Count comes from the last value named in the
 * macro, so a value added after it stays outside the type until that argument moves too. EnumSet's
 * assertion allows at most 31 members per set, and the sets here have two or four. The subrange
 * conversions go through From_Index, so a value with no counterpart stops instead of being cast.
 */
#pragma once

#include "Common/Core/EnumSet.h"
#include "Common/Core/EnumTraits.h"
#include "Common/Core/Exceptions.h"

// The program's enumerations. Tables store a value as its ordinal (0, 1, 2, ...
// in the order listed) and a set as its bit mask, so neither order may change.
// Each enumeration's traits give its name, its last value, the exception its word
// routine raises and its display words (see EnumerationWords.h).

// ---- Shared core -------------------------------------------------------------

enum class LookupOrganization : int { Korvalis, USATT, TT_Australia, ITTF, NoLookup };
// The organizations that issue player IDs: LookupOrganization without NoLookup.
enum class Organization : int { Korvalis, USATT, TT_Australia, ITTF };

// PlayerGender is the first two values of ExtPlayerGender with the same ordinals, and
// UnknownGender (2) has no counterpart.
enum class ExtPlayerGender : int { Male, Female, UnknownGender };
enum class PlayerGender : int { Male, Female };

enum class TextAlignment : int { AlignedLeft, Centered, AlignedRight };
// FontStyle has three values and Font_Style_Flag two, with different ordinals (Italic is 2 in one
// and 1 in the other), so Style_Set_From_Style maps them by case rather than by ordinal.
enum class FontStyle : int { Bold, Normal, Italic };
// The members of a font style set.
enum class Font_Style_Flag : int { Bold, Italic };
enum class List_Sort_Order : int { Alphabetical, Numerical };
enum class ClubStatus : int { ClubInactive, ClubActive };
// SubmissionMethodology is ExtSubmissionMethodology without ViaUnknown, whose ordinal 3 lies past
// the shorter type.
enum class ExtSubmissionMethodology : int { ViaEmail, ViaWeb, ViaFile, ViaUnknown };
enum class SubmissionMethodology : int { ViaEmail, ViaWeb, ViaFile };
enum class MismatchHandling : int { Mismatch_Is_Error, DeleteMismatch };
enum class Bad_Value_Checking : int { Check_For_Bad_Value, Ignore_Bad_Value };
enum class List_Import_Source : int { FromWebsite, From_Local_File };

// NoLookup has ordinal 4, so LookupOrganization's Count is 5, and both organization types share
// one exception. Traits whose exception is void, such as MismatchHandling's, make any Table_Word
// call on that type fail to compile.
VANTREL_ENUM_TRAITS(LookupOrganization, Unknown_Organization_Exception, NoLookup)
VANTREL_ENUM_TRAITS(Organization, Unknown_Organization_Exception, ITTF)
VANTREL_ENUM_WORDS(ExtPlayerGender, Unknown_Gender_Exception, UnknownGender, "Male", "Female",
                   "Unknown Gender")
VANTREL_ENUM_WORDS(PlayerGender, Unknown_Gender_Exception, Female, "Male", "Female")
VANTREL_ENUM_TRAITS(TextAlignment, Unknown_Text_Alignment_Exception, AlignedRight)
VANTREL_ENUM_TRAITS(FontStyle, Unknown_Font_Style_Exception, Italic)
VANTREL_ENUM_TRAITS(Font_Style_Flag, Unknown_Font_Style_Exception, Italic)
VANTREL_ENUM_TRAITS(List_Sort_Order, Unknown_Sort_Order_Exception, Numerical)
VANTREL_ENUM_WORDS(ClubStatus, Unknown_Club_Status_Exception, ClubActive, "Inactive", "Active")
VANTREL_ENUM_TRAITS(ExtSubmissionMethodology, Unknown_Submission_Methodology_Exception, ViaUnknown)
VANTREL_ENUM_WORDS(SubmissionMethodology, Unknown_Submission_Methodology_Exception, ViaFile, "Email", "Web",
                   "File")
VANTREL_ENUM_TRAITS(MismatchHandling, void, DeleteMismatch)
VANTREL_ENUM_TRAITS(Bad_Value_Checking, void, Ignore_Bad_Value)
VANTREL_ENUM_WORDS(List_Import_Source, Unknown_List_Import_Source_Exception, From_Local_File, "Web", "File")

using List_Sort_Order_Set = EnumSet<List_Sort_Order>;
using Font_Style_Set = EnumSet<Font_Style_Flag>;

// ---- Tournament --------------------------------------------------------------

enum class EventFormat : int { PureSE, RR_To_SE, PureRR, RR_To_RR };
// EventStages stores these as bits: PreliminaryStage is mask 1, FinalStage mask 2 and both
// together 3, so a stored value of 4 or more stops in Event_Stages_From_Index.
enum class EventStage : int { PreliminaryStage, FinalStage };
// There are thirteen values, ordinals 0 to 12. Its word list must follow the same order with one
// word each: a short list leaves null entries that Every_Word_Given rejects.
enum class Event_Match_Format : int {
    Best_Of_3,
    Best_Of_5,
    Best_Of_7,
    Best_Of_9,
    Best_Of_3_Then_Best_Of_5,
    Best_Of_3_Then_Best_Of_7,
    Best_Of_3_Then_Best_Of_9,
    Best_Of_5_Then_Best_Of_7,
    Best_Of_5_Then_Best_Of_9,
    Best_Of_7_Then_Best_Of_9,
    Handicap_To_31_Points,
    Handicap_To_41_Points,
    Handicap_To_51_Points
};
enum class Event_Gender_Type : int { AnyGender, Men, Women, Mixed };
enum class EventType : int { SinglesEvents, DoublesEvents, Either_Singles_Or_Doubles };
enum class DrawStatus : int { Do_Not_Draw, DoDraw, Autodraw, Drawn };
enum class CoordinateType : int { SE, RR };
enum class MatchStatus : int { NotReady, Ready, Playing, Finished };
enum class DefaultState : int { NoDefault, Default_Card_Printed, Need_To_Retract, Defaulted };
enum class Match_Card_Type : int { MatchCard, DefaultCard, DiscardCard };
// HereNow, ordinal 2, is the value Player_Not_Ready_Status_Word turns into an empty word.
enum class PlayerStatus : int {
    NeverHere,
    Not_Here_Today,
    HereNow,
    AtLunch,
    Gone_For_The_Day,
    Gone_For_Good
};
enum class PlayingStatus : int {
    NotEntered,
    AllDone,
    Done_For_The_Day,
    Depends_On_Who_Advances,
    More_To_Play
};
enum class USATT_Membership : int {
    NoMembership,
    BasicMembership,
    ProMembership,
    Lifetime,
    Foreign,
    Junior_Tournament_Pass,
    Adult_Tournament_Pass
};
enum class RegistrationFrequency : int { DailyRegistration, One_Time_Registration, NoRegistration };
// With four members, Reg_List_Section_Set's full mask is 15 (bits 0 to 3), and a stored mask of 16
// or more stops with Out of range Reg_List_Section_Set conversion.
enum class Registration_List_Section : int {
    MobileSection,
    PaymentSection,
    USATT_Section,
    Rating_And_Events_Section
};
// With seven values, Search_Methodology_From_Index accepts 0 to 6, and ByMatch, being last, sets
// Count.
enum class SearchMethodology : int {
    ByRound,
    ByEvent,
    By_Round_Then_Event,
    By_Time_Round,
    By_Time_Round_Then_Time_Event,
    By_Time_Round_Then_Event,
    ByMatch
};
enum class BookkeepingSystem : int { CashBox, Computer };
enum class Player_Status_Display : int { Show_Player_Status, Do_Not_Show_Player_Status };
enum class Unrated_Fault_Handling : int { CheckUnrateds, Do_Not_Check_Unrateds };
enum class FlagsDisposition : int { ClearFlags, LeaveFlags };
enum class Rhetoric : int { Terse, Verbose };

// The words follow the ordinals, so EventFormat 1 (RR_To_SE) reads RR to SE. Only RR_To_SE and
// RR_To_RR have stage words in Event_Stage_Word.
VANTREL_ENUM_WORDS(EventFormat, Unknown_Event_Format_Exception, RR_To_RR, "SE", "RR to SE", "RR", "RR to RR")
VANTREL_ENUM_TRAITS(EventStage, Unknown_Event_Stage_Exception, FinalStage)
VANTREL_ENUM_WORDS(Event_Match_Format, Unknown_Event_Match_Format_Exception, Handicap_To_51_Points, "2 of 3",
                   "3 of 5", "4 of 7", "5 of 9", "2/3 then 3/5", "2/3 then 4/7", "2/3 then 5/9",
                   "3/5 then 4/7", "3/5 then 5/9", "4/7 then 5/9", "Handicap to 31", "Handicap to 41",
                   "Handicap to 51")
VANTREL_ENUM_WORDS(Event_Gender_Type, Unknown_Event_Gender_Exception, Mixed, "Any", "Men", "Women", "Mixed")
VANTREL_ENUM_TRAITS(EventType, void, Either_Singles_Or_Doubles)
VANTREL_ENUM_WORDS(DrawStatus, Unknown_Draw_Status_Exception, Drawn, "No", "Yes", "Auto", "Drawn")
VANTREL_ENUM_TRAITS(CoordinateType, Unknown_Coord_Type_Exception, RR)
VANTREL_ENUM_WORDS(MatchStatus, Unknown_Match_Status_Exception, Finished, "Not Ready", "Ready", "Playing",
                   "Finished")
VANTREL_ENUM_TRAITS(DefaultState, void, Defaulted)
VANTREL_ENUM_WORDS(Match_Card_Type, Unknown_Match_Card_Type_Exception, DiscardCard, "Match Card",
                   "Default Card", "Discard Card")
VANTREL_ENUM_WORDS(PlayerStatus, Unknown_Player_Status_Exception, Gone_For_Good, "Never Here",
                   "Not Here Today", "Here Now", "At Lunch", "Gone for the Day", "Gone for Good")
VANTREL_ENUM_WORDS(PlayingStatus, Unknown_Playing_Status_Exception, More_To_Play, "Not Entered", "All Done",
                   "Done for the Day", "Depends on Who Advances", "More to Play")
VANTREL_ENUM_WORDS(USATT_Membership, Unknown_Membership_Exception, Adult_Tournament_Pass, "None", "Basic",
                   "Pro", "Lifetime", "Foreign", "Junior Pass", "Adult Pass")
VANTREL_ENUM_WORDS(RegistrationFrequency, Unknown_Registration_Frequency_Exception, NoRegistration, "Daily",
                   "Once", "None")
VANTREL_ENUM_TRAITS(Registration_List_Section, void, Rating_And_Events_Section)
VANTREL_ENUM_WORDS(SearchMethodology, Unknown_Search_Methodology_Exception, ByMatch, "Round", "Event",
                   "Round > Event", "Time-Round", "Time-Round > Time-Event", "Time-Round > Event", "Match")
VANTREL_ENUM_TRAITS(BookkeepingSystem, void, Computer)
VANTREL_ENUM_TRAITS(Player_Status_Display, Unknown_Player_Status_Display_Exception, Do_Not_Show_Player_Status)
VANTREL_ENUM_TRAITS(Unrated_Fault_Handling, void, Do_Not_Check_Unrateds)
VANTREL_ENUM_TRAITS(FlagsDisposition, void, LeaveFlags)
VANTREL_ENUM_TRAITS(Rhetoric, void, Verbose)

using EventStages = EnumSet<EventStage>;
using Reg_List_Section_Set = EnumSet<Registration_List_Section>;

// ---- Subranges -----------------------------------------------------------------

inline Organization To_Organization(LookupOrganization value) {
    // Narrowing checks the ordinal against Organization's four values: ITTF (3) becomes
    // Organization::ITTF, while NoLookup (4) stops with Out of range Organization conversion.
    return Narrow_Value<Organization>(value);
}
inline LookupOrganization To_Lookup_Organization(Organization value) {
    // Widening first checks that the value lies inside Organization, so a cast-in ordinal such as
    // 7 stops, then casts the same ordinal into the wider type.
    return Widen_Value<LookupOrganization>(value);
}
inline PlayerGender To_Player_Gender(ExtPlayerGender value) {
    // Male and Female keep ordinals 0 and 1, while UnknownGender (2) stops with Out of range
    // PlayerGender conversion.
    return Narrow_Value<PlayerGender>(value);
}
inline ExtPlayerGender To_Ext_Player_Gender(PlayerGender value) {
    return Widen_Value<ExtPlayerGender>(value);
}
inline SubmissionMethodology To_Submission_Methodology(ExtSubmissionMethodology value) {
    // ViaUnknown (3) stops here, and the other three values keep their ordinals.
    return Narrow_Value<SubmissionMethodology>(value);
}
inline ExtSubmissionMethodology To_Ext_Submission_Methodology(SubmissionMethodology value) {
    return Widen_Value<ExtSubmissionMethodology>(value);
}
