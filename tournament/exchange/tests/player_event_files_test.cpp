/*
 * Tests the import and export of player and event CSV files, each against a fresh tournament
 * opened in its own temporary folder. The Tournament fixture opens the database under United
 * States formats and wraps the import calls. It keeps the last FileImportOutcome so a test can
 * read its count, refusal, message and log lines. Input is either text written to in.csv or a file
 * made by export. Results are checked through the table accessors or by comparing the per-column
 * strings from Player_File_Fields and Event_File_Fields. A refused file is expected to report zero
 * imported and to leave the record counts as they were.
 */
#include "Common/Core/DateTimeWords.h"
#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/data/Eligibility.h"
#include "tournament/data/EventSheets.h"
#include "tournament/exchange/EventExport.h"
#include "tournament/exchange/EventFileColumns.h"
#include "tournament/exchange/EventImport.h"
#include "tournament/exchange/PlayerExport.h"
#include "tournament/exchange/PlayerFileColumns.h"
#include "tournament/exchange/PlayerImport.h"

#include <QDir>

#include <gtest/gtest.h>
#include <memory>

// Lets gtest print QString values in failure messages as quoted UTF-8 text instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// One open tournament in a fresh folder, with the user's formats those of the
// United States.
struct Tournament {
    // Members are initialised in declaration order: settings needs the folder's path and dm needs
    // settings, so reordering these three fields breaks construction.
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    TDM dm{settings};

    // The locale is set before the folder is opened, so dates such as 3/4/1980 and times such as
    // 9:30 am in the test files are read and written in US form.
    Tournament() {
        Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
        // Open_Folder reports failure as a non-empty message, so an empty QString means the
        // tournament opened.
        const QString error = dm.Open_Folder(folder.path(), {});
        EXPECT_EQ(error, QString());
    }

    // Writes UTF-8 bytes and returns the full path, ready to pass to an import; writing the same
    // name again replaces the earlier file.
    QString Write(const QString& name, const QString& text) const {
        folder.write(name, text.toUtf8());
        return folder.file(name);
    }
    // How the last import went; each gives the number imported.
    FileImportOutcome last;
    // Each import overwrites last, so refusal, message and logLines always describe the most
    // recent call only.
    int Import_Players_File(const QString& file) {
        last = ImportPlayers(file, dm);
        return last.count;
    }
    int Import_Events_File(const QString& file) {
        last = ImportEvents(file, dm);
        return last.count;
    }
    // Every text import goes through the same in.csv, which is why tests can build the expected
    // file path once and reuse it in error messages.
    int Import_Players(const QString& text) {
        return Import_Players_File(Write(QStringLiteral("in.csv"), text));
    }
    int Import_Events(const QString& text) {
        return Import_Events_File(Write(QStringLiteral("in.csv"), text));
    }
    // The last import's refusal as the message display shows it.
    QString Shown() const { return WithPeriod(last.refusal); }

    // Runs the caller's edits on the tournament settings inside one MainDatabase transaction,
    // posting before the commit so the change is written as a unit.
    void Change_Settings(const std::function<void(TTournamentTable&)>& change) {
        Transaction transaction(dm.MainDatabase);
        change(dm.Tournament);
        dm.Tournament.Post(transaction);
        transaction.Commit();
    }
    // Clubs go through ListDatabase rather than MainDatabase, so a second tournament that needs
    // the same club must add it again.
    void Add_Club(int id, const QString& name, const QString& nickname) {
        Transaction transaction(dm.ListDatabase);
        Record club = dm.Club.NewRecord();
        club.Set(TClubTable::Fields().ID, Club_ID_Number(id));
        club.Set(TClubTable::Fields().Name, name);
        club.Set(TClubTable::Fields().Nickname, nickname);
        dm.Club.Post(transaction, club);
        transaction.Commit();
    }
    // Enters two players as a pair in a doubles event.
    void Enter_Pair(int first, int second, int event) {
        // The squad is looked up or created from the sorted team, then entered in the event and
        // inserted into the event's squad list, all in one transaction.
        TournamentTables tables = dm.Tables();
        Transaction transaction(dm.MainDatabase);
        Team_Member_List team;
        team[MemberNumber(1)] = Ext_Player_Tournament_ID_Number(first);
        team[MemberNumber(2)] = Ext_Player_Tournament_ID_Number(second);
        const SquadNumber squad = Make_Sure_Squad_Exists_For_Team(transaction, SortTeam(team), tables);
        dm.Entry.Add(transaction, squad, Event_ID_Number(event));
        Record record = dm.Event.Find(Event_ID_Number(event));
        dm.Event.InsertSquad(transaction, record, squad);
        transaction.Commit();
    }
    // A linear search by exact name; on a miss it records a non-fatal failure and returns a blank
    // new record so the rest of the test can still run.
    Record Player_Named(const QString& name) const {
        for (const Record& player : dm.Player.Records())
            if (TVantrelPlayerTable::PName(player) == name)
                return player;
        ADD_FAILURE() << "no player " << name.toStdString();
        return dm.Player.NewRecord();
    }
    QStringList Player_Names() const {
        QStringList names;
        // Listed in ID order as "ID Name" strings, which lets a test check both numbering and
        // names with one comparison.
        for (const Record& player : dm.Player.Records(TVantrelPlayerTable::Fields().By_ID))
            names << QStringLiteral("%1 %2")
                         .arg(int(TVantrelPlayerTable::ID(player)))
                         .arg(TVantrelPlayerTable::PName(player));
        return names;
    }
};

// Four events spread over singles and doubles, several formats, fees and search stages, so the
// round trip covers many event columns; event 3 is the doubles event with a fee of 40.
const QString Events_For_Round_Trip = QStringLiteral(
    "Event ID,Name,Autoname,Format,Doubles,Start Time,Rating Cutoff,Fee,Unrated Fee,Junior Fee,"
    "Age Cutoff,Search Stages,Match Format,Desired Group Size,Maximum Underflow\r\n"
    "1,,Y,SE,N,9:30 am,,30,20,,,All,3 of 5,4,1\r\n"
    "2,Seniors,N,RR to SE,N,1:00 pm,2000,25,,15,,First,2/3 then 3/5,5,2\r\n"
    "3,Open Doubles,N,SE,Y,6:00 pm,,40,,,,None,3 of 5,4,1\r\n"
    "4,U12,N,RR,N,8:00 am,,12,,8,12,All,2 of 3,4,1\r\n");

} // namespace

TEST(PlayerEventFiles, ExportThenImportReproducesPlayersAndEventsButNotDoublesPartners) {
    Tournament a;
    // A player without a location of his own gets the tournament's, which
    // the file then names.
    a.Change_Settings([](TTournamentTable& t) {
        // The registration fee is part of each player's fees, so tournament b below must set the
        // same amount for the recomputed totals to match.
        t.Set(TTournamentTable::Fields().Registration_Fee, Money::Whole(10));
        t.SetLocation(QStringLiteral("NH"), QString(), QStringLiteral("USA"));
    });
    // Club 77 is named in Lee's Club column; importing a club ID missing from the list is refused.
    a.Add_Club(77, QStringLiteral("Pong Club of Springfield"), QStringLiteral("PCS"));
    // Events are imported before players so the players' Events column can refer to IDs 1, 2 and
    // 4.
    ASSERT_EQ(a.Import_Events(Events_For_Round_Trip), 4) << a.last.refusal.toStdString();
    const QString players = QStringLiteral(
        "Name,Address 1,City,State,Postal Code,Country,Sex,Birth,Email,Rating,Standard Deviation,USATT ID,"
        "Club,Use Club for Draw Club,Phone,Mobile,Paid,Adjustment,Owes,Autocalc,Membership Expiration,"
        "Membership Bought,Check In,Events,Notes,Unrated Mean,Unrated Standard Deviation,Korvalis ID,"
        "New Personal Info,Deceased,TT Australia ID,ITTF ID,Province,Draw Club\r\n"
        "\"Lee, Ann\",1 Main St,Springfield,ma,02134,usa,F,3/4/1980,ann@example.com,1800,50,12345,77,Y,"
        "+1 617 555 0100,Y,1300,0,0,Y,,Lifetime,Here Now,1 2,,,,,N,N,,,,\r\n"
        "\"Smith, Bob\",,,,,,M,,,,,222,,N,,N,12,-15,40,N,Never,None,Never Here,1,"
        "\"Needs a \"\"quiet\"\" table, near exit\",1200,300,,N,N,,,,Table 9 Gang\r\n"
        "\"Müller, Jörg\",,Berlin,,10115,GER,M,12/31/1950,,2100,80,,,N,,N,0,0,0,Y,,None,Never Here,,,"
        ",,5123,Y,N,7654321,123456,Brandenburg,\r\n");
    // Import order numbers the players Lee 1, Smith 2, Müller 3, so the pairing below puts Lee and
    // Smith together in doubles event 3.
    ASSERT_EQ(a.Import_Players(players), 3) << a.last.refusal.toStdString();
    // The success message counts the players imported by this file only.
    EXPECT_EQ(a.last.message, QStringLiteral("Imported 3 players"));
    a.Enter_Pair(1, 2, 3);

    MemoryLogView view;
    LogInfo log(view);
    bool logOK = true;
    log.SetUp(a.folder.path(), logOK);
    // Both exports write into the tournament folder under their fixed file names and return an
    // empty string on success.
    ASSERT_EQ(ExportPlayers(a.folder.path(), a.dm.Tables(), log), QString());
    ASSERT_EQ(ExportEvents(a.folder.path(), a.dm.Tournament, a.dm.Event, log), QString());
    // The last two log lines follow the call order above: players first, then events.
    EXPECT_TRUE(
        view.Line(view.Line_Count() - 2).endsWith(QStringLiteral(" Exported players to Player.csv file.")));
    EXPECT_TRUE(view.Line(view.Line_Count() - 1).endsWith(QStringLiteral(" Exported events to Event.csv.")));

    // The file as other programs see it: UTF-8 with a byte-order mark, CR LF,
    // the header by the CSV rule, whole amounts without decimals.
    const QByteArray written = a.folder.read(Player_File_Name);
    // The header quotes "Address 1" and "Address 2" because they contain spaces, while single-word
    // names stay bare.
    ASSERT_TRUE(written.startsWith("\xEF\xBB\xBFName,\"Address 1\",\"Address 2\",City,"));
    // mid(3) skips the three-byte prefix checked above before splitting on CR LF.
    const QStringList lines = QString::fromUtf8(written.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5); // header, three players, the empty text after the last line end
    // Lower-case "ma" and "usa" come back upper-case, the events list gains 3 from the pairing,
    // and the club name is written beside its ID.
    EXPECT_EQ(
        lines[1],
        QStringLiteral(
            "\"Lee, Ann\",\"1 Main St\",,Springfield,MA,,02134,USA,F,3/4/1980,ann@example.com,N,1800,50,"
            ",,,12345,,,77,N,\"+1 617 555 0100\",Y,1,\"Pong Club of Springfield\",Y,1405,1300,0,105,"
            "Y,,Lifetime,\"Here Now\",\"1 2 3\",3;2,,,"));

    // Tournament b gets no location of its own: Bob's borrowed location was written into the file,
    // so it returns with him.
    Tournament b;
    b.Add_Club(77, QStringLiteral("Pong Club of Springfield"), QStringLiteral("PCS"));
    b.Change_Settings(
        [](TTournamentTable& t) { t.Set(TTournamentTable::Fields().Registration_Fee, Money::Whole(10)); });
    // The same order is needed in b: events first, so the players' event IDs exist when the player
    // file is read.
    ASSERT_EQ(b.Import_Events_File(a.folder.file(Event_File_Name)), 4) << b.last.refusal.toStdString();
    ASSERT_EQ(b.Import_Players_File(a.folder.file(Player_File_Name)), 3)
        << b.last.refusal.toStdString();

    for (const Record& event : a.dm.Event.Records(TVantrelEventTable::Fields().By_ID)) {
        const Record copy = b.dm.Event.Find(TVantrelEventTable::ID(event));
        // The search order is compared on its own as well as through the file strings.
        EXPECT_EQ(Event_File_Fields(copy).Strings(), Event_File_Fields(event).Strings());
        EXPECT_EQ(TVantrelEventTable::RealSearchOrder(copy), TVantrelEventTable::RealSearchOrder(event));
    }
    for (const Record& player : a.dm.Player.Records()) {
        SCOPED_TRACE(TVantrelPlayerTable::PName(player).toStdString());
        // Both sides are rendered through the same field function, so any column that differs
        // points to data lost or changed on the way.
        QStringList expected = Player_File_Fields(player, a.dm.Tables()).Strings();
        QStringList actual =
            Player_File_Fields(b.Player_Named(TVantrelPlayerTable::PName(player)), b.dm.Tables()).Strings();
        // Doubles events and partners stay behind, and the fees of the doubles event with them.
        const double doubles = TVantrelPlayerTable::PName(player) == QStringLiteral("Lee, Ann") ||
                                       TVantrelPlayerTable::PName(player) == QStringLiteral("Smith, Bob")
                                   ? 40
                                   : 0;
        const FeeTotals fees = CalculateFees(player, a.dm.Tables());
        // The new tournament numbers the players in the file's order.
        actual[PlayerColumn::TournamentID - 1].clear();
        expected[PlayerColumn::TournamentID - 1].clear();
        // Removing " 3" turns Lee's "1 2 3" into "1 2" and Smith's "1 3" into "1", the events b
        // actually holds.
        expected[PlayerColumn::Events - 1].remove(QStringLiteral(" 3"));
        expected[PlayerColumn::DoublesPartners - 1].clear();
        expected[PlayerColumn::TotalFees - 1] = QString::number(fees.totalFees.Units() - doubles);
        if (TVantrelPlayerTable::Autocalc(player))
            expected[PlayerColumn::Owes - 1] = QString::number(fees.amountOwes.Units() - doubles);
        EXPECT_EQ(actual, expected);
    }
    // Tournament a numbered Smith 2 and Müller 3, but b numbers Müller 2 and Smith 3, which shows
    // the exported file lists players by name.
    EXPECT_EQ(b.Player_Names(), QStringList({QStringLiteral("1 Lee, Ann"), QStringLiteral("2 Müller, Jörg"),
                                             QStringLiteral("3 Smith, Bob")}));
}

TEST(PlayerEventFiles, DrawnEventsComeBackToBeDrawn) {
    Tournament a;
    ASSERT_EQ(a.Import_Events(QStringLiteral("Name\r\nFriday Open\r\n")), 1);
    {
        Transaction transaction(a.dm.MainDatabase);
        Record event = a.dm.Event.Find(Event_ID_Number(1));
        // The event is marked drawn, with a sheet and a publication time, so the test can show
        // that all three are reset on import.
        event.Set(TVantrelEventTable::Fields().Sheet, QByteArrayLiteral("a drawn sheet"));
        TVantrelEventTable::SetDraw(event, DrawStatus::Drawn);
        TVantrelEventTable::SetPublicationTime(event, QDateTime::currentDateTime());
        a.dm.Event.Post(transaction, event);
        transaction.Commit();
    }
    // Without a log the export still writes the file and returns an empty string.
    ASSERT_EQ(Export_Events_To_File(a.folder.file(Event_File_Name), a.dm.Event, a.dm.Tournament, nullptr),
              QString());
    // A file that cannot be created gives the error for the front end to show.
    const QString nowhere = a.folder.file(QStringLiteral("no such folder/Event.csv"));
    // The refusal names the path and the operating system's reason, so the front end can show it
    // as it stands.
    EXPECT_EQ(Export_Events_To_File(nowhere, a.dm.Event, a.dm.Tournament, nullptr),
              QStringLiteral("Cannot open file ") + nowhere + QStringLiteral(": No such file or directory"));
    Tournament b;
    ASSERT_EQ(b.Import_Events_File(a.folder.file(Event_File_Name)), 1);
    const Record event = b.dm.Event.Find(Event_ID_Number(1));
    // An event read from a file always comes back waiting to be drawn, with the undrawn sheet and
    // no publication time, whatever state it was exported in.
    EXPECT_EQ(TVantrelEventTable::Draw(event), DrawStatus::DoDraw);
    EXPECT_EQ(TVantrelEventTable::SheetData(event), TVantrelEventTable::UndrawnSheet);
    EXPECT_FALSE(TVantrelEventTable::PublicationTime(event).isValid());
    EXPECT_EQ(TVantrelEventTable::EName(event), QStringLiteral("Friday Open"));
}

TEST(PlayerEventFiles, NamesAloneGiveDefaultsAndIDsAboveTheLargest) {
    Tournament t;
    // Event 7 is the largest ID in use, so events imported later without an ID are numbered from
    // 8.
    ASSERT_EQ(t.Import_Events(QStringLiteral("Event ID,Name\r\n7,Seven\r\n")), 1);
    // The lower-case header is accepted, and the blank line between the two names is skipped
    // rather than counted; the quoted name keeps its comma.
    ASSERT_EQ(t.Import_Events(QStringLiteral("name\r\nFriday Open\r\n\r\n\"Saturday, Doubles\"\r\n")), 2);
    EXPECT_EQ(t.last.message, QStringLiteral("Imported 2 events"));
    const Record friday = t.dm.Event.Find(Event_ID_Number(8));
    EXPECT_EQ(TVantrelEventTable::EName(friday), QStringLiteral("Friday Open"));
    EXPECT_FALSE(TVantrelEventTable::Autoname(friday)); // the file's name stays
    EXPECT_EQ(TVantrelEventTable::EName(t.dm.Event.Find(Event_ID_Number(9))),
              QStringLiteral("Saturday, Doubles"));
    // mid(2) skips the first two columns and checks that every other column of a name-only event
    // gets its default.
    EXPECT_EQ(Event_File_Fields(friday).Strings().mid(2),
              QStringList({"N", "SE",  "N",      "1", "12:00 am", "All", "50", "",   "Y", "",
                           "",  "Any", "Y",      "Y", "Yes",      "Y",   "Y",  "4",  "1", "0",
                           "1", "1",   "3 of 5", "9", "0",        "",    "",   "18", "",  "2000"}));

    // With "Autoname" the name is made from the event's settings.
    ASSERT_EQ(t.Import_Events(QStringLiteral("Name,Autoname,Rating Cutoff,Sex\r\nignored,Y,1800,Women\r\n")),
              1);
    // Event 10 follows 9; the Name column was given but is replaced by the name built from the
    // cutoff and sex.
    EXPECT_EQ(TVantrelEventTable::EName(t.dm.Event.Find(Event_ID_Number(10))),
              QStringLiteral("Under 1800 Women's Singles"));

    // Player IDs also continue above the largest in use, gaps and all.
    ASSERT_EQ(t.Import_Players(QStringLiteral("Name\r\n\"Able, Al\"\r\n\"Baker, Bea\"\r\n\"Cole, Cy\"\r\n")),
              3);
    {
        Transaction transaction(t.dm.MainDatabase);
        // Deleting player 2 leaves a gap that later imports do not fill.
        t.dm.Player.Delete(transaction, t.dm.Player.Find_By_ID(2));
        transaction.Commit();
    }
    // The doubled space after the comma is collapsed, giving "Dunn, Di" with ID 4 (one above 3),
    // not 2.
    ASSERT_EQ(t.Import_Players(QStringLiteral("Name\r\n\"Dunn,  Di\"\r\n")), 1);
    EXPECT_EQ(t.Player_Names(), QStringList({"1 Able, Al", "3 Cole, Cy", "4 Dunn, Di"}));
    const Record dunn = t.dm.Player.Find_By_ID(4);
    // With the default registration setting a new player starts as never here, with fees computed
    // automatically and a rating of 0.
    EXPECT_EQ(TVantrelPlayerTable::Status(dunn), PlayerStatus::NeverHere);
    EXPECT_TRUE(TVantrelPlayerTable::Autocalc(dunn));
    EXPECT_EQ(TVantrelPlayerTable::Rating(dunn), 0);
    EXPECT_EQ(TVantrelPlayerTable::Country(dunn), t.dm.Tournament.Country()); // the tournament's location

    // Without registration nobody waits to check in.
    t.Change_Settings([](TTournamentTable& settings) {
        // Changing registration to none makes the next imported player HereNow rather than
        // NeverHere.
        settings.Set(TTournamentTable::Fields().Registration, RegistrationFrequency::NoRegistration);
    });
    ASSERT_EQ(t.Import_Players(QStringLiteral("Name\r\n\"Eade, Ed\"\r\n")), 1);
    EXPECT_EQ(TVantrelPlayerTable::Status(t.dm.Player.Find_By_ID(5)), PlayerStatus::HereNow);
    EXPECT_EQ(t.last.refusal, QString());
}

TEST(PlayerEventFiles, MoneyIsWholeAndWithinItsRange) {
    Tournament t;
    // Each case is one data line under the header "Name,Paid,Adjustment,Owes"; paid and adjustment
    // are checked only when error is empty.
    struct Case {
        QString line;
        QString error; // empty: imported
        double paid, adjustment;
    } cases[] = {
        {QStringLiteral("\"A, One\",12,,"), {}, 12, 0},
        {QStringLiteral("\"A, Two\",12.00,-9999,"), {}, 12, -9999},
        {QStringLiteral("\"A, Three\",\"1,300\",,"), {}, 1300, 0},
        {QStringLiteral("\"A, Four\",12.50,,"), QStringLiteral("Bad Paid: 12.50"), 0, 0},
        {QStringLiteral("\"A, Five\",10000,,"), QStringLiteral("Bad Paid: 10000"), 0, 0},
        {QStringLiteral("\"A, Six\",-1,,"), QStringLiteral("Bad Paid: -1"), 0, 0},
        {QStringLiteral("\"A, Seven\",,-10000,"), QStringLiteral("Bad Adjustment: -10000"), 0, 0},
        {QStringLiteral("\"A, Eight\",,,9999.01"), QStringLiteral("Bad Owes: 9999.01"), 0, 0},
    };
    // One tournament serves every case, so IDs carry on across successful imports while refused
    // files add no player.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const int imported =
            t.Import_Players(QStringLiteral("Name,Paid,Adjustment,Owes\r\n") + c.line + "\r\n");
        if (c.error.isEmpty()) {
            ASSERT_EQ(imported, 1) << t.last.refusal.toStdString();
            // LastID gives the player with the highest ID, which is the one this case just
            // imported.
            const Record player = t.dm.Player.LastID().value();
            EXPECT_EQ(TVantrelPlayerTable::AmountPaid(player).Units(), c.paid);
            EXPECT_EQ(TVantrelPlayerTable::FeeAdjustment(player).Units(), c.adjustment);
        } else {
            EXPECT_EQ(imported, 0);
            // A line error reads "<reason> in line <the line's text>", with no closing period in
            // the stored refusal.
            EXPECT_EQ(t.last.refusal, c.error + QStringLiteral(" in line ") + c.line);
        }
    }
    // Whole amounts are written without decimals, others as the currency writes them.
    const Record player = t.dm.Player.Find_By_ID(1);
    EXPECT_EQ(Player_File_Fields(player, t.dm.Tables())[PlayerColumn::Paid], QStringLiteral("12"));
}

TEST(PlayerEventFiles, PlayerDatesAreWrittenWithFourDigitYears) {
    Tournament t;
    // The oldest year two digits can stand for: 99 years ago.
    const int oldest = QDate::currentDate().year() - 99;
    ASSERT_EQ(
        t.Import_Players(QStringLiteral("Name,Birth,USATT ID,Membership Expiration\r\n"
                                        "\"Old, Al\",2/3/%1,5,12/31/2030\r\n\"Life, Long\",,6,never\r\n")
                             .arg(oldest % 100, 2, 10, QLatin1Char('0'))),
        2)
        << t.last.refusal.toStdString();
    const Record old = t.Player_Named(QStringLiteral("Old, Al"));
    // The two-digit year resolves to the full year computed above, not to the century that follows
    // it.
    EXPECT_EQ(TVantrelPlayerTable::Birth(old), QDate(oldest, 2, 3));
    const StringSequence fields = Player_File_Fields(old, t.dm.Tables());
    EXPECT_EQ(fields[PlayerColumn::Birth], QStringLiteral("2/3/%1").arg(oldest));
    EXPECT_EQ(fields[PlayerColumn::MembershipExpiration], QStringLiteral("12/31/2030"));
    const Record life = t.Player_Named(QStringLiteral("Life, Long"));
    // "never" is stored as the lifetime expiration date and written back as "Never".
    EXPECT_EQ(TVantrelPlayerTable::Expiration(life), Life_Expiration_Date());
    EXPECT_EQ(Player_File_Fields(life, t.dm.Tables())[PlayerColumn::MembershipExpiration],
              QStringLiteral("Never"));
}

TEST(PlayerEventFiles, AnErrorInAnyLineStopsWithItsMessageAndStoresNothing) {
    Tournament t;
    t.Change_Settings([](TTournamentTable& settings) {
        // The start date gives the not-born-yet case its reference day, and one-time registration
        // makes "Not Here Today" an invalid status.
        settings.SetStartDate(QDate(2026, 3, 2));
        settings.Set(TTournamentTable::Fields().Registration, RegistrationFrequency::One_Time_Registration);
    });
    // Event 1 admits no unrated players, 5 is an open singles event and 6 is doubles; the cases
    // below use all three.
    ASSERT_EQ(t.Import_Events(QStringLiteral("Event ID,Name,Rating Cutoff,Unrateds Can Enter,Doubles\r\n"
                                             "1,Under 1500,1500,N,N\r\n5,Open,,Y,N\r\n6,Doubles,,Y,Y\r\n")),
              3);
    // This player holds USATT ID 123 and has no events, so the checks below expect exactly one
    // player and no entries to remain.
    ASSERT_EQ(t.Import_Players(QStringLiteral("Name,USATT ID\r\n\"Here, Already\",123\r\n")), 1);
    const QString file = t.folder.file(QStringLiteral("in.csv"));
    struct Case {
        QString text, error;
    } cases[] = {
        {QStringLiteral("Name\r\n"), QStringLiteral("No players (only a header line) in ") + file + u'.'},
        {QStringLiteral("Name,Colour\r\n\"A, B\",red\r\n"),
         QStringLiteral("Bad header: Colour in line Name,Colour.")},
        {QStringLiteral("Name,USATT ID\r\n\"A, B\",77\r\n\"C, D\",78\r\n\"E, F\",77\r\n"),
         QStringLiteral("Duplicate USATT ID 77.")},
        {QStringLiteral("Name\r\n\"A, B\"\r\n\"C, D\",x\r\n"),
         QStringLiteral("Too many fields in line \"C, D\",x.")},
        {QStringLiteral("Name,Events\r\n\"A, B\",5\r\n\"C, D\",5 1 5\r\n"),
         QStringLiteral("Duplicate event ID 5 in line \"C, D\",5 1 5.")},
        {QStringLiteral("Name,Events\r\n\"A, B\",5 9\r\n"),
         QStringLiteral("Bad event ID 9 in line \"A, B\",5 9.")},
        {QStringLiteral("Name,Events\r\n\"A, B\",5 x\r\n"),
         QStringLiteral("Bad Events: 5 x in line \"A, B\",5 x.")},
        {QStringLiteral("Name,Events\r\n\"A, B\",1\r\n"),
         QStringLiteral("Player is not eligible for event 1 in line \"A, B\",1.")},
        {QStringLiteral("Name\r\nMadonna\r\n"),
         QStringLiteral("Player name \"Madonna\" not in correct format in line Madonna.")},
        {QStringLiteral("USATT ID\r\n5\r\n"),
         QStringLiteral("No player name and no lookup of personal info in line 5.")},
        {QStringLiteral("Name,State\r\n\"A, B\",MA\r\n"),
         QStringLiteral("State, province, or postal code set but country not set in line \"A, B\",MA.")},
        {QStringLiteral("Name,State,Country\r\n\"A, B\",ZZ,USA\r\n"),
         QStringLiteral("State not valid for country in line \"A, B\",ZZ,USA.")},
        {QStringLiteral("Name,Standard Deviation\r\n\"A, B\",50\r\n"),
         QStringLiteral("Standard deviation set but rating not set in line \"A, B\",50.")},
        {QStringLiteral("Name,Look Up Rating\r\n\"A, B\",usatt\r\n"),
         QStringLiteral("Cannot look up using USATT ID because ID not set in line \"A, B\",usatt.")},
        {QStringLiteral("Name,USATT ID,Look Up Rating\r\n\"A, B\",55,USATT\r\n"),
         QStringLiteral("Cannot find record to look up rating using USATT ID 55 in line \"A, B\",55,USATT.")},
        {QStringLiteral("Name,Phone,Mobile\r\n\"A, B\",0123,Y\r\n"),
         QStringLiteral("Phone number is not a valid E.164 mobile number in line \"A, B\",0123,Y.")},
        {QStringLiteral("Name,USATT ID\r\n\"A, B\",123\r\n"),
         QStringLiteral("Player USATT ID 123 is the same as an existing player in the tournament in line "
                        "\"A, B\",123.")},
        {QStringLiteral("Name,Club\r\n\"A, B\",42\r\n"),
         QStringLiteral("Club ID 42 not in club list in line \"A, B\",42.")},
        {QStringLiteral("Name,Birth\r\n\"A, B\",3/3/2026\r\n"),
         QStringLiteral("Player not born yet in line \"A, B\",3/3/2026.")},
        {QStringLiteral("Name,Membership Expiration\r\n\"A, B\",1/1/2030\r\n"),
         QStringLiteral(
             "Player with no USATT ID has USATT membership expiration set in line \"A, B\",1/1/2030.")},
        {QStringLiteral("Name,Membership Bought,Birth\r\n\"A, B\",junior pass,1/1/1990\r\n"),
         QStringLiteral("A player must be less than 18 to buy a junior tournament pass in line \"A, "
                        "B\",junior pass,1/1/1990.")},
        {QStringLiteral("Name,Check In\r\n\"A, B\",Not Here Today\r\n"),
         QStringLiteral("Check-In status not valid for tournament registration frequency in line \"A, "
                        "B\",Not Here Today.")},
    };
    // Each case must leave exactly the starting player and no entries, which shows that a refused
    // file stores none of its lines, not even those before the bad one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(t.Import_Players(c.text), 0);
        EXPECT_EQ(t.Shown(), c.error);
        EXPECT_EQ(t.dm.Player.RecordCount(), 1);
        EXPECT_EQ(t.dm.Entry.RecordCount(), 0);
    }
}

// A drawn event takes an imported entry as a late entry on its sheet; the
// import's log line says where it went, as the players dialog would.
TEST(PlayerEventFiles, ADrawnEventPlacesImportedEntriesOnItsSheet) {
    Tournament t;
    // The two events are numbered 1 and 2, and "First, One" becomes player 1, entered in event 1
    // only.
    ASSERT_EQ(t.Import_Events(QStringLiteral("Name,Format\r\nGroup,RR\r\nLater,RR\r\n")), 2);
    ASSERT_EQ(t.Import_Players(QStringLiteral("Name,Events\r\n\"First, One\",1\r\n")), 1);
    {
        Transaction transaction(t.dm.MainDatabase);
        const Record event = t.dm.Event.Find(Event_ID_Number(1));
        Sheet_Capacity_Value capacity;
        // The sheet is drawn by hand with player 1's squad at group 1 slot 1, so the next entry
        // has a known place to go.
        std::unique_ptr<SheetInfo> sheet = Make_New_Sheet(event, capacity);
        sheet->SetSquad(SlotCoord(GroupNumber(1), Group_Slot_Number(1)), ExtSquadNumber(1));
        DrawnEvent drawn =
            DrawnEvent::Attach(event, std::move(sheet), Event_Sheet_Context(event, t.dm.Tables()));
        drawn.Post(transaction, t.dm.Event);
        transaction.Commit();
    }
    EXPECT_EQ(t.Import_Players(QStringLiteral("Name,Events\r\n\"Late, One\",1 2\r\n\"Undrawn, Two\",2\r\n")),
              2);
    EXPECT_EQ(t.last.refusal, QString());
    // Only the entry into drawn event 1 is logged; the entry into undrawn event 2 gets no line.
    EXPECT_EQ(t.last.logLines, QStringList(QStringLiteral("Late, One, (2). Add: 1, 2")));
    const Record event = t.dm.Event.Find(Event_ID_Number(1));
    EXPECT_EQ(TVantrelEventTable::Entries(event), 2);
    const std::optional<SquadNumber> squad =
        Determine_If_In_Event(Player_Tournament_ID_Number(2), Event_ID_Number(1), t.dm.Tables());
    ASSERT_TRUE(squad.has_value());
    // The late player, ID 2, takes the slot after the one filled at drawing, group 1 slot 2.
    EXPECT_EQ(Read_Event_Sheet(event)->Coord_Of_Squad(*squad),
              SlotCoord(GroupNumber(1), Group_Slot_Number(2)));
    // Event 2 is undrawn and simply counts its two entries, "Late, One" and "Undrawn, Two".
    EXPECT_EQ(TVantrelEventTable::Entries(t.dm.Event.Find(Event_ID_Number(2))), 2);
}

TEST(PlayerEventFiles, EventsTakeSinglesEntriesUpToTheirCapacity) {
    Tournament t;
    ASSERT_EQ(t.Import_Events(QStringLiteral("Name,Format\r\nGroup,RR\r\n")), 1);
    QString eleven = QStringLiteral("Name,Events\r\n");
    for (int k = 1; k <= 11; ++k)
        eleven += QStringLiteral("\"Player, No%1\",1\r\n").arg(k);
    // Eleven players each enter the round-robin event once, one below the capacity the cases below
    // reach.
    ASSERT_EQ(t.Import_Players(eleven), 11);
    EXPECT_EQ(TVantrelEventTable::Entries(t.dm.Event.Find(Event_ID_Number(1))), 11);
    // Two more would make 13; the whole file is refused with a message naming no line, and neither
    // player is stored.
    EXPECT_EQ(t.Import_Players(QStringLiteral("Name,Events\r\n\"Late, One\",1\r\n\"Late, Two\",1\r\n")), 0);
    EXPECT_EQ(t.Shown(), QStringLiteral("Too many entries for event 1."));
    // A single late player makes 12 entries, which the test expects to fill the event.
    ASSERT_EQ(t.Import_Players(QStringLiteral("Name,Events\r\n\"Late, One\",1\r\n")), 1);
    EXPECT_TRUE(TVantrelEventTable::Full(t.dm.Event.Find(Event_ID_Number(1))));
    EXPECT_EQ(t.Import_Players(QStringLiteral("Name,Events\r\n\"Late, Two\",1\r\n")), 0);
    // Once the event is full, a further entry is refused by line rather than by a count over the
    // file.
    EXPECT_EQ(t.Shown(), QStringLiteral("Event 1 is already full in line \"Late, Two\",1."));
    // Each entered player has a singles squad entered once.
    EXPECT_EQ(t.dm.Member.RecordCount(), 12);
    EXPECT_EQ(t.dm.Squads.RecordCount(), 12);
}

TEST(PlayerEventFiles, LookUpPersonalInfoAndRatingFromTheRatingList) {
    Tournament t;
    {
        Transaction transaction(t.dm.ListDatabase);
        Record listed = t.dm.RatingList.NewRecord();
        // The double space is collapsed on lookup: the imported player is named "Chen, Wei".
        listed.Set(TRatingTable::Fields().Name, QStringLiteral("Chen,  Wei"));
        listed.Set(TRatingTable::Fields().OfficialID, Ext_Official_ID_Number(5012));
        listed.Set(TRatingTable::Fields().Rating, ExtRatingNumber(2210));
        listed.Set(TRatingTable::Fields().StDev, Ext_St_Dev_Number(45));
        listed.Set(TRatingTable::Fields().USATT_ID, Ext_USATT_ID_Number(900));
        listed.Set(TRatingTable::Fields().State, QStringLiteral("ON"));
        listed.Set(TRatingTable::Fields().Country, QStringLiteral("CAN"));
        listed.Set(TRatingTable::Fields().PostalCode, QStringLiteral("K1A 0B1"));
        listed.Set(TRatingTable::Fields().City, QStringLiteral("Ottawa"));
        listed.Set(TRatingTable::Fields().Phone, QStringLiteral("613 555 0101"));
        listed.Set(TRatingTable::Fields().Mobile, true);
        listed.Set(TRatingTable::Fields().Birth, QDate(1990, 5, 6));
        listed.Set(TRatingTable::Fields().Source, Organization::Korvalis);
        listed.Set(TRatingTable::Fields().Gender, ExtPlayerGender::Female);
        t.dm.RatingList.Post(transaction, listed);
        transaction.Commit();
    }
    // The player is found by Korvalis ID 5012; the lookup source codes are matched in either case,
    // "KV" and "kv".
    ASSERT_EQ(t.Import_Players(
                  QStringLiteral("Korvalis ID,Look Up Personal Info,Look Up Rating\r\n5012,KV,kv\r\n")),
              1)
        << t.last.refusal.toStdString();
    const Record player = t.dm.Player.Find_By_ID(1);
    EXPECT_EQ(TVantrelPlayerTable::PName(player), QStringLiteral("Chen, Wei"));
    EXPECT_EQ(TVantrelPlayerTable::Rating(player), 2210);
    EXPECT_EQ(TVantrelPlayerTable::StDev(player), 45);
    EXPECT_EQ(TVantrelPlayerTable::State(player), QStringLiteral("ON"));
    EXPECT_EQ(TVantrelPlayerTable::City(player), QStringLiteral("Ottawa"));
    // Fields missing from the file, such as the USATT ID, gender and birth date, all come from the
    // listed record.
    EXPECT_EQ(TVantrelPlayerTable::USATT_ID(player), 900);
    EXPECT_EQ(TVantrelPlayerTable::Gender(player), PlayerGender::Female);
    EXPECT_EQ(TVantrelPlayerTable::Birth(player), QDate(1990, 5, 6));
    EXPECT_TRUE(TVantrelPlayerTable::Mobile(player));
}

TEST(PlayerEventFiles, EventLinesAreCheckedAndMadeConsistent) {
    Tournament t;
    // Event 1 exists before the cases run, so a refused file must leave exactly one event.
    ASSERT_EQ(t.Import_Events(QStringLiteral("Event ID,Name\r\n1,One\r\n")), 1);
    const QString file = t.folder.file(QStringLiteral("in.csv"));
    struct Case {
        QString text, error;
    } cases[] = {
        {QStringLiteral("Name\r\n\r\n"), QStringLiteral("No events (only a header line) in ") + file + u'.'},
        {QStringLiteral("Format,Match Format\r\nRR,3/5 then 4/7\r\n"),
         QStringLiteral("Match format not allowed for pure round-robin event in line RR,3/5 then 4/7.")},
        {QStringLiteral("Name,Draw\r\nX,Drawn\r\n"), QStringLiteral("Bad Draw: Drawn in line X,Drawn.")},
        {QStringLiteral("Event ID,Name\r\n2,Two\r\n1,Again\r\n"),
         QStringLiteral("There is already an event with ID 1 in line 1,Again.")},
        {QStringLiteral("Event ID\r\n3\r\n5\r\n\r\n3\r\n5\r\n4\r\n"),
         QStringLiteral("Duplicate event ID: 5.")},
        {QStringLiteral("Name,Start Day\r\nX,2\r\n"),
         QStringLiteral("Start day of event is greater than number of days in tournament in line X,2.")},
        {QStringLiteral("Name,Autoname\r\n,N\r\n"),
         QStringLiteral("No event name and autoname is off in line ,N.")},
        {QStringLiteral("Sex\r\nMixed\r\n"), QStringLiteral("Mixed sex is only for doubles in line Mixed.")},
        {QStringLiteral("Rating Cutoff,Unrateds Can Enter\r\n0,N\r\n"),
         QStringLiteral(
             "Rating limit excludes rated players or teams but unrateds cannot enter in line 0,N.")},
        {QStringLiteral("Format,Match Format,Second Format Start\r\nSE,2/3 then 3/5,2\r\n"),
         QStringLiteral("Second-format start round too small for pure single-elimination event in line "
                        "SE,2/3 then 3/5,2.")},
        {QStringLiteral("Format,Desired Group Size,Maximum Underflow\r\nRR to SE,3,2\r\n"),
         QStringLiteral("Maximum underflow is too large for desired group size in line RR to SE,3,2.")},
        {QStringLiteral("Fee\r\n10000\r\n"), QStringLiteral("Bad Fee: 10000 in line 10000.")},
    };
    // A refused file must never add any of its events, including lines before the bad one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(t.Import_Events(c.text), 0);
        EXPECT_EQ(t.Shown(), c.error);
        EXPECT_EQ(t.dm.Event.RecordCount(), 1);
    }

    // A doubles or handicap event is never rated; overflow is lowered to what
    // the group size allows; a second format from round 2 becomes round 3; an
    // odd team-rating cutoff is lowered by one.
    ASSERT_EQ(t.Import_Events(QStringLiteral(
                  "Event ID,Doubles,Korvalis Rated,USATT Rated,Separate Clubs,Format,Desired Group Size,"
                  "Adding Max Overflow,Match Format,Second Format Start,Team Rating Cutoff\r\n"
                  "2,Y,Y,Y,Y,SE,4,1,3 of 5,2,3001\r\n3,N,Y,Y,Y,SE,12,9,Handicap to 31,9,\r\n")),
              2);
    const Record doubles = t.dm.Event.Find(Event_ID_Number(2));
    EXPECT_FALSE(TVantrelEventTable::Korvalis_Rated(doubles));
    EXPECT_FALSE(TVantrelEventTable::USATT_Rated(doubles));
    EXPECT_FALSE(TVantrelEventTable::SeparateClubs(doubles));
    // The doubles event asked for a second format from round 2 and is stored from round 3.
    EXPECT_EQ(TVantrelEventTable::Second_Format_Start(doubles), 3);
    EXPECT_EQ(int(TVantrelEventTable::TeamRating(doubles)), 3000) << "a team-rating cutoff is stored even";
    const Record handicap = t.dm.Event.Find(Event_ID_Number(3));
    EXPECT_FALSE(TVantrelEventTable::Korvalis_Rated(handicap));
    EXPECT_FALSE(TVantrelEventTable::Unrateds_Can_Enter(handicap));
    EXPECT_TRUE(TVantrelEventTable::SeparateClubs(handicap));
    // The handicap event's Adding Max Overflow of 9 is lowered to 0 for a desired group size of
    // 12.
    EXPECT_EQ(TVantrelEventTable::AddingMaxOverflow(handicap), 0);
}

TEST(PlayerEventFiles, TheNumberOfEventsAndPlayersIsBounded) {
    Tournament t;
    QString names = QStringLiteral("Name\r\n");
    for (int k = 1; k <= 98; ++k)
        names += QStringLiteral("E%1\r\n").arg(k);
    // 98 events, leaving room for one more under the maximum of 99 shown below.
    ASSERT_EQ(t.Import_Events(names), 98);
    const QString file = t.folder.file(QStringLiteral("in.csv"));
    // Two more would pass the limit, so the whole file is refused, naming the file rather than a
    // line.
    EXPECT_EQ(t.Import_Events(QStringLiteral("Name\r\nA\r\nB\r\n")), 0);
    EXPECT_EQ(t.Shown(), QStringLiteral("Too many events in ") + file + u'.');
    // The 99th event fits; after that any event file is refused outright, with a message that
    // names no file.
    ASSERT_EQ(t.Import_Events(QStringLiteral("Name\r\nA\r\n")), 1);
    EXPECT_EQ(t.Import_Events(QStringLiteral("Name\r\nB\r\n")), 0);
    EXPECT_EQ(t.Shown(), QStringLiteral("You already have the maximum number of events."));
    // A thousand players are refused on their count alone, naming the file.
    EXPECT_EQ(t.Import_Players(QStringLiteral("Name\r\n") + QStringLiteral("\"A, B\"\r\n").repeated(1000)),
              0);
    EXPECT_EQ(t.Shown(), QStringLiteral("Too many players in ") + file + u'.');
}

TEST(PlayerEventFiles, ALineTooLongRefusesTheWholeFileWithItsNumber) {
    Tournament t;
    ASSERT_EQ(t.Import_Players(QStringLiteral("Name\r\n\"Here, Already\"\r\n")), 1);
    ASSERT_EQ(t.Import_Events(QStringLiteral("Name\r\nOpen\r\n")), 1);
    const QString file = t.folder.file(QStringLiteral("in.csv"));
    // Four MiB with no line end, far past the 65536-character line limit in the messages below.
    const QByteArray megabytes(4 * 1024 * 1024, 'x'); // and no line end
    struct Case {
        const char* name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"header", megabytes,
         QStringLiteral("Cannot read file ") + file + ": line 1 is longer than 65536 characters."},
        {"data line", "Name\r\n\"A, B\"\r\n\r\n\"" + megabytes + "\"\r\n\"C, D\"\r\n",
         QStringLiteral("Cannot read file ") + file + ": line 4 is longer than 65536 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.folder.write(QStringLiteral("in.csv"), c.bytes);
        // Player and event imports read the file the same way and give the same refusal; both
        // tables keep their single record.
        EXPECT_EQ(t.Import_Players_File(file), 0);
        EXPECT_EQ(t.Shown(), c.error);
        EXPECT_EQ(t.Import_Events_File(file), 0);
        EXPECT_EQ(t.Shown(), c.error);
        EXPECT_EQ(t.dm.Player.RecordCount(), 1);
        EXPECT_EQ(t.dm.Event.RecordCount(), 1);
    }
}

TEST(PlayerEventFiles, MessagesQuoteOutsideValuesCutShort) {
    Tournament t;
    const QString huge = QStringLiteral("9").repeated(60000);
    // Values quoted from the file are cut to 100 characters and followed by an ellipsis.
    const QString excerpt = QStringLiteral("9").repeated(100) + u'\u2026';
    struct Case {
        QString text, error;
    } cases[] = {
        {QStringLiteral("Name,Rating\r\n\"A, B\",") + huge + QStringLiteral("\r\n"),
         QStringLiteral("Bad Rating: ") + excerpt + QStringLiteral(" in line \"A, B\",") +
             QStringLiteral("9").repeated(93) + u'\u2026'},
        {QStringLiteral("Name,") + huge + QStringLiteral("\r\n\"A, B\",1\r\n"),
         QStringLiteral("Bad header: ") + excerpt + QStringLiteral(" in line Name,") +
             QStringLiteral("9").repeated(95) + u'\u2026'},
        {QStringLiteral("Name,City\r\n\"A, B\",\"Far\tAway") + huge + QStringLiteral("\"\r\n"),
         QStringLiteral("City too long: Far Away") + QStringLiteral("9").repeated(92) + u'\u2026' +
             QStringLiteral(" in line \"A, B\",\"Far\\tAway") + QStringLiteral("9").repeated(84) + u'\u2026'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.Import_Players(c.text), 0);
        EXPECT_EQ(t.last.refusal, c.error);
    }
    // None of the three cases stores a player.
    EXPECT_EQ(t.dm.Player.RecordCount(), 0);
}

TEST(PlayerEventFiles, TextLimitsCountCharactersOutsideTheBasicPlane) {
    Tournament t;
    // Thirty characters of two UTF-16 units each fill a city of thirty.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x93");
    const QString city = emoji.repeated(30);
    ASSERT_EQ(t.Import_Players(QStringLiteral("Name,City\r\n\"Lee, Ann\",") + city + QStringLiteral("\r\n")),
              1)
        << t.last.refusal.toStdString();
    EXPECT_EQ(TVantrelPlayerTable::City(t.Player_Named(QStringLiteral("Lee, Ann"))), city);
    // One character more is refused, and the message quotes the value and line in full because
    // both are under the 100-character cut.
    EXPECT_EQ(
        t.Import_Players(QStringLiteral("Name,City\r\n\"Ng, Cy\",") + city + emoji + QStringLiteral("\r\n")),
        0);
    EXPECT_EQ(t.last.refusal, QStringLiteral("City too long: ") + city + emoji +
                                  QStringLiteral(" in line \"Ng, Cy\",") + city + emoji);
}
