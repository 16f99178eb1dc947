// The rows of one axis on the axes pages: in a group from `bottom` up, its range and its ticks,
// each with "Automatik", and the tick side; the x and y axes add their scaling.
#pragma once

#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/resources/coordinate_texts.h"
#include "quendal/ui/resources/ids.h"

#include <array>

namespace coordinate_pages {

struct AxisIds {
    ULONG group, range_auto, min, max, ticks_auto, major, minor, inside, outside;
    page_kit::Caption title, min_text, max_text;
};

// The range and tick entries bind `Min`, `Max`, `Major` and `Minor`; the switches and the tick
// side are the page's.
template <auto Min, auto Max, auto Major, auto Minor>
constexpr auto AxisRows(const AxisIds& a, LONG bottom)
{
    using Values = page_kit::detail::ClassOf<Min>;
    using kit = page_kit::Rows<Values>;
    using page_kit::Scale;
    namespace texts = coordinate_texts;
    const LONG range = bottom + 38, ticks = bottom + 22, sides = bottom + 6;
    return std::array<page_kit::Row<Values>, 13>{
        kit::GroupBox(a.title, {4, bottom, 172, 62}, a.group),
        kit::OwnCheckBox(a.range_auto, texts::kAutomatic, {10, range, 52, 10}).Group(),
        kit::Label(a.min_text, {62, range, 24, 10}, ids::kStaticLabel),
        kit::template Entry<Min>(a.min, {86, range - 1, 30, 12}, Scale::Limit).Group(),
        kit::Label(a.max_text, {119, range, 25, 10}, ids::kStaticLabel),
        kit::template Entry<Max>(a.max, {145, range - 1, 28, 12}, Scale::Limit).Group(),
        kit::OwnCheckBox(a.ticks_auto, texts::kAutomatic, {10, ticks, 52, 10}).Group(),
        kit::Label(texts::kMajor, {62, ticks, 24, 10}, ids::kStaticLabel),
        kit::template Entry<Major>(a.major, {86, ticks - 1, 30, 12}, Scale::MajorTicks).Group(),
        kit::Label(texts::kMinor, {119, ticks, 25, 10}, ids::kStaticLabel),
        kit::template Entry<Minor>(a.minor, {145, ticks - 1, 28, 12}, Scale::MinorTicks).Group(),
        kit::OwnRadio(a.inside, texts::kInside, {10, sides, 36, 10}).Group(),
        kit::OwnRadio(a.outside, texts::kOutside, {46, sides, 40, 10}),
    };
}

// The scaling of an x or y axis beside its tick side: the page's, a bit of AXIS_SCALING.
template <typename Values>
constexpr auto ScalingRows(ULONG linear, ULONG log, LONG bottom)
{
    using kit = page_kit::Rows<Values>;
    namespace texts = coordinate_texts;
    const LONG sides = bottom + 6;
    return std::array<page_kit::Row<Values>, 2>{
        kit::OwnRadio(linear, texts::kLinear, {88, sides, 34, 10}).Group(),
        kit::OwnRadio(log, texts::kLogarithmic, {122, sides, 52, 10}),
    };
}

} // namespace coordinate_pages
