/*
 * Tests the tournament settings table against a fresh database in a temporary folder. Each test
 * builds its own Settings fixture, which opens the database, creates the tables with this table as
 * the only one listed, and reads the record back with Refresh. Store posts the table's pending
 * values inside a transaction and commits them. The tests cover tournament-day numbering, derived
 * counts and words, scrambled password storage and its limits, and what a failed post leaves in
 * memory.
 */
#include "tournament/data/PasswordScrambler.h"
#include "tournament/data/TournamentTable.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so the folder exists before the database is named and
// the table exists before Open and the table creation use them.
struct Settings {
    TempFolder folder;
    TBetterDatabase db{QStringLiteral("Test.db")};
    TTournamentTable table{QStringLiteral("test key")};
    Settings() {
        QString error;
        db.Open(folder.path(), error);
        // The table list holds only this table, and a schema mismatch is reported through the
        // error text rather than handled.
        db.Maybe_Open_Or_Create_Tables(36, 0, MismatchHandling::Mismatch_Is_Error, {&table}, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // Refresh loads the stored record so that the getters start from what is in the database.
        table.Refresh();
    }
    void Store() {
        // Post alone only writes within the transaction; the values are kept only once Commit
        // runs.
        Transaction transaction(db);
        table.Post(transaction);
        transaction.Commit();
    }
};

} // namespace

// With a start day D and three days, 4:59 on D gives day 0 and 5:00 gives day 1. Day 1 runs until
// 4:59 on D+1, 4:59 on D+3 is still day 3, and 5:00 on D+3 is outside the tournament again (0).
TEST(TournamentSettings, TournamentDayRunsFromFiveToFive) {
    Settings s;
    s.table.SetStartDate(QDate(2026, 3, 2));
    s.table.SetDays(DayNumber(3));
    struct Case {
        QDateTime now;
        int day;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 2), QTime(4, 59)), 0}, {QDateTime(QDate(2026, 3, 2), QTime(5, 0)), 1},
        {QDateTime(QDate(2026, 3, 3), QTime(4, 59)), 1}, {QDateTime(QDate(2026, 3, 5), QTime(4, 59)), 3},
        {QDateTime(QDate(2026, 3, 5), QTime(5, 0)), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(int(s.table.Five_AM_Day(c.now)), c.day) << c.now.toString().toStdString();
        // IsNow is true exactly when the day number is not zero.
        EXPECT_EQ(s.table.IsNow(c.now), c.day != 0);
    }
    EXPECT_FALSE(s.table.Past_First_Day(QDateTime(QDate(2026, 3, 2), QTime(12, 0))));
    EXPECT_TRUE(s.table.Past_First_Day(QDateTime(QDate(2026, 3, 3), QTime(12, 0))));
    // The end date is the start plus the day count less one: three days starting on D end on D+2.
    EXPECT_EQ(s.table.EndDate(), QDate(2026, 3, 4));
    // With no valid start date, every moment counts as day 0.
    s.table.SetStartDate(QDate());
    EXPECT_EQ(int(s.table.Five_AM_Day(QDateTime(QDate(2026, 3, 2), QTime(12, 0)))), 0);
}

TEST(TournamentSettings, DerivedValues) {
    Settings s;
    // These counts come from the table's default values: 8 cards out, or 14 once double clipboards
    // are set.
    EXPECT_EQ(int(s.table.Max_Match_Cards_Out()), 8);
    s.table.Set(TTournamentTable::Fields().Double_Clipboards, true);
    EXPECT_EQ(int(s.table.Max_Match_Cards_Out()), 14);

    s.table.SetDirectorID(Ext_Director_ID_Number(5123));
    s.table.SetDirectorPassword(QStringLiteral("secret"));
    s.table.SetReturnAddress(QStringLiteral("td@example.org"));
    s.table.SetTName(QStringLiteral("Open"));
    s.table.SetStartDate(QDate(2026, 3, 2));
    // The submission parameters need the ID, password, return address, name and start date. Info
    // and parameters also need both the unrated mean and the unrated standard deviation.
    EXPECT_TRUE(s.table.Submission_Parameters_Set());
    EXPECT_FALSE(s.table.Submission_Info_And_Params_Set());  // no unrated prior yet
    s.table.SetUnratedMean(ExtRatingNumber(1200));
    EXPECT_FALSE(s.table.Submission_Info_And_Params_Set());
    s.table.SetUnratedStDev(Ext_St_Dev_Number(400));
    EXPECT_TRUE(s.table.Submission_Info_And_Params_Set());
    EXPECT_EQ(s.table.Director_ID_Word(), QStringLiteral("5123"));
    EXPECT_EQ(s.table.Unrated_Threshold_Word(), QStringLiteral("250"));
    s.table.SetDirectorID(Ext_Director_ID_Number(0));
    // A director ID of zero gives an empty word instead of "0".
    EXPECT_EQ(s.table.Director_ID_Word(), QString());
}

TEST(TournamentSettings, PasswordsAreStoredScrambled) {
    Settings s;
    const QString password = QStringLiteral("Pässwörd 12!");
    s.table.SetDirectorPassword(password);
    SMTP_Server_Info smtp = s.table.SMTP();
    smtp.Password = QStringLiteral("mail");
    s.table.SetSMTP(smtp);
    // Storing and refreshing round-trips both passwords, so the getters unscramble what the field
    // holds.
    s.Store();
    s.table.Refresh();
    EXPECT_EQ(s.table.DirectorPassword(), password);
    EXPECT_EQ(s.table.SMTP().Password, QStringLiteral("mail"));
    const QString stored = s.table.Get(TTournamentTable::Fields().Director_Password);
    EXPECT_FALSE(stored.contains(password));
    // Scrambling twice gives different text, so stored values are checked by unscrambling them,
    // never by comparing scrambled text.
    EXPECT_NE(stored, PasswordScrambler::Scramble(password, QStringLiteral("test key")));  // a fresh nonce each time
    // Unscrambling with the wrong key or from malformed text gives an empty string.
    EXPECT_EQ(PasswordScrambler::Unscramble(stored, QStringLiteral("other key")), QString());
    EXPECT_EQ(PasswordScrambler::Unscramble(QStringLiteral("%%% not base64"), QStringLiteral("test key")), QString());
    // Empty is stored as empty; the longest password still fits the field.
    s.table.SetDirectorPassword(QString());
    EXPECT_TRUE(s.table.Get(TTournamentTable::Fields().Director_Password).isEmpty());
    // Max_Password_Length(100) is the longest password whose scrambled form fits the 100-character
    // field; it still stores, and one character more throws.
    const QString longest(PasswordScrambler::Max_Password_Length(100), QLatin1Char('p'));
    s.table.SetDirectorPassword(longest);
    s.Store();
    EXPECT_THROW(s.table.SetDirectorPassword(longest + QLatin1Char('p')), Field_Value_Exception);
}

TEST(TournamentSettings, NameAndDateWord) {
    Settings s;
    s.table.SetStartDate(QDate(2026, 3, 2));
    const QString date = s.table.Name_And_Date_Word();
    EXPECT_FALSE(date.isEmpty());
    // Without a name, the word is the date alone and has no comma.
    EXPECT_FALSE(date.contains(QLatin1Char(',')));  // no name: the date alone
    s.table.SetTName(QStringLiteral("Spring Open"));
    EXPECT_EQ(s.table.Name_And_Date_Word(), QStringLiteral("Spring Open, ") + date);
}

TEST(TournamentSettings, AFailedPostKeepsWhatIsStored) {
    Settings s;
    s.table.SetTName(QStringLiteral("Stored"));
    s.Store();
    // The trigger aborts any update that sets the name to "Refused", which makes the next Post
    // fail inside the database.
    s.db.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"Tournament\" "
                                "WHEN NEW.\"Name\" = 'Refused' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    s.table.SetTName(QStringLiteral("Refused"));
    // As the database module does: a rollback reads the record again.
    s.db.Add_Rollback_Cleanup([&] { s.table.Refresh(); });
    {
        // The transaction leaves scope uncommitted after the throw; the cleanup registered above
        // then re-reads the record.
        Transaction transaction(s.db);
        EXPECT_THROW(s.table.Post(transaction), Database_Exception);
    }
    // After the failed post, the in-memory name is the stored one again and not the refused value.
    EXPECT_EQ(s.table.TName(), QStringLiteral("Stored"));
}
