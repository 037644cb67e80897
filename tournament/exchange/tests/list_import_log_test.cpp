/*
 * Checks List_Import_Log_Lines, which turns a List_Import_Result holding one report for the rating
 * list and one for the club list into log lines. The table test pairs both reports with the exact
 * lines expected for each way a list import can end. The second test checks that counts follow the
 * user locale's digit grouping. Report builds each report and derives its line total from the four
 * counts.
 */
#include "Common/Core/FormatSettings.h"
#include "tournament/exchange/ListImport.h"

#include <QLocale>
#include <gtest/gtest.h>

// Lets gtest print QString values as quoted text in failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The lines total is the sum of the four counts; for example, Report(E::Completed, 1, 1, 2, 4)
// gives 8 lines.
List_Import_Report Report(List_Import_End end, qint64 added, qint64 errors = 0, qint64 replaced = 0,
                          qint64 kept = 0) {
    List_Import_Report r;
    r.end = end;
    r.added = added;
    r.errors = errors;
    r.replaced = replaced;
    r.kept = kept;
    r.lines = added + errors + replaced + kept;
    return r;
}

struct Log_Case {
    const char* what;
    List_Import_Report rating;
    List_Import_Report club;
    QStringList lines;
};

} // namespace

TEST(ListImportLog, OneLinePerListThatWasAskedFor) {
    Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
    using E = List_Import_End;
    // A list that was Not_Run gives no line. Replaced records add to the imported count (1 added +
    // 2 replaced = 3). A count of 1 takes the singular "entry" or "line".
    const Log_Case cases[] = {
        {"both lists read to the end, with grouped counts and refused lines",
         Report(E::Completed, 50000, 3), Report(E::Completed, 1),
         {QStringLiteral("Imported 50,000 rating list entries, 3 lines refused"),
          QStringLiteral("Imported 1 club list entry")}},
        {"replaced records count as imported; records kept as they were are told apart",
         Report(E::Completed, 1, 1, 2, 4), Report(E::Not_Run, 0),
         {QStringLiteral("Imported 3 rating list entries, 4 entries already there left unchanged, "
                         "1 line refused")}},
        {"nothing at all in a list that was read to its end", Report(E::Not_Run, 0), Report(E::Completed, 0),
         {QStringLiteral("Imported 0 club list entries")}},
        {"stopped by the director: the club list keeps what came before",
         Report(E::Completed, 2), Report(E::Stopped, 1200, 1),
         {QStringLiteral("Imported 2 rating list entries"),
          QStringLiteral("Import of the club list stopped: 1,200 entries imported, 1 line refused")}},
        {"aborted in the rating list: the club list's turn never came", Report(E::Aborted, 1), Report(E::Not_Run, 0),
         {QStringLiteral("Import of the rating list aborted: 1 entry imported")}},
        {"aborted before a line was read (the download, or at once)", Report(E::Aborted, 0), Report(E::Aborted, 0),
         {QStringLiteral("Import of the rating list aborted: 0 entries imported"),
          QStringLiteral("Import of the club list aborted: 0 entries imported")}},
        {"a wrong header or an unreadable file leaves nothing to count", Report(E::Failed, 0),
         Report(E::Completed, 5, 0, 3),
         {QStringLiteral("Import of the rating list failed"), QStringLiteral("Imported 8 club list entries")}},
        {"a database failure part of the way keeps the committed chunks", Report(E::Failed, 400, 2),
         Report(E::Not_Run, 0),
         {QStringLiteral("Import of the rating list failed: 400 entries imported, 2 lines refused")}},
        {"stopped with old records left as they were", Report(E::Stopped, 0, 1, 0, 2), Report(E::Not_Run, 0),
         {QStringLiteral("Import of the rating list stopped: 0 entries imported, 2 entries already there left "
                         "unchanged, 1 line refused")}},
        {"nothing asked for", Report(E::Not_Run, 0), Report(E::Not_Run, 0), {}},
    };
    // Each case fills a fresh result, so no report from an earlier case carries over.
    for (const Log_Case& c : cases) {
        List_Import_Result result;
        result.rating = c.rating;
        result.club = c.club;
        EXPECT_EQ(List_Import_Log_Lines(result), c.lines) << c.what;
    }
}

TEST(ListImportLog, CountsFollowTheUsersDigitGrouping) {
    // German grouping uses a dot, so 12345 is expected as 12.345 and 1000 as 1.000.
    Set_User_Locale(QLocale(QLocale::German, QLocale::Germany));
    List_Import_Result result;
    result.rating = Report(List_Import_End::Stopped, 12345, 1000);
    EXPECT_EQ(List_Import_Log_Lines(result),
              QStringList{QStringLiteral("Import of the rating list stopped: 12.345 entries imported, 1.000 lines refused")});
    // Puts back the US English locale that the other tests set, so a test run after this one does
    // not see German grouping.
    Set_User_Locale(QLocale(QLocale::English, QLocale::UnitedStates));
}
