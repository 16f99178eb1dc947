// The notebook's tab sizes from its tab texts, and the frame's size from the page area.
#include "quendal/ui/notebooks/notebook.h"

#include "platform/pm/gpi.h"
#include "quendal/ui/notebooks/notebook_messages.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Measures the tab texts in the control's presentation space, sets the tab sizes from the widest
// ones, and computes the frame's pixel size from the page area. The two halves meet in
// major_tab_width_: SetTabDimensions stores it and SetFramePos adds it to a classic notebook's
// width, so the tabs have to be measured first.
constexpr LONG kTabMargin = 10;
constexpr LONG kTabHeightMargin = 12;
constexpr LONG kFallbackTabHeight = 28;
// Room around the page area for the tabs, the binding and the buttons, in dialog units at a
// screen of 1024 pixels.
constexpr double kFrameExtraX = 29;
constexpr double kFrameExtraY = 39;

} // namespace

LONG NoteBook::GetStringSize(HPS ps, const char* text)
{
    // The tab shows the text without its mnemonic marks, so that is what is measured.
    std::string shown(text);
    std::erase(shown, '~');
    POINTL box[TXTBOX_COUNT] = {};
    // A text that can't be measured counts as width 0, so it never wins the maximum in
    // SetTabDimensions and the other tabs still get their size.
    if (!GpiQueryTextBox(ps, static_cast<LONG>(shown.size()), shown.c_str(), TXTBOX_COUNT, box)) {
        ReportError(notebook_messages::kTextBox, 0u);
        return 0;
    }
    return box[TXTBOX_CONCAT].x;
}

bool NoteBook::SetTabDimensions(HWND control)
{
    const HPS ps = WinGetPS(control);
    if (ps == 0) {
        ReportError(notebook_messages::kTabsGetPs, 0u);
        return false;
    }
    LONG height = kFallbackTabHeight;
    if (FONTMETRICS metrics; GpiQueryFontMetrics(ps, sizeof metrics, &metrics))
        height = metrics.lMaxBaselineExt + kTabHeightMargin;
    else
        ReportError(notebook_messages::kTabsFontMetrics, 0u);
    LONG widest_major = 0;
    LONG widest_minor = 0;
    const int count = page_count_;
    for (int k = 0; k < count; ++k) {
        const PageDescriptor& page = *pages_[static_cast<std::size_t>(k)];
        const LONG width = GetStringSize(ps, page.tab_text);
        LONG& widest = (page.style & BKA_MAJOR) ? widest_major : widest_minor;
        widest = std::max(widest, width);
    }
    WinReleasePS(ps);
    // 0 stands for no measured tab of that kind and stays 0, so its message is skipped below; a
    // widest text of 70 pixels gives 80.
    const LONG major = widest_major == 0 ? 0 : widest_major + kTabMargin;
    const LONG minor = widest_minor == 0 ? 0 : widest_minor + kTabMargin;
    major_tab_width_ = major;
    if (major != 0 &&
        WinSendMsg(control, BKM_SETDIMENSIONS, MPFROM2SHORT(static_cast<USHORT>(major), static_cast<USHORT>(height)),
                   MPFROMSHORT(BKA_MAJORTAB)) == 0) {
        ReportError(notebook_messages::kTabsMajor, 0u);
        // A refused size is reported but still answers true, because CreateControl gives up the
        // whole notebook on false.
        return true;
    }
    if (minor != 0 &&
        WinSendMsg(control, BKM_SETDIMENSIONS, MPFROM2SHORT(static_cast<USHORT>(minor), static_cast<USHORT>(height)),
                   MPFROMSHORT(BKA_MINORTAB)) == 0)
        ReportError(notebook_messages::kTabsMinor, 0u);
    return true;
}

bool NoteBook::SetFramePos(HWND frame, bool move)
{
    const Title title = CopyTitle();
    // At a factor of 1 a page area of 200 by 160 becomes 229 by 199 dialog units, which the next
    // call maps to pixels in place.
    POINTL size{title.frame.cx + static_cast<LONG>(std::ceil(screen_factor_ * kFrameExtraX)),
                title.frame.cy + static_cast<LONG>(std::floor(screen_factor_ * kFrameExtraY))};
    if (!WinMapDlgPoints(HWND_DESKTOP, &size, 1, TRUE)) {
        ReportError(notebook_messages::kMapDialogPoints, 0u);
        return false;
    }
    // Classic tabs stand at the right and need extra width. It is added after the mapping because
    // it is already in pixels: a stored width of 80 adds 70.
    if (!tabbed_style_)
        size.x += major_tab_width_ - kTabMargin;
    ULONG flags = SWP_SIZE | SWP_SHOW | SWP_ACTIVATE;
    if (move)
        flags |= SWP_MOVE;
    if (!WinSetWindowPos(frame, HWND_TOP, title.frame.x, title.frame.y, size.x, size.y, flags)) {
        ReportError(notebook_messages::kSetFramePos, 0u);
        return false;
    }
    return true;
}
