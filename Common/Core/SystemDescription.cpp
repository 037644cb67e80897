/*
 * Builds the text lines that describe the running kernel, the distribution, physical memory and
 * the program's own version, in the forms shown in the header. Memory figures come from
 * /proc/meminfo, parsed by Meminfo_Kilobytes, with sysinfo() as the fallback. The distribution
 * name comes from the first os-release file that holds PRETTY_NAME. Each line function works on
 * its own, and a source that fails gives empty text or zeros rather than an error.
 */
#include "Common/Core/SystemDescription.h"

#include "Common/Core/Version.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// The number in kB after key in the text of /proc/meminfo, or -1.
long Meminfo_Kilobytes(const char* text, size_t length, const char* key) noexcept {
    // Scans line by line. When key does not match at the start of a line, start skips past the
    // next newline, so a key is matched only at a line start. Example: "MemTotal:       16316416
    // kB" gives 16316416, while a key followed by no digits gives -1.
    const size_t key_length = std::strlen(key);
    for (size_t start = 0; start + key_length <= length;) {
        if (std::memcmp(text + start, key, key_length) == 0) {
            size_t i = start + key_length;
            while (i < length && text[i] == ' ')
                ++i;
            long value = -1;
            while (i < length && text[i] >= '0' && text[i] <= '9') {
                value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
                ++i;
            }
            return value;
        }
        while (start < length && text[start] != '\n')
            ++start;
        ++start;
    }
    return -1;
}

// The value of PRETTY_NAME in the distribution's os-release file, unquoted.
QString Distribution_Name() {
    // Tries each path in turn. A file that opens but lacks PRETTY_NAME falls through to the next
    // path, and no match in either gives an empty string.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
            if (!line.startsWith(QStringLiteral("PRETTY_NAME=")))
                continue;
            // 12 is the length of "PRETTY_NAME=". Quotes are stripped only when both ends hold the
            // same quote character, so "\"My OS 1\"" gives My OS 1, while a value with a single
            // stray quote is kept as it is.
            QString value = line.mid(12);
            if (value.size() >= 2 &&
                (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) &&
                value.endsWith(value.at(0)))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return QString();
}

} // namespace

bool Read_Memory_Megabytes(long& total, long& available) noexcept {
    total = -1;
    available = -1;
    char text[8192];
    size_t length = 0;
    // MemTotal and MemAvailable are tried first. When the file cannot be opened or either key is
    // missing, control falls through to sysinfo().
    const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        while (length < sizeof text) {
            const ssize_t n = ::read(fd, text + length, sizeof text - length);
            // A read interrupted by a signal is retried. End of file or any other error ends the
            // loop with whatever was read so far.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            length += static_cast<size_t>(n);
        }
        ::close(fd);
        const long total_kb = Meminfo_Kilobytes(text, length, "MemTotal:");
        const long available_kb = Meminfo_Kilobytes(text, length, "MemAvailable:");
        if (total_kb >= 0 && available_kb >= 0) {
            // Kilobytes become mebibytes by integer division: 16316416 kB gives 15934.
            total = total_kb / 1024;
            available = available_kb / 1024;
            return true;
        }
    }
    struct sysinfo info;
    if (::sysinfo(&info) != 0)
        return false;
    // A mem_unit of 0 is treated as 1. In this path, free memory plus buffer memory is what gets
    // reported as available.
    const unsigned long long unit = info.mem_unit ? info.mem_unit : 1;
    total = static_cast<long>(info.totalram * unit / (1024 * 1024));
    available = static_cast<long>((info.freeram + info.bufferram) * unit / (1024 * 1024));
    return true;
}

QString System_Line() {
    struct utsname names;
    QString name, release, build;
    int major = 0, minor = 0;
    if (::uname(&names) == 0) {
        name = QString::fromLocal8Bit(names.sysname);
        release = QString::fromLocal8Bit(names.release);
        build = QString::fromLocal8Bit(names.version);
        // The kernel release "6.1.0-13-amd64" is cut at the first '-' to "6.1.0" and split on '.',
        // which gives major 6 and minor 1. A failed uname leaves the names empty and the version
        // 0.0.
        const QStringList parts = release.section(QLatin1Char('-'), 0, 0).split(QLatin1Char('.'));
        major = parts.value(0).toInt();
        minor = parts.value(1).toInt();
    }
    return QStringLiteral("System: ") + name + QLatin1Char(' ') + release + QStringLiteral(", Version: ") +
           QString::number(major) + QLatin1Char('.') + QString::number(minor) + QStringLiteral(", Build: ") +
           build + QStringLiteral(", \"") + Distribution_Name() + QLatin1Char('"');
}

QString Memory_Line() {
    long total = 0, available = 0;
    // On failure, both figures are reported as 0 instead of -1.
    if (!Read_Memory_Megabytes(total, available))
        total = available = 0;
    return QStringLiteral("Memory (MB): %1; free: %2").arg(total).arg(available);
}

QStringList Version_Info_Lines() {
    const QString numeric =
        QStringLiteral("%1.%2.0.0").arg(Vantrel::Major_Version).arg(Vantrel::Minor_Version);
    const QString text = Vantrel::VersionText();
    return {QStringLiteral("Version Info (numeric; string)"),
            QStringLiteral("File:         ") + numeric + QStringLiteral("; ") + text,
            QStringLiteral("Product:      ") + numeric + QStringLiteral("; ") + text,
            QStringLiteral("Product name: ") + Vantrel::ProductName()};
}
