// The free-text and vector pages, each on the protocol page until it edits its values.
#include "quendal/ui/notebooks/annotations/annotation_pages.h"

#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/notebooks/protocol_page.h"

MRESULT TextPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<page_protocol::kAnnotations>(page, msg, mp1, mp2);
}

MRESULT VectorPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ProtocolPage<page_protocol::kAnnotations>(page, msg, mp1, mp2);
}
