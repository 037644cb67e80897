#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <utility>

class BetterPrinter;
class LogInfo;
class TDM;
class Transaction;

// Where a printout goes, and how a print run ends. A layout draws on the
// printer it is handed; the run decides where that printer's job goes and
// records what came out only once the job has ended well, so what the
// tournament believes is out always matches the paper.

// Where a run's pages go: the printer chosen, as the per-user settings keep
// it (a system printer, or PrinterChoice::PDF_File_Choice() for a PDF file in
// the tournament folder), unless the caller names a PDF file for them.
struct PrintDestination {
    PrintDestination(QString printer, QString pdf = {})
        : printerChoice(std::move(printer)), pdfFile(std::move(pdf)) {}
    QString printerChoice;
    QString pdfFile;
};

// Ends the run's job and records it as one, in a transaction of its own: a
// PDF file is finished and checked complete first; record writes what the
// job holds; then the job is ended (it reaches the spooler, or the PDF file
// gets its name) and only then is the transaction committed. A job that cannot be ended rolls the records back; a commit
// that fails takes the PDF file away again. Either raises, and nothing of
// the run is left recorded or written.
void End_And_Record(BetterPrinter& printer, TDM& dm, const std::function<void(Transaction&)>& record);

// The printer a failure names: "The PDF file "/folder/x.pdf"", "The printer
// "Desk"" (or "The printer" for the system's default), or "The sheet window"
// for a glass printer.
QString Printer_Subject(const BetterPrinter& page);

// When the job went to a PDF file, the time-stamped log line that says
// where: "Match cards written to /folder/Match cards 2026-03-14 12-00-00.pdf".
void Log_PDF_File(const BetterPrinter& printer, const QString& jobTitle, TDM& dm, LogInfo& log,
                  const QDateTime& now);
