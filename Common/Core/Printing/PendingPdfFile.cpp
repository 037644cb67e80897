#include "Common/Core/Printing/PendingPdfFile.h"

#include "Common/Core/Printing/BetterPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The strerror text, decoded from the local 8-bit encoding.
QString Error_Word(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Reads the whole file behind fd, from its start.
bool Read_All(int fd, QByteArray& bytes) {
    // The size comes from fstat on the descriptor, not from a path, so this works for a file that
    // has no name.
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return false;
    // An empty file skips the loop and returns true with no bytes; Is_Complete_Pdf then rejects
    // it.
    bytes.resize(qsizetype(status.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        // pread reads from explicit offsets, so the descriptor's own file position, however the
        // writer left it, does not matter.
        const ssize_t n = ::pread(fd, bytes.data() + done, std::size_t(bytes.size() - done), off_t(done));
        // An interrupted read is retried.
        if (n < 0 && errno == EINTR)
            continue;
        // Reaching end of file before fstat's size, meaning the file shrank, counts as failure
        // just like an error does.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Makes a new directory entry lasting: its folder is written to the disk.
void Sync_Folder(const QString& file) {
    // The folder is opened only to fsync it. If it cannot be opened, the sync is skipped without
    // any error.
    const int dir = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

PendingPdfFile::PendingPdfFile(const QString& target, const QString& jobTitle) : target_(target), title_(jobTitle) {
    const QString folder = QFileInfo(target).absolutePath();
    // O_TMPFILE takes the folder, not a file name, and creates a file with no directory entry. The
    // umask still applies to 0666.
    fd_ = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        // The /proc/self/fd path lets the printer open the nameless file by path, and lets linkat
        // name it later.
        writingPath_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
        return;
    }
    // The fallback name is the target's file name with a leading dot and a random suffix, for
    // example .cards.pdf.XXXXXX. It sits in the target's folder, so a later rename stays within
    // one file system.
    QByteArray pattern = QFile::encodeName(QDir(folder).filePath(QLatin1Char('.') + QFileInfo(target).fileName() +
                                                                 QStringLiteral(".XXXXXX")));
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    // Fail throws, so a descriptor below zero never reaches fchmod.
    if (fd_ < 0)
        Fail(QStringLiteral(": ") + Error_Word(errno));
    ::fchmod(fd_, 0644);
    namedTemporary_ = QFile::decodeName(pattern);
    writingPath_ = namedTemporary_;
}

PendingPdfFile::~PendingPdfFile() { Discard(); }

void PendingPdfFile::Discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!namedTemporary_.isEmpty())
        ::unlink(QFile::encodeName(namedTemporary_).constData());
    namedTemporary_.clear();
}

void PendingPdfFile::Fail(const QString& what) {
    Discard();
    // The path is shown with native separators and cut to 200 characters, followed by the job
    // title. what is appended as is, for example ": the name is taken".
    throw Printer_Failure_Exception(QStringLiteral("The PDF file \"%1\" of \"%2\" could not be written%3.")
                                        .arg(QDir::toNativeSeparators(target_).left(200), title_, what));
}

bool PendingPdfFile::Is_Complete_Pdf(const QByteArray& bytes) {
    // Trailing whitespace is ignored when looking for %%EOF, but the header must be at byte 0.
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        return false;
    // The last startxref is used, so a file with incremental updates is judged by its final
    // trailer.
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0)
        return false;
    // Everything from startxref to the end must be only the keyword, an offset of 1 to 15 digits,
    // and %%EOF.
    static const QRegularExpression offsetPattern(QStringLiteral("^startxref\\s+(\\d{1,15})\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch match = offsetPattern.match(QString::fromLatin1(bytes.mid(at)));
    if (!match.hasMatch())
        return false;
    const qint64 offset = match.captured(1).toLongLong();
    // The table has to start before its own startxref. In "%PDF-1.4\nstartxref\n9\n%%EOF\n", the
    // offset 9 equals at, which is 9, so the file is rejected.
    if (offset <= 0 || offset >= at)
        return false;
    // The table, or a cross-reference stream's object, begins right there:
    // a file whose writes were cut short in between has its trailer's
    // offsets, counted as the bytes were sent, past what really came.
    static const QRegularExpression objectPattern(QStringLiteral("^(xref\\s|\\d+ \\d+ obj\\b)"));
    return objectPattern.match(QString::fromLatin1(bytes.mid(offset, 32))).hasMatch();
}

void PendingPdfFile::Check() {
    // Runs at most once; Place calls it again without reading the file a second time.
    if (checked_)
        return;
    QByteArray bytes;
    // A closed descriptor means the file was already discarded. " completely" completes the
    // message as "could not be written completely."
    if (fd_ < 0 || !Read_All(fd_, bytes) || !Is_Complete_Pdf(bytes))
        Fail(QStringLiteral(" completely"));
    // The data reaches the disk before the file is given a name, so a crash never leaves a named
    // but partial file.
    if (::fsync(fd_) != 0)
        Fail(QStringLiteral(": ") + Error_Word(errno));
    checked_ = true;
}

void PendingPdfFile::Place(bool replace) {
    if (placed_)
        return;
    // Place never names a file that Check has not passed.
    Check();
    const QByteArray to = QFile::encodeName(target_);
    if (!namedTemporary_.isEmpty()) {
        // rename would silently replace an existing target, so when replace is false the name is
        // checked first.
        if (!replace && QFileInfo::exists(target_))
            Fail(QStringLiteral(": the name is taken"));
        if (::rename(QFile::encodeName(namedTemporary_).constData(), to.constData()) != 0)
            Fail(QStringLiteral(": ") + Error_Word(errno));
        namedTemporary_.clear();
    } else if (::linkat(AT_FDCWD, QFile::encodeName(writingPath_).constData(), AT_FDCWD, to.constData(),
                        AT_SYMLINK_FOLLOW) != 0) {
        const int error = errno;
        // linkat fails with EEXIST when the target exists. That case may continue only when
        // replace is true; every other error fails.
        if (error != EEXIST || !replace)
            Fail(QStringLiteral(": ") + Error_Word(error));
        // The file is linked under a name of its own first, so that the old
        // file is replaced in one step.
        const QByteArray standIn = QFile::encodeName(QDir(QFileInfo(target_).absolutePath())
                                                          .filePath(QStringLiteral(".%1.%2")
                                                                        .arg(QFileInfo(target_).fileName())
                                                                        .arg(::getpid())));
        ::unlink(standIn.constData());
        // The nameless file is first linked under ".<name>.<pid>", after clearing any leftover of
        // that name, so that the rename below replaces the target in a single step.
        if (::linkat(AT_FDCWD, QFile::encodeName(writingPath_).constData(), AT_FDCWD, standIn.constData(),
                     AT_SYMLINK_FOLLOW) != 0)
            Fail(QStringLiteral(": ") + Error_Word(errno));
        if (::rename(standIn.constData(), to.constData()) != 0) {
            const int renameError = errno;
            ::unlink(standIn.constData());
            Fail(QStringLiteral(": ") + Error_Word(renameError));
        }
    }
    // The folder is synced so that the new directory entry survives a crash.
    Sync_Folder(target_);
    placed_ = true;
    // placed_ is set first. Discard then only closes the descriptor, since namedTemporary_ is
    // already empty.
    Discard();
}

void PendingPdfFile::Withdraw() {
    // Only a file this object placed is removed. Before Place, nothing is touched.
    if (placed_)
        QFile::remove(target_);
    placed_ = false;
}
