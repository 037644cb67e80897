#pragma once

#include <QFile>
#include <QString>
#include <functional>
#include <QStringDecoder>

// Reads a UTF-8 text file line by line. A byte-order mark at the start is
// skipped; lines may end with carriage return and line feed or with a line
// feed alone. Bytes that are not valid UTF-8 become replacement characters
// (U+FFFD), and the line that held them is marked, so a caller can refuse the
// file or go on as it needs.
class FileReader {
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool Open(const QString& file_name);
    bool IsOpen() const { return file_.isOpen(); }
    QString FileName() const { return file_.fileName(); }
    // The operating system's message for the last failure, empty when none.
    QString ErrorString() const { return error_; }
    bool HasError() const { return !error_.isEmpty(); }

    // The next line without its line end; false at the end of the file or
    // when reading fails (then HasError()).
    bool ReadLine(QString& line);
    // Whether the line ReadLine returned last held bytes that are not UTF-8.
    bool Line_Had_Bad_Character() const { return bad_character_; }
    // Whether the file, as far as read, ends with a line end (or is empty).
    bool Ended_With_Line_End() const { return ended_with_line_end_; }
    void Close();

private:
    QFile file_;
    QStringDecoder decoder_{QStringDecoder::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom};
    QString error_;
    bool at_start_ = true;
    bool bad_character_ = false;
    bool ended_with_line_end_ = true;
};

// Opens a reader the way every command does: on failure the reader stays
// closed, "Cannot open file " + name + ": " + the system's message is shown
// and OK is cleared. Returns whether the file is open.
bool Open_File_For_Reading(const QString& file_name, FileReader& reader, bool& OK);

// The number of lines of a UTF-8 text file. Counting stops at the first line
// that is not valid UTF-8, with the error "Bad character (e.g., non-UTF-8
// character in UTF-8 file) in file " + name; a file that cannot be opened or
// read gives its error too. Each error clears OK; the lines counted until then
// are returned.
// When `counts` is given, only the lines it accepts are counted.
int Count_Text_File_Lines(const QString& file_name, bool& OK,
                          const std::function<bool(const QString&)>& counts = {});
