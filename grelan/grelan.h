// grelan's public interface for the engine: PLplot's API plus the text, font, width and clip
// functions that grelan adds or restores, the device check and the process-wide plot lock.
#pragma once

#include <plplot/plplot.h>

#include "platform/os2/os2_types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>

// PLplot 5.15 accepts fonts 1..4 and hides its text and clip routines; grelan's versions replace
// them under their classic names.
#undef plfont
#undef plfontld
#undef plinit
#undef plsym
#undef plpoin

// The graph windows of the screen device as the application sees them: events, titles, pointers,
// positions and saved pictures. Window ids are plotting stream numbers.

// Result codes of the window-driver functions (0 = success).
enum PmWinResult : int32_t {
    PMWIN_OK = 0,
    PMWIN_ERR_BAD_BITMAP = 1,
    PMWIN_ERR_PIPE = 2,
    PMWIN_ERR_BAD_ID = 3,
    PMWIN_ERR_ALREADY_OPEN = 4,
    PMWIN_ERR_NOT_OPEN = 5,
    PMWIN_ERR_BAD_INDEX = 6,
    PMWIN_ERR_BAD_COMPONENT = 7,
    PMWIN_ERR_NO_EVENT = 8,
    PMWIN_ERR_NO_MEMORY = 9,
    PMWIN_ERR_NO_FILL_BUFFER = 10,
    PMWIN_ERR_NOT_READY = 11,
};

// Button codes of a pointer event; 4 marks a resize.
enum PmWinButton : int32_t {
    PMWIN_BUTTON1_CLICK = 1,
    PMWIN_BUTTON2_CLICK = 2,
    PMWIN_WINDOW_RESIZED = 4,
};

// The client's copy of one event; fields the event does not carry keep -1 (key code 0).
struct PmWinEvent {
    int32_t x;
    int32_t y;
    int32_t button;
    int32_t windowId;
    uint16_t keyCode;
};

extern "C" {

// Text at device coordinates (refx, refy) along the rotation xform (cos, -sin, sin, cos).
// base 0: reference point at the middle of the character height; 1: on the base line; 2: as 1
// and -2: as 0, both without the PostScript width correction.
void plstr(PLINT base, PLFLT* xform, PLINT refx, PLINT refy, const char* string);
// Length of a text in the vector fonts, in millimetres, escape sequences included.
PLFLT plstrl(const char* string);
// How much wider the PostScript printer font draws character code ch of font (1..8) than the
// extended vector font, as a fraction of the vector width; 0 when that font set cannot be read.
PLFLT grelan_character_width_correction(PLINT font, PLINT ch);
// Current font 1..8: 1 sans serif, 2 roman, 3 italic, 4 script, 5..8 their bold forms.
void plfont(PLINT ifont);
// Font set of the vector fonts: 0 standard, 1 extended.
void plfontld(PLINT fontset);
// PLplot's symbols, drawn from the chosen font set.
void plsym(PLINT n, PLFLT_VECTOR x, PLFLT_VECTOR y, PLINT code);
void plpoin(PLINT n, PLFLT_VECTOR x, PLFLT_VECTOR y, PLINT code);
// Pen width in PLplot's whole-number units.
void plwid(PLINT width);
// Clip window of the current stream in device coordinates.
void plP_gclp(PLINT* p_ixmin, PLINT* p_ixmax, PLINT* p_iymin, PLINT* p_iymax);
void plP_sclp(PLINT ixmin, PLINT ixmax, PLINT iymin, PLINT iymax);
// Device limits of the current stream (exported by PLplot, declared in its private header).
void plP_gphy(PLINT* p_ixmin, PLINT* p_ixmax, PLINT* p_iymin, PLINT* p_iymax);
// Starts the current stream after checking its device name exactly against grelan's table. An
// unknown or unavailable device is refused with a message on standard error; the stream then
// stays uninitialised (plglevel reports 0) and PLplot never asks on standard input.
void plinit(void);

// As plfill(n, x, y), for plshade's fill as well: a solid fill that lies wholly inside the clip
// window of one of grelan's devices goes to the device without PLplot's switch of the C library's
// locale (which takes a lock) around every polygon; every other fill is plfill's.
void grelan_fill(PLINT n, const PLFLT* x, const PLFLT* y);
// As plline(n, x, y) with a solid pen: the pieces that lie inside the clip window of one of
// grelan's devices go to the device without PLplot's clipping walk and locale switch around each.
void grelan_line(PLINT n, const PLFLT* x, const PLFLT* y);

// Points PLplot at grelan's driver folder (the library constructor does this too).
void grelan_init(void);
// 1 when name is exactly one of grelan's devices and that device is available, else 0.
int grelan_device_available(const char* name);

// Window services of the graph windows: the next event of any window (timeout in ms), and per
// window its position (x, y, width, height), title, pointer and a saved copy of its picture.
int32_t PmWinWaitEv(int32_t timeoutMs, PmWinEvent* event);
int32_t PmWinGetWindowPos(int32_t id, int32_t position[4]);
int32_t PmWinSetWindowTitle(int32_t id, const char* text);
int32_t PmWinGetWindowHandle(int32_t id, HWND* handle);
int32_t PmWinSetPointerHandle(int32_t id, HPOINTER pointer);
int32_t PmWinSaveBitmap(int32_t id);
int32_t PmWinRestoreBitmap(int32_t id);

// The current stream's output file, called before plinit: taken exactly as named (a leading
// "-", "%n" and "-" alone are parts of the name, no PLplot option or family pattern). Also
// forgets what grelan_output_error knew of the stream's earlier file.
void grelan_set_output_file(const char* name);
// The current stream's output file as an open descriptor, called before plinit: the device
// writes through a duplicate of `fd`, taken here (the caller may close its own at any time), and
// never opens `name` itself, which only names the file in warnings. The duplicate is given up when
// the device closes its file or the stream's file is set again.
void grelan_set_output_descriptor(int fd, const char* name);
// Gives up a descriptor handed over for `stream` that no device has opened (an export that ends
// before it draws): a FIFO's reader, for one, then sees the end of the file.
void grelan_drop_output_descriptor(PLINT stream);
// What became of a stream's output file since its last plinit, also after the stream ended:
// 0 when the file was opened and every write, flush and close succeeded; the errno value of the
// first failure (ENOSPC for a full disk); grelan::kOutputNotOpened when no file was opened.
// The devices print nothing about these failures: the program asks and reports.
int grelan_output_error(PLINT stream);

} // extern "C"

namespace grelan {

inline constexpr int kOutputNotOpened = -1;

// PLplot is not thread-safe: whoever selects a stream and draws holds this for the whole page.
//
// Lock order: a thread that holds PlotLock may take the process-wide critical section
// (DosEnterCritSec), the message log's lock and the window layer's queue locks, and may send to
// main's windows (titles, busy pointer, message log), which waits for main. So a thread with
// windows (main, a notebook thread) never blocks on PlotLock: it only tries it and serves what is
// sent to it between tries (the user interface's ServedPlotLock). Nothing else that a drawing
// thread waits for while it holds the lock (the window server's thread) takes it at all.
std::recursive_mutex& PlotLock();

// Cuts the segment to the part inside the rectangle; false when no part is (Liang-Barsky).
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax, double ymin, double ymax);

// How the current stream's world x becomes a device column, as PLplot rounds it.
struct PixelColumns {
    double scale = 0;
    double offset = 0;
    PLINT Of(double x) const
    {
        // Far off the page a column only has to differ from the page's own, and the cast of a
        // huge data value must stay in range.
        constexpr double kFarthest = 1e9;
        const double at = std::clamp(offset + scale * x, -kFarthest, kFarthest);
        return static_cast<PLINT>(at < 0. ? at - .5 : at + .5);
    }
    // The finite floats whose column is that of the finite x: [low, high], as Of is monotone in x.
    struct Span {
        float low, high;
    };
    Span SpanOf(float x) const;
};
// World coordinates of a stream as PLplot turns them into device coordinates: rounded half away
// from zero, and PLplot's mark of an undefined point for a value that is not finite or lies beyond
// the integers.
struct DeviceMapping {
    double xscale = 0, xoffset = 0, yscale = 0, yoffset = 0;
    static PLINT Rounded(double scale, double offset, double v)
    {
        if (!std::isfinite(v))
            return kUndefinedDevicePoint;
        const double at = offset + scale * v;
        const double rounded = at < 0. ? at - .5 : at + .5;
        return rounded > -2147483648.0 && rounded < 2147483648.0 ? static_cast<PLINT>(rounded) : kUndefinedDevicePoint;
    }
    // The same for a value known to map within the integers, without a branch (half away from
    // zero either way: -0 rounds to 0 as 0 does).
    static PLINT RoundedInRange(double scale, double offset, double v)
    {
        const double at = offset + scale * v;
        return static_cast<PLINT>(at + std::copysign(.5, at));
    }
    PLINT X(double x) const { return Rounded(xscale, xoffset, x); }
    PLINT Y(double y) const { return Rounded(yscale, yoffset, y); }
    static constexpr PLINT kUndefinedDevicePoint = INT32_MIN;
};

// Dashed lines of the current stream as plline draws them: the same pieces reach the device in the
// same order and the dash pattern runs on as it would, but without the work PLplot does around every
// segment and piece (its calls per segment, and a switch of the C library's locale, which takes a
// lock, around every piece it hands the device). A pen serves one line style from the moment
// pllsty or plstyl set it: made while a line of that style is already under way, or for a solid
// line, a device of another library or a stream that records or transforms what it draws, it
// leaves everything to plline. When it goes, PLplot goes on with the pattern where the pen left
// it. Nothing else may draw on the stream while a pen lives.
class DashedPen {
public:
    DashedPen();
    ~DashedPen();
    DashedPen(const DashedPen&) = delete;
    DashedPen& operator=(const DashedPen&) = delete;

    // True when the pen draws itself; false when it hands its lines to plline.
    bool Direct() const { return direct_; }
    const DeviceMapping& Mapping() const { return mapping_; }
    // As plline(n, x, y).
    void Line(PLINT n, const PLFLT* x, const PLFLT* y);
    // The line through n device points, as plline draws the world points that map to them (only
    // while Direct()).
    void DeviceLine(std::int64_t n, const PLINT* x, const PLINT* y);

private:
    bool InsideClip(PLINT x, PLINT y) const
    {
        return x >= clip_x_lo_ && x <= clip_x_hi_ && y >= clip_y_lo_ && y <= clip_y_hi_;
    }
    void Segment(PLINT x1, PLINT y1, PLINT x2, PLINT y2);
    void Dash(PLINT x1, PLINT y1, PLINT x2, PLINT y2);

    void* stream_ = nullptr; // the PLStream
    bool direct_ = false;
    DeviceMapping mapping_;
    PLINT clip_x_lo_ = 0, clip_x_hi_ = -1, clip_y_lo_ = 0, clip_y_hi_ = -1;
    // The end of the last dash piece, where the pattern goes on without starting again.
    PLINT last_x_ = 0, last_y_ = 0;
    bool drawn_ = false;
};

// The columns of a stream whose device draws every solid line one pixel wide between PLplot's
// integer device coordinates (the screen and PPM), while no dash pattern is set: the consecutive
// points of a line that fall into one column then draw the same pixels as the first, the lowest,
// the highest and the last of them. Nothing for every other stream.
std::optional<PixelColumns> CurrentPixelColumns();

} // namespace grelan
