#pragma once

#include "Common/Core/Jobs.h"
#include "Common/Core/Printing/BetterPrinter.h"
#include "tournament/printing/PrintRun.h"

#include <QString>

class LogInfo;
class TDM;

// The big numbers put on the playing tables: one number a landscape page,
// as tall as the page allows, with the rating service's address below it.

// The numbers a run may print, and the check of the two typed: "" when
// first .. last can be printed, else the message ("First number is greater
// than last number").
inline constexpr int First_Table_Number = 1, Last_Table_Number = 99;
QString Check_Table_Numbers(int first, int last);

// The layout, drawn on the page it is handed (paper, a PDF file or glass):
// "Arial", quarter-inch margins, the footer in 80 points, and the number's
// font height chosen so that its digits fill the body above the footer line.
// A page too small for that raises Printer_Failure_Exception.
class Table_Number_Printer {
public:
    static QString JobTitle() { return QStringLiteral("Table numbers"); }
    static PaperJob Paper_Job(const PrintDestination& destination, const QString& pdfFolder, const QDateTime& time);

    explicit Table_Number_Printer(BetterPrinter& page);

    // The number's font height in pixels.
    int NumberHeight() const { return numberHeight_; }
    // One page: a new one for every number after the first, the number centred
    // with its baseline one typographic ascent below the body's top, and the
    // address centred on the body's last line in the footer font (smaller
    // when the address would not fit across the page).
    void Print_Number(int number, const QString& webAddress);

private:
    BetterPrinter& page_;
    int footerHeight_ = 0;
    int footerBaseline_ = 0;
    int numberHeight_ = 0;
    int printed_ = 0;
};

// Prints first .. last at the destination under the runner ("Printing Table
// Number", one part a number); Abort stops before the next page and ends the
// job normally with the pages drawn, and a run aborted before its first page
// prints nothing. The log says what was printed and, for a PDF file, where it
// went. True when Abort left numbers unprinted. Raises
// Printer_Failure_Exception when the printer fails (nothing is printed then).
bool Print_Table_Numbers(int first, int last, const PrintDestination& destination, TDM& dm, LogInfo& log,
                         JobRunner& runner, const QString& webAddress);
