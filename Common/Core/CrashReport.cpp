/*
 * Writes crash reports for unhandled exceptions and fatal signals to the chosen crash file, or
 * else to a file in a fallback folder, and prints a short notice on standard error.
 * Install_Crash_Handlers hooks std::terminate and four fatal signals. Set_Crash_File names the
 * file and rebuilds the Prepared_Report that the signal path reads through an atomic pointer.
 * Report_Unexpected_Exception describes the exception, appends one entry, and for the first error
 * only shows the crash window and exits with Crash_Exit_Code. Write_Database_Error appends
 * messages to a separate file, with the same fallback folder.
 */
#include "Common/Core/CrashReport.h"

#include "Common/Core/Exceptions.h"
#include "Common/Core/Messages.h"
#include "Common/Core/SystemDescription.h"
#include "Common/Core/Version.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

// Two ways lead here. An exception reaches Report_Unexpected_Exception,
// through the terminate handler or a catch (...) at the top level or in the
// event loop; it may use Qt freely. A fatal signal reaches On_Fatal_Signal,
// where only async-signal-safe calls are allowed: everything that needs
// memory or Qt (file names, the program's and the system's lines) is made in
// advance, whenever the crash file is chosen, and the handler writes with
// open, write and close alone.
//
// The report holds no settings values, so no password can ever reach it.

namespace {

// Every line in a report file ends with carriage return and line feed: here for the exception
// path, and through literal "\r\n" texts on the signal path.
const QString Line_Break = QStringLiteral("\r\n");
constexpr char Byte_Order_Mark[] = "\xEF\xBB\xBF";
constexpr char Upper_Heading[] = "The following unexpected error occurred:";

// Everything the signal handler needs, made before it can run.
struct Prepared_Report {
    std::string crash_file; // empty when start-up has chosen none
    std::string fallback_file;
    std::vector<std::string> fallback_folders; // the fallback folder and its parents, outermost first
    std::string application_lines;             // title, file and an empty line, each ended
    std::string closing_lines;                 // an empty line, version info, an empty line, the system line
    // Taken when the report is prepared, because the handler cannot query the time zone;
    // Format_Local_Time adds it to the UTC clock.
    long utc_offset_seconds = 0;
};

// The signal handler reads this with one atomic load, so it sees either the old report or the new
// one, never a half-built one.
std::atomic<const Prepared_Report*> prepared{nullptr};
// Every report ever prepared stays alive: a signal may arrive while the
// pointer above is being replaced.
std::vector<std::unique_ptr<Prepared_Report>> prepared_reports;

QString crash_file_name;
Crash_Window_Hook window_hook;
Crash_Screen_Hook screen_hook;
bool handlers_installed = false;
// Set by either path and read through Fatal_Exception_Happened.
std::atomic<bool> fatal_exception{false};
// Counts exception reports; only the first one gets a stack trace, the crash window and the exit.
std::atomic<int> exception_reports{0};
// Set by the first fatal signal, so a later one skips the report and goes straight to dying.
std::atomic<bool> handling_signal{false};

// ---- Plain texts -----------------------------------------------------------

QString Normalise_Line_Breaks(QString text) {
    // Every line end becomes a line feed first and is then widened, so "a\r\nb\rc" becomes
    // "a\r\nb\r\nc" with no doubled carriage return.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), Line_Break);
    return text;
}

QString Stamp(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Program_File() {
    if (QCoreApplication::instance()) {
        const QString file = QCoreApplication::applicationFilePath();
        if (!file.isEmpty())
            return file;
    }
    // Without an application object, the path is read from the link the Linux kernel keeps to the
    // running program.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

QStringList Application_Lines() {
    return {QStringLiteral("Application title: ") + Vantrel::ProductName(),
            QStringLiteral("Application file: ") + QDir::toNativeSeparators(Program_File()), QString()};
}

QStringList Closing_Lines() {
    QStringList lines{QString()};
    lines << Version_Info_Lines() << QString() << System_Line();
    return lines;
}

QString Demangled(const char* name) {
    if (!name)
        return QString();
    int status = 0;
    // __cxa_demangle allocates the readable name with malloc, hence std::free below; when status
    // is not 0, the raw name is kept.
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString result = QString::fromUtf8(status == 0 && readable ? readable : name);
    std::free(readable);
    return result;
}

// "module(mangled+0x1f) [0x4005d2]" with the function's name made readable.
QString Readable_Frame(const char* symbol) {
    QString frame = QString::fromLocal8Bit(symbol);
    const qsizetype open = frame.indexOf(QLatin1Char('('));
    const qsizetype plus = frame.indexOf(QLatin1Char('+'), open + 1);
    const qsizetype close = frame.indexOf(QLatin1Char(')'), open + 1);
    // A name is replaced only when there is one; "module(+0x1f) [0x4005d2]" has nothing between
    // the parenthesis and the plus, so it stays as it is.
    if (open >= 0 && plus > open + 1 && close > plus) {
        const QByteArray mangled = frame.mid(open + 1, plus - open - 1).toLatin1();
        frame.replace(open + 1, plus - open - 1, Demangled(mangled.constData()));
    }
    return frame;
}

QStringList Stack_Trace() {
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    // backtrace_symbols returns one malloc'd block holding all the strings, which is freed once
    // the lines are copied.
    char** symbols = ::backtrace_symbols(frames, count);
    if (!symbols)
        return {};
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << Readable_Frame(symbols[i]);
    std::free(symbols);
    return lines;
}

QString Details_Text(const Exception_Description& description, const QStringList& stack_trace,
                     const QDateTime& moment) {
    QStringList lines{QStringLiteral("Exception Report ") + Stamp(moment)};
    lines << Application_Lines();
    lines << QStringLiteral("Exception class: ") + description.class_name;
    // A thrown value that only catch (...) took in Describe_Exception gets no message line; its
    // class line says all that is known.
    if (description.is_exception)
        lines << QStringLiteral("Exception message: ") +
                     WithPeriod(Normalise_Line_Breaks(description.message));
    lines << description.extra_lines;
    if (!stack_trace.isEmpty())
        lines << QString() << QStringLiteral("Stack Trace") << stack_trace;
    lines << Closing_Lines() << Memory_Line();
    // A failing screen hook must not cost the report, so its exception is dropped.
    try {
        if (screen_hook)
            lines << screen_hook();
    } catch (...) {
    }
    return lines.join(Line_Break);
}

// ---- Files, in a way a signal handler may use --------------------------------

bool Write_All(int fd, const char* data, size_t length) noexcept {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        // A write interrupted by a signal is retried. A write of 0 bytes counts as failure, so a
        // full disk cannot loop for ever.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool Write_Text(int fd, const char* text) noexcept {
    return Write_All(fd, text, std::strlen(text));
}

// Opens a file for appending; a new or empty file gets the byte-order mark.
int Open_For_Appending(const char* path) noexcept {
    if (!path || !*path)
        return -1;
    // O_APPEND places each write at the current end of the file, so entries accumulate. O_CLOEXEC
    // keeps the descriptor out of programs started later.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    struct stat status;
    // A file that is empty after opening gets the byte-order mark before its first entry; if fstat
    // fails, the mark is skipped.
    if (::fstat(fd, &status) == 0 && status.st_size == 0)
        Write_All(fd, Byte_Order_Mark, 3);
    return fd;
}

// The crash file, or the fallback file when that cannot be opened.
int Open_Report_File(const Prepared_Report& report, const char** chosen) noexcept {
    int fd = Open_For_Appending(report.crash_file.c_str());
    if (fd >= 0) {
        *chosen = report.crash_file.c_str();
        return fd;
    }
    // Creating each folder from the outermost in makes any missing parents. Errors, such as a
    // folder that already exists, are ignored, and the open below decides.
    for (const std::string& folder : report.fallback_folders)
        ::mkdir(folder.c_str(), 0755);
    fd = Open_For_Appending(report.fallback_file.c_str());
    *chosen = fd >= 0 ? report.fallback_file.c_str() : nullptr;
    return fd;
}

// Writes "yyyy-mm-dd hh:mm:ss" of the local time into out (20 bytes).
void Format_Local_Time(long utc_offset_seconds, char* out) noexcept {
    long long seconds = static_cast<long long>(::time(nullptr)) + utc_offset_seconds;
    long long days = seconds / 86400;
    long long in_day = seconds % 86400;
    // Division truncates toward zero, so seconds -1 gives days 0 and in_day -1. The correction
    // turns that into day -1 at 86399 seconds, which is 23:59:59 of the day before.
    if (in_day < 0) {
        in_day += 86400;
        --days;
    }
    // Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
    days += 719468;
    // Dates are counted in eras of 400 Gregorian years, which is 146097 days. Years here start in
    // March, so the leap day is the last day of a year. The negative branch makes the division
    // round down.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long day_of_era = days - era * 146097;
    const long long year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const long long month_index = (5 * day_of_year + 2) / 153;
    const long long day = day_of_year - (153 * month_index + 2) / 5 + 1;
    // Month index 0 is March, so indexes 10 and 11 are January and February of the next calendar
    // year, which the year line adds back.
    const long long month = month_index < 10 ? month_index + 3 : month_index - 9;
    const long long year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    const long long parts[6] = {year, month, day, in_day / 3600, in_day / 60 % 60, in_day % 60};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    const char separators[6] = {'-', '-', ' ', ':', ':', '\0'};
    char* p = out;
    // Each field is written right to left into its fixed width, followed by its separator. That is
    // 4+1 plus five times 2+1, so 19 characters and a final null fill the 20 bytes of out; callers
    // write only the 19.
    for (int i = 0; i < 6; ++i) {
        long long value = parts[i] < 0 ? 0 : parts[i];
        for (int digit = widths[i] - 1; digit >= 0; --digit) {
            p[digit] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        p += widths[i];
        *p++ = separators[i];
    }
}

// Writes value in decimal, or in hexadecimal with "0x".
void Write_Number(int fd, unsigned long long value, bool hexadecimal) noexcept {
    char digits[24];
    int length = 0;
    const unsigned base = hexadecimal ? 16 : 10;
    // Digits are collected lowest first and written back from the last. For example, 255 in
    // hexadecimal gives "ff", written as "0xff"; 0 still writes one digit.
    do {
        digits[length++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value > 0);
    if (hexadecimal)
        Write_Text(fd, "0x");
    while (length > 0)
        Write_All(fd, &digits[--length], 1);
}

// Copies text to fd with every line feed written as carriage return and line feed.
void Write_With_Line_Ends(int fd, const char* text, size_t length) noexcept {
    size_t start = 0;
    // Text after the last line feed is written as it is, so a line split across two buffers still
    // comes out whole.
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != '\n')
            continue;
        Write_All(fd, text + start, i - start);
        Write_Text(fd, "\r\n");
        start = i + 1;
    }
    Write_All(fd, text + start, length - start);
}

// The stack trace, read back through a pipe so that its line ends can be made
// carriage return and line feed like the rest of the file.
void Write_Stack_Trace(int fd) noexcept {
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    int pipe_ends[2];
    // backtrace_symbols_fd writes the frames into the pipe without allocating. Its write end is
    // closed before reading, so read stops at the end of the text, and the non-blocking ends mean
    // it never waits.
    if (count <= 0 || ::pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    ::backtrace_symbols_fd(frames, count, pipe_ends[1]);
    ::close(pipe_ends[1]);
    Write_Text(fd, "\r\nStack Trace\r\n");
    char buffer[4096];
    ssize_t length;
    while ((length = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0)
        Write_With_Line_Ends(fd, buffer, static_cast<size_t>(length));
    ::close(pipe_ends[0]);
}

const char* Signal_Name(int signal_number) noexcept {
    switch (signal_number) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

const char* Signal_Description(int signal_number) noexcept {
    switch (signal_number) {
    case SIGSEGV:
        return "Invalid memory access";
    case SIGBUS:
        return "Bus error";
    case SIGFPE:
        return "Arithmetic error";
    case SIGABRT:
        return "The program was aborted";
    default:
        return "Fatal signal";
    }
}

// "Invalid memory access at address 0x0 (signal SIGSEGV)", without a line end.
void Write_Signal_Message(int fd, int signal_number, const siginfo_t* info) noexcept {
    Write_Text(fd, Signal_Description(signal_number));
    // For these two signals si_addr holds the memory address that was accessed.
    if (info && (signal_number == SIGSEGV || signal_number == SIGBUS)) {
        Write_Text(fd, " at address ");
        Write_Number(fd, reinterpret_cast<unsigned long long>(info->si_addr), true);
    }
    Write_Text(fd, " (signal ");
    Write_Text(fd, Signal_Name(signal_number));
    Write_Text(fd, ")");
}

// The whole report for a fatal signal, in the layout of an exception's report.
void Write_Signal_Report(int signal_number, const siginfo_t* info) noexcept {
    // With nothing prepared there is no file name to open, and nothing is written, not even to
    // standard error.
    const Prepared_Report* report = prepared.load();
    if (!report)
        return;
    // chosen stays null when no file could be opened, so the notice below then gives no path.
    const char* chosen = nullptr;
    const int fd = Open_Report_File(*report, &chosen);
    if (fd >= 0) {
        char stamp[20];
        // The same stamp heads the entry and the Exception Report line, as in
        // Report_Unexpected_Exception.
        Format_Local_Time(report->utc_offset_seconds, stamp);
        Write_All(fd, stamp, 19);
        Write_Text(fd, "\r\n");
        Write_Text(fd, Upper_Heading);
        Write_Text(fd, "\r\n\r\n");
        Write_Signal_Message(fd, signal_number, info);
        Write_Text(fd, ".\r\nException Report ");
        Write_All(fd, stamp, 19);
        Write_Text(fd, "\r\n");
        Write_All(fd, report->application_lines.data(), report->application_lines.size());
        Write_Text(fd, "Exception class: ");
        Write_Text(fd, Signal_Name(signal_number));
        Write_Text(fd, "\r\nException message: ");
        Write_Signal_Message(fd, signal_number, info);
        Write_Text(fd, ".\r\n");
        Write_Stack_Trace(fd);
        Write_All(fd, report->closing_lines.data(), report->closing_lines.size());
        long total = 0, available = 0;
        // When memory cannot be read, both figures are written as 0.
        if (!Read_Memory_Megabytes(total, available))
            total = available = 0;
        Write_Text(fd, "Memory (MB): ");
        Write_Number(fd, static_cast<unsigned long long>(total), false);
        Write_Text(fd, "; free: ");
        Write_Number(fd, static_cast<unsigned long long>(available), false);
        Write_Text(fd, "\r\n\r\n");
        ::close(fd);
    }
    // The notice on standard error goes out even when no file could be opened.
    Write_Text(STDERR_FILENO, Upper_Heading);
    Write_Text(STDERR_FILENO, "\n");
    Write_Signal_Message(STDERR_FILENO, signal_number, info);
    if (chosen) {
        Write_Text(STDERR_FILENO, ".\nThe crash report is in ");
        Write_Text(STDERR_FILENO, chosen);
    }
    Write_Text(STDERR_FILENO, ".\n");
}

[[noreturn]] void Die_Of_Signal(int signal_number) noexcept {
    struct sigaction default_action;
    std::memset(&default_action, 0, sizeof default_action);
    // Restoring the default action makes raising the signal again end the process the way that
    // signal normally does.
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    ::sigaction(signal_number, &default_action, nullptr);
    // The signal is blocked while its handler runs, so it is unblocked first; otherwise raise
    // would leave it pending and the process would end through _exit instead.
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal_number);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(signal_number);
    ::_exit(128 + signal_number);
}

void On_Fatal_Signal(int signal_number, siginfo_t* info, void*) {
    // exchange lets only the first signal write the report. A signal raised while writing it, or
    // by another thread, goes straight to dying.
    if (!handling_signal.exchange(true)) {
        fatal_exception.store(true);
        Write_Signal_Report(signal_number, info);
    }
    Die_Of_Signal(signal_number);
}

[[noreturn]] void On_Terminate() {
    // Reached through std::terminate. When there is no current exception, Describe_Exception
    // reports that the program was terminated without one.
    Report_Unexpected_Exception(std::current_exception());
    ::_exit(Crash_Exit_Code);
}

std::vector<std::string> Folder_Chain(const QString& folder) {
    std::vector<std::string> chain;
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // The search starts at index 1 to skip the root's slash, so "/a/b/c" gives "/a" and "/a/b",
    // and the line below adds "/a/b/c".
    for (qsizetype slash = clean.indexOf(QLatin1Char('/'), 1); slash > 0;
         slash = clean.indexOf(QLatin1Char('/'), slash + 1))
        chain.push_back(QFile::encodeName(clean.left(slash)).toStdString());
    chain.push_back(QFile::encodeName(clean).toStdString());
    return chain;
}

std::string Utf8_Lines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + Line_Break;
    return text.toUtf8().toStdString();
}

void Prepare_Report() {
    auto report = std::make_unique<Prepared_Report>();
    // File names are converted to the local 8-bit encoding now, because the handler passes them to
    // open unchanged.
    report->crash_file = QFile::encodeName(crash_file_name).toStdString();
    const QString folder = Fallback_Report_Folder();
    report->fallback_file =
        QFile::encodeName(folder + QLatin1Char('/') + Program_Base_File_Name() + QStringLiteral("Crash.txt"))
            .toStdString();
    report->fallback_folders = Folder_Chain(folder);
    report->application_lines = Utf8_Lines(Application_Lines());
    report->closing_lines = Utf8_Lines(Closing_Lines());
    report->utc_offset_seconds = QDateTime::currentDateTime().offsetFromUtc();
    // The report is pushed first and published after, so the pointer is stored only once the
    // report is complete and owned by the vector.
    prepared_reports.push_back(std::move(report));
    prepared.store(prepared_reports.back().get());
}

// When describing the error fails (no memory left), a short report still
// tells that something went wrong.
void Write_Short_Report() noexcept {
    const Prepared_Report* report = prepared.load();
    if (!report)
        return;
    const char* chosen = nullptr;
    const int fd = Open_Report_File(*report, &chosen);
    if (fd < 0)
        return;
    char stamp[20];
    Format_Local_Time(report->utc_offset_seconds, stamp);
    Write_All(fd, stamp, 19);
    Write_Text(fd, "\r\n");
    Write_Text(fd, Upper_Heading);
    Write_Text(fd, "\r\n\r\nAn error that could not be described.\r\n\r\n");
    ::close(fd);
}

void Write_To_Stderr(const QString& text) noexcept {
    try {
        // toUtf8 may run out of memory. Any exception is dropped, because one escaping a noexcept
        // function would call std::terminate.
        const QByteArray bytes = text.toUtf8() + '\n';
        Write_All(STDERR_FILENO, bytes.constData(), static_cast<size_t>(bytes.size()));
    } catch (...) {
    }
}

// Appends bytes to the file, with the byte-order mark when the file is new.
bool Append_Bytes(const QString& file_name, const QByteArray& bytes) noexcept {
    const int fd = Open_For_Appending(QFile::encodeName(file_name).constData());
    if (fd < 0)
        return false;
    const bool written = Write_All(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    // The file is closed even when writing failed; success needs both the write and the close.
    return ::close(fd) == 0 && written;
}

} // namespace

QString Base_File_Name_Of(const QString& program_file) {
    QString name = QFileInfo(program_file).completeBaseName();
    // A name with any lowercase letter, or with no cased letters at all, is kept. Only an
    // all-capital name is reworked, so "MYTOOL_X" becomes "Mytool_X".
    if (name.toUpper() != name || name.toLower() == name)
        return name;
    name = name.toLower();
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name.at(i).isLetter() && (i == 0 || !name.at(i - 1).isLetter()))
            name[i] = name.at(i).toUpper();
    return name;
}

QString Program_Base_File_Name() {
    return Base_File_Name_Of(Program_File());
}

QString Crash_File_Name_In(const QString& folder) {
    return QDir(folder).filePath(Program_Base_File_Name() + QStringLiteral("Crash.txt"));
}

QString Database_Error_File_Name_In(const QString& folder) {
    return QDir(folder).filePath(Program_Base_File_Name() + QStringLiteral("DatabaseError.txt"));
}

QString Fallback_Report_Folder() {
    // Without a writable data location, the temporary folder is used.
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::tempPath();
    return data + QLatin1Char('/') + Vantrel::CompanyName() + QLatin1Char('/') + Vantrel::ProductName();
}

void Set_Crash_File(const QString& file_name) {
    crash_file_name = file_name;
    // On later calls the handlers are already installed and that call returns at once, so the
    // preparation below is what puts the new name where the handler reads it.
    Install_Crash_Handlers();
    Prepare_Report();
}

QString Crash_File() {
    return crash_file_name;
}

void Install_Crash_Handlers() {
    if (handlers_installed)
        return;
    handlers_installed = true;
    // The report is prepared before the handlers are set, so a signal that arrives right after
    // still finds one.
    Prepare_Report();
    // backtrace() loads its unwinder on first use; do that now, not in a handler.
    void* frame[1];
    ::backtrace(frame, 1);

    // A stack of its own, so that a stack overflow can still be reported.
    static char signal_stack[1 << 16];
    stack_t stack;
    std::memset(&stack, 0, sizeof stack);
    stack.ss_sp = signal_stack;
    stack.ss_size = sizeof signal_stack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = On_Fatal_Signal;
    // SA_RESETHAND restores the default action as the handler starts, so a second fault of the
    // same kind ends the process directly. SA_ONSTACK runs the handler on the stack set above.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT})
        ::sigaction(signal_number, &action, nullptr);

    std::set_terminate(On_Terminate);
}

Exception_Description Describe_Exception(std::exception_ptr error) {
    Exception_Description d;
    // std::terminate called with no exception in flight arrives here with a null pointer.
    if (!error) {
        d.class_name = QStringLiteral("std::terminate");
        d.message = QStringLiteral("The program was terminated without an exception");
        return d;
    }
    try {
        std::rethrow_exception(error);
    } catch (...) {
        // Inside catch (...), __cxa_current_exception_type names the thrown type whatever it is.
        // The bare throw below then picks the first handler that matches it.
        d.class_name = Demangled(
            abi::__cxa_current_exception_type() ? abi::__cxa_current_exception_type()->name() : nullptr);
        try {
            throw;
        } catch (const MyException& e) {
            d.message = e.message();
        } catch (const Internal_Error& e) {
            d.message = e.message();
            d.extra_lines << QStringLiteral("Exception source: ") + QString::fromUtf8(e.file()) +
                                 QStringLiteral(", line ") + QString::number(e.line());
        } catch (const Range_Error& e) {
            d.message = e.message();
        } catch (const std::filesystem::filesystem_error& e) {
            d.message = QString::fromUtf8(e.what());
            d.extra_lines << QStringLiteral("Exception error code: ") + QString::number(e.code().value());
            if (!e.path1().empty())
                d.extra_lines << QStringLiteral("Exception path: ") +
                                     QString::fromStdString(e.path1().string());
        } catch (const std::system_error& e) {
            d.message = QString::fromUtf8(e.what());
            d.extra_lines << QStringLiteral("Exception error code: ") + QString::number(e.code().value());
        } catch (const std::exception& e) {
            d.message = QString::fromUtf8(e.what());
        } catch (...) {
            // A thrown value of a type not listed above, such as an int, has no message. Its type
            // name stands in as the message, and Details_Text leaves out the message line.
            d.is_exception = false;
            d.message = d.class_name;
        }
    }
    if (d.class_name.isEmpty())
        d.class_name = QStringLiteral("unknown");
    // A message made only of control characters counts as empty.
    if (Trim_Control_Characters(d.message).isEmpty())
        d.message = d.class_name;
    return d;
}

QString Crash_Upper_Text(const QString& message) {
    return QLatin1String(Upper_Heading) + Line_Break + Line_Break +
           Normalise_Line_Breaks(WithPeriod(Trim_Control_Characters(message)));
}

QString Crash_Details_Text(const Exception_Description& description, const QStringList& stack_trace) {
    return Details_Text(description, stack_trace, QDateTime::currentDateTime());
}

void Report_Unexpected_Exception() {
    Report_Unexpected_Exception(std::current_exception());
}

void Report_Unexpected_Exception(std::exception_ptr error) {
    // Marked before anything else, so Fatal_Exception_Happened is true while the report is being
    // written.
    fatal_exception.store(true);
    Suppress_Main_Window();
    // fetch_add makes exactly one caller the first, even when threads report at the same moment.
    const bool first = exception_reports.fetch_add(1) == 0;
    QString upper, details, plain_message;
    try {
        // An exception raised before any crash file was set still gets a prepared report, which
        // then uses the fallback file.
        if (!prepared.load())
            Prepare_Report();
        const Exception_Description description = Describe_Exception(error);
        plain_message = description.message;
        const QDateTime now = QDateTime::currentDateTime();
        upper = Crash_Upper_Text(description.message);
        // Only the first report gets a stack trace; later ones arrive while its window is open.
        details = Details_Text(description, first ? Stack_Trace() : QStringList(), now);
        const QByteArray entry =
            (Stamp(now) + Line_Break + upper + Line_Break + details + Line_Break + Line_Break).toUtf8();

        const char* chosen = nullptr;
        const int fd = Open_Report_File(*prepared.load(), &chosen);
        const bool written = fd >= 0 && Write_All(fd, entry.constData(), static_cast<size_t>(entry.size()));
        if (fd >= 0)
            ::close(fd);
        Write_To_Stderr(QString(upper).replace(Line_Break, QStringLiteral("\n")) +
                        (written ? QStringLiteral("\nThe crash report is in ") + QFile::decodeName(chosen) +
                                       QLatin1Char('.')
                                 : QStringLiteral("\nThe crash report could not be written.")));
    } catch (...) {
        // When any step above throws, for instance for lack of memory, the prepared report still
        // allows a short entry.
        Write_Short_Report();
    }
    // The first report shows the crash window, when a hook is set and the texts were made, then
    // ends with _exit, which skips static destructors and atexit handlers.
    if (first) {
        try {
            if (window_hook && !upper.isEmpty())
                window_hook(upper, details);
        } catch (...) {
        }
        ::_exit(Crash_Exit_Code);
    }
    // A second error while the first report's window is open.
    DisplayMessage(plain_message, MessageKind::Error, false);
}

bool Fatal_Exception_Happened() {
    return fatal_exception.load();
}

void Set_Crash_Window_Hook(Crash_Window_Hook hook) {
    window_hook = std::move(hook);
}

void Set_Crash_Screen_Hook(Crash_Screen_Hook hook) {
    screen_hook = std::move(hook);
}

bool Write_Database_Error(const QString& file_name, const QString& message) {
    try {
        // Each entry is a time stamp, the message with its line ends widened, and an empty line.
        const QByteArray entry =
            (Stamp(QDateTime::currentDateTime()) + Line_Break +
             Normalise_Line_Breaks(Trim_Control_Characters(message)) + Line_Break + Line_Break)
                .toUtf8();
        if (Append_Bytes(file_name, entry))
            return true;
        // When the given file cannot be appended to, the same file name is used in the fallback
        // folder, which is created if missing.
        const QString folder = Fallback_Report_Folder();
        QDir().mkpath(folder);
        return Append_Bytes(folder + QLatin1Char('/') + QFileInfo(file_name).fileName(), entry);
    } catch (...) {
        return false;
    }
}
