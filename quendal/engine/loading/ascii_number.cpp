// Token values. Most table numbers are short decimals: their digits fit a double exactly and
// their power of ten is one of the exact ones (10^0 .. 10^22), so one multiplication or division,
// rounded once, gives the correctly rounded value that a full conversion gives. Every other
// number goes through std::from_chars.
#include "quendal/engine/loading/ascii_number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstring>
#include <cstddef>
#include <cstdint>

namespace {

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
using ascii_number_detail::kLargestExactMantissa;
// So many decimal digits always fit 64 bits.
constexpr std::ptrdiff_t kMaxMantissaDigits = 19;
constexpr int kExponentLimit = 100000;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kLargestFloat = std::numeric_limits<float>::max();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

using ascii_number_detail::ContinuesToken;

// Whether a token whose conversion was out of range is too large rather than too small: its
// first significant digit stands at a positive decimal place once the written exponent is added.
bool TooLarge(const char* first, const char* last)
{
    const char* p = first;
    if (p < last && (*p == '-' || *p == '+'))
        ++p;
    long long place = 0; // digits before the point from the first non-zero one, or minus the zeros after it
    bool significant = false;
    for (; p < last && IsDigit(*p); ++p) {
        significant = significant || *p != '0';
        place += significant ? 1 : 0;
    }
    if (p < last && *p == '.')
        for (++p; p < last && IsDigit(*p); ++p) {
            if (!significant && *p == '0')
                --place;
            significant = significant || *p != '0';
        }
    long long exponent = 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < last && *p == '-';
        if (p < last && (*p == '-' || *p == '+'))
            ++p;
        for (; p < last && IsDigit(*p); ++p)
            if (exponent < kExponentLimit)
                exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
    }
    return place + exponent > 0;
}

// A number as "%lf" reads it, and as a float can hold it: beyond the range of a float it is
// infinite, below it 0; a token that forms no number at all ("-", "+", "." alone, a gap marker)
// is NaN. Both draw as gaps.
double FullConversion(const char* first, const char* last)
{
    double parsed = 0.0;
    const auto [end, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
    const bool negative = first < last && *first == '-';
    if (ec == std::errc::result_out_of_range)
        return TooLarge(first, last) ? (negative ? -kInfinity : kInfinity) : (negative ? -0.0 : 0.0);
    if (ec != std::errc())
        return std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(parsed) > kLargestFloat)
        return negative ? -kInfinity : kInfinity;
    return parsed;
}

} // namespace

double AsciiTokenValue(const char* first, const char* last)
{
    if (last - first > 1 && *first == '+' && first[1] != '-' && first[1] != '+')
        ++first; // from_chars takes no plus sign
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative)
        ++p;
    // Up to 19 digits fit the mantissa; more go to the full conversion.
    std::uint64_t mantissa = 0;
    const char* digits = p;
    for (; p < last && IsDigit(*p); ++p)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    std::ptrdiff_t count = p - digits;
    int scale = 0; // the value is mantissa × 10^scale
    if (p < last && *p == '.') {
        const char* fraction = ++p;
        for (; p < last && IsDigit(*p); ++p)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        scale = -static_cast<int>(p - fraction);
        count += p - fraction;
    }
    if (count == 0 || count > kMaxMantissaDigits)
        return FullConversion(first, last);
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool exponentNegative = q < last && *q == '-';
        if (q < last && (*q == '-' || *q == '+'))
            ++q;
        // An exponent without digits is not part of the number.
        if (q < last && IsDigit(*q)) {
            int exponent = 0;
            for (; q < last && IsDigit(*q); ++q)
                if (exponent < kExponentLimit)
                    exponent = exponent * 10 + (*q - '0');
            scale += exponentNegative ? -exponent : exponent;
        }
    }
    if (mantissa > kLargestExactMantissa || scale < -kLargestExactPower || scale > kLargestExactPower)
        return FullConversion(first, last);
    double value = static_cast<double>(mantissa);
    value = scale < 0 ? value / kExactPowersOfTen[-scale] : value * kExactPowersOfTen[scale];
    return negative ? -value : value;
}

namespace {

// The digits from p on into the mantissa (more than 19 of them wrap it; the caller refuses those).
std::ptrdiff_t ReadDigits(const char*& p, const char* last, const char* readable, std::uint64_t& mantissa)
{
    std::ptrdiff_t count = 0;
    while (readable - p >= 8) {
        std::uint64_t chunk = 0;
        const int n = ascii_number_detail::EightDigits(p, last, chunk);
        mantissa = mantissa * ascii_number_detail::kPowersOfTen[n] + chunk;
        p += n;
        count += n;
        if (n < 8)
            return count;
    }
    for (; p < last && IsDigit(*p); ++p, ++count)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    return count;
}

} // namespace

const char* ascii_number_detail::ScanOtherToken(const char* first, const char* last, const char* readable,
                                                double& value)
{
    // The form -?digits(.digits)?(e[+-]?digits)? with at most 19 digits and an exact power of ten
    // is finished here; anything else goes to AsciiTokenValue over the whole token.
    readable = std::max(readable, last);
    const char* p = first;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint64_t mantissa = 0;
    std::ptrdiff_t count = ReadDigits(p, last, readable, mantissa);
    int scale = 0;
    if (p < last && *p == '.') {
        const char* fraction = ++p;
        count += ReadDigits(p, last, readable, mantissa);
        scale = -static_cast<int>(p - fraction);
    }
    bool simple = count > 0 && count <= kMaxMantissaDigits;
    if (simple && p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool exponent_negative = q < last && *q == '-';
        if (q < last && (*q == '-' || *q == '+'))
            ++q;
        const char* exponent_digits = q;
        int exponent = 0;
        for (; q < last && IsDigit(*q) && q - exponent_digits < 4; ++q)
            exponent = exponent * 10 + (*q - '0');
        simple = q > exponent_digits;
        scale += exponent_negative ? -exponent : exponent;
        p = q;
    }
    if (!simple || (p < last && ContinuesToken(*p)) || mantissa > kLargestExactMantissa ||
        scale < -kLargestExactPower || scale > kLargestExactPower) {
        while (p < last && ContinuesToken(*p))
            ++p;
        value = AsciiTokenValue(first, p);
        return p;
    }
    const double magnitude = static_cast<double>(mantissa);
    const double scaled = scale < 0 ? magnitude / kExactPowersOfTen[-scale] : magnitude * kExactPowersOfTen[scale];
    value = negative ? -scaled : scaled;
    return p;
}
