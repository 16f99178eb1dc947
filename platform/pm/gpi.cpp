// Text measuring with the dialog font's metrics: the presenter's when one is installed.
#include "platform/pm/gpi.h"
#include "platform/pm/model.h"

#include <cstring>

namespace {

// Answers font and text size queries from the presenter's dialog font, or from these fixed numbers
// while no presenter is installed. An HPS is just the window handle under another type, so it
// holds no state and releasing it frees nothing.
constexpr LONG kFallbackHeight = 16;
constexpr LONG kFallbackAscender = 12;
constexpr LONG kFallbackCharWidth = 7;

} // namespace

HPS WinGetPS(HWND hwnd) { return WinIsWindow(0, hwnd) ? static_cast<HPS>(hwnd) : 0; }

BOOL WinReleasePS(HPS ps) { return ps != 0; }

BOOL GpiQueryFontMetrics(HPS ps, LONG size, FONTMETRICS* metrics)
{
    if (!ps || !metrics || size < static_cast<LONG>(sizeof(FONTMETRICS)))
        return FALSE;
    pm::FontSize font{kFallbackHeight, kFallbackAscender, kFallbackCharWidth};
    if (pm::Presenter* presenter = pm::CurrentPresenter())
        font = presenter->DialogFont();
    metrics->lMaxBaselineExt = font.height;
    metrics->lMaxAscender = font.ascender;
    metrics->lMaxDescender = font.height - font.ascender;
    metrics->lAveCharWidth = font.average_width;
    metrics->lMaxCharInc = font.average_width * 2;
    return TRUE;
}

BOOL GpiQueryTextBox(HPS ps, LONG length, const char* text, LONG count, POINTL* points)
{
    if (!ps || !text || !points || length < 0 || count <= 0)
        return FALSE;
    // `length` is an upper bound: a terminator found earlier ends the text.
    const std::string piece(text, strnlen(text, static_cast<std::size_t>(length)));
    pm::Presenter* presenter = pm::CurrentPresenter();
    const pm::FontSize font =
        presenter ? presenter->DialogFont() : pm::FontSize{kFallbackHeight, kFallbackAscender, kFallbackCharWidth};
    const LONG width = presenter ? presenter->TextWidth(piece) : static_cast<LONG>(piece.size()) * kFallbackCharWidth;
    // Corners are relative to the baseline, so the bottom is negative. Without a presenter, "song"
    // is 4 * 7 = 28 wide, with top 12, bottom 12 - 16 = -4 and the next text starting at (28, 0).
    const POINTL box[TXTBOX_COUNT] = {{0, font.ascender},
                                      {0, font.ascender - font.height},
                                      {width, font.ascender},
                                      {width, font.ascender - font.height},
                                      {width, 0}};
    // A `count` below TXTBOX_COUNT gets just the first corners.
    for (LONG k = 0; k < count && k < TXTBOX_COUNT; ++k)
        points[k] = box[k];
    return TRUE;
}
