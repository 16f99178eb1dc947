// The reference encoder: packet codes per unit (0 skipped, k > 0 literal with k units left, -k run),
// rules applied at every position of the line, passes repeated until one merges nothing.
#include "reference_chunks.h"

#include <functional>

namespace toravin_test {
namespace {

// Encodes the differences of picture c from one or two others as an LC or DELTA chunk. For each
// line it writes, load builds a Plan, initial_packets codes it, limit_skips breaks up long gaps,
// the merge pass repeats until it finds nothing, and write_line turns the codes into bytes. LC
// also runs limit_packets before it counts. These steps share only the Plan and must keep that
// order, because packet borders and counts are read back from the codes alone.
constexpr int kMaxPacket = 127;

// A packet of n units counts down from n to 1, or up from -n to -1 for a run: a literal of 3 and
// then a run of 2 read 3 2 1 -2 -1.
struct Plan {
    int units = 0;
    std::vector<int> value, changed, code;

    bool lit_ends(int u) const { return code[u] == 1; }
    bool run_ends(int u) const { return code[u] == -1; }
    bool uncoded(int u) const { return code[u] == 0; }
    // In 2 1 2 1 the second 2 follows a 1 and not a 3, so it opens a new literal.
    bool lit_starts(int u) const { return code[u] > 0 && (u == 0 || code[u - 1] != code[u] + 1); }
    bool run_starts(int u) const { return code[u] < 0 && (u == 0 || code[u - 1] != code[u] - 1); }
    bool run_of(int u, int n) const { return code[u] == -n && run_starts(u); }
    // Walks left to the head of the packet; the unit must be coded, since a 0 belongs to no
    // packet.
    int start(int u) const
    {
        const int step = code[u] > 0 ? 1 : -1;
        while (u > 0 && code[u - 1] == code[u] + step)
            --u;
        return u;
    }
    int end(int u) const { return u + (code[u] > 0 ? code[u] : -code[u]) - 1; }
    // Recodes first to last as one packet and overwrites what was there, gaps included. Above 127
    // units it changes nothing and returns false. A first in the middle of a packet would leave
    // codes on its left that count units they no longer own.
    bool merge(int first, int last, bool literal)
    {
        const int length = last - first + 1;
        if (length > kMaxPacket)
            return false;
        for (int i = 0; i < length; ++i)
            code[first + i] = literal ? length - i : -(length - i);
        return true;
    }
};

// A unit of two bytes is read low byte first, so 0x34 0x12 gives 0x1234. With db set, a difference
// from either a or b marks the unit as changed.
Plan load(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c, int width, int unit, bool db)
{
    Plan p;
    p.units = width / unit;
    p.value.resize(p.units);
    p.changed.resize(p.units);
    p.code.assign(p.units, 0);
    for (int u = 0; u < p.units; ++u)
        for (int i = 0; i < unit; ++i) {
            const int x = u * unit + i;
            p.changed[u] |= c[x] != b[x] || (db && c[x] != a[x]);
            p.value[u] |= c[x] << (8 * i);
        }
    return p;
}

// Works from right to left, as each code follows from its right neighbour. Values 5 5 5 7, all
// changed, go from 1 over 2 1 and -2 -1 1 to -3 -2 -1 1. Needs at least one unit.
void initial_packets(Plan& p)
{
    const int last = p.units - 1;
    p.code[last] = p.changed[last] ? 1 : 0;
    for (int x = last - 1; x >= 0; --x) {
        const int next = p.code[x + 1];
        int code = 0;
        // An equal neighbour that headed a literal is taken out of it to make a run of two; the
        // rest of that literal still counts down to 1 and stays valid.
        if (p.changed[x] && p.value[x] == p.value[x + 1]) {
            if (next < 0)
                code = next - 1 < -kMaxPacket ? -1 : next - 1;
            else if (next > 0)
                p.code[x + 1] = -1, code = -2;
            else
                code = 1;
        } else if (p.changed[x]) {
            code = next > 0 && next < kMaxPacket ? next + 1 : 1;
        }
        p.code[x] = code;
    }
}

// Turns the limit-th unit of a gap into a literal of one, so no skip exceeds limit - 1 units. The
// gap after the last coded unit stays, because write_line emits nothing for it.
void limit_skips(Plan& p, int limit)
{
    int last = p.units - 1;
    while (last >= 0 && p.uncoded(last))
        --last;
    for (int u = 0, skipped = 0; u < last; ++u)
        if (!p.uncoded(u))
            skipped = 0;
        else if (++skipped == limit)
            p.code[u] = 1, skipped = 0;
}

using Rule = std::function<bool(Plan&, int)>;

// A merge is visible to the positions after it. A line too short for a rule gives an end of 0 or
// less and no visit.
int sweep(Plan& p, int end, const Rule& rule)
{
    int merges = 0;
    for (int x = 0; x < end; ++x)
        merges += rule(p, x) ? 1 : 0;
    return merges;
}

// A run costs three bytes and a literal two plus its length. Taking a run of 2 into a literal thus
// saves a byte, a run of 3 only a packet. Later sweeps work on the codes that earlier ones leave,
// so their order shapes the result.
int lc_pass(Plan& p)
{
    const int w = p.units;
    int m = 0;
    m += sweep(p, w - 1, [](Plan& p, int x) {
        return p.lit_ends(x) && (p.run_of(x + 1, 2) || p.run_of(x + 1, 3)) && p.merge(p.start(x), p.end(x + 1), true);
    });
    for (int n : {2, 3})
        m += sweep(p, w - n, [n](Plan& p, int x) {
            return p.run_of(x, n) && p.lit_starts(x + n) && p.merge(x, p.end(x + n), true);
        });
    m +=
        sweep(p, w - 2, [](Plan& p, int x) { return p.run_of(x, 2) && p.run_of(x + 2, 2) && p.merge(x, x + 3, true); });
    m += sweep(p, w - 2, [](Plan& p, int x) {
        return p.lit_ends(x) && p.uncoded(x + 1) && p.lit_starts(x + 2) && p.merge(p.start(x), p.end(x + 2), true);
    });
    // A run writes one value to all its units, so the skipped unit must hold that value too.
    m += sweep(p, w - 2, [](Plan& p, int x) {
        return p.run_ends(x) && p.uncoded(x + 1) && p.run_starts(x + 2) && p.value[x + 1] == p.value[x] &&
               p.value[x + 2] == p.value[x] && p.merge(p.start(x), p.end(x + 2), false);
    });
    // Ends before the literal at x + 3, so a literal of 3 stands beside it until the last sweep
    // joins both, if they fit in 127 units.
    m += sweep(p, w - 3, [](Plan& p, int x) {
        return p.run_of(x, 2) && p.uncoded(x + 2) && p.lit_starts(x + 3) && p.merge(x, x + 2, true);
    });
    m += sweep(p, w - 2, [](Plan& p, int x) {
        return p.lit_ends(x) && p.uncoded(x + 1) && p.run_of(x + 2, 2) && p.merge(p.start(x), x + 3, true);
    });
    m += sweep(p, w - 3, [](Plan& p, int x) {
        return p.lit_ends(x) && p.uncoded(x + 1) && p.uncoded(x + 2) && p.lit_starts(x + 3) &&
               p.merge(p.start(x), p.end(x + 3), true);
    });
    m += sweep(p, w - 3, [](Plan& p, int x) {
        return p.run_ends(x) && p.uncoded(x + 1) && p.uncoded(x + 2) && p.run_starts(x + 3) &&
               p.value[x + 1] == p.value[x] && p.value[x + 2] == p.value[x] && p.value[x + 3] == p.value[x] &&
               p.merge(p.start(x), p.end(x + 3), false);
    });
    m += sweep(p, w - 1, [](Plan& p, int x) {
        return p.lit_ends(x) && p.lit_starts(x + 1) && p.merge(p.start(x), p.end(x + 1), true);
    });
    return m;
}

// Units are words here: a run costs four bytes, a literal two plus two per word. Bridging one
// skipped word between literals keeps the size and drops a packet; bridging two would cost four
// bytes to save two, so there is no such rule.
int delta_pass(Plan& p)
{
    const int w = p.units;
    int m = 0;
    m += sweep(p, w - 2, [](Plan& p, int u) {
        return p.run_ends(u) && p.uncoded(u + 1) && p.run_starts(u + 2) && p.value[u + 1] == p.value[u] &&
               p.value[u + 2] == p.value[u] && p.merge(p.start(u), p.end(u + 2), false);
    });
    m += sweep(p, w - 4, [](Plan& p, int u) {
        return p.lit_ends(u) && p.run_of(u + 1, 3) && p.lit_starts(u + 4) && p.merge(p.start(u), p.end(u + 4), true);
    });
    m += sweep(p, w - 1,
               [](Plan& p, int u) { return p.lit_ends(u) && p.run_of(u + 1, 2) && p.merge(p.start(u), u + 2, true); });
    m += sweep(p, w - 2,
               [](Plan& p, int u) { return p.run_of(u, 2) && p.lit_starts(u + 2) && p.merge(u, p.end(u + 2), true); });
    m += sweep(p, w - 2, [](Plan& p, int u) {
        return p.lit_ends(u) && p.uncoded(u + 1) && p.lit_starts(u + 2) && p.merge(p.start(u), p.end(u + 2), true);
    });
    m += sweep(p, w - 2, [](Plan& p, int u) {
        return p.lit_ends(u) && p.lit_starts(u + 1) && p.merge(p.start(u), p.end(u + 1), true);
    });
    return m;
}

// Each packet ends in exactly one 1 or -1, so these are what is counted.
int packets(const Plan& p)
{
    int n = 0;
    for (int code : p.code)
        n += code == 1 || code == -1;
    return n;
}

// LC stores the count of a line in one byte. Above 255 packets, everything from the first to the
// last coded unit becomes literals of 126, gaps included, so 640 units need at most six.
void limit_packets(Plan& p)
{
    if (packets(p) <= 255)
        return;
    int first = 0, last = p.units - 1;
    while (p.uncoded(first))
        ++first;
    while (p.uncoded(last))
        --last;
    for (int s = first; s <= last; s += 126)
        p.merge(s, std::min(s + 125, last), true);
}

void put(std::vector<std::uint8_t>& out, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The skip is written in bytes, the count in units. A run of 3 becomes the count 253 and a single
// unit of data.
void write_line(const Plan& p, const std::uint8_t* line, int unit, std::vector<std::uint8_t>& out)
{
    int skipped = 0;
    for (int u = 0; u < p.units;) {
        const int code = p.code[u];
        if (code == 0) {
            ++skipped, ++u;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(skipped * unit));
        out.push_back(static_cast<std::uint8_t>(code > 0 ? code : 256 + code));
        const int length = code > 0 ? code : 1;
        out.insert(out.end(), line + u * unit, line + (u + length) * unit);
        u += code > 0 ? code : -code;
        skipped = 0;
    }
}

// Pads before it stores the size, so the size includes the pad byte. The caller must have reserved
// the first six bytes.
std::vector<std::uint8_t> close(std::vector<std::uint8_t> out, int type)
{
    if (out.size() % 2 != 0)
        out.push_back(0);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(out.size() >> (8 * i));
    out[4] = static_cast<std::uint8_t>(type);
    return out;
}

bool line_changed(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c, int width, bool db)
{
    for (int x = 0; x < width; ++x)
        if (c[x] != b[x] || (db && c[x] != a[x]))
            return true;
    return false;
}

} // namespace

std::vector<std::uint8_t> reference_lc_chunk(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                                             int width, int height, bool double_buffer)
{
    int first = 0, last = height - 1;
    auto changed = [&](int y) {
        return line_changed(a + y * width, b + y * width, c + y * width, width, double_buffer);
    };
    while (first <= last && !changed(first))
        ++first;
    while (last >= first && !changed(last))
        --last;
    if (first > last)
        return {};
    std::vector<std::uint8_t> out(6, 0);
    put(out, first, 2);
    put(out, last - first + 1, 2);
    // An unchanged line between first and last still gets its count byte, which is 0.
    for (int y = first; y <= last; ++y) {
        Plan p = load(a + y * width, b + y * width, c + y * width, width, 1, double_buffer);
        initial_packets(p);
        limit_skips(p, 256);
        // The loop ends because each merge removes a packet or covers a gap, and none opens a gap
        // again.
        while (lc_pass(p) > 0) { }
        limit_packets(p);
        out.push_back(static_cast<std::uint8_t>(packets(p)));
        write_line(p, c + y * width, 1, out);
    }
    return close(out, 12);
}

std::vector<std::uint8_t> reference_delta_chunk(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                                                int width, int height, bool double_buffer)
{
    std::vector<std::uint8_t> out(8, 0);
    int written = 0, skipped = 0;
    for (int y = 0; y < height; ++y) {
        if (!line_changed(a + y * width, b + y * width, c + y * width, width, double_buffer)) {
            ++skipped;
            continue;
        }
        // Skipped lines are announced before the next changed line as a negative 16-bit word: 3
        // lines give 65533. Those at the bottom are not written.
        if (skipped > 0)
            put(out, 65536 - skipped, 2);
        skipped = 0;
        Plan p = load(a + y * width, b + y * width, c + y * width, width, 2, double_buffer);
        initial_packets(p);
        limit_skips(p, 128);
        while (delta_pass(p) > 0) { }
        put(out, packets(p), 2);
        write_line(p, c + y * width, 2, out);
        ++written;
    }
    if (written == 0)
        return {};
    out[6] = static_cast<std::uint8_t>(written);
    out[7] = static_cast<std::uint8_t>(written >> 8);
    return close(out, 7);
}

} // namespace toravin_test
