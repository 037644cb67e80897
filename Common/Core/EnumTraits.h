#pragma once

#include "Common/Core/Exceptions.h"

#include <QAnyStringView>
#include <QString>
#include <array>
#include <cstddef>
#include <type_traits>

// The one mechanism behind every enumeration's conversions. Each enumeration E
// specialises EnumTraits<E> (see Enumerations.h) with
//   TypeName  - its name, used in the message of a failed conversion;
//   Count     - how many values it has (ordinals 0 .. Count - 1);
//   Exception - the exception a word routine raises for a value outside it
//               (void when no routine words it);
//   Words     - its display words in ordinal order, where it has them.
template <class E> struct EnumTraits;

// Stops with the assertion "Out of range <type name> conversion" when index
// lies outside low .. high.
void Check_List_Index(qint64 index, qint64 low, qint64 high, QAnyStringView type_name);

template <class E> constexpr int Ordinal(E value) noexcept {
    return static_cast<int>(value);
}

// An enum class can hold any int after a cast, so a value may lie outside its type.
template <class E> constexpr bool Is_Valid_Value(E value) noexcept {
    return 0 <= Ordinal(value) && Ordinal(value) < EnumTraits<E>::Count;
}

// The value with ordinal index, after the range check.
template <class E> E From_Index(qint64 index) {
    Check_List_Index(index, 0, EnumTraits<E>::Count - 1, EnumTraits<E>::TypeName);
    return static_cast<E>(index);
}

// The word of value in a table of words in ordinal order; a value the table
// does not cover raises the enumeration's exception naming operation.
template <class E, std::size_t N>
QString Table_Word(E value, const std::array<const char*, N>& words, const char* operation) {
    using Exception = typename EnumTraits<E>::Exception;
    static_assert(!std::is_void_v<Exception>, "this enumeration has no exception for its words");
    static_assert(N <= std::size_t(EnumTraits<E>::Count));
    const int i = Ordinal(value);
    if (i < 0 || i >= int(N))
        throw Exception(QString::fromLatin1(operation));
    return QString::fromUtf8(words[std::size_t(i)]);
}

// The display word of value from the enumeration's own table.
template <class E> QString Enum_Word(E value, const char* operation) {
    static_assert(EnumTraits<E>::Words.size() == std::size_t(EnumTraits<E>::Count));
    return Table_Word(value, EnumTraits<E>::Words, operation);
}

// Between an enumeration and its subrange (the first values of the same
// ordinals): widening checks that the value is one of the subrange's, narrowing
// that it lies inside the subrange.
template <class Narrow, class Wide> Narrow Narrow_Value(Wide value) {
    static_assert(EnumTraits<Narrow>::Count <= EnumTraits<Wide>::Count);
    return From_Index<Narrow>(Ordinal(value));
}

template <class Wide, class Narrow> Wide Widen_Value(Narrow value) {
    static_assert(EnumTraits<Narrow>::Count <= EnumTraits<Wide>::Count);
    return static_cast<Wide>(Ordinal(From_Index<Narrow>(Ordinal(value))));
}

// True when a table of words has no gap (a word missing at its end).
template <std::size_t N> consteval bool Every_Word_Given(const std::array<const char*, N>& words) {
    for (const char* word : words)
        if (word == nullptr)
            return false;
    return true;
}

// Specialises EnumTraits for an enumeration, given its last value; with
// VANTREL_ENUM_WORDS its display words follow, exactly one for each value.
#define VANTREL_ENUM_TRAITS(E, ExceptionType, LastValue)                                                     \
    template <> struct EnumTraits<E> {                                                                       \
        static constexpr const char* TypeName = #E;                                                          \
        static constexpr int Count = static_cast<int>(E::LastValue) + 1;                                     \
        using Exception = ExceptionType;                                                                     \
    };

#define VANTREL_ENUM_WORDS(E, ExceptionType, LastValue, ...)                                                 \
    template <> struct EnumTraits<E> {                                                                       \
        static constexpr const char* TypeName = #E;                                                          \
        static constexpr int Count = static_cast<int>(E::LastValue) + 1;                                     \
        using Exception = ExceptionType;                                                                     \
        static constexpr std::array<const char*, Count> Words{__VA_ARGS__};                                  \
        static_assert(Every_Word_Given(Words), "one word for each value of " #E);                            \
    };
