#pragma once

#include "Common/Core/Exceptions.h"

#include <QString>
#include <cstdint>
#include <limits>

// An integer confined to First .. Last. It reads as a plain int; building one
// from any other integer checks the range and raises Range_Error outside it, so
// a damaged stored value never slips into the program as a valid identifier.
// An Ext type (see ExtRanged) names the value that stands for "none".
//
// Identifiers that happen to share a range but mean different things (an event
// ID is not a table number) give a Tag of their own, so that one cannot be
// passed where the other is expected; quantities that may mix keep the shared
// tag.
struct Shared_Range_Tag {};

template <std::int64_t Lo, std::int64_t Hi, class Tag = Shared_Range_Tag>
class Ranged {
    static_assert(Lo <= Hi);
    static_assert(Lo >= std::numeric_limits<std::int32_t>::min() && Hi <= std::numeric_limits<std::int32_t>::max());

public:
    static constexpr std::int32_t First = static_cast<std::int32_t>(Lo);
    static constexpr std::int32_t Last = static_cast<std::int32_t>(Hi);

    // The default value is 0 where 0 lies in range, else the first value.
    constexpr Ranged() noexcept : value_(Lo <= 0 && 0 <= Hi ? 0 : First) {}
    constexpr explicit Ranged(std::int64_t value) : value_(Checked(value, nullptr)) {}

    static constexpr bool Contains(std::int64_t value) noexcept { return Lo <= value && value <= Hi; }

    // Builds the value, naming the operation in the range error.
    static Ranged From(std::int64_t value, const char* operation) {
        Ranged r;
        r.value_ = Checked(value, operation);
        return r;
    }

    constexpr operator std::int32_t() const noexcept { return value_; }
    constexpr std::int32_t value() const noexcept { return value_; }

    Ranged& operator++() { return *this = Ranged(std::int64_t(value_) + 1); }
    Ranged& operator--() { return *this = Ranged(std::int64_t(value_) - 1); }

private:
    static constexpr std::int32_t Checked(std::int64_t value, const char* operation) {
        if (!Contains(value))
            throw Range_Error(QStringLiteral("Range check error: %1 is outside %2 .. %3%4")
                                  .arg(value)
                                  .arg(Lo)
                                  .arg(Hi)
                                  .arg(operation ? QStringLiteral(" in ") + QString::fromUtf8(operation) : QString()));
        return static_cast<std::int32_t>(value);
    }

    std::int32_t value_;
};

// A quantity widened by a "none" value.
template <std::int64_t Lo, std::int64_t Hi, std::int64_t NoneValue, class Tag = Shared_Range_Tag>
class ExtRanged : public Ranged<Lo, Hi, Tag> {
    static_assert(Lo <= NoneValue && NoneValue <= Hi);
    using Base = Ranged<Lo, Hi, Tag>;

public:
    using Base::Base;
    constexpr ExtRanged() noexcept : Base(NoneValue) {}
    constexpr ExtRanged(const Base& r) noexcept : Base(r) {}
    static constexpr std::int32_t None = static_cast<std::int32_t>(NoneValue);
    static ExtRanged From(std::int64_t value, const char* operation) { return Base::From(value, operation); }
    constexpr bool IsNone() const noexcept { return this->value() == None; }
};
