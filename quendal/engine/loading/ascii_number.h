// The value of a number-like token of an ASCII table, as "%lf" reads it in the C locale: the
// longest prefix that forms a decimal number. A number beyond the range of a float is infinite
// (below it 0), and a token that forms no number ("-", "+" or "." alone) is NaN: both are gaps
// in the drawing. A plus sign before a digit or a point is passed over.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

double AsciiTokenValue(const char* first, const char* last);

// The token that begins at `first` (a sign, a point or a digit) runs over signs, points, digits,
// "e" and "E" up to `last` at most: its end is returned and its value, AsciiTokenValue of it,
// stored. The digits are read once, while the end is looked for; the bytes up to `readable` (at
// or after last) may be read, so that the digits of the common forms are taken eight at a time.
// Always inline: it runs for every number of a table, and a call costs as much as the work.
[[gnu::always_inline]] inline const char* ScanAsciiToken(const char* first, const char* last, const char* readable,
                                                         double& value);

namespace ascii_number_detail {

static_assert(std::endian::native == std::endian::little, "the digit words are read little-endian");

inline constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
inline constexpr double kExactPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
inline constexpr std::uint64_t kLargestExactMantissa = std::uint64_t{1} << 53;

// The eight bytes at p with their digits turned into 0 .. 9.
inline std::uint64_t DigitWord(const char* p)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word ^ 0x3030303030303030ULL;
}

// The high nibbles of the bytes of a DigitWord that are no digit. A byte above 9 has a high
// nibble, or gets one when 6 is added. A carry out of a byte that is no digit spoils only the
// bytes after it, which are not counted.
inline std::uint64_t NonDigitBytes(std::uint64_t x)
{
    return (x | (x + 0x0606060606060606ULL)) & 0xF0F0F0F0F0F0F0F0ULL;
}

// The value of the digits in the low `count` bytes (1 .. 8) of a DigitWord: the first digit is
// the lowest byte.
inline std::uint64_t DigitsValue(std::uint64_t x, std::ptrdiff_t count)
{
    // The digits go to the top, zeros before them.
    std::uint64_t d = x << (8 * (8 - count));
    d = d * 10 + (d >> 8); // pairs of digits in bytes 0, 2, 4 and 6
    // 1000000 ab + 10000 cd + 100 ef + gh in the high half, from two multiplications.
    return ((d & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) +
            ((d >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >>
           32;
}

// The decimal digits at p, at most eight and none at or past last, as a number; the count is
// returned. Eight bytes from p are read.
inline int EightDigits(const char* p, const char* last, std::uint64_t& value)
{
    const std::uint64_t x = DigitWord(p);
    const std::uint64_t others = NonDigitBytes(x);
    const std::ptrdiff_t n = std::min<std::ptrdiff_t>(others == 0 ? 8 : std::countr_zero(others) / 8, last - p);
    if (n <= 0) {
        value = 0;
        return 0;
    }
    value = DigitsValue(x, n);
    return static_cast<int>(n);
}

// digits.digits within the eight bytes at p (the common short form, as "%g" prints it): the
// digits on both sides of the point, squeezed together, are converted at once. Returns the
// number of bytes up to the last digit within those eight, with the mantissa and the digits
// after the point, or 0 when the form does not fit (no point, no digit). Whether the token ends
// there (it may run on past the eighth byte) is for the caller to see.
inline std::ptrdiff_t ShortPointedDigits(const char* p, const char* last, std::uint64_t& mantissa, int& fraction)
{
    const std::uint64_t x = DigitWord(p);
    const std::uint64_t others = NonDigitBytes(x);
    if (others == 0)
        return 0;
    const int point = std::countr_zero(others) / 8;
    if (((x >> (8 * point)) & 0xFF) != ('.' ^ '0') || last - p <= point)
        return 0;
    const std::uint64_t after = others & ~(std::uint64_t{0xFF} << (8 * point)); // without the point
    const std::ptrdiff_t end = std::min<std::ptrdiff_t>(after == 0 ? 8 : std::countr_zero(after) / 8, last - p);
    const std::ptrdiff_t count = end - 1;
    if (count <= 0)
        return 0;
    // The bytes after the point move down over it.
    const std::uint64_t below = (std::uint64_t{1} << (8 * point)) - 1;
    mantissa = DigitsValue((x & below) | ((x >> 8) & ~below), count);
    fraction = static_cast<int>(end - point - 1);
    return end;
}

inline bool ContinuesToken(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

// Every other form: exponents, long digit runs, signs and points where a number has none.
const char* ScanOtherToken(const char* first, const char* last, const char* readable, double& value);

} // namespace ascii_number_detail

[[gnu::always_inline]] inline const char* ScanAsciiToken(const char* first, const char* last, const char* readable,
                                                         double& value)
{
    using namespace ascii_number_detail;
    // -?digits(.digits)? with at most eight digits on either side of the point, ending the token.
    const bool negative = *first == '-';
    const char* p = first + (negative ? 1 : 0);
    if (readable - p >= 17) {
        std::uint64_t mantissa = 0;
        int fraction = 0;
        if (const std::ptrdiff_t end = ShortPointedDigits(p, last, mantissa, fraction);
            end > 0 && (p + end >= last || !ContinuesToken(p[end]))) {
            const double magnitude = static_cast<double>(mantissa) / kExactPowers[fraction];
            value = negative ? -magnitude : magnitude;
            return p + end;
        }
        mantissa = 0;
        const int whole = EightDigits(p, last, mantissa);
        p += whole;
        fraction = 0;
        if (p < last && *p == '.') {
            ++p;
            std::uint64_t digits = 0;
            fraction = EightDigits(p, last, digits);
            mantissa = mantissa * kPowersOfTen[fraction] + digits;
            p += fraction;
        }
        if (whole + fraction > 0 && (p >= last || !ContinuesToken(*p)) && mantissa <= kLargestExactMantissa) {
            const double magnitude = static_cast<double>(mantissa) / kExactPowers[fraction];
            value = negative ? -magnitude : magnitude;
            return p;
        }
    }
    return ScanOtherToken(first, last, readable, value);
}
