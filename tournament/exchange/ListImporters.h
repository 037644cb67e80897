#pragma once

#include "Common/Core/Identifiers.h"
#include "Common/Core/StringSequence.h"
#include "Common/Core/Tables/TableInfo.h"
#include "tournament/exchange/CsvFileReader.h"
#include "tournament/exchange/ListImport.h"
#include "tournament/exchange/ListImportLines.h"

#include <QString>
#include <optional>

class TRatingTable;
class TClubTable;

// What the importers of one run share: the choices of the dialog, the line
// context, the error handler and the progress over both files.
struct List_Import_Run {
    bool keepExisting = false;
    bool keepNew = true;
    const List_Line_Context& context;
    const Import_Error_Handler& onError;
    const Import_Progress& progress;
    qint64 done = 0;  // lines of both files done
    qint64 total = 0; // lines of both files
    bool aborted = false;
    bool databaseFailed = false; // a write failed: the run goes no further
};

// What became of one line.
enum class Import_Line_Outcome { Bad, Added, Replaced, Kept };

// The import of one list file into one table. Execute reads the file line by
// line (nothing of it is held but the current line, and of a line longer than
// FileReader::Longest_Line only that much), so memory does not grow with the
// file. A line that long is a bad line like any other.
class Base_List_Importer {
public:
    static constexpr int Lines_Per_Commit = 200;

    Base_List_Importer(QString file_name, ImportNumber import_set, TableInfo& table);
    virtual ~Base_List_Importer() = default;
    Base_List_Importer(const Base_List_Importer&) = delete;
    Base_List_Importer& operator=(const Base_List_Importer&) = delete;

    const QString& Filename() const { return fileName_; }
    ImportNumber ImportSet() const { return importSet_; }
    TableInfo& Table() const { return table_; }

    // Opens the file (once, and only a regular file) and counts its non-blank
    // lines, header included; nothing happens for an empty file name. A file
    // that cannot be opened or read, or that is not UTF-8, gives its error.
    LineCount Open_And_Count_Lines();
    // Imports the file opened by Open_And_Count_Lines; nothing happens for an
    // empty file name. line_count is what Open_And_Count_Lines returned.
    List_Import_Report Execute(List_Import_Run& run, qint64 line_count);

protected:
    // Checks the first line: "" when it is this list's header, else the error.
    virtual QString Check_Header(const QString& header_line) = 0;
    // The indexes the import looks records up by; a list imported into an
    // emptied table keeps only these while its rows go in.
    virtual QStringList Lookup_Indexes() const = 0;
    // Parses a line and stores what it holds, inside the import's transaction;
    // message receives the line's problem.
    virtual Import_Line_Outcome Import_Line(Transaction& transaction, bool keep_new, QString& message,
                                            const List_Line_Context& context, const StringSequence& fields) = 0;

private:
    void Restore_Indexes(TBetterDatabase& db);
    QString fileName_;
    ImportNumber importSet_;
    TableInfo& table_;
    CSV_File_Reader reader_{FileReader::Long_Lines::Cut};
};

// The rating list: the rating service's or USATT's, told apart by the header.
class Rating_List_Importer_Info : public Base_List_Importer {
public:
    Rating_List_Importer_Info(QString file_name, ImportNumber import_set, TRatingTable& table);

protected:
    QString Check_Header(const QString& header_line) override;
    QStringList Lookup_Indexes() const override;
    Import_Line_Outcome Import_Line(Transaction& transaction, bool keep_new, QString& message,
                                    const List_Line_Context& context, const StringSequence& fields) override;

private:
    void Store(Transaction& transaction, const Rating_List_Line& player, qint64 row_id);

    TRatingTable& ratings_;
    // A player is found by source and the source's ID, with the import that wrote it.
    Row_Lookup korvalis_;
    Row_Lookup usatt_;
    Rating_List_Kind kind_ = Rating_List_Kind::Korvalis;
    Rating_List_Line line_;
    Record record_;
};

// The club list.
class Club_List_Importer_Info : public Base_List_Importer {
public:
    Club_List_Importer_Info(QString file_name, ImportNumber import_set, TClubTable& table);

protected:
    QString Check_Header(const QString& header_line) override;
    QStringList Lookup_Indexes() const override;
    Import_Line_Outcome Import_Line(Transaction& transaction, bool keep_new, QString& message,
                                    const List_Line_Context& context, const StringSequence& fields) override;

private:
    void Store(Transaction& transaction, const Club_List_Line& club, qint64 row_id);

    TClubTable& clubs_;
    // A club is found by its ID, with the import that wrote it.
    Row_Lookup byId_;
    Club_List_Line line_;
    Record record_;
};
