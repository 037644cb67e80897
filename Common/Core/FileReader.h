#pragma once

#include <QFile>
#include <QString>
#include <QStringDecoder>

// The lines of a file as counted before it is read, or the message that
// says why they could not be counted (empty when they were).
struct LineCount {
    qint64 lines = 0;
    QString error;
};

// Whether a line holds nothing but blanks (QChar::isSpace), or nothing.
bool Is_Blank_Line(const QString& line);

// Reads a UTF-8 text file line by line. A byte-order mark at the start is
// skipped; lines may end with carriage return and line feed or with a line
// feed alone. Bytes that are not valid UTF-8 become replacement characters
// (U+FFFD), and the line that held them is marked, so a caller can refuse the
// file or go on as it needs.
//
// Files come from outside, so the reader trusts none: it opens only regular
// files (a pipe or a device could block or never end) and never holds more of
// a line than Longest_Line characters. What it does with a longer line is its
// Long_Lines choice.
class FileReader {
public:
    // The longest line read, in Unicode characters.
    static constexpr qsizetype Longest_Line = 64 * 1024;

    enum class Long_Lines {
        // A longer line is a read error: "line " + number + " is longer than
        // 65536 characters".
        Refuse,
        // A longer line is delivered cut to its first Longest_Line characters
        // and marked (Line_Too_Long); the rest of it is skipped unread.
        Cut,
    };

    explicit FileReader(Long_Lines long_lines = Long_Lines::Refuse) : long_lines_(long_lines) {}
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens the file once; anything but a regular file is refused (without
    // waiting for a pipe's writer) with Not_Regular_File().
    bool Open(const QString& file_name);
    bool IsOpen() const { return file_.isOpen(); }
    QString FileName() const { return file_name_; }
    // The operating system's message for the last failure, empty when none.
    QString ErrorString() const { return error_; }
    bool HasError() const { return !error_.isEmpty(); }
    // Whether the last Open failed because the file is not a regular file.
    bool Not_Regular_File() const { return not_regular_file_; }
    // What the user is shown when Open failed: name + " is not a regular
    // file", or "Cannot open file " + name + ": " + the system's message.
    QString Open_Error_Message() const;
    // What the user is shown when reading failed: "Cannot read file " + name
    // + ": " + ErrorString().
    QString Read_Error_Message() const;

    // Goes back to the first line of the open file (as after Open); false
    // when that fails (then HasError()).
    bool Rewind();

    // The next line without its line end; false at the end of the file or
    // when reading fails (then HasError()). The line's bytes go through one
    // buffer the reader keeps, and line keeps its room from call to call, so
    // reading a file line by line allocates nothing per line.
    bool ReadLine(QString& line);
    // The number of the line ReadLine returned last, from 1; every line of
    // the file counts, blank or not.
    qint64 Line_Number() const { return line_number_; }
    // Whether the line ReadLine returned last held bytes that are not UTF-8.
    bool Line_Had_Bad_Character() const { return bad_character_; }
    // Whether the line ReadLine returned last was longer than Longest_Line
    // (only with Long_Lines::Cut; the line is then cut).
    bool Line_Too_Long() const { return too_long_; }
    // Whether the file, as far as read, ends with a line end (or is empty).
    bool Ended_With_Line_End() const { return ended_with_line_end_; }
    void Close();

    // The number of lines from where the reader stands, as ReadLine would
    // deliver them (with only_non_blank, those not Is_Blank_Line, and those
    // too long to be read whole), after which the reader is back at the
    // file's first line; or the first line's error, as Count_Lines gives it.
    // The lines are checked in the reader's buffer and not decoded, so the
    // count allocates nothing per line.
    LineCount Count(bool only_non_blank);

private:
    // The next line's bytes in buffer_, without the byte-order mark and the
    // line end, cut at Longest_Line_Bytes; whole: not cut. false at the end
    // of the file or when reading fails.
    bool Next_Line_Bytes(QByteArrayView& bytes, bool& whole);
    // Reads and drops the rest of a long line, a bounded piece at a time.
    bool Skip_Rest_Of_Line();
    bool Record_Read_Error();
    bool Refuse_Long_Line();

    QFile file_;
    QString file_name_;
    Long_Lines long_lines_;
    QStringDecoder decoder_{QStringDecoder::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom};
    QByteArray buffer_;
    QString error_;
    bool not_regular_file_ = false;
    bool at_start_ = true;
    bool bad_character_ = false;
    bool too_long_ = false;
    bool ended_with_line_end_ = true;
    qint64 line_number_ = 0;
};

// name + " is not a regular file".
QString Not_Regular_File_Message(const QString& file_name);

// Opens a reader the way every command does: on failure the reader stays
// closed, its Open_Error_Message() is shown and OK is cleared. Returns whether
// the file is open.
bool Open_File_For_Reading(const QString& file_name, FileReader& reader, bool& OK);

// The number of lines of the open reader's file from where it stands, after
// which the reader is back at the file's first line. Counting stops at the
// first line that is not valid UTF-8, with the error "Bad character (e.g.,
// non-UTF-8 character in UTF-8 file) in file " + name; a file that cannot be
// read, or a line too long for a reader that refuses long lines, gives its
// error too. Each error clears OK; the lines counted until then are returned.
// With only_non_blank, the blank lines (Is_Blank_Line) are not counted,
// except one too long to be read whole.
LineCount Count_Lines(FileReader& reader, bool only_non_blank = false);
// The same, with the error shown and OK cleared.
int Count_Text_File_Lines(FileReader& reader, bool& OK);
// The same for a file that is opened for the count alone.
int Count_Text_File_Lines(const QString& file_name, bool& OK);
