#pragma once

#include "Common/Core/Progress.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class TDM;
class TIM;
class TRatingTable;
class TClubTable;

// Importing the rating list and the club list into the list database, from
// files the director names or from the rating service's download. The logic
// opens no window: problems with files, headers and the database come back
// in the result for the front end to show, a bad line is handed to the
// caller's error handler, and progress goes to a call-back that may stop the
// job.

// The director's answer to a line that could not be imported (the window
// "Import-Lists Error"): "&Continue Importing", "Continue and &Ignore Errors"
// (no further line error of this list is shown) or "&Stop Importing" (ends
// this list; the lines imported before it stay).
enum class Import_Error_Choice { Continue_Importing, Continue_And_Ignore_Errors, Stop_Importing };

// Asked with the line's message and the line as it stands in the file.
using Import_Error_Handler = std::function<Import_Error_Choice(const QString& message, const QString& line)>;
// Called with (lines done, lines in all) as the lines go by; returning false
// stops the whole import, as the progress window's Abort does.
using Import_Progress = std::function<bool(qint64 done, qint64 total)>;

// What the "Import-Lists Error" window shows: message + " in this line: " +
// line, the line cut short (Quoted_Excerpt).
QString Import_Line_Error_Text(const QString& message, const QString& line);

// What the import dialog asked for.
struct List_Import_Request {
    QString ratingFile; // empty: the rating list is not imported
    QString clubFile;   // empty: the club list is not imported
    // "&Keep" existing records; otherwise "&Discard all", which empties a
    // list only once its new file has been opened and its header has passed.
    bool keepExisting = false;
    // For duplicates (with "&Keep"), keep the "&New" record rather than the "&Old" one.
    bool keepNew = true;
};

// How one list's import ended.
enum class List_Import_End {
    Not_Run,   // no file named for it, or the import ended before its turn
    Failed,    // a file could not be read or downloaded, the header was wrong, or the database failed
    Completed, // every line was read
    Stopped,   // the director chose "&Stop Importing"
    Aborted,   // the progress call-back stopped the import
};

struct List_Import_Report {
    List_Import_End end = List_Import_End::Not_Run;
    qint64 lines = 0;    // lines read after the header
    qint64 added = 0;    // new records
    qint64 replaced = 0; // records of an earlier import overwritten (keep new)
    qint64 kept = 0;     // records of an earlier import left as they were (keep old)
    qint64 errors = 0;   // lines with a problem, shown or not
    // Why the list failed, for the director (a file, header, download or
    // database error); empty for any other end, and for a list that failed
    // only because the other one did.
    QString failure;
};

struct List_Import_Result {
    List_Import_Report rating;
    List_Import_Report club;
    // Whether no list failed or was stopped: every list asked for was read to its end.
    bool Completed() const;
    qint64 Errors() const { return rating.errors + club.errors; }
    // The failures to show, the rating list's first.
    QStringList Failures() const;
};

// How an import ended, for the tournament log: a line for each list that was
// asked for, such as "Imported 50,000 rating list entries, 3 lines refused",
// "Import of the club list stopped: 120 entries imported" (what was committed
// before the end stays) or "Import of the rating list failed". Numbers are
// written with the user's digit grouping. A list whose turn never came gives
// no line.
QStringList List_Import_Log_Lines(const List_Import_Result& result);

// The progress window's caption: "Importing List", or "Importing Lists" when
// both files are imported.
QString Import_Lists_Caption(const List_Import_Request& request);

// The import itself: counts the lines of the named files and checks that they
// decode (a failure ends it before anything changes), gives each list the next
// import set, then imports the rating list and the club list, committing every
// 200 lines. The rating list may be the rating service's or USATT's (either
// header); the club list is the rating service's. A list's file that cannot be
// opened or has a wrong header leaves that list as it was.
List_Import_Result Import_Lists(TDM& dm, const List_Import_Request& request,
                                const Import_Error_Handler& on_error, const Import_Progress& progress);

// Source "Web": downloads the lists into the list database folder and imports
// the sport's two files from there. A failed download (except one the
// director aborted) is the rating list's failure and imports nothing; download_progress gets the
// download's bytes, import_progress the import's lines.
List_Import_Result Download_And_Import_Lists(TDM& dm, const TIM& settings, bool keep_existing, bool keep_new,
                                             const Import_Error_Handler& on_error,
                                             const std::function<bool(qint64, qint64)>& download_progress,
                                             const Import_Progress& import_progress);

// The import (or, with fromWeb, the download and import) as a job for a
// JobRunner, the one the window's progress window and the tool's count run:
// the download's bytes and then the import's lines go to the runner's
// reporter as positions, and its Abort stops the job. The result stays in
// `result` once Execute returns.
class ListImportJob final : public Processor {
public:
    ListImportJob(TDM& dm, const TIM& settings, List_Import_Request request, bool from_web,
                  Import_Error_Handler on_error);
    void Execute(ProgressReporter& progress) override;
    // "Downloading Lists", or Import_Lists_Caption.
    QString Caption() const;

    List_Import_Result result;

private:
    TDM& dm_;
    const TIM& settings_;
    List_Import_Request request_;
    bool fromWeb_;
    Import_Error_Handler onError_;
};

// ---- What the import dialog checks -----------------------------------------

// "" when the file exists and is a regular file; else name + " is not a
// regular file" or "File " + name + " does not exist".
QString Check_List_File_Exists(const QString& file_name);
// Whether "Existing records" ("&Discard all" / "&Keep") is offered: a list
// that already holds records is about to be imported (from the web, or from a
// file named for it).
bool Existing_Records_Choice_Enabled(const TRatingTable& ratings, const TClubTable& clubs, bool from_web,
                                     bool rating_file_named, bool club_file_named);
