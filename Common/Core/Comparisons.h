#pragma once

#include <QString>
#include <cstdint>

// The standard three-way comparisons the program sorts and searches with: each
// returns a negative number, zero or a positive number as a sorts before, with
// or after b.

int Compare_Integers_Increasing(std::int64_t a, std::int64_t b);
int Compare_Integers_Decreasing(std::int64_t a, std::int64_t b);
int Compare_Reals_Increasing(double a, double b);
// Letter case ignored, otherwise the order of the user's language.
int Compare_Strings_Ignoring_Case(const QString& a, const QString& b);
// Compare_Strings_Ignoring_Case of texts already case-folded (QString::toCaseFolded).
int Compare_Folded_Strings(const QString& a, const QString& b);
// Letter case counts, in the order of the user's language.
int Compare_Strings_With_Case(const QString& a, const QString& b);
// True sorts before false.
int Compare_Booleans_True_First(bool a, bool b);
