/*
 * Exercises the command-line front end from outside: top-level options and usage errors, info
 * creating a tournament, set and settings changing and listing values, and passwords read from
 * standard input. It also covers start-up failures, damaged stored values, a fixed random seed,
 * and wrong usage caught before the folder is touched. Most tests use a fresh TempFolder whose
 * path is the first argument, while Spawn_Vantrel_Cli runs the program as a separate process. Exit
 * codes follow one convention throughout: 0 for success, 1 for a refused value or failure, 2 for
 * wrong usage. The last test calls Cli_Command_Table directly.
 */
#include "Common/Core/Exceptions.h"
#include "cli/CliCommands.h"
#include "cli/tests/CliRunner.h"
#include "testing/TempFolder.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <gtest/gtest.h>

// The program itself, as a separate process: its exit codes and streams.
TEST(Cli, VersionHelpAndWrongUsage) {
    // The version and the help text go to standard output with exit 0.
    CliResult version = Spawn_Vantrel_Cli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Vantrel 36.0\n"));
    CliResult help = Spawn_Vantrel_Cli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("set FIELD [VALUE]")));
    // A command too long for the column has its summary on the next line.
    EXPECT_TRUE(help.out.contains(QStringLiteral("  call-one EVENT MATCH [--pdf FILE]\n") + QString(26, QLatin1Char(' ')) +
                                  QStringLiteral("call one match")))
        << help.out.toStdString();

    // Each wrong case must exit 2 and print usage: no arguments, an unknown command, an unknown
    // option, too many arguments for info, and --seed with no value.
    struct Case {
        QStringList arguments;
    } wrong[] = {{{}}, {{QStringLiteral("frobnicate")}}, {{QStringLiteral("--colour")}},
                 {{QStringLiteral("info"), QStringLiteral("extra"), QStringLiteral("more")}},
                 {{QStringLiteral("--seed")}}};
    for (const Case& c : wrong) {
        CliResult r = Spawn_Vantrel_Cli(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage:")));
    }
}

// The first command on an empty folder creates the database file, and info reports defaults such
// as one day along with the folder it opened.
TEST(Cli, InfoCreatesATournamentAndSetChangesIt) {
    TempFolder folder;
    const QString f = folder.path();
    CliResult info = Run_Vantrel_Cli({f, QStringLiteral("info")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Days: 1\n")));
    EXPECT_TRUE(info.out.contains(QStringLiteral("Sport: Table Tennis\n")));
    EXPECT_TRUE(info.out.contains(QStringLiteral("Table Version: 36\n")));
    EXPECT_TRUE(info.out.contains(QStringLiteral("Database Folder: ") + f + QLatin1Char('\n')));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Vantrel.db"))));

    // These three values must be accepted so the later settings listing can show them, the fee
    // kept as written with two decimals.
    EXPECT_EQ(Run_Vantrel_Cli({f, QStringLiteral("set"), QStringLiteral("Name"), QStringLiteral("Spring Open")}).exitCode, 0);
    EXPECT_EQ(Run_Vantrel_Cli({f, QStringLiteral("set"), QStringLiteral("Start Date"), QStringLiteral("2026-03-02")}).exitCode, 0);
    EXPECT_EQ(Run_Vantrel_Cli({f, QStringLiteral("set"), QStringLiteral("Registration Fee"), QStringLiteral("12.50")}).exitCode, 0);

    // Values are checked against their fields and nothing changes on error.
    struct Bad {
        // Each refused value exits 1. Only a fragment of the message is matched, except for Days,
        // whose full message names the range 1 to 3.
        QString field, value, message;
    } bad[] = {
        {QStringLiteral("Days"), QStringLiteral("4"), QStringLiteral("Value for \"Days\" does not fit: 4 is outside 1 .. 3.")},
        {QStringLiteral("Start Date"), QStringLiteral("2026-02-30"), QStringLiteral("is not a date")},
        {QStringLiteral("Search Method"), QStringLiteral("9"), QStringLiteral("does not fit")},
        {QStringLiteral("Sport"), QStringLiteral("7"), QStringLiteral("Sport must be from 1 to 4")},
        {QStringLiteral("Use TLS"), QStringLiteral("maybe"), QStringLiteral("is not true or false")},
    };
    for (const Bad& b : bad) {
        CliResult r = Run_Vantrel_Cli({f, QStringLiteral("set"), b.field, b.value});
        EXPECT_EQ(r.exitCode, 1) << b.field.toStdString();
        EXPECT_TRUE(r.err.contains(b.message)) << r.err.toStdString();
    }
    // An unknown field name counts as wrong usage, exit 2, not as a refused value.
    CliResult unknown = Run_Vantrel_Cli({f, QStringLiteral("set"), QStringLiteral("Colour"), QStringLiteral("red")});
    EXPECT_EQ(unknown.exitCode, 2);

    CliResult settings = Run_Vantrel_Cli({f, QStringLiteral("settings")});
    EXPECT_EQ(settings.exitCode, 0);
    EXPECT_TRUE(settings.out.contains(QStringLiteral("\nName: Spring Open\n")));
    EXPECT_TRUE(settings.out.contains(QStringLiteral("\nStart Date: 2026-03-02\n")));
    // Days still reads 1, so the refused value 4 changed nothing.
    EXPECT_TRUE(settings.out.contains(QStringLiteral("\nDays: 1\n")));
    EXPECT_TRUE(settings.out.contains(QStringLiteral("\nRegistration Fee: 12.50\n")));
    EXPECT_TRUE(settings.out.contains(QStringLiteral("\nDirector Password: not set\n")));
}

// A password given on the command line is wrong usage and exits 2; it is accepted only when read
// from standard input.
TEST(Cli, PasswordsComeOnlyFromStandardInput) {
    TempFolder folder;
    const QString f = folder.path();
    CliResult onLine = Run_Vantrel_Cli({f, QStringLiteral("set"), QStringLiteral("Director Password"), QStringLiteral("pw")});
    EXPECT_EQ(onLine.exitCode, 2);
    // As in the Tournament dialog, a password needs the director's ID.
    CliResult noDirector = Run_Vantrel_Cli({f, QStringLiteral("set"), QStringLiteral("Director Password")}, "pw\n");
    EXPECT_EQ(noDirector.exitCode, 1);
    EXPECT_EQ(noDirector.err.trimmed(),
              QStringLiteral("Please set your Korvalis director ID (or clear your password)."));
    // With a director ID set first, the same kind of input is accepted.
    ASSERT_EQ(Run_Vantrel_Cli({f, QStringLiteral("set"), QStringLiteral("Director ID"), QStringLiteral("12345")}).exitCode, 0);
    CliResult fromInput = Run_Vantrel_Cli({f, QStringLiteral("set"), QStringLiteral("Director Password")}, "top secret\n");
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err.toStdString();
    CliResult settings = Run_Vantrel_Cli({f, QStringLiteral("settings")});
    EXPECT_TRUE(settings.out.contains(QStringLiteral("\nDirector Password: set\n")));
    // The listing says only whether a password is set, and the typed text appears neither in the
    // output nor anywhere in the database file's bytes.
    EXPECT_FALSE(settings.out.contains(QStringLiteral("top secret")));
    EXPECT_FALSE(folder.read(QStringLiteral("Vantrel.db")).contains("top secret"));
}

// A file that is not a database makes start-up fail with exit 1, a message beginning "Cannot open
// database " and an empty standard output.
TEST(Cli, StartUpFailureIsAMessageAndExitOne) {
    TempFolder folder;
    folder.write(QStringLiteral("Vantrel.db"), QByteArray("not a database"));
    CliResult r = Spawn_Vantrel_Cli({folder.path(), QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Cannot open database "))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

// The seed given with --seed is written to the tournament log. A non-numeric seed in the
// environment makes the run fail with exit 1.
TEST(Cli, AFixedSeedIsRecordedInTheLog) {
    TempFolder folder;
    CliResult r = Run_Vantrel_Cli({QStringLiteral("--seed"), QStringLiteral("12345"), folder.path(), QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(folder.read(QStringLiteral("TournamentLog.txt")))
                    .contains(QStringLiteral("Random numbers seeded with 12345.")));
    CliResult bad = Run_Vantrel_Cli({folder.path(), QStringLiteral("info")}, {}, {QStringLiteral("VANTREL_SEED=abc")});
    EXPECT_EQ(bad.exitCode, 1);
}

// Each case stores a value the program would refuse, then runs a command that reads it. The
// command must exit 1 with a "Damaged data in table" message naming the field, and write no crash
// file.
TEST(Cli, ADamagedStoredValueIsAMessageNotACrash) {
    struct Case {
        const char* sql;
        const char* command;
        const char* named;
    } cases[] = {
        {"UPDATE \"Tournament\" SET \"Days\" = 7", "info", "record 1 holds 7 in field \"Days\""},
        {"UPDATE \"Event\" SET \"Format\" = 99 WHERE \"ID\" = 1", "events", "in field \"Format\""},
        {"UPDATE \"Event\" SET \"ID\" = 300 WHERE \"ID\" = 1", "events", "holds 300 in field \"ID\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        TempFolder folder;
        const QString f = folder.path();
        // Two days and a start date are set and the example events imported, so the Event table
        // has rows to damage. Days is later forced to 7, beyond the range 1 to 3.
        for (const auto& [field, value] : {std::pair{"Start Date", "2026-03-02"}, std::pair{"Days", "2"}})
            ASSERT_EQ(Run_Vantrel_Cli({f, QStringLiteral("set"), QString::fromLatin1(field), QString::fromLatin1(value)})
                          .exitCode,
                      0);
        CliResult imported = Run_Vantrel_Cli(
            {f, QStringLiteral("import-events"), QStringLiteral(VANTREL_SOURCE_DIR "/examples/Event.csv")});
        ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
        // Changed behind the program's back, past the table's own checks.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.file(QStringLiteral("Vantrel.db")).toUtf8().constData(), &db), SQLITE_OK);
        const QByteArray sql = QByteArray("PRAGMA ignore_check_constraints = 1; ") + c.sql;
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        CliResult r = Run_Vantrel_Cli({f, QString::fromLatin1(c.command)});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Damaged data in table "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.named))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("VantrelCrash.txt"))));
    }
}

// The settings of the Tournament dialog get the dialog's messages; settings
// that go together are given together.
TEST(Cli, SetChecksTheTournamentDialogsSettingsAsTheDialogDoes) {
    TempFolder folder;
    const QString f = folder.path();
    const auto set = [&](const QStringList& arguments) {
        return Run_Vantrel_Cli(QStringList{f, QStringLiteral("set")} + arguments);
    };
    // The messages are the dialog's own. Mean 1500 alone fails because mean and deviation must
    // come together, and with a deviation of 20 it fails on the deviation's minimum of 30. The
    // list folder case names an existing file, not a folder.
    struct Bad {
        QStringList arguments;
        QString message;
    } bad[] = {
        {{QStringLiteral("Registration Fee"), QStringLiteral("100")}, QStringLiteral("Value must be at most 99.")},
        {{QStringLiteral("Director ID"), QStringLiteral("4999")},
         QStringLiteral("Value must either be blank or be at least 5000.")},
        {{QStringLiteral("Unrated Mean"), QStringLiteral("1500")},
         QStringLiteral("The unrated mean and unrated standard deviation must either both be blank or both be set.")},
        {{QStringLiteral("Unrated Mean"), QStringLiteral("1500"), QStringLiteral("Unrated St Dev"), QStringLiteral("20")},
         QStringLiteral("Value must either be blank or be at least 30.")},
        {{QStringLiteral("Start Date"), QStringLiteral("1899-12-31")},
         QStringLiteral("Date must be between the years 1900 to 2155 inclusive.")},
        {{QStringLiteral("List Database Folder"), folder.file(QStringLiteral("Vantrel.db"))},
         QStringLiteral("Please choose a folder that exists or one that I can create.")},
    };
    for (const Bad& b : bad) {
        const CliResult r = set(b.arguments);
        EXPECT_EQ(r.exitCode, 1) << b.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.err.trimmed(), b.message);
    }
    // Both unrated values in one call pass. Director ID still reads 0 afterwards, since the
    // refused 4999 left it unchanged.
    const CliResult both = set({QStringLiteral("Unrated Mean"), QStringLiteral("1500"), QStringLiteral("Unrated St Dev"),
                                QStringLiteral("100")});
    EXPECT_EQ(both.exitCode, 0) << both.err.toStdString();
    const CliResult settings = Run_Vantrel_Cli({f, QStringLiteral("settings")});
    EXPECT_TRUE(settings.out.contains(QStringLiteral("\nUnrated Mean: 1500\n")));
    EXPECT_TRUE(settings.out.contains(QStringLiteral("\nUnrated St Dev: 100\n")));
    EXPECT_TRUE(settings.out.contains(QStringLiteral("\nDirector ID: 0\n")));
    // A setting outside the dialog goes its own way.
    EXPECT_EQ(set({QStringLiteral("Tables"), QStringLiteral("8"), QStringLiteral("Name"), QStringLiteral("X")}).exitCode, 2);
    EXPECT_EQ(set({QStringLiteral("Tables"), QStringLiteral("8")}).exitCode, 0);
}

// Wrong usage is told before the tournament is opened: a command misused on an
// empty folder leaves it empty, and the message ends with the command's usage.
TEST(Cli, WrongUsageOfACommandLeavesTheFolderAsItWas) {
    // Cases: an unknown field, a password on the line, a missing value, mixed fields, a missing
    // option value, an unknown option, and too many files. Each usage line must start with the
    // command given, and the folder must still be empty, so no database was created.
    TempFolder folder;
    const QString f = folder.path();
    const QStringList wrong[] = {
        {QStringLiteral("set"), QStringLiteral("Colour"), QStringLiteral("red")},
        {QStringLiteral("set"), QStringLiteral("Director Password"), QStringLiteral("pw")},
        {QStringLiteral("set"), QStringLiteral("Name")},
        {QStringLiteral("set"), QStringLiteral("Tables"), QStringLiteral("8"), QStringLiteral("Name"), QStringLiteral("X")},
        {QStringLiteral("import-lists"), QStringLiteral("--keep")},
        {QStringLiteral("import-lists"), QStringLiteral("--club"), QStringLiteral("c.csv"), QStringLiteral("--colour")},
        {QStringLiteral("export-players"), QStringLiteral("a.csv"), QStringLiteral("b.csv")},
    };
    for (const QStringList& arguments : wrong) {
        const CliResult r = Run_Vantrel_Cli(QStringList{f} + arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("\nUsage: vantrel-cli [FOLDER|appdata] ") + arguments.front()))
            << r.err.toStdString();
    }
    EXPECT_TRUE(QDir(f).isEmpty()) << QDir(f).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(' ').toStdString();
}

// Two distinct names give a table of two. Each refused list adds a duplicate name, a name starting
// with "--", an empty name, or a command with no run function, and each throws Internal_Error.
TEST(CliCommandTable, ANameTakenTwiceOrLikeAnOptionIsRefused) {
    // The run function always succeeds, since only names and the presence of run matter here.
    const auto run = [](CliContext&, const QStringList&) { return int(Cli_Success); };
    const auto command = [&](const QString& name) { return CliCommand{.name = name, .run = run}; };
    const std::vector<CliCommand> players{command(QStringLiteral("players"))};
    EXPECT_EQ(Cli_Command_Table({players, {command(QStringLiteral("events"))}}).size(), 2u);
    const std::vector<CliCommand> refused[] = {
        {command(QStringLiteral("players"))},
        {command(QStringLiteral("--players"))},
        {command(QString())},
        {CliCommand{.name = QStringLiteral("events")}},
    };
    for (const auto& more : refused)
        EXPECT_THROW(Cli_Command_Table({players, more}), Internal_Error);
}
