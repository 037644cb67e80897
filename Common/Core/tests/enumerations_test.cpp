/*
 * Pins the stored ordinal and display word of each listed enumeration, the exceptions raised for
 * values outside it, and the from-index, subrange and set helpers. Expect_Words walks a table
 * whose row order is the ordinal order, then probes one past the end and -1 through static_cast.
 * Internal_Error_Message turns an Internal_Error into its message text, so out-of-range
 * conversions can be compared as strings. The index test runs each listed From_Index routine over
 * its whole range and one step beyond on both sides. The set tests build masks bit by bit and
 * check their words.
 */
#include "Common/Core/EnumerationWords.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// One row of a word table: the value and its word, in ordinal order.
template <class E> struct Word_Row {
    E value;
    const char* word;
};

// Every value has its stored ordinal and its word; the first value past the
// end, and -1, raise the enumeration's exception with the routine's name.
template <class Exception, class E>
void Expect_Words(QString (*routine)(E), const std::vector<Word_Row<E>>& rows, const QString& failure) {
    // A row's position is its expected ordinal, so reordering either the table or the enumeration
    // shows up as a mismatch here.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Ordinal(rows[i].value), int(i)) << rows[i].word;
        EXPECT_EQ(routine(rows[i].value), QString::fromUtf8(rows[i].word)) << i;
    }
    // rows.size() is the first ordinal past the last row and -1 is below the first. Neither is a
    // named value, so both need static_cast.
    for (int outside : {int(rows.size()), -1}) {
        try {
            routine(static_cast<E>(outside));
            // Reaching this line means the routine returned normally. ADD_FAILURE records that
            // without ending the loop, so the -1 probe still runs.
            ADD_FAILURE() << "no exception for " << outside << " in " << failure.toStdString();
        } catch (const Exception& e) {
            // Only the named Exception type is caught; any other exception leaves the test and
            // fails it.
            EXPECT_EQ(e.message(), failure);
        }
    }
}

// Runs call and returns the message of the Internal_Error it throws, or the text no assertion if
// it returns normally, so a missing check shows up as a text mismatch. Other exception types pass
// through uncaught.
template <class Call> QString Internal_Error_Message(Call call) {
    try {
        call();
    } catch (const Internal_Error& e) {
        return e.message();
    }
    return QStringLiteral("no assertion");
}

} // namespace

TEST(EnumerationWords, EveryValueHasItsOrdinalAndWord) {
    using EF = EventFormat;
    // E is deduced from the routine alone, since the braced table cannot deduce it; the exception
    // type is given explicitly.
    Expect_Words<Unknown_Event_Format_Exception>(
        Event_Format_Word,
        {{EF::PureSE, "SE"}, {EF::RR_To_SE, "RR to SE"}, {EF::PureRR, "RR"}, {EF::RR_To_RR, "RR to RR"}},
        "Unknown event format in Event_Format_Word");

    using MF = Event_Match_Format;
    // Each best-of word gives games needed over games possible: Best_Of_5 needs 3 wins of 5 and
    // reads 3 of 5. Two-stage values join two such pairs with then.
    Expect_Words<Unknown_Event_Match_Format_Exception>(
        Event_Match_Format_Word,
        {{MF::Best_Of_3, "2 of 3"},
         {MF::Best_Of_5, "3 of 5"},
         {MF::Best_Of_7, "4 of 7"},
         {MF::Best_Of_9, "5 of 9"},
         {MF::Best_Of_3_Then_Best_Of_5, "2/3 then 3/5"},
         {MF::Best_Of_3_Then_Best_Of_7, "2/3 then 4/7"},
         {MF::Best_Of_3_Then_Best_Of_9, "2/3 then 5/9"},
         {MF::Best_Of_5_Then_Best_Of_7, "3/5 then 4/7"},
         {MF::Best_Of_5_Then_Best_Of_9, "3/5 then 5/9"},
         {MF::Best_Of_7_Then_Best_Of_9, "4/7 then 5/9"},
         {MF::Handicap_To_31_Points, "Handicap to 31"},
         {MF::Handicap_To_41_Points, "Handicap to 41"},
         {MF::Handicap_To_51_Points, "Handicap to 51"}},
        "Unknown event match format in Event_Match_Format_Word");

    using G = Event_Gender_Type;
    Expect_Words<Unknown_Event_Gender_Exception>(
        Event_Gender_Word, {{G::AnyGender, "Any"}, {G::Men, "Men"}, {G::Women, "Women"}, {G::Mixed, "Mixed"}},
        "Unknown event gender in Event_Gender_Word");

    using D = DrawStatus;
    Expect_Words<Unknown_Draw_Status_Exception>(
        Draw_Status_Word,
        {{D::Do_Not_Draw, "No"}, {D::DoDraw, "Yes"}, {D::Autodraw, "Auto"}, {D::Drawn, "Drawn"}},
        "Unknown draw status in Draw_Status_Word");

    using MS = MatchStatus;
    Expect_Words<Unknown_Match_Status_Exception>(Match_Status_Word,
                                                 {{MS::NotReady, "Not Ready"},
                                                  {MS::Ready, "Ready"},
                                                  {MS::Playing, "Playing"},
                                                  {MS::Finished, "Finished"}},
                                                 "Unknown match status in Match_Status_Word");

    using C = Match_Card_Type;
    Expect_Words<Unknown_Match_Card_Type_Exception>(
        Card_Type_Word,
        {{C::MatchCard, "Match Card"}, {C::DefaultCard, "Default Card"}, {C::DiscardCard, "Discard Card"}},
        "Unknown card type in Card_Type_Word");

    using PS = PlayerStatus;
    Expect_Words<Unknown_Player_Status_Exception>(Player_Status_Word,
                                                  {{PS::NeverHere, "Never Here"},
                                                   {PS::Not_Here_Today, "Not Here Today"},
                                                   {PS::HereNow, "Here Now"},
                                                   {PS::AtLunch, "At Lunch"},
                                                   {PS::Gone_For_The_Day, "Gone for the Day"},
                                                   {PS::Gone_For_Good, "Gone for Good"}},
                                                  "Unknown player status in Player_Status_Word");
    // This routine shares the player status exception but gives an empty word for HereNow, where
    // Player_Status_Word gives Here Now.
    Expect_Words<Unknown_Player_Status_Exception>(Player_Not_Ready_Status_Word,
                                                  {{PS::NeverHere, "Never Here"},
                                                   {PS::Not_Here_Today, "Not Here Today"},
                                                   {PS::HereNow, ""},
                                                   {PS::AtLunch, "At Lunch"},
                                                   {PS::Gone_For_The_Day, "Gone for the Day"},
                                                   {PS::Gone_For_Good, "Gone for Good"}},
                                                  "Unknown player status in Player_Not_Ready_Status_Word");

    using PL = PlayingStatus;
    Expect_Words<Unknown_Playing_Status_Exception>(Playing_Status_Word,
                                                   {{PL::NotEntered, "Not Entered"},
                                                    {PL::AllDone, "All Done"},
                                                    {PL::Done_For_The_Day, "Done for the Day"},
                                                    {PL::Depends_On_Who_Advances, "Depends on Who Advances"},
                                                    {PL::More_To_Play, "More to Play"}},
                                                   "Unknown playing status in Playing_Status_Word");

    using U = USATT_Membership;
    Expect_Words<Unknown_Membership_Exception>(USATT_Membership_Word,
                                               {{U::NoMembership, "None"},
                                                {U::BasicMembership, "Basic"},
                                                {U::ProMembership, "Pro"},
                                                {U::Lifetime, "Lifetime"},
                                                {U::Foreign, "Foreign"},
                                                {U::Junior_Tournament_Pass, "Junior Pass"},
                                                {U::Adult_Tournament_Pass, "Adult Pass"}},
                                               "Unknown USATT membership in USATT_Membership_Word");

    using R = RegistrationFrequency;
    Expect_Words<Unknown_Registration_Frequency_Exception>(
        Registration_Frequency_Word,
        {{R::DailyRegistration, "Daily"}, {R::One_Time_Registration, "Once"}, {R::NoRegistration, "None"}},
        "Unknown registration frequency in Registration_Frequency_Word");

    using S = SearchMethodology;
    Expect_Words<Unknown_Search_Methodology_Exception>(
        Search_Methodology_Word,
        {{S::ByRound, "Round"},
         {S::ByEvent, "Event"},
         {S::By_Round_Then_Event, "Round > Event"},
         {S::By_Time_Round, "Time-Round"},
         {S::By_Time_Round_Then_Time_Event, "Time-Round > Time-Event"},
         {S::By_Time_Round_Then_Event, "Time-Round > Event"},
         {S::ByMatch, "Match"}},
        "Unknown search methodology in Search_Methodology_Word");

    Expect_Words<Unknown_Club_Status_Exception>(
        Club_Status_Word, {{ClubStatus::ClubInactive, "Inactive"}, {ClubStatus::ClubActive, "Active"}},
        "Unknown club status in Club_Status_Word");
    Expect_Words<Unknown_List_Import_Source_Exception>(
        List_Import_Source_Word,
        {{List_Import_Source::FromWebsite, "Web"}, {List_Import_Source::From_Local_File, "File"}},
        "Unknown list import source in List_Import_Source_Word");

    using SM = SubmissionMethodology;
    // Submission_Methodology_Word is overloaded for two enumerations, so the static_cast picks the
    // overload whose address matches the function-pointer parameter. Both overloads raise the same
    // exception with the same message.
    Expect_Words<Unknown_Submission_Methodology_Exception>(
        static_cast<QString (*)(SM)>(Submission_Methodology_Word),
        {{SM::ViaEmail, "Email"}, {SM::ViaWeb, "Web"}, {SM::ViaFile, "File"}},
        "Unknown submission methodology in Submission_Methodology_Word");
    using XSM = ExtSubmissionMethodology;
    // With three rows, ordinal 3 is the probe past the end and must raise the exception.
    Expect_Words<Unknown_Submission_Methodology_Exception>(
        static_cast<QString (*)(XSM)>(Submission_Methodology_Word),
        {{XSM::ViaEmail, "Email"}, {XSM::ViaWeb, "Web"}, {XSM::ViaFile, "File"}}, // ViaUnknown has no word
        "Unknown submission methodology in Submission_Methodology_Word");

    using XG = ExtPlayerGender;
    Expect_Words<Unknown_Gender_Exception>(
        Ext_Player_Gender_Word,
        {{XG::Male, "Male"}, {XG::Female, "Female"}, {XG::UnknownGender, "Unknown Gender"}},
        "Unknown gender in Ext_Player_Gender_Word");
    // PlayerGender has only two rows, so ordinal 2, which ExtPlayerGender uses for UnknownGender,
    // is its out-of-range probe.
    Expect_Words<Unknown_Gender_Exception>(Player_Gender_Word,
                                           {{PlayerGender::Male, "Male"}, {PlayerGender::Female, "Female"}},
                                           "Unknown gender in Player_Gender_Word");
    // Player_Gender_Code shares the gender exception, but its message names its own routine.
    Expect_Words<Unknown_Gender_Exception>(Player_Gender_Code,
                                           {{PlayerGender::Male, "M"}, {PlayerGender::Female, "F"}},
                                           "Unknown gender in Player_Gender_Code");
}

TEST(EnumerationWords, StoredOrdinalsOfEnumerationsWithoutWords) {
    // The words test pins the others; these are stored too.
    EXPECT_EQ(Ordinal(LookupOrganization::NoLookup), 4);
    // A value shared by both enumerations keeps one ordinal, so its number is unchanged when
    // converted between them.
    EXPECT_EQ(Ordinal(Organization::ITTF), Ordinal(LookupOrganization::ITTF));
    EXPECT_EQ(Ordinal(FontStyle::Italic), 2);
    EXPECT_EQ(Ordinal(TextAlignment::AlignedRight), 2);
    EXPECT_EQ(Ordinal(DefaultState::Defaulted), 3);
    EXPECT_EQ(Ordinal(DefaultState::Need_To_Retract), 2);
    EXPECT_EQ(Ordinal(EventType::Either_Singles_Or_Doubles), 2);
    EXPECT_EQ(Ordinal(CoordinateType::RR), 1);
    EXPECT_EQ(Ordinal(Registration_List_Section::Rating_And_Events_Section), 3);
    EXPECT_EQ(Ordinal(BookkeepingSystem::Computer), 1);
    EXPECT_EQ(Ordinal(Player_Status_Display::Do_Not_Show_Player_Status), 1);
    EXPECT_EQ(Ordinal(MismatchHandling::DeleteMismatch), 1);
}

TEST(EnumerationWords, EventStageNeedsATwoStageFormat) {
    // Event_Stage_Word needs the format as well, because the same stage reads differently for RR
    // to SE and RR to RR.
    EXPECT_EQ(Event_Stage_Word(EventFormat::RR_To_SE, EventStage::PreliminaryStage), "RR groups");
    EXPECT_EQ(Event_Stage_Word(EventFormat::RR_To_SE, EventStage::FinalStage), "SE bracket");
    EXPECT_EQ(Event_Stage_Word(EventFormat::RR_To_RR, EventStage::PreliminaryStage), "Initial RRs");
    EXPECT_EQ(Event_Stage_Word(EventFormat::RR_To_RR, EventStage::FinalStage), "Final RR");
    // A single-stage format is reported as an Internal_Error, not as an unknown-value exception.
    for (EventFormat single : {EventFormat::PureSE, EventFormat::PureRR})
        EXPECT_EQ(Internal_Error_Message([&] { Event_Stage_Word(single, EventStage::FinalStage); }),
                  "Event format is single stage in Event_Stage_Word");
    try {
        // The stage set holds two stages, so ordinal 2 is the first value outside EventStage.
        Event_Stage_Word(EventFormat::RR_To_RR, static_cast<EventStage>(2));
        ADD_FAILURE();
    } catch (const Unknown_Event_Stage_Exception& e) {
        EXPECT_EQ(e.message(), "Unknown event stage in Event_Stage_Word");
    }
    // EXPECT_THROW checks only the exception type, not its message.
    EXPECT_THROW(Event_Stage_Word(static_cast<EventFormat>(7), EventStage::FinalStage),
                 Unknown_Event_Format_Exception);
}

namespace {

// Holds one row per converted type: the number of valid indexes and a converter returning an int,
// so enumerations and sets fit one table.
struct From_Index_Row {
    const char* typeName;
    int count;
    int (*convert)(int); // the routine, with its result read back as an ordinal
};

// Fixes the enumeration and the routine as template arguments, giving a plain int(int) function
// whose address fits From_Index_Row::convert.
template <class E, E (*Routine)(int)> int Ordinal_Of(int i) {
    return Ordinal(Routine(i));
}

} // namespace

TEST(EnumerationIndexes, ChecksTheBoundsOfEveryType) {
    // The last two rows use captureless lambdas, which convert to the same function-pointer type.
    // EventStages goes back through Index_From_Event_Stages and Reg_List_Section_Set through its
    // mask. Counts 4 and 16 are every combination of two and four bits.
    const std::vector<From_Index_Row> rows{
        {"BookkeepingSystem", 2, Ordinal_Of<BookkeepingSystem, Bookkeeping_System_From_Index>},
        {"Match_Card_Type", 3, Ordinal_Of<Match_Card_Type, Card_Type_From_Index>},
        {"CoordinateType", 2, Ordinal_Of<CoordinateType, Coordinate_Type_From_Index>},
        {"DrawStatus", 4, Ordinal_Of<DrawStatus, Draw_Status_From_Index>},
        {"EventFormat", 4, Ordinal_Of<EventFormat, Event_Format_From_Index>},
        {"Event_Gender_Type", 4, Ordinal_Of<Event_Gender_Type, Event_Gender_From_Index>},
        {"Event_Match_Format", 13, Ordinal_Of<Event_Match_Format, Event_Match_Format_From_Index>},
        {"PlayerStatus", 6, Ordinal_Of<PlayerStatus, Player_Status_From_Index>},
        {"RegistrationFrequency", 3, Ordinal_Of<RegistrationFrequency, Registration_Frequency_From_Index>},
        {"SearchMethodology", 7, Ordinal_Of<SearchMethodology, Search_Methodology_From_Index>},
        {"USATT_Membership", 7, Ordinal_Of<USATT_Membership, USATT_Membership_From_Index>},
        {"ClubStatus", 2, Ordinal_Of<ClubStatus, Club_Status_From_Index>},
        {"List_Import_Source", 2, Ordinal_Of<List_Import_Source, List_Import_Source_From_Index>},
        {"Organization", 4, Ordinal_Of<Organization, Organization_From_Index>},
        {"ExtPlayerGender", 3, Ordinal_Of<ExtPlayerGender, Ext_Player_Gender_From_Index>},
        {"PlayerGender", 2, Ordinal_Of<PlayerGender, Player_Gender_From_Index>},
        {"SubmissionMethodology", 3, Ordinal_Of<SubmissionMethodology, Submission_Methodology_From_Index>},
        {"EventStages", 4, [](int i) { return Index_From_Event_Stages(Event_Stages_From_Index(i)); }},
        {"Reg_List_Section_Set", 16, [](int i) { return int(Reg_List_Section_Set_From_Index(i).mask()); }},
    };
    for (const From_Index_Row& row : rows) {
        for (int i = 0; i < row.count; ++i)
            EXPECT_EQ(row.convert(i), i) << row.typeName;
        // The message embeds typeName as written, so each name must match the converter's own text
        // exactly.
        const QString failure = QStringLiteral("Out of range %1 conversion").arg(QLatin1String(row.typeName));
        // count and -1 are the first indexes just above and just below the valid range.
        EXPECT_EQ(Internal_Error_Message([&] { row.convert(row.count); }), failure);
        EXPECT_EQ(Internal_Error_Message([&] { row.convert(-1); }), failure);
    }
}

TEST(EnumerationIndexes, SubrangesKeepOrdinalsAndRefuseTheExtraValue) {
    // Each To_ routine maps a value to the same-named value of the other enumeration. A value the
    // target lacks is an Internal_Error naming the target type.
    EXPECT_EQ(To_Organization(LookupOrganization::TT_Australia), Organization::TT_Australia);
    EXPECT_EQ(To_Lookup_Organization(Organization::ITTF), LookupOrganization::ITTF);
    EXPECT_EQ(To_Player_Gender(ExtPlayerGender::Female), PlayerGender::Female);
    EXPECT_EQ(To_Ext_Submission_Methodology(SubmissionMethodology::ViaFile),
              ExtSubmissionMethodology::ViaFile);
    EXPECT_EQ(Internal_Error_Message([] { To_Organization(LookupOrganization::NoLookup); }),
              "Out of range Organization conversion");
    EXPECT_EQ(Internal_Error_Message([] { To_Player_Gender(ExtPlayerGender::UnknownGender); }),
              "Out of range PlayerGender conversion");
    EXPECT_EQ(Internal_Error_Message([] { To_Submission_Methodology(ExtSubmissionMethodology::ViaUnknown); }),
              "Out of range SubmissionMethodology conversion");
    // Casting 2 into PlayerGender gives a value beyond its two, so even the widening conversion
    // checks its input.
    EXPECT_EQ(Internal_Error_Message([] { To_Ext_Player_Gender(static_cast<PlayerGender>(2)); }),
              "Out of range PlayerGender conversion");
}

TEST(EnumerationSets, MasksAndWords) {
    // A default EventStages is empty. Inserting FinalStage sets bit 1, giving mask 2, and adding
    // PreliminaryStage at bit 0 makes All. Removing FinalStage then leaves only bit 0, so the
    // index is 1.
    EventStages stages;
    EXPECT_TRUE(stages.empty());
    EXPECT_EQ(Search_Stages_Word(stages), "None");
    stages.insert(EventStage::FinalStage);
    EXPECT_EQ(stages.mask(), 2u);
    EXPECT_EQ(Search_Stages_Word(stages), "Second");
    stages.insert(EventStage::PreliminaryStage);
    EXPECT_EQ(Search_Stages_Word(stages), "All");
    EXPECT_EQ(stages, EventStages::All());
    stages.remove(EventStage::FinalStage);
    EXPECT_EQ(Search_Stages_Word(stages), "First");
    EXPECT_TRUE(stages.contains(EventStage::PreliminaryStage));
    EXPECT_FALSE(stages.contains(EventStage::FinalStage));
    EXPECT_EQ(Index_From_Event_Stages(stages), 1);

    // 0b1010 sets bits 1 and 3, which the checks read as PaymentSection and
    // Rating_And_Events_Section; MobileSection's bit is clear.
    const Reg_List_Section_Set sections = Reg_List_Section_Set_From_Index(0b1010);
    EXPECT_TRUE(sections.contains(Registration_List_Section::PaymentSection));
    EXPECT_TRUE(sections.contains(Registration_List_Section::Rating_And_Events_Section));
    EXPECT_FALSE(sections.contains(Registration_List_Section::MobileSection));

    // A member outside the enumeration would shift past the mask.
    EXPECT_EQ(Internal_Error_Message([] { List_Sort_Order_Set().insert(static_cast<List_Sort_Order>(40)); }),
              "Out of range List_Sort_Order conversion");
}

TEST(EnumerationSets, StyleSetFromStyle) {
    // Style_Set_From_Style turns one FontStyle into a flag set: Normal gives the empty set, and
    // Bold and Italic give a one-flag set. Ordinal 3 lies outside FontStyle and raises its own
    // exception type, not an Internal_Error.
    EXPECT_EQ(Style_Set_From_Style(FontStyle::Bold), Font_Style_Set{Font_Style_Flag::Bold});
    EXPECT_TRUE(Style_Set_From_Style(FontStyle::Normal).empty());
    EXPECT_EQ(Style_Set_From_Style(FontStyle::Italic), Font_Style_Set{Font_Style_Flag::Italic});
    try {
        Style_Set_From_Style(static_cast<FontStyle>(3));
        ADD_FAILURE();
    } catch (const Unknown_Font_Style_Exception& e) {
        EXPECT_EQ(e.message(), "Unknown font style in Style_Set_From_Style");
    }
}
