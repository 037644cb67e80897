#pragma once

#include <QString>

// The message of a typed whole-number field: "Invalid value" when the text is
// not a whole number, "Value must be at least " or "Value must be at most "
// followed by the bound when it lies outside minimum .. maximum, empty when it
// is fine. A blank text is not a number.
QString Integer_Field_Message(const QString& text, int minimum, int maximum);
