/*
 * Runs Download_Lists end to end against a FakeRatingService started in SetUp. Each test points
 * the settings' address at one of the service's paths and calls Download through the fixture. It
 * then checks the returned message, the paths left in DownloadedLists and the exact contents of
 * the list folder. SetUp gives the tournament the service's login and password and writes the
 * service's certificate authorities into the settings. It also seeds the folder with an older
 * RatingList.csv, so every failing case can assert that the folder is left as it was. The last
 * test checks ZipReader's name filter on single names, without any download.
 */
#include "Common/Core/Tables/BetterDatabase.h"
#include "testing/TempFolder.h"
#include "Common/Core/SettingsStore.h"
#include "tournament/net/RatingService.h"
#include "tournament/data/TournamentTable.h"
#include "tournament/exchange/ListDownload.h"
#include "tournament/exchange/ZipReader.h"
#include "testing/FakeRatingService.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <ostream>

// Shows texts readably in failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Served as the archive's RatingList.csv and compared byte for byte with the extracted file, so
// non-ASCII letters in a name must pass through the download and unzip unchanged.
const QByteArray Rating_List = "\xEF\xBB\xBF\"Name\",\"ID\",\"Rating\"\r\n\"Zoë Müller\",5001,1850\r\n";
const QByteArray Club_List = "\xEF\xBB\xBF\"Name\",\"ID\"\r\n\"Club, The\",12\r\n";
// Finding this text still in RatingList.csv after a failure shows the folder was untouched;
// finding Rating_List instead shows a successful download replaced it.
const QByteArray Old_List = "an older list\r\n";

// A tournament whose director may download, a settings store that points at the stand-in service and
// trusts its authority, and a list folder that already holds an older rating list.
class ListDownloadTest : public ::testing::Test {
protected:
    FakeRatingService service;
    TempFolder folder;
    // Depends on folder being constructed first, which the member order guarantees, because its
    // file path comes from folder.
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TBetterDatabase database{QStringLiteral("Tournament.db")};
    TTournamentTable tournament{QStringLiteral("test key")};
    QString listFolder;

    void SetUp() override {
        // The archive holds three CSV lists and one text file; the first test expects only the CSV
        // lists to be extracted.
        service.Add_List_File(QStringLiteral("RatingList.csv"), Rating_List);
        service.Add_List_File(QStringLiteral("ClubList.csv"), Club_List);
        service.Add_List_File(QStringLiteral("HardbatRatingList.csv"),
                              Rating_List + "\"Hardbat\",5002,1700\r\n");
        service.Add_List_File(QStringLiteral("ReadMe.txt"), "Lists of the rating service\r\n");
        // An empty string means the service started; any other text is its error, shown in the
        // failure.
        const QString error = service.Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();

        QString openError;
        database.Open(folder.path(), openError);
        // openError is shared by Open and this call and checked once after both, so a failure in
        // either stops the test.
        database.Maybe_Open_Or_Create_Tables(36, 0, MismatchHandling::Mismatch_Is_Error, {&tournament}, openError);
        ASSERT_TRUE(openError.isEmpty()) << openError.toStdString();
        tournament.Refresh();
        // Must match the login the service accepts; the failure test swaps in a wrong password to
        // get the bad-password message.
        tournament.SetDirectorID(Ext_Director_ID_Number(FakeRatingService::Login_ID));
        tournament.SetDirectorPassword(FakeRatingService::Password);

        // Download_Lists reads the authorities from these settings; the untrusted-address test
        // uses a server outside them.
        settings.Write(RatingService::Certificate_Authorities_Setting, service.Certificate_Authorities());
        Use_Service(service.Address(QStringLiteral("lists")));
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("lists")));
        listFolder = folder.file(QStringLiteral("lists"));
        folder.write(QStringLiteral("lists/RatingList.csv"), Old_List);
    }

    // Download_Lists reads the address from the settings on each call, so rewriting it here
    // redirects the next download.
    void Use_Service(const QString& address) {
        settings.Write(RatingService::Address_Setting, address);
    }
    // With no progress callback given, an empty std::function is passed through to Download_Lists.
    QString Download(DownloadedLists& files, const std::function<bool(qint64, qint64)>& progress = {}) {
        return Download_Lists(tournament, settings, listFolder, files, progress);
    }
    // Includes hidden and system entries and sorts by name, so any stray extracted file shows up
    // in the comparison.
    QStringList Files_In(const QString& path) const {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Name);
    }
    // True when any logged request line starts with the given server name followed by a space.
    bool Received_By(const QString& server) const {
        for (const QString& line : service.Requests())
            if (line.startsWith(server + QLatin1Char(' ')))
                return true;
        return false;
    }
};

TEST_F(ListDownloadTest, DownloadsAndExtractsTheListsOfTheTournamentsSport) {
    DownloadedLists files;
    qint64 calls = 0;
    // The callback counts its calls and always returns true, so the download runs to the end.
    ASSERT_EQ(Download(files, [&calls](qint64, qint64) { return ++calls > 0; }), QString());
    EXPECT_GT(calls, 0);
    EXPECT_EQ(files.ratingFile, QDir(listFolder).filePath(QStringLiteral("RatingList.csv")));
    EXPECT_EQ(files.clubFile, QDir(listFolder).filePath(QStringLiteral("ClubList.csv")));
    EXPECT_EQ(folder.read(QStringLiteral("lists/RatingList.csv")), Rating_List); // the older list is replaced
    EXPECT_EQ(folder.read(QStringLiteral("lists/ClubList.csv")), Club_List);
    // Every list file of the archive is extracted, but nothing else.
    EXPECT_EQ(Files_In(listFolder),
              QStringList({QStringLiteral("ClubList.csv"), QStringLiteral("HardbatRatingList.csv"),
                           QStringLiteral("RatingList.csv")}));

    // A sport whose club list the archive lacks gets its rating list only.
    tournament.SetSport(SportNumber(3));
    // Reusing the same files object shows both paths are reassigned: clubFile comes back empty
    // instead of keeping the earlier path.
    ASSERT_EQ(Download(files), QString());
    EXPECT_EQ(files.ratingFile, QDir(listFolder).filePath(QStringLiteral("HardbatRatingList.csv")));
    EXPECT_EQ(files.clubFile, QString());
}

TEST_F(ListDownloadTest, FailuresLeaveTheListFolderAsItWas) {
    struct Case {
        const char* what;
        QString address;
        QString message;
    };
    // An http address for the lists path; the expected message embeds it ahead of the request's
    // script name.
    const QString unsafe = service.Plain_Address(QStringLiteral("lists"));
    const Case cases[] = {
        {"wrong password", service.Address(QStringLiteral("lists")),
         QStringLiteral("Bad director ID or password")},
        {"not an archive", service.Address(QStringLiteral("not-zip")),
         QStringLiteral("Failed to unzip lists: Not a zip archive")},
        {"an archive bomb", service.Address(QStringLiteral("bomb")),
         QStringLiteral("Failed to unzip lists: RatingList.csv is compressed more than 1000 to 1")},
        {"a plain HTTP address", unsafe,
         QStringLiteral(
             "Failed to download lists: the address %1ZippedListDownload.php?Version=6 does not use "
             "HTTPS, and the password is sent only over HTTPS")
             .arg(unsafe)},
        {"a redirect to plain HTTP", service.Address(QStringLiteral("redirect-to-http/lists")),
         QStringLiteral(
             "Failed to download lists: The server redirected the request to an address that is not "
             "HTTPS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Use_Service(c.address);
        // Only the case whose message starts with "Bad" sends a wrong password; the others use the
        // right one so they fail for their own reason.
        tournament.SetDirectorPassword(c.message.startsWith(QStringLiteral("Bad"))
                                           ? QStringLiteral("wrong")
                                           : FakeRatingService::Password);
        // Both paths start as "stale", so the checks below show that a failure clears them.
        DownloadedLists files{QStringLiteral("stale"), QStringLiteral("stale")};
        EXPECT_EQ(Download(files), c.message);
        EXPECT_EQ(files.ratingFile, QString());
        EXPECT_EQ(files.clubFile, QString());
        // Only the seeded list remains, with its old contents, whichever step failed.
        EXPECT_EQ(Files_In(listFolder), QStringList{QStringLiteral("RatingList.csv")});
        EXPECT_EQ(folder.read(QStringLiteral("lists/RatingList.csv")), Old_List);
    }
    // The password never went out in the clear.
    EXPECT_FALSE(Received_By(QStringLiteral("http")))
        << service.Requests().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ListDownloadTest, RefusesAServerWhoseCertificateIsNotTrusted) {
    // This address's certificate is not among the authorities written to the settings; the
    // download must fail with no request logged by that server.
    Use_Service(service.Untrusted_Address(QStringLiteral("lists")));
    DownloadedLists files;
    const QString message = Download(files);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Failed to download lists: "))) << message.toStdString();
    EXPECT_FALSE(Received_By(QStringLiteral("untrusted")));
    EXPECT_EQ(folder.read(QStringLiteral("lists/RatingList.csv")), Old_List);
}

TEST_F(ListDownloadTest, AConnectionClosedPartWayGivesTheSecondsAndTheManualWay) {
    Use_Service(service.Address(QStringLiteral("closed")));
    DownloadedLists files;
    const QString message = Download(files);
    // Captures the whole number of seconds, which the expected message below then reuses.
    static const QRegularExpression after(QStringLiteral("closed after (\\d+) seconds\\."));
    const QRegularExpressionMatch match = after.match(message);
    ASSERT_TRUE(match.hasMatch()) << message.toStdString();
    EXPECT_GE(match.captured(1).toInt(), 1); // the service waits more than a second before closing
    // The full message also gives the service's address for downloading the lists by hand.
    EXPECT_EQ(message,
              QStringLiteral(
                  "Failed to download lists. The connection was closed after %1 seconds. Possible causes "
                  "of this include interference by antivirus or Web security apps (try disabling them), "
                  "firewalls, and proxy servers. Try downloading the lists manually by logging into the "
                  "Korvalis website (%2) and clicking the \"Version 6\" link where it says \"Download "
                  "zipped ... rating and club lists\".")
                  .arg(match.captured(1), service.Address(QStringLiteral("closed"))));
    EXPECT_EQ(folder.read(QStringLiteral("lists/RatingList.csv")), Old_List);
}

// A non-list file already in the folder keeps its content, and archive entries whose names leave
// the folder or are not plain CSV names are skipped while the real lists are still extracted.
TEST_F(ListDownloadTest, HostileEntryNamesWriteNothingButListFilesInTheFolder) {
    folder.write(QStringLiteral("lists/Vantrel.db"), "the list database");
    Use_Service(service.Address(QStringLiteral("hostile")));
    DownloadedLists files;
    ASSERT_EQ(Download(files), QString());
    EXPECT_EQ(Files_In(listFolder),
              QStringList({QStringLiteral("ClubList.csv"), QStringLiteral("HardbatRatingList.csv"),
                           QStringLiteral("RatingList.csv"), QStringLiteral("Vantrel.db")}));
    EXPECT_EQ(folder.read(QStringLiteral("lists/Vantrel.db")), QByteArray("the list database"));
    EXPECT_EQ(folder.read(QStringLiteral("lists/RatingList.csv")), Rating_List);
    // Nothing is written beside the list folder, nor in the folder the service reports as outside.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("evil.csv"))));
    EXPECT_EQ(Files_In(service.Outside_Folder()), QStringList());
}

TEST_F(ListDownloadTest, AbortingLeavesTheOldListsInPlace) {
    struct Case {
        const char* what;
        std::function<bool(qint64, qint64)> progress;
    };
    // The largest done value seen before aborting; it must end above 0.
    qint64 received = 0;
    const Case cases[] = {
        {"while downloading", [](qint64, qint64) { return false; }},
        // Unzipping starts again from 0 once something was received.
        {"while unzipping",
         [&received](qint64 done, qint64) {
             // Refusing at this first unzip call lets the download finish and aborts at the later
             // point.
             if (done == 0 && received > 0)
                 return false;
             received = qMax(received, done);
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadedLists files;
        // An abort at either point gives List_Download_Aborted and leaves only the old list.
        EXPECT_EQ(Download(files, c.progress), List_Download_Aborted);
        EXPECT_EQ(Files_In(listFolder), QStringList{QStringLiteral("RatingList.csv")});
        EXPECT_EQ(folder.read(QStringLiteral("lists/RatingList.csv")), Old_List);
    }
    // Shows the second case really received bytes before it aborted, so it stopped while unzipping
    // and not at the download.
    EXPECT_GT(received, 0);
}

TEST(ZipReader, AcceptsOnlyPlainListFileNames) {
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"RatingList.csv", true},
        {"SandpaperClubList.CSV", true},
        {"Lists 2025.csv", true},
        {"../evil.csv", false},
        {"/tmp/abs.csv", false},
        {"sub/dir.csv", false},
        {"..\\back.csv", false},
        {"C:list.csv", false},
        {"a..csv", false},
        {".csv", false},
        {".hidden.csv", false},
        {"Vantrel.db", false},
        {"list.csv.exe", false},
        {"tab\t.csv", false},
        {"", false},
    };
    // In this table, bare names ending in .csv in any case pass; path separators of either kind, a
    // drive prefix, a leading dot, "..", a tab, another extension or an empty name are refused.
    for (const Case& c : cases)
        EXPECT_EQ(ZipReader::Is_Plain_Csv_Name(QString::fromUtf8(c.name)), c.accepted) << c.name;
}

} // namespace
