// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lesson_state.h"

#include <cmath>
#include <limits>

namespace zyk {

double ScaleFor(std::int32_t width, std::int32_t height)
{
    // The quotient is formed wider and stored as a double. For a divisor of 400
    // this equals the plain double quotient: w / 25 never has ten equal bits in a
    // row in its binary expansion, so no double rounding can occur.
    double scale = static_cast<double>(static_cast<long double>(width) / 400.0L);
    const double t = static_cast<double>(static_cast<long double>(height) / 400.0L);
    if (t < scale)
        scale = t;
    return scale;
}

double RoundHalfEven(double x)
{
    if (!std::isfinite(x))
        return x;
    const double f = std::floor(x);
    const double frac = x - f; // exact for every finite double
    if (frac < 0.5)
        return f;
    if (frac > 0.5)
        return f + 1.0;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

namespace {

using u128 = unsigned __int128;

constexpr std::int32_t Limit = 100000;

// Rounds p to `bits` significant bits, halves to even. Returns the rounded
// significand and adds the number of dropped bits to exponent.
u128 RoundSignificand(u128 p, int bits, int &exponent)
{
    int length = 0;
    for (u128 v = p; v != 0; v >>= 1)
        ++length;
    if (length <= bits)
        return p;
    const int shift = length - bits;
    u128 q = p >> shift;
    const u128 rest = p & ((u128(1) << shift) - 1);
    const u128 half = u128(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0))
        ++q;
    exponent += shift;
    if (q >> bits) { // carried into a new bit
        q >>= 1;
        ++exponent;
    }
    return q;
}

} // namespace

std::int32_t ScaledUnits(std::int32_t n, double scale)
{
    // The product is taken exactly in integers and then rounded to a 64-bit
    // significand, as an 80-bit extended multiplication does. This keeps the
    // result independent of how wide long double is on the build machine.
    if (std::isnan(scale) || n == 0 || scale == 0.0)
        return 0;
    const bool negative = (n < 0) != (scale < 0.0);
    if (std::isinf(scale))
        return negative ? -Limit : Limit;

    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(scale), &exponent); // [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    exponent -= 53;
    const std::uint64_t magnitude =
        n < 0 ? std::uint64_t(-static_cast<std::int64_t>(n)) : std::uint64_t(n);

    const u128 q = RoundSignificand(u128(magnitude) * significand, 64, exponent);

    // |x| = q * 2^exponent; split into whole part and fraction.
    std::int64_t whole = 0;
    bool aboveHalf = false, exactlyHalf = false, hasFraction = false;
    if (exponent >= 0) {
        if (exponent >= 17)
            return negative ? -Limit : Limit; // q >= 1, so |x| >= 131072
        const u128 value = q << exponent;
        whole = value > u128(Limit) ? Limit + 1 : static_cast<std::int64_t>(value);
    } else {
        const int shift = -exponent;
        if (shift > 64)
            return 0; // q < 2^64 <= half of 2^shift: |x| < 0.5
        whole = static_cast<std::int64_t>(q >> shift);
        const u128 fraction = q & ((u128(1) << shift) - 1);
        const u128 half = u128(1) << (shift - 1);
        hasFraction = fraction != 0;
        aboveHalf = fraction > half;
        exactlyHalf = fraction == half;
    }
    if (whole > Limit || (whole == Limit && hasFraction))
        return negative ? -Limit : Limit;
    if (aboveHalf || (exactlyHalf && (whole & 1) != 0))
        ++whole;
    return static_cast<std::int32_t>(negative ? -whole : whole);
}

} // namespace zyk
