#pragma once

#include "Common/Core/FileReader.h"
#include "Common/Core/StringSequence.h"
#include "tournament/exchange/HeaderParser.h"

#include <QString>
#include <cstdint>

// Reads a CSV file one record at a time: lines that are empty or hold only
// blanks (Is_Blank_Line) are skipped, the next line is split into Fields(), and the raw line
// stays in Line() for error messages. A line longer than
// FileReader::Longest_Line is refused as a read error, or, with
// Long_Lines::Cut, delivered cut and marked by Line_Too_Long().
class CSV_File_Reader {
public:
    explicit CSV_File_Reader(FileReader::Long_Lines long_lines = FileReader::Long_Lines::Refuse)
        : reader_(long_lines) {}

    bool Open(const QString& file_name) { return reader_.Open(file_name); }
    bool IsOpen() const { return reader_.IsOpen(); }
    QString FileName() const { return reader_.FileName(); }
    FileReader& Reader() { return reader_; }
    void Close() { reader_.Close(); }

    // Reads the next non-blank line; false at the end of the file or when
    // reading fails (then Reader().HasError()).
    bool Read_CSV_Line();
    const StringSequence& Fields() const { return fields_; }
    const QString& Line() const { return line_; }
    bool Line_Too_Long() const { return reader_.Line_Too_Long(); }
    // Goes back to the first line.
    bool Rewind();
    // How many non-blank lines have been read so far, the header included.
    std::int32_t Lines_Read() const { return lines_read_; }

private:
    FileReader reader_;
    StringSequence fields_;
    QString line_;
    std::int32_t lines_read_ = 0;
};

// The number of non-blank lines of the open reader's file, header included:
// what Read_CSV_Line will deliver; the reader is then back at the first line.
// A file that cannot be read, that holds bytes that are not UTF-8 ("Bad
// character (e.g., non-UTF-8 character in UTF-8 file) in file " + name) or a
// line too long for the reader gives its error instead.
LineCount Count_CSV_Lines(CSV_File_Reader& reader);

// Opens the file in reader (once: a file that is not regular is refused
// before anything is read), checks that it decodes and counts its lines (the
// non-blank lines, header included), reads the first non-blank line and
// parses it with parser. Errors: "No header line in " + file name; a header
// error + " in line " + the header line (cut short, see Quoted_Excerpt); the
// file errors above.
LineCount Open_CSV_File_And_Parse_Header(const QString& file_name, HeaderParser& parser, CSV_File_Reader& reader);

// Opens a file of players or events for import and checks its size: "No " +
// what + " (only a header line) in " + file, or "Too many " + what + " in " +
// file when the existing records and the file's lines would pass `limit`.
// Gives the number of data lines, or the error.
LineCount Open_Import_File(const QString& file_name, HeaderParser& header, CSV_File_Reader& reader,
                           qint64 existing, qint64 limit, const QString& what);

// Reads data line `number` (from 2) of a file opened by Open_Import_File: ""
// when it was read and has no more fields than the header, else "Failed to
// read line " + number, the read error, or "Too many fields in line " + the
// line (cut short).
QString Read_Import_Line(CSV_File_Reader& reader, const HeaderParser& header, qint64 number);
