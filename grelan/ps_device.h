// The eight PostScript file devices: one Encapsulated PostScript file per stream, A4, in four
// page layouts, monochrome or colour. Text is written into the same file by ps_text.
#pragma once

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include "grelan/ps_output.h"

#include <cstdint>

namespace grelan {

class PsLineJobs;

// Device data of one PostScript stream (pls->dev), allocated zeroed by CallocMapped at init, since
// PLplot frees it with free() when the stream ends.
struct PsDevState {
    std::int32_t pen_x, pen_y; // end of the last segment in page coordinates; kPenUnknown
    std::int32_t x_min, x_max, x_length;
    std::int32_t y_min, y_max, y_length;
    std::int32_t box_llx, box_lly, box_urx, box_ury; // everything drawn, page coordinates
    std::int32_t segment_count;                      // segments in the current path
    PsLineJobs* line_jobs;                           // lines taken for the file writer; null: written here
    PsOutputBlock out;                               // output not yet in the file
};

inline constexpr std::int32_t kPenUnknown = -9999999;

enum class PsGeometry { Landscape = 0, TopHalf = 1, BottomHalf = 2, Portrait = 3 };

// Held once per process: the last init sets them for every PostScript stream.
struct PsProcessSettings {
    PsGeometry geometry = PsGeometry::Portrait;
    bool landscape = false;
    int hsize = 405;
    int xscale_divisor = 2025;
    int box_lower_y = -180;
    int box_upper_y = 1844;
    PLColor mono_background{}; // page background stored at begin of page (monochrome)
};
PsProcessSettings& PsSettings();

// Device point to page coordinates: the landscape layout turns the page.
void PsToPage(const PsDevState& dev, int& x, int& y);
// Widens the bounding box by a point in page coordinates.
void PsIncludeInBox(PsDevState& dev, int x, int y);
// The stream's device data, or null when the stream is not on a PostScript device.
PsDevState* PsState(PLStream* pls);
// Hands the output block of a PostScript stream to its file; nothing on other devices. Called
// before anything writes to OutFile directly.
void PsFlushOutput(PLStream* pls);

// The creation date: the 24-character ctime() form of the local time, without its line end.
void PostScriptDate(char (&date)[32]);
// Writes header and prolog (init step 4).
void WritePsProlog(PLStream* pls);

} // namespace grelan

extern "C" {
void plD_init_psml(PLStream* pls);
void plD_init_pscl(PLStream* pls);
void plD_init_psmp(PLStream* pls);
void plD_init_psmpt(PLStream* pls);
void plD_init_psmpb(PLStream* pls);
void plD_init_pscp(PLStream* pls);
void plD_init_pscpt(PLStream* pls);
void plD_init_pscpb(PLStream* pls);
void plD_line_ps(PLStream* pls, short x1, short y1, short x2, short y2);
void plD_polyline_ps(PLStream* pls, short* xa, short* ya, PLINT npts);
void plD_eop_ps(PLStream* pls);
void plD_bop_ps(PLStream* pls);
void plD_tidy_ps(PLStream* pls);
void plD_state_ps(PLStream* pls, PLINT op);
void plD_esc_ps(PLStream* pls, PLINT op, void* ptr);
}
