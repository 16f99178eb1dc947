// Entry points of the eight PostScript devices: init per layout, segments joined into paths,
// fills, pen width and colour changes, pages and the bounding-box patch at tidy.
#include "grelan/ps_device.h"

#include "grelan/c_locale_scope.h"
#include "grelan/hershey_text.h"
#include "grelan/output_file.h"
#include "grelan/ps_line_jobs.h"
#include "grelan/ps_path.h"
#include "platform/os2/large_pages.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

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
    OpenOutputFile(pls, OutputWriting::kInBackground);

    std::free(pls->dev);
    // The output block fills these pages as the page is drawn.
    auto* dev = static_cast<PsDevState*>(CallocMapped(sizeof(PsDevState)));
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
    dev->line_jobs = new (std::nothrow) PsLineJobs();
    plP_setpxl(layout.dots_per_mm, layout.dots_per_mm);
    plP_setphy(layout.x_min, layout.x_max, layout.y_min, layout.y_max);

    if (pls->OutFile != nullptr) {
        CLocaleScope c_locale;
        WritePsProlog(pls);
    }
}

// The library's rotation for orientation 3: x' = x minimum + (y maximum - y), y' = y minimum +
// (x - x minimum).
void TurnOntoPage(const PsDevState& dev, int& x, int& y)
{
    const int page_x = dev.x_min + (dev.y_max - y);
    const int page_y = dev.y_min + (x - dev.x_min);
    x = page_x;
    y = page_y;
}

bool SameColour(const PLColor& a, const PLColor& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The device's block, after the points of lines taken for the file writer.
PsOut Output(PLStream* pls, PsDevState& dev)
{
    if (dev.line_jobs != nullptr)
        dev.line_jobs->Submit(pls, dev.out);
    return PsOut(pls, dev.out);
}

// Ends the line of output when the next command of `width` columns would pass column 78.
void Separate(PLStream* pls, PsOut& out, int width)
{
    if (pls->linepos + width > kLineColumns) {
        out.Char('\n');
        pls->linepos = 0;
    } else {
        out.Char(' ');
    }
}

void IncludeInBox(PsDevState& dev, int x, int y)
{
    dev.box_llx = std::min(dev.box_llx, x);
    dev.box_lly = std::min(dev.box_lly, y);
    dev.box_urx = std::max(dev.box_urx, x);
    dev.box_ury = std::max(dev.box_ury, y);
}

PsPathState PathState(const PLStream* pls, const PsDevState& dev)
{
    return {dev.pen_x, dev.pen_y, dev.segment_count, pls->linepos};
}

void SetPathState(PLStream* pls, PsDevState& dev, const PsPathState& state)
{
    dev.pen_x = state.pen_x;
    dev.pen_y = state.pen_y;
    dev.segment_count = state.segments;
    pls->linepos = state.linepos;
}

// Points of a polyline turned onto the page (landscape) into xs and ys, and taken into the box:
// each point either ends a segment that is written, or repeats the pen, or is the first one, which
// is either the pen or starts a new path.
void PointsOntoPage(PsDevState& dev, bool landscape, const short* xa, const short* ya, PLINT count, std::int32_t* xs,
                    std::int32_t* ys)
{
    int llx = dev.box_llx, lly = dev.box_lly, urx = dev.box_urx, ury = dev.box_ury;
    for (PLINT i = 0; i < count; ++i) {
        int x = xa[i], y = ya[i];
        if (landscape)
            TurnOntoPage(dev, x, y);
        xs[i] = x;
        ys[i] = y;
        llx = std::min(llx, x), lly = std::min(lly, y), urx = std::max(urx, x), ury = std::max(ury, y);
    }
    dev.box_llx = llx, dev.box_lly = lly, dev.box_urx = urx, dev.box_ury = ury;
}

// A segment of device points, turned onto the page in landscape.
void DrawSegment(PLStream* pls, PsDevState& dev, PsOut& out, bool landscape, int x1, int y1, int x2, int y2)
{
    if (landscape) {
        TurnOntoPage(dev, x1, y1);
        TurnOntoPage(dev, x2, y2);
    }
    IncludeInBox(dev, x1, y1);
    IncludeInBox(dev, x2, y2);
    const std::int32_t xs[2] = {x1, x2}, ys[2] = {y1, y2};
    PsPathState state = PathState(pls, dev);
    PsPathWriter<PsOut> writer(out);
    WalkPsPath(state, xs, ys, 2, writer);
    SetPathState(pls, dev, state);
}

// The segments of a polyline, in pieces that share their end points, written by `write`
// (state, xs, ys, count) from the stream's state on.
template <class Write>
void WalkPolyline(PLStream* pls, PsDevState& dev, bool landscape, const short* xa, const short* ya, PLINT npts,
                  Write&& write)
{
    constexpr PLINT kPiece = 256;
    std::int32_t xs[kPiece], ys[kPiece];
    PsPathState state = PathState(pls, dev);
    for (PLINT first = 0; first + 1 < npts; first += kPiece - 1) {
        const PLINT count = std::min(kPiece, npts - first);
        PointsOntoPage(dev, landscape, xa + first, ya + first, count, xs, ys);
        write(state, xs, ys, count);
    }
    SetPathState(pls, dev, state);
}

void WritePolyline(PLStream* pls, PsDevState& dev, bool landscape, const short* xa, const short* ya, PLINT npts)
{
    if (PsLineJobs* jobs = dev.line_jobs; jobs != nullptr && jobs->Taking()) {
        WalkPolyline(pls, dev, landscape, xa, ya, npts,
                     [jobs](PsPathState& state, auto* xs, auto* ys, PLINT count) { jobs->Add(state, xs, ys, count); });
        if (jobs->Full())
            jobs->Submit(pls, dev.out);
        return;
    }
    PsOut out = Output(pls, dev);
    PsPathWriter<PsOut> writer(out);
    WalkPolyline(pls, dev, landscape, xa, ya, npts, [&writer](PsPathState& state, auto* xs, auto* ys, PLINT count) {
        WalkPsPath(state, xs, ys, count, writer);
    });
    if (dev.line_jobs != nullptr)
        dev.line_jobs->WroteHere(npts);
}

void WriteFill(PLStream* pls, PsDevState& dev)
{
    PsOut out = Output(pls, dev);
    out.Text(" Z\n");
    const int count = std::max(pls->dev_npts, 0);
    for (int i = 0; i < count; ++i) {
        int x = pls->dev_x[i];
        int y = pls->dev_y[i];
        PsToPage(dev, x, y);
        IncludeInBox(dev, x, y);
        if (i == 0) {
            out.Point(x, y).Text(" M");
        } else {
            Separate(pls, out, 21);
            out.Point(x, y).Text(" D");
            pls->linepos += 21;
        }
    }
    dev.pen_x = dev.pen_y = kPenUnknown;
    out.Text(" F ");
}

// Page coordinates to points: 5 units a point, 36 points page offset. Each side keeps a margin
// of one point, half the widest pen, so no stroke reaches outside the box. Clamped so the
// patched line can never reach past the comment line it overwrites.
void WriteBoundingBox(PsOut& out, const PsDevState& dev)
{
    auto floor_points = [](long long v) { return v >= 0 ? v / 5 : -((-v + 4) / 5); };
    auto ceil_points = [](long long v) { return v >= 0 ? (v + 4) / 5 : -(-v / 5); };
    auto clamp = [](long long points) { return static_cast<int>(std::clamp(points, -9999LL, 99999LL)); };
    out.Text("%%BoundingBox: ")
        .Point(clamp(floor_points(dev.box_llx) + 35), clamp(floor_points(dev.box_lly) + 35))
        .Char(' ')
        .Point(clamp(ceil_points(dev.box_urx) + 37), clamp(ceil_points(dev.box_ury) + 37))
        .Char('\n');
}

// Puts the first two lines back over the file's start, the bounding box in place of its
// placeholder.
void PatchHeader(PLStream* pls, PsDevState& dev)
{
    errno = 0;
    if (std::fflush(pls->OutFile) != 0 || std::fseek(pls->OutFile, 0, SEEK_SET) != 0) {
        NoteOutputFailure(pls, errno);
        return;
    }
    PsOut out = Output(pls, dev);
    out.Text("%!PS-Adobe-2.0 EPSF-2.0\n");
    WriteBoundingBox(out, dev);
    FlushBlock(pls, dev.out);
}

} // namespace

PsProcessSettings& PsSettings()
{
    static PsProcessSettings settings;
    return settings;
}

void PsToPage(const PsDevState& dev, int& x, int& y)
{
    if (PsSettings().landscape)
        TurnOntoPage(dev, x, y);
}

void PsIncludeInBox(PsDevState& dev, int x, int y) { IncludeInBox(dev, x, y); }

PsDevState* PsState(PLStream* pls)
{
    if (pls == nullptr || pls->dev == nullptr || std::strncmp(pls->DevName, "ps", 2) != 0)
        return nullptr;
    return static_cast<PsDevState*>(pls->dev);
}

void PsFlushOutput(PLStream* pls)
{
    if (PsDevState* dev = PsState(pls)) {
        Output(pls, *dev);
        FlushBlock(pls, dev->out);
    }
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

// A single segment (a dash, most often) is written here: taking it for the writer's thread would
// cost more than its commands.
void plD_line_ps(PLStream* pls, short x1, short y1, short x2, short y2)
{
    auto& dev = *static_cast<PsDevState*>(pls->dev);
    grelan::PsOut out = grelan::Output(pls, dev);
    grelan::DrawSegment(pls, dev, out, grelan::PsSettings().landscape, x1, y1, x2, y2);
}

void plD_polyline_ps(PLStream* pls, short* xa, short* ya, PLINT npts)
{
    if (npts < 2)
        return;
    auto& dev = *static_cast<PsDevState*>(pls->dev);
    grelan::WritePolyline(pls, dev, grelan::PsSettings().landscape, xa, ya, npts);
}

void plD_eop_ps(PLStream* pls)
{
    auto& dev = *static_cast<PsDevState*>(pls->dev);
    grelan::Output(pls, dev).Text(" S\neop\n");
}

void plD_bop_ps(PLStream* pls)
{
    auto& dev = *static_cast<PsDevState*>(pls->dev);
    grelan::PsOut out = grelan::Output(pls, dev);
    dev.pen_x = dev.pen_y = grelan::kPenUnknown;
    pls->page += 1;
    out.Text("%%Page: ").Int(pls->page).Char(' ').Int(pls->page).Text("\nbop\n");
    const PLColor& background = pls->cmap0[0];
    if (pls->color) {
        if (background.r != 255 || background.g != 255 || background.b != 255) {
            out.Text("B ").Component(background.r).Char(' ').Component(background.g).Char(' ');
            out.Component(background.b).Text(" C F\n");
        }
    } else {
        grelan::PsSettings().mono_background = background;
    }
    pls->linepos = 0;
    plD_state_ps(pls, PLSTATE_COLOR0);
}

void plD_tidy_ps(PLStream* pls)
{
    auto& dev = *static_cast<PsDevState*>(pls->dev);
    // A pipe or FIFO cannot be rewound: its box goes into the trailer, where DSC readers look for
    // values that the header could not give.
    const bool seekable = pls->OutFile != nullptr && grelan::OutputSeekable(pls);
    grelan::PsOut out = grelan::Output(pls, dev);
    out.Text("\n%%Trailer\n");
    if (!seekable)
        grelan::WriteBoundingBox(out, dev);
    out.Text("%%Pages: ").Int(pls->page).Text("\n@end\n");
    grelan::FlushBlock(pls, dev.out);
    if (seekable && grelan::OutputWritable(pls))
        grelan::PatchHeader(pls, dev);
    grelan::CloseOutputFile(pls);
    // The writer's thread has done every job: the file is closed.
    delete dev.line_jobs;
    dev.line_jobs = nullptr;
}

void plD_state_ps(PLStream* pls, PLINT op)
{
    auto& dev = *static_cast<PsDevState*>(pls->dev);
    grelan::PsOut out = grelan::Output(pls, dev);
    switch (op) {
    case PLSTATE_WIDTH:
        out.Text(" S\n").Int(grelan::ClampedWidth(pls->width)).Text(" W");
        dev.pen_x = dev.pen_y = grelan::kPenUnknown;
        break;
    case PLSTATE_COLOR0:
    case PLSTATE_COLOR1:
        if (pls->color) {
            out.Text(" S\n").Component(pls->curcolor.r).Char(' ').Component(pls->curcolor.g).Char(' ');
            out.Component(pls->curcolor.b).Text(" C");
        } else {
            const bool background = grelan::SameColour(pls->curcolor, grelan::PsSettings().mono_background);
            out.Text(background ? " S\n1.0000 G" : " S\n0.0000 G");
        }
        break;
    case PLSTATE_CMAP0:
    case PLSTATE_CMAP1: break;
    default: return; // PLplot 5.15's further state operations leave the file alone
    }
    if (dev.pen_x != grelan::kPenUnknown)
        out.Char(' ').Point(dev.pen_x, dev.pen_y).Text(" M \n");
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
