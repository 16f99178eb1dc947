// The merge rules of LC and DELTA lines, applied pass after pass over the packet list.
//
// Each rule is stated at a position x, which is the end of a packet or the start of one. Walking the
// packets from the left therefore visits the same positions in the same order as a walk over every
// position of the line, and a merge changes only the packet at hand and the ones it takes in.
//
// Every rule joins a packet with one that begins at most three units behind its end, and a merge
// never brings two packets closer than they were. The line therefore falls into clusters of packets
// that lie that close, which never meet: each is optimised on its own, and a cluster of one packet
// needs no work. A cluster that stops changing changes no more in later passes, so this ends in
// the state that passes over the whole line reach.
#include "toravin/line_planner.h"

#include <algorithm>
#include <tuple>

namespace toravin {
namespace {

// What a rule makes of the packet at hand: the last unit and kind of the merged packet and how many
// of the following packets it takes in. `last` < 0: the rule does not match.
struct Merge {
    int last = -1;
    int absorbed = 0;
    bool literal = true;
};

constexpr Merge kNoMerge{};

bool literal_at(const Packet* p, int u) { return p && p->literal && p->start == u; }
bool run_at(const Packet* p, int u) { return p && !p->literal && p->start == u; }
bool run_of_at(const Packet* p, int n, int u) { return run_at(p, u) && p->length == n; }
bool is_run_of(const Packet& p, int n) { return !p.literal && p.length == n; }

bool accepted(const Merge& m, const Packet& current)
{
    return m.last >= 0 && m.last - current.start + 1 <= kMaxPacketUnits;
}

// Applies one rule along the line from the left; the rule sees the packet at hand and the two
// behind it (null past the last). A merge that would exceed the longest packet is refused. After a
// merge the rule looks at the merged packet again, since a walk over the positions reaches its end
// next (rules anchored at a packet's start never match a merged literal again). The list is
// compacted in place: merged packets are written behind the ones still to be read.
struct Cluster {
    Packet* packets;
    int count;
};

template <typename Rule>
int sweep(Cluster& cluster, Rule rule)
{
    Packet* packets = cluster.packets;
    const int n = cluster.count;
    auto at = [&](int i) { return i < n ? &packets[i] : nullptr; };
    // Most sweeps merge nothing: nothing is written before the first merge.
    int i = 0;
    Merge m;
    while (i < n && !accepted(m = rule(packets[i], at(i + 1), at(i + 2)), packets[i]))
        ++i;
    if (i == n)
        return 0;
    int kept = i, merges = 0;
    Packet current = packets[i++];
    for (;;) {
        current = {current.start, static_cast<std::int16_t>(m.last - current.start + 1), m.literal};
        i += m.absorbed;
        ++merges;
        while (!accepted(m = rule(current, at(i), at(i + 1)), current)) {
            packets[kept++] = current;
            if (i == n) {
                cluster.count = kept;
                return merges;
            }
            current = packets[i++];
        }
    }
}

// Whether some rule of a pass may merge: each rule's pattern over a packet p and the packet q behind
// it, which begins `gap` units behind p's end, without the rules' range tests. A pass in which no
// rule matches changes nothing, so when no pattern is found here no pass is left to run; most
// lines end at this test.
bool fits(const Packet& p, const Packet& q) { return q.end() - p.start + 1 <= kMaxPacketUnits; }
bool run_of_2_or_3(const Packet& p) { return is_run_of(p, 2) || is_run_of(p, 3); }

// Runs p and q with `gap` unchanged units between them, all of one value.
bool runs_of_one_value(const LinePlan& plan, const Packet& p, const Packet& q, int gap)
{
    if (p.literal || q.literal)
        return false;
    for (int u = p.end() + 1; u <= p.end() + gap + 1; ++u)
        if (plan.value(u) != plan.value(p.end()))
            return false;
    return true;
}

bool lc_may_merge(const LinePlan& plan, const Cluster& cluster)
{
    for (int i = 0; i + 1 < cluster.count; ++i) {
        const Packet& p = cluster.packets[i];
        const Packet& q = cluster.packets[i + 1];
        const bool literals = p.literal && q.literal;
        switch (q.start - p.end() - 1) {
        case 0: // rules 1, 2, 3, 4, 11
            if (fits(p, q) && (literals || (p.literal && run_of_2_or_3(q)) || (run_of_2_or_3(p) && q.literal) ||
                               (is_run_of(p, 2) && is_run_of(q, 2))))
                return true;
            break;
        case 1: // rules 5, 6, 7, 8
            if ((is_run_of(p, 2) && q.literal) ||
                (fits(p, q) && (literals || runs_of_one_value(plan, p, q, 1) || (p.literal && is_run_of(q, 2)))))
                return true;
            break;
        case 2: // rules 9, 10
            if (fits(p, q) && (literals || runs_of_one_value(plan, p, q, 2)))
                return true;
            break;
        default: break;
        }
    }
    return false;
}

bool delta_may_merge(const LinePlan& plan, const Cluster& cluster)
{
    for (int i = 0; i + 1 < cluster.count; ++i) {
        const Packet& p = cluster.packets[i];
        const Packet& q = cluster.packets[i + 1];
        const bool literals = p.literal && q.literal;
        switch (q.start - p.end() - 1) {
        case 0: // rules 2, 3, 4, 6
            if (fits(p, q) && (literals || (p.literal && run_of_2_or_3(q)) || (is_run_of(p, 2) && q.literal)))
                return true;
            break;
        case 1: // rules 1, 5
            if (fits(p, q) && (literals || runs_of_one_value(plan, p, q, 1)))
                return true;
            break;
        default: break;
        }
    }
    return false;
}

// One pass of the LC rules; returns the number of completed merges.
int lc_optimize_pass(const LinePlan& p, Cluster& cluster)
{
    const int w = p.units;
    int merges = 0;
    auto apply = [&](auto rule) { merges += sweep(cluster, rule); };
    // 1: literal, then a run of 2 or 3.
    apply([w](const Packet& cur, const Packet* next, const Packet*) {
        const int x = cur.end();
        if (cur.literal && x < w - 1 && (run_of_at(next, 2, x + 1) || run_of_at(next, 3, x + 1)))
            return Merge{next->end(), 1, true};
        return kNoMerge;
    });
    // 2 and 3: a run of 2 or 3, then a literal.
    for (int n : {2, 3})
        apply([w, n](const Packet& cur, const Packet* next, const Packet*) {
            const int x = cur.start;
            if (is_run_of(cur, n) && x < w - n && literal_at(next, x + n))
                return Merge{next->end(), 1, true};
            return kNoMerge;
        });
    // 4: two runs of 2.
    apply([w](const Packet& cur, const Packet* next, const Packet*) {
        const int x = cur.start;
        if (is_run_of(cur, 2) && x < w - 2 && run_of_at(next, 2, x + 2))
            return Merge{x + 3, 1, true};
        return kNoMerge;
    });
    // 5: literal, one unchanged pixel, literal.
    apply([w](const Packet& cur, const Packet* next, const Packet*) {
        const int x = cur.end();
        if (cur.literal && x < w - 2 && literal_at(next, x + 2))
            return Merge{next->end(), 1, true};
        return kNoMerge;
    });
    // 6: run, one unchanged pixel of the same value, run of the same value.
    apply([w, &p](const Packet& cur, const Packet* next, const Packet*) {
        const int x = cur.end();
        if (!cur.literal && x < w - 2 && run_at(next, x + 2) && p.value(x + 1) == p.value(x) &&
            p.value(x + 2) == p.value(x))
            return Merge{next->end(), 1, false};
        return kNoMerge;
    });
    // 7: run of 2, one unchanged pixel, literal: the run and the pixel become a literal.
    apply([w](const Packet& cur, const Packet* next, const Packet*) {
        const int x = cur.start;
        if (is_run_of(cur, 2) && x < w - 3 && literal_at(next, x + 3))
            return Merge{x + 2, 0, true};
        return kNoMerge;
    });
    // 8: literal, one unchanged pixel, run of 2.
    apply([w](const Packet& cur, const Packet* next, const Packet*) {
        const int x = cur.end();
        if (cur.literal && x < w - 2 && run_of_at(next, 2, x + 2))
            return Merge{x + 3, 1, true};
        return kNoMerge;
    });
    // 9: literal, two unchanged pixels, literal.
    apply([w](const Packet& cur, const Packet* next, const Packet*) {
        const int x = cur.end();
        if (cur.literal && x < w - 3 && literal_at(next, x + 3))
            return Merge{next->end(), 1, true};
        return kNoMerge;
    });
    // 10: run, two unchanged pixels of the same value, run of the same value.
    apply([w, &p](const Packet& cur, const Packet* next, const Packet*) {
        const int x = cur.end();
        if (!cur.literal && x < w - 3 && run_at(next, x + 3) && p.value(x + 1) == p.value(x) &&
            p.value(x + 2) == p.value(x) && p.value(x + 3) == p.value(x))
            return Merge{next->end(), 1, false};
        return kNoMerge;
    });
    // 11: two literals side by side.
    apply([w](const Packet& cur, const Packet* next, const Packet*) {
        const int x = cur.end();
        if (cur.literal && x < w - 1 && literal_at(next, x + 1))
            return Merge{next->end(), 1, true};
        return kNoMerge;
    });
    return merges;
}

// The DELTA rules over pairs, in the order of a pass. Each takes the packet behind the one at hand
// into the merged packet.
auto delta_rules(const LinePlan& p)
{
    const int pairs = p.units;
    // 1: run, one unchanged pair of the same value, run of the same value.
    const auto runs_around_a_pair = [pairs, &p](const Packet& cur, const Packet* next, const Packet*) {
        const int u = cur.end();
        if (!cur.literal && u < pairs - 2 && run_at(next, u + 2) && p.value(u + 1) == p.value(u) &&
            p.value(u + 2) == p.value(u))
            return Merge{next->end(), 1, false};
        return kNoMerge;
    };
    // 2: literal, run of 3 pairs, literal.
    const auto literals_around_a_run_of_3 = [pairs](const Packet& cur, const Packet* next, const Packet* after) {
        const int u = cur.end();
        if (cur.literal && u < pairs - 4 && run_of_at(next, 3, u + 1) && literal_at(after, u + 4))
            return Merge{after->end(), 2, true};
        return kNoMerge;
    };
    // 3: literal, then a run of 2 pairs.
    const auto literal_then_run_of_2 = [pairs](const Packet& cur, const Packet* next, const Packet*) {
        const int u = cur.end();
        if (cur.literal && u < pairs - 1 && run_of_at(next, 2, u + 1))
            return Merge{u + 2, 1, true};
        return kNoMerge;
    };
    // 4: run of 2 pairs, then a literal.
    const auto run_of_2_then_literal = [pairs](const Packet& cur, const Packet* next, const Packet*) {
        const int u = cur.start;
        if (is_run_of(cur, 2) && u < pairs - 2 && literal_at(next, u + 2))
            return Merge{next->end(), 1, true};
        return kNoMerge;
    };
    // 5: literal, one unchanged pair, literal.
    const auto literals_around_a_pair = [pairs](const Packet& cur, const Packet* next, const Packet*) {
        const int u = cur.end();
        if (cur.literal && u < pairs - 2 && literal_at(next, u + 2))
            return Merge{next->end(), 1, true};
        return kNoMerge;
    };
    // 6: two literals side by side (not at the last pair).
    const auto literals_side_by_side = [pairs](const Packet& cur, const Packet* next, const Packet*) {
        const int u = cur.end();
        if (cur.literal && u < pairs - 2 && literal_at(next, u + 1))
            return Merge{next->end(), 1, true};
        return kNoMerge;
    };
    return std::tuple{runs_around_a_pair,    literals_around_a_run_of_3, literal_then_run_of_2,
                      run_of_2_then_literal, literals_around_a_pair,     literals_side_by_side};
}

// One pass of the DELTA rules; returns the number of completed merges.
int delta_optimize_pass(const LinePlan& p, Cluster& cluster)
{
    int merges = 0;
    std::apply([&](const auto&... rule) { ((merges += sweep(cluster, rule)), ...); }, delta_rules(p));
    return merges;
}

// The same pass over a cluster of two packets, which most clusters of a plot are: the first rule
// that joins them leaves one packet, and no rule finds a packet behind it. Returns the merges.
int delta_pair_pass(const LinePlan& p, Cluster& cluster)
{
    Packet& first = cluster.packets[0];
    bool joined = false;
    const auto join = [&](const auto& rule) {
        const Merge m = rule(first, &cluster.packets[1], nullptr);
        if (!accepted(m, first))
            return false;
        first = {first.start, static_cast<std::int16_t>(m.last - first.start + 1), m.literal};
        cluster.count = 1;
        return true;
    };
    std::apply([&](const auto&... rule) { ((joined = joined || join(rule)), ...); }, delta_rules(p));
    return joined ? 1 : 0;
}

// Runs the passes on every cluster until a pass merges nothing; returns the passes that the
// cluster needing most took, the last one (which merges nothing) included.
template <typename Pass, typename PairPass, typename MayMerge>
int optimize_clusters(LinePlan& plan, Pass pass, PairPass pair_pass, MayMerge may_merge)
{
    int passes = 1, kept = 0;
    for (int begin = 0; begin < plan.count;) {
        int end = begin + 1;
        while (end < plan.count && plan.packets[end].start - plan.packets[end - 1].end() <= 3)
            ++end;
        Packet* packets = plan.packets.data();
        if (kept != begin) // earlier clusters shrank: move this one down behind them
            std::copy(packets + begin, packets + end, packets + kept);
        Cluster cluster{packets + kept, end - begin};
        int cluster_passes = 1;
        while (cluster.count > 1 && may_merge(plan, cluster) &&
               (cluster.count == 2 ? pair_pass(plan, cluster) : pass(plan, cluster)) > 0)
            ++cluster_passes;
        passes = std::max(passes, cluster_passes);
        kept += cluster.count;
        begin = end;
    }
    plan.count = kept;
    return passes;
}

} // namespace

int lc_optimize(LinePlan& plan) { return optimize_clusters(plan, lc_optimize_pass, lc_optimize_pass, lc_may_merge); }

int delta_optimize(LinePlan& plan)
{
    return optimize_clusters(plan, delta_optimize_pass, delta_pair_pass, delta_may_merge);
}

} // namespace toravin
