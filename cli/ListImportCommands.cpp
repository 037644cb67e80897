/*
 * Imports the rating list and the club list, from named files or through --web, as the window's
 * list import does. The options are parsed into Import_Lists_Arguments and then turned into a
 * List_Import_Request. A ListImportJob does the work, and an error handler prints each bad line to
 * standard error and decides whether the import goes on. Afterwards the failures are shown, the
 * log lines are written, and a one-line report is printed for each list that was asked for.
 */
#include "Common/Core/Messages.h"
#include "Common/Core/TournamentLog.h"
#include "cli/CliJobRunner.h"
#include "cli/CommandTables.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/exchange/ListImport.h"

#include <QTextStream>
#include <cstdio>

namespace {

struct Import_Lists_Arguments {
    QString ratingFile;
    QString clubFile;
    bool web = false;
    bool keep = false;
    bool keepOld = false;
    bool stopOnError = false;
};

// The options may come in any order. "--rating r.txt --keep" gives ratingFile "r.txt" and keep
// true. A repeated --rating or --club keeps the last file.
Import_Lists_Arguments Parse_Import_Lists_Arguments(const QStringList& args) {
    Import_Lists_Arguments a;
    for (int i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        // Refuses a missing or empty next word; ++i consumes the file name so that the loop does
        // not read it as an option.
        auto file_after = [&]() {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                throw Cli_Usage_Exception{word + QStringLiteral(" needs a file name.")};
            return args[++i];
        };
        if (word == QLatin1String("--rating"))
            a.ratingFile = file_after();
        else if (word == QLatin1String("--club"))
            a.clubFile = file_after();
        else if (word == QLatin1String("--web"))
            a.web = true;
        else if (word == QLatin1String("--keep"))
            a.keep = true;
        else if (word == QLatin1String("--keep-old"))
            a.keepOld = true;
        else if (word == QLatin1String("--stop-on-error"))
            a.stopOnError = true;
        else
            throw Cli_Usage_Exception{
                QStringLiteral("import-lists does not know \"%1\".").arg(Quoted_Excerpt(word))};
    }
    // --keep-old alone is refused. --web excludes named files, and at least one source must be
    // given.
    if (a.keepOld && !a.keep)
        throw Cli_Usage_Exception{QStringLiteral("--keep-old goes with --keep.")};
    if (a.web && !(a.ratingFile.isEmpty() && a.clubFile.isEmpty()))
        throw Cli_Usage_Exception{
            QStringLiteral("--web imports the downloaded lists: name no files with it.")};
    if (!a.web && a.ratingFile.isEmpty() && a.clubFile.isEmpty())
        throw Cli_Usage_Exception{QStringLiteral("import-lists needs --rating FILE, --club FILE or --web.")};
    return a;
}

// A value outside the five cases gives an empty word.
QString End_Word(List_Import_End end) {
    switch (end) {
    case List_Import_End::Not_Run:
        return QStringLiteral("not imported");
    case List_Import_End::Failed:
        return QStringLiteral("failed");
    case List_Import_End::Completed:
        return QStringLiteral("imported");
    case List_Import_End::Stopped:
        return QStringLiteral("stopped");
    case List_Import_End::Aborted:
        return QStringLiteral("aborted");
    }
    return {};
}

// One line per list, for example "Rating list: imported, 120 lines, 3 added, 5 replaced, 0 kept, 0
// errors".
void Print_Report(QTextStream& out, const QString& list, const List_Import_Report& r) {
    out << list << ": " << End_Word(r.end) << ", " << r.lines << " lines, " << r.added << " added, "
        << r.replaced << " replaced, " << r.kept << " kept, " << r.errors << " errors\n";
}

// "import-lists": the rating list and the club list from files or from the
// rating service. A bad line is reported and the import goes on, as with
// "&Continue Importing", unless --stop-on-error.
int Import_Lists_Command(CliContext& c, const QStringList& args) {
    const Import_Lists_Arguments a = Parse_Import_Lists_Arguments(args);
    // Both named files are checked before anything is imported, and the first missing file ends
    // the command.
    for (const QString& file : {a.ratingFile, a.clubFile}) {
        if (!file.isEmpty() && Handle_Error_If_Not_Empty(Check_List_File_Exists(file)))
            return Cli_Program_Error;
    }

    QTextStream& err = c.err;
    // Each bad line is written and flushed at once. The choice returned is stop when
    // --stop-on-error was given, and continue otherwise.
    const Import_Error_Handler on_error = [&](const QString& message, const QString& line) {
        err << Import_Line_Error_Text(message, line) << '\n';
        err.flush();
        return a.stopOnError ? Import_Error_Choice::Stop_Importing : Import_Error_Choice::Continue_Importing;
    };
    List_Import_Request request;
    request.ratingFile = a.ratingFile;
    request.clubFile = a.clubFile;
    request.keepExisting = a.keep;
    // New entries are kept unless --keep-old is given, which turns keepNew off.
    request.keepNew = !a.keepOld;
    // The window's job, counted on the run's error stream.
    ListImportJob job(c.dm, c.settings, request, a.web, on_error);
    // The job counts as one part, so CountJobRunner shows no count.
    CountJobRunner::On(err).Run(job, job.Caption(), 1);
    const List_Import_Result& result = job.result;
    for (const QString& failure : result.Failures())
        HandleError(failure);
    // The import has committed what it keeps; the tournament log says how it
    // ended, as after the menu's import. A log that cannot be opened has been
    // reported; the summary still follows.
    Write_Tournament_Log(c, List_Import_Log_Lines(result));
    // --web prints both lists. Otherwise a report is printed only for each list that was given a
    // file.
    if (a.web || !a.ratingFile.isEmpty())
        Print_Report(c.out, QStringLiteral("Rating list"), result.rating);
    if (a.web || !a.clubFile.isEmpty())
        Print_Report(c.out, QStringLiteral("Club list"), result.club);
    // A run that continued past bad lines still exits with 1, because any line error fails the
    // command.
    return result.Completed() && result.Errors() == 0 ? Cli_Success : Cli_Program_Error;
}

} // namespace

std::vector<CliCommand> List_Import_Commands() {
    return {
        {.name = QStringLiteral("import-lists"),
         .arguments = QStringLiteral("OPTIONS"),
         .summary = QStringLiteral("import the rating and club lists: --rating FILE, --club FILE or --web; "
                                   "--keep [--keep-old]; --stop-on-error"),
         .minArguments = 1,
         .maxArguments = 7,
         .run = &Import_Lists_Command,
         .checkUsage = [](const QStringList& args) { (void)Parse_Import_Lists_Arguments(args); }},
    };
}
