/*
 * Tests the player-editing functions behind the registration dialog against the DrawnTournament
 * fixture, which has two undrawn singles events added. The areas covered are single-field checks,
 * the ordered save checks, eligibility and the event check list, copying a rating-list entry, fee
 * computation, and Save_Player itself. Each test starts from the state SetUp commits. The Save
 * helper runs Save_Player in its own transaction, commits it, and only then passes the outcome to
 * After_Commit. Tests that expect a refusal call Save_Player directly and let the uncommitted
 * transaction roll back.
 */
#include "tournament/registration/PlayerEditing.h"

#include "Common/Core/DateTimeWords.h"
#include "testing/TempFolder.h"
#include "tournament/data/Eligibility.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/matches/tests/DrawnTournament.h"

#include <gtest/gtest.h>

using namespace drawn_tournament;
using namespace PlayerEditing;
using P = TVantrelPlayerTable;
using E = TVantrelEventTable;

namespace {

// Event IDs of the two undrawn events that SetUp adds; Singles, Doubles and Groups come from the
// DrawnTournament fixture.
constexpr int Limited = 4, Later = 5;

// The drawn tournament of DrawnTournament.h, with two undrawn singles events:
// event 4 for ratings under 1500 (player 6 entered), event 5 open (player 6
// entered), each charging a fee of 10.
class PlayerEditingTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the folder must exist before settings opens a
    // file in it, and settings before dm is built from it.
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};

    void SetUp() override {
        // An empty string from Open_Folder means the folder opened; anything else is the error
        // text.
        ASSERT_EQ(dm.Open_Folder(folder.path(), {}), QString());
        Build(dm);
        // Both events, their limit and fees, and player 6's entries go into one transaction that
        // is committed only at the end of SetUp.
        Transaction transaction(dm.MainDatabase);
        Add_Event(dm, transaction, Limited, EventFormat::PureRR, false, QStringLiteral("Under 1500"));
        Add_Event(dm, transaction, Later, EventFormat::PureRR, false, QStringLiteral("Later"));
        for (const int id : {Limited, Later}) {
            Record event = Event_Record(dm, id);
            // The limit is exclusive: the eligibility test shows a rating of 1499 passes and 1500
            // is refused.
            if (id == Limited)
                E::SetRatingLimit(event, true, ExtRatingNumber(1500));
            E::SetFee(event, Money::Whole(10));
            dm.Event.Post(transaction, event);
            // Player 6 is rated 1300, so he is eligible for both events.
            Enter(dm, transaction, id, 6);
        }
        transaction.Commit();
    }

    Record Player(int id) { return dm.Player.Find_By_ID(id); }
    // Converts plain ints to event IDs, keeping their order, in the form the ticked-event lists of
    // PlayerEditing take.
    std::vector<Event_ID_Number> Ticked(std::initializer_list<int> ids) {
        std::vector<Event_ID_Number> events;
        for (const int id : ids)
            events.push_back(Event_ID_Number(id));
        return events;
    }

    // A rating-list entry of the rating service's own list.
    Record Listed(const QString& name, int rating, int usatt = 0) {
        // The entry is never posted; only the name, rating and USATT ID vary between callers, so
        // the deviation 40 and official ID 5100 are what the copy tests expect to arrive.
        Record entry = dm.RatingList.NewRecord();
        const auto& f = TRatingTable::Fields();
        entry.Set(f.Name, name);
        entry.Set(f.Rating, ExtRatingNumber(rating));
        entry.Set(f.StDev, Ext_St_Dev_Number(40));
        entry.Set(f.OfficialID, Ext_Official_ID_Number(5100));
        entry.Set(f.USATT_ID, Ext_USATT_ID_Number(usatt));
        entry.Set(f.Source, Organization::Korvalis);
        entry.Set(f.Gender, ExtPlayerGender::UnknownGender);
        entry.Set(f.Country, QStringLiteral("USA"));
        entry.Set(f.State, QStringLiteral("CA"));
        entry.Set(f.PostalCode, QStringLiteral("94110"));
        return entry;
    }

    // A nullopt original means the edited record is a new player; otherwise the original is the
    // stored record before editing.
    SaveOutcome Save(const Record& edited, const std::optional<Record>& original,
                     const std::vector<Event_ID_Number>& ticked) {
        Transaction transaction(dm.MainDatabase);
        SaveOutcome outcome = Save_Player(transaction, edited, original, ticked, dm.Tables(), dm.Club);
        transaction.Commit();
        After_Commit(outcome, dm.Tables());
        return outcome;
    }

    // A squad counts as on the sheet only when the event's sheet gives it a valid coordinate, i.e.
    // it was placed into the drawn layout.
    bool On_Sheet(int event, SquadNumber squad) {
        return Read_Event_Sheet(Event_Record(dm, event))->Coord_Of_Squad(squad).Valid();
    }
};

TEST_F(PlayerEditingTest, SingleFieldChecksGiveTheDialogsMessages) {
    QString name;
    // Spaces are trimmed and collapsed and the space before the comma dropped, while the case is
    // kept: "  lee ,   ann " gives "lee, ann".
    EXPECT_EQ(Check_Name(QStringLiteral("  lee ,   ann "), name), QString());
    EXPECT_EQ(name, QStringLiteral("lee, ann"));
    // A name without a comma is refused.
    EXPECT_FALSE(Check_Name(QStringLiteral("Madonna"), name).isEmpty());
    EXPECT_EQ(Check_Name(QStringLiteral("   "), name), QString()); // Save asks for it

    const QDate end = dm.Tournament.EndDate();
    struct Case {
        QString message, expected;
    };
    // Every Check_Paid and Check_Signed_Amount call writes its parse into this one variable.
    Money amount;
    // The braced initialisers are evaluated in order, so each check runs once, top to bottom, when
    // the array is built; the loop below only compares the stored messages.
    const Case cases[] = {
        {Check_Email(QStringLiteral("Ann <ann@example.com>")),
         QStringLiteral("Value must be just the email address without angle brackets or a display name")},
        {Check_Email(QStringLiteral("ann@")), QStringLiteral("Value must be a valid email address")},
        {Check_Email(QStringLiteral("ann@example.com")), QString()},
        {Check_Birth(end.addDays(1), dm.Tournament), QStringLiteral("Player not born yet")},
        {Check_Birth(end, dm.Tournament), QString()},
        {Check_Birth(QDate(1899, 12, 31), dm.Tournament), QStringLiteral("Player cannot be born before 1900")},
        {Check_Rating(0), QString()},
        {Check_Rating(3501), QStringLiteral("Value must either be blank or be at most 3500")},
        {Check_St_Dev(1000), QStringLiteral("Value must either be blank or be at most 999")},
        {Check_Unrated_St_Dev(601), QStringLiteral("Value must either be blank or be at most 600")},
        {Check_Unrated_Mean(-1), QStringLiteral("Value must either be blank or be at least 1")},
        {Check_Paid(QStringLiteral("10000"), amount), QStringLiteral("Value must either be blank or be at most 9999")},
        {Check_Paid(QStringLiteral("-1"), amount), QStringLiteral("Value must either be blank or be at least 0")},
        {Check_Paid(QStringLiteral("ten"), amount), QStringLiteral("Value must be an integer")},
        {Check_Signed_Amount(QStringLiteral("-9999"), amount), QString()},
        {Check_Signed_Amount(QStringLiteral("-10000"), amount), QStringLiteral("Value must either be blank or be at least -9999")},
        {Check_Tournament_ID(0, 5, dm.Player), QStringLiteral("Value must be at least 1")},
        {Check_Tournament_ID(1000, 5, dm.Player), QStringLiteral("Value must be at most 999")},
        {Check_Tournament_ID(5, 5, dm.Player), QString()},
        {Check_Tournament_ID(4, 5, dm.Player),
         QStringLiteral("There is already a player with that tournament ID. Player tournament IDs must be unique")},
        {Check_Organization_ID(Organization::Korvalis, 4999, 5, dm.Player),
         QStringLiteral("Value must either be blank or be at least 5000")},
        {Check_Organization_ID(Organization::ITTF, 1000000, 5, dm.Player),
         QStringLiteral("Value must either be blank or be at most 999999")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, c.expected);
    // The refused "-10000" came after "-9999", so a failing check leaves the previously parsed
    // amount untouched.
    EXPECT_EQ(amount, Money::Whole(-9999));

    // An ID another player holds; the player's own passes.
    {
        // Posts a USATT ID of 777 for player 2. Check_Organization_ID's third argument is the ID
        // of the player being edited, whose own value never counts as a duplicate.
        Transaction transaction(dm.MainDatabase);
        Record two = Player(2);
        two.Set(P::Fields().USATT_ID, Ext_USATT_ID_Number(777));
        dm.Player.Post(transaction, two);
        transaction.Commit();
    }
    EXPECT_EQ(Check_Organization_ID(Organization::USATT, 777, 5, dm.Player),
              QStringLiteral("Player 2 already has that USATT ID"));
    EXPECT_EQ(Check_Organization_ID(Organization::USATT, 777, 2, dm.Player), QString());
}

// Check_Save reports only the first rule that fails. Each step expects that step's message and
// then fixes the field, so the next rule comes to the surface.
TEST_F(PlayerEditingTest, SaveChecksComeInTheirOrder) {
    Record edited = Player(5);
    const auto& f = P::Fields();
    struct Step {
        std::function<void(Record&)> fix;
        QString message;
    };
    // These five settings break all five rules at once: blank name, deviation without a rating,
    // unrated mean without a deviation, Canada without a province, and a US-style postal code.
    edited.Set(f.Name, QString());
    edited.Set(f.Rating, ExtRatingNumber(0));
    edited.Set(f.StDev, Ext_St_Dev_Number(50));
    edited.Set(f.UnratedMean, ExtRatingNumber(1200));
    edited.Set(f.Country, QStringLiteral("CAN"));
    edited.Set(f.PostalCode, QStringLiteral("12345"));
    const Step steps[] = {
        {[&](Record& r) { r.Set(f.Name, QStringLiteral("Player, 5")); }, QStringLiteral("Please set the player's name")},
        {[&](Record& r) { r.Set(f.Rating, ExtRatingNumber(1400)); },
         QStringLiteral("If the standard deviation is set, the rating must also be set")},
        {[&](Record& r) { r.Set(f.UnratedStDev, Ext_St_Dev_Number(300)); },
         QStringLiteral("The unrated mean and unrated standard deviation must either both be blank or both be set")},
        {[&](Record& r) { r.Set(f.State, QStringLiteral("ON")); }, QStringLiteral("Please set the Canada province")},
        {[&](Record& r) { r.Set(f.PostalCode, QStringLiteral("K1A 0B1")); },
         dm.Territory.Check_Postal_Code_Valid_Or_Empty(QStringLiteral("12345"), QStringLiteral("CAN"))},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(Check_Save(edited, dm), step.message);
        step.fix(edited);
    }
    // Guards against the postal step passing trivially because Territory accepted "12345" for
    // Canada.
    EXPECT_FALSE(steps[4].message.isEmpty());
    EXPECT_EQ(Check_Save(edited, dm), QString());
    // With a valid record, switching to the USA with no state trips the state rule for that
    // country.
    edited.Set(f.Country, QStringLiteral("USA"));
    edited.Set(f.State, QString());
    EXPECT_EQ(Check_Save(edited, dm), QStringLiteral("Please set the USA state"));
}

TEST_F(PlayerEditingTest, EligibilityNamesTheEnteredEventsAChangeWouldLeave) {
    Record edited = Player(6); // 1300, in events 3, 4 and 5
    // Entered_Events lists the player's entries in event ID order: Groups is 3.
    const std::vector<Event_ID_Number> ticked = Entered_Events(6, dm.Tables());
    EXPECT_EQ(ticked, Ticked({Groups, Limited, Later}));
    edited.Set(P::Fields().Rating, ExtRatingNumber(1499));
    // 1499 is still under event 4's limit of 1500.
    EXPECT_EQ(Check_Eligibility(edited, 6, ticked, dm.Tables()), QString());
    edited.Set(P::Fields().Rating, ExtRatingNumber(1500));
    EXPECT_EQ(Check_Eligibility(edited, 6, ticked, dm.Tables()),
              QStringLiteral("New value would make player ineligible for event 4, which player is already entered in"));

    // Two events, two values.
    {
        // Lowers event 5's limit to 1400, so a rating of 1500 now fails both events.
        Transaction transaction(dm.MainDatabase);
        Record event = Event_Record(dm, Later);
        E::SetRatingLimit(event, true, ExtRatingNumber(1400));
        dm.Event.Post(transaction, event);
        transaction.Commit();
    }
    // Passing 2 turns "value" into "values"; the refused events are listed by ID and separated by
    // commas.
    EXPECT_EQ(Check_Eligibility(edited, 6, ticked, dm.Tables(), 2),
              QStringLiteral("New values would make player ineligible for events 4, 5, which player is already "
                             "entered in"));
    // An unticked event does not count.
    EXPECT_EQ(Check_Eligibility(edited, 6, Ticked({Groups}), dm.Tables()), QString());
}

// The list holds one item per event in ID order, whether or not the player is in it.
TEST_F(PlayerEditingTest, CheckListMarksEachEventAndWhatMayChange) {
    // Player 1 (1800): played in the groups, in the doubles, not eligible for 4.
    const std::vector<EventCheckItem> items = Event_Check_List(Player(1), 1, Entered_Events(1, dm.Tables()), dm.Tables());
    ASSERT_EQ(items.size(), 5u);
    // Player 1's marks by event: blank for event 1, D for doubles, P for the played groups, X for
    // ineligible event 4 (1800 against a limit under 1500), blank for event 5.
    const QString marks = QString(items[0].mark) + items[1].mark + items[2].mark + items[3].mark + items[4].mark;
    EXPECT_EQ(marks, QStringLiteral(" DPX "));
    const bool ticked[] = {true, true, true, false, false};
    // Only events 1 and 5 may change: doubles is handled elsewhere, a played entry cannot be
    // removed, and event 4 is out of reach.
    const bool changeable[] = {true, false, false, false, true};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(int(items[i].event), int(i) + 1);
        EXPECT_EQ(items[i].ticked, ticked[i]) << i;
        EXPECT_EQ(items[i].changeable, changeable[i]) << i;
    }
    EXPECT_EQ(items[0].name, QStringLiteral("Open Singles"));

    // A doubles event the player is not in is entered in the Doubles dialog.
    const std::vector<EventCheckItem> five = Event_Check_List(Player(5), 5, Entered_Events(5, dm.Tables()), dm.Tables());
    // five[1] is event 2, the doubles.
    EXPECT_FALSE(five[1].changeable);
    EXPECT_FALSE(five[1].ticked);

    // A round robin holds twelve: once they are entered, an eligible player
    // not in it sees "F" and cannot be ticked in.
    {
        // Adds players 10 to 12 and enters players 2 to 12 into new event 6, which makes eleven
        // entries, one short of full.
        Transaction transaction(dm.MainDatabase);
        for (int id = 10; id <= 12; ++id) {
            Record player = dm.Player.NewRecord();
            player.Set(P::Fields().ID, Sparse_Player_ID_Number(id));
            player.Set(P::Fields().Name, QStringLiteral("Player, %1").arg(id));
            dm.Player.Post(transaction, player);
        }
        Add_Event(dm, transaction, 6, EventFormat::PureRR, false, QStringLiteral("Full House"));
        for (int id = 2; id <= 12; ++id)
            Enter(dm, transaction, 6, id);
        Record event = Event_Record(dm, 6);
        dm.Event.Post(transaction, event);
        transaction.Commit();
    }
    ASSERT_FALSE(E::Full(Event_Record(dm, 6))); // eleven entries
    {
        Transaction transaction(dm.MainDatabase);
        Record player = dm.Player.NewRecord();
        player.Set(P::Fields().ID, Sparse_Player_ID_Number(13));
        player.Set(P::Fields().Name, QStringLiteral("Player, 13"));
        dm.Player.Post(transaction, player);
        // Player 13 is the twelfth entry, which fills the event.
        Enter(dm, transaction, 6, 13);
        Record event = Event_Record(dm, 6);
        dm.Event.Post(transaction, event);
        transaction.Commit();
    }
    ASSERT_TRUE(E::Full(Event_Record(dm, 6)));
    // Player 1 has no limit keeping him out of event 6, so only the full house blocks him; it is
    // the sixth item.
    const std::vector<EventCheckItem> full = Event_Check_List(Player(1), 1, Entered_Events(1, dm.Tables()), dm.Tables());
    ASSERT_EQ(full.size(), 6u);
    EXPECT_EQ(full[5].mark, u'F');
    EXPECT_FALSE(full[5].ticked);
    EXPECT_FALSE(full[5].changeable);
}

TEST_F(PlayerEditingTest, CopyingAnEntryMergesOverwritesOrAdds) {
    Record edited = Player(7);
    edited.Set(P::Fields().City, QStringLiteral("Springfield"));
    edited.Set(P::Fields().PostalCode, QStringLiteral("94110-1234"));
    const Record entry = Listed(QStringLiteral("smith ,  jo"), 1250);

    Record merged = edited;
    // In Merge mode the entry's name is normalised and its rating, deviation and official ID
    // taken. Fields the entry leaves empty keep the player's values, and the tournament ID never
    // changes.
    ASSERT_EQ(Copy_Rating_List_Entry(merged, entry, CopyMode::Merge, 7, Entered_Events(7, dm.Tables()), dm), QString());
    EXPECT_EQ(P::PName(merged), QStringLiteral("smith, jo"));
    EXPECT_EQ(int(P::Rating(merged)), 1250);
    EXPECT_EQ(int(P::StDev(merged)), 40);
    EXPECT_EQ(P::City(merged), QStringLiteral("Springfield")); // the entry has none
    EXPECT_EQ(P::PostalCode(merged), QStringLiteral("94110-1234")); // extends the entry's code
    EXPECT_EQ(int(P::OfficialID(merged)), 5100);
    EXPECT_EQ(int(P::ID(merged)), 7);

    Record overwritten = edited;
    // With nothing ticked, no eligibility check can refuse the copy; Overwrite takes every entry
    // field, blanks included.
    ASSERT_EQ(Copy_Rating_List_Entry(overwritten, entry, CopyMode::Overwrite, 7, {}, dm), QString());
    EXPECT_EQ(P::City(overwritten), QString());
    EXPECT_EQ(P::State(overwritten), QStringLiteral("CA"));

    // Another player holds the entry's USATT ID.
    {
        Transaction transaction(dm.MainDatabase);
        Record two = Player(2);
        two.Set(P::Fields().USATT_ID, Ext_USATT_ID_Number(4242));
        dm.Player.Post(transaction, two);
        transaction.Commit();
    }
    Record refused = edited;
    // In Add mode a USATT ID held by another player refuses the copy. The record keeps its old
    // name, so nothing is partly copied.
    EXPECT_EQ(Copy_Rating_List_Entry(refused, Listed(QStringLiteral("Smith, Jo"), 1250, 4242), CopyMode::Add, 7, {}, dm),
              QStringLiteral("Player 2 already has the USATT ID that you are trying to copy from the rating list"));
    EXPECT_EQ(P::PName(refused), P::PName(edited));

    // Player 6 in the limited event: merging a higher rating (and a
    // deviation) is refused and changes nothing.
    Record six = Player(6);
    // 1600 would take player 6 out of event 4. The whole copy is refused, leaving both the rating
    // and the official ID as they were.
    EXPECT_EQ(Copy_Rating_List_Entry(six, Listed(QStringLiteral("Six, P"), 1600), CopyMode::Merge, 6,
                                     Entered_Events(6, dm.Tables()), dm),
              QStringLiteral("New values would make player ineligible for event 4, which player is already entered in"));
    EXPECT_EQ(int(P::Rating(six)), 1300);
    EXPECT_EQ(int(P::OfficialID(six)), 0);

    // Each part split by a space or hyphen gets one capital and is lower-cased after it, and
    // spaces collapse: "o'brien,  MARY-ann" gives "O'brien, Mary-Ann".
    EXPECT_EQ(New_Player_Name(QStringLiteral("o'brien,  MARY-ann")), QStringLiteral("O'brien, Mary-Ann"));
}

TEST_F(PlayerEditingTest, FeesFollowTheTicksAndTheMembership) {
    Record edited = Player(5);
    P::SetAmountPaid(edited, Money::Whole(5));
    edited.Set(P::Fields().Autocalc, true);
    // Two ticked events at 10 each plus the registration fee; what the player owes is that total
    // less the 5 already paid.
    FeeView fees = Compute_Fees(edited, Ticked({Limited, Later}), dm.Tables());
    EXPECT_EQ(fees.total, Money::Whole(20) + dm.Tournament.RegistrationFee());
    EXPECT_EQ(fees.owes, fees.total - Money::Whole(5));
    EXPECT_EQ(fees.validity, QString());

    // A lifetime member whose expiration is the lifetime date reads as "Current".
    P::SetMembershipBought(edited, USATT_Membership::Lifetime);
    edited.Set(P::Fields().Expiration, Life_Expiration_Date());
    EXPECT_EQ(Compute_Fees(edited, {}, dm.Tables()).validity, QStringLiteral("Current"));
    // Check_Membership_Bought changes the record as well as reporting: it resets the purchase to
    // none. A second call then finds nothing wrong.
    const QString message = Check_Membership_Bought(edited, dm.Tournament);
    EXPECT_TRUE(message.startsWith(QStringLiteral("A lifetime member cannot buy a membership. "))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(Membership_Bought_Set_To_None_Phrase(1)));
    EXPECT_EQ(P::MembershipBought(edited), USATT_Membership::NoMembership);
    EXPECT_EQ(Check_Membership_Bought(edited, dm.Tournament), QString());

    // An expiration the day before the start reads as "Expired".
    edited.Set(P::Fields().Expiration, dm.Tournament.StartDate().addDays(-1));
    EXPECT_EQ(Compute_Fees(edited, {}, dm.Tables()).validity, QStringLiteral("Expired"));
    P::SetMembershipBought(edited, USATT_Membership::Lifetime);
    // With nothing ticked, the lifetime purchase adds 1300 to the registration fee.
    EXPECT_EQ(Compute_Fees(edited, {}, dm.Tables()).total, Money::Whole(1300) + dm.Tournament.RegistrationFee());
}

TEST_F(PlayerEditingTest, SavingANewPlayerEntersHimIntoADrawnEventAndLogsIt) {
    QString error;
    // Players 1 to 9 exist, so AddNew hands out 10.
    std::optional<Record> added = dm.Player.AddNew(QStringLiteral("CA"), QString(), QStringLiteral("USA"), error);
    ASSERT_TRUE(added);
    EXPECT_EQ(int(P::ID(*added)), 10);
    added->Set(P::Fields().Name, QStringLiteral("New, Guy"));
    added->Set(P::Fields().Rating, ExtRatingNumber(1000));
    added->Set(P::Fields().Autocalc, true);
    const SaveOutcome outcome = Save(*added, std::nullopt, Ticked({Groups, Later}));

    // The new player must have a squad in drawn Groups that was placed on its sheet, not only an
    // entry.
    const std::optional<SquadNumber> squad = Determine_If_In_Event(Player_Tournament_ID_Number(10), Event_ID_Number(Groups), dm.Tables());
    ASSERT_TRUE(squad);
    EXPECT_TRUE(On_Sheet(Groups, *squad));
    EXPECT_TRUE(Determine_If_In_Event(Player_Tournament_ID_Number(10), Event_ID_Number(Later), dm.Tables()));
    ASSERT_FALSE(outcome.lines.isEmpty());
    // The log line names the player and his ID, then the events added, from 3 to 5.
    EXPECT_TRUE(outcome.lines.first().startsWith(QStringLiteral("New, Guy, (10). Add: 3"))) << outcome.lines.first().toStdString();
    EXPECT_TRUE(outcome.lines.first().endsWith(QStringLiteral(", 5")));
    // He owes only Later's fee of 10 plus the registration fee, so his Groups entry adds nothing
    // here.
    EXPECT_EQ(P::AmountOwes(dm.Player.Find_By_ID(10)), Money::Whole(10) + dm.Tournament.RegistrationFee());
    // The overflow message is empty exactly when no group overflowed.
    EXPECT_EQ(Overflow_Message(outcome.overflowed).isEmpty(), outcome.overflowed == 0);
    EXPECT_EQ(Overflow_Message(2),
              QStringLiteral("Player added to groups that overflowed or are new. See log window for details."));
}

TEST_F(PlayerEditingTest, SavingScratchesUntickedEventsButNeverAPlayedEntry) {
    const Record original = Player(6);
    // Passing the stored record as both edited and original changes only the ticks; dropping Later
    // scratches it and logs "Scratch: 5".
    SaveOutcome outcome = Save(original, original, Ticked({Groups, Limited}));
    EXPECT_FALSE(Determine_If_In_Event(Player_Tournament_ID_Number(6), Event_ID_Number(Later), dm.Tables()));
    EXPECT_EQ(outcome.lines.first(), QStringLiteral("Player, 6, (6). Scratch: 5"));

    // Player 1 has played in the groups: the save is refused and rolled back.
    const Record one = Player(1);
    Record edited = one;
    edited.Set(P::Fields().City, QStringLiteral("Elsewhere"));
    {
        // Unticking Groups, where player 1 has played, throws. The transaction is never committed,
        // so neither the city nor the entry changes.
        Transaction transaction(dm.MainDatabase);
        EXPECT_THROW(Save_Player(transaction, edited, one, Ticked({Singles, Doubles}), dm.Tables(), dm.Club),
                     Registration_Exception);
    }
    EXPECT_EQ(P::City(Player(1)), QString());
    EXPECT_TRUE(Determine_If_In_Event(Player_Tournament_ID_Number(1), Event_ID_Number(Groups), dm.Tables()));
}

TEST_F(PlayerEditingTest, SavingCarriesANewIDIntoTheMembersAndMarksTheSheets) {
    {
        Transaction transaction(dm.MainDatabase);
        // Clears the marks first, so any mark found later comes from this save alone.
        dm.Event.Clear_Modified_Flags(transaction);
        transaction.Commit();
    }
    const Record original = Player(4); // in the doubles with 3 and in group 2
    const std::vector<SquadNumber> squads = dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(4));
    Record edited = original;
    // Changing the tournament ID moves every member row from 4 to 40. The squads stay the same,
    // and no record with ID 4 is left.
    P::SetID(edited, Sparse_Player_ID_Number(40));
    edited.Set(P::Fields().Rating, ExtRatingNumber(1550));
    const QDateTime stamp = P::TimeStamp(original);
    const SaveOutcome outcome = Save(edited, original, Entered_Events(4, dm.Tables()));

    EXPECT_TRUE(dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(4)).empty());
    EXPECT_EQ(dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(40)), squads);
    EXPECT_EQ(Entered_Events(40, dm.Tables()), Ticked({Doubles, Groups}));
    EXPECT_FALSE(dm.Player.ID_Exists(4));
    // The status is unchanged, so the time stamp is kept.
    EXPECT_EQ(P::TimeStamp(dm.Player.Find_By_ID(40)), stamp); // the status stayed
    EXPECT_EQ(outcome.lines.first(), QStringLiteral("Diaz, Eve, (40). Changed"));
    // Only events holding the player are marked for reprinting; Singles, where he has no entry,
    // stays unmarked.
    for (const int event : {Doubles, Groups})
        EXPECT_EQ(E::Modified(Event_Record(dm, event)), EventStages::All()) << event;
    EXPECT_EQ(E::Modified(Event_Record(dm, Singles)), EventStages());
    // The singles squad reads the new rating.
    const std::optional<SquadNumber> singles =
        Determine_If_In_Event(Player_Tournament_ID_Number(40), Event_ID_Number(Groups), dm.Tables());
    ASSERT_TRUE(singles);
    EXPECT_EQ(int(SquadTable::Rating(dm.Squads.Find(*singles))), 1550);

    // A new status gets a new time stamp.
    Record again = dm.Player.Find_By_ID(40);
    // A changed status gets a fresh stamp, which differs from the old one even though the record
    // carried a stamp of its own.
    again.Set(P::Fields().Status, PlayerStatus::AtLunch);
    again.Set(P::Fields().TimeStamp, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    Save(again, dm.Player.Find_By_ID(40), Entered_Events(40, dm.Tables()));
    EXPECT_NE(P::TimeStamp(dm.Player.Find_By_ID(40)), stamp);
    // Player 1 has played, so his ID is read-only; player 40 has not.
    EXPECT_TRUE(Tournament_ID_Read_Only(1, dm.Tables()));
    EXPECT_FALSE(Tournament_ID_Read_Only(40, dm.Tables()));
}

// The sheets show the short draw club: the club list's nickname while the
// player's club is used, else the draw club typed. A change of it marks the
// drawn sheets when clubs are printed.
TEST_F(PlayerEditingTest, SavingSetsTheClubShownOnTheSheets) {
    {
        // The club goes into the list database in its own transaction, committed before the main
        // one. Clubs are set to print and the marks are cleared, so the later Singles mark comes
        // from the club change.
        Transaction list(dm.ListDatabase);
        Record club = dm.Club.NewRecord();
        club.Set(TClubTable::Fields().ID, Club_ID_Number(7));
        club.Set(TClubTable::Fields().Name, QStringLiteral("Riverside Table Tennis Club"));
        club.Set(TClubTable::Fields().Nickname, QStringLiteral("Riverside"));
        dm.Club.Post(list, club);
        list.Commit();
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.Set(TTournamentTable::Fields().Print_Clubs, true);
        dm.Tournament.Post(transaction);
        dm.Event.Clear_Modified_Flags(transaction);
        transaction.Commit();
    }
    Record edited = Player(1);
    edited.Set(P::Fields().Club, Ext_Club_ID_Number(7));
    // While the club list's club is used, the typed draw club is replaced by the club's name, and
    // the short form is its nickname.
    edited.Set(P::Fields().Use_KV_Club, true);
    edited.Set(P::Fields().DrawClub, QStringLiteral("typed, not used"));
    Save(edited, Player(1), Entered_Events(1, dm.Tables()));
    EXPECT_EQ(P::DrawClub(Player(1)), QStringLiteral("Riverside Table Tennis Club"));
    EXPECT_EQ(P::Short_Draw_Club(Player(1)), QStringLiteral("Riverside"));
    EXPECT_EQ(E::Modified(Event_Record(dm, Singles)), EventStages::All());

    edited = Player(1);
    // Without the club-list club, the typed draw club is kept and also serves as the short form.
    edited.Set(P::Fields().Use_KV_Club, false);
    edited.Set(P::Fields().DrawClub, QStringLiteral("Lakeside"));
    Save(edited, Player(1), Entered_Events(1, dm.Tables()));
    EXPECT_EQ(P::DrawClub(Player(1)), QStringLiteral("Lakeside"));
    EXPECT_EQ(P::Short_Draw_Club(Player(1)), QStringLiteral("Lakeside"));
}

} // namespace
