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
QByteArray Without_Cut_Character(const QByteArray& bytes) {
    qsizetype end = bytes.size();
    while (end > 0 && (static_cast<unsigned char>(bytes[end - 1]) & 0xC0) == 0x80)
        --end;
    return bytes.left(end > 0 ? end - 1 : 0);
}

} // namespace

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
        const QByteArray piece = file_.readLine(Skip_Piece_Bytes);
        if (file_.error() != QFileDevice::NoError)
            return Record_Read_Error();
        if (piece.endsWith('\n')) {
            ended_with_line_end_ = true;
            return true;
        }
        if (piece.isEmpty())
            break;
    }
    ended_with_line_end_ = false;
    return true;
}

bool FileReader::ReadLine(QString& line) {
    line.clear();
    bad_character_ = false;
    too_long_ = false;
    if (!IsOpen() || HasError() || file_.atEnd())
        return false;
    file_.unsetError();
    QByteArray bytes = file_.readLine(Longest_Line_Bytes);
    if (file_.error() != QFileDevice::NoError)
        return Record_Read_Error();
    if (at_start_) {
        at_start_ = false;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        if (bytes.isEmpty() && file_.atEnd())
            return false; // nothing but the byte-order mark
    }
    ++line_number_;
    ended_with_line_end_ = bytes.endsWith('\n');
    const bool whole = ended_with_line_end_ || file_.atEnd();
    if (ended_with_line_end_)
        bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    decoder_.resetState();
    line = decoder_.decode(whole ? bytes : Without_Cut_Character(bytes));
    bad_character_ = decoder_.hasError();
    if (whole && Unicode_Length(line) <= Longest_Line)
        return true;

    if (long_lines_ == Long_Lines::Refuse) {
        line.clear();
        bad_character_ = false;
        error_ = Line_Too_Long_Error(line_number_);
        return false;
    }
    too_long_ = true;
    line = Unicode_Left(line, Longest_Line);
    return whole || Skip_Rest_Of_Line();
}

bool Open_File_For_Reading(const QString& file_name, FileReader& reader, bool& OK) {
    if (reader.Open(file_name))
        return true;
    HandleError(reader.Open_Error_Message(), OK);
    return false;
}

int Count_Text_File_Lines(FileReader& reader, bool& OK, const std::function<bool(const QString&)>& counts) {
    int count = 0;
    QString line;
    while (reader.ReadLine(line)) {
        if (reader.Line_Had_Bad_Character()) {
            HandleError(QStringLiteral("Bad character (e.g., non-UTF-8 character in UTF-8 file) in file ") +
                            reader.FileName(),
                        OK);
            return count;
        }
        if (!counts || counts(line))
            ++count;
    }
    if (!reader.HasError())
        reader.Rewind();
    if (reader.HasError())
        HandleError(reader.Read_Error_Message(), OK);
    return count;
}

int Count_Text_File_Lines(const QString& file_name, bool& OK,
                          const std::function<bool(const QString&)>& counts) {
    FileReader reader;
    if (!Open_File_For_Reading(file_name, reader, OK))
        return 0;
    return Count_Text_File_Lines(reader, OK, counts);
}
