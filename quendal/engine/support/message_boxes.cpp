// The program's two standard message boxes, shown through the installed host.
#include "quendal/engine/support/message_boxes.h"

#include "platform/os2/beep.h"
#include "platform/os2/codepage850.h"
#include "quendal/engine/support/engine_host.h"

int QUENDAL_ASK_YES_NO(const char* caption, const char* text, HWND owner)
{
    const ULONG answer = Host().ShowMessageBox(owner, text, caption, kBoxYesNo | kBoxExclamation | kBoxMoveable);
    return answer == kAnswerYes ? 1 : 0;
}

ULONG QUENDAL_SHOW_INFO(const char* text, int systemModal, HWND owner)
{
    (void)DosBeep(600, 30); // a frequency in range: it cannot fail
    static constexpr auto kTitle = CP850("QUENDAL Information");
    if (systemModal != 0)
        return Host().ShowMessageBox(kDesktopWindow, text, kTitle.c_str(),
                                     kBoxOk | kBoxInformation | kBoxSystemModal | kBoxMoveable);
    return Host().ShowMessageBox(owner, text, kTitle.c_str(), kBoxOk | kBoxInformation | kBoxMoveable);
}
