/*
 * Checks how the data module starts on a tournament folder. An empty folder becomes a new
 * tournament and opens again, each kind of broken, mismatched, too new or too old file is refused
 * with its own message, version 35 files are upgraded, and a new tournament's schema matches a
 * stored snapshot. The Tournament helper owns a temporary folder and a settings file. Start runs
 * the module on that folder, while Raw and Stamp open the main database directly to damage or
 * restamp it between starts. Most tests start once to create the files and then alter them, so
 * each failure comes from the altered state and not from an empty folder.
 */
#include "Common/Core/RecordingMessageSink.h"
#include "Common/Core/Tables/DatabaseErrors.h"
#include "Common/Core/Tables/SqliteStatement.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/StartUp.h"
#include "testing/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The five main-database tables whose version stamps are checked and rewritten together; Stamp and
// Make_Version_35 write all of them, so only the stamp under test differs.
const QStringList Tournament_Table_Names{QStringLiteral("Tournament"), QStringLiteral("Event"), QStringLiteral("Player"),
                                   QStringLiteral("Entry"), QStringLiteral("Member")};

struct Tournament {
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    QString dbFile() const { return folder.file(TournamentFiles::MainDatabase); }

    // Starts on the folder; the module stays open while the result lives.
    std::unique_ptr<TDM> Start(QString* error = nullptr) {
        auto dm = std::make_unique<TDM>(settings);
        const QString message = dm->Start({folder.path()}, {});
        // With an error pointer the caller judges the message; without one, any message fails the
        // test, but the object is still returned so the caller can go on.
        if (error)
            *error = message;
        else
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        return dm;
    }
    // The returned pointer is discarded at the end of the statement, so the files are closed again
    // before the test goes on and the next start is not refused as a second copy.
    QString StartError() {
        QString error;
        Start(&error);
        return error;
    }
    // Works on the main database directly, as another program would.
    template <typename Change>
    void Raw(Change change) {
        TBetterDatabase db(TournamentFiles::MainDatabase);
        QString error;
        db.Open(folder.path(), error);
        // ASSERT_TRUE in a void function returns from Raw only, so change never runs on a database
        // that failed to open.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        change(db);
    }
    void Stamp(const QStringList& tables, int version) {
        Raw([&](TBetterDatabase& db) {
            // The stamps are written in a transaction and committed before db goes out of scope,
            // so the next start sees them.
            Transaction transaction(db);
            db.Set_Table_Version(transaction, tables, version);
            transaction.Commit();
        });
    }
};

} // namespace

// After a first start on an empty folder every table is stamped 36, the list tables are stamped 27
// and sport 1, and there is one tournament record with its defaults; with no list folder set, the
// lists live in the tournament folder.
TEST(StartUp, EmptyFolderBecomesANewTournamentAndOpensAgain) {
    Tournament t;
    {
        auto dm = t.Start();
        for (const QString& table : Tournament_Table_Names)
            EXPECT_EQ(dm->MainDatabase.TableVersionStamp(table), 36) << table.toStdString();
        EXPECT_EQ(dm->ListDatabase.TableVersionStamp(QStringLiteral("RatingList")), 27);
        EXPECT_EQ(dm->ListDatabase.TableSportStamp(QStringLiteral("Club")), 1);
        EXPECT_EQ(dm->Tournament.RecordCount(), 1);
        const TTournamentTable& s = dm->Tournament;
        EXPECT_EQ(s.TName(), QString());
        EXPECT_FALSE(s.Start_Date_Set());
        EXPECT_EQ(int(s.Days()), 1);
        EXPECT_EQ(s.Country(), QStringLiteral("USA"));
        EXPECT_EQ(int(s.Tables()), 6);
        EXPECT_EQ(int(s.OnDeck()), 2);
        EXPECT_EQ(s.SearchMethod(), SearchMethodology::By_Time_Round_Then_Time_Event);
        EXPECT_EQ(int(s.UnratedThreshold()), 250);
        EXPECT_EQ(int(s.UnratedMean()), 0);
        EXPECT_EQ(s.SubmissionMethod(), SubmissionMethodology::ViaWeb);
        EXPECT_TRUE(s.UseHTTPS());
        EXPECT_EQ(s.SMTP().Port, 25);
        EXPECT_EQ(s.Proxy().Port, 8080);
        EXPECT_EQ(s.RegListSections(), Reg_List_Section_Set::All());
        EXPECT_TRUE(s.AppStart().isValid());
        EXPECT_EQ(dm->ListDatabase.Path(), t.folder.path());

        // The name must be committed before dm is destroyed at the closing brace, or the second
        // start would not see it.
        Transaction transaction(dm->MainDatabase);
        dm->Tournament.SetTName(QStringLiteral("Winter Open"));
        dm->Tournament.Post(transaction);
        transaction.Commit();
        // These are set only in memory; the second start expects ReminderShowing and a valid
        // AppStop in the stored record, so destroying dm here must write them.
        dm->ReminderShowing = true;
        dm->Do_Normal_Shutdown = true;
    }
    auto dm = t.Start();
    EXPECT_EQ(dm->Tournament.TName(), QStringLiteral("Winter Open"));
    EXPECT_TRUE(dm->Tournament.ReminderShowing());
    EXPECT_TRUE(dm->Tournament.AppStop().isValid());
}

// With no argument or with two, the folder is the current one; only a single argument is taken as
// a folder.
TEST(StartUp, FolderFromTheCommandLine) {
    QString error;
    EXPECT_EQ(Determine_Database_Folder({}, error), QDir::currentPath());
    EXPECT_EQ(Determine_Database_Folder({QStringLiteral("a"), QStringLiteral("b")}, error), QDir::currentPath());
    // The single word AppData is not taken as a path: it maps to a fixed subfolder of the user's
    // generic data location, which is also created.
    const QString appdata = Determine_Database_Folder({QStringLiteral("AppData")}, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(appdata, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Korvalis/Vantrel"));
    EXPECT_TRUE(QFileInfo(appdata).isDir());

    TempFolder parent;
    // The nested path does not exist yet; the call must create all three levels.
    const QString nested = parent.file(QStringLiteral("a/b/c"));
    EXPECT_EQ(Determine_Database_Folder({nested}, error), nested);
    EXPECT_TRUE(QFileInfo(nested).isDir());

    // plain is a file, so plain/inside can never become a folder, and the message quotes the path
    // that failed.
    parent.write(QStringLiteral("plain"), "x");
    const QString blocked = parent.file(QStringLiteral("plain/inside"));
    Determine_Database_Folder({blocked}, error);
    EXPECT_EQ(error, QStringLiteral("I can't create the data folder: \"") + blocked + QLatin1Char('"'));
}

// Each block uses its own fresh folder, so one damaged state never leaks into the next case.
TEST(StartUp, EachFailureGivesItsMessage) {
    {
        Tournament t;
        t.Start();
        t.Raw([](TBetterDatabase& db) {
            Transaction transaction(db);
            db.Delete_Tables_If_They_Exist(transaction, {QStringLiteral("Entry")});
            transaction.Commit();
        });
        EXPECT_EQ(t.StartError(), QStringLiteral("Some of the database files are missing"));
    }
    {
        Tournament t;
        t.Start();
        // Only Event drops to 35 while the others stay at 36, which is a mismatch and not an old
        // version.
        t.Stamp({QStringLiteral("Event")}, 35);
        EXPECT_EQ(t.StartError(), QStringLiteral("Database files are not all for the same version"));
    }
    {
        Tournament t;
        t.Start();
        // With every stamp at 0 and the tournament's File Version also 0, there is nothing left to
        // read a version from.
        t.Stamp(Tournament_Table_Names, 0);
        t.Raw([](TBetterDatabase& db) { db.Execute(QStringLiteral("UPDATE \"Tournament\" SET \"File Version\" = 0")); });
        EXPECT_EQ(t.StartError(), QStringLiteral("Unable to determine database file version"));
    }
    {
        Tournament t;
        t.Start();
        // 37 is one above the 36 this code writes; the bytes read before and after show that the
        // refusal leaves the file untouched.
        t.Stamp(Tournament_Table_Names, 37);
        const QByteArray before = t.folder.read(TournamentFiles::MainDatabase);
        EXPECT_EQ(t.StartError(), QStringLiteral("Database files are version 37, which is a newer version than I am"));
        EXPECT_EQ(t.folder.read(TournamentFiles::MainDatabase), before);
    }
    {
        Tournament t;
        t.Start();
        // 30 is refused as too old, while 35 is upgraded by the tests further down.
        t.Stamp(Tournament_Table_Names, 30);
        EXPECT_EQ(t.StartError(), QStringLiteral("Database files are version 30, which is too old for me"));
    }
    {
        Tournament t;
        t.Start();
        // Read permission for everyone and write permission for no one; the message names the full
        // file path.
        QFile::setPermissions(t.dbFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        EXPECT_EQ(t.StartError(), QStringLiteral("Database file ") + t.dbFile() +
                                      QStringLiteral(" is read-only. Give yourself write permission to the file and "
                                                     "start again."));
    }
    {
        Tournament t;
        // The log file is written before any start and made readable by its owner only, so
        // start-up has to fail on the log and not on the database.
        t.folder.write(QStringLiteral("TournamentLog.txt"), "\xEF\xBB\xBFline\r\n");
        QFile::setPermissions(t.folder.file(QStringLiteral("TournamentLog.txt")), QFile::ReadOwner);
        EXPECT_EQ(t.StartError(), QStringLiteral("Log file ") + t.folder.file(QStringLiteral("TournamentLog.txt")) +
                                      QStringLiteral(" is read-only"));
    }
    {
        Tournament t;
        // A text file in place of the database fails to open and must be left byte for byte as it
        // was.
        t.folder.write(TournamentFiles::MainDatabase, QByteArray("this is no database at all, just text"));
        const QString error = t.StartError();
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open database "))) << error.toStdString();
        EXPECT_EQ(t.folder.read(TournamentFiles::MainDatabase), QByteArray("this is no database at all, just text"));
    }
}

TEST(StartUp, SecondCopyOnTheSameFolderIsRefused) {
    Tournament t;
    // first stays alive to the end of the test, holding the files open while the second start
    // runs.
    auto first = t.Start();
    EXPECT_EQ(t.StartError(), QStringLiteral("Unable to open database files. The problem may be that you are trying "
                                             "to run two copies of Vantrel on the same database files"));
}

TEST(StartUp, MissingListFolderIsClearedAndListsOpenInTheTournamentFolder) {
    Tournament t;
    TempFolder lists;
    {
        auto dm = t.Start();
        Transaction transaction(dm->MainDatabase);
        // The folder below lists is never created, so on the next start the stored path points to
        // nothing.
        dm->Tournament.Set_List_Database_Folder(lists.path() + QStringLiteral("/gone"));
        dm->Tournament.Post(transaction);
        transaction.Commit();
    }
    auto dm = t.Start();
    // The stored path is cleared, not just ignored, and the lists open beside the main database.
    EXPECT_EQ(dm->Tournament.List_Database_Folder(), QString());
    EXPECT_EQ(dm->ListDatabase.Path(), t.folder.path());
}

TEST(StartUp, AFailingListFolderMovesTheListsWithAMessage) {
    Tournament t;
    TempFolder lists;
    // 4096 bytes of 'x' make a file that exists but cannot be opened as a database, unlike the
    // missing folder above.
    lists.write(TournamentFiles::ListDatabase, QByteArray(4096, 'x'));  // damaged
    {
        auto dm = t.Start();
        Transaction transaction(dm->MainDatabase);
        dm->Tournament.Set_List_Database_Folder(lists.path());
        dm->Tournament.Post(transaction);
        transaction.Commit();
    }
    // Start-up shows nothing itself: the front end shows the notice.
    RecordingMessageSink messages;
    auto dm = t.Start();
    EXPECT_TRUE(messages.Empty());
    // The failure is kept as a notice on the returned object; Take_Notices hands it over and
    // empties the queue, as the empty second call shows.
    const QStringList notices = dm->Take_Notices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Unable to open list database: ")));
    EXPECT_TRUE(notices[0].endsWith(QStringLiteral(". Putting list database files in main database folder.")));
    EXPECT_TRUE(dm->Take_Notices().isEmpty());
    EXPECT_EQ(dm->Tournament.List_Database_Folder(), QString());
    EXPECT_EQ(dm->ListDatabase.Path(), t.folder.path());
}

namespace {

// Turns a new tournament into one of version 35: the stamps say 35 and the
// player table lacks the short draw club of version 36.
void Make_Version_35(Tournament& t, bool withStrayData) {
    {
        // The first start makes a version 36 tournament. Player 1 draws for list club 77, whose
        // nickname is Lakeside, and player 2 has his own draw club Riverside, so the upgrade has
        // one short draw club of each kind to work out.
        auto dm = t.Start();
        Transaction transaction(dm->MainDatabase);
        const PlayerDictionary& f = TVantrelPlayerTable::Fields();
        Record kv = dm->Player.NewRecord();
        kv.Set(f.ID, Sparse_Player_ID_Number(1));
        kv.Set(f.Name, QStringLiteral("Chen, Li"));
        kv.Set(f.Club, Ext_Club_ID_Number(77));
        kv.Set(f.Use_KV_Club, true);
        dm->Player.Post(transaction, kv);
        Record own = dm->Player.NewRecord();
        own.Set(f.ID, Sparse_Player_ID_Number(2));
        own.Set(f.Name, QStringLiteral("Diaz, Ana"));
        own.Set(f.DrawClub, QStringLiteral("Riverside"));
        dm->Player.Post(transaction, own);
        transaction.Commit();

        // The club goes to the list database in its own transaction, separate from the main
        // database's.
        Transaction clubs(dm->ListDatabase);
        Record club = dm->Club.NewRecord();
        club.Set(TClubTable::Fields().ID, Club_ID_Number(77));
        club.Set(TClubTable::Fields().Name, QStringLiteral("Lakeside Table Tennis Club"));
        club.Set(TClubTable::Fields().Nickname, QStringLiteral("Lakeside"));
        dm->Club.Post(clubs, club);
        clubs.Commit();
    }
    t.Raw([&](TBetterDatabase& db) {
        Transaction transaction(db);
        // Dropping the column rebuilds the version 35 player table, which the upgrade must add the
        // column back to.
        db.Execute(QStringLiteral("ALTER TABLE \"Player\" DROP COLUMN \"Short Draw Club\""));
        if (withStrayData) {
            // The extra column holding 5 in every row is the case the failed-upgrade test expects
            // the upgrade to reject.
            db.Execute(QStringLiteral("ALTER TABLE \"Player\" ADD COLUMN \"Old Field\" INTEGER NOT NULL DEFAULT 0"));
            db.Execute(QStringLiteral("UPDATE \"Player\" SET \"Old Field\" = 5"));
        }
        for (const QString& table : Tournament_Table_Names)
            db.WriteStamp(transaction, table, QStringLiteral("Version"), 35);
        transaction.Commit();
    });
}

} // namespace

TEST(StartUp, Version35IsUpgradedWithShortDrawClubs) {
    Tournament t;
    Make_Version_35(t, false);
    auto dm = t.Start();
    for (const QString& table : Tournament_Table_Names)
        EXPECT_EQ(dm->MainDatabase.TableVersionStamp(table), 36) << table.toStdString();
    // Player 1's short draw club comes from club 77's nickname, and player 2 keeps his own.
    EXPECT_EQ(TVantrelPlayerTable::Short_Draw_Club(dm->Player.Find_By_ID(1)),
              QStringLiteral("Lakeside"));
    EXPECT_EQ(TVantrelPlayerTable::Short_Draw_Club(dm->Player.Find_By_ID(2)),
              QStringLiteral("Riverside"));
    // The upgrade leaves a copy of the version 35 database in the tournament folder, named by this
    // pattern.
    EXPECT_FALSE(QDir(t.folder.path()).entryList({QStringLiteral("Vantrel-version-35-*.db")}).isEmpty());
}

TEST(StartUp, AFailedUpgradeLeavesTheTournamentAsItWas) {
    Tournament t;
    Make_Version_35(t, true);
    const QByteArray before = t.folder.read(TournamentFiles::MainDatabase);
    const QString error = t.StartError();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Database files of version 35 could not be upgraded"))) << error.toStdString();
    // A failed upgrade must not touch the main database: the bytes match those read before the
    // start.
    EXPECT_EQ(t.folder.read(TournamentFiles::MainDatabase), before);
}

TEST(StartUpDeathTest, AKilledTransactionLeavesNothingBehind) {
    // "fast": the child is a fork of this process, so it works on this same folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    Tournament t;
    // The parent starts once so the files exist before the fork; the result is dropped at once, so
    // the child's start is not refused as a second copy.
    t.Start();
    // Inside the child the tournament name and a player are posted in an open transaction that is
    // never committed, and the process is then killed. Exit code 3 means the player was not yet
    // visible, and fails the expectation of SIGKILL.
    EXPECT_EXIT(
        {
            auto dm = t.Start();
            Transaction transaction(dm->MainDatabase);
            dm->Tournament.SetTName(QStringLiteral("Half written"));
            dm->Tournament.Post(transaction);
            Record player = dm->Player.NewRecord();
            player.Set(TVantrelPlayerTable::Fields().ID, Sparse_Player_ID_Number(9));
            player.Set(TVantrelPlayerTable::Fields().Name, QStringLiteral("Kim, Su"));
            dm->Player.Post(transaction, player);
            if (dm->Player.RecordCount() != 1)  // the write must really be under way
                std::_Exit(3);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // After the killed child, a new start must find neither the half-written name nor the player.
    auto dm = t.Start();
    EXPECT_EQ(dm->Tournament.TName(), QString());
    EXPECT_TRUE(dm->Player.IsEmpty());
}

namespace {

// The schema of a database as the engine reports it: every table with its
// columns (name, type, required, default, key) and its indexes (uniqueness and
// each part with its order and collation), then the stamps. With the stored
// CREATE statements (`withSql`) as well, for the snapshot of a new tournament;
// without them for comparing with an upgraded one, whose statements the engine
// keeps as they were altered.
QString Schema_Of(TBetterDatabase& db, bool withSql) {
    QStringList lines;
    // rows steps the statement through every row, handing each to row, and resets it after the
    // last one so the same SQL can run again on the next call.
    auto rows = [&](const QString& sql, const std::function<void(SqliteStatement&)>& row) {
        SqliteStatement& s = db.Statement(sql);
        while (s.Step())
            row(s);
        s.Reset();
    };
    QStringList tables;
    // Tables are sorted by name so the text does not depend on storage order; only the name column
    // is used here.
    rows(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"),
         [&](SqliteStatement& s) { tables.append(s.ColumnText(0)); });
    for (const QString& table : tables) {
        lines.append(QStringLiteral("table ") + table);
        const QString quoted = Quote_Name(table);
        // table_xinfo includes hidden columns. Its result columns 1 to 5 are name, type, not-null
        // flag, default and primary-key position, and any nonzero key position prints as key.
        rows(QStringLiteral("PRAGMA table_xinfo(%1)").arg(quoted), [&](SqliteStatement& s) {
            lines.append(QStringLiteral("  column %1 %2%3 default %4%5")
                             .arg(s.ColumnText(1), s.ColumnText(2),
                                  s.ColumnInt(3) ? QStringLiteral(" not null") : QString(), s.ColumnText(4),
                                  s.ColumnInt(5) ? QStringLiteral(" key") : QString()));
        });
        QStringList indexes;
        // index_list gives the name in column 1 and the unique flag in column 2. They are packed
        // as name|flag, for example an index idx that is unique becomes idx|1, and sorted so the
        // output order is fixed.
        rows(QStringLiteral("PRAGMA index_list(%1)").arg(quoted), [&](SqliteStatement& s) {
            indexes.append(QStringLiteral("%1|%2").arg(s.ColumnText(1)).arg(s.ColumnInt(2)));
        });
        indexes.sort();
        for (const QString& index : indexes) {
            const QString name = index.section(u'|', 0, 0);
            QStringList parts;
            rows(QStringLiteral("PRAGMA index_xinfo(%1)").arg(Quote_Name(name)), [&](SqliteStatement& s) {
                // Column 5 of index_xinfo is nonzero only for the index's own key columns, so the
                // extra row reference it also lists is left out; a null column name means an
                // expression part.
                if (s.ColumnInt(5))
                    parts.append(QStringLiteral("%1%2 %3")
                                     .arg(s.ColumnIsNull(2) ? QStringLiteral("(expression)") : s.ColumnText(2),
                                          s.ColumnInt(3) ? QStringLiteral(" desc") : QString(), s.ColumnText(4)));
            });
            lines.append(QStringLiteral("  index %1%2: %3")
                             .arg(name, index.endsWith(QStringLiteral("|1")) ? QStringLiteral(" unique") : QString(),
                                  parts.join(QStringLiteral(", "))));
        }
    }
    // Stamps are sorted by table and stamp name so two databases compare line by line.
    rows(QStringLiteral("SELECT \"Table\", Stamp, Value FROM \"$Stamps\" ORDER BY 1, 2"), [&](SqliteStatement& s) {
        lines.append(QStringLiteral("stamp %1 %2 = %3").arg(s.ColumnText(0), s.ColumnText(1)).arg(s.ColumnInt(2)));
    });
    if (withSql)
        rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY name"),
             [&](SqliteStatement& s) { lines.append(s.ColumnText(0)); });
    // The trailing newline lets the main and list sections be joined under their headings.
    return lines.join(u'\n') + u'\n';
}

QString Stored_Schema_File() {
    // The source-folder macro is pasted to the relative path at compile time, so the snapshot is
    // read from and written to the source tree, not the build folder.
    return QStringLiteral(VANTREL_SOURCE_DIR "/tournament/data/tests/schema.txt");
}

} // namespace

// The tables a new tournament and its lists are made with are fixed: a change
// to a dictionary that alters them needs an upgrade step and a new snapshot
// (VANTREL_WRITE_SCHEMA=1 writes it anew from the running code).
TEST(Schema, ANewTournamentHasTheStoredSchema) {
    Tournament t;
    auto dm = t.Start();
    // Both databases go into one text, each under its heading, so one snapshot file covers both.
    const QString schema = QStringLiteral("# main database\n") + Schema_Of(dm->MainDatabase, true) +
                           QStringLiteral("# list database\n") + Schema_Of(dm->ListDatabase, true);
    QFile file(Stored_Schema_File());
    // With the variable set, the test writes the snapshot and passes without comparing; otherwise
    // the snapshot must already exist.
    if (qEnvironmentVariableIsSet("VANTREL_WRITE_SCHEMA")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(schema.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << Stored_Schema_File().toStdString();
    // Compared as standard strings so a failure prints both texts in full.
    EXPECT_EQ(schema.toStdString(), QString::fromUtf8(file.readAll()).toStdString());
}

TEST(Schema, AnUpgradedTournamentHasTheSchemaOfANewOne) {
    Tournament fresh;
    // The statements are left out on both sides because the upgraded tables keep the altered text
    // of their statements.
    const QString expected = Schema_Of(fresh.Start()->MainDatabase, false);
    Tournament old;
    Make_Version_35(old, false);
    EXPECT_EQ(Schema_Of(old.Start()->MainDatabase, false).toStdString(), expected.toStdString());
}
