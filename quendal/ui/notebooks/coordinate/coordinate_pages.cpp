// The coordinate-system pages, each on the protocol page until it edits its values.
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"

#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/notebooks/protocol_page.h"

namespace {

// Gives six window procedures of the coordinate notebook one common body: each hands its four
// arguments unchanged to ProtocolPage and returns the result. All six use the same instantiation,
// with kNotebook fixed at compile time, so static data inside the template would be common to
// them. A page is told apart by its window handle alone.
constexpr int kNotebook = page_protocol::kCoordinates;

} // namespace

MRESULT XYAxesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT ZAxisPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT CoordinateDisplayPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT AxisTextPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT LegendPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT ZLegendPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
