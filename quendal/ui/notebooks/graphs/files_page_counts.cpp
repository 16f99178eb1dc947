// The count of the files page (a number of points, or all a file holds) and the column-wise
// reading of binary y data, one value per record.
#include "platform/pm/dialog.h"
#include "quendal/engine/loading/graph_sources.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/ui/notebooks/graphs/files_page_state.h"
#include "quendal/ui/notebooks/graphs/graph_texts.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/page_conversions.h"

#include <cmath>
#include <cstdlib>

namespace files_page {

using namespace graph_pages;
using namespace page_controls;
using namespace graph_rules;

namespace {

constexpr double kMostPoints = 20'000'000;

} // namespace

// Column-wise, a count of elements shows as the points up to the record that holds the last one
// (the loader then reads one point less than shown, as files of this format always did).
std::int64_t PointsShown(const FilesPageState& s, std::int64_t elements)
{
    return s.column_wise ? elements / Epb(s.v) + 1 : elements;
}

// Points in column-wise reading are records: the count holds the elements up to the last point's.
std::int32_t ElementsOfPoints(const Values& v, std::int64_t points)
{
    return ClampCount((std::max<std::int64_t>(points, 1) - 1) * Epb(v));
}

// The count becomes the last explicit one.
void TakeLastCount(FilesPageState& s)
{
    s.v.POINT_COUNT = s.column_wise ? ElementsOfPoints(s.v, s.last_count) : s.last_count;
}

// The count entry: at most 20 million points, a text that is no count of at least 1 keeps the
// last one.
void ReadCount(HWND page, FilesPageState& s)
{
    const double entered = page_conversions::LeadingNumber(TextOf(page, ids::kFilesCount, kNumberText));
    std::int64_t points = 0;
    if (entered > kMostPoints) {
        QUENDAL_SHOW_INFO(graph_texts::kTooManyPoints.c_str(), 0, page);
        points = static_cast<std::int64_t>(kMostPoints);
    } else if (std::isfinite(entered)) {
        points = static_cast<std::int64_t>(std::trunc(std::max(entered, 0.0)));
    }
    if (points < 1)
        points = s.last_count;
    s.last_count = ClampCount(points);
    if (s.column_wise) {
        s.v.POINT_COUNT = ElementsOfPoints(s.v, points);
    } else {
        s.v.POINT_COUNT = s.last_count;
        SetNumberText(page, ids::kFilesCount, s.last_count);
    }
}

// Column-wise reading with the record size of now: the step becomes the records per point in
// elements, and the count follows (the entry shows the points).
void RecountColumnWise(HWND page, FilesPageState& s)
{
    Values& v = s.v;
    const std::int64_t sign = v.STEP <= 0 ? -1 : 1;
    const std::int64_t records =
        std::max<std::int64_t>(std::abs(static_cast<std::int64_t>(v.STEP)) / s.blocks_per_step, 1);
    const std::int64_t steps = CountIsAutomatic(v) ? -1 : v.POINT_COUNT / records;
    v.STEP = ClampStep(Epb(v) * s.blocks_per_step * sign);
    if (steps < 0)
        return;
    SetNumberText(page, ids::kFilesCount, steps + 1);
    v.POINT_COUNT = ClampCount(steps * Epb(v));
}

// The count between a number and all that the file holds.
void SwitchCount(HWND page, FilesPageState& s)
{
    Values& v = s.v;
    const bool binary = IsBinaryY(v.Y_TYPE);
    if (!CountIsAutomatic(v)) {
        if (s.column_wise)
            return;
        v.POINT_COUNT = -1;
        if (binary) {
            ReadEntry(page, s, kY);
            const YFile file = YFileOf(v);
            if (!file.exists) {
                WinSendMsg(page, WM_COMMAND, MPFROMSHORT(ids::kCmdFilesCountSwitch), 0);
                return;
            }
            v.Y_FIRST_ELEMENT = std::max(EntryInteger(page, ids::kFilesYElement), 1);
            const AutomaticCount found = AutomaticCountOf(file.bytes, v.Y_TYPE, v.Y_FIRST_ELEMENT);
            v.POINT_COUNT = std::min(found.point_count, -1);
            v.BLOCK_SIZE = found.block_size;
            v.Y_FIRST_RECORD = 1;
            page_kit::ShowRows<Values>(page, kRows, v);
            SetNumberText(page, ids::kFilesBlockSize, v.BLOCK_SIZE);
        }
    } else {
        constexpr std::int64_t kUnknownCount = 100;
        std::int64_t elements = kUnknownCount;
        if (!binary) {
            const std::int32_t found = s.control->GRAPHS[s.slot].record.POINT_COUNT;
            elements = found == 0 ? kUnknownCount : std::abs(static_cast<std::int64_t>(found));
        } else {
            ReadEntry(page, s, kY);
            const YFile file = YFileOf(v);
            if (file.exists)
                elements = file.bytes / std::max(YElementSize(v.Y_TYPE), 1);
            v.Y_FIRST_ELEMENT = std::max(EntryInteger(page, ids::kFilesYElement), 1);
            elements = std::max<std::int64_t>(elements - (v.Y_FIRST_ELEMENT - 1), 0);
        }
        const std::int64_t points = elements > 0 ? PointsShown(s, elements) : 0;
        s.last_count = ClampCount(points);
        TakeLastCount(s);
    }
    ShowCount(page, s);
    ShowEnabling(page, s);
}

// Reading one value per record, or every element.
void SwitchColumnWise(HWND page, FilesPageState& s)
{
    Values& v = s.v;
    s.column_wise = !s.column_wise;
    s.blocks_per_step = 1;
    if (s.column_wise) {
        v.STEP = ClampStep(Epb(v) * (v.STEP <= 0 ? -1 : 1));
        if (!CountIsAutomatic(v))
            TakeLastCount(s);
    } else {
        v.STEP = 1;
        if (!CountIsAutomatic(v))
            TakeLastCount(s);
    }
    Check(page, ids::kFilesColumnWise, s.column_wise);
}

} // namespace files_page
