/*
 * Ends a print run and its records together, and words the printer and the PDF file for messages
 * and the log. End_And_Record finishes a PDF job before the records are written, writes them, ends
 * the job, and commits last. A failed commit withdraws the PDF file and rethrows.
 */
#include "tournament/printing/PrintRun.h"

#include "Common/Core/Printing/BetterPrinter.h"
#include "Common/Core/TournamentLog.h"
#include "tournament/data/DatabaseModule.h"

#include <QDir>

void End_And_Record(BetterPrinter& printer, TDM& dm, const std::function<void(Transaction&)>& record) {
    // The transaction is opened before the job is touched so that record and the commit work in
    // the same one.
    Transaction transaction(dm.MainDatabase);
    // A PDF file cut short fails before anything is written; a printer gets
    // its job only once the records are written.
    if (!printer.PDF_File().isEmpty())
        printer.Finish_Print_Job();
    record(transaction);
    printer.End_Print_Job();
    // The job has already ended here, so a failed commit can only take the PDF file away again.
    try {
        transaction.Commit();
    } catch (...) {
        printer.Withdraw_PDF_File();
        throw;
    }
}

QString Printer_Subject(const BetterPrinter& page) {
    if (!page.PDF_File().isEmpty())
        return QStringLiteral("The PDF file \"%1\"").arg(QDir::toNativeSeparators(page.PDF_File()));
    // A PDF file is named ahead of the glass check, so the sheet window is named only for a glass
    // printer without one.
    if (page.IsGlass())
        return QStringLiteral("The sheet window");
    const QString name = page.Printer_Name();
    return name.isEmpty() ? QStringLiteral("The printer") : QStringLiteral("The printer \"%1\"").arg(name);
}

void Log_PDF_File(const BetterPrinter& printer, const QString& jobTitle, TDM& dm, LogInfo& log,
                  const QDateTime& now) {
    // A job that went to a printer or to glass logs nothing here.
    if (printer.PDF_File().isEmpty())
        return;
    log.Write_Time_Stamped(jobTitle + QStringLiteral(" written to ") + QDir::toNativeSeparators(printer.PDF_File()),
                           dm.Tournament.IsNow(now), false, now);
}
