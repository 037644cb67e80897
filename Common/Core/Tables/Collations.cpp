#include "Common/Core/Tables/Collations.h"

#include <sqlite3.h>

#include <array>
#include <optional>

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


// What one character of the basic plane becomes in Without_Marks_Folded: one
// character, nothing (a non-spacing mark), or "complex" (several characters,
// a surrogate, or a decomposition holding a spacing or enclosing mark, whose
// canonical order could depend on its neighbours). Folding a text character
// by character gives the same as folding it whole exactly when none of its
// characters is complex, so such texts compare without a copy.
constexpr char16_t Folds_To_Nothing = 0xFFFE;
constexpr char16_t Folds_Complex = 0xFFFF;

char16_t Fold_One(char16_t c) {
    static std::array<char16_t, 0x10000> folded{};
    static std::array<bool, 0x10000> known{};
    if (known[c])
        return folded[c];
    char16_t result = Folds_Complex;
    if (!QChar::isSurrogate(c) && c < 0xFFFE) {
        const QString one = QString(QChar(c));
        bool plain = true;
        for (QChar part : one.normalized(QString::NormalizationForm_D))
            if (part.category() == QChar::Mark_SpacingCombining || part.category() == QChar::Mark_Enclosing)
                plain = false;
        const QString f = Without_Marks_Folded(one);
        if (plain && f.isEmpty())
            result = Folds_To_Nothing;
        else if (plain && f.size() == 1 && f[0].unicode() < 0xFFFE)
            result = f[0].unicode();
    }
    folded[c] = result;
    known[c] = true;
    return result;
}

// The next folded character of s from i on, skipping what folds to nothing;
// 0 at the end (0 itself folds to itself, and compares as the end does not:
// texts with a 0 inside take the full path).
std::optional<char16_t> Next_Folded(QStringView s, qsizetype& i, bool& complex) {
    while (i < s.size()) {
        const char16_t c = s[i++].unicode();
        const char16_t f = c < 0x80 ? Fold_Ascii(c) : Fold_One(c);
        if (f == Folds_To_Nothing)
            continue;
        if (f == Folds_Complex || c == 0) {
            complex = true;
            return std::nullopt;
        }
        return f;
    }
    return std::nullopt;
}

// Compares the folded texts character by character; nullopt when a character
// is complex and the texts must be folded whole.
std::optional<int> Compare_Folded_In_Place(QStringView a, QStringView b) {
    qsizetype i = 0, j = 0;
    bool complex = false;
    for (;;) {
        const std::optional<char16_t> x = Next_Folded(a, i, complex);
        const std::optional<char16_t> y = Next_Folded(b, j, complex);
        if (complex)
            return std::nullopt;
        if (!x || !y) {
            if (x)
                return 1;
            if (y)
                return -1;
            return 0;
        }
        if (*x != *y)
            return *x < *y ? -1 : 1;
    }
}

} // namespace

int Compare_Locale_By_Copies(QStringView a, QStringView b) {
    const QString fa = Without_Marks_Folded(a.toString());
    const QString fb = Without_Marks_Folded(b.toString());
    const int c = fa.compare(fb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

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
    if (const std::optional<int> c = Compare_Folded_In_Place(a, b))
        return *c;
    return Compare_Locale_By_Copies(a, b);
}

void Register(sqlite3* db) {
    sqlite3_create_collation_v2(db, NoCase, SQLITE_UTF16_ALIGNED, nullptr, &NoCaseCallback, nullptr);
    sqlite3_create_collation_v2(db, Locale, SQLITE_UTF16_ALIGNED, nullptr, &LocaleCallback, nullptr);
}

} // namespace Collations
