/*
 * Tests the database and table layer against real files in a temporary folder and against the
 * memory database. PeopleDictionary and PeopleTable give a small table with a locale-ordered name
 * index and a two-field rating index. Person builds a row through the by-name setters, and Names
 * lists the names in an index's order. OpenDatabase opens a fresh file and creates People at
 * version 36 and sport 0, and its helpers each run one write in its own committed transaction. The
 * tests cover ordering and key lookups, transaction rules and rollbacks, value checks, stamps,
 * version checks, table creation, locking, restructuring, bulk loads and stored date formats.
 */
#include "Common/Core/Tables/BetterDatabase.h"
#include "Common/Core/Tables/TableInfo.h"
#include "testing/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class PeopleDictionary : public DataDictionaryInfo {
public:
    // ID takes 1 to 999 and Name at most 20 characters; the value checks test shows 1000 and 21
    // characters refused.
    const Field<qint64> ID = Integer(QStringLiteral("ID"), 1, 999);
    const Field<QString> Name = Text(QStringLiteral("Name"), 20);
    // The three numbers read as minimum, default and maximum, as the Days test and the Tables
    // field below bear out: Rating takes 0 to 3500 and starts at 0.
    const Field<qint64> Rating = Integer_With_Default(QStringLiteral("Rating"), 0, 0, 3500);
    const Field<QDate> Born = Date(QStringLiteral("Born"));

    const Index By_ID = Unique_Index(QStringLiteral("ID"), {ID});
    const Index By_Name = Duplicates_Index(QStringLiteral("Name"), {By_Locale(Name)});
    // Ties in rating fall back to Name, which here is not wrapped in By_Locale.
    const Index By_Rating = Duplicates_Index(QStringLiteral("Rating"), {Descending(Rating), Name});
};

class PeopleTable : public TableInfo {
public:
    explicit PeopleTable(const QString& name = QStringLiteral("People"), bool exclusive = false)
        : TableInfo(name, The_Dictionary<PeopleDictionary>(), exclusive) {}
};

// Born is left unset. Fields are set by name, so a wrong name fails only when the code runs.
Record Person(const TableInfo& table, int id, const QString& name, int rating) {
    Record r = table.NewRecord();
    r.SetInt(QStringLiteral("ID"), id);
    r.SetText(QStringLiteral("Name"), name);
    r.SetInt(QStringLiteral("Rating"), rating);
    return r;
}

// An empty index name gives the rows in the order they were stored; the range, empty by default,
// limits the walk.
QStringList Names(const TableInfo& table, const QString& index, const KeyRange& range = {}) {
    QStringList names;
    table.ForEach(index, range, [&](const Record& r) {
        names.append(r.Text(QStringLiteral("Name")));
        return true;
    });
    return names;
}

// Members are built in order and destroyed in reverse, so the folder outlives the database and the
// table that use it.
struct OpenDatabase {
    TempFolder folder;
    TBetterDatabase db{QStringLiteral("Test.db")};
    PeopleTable people;
    OpenDatabase() {
        QString error;
        db.Open(folder.path(), error);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a constructor.
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        Transaction t(db);
        // Version 36 and sport 0, which the stamps test reads back.
        people.Open_Or_Create(t, 36, 0, error, db);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        t.Commit();
    }
    void Open(TableInfo& table, int version, QString& error) {
        Transaction t(db);
        table.Open_Or_Create(t, version, 0, error, db);
        t.Commit();
    }
    void Set_Version(const QStringList& tables, int version) {
        Transaction t(db);
        db.Set_Table_Version(t, tables, version);
        t.Commit();
    }
    // One transaction per row, so each added row is committed before the next.
    void Add(int id, const QString& name, int rating) {
        Transaction t(db);
        Record r = Person(people, id, name, rating);
        people.Post(t, r);
        t.Commit();
    }
};

} // namespace

TEST(DataDictionary, DefaultOutsideRangeStopsConstruction) {
    class Bad : public DataDictionaryInfo {
        const Field<qint64> Days = Integer_With_Default(QStringLiteral("Days"), 1, 0, 3);
    };
    try {
        // Days has minimum 1, default 0 and maximum 3. The default lies below the range, so
        // building the dictionary throws and FAIL is never reached.
        Make_Dictionary<Bad>();
        FAIL();
    } catch (const Internal_Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Default value out of range in "
                                              "DataDictionaryInfo.Add_Integer_Field_With_Default for field Days"));
    }
}

TEST(Tables, StoresReadsAndOrdersByIndex) {
    OpenDatabase d;
    d.Add(3, QStringLiteral("Émile"), 1500);
    d.Add(1, QStringLiteral("bob"), 2000);
    d.Add(2, QStringLiteral("Alice"), 1500);
    d.Add(4, QStringLiteral("eve"), 0);

    // The rows came in as Émile, bob, Alice, eve; with no index, that order comes back.
    EXPECT_EQ(Names(d.people, {}), (QStringList{"Émile", "bob", "Alice", "eve"}));
    // Locale order ignores case and marks.
    EXPECT_EQ(Names(d.people, QStringLiteral("Name")), (QStringList{"Alice", "bob", "Émile", "eve"}));
    // Rating descending, then name ascending.
    EXPECT_EQ(Names(d.people, QStringLiteral("Rating")), (QStringList{"bob", "Alice", "Émile", "eve"}));
    // On the descending index the range runs from 1500 down to 0, both ends included: Alice and
    // Émile at 1500, then eve at 0, while bob at 2000 lies outside.
    EXPECT_EQ(Names(d.people, QStringLiteral("Rating"), KeyRange{{1500}, {0}}), (QStringList{"Alice", "Émile", "eve"}));

    // The locale collation folds case and marks, so "EMILE" finds Émile, ID 3.
    const auto found = d.people.FindKey(QStringLiteral("Name"), {QStringLiteral("EMILE")});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Int(QStringLiteral("ID")), 3);
    EXPECT_FALSE(d.people.FindKey(QStringLiteral("ID"), {77}).has_value());
    // A key of one value matches the first field of the two-field index, so both 1500 rows count.
    EXPECT_EQ(d.people.RecordCount(QStringLiteral("Rating"), KeyRange::Exactly({1500})), 2);
    try {
        d.people.GetKey(QStringLiteral("ID"), {77}, QStringLiteral("player 77"));
        FAIL();
    } catch (const Internal_Error& e) {
        // The message joins the table name and the caller's context.
        EXPECT_EQ(e.message(), QStringLiteral("FindKey failed in People player 77"));
    }
}

TEST(Tables, WritesNeedTheOpenTransactionAndAFailedWriteUndoesIt) {
    OpenDatabase d;
    int cleanups = 0;
    // The counter tells how many rollbacks ran their cleanups.
    d.db.Add_Rollback_Cleanup([&] { ++cleanups; });
    Record r = Person(d.people, 1, QStringLiteral("Ann"), 100);
    {
        // A transaction that has ended is no licence to write.
        Transaction ended(d.db);
        ended.Commit();
        try {
            // Refused before any write, so no rollback runs and the counter stays 0.
            d.people.Post(ended, r);
            FAIL();
        } catch (const Not_In_Transaction_Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Not in transaction in TableInfo.Post for table People"));
        }
    }
    EXPECT_EQ(cleanups, 0);
    {
        Transaction t(d.db);
        Record a = Person(d.people, 1, QStringLiteral("Ann"), 100);
        d.people.Post(t, a);
        Record b = Person(d.people, 1, QStringLiteral("Ben"), 100);  // same unique ID
        // The duplicate ID fails inside the database, which rolls back at once and closes the
        // transaction.
        EXPECT_THROW(d.people.Post(t, b), Database_Exception);
        EXPECT_FALSE(t.IsOpen());
        EXPECT_FALSE(d.db.InTransaction());
        EXPECT_EQ(cleanups, 1);  // the failed write ran them, once
        // Nothing may slip in after the failure under the same transaction.
        EXPECT_THROW(d.people.Post(t, a), Not_In_Transaction_Exception);
    }
    // Leaving the block does not roll back a second time.
    EXPECT_EQ(cleanups, 1);
    EXPECT_TRUE(d.people.IsEmpty());  // Ann went with the failed transaction
    {
        Transaction t(d.db);
        Record a = Person(d.people, 1, QStringLiteral("Ann"), 100);
        d.people.Post(t, a);
        // Left without Commit, as when an exception passes through a command.
    }
    // The uncommitted transaction rolled back in its destructor, running the cleanups again.
    EXPECT_EQ(cleanups, 2);
    EXPECT_TRUE(d.people.IsEmpty());
    {
        Transaction chunks(d.db);
        Record a = Person(d.people, 1, QStringLiteral("Ann"), 100);
        d.people.Post(chunks, a);
        // Commits Ann and keeps the transaction open for the next chunk.
        chunks.Commit_And_Continue();
        Record b = Person(d.people, 2, QStringLiteral("Ben"), 100);
        d.people.Post(chunks, b);
        // Only the chunk after the last commit goes.
    }
    EXPECT_EQ(Names(d.people, QStringLiteral("ID")), QStringList{QStringLiteral("Ann")});
    // The rollback on leaving the block is the third.
    EXPECT_EQ(cleanups, 3);
    // One transaction at a time.
    Transaction open(d.db);
    // Starting another transaction while open is still running throws Internal_Error.
    EXPECT_THROW(Transaction second(d.db), Internal_Error);

    // A unique index is unique under its collation.
    class NameKey : public DataDictionaryInfo {
        const Field<QString> Name = Text(QStringLiteral("Name"), 20);
        const Index By_Name = Unique_Index(QStringLiteral("Name"), {By_Locale(Name)});
    };
    TableInfo names(QStringLiteral("Names"), &Make_Dictionary<NameKey>, true);
    QString error;
    // Committed first, so the next transaction may start.
    open.Commit();
    Transaction t(d.db);
    names.Open_Or_Create(t, 1, 0, error, d.db);
    Record x = names.NewRecord();
    x.SetText(QStringLiteral("Name"), QStringLiteral("Émile"));
    names.Post(t, x);
    Record y = names.NewRecord();
    y.SetText(QStringLiteral("Name"), QStringLiteral("emile"));
    // Under the locale collation "emile" equals "Émile", so the unique index refuses it.
    EXPECT_THROW(names.Post(t, y), Database_Exception);
}

TEST(Tables, ValuesAreCheckedAgainstTheirFields) {
    OpenDatabase d;
    Record r = d.people.NewRecord();
    // Each bad value throws when it is set, before any write.
    EXPECT_THROW(r.SetInt(QStringLiteral("ID"), 1000), Field_Value_Exception);
    EXPECT_THROW(r.SetText(QStringLiteral("Name"), QString(21, QLatin1Char('x'))), Field_Value_Exception);
    EXPECT_THROW(r.SetInt(QStringLiteral("Nickname"), 1), Unexpected_Field_Name_Exception);
    // An unset Rating reads its default 0; an unset Born reads as an invalid date.
    EXPECT_EQ(r.Int(QStringLiteral("Rating")), 0);
    EXPECT_FALSE(r.Date(QStringLiteral("Born")).isValid());
    // A leap day stores and reads back unchanged.
    r.SetDate(QStringLiteral("Born"), QDate(1920, 2, 29));
    EXPECT_EQ(r.Date(QStringLiteral("Born")), QDate(1920, 2, 29));
}

TEST(Tables, MemoryTablesNeedNoTransactionAndVanishWithTheirObject) {
    // An empty file name and MemoryPath open the memory database.
    TBetterDatabase memory(QString{});
    QString error;
    memory.Open(TBetterDatabase::MemoryPath, error);
    ASSERT_TRUE(error.isEmpty());
    {
        class MemoryPeople : public MemoryTableInfo {
        public:
            MemoryPeople() : MemoryTableInfo(QStringLiteral("###Squad"), &Make_Dictionary<PeopleDictionary>, true) {}
        } squads;
        squads.Construct_And_Open(memory);
        Record r = Person(squads, 1, QStringLiteral("Ann"), 1);
        // Memory tables post without a transaction.
        squads.Post(r);
        EXPECT_EQ(squads.RecordCount(), 1);
        PeopleTable again(QStringLiteral("###Squad"), true);
        // A second table of the same name in the same memory database is refused.
        EXPECT_THROW(again.Construct_And_Open(memory), Internal_Error);
    }
    // The table went away when squads was destroyed at the end of the block.
    EXPECT_FALSE(memory.TableExists(QStringLiteral("###Squad")));
}

TEST(Tables, StampsReadZeroWhenAbsentAndZeroRemovesThem) {
    OpenDatabase d;
    EXPECT_EQ(d.db.TableVersionStamp(QStringLiteral("People")), 36);
    EXPECT_EQ(d.db.TableSportStamp(QStringLiteral("People")), 0);
    {
        Transaction t(d.db);
        // A sport stamp outside 1 to 4 and a negative version stamp both read back as 0.
        d.db.WriteStamp(t, QStringLiteral("People"), QStringLiteral("Sport"), 9);  // outside 1 .. 4
        d.db.WriteStamp(t, QStringLiteral("Other"), QStringLiteral("Version"), -3);
        t.Commit();
    }
    EXPECT_EQ(d.db.TableSportStamp(QStringLiteral("People")), 0);
    EXPECT_EQ(d.db.TableVersionStamp(QStringLiteral("Other")), 0);
    // Writing 0 removes the stamp, which then reads 0 as if absent.
    d.Set_Version({QStringLiteral("People")}, 0);
    EXPECT_EQ(d.db.TableVersionStamp(QStringLiteral("People")), 0);
}

TEST(Tables, VersionChecksGiveTheirMessages) {
    OpenDatabase d;
    PeopleTable second(QStringLiteral("Second"));
    QString error;
    d.Open(second, 36, error);
    const QStringList both{QStringLiteral("People"), QStringLiteral("Second")};
    bool exist = false;
    int version = 0;
    // Both tables are at 36, so there is no error and the shared version comes back.
    d.db.Check_Table_Versions(both, {}, exist, version, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(version, 36);

    // A named table that does not exist gives the missing-files message.
    d.db.Check_Table_Versions({QStringLiteral("People"), QStringLiteral("Missing")}, {}, exist, version, error);
    EXPECT_EQ(error, QStringLiteral("Some of the database files are missing"));

    // 36 against 35 gives the mismatch message.
    d.Set_Version({QStringLiteral("Second")}, 35);
    d.db.Check_Table_Versions(both, {}, exist, version, error);
    EXPECT_EQ(error, QStringLiteral("Database files are not all for the same version"));

    // With every stamp at 0 there is no version to read.
    d.Set_Version(both, 0);
    d.db.Check_Table_Versions(both, QStringLiteral("People"), exist, version, error);
    EXPECT_EQ(error, QStringLiteral("Unable to determine database file version"));

    PeopleTable again(QStringLiteral("Second"));
    d.Set_Version({QStringLiteral("Second")}, 35);
    // A fresh object opening a table stamped 35 for version 36 gets the message and stays closed.
    d.Open(again, 36, error);
    EXPECT_EQ(error, QStringLiteral("Table Second is version 35, but should be 36"));
    EXPECT_FALSE(again.IsOpen());
}

TEST(Tables, MismatchedListTablesAreRebuiltEmpty) {
    OpenDatabase d;
    PeopleTable list(QStringLiteral("List"));
    QString error;
    {
        Transaction t(d.db);
        // Created at version 27 for sport 1.
        list.Open_Or_Create(t, 27, 1, error, d.db);
        t.Commit();
    }
    d.Add(1, QStringLiteral("Ann"), 1);  // into People
    {
        Transaction t(d.db);
        Record r = Person(list, 1, QStringLiteral("Ann"), 1);
        list.Post(t, r);
        t.Commit();
    }
    PeopleTable reopened(QStringLiteral("List"));
    // Checked against sport 2, the table is reported as another sport's; checked against version
    // 28, it is reported by its stored version.
    EXPECT_EQ(d.db.Mismatched_Tables(27, 2, {&reopened}), QStringList{QStringLiteral("List (another sport)")});
    EXPECT_EQ(d.db.Mismatched_Tables(28, 1, {&reopened}), QStringList{QStringLiteral("List (version 27)")});
    // DeleteMismatch rebuilds the table: the row is gone and the new sport stamp is 2.
    d.db.Maybe_Open_Or_Create_Tables(27, 2, MismatchHandling::DeleteMismatch, {&reopened}, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(reopened.IsEmpty());
    EXPECT_EQ(reopened.SportStamp(), 2);
}

TEST(Tables, TablesAreCreatedTogetherOrNotAtAll) {
    // The second table fails after the first was made (a full disk, a kill):
    // neither is left, so the next start finds no half-made set.
    class Failing : public PeopleTable {
    public:
        using PeopleTable::PeopleTable;
        // Creates the table, then fails as a full disk would, so both the first table and this one
        // are made before the throw.
        void Create_New_Table(Transaction& t, int version, int sport, TBetterDatabase& db) override {
            PeopleTable::Create_New_Table(t, version, sport, db);
            throw Database_Exception(QStringLiteral("database or disk is full"), 13);
        }
    };
    TempFolder folder;
    TBetterDatabase db(QStringLiteral("Test.db"));
    QString error;
    db.Open(folder.path(), error);
    PeopleTable first(QStringLiteral("First"));
    Failing second(QStringLiteral("Second"));
    // The throw passes out of the call, and everything made before it is rolled back.
    EXPECT_THROW(db.Maybe_Open_Or_Create_Tables(36, 0, MismatchHandling::Mismatch_Is_Error, {&first, &second}, error),
                 Database_Exception);
    EXPECT_FALSE(db.TableExists(QStringLiteral("First")));
    EXPECT_FALSE(db.TableExists(QStringLiteral("Second")));
    EXPECT_EQ(db.TableVersionStamp(QStringLiteral("First")), 0);
    EXPECT_FALSE(first.IsOpen());
    EXPECT_FALSE(db.InTransaction());

    PeopleTable again(QStringLiteral("Second"));
    // With a working second table the same call makes both, stamped 36.
    db.Maybe_Open_Or_Create_Tables(36, 0, MismatchHandling::Mismatch_Is_Error, {&first, &again}, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(first.IsOpen() && again.IsOpen());
    bool exist = false;
    int version = 0;
    db.Check_Table_Versions({QStringLiteral("First"), QStringLiteral("Second")}, {}, exist, version, error);
    EXPECT_TRUE(exist);
    EXPECT_EQ(version, 36);
}

TEST(Tables, SecondOpenOfTheSameFolderIsRefused) {
    OpenDatabase d;
    TBetterDatabase other(QStringLiteral("Test.db"));
    QString error;
    // The description given to Open appears in the refusal; the first database still holds the
    // folder.
    other.Open(d.folder.path(), QStringLiteral("list database files"), error);
    EXPECT_EQ(error, QStringLiteral("Unable to open list database files. The problem may be that you are trying "
                                    "to run two copies of Vantrel on the same list database files"));
    // Once the first database closes, the folder opens.
    d.db.Close();
    other.Open(d.folder.path(), error);
    EXPECT_TRUE(error.isEmpty());
}

TEST(Tables, ReadOnlyFileIsReported) {
    TempFolder folder;
    {
        // Built and closed in its own block, so the file is released before its permissions
        // change.
        TBetterDatabase db(QStringLiteral("Test.db"));
        PeopleTable people;
        QString error;
        db.Open(folder.path(), error);
        Transaction t(db);
        people.Open_Or_Create(t, 36, 0, error, db);
        t.Commit();
    }
    // Read permission only, for owner and group.
    QFile::setPermissions(folder.file(QStringLiteral("Test.db")), QFile::ReadOwner | QFile::ReadGroup);
    TBetterDatabase db(QStringLiteral("Test.db"));
    PeopleTable people;
    QString error;
    db.Open(folder.path(), error);
    ASSERT_TRUE(error.isEmpty());
    // Opening the database succeeds; the read-only file is reported only when the tables are
    // opened.
    db.Maybe_Open_Or_Create_Tables(36, 0, MismatchHandling::Mismatch_Is_Error, {&people}, error);
    EXPECT_EQ(error, QStringLiteral("Database file ") + folder.file(QStringLiteral("Test.db")) +
                         QStringLiteral(" is read-only. Give yourself write permission to the file and start again."));
}

namespace {
class PeopleWithoutRating : public DataDictionaryInfo {
    const Field<qint64> ID = Integer(QStringLiteral("ID"), 1, 999);
    const Field<QString> Name = Text(QStringLiteral("Name"), 20);
    const Field<QDate> Born = Date(QStringLiteral("Born"));
    // Minimum 1, default 6, maximum 99: restructured rows get 6.
    const Field<qint64> Tables = Integer_With_Default(QStringLiteral("Tables"), 1, 6, 99);
};
class PeopleShortNames : public DataDictionaryInfo {
    const Field<qint64> ID = Integer(QStringLiteral("ID"), 1, 999);
    // Three characters, so "Carla" does not fit.
    const Field<QString> Name = Text(QStringLiteral("Name"), 3);
    const Field<qint64> Rating = Integer(QStringLiteral("Rating"), 0, 3500);
    const Field<QDate> Born = Date(QStringLiteral("Born"));
};
} // namespace

TEST(Tables, RestructureMapsByNameAndRefusesAnyLoss) {
    OpenDatabase d;
    d.Add(1, QStringLiteral("Ann"), 0);
    d.Add(2, QStringLiteral("Bob"), 0);
    d.Add(3, QStringLiteral("Carla"), 1800);
    const auto shorter = Make_Dictionary<PeopleShortNames>();
    {
        Transaction t(d.db);
        // Carla's five letters would be cut to three, so the restructure throws.
        EXPECT_THROW(d.db.RestructureTable(t, QStringLiteral("People"), *shorter), Database_Exception);
    }
    const auto without = Make_Dictionary<PeopleWithoutRating>();
    {
        Transaction t(d.db);
        // Dropping Rating would lose Carla's 1800.
        EXPECT_THROW(d.db.RestructureTable(t, QStringLiteral("People"), *without), Database_Exception);
    }
    // Nothing changed.
    EXPECT_EQ(Names(d.people, QStringLiteral("Name")), (QStringList{"Ann", "Bob", "Carla"}));
    EXPECT_EQ(d.people.FindKey(QStringLiteral("ID"), {3})->Int(QStringLiteral("Rating")), 1800);

    // Once the data fits, the same restructure goes through and new fields get their defaults.
    {
        Transaction t(d.db);
        Record carla = *d.people.FindKey(QStringLiteral("ID"), {3});
        d.people.Delete(t, carla);
        t.Commit();
    }
    {
        Transaction t(d.db);
        // With Carla gone only ratings of 0 remain, and the same restructure goes through.
        d.db.RestructureTable(t, QStringLiteral("People"), *without);
        t.Commit();
    }
    TableInfo after(QStringLiteral("People"), &Make_Dictionary<PeopleWithoutRating>, false);
    // Opened with the new dictionary, since the stored table now has its fields.
    after.OpenExisting(d.db);
    const std::vector<Record> rows = after.Records();
    ASSERT_EQ(rows.size(), 2u);
    // Rows come in stored order, so Bob is second; Tables holds its default 6.
    EXPECT_EQ(rows[1].Text(QStringLiteral("Name")), QStringLiteral("Bob"));
    EXPECT_EQ(rows[1].Int(QStringLiteral("Tables")), 6);
}

namespace {

// A list loaded in bulk: rows are found by source and number, and carry the
// load that wrote them.
class ListedDictionary : public DataDictionaryInfo {
public:
    const Field<qint64> Source = Integer(QStringLiteral("Source"), 0, 3);
    const Field<qint64> Number = Integer(QStringLiteral("Number"), 0, 99999);
    const Field<QString> Name = Text(QStringLiteral("Name"), 20);
    const Field<qint64> Load = Integer(QStringLiteral("Load"), 0, 99);
    const Index By_Name = Unique_Index(QStringLiteral("Name"), {Name});
};

} // namespace

TEST(Tables, BulkLoadsFindTheFirstStoredRowAndStoreOverIt) {
    OpenDatabase d;
    const ListedDictionary& f = The_Dictionary<ListedDictionary>();
    TableInfo listed(QStringLiteral("Listed"), f, true);
    QString error;
    d.Open(listed, 1, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Rows are matched on Source and Number together, and Load is the value returned.
    const Row_Lookup bySourceAndNumber({f.Source, f.Number}, f.Load);
    auto row = [&](qint64 source, qint64 number, const QString& name, qint64 load) {
        Record r = listed.NewRecord();
        r.Set(f.Source, source);
        r.Set(f.Number, number);
        r.Set(f.Name, name);
        r.Set(f.Load, load);
        return r;
    };

    Transaction t(d.db);
    // Row 0 means there is no row to store over, so each record is added: two rows share Source 1
    // and Number 500.
    for (Record r : {row(1, 500, QStringLiteral("Ann"), 3), row(1, 500, QStringLiteral("Ben"), 4),
                     row(2, 500, QStringLiteral("Cy"), 5)})
        listed.Post_Over(t, r, 0);
    // Of two rows with the key, the one stored first; the key's every field counts.
    const std::optional<Found_Row> first = listed.Find_First_Row(bySourceAndNumber, {1, 500});
    ASSERT_TRUE(first.has_value());
    // Ann was stored before Ben, so her Load 3 comes back.
    EXPECT_EQ(first->value, 3);
    EXPECT_EQ(listed.Find_First_Row(bySourceAndNumber, {2, 500})->value, 5);
    // Only Source 3, or only Number 501, differs from a stored key, and neither matches.
    EXPECT_FALSE(listed.Find_First_Row(bySourceAndNumber, {3, 500}).has_value());
    EXPECT_FALSE(listed.Find_First_Row(bySourceAndNumber, {1, 501}).has_value());

    // Stored over the found row: replaced in place, nothing added.
    Record again = row(1, 500, QStringLiteral("Dee"), 6);
    // Given the found rowId, Dee replaces Ann in place: the count stays 3 and the rowId is the
    // same.
    listed.Post_Over(t, again, first->rowId);
    EXPECT_EQ(listed.RecordCount(), 3);
    const std::optional<Found_Row> replaced = listed.Find_First_Row(bySourceAndNumber, {1, 500});
    EXPECT_EQ(replaced->rowId, first->rowId);
    EXPECT_EQ(replaced->value, 6);
    t.Commit();

    // A store that fails takes the whole transaction with it, as Post does.
    Transaction failing(d.db);
    Record fresh = row(3, 1, QStringLiteral("Eve"), 7);
    listed.Post_Over(failing, fresh, 0);
    Record clash = row(3, 2, QStringLiteral("Cy"), 7);
    // Name "Cy" is already taken in the unique Name index, so the store throws. The whole
    // transaction rolls back, Eve included, while the committed Dee stays.
    EXPECT_THROW(listed.Post_Over(failing, clash, first->rowId), Database_Exception);
    EXPECT_FALSE(d.db.InTransaction());
    EXPECT_FALSE(listed.Find_First_Row(bySourceAndNumber, {3, 1}).has_value());
    EXPECT_EQ(listed.Find_First_Row(bySourceAndNumber, {1, 500})->value, 6);
}

// Stored dates and times are read by shape first; whatever the shape, the
// value read is the one the general parser reads.
TEST(Tables, StoredDatesAndTimesReadAsTheGeneralParserReadsThem) {
    const QString timeFormat = QStringLiteral("HH:mm:ss.zzz");
    for (const QString& text : {QStringLiteral("00:00:00.000"), QStringLiteral("23:59:59.999"),
                                QStringLiteral("12:30:05.120"), QStringLiteral("24:00:00.000"),
                                QStringLiteral("12:60:00.000"), QStringLiteral("1a:00:00.000"),
                                QStringLiteral("12:30:05"), QStringLiteral("12-30-05.120"), QString()}) {
        // Where the general parser gives an invalid time, the stored reader gives midnight; for
        // valid text both agree.
        const QTime general = QTime::fromString(text, timeFormat);
        EXPECT_EQ(Time_From_Stored(text), general.isValid() ? general : QTime(0, 0)) << text.toStdString();
    }
    // Dates are compared with the general parser's result as it stands, invalid dates included,
    // such as 2025-02-29 and month 13.
    for (const QString& text : {QStringLiteral("2026-03-14"), QStringLiteral("2024-02-29"),
                                QStringLiteral("2025-02-29"), QStringLiteral("2026-13-01"),
                                QStringLiteral("0000-01-01"), QStringLiteral("2026/03/14"), QStringLiteral("2026-3-14")})
        EXPECT_EQ(Date_From_Stored(text), QDate::fromString(text, QStringLiteral("yyyy-MM-dd"))) << text.toStdString();
    const QString momentFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    // A blank in place of the T, an impossible date or hour, and missing milliseconds all read as
    // the general parser reads them.
    for (const QString& text : {QStringLiteral("2026-03-14T09:05:00.250"), QStringLiteral("2026-03-14 09:05:00.250"),
                                QStringLiteral("2026-02-30T09:05:00.000"), QStringLiteral("2026-03-14T25:05:00.000"),
                                QStringLiteral("2026-03-14T09:05:00")})
        EXPECT_EQ(Date_Time_From_Stored(text), QDateTime::fromString(text, momentFormat)) << text.toStdString();
    const QDateTime now(QDate(2026, 3, 14), QTime(18, 45, 30, 125));
    // What Stored_Date_Time writes reads back to the same moment, milliseconds included, and
    // likewise for the time.
    EXPECT_EQ(Date_Time_From_Stored(Stored_Date_Time(now)), now);
    EXPECT_EQ(Time_From_Stored(Stored_Time(now.time())), now.time());
}
