#pragma once

#include <QFile>
#include <QString>
#include <QStringEncoder>

// A buffered writer of UTF-8 text files with carriage-return line-feed line
// ends, the form of every text file the program writes for people and other
// programs. A file it creates, or finds empty, begins with the UTF-8
// byte-order mark; a non-empty file opened for appending gets no second mark.
//
// Text collects in a buffer of 4096 characters and reaches the file when the
// buffer is full or the owner flushes. A failure to write is kept: every later
// write, Flush and Close return false, and ErrorString() holds the operating
// system's message. A writer destroyed with text it cannot write any more
// reports that as an error message.
class FileWriter {
public:
    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Creates the file, or empties an existing one.
    bool Open_For_Overwrite(const QString& file_name);
    // Opens an existing file for writing at its end, or creates it.
    bool Open_For_Appending(const QString& file_name);

    bool IsOpen() const { return file_.isOpen(); }
    QString FileName() const { return file_.fileName(); }
    // The operating system's message for the first failure, empty when none.
    QString ErrorString() const { return error_; }
    bool HasError() const { return !error_.isEmpty(); }

    bool Write(const QString& text);
    // text followed by carriage return and line feed.
    bool WriteLine(const QString& text = QString());
    bool Flush();
    // Flushes and closes; the writer can then be opened again.
    bool Close();

    static constexpr qsizetype Buffer_Size = 4096;

private:
    bool Open(const QString& file_name, QIODevice::OpenMode mode);
    bool Write_Bytes(const QByteArray& bytes);

    QFile file_;
    QStringEncoder encoder_{QStringEncoder::Utf8};
    QString buffer_;
    QString error_;
};

// Open a writer the way every command does: on failure the writer stays
// closed, the error "Cannot open file " + name + ": " + the system's message
// is shown and OK is cleared. Each returns whether the file is open.
bool Open_New_File(const QString& file_name, FileWriter& writer, bool& OK);
bool Open_File_For_Appending(const QString& file_name, FileWriter& writer, bool& OK);

// "Cannot open file " + name + ": " + message.
QString Cannot_Open_File_Message(const QString& file_name, const QString& system_message);
