/*
 * Tests the import that fills a tournament's list database from rating-list and club-list CSV
 * files, from single-line parsing through whole imports, web downloads and restarts. The
 * ListImport fixture starts a TDM over a fresh temporary folder in SetUp. Import then builds a
 * List_Import_Request and sends every line error through a callback that records it and returns
 * whatever the replaceable answer function chooses. Helper lookups read the rating list back by
 * Korvalis ID, by USATT ID or in name order, so each test can compare result counts, recorded
 * messages and stored fields. Some tests go beneath the import with SQL triggers, dropped indexes
 * or a raw sqlite3 copy of the database files to check commits, index rebuilding and journal
 * cleanup.
 */
#include "Common/Core/CrashReport.h"
#include "Common/Core/DateTimeWords.h"
#include "Common/Core/RecordingMessageSink.h"
#include "testing/FakeRatingService.h"
#include "testing/TempFolder.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/exchange/ListImport.h"
#include "tournament/exchange/ListImportLines.h"
#include "tournament/net/RatingService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

// googletest finds this overload by argument-dependent lookup when it prints a QString. A failed
// EXPECT_EQ on texts then shows the quoted text instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// VANTREL_SOURCE_DIR must expand to a string literal, because the preprocessor joins it to the
// folder literal at compile time. The result is an absolute path into the source tree's test data,
// so it works from any working directory.
QString Fixture(const char* name) {
    return QStringLiteral(VANTREL_SOURCE_DIR "/tournament/exchange/tests/data/") + QLatin1String(name);
}

// The 23-column Korvalis rating-list header with a CRLF line end. Tests put it in front of
// Korvalis_Line rows to write their own files.
const QByteArray Korvalis_Header = "Name,ID,Rating,StDev,LastPlayed,Club,Address1,Address2,City,State,"
                                   "Province,PostalCode,Country,Email,Birth,Sex,"
                                   "Sport,USATT,TTA,ITTF,Deceased,Phone,Mobile\r\n";

// A rating service line with the fields that matter here.
QByteArray Korvalis_Line(int id, const char* name, int rating) {
    // Only name, ID and rating vary. The rest is fixed: StDev 50, last played 2024-01-02, ten
    // empty columns from Club to Birth, sex M, sport 1, three zero IDs, empty Deceased and Phone,
    // and Mobile N, which makes 23 fields. The name is quoted, so "Old, One" stays one field
    // despite its comma.
    return QStringLiteral("\"%1\",%2,%3,50,2024-01-02,,,,,,,,,,,M,1,0,0,0,,,N\r\n")
        .arg(QLatin1String(name))
        .arg(id)
        .arg(rating)
        .toUtf8();
}

// One call of the line-error callback: the message the import gave and the raw text of the
// offending line.
struct Line_Error {
    QString message;
    QString line;
};

// A tournament in a fresh folder, whose list database the imports fill.
struct ListImport : ::testing::Test {
    // Declared before settings, because members are built in declaration order and settings needs
    // the folder's path.
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    // Held by pointer so a test can destroy the TDM and start a new one over the same folder.
    std::unique_ptr<TDM> dm;
    // Tests expect this to stay empty after imports that should report nothing beyond line errors,
    // and print its texts when it does not.
    RecordingMessageSink sink;
    // Filled in call order by the callback in Import, so the indexes match the order of lines in
    // the file.
    std::vector<Line_Error> lineErrors;
    // What the "Import-Lists Error" window answers, line error by line error.
    std::function<Import_Error_Choice(const QString&)> answer = [](const QString&) {
        // Keeps going by default, so a file's bad lines are all reported and skipped.
        return Import_Error_Choice::Continue_Importing;
    };
    // Left default-constructed unless a test assigns a function; StopAbortAndIgnoreErrors assigns
    // one that returns false to abort.
    Import_Progress progress;

    // An ASSERT failing here ends the test before its body runs, so no test works on a TDM that
    // failed to start.
    void SetUp() override {
        dm = std::make_unique<TDM>(settings);
        // Start reports failure as a non-empty message, not by throwing.
        const QString error = dm->Start({folder.path()}, {});
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Returns the full path of the written file so it can be passed straight to Import.
    QString Write(const char* name, const QByteArray& text) {
        folder.write(QLatin1String(name), text);
        return folder.file(QLatin1String(name));
    }

    // An empty file name means that list is not imported at all; ClubList expects Not_Run for the
    // rating side in that case. With the defaults, existing records are discarded rather than
    // kept.
    List_Import_Result Import(const QString& rating, const QString& club, bool keep = false,
                              bool keepNew = true) {
        List_Import_Request request;
        request.ratingFile = rating;
        request.clubFile = club;
        request.keepExisting = keep;
        request.keepNew = keepNew;
        return Import_Lists(
            *dm, request,
            [this](const QString& message, const QString& line) {
                // The error is recorded before answer runs, so an answer function that reads
                // lineErrors.size() already counts the current error.
                lineErrors.push_back({message, line});
                return answer(message);
            },
            progress);
    }

    QStringList Messages() const {
        QStringList texts;
        for (const Line_Error& e : lineErrors)
            texts << e.message;
        return texts;
    }

    // The By_Source key puts the organization's ordinal first and the ID second.
    std::optional<Record> Korvalis(qint64 id) const {
        return dm->RatingList.FindKey(TRatingTable::Fields().By_Source,
                                      {qint64(Ordinal(Organization::Korvalis)), id});
    }
    // The By_USATT_ID key has the opposite order, ID then organization, so the two lookups are not
    // interchangeable.
    std::optional<Record> USATT(qint64 id) const {
        return dm->RatingList.FindKey(TRatingTable::Fields().By_USATT_ID,
                                      {id, qint64(Ordinal(Organization::USATT))});
    }
    // Names come back in By_Name index order, which lets tests compare whole lists without sorting
    // them.
    QStringList Rating_Names() const {
        QStringList names;
        for (const Record& r : dm->RatingList.Records(TRatingTable::Fields().By_Name))
            names << TRatingTable::PName(r);
        return names;
    }
};

} // namespace

TEST_F(ListImport, KorvalisRatingListStoresEveryFieldAndReportsBadLines) {
    // No club file is given, so only the rating list runs. The fixture's six data lines give three
    // records and three errors.
    const List_Import_Result result = Import(Fixture("korvalis_rating_list.csv"), {});
    EXPECT_EQ(result.rating.end, List_Import_End::Completed);
    EXPECT_EQ(result.rating.lines, 6);
    EXPECT_EQ(result.rating.added, 3);
    EXPECT_EQ(result.rating.errors, 3);
    // Messages come in file order; the state check rejects ON because the line's country is GBR.
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Bad state for country: ON"),
                                       QStringLiteral("Second occurrence of Korvalis ID 12345"),
                                       QStringLiteral("Bad sport: 2")}));
    ASSERT_FALSE(lineErrors.empty());
    // The recorded line is the raw CSV text without its CRLF and with its quotes kept.
    EXPECT_EQ(lineErrors[0].line,
              QStringLiteral("\"Hill, Tom\",12347,1500,80,2024-03-04,0,,,London,ON,,,GBR,,,M,1,0,0,0,,,N"));
    // Bad lines go only to the callback; nothing reaches the sink.
    EXPECT_TRUE(sink.Empty()) << sink.Texts().join(QLatin1Char('\n')).toStdString();

    // The first of two lines with one ID wins.
    const std::optional<Record> ann = Korvalis(12345);
    ASSERT_TRUE(ann);
    EXPECT_EQ(TRatingTable::PName(*ann), QStringLiteral("Lee, Ann"));
    EXPECT_EQ(int(TRatingTable::Rating(*ann)), 1800);
    EXPECT_EQ(int(TRatingTable::StDev(*ann)), 50);
    EXPECT_EQ(TRatingTable::LastPlayed(*ann), QDate(2024, 1, 2));
    // Club is stored as a number taken from the club column.
    EXPECT_EQ(int(TRatingTable::Club(*ann)), 7);
    EXPECT_EQ(TRatingTable::State(*ann), QStringLiteral("MA"));
    EXPECT_EQ(TRatingTable::Country(*ann), QStringLiteral("USA"));
    EXPECT_EQ(TRatingTable::PostalCode(*ann), QStringLiteral("02134"));
    EXPECT_EQ(TRatingTable::Email(*ann), QStringLiteral("ann@example.org"));
    EXPECT_EQ(TRatingTable::Birth(*ann), QDate(1980, 5, 6));
    EXPECT_EQ(TRatingTable::Gender(*ann), ExtPlayerGender::Female);
    EXPECT_EQ(int(TRatingTable::USATT_ID(*ann)), 123);
    EXPECT_EQ(TRatingTable::Phone(*ann), QStringLiteral("555-1234"));
    EXPECT_TRUE(TRatingTable::Mobile(*ann));
    EXPECT_FALSE(TRatingTable::Deceased(*ann));
    EXPECT_EQ(TRatingTable::Source(*ann), Organization::Korvalis);
    // The first import into an empty list uses import set 0.
    EXPECT_EQ(int(TRatingTable::ImportSet(*ann)), 0);

    const std::optional<Record> pierre = Korvalis(12346);
    ASSERT_TRUE(pierre);
    EXPECT_EQ(TRatingTable::State(*pierre), QStringLiteral("ON"));
    EXPECT_EQ(TRatingTable::Country(*pierre), QStringLiteral("CAN"));
    // An empty club column reads back as 0, and an empty birth column as an invalid date.
    EXPECT_EQ(int(TRatingTable::Club(*pierre)), 0);
    EXPECT_FALSE(TRatingTable::Birth(*pierre).isValid());

    const std::optional<Record> gone = Korvalis(12349);
    ASSERT_TRUE(gone);
    EXPECT_TRUE(TRatingTable::Deceased(*gone));
    // A deceased player's record is kept, and its rating reads as 0.
    EXPECT_EQ(int(TRatingTable::Rating(*gone)), 0);
    EXPECT_EQ(int(TRatingTable::TTA_ID(*gone)), 777);
    EXPECT_EQ(int(TRatingTable::ITTF_ID(*gone)), 95000);
    // Rejected lines leave no record at all, not even a partial one.
    EXPECT_FALSE(Korvalis(12347));
    EXPECT_FALSE(Korvalis(12348));
    // One import used set 0, so the next one will get set 1.
    EXPECT_EQ(int(dm->RatingList.Next_Import_Set()), 1);

    // The import's own journal is gone again.
    SqliteStatement& journal = dm->ListDatabase.Statement(QStringLiteral("PRAGMA journal_mode"));
    // After the import the journal mode reads "delete" and no -wal file remains next to the list
    // database.
    ASSERT_TRUE(journal.Step());
    EXPECT_EQ(journal.ColumnText(0), QStringLiteral("delete"));
    // Reset returns the statement that ListDatabase hands out to its start, so a later use of the
    // same text steps it afresh.
    journal.Reset();
    EXPECT_FALSE(QFile::exists(folder.file(TournamentFiles::ListDatabase + QStringLiteral("-wal"))));
}

TEST_F(ListImport, USATTRatingListsOfBothHeaders) {
    // keepExisting is true on both imports, so the second file adds to the first instead of
    // replacing it.
    Import(Fixture("usatt_rating_list.csv"), {}, true);
    Import(Fixture("usatt_rating_list_with_birth.csv"), {}, true);
    // The USATT files write dates as month/day/year, so 7/4/2099 is a July birth date after any
    // run date.
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Bad gender: X"),
                                       QStringLiteral("Birth date in future: 7/4/2099")}));

    const std::optional<Record> ben = USATT(1001);
    ASSERT_TRUE(ben);
    EXPECT_EQ(TRatingTable::PName(*ben), QStringLiteral("Adams, Ben"));
    EXPECT_EQ(TRatingTable::PostalCode(*ben), QStringLiteral("02134"));
    EXPECT_EQ(TRatingTable::Country(*ben), QStringLiteral("USA"));
    EXPECT_EQ(TRatingTable::Expiration(*ben), Life_Expiration_Date());
    EXPECT_EQ(TRatingTable::LastPlayed(*ben), QDate(2024, 3, 15));
    EXPECT_EQ(TRatingTable::Source(*ben), Organization::USATT);
    // USATT rows leave OfficialID at 0. The trigger in
    // AFailedChunkCountsOnlyWhatWasCommittedAndIsRecorded shows that Korvalis IDs go into that
    // column.
    EXPECT_EQ(int(TRatingTable::OfficialID(*ben)), 0);

    const std::optional<Record> cara = USATT(1002);
    ASSERT_TRUE(cara);
    EXPECT_EQ(TRatingTable::PName(*cara), QStringLiteral("Brown, Cara"));
    EXPECT_EQ(int(TRatingTable::Rating(*cara)), 0);
    EXPECT_EQ(TRatingTable::State(*cara), QStringLiteral("ON"));
    EXPECT_EQ(TRatingTable::Country(*cara), QStringLiteral("CAN"));
    // An empty last-played column gives an invalid date instead of an error.
    EXPECT_FALSE(TRatingTable::LastPlayed(*cara).isValid());

    // Three letters in the state column are the country.
    const std::optional<Record> dan = USATT(1003);
    ASSERT_TRUE(dan);
    EXPECT_EQ(TRatingTable::State(*dan), QString());
    EXPECT_EQ(TRatingTable::Country(*dan), QStringLiteral("GER"));
    // The line with gender X is stored with unknown gender, even though the gender error was
    // reported for it.
    EXPECT_EQ(TRatingTable::Gender(*dan), ExtPlayerGender::UnknownGender);

    const std::optional<Record> fay = USATT(2001);
    ASSERT_TRUE(fay);
    EXPECT_FALSE(TRatingTable::Birth(*fay).isValid());
    EXPECT_EQ(TRatingTable::Expiration(*fay), QDate(2025, 6, 30));
    const std::optional<Record> gus = USATT(2002);
    ASSERT_TRUE(gus);
    EXPECT_EQ(TRatingTable::Birth(*gus), QDate(1990, 7, 4));
    // IDs 1004 and 2003 are the lines that produced the two messages above.
    EXPECT_FALSE(USATT(1004));
    EXPECT_FALSE(USATT(2003));
    // Each import had its own set.
    EXPECT_EQ(int(TRatingTable::ImportSet(*ben)), 0);
    EXPECT_EQ(int(TRatingTable::ImportSet(*gus)), 1);
}

TEST_F(ListImport, ClubList) {
    // The same callback receives club-line errors, and its messages come in club-file order.
    const List_Import_Result result = Import({}, Fixture("club_list.csv"));
    EXPECT_EQ(result.club.end, List_Import_End::Completed);
    EXPECT_EQ(result.rating.end, List_Import_End::Not_Run);
    EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Bad state for country: IDF"),
                                       QStringLiteral("Second occurrence of club ID 7"),
                                       QStringLiteral("Bad status: active")}));
    // Club records are found by club ID through Find.
    const std::optional<Record> pong = dm->Club.Find(7);
    ASSERT_TRUE(pong);
    EXPECT_EQ(TClubTable::CName(*pong), QStringLiteral("Pong Club"));
    EXPECT_EQ(TClubTable::Nickname(*pong), QStringLiteral("Pong"));
    EXPECT_EQ(TClubTable::Website(*pong), QStringLiteral("https://pong.example.org"));
    EXPECT_EQ(TClubTable::Status(*pong), ClubStatus::ClubActive);
    const std::optional<Record> spin = dm->Club.Find(8);
    ASSERT_TRUE(spin);
    EXPECT_EQ(TClubTable::Status(*spin), ClubStatus::ClubInactive);
    EXPECT_EQ(TClubTable::Country(*spin), QStringLiteral("CAN"));
    // Clubs 9 and 10 are the rejected lines; the second line with ID 7 does not overwrite the
    // first.
    EXPECT_FALSE(dm->Club.Exists(9));
    EXPECT_FALSE(dm->Club.Exists(10));
}

TEST_F(ListImport, HeadersDecideWhatAFileIs) {
    // Each case says whether a header should be taken as a rating-list header, a club-list header,
    // or neither.
    struct Case {
        const char* header;
        bool rating;
        bool club;
    } cases[] = {
        {"name,id,rating,stdev,lastplayed,club,address1,address2,city,state,province,postalcode,country,"
         "email,birth,"
         "sex,sport,usatt,tta,ittf,deceased,phone,mobile",
         true, false},
        {"\"Member ID\",\"Last Name\",\"First Name\",Rating,State,Zip,Gender,Expiration Date,Last Played "
         "Date",
         true, false},
        {"Name,ID,Nickname,Address1,Address2,City,State,Province,PostalCode,Country,Email,Website,Phone,"
         "Sport,Status  ",
         false, true},
        {"name,id,nickname,address1,address2,city,state,province,postalcode,country,email,website,phone,"
         "sport,status",
         false, false},
        {"Member ID,Last Name,First Name,Rating,State,Zip,Gender,Expiration Date", false, false},
    };
    // The cases show that rating headers match in any letter case and with quoted names, and that
    // club headers tolerate trailing spaces but not lowercase. A USATT header without "Last Played
    // Date" is rejected.
    for (const Case& c : cases) {
        EXPECT_EQ(Rating_List_Kind_Of_Header(QLatin1String(c.header)).has_value(), c.rating) << c.header;
        EXPECT_EQ(Is_Club_List_Header(QLatin1String(c.header)), c.club) << c.header;
    }
}

TEST_F(ListImport, FirstProblemOfALineIsTheMessage) {
    // Every case shares this context; 2027-01-01 is after its date of 2026-06-01, and the cases
    // expect that birth date to be rejected as in the future.
    const List_Line_Context context(dm->Territory, 1, QDate(2026, 6, 1));
    auto korvalis = [](const char* changes) {
        // A good line, changed: "n=value" replaces field n, "+=value" adds a
        // field at the end and "-n" removes field n.
        QStringList fields = QStringLiteral("\"Lee, Ann\",12345,1800,50,2024-01-02,7,,,Boston,MA,,02134,USA,,"
                                            "1980-05-06,F,1,0,0,0,,,N")
                                 .split(QLatin1Char(','));
        // Splitting on commas broke the quoted name in two. Joining parts 0 and 1 again puts
        // column n at index n-1, so "2=" changes the ID.
        fields[0] += QLatin1Char(',') + fields.takeAt(1); // the quoted name holds a comma
        // SkipEmptyParts makes korvalis("") return the good line unchanged; ";" separates several
        // changes.
        for (const QString& change : QString::fromUtf8(changes).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Everything after the first '=' is the value, so a value can itself hold '='. For
            // "-n" the value is empty and unused.
            const QString value = change.section(QLatin1Char('='), 1);
            if (change.startsWith(QLatin1Char('+')))
                fields.append(value);
            else if (change.startsWith(QLatin1Char('-')))
                fields.removeAt(change.mid(1).toInt() - 1);
            else
                fields[change.section(QLatin1Char('='), 0, 0).toInt() - 1] = value;
        }
        return fields.join(QLatin1Char(','));
    };
    struct Case {
        QString line;
        const char* message;
    } cases[] = {
        {korvalis(""), ""},
        {korvalis("+=x"), "Too many fields (24 instead of 23)"},
        {korvalis("-23"), "Not enough fields (22 instead of 23)"},
        {korvalis("2=4999;3=x"), "Bad Korvalis ID: 4999"},
        {korvalis("3=3501"), "Bad rating: 3501"},
        {korvalis("4=$50"), "Bad standard deviation: $50"},
        {korvalis("5="), "Missing last-played date"},
        {korvalis("5=2023-02-30"), "Bad last-played date: 2023-02-30"},
        {korvalis("6=-1"), "Bad club: -1"},
        {korvalis("13=CANADA"), "Bad country: CANADA"},
        {korvalis("12=12345-67890"), "Postal code too long: 12345-67890"},
        {korvalis("15=2027-01-01"), "Birth date in future: 2027-01-01"},
        {korvalis("15=1850-01-01"), "Bad birth date: 1850-01-01"},
        {korvalis("16="), "Missing gender"},
        {korvalis("17=0"), "Bad sport: 0"},
        {korvalis("18=10000000"), "Bad USATT ID: 10000000"},
        {korvalis("19=x1"), "Bad TT Australia ID: x1"},
        {korvalis("20=89999"), "Bad ITTF player ID: 89999"},
        {korvalis("21=Y"), "Bad deceased value: Y"},
        {korvalis("23=maybe"), "Bad mobile value: maybe"},
        {korvalis("10=ZZ"), "Bad USA state: ZZ"},
        {korvalis("13=CAN"), "Bad Canada province: MA"},
        {korvalis("10=;13=GBR"), ""},
        {korvalis("22=\"555 0100 ext 1234567890123456\""), "Phone too long: 555 0100 ext 1234567890123456"},
    };
    // Each line gets a new field list and player, so no state carries over between cases. An empty
    // message means the line passed every check.
    for (const Case& c : cases) {
        StringSequence fields;
        fields.SetSloppy_Comma_Text(c.line);
        Rating_List_Line player;
        QString message;
        // "2=4999;3=x" expects only the ID message, showing that the checks stop at the first
        // problem in column order.
        Parse_Rating_List_Line(Rating_List_Kind::Korvalis, fields, context, player, message);
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.line.toStdString();
    }

    // The USATT kind has 9 fields and USATT_With_Birth has 10, as the field-count message "10
    // instead of 9" shows.
    struct Other {
        std::optional<Rating_List_Kind> kind; // a club line when none
        const char* line;
        const char* message;
    } others[] = {
        {Rating_List_Kind::USATT, "0,Adams,Ben,1650,MA,02134,M,,", "Bad USATT ID: 0"},
        {Rating_List_Kind::USATT, "1,Adams,Ben,1650,MA,02134,M,,,", "Too many fields (10 instead of 9)"},
        {Rating_List_Kind::USATT, "1,Adams,Ben,4000,MA,02134,M,,", "Bad rating: 4000"},
        {Rating_List_Kind::USATT, "1,Adams,Ben,1650,MA,02134,M,2099-12-31,",
         "Bad expiration date: 2099-12-31"},
        {Rating_List_Kind::USATT, "1,Adams,Ben,1650,MA,02134,M,,13/1/2024",
         "Bad last-played date: 13/1/2024"},
        {Rating_List_Kind::USATT_With_Birth, "1,Adams,Ben,1650,MA,02134,M,2/30/1990,,",
         "Bad birth date: 2/30/1990"},
        {std::nullopt, "Pong,0,,,,,,,,,,,,1,Active", "Bad club ID: 0"},
        {std::nullopt, "Pong,7,,,,,,,,,,,,2,Active", "Bad sport: 2"},
        {std::nullopt, "Pong,7,,,,,,,,,,,,1,", "Missing status"},
        {std::nullopt, "Pong,7,,,,,MA,,,CAN,,,,1,Active", "Bad Canada province: MA"},
    };
    for (const Other& c : others) {
        StringSequence fields;
        fields.SetSloppy_Comma_Text(QLatin1String(c.line));
        QString message;
        // A missing kind sends the line to the club parser instead of the rating parser.
        if (c.kind) {
            Rating_List_Line player;
            Parse_Rating_List_Line(*c.kind, fields, context, player, message);
        } else {
            Club_List_Line club;
            Parse_Club_List_Line(fields, context, club, message);
        }
        EXPECT_EQ(message, QLatin1String(c.message)) << c.line;
    }
}

TEST_F(ListImport, KeepingExistingRecordsKeepsNewOrOld) {
    // ID 10002 is in both files with a different name and rating, so the keep choices decide which
    // version survives.
    const QString first = Write("first.csv", Korvalis_Header + Korvalis_Line(10001, "Old, One", 1500) +
                                                 Korvalis_Line(10002, "Old, Two", 1600));
    const QString second = Write("second.csv", Korvalis_Header + Korvalis_Line(10002, "New, Two", 1700) +
                                                   Korvalis_Line(10003, "New, Three", 1800));
    // The first import fills an empty list and uses import set 0.
    Import(first, {});

    // Old: what was there stays as it was, new IDs are added.
    List_Import_Result result = Import(second, {}, true, false);
    EXPECT_EQ(result.rating.kept, 1);
    EXPECT_EQ(result.rating.added, 1);
    EXPECT_EQ(Rating_Names(), (QStringList{QStringLiteral("New, Three"), QStringLiteral("Old, One"),
                                           QStringLiteral("Old, Two")}));
    // The kept record stays in set 0, untouched by this import's set 1.
    EXPECT_EQ(int(TRatingTable::ImportSet(*Korvalis(10002))), 0);

    // New: the record of an earlier import is overwritten and joins this import.
    result = Import(second, {}, true, true);
    EXPECT_EQ(result.rating.replaced, 2);
    EXPECT_EQ(Rating_Names(), (QStringList{QStringLiteral("New, Three"), QStringLiteral("New, Two"),
                                           QStringLiteral("Old, One")}));
    EXPECT_EQ(int(TRatingTable::Rating(*Korvalis(10002))), 1700);
    // The replaced record moves to this third import's set, 2.
    EXPECT_EQ(int(TRatingTable::ImportSet(*Korvalis(10002))), 2);
    EXPECT_TRUE(lineErrors.empty());

    // Discard all: only the new file's players remain.
    Import(second, {});
    EXPECT_EQ(Rating_Names(), (QStringList{QStringLiteral("New, Three"), QStringLiteral("New, Two")}));
}

TEST_F(ListImport, AWrongOrUnreadableFileLeavesTheOldListInPlace) {
    // Both lists are filled first so that the later failures can be checked against real counts.
    Import(Fixture("korvalis_rating_list.csv"), Fixture("club_list.csv"));
    const qint64 players = dm->RatingList.RecordCount();
    const qint64 clubs = dm->Club.RecordCount();
    ASSERT_GT(players, 0);
    ASSERT_GT(clubs, 0);

    // The club list given as the rating list and the other way round.
    List_Import_Result result = Import(Fixture("club_list.csv"), Fixture("usatt_rating_list.csv"));
    EXPECT_EQ(result.rating.end, List_Import_End::Failed);
    EXPECT_EQ(result.club.end, List_Import_End::Failed);
    EXPECT_EQ(result.Failures(),
              (QStringList{
                  QStringLiteral("First line in file is not the header line from either a Korvalis rating "
                                 "list or a USATT rating list"),
                  QStringLiteral("First line in file is not the header line from a Korvalis club list")}));

    // An empty file, and a file that is not UTF-8 text: the second ends the
    // import before anything changes.
    result = Import(Write("empty.csv", "\r\n  \r\n"), {});
    EXPECT_EQ(result.rating.end, List_Import_End::Failed);
    EXPECT_EQ(result.Failures().size(), 1);
    // The undecodable rating file gives one failure message, yet the club side is also reported as
    // Failed without a message of its own.
    result = Import(Write("binary.csv", Korvalis_Header + "\xff\xfe,1\r\n"), Fixture("club_list.csv"));
    EXPECT_EQ(result.rating.end, List_Import_End::Failed);
    EXPECT_EQ(result.club.end, List_Import_End::Failed);
    EXPECT_EQ(result.Failures(),
              QStringList(QStringLiteral("Bad character (e.g., non-UTF-8 character in UTF-8 file) in file ") +
                          folder.file(QStringLiteral("binary.csv"))));
    // The club list's file fails before anything changes too.
    result = Import({}, Write("binary club.csv", "ID\r\n\xff\r\n"));
    EXPECT_EQ(result.club.end, List_Import_End::Failed);
    EXPECT_EQ(result.Failures().size(), 1);
    // A file that does not exist fails to open, and again only one message is added.
    result = Import(folder.file(QStringLiteral("missing.csv")), {});
    EXPECT_EQ(result.rating.end, List_Import_End::Failed);
    ASSERT_EQ(result.Failures().size(), 1);
    EXPECT_TRUE(result.Failures()[0].startsWith(QStringLiteral("Cannot open file ")));
    EXPECT_TRUE(sink.Empty()) << sink.Texts().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(dm->RatingList.RecordCount(), players);
    EXPECT_EQ(dm->Club.RecordCount(), clubs);
    EXPECT_FALSE(result.Completed());
}

TEST_F(ListImport, AFailedChunkCountsOnlyWhatWasCommittedAndIsRecorded) {
    // The disk fills up at the 250th player: the second chunk of 200 lines
    // goes, the first stays, and the summary says so.
    QByteArray text = Korvalis_Header;
    // IDs run from 5001 to 5450, so the trigger's ID 5250 comes on the 250th data line.
    for (int i = 1; i <= 450; ++i)
        text += Korvalis_Line(5000 + i, "Full, Disk", 1500);
    dm->ListDatabase.Execute(
        QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON \"RatingList\" WHEN NEW.\"Official "
                       "ID\" = 5250 BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    const List_Import_Result result = Import(Write("ratings.csv", text), {});
    EXPECT_EQ(result.rating.end, List_Import_End::Failed);
    EXPECT_EQ(result.rating.added, 200);
    EXPECT_EQ(result.rating.lines, 200);
    EXPECT_EQ(dm->RatingList.RecordCount(), 200);
    // The indexes left out while the rows went in are back.
    EXPECT_TRUE(dm->RatingList.Indexes_Complete());
    ASSERT_EQ(result.Failures().size(), 1);
    EXPECT_TRUE(result.Failures()[0].contains(QStringLiteral("database or disk is full")));
    // The database error is also written to the error file in the tournament folder, not only
    // returned in Failures.
    QFile errors(Database_Error_File_Name_In(folder.path()));
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    EXPECT_TRUE(errors.readAll().contains("database or disk is full"));
}

TEST_F(ListImport, AnImportIntoAnEmptiedListBuildsItsIndexesAfterTheRows) {
    // The first import into an empty list inserts the rows first and builds the indexes after
    // them, as the test name says.
    Import(Fixture("korvalis_rating_list.csv"), Fixture("club_list.csv"));
    EXPECT_TRUE(dm->RatingList.Indexes_Complete());
    EXPECT_TRUE(dm->Club.Indexes_Complete());
    // The name index answers as before.
    const std::vector<Record> byName = dm->RatingList.Records(TRatingTable::Fields().By_Name);
    ASSERT_GE(byName.size(), 2u);
    // The first two names by the name index compare case-insensitively in order.
    EXPECT_LE(TRatingTable::PName(byName[0]).compare(TRatingTable::PName(byName[1]), Qt::CaseInsensitive), 0);

    // An import killed half-way leaves indexes out: the next start makes them.
    dm->ListDatabase.Execute(QStringLiteral("DROP INDEX \"RatingList.Name\""));
    EXPECT_FALSE(dm->RatingList.Indexes_Complete());
    // The old TDM is destroyed first, so it closes its database before the new one opens the same
    // files.
    dm.reset();
    dm = std::make_unique<TDM>(settings);
    ASSERT_EQ(dm->Start({folder.path()}, {}), QString());
    EXPECT_TRUE(dm->RatingList.Indexes_Complete());
}

TEST(ListDatabase, ListsOfAnotherSportAreDroppedWithAWord) {
    TempFolder folder;
    TIM settings{folder.file(QStringLiteral("settings.ini"))};
    {
        TDM dm(settings);
        ASSERT_EQ(dm.Start({folder.path()}, {}), QString());
        Transaction transaction(dm.ListDatabase);
        // Writes a sport stamp of 3 for the rating list, unlike the 1 that the second start reads
        // back.
        dm.ListDatabase.WriteStamp(transaction, TRatingTable::Name, QStringLiteral("Sport"), 3);
        transaction.Commit();
    }
    TDM dm(settings);
    ASSERT_EQ(dm.Start({folder.path()}, {}), QString());
    // The dropped list is reported once as a notice and also written to TournamentLog.txt.
    const QStringList notices = dm.Take_Notices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("The imported lists in ")));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("RatingList (another sport)")));
    QFile log(folder.file(QStringLiteral("TournamentLog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("RatingList (another sport)")));
    // After the drop the list is empty and stamped 1 again.
    EXPECT_EQ(dm.RatingList.SportStamp(), 1);
    EXPECT_TRUE(dm.RatingList.IsEmpty());
}

TEST_F(ListImport, StopAbortAndIgnoreErrors) {
    // 450 players; every 100th line has a bad rating.
    QByteArray text = Korvalis_Header;
    for (int i = 1; i <= 450; ++i)
        text += Korvalis_Line(20000 + i, "Many, Player", i % 100 == 0 ? 9999 : 1000 + i);
    const QString file = Write("many.csv", text);
    const QString database = folder.file(TournamentFiles::ListDatabase);

    // At the error in line 300 the first 200 lines are committed: a copy of
    // the database's files taken then, as a crash would leave them, holds
    // them and only them.
    qint64 after_crash = -1;
    answer = [&](const QString&) {
        if (lineErrors.size() < 3)
            return Import_Error_Choice::Continue_Importing;
        TempFolder crash;
        const QString name = QFileInfo(database).fileName();
        for (const QFileInfo& file :
             QDir(folder.path()).entryInfoList({name + QLatin1Char('*')}, QDir::Files))
            QFile::copy(file.filePath(), crash.file(file.fileName()));
        // The copy is opened with sqlite3 directly, not through TDM, so only what is on disk is
        // seen. If prepare or step fails, after_crash stays -1 and the check below fails.
        sqlite3* copy = nullptr;
        sqlite3_open(crash.file(name).toUtf8().constData(), &copy);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(copy, "SELECT count(*) FROM RatingList", -1, &count, nullptr);
        if (count && sqlite3_step(count) == SQLITE_ROW)
            after_crash = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
        sqlite3_close(copy);
        return Import_Error_Choice::Stop_Importing;
    };
    List_Import_Result result = Import(file, {});
    // 198 is the first chunk of 200 lines less its two bad lines, 100 and 200.
    EXPECT_EQ(after_crash, 198);
    EXPECT_EQ(result.rating.end, List_Import_End::Stopped);
    EXPECT_EQ(result.rating.lines, 300);
    // Every line before the stop stays.
    EXPECT_EQ(dm->RatingList.RecordCount(), 297);

    // "Continue and Ignore Errors": the window comes once, the count goes on.
    lineErrors.clear();
    answer = [](const QString&) { return Import_Error_Choice::Continue_And_Ignore_Errors; };
    // The import discards the 297 earlier records, because keepExisting defaults to false.
    result = Import(file, {});
    EXPECT_EQ(lineErrors.size(), 1u);
    EXPECT_EQ(result.rating.errors, 4);
    // 446 is 450 lines less the four bad ones.
    EXPECT_EQ(dm->RatingList.RecordCount(), 446);

    // Abort from the progress window after 250 of the lines, before the club list.
    std::vector<qint64> totals;
    // Returning false asks the import to abort. done < 250 becomes false once done reaches 250.
    progress = [&](qint64 done, qint64 total) {
        totals.push_back(total);
        return done < 250;
    };
    result = Import(file, Fixture("club_list.csv"));
    EXPECT_EQ(result.rating.end, List_Import_End::Aborted);
    EXPECT_EQ(result.club.end, List_Import_End::Not_Run);
    EXPECT_EQ(dm->RatingList.RecordCount(), 249 - 2);
    EXPECT_EQ(dm->Club.RecordCount(), 0);
    ASSERT_FALSE(totals.empty());
    // The first reported total covers both files: 451 lines for this file, its header plus 450
    // players, plus 6 for the club list.
    EXPECT_EQ(totals.front(), 451 + 6);
}

TEST_F(ListImport, FromTheWebDownloadsThenImports) {
    FakeRatingService service;
    // Each served name is what the download asks for, and each fixture is what it gets back.
    auto serve = [&](const char* served, const char* fixture) {
        QFile file(Fixture(fixture));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        service.Add_List_File(QLatin1String(served), file.readAll());
    };
    serve("RatingList.csv", "korvalis_rating_list.csv");
    serve("ClubList.csv", "club_list.csv");
    const QString error = service.Start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Both settings point the download at the fake service; they are written before
    // Download_And_Import_Lists reads them.
    settings.Write(RatingService::Certificate_Authorities_Setting, service.Certificate_Authorities());
    settings.Write(RatingService::Address_Setting, service.Address(QStringLiteral("lists")));
    {
        // The director ID and password are kept in the main database, so they need their own
        // committed transaction.
        Transaction transaction(dm->MainDatabase);
        dm->Tournament.SetDirectorID(Ext_Director_ID_Number(FakeRatingService::Login_ID));
        dm->Tournament.SetDirectorPassword(QStringLiteral("wrong"));
        dm->Tournament.Post(transaction);
        transaction.Commit();
    }

    auto from_web = [&] {
        return Download_And_Import_Lists(*dm, settings, false, true,
                                         [this](const QString& message, const QString& line) {
                                             lineErrors.push_back({message, line});
                                             return Import_Error_Choice::Continue_Importing;
                                         },
                                         {}, {});
    };
    List_Import_Result result = from_web();
    // Bad credentials fail the whole download with one message and import nothing.
    EXPECT_EQ(result.Failures(), QStringList{QStringLiteral("Bad director ID or password")});
    EXPECT_FALSE(result.Completed());
    EXPECT_TRUE(dm->RatingList.IsEmpty());

    {
        Transaction transaction(dm->MainDatabase);
        dm->Tournament.SetDirectorPassword(FakeRatingService::Password);
        dm->Tournament.Post(transaction);
        transaction.Commit();
    }
    result = from_web();
    EXPECT_EQ(result.rating.end, List_Import_End::Completed);
    EXPECT_EQ(result.club.end, List_Import_End::Completed);
    // The downloaded fixtures give the same counts as importing them from disk.
    EXPECT_EQ(result.rating.added, 3);
    EXPECT_EQ(result.club.added, 2);
    EXPECT_TRUE(Korvalis(12346));
    EXPECT_TRUE(dm->Club.Exists(8));
}

TEST(ListImportDialog, CaptionAndFileChecks) {
    List_Import_Request request;
    request.ratingFile = QStringLiteral("RatingList.csv");
    // One file gives the singular caption and two files give the plural.
    EXPECT_EQ(Import_Lists_Caption(request), QStringLiteral("Importing List"));
    request.clubFile = QStringLiteral("ClubList.csv");
    EXPECT_EQ(Import_Lists_Caption(request), QStringLiteral("Importing Lists"));
    EXPECT_EQ(Import_Line_Error_Text(QStringLiteral("Bad sport: 2"), QStringLiteral("a,b")),
              QStringLiteral("Bad sport: 2 in this line: a,b"));
    EXPECT_EQ(Check_List_File_Exists(QStringLiteral("/no/such/List.csv")),
              QStringLiteral("File /no/such/List.csv does not exist"));
    EXPECT_EQ(Check_List_File_Exists(Fixture("club_list.csv")), QString());
    const QString folder = QFileInfo(Fixture("club_list.csv")).path();
    // An existing folder is rejected as not a regular file instead of being reported as missing.
    EXPECT_EQ(Check_List_File_Exists(folder), folder + QStringLiteral(" is not a regular file"));
}

TEST_F(ListImport, ALineTooLongIsABadLineLikeAnyOther) {
    // The leading quote written before these bytes is never closed, so the reader has to give up
    // at the length limit instead of at the quote.
    const QByteArray megabytes(3 * 1024 * 1024, 'x'); // and no line end until the next line
    const QString file = Write("long.csv", Korvalis_Header + Korvalis_Line(20001, "Lee, Ann", 1500) + "\"" +
                                               megabytes + "\r\n" + Korvalis_Line(20003, "Ng, Cy", 1600));
    const QString message =
        QStringLiteral("Line 3 of file ") + file + QStringLiteral(" is longer than 65536 characters");

    List_Import_Result result = Import(file, {});
    // The long line counts as one error, and the Ng line after it is still read, so reading picks
    // up again at the next line end.
    EXPECT_EQ(result.rating.end, List_Import_End::Completed);
    EXPECT_EQ(result.rating.lines, 3);
    EXPECT_EQ(result.rating.added, 2);
    EXPECT_EQ(result.rating.errors, 1);
    EXPECT_EQ(Messages(), QStringList(message));
    ASSERT_EQ(lineErrors.size(), 1u);
    // The recorded line keeps only its first 65536 characters: the quote and 65535 x's.
    EXPECT_EQ(lineErrors[0].line, u'"' + QStringLiteral("x").repeated(65535)); // its start only
    EXPECT_EQ(Import_Line_Error_Text(lineErrors[0].message, lineErrors[0].line),
              message + QStringLiteral(" in this line: \"") + QStringLiteral("x").repeated(99) + u'\u2026');
    EXPECT_TRUE(sink.Empty()) << sink.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rating_Names(), (QStringList{QStringLiteral("Lee, Ann"), QStringLiteral("Ng, Cy")}));

    // "&Stop Importing" at that line keeps what came before it.
    lineErrors.clear();
    // The long line is the first error, so stopping there keeps only the Lee line before it.
    answer = [](const QString&) { return Import_Error_Choice::Stop_Importing; };
    result = Import(file, {});
    EXPECT_EQ(result.rating.end, List_Import_End::Stopped);
    // lines counts both lines read up to the stop, including the one that stopped it.
    EXPECT_EQ(result.rating.lines, 2);
    EXPECT_EQ(Messages(), QStringList(message));
    EXPECT_EQ(Rating_Names(), QStringList(QStringLiteral("Lee, Ann")));
}

TEST_F(ListImport, TextsAreCutAndCheckedInCharactersOutsideTheBasicPlane) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\x93"); // one character, two UTF-16 units
    // The name has 60 characters (30 + 2 + 28), but in UTF-16 units it is twice as long.
    const QString name = emoji.repeated(30) + QStringLiteral(", ") + emoji.repeated(28);
    const QString city = emoji.repeated(35);
    const QString line =
        QStringLiteral("\"%1\",20001,1500,50,2024-01-02,,,,%2,,,,,,,M,1,0,0,0,,,N\r\n").arg(name, city);
    // Overlong name and city are cut without a line error, unlike postal code and phone, which are
    // rejected when too long.
    const List_Import_Result result = Import(Write("wide.csv", Korvalis_Header + line.toUtf8()), {});
    EXPECT_EQ(result.rating.added, 1);
    EXPECT_TRUE(lineErrors.empty()) << Messages().join(u'\n').toStdString();
    EXPECT_TRUE(sink.Empty()) << sink.Texts().join(QLatin1Char('\n')).toStdString();
    const std::optional<Record> player = Korvalis(20001);
    ASSERT_TRUE(player);
    // Fifty and thirty characters: the fields' lengths, never half a character.
    EXPECT_EQ(TRatingTable::PName(*player), emoji.repeated(30) + QStringLiteral(", ") + emoji.repeated(18));
    // 35 characters are cut to 30.
    EXPECT_EQ(TRatingTable::City(*player), emoji.repeated(30));
}
