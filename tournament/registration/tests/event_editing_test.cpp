/*
 * Checks the event editing rules: which controls and choices are offered for a stored or new
 * event, how typed values are checked and set, what Save refuses, and how a saved edit is stored
 * and logged. The fixture opens the drawn tournament with every modified flag cleared, so each
 * check can see which saves mark sheets for printing. Base takes an event's edit base, and every
 * enabling or text call judges the edited record against it. Save stores an edit through
 * Save_Event_Edit in its own transaction and returns the line Event_Save_Log_Line makes from the
 * result.
 */
#include "tournament/data/tests/SettingsTournament.h"
#include "tournament/matches/tests/DrawnTournament.h"
#include "tournament/registration/EventEditing.h"

#include <gtest/gtest.h>
#include <functional>

using namespace drawn_tournament;
using E = TVantrelEventTable;
using C = EventControl;

namespace {

// The drawn tournament of DrawnTournament.h with nothing marked for printing.
class EventEditing : public ::testing::Test, protected FreshTournament {
protected:
    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Build(dm);
        Transaction transaction(dm.MainDatabase);
        // Cleared and committed so that E::Modified reads empty until a save marks it, as the
        // renaming and ID checks expect.
        dm.Event.Clear_Modified_Flags(transaction);
        transaction.Commit();
    }

    // The base carries the stored record in `stored`, and each check edits a copy of it so the
    // base stays as loaded.
    EventEditBase Base(int event) { return Event_Edit_Base(Event_Record(dm, event), dm.Tables()); }

    // Stores the edit as the dialog does; the log line.
    QString Save(const EventEditBase& base, const Record& edited) {
        Transaction transaction(dm.MainDatabase);
        const EventSaveResult result = Save_Event_Edit(transaction, dm.Tables(), base, edited);
        transaction.Commit();
        // The log line is made after the commit from the save's result, the edited record and
        // whether the event is new.
        return Event_Save_Log_Line(result, edited, base.isNew);
    }

    // Group 2 of event 3: Diaz, Eve beats Player, 5 in five games, stored as
    // the desk stores a result.
    void Five_Game_Result() {
        DrawnEvent drawn(Event_Record(dm, Groups));
        BaseMatchInfo result;
        result.Status = MatchStatus::Finished;
        result.Winner = WinnerNumber(1);
        result.Score.Set_Last_Game(ExtGameNumber(5));
        // The five signed scores alternate, so the match runs the full five games that
        // Set_Last_Game records, with player 1 the winner.
        const int games[5] = {5, -5, 5, -5, 5};
        for (int game = 1; game <= 5; ++game)
            result.Score.SetScore(game, ScoreNumber(games[game - 1]));
        // Slots 1 and 2 of group 2. Posting the result makes group 2 a played group, as the match
        // format cases below need.
        drawn.StoreResult(MatchCoord(GroupNumber(2), Group_Slot_Number(1), Group_Slot_Number(2)), result,
                          Event_Sheet_Context(drawn.Event(), dm.Tables()));
        Transaction transaction(dm.MainDatabase);
        drawn.Post(transaction, dm.Event);
        transaction.Commit();
    }
};

TEST_F(EventEditing, ReadOnlyFieldsFollowTheStoredState) {
    const EventEditBase singles = Base(Singles), doubles = Base(Doubles), groups = Base(Groups);
    // Singles is drawn with its entries, so its format, doubles flag and random byes are locked
    // while its Korvalis rating stays open.
    const EventEnabling s = Event_Enabling(singles.stored, singles);
    EXPECT_FALSE(s.Enabled(C::Format)) << "the stored sheet is read by the format";
    EXPECT_FALSE(s.Enabled(C::Doubles));
    EXPECT_FALSE(s.Enabled(C::Team_Rating_Cutoff));
    EXPECT_TRUE(s.Enabled(C::KorvalisRated));
    EXPECT_FALSE(s.Enabled(C::RandomByes)) << "drawn";
    EXPECT_FALSE(s.Enabled(C::Desired_Group_Size)) << "no groups in single elimination";
    EXPECT_FALSE(s.sexChoices[std::size_t(Event_Gender_Type::Mixed)]);
    EXPECT_TRUE(s.drawChoices[std::size_t(DrawStatus::Drawn)]) << "it is the event's status";

    // For a doubles event the team cutoff opens, both rated controls are locked, and clubs are not
    // kept apart.
    const EventEnabling d = Event_Enabling(doubles.stored, doubles);
    EXPECT_TRUE(d.Enabled(C::Team_Rating_Cutoff));
    EXPECT_FALSE(d.Enabled(C::KorvalisRated));
    EXPECT_FALSE(d.Enabled(C::USATT_Rated));
    EXPECT_FALSE(d.Enabled(C::SeparateClubs)) << "pairs are not kept apart by club";
    // Every entered player is a man: neither women nor mixed pairs fit.
    EXPECT_TRUE(d.sexChoices[std::size_t(Event_Gender_Type::Men)]);
    EXPECT_FALSE(d.sexChoices[std::size_t(Event_Gender_Type::Women)]);
    EXPECT_FALSE(d.sexChoices[std::size_t(Event_Gender_Type::Mixed)]);

    // Group 1 of event 3 is played: its ID, status and group set-up stay.
    const EventEnabling g = Event_Enabling(groups.stored, groups);
    EXPECT_FALSE(g.Enabled(C::ID));
    EXPECT_FALSE(g.Enabled(C::Draw));
    EXPECT_FALSE(g.Enabled(C::Desired_Group_Size));
    EXPECT_TRUE(g.Enabled(C::MaximumUnderflow));
    EXPECT_FALSE(g.Enabled(C::SeparateClubs));
    EXPECT_TRUE(g.matchFormatChoices[std::size_t(Event_Match_Format::Best_Of_3_Then_Best_Of_5)]);
    // Event 1 has played nothing, so unlike event 3 its ID may still change.
    EXPECT_TRUE(Event_Enabling(singles.stored, singles).Enabled(C::ID));
}

TEST_F(EventEditing, ChoicesFollowTheEditedEvent) {
    // A new event built from the default element with ID 10. Its base is made as a new event's
    // base (the trailing true), with no stored state to lock anything.
    Record event = dm.Event.NewRecord();
    E::InitializeRecord(event, Base_Event_Element{});
    E::SetID(event, Event_ID_Number(10));
    const EventEditBase base = Event_Edit_Base(event, dm.Tables(), true);

    // Each change of format below is read by the next Event_Enabling call, against the same base.
    E::SetFormat(event, EventFormat::PureRR);
    EventEnabling en = Event_Enabling(event, base);
    EXPECT_FALSE(en.matchFormatChoices[std::size_t(Event_Match_Format::Best_Of_3_Then_Best_Of_5)]);
    EXPECT_TRUE(en.matchFormatChoices[std::size_t(Event_Match_Format::Best_Of_7)]);
    EXPECT_FALSE(en.Enabled(C::RandomByes));
    EXPECT_FALSE(en.Enabled(C::SeparateClubs));
    EXPECT_FALSE(en.Enabled(C::Advance));
    // A one-stage event searches both stages or none.
    EXPECT_TRUE(en.stageChoices[0]);
    EXPECT_FALSE(en.stageChoices[1]);
    EXPECT_TRUE(en.stageChoices[3]);
    // Text naming a choice that is not offered is refused with the control's name and the text in
    // quotes.
    EXPECT_EQ(Set_Event_Control_Text(event, base, C::SearchStages, QStringLiteral("First")),
              QStringLiteral("Search stages \"First\" is not allowed for this event"));

    // A bracket's second format starts in round 3 at the earliest.
    E::SetFormat(event, EventFormat::PureSE);
    E::SetMatchFormat(event, Event_Match_Format::Best_Of_3_Then_Best_Of_5);
    EXPECT_FALSE(Event_Enabling(event, base).secondStartChoices[7]);
    EXPECT_EQ(Set_Event_Control_Text(event, base, C::Second_Format_Start, QStringLiteral("2")),
              QStringLiteral("Second format start \"2\" is not allowed for this event"));
    // Setting the round directly bypasses the text check, and Keep_Event_Rules then raises round 2
    // to the earliest allowed, 3.
    E::SetSecond_Format_Start(event, RoundNumber(2));
    Keep_Event_Rules(event);
    EXPECT_EQ(int(E::Second_Format_Start(event)), 3);

    // Groups feeding a bracket open Advance and club separation. With groups of 3, an underflow of
    // 1 is offered but 2 is not.
    E::SetFormat(event, EventFormat::RR_To_SE);
    E::SetDesired_Group_Size(event, Nominal_Group_Size(3));
    en = Event_Enabling(event, base);
    EXPECT_TRUE(en.Enabled(C::Advance));
    EXPECT_TRUE(en.underflowChoices[1]);
    EXPECT_FALSE(en.underflowChoices[2]) << "a group of 3 may lose one player at most";
    EXPECT_TRUE(en.Enabled(C::SeparateClubs));

    // Fees: only unrateds may enter, so no unrated or low-rated fee; a
    // senior event has no junior fee; a threshold only with its fee.
    ASSERT_EQ(Set_Rating_Cutoff_Text(event, base, QStringLiteral("1")), QString());
    ASSERT_EQ(Set_Age_Cutoff_Text(event, base, QStringLiteral("40")), QString());
    en = Event_Enabling(event, base);
    EXPECT_FALSE(en.Enabled(C::UnratedFee));
    EXPECT_FALSE(en.Enabled(C::Low_Rated_Fee));
    EXPECT_FALSE(en.Enabled(C::JuniorFee));
    // Clearing the rating cutoff and setting a junior age of 18 opens the unrated and junior fees.
    // The junior age cutoff stays closed until a junior fee is set.
    ASSERT_EQ(Set_Rating_Cutoff_Text(event, base, QString()), QString());
    ASSERT_EQ(Set_Age_Cutoff_Text(event, base, QStringLiteral("18")), QString());
    en = Event_Enabling(event, base);
    EXPECT_TRUE(en.Enabled(C::UnratedFee));
    EXPECT_TRUE(en.Enabled(C::JuniorFee));
    EXPECT_FALSE(en.Enabled(C::Junior_Age_Cutoff));
    ASSERT_EQ(Set_Fee_Text(event, C::JuniorFee, QStringLiteral("5")), QString());
    EXPECT_TRUE(Event_Enabling(event, base).Enabled(C::Junior_Age_Cutoff));

    // The Autoname rule names the event from its fields.
    Keep_Event_Rules(event);
    EXPECT_EQ(E::EName(event), E::Generated_Event_Name(event));
    EXPECT_FALSE(Event_Enabling(event, base).Enabled(C::Name));
}

TEST_F(EventEditing, DoublesAndHandicapEventsAreNeverRated) {
    Record doubles = Event_Record(dm, Doubles);
    E::SetKorvalis_Rated(doubles, true);
    E::SetUSATT_Rated(doubles, true);
    // The rated flags were set directly, so only Keep_Event_Rules enforces the rule here: it
    // clears both for doubles.
    Keep_Event_Rules(doubles);
    EXPECT_FALSE(E::Korvalis_Rated(doubles));
    EXPECT_FALSE(E::USATT_Rated(doubles));

    const EventEditBase base = Base(Singles);
    Record singles = base.stored;
    ASSERT_TRUE(E::USATT_Rated(singles));
    // Choosing a handicap format through its control applies the rules at once. It clears both
    // rated flags and Unrateds can enter, and it locks those controls.
    ASSERT_EQ(Set_Event_Control_Text(singles, base, C::MatchFormat, QStringLiteral("handicap to 31")),
              QString());
    EXPECT_FALSE(E::Korvalis_Rated(singles));
    EXPECT_FALSE(E::USATT_Rated(singles));
    EXPECT_EQ(Set_Event_Control_Text(singles, base, C::USATT_Rated, QStringLiteral("Yes")),
              QStringLiteral("USATT rated cannot be changed for this event"));
    // Unrated players have no rating to give a handicap.
    EXPECT_FALSE(E::Unrateds_Can_Enter(singles));
    EXPECT_EQ(Set_Event_Control_Text(singles, base, C::Unrateds_Can_Enter, QStringLiteral("Y")),
              QStringLiteral("Unrateds can enter cannot be changed for this event"));
}

TEST_F(EventEditing, CutoffsThatWouldShutOutAnEntryAreRefused) {
    const EventEditBase singles = Base(Singles);
    Record event = singles.stored;
    // Lee, Ann (1800) is entered.
    EXPECT_EQ(Set_Rating_Cutoff_Text(event, singles, QStringLiteral("1800")),
              QStringLiteral("New value would make an already entered player ineligible for the event"));
    EXPECT_FALSE(E::RatingLimit(event)) << "a refused value changes nothing";
    EXPECT_EQ(Set_Rating_Cutoff_Text(event, singles, QStringLiteral("1801")), QString());
    EXPECT_EQ(E::RatingWord(event), QStringLiteral("1801"));
    // Both out-of-range and non-numeric text are refused.
    EXPECT_NE(Set_Rating_Cutoff_Text(event, singles, QStringLiteral("3501")), QString());
    EXPECT_NE(Set_Rating_Cutoff_Text(event, singles, QStringLiteral("abc")), QString());
    // Nobody has a birth date, so no age limit admits them.
    EXPECT_EQ(Set_Age_Cutoff_Text(event, singles, QStringLiteral("18")),
              QStringLiteral("New value would make an already entered player ineligible for the event"));

    const EventEditBase doubles = Base(Doubles);
    Record pairs = doubles.stored;
    // Lee & Kim average 1750, Ng & Diaz 1550.
    EXPECT_EQ(Set_Rating_Cutoff_Text(pairs, doubles, QStringLiteral("1750")),
              QStringLiteral("New value would make an already entered team ineligible for the event"));
    // The team cutoff is judged against the pair's total: Lee & Kim average 1750, which is 3500
    // together, so 3500 refuses them. A cutoff of 3503 is accepted and stored as 3502, still above
    // 3500.
    EXPECT_EQ(Set_Team_Rating_Cutoff_Text(pairs, doubles, QStringLiteral("3500")),
              QStringLiteral("New value would make an already entered team ineligible for the event"));
    EXPECT_EQ(Set_Team_Rating_Cutoff_Text(pairs, doubles, QStringLiteral("3503")), QString());
    EXPECT_EQ(int(E::TeamRating(pairs)), 3502) << "an odd cutoff is stored even";
    // Every entered player is a man, so Women is not among the offered choices.
    EXPECT_EQ(Set_Event_Control_Text(pairs, doubles, C::Sex, QStringLiteral("Women")),
              QStringLiteral("Sex \"Women\" is not allowed for this event"));
}

TEST_F(EventEditing, IDsStayUniqueAndMoveTheEntries) {
    const EventEditBase base = Base(Singles);
    Record event = base.stored;
    // ID 3 already belongs to the groups event, and 100 is refused too. 42 is free and accepted.
    EXPECT_EQ(Set_Event_ID_Text(event, base, QStringLiteral("3")), Duplicate_Event_ID_Message);
    EXPECT_NE(Set_Event_ID_Text(event, base, QStringLiteral("100")), QString());
    ASSERT_EQ(Set_Event_ID_Text(event, base, QStringLiteral("42")), QString());
    // Saving the new ID moves all three singles entries to event 42 and removes event 1. Every
    // stage of event 42 is marked modified.
    EXPECT_EQ(Save(base, event), QStringLiteral("Event 42 modified: ID"));
    EXPECT_EQ(dm.Entry.Squads_In_Event(Event_ID_Number(42)).size(), 3u);
    EXPECT_TRUE(dm.Entry.Squads_In_Event(Event_ID_Number(Singles)).empty());
    EXPECT_FALSE(dm.Event.Exists(Event_ID_Number(Singles)));
    EXPECT_EQ(E::Modified(Event_Record(dm, 42)), EventStages::All()) << "the printed sheets show the ID";
}

TEST_F(EventEditing, RenamingADrawnEventMarksItsSheetsButAFeeDoesNot) {
    EXPECT_EQ(Save(Base(Singles), Base(Singles).stored), QString()) << "nothing changed, nothing to log";
    {
        const EventEditBase base = Base(Singles);
        Record event = base.stored;
        // A fee change is logged by its field's name but marks no stage modified.
        ASSERT_EQ(Set_Fee_Text(event, C::Fee, QStringLiteral("25")), QString());
        EXPECT_EQ(Save(base, event), QStringLiteral("Event 1 modified: Fee"));
        EXPECT_EQ(E::Fee(Event_Record(dm, Singles)), Money::Whole(25));
        EXPECT_TRUE(E::Modified(Event_Record(dm, Singles)).empty());
    }
    const EventEditBase base = Base(Singles);
    Record event = base.stored;
    E::SetEName(event, QStringLiteral("Championship"));
    E::SetStartTime(event, QTime(11, 0));
    // Both changed fields go into one log line. The name marks every stage modified, while the
    // draw status and the entry count stay as the sheet keeps them.
    EXPECT_EQ(Save(base, event), QStringLiteral("Event 1 modified: Name, Start time"));
    const Record stored = Event_Record(dm, Singles);
    EXPECT_EQ(E::EName(stored), QStringLiteral("Championship"));
    EXPECT_EQ(E::Modified(stored), EventStages::All());
    EXPECT_EQ(E::Draw(stored), DrawStatus::Drawn);
    EXPECT_EQ(E::Entries(stored), 3) << "the running fields stay as the sheet keeps them";
}

TEST_F(EventEditing, SaveChecksTheNameAndTheFormatOfPlayedMatches) {
    // Stores the five-game result first, so groups 1 and 2 of event 3 count as having played best
    // of 5 before the cases run.
    Five_Game_Result();
    struct Case {
        int event;
        Event_Match_Format format;
        int secondStart;
        std::optional<C> refusedAt;
    };
    const Case cases[] = {
        // Groups 1 and 2 of event 3 have played best of 5.
        {Groups, Event_Match_Format::Best_Of_3, 9, C::MatchFormat},
        {Groups, Event_Match_Format::Best_Of_7, 9, C::MatchFormat},
        // The final group has not played: it may play longer matches.
        {Groups, Event_Match_Format::Best_Of_5_Then_Best_Of_7, 9, std::nullopt},
        // Nothing of event 1 has been played.
        {Singles, Event_Match_Format::Best_Of_3, 9, std::nullopt},
    };
    for (const Case& c : cases) {
        const EventEditBase base = Base(c.event);
        Record event = base.stored;
        E::SetMatchFormat(event, c.format);
        E::SetSecond_Format_Start(event, RoundNumber(c.secondStart));
        // Check_Event_Save gives only a refusal's message and the control to focus, or nothing
        // when the save may go ahead.
        const std::optional<EventSaveRefusal> refusal = Check_Event_Save(event, base);
        ASSERT_EQ(refusal.has_value(), c.refusedAt.has_value()) << c.event << " " << int(c.format);
        if (refusal) {
            EXPECT_EQ(refusal->message, QStringLiteral("You can't change the match format for matches that have "
                                                       "already played or are now playing"));
            EXPECT_EQ(refusal->focus, *c.refusedAt);
        }
    }

    const EventEditBase base = Base(Singles);
    Record event = base.stored;
    // An empty name is refused and focuses Name, unless Autoname is set.
    E::SetEName(event, QString());
    const std::optional<EventSaveRefusal> refusal = Check_Event_Save(event, base);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, QStringLiteral("Please set the event's name or check the Autoname check box"));
    EXPECT_EQ(refusal->focus, C::Name);
    E::SetAutoname(event, true);
    EXPECT_FALSE(Check_Event_Save(event, base));
}

// Save refuses what the event import refuses, except where the rules settle
// the combination on Save; what Save then stores the import takes back.
TEST_F(EventEditing, SaveRefusesTheWholeEventCombinationsTheImportRefuses) {
    const int days = dm.Tournament.Days();
    // Day days + 1 must be a valid DayNumber for the start-day case to store it.
    ASSERT_LT(days, DayNumber::Last) << "a start day after the tournament must be possible";
    const QString onlyUnrateds =
        QStringLiteral("Rating limit excludes rated players or teams but unrateds cannot enter");
    const QString juniorFee = QStringLiteral("Cannot have junior fee for senior event");
    const QString underflow = QStringLiteral("Maximum underflow is too large for desired group size");
    struct Case {
        const char* what;
        std::function<void(Record&)> edit;
        QString importRefusal;
        std::optional<C> refusedAt; // else stored, within the rules
    };
    const Case cases[] = {
        {"rating cutoff 0, no unrateds",
         [](Record& e) {
             // Cutoff 0 shuts out every rated player, and unrateds are shut out too, so nobody
             // could enter.
             E::SetRatingLimit(e, true, ExtRatingNumber(0));
             E::SetUnrateds_Can_Enter(e, false);
         },
         onlyUnrateds, C::RatingCutoff},
        {"a pair's cutoff of 2, no unrateds",
         [](Record& e) {
             E::SetDoubles(e, true);
             E::SetTeam_Rating_Limit(e, true, Team_Rating_Number(2));
             E::SetUnrateds_Can_Enter(e, false);
         },
         onlyUnrateds, C::Team_Rating_Cutoff},
        {"handicap for unrateds only",
         [](Record& e) {
             // A cutoff of 1 leaves only unrateds, who have no rating for a handicap. The import
             // refuses this, and Save focuses the match format.
             E::SetRatingLimit(e, true, ExtRatingNumber(1));
             E::SetMatchFormat(e, Event_Match_Format::Handicap_To_31_Points);
         },
         QStringLiteral("Match format is a handicap format but rating limit excludes rated players or teams"),
         C::MatchFormat},
        {"start day after the tournament", [days](Record& e) { E::SetStartDay(e, DayNumber(days + 1)); },
         QStringLiteral("Start day of event is greater than number of days in tournament"), C::StartDay},
        // The junior fee of a senior event is closed, so Save does not charge it.
        {"junior fee, senior event",
         [](Record& e) {
             E::SetAgeLimit(e, true, AgeNumber(40));
             E::SetJuniorFee(e, true, Money::Whole(5));
         },
         juniorFee, std::nullopt},
        // Save keeps the underflow within what the group size makes meaningful.
        {"underflow of 3 in groups of 4",
         [](Record& e) {
             E::SetFormat(e, EventFormat::RR_To_SE);
             E::SetMaximumUnderflow(e, UnderflowNumber(3));
         },
         underflow, std::nullopt},
    };
    // Each case starts from a fresh new event with ID 10 and its own base. A stored case is
    // deleted at the end so the next case can use ID 10 again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record event = dm.Event.NewRecord();
        E::InitializeRecord(event, Base_Event_Element{});
        E::SetID(event, Event_ID_Number(10));
        const EventEditBase base = Event_Edit_Base(event, dm.Tables(), true);
        c.edit(event);
        // The import's check of the edited element, given the tournament's day count, gives the
        // refusal the case names.
        EXPECT_EQ(Event_Value_Fault_Message(Event_Value_Fault(E::Element(event), DayNumber(days))), c.importRefusal);

        const std::optional<EventSaveRefusal> refusal = Check_Event_Save(event, base);
        ASSERT_EQ(refusal.has_value(), c.refusedAt.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->message, c.importRefusal);
            EXPECT_EQ(refusal->focus, *c.refusedAt);
            continue;
        }
        // Save stores the combination brought within the rules, so the stored element must pass
        // the import's check with no fault.
        Save(base, event);
        const Record stored = Event_Record(dm, 10);
        EXPECT_EQ(Event_Value_Fault(E::Element(stored), DayNumber(days)), EventValueFault::None);
        Transaction transaction(dm.MainDatabase);
        dm.Event.Delete(transaction, stored);
        transaction.Commit();
    }
}

TEST_F(EventEditing, OneFieldSetAsText) {
    const EventEditBase base = Base(Singles);
    Record event = base.stored;
    EXPECT_EQ(Set_Event_Control_Text(event, base, C::Format, QStringLiteral("RR")),
              QStringLiteral("Event format cannot be changed for this event"));
    EXPECT_EQ(Set_Event_Control_Text(event, base, C::Doubles, QStringLiteral("Yes")),
              QStringLiteral("Doubles cannot be changed for this event"));
    // 9:30 sets the start time, while 25:00 and an unknown sex are refused.
    EXPECT_EQ(Set_Event_Control_Text(event, base, C::StartTime, QStringLiteral("9:30")), QString());
    EXPECT_EQ(E::StartTime(event), QTime(9, 30));
    EXPECT_NE(Set_Event_Control_Text(event, base, C::StartTime, QStringLiteral("25:00")), QString());
    EXPECT_NE(Set_Event_Control_Text(event, base, C::Sex, QStringLiteral("Nobody")), QString());
    EXPECT_EQ(Set_Event_Control_Text(event, base, C::Draw, QStringLiteral("Drawn")), QString()) << "it is drawn";
    // Turning Autoname on regenerates the name at once and locks Name against typed text.
    ASSERT_EQ(Set_Event_Control_Text(event, base, C::Autoname, QStringLiteral("Y")), QString());
    EXPECT_EQ(E::EName(event), E::Generated_Event_Name(event));
    EXPECT_EQ(Set_Event_Control_Text(event, base, C::Name, QStringLiteral("Mine")),
              QStringLiteral("Name cannot be changed while Autoname is on"));
    // For every control, a fresh copy's own text is set back wherever the control is enabled and
    // must be accepted. Disabled controls are only read, and either way the text must read the
    // same afterwards.
    for (int c = 0; c < Event_Control_Count; ++c) {
        Record copy = base.stored;
        const QString text = Event_Control_Text(copy, C(c));
        const std::string name = Event_Control_Name(C(c)).toStdString();
        if (Event_Enabling(copy, base).Enabled(C(c))) {
            EXPECT_EQ(Set_Event_Control_Text(copy, base, C(c), text), QString()) << name;
        }
        EXPECT_EQ(Event_Control_Text(copy, C(c)), text) << "its own text sets it back: " << name;
    }
}

} // namespace
