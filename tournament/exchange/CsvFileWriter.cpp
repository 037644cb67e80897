/*
 * Writes a whole CSV export in one call. The file is opened for overwrite and the header line is
 * written. write_lines then receives a sink that writes each field sequence passed to it as one
 * comma-text line. Success is decided only by the result of Close.
 */
#include "tournament/exchange/CsvFileWriter.h"

#include "Common/Core/FileWriter.h"

QString Write_CSV_File(const QString& file_name, const StringSequence& header,
                       const std::function<void(const CSV_Line_Sink&)>& write_lines) {
    FileWriter writer;
    if (!writer.Open_For_Overwrite(file_name))
        return Cannot_Open_File_Message(file_name, writer.ErrorString());
    writer.WriteLine(header.GetCommaText());
    write_lines([&writer](const StringSequence& fields) { writer.WriteLine(fields.GetCommaText()); });
    if (!writer.Close())
        return QStringLiteral("Cannot write file ") + file_name + QStringLiteral(": ") + writer.ErrorString();
    return {};
}
