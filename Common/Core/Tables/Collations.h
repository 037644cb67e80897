#pragma once

#include <QLocale>
#include <QString>

struct sqlite3;

// The text orders of the program's indexes, registered with every database
// connection:
//   "VANTREL_NOCASE"  ignores case;
//   "VANTREL_LOCALE"  compares by the dictionaries' locale and ignores case and
//                     non-spacing marks, so "Émile" and "emile" are equal.
// Text parts that are case-sensitive use SQLite's own BINARY order.
namespace Collations {

inline constexpr const char* NoCase = "VANTREL_NOCASE";
inline constexpr const char* Locale = "VANTREL_LOCALE";

void Register(sqlite3* db);

// The locale of every dictionary: the user's at start, United States English when
// the system names none. Tests may set another.
QLocale Dictionary_Locale();
void Set_Dictionary_Locale(const QLocale& locale);

int Compare_No_Case(const QString& a, const QString& b);
int Compare_Locale(const QString& a, const QString& b);

// The text with non-spacing marks removed and case folded.
QString Without_Marks_Folded(const QString& text);

} // namespace Collations
