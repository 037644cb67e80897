#pragma once

#include "Common/Core/Tables/BetterDatabase.h"
#include "Common/Core/Tables/TerritoryTables.h"
#include "tournament/data/ClubTable.h"
#include "tournament/data/EntryTable.h"
#include "tournament/data/EventTable.h"
#include "tournament/data/MemberTable.h"
#include "tournament/data/PlayerTable.h"
#include "tournament/data/RatingTable.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/data/CardOutTable.h"
#include "tournament/data/Squads.h"
#include "tournament/data/StartUp.h"
#include "tournament/data/TournamentTable.h"

#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// The database module: owns the three databases and every table for the whole
// run, and runs start-up and the normal ending. Other code reaches tables only
// through it, and every change that spans records runs in one of its
// transactions.
class TDM {
public:
    static constexpr int TournamentVersion = 36;
    static constexpr int ListVersion = 27;
    static constexpr int OldestUpgradable = 31;

    explicit TDM(TIM& settings);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    struct Options {
        // The desktop's size, checked by the desktop program only.
        std::optional<QSize> desktop;
    };

    // Start-up, in order; returns the first error message, or "" when the
    // tournament is open. Arguments are the command line without the program.
    QString Start(const QStringList& arguments, const Options& options);
    // The same on a folder already determined.
    QString Open_Folder(const QString& folder, const Options& options);

    // The databases and tables.
    TBetterDatabase MainDatabase{TournamentFiles::MainDatabase};
    TBetterDatabase ListDatabase{TournamentFiles::ListDatabase};
    TBetterDatabase MemoryDatabase{QString()};
    // The territory tables live in the memory database: declared after it, so
    // they go first.
    TerritoryInfo Territory;
    TTournamentTable Tournament;
    TVantrelEventTable Event;
    TVantrelPlayerTable Player;
    TEntryTable Entry;
    TMemberTable Member;
    TRatingTable RatingList;
    TClubTable Club;
    // Per squad: rating, deviation and draw club; rebuilt at every start.
    SquadTable Squads;
    // The cards out; rebuilt from the sheets at every start and after every rollback.
    Card_Out_Table CardOut;
    // What rebuilding the card-out table repaired or could not read, for the
    // log once it is open.
    QStringList Card_Out_Report;

    // What the director must be told that no command's outcome carries: a
    // list folder that could not be used, lists of another sport dropped,
    // squad data that could not be rebuilt after a rollback. The front end
    // shows them, in order, after start-up and after each command.
    QStringList Take_Notices() { return std::exchange(notices_, {}); }

    // The tournament's tables, as the routines that span them take them.
    TournamentTables Tables() { return TournamentTables{Tournament, Event, Player, Entry, Member, Squads}; }

    const QString& Folder() const { return folder_; }
    // The list database folder setting, or the tournament folder when empty.
    QString List_Database_Folder() const;
    QString List_Database_Open_Folder() const { return ListDatabase.Path(); }

    // Transactions on the main database are opened by commands as
    // `Transaction transaction(dm.MainDatabase);`. Every rollback brings the
    // settings record and the squad data in memory back in line with what is
    // stored (the clean-ups registered in the constructor).

    bool Need_To_Set_Up_Short_Draw_Clubs = false;
    // Set when this start found no tables and created the tournament; the
    // first to open the log (the main window, the command-line tool) writes
    // New_Tournament_Log_Text.
    bool Created_New_Tournament = false;
    bool ReminderShowing = false;
    // Set by the main window (or the command-line tool) when it ends normally.
    bool Do_Normal_Shutdown = false;

    // Opens the list database at the list folder (falling back to the
    // tournament folder, with a message, when that fails); "" on success.
    // Lists of another version or sport are dropped, and the director is told.
    QString Open_List_Database();
    // After the settings change: moves the list database to a new list folder,
    // or, when the sport changed, empties both lists and stamps them with the
    // new sport. Returns an error message, or "".
    QString Maybe_Move_Or_Clear_List_Database(int sportBefore);
    // Fills every player's short draw club (after an upgrade).
    void Set_Up_Short_Draw_Clubs();

private:
    QString Check_And_Upgrade(int& version);
    QString Upgrade(int oldVersion);
    QString Try_Open_List_Database(const QString& folder);
    void Close_List_Database();
    void Clear_List_Folder_Setting();
    void Report_Dropped_Lists(const QStringList& tables);

    TIM& settings_;
    QStringList notices_;
    QString folder_;
};

// The first line of a new tournament's log: "New tournament created in " and
// the folder.
QString New_Tournament_Log_Text(const QString& folder);
