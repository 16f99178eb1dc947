// What the pages show for a record value and what they store for a control's value: number
// texts in the C locale ("%g"), automatic limits shown empty, phase factors with "°", percent and
// point spins, and the tick encodings. Each pair is exact on the values it produces itself, so
// showing a stored value and storing it again never changes it.
#pragma once

#include "platform/pm/pm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace page_conversions {

// "%g" in the C locale, whatever locale the desktop set.
std::string NumberText(double value);
// The whole text as a number (blanks around it allowed), or nothing.
std::optional<double> ParseNumber(std::string_view text);
// The number at the start of the text; 0 when there is none, as the platform's conversion reads.
double LeadingNumber(std::string_view text);

// Range limits: the automatic limit (FLT_MAX) shows as an empty entry, and an empty entry stores it.
bool IsAutomaticLimit(float value);
std::string LimitText(float value);
float LimitOfText(std::string_view text);

// Factors of the data pages: "%g" with "°" (code page 850 byte 0xF8) marks a phase angle.
inline constexpr char kDegreeSign = '\xF8';
std::string DegreeText(double value);
struct Factor {
    double value = 0; // the number before any "°"
    bool degrees = false;
};
Factor FactorOfText(std::string_view text);

// Spin buttons in percent (a factor 0.14 shows 14) and in points of 1/18 (a size 12/18 shows 12).
// Both round to the nearest whole value, so a stored value shows the number it came from.
LONG PercentOf(float factor);
float FactorOfPercent(LONG percent);
LONG PointsOf(float size);
float SizeOfPoints(LONG points);
// Values shown as their ceiling: a stored float that lies a rounding error above a whole number
// (14 x 0.01 in single precision is a little above 0.14) shows that number, anything more the
// next one up (0.705 shows 71 percent).
LONG CeilingOf(double value);
LONG CeilingPercentOf(float factor);

// Major ticks: the entry shows the stored number of intervals minus one ("0" while 0, which is
// automatic); an entry n stores n + 1, or 0 when that is negative.
std::string MajorTicksText(float stored);
float MajorTicksOfEntry(double entered);
// Minor ticks: the entry shows |stored| - 1; a count n stores n + 1 (at least 1) with the sign of
// the tick side, which is inside while the stored value is at least 1.
LONG MinorTicksCount(std::int32_t stored);
std::int32_t MinorTicksOfEntry(double entered, bool inside);
bool TicksInside(std::int32_t stored);

} // namespace page_conversions
