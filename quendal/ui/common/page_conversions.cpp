// Conversions between record values and what the pages show.
#include "quendal/ui/common/page_conversions.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace page_conversions {

namespace {

constexpr double kPercent = 100.0;
constexpr float kPercentStep = 0.01F;
constexpr float kPointsPerSize = 18.0F;
// Just below 18: a size that was stored as n / 18 in single precision shows n again.
constexpr double kPointsShown = 17.99;
// Far above the error of a single-precision value near 200 and far below a hundredth.
constexpr double kCeilingTolerance = 1e-4;

// Only spaces and tabs count as blanks; a text of nothing else gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Parses a number at the start of `text`; `used` tells how many characters it took.
std::optional<double> NumberAtStart(std::string_view text, std::size_t& used)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return std::nullopt;
    std::size_t at = start;
    const bool negative = text[at] == '-';
    if (text[at] == '+' || text[at] == '-')
        ++at;
    // The sign is taken off by hand because from_chars accepts no '+'. It does accept a '-', so
    // without this test "+-5" would be read as -5.
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    // from_chars leaves `value` untouched here, so an overflowing number such as 1e999 is turned
    // into infinity; `end` still lies behind its digits. The callers bound it to their own range.
    if (error == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    used = static_cast<std::size_t>(end - text.data());
    return negative ? -value : value;
}

// Bounding comes before the cast, since casting a double outside the range of LONG is undefined;
// infinities and NaN give 0.
LONG ClampToLong(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<LONG>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// Unlike in ClampToLong, an infinity becomes the largest float of its sign. In LimitOfText an
// entry of 1e999 therefore stores FLT_MAX, the automatic limit.
float ClampToFloat(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

} // namespace

std::string NumberText(double value)
{
    char text[32];
    // to_chars ignores the locale, so the decimal sign is always a point. Six significant digits
    // are kept: 1234567 gives "1.23457e+06".
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    if (error != std::errc())
        return "0";
    return std::string(text, end);
}

std::optional<double> ParseNumber(std::string_view text)
{
    const std::string_view trimmed = Trimmed(text);
    std::size_t used = 0;
    const std::optional<double> value = NumberAtStart(trimmed, used);
    // Anything left behind the number refuses the text: "12 mm" gives nothing here, while
    // LeadingNumber reads 12 from it.
    if (!value || used != trimmed.size())
        return std::nullopt;
    return value;
}

double LeadingNumber(std::string_view text)
{
    std::size_t used = 0;
    return NumberAtStart(text, used).value_or(0.0);
}

// Floats next to FLT_MAX are about 2e31 apart, so the tolerance accepts FLT_MAX itself and no
// neighbour; -FLT_MAX is an ordinary limit.
bool IsAutomaticLimit(float value) { return std::abs(static_cast<double>(value) - FLT_MAX) <= 1e-6; }

std::string LimitText(float value) { return IsAutomaticLimit(value) ? std::string() : NumberText(value); }

float LimitOfText(std::string_view text)
{
    // Only a blank entry means automatic; a text without a number, such as "abc", stores 0.
    if (Trimmed(text).empty())
        return FLT_MAX;
    return ClampToFloat(LeadingNumber(text));
}

std::string DegreeText(double value) { return NumberText(value) + kDegreeSign; }

Factor FactorOfText(std::string_view text)
{
    // The degree sign may stand anywhere in the text and need not follow the number directly.
    return Factor{LeadingNumber(text), text.find(kDegreeSign) != std::string_view::npos};
}

LONG PercentOf(float factor) { return ClampToLong(std::round(static_cast<double>(factor) * kPercent)); }

float FactorOfPercent(LONG percent) { return static_cast<float>(percent) * kPercentStep; }

// The tolerance is taken off before rounding up: 2.00005 gives 2, but 2.001 gives 3.
LONG CeilingOf(double value) { return ClampToLong(std::ceil(value - kCeilingTolerance)); }

LONG CeilingPercentOf(float factor) { return CeilingOf(static_cast<double>(factor) * kPercent); }

// A size of 12/18 gives 0.66667 x 17.99 = 11.993, rounded up to 12. The lowered factor takes off
// n/1800 of a point, so whole sizes come back exactly below 1800 points. A size between two points
// shows the upper one: 12.5/18 gives 13.
LONG PointsOf(float size) { return ClampToLong(std::ceil(static_cast<double>(size) * kPointsShown)); }

float SizeOfPoints(LONG points) { return static_cast<float>(points) / kPointsPerSize; }

std::string MajorTicksText(float stored)
{
    if (stored == 0.0F)
        return "0";
    return NumberText(static_cast<double>(stored) - 1.0);
}

// An entry of 4 stores 5 intervals, which MajorTicksText shows as 4 again; -1 or less stores 0,
// the automatic setting.
float MajorTicksOfEntry(double entered)
{
    const double intervals = entered + 1.0;
    return intervals < 0 ? 0.0F : ClampToFloat(intervals);
}

// The absolute value is taken in double, because the lowest 32-bit integer has no positive
// counterpart.
LONG MinorTicksCount(std::int32_t stored) { return ClampToLong(std::abs(static_cast<double>(stored)) - 1.0); }

std::int32_t MinorTicksOfEntry(double entered, bool inside)
{
    const LONG count = std::max<LONG>(ClampToLong(std::trunc(entered)), 0);
    // The largest count is kept as it is, since adding 1 would overflow. The magnitude is at least
    // 1, so the sign can carry the tick side even for a count of 0: inside stores 1, outside -1.
    const std::int32_t magnitude = count >= std::numeric_limits<std::int32_t>::max() ? count : count + 1;
    return inside ? magnitude : -magnitude;
}

bool TicksInside(std::int32_t stored) { return stored >= 1; }

} // namespace page_conversions
