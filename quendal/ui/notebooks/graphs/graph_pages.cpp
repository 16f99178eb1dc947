// The graph pages, each on the protocol page until it edits its values.
#include "quendal/ui/notebooks/graphs/graph_pages.h"

#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/notebooks/protocol_page.h"

namespace {

// The one notebook index that all five procedures hand to ProtocolPage as its template argument.
constexpr int kNotebook = page_protocol::kGraphs;

} // namespace

// This and the four procedures below pass the message on unchanged and return ProtocolPage's
// result. They stay separate functions so that each page descriptor can name its own procedure.
MRESULT GraphsGeneralPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT GraphTabPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT GraphFilesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT GraphDataPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
MRESULT GraphStylePageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<kNotebook>(page, msg, mp1, mp2);
}
