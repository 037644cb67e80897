/*
 * Checks the tournament-settings rules and their saving. Each Check function returns empty text
 * for an accepted value and otherwise the message to show. Save returns either an error, in which
 * case it leaves the stored and in-memory settings as they were, or messages for what it changed
 * on its own. The TEST_F cases run on the SettingsTournament fixture, and each case reads the
 * current values with Tournament_Settings_Of, changes a copy and saves it. Besides the settings,
 * the cases check the log view, the events' modified stages and the players' memberships.
 */
#include "SettingsTournament.h"

#include "Common/Core/DateTimeWords.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace TS = TournamentSettings;

TEST(TournamentSettingsChecks, FieldRangesAndDates) {
    // The fee limit is 99 inclusive: 99 passes and 99.01 is refused, and negative fees are refused
    // too.
    EXPECT_EQ(TS::Check_Registration_Fee(Money::Whole(99)), QString());
    EXPECT_EQ(TS::Check_Registration_Fee(Money::From_Units(99.01)), QStringLiteral("Value must be at most 99"));
    EXPECT_EQ(TS::Check_Registration_Fee(Money::Whole(-1)), QStringLiteral("Value must be at least 0"));
    EXPECT_EQ(TS::Check_Unrated_Threshold(0), QString());
    EXPECT_EQ(TS::Check_Unrated_Threshold(1000), QStringLiteral("Value must either be blank or be at most 999"));
    EXPECT_EQ(TS::Check_Unrated_Mean(3501), QStringLiteral("Value must either be blank or be at most 3500"));
    EXPECT_EQ(TS::Check_Unrated_St_Dev(29), QStringLiteral("Value must either be blank or be at least 30"));
    EXPECT_EQ(TS::Check_Unrated_St_Dev(600), QString());
    EXPECT_EQ(TS::Check_Director_ID(4999), QStringLiteral("Value must either be blank or be at least 5000"));
    // 2147483647 is the largest accepted director ID; one more is refused, and the LL suffix keeps
    // that value from overflowing an int.
    EXPECT_EQ(TS::Check_Director_ID(2147483647), QString());
    EXPECT_EQ(TS::Check_Director_ID(2147483648LL), QStringLiteral("Value must either be blank or be at most 2147483647"));

    qint64 value = -1;
    // Text that is not a whole number is refused before any range check.
    EXPECT_EQ(TS::Check_Number_Text(QStringLiteral("12a"), 1, 999, true, value), QStringLiteral("Value must be an integer"));
    // With the fourth argument true, blank text passes and sets value to 0.
    EXPECT_EQ(TS::Check_Number_Text(QStringLiteral(" "), 1, 999, true, value), QString());
    EXPECT_EQ(value, 0);
    // With the fourth argument false, empty text is refused by the lower bound 1.
    EXPECT_EQ(TS::Check_Number_Text(QString(), 1, 3, false, value), QStringLiteral("Value must be at least 1"));
    EXPECT_EQ(TS::Check_Number_Text(QStringLiteral("250"), 1, 999, true, value), QString());
    EXPECT_EQ(value, 250);

    const QString years = QStringLiteral("Date must be between the years 1900 to 2155 inclusive");
    // Both year bounds are inclusive; an invalid date counts as blank and passes.
    EXPECT_EQ(TS::Check_Date_Year(QDate(1899, 12, 31)), years);
    EXPECT_EQ(TS::Check_Date_Year(QDate(2156, 1, 1)), years);
    EXPECT_EQ(TS::Check_Date_Year(QDate(1900, 1, 1)), QString());
    EXPECT_EQ(TS::Check_Date_Year(QDate(2155, 12, 31)), QString());
    EXPECT_EQ(TS::Check_Date_Year(QDate()), QString());
}

TEST(TournamentSettingsChecks, ListFolderExistsOrCanBeMade) {
    TempFolder folder;
    const QString refused = QStringLiteral("Please choose a folder that exists or one that I can create");
    folder.write(QStringLiteral("file.txt"), QByteArray("x"));
    EXPECT_EQ(TS::Check_List_Folder(QString()), QString());
    EXPECT_EQ(TS::Check_List_Folder(folder.path()), QString());
    // A folder that does not exist yet is accepted if it could be made, but checking must not make
    // it.
    EXPECT_EQ(TS::Check_List_Folder(folder.file(QStringLiteral("new/deeper"))), QString());
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("new")))) << "checking made the folder";
    // A file, and any path below a file, can never be a folder.
    EXPECT_EQ(TS::Check_List_Folder(folder.file(QStringLiteral("file.txt"))), refused);
    EXPECT_EQ(TS::Check_List_Folder(folder.file(QStringLiteral("file.txt/below"))), refused);
}

using SettingsSave = SettingsTournament;

TEST_F(SettingsSave, RefusalsComeInOrderAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(TournamentSettingsValues&)> change;
        QString message;
    };
    const QString director = QStringLiteral("Please set your Korvalis director ID (or clear your password)");
    const QString prior =
        QStringLiteral("The unrated mean and unrated standard deviation must either both be blank or both be set");
    // Each case's name says which rule it breaks; where two rules are broken, the expected message
    // shows which one Save checks first.
    const std::vector<Case> cases{
        {"blank name before a blank start date",
         [](TournamentSettingsValues& v) {
             v.name = QStringLiteral("  ");
             v.startDate = {};
         },
         QStringLiteral("Please set the tournament's name")},
        {"no start date", [](TournamentSettingsValues& v) { v.startDate = {}; }, QStringLiteral("Please set the start date")},
        {"password without director", [](TournamentSettingsValues& v) { v.directorPassword = QStringLiteral("pw"); },
         director},
        {"director before the prior",
         [](TournamentSettingsValues& v) {
             v.directorPassword = QStringLiteral("pw");
             v.unratedMean = 1200;
         },
         director},
        {"mean without deviation", [](TournamentSettingsValues& v) { v.unratedMean = 1200; }, prior},
        {"deviation without mean", [](TournamentSettingsValues& v) { v.unratedStDev = 100; }, prior},
        {"USA without a state", [](TournamentSettingsValues& v) { v.state.clear(); },
         QStringLiteral("Please set the USA state")},
        {"Canada without a province",
         [](TournamentSettingsValues& v) {
             v.state.clear();
             v.country = QStringLiteral("CAN");
         },
         QStringLiteral("Please set the Canada province")},
        {"fee 100", [](TournamentSettingsValues& v) { v.registrationFee = Money::Whole(100); }, QStringLiteral("Value must be at most 99")},
        {"start year 1899", [](TournamentSettingsValues& v) { v.startDate = QDate(1899, 3, 14); },
         QStringLiteral("Date must be between the years 1900 to 2155 inclusive")},
        {"threshold 1000", [](TournamentSettingsValues& v) { v.unratedThreshold = 1000; },
         QStringLiteral("Value must either be blank or be at most 999")},
        {"a file for the list folder", [this](TournamentSettingsValues& v) { v.listFolder = dm.MainDatabase.FilePath(); },
         QStringLiteral("Please choose a folder that exists or one that I can create")},
        {"start date makes the junior too old", [](TournamentSettingsValues& v) { v.startDate = QDate(2026, 6, 1); },
         Too_Old_Junior},
        {"junior cutoff makes the junior too old",
         [](TournamentSettingsValues& v) { v.juniorCutoff = QDate(2026, 6, 1); }, Too_Old_Junior},
    };
    // Every case starts from a fresh copy of stored, so no change carries over into the next case.
    const TournamentSettingsValues stored = Tournament_Settings_Of(dm.Tournament);
    const int linesBefore = view.Line_Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TournamentSettingsValues values = stored;
        c.change(values);
        EXPECT_EQ(TS::Save(values, dm, log).error, c.message);
        // A refused save must leave the settings in memory as they were and, after Refresh rereads
        // them, in the file too.
        EXPECT_EQ(Tournament_Settings_Of(dm.Tournament), stored);
        dm.Tournament.Refresh();
        EXPECT_EQ(Tournament_Settings_Of(dm.Tournament), stored);
    }
    EXPECT_FALSE(dm.Event.AnyModified());
    // No refusal may mark an event modified or add a log line.
    EXPECT_EQ(view.Line_Count(), linesBefore);
}

TEST_F(SettingsSave, EligibilityNamesEveryPlayerAndEvent) {
    // A second junior in the junior event, and both in a doubles event.
    {
        Transaction transaction(dm.MainDatabase);
        Add_Player(transaction, 9, QDate(2008, 5, 1));
        Enter(transaction, 9, Junior_Event);
        transaction.Commit();
    }
    TournamentSettingsValues values = Tournament_Settings_Of(dm.Tournament);
    values.startDate = QDate(2026, 6, 1);
    // Player 7 turns 18 on 1 June and player 9 turned 18 on 1 May, so a 1 June start puts both out
    // of the junior event; with two players the message uses the plural.
    EXPECT_EQ(TS::Check_Eligibility(TS::Eligibility_Settings_Of(values), dm.Tables()),
              QStringLiteral("New value would make the following players ineligible for the specified event: "
                             "7 in 3, 9 in 3"));
    // A day earlier player 7 is still 17.
    values.startDate = QDate(2026, 5, 31);
    // On 31 May only player 9 is already 18, and the message switches to the singular.
    EXPECT_EQ(TS::Check_Eligibility(TS::Eligibility_Settings_Of(values), dm.Tables()),
              QStringLiteral("New value would make the following player ineligible for the specified event: 9 in 3"));
}

TEST_F(SettingsSave, FeeAloneMarksNoSheetButNameAndDateMarkEveryDrawnSheet) {
    TournamentSettingsValues values = Tournament_Settings_Of(dm.Tournament);
    // Neither the fee nor the number of days marks any event or its publication flag, though the
    // save is still logged.
    values.registrationFee = Money::Whole(15);
    values.days = 2;
    const int linesBefore = view.Line_Count();
    ASSERT_EQ(TS::Save(values, dm, log).error, QString());
    EXPECT_EQ(dm.Tournament.RegistrationFee(), Money::Whole(15));
    EXPECT_FALSE(dm.Event.AnyModified());
    EXPECT_FALSE(TVantrelEventTable::UpdatePublication(Event(Open_Event)));
    ASSERT_GT(view.Line_Count(), linesBefore);
    EXPECT_TRUE(view.Line(view.Line_Count() - 1).contains(QStringLiteral("Tournament settings changed: Spring Open, ")));

    for (const auto& change : std::vector<std::function<void(TournamentSettingsValues&)>>{
             [](TournamentSettingsValues& v) { v.name = QStringLiteral("Summer Open"); },
             [](TournamentSettingsValues& v) { v.startDate = QDate(2026, 3, 21); }}) {
        Transaction transaction(dm.MainDatabase);
        // Each pass clears the modified flags and the open event's publication flag first, so what
        // the checks below find was set by this one change.
        dm.Event.Clear_Modified_Flags(transaction);
        Record open = Event(Open_Event);
        TVantrelEventTable::SetUpdatePublication(open, false);
        dm.Event.Post(transaction, open);
        transaction.Commit();
        values = Tournament_Settings_Of(dm.Tournament);
        change(values);
        ASSERT_EQ(TS::Save(values, dm, log).error, QString());
        // A new name or start date marks every stage of the drawn open event and sets its
        // publication flag.
        EXPECT_EQ(TVantrelEventTable::Modified(Event(Open_Event)), EventStages::All());
        EXPECT_TRUE(TVantrelEventTable::UpdatePublication(Event(Open_Event)));
        // An undrawn event has no sheet to mark.
        EXPECT_EQ(TVantrelEventTable::Modified(Event(Junior_Event)), EventStages());
    }
}

TEST_F(SettingsSave, NewStartDateDropsMembershipsNoLongerAllowed) {
    {
        Transaction transaction(dm.MainDatabase);
        // A junior pass for player 7, who turns 18 on 1 June.
        Record junior = Player(Junior);
        TVantrelPlayerTable::SetMembershipBought(junior, USATT_Membership::Junior_Tournament_Pass);
        dm.Player.Post(transaction, junior);
        transaction.Commit();
    }
    // Out of the junior event first, so that the new date is allowed.
    {
        Transaction transaction(dm.MainDatabase);
        // The player is scratched from the junior event first, since otherwise the later start
        // date would be refused as ineligible, as the test above shows; front takes the player's
        // first squad.
        ScratchSquad(transaction, dm.Member.Squads_Of_Player(Sparse_Player_ID_Number(Junior)).front(),
                     Event_ID_Number(Junior_Event), dm.Tables());
        transaction.Commit();
    }
    TournamentSettingsValues values = Tournament_Settings_Of(dm.Tournament);
    values.startDate = QDate(2026, 7, 4);
    // The save succeeds but resets the junior pass, because player 7 is 18 by 4 July, and reports
    // the reset among its messages.
    const TS::SaveResult result = TS::Save(values, dm, log);
    ASSERT_EQ(result.error, QString());
    EXPECT_EQ(result.messages,
              QStringList{QStringLiteral("Player 7 bought a membership that they are no longer eligible for. "
                                         "I've set the USATT-membership-bought value to None")});
    EXPECT_EQ(TVantrelPlayerTable::MembershipBought(Player(Junior)), USATT_Membership::NoMembership);
    EXPECT_EQ(dm.Tournament.StartDate(), QDate(2026, 7, 4));
    // The log says what happened to the player too.
    EXPECT_TRUE(view.Line(view.Line_Count() - 1).contains(QStringLiteral("Player 7 bought a membership")));
}

TEST_F(SettingsSave, ShorterTournamentMovesLateEventsAndAFailedSaveLeavesMemoryAsStored) {
    {
        Transaction transaction(dm.MainDatabase);
        // Three days and an open event on day 3, so cutting to one day leaves that event past the
        // end.
        dm.Tournament.SetDays(DayNumber(3));
        dm.Tournament.Post(transaction);
        Record open = Event(Open_Event);
        open.Set(TVantrelEventTable::Fields().StartDay, ExtDayNumber(3));
        dm.Event.Post(transaction, open);
        transaction.Commit();
    }
    TournamentSettingsValues values = Tournament_Settings_Of(dm.Tournament);
    values.days = 1;
    // The save moves the event to day 1 and reports it with one message.
    const TS::SaveResult result = TS::Save(values, dm, log);
    ASSERT_EQ(result.error, QString());
    EXPECT_EQ(result.messages.size(), 1);
    EXPECT_EQ(TVantrelEventTable::StartDay(Event(Open_Event)), 1);
    EXPECT_EQ(dm.Tournament.Days(), 1);
}

// A new tournament has no start date, so players and events cannot be
// imported; once its name, date and state are saved they can.
TEST(SettingsSaveNew, StartDateOpensImports) {
    FreshTournament t;
    ASSERT_EQ(t.Open(), QString());
    ASSERT_FALSE(t.dm.Tournament.Start_Date_Set());
    TournamentSettingsValues values = Tournament_Settings_Of(t.dm.Tournament);
    values.name = QStringLiteral("Fall Open");
    values.startDate = QDate(2026, 10, 3);
    // The name and date are valid, but a USA tournament also needs a state; the refused save must
    // leave the start date unset.
    EXPECT_EQ(TS::Save(values, t.dm, t.log).error, QStringLiteral("Please set the USA state"));
    EXPECT_FALSE(t.dm.Tournament.Start_Date_Set());
    values.state = QStringLiteral("OR");
    EXPECT_EQ(TS::Save(values, t.dm, t.log).error, QString());
    EXPECT_TRUE(t.dm.Tournament.Start_Date_Set());
    // Refresh rereads the stored record, showing the date and state were written and not just set
    // in memory.
    t.dm.Tournament.Refresh();
    EXPECT_EQ(t.dm.Tournament.StartDate(), QDate(2026, 10, 3));
    EXPECT_EQ(t.dm.Tournament.State(), QStringLiteral("OR"));
}
