#pragma once

#include "Common/Core/EnumTraits.h"

#include <cstdint>
#include <initializer_list>

// A set of an enumeration's values, stored as its bit mask: bit n is set when
// the value with ordinal n is a member.
template <class E> class EnumSet {
    static_assert(EnumTraits<E>::Count < 32);

public:
    using Member = E;
    using Mask = std::uint32_t;
    static constexpr Mask FullMask = (Mask(1) << EnumTraits<E>::Count) - 1;

    constexpr EnumSet() noexcept = default;
    constexpr EnumSet(std::initializer_list<E> members) {
        for (E member : members)
            insert(member);
    }

    static constexpr EnumSet All() noexcept { return EnumSet(FullMask); }

    // The set of a stored mask; a mask with bits outside the enumeration stops
    // with the assertion "Out of range <type name> conversion".
    static EnumSet From_Mask(qint64 mask, QAnyStringView type_name) {
        Check_List_Index(mask, 0, FullMask, type_name);
        return EnumSet(Mask(mask));
    }

    constexpr bool contains(E member) const { return (mask_ & Bit(member)) != 0; }
    constexpr EnumSet& insert(E member) {
        mask_ |= Bit(member);
        return *this;
    }
    constexpr EnumSet& remove(E member) {
        mask_ &= ~Bit(member);
        return *this;
    }
    constexpr Mask mask() const noexcept { return mask_; }
    constexpr bool empty() const noexcept { return mask_ == 0; }

    constexpr bool operator==(const EnumSet&) const noexcept = default;

private:
    constexpr explicit EnumSet(Mask mask) noexcept : mask_(mask) {}

    static constexpr Mask Bit(E member) {
        if (!Is_Valid_Value(member))
            Check_List_Index(Ordinal(member), 0, EnumTraits<E>::Count - 1, EnumTraits<E>::TypeName);
        return Mask(1) << Ordinal(member);
    }

    Mask mask_ = 0;
};
