#include "tournament/exchange/CsvFileWriter.h"

#include "Common/Core/FileWriter.h"
#include "Common/Core/Messages.h"

bool Write_CSV_File(const QString& file_name, const StringSequence& header,
                    const std::function<void(const CSV_Line_Sink&)>& write_lines) {
    bool OK = true;
    FileWriter writer;
    if (!Open_New_File(file_name, writer, OK))
        return false;
    writer.WriteLine(header.GetCommaText());
    write_lines([&writer](const StringSequence& fields) { writer.WriteLine(fields.GetCommaText()); });
    if (!writer.Close()) {
        HandleError(QStringLiteral("Cannot write file ") + file_name + QStringLiteral(": ") +
                    writer.ErrorString());
        return false;
    }
    return true;
}
