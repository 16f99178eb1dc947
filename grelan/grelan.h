// grelan's public interface for the engine: PLplot's API plus the text, font, width and clip
// functions that grelan adds or restores, the device check and the process-wide plot lock.
#pragma once

#include <plplot/plplot.h>

#include <mutex>

// PLplot 5.15 accepts fonts 1..4 and hides its text and clip routines; grelan's versions replace
// them under their classic names.
#undef plfont
#undef plfontld
#undef plinit

extern "C" {

// Text at device coordinates (refx, refy) along the rotation xform (cos, -sin, sin, cos).
// base 0: reference point at the middle of the character height; 1: on the base line; 2: as 1
// and -2: as 0, both without the PostScript width correction.
void plstr(PLINT base, PLFLT* xform, PLINT refx, PLINT refy, const char* string);
// Length of a text in the vector fonts, in millimetres, escape sequences included.
PLFLT plstrl(const char* string);
// Current font 1..8: 1 sans serif, 2 roman, 3 italic, 4 script, 5..8 their bold forms.
void plfont(PLINT ifont);
// Font set of the vector fonts: 0 standard, 1 extended.
void plfontld(PLINT fontset);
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

// Points PLplot at grelan's driver folder (the library constructor does this too).
void grelan_init(void);
// 1 when name is exactly one of grelan's devices and that device is available, else 0.
int grelan_device_available(const char* name);

} // extern "C"

namespace grelan {

// PLplot is not thread-safe: whoever selects a stream and draws holds this for the whole page.
std::recursive_mutex& PlotLock();

} // namespace grelan
