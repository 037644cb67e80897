#pragma once

#include <QString>

// A PDF file that appears whole or not at all. The printer writes into a file
// without a name in the target's folder; only once the job has ended and the
// file is checked complete does it get its name. A job that fails or is
// abandoned, and a process killed while writing, leave nothing behind (the
// kernel drops a file without a name when its last handle closes). Where the
// file system cannot make a file without a name, a hidden temporary name in
// the same folder stands in; it is removed on every path but a kill.
class PendingPdfFile {
public:
    // Opens the file for target (an absolute path in an existing folder).
    // Raises Printer_Failure_Exception naming the job when the folder cannot
    // take a file.
    PendingPdfFile(const QString& target, const QString& jobTitle);
    // Drops the file unless it has been placed.
    ~PendingPdfFile();
    PendingPdfFile(const PendingPdfFile&) = delete;
    PendingPdfFile& operator=(const PendingPdfFile&) = delete;

    // The path through which the printer writes the file.
    const QString& Writing_Path() const { return writingPath_; }
    const QString& Target() const { return target_; }
    // Another name for the file, before it is placed.
    void Retarget(const QString& target) { target_ = target; }

    // Checks that what was written is a complete PDF file and writes it to
    // the disk. Raises Printer_Failure_Exception and leaves nothing when it
    // is not.
    void Check();
    // Checks the file (unless done) and gives it the target's name; replace
    // allows a regular file of that name to be replaced, else an existing
    // name raises. Raises Printer_Failure_Exception and leaves nothing when
    // any step fails.
    void Place(bool replace);
    // Removes the placed file again: what it holds was not recorded.
    void Withdraw();

    // True when bytes are a whole PDF file: it ends with its trailer, whose
    // cross-reference table stands where the trailer says.
    static bool Is_Complete_Pdf(const QByteArray& bytes);

private:
    void Discard();
    [[noreturn]] void Fail(const QString& what);

    QString target_;
    QString title_;
    QString writingPath_;
    QString namedTemporary_;  // the stand-in name, when there is one
    int fd_ = -1;
    bool checked_ = false;
    bool placed_ = false;
};
