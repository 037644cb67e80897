#include "Common/Core/Tables/Collations.h"

#include <QCollator>
#include <sqlite3.h>

namespace Collations {
namespace {

QLocale& LocaleSetting() {
    static QLocale locale = [] {
        QLocale system = QLocale::system();
        return system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : system;
    }();
    return locale;
}

QCollator& Collator() {
    static QCollator collator = [] {
        QCollator c(LocaleSetting());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

QString FromSqlite(const void* data, int bytes) {
    return QString(static_cast<const QChar*>(data), bytes / int(sizeof(QChar)));
}

int NoCaseCallback(void*, int aBytes, const void* a, int bBytes, const void* b) {
    return Compare_No_Case(FromSqlite(a, aBytes), FromSqlite(b, bBytes));
}

int LocaleCallback(void*, int aBytes, const void* a, int bBytes, const void* b) {
    return Compare_Locale(FromSqlite(a, aBytes), FromSqlite(b, bBytes));
}

} // namespace

QLocale Dictionary_Locale() { return LocaleSetting(); }

void Set_Dictionary_Locale(const QLocale& locale) {
    LocaleSetting() = locale;
    Collator().setLocale(locale);
    Collator().setCaseSensitivity(Qt::CaseInsensitive);
}

int Compare_No_Case(const QString& a, const QString& b) {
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

int Compare_Locale(const QString& a, const QString& b) {
    const QString fa = Without_Marks_Folded(a);
    const QString fb = Without_Marks_Folded(b);
    if (fa == fb)
        return 0;
    const int c = Collator().compare(fa, fb);
    if (c != 0)
        return c < 0 ? -1 : 1;
    // The collator may see texts as equal that differ; keep the order total
    // so that a unique index stays consistent.
    return fa < fb ? -1 : 1;
}

void Register(sqlite3* db) {
    sqlite3_create_collation_v2(db, NoCase, SQLITE_UTF16_ALIGNED, nullptr, &NoCaseCallback, nullptr);
    sqlite3_create_collation_v2(db, Locale, SQLITE_UTF16_ALIGNED, nullptr, &LocaleCallback, nullptr);
}

} // namespace Collations
