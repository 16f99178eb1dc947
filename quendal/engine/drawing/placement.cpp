// Drawing free texts and vectors at their page positions, and taking those positions from
// mouse clicks on the screen.
#include "quendal/engine/drawing/placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "grelan/grelan.h"
#include "quendal/engine/model/add_text.h"
#include "quendal/engine/drawing/draw_cursor.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/engine/drawing/text_conversion.h"
#include "quendal/engine/model/vector.h"

namespace {

constexpr double kPi = 3.141592654;
// Counts characters without the terminator: the work array below has one element more, because
// QUENDAL_CONVERT_UMLAUTS may keep all 500 and writes its zero after them.
constexpr int kWorkBufferLength = 500;
constexpr int kLastCorrectedCode = 139; // codes above keep their width

using CorrectionRow = std::array<float, kLastCorrectedCode + 1>;

// Rows by font code 1..8, taken once from the printer fonts' widths relative to the vector fonts.
// Each character code has its own entry.
const std::array<CorrectionRow, 8>& CorrectionTable()
{
    // Filled on the first call and kept for the rest of the run, so drawing a text costs an array
    // read per character instead of a library call.
    static const std::array<CorrectionRow, 8> table = [] {
        std::array<CorrectionRow, 8> t{};
        for (int font = 1; font <= 8; ++font)
            for (int c = 0; c <= kLastCorrectedCode; ++c)
                t[static_cast<std::size_t>(font - 1)][static_cast<std::size_t>(c)] =
                    static_cast<float>(grelan_character_width_correction(font, c));
        return t;
    }();
    return table;
}

// Escapes stepped over by the width factor: the character after "#" decides.
std::size_t EscapeSkip(char next)
{
    if (next != '\0' && std::strchr("+-DGUdgu", next) != nullptr)
        return 3;
    if (next != '\0' && std::strchr("BFbf", next) != nullptr)
        return 4;
    return 2;
}

struct DevicePoint {
    PLINT x, y;
};

// Rounds up before the layout offset is added. With y = 0.5 the portrait top layout gives 1012 +
// 1934 = 2946; with x = 0.5 the JPEG layout gives 1350 - 180 = 1170. The remaining layouts,
// landscape included, scale by the device's own upper limits.
DevicePoint DeviceReference(double x, double y, int pageLayout)
{
    PLINT xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    plP_gphy(&xmin, &xmax, &ymin, &ymax);
    // Page fractions from a file may be anything: keep the device point a number the device takes.
    constexpr int kFar = 1 << 20;
    auto device = [](double value) { return TruncatedToInt(std::ceil(value), -kFar, kFar); };
    switch (pageLayout) {
    case kTextOnPortraitTop: return {device(x * xmax), device(2024 * y) + 1934};
    case kTextOnJpegPortrait: return {device(2699 * x) - 180, device(2024 * y) - 180};
    default: return {device(x * xmax), device(y * ymax)};
    }
}

// The page as world coordinates 0..1 in both directions.
void PageWindow()
{
    plvpor(0, 1, 0, 1);
    plwind(0, 1, 0, 1);
}

// Expects PageWindow to be in force and the vector's colour and width to be set. The angle is
// taken with y scaled by 0.75, the page's height to width ratio, so y offsets are the x offsets
// divided by 0.75 (0.024 becomes 0.032, 0.0075 becomes 0.01) and the head keeps its shape in every
// direction. For a horizontal vector ending at (0.5, 0.5) the corners are (0.476, 0.51) and
// (0.476, 0.49).
void DrawArrowHeads(const VectorRecord& r)
{
    const double x0 = r.X[0], y0 = r.Y[0], x1 = r.X[1], y1 = r.Y[1];
    const double a = std::atan2(0.75 * (y1 - y0), x1 - x0);
    const double c = std::cos(a), s = std::sin(a);
    double hx[4] = {x1, x1 - 0.024 * c - 0.0075 * s, x1 - 0.024 * c + 0.0075 * s, x1};
    double hy[4] = {y1, y1 - 0.032 * s + 0.01 * c, y1 - 0.032 * s - 0.01 * c, y1};
    plline(4, hx, hy);
    FillClamped(4, 0, 1, hx, hy);
    if (r.HEAD != 2)
        return;
    // The same head mirrored: it points away from the vector at the start point, so the offsets
    // along the direction change sign.
    double tx[4] = {x0, x0 + 0.024 * c - 0.0075 * s, x0 + 0.024 * c + 0.0075 * s, x0};
    double ty[4] = {y0, y0 + 0.032 * s + 0.01 * c, y0 + 0.032 * s - 0.01 * c, y0};
    plline(4, tx, ty);
    FillClamped(4, 0, 1, tx, ty);
}

} // namespace

double CharacterWidthCorrection(int font, unsigned char c)
{
    // This test must precede the lookup, since a row ends at code 139. A correction of 0 means a
    // factor of 1.
    if (c > kLastCorrectedCode)
        return 0;
    return CorrectionTable()[static_cast<std::size_t>(ClampFont(font) - 1)][c];
}

double LineWidthFactor(int font, const std::string& line)
{
    double sum = 0;
    int looked = 0;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '#') {
            i += EscapeSkip(i + 1 < line.size() ? line[i + 1] : '\0');
            continue;
        }
        const auto c = static_cast<unsigned char>(line[i++]);
        // Left out of both the sum and the count, so such characters do not pull the mean towards
        // 1.
        if (c > kLastCorrectedCode)
            continue;
        sum += 1 + CharacterWidthCorrection(font, c);
        ++looked;
    }
    // Corrections of 0.1 and -0.2 give (1.1 + 0.8) / 2 = 0.95. Without a counted character the
    // result is 1, which also avoids dividing by zero.
    return looked > 0 ? sum / looked : 1.0;
}

TextLines SplitTextLines(const char* text)
{
    TextLines out;
    // The length is bounded by the record's field, so a text that fills it without a terminator is
    // not read past its end.
    const std::string all(text, strnlen(text, sizeof(AddTextRecord::TEXT)));
    std::size_t start = 0;
    for (;;) {
        const std::size_t brk = all.find("\\n", start);
        const bool ended = brk != std::string::npos;
        std::string line = all.substr(start, ended ? brk - start : std::string::npos);
        // For "ab\ncd", with the break typed as two characters, this compares 2 + 1 with 2 and
        // keeps 3. The line must be measured before it is moved into the list.
        out.widest = std::max(out.widest, QUENDAL_VISIBLE_TEXT_LENGTH(line.c_str(), 0) + (ended ? 1 : 0));
        out.lines.push_back(std::move(line));
        // The last piece is stored even when empty, so there is at least one line, and a text
        // ending in a break gets an empty last one.
        if (!ended)
            break;
        start = brk + 2;
    }
    return out;
}

// Builds an upright rectangle and turns it about a point on its left edge; the factors 0.75 and
// 1.333333 allow for the page's unequal sides. With x = 0.1, y = 0.5, angle 0, widest 9, two lines
// and the other factors 1, it spans 0.09 to 0.25 across and 0.442 to 0.544 up.
TextBox TextBoxCorners(double x, double y, double angleDegrees, double fontSize, double lineSpacing, double boxLength,
                       int widest, int lineCount)
{
    const double theta = angleDegrees * kPi / 180;
    const double c = std::cos(theta), s = std::sin(theta);
    const double left = x - 0.01;
    const double right = x + (widest + 1) * 0.015 * boxLength * fontSize;
    const double top = y + 0.044 * fontSize;
    const double bottom = y - fontSize * lineSpacing * (0.017 + 0.041 * (lineCount - 1));
    const double cx = left;
    const double cy = y - 0.017 * lineSpacing * fontSize;
    const double ux[5] = {left, left, right, right, left};
    const double uy[5] = {bottom, top, top, bottom, bottom};
    TextBox box;
    for (int i = 0; i < 5; ++i) {
        const double dx = ux[i] - cx, dy = uy[i] - cy;
        double px = cx + c * dx - 0.75 * s * dy;
        double py = cy + 1.333333 * s * dx + c * dy;
        // Empirical shifts that grow with the tilt. At angle 0 the sine is 0, so the box stays
        // where it was computed.
        if (theta > 0) {
            px += 0.0203 * fontSize * s;
            if (angleDegrees > 20)
                py -= 0.008 * fontSize * c;
        }
        if (angleDegrees <= 0) {
            py -= 0.027 * fontSize * s;
            if (angleDegrees < -30)
                px -= 0.01 * fontSize * c;
        }
        box.x[i] = px;
        box.y[i] = py;
    }
    return box;
}

// Placement takes two calls: the first clears PLACED and returns 1, the next finds it cleared,
// waits for the click and draws. If the wait fails, the stored position is used.
int QUENDAL_DRAW_TEXTS(AddText& text, int foreground, int background, int postScript, int pageLayout)
{
    if (text.ACTIVE == 0)
        return 0;
    if (text.REPOSITION != 0 && text.PLACED != 0) {
        text.PLACED = 0;
        return 1;
    }
    AddTextRecord& r = text.record;
    if (postScript != 0) {
        text.REPOSITION = 0;
    } else if (text.REPOSITION != 0) {
        PLGraphicsIn click{};
        if (WaitForButton1(click, false)) {
            r.X = static_cast<float>(click.dX);
            r.Y = static_cast<float>(click.dY);
        }
    }
    // A stored position that cannot be drawn (the loader said so) leaves the text out.
    if (!text.HasDrawablePosition())
        return 0;
    OpenClipWindow clip;
    const int font = ClampFont(r.FONT);
    const double fs = r.FONT_SIZE;
    QUENDAL_SELECT_COLOUR(r.TEXT_COLOUR, background);
    plfont(font);
    QUENDAL_SET_CHARACTER_HEIGHT(r.FONT_SIZE, font);
    plwid(3);
    const double theta = r.ANGLE * kPi / 180;
    PLFLT xform[4] = {std::cos(theta), -std::sin(theta), std::sin(theta), std::cos(theta)};
    const TextLines lines = SplitTextLines(r.TEXT);
    const int lineCount = static_cast<int>(lines.lines.size());

    // The box comes before the text, as a filled one would otherwise cover it. A text without
    // visible characters gets no box.
    if (r.BOX != 0 && lines.widest > 0) {
        PageWindow();
        TextBox box = TextBoxCorners(r.X, r.Y, r.ANGLE, fs, r.LINE_SPACING, r.BOX_LENGTH, lines.widest, lineCount);
        QUENDAL_SELECT_COLOUR(r.BOX_COLOUR, background);
        plline(5, box.x, box.y);
        if (r.BOX_FILL != 0) {
            // The fill works on a copy, so the frame below still uses the corners as computed.
            TextBox filled = box;
            FillClamped(5, 0, 1, filled.x, filled.y);
        }
        if (r.FRAME_IN_FOREGROUND != 0) {
            QUENDAL_SELECT_COLOUR(foreground, background);
            plline(5, box.x, box.y);
        }
    }

    QUENDAL_SELECT_COLOUR(r.TEXT_COLOUR, background);
    for (int i = 0; i < lineCount; ++i) {
        // Steps at right angles to the writing direction: at angle 0 each line lies 0.039 lower,
        // at 90 degrees 0.02925 further right, both times size and spacing.
        const double xi = r.X + i * 0.039 * 0.75 * fs * r.LINE_SPACING * std::sin(theta);
        const double yi = r.Y - i * 0.039 * fs * r.LINE_SPACING * std::cos(theta);
        char work[kWorkBufferLength + 1] = {};
        const std::string& line = lines.lines[static_cast<std::size_t>(i)];
        std::copy_n(line.data(), std::min<std::size_t>(line.size(), kWorkBufferLength), work);
        if (postScript == 0) {
            // Conversion goes first because the width factor is measured on the converted text.
            // Fonts 1 to 8 map to styles 0 to 3 twice, so font 7 gets style 2.
            QUENDAL_CONVERT_UMLAUTS(work, (font - 1) % 4, kWorkBufferLength);
            QUENDAL_SET_CHARACTER_HEIGHT(static_cast<float>(LineWidthFactor(font, work) * fs), font);
        }
        const DevicePoint ref = DeviceReference(xi, yi, pageLayout);
        plstr(2, xform, ref.x, ref.y, work);
    }
    return 0;
}

// With PLACEMENT 1 the start and end points are taken by two successive calls, and
// START_POINT_PENDING remembers which is due; the first of them draws nothing. With PLACEMENT 2
// one click moves the whole vector.
int QUENDAL_DRAW_VECTORS(Vector& vector, int background, int postScript)
{
    VectorRecord& r = vector.record;
    if (r.SHOW == 0)
        return 0;
    if (vector.PLACEMENT > 0 && vector.PLACED != 0) {
        vector.PLACED = 0;
        vector.START_POINT_PENDING = 1;
        return 1;
    }
    if (postScript != 0)
        vector.PLACEMENT = 0;
    if (vector.PLACEMENT > 0) {
        PLGraphicsIn click{};
        if (WaitForButton1(click, false)) {
            const int end = vector.START_POINT_PENDING != 0 ? 0 : 1;
            // The shift must be taken before the point is overwritten. Moving a vector from (0.2,
            // 0.3)-(0.5, 0.3) by a click at (0.4, 0.6) puts its end at (0.7, 0.6).
            const double dx = click.dX - r.X[end];
            const double dy = click.dY - r.Y[end];
            r.X[end] = static_cast<float>(click.dX);
            r.Y[end] = static_cast<float>(click.dY);
            if (vector.PLACEMENT == 2 && end == 0) {
                r.X[1] = static_cast<float>(r.X[1] + dx);
                r.Y[1] = static_cast<float>(r.Y[1] + dy);
            }
            if (vector.PLACEMENT == 1 && end == 0) {
                vector.START_POINT_PENDING = 0;
                return 0;
            }
        }
    }
    if (!vector.HasDrawablePosition()) {
        vector.START_POINT_PENDING = 1;
        return 0;
    }
    OpenClipWindow clip;
    QUENDAL_SELECT_COLOUR(r.COLOUR, background);
    plwid(r.LINE_WIDTH);
    PageWindow();
    double x[2] = {r.X[0], r.X[1]};
    double y[2] = {r.Y[0], r.Y[1]};
    plline(2, x, y);
    if (r.HEAD > 0)
        DrawArrowHeads(r);
    plwid(3);
    // The next placement begins with the start point again, also after a wait that failed.
    vector.START_POINT_PENDING = 1;
    return 0;
}
