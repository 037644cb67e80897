#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

struct zip;

// Reads a ZIP archive held in memory, such as the zipped lists downloaded from the rating service, and
// extracts its list files. The archive comes from outside, so extraction trusts nothing in it: only
// entries whose name is a plain file name ending in ".csv" are written (no folder part, no "..", no
// absolute path), every other entry is left out; an entry larger than 512 MB or compressed more than
// 1000 to 1 refuses the whole archive before anything is written. Each entry goes first into a
// temporary file in the target folder; only when every entry has been read whole and checked are the
// temporary files renamed into place, replacing older files of the same names.
class ZipReader {
public:
    static constexpr qint64 Maximum_Entry_Size = 512LL * 1024 * 1024;
    static constexpr qint64 Maximum_Compression_Ratio = 1000;
    static constexpr qint64 Maximum_Total_Size = 2048LL * 1024 * 1024;

    // (entry name, bytes unzipped, entry size); false stops the extraction.
    using Progress = std::function<bool(const QString&, qint64, qint64)>;

    struct Extraction {
        QString error;        // empty when every accepted entry was written
        bool aborted = false; // the progress callback stopped it; nothing was written
        QStringList written;  // the names of the files written, in archive order
        QStringList skipped;  // the names of the entries left out
    };

    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens the archive; "" when it could be read, else the reason (for example "Not a zip archive").
    QString Open(const QByteArray& archive);
    // Extracts the accepted entries of the open archive into `folder`, which must exist.
    Extraction Extract_Csv_Files(const QString& folder, const Progress& progress = {});

    // A plain file name ending in ".csv" that can be written into a folder as it stands.
    static bool Is_Plain_Csv_Name(const QString& name);

private:
    QByteArray data_; // the archive's bytes, kept alive while libzip reads them
    zip* archive_ = nullptr;
};
