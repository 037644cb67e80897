#include "Common/Core/FileReader.h"

#include "Common/Core/FileWriter.h"
#include "Common/Core/Messages.h"

bool FileReader::Open(const QString& file_name) {
    Close();
    error_.clear();
    file_.setFileName(file_name);
    if (!file_.open(QIODevice::ReadOnly)) {
        error_ = file_.errorString();
        if (error_.isEmpty())
            error_ = QStringLiteral("unknown error");
        return false;
    }
    at_start_ = true;
    ended_with_line_end_ = true;
    return true;
}

void FileReader::Close() {
    if (file_.isOpen())
        file_.close();
    bad_character_ = false;
}

bool FileReader::ReadLine(QString& line) {
    line.clear();
    bad_character_ = false;
    if (!IsOpen() || HasError() || file_.atEnd())
        return false;
    file_.unsetError();
    QByteArray bytes = file_.readLine();
    if (file_.error() != QFileDevice::NoError) {
        error_ = file_.errorString();
        return false;
    }
    if (at_start_) {
        at_start_ = false;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        if (bytes.isEmpty() && file_.atEnd())
            return false; // nothing but the byte-order mark
    }
    ended_with_line_end_ = bytes.endsWith('\n');
    if (ended_with_line_end_)
        bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    decoder_.resetState();
    line = decoder_.decode(bytes);
    bad_character_ = decoder_.hasError();
    return true;
}

bool Open_File_For_Reading(const QString& file_name, FileReader& reader, bool& OK) {
    if (reader.Open(file_name))
        return true;
    HandleError(Cannot_Open_File_Message(file_name, reader.ErrorString()), OK);
    return false;
}

int Count_Text_File_Lines(const QString& file_name, bool& OK, const std::function<bool(const QString&)>& counts) {
    FileReader reader;
    if (!Open_File_For_Reading(file_name, reader, OK))
        return 0;
    int count = 0;
    QString line;
    while (reader.ReadLine(line)) {
        if (reader.Line_Had_Bad_Character()) {
            HandleError(QStringLiteral("Bad character (e.g., non-UTF-8 character in UTF-8 file) in file ") +
                            file_name,
                        OK);
            return count;
        }
        if (!counts || counts(line))
            ++count;
    }
    if (reader.HasError())
        HandleError(QStringLiteral("Cannot read file ") + file_name + QStringLiteral(": ") +
                        reader.ErrorString(),
                    OK);
    return count;
}
