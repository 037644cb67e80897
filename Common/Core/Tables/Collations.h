#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

// The text orders of the program's indexes, registered with every database
// connection:
//   "VANTREL_NOCASE"  ignores case;
//   "VANTREL_LOCALE"  ignores case and non-spacing marks, so "Émile" and
//                     "emile" are equal; otherwise the characters' order. It is
//                     the same on every machine and in every version, as an
//                     order kept in stored indexes must be.
// Text parts that are case-sensitive use SQLite's own BINARY order.
namespace Collations {

inline constexpr const char* NoCase = "VANTREL_NOCASE";
inline constexpr const char* Locale = "VANTREL_LOCALE";

void Register(sqlite3* db);

int Compare_No_Case(QStringView a, QStringView b);
int Compare_Locale(QStringView a, QStringView b);
// The same order, by folding both texts whole (what Compare_Locale does for
// texts it cannot compare in place).
int Compare_Locale_By_Copies(QStringView a, QStringView b);

// The text with non-spacing marks removed and case folded.
QString Without_Marks_Folded(const QString& text);

} // namespace Collations
