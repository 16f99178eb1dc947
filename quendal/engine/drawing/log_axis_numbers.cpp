// Numbers for a logarithmic axis too short for PLplot's numbers at powers of ten.
#include "quendal/engine/drawing/log_axis_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "grelan/grelan.h"

namespace {

// Beyond this many decimals a plain decimal is no longer readable: the power form is taken.
constexpr int kMostFixedDecimals = 10;

std::string NumberText(double exponent, bool fixed)
{
    const double value = std::pow(10.0, exponent);
    const int power = static_cast<int>(std::floor(exponent + 1e-9));
    char text[48];
    if (fixed && power > -kMostFixedDecimals && power < 16) {
        // Three significant digits at most, trailing zeros dropped.
        const int decimals = std::max(0, 2 - power);
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        std::string s = text;
        if (s.find('.') != std::string::npos) {
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.')
                s.pop_back();
        }
        return s;
    }
    std::snprintf(text, sizeof text, "%.3gx10#u%d#d", value / std::pow(10.0, power), power);
    return text;
}

} // namespace

std::vector<LogAxisNumber> ShortLogAxisNumbers(double from, double to, bool fixed)
{
    std::vector<LogAxisNumber> numbers;
    const double low = std::min(from, to), high = std::max(from, to);
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low))
        return numbers;
    const double powers = std::floor(high) - std::ceil(low) + 1; // whole exponents on the axis
    if (powers >= 2)
        return numbers;
    // Within a fraction of a decade every step of the mantissa is far enough from the next.
    static constexpr int kEvery[] = {2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr int kSome[] = {2, 3, 5};
    const std::span<const int> mantissas =
        high - low < 0.6 ? std::span<const int>(kEvery) : std::span<const int>(kSome);
    for (double decade = std::floor(low); decade <= high; ++decade)
        for (int m : mantissas) {
            const double e = decade + std::log10(static_cast<double>(m));
            if (e >= low && e <= high)
                numbers.push_back({e, NumberText(e, fixed)});
        }
    if (numbers.size() + static_cast<std::size_t>(powers) < 2) {
        numbers.clear();
        for (double end : {low, high})
            if (end != std::round(end)) // PLplot numbers a power of ten itself
                numbers.push_back({end, NumberText(end, fixed)});
    }
    return numbers;
}

void DrawShortLogAxisNumbers(double from, double to, bool fixed, bool vertical, bool ticksOutside)
{
    for (const LogAxisNumber& n : ShortLogAxisNumbers(from, to, fixed)) {
        const double pos = (n.exponent - from) / (to - from);
        if (vertical)
            plmtex("lv", ticksOutside ? 1.0 : 0.5, pos, 1.0, n.text.c_str());
        else
            plmtex("b", ticksOutside ? 1.75 : 1.5, pos, 0.5, n.text.c_str());
    }
}
