#include "tournament/exchange/CsvFileReader.h"

#include "Common/Core/Messages.h"

#include <cstdint>

bool Is_Blank_CSV_Line(const QString& line) {
    for (const QChar c : line)
        if (!c.isSpace())
            return false;
    return true;
}

bool CSV_File_Reader::Read_CSV_Line() {
    QString line;
    while (reader_.ReadLine(line)) {
        if (Is_Blank_CSV_Line(line) && !reader_.Line_Too_Long())
            continue;
        line_ = line;
        fields_.SetSloppy_Comma_Text(line_);
        ++lines_read_;
        return true;
    }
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

std::int32_t Count_CSV_Lines(CSV_File_Reader& reader, bool& OK) {
    FileReader& lines = reader.Reader();
    const std::int32_t count = Count_Text_File_Lines(
        lines, OK, [&](const QString& line) { return lines.Line_Too_Long() || !Is_Blank_CSV_Line(line); });
    reader.Rewind();
    return count;
}

void Open_CSV_File_And_Parse_Header(const QString& file_name, HeaderParser& parser, CSV_File_Reader& reader,
                                    bool& OK, std::int32_t& line_count) {
    if (!Open_File_For_Reading(file_name, reader.Reader(), OK))
        return;
    line_count = Count_CSV_Lines(reader, OK);
    if (!OK)
        return;
    if (!reader.Read_CSV_Line()) {
        HandleError(QStringLiteral("No header line in ") + file_name, OK);
        return;
    }
    QString message;
    parser.Parse(reader.Fields(), message);
    if (!message.isEmpty())
        HandleError(message + QStringLiteral(" in line ") + Quoted_Excerpt(reader.Line()), OK);
}

std::int32_t Open_Import_File(const QString& file_name, HeaderParser& header, CSV_File_Reader& reader,
                              qint64 existing, qint64 limit, const QString& what) {
    bool OK = true;
    std::int32_t lineCount = 0;
    Open_CSV_File_And_Parse_Header(file_name, header, reader, OK, lineCount);
    if (!OK)
        return 0;
    const std::int32_t dataLines = lineCount - 1;
    if (dataLines <= 0) {
        HandleError(QStringLiteral("No ") + what + QStringLiteral(" (only a header line) in ") + file_name);
        return 0;
    }
    if (existing + dataLines >= limit + 1) {
        HandleError(QStringLiteral("Too many ") + what + QStringLiteral(" in ") + file_name);
        return 0;
    }
    return dataLines;
}

