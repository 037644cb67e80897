#pragma once

#include <QtGlobal>
#include <cmath>
#include <compare>

// An amount of money, held exactly as it is stored: a whole count of
// ten-thousandths of the currency unit. Fees, payments and dues are sums and
// differences of such amounts, so they never pick up the rounding errors of a
// binary fraction; only words and parsing meet decimals.
class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() noexcept = default;
    static constexpr Money From_Ten_Thousandths(qint64 amount) noexcept { return Money(amount); }
    static constexpr Money Whole(qint64 units) noexcept { return Money(units * Scale); }
    // The nearest amount to a decimal value (half away from zero).
    static Money From_Units(double units) { return Money(qint64(std::llround(units * double(Scale)))); }

    constexpr qint64 Ten_Thousandths() const noexcept { return amount_; }
    // The amount as a number of units, for words and for arithmetic that
    // leaves money (a probability, a rate).
    constexpr double Units() const noexcept { return double(amount_) / double(Scale); }
    constexpr bool IsZero() const noexcept { return amount_ == 0; }

    constexpr Money operator-() const noexcept { return Money(-amount_); }
    constexpr Money operator+(Money other) const noexcept { return Money(amount_ + other.amount_); }
    constexpr Money operator-(Money other) const noexcept { return Money(amount_ - other.amount_); }
    constexpr Money operator*(qint64 times) const noexcept { return Money(amount_ * times); }
    constexpr Money& operator+=(Money other) noexcept { amount_ += other.amount_; return *this; }
    constexpr Money& operator-=(Money other) noexcept { amount_ -= other.amount_; return *this; }

    constexpr auto operator<=>(const Money&) const noexcept = default;

private:
    constexpr explicit Money(qint64 amount) noexcept : amount_(amount) {}
    qint64 amount_ = 0;
};
