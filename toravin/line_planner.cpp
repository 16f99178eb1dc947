// Initial packets, skip limits and the merge rules of LC and DELTA lines.
#include "toravin/line_planner.h"

namespace toravin {

bool LinePlan::merge(int first, int last, bool literal)
{
    const int length = last - first + 1;
    if (length > kMaxPacketUnits)
        return false;
    for (int i = 0; i < length; ++i)
        code[first + i] = static_cast<std::int16_t>(literal ? length - i : -(length - i));
    return true;
}

void plan_initial_packets(LinePlan& plan)
{
    const int last = plan.units - 1;
    plan.code[last] = plan.changed[last] ? 1 : 0;
    for (int x = last - 1; x >= 0; --x) {
        const int next = plan.code[x + 1];
        int code = 0;
        if (plan.changed[x]) {
            if (plan.value[x] == plan.value[x + 1]) {
                if (next < 0) {
                    code = next - 1 < -kMaxPacketUnits ? -1 : next - 1;
                } else if (next > 0) {
                    plan.code[x + 1] = -1;
                    code = -2;
                } else {
                    code = 1;
                }
            } else {
                code = next > 0 && next < kMaxPacketUnits ? next + 1 : 1;
            }
        }
        plan.code[x] = static_cast<std::int16_t>(code);
    }
}

void limit_skips(LinePlan& plan, int limit)
{
    int last_coded = plan.units - 1;
    while (last_coded >= 0 && plan.uncoded(last_coded))
        --last_coded;
    int skipped = 0;
    for (int u = 0; u < last_coded; ++u) {
        if (!plan.uncoded(u)) {
            skipped = 0;
        } else if (++skipped == limit) {
            plan.code[u] = 1;
            skipped = 0;
        }
    }
    plan.last_coded = last_coded;
    plan.first_coded = 0;
    while (plan.first_coded <= last_coded && plan.uncoded(plan.first_coded))
        ++plan.first_coded;
}

namespace {

// Marks, for every position, the next coded one. A merge never uncodes a position and always
// begins at a position that is coded already, so an uncoded stretch seen here stays uncoded for
// the whole pass and may be stepped over.
void find_next_coded(LinePlan& p)
{
    std::int16_t next = static_cast<std::int16_t>(p.units);
    for (int u = p.last_coded; u >= p.first_coded; --u) {
        p.next_coded[u] = next;
        if (p.code[u] != 0)
            next = static_cast<std::int16_t>(u);
    }
}

// Applies a rule at every position from the left. Every rule needs a coded position that ends a
// packet or starts one, so the walk steps over uncoded stretches and from a packet's start to its
// end: the positions passed over cannot match, and the result is that of visiting each position.
template <typename Rule>
int sweep_positions(LinePlan& p, int end, Rule rule)
{
    int merges = 0;
    if (end > p.last_coded + 1)
        end = p.last_coded + 1;
    for (int x = p.first_coded; x < end;) {
        if (p.code[x] == 0) {
            x = p.next_coded[x];
            continue;
        }
        merges += rule(x) ? 1 : 0;
        const int code = p.code[x];
        const int remaining = code > 0 ? code : -code;
        x += remaining > 1 ? remaining - 1 : 1;
    }
    return merges;
}

// One pass of the LC rules; returns the number of completed merges.
int lc_optimize_pass(LinePlan& p)
{
    const int w = p.units;
    int merges = 0;
    find_next_coded(p);
    auto sweep = [&](int end, auto rule) { merges += sweep_positions(p, end, rule); };
    // 1: literal, then a run of 2 or 3.
    sweep(w - 1, [&](int x) {
        if (!p.literal_ends(x) || !(p.run_of_starts(x + 1, 2) || p.run_of_starts(x + 1, 3)))
            return false;
        return p.merge(p.packet_start(x), p.packet_end(x + 1), true);
    });
    // 2 and 3: a run of 2 or 3, then a literal.
    for (int n : {2, 3})
        sweep(w - n, [&](int x) {
            if (!p.run_of_starts(x, n) || !p.literal_starts(x + n))
                return false;
            return p.merge(x, p.packet_end(x + n), true);
        });
    // 4: two runs of 2.
    sweep(w - 2, [&](int x) { return p.run_of_starts(x, 2) && p.run_of_starts(x + 2, 2) && p.merge(x, x + 3, true); });
    // 5: literal, one unchanged pixel, literal.
    sweep(w - 2, [&](int x) {
        if (!p.literal_ends(x) || !p.uncoded(x + 1) || !p.literal_starts(x + 2))
            return false;
        return p.merge(p.packet_start(x), p.packet_end(x + 2), true);
    });
    // 6: run, one unchanged pixel of the same value, run of the same value.
    sweep(w - 2, [&](int x) {
        if (!p.run_ends(x) || !p.uncoded(x + 1) || !p.run_starts(x + 2) || p.value[x + 1] != p.value[x] ||
            p.value[x + 2] != p.value[x])
            return false;
        return p.merge(p.packet_start(x), p.packet_end(x + 2), false);
    });
    // 7: run of 2, one unchanged pixel, literal.
    sweep(w - 3, [&](int x) {
        return p.run_of_starts(x, 2) && p.uncoded(x + 2) && p.literal_starts(x + 3) && p.merge(x, x + 2, true);
    });
    // 8: literal, one unchanged pixel, run of 2.
    sweep(w - 2, [&](int x) {
        if (!p.literal_ends(x) || !p.uncoded(x + 1) || !p.run_of_starts(x + 2, 2))
            return false;
        return p.merge(p.packet_start(x), x + 3, true);
    });
    // 9: literal, two unchanged pixels, literal.
    sweep(w - 3, [&](int x) {
        if (!p.literal_ends(x) || !p.uncoded(x + 1) || !p.uncoded(x + 2) || !p.literal_starts(x + 3))
            return false;
        return p.merge(p.packet_start(x), p.packet_end(x + 3), true);
    });
    // 10: run, two unchanged pixels of the same value, run of the same value.
    sweep(w - 3, [&](int x) {
        if (!p.run_ends(x) || !p.uncoded(x + 1) || !p.uncoded(x + 2) || !p.run_starts(x + 3) ||
            p.value[x + 1] != p.value[x] || p.value[x + 2] != p.value[x] || p.value[x + 3] != p.value[x])
            return false;
        return p.merge(p.packet_start(x), p.packet_end(x + 3), false);
    });
    // 11: two literals side by side.
    sweep(w - 1, [&](int x) {
        if (!p.literal_ends(x) || !p.literal_starts(x + 1))
            return false;
        return p.merge(p.packet_start(x), p.packet_end(x + 1), true);
    });
    return merges;
}

// One pass of the DELTA rules over pairs; returns the number of completed merges.
int delta_optimize_pass(LinePlan& p)
{
    const int pairs = p.units;
    int merges = 0;
    find_next_coded(p);
    auto sweep = [&](int end, auto rule) { merges += sweep_positions(p, end, rule); };
    // 1: run, one unchanged pair of the same value, run of the same value.
    sweep(pairs - 2, [&](int u) {
        if (!p.run_ends(u) || !p.uncoded(u + 1) || !p.run_starts(u + 2) || p.value[u + 1] != p.value[u] ||
            p.value[u + 2] != p.value[u])
            return false;
        return p.merge(p.packet_start(u), p.packet_end(u + 2), false);
    });
    // 2: literal, run of 3 pairs, literal.
    sweep(pairs - 4, [&](int u) {
        if (!p.literal_ends(u) || !p.run_of_starts(u + 1, 3) || !p.literal_starts(u + 4))
            return false;
        return p.merge(p.packet_start(u), p.packet_end(u + 4), true);
    });
    // 3: literal, then a run of 2 pairs.
    sweep(pairs - 1, [&](int u) {
        if (!p.literal_ends(u) || !p.run_of_starts(u + 1, 2))
            return false;
        return p.merge(p.packet_start(u), u + 2, true);
    });
    // 4: run of 2 pairs, then a literal.
    sweep(pairs - 2, [&](int u) {
        if (!p.run_of_starts(u, 2) || !p.literal_starts(u + 2))
            return false;
        return p.merge(u, p.packet_end(u + 2), true);
    });
    // 5: literal, one unchanged pair, literal.
    sweep(pairs - 2, [&](int u) {
        if (!p.literal_ends(u) || !p.uncoded(u + 1) || !p.literal_starts(u + 2))
            return false;
        return p.merge(p.packet_start(u), p.packet_end(u + 2), true);
    });
    // 6: two literals side by side.
    sweep(pairs - 2, [&](int u) {
        if (!p.literal_ends(u) || !p.literal_starts(u + 1))
            return false;
        return p.merge(p.packet_start(u), p.packet_end(u + 1), true);
    });
    return merges;
}

} // namespace

int lc_optimize(LinePlan& plan)
{
    int passes = 1;
    while (lc_optimize_pass(plan) > 0)
        ++passes;
    return passes;
}

int delta_optimize(LinePlan& plan)
{
    int passes = 1;
    while (delta_optimize_pass(plan) > 0)
        ++passes;
    return passes;
}

int count_packets(const LinePlan& plan)
{
    int packets = 0;
    for (int u = plan.first_coded; u <= plan.last_coded; ++u)
        packets += plan.code[u] == 1 || plan.code[u] == -1;
    return packets;
}

void lc_limit_packets(LinePlan& plan)
{
    constexpr int kRecodedLiteral = 126;
    if (count_packets(plan) <= 255)
        return;
    const int last = plan.last_coded;
    for (int start = plan.first_coded; start <= last; start += kRecodedLiteral) {
        int end = start + kRecodedLiteral - 1 < last ? start + kRecodedLiteral - 1 : last;
        plan.merge(start, end, true);
    }
}

} // namespace toravin
