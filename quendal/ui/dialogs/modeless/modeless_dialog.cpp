// Opening and closing the modeless dialogs, the idle-plot rule and the reading of their numbers.
#include "quendal/ui/dialogs/modeless/modeless_dialog.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "grelan/grelan.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/ui/dialogs/small/small_dialogs.h"

HWND OpenModelessDialog(PlotControl& control, HWND owner, PFNWP procedure, ULONG dialogId, DialogPlace place)
{
    // The handle alone is not enough: if its window no longer exists, a new dialog is loaded and
    // replaces it.
    if (const HWND open = control.MODELESS_DIALOG; open != 0 && WinIsWindow(0, open)) {
        WinSetWindowPos(open, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
        return 0;
    }
    // WM_INITDLG is handled inside this call, so MODELESS_DIALOG does not name the new dialog yet
    // while the procedure sets itself up.
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, owner, procedure, 0, dialogId, &control);
    if (dialog == 0)
        return 0;
    control.MODELESS_DIALOG = dialog;
    if (place == DialogPlace::Centred)
        CentreWindow(dialog);
    else
        WinSetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_NOADJUST | SWP_SHOW | SWP_MOVE);
    return dialog;
}

void CloseModelessDialog(PlotControl& control, HWND dialog)
{
    control.LOCK_STATE = kLockFree;
    // If the block already names another dialog, that handle is kept.
    if (control.MODELESS_DIALOG == dialog)
        control.MODELESS_DIALOG = 0;
    // Dismissing only hides a dialog made by WinLoadDlg; destroying it is a separate step.
    WinDismissDlg(dialog, DID_CANCEL);
    WinDestroyWindow(dialog);
}

bool WithIdlePlot(const PlotControl& control, const std::function<void()>& work)
{
    std::unique_lock plot(grelan::PlotLock(), std::try_to_lock);
    // Asked with the lock held, which also stays held until the work has returned.
    if (!plot.owns_lock() || QUENDAL_DRAWING_BUSY(&control))
        return false;
    work();
    return true;
}

bool WhenPlotIdle(const PlotControl& control, const std::function<void()>& work)
{
    constexpr ULONG kPollMs = 30;
    // This gives 333 polls of 30 ms, or 9990 ms.
    constexpr int kPolls = 10000 / kPollMs;
    for (int poll = 0; poll < kPolls; ++poll) {
        if (WithIdlePlot(control, work))
            return true;
        // Messages are served here, so the caller's state may have changed by the time the work
        // runs.
        WinWaitServing(kPollMs);
    }
    return false;
}

std::optional<long> LeadingNumber(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    const std::size_t digits = at + (at < text.size() && (text[at] == '-' || text[at] == '+') ? 1 : 0);
    // Without this test strtol would return 0 for "abc", just as for a real zero.
    if (digits >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digits])))
        return std::nullopt;
    // strtol sets errno on overflow but never clears it.
    errno = 0;
    const long value = std::strtol(text.c_str() + at, nullptr, 10);
    if (errno == ERANGE)
        return std::nullopt;
    // Whatever follows the digits is ignored: "5.625" gives 5.
    return value;
}
