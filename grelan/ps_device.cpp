// Entry points of the eight PostScript devices: init per layout, segments joined into paths,
// fills, pen width and colour changes, pages and the bounding-box patch at tidy.
#include "grelan/ps_device.h"

#include "grelan/c_locale_scope.h"
#include "grelan/hershey_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace grelan {

namespace {

struct PsLayout {
    int x_min, x_max, y_min, y_max;
    int hsize, xscale_divisor;
    int box_lower_y, box_upper_y;
    double dots_per_mm;
};

// Indexed by PsGeometry. One device unit is 0.2 point (1/360 inch).
constexpr PsLayout kLayouts[4] = {
    {0, 3599, 0, 2699, 720, 3600, -180, 3779, 360.0 / 25.4},
    {0, 2699, 1934, 3958, 405, 2025, 1844, 4228, 270.0 / 25.4},
    {0, 2699, 0, 2024, 405, 2025, -180, 2204, 270.0 / 25.4},
    {-180, 2519, -180, 1844, 405, 2025, -180, 1844, 270.0 / 25.4},
};

constexpr int kMaxSegmentsPerPath = 40;
constexpr int kLineColumns = 78;

int ClampedWidth(PLFLT width)
{
    if (width <= 0)
        return 3;
    if (width > 10)
        return 10;
    return static_cast<int>(width);
}

void ps_init(PLStream* pls, PsGeometry geometry)
{
    PsProcessSettings& settings = PsSettings();
    pls->family = 0;
    pls->dev_fill0 = 1;
    // Every text reaches the device as PLESC_HAS_TEXT, raw bytes intact, and the device answers
    // string-length queries; grelan's own text path writes PostScript text from there.
    pls->dev_text = 1;
    pls->dev_unicode = 0;
    pls->has_string_length = 1;
    plOpenFile(pls);

    std::free(pls->dev);
    auto* dev = static_cast<PsDevState*>(std::calloc(1, sizeof(PsDevState)));
    pls->dev = dev;
    if (dev == nullptr) {
        plexit("ps_init: Out of memory.");
        return;
    }

    const PsLayout& layout = kLayouts[static_cast<int>(geometry)];
    settings.geometry = geometry;
    settings.hsize = layout.hsize;
    settings.xscale_divisor = layout.xscale_divisor;
    settings.box_lower_y = layout.box_lower_y;
    settings.box_upper_y = layout.box_upper_y;

    dev->pen_x = dev->pen_y = kPenUnknown;
    dev->x_min = layout.x_min;
    dev->x_max = layout.x_max;
    dev->y_min = layout.y_min;
    dev->y_max = layout.y_max;
    dev->x_length = layout.x_max - layout.x_min;
    dev->y_length = layout.y_max - layout.y_min;
    dev->box_llx = 2700;
    dev->box_lly = layout.box_upper_y;
    dev->box_urx = 0;
    dev->box_ury = 0;
    dev->segment_count = 0;
    plP_setpxl(layout.dots_per_mm, layout.dots_per_mm);
    plP_setphy(layout.x_min, layout.x_max, layout.y_min, layout.y_max);

    CLocaleScope c_locale;
    WritePsProlog(pls);
}

bool SameColour(const PLColor& a, const PLColor& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Ends the line of output when the next command of `width` columns would pass column 78.
void Separate(PLStream* pls, int width)
{
    if (pls->linepos + width > kLineColumns) {
        std::fputc('\n', pls->OutFile);
        pls->linepos = 0;
    } else {
        std::fputc(' ', pls->OutFile);
    }
}

void WriteFill(PLStream* pls, PsDevState& dev)
{
    FILE* out = pls->OutFile;
    std::fputs(" Z\n", out);
    const int count = std::max(pls->dev_npts, 0);
    for (int i = 0; i < count; ++i) {
        int x = pls->dev_x[i];
        int y = pls->dev_y[i];
        PsToPage(dev, x, y);
        PsIncludeInBox(dev, x, y);
        int written;
        if (i == 0) {
            written = std::fprintf(out, "%d %d M", x, y);
        } else {
            Separate(pls, 21);
            pls->bytecnt += 1;
            written = std::fprintf(out, "%d %d D", x, y);
            pls->linepos += 21;
        }
        pls->bytecnt += std::max(written, 0);
    }
    dev.pen_x = dev.pen_y = kPenUnknown;
    std::fputs(" F ", out);
}

} // namespace

PsProcessSettings& PsSettings()
{
    static PsProcessSettings settings;
    return settings;
}

void PsToPage(const PsDevState& dev, int& x, int& y)
{
    if (!PsSettings().landscape)
        return;
    const int page_x = dev.x_min + (dev.y_max - y);
    const int page_y = dev.y_min + (x - dev.x_min);
    x = page_x;
    y = page_y;
}

void PsIncludeInBox(PsDevState& dev, int x, int y)
{
    dev.box_llx = std::min(dev.box_llx, x);
    dev.box_lly = std::min(dev.box_lly, y);
    dev.box_urx = std::max(dev.box_urx, x);
    dev.box_ury = std::max(dev.box_ury, y);
}

PsDevState* PsState(PLStream* pls)
{
    if (pls == nullptr || pls->dev == nullptr || std::strncmp(pls->DevName, "ps", 2) != 0)
        return nullptr;
    return static_cast<PsDevState*>(pls->dev);
}

} // namespace grelan

using grelan::PsDevState;
using grelan::PsGeometry;

extern "C" {

// Each init sets the landscape flag and colour or monochrome, then runs the common init.
#define GRELAN_PS_INIT(tag, layout, is_landscape, is_colour)                                                           \
    void plD_init_##tag(PLStream* pls)                                                                                 \
    {                                                                                                                  \
        grelan::PsSettings().landscape = is_landscape;                                                                 \
        pls->color = is_colour;                                                                                        \
        grelan::ps_init(pls, PsGeometry::layout);                                                                      \
    }
GRELAN_PS_INIT(psml, Landscape, true, 0)
GRELAN_PS_INIT(pscl, Landscape, true, 1)
GRELAN_PS_INIT(psmp, Portrait, false, 0)
GRELAN_PS_INIT(psmpt, TopHalf, false, 0)
GRELAN_PS_INIT(psmpb, BottomHalf, false, 0)
GRELAN_PS_INIT(pscp, Portrait, false, 1)
GRELAN_PS_INIT(pscpt, TopHalf, false, 1)
GRELAN_PS_INIT(pscpb, BottomHalf, false, 1)
#undef GRELAN_PS_INIT

void plD_line_ps(PLStream* pls, short x1a, short y1a, short x2a, short y2a)
{
    auto& dev = *static_cast<PsDevState*>(pls->dev);
    FILE* out = pls->OutFile;
    int x1 = x1a, y1 = y1a, x2 = x2a, y2 = y2a;
    grelan::PsToPage(dev, x1, y1);
    grelan::PsToPage(dev, x2, y2);

    int written;
    if (x1 == dev.pen_x && y1 == dev.pen_y && dev.segment_count < grelan::kMaxSegmentsPerPath) {
        grelan::Separate(pls, 12);
        written = std::fprintf(out, "%d %d D", x2, y2);
        dev.segment_count += 1;
        pls->linepos += 12;
    } else {
        std::fputs(" Z\n", out);
        pls->linepos = 0;
        written = std::fprintf(out, "%d %d M %d %d D", x1, y1, x2, y2);
        grelan::PsIncludeInBox(dev, x1, y1);
        dev.segment_count = 1;
        pls->linepos = 24;
    }
    grelan::PsIncludeInBox(dev, x2, y2);
    pls->bytecnt += 1 + std::max(written, 0);
    dev.pen_x = x2;
    dev.pen_y = y2;
}

void plD_polyline_ps(PLStream* pls, short* xa, short* ya, PLINT npts)
{
    for (PLINT i = 0; i + 1 < npts; ++i)
        plD_line_ps(pls, xa[i], ya[i], xa[i + 1], ya[i + 1]);
}

void plD_eop_ps(PLStream* pls) { std::fputs(" S\neop\n", pls->OutFile); }

void plD_bop_ps(PLStream* pls)
{
    auto& dev = *static_cast<PsDevState*>(pls->dev);
    FILE* out = pls->OutFile;
    grelan::CLocaleScope c_locale;
    dev.pen_x = dev.pen_y = grelan::kPenUnknown;
    pls->page += 1;
    std::fprintf(out, "%%%%Page: %d %d\n", pls->page, pls->page);
    std::fputs("bop\n", out);
    const PLColor& background = pls->cmap0[0];
    if (pls->color) {
        if (background.r != 255 || background.g != 255 || background.b != 255)
            std::fprintf(out, "B %.4f %.4f %.4f C F\n", background.r / 255.0, background.g / 255.0,
                         background.b / 255.0);
    } else {
        grelan::PsSettings().mono_background = background;
    }
    pls->linepos = 0;
    plD_state_ps(pls, PLSTATE_COLOR0);
}

void plD_tidy_ps(PLStream* pls)
{
    auto& dev = *static_cast<PsDevState*>(pls->dev);
    FILE* out = pls->OutFile;
    std::fputs("\n%%Trailer\n", out);
    // Page coordinates to points: 5 units a point, 36 points page offset. Each side keeps a
    // margin of one point, half the widest pen, so no stroke reaches outside the box. Clamped so
    // the patched line can never reach past the comment line it overwrites.
    auto floor_points = [](int v) { return v >= 0 ? v / 5 : -((-v + 4) / 5); };
    auto ceil_points = [](int v) { return v >= 0 ? (v + 4) / 5 : -(-v / 5); };
    auto clamp = [](int points) { return std::clamp(points, -9999, 99999); };
    const int llx = clamp(floor_points(dev.box_llx) + 35), lly = clamp(floor_points(dev.box_lly) + 35);
    const int urx = clamp(ceil_points(dev.box_urx) + 37), ury = clamp(ceil_points(dev.box_ury) + 37);
    std::fprintf(out, "%%%%Pages: %d\n", pls->page);
    std::fputs("@end\n", out);

    std::rewind(out);
    std::fputs("%!PS-Adobe-2.0 EPSF-2.0\n", out);
    std::fprintf(out, "%%%%BoundingBox: %d %d %d %d\n", llx, lly, urx, ury);
    const bool write_failed = std::fflush(out) != 0 || std::ferror(out) != 0;
    if (out != stdout)
        std::fclose(out);
    pls->OutFile = nullptr;
    if (write_failed)
        plwarn("ps: writing the PostScript file failed");
}

void plD_state_ps(PLStream* pls, PLINT op)
{
    auto& dev = *static_cast<PsDevState*>(pls->dev);
    FILE* out = pls->OutFile;
    grelan::CLocaleScope c_locale;
    switch (op) {
    case PLSTATE_WIDTH:
        std::fprintf(out, " S\n%d W", grelan::ClampedWidth(pls->width));
        dev.pen_x = dev.pen_y = grelan::kPenUnknown;
        break;
    case PLSTATE_COLOR0:
    case PLSTATE_COLOR1:
        if (pls->color) {
            std::fprintf(out, " S\n%.4f %.4f %.4f C", pls->curcolor.r / 255.0, pls->curcolor.g / 255.0,
                         pls->curcolor.b / 255.0);
        } else {
            const bool background = grelan::SameColour(pls->curcolor, grelan::PsSettings().mono_background);
            std::fprintf(out, " S\n%.4f G", background ? 1.0 : 0.0);
        }
        break;
    case PLSTATE_CMAP0:
    case PLSTATE_CMAP1: break;
    default: return; // PLplot 5.15's further state operations leave the file alone
    }
    if (dev.pen_x != grelan::kPenUnknown)
        std::fprintf(out, " %d %d M \n", dev.pen_x, dev.pen_y);
}

void plD_esc_ps(PLStream* pls, PLINT op, void* ptr)
{
    switch (op) {
    case PLESC_FILL: grelan::WriteFill(pls, *static_cast<PsDevState*>(pls->dev)); break;
    case PLESC_HAS_TEXT: grelan_stroke_text(pls, static_cast<EscText*>(ptr)); break;
    default: break;
    }
}

} // extern "C"
