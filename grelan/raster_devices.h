// Entry points of the two raster devices: "os2" (the screen window) and "pbm" (PPM files).
#pragma once

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

extern "C" {

void plD_init_os2(PLStream* pls);
void plD_line_os2(PLStream* pls, short x1, short y1, short x2, short y2);
void plD_polyline_os2(PLStream* pls, short* xs, short* ys, PLINT n);
void plD_eop_os2(PLStream* pls);
void plD_bop_os2(PLStream* pls);
void plD_tidy_os2(PLStream* pls);
void plD_state_os2(PLStream* pls, PLINT op);
void plD_esc_os2(PLStream* pls, PLINT op, void* ptr);

void plD_init_pbm(PLStream* pls);
void plD_line_pbm(PLStream* pls, short x1, short y1, short x2, short y2);
void plD_polyline_pbm(PLStream* pls, short* xs, short* ys, PLINT n);
void plD_eop_pbm(PLStream* pls);
void plD_bop_pbm(PLStream* pls);
void plD_tidy_pbm(PLStream* pls);
void plD_state_pbm(PLStream* pls, PLINT op);
void plD_esc_pbm(PLStream* pls, PLINT op, void* ptr);

} // extern "C"
