#include "Common/Core/FileReader.h"

#include "Common/Core/FileWriter.h"
#include "Common/Core/Messages.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes read at most for one line: Longest_Line characters take at most
// four bytes each; the rest leaves room for a line end, a byte-order mark and
// a character cut in two, so that a line without its end among them is
// certainly too long.
constexpr qint64 Longest_Line_Bytes = 4 * FileReader::Longest_Line + 16;
// The piece of a long line's rest read at a time while it is skipped.
constexpr qint64 Skip_Piece_Bytes = 64 * 1024;

QString Line_Too_Long_Error(qint64 line_number) {
    return QStringLiteral("line %1 is longer than %2 characters")
        .arg(line_number)
        .arg(FileReader::Longest_Line);
}

// The bytes up to the last whole UTF-8 character that surely ends before the
// cut: the last lead byte and what follows it go.
QByteArrayView Without_Cut_Character(QByteArrayView bytes) {
    qsizetype end = bytes.size();
    while (end > 0 && (static_cast<unsigned char>(bytes[end - 1]) & 0xC0) == 0x80)
        --end;
    return bytes.first(end > 0 ? end - 1 : 0);
}

// The number of characters of valid UTF-8: the bytes that begin one.
qsizetype Utf8_Length(QByteArrayView bytes) {
    qsizetype length = 0;
    for (const char byte : bytes)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++length;
    return length;
}

// Whether valid UTF-8 holds only blanks. Without a byte above 127 that is
// decided on the bytes; a line with other characters is decoded.
bool Is_Blank_Utf8(QByteArrayView bytes) {
    bool ascii = true;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x80)
            ascii = false;
        else if (c != ' ' && (c < '\t' || c > '\r'))
            return false;
    }
    return ascii || Is_Blank_Line(QString::fromUtf8(bytes));
}

} // namespace

bool Is_Blank_Line(const QString& line) {
    for (const QChar c : line)
        if (!c.isSpace())
            return false;
    return true;
}

QString Not_Regular_File_Message(const QString& file_name) {
    return file_name + QStringLiteral(" is not a regular file");
}

bool FileReader::Open(const QString& file_name) {
    Close();
    error_.clear();
    not_regular_file_ = false;
    file_name_ = file_name;
    // Opened without waiting, so that a pipe with no writer cannot hold the
    // program; the file's kind is then judged on what was opened, not on a
    // name that might since have changed.
    const QByteArray path = QFile::encodeName(file_name);
    const int fd = path.isEmpty() ? -1 : ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error_ = path.isEmpty() ? QString::fromLocal8Bit(std::strerror(ENOENT))
                                : QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        not_regular_file_ = true;
        error_ = QStringLiteral("not a regular file");
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error_ = file_.errorString();
        if (error_.isEmpty())
            error_ = QStringLiteral("unknown error");
        ::close(fd);
        return false;
    }
    at_start_ = true;
    ended_with_line_end_ = true;
    line_number_ = 0;
    return true;
}

QString FileReader::Open_Error_Message() const {
    return not_regular_file_ ? Not_Regular_File_Message(file_name_)
                             : Cannot_Open_File_Message(file_name_, error_);
}

QString FileReader::Read_Error_Message() const {
    return QStringLiteral("Cannot read file ") + file_name_ + QStringLiteral(": ") + error_;
}

void FileReader::Close() {
    if (file_.isOpen())
        file_.close();
    bad_character_ = false;
    too_long_ = false;
}

bool FileReader::Rewind() {
    if (!IsOpen() || HasError())
        return false;
    if (!file_.seek(0))
        return Record_Read_Error();
    at_start_ = true;
    bad_character_ = false;
    too_long_ = false;
    ended_with_line_end_ = true;
    line_number_ = 0;
    return true;
}

bool FileReader::Record_Read_Error() {
    error_ = file_.errorString();
    if (error_.isEmpty())
        error_ = QStringLiteral("unknown error");
    return false;
}

bool FileReader::Skip_Rest_Of_Line() {
    while (!file_.atEnd()) {
        const qint64 read = file_.readLine(buffer_.data(), Skip_Piece_Bytes + 1);
        if (read < 0 || file_.error() != QFileDevice::NoError)
            return Record_Read_Error();
        if (read > 0 && buffer_[read - 1] == '\n') {
            ended_with_line_end_ = true;
            return true;
        }
        if (read == 0)
            break;
    }
    ended_with_line_end_ = false;
    return true;
}

bool FileReader::Refuse_Long_Line() {
    error_ = Line_Too_Long_Error(line_number_);
    return false;
}

bool FileReader::Next_Line_Bytes(QByteArrayView& bytes, bool& whole) {
    if (!IsOpen() || HasError() || file_.atEnd())
        return false;
    // Room for the longest line read, and for the terminating zero readLine writes.
    if (buffer_.size() < Longest_Line_Bytes + 1)
        buffer_.resize(Longest_Line_Bytes + 1);
    file_.unsetError();
    const qint64 read = file_.readLine(buffer_.data(), Longest_Line_Bytes + 1);
    if (read < 0 || file_.error() != QFileDevice::NoError)
        return Record_Read_Error();
    bytes = QByteArrayView(buffer_.constData(), read);
    if (at_start_) {
        at_start_ = false;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        if (bytes.isEmpty() && file_.atEnd())
            return false; // nothing but the byte-order mark
    }
    ++line_number_;
    ended_with_line_end_ = bytes.endsWith('\n');
    whole = ended_with_line_end_ || file_.atEnd();
    if (ended_with_line_end_)
        bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    if (!whole)
        bytes = Without_Cut_Character(bytes);
    return true;
}

bool FileReader::ReadLine(QString& line) {
    line.resize(0);
    bad_character_ = false;
    too_long_ = false;
    QByteArrayView bytes;
    bool whole = true;
    if (!Next_Line_Bytes(bytes, whole))
        return false;
    // Decoded into the line's own room, which it keeps for the next line.
    decoder_.resetState();
    line.resize(decoder_.requiredSpace(bytes.size()));
    const QChar* end = decoder_.appendToBuffer(line.data(), bytes);
    line.resize(end - line.constData());
    bad_character_ = decoder_.hasError();
    // No line of up to Longest_Line bytes has more characters than that.
    if (whole && (bytes.size() <= Longest_Line || Unicode_Length(line) <= Longest_Line))
        return true;

    if (long_lines_ == Long_Lines::Refuse) {
        line.resize(0);
        bad_character_ = false;
        return Refuse_Long_Line();
    }
    too_long_ = true;
    line.truncate(Unicode_Left(line, Longest_Line).size());
    return whole || Skip_Rest_Of_Line();
}

LineCount FileReader::Count(bool only_non_blank) {
    LineCount count;
    QByteArrayView bytes;
    bool whole = true;
    while (Next_Line_Bytes(bytes, whole)) {
        const bool valid = bytes.isValidUtf8();
        const bool tooLong =
            !whole || (bytes.size() > Longest_Line && valid && Utf8_Length(bytes) > Longest_Line);
        if (tooLong && long_lines_ == Long_Lines::Refuse) {
            Refuse_Long_Line();
            break;
        }
        if (!valid) {
            count.error = QStringLiteral("Bad character (e.g., non-UTF-8 character in UTF-8 file) in file ") +
                          file_name_;
            return count;
        }
        if (!only_non_blank || tooLong || !Is_Blank_Utf8(bytes))
            ++count.lines;
        if (!whole && !Skip_Rest_Of_Line())
            break;
    }
    if (!HasError())
        Rewind();
    if (HasError())
        count.error = Read_Error_Message();
    return count;
}

bool Open_File_For_Reading(const QString& file_name, FileReader& reader, bool& OK) {
    if (reader.Open(file_name))
        return true;
    HandleError(reader.Open_Error_Message(), OK);
    return false;
}

LineCount Count_Lines(FileReader& reader, bool only_non_blank) { return reader.Count(only_non_blank); }

int Count_Text_File_Lines(FileReader& reader, bool& OK) {
    const LineCount count = Count_Lines(reader);
    Handle_Error_If_Not_Empty(count.error, OK);
    return static_cast<int>(count.lines);
}

int Count_Text_File_Lines(const QString& file_name, bool& OK) {
    FileReader reader;
    if (!Open_File_For_Reading(file_name, reader, OK))
        return 0;
    return Count_Text_File_Lines(reader, OK);
}
