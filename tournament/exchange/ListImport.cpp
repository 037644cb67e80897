#include "tournament/exchange/ListImport.h"

#include "Common/Core/FileReader.h"
#include "Common/Core/FormatSettings.h"
#include "Common/Core/Messages.h"
#include "tournament/data/DatabaseModule.h"
#include "tournament/exchange/ListDownload.h"
#include "tournament/exchange/ListImporters.h"

#include <QFileInfo>

QString Import_Line_Error_Text(const QString& message, const QString& line) {
    return message + QStringLiteral(" in this line: ") + Quoted_Excerpt(line);
}

bool List_Import_Result::Completed() const {
    auto done = [](const List_Import_Report& r) {
        return r.end == List_Import_End::Not_Run || r.end == List_Import_End::Completed;
    };
    return done(rating) && done(club);
}

QStringList List_Import_Result::Failures() const {
    QStringList failures;
    for (const List_Import_Report* report : {&rating, &club})
        if (!report->failure.isEmpty())
            failures << report->failure;
    return failures;
}

namespace {

// "1 entry", "2 entries", "1,200 lines".
QString Counted(qint64 count, const QString& one, const QString& many) {
    return User_Format_Settings().locale.toString(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

QString List_Import_Log_Line(const QString& list, const List_Import_Report& r) {
    const qint64 imported = r.added + r.replaced;
    QString details;
    // Lines whose record was there before and stays as it was (the "&Old" choice).
    if (r.kept > 0)
        details += QStringLiteral(", ") +
                   Counted(r.kept, QStringLiteral("entry"), QStringLiteral("entries")) +
                   QStringLiteral(" already there left unchanged");
    if (r.errors > 0)
        details += QStringLiteral(", ") + Counted(r.errors, QStringLiteral("line"), QStringLiteral("lines")) +
                   QStringLiteral(" refused");
    QString how;
    switch (r.end) {
    case List_Import_End::Not_Run:
        return {};
    case List_Import_End::Completed:
        return QStringLiteral("Imported ") +
               Counted(imported, list + QStringLiteral(" entry"), list + QStringLiteral(" entries")) +
               details;
    case List_Import_End::Stopped:
        how = QStringLiteral("stopped");
        break;
    case List_Import_End::Aborted:
        how = QStringLiteral("aborted");
        break;
    case List_Import_End::Failed:
        how = QStringLiteral("failed");
        // A file, a header or a download that failed leaves nothing to count.
        if (r.lines == 0)
            return QStringLiteral("Import of the ") + list + QStringLiteral(" failed");
        break;
    }
    // What was committed before the end stays in the list.
    return QStringLiteral("Import of the ") + list + QLatin1Char(' ') + how + QStringLiteral(": ") +
           Counted(imported, QStringLiteral("entry"), QStringLiteral("entries")) +
           QStringLiteral(" imported") + details;
}

} // namespace

QStringList List_Import_Log_Lines(const List_Import_Result& result) {
    QStringList lines;
    for (const auto& [list, report] : {std::pair{QStringLiteral("rating list"), result.rating},
                                       std::pair{QStringLiteral("club list"), result.club}}) {
        const QString line = List_Import_Log_Line(list, report);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QString Import_Lists_Caption(const List_Import_Request& request) {
    const bool both = !request.ratingFile.isEmpty() && !request.clubFile.isEmpty();
    return both ? QStringLiteral("Importing Lists") : QStringLiteral("Importing List");
}

namespace {

// While lists are imported, the list database keeps its journal as a
// write-ahead log: a commit every 200 lines then writes each changed page once
// and, since the commits need not be durable (below), syncs only when the log
// is folded in, where a rollback journal writes it twice and syncs the
// journal, the database and the folder at every commit.
// The log is folded into the database every 10,000 pages rather than every
// 1,000, and the page cache holds up to 8 MB rather than 2 MB, so that the
// indexes' pages are seldom read again; both are fixed bounds, whatever the
// size of the file. The exclusive locking mode keeps the log's index in the
// program's memory (no shared-memory file beside the database, which a
// network folder might not support); the database is the program's alone
// anyway. Afterwards the log is folded back and the usual journal and cache
// return.
class Write_Ahead_Log_While_Importing {
public:
    explicit Write_Ahead_Log_While_Importing(TBetterDatabase& db) : db_(db) {
        try {
            SqliteStatement& cache = db_.Statement(QStringLiteral("PRAGMA cache_size"));
            if (cache.Step())
                cacheSize_ = cache.ColumnInt(0);
            cache.Reset();
            db_.Execute(QStringLiteral("PRAGMA cache_size = -8192"));
            db_.Execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            db_.Execute(QStringLiteral("PRAGMA journal_mode = WAL"));
            db_.Execute(QStringLiteral("PRAGMA wal_autocheckpoint = 10000"));
            // Each chunk's commit is atomic but need not be durable: a crash
            // may lose the last chunks of a list that is simply imported
            // again, and never leaves it damaged (the log is only ever
            // appended to, and checkpoints wait for the disk).
            db_.Execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
        } catch (const MyException& e) {
            // The import goes on with the usual journal, only slower.
            db_.Log_Error(e.message());
        }
    }
    ~Write_Ahead_Log_While_Importing() {
        try {
            db_.Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
            db_.Execute(QStringLiteral("PRAGMA synchronous = FULL"));
            db_.Execute(QStringLiteral("PRAGMA locking_mode = NORMAL"));
            db_.Execute(QStringLiteral("PRAGMA cache_size = %1").arg(cacheSize_));
        } catch (const MyException& e) {
            // The log stays beside the database and is folded in when it is next opened.
            db_.Log_Error(e.message());
        }
    }
    Write_Ahead_Log_While_Importing(const Write_Ahead_Log_While_Importing&) = delete;
    Write_Ahead_Log_While_Importing& operator=(const Write_Ahead_Log_While_Importing&) = delete;

private:
    TBetterDatabase& db_;
    qint64 cacheSize_ = -2000;
};

// Every list that was asked for ends the same way before any was read.
List_Import_Result Ended_Before_Start(const List_Import_Request& request, List_Import_End end) {
    List_Import_Result result;
    if (!request.ratingFile.isEmpty())
        result.rating.end = end;
    if (!request.clubFile.isEmpty())
        result.club.end = end;
    return result;
}

} // namespace

List_Import_Result Import_Lists(TDM& dm, const List_Import_Request& request,
                                const Import_Error_Handler& on_error, const Import_Progress& progress) {
    VANTREL_ASSERT(dm.RatingList.IsOpen() && dm.Club.IsOpen(),
                   QStringLiteral("List tables not open in Import_Lists"));

    Rating_List_Importer_Info ratings(request.ratingFile, dm.RatingList.Next_Import_Set(), dm.RatingList);
    Club_List_Importer_Info clubs(request.clubFile, dm.Club.Next_Import_Set(), dm.Club);

    // Every file must be readable text before any list changes.
    const LineCount rating_lines = ratings.Open_And_Count_Lines();
    const LineCount club_lines = rating_lines.error.isEmpty() ? clubs.Open_And_Count_Lines() : LineCount{};
    if (!rating_lines.error.isEmpty() || !club_lines.error.isEmpty()) {
        List_Import_Result failed = Ended_Before_Start(request, List_Import_End::Failed);
        (rating_lines.error.isEmpty() ? failed.club : failed.rating).failure =
            rating_lines.error + club_lines.error;
        return failed;
    }

    const List_Line_Context context(dm.Territory, dm.Tournament.Sport());
    List_Import_Run run{request.keepExisting, request.keepExisting && request.keepNew, context, on_error,
                        progress};
    run.total = rating_lines.lines + club_lines.lines;
    if (progress && !progress(0, run.total))
        return Ended_Before_Start(request, List_Import_End::Aborted);

    const Write_Ahead_Log_While_Importing journal(dm.ListDatabase);
    List_Import_Result result;
    result.rating = ratings.Execute(run, rating_lines.lines);
    // An abort, or a failure of the database itself, ends the whole import.
    if (!run.aborted && !run.databaseFailed)
        result.club = clubs.Execute(run, club_lines.lines);
    return result;
}

List_Import_Result Download_And_Import_Lists(TDM& dm, const TIM& settings, bool keep_existing, bool keep_new,
                                             const Import_Error_Handler& on_error,
                                             const std::function<bool(qint64, qint64)>& download_progress,
                                             const Import_Progress& import_progress) {
    DownloadedLists files;
    const QString error =
        Download_Lists(dm.Tournament, settings, dm.List_Database_Open_Folder(), files, download_progress);
    if (!error.isEmpty()) {
        const bool aborted = error == List_Download_Aborted;
        List_Import_Result nothing;
        nothing.rating.end = nothing.club.end = aborted ? List_Import_End::Aborted : List_Import_End::Failed;
        if (!aborted)
            nothing.rating.failure = error;
        return nothing;
    }
    List_Import_Request request;
    request.ratingFile = files.ratingFile;
    request.clubFile = files.clubFile;
    request.keepExisting = keep_existing;
    request.keepNew = keep_new;
    return Import_Lists(dm, request, on_error, import_progress);
}

ListImportJob::ListImportJob(TDM& dm, const TIM& settings, List_Import_Request request, bool from_web,
                             Import_Error_Handler on_error)
    : dm_(dm), settings_(settings), request_(std::move(request)), fromWeb_(from_web),
      onError_(std::move(on_error)) {}

void ListImportJob::Execute(ProgressReporter& progress) {
    const auto report = [&progress](qint64 done, qint64 total) {
        progress.Set_Position(done, total);
        return !progress.Aborted();
    };
    result = fromWeb_ ? Download_And_Import_Lists(dm_, settings_, request_.keepExisting, request_.keepNew,
                                                  onError_, report, report)
                      : Import_Lists(dm_, request_, onError_, report);
}

QString ListImportJob::Caption() const {
    return fromWeb_ ? QStringLiteral("Downloading Lists") : Import_Lists_Caption(request_);
}

QString Check_List_File_Exists(const QString& file_name) {
    const QFileInfo file(file_name);
    if (file.isFile())
        return {};
    if (file.exists())
        return Not_Regular_File_Message(file_name);
    return QStringLiteral("File ") + file_name + QStringLiteral(" does not exist");
}

bool Existing_Records_Choice_Enabled(const TRatingTable& ratings, const TClubTable& clubs, bool from_web,
                                     bool rating_file_named, bool club_file_named) {
    return (!ratings.IsEmpty() && (from_web || rating_file_named)) ||
           (!clubs.IsEmpty() && (from_web || club_file_named));
}
