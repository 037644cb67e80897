#pragma once

#include "Common/Core/EnumSet.h"
#include "Common/Core/Enumerations.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Tables/Record.h"

// Typed reads of stored integer fields. Every field keeps its own range in the
// table, so a stored value outside the type it is read as means a field was
// declared wider than its type: a fault of the program, raised as Range_Error.

template <class R> R Stored_Ranged(const Record& record, const QString& field) {
    const qint64 value = record.Int(field);
    if (!R::Contains(value))
        throw Range_Error(QStringLiteral("Stored value %1 of field \"%2\" is outside %3 .. %4")
                              .arg(value)
                              .arg(field)
                              .arg(R::First)
                              .arg(R::Last));
    return R(value);
}

// An enumeration stored as its ordinal; outside it stops with the assertion
// "Out of range <type name> conversion".
template <class E> E Stored_Enum(const Record& record, const QString& field) {
    return From_Index<E>(record.Int(field));
}

// A set stored as its bit mask.
template <class E> EnumSet<E> Stored_Set(const Record& record, const QString& field) {
    return EnumSet<E>::From_Mask(record.Int(field), EnumTraits<E>::TypeName);
}
