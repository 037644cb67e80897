/*
 * Opens a tournament folder and keeps its three databases in step with memory for the whole run.
 * Start and Open_Folder build the in-memory tables, open the main database, back it up and upgrade
 * it when needed, and create a new tournament's tables; they then open the list database and
 * rebuild squad and card-out data from what is stored. The constructor registers rollback
 * clean-ups that re-read the settings record and rebuild squad and card-out data, so memory
 * matches the files after every failed transaction. Messages for the director collect in notices_
 * until Take_Notices empties them.
 */
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Upgrades.h"

#include "Common/Core/CrashReport.h"
#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "Common/Core/Tables/DatabaseErrors.h"
#include "tournament/data/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Tournament takes the settings' password key. settings_ is a reference, so the TIM object must
// outlive this module. Each clean-up first checks that the tables it touches are open, so it does
// nothing on a rollback that comes while they are not.
TDM::TDM(TIM& settings) : Tournament(settings.PasswordKey()), settings_(settings) {
    // What a rolled-back transaction leaves behind in memory is read again.
    MainDatabase.Add_Rollback_Cleanup([this] {
        if (Tournament.IsOpen())
            Tournament.Refresh();
    });
    // Squad data lives partly in Squads in memory and partly in Player on disk. A rebuild that
    // fails returns a message instead of stopping the rollback, and that message waits in notices_
    // for the front end.
    MainDatabase.Add_Rollback_Cleanup([this] {
        if (!Squads.IsOpen() || !Player.IsOpen())
            return;
        const QString problem = Resync_Squad_Data(Tables());
        if (!problem.isEmpty())
            notices_ << problem;
    });
    // A rolled-back call or result may have added or removed cards.
    MainDatabase.Add_Rollback_Cleanup([this] {
        if (CardOut.IsOpen() && Event.IsOpen())
            Fill_Card_Out_Table(Tables(), CardOut);
    });
}

TDM::~TDM() {
    // A normal ending records the posting reminder and the stop time; after an
    // unexpected error nothing more is written.
    if (!Do_Normal_Shutdown || Fatal_Exception_Happened() || !Tournament.IsOpen())
        return;
    // Any exception here is swallowed, because a destructor must not throw. A failure only loses
    // the reminder flag and the stop time.
    try {
        // Any uncommitted change still pending is rolled back first, which also runs the
        // clean-ups. The commit below then carries only the reminder flag and the stop time.
        MainDatabase.RollBack();
        Transaction transaction(MainDatabase);
        Tournament.SetReminderShowing(ReminderShowing);
        Tournament.SetAppStop(QDateTime::currentDateTime());
        Tournament.Post(transaction);
        transaction.Commit();
    } catch (...) {
    }
}

QString New_Tournament_Log_Text(const QString& folder) {
    // Separators are turned into the platform's own before the folder goes into the log line.
    return QStringLiteral("New tournament created in ") + QDir::toNativeSeparators(folder);
}

// Falls back to folder_ when the settings record is not open or its list folder is empty. Before
// Open_Folder has run, that is the empty folder_.
QString TDM::List_Database_Folder() const {
    const QString folder = Tournament.IsOpen() ? Tournament.List_Database_Folder() : QString();
    return folder.isEmpty() ? folder_ : folder;
}

// The command line decides the folder. An error from general start-up ends the start before any
// database is opened.
QString TDM::Start(const QStringList& arguments, const Options& options) {
    QString error;
    const QString folder = Do_General_App_Startup(arguments, error);
    if (!error.isEmpty())
        return error;
    return Open_Folder(folder, options);
}

QString TDM::Open_Folder(const QString& folder, const Options& options) {
    // folder_ is set first because List_Database_Folder and the backup copy made by Upgrade both
    // read it.
    folder_ = folder;
    QString error;
    try {
        // The memory database and its tables do not depend on the folder, so they are ready before
        // the main database is touched.
        MemoryDatabase.Open(TBetterDatabase::MemoryPath, error);
        if (!error.isEmpty())
            return error;
        Territory.Create(MemoryDatabase);
        Squads.Construct_And_Open(MemoryDatabase);
        CardOut.Construct_And_Open(MemoryDatabase);

        MainDatabase.Open(folder, error);
        if (!error.isEmpty())
            return error;
        const QString errorFile = Database_Error_File_Name_In(folder);
        const auto logger = [errorFile](const QString& message) { Write_Database_Error(errorFile, message); };
        // The same lambda goes to both databases, so errors from the main and the list database
        // land in the one error file of the tournament folder.
        MainDatabase.Set_Error_Logger(logger);
        // A failed write to the lists (a full disk) is recorded as well.
        ListDatabase.Set_Error_Logger(logger);

        // version stays 0 when the folder has no tournament tables yet. For a folder at version
        // 33, Check_And_Upgrade upgrades to 36 and version stays 33, so Created_New_Tournament is
        // false. For an empty folder, version stays 0, the tables are created below, and
        // Created_New_Tournament becomes true.
        int version = 0;
        error = Check_And_Upgrade(version);
        if (!error.isEmpty())
            return error;

        // A new tournament's tables come into being together, or not at all.
        MainDatabase.Maybe_Open_Or_Create_Tables(TournamentVersion, 0, MismatchHandling::Mismatch_Is_Error,
                                                 {&Tournament, &Event, &Player, &Entry, &Member}, error);
        if (!error.isEmpty())
            return error;
        // Without tables there was no version: they have just been created.
        Created_New_Tournament = version == 0;
        // Loads the settings record into memory, so the list folder and the reminder flag read
        // below come from the file.
        Tournament.Refresh();

        // A list folder that no longer exists is forgotten.
        const QString listFolder = Tournament.List_Database_Folder();
        // Clearing commits at once, so List_Database_Folder then returns folder_ and
        // Open_List_Database tries the tournament folder.
        if (!listFolder.isEmpty() && !QFileInfo(listFolder).isDir())
            Clear_List_Folder_Setting();
    } catch (const MyException& e) {
        // A damaged or unreadable file: say so and change nothing.
        return e.message();
    }

    // The list database is opened only after the settings record is loaded, because opening it
    // checks the lists against Tournament.Sport().
    error = Open_List_Database();
    if (!error.isEmpty())
        return error;

    // Checked only when the caller supplies a desktop size. For example, 1024 by 576 fails on its
    // height.
    if (options.desktop && (options.desktop->width() < 800 || options.desktop->height() < 600))
        return QStringLiteral("Desktop must be at least 800 pixels wide by 600 pixels high");
    error = Log_File_Read_Only_Message(folder);
    if (!error.isEmpty())
        return error;

    try {
        // Runs only after an upgrade in this start. It must follow Open_List_Database because it
        // reads club nicknames from the Club list.
        if (Need_To_Set_Up_Short_Draw_Clubs)
            Set_Up_Short_Draw_Clubs();
    } catch (const MyException& e) {
        return e.message();
    }
    ReminderShowing = Tournament.ReminderShowing();
    try {
        const QString problem = Fill_Squad_Data(Tables());
        if (!problem.isEmpty())
            notices_ << problem;
        // The report is kept until the log is open, since the log does not exist yet at this
        // point.
        Card_Out_Report = Fill_Card_Out_Table(Tables(), CardOut);
    } catch (const MyException& e) {
        return e.message();
    }
    return {};
}

// Returns "" with version 0 when the tables do not exist. Stored versions above TournamentVersion
// or below OldestUpgradable are refused: with 36 and 31, version 37 and version 30 both fail, 31
// through 35 are upgraded, and 36 opens as it is.
QString TDM::Check_And_Upgrade(int& version) {
    QString error;
    bool tablesExist = false;
    const QStringList names{TTournamentTable::Name, TVantrelEventTable::Name, TVantrelPlayerTable::Name,
                            TEntryTable::Name, TMemberTable::Name};
    MainDatabase.Check_Table_Versions(names, TTournamentTable::Name, tablesExist, version, error);
    if (!error.isEmpty() || !tablesExist)
        return error;
    if (version > TournamentVersion)
        return QStringLiteral("Database files are version %1, which is a newer version than I am").arg(version);
    if (version < OldestUpgradable)
        return QStringLiteral("Database files are version %1, which is too old for me").arg(version);
    if (version < TournamentVersion) {
        error = Upgrade(version);
        if (!error.isEmpty())
            return error;
        Need_To_Set_Up_Short_Draw_Clubs = true;
    }
    MainDatabase.Pack_Tables_If_Necessary(names);
    return {};
}

// Example backup name: "Vantrel-version-33-" followed by the time to the second, then ".db".
// QFile::copy does not overwrite an existing file, so a name clash also stops the upgrade before
// anything changes.
QString TDM::Upgrade(int oldVersion) {
    // A copy of the file as it was comes first, then the whole upgrade runs in
    // one transaction: a failure anywhere leaves the tournament exactly as it
    // was, never with tables of mixed versions.
    const QString file = MainDatabase.FilePath();
    const QString copy = QDir(folder_).filePath(
        QStringLiteral("Vantrel-version-%1-%2.db")
            .arg(oldVersion)
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    if (!QFile::copy(file, copy))
        return QStringLiteral("Cannot copy the database file to ") + copy +
               QStringLiteral(" before upgrading it, so it was left as it was");
    try {
        Transaction transaction(MainDatabase);
        // Every upgrade step from oldVersion runs in this one transaction. If a step throws,
        // Commit is never reached.
        UpdateDatabase(transaction, MainDatabase, oldVersion);
        transaction.Commit();
    } catch (const MyException& e) {
        return QStringLiteral("Database files of version %1 could not be upgraded, and were left as they were: ")
                   .arg(oldVersion) +
               e.message();
    }
    return {};
}

void TDM::Close_List_Database() {
    // The tables are closed before the database that holds them.
    RatingList.Close();
    Club.Close();
    ListDatabase.Close();
}

void TDM::Clear_List_Folder_Setting() {
    // The cleared setting is committed in its own transaction. A MyException from it reaches the
    // caller, which turns it into a message.
    Transaction transaction(MainDatabase);
    Tournament.Set_List_Database_Folder(QString());
    Tournament.Post(transaction);
    transaction.Commit();
}

// Steps in order: open, pack, report mismatched lists, drop and create lists, then repair indexes.
// The report comes before Maybe_Open_Or_Create_Tables with DeleteMismatch, so it names the lists
// that call is about to delete.
QString TDM::Try_Open_List_Database(const QString& folder) {
    QString error;
    try {
        ListDatabase.Open(folder, QStringLiteral("list database files"), error);
        if (error.isEmpty()) {
            ListDatabase.Pack_Tables_If_Necessary({TRatingTable::Name, TClubTable::Name});
            const QVector<TableInfo*> lists{&RatingList, &Club};
            // Lists of another version or sport cannot be read: they go, but
            // never without a word.
            const QStringList mismatched = ListDatabase.Mismatched_Tables(ListVersion, Tournament.Sport(), lists);
            if (!mismatched.isEmpty())
                Report_Dropped_Lists(mismatched);
            ListDatabase.Maybe_Open_Or_Create_Tables(ListVersion, Tournament.Sport(), MismatchHandling::DeleteMismatch,
                                                     lists, error);
            // An import killed half-way may have left a list without some of
            // its indexes.
            if (error.isEmpty() && !ListDatabase.IsReadOnly() &&
                (!RatingList.Indexes_Complete() || !Club.Indexes_Complete())) {
                Transaction transaction(ListDatabase);
                RatingList.Rebuild_Indexes(transaction);
                Club.Rebuild_Indexes(transaction);
                transaction.Commit();
            }
        }
    } catch (const std::exception& e) {
        // A MyException gives its own message; any other std::exception gives its what() text.
        const auto* mine = dynamic_cast<const MyException*>(&e);
        error = QStringLiteral("Unable to open list database: ") +
                (mine ? mine->message() : QString::fromLocal8Bit(e.what()));
    }
    // After any error the list tables and the list database are closed, so a half-open list
    // database is never left behind.
    if (!error.isEmpty())
        Close_List_Database();
    return error;
}

QString TDM::Open_List_Database() {
    const QString folder = List_Database_Folder();
    QString error = Try_Open_List_Database(folder);
    if (error.isEmpty())
        return {};
    // canonicalFilePath is empty for a folder that does not exist, so a missing list folder always
    // falls back. A list folder that already is the tournament folder does not retry, because the
    // same open would fail again.
    const QString canonicalList = QFileInfo(folder).canonicalFilePath();
    const QString canonicalMain = QFileInfo(folder_).canonicalFilePath();
    if (!canonicalList.isEmpty() && canonicalList == canonicalMain)
        return error;
    // Example: the setting names a folder that has gone. The error becomes a notice, the setting
    // is cleared, and the lists open in folder_.
    notices_ << WithPeriod(error.trimmed()) + QStringLiteral(" Putting list database files in main database folder.");
    try {
        Clear_List_Folder_Setting();
    } catch (const MyException& e) {
        return e.message();
    }
    return Try_Open_List_Database(folder_);
}

QString TDM::Maybe_Move_Or_Clear_List_Database(int sportBefore) {
    const QString wanted = QFileInfo(List_Database_Folder()).absoluteFilePath();
    const QString current = QFileInfo(ListDatabase.Path()).absoluteFilePath();
    try {
        // A move reopens the lists through Try_Open_List_Database, which already drops lists of
        // another sport. For that reason the sport-change branch below runs only when the folder
        // stays the same.
        if (QFileInfo(wanted).canonicalFilePath() != QFileInfo(current).canonicalFilePath()) {
            // Empty lists are not left behind in the old folder.
            if (ListDatabase.IsOpen()) {
                Transaction transaction(ListDatabase);
                if (RatingList.IsOpen())
                    RatingList.Delete_Table_If_Empty(transaction);
                if (Club.IsOpen())
                    Club.Delete_Table_If_Empty(transaction);
                transaction.Commit();
            }
            Close_List_Database();
            return Try_Open_List_Database(wanted);
        }
        // Each list is emptied and stamped with the new sport in one transaction. The stamps then
        // match on the next open, and the lists are not reported as mismatched.
        if (int(Tournament.Sport()) != sportBefore && RatingList.IsOpen() && Club.IsOpen()) {
            Transaction transaction(ListDatabase);
            for (TableInfo* table : {static_cast<TableInfo*>(&RatingList), static_cast<TableInfo*>(&Club)}) {
                table->Delete_All_Records(transaction);
                ListDatabase.WriteStamp(transaction, table->TableName(), QStringLiteral("Sport"), Tournament.Sport());
            }
            transaction.Commit();
        }
    } catch (const MyException& e) {
        return e.message();
    }
    return {};
}

void TDM::Report_Dropped_Lists(const QStringList& tables) {
    const QString message =
        QStringLiteral("The imported lists in %1 are of another version or sport (%2) and cannot be used. They "
                       "were deleted; import the lists again.")
            .arg(QDir::toNativeSeparators(ListDatabase.Path()), tables.join(QStringLiteral(", ")));
    // The log is not open yet: the line goes straight into its file.
    MemoryLogView view;
    // A temporary LogInfo writes straight to the log file in folder_. If SetUp fails, the message
    // still reaches the director through notices_.
    LogInfo log(view);
    bool ok = true;
    log.SetUp(folder_, ok);
    if (ok)
        log.Write_Time_Stamped(message, false);
    notices_ << message;
}

void TDM::Set_Up_Short_Draw_Clubs() {
    Transaction transaction(MainDatabase);
    using P = TVantrelPlayerTable;
    // A player's short draw club is their DrawClub. For players with Use_KV_Club set, it is
    // instead the club's nickname, left empty when the club is 0 or the Club list is closed.
    for (Record player : Player.Records()) {
        QString shortClub = P::DrawClub(player);
        if (P::Use_KV_Club(player)) {
            shortClub.clear();
            const qint64 club = P::Club(player);
            // The club's name stands in for a missing nickname.
            if (club != 0 && Club.IsOpen())
                shortClub = Club.NicknameOf(club);
        }
        // Only records whose value changes are posted.
        if (P::Short_Draw_Club(player) != shortClub) {
            player.Set(P::Fields().Short_Draw_Club, shortClub);
            Player.Post(transaction, player);
        }
    }
    transaction.Commit();
    // The flag is cleared only after the commit. If anything throws, it stays set.
    Need_To_Set_Up_Short_Draw_Clubs = false;
}
