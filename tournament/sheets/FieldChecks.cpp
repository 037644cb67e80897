/*
 * Checks a typed whole-number field against inclusive bounds and returns the message to show.
 */
#include "tournament/sheets/FieldChecks.h"

QString Integer_Field_Message(const QString& text, int minimum, int maximum) {
    bool ok = false;
    // Surrounding blanks are ignored; text outside qlonglong's range fails as invalid.
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return QStringLiteral("Invalid value");
    if (value < minimum)
        return QStringLiteral("Value must be at least %1").arg(minimum);
    if (value > maximum)
        return QStringLiteral("Value must be at most %1").arg(maximum);
    return {};
}
