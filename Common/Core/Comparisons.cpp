/*
 * Implements the three-way comparisons. Numbers use (a > b) - (a < b), which yields -1, 0 or 1 and
 * cannot overflow as a - b could with extreme 64-bit values. Texts use the locale-aware
 * comparison.
 */
#include "Common/Core/Comparisons.h"

int Compare_Integers_Increasing(std::int64_t a, std::int64_t b) {
    return (a > b) - (a < b);
}

int Compare_Integers_Decreasing(std::int64_t a, std::int64_t b) {
    return (a < b) - (a > b);
}

int Compare_Reals_Increasing(double a, double b) {
    // A NaN compares as 0 against every value, because both tests are false.
    return (a > b) - (a < b);
}

int Compare_Strings_Ignoring_Case(const QString& a, const QString& b) {
    return Compare_Folded_Strings(a.toCaseFolded(), b.toCaseFolded());
}

int Compare_Folded_Strings(const QString& a, const QString& b) {
    // Equal texts need no collation (the common case in lookups).
    return a == b ? 0 : QString::localeAwareCompare(a, b);
}

int Compare_Strings_With_Case(const QString& a, const QString& b) {
    return QString::localeAwareCompare(a, b);
}

int Compare_Booleans_True_First(bool a, bool b) {
    return int(b) - int(a);
}
