/*
 * Implements the buffered UTF-8 writer. Open resets all state and writes the byte-order mark into
 * an empty file. Write and WriteLine append to a QString buffer that Flush encodes and passes to
 * Write_Bytes once it reaches Buffer_Size, and Close flushes before closing. error_ is the shared
 * failure flag: once set, Write, WriteLine and Flush do nothing, so the first failure's message is
 * the one kept until the next Open.
 */
#include "Common/Core/FileWriter.h"

#include "Common/Core/Messages.h"

namespace {

const QByteArray Utf8_Byte_Order_Mark("\xEF\xBB\xBF", 3);

} // namespace

FileWriter::~FileWriter() {
    if (!IsOpen())
        return;
    // Checked before Close, so a failure already recorded is not reported again; only a new
    // failure in the final flush produces a message.
    const bool had_error = HasError();
    if (!Close() && !had_error)
        HandleError(QStringLiteral("Cannot write file ") + file_.fileName() + QStringLiteral(": ") + error_);
}

bool FileWriter::Open(const QString& file_name, QIODevice::OpenMode mode) {
    // The previous file is flushed and closed before the file name changes.
    if (IsOpen())
        Close();
    buffer_.clear();
    error_.clear();
    encoder_.resetState();
    file_.setFileName(file_name);
    // Unbuffered: this class does the buffering, and a failed write shows at once.
    if (!file_.open(mode | QIODevice::Unbuffered)) {
        error_ = file_.errorString();
        if (error_.isEmpty())
            error_ = QStringLiteral("unknown error");
        return false;
    }
    // The size is tested after opening, so appending to an existing empty file also gets the mark.
    // The mark is written directly, bypassing buffer_. On failure the file is closed but error_
    // stays set.
    if (file_.size() == 0 && !Write_Bytes(Utf8_Byte_Order_Mark)) {
        file_.close();
        return false;
    }
    return true;
}

bool FileWriter::Open_For_Overwrite(const QString& file_name) {
    return Open(file_name, QIODevice::WriteOnly | QIODevice::Truncate);
}

bool FileWriter::Open_For_Appending(const QString& file_name) {
    return Open(file_name, QIODevice::WriteOnly | QIODevice::Append);
}

bool FileWriter::Write_Bytes(const QByteArray& bytes) {
    // A short write is tried again for the rest, so that a full disk shows
    // as the system's message of the failing write.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file_.write(bytes.constData() + done, bytes.size() - done);
        // A zero count is treated as failure too, so the loop cannot spin on a device that accepts
        // nothing.
        if (written <= 0) {
            error_ = file_.errorString();
            if (error_.isEmpty())
                error_ = QStringLiteral("unknown error");
            return false;
        }
        done += written;
    }
    return true;
}

bool FileWriter::Write(const QString& text) {
    if (!IsOpen() || HasError())
        return false;
    buffer_ += text;
    // The buffer may overshoot before flushing: 4090 characters plus a 10-character line reach
    // 4102, which is at least 4096, so all 4102 are flushed together.
    if (buffer_.size() >= Buffer_Size)
        return Flush();
    return true;
}

bool FileWriter::WriteLine(const QString& text) {
    if (!IsOpen() || HasError())
        return false;
    buffer_ += text;
    buffer_ += QStringLiteral("\r\n");
    if (buffer_.size() >= Buffer_Size)
        return Flush();
    return true;
}

bool FileWriter::Flush() {
    if (!IsOpen() || HasError())
        return false;
    const QByteArray bytes = encoder_.encode(buffer_);
    // Cleared even if the write then fails; that text is lost, and the error blocks any further
    // writes.
    buffer_.clear();
    return Write_Bytes(bytes);
}

bool FileWriter::Close() {
    if (!IsOpen())
        return !HasError();
    // The file is closed even when the flush fails, and Close reports that failure.
    const bool flushed = Flush();
    file_.close();
    buffer_.clear();
    return flushed;
}

QString Cannot_Open_File_Message(const QString& file_name, const QString& system_message) {
    return QStringLiteral("Cannot open file ") + file_name + QStringLiteral(": ") + system_message;
}

bool Open_New_File(const QString& file_name, FileWriter& writer, bool& OK) {
    if (writer.Open_For_Overwrite(file_name))
        return true;
    HandleError(Cannot_Open_File_Message(file_name, writer.ErrorString()), OK);
    return false;
}

bool Open_File_For_Appending(const QString& file_name, FileWriter& writer, bool& OK) {
    if (writer.Open_For_Appending(file_name))
        return true;
    HandleError(Cannot_Open_File_Message(file_name, writer.ErrorString()), OK);
    return false;
}
