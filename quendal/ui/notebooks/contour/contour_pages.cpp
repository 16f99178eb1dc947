// The contour pages, each on the protocol page until it edits its values.
#include "quendal/ui/notebooks/contour/contour_pages.h"

#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/notebooks/protocol_page.h"

namespace {

// Passes every message of four contour pages unchanged to ProtocolPage and returns its answer. The
// notebook number is a template argument, so all four share one instantiation, and a page gets
// behaviour of its own by replacing just its own procedure's body.
constexpr int kNotebook = page_protocol::kGraphs;

} // namespace

MRESULT ContourFilesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT ContourDataPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT ContourStyle1PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT ContourStyle2PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
