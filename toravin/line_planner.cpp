// The initial packets of a line, the skip limit and the packet limit.
#include "toravin/line_planner.h"

#include "toravin/changed_units.h"

#include <algorithm>

namespace toravin {
namespace {

// Codes the changed units first..last from right to left. A unit equal to its right neighbour
// extends the run there (a full run leaves it to begin a new one), or, when the neighbour begins a
// literal, takes the neighbour out of it into a run of two. Any other unit extends the literal
// there (up to the longest packet) or begins a new one. The packets come out from the right and are
// turned around at the end.
template <int kUnitPixels>
void plan_stretch(LinePlan& plan, int first, int last)
{
    const int begin = plan.count;
    auto emit = [&](int start, int length, bool literal) { plan.append(start, length, literal); };
    int start = last, length = 1;
    bool literal = true;
    for (int x = last - 1; x >= first; --x) {
        if (unit_value<kUnitPixels>(plan.line, x) == unit_value<kUnitPixels>(plan.line, x + 1)) {
            if (!literal && length < kMaxPacketUnits) {
                start = x, ++length;
                continue;
            }
            if (!literal)
                emit(start, length, false);
            else if (length > 1)
                emit(start + 1, length - 1, true);
            start = x, length = literal ? 2 : 1, literal = false;
        } else if (literal && length < kMaxPacketUnits) {
            start = x, ++length;
        } else {
            emit(start, length, literal);
            start = x, length = 1, literal = true;
        }
    }
    emit(start, length, literal);
    std::reverse(plan.packets.begin() + begin, plan.packets.begin() + plan.count);
}

template <int kUnitPixels>
int plan_units(LinePlan& plan, const LineChanges& changes, int skip_limit)
{
    const ChangedUnits changed(changes, kUnitPixels);
    int changed_units = 0;
    int unplanned = 0; // the first unit behind the last changed one
    for (;;) {
        const int first = changed.next_changed(unplanned);
        if (first >= plan.units)
            break;
        const int last = changed.next_unchanged(first) - 1;
        // No skip may exceed the limit: every skip_limit-th unchanged unit is written again.
        for (int u = unplanned + skip_limit - 1; u < first; u += skip_limit)
            plan.append(u, 1, true);
        plan_stretch<kUnitPixels>(plan, first, last);
        changed_units += last - first + 1;
        unplanned = last + 1;
    }
    return changed_units * kUnitPixels;
}

} // namespace

int plan_changed_line(LinePlan& plan, const LineChanges& changes, int unit_pixels, int skip_limit)
{
    plan.line = changes.c;
    plan.unit_pixels = unit_pixels;
    plan.units = changes.width / unit_pixels;
    plan.count = 0;
    return unit_pixels == 1 ? plan_units<1>(plan, changes, skip_limit) : plan_units<2>(plan, changes, skip_limit);
}

void lc_limit_packets(LinePlan& plan)
{
    constexpr int kRecodedLiteral = 126;
    if (plan.count <= 255)
        return;
    const int first = plan.packets[0].start, last = plan.packets[plan.count - 1].end();
    plan.count = 0;
    for (int start = first; start <= last; start += kRecodedLiteral)
        plan.append(start, std::min(kRecodedLiteral, last - start + 1), true);
}

} // namespace toravin
