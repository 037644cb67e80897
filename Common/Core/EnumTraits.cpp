/*
 * Implements the range check behind every enumeration conversion and set mask.
 */
#include "Common/Core/EnumTraits.h"

void Check_List_Index(qint64 index, qint64 low, qint64 high, QAnyStringView type_name) {
    if (index < low || index > high)
        VANTREL_FAIL(QStringLiteral("Out of range ") + type_name.toString() + QStringLiteral(" conversion"));
}
