/*
 * Builds fixtures for the settings tests. FreshTournament opens a new tournament and its log in a
 * temporary folder. SettingsTournament then fills that tournament, before each test, with two
 * players, two events and their entries. The helpers post through the data module, either in the
 * transaction they are given or in one of their own. The lookups read records back by ID, so a
 * test can check what a settings change did to them.
 */
#pragma once

#include "Common/Core/Tables/Record.h"
#include "Common/Core/TournamentLog.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Squads.h"
#include "tournament/data/TournamentSettings.h"

#include <gtest/gtest.h>

// A tournament just made in an empty folder, with its log.
struct FreshTournament {
    // Members are built in declaration order. The folder therefore exists before settings.ini is
    // named inside it, settings exists before dm takes it, and view exists before log.
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};
    MemoryLogView view;
    LogInfo log{view};

    // Opens the tournament and its log; the first error, or "".
    QString Open() {
        // An error from Open_Folder is returned at once, before the log is set up.
        if (QString error = dm.Open_Folder(folder.path(), {}); !error.isEmpty())
            return error;
        bool ok = true;
        log.SetUp(folder.path(), ok);
        return ok ? QString() : QStringLiteral("The log did not open");
    }
};

// A tournament for the settings tests: "Spring Open" in California from
// 14 March 2026, junior player 7 (born 1 June 2008, so 18 on 1 June 2026)
// entered in the under-18 event 3, and the drawn open event 5 with nothing
// marked for printing or publishing.
class SettingsTournament : public ::testing::Test, protected FreshTournament {
protected:
    // The player and event IDs used by SetUp and the tests: Junior is entered in Junior_Event and
    // Adult in Open_Event.
    static constexpr int Junior = 7, Adult = 8, Junior_Event = 3, Open_Event = 5;

    // A failed Open ends the test before any data is added. After that, all the setup goes into
    // one transaction that is committed at the end.
    void SetUp() override {
        ASSERT_EQ(Open(), QString());
        Transaction transaction(dm.MainDatabase);
        dm.Tournament.SetTName(QStringLiteral("Spring Open"));
        dm.Tournament.SetStartDate(QDate(2026, 3, 14));
        dm.Tournament.SetLocation(QStringLiteral("CA"), {}, QStringLiteral("USA"));
        dm.Tournament.Post(transaction);
        Add_Player(transaction, Junior, QDate(2008, 6, 1));
        Add_Player(transaction, Adult, QDate(1980, 1, 1));
        Add_Event(transaction, Junior_Event, true);
        Add_Event(transaction, Open_Event, false);
        Enter(transaction, Junior, Junior_Event);
        Enter(transaction, Adult, Open_Event);
        // The open event is read again after Enter, so the record posted here carries the squad
        // that InsertSquad added.
        Record open = Event(Open_Event);
        open.Set(TVantrelEventTable::Fields().Draw, DrawStatus::Drawn);
        open.Set(TVantrelEventTable::Fields().Sheet, QByteArrayLiteral("sheet"));
        dm.Event.Post(transaction, open);
        transaction.Commit();
        // Checks that the event table has no pending changes left after the commit.
        ASSERT_FALSE(dm.Event.AnyModified());
    }

    // Every player gets the same rating (1500) and standard deviation (50); only the ID, name and
    // birth date differ.
    void Add_Player(Transaction& transaction, int id, const QDate& birth) {
        Record player = dm.Player.NewRecord();
        player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(id));
        player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Player, %1").arg(id));
        player.Set(TVantrelPlayerTable::Fields().Birth, birth);
        player.Set(TVantrelPlayerTable::Fields().Rating, ExtRatingNumber(1500));
        player.Set(TVantrelPlayerTable::Fields().StDev, Ext_St_Dev_Number(50));
        dm.Player.Post(transaction, player);
    }
    // Both events get age 18; only the flag decides whether that age limit applies.
    void Add_Event(Transaction& transaction, int id, bool underEighteen) {
        Base_Event_Element element;
        element.AgeLimit = underEighteen;
        element.Age = AgeNumber(18);
        Record event = dm.Event.NewRecord();
        TVantrelEventTable::InitializeRecord(event, element);
        TVantrelEventTable::SetID(event, Event_ID_Number(id));
        dm.Event.Post(transaction, event);
    }
    // A player needs a squad before it can enter. The squad number then goes into the entry table
    // and into the event's squad list, in that order.
    void Enter(Transaction& transaction, int player, int event) {
        const SquadNumber squad =
            Make_Sure_Squad_Exists_For_Player(transaction, Player_Tournament_ID_Number(player), dm.Tables());
        dm.Entry.Add(transaction, squad, Event_ID_Number(event));
        Record record = Event(event);
        dm.Event.InsertSquad(transaction, record, squad);
    }
    Record Event(int id) const {
        return dm.Event.GetKey(TVantrelEventTable::Fields().By_ID, {id}, QStringLiteral("ID"));
    }
    Record Player(int id) const {
        return dm.Player.GetKey(TVantrelPlayerTable::Fields().By_ID, {id}, QStringLiteral("ID"));
    }
    // Opens and commits a transaction of its own, so a test can change a player's status without
    // holding one.
    void Set_Player_Status(int id, PlayerStatus status) {
        Transaction transaction(dm.MainDatabase);
        Record player = Player(id);
        player.Set(TVantrelPlayerTable::Fields().Status, status);
        dm.Player.Post(transaction, player);
        transaction.Commit();
    }

    // The exact error a settings change is expected to give when it would make player 7 ineligible
    // for the under-18 event 3.
    static inline const QString Too_Old_Junior =
        QStringLiteral("New value would make the following player ineligible for the specified event: 7 in 3");
};
