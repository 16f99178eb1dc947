// Strokes decoded Hershey text into a device's line entry point, with levels, back space, over-
// and underlines and the three offset passes of the bold fonts.
#include "grelan/hershey_stroke.h"

#include "grelan/grelan.h"
#include "grelan/hershey_accents.h"
#include "grelan/text_state.h"

#include <plplot/disptab.h>

#include <cmath>
#include <cstdlib>

namespace grelan {

namespace {

// Walks the decoded text items once, carrying an origin in mm, a glyph scale and a level, and
// turns each glyph into line segments. Glyph points are scaled around that origin, mapped through
// the 2x2 transform to device units, clipped, rounded and handed to the stream's line entry.
// VectorTextLength repeats the horizontal part of the same walk without drawing, so a change to
// how text advances must be made in both loops.
constexpr int kOverlineY = 30;
constexpr int kUnderlineY = -5;
// In glyph units, multiplied by the larger scale of the two levels in both directions for super
// steps and their return: at dscale 1, Up adds 16 and Down takes 16 off again.
constexpr PLFLT kLevelStep = 16.0;

class SegmentSink {
public:
    explicit SegmentSink(PLStream* pls) : pls_(pls) { }
    void Line(PLINT x1, PLINT y1, PLINT x2, PLINT y2) const
    {
        // Mapped coordinates can reach 2^28, far beyond a short, so clipping has to come before
        // the casts below. Rounding comes last, on the clipped end points.
        PLFLT ax = x1, ay = y1, bx = x2, by = y2;
        if (!grelan::ClipSegment(ax, ay, bx, by, pls_->clpxmi, pls_->clpxma, pls_->clpymi, pls_->clpyma))
            return;
        // grelan's devices define their line entry with the stream type they use, which PLplot's
        // table spells differently; calling through the table's type would not match them.
        using DeviceLine = void (*)(PLStream*, short, short, short, short);
        const auto line = reinterpret_cast<DeviceLine>(pls_->dispatch_table->pl_line);
        line(pls_, static_cast<short>(RoundAway(ax)), static_cast<short>(RoundAway(ay)),
             static_cast<short>(RoundAway(bx)), static_cast<short>(RoundAway(by)));
    }

private:
    PLStream* pls_;
};

struct Pen {
    const PLFLT* xform;
    PLINT refx, refy;
    PLFLT xpmm, ypmm;
    // Device point of the glyph-space point (x, y) in mm relative to the reference point.
    void Map(PLFLT x, PLFLT y, PLINT& lx, PLINT& ly) const
    {
        // With an identity transform, refx 100 and 4 device units per mm, x = 2.5 lands on 110.
        lx = RoundAway(refx + xpmm * (xform[0] * x + xform[1] * y));
        ly = RoundAway(refy + ypmm * (xform[2] * x + xform[3] * y));
    }
};

void StrokeGlyph(const SegmentSink& sink, const Pen& pen, const Glyph& glyph, PLINT base, PLFLT xorg, PLFLT yorg,
                 PLFLT scale, bool overline, bool underline, PLINT shift_x, PLINT shift_y)
{
    // Both cases keep the rules equally far above the glyph's bottom. With bottom -9, base 0
    // leaves the bottom at -9 and puts the overline at 21; any other base lifts the bottom to 0
    // and the overline to 30.
    const int ybase = base == 0 ? 0 : glyph.bottom;
    const int ydisp = base == 0 ? glyph.bottom : 0;
    for (const auto& stroke : glyph.strokes) {
        PLINT px = 0, py = 0;
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            PLINT lx, ly;
            // Measuring x from the left extent puts the glyph's left edge on xorg, which matches
            // advancing by Width().
            pen.Map(xorg + (stroke[i].x - glyph.left) * scale, yorg + (stroke[i].y - ybase) * scale, lx, ly);
            // The shift is added after mapping, so a bold pass moves by whole device units
            // whatever the text size or angle.
            lx += shift_x;
            ly += shift_y;
            // The first point only sets the start; a stroke of one point draws nothing.
            if (i > 0)
                sink.Line(px, py, lx, ly);
            px = lx;
            py = ly;
        }
    }
    auto rule = [&](int y_units) {
        PLINT x1, y1, x2, y2;
        const PLFLT y = yorg + (y_units + ydisp) * scale;
        pen.Map(xorg, y, x1, y1);
        pen.Map(xorg + glyph.Width() * scale, y, x2, y2);
        sink.Line(x1 + shift_x, y1 + shift_y, x2 + shift_x, y2 + shift_y);
    };
    if (overline)
        rule(kOverlineY);
    if (underline)
        rule(kUnderlineY);
}

} // namespace

// The sign is dropped, so levels 2 and -2 both give 0.5625.
PLFLT LevelScale(int level) { return std::pow(0.75, std::abs(level)); }

PLFLT VectorTextLength(const HersheyFont& set, const std::vector<TextItem>& items, PLFLT ht)
{
    // At ht 4 a glyph unit is 0.2 mm, so a glyph 20 units wide advances 4 mm.
    const PLFLT dscale = 0.05 * ht;
    PLFLT scale = dscale, xorg = 0, width = 0;
    int level = 0;
    for (const TextItem& item : items) {
        switch (item.kind) {
        case TextItem::Kind::Up: scale = dscale * LevelScale(++level); break;
        case TextItem::Kind::Down: scale = dscale * LevelScale(--level); break;
        // Uses the last glyph's width at the current scale, which may have changed since that
        // glyph; before the first glyph the width is 0 and nothing moves.
        case TextItem::Kind::Back: xorg -= width * scale; break;
        case TextItem::Kind::Overline:
        case TextItem::Kind::Underline: break;
        case TextItem::Kind::Glyph:
            if (const auto glyph = set.Decode(item.glyph)) {
                width = glyph->Width();
                xorg += width * scale;
            }
            break;
        }
    }
    // This is the final pen position, not the widest extent, so a trailing back space shortens the
    // result.
    return xorg;
}

void StrokeVectorText(PLStream* pls, const HersheyFont& set, PLINT base, const PLFLT* xform, PLINT refx, PLINT refy,
                      std::string_view text)
{
    const SegmentSink sink(pls);
    const Pen pen{xform, refx, refy, pls->xpmm, pls->ypmm};
    const PLFLT dscale = 0.05 * pls->chrht;
    PLFLT scale = dscale, xorg = 0, yorg = 0, width = 0;
    int level = 0;
    bool overline = false, underline = false;
    for (const TextItem& item : DecodeText(set, text, CurrentFont(), StreamEscape(pls->esc))) {
        switch (item.kind) {
        case TextItem::Kind::Up:
            ++level;
            // The step uses the scale before the change here and the one after it in Down, so
            // opposite steps cancel.
            yorg += kLevelStep * scale;
            scale = dscale * LevelScale(level);
            break;
        case TextItem::Kind::Down:
            --level;
            scale = dscale * LevelScale(level);
            yorg -= kLevelStep * scale;
            break;
        case TextItem::Kind::Back: xorg -= width * scale; break;
        case TextItem::Kind::Overline: overline = !overline; break;
        case TextItem::Kind::Underline: underline = !underline; break;
        case TextItem::Kind::Glyph: {
            auto glyph = set.Decode(item.glyph);
            if (!glyph)
                break;
            glyph = WithAccent(std::move(*glyph), item.accent);
            StrokeGlyph(sink, pen, *glyph, base, xorg, yorg, scale, overline, underline, 0, 0);
            // All three passes share one origin, and the advance follows once below, so bold text
            // is as long as plain text.
            if (IsBold(item.font)) {
                StrokeGlyph(sink, pen, *glyph, base, xorg, yorg, scale, overline, underline, 1, 0);
                StrokeGlyph(sink, pen, *glyph, base, xorg, yorg, scale, overline, underline, 0, 1);
            }
            width = glyph->Width();
            xorg += width * scale;
            break;
        }
        }
    }
}

} // namespace grelan
