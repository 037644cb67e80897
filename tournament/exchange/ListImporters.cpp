/*
 * Imports one list file into its table. Base_List_Importer opens and counts the file; Execute then
 * checks the header, may empty the table, and feeds each line to the subclass's Import_Line,
 * committing in chunks and reporting progress through the shared List_Import_Run. The rating and
 * club importers supply the header check, the indexes to keep, and the per-line parse, duplicate
 * look-up and store. A key already stored by an earlier import is replaced or kept according to
 * keep_new. A key stamped with this import's set is a second occurrence within the same file.
 */
#include "tournament/exchange/ListImporters.h"

#include "Common/Core/EnumTraits.h"
#include "Common/Core/Messages.h"
#include "Common/Core/Organizations.h"
#include "tournament/data/ClubTable.h"
#include "tournament/data/RatingTable.h"
#include "tournament/exchange/CsvFileReader.h"

namespace {

// The problem of a line longer than the reader holds. The line's start
// follows it in the error window, so the message names the file and the
// line's number.
Import_Line_Outcome Line_Too_Long(const FileReader& reader, QString& message) {
    // Only the line's start is shown in the error window, so the message adds the line number and
    // the file name.
    message = QStringLiteral("Line %1 of file %2 is longer than %3 characters")
                  .arg(reader.Line_Number())
                  .arg(reader.FileName())
                  .arg(FileReader::Longest_Line);
    return Import_Line_Outcome::Bad;
}

// A date's stored form is valid by construction, so it is stored without
// being parsed back: a list of 100,000 players holds 300,000 dates.
void Set_Date(Record& record, Field<QDate> field, const QDate& date) {
    record.SetStoredValue(field.Position(), Stored_Form<QDate>::Write(date));
}

} // namespace

// ---- Base_List_Importer ------------------------------------------------------

Base_List_Importer::Base_List_Importer(QString file_name, ImportNumber import_set, TableInfo& table)
    : fileName_(std::move(file_name)), importSet_(import_set), table_(table) {}

LineCount Base_List_Importer::Open_And_Count_Lines() {
    // With no file named, an empty count is returned, matching Execute's Not_Run report.
    if (fileName_.isEmpty())
        return {};
    if (!reader_.Open(fileName_))
        return {.error = reader_.Reader().Open_Error_Message()};
    return Count_CSV_Lines(reader_);
}

List_Import_Report Base_List_Importer::Execute(List_Import_Run& run, qint64 line_count) {
    List_Import_Report report;
    if (fileName_.isEmpty())
        return report;
    // run.done is shared by both lists, so this list's positions start where the previous list
    // ended.
    const qint64 first_line = run.done;
    // However the list ends, the progress moves past the rest of its file.
    auto finish = [&](List_Import_End end, const QString& failure = {}) {
        report.end = end;
        report.failure = failure;
        // Assigning rather than adding moves the bar to the end of this list's counted lines even
        // when it stops early: stopping after 300 of 1,000 lines still advances by 1,000.
        run.done = first_line + line_count;
        // Once aborted, no more progress is reported. An abort signalled only here turns Completed
        // into Aborted, while Failed and Stopped keep their end.
        if (run.progress && !run.aborted && !run.progress(run.done, run.total)) {
            run.aborted = true;
            if (end == List_Import_End::Completed)
                report.end = List_Import_End::Aborted;
        }
        return report;
    };

    CSV_File_Reader& reader = reader_;
    VANTREL_ASSERT(reader.IsOpen(), QStringLiteral("File not opened before Base_List_Importer.Execute"));
    TBetterDatabase& db = *table_.BetterDatabase();
    bool stopped = false;
    bool ignore_errors = false;
    // The counts as far as they have reached the database: after a failed
    // commit the summary tells what is really there.
    List_Import_Report committed = report;
    try {
        // A job of its own: the list is committed in chunks.
        Transaction transaction(db);
        // An empty file has no header line, which is a wrong one.
        const bool has_line = reader.Read_CSV_Line();
        // The header is checked before anything is deleted, so a wrong file returns with the table
        // as it was.
        if (const QString wrong = Check_Header(has_line ? reader.Line() : QString()); !wrong.isEmpty())
            return finish(List_Import_End::Failed, wrong);
        // Only now, with a file that is the right kind of list, may the old list go.
        if (!run.keepExisting) {
            // Only the look-up indexes survive the emptying; the others are rebuilt once, after
            // the last line.
            table_.Delete_All_Records(transaction);
            table_.Drop_Indexes_Except(transaction, Lookup_Indexes());
        }
        // The header line counts toward the progress position.
        ++run.done;

        int since_commit = 0;
        // Stop and abort are tested before the next read, so the line that caused them is the last
        // one processed.
        while (!stopped && !run.aborted && reader.Read_CSV_Line()) {
            QString message;
            // Only the start of a line that long was read: it is bad as it stands.
            const Import_Line_Outcome outcome =
                reader.Line_Too_Long() ? Line_Too_Long(reader.Reader(), message)
                                       : Import_Line(transaction, run.keepNew, message, run.context,
                                                     reader.Fields());
            switch (outcome) {
            case Import_Line_Outcome::Added:
                ++report.added;
                break;
            case Import_Line_Outcome::Replaced:
                ++report.replaced;
                break;
            case Import_Line_Outcome::Kept:
                ++report.kept;
                break;
            case Import_Line_Outcome::Bad:
                break;
            }
            ++report.lines;
            if (!message.isEmpty())
                ++report.errors;
            // The chunk is committed before the director is asked about this line, so a bad line
            // that ends a chunk is already in committed even if the director then stops.
            if (++since_commit == Lines_Per_Commit) {
                transaction.Commit_And_Continue();
                committed = report;
                since_commit = 0;
            }
            // report.errors rises even when errors are no longer shown, whether through
            // ignore_errors or a missing handler.
            if (!message.isEmpty() && !ignore_errors && run.onError) {
                switch (run.onError(message, reader.Line())) {
                case Import_Error_Choice::Continue_Importing:
                    break;
                case Import_Error_Choice::Continue_And_Ignore_Errors:
                    ignore_errors = true;
                    break;
                case Import_Error_Choice::Stop_Importing:
                    stopped = true;
                    break;
                }
            }
            ++run.done;
            if (run.progress && !run.progress(run.done, run.total))
                run.aborted = true;
        }
        // Also reached after a stop or abort, so the lines read so far are committed and the
        // indexes rebuilt.
        table_.Rebuild_Indexes(transaction);
        transaction.Commit();
    } catch (const MyException& e) {
        // The failed chunk was rolled back: only what was committed counts.
        report = committed;
        // run.databaseFailed marks the failure as the database's rather than the file's.
        Restore_Indexes(db);
        run.databaseFailed = true;
        return finish(List_Import_End::Failed, e.message());
    }
    // A read error found after the loop fails the list, but the lines already committed stay in
    // the table.
    if (reader.Reader().HasError())
        return finish(List_Import_End::Failed, reader.Reader().Read_Error_Message());
    if (run.aborted)
        return finish(List_Import_End::Aborted);
    return finish(stopped ? List_Import_End::Stopped : List_Import_End::Completed);
}

void Base_List_Importer::Restore_Indexes(TBetterDatabase& db) {
    try {
        // Rebuilds only when indexes are missing, in a transaction of its own because the import's
        // transaction has ended.
        if (table_.IsOpen() && !table_.Indexes_Complete()) {
            Transaction transaction(db);
            table_.Rebuild_Indexes(transaction);
            transaction.Commit();
        }
    } catch (const MyException& e) {
        // The next start rebuilds them.
        db.Log_Error(e.message());
    }
}

// These indexes are kept while the table is emptied; every other index is dropped and rebuilt
// after the list.
QStringList Rating_List_Importer_Info::Lookup_Indexes() const {
    return {TRatingTable::Fields().By_Source, TRatingTable::Fields().By_USATT_ID};
}

QStringList Club_List_Importer_Info::Lookup_Indexes() const { return {TClubTable::Fields().By_ID}; }

// ---- Rating_List_Importer_Info -------------------------------------------------

Rating_List_Importer_Info::Rating_List_Importer_Info(QString file_name, ImportNumber import_set,
                                                     TRatingTable& table)
    : Base_List_Importer(std::move(file_name), import_set, table), ratings_(table),
      korvalis_({TRatingTable::Fields().Source, TRatingTable::Fields().OfficialID},
                TRatingTable::Fields().ImportSet),
      usatt_({TRatingTable::Fields().USATT_ID, TRatingTable::Fields().Source},
             TRatingTable::Fields().ImportSet) {}

QString Rating_List_Importer_Info::Check_Header(const QString& header_line) {
    const std::optional<Rating_List_Kind> kind = Rating_List_Kind_Of_Header(header_line);
    if (!kind)
        return QStringLiteral("First line in file is not the header line from either a Korvalis rating list "
                              "or a USATT rating list");
    // kind_ chooses the parser for every later line, so Check_Header must run before Import_Line.
    kind_ = *kind;
    return {};
}

Import_Line_Outcome Rating_List_Importer_Info::Import_Line(Transaction& transaction, bool keep_new,
                                                           QString& message, const List_Line_Context& context,
                                                           const StringSequence& fields) {
    Parse_Rating_List_Line(kind_, fields, context, line_, message);
    if (!message.isEmpty())
        return Import_Line_Outcome::Bad;
    const qint64 source = Ordinal(line_.source);
    // USATT players are looked up by (USATT ID, source), rating service players by (source,
    // official ID); each order matches the key fields given to its writer.
    const std::optional<Found_Row> existing =
        line_.source == Organization::USATT
            ? ratings_.Find_First_Row(usatt_, {qint64(line_.usattId), source})
            : ratings_.Find_First_Row(korvalis_, {source, qint64(line_.officialId)});
    if (!existing) {
        Store(transaction, line_, 0);
        return Import_Line_Outcome::Added;
    }
    // A row stamped with this import's set came from an earlier line of this file, so the ID
    // appears twice in it. A row from an earlier import is instead replaced or kept.
    if (existing->value == qint64(ImportSet())) {
        message = QStringLiteral("Second occurrence of ") + Organization_Common_Name(line_.source) +
                  QStringLiteral(" ID ") + QString::number(line_.SourceID());
        return Import_Line_Outcome::Bad;
    }
    // Kept leaves message empty, so the line is not counted as an error.
    if (!keep_new)
        return Import_Line_Outcome::Kept;
    Store(transaction, line_, existing->rowId);
    return Import_Line_Outcome::Replaced;
}

void Rating_List_Importer_Info::Store(Transaction& transaction, const Rating_List_Line& p, qint64 row_id) {
    const RatingDictionary& f = TRatingTable::Fields();
    // A fresh record for each line leaves no field of the previous one. The ImportSet stamp is
    // what lets later lines of this file detect duplicates.
    record_ = ratings_.NewRecord();
    Record& r = record_;
    r.Set(f.State, p.state);
    r.Set(f.Province, p.province);
    r.Set(f.Country, p.country);
    r.Set(f.Name, p.name);
    r.Set(f.Email, p.email);
    Set_Date(r, f.Birth, p.birth);
    r.Set(f.Deceased, p.deceased);
    r.Set(f.Phone, p.phone);
    r.Set(f.Mobile, p.mobile);
    r.Set(f.Club, p.club);
    r.Set(f.Address1, p.address1);
    r.Set(f.Address2, p.address2);
    r.Set(f.City, p.city);
    r.Set(f.PostalCode, p.postalCode);
    r.Set(f.Rating, p.rating);
    r.Set(f.StDev, p.stDev);
    r.Set(f.OfficialID, p.officialId);
    r.Set(f.USATT_ID, p.usattId);
    r.Set(f.TTA_ID, p.ttaId);
    r.Set(f.ITTF_ID, p.ittfId);
    r.Set(f.Source, p.source);
    r.Set(f.Gender, p.gender);
    Set_Date(r, f.Expiration, p.expiration);
    Set_Date(r, f.LastPlayed, p.lastPlayed);
    r.Set(f.ImportSet, ImportSet());
    // Row 0 inserts a new record; any other row is overwritten in place.
    ratings_.Post_Over(transaction, r, row_id);
}

// ---- Club_List_Importer_Info ---------------------------------------------------

Club_List_Importer_Info::Club_List_Importer_Info(QString file_name, ImportNumber import_set,
                                                 TClubTable& table)
    : Base_List_Importer(std::move(file_name), import_set, table), clubs_(table),
      byId_({TClubTable::Fields().ID}, TClubTable::Fields().ImportSet) {}

QString Club_List_Importer_Info::Check_Header(const QString& header_line) {
    // Trimming first keeps blanks or a stray line end around the header from failing it.
    if (Is_Club_List_Header(header_line.trimmed()))
        return {};
    return QStringLiteral("First line in file is not the header line from a Korvalis club list");
}

Import_Line_Outcome Club_List_Importer_Info::Import_Line(Transaction& transaction, bool keep_new,
                                                         QString& message, const List_Line_Context& context,
                                                         const StringSequence& fields) {
    Parse_Club_List_Line(fields, context, line_, message);
    if (!message.isEmpty())
        return Import_Line_Outcome::Bad;
    const std::optional<Found_Row> existing = clubs_.Find_First_Row(byId_, {qint64(line_.id)});
    if (!existing) {
        Store(transaction, line_, 0);
        return Import_Line_Outcome::Added;
    }
    // The same rule as for players: a row with this import's set means a second club with this ID
    // in the file.
    if (existing->value == qint64(ImportSet())) {
        message = QStringLiteral("Second occurrence of club ID ") + QString::number(line_.id);
        return Import_Line_Outcome::Bad;
    }
    if (!keep_new)
        return Import_Line_Outcome::Kept;
    Store(transaction, line_, existing->rowId);
    return Import_Line_Outcome::Replaced;
}

void Club_List_Importer_Info::Store(Transaction& transaction, const Club_List_Line& c, qint64 row_id) {
    const ClubDictionary& f = TClubTable::Fields();
    record_ = clubs_.NewRecord();
    Record& r = record_;
    r.Set(f.State, c.state);
    r.Set(f.Province, c.province);
    r.Set(f.Country, c.country);
    r.Set(f.ID, c.id);
    r.Set(f.Name, c.name);
    r.Set(f.Address1, c.address1);
    r.Set(f.Address2, c.address2);
    r.Set(f.City, c.city);
    r.Set(f.PostalCode, c.postalCode);
    r.Set(f.Email, c.email);
    r.Set(f.Website, c.website);
    r.Set(f.Phone, c.phone);
    r.Set(f.Nickname, c.nickname);
    r.Set(f.Status, c.status);
    r.Set(f.ImportSet, ImportSet());
    clubs_.Post_Over(transaction, r, row_id);
}
