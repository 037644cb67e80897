/*
 * Unpacks the ".csv" entries of an in-memory ZIP archive into an existing folder, using libzip.
 * Open keeps the archive's bytes and opens them read-only, and Extract_Csv_Files must come after
 * it. Extraction runs in three passes. First, every entry is stat'ed and checked against the name
 * rule and the size, ratio and total limits. Then each accepted entry is read into its own
 * temporary file in the target folder. Only when every entry is whole are those files renamed to
 * their entry names. Any error, or a false from the progress callback, returns at once, and the
 * unrenamed temporary files go away with their objects.
 */
#include "tournament/exchange/ZipReader.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>
#include <zip.h>

namespace {

// Copies libzip's message for `error` into a QString; the caller still releases `error` with
// zip_error_fini afterwards.
QString Error_Text(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

// Deleter for std::unique_ptr, so an opened entry is closed on every early return of the reading
// loop.
struct Zip_File_Closer {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// One accepted entry of the archive.
struct Entry {
    // The entry's position in the archive, given back to zip_fopen_index in the second pass.
    zip_uint64_t index = 0;
    QString name;
    // The uncompressed size from the archive's directory, which is the exact number of bytes the
    // entry must yield when read.
    qint64 size = 0;
};

// Replaces `target` by `source` in one step, never following a link at `target`.
QString Rename_Into_Place(const QString& source, const QString& target) {
    // The error_code overload of std::filesystem::rename reports a failure instead of throwing,
    // and it replaces a file already at `target`.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(source.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    if (error)
        return QStringLiteral("Cannot write %1: %2")
            .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(error.message()));
    return {};
}

} // namespace

// zip_discard closes the archive without writing anything back, which suits an archive opened
// read-only.
ZipReader::~ZipReader() {
    if (archive_ != nullptr)
        zip_discard(archive_);
}

bool ZipReader::Is_Plain_Csv_Name(const QString& name) {
    static const QString extension = QStringLiteral(".csv");
    // The name needs at least one character before ".csv", so ".csv" alone is refused, and it may
    // have at most 255 UTF-16 units.
    if (name.size() <= extension.size() || name.size() > 255)
        return false;
    if (!name.endsWith(extension, Qt::CaseInsensitive))
        return false;
    // Refuses hidden names and any ".." sequence anywhere, even inside a name such as "a..csv".
    if (name.startsWith(QLatin1Char('.')) || name.contains(QStringLiteral("..")))
        return false;
    // Control characters, DEL, both slashes and the colon each refuse the name. An entry without a
    // name arrives here as an empty string, which has already failed the length test.
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c == QLatin1Char(':'))
            return false;
    }
    return true;
}

QString ZipReader::Open(const QByteArray& archive) {
    // Reopening discards the previous archive first, so one reader can be used for several
    // archives.
    if (archive_ != nullptr) {
        zip_discard(archive_);
        archive_ = nullptr;
    }
    // data_ keeps a reference to the bytes for as long as archive_ reads them. The buffer source
    // is created with its free flag 0 and does not own this memory.
    data_ = archive;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data_.constData(), zip_uint64_t(data_.size()), 0, &error);
    if (source == nullptr) {
        const QString text = Error_Text(&error);
        zip_error_fini(&error);
        return text;
    }
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive_ == nullptr) {
        // When zip_open_from_source fails, the source still belongs to the caller and is freed
        // here; on success the archive owns it.
        zip_source_free(source);
        const QString text = Error_Text(&error);
        zip_error_fini(&error);
        return text;
    }
    zip_error_fini(&error);
    return {};
}

ZipReader::Extraction ZipReader::Extract_Csv_Files(const QString& folder, const Progress& progress) {
    Extraction result;
    if (archive_ == nullptr) {
        result.error = QStringLiteral("No archive is open");
        return result;
    }
    if (!QFileInfo(folder).isDir()) {
        result.error = QStringLiteral("Folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
        return result;
    }

    // First look at every entry, so that an archive that is refused writes nothing.
    std::vector<Entry> entries;
    qint64 total = 0;
    // An entry that fails the name rule is only listed in skipped. Any other problem ends the
    // extraction before a single file is created.
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0) {
            result.error = QString::fromUtf8(zip_strerror(archive_));
            return result;
        }
        const QString name = (stat.valid & ZIP_STAT_NAME) ? QString::fromUtf8(stat.name) : QString();
        if (!Is_Plain_Csv_Name(name)) {
            result.skipped << name;
            continue;
        }
        if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) {
            result.error = QStringLiteral("%1 does not give its size").arg(name);
            return result;
        }
        // A worked ratio case: an entry of 2,000,000 bytes stored in 1,000 bytes gives 1,000 ×
        // 1000 = 1,000,000, which is less than 2,000,000, so the archive is refused. An entry
        // stored without compression, where comp_size is not below size, skips this test.
        if (stat.size > zip_uint64_t(Maximum_Entry_Size)) {
            result.error = QStringLiteral("%1 is larger than %2 bytes").arg(name).arg(Maximum_Entry_Size);
            return result;
        }
        // Both sizes are small here, so the product cannot overflow.
        if (stat.comp_size < stat.size &&
            stat.size > stat.comp_size * zip_uint64_t(Maximum_Compression_Ratio)) {
            result.error =
                QStringLiteral("%1 is compressed more than %2 to 1").arg(name).arg(Maximum_Compression_Ratio);
            return result;
        }
        // Only accepted entries add to the total, and the total is checked after each addition, so
        // the refusal names the point where it crossed the limit.
        total += qint64(stat.size);
        if (total > Maximum_Total_Size) {
            result.error = QStringLiteral("The archive unzips to more than %1 bytes").arg(Maximum_Total_Size);
            return result;
        }
        entries.push_back({zip_uint64_t(i), name, qint64(stat.size)});
    }

    // Then unzip each into a temporary file of the folder. The temporary files go away unless renamed.
    const QDir target(folder);
    std::vector<std::unique_ptr<QTemporaryFile>> unzipped;
    // One 64 KB buffer serves every entry.
    std::vector<char> buffer(64 * 1024);
    for (const Entry& entry : entries) {
        // The temporary file is created in the target folder itself, so the later rename never
        // crosses file systems.
        auto file =
            std::make_unique<QTemporaryFile>(target.filePath(QStringLiteral(".unzipping-XXXXXX.tmp")));
        if (!file->open()) {
            result.error = QStringLiteral("Cannot write in %1: %2")
                               .arg(QDir::toNativeSeparators(folder), file->errorString());
            return result;
        }
        std::unique_ptr<zip_file_t, Zip_File_Closer> source(zip_fopen_index(archive_, entry.index, 0));
        if (!source) {
            result.error =
                QStringLiteral("%1: %2").arg(entry.name, QString::fromUtf8(zip_strerror(archive_)));
            return result;
        }
        qint64 done = 0;
        // The callback is asked once with 0 bytes before reading and again after each chunk. A
        // false return sets aborted and leaves every final name untouched.
        if (progress && !progress(entry.name, done, entry.size)) {
            result.aborted = true;
            return result;
        }
        for (;;) {
            // Never read beyond the size the archive gave: a damaged or hostile entry may hold more.
            const qint64 wanted = qMin<qint64>(qint64(buffer.size()), entry.size - done + 1);
            const zip_int64_t read = zip_fread(source.get(), buffer.data(), zip_uint64_t(wanted));
            if (read < 0) {
                result.error = QStringLiteral("%1: %2").arg(
                    entry.name, QString::fromUtf8(zip_file_strerror(source.get())));
                return result;
            }
            if (read == 0)
                break;
            done += read;
            if (done > entry.size) {
                result.error = QStringLiteral("%1 is larger than the archive says").arg(entry.name);
                return result;
            }
            if (file->write(buffer.data(), read) != read) {
                result.error = QStringLiteral("Cannot write in %1: %2")
                                   .arg(QDir::toNativeSeparators(folder), file->errorString());
                return result;
            }
            if (progress && !progress(entry.name, done, entry.size)) {
                result.aborted = true;
                return result;
            }
        }
        // A read of 0 before size bytes arrived means the entry ended early.
        if (done != entry.size) {
            result.error = QStringLiteral("%1 is shorter than the archive says").arg(entry.name);
            return result;
        }
        // Gives the file owner read-write and group and others read-only access, which it keeps
        // through the rename.
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther);
        // The flush makes a buffered write that failed show up here, before the file counts as
        // whole.
        if (!file->flush()) {
            result.error = QStringLiteral("Cannot write in %1: %2")
                               .arg(QDir::toNativeSeparators(folder), file->errorString());
            return result;
        }
        file->close();
        unzipped.push_back(std::move(file));
    }

    // Every entry is whole: put them in place.
    for (size_t i = 0; i < entries.size(); ++i) {
        // unzipped[i] belongs to entries[i], because both vectors are filled in the same order and
        // every failure in the second pass has already returned.
        const QString error = Rename_Into_Place(unzipped[i]->fileName(), target.filePath(entries[i].name));
        if (!error.isEmpty()) {
            result.error = error;
            return result;
        }
        // Once renamed, the file is marked as kept, so destroying its QTemporaryFile object does
        // not try to delete it.
        unzipped[i]->setAutoRemove(false);
        result.written << entries[i].name;
    }
    return result;
}
