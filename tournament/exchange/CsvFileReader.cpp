/*
 * Reads CSV files line by line for import. Read_CSV_Line skips blank lines, splits the next line
 * into fields and counts it; Rewind returns to the start with the count and buffers reset. The
 * open helpers first count the non-blank lines and rewind, then read and parse the header, which
 * leaves the reader at the first data line. Read_Import_Line then reads each data line and checks
 * its field count against the header.
 */
#include "tournament/exchange/CsvFileReader.h"

#include "Common/Core/Messages.h"

#include <cstdint>

bool CSV_File_Reader::Read_CSV_Line() {
    // Read into the line itself, which keeps its room from line to line.
    while (reader_.ReadLine(line_)) {
        // A line cut for being too long is delivered even when it looks blank, so the caller sees
        // Line_Too_Long instead of a silent skip.
        if (Is_Blank_Line(line_) && !reader_.Line_Too_Long())
            continue;
        fields_.SetSloppy_Comma_Text(line_);
        ++lines_read_;
        return true;
    }
    // Clearing at the end or on failure keeps the last line's text and fields from being taken for
    // a new read.
    line_.clear();
    fields_.Clear();
    return false;
}

bool CSV_File_Reader::Rewind() {
    line_.clear();
    fields_.Clear();
    lines_read_ = 0;
    return reader_.Rewind();
}

LineCount Count_CSV_Lines(CSV_File_Reader& reader) {
    const LineCount count = Count_Lines(reader.Reader(), true);
    // Counting reads the whole file; the rewind puts the reader back so that the header is read
    // next.
    reader.Rewind();
    return count;
}

LineCount Open_CSV_File_And_Parse_Header(const QString& file_name, HeaderParser& parser,
                                         CSV_File_Reader& reader) {
    if (!reader.Open(file_name))
        return {.error = reader.Reader().Open_Error_Message()};
    LineCount count = Count_CSV_Lines(reader);
    if (!count.error.isEmpty())
        return count;
    if (!reader.Read_CSV_Line())
        return {.error = QStringLiteral("No header line in ") + file_name};
    QString message;
    parser.Parse(reader.Fields(), message);
    if (!message.isEmpty())
        return {.error = message + QStringLiteral(" in line ") + Quoted_Excerpt(reader.Line())};
    return count;
}

LineCount Open_Import_File(const QString& file_name, HeaderParser& header, CSV_File_Reader& reader,
                           qint64 existing, qint64 limit, const QString& what) {
    const LineCount file = Open_CSV_File_And_Parse_Header(file_name, header, reader);
    if (!file.error.isEmpty())
        return file;
    const qint64 dataLines = file.lines - 1;
    if (dataLines <= 0)
        return {.error =
                    QStringLiteral("No ") + what + QStringLiteral(" (only a header line) in ") + file_name};
    // The limit is inclusive: with 95 existing and a limit of 100, a file of 6 data lines gives
    // 101 and is refused, while one of 5 gives 100 and is accepted.
    if (existing + dataLines >= limit + 1)
        return {.error = QStringLiteral("Too many ") + what + QStringLiteral(" in ") + file_name};
    return {.lines = dataLines, .error = {}};
}

QString Read_Import_Line(CSV_File_Reader& reader, const HeaderParser& header, qint64 number) {
    // A failed read is a read error when the reader has one; otherwise the file ended before the
    // counted lines, and the line number is reported.
    if (!reader.Read_CSV_Line())
        return reader.Reader().HasError() ? reader.Reader().Read_Error_Message()
                                          : QStringLiteral("Failed to read line %1").arg(number);
    if (reader.Fields().Count() > header.Columns_In_File())
        return QStringLiteral("Too many fields in line ") + Quoted_Excerpt(reader.Line());
    return {};
}
