#include "Common/Core/Tables/Collations.h"

#include <sqlite3.h>

namespace Collations {
namespace {

// The text as SQLite hands it over, without a copy.
QStringView FromSqlite(const void* data, int bytes) {
    return QStringView(static_cast<const QChar*>(data), bytes / int(sizeof(QChar)));
}

int NoCaseCallback(void*, int aBytes, const void* a, int bBytes, const void* b) {
    return Compare_No_Case(FromSqlite(a, aBytes), FromSqlite(b, bBytes));
}

int LocaleCallback(void*, int aBytes, const void* a, int bBytes, const void* b) {
    return Compare_Locale(FromSqlite(a, aBytes), FromSqlite(b, bBytes));
}

} // namespace

int Compare_No_Case(QStringView a, QStringView b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString Without_Marks_Folded(const QString& text) {
    bool plain = true;
    for (QChar ch : text) {
        if (ch.unicode() >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text.toCaseFolded();
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (QChar ch : decomposed)
        if (ch.category() != QChar::Mark_NonSpacing)
            result.append(ch);
    return result.toCaseFolded();
}

namespace {

char16_t Fold_Ascii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }

bool Is_Ascii(QStringView s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

int Compare_Locale(QStringView a, QStringView b) {
    // The order must never change between runs or machines, or the indexes
    // stored with it would no longer be in order: the texts are compared by
    // their characters after case folding and with non-spacing marks removed,
    // not by a library's language rules, which differ between versions.
    if (Is_Ascii(a) && Is_Ascii(b)) {
        // Most names: compared in place, without copies.
        const qsizetype n = qMin(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t x = Fold_Ascii(a[i].unicode());
            const char16_t y = Fold_Ascii(b[i].unicode());
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    const QString fa = Without_Marks_Folded(a.toString());
    const QString fb = Without_Marks_Folded(b.toString());
    const int c = fa.compare(fb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void Register(sqlite3* db) {
    sqlite3_create_collation_v2(db, NoCase, SQLITE_UTF16_ALIGNED, nullptr, &NoCaseCallback, nullptr);
    sqlite3_create_collation_v2(db, Locale, SQLITE_UTF16_ALIGNED, nullptr, &LocaleCallback, nullptr);
}

} // namespace Collations
