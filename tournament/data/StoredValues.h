#pragma once

#include "Common/Core/EnumSet.h"
#include "Common/Core/Enumerations.h"
#include "Common/Core/Exceptions.h"
#include "Common/Core/Tables/Record.h"

// Typed reads of stored integer fields. Every field keeps its own range in the
// table, so a stored value outside the type it is read as means the database
// was changed behind the program's back or damaged: a message naming the
// table, the record and the field (Damaged_Value_Exception), never a crash.

template <class R> R Stored_Ranged(const Record& record, const QString& field) {
    const qint64 value = record.Int(field);
    if (!R::Contains(value))
        throw Damaged_Value_Exception(record, field, value);
    return R(value);
}

// An enumeration stored as its ordinal.
template <class E> E Stored_Enum(const Record& record, const QString& field) {
    const qint64 value = record.Int(field);
    if (value < 0 || value >= EnumTraits<E>::Count)
        throw Damaged_Value_Exception(record, field, value);
    return From_Index<E>(value);
}

// A set stored as its bit mask.
template <class E> EnumSet<E> Stored_Set(const Record& record, const QString& field) {
    const qint64 value = record.Int(field);
    if (value < 0 || value > qint64(EnumSet<E>::FullMask))
        throw Damaged_Value_Exception(record, field, value);
    return EnumSet<E>::From_Mask(value, EnumTraits<E>::TypeName);
}
