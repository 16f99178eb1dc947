// The program's two standard message boxes, shown through the installed box handler.
#include "quendal/engine/support/message_boxes.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/os2/beep.h"
#include "platform/os2/codepage850.h"

namespace {

constexpr ULONG kBoxYesNo = 0x0004;
constexpr ULONG kBoxExclamation = 0x0020;
constexpr ULONG kBoxInformation = 0x0030;
constexpr ULONG kBoxSystemModal = 0x1000;
constexpr ULONG kBoxMoveable = 0x4000;
constexpr ULONG kAnswerOk = 1;
constexpr ULONG kAnswerYes = 6;

std::mutex g_box_mutex;
MessageBoxHandler g_box_handler;

ULONG ShowBox(HWND owner, const char* text, const char* caption, ULONG style)
{
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_box_mutex);
        handler = g_box_handler;
    }
    if (handler)
        return handler(owner, text, caption, style);
    std::fprintf(stderr, "%s: %s\n", cp850::ToUtf8(caption).c_str(), cp850::ToUtf8(text).c_str());
    return (style & 0x000F) == kBoxYesNo ? kAnswerYes : kAnswerOk;
}

} // namespace

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard lock(g_box_mutex);
    g_box_handler = std::move(handler);
}

int QUENDAL_ASK_YES_NO(const char* caption, const char* text, HWND owner)
{
    return ShowBox(owner, text, caption, kBoxYesNo | kBoxExclamation | kBoxMoveable) == kAnswerYes ? 1 : 0;
}

ULONG QUENDAL_SHOW_INFO(const char* text, int systemModal, HWND owner)
{
    DosBeep(600, 30);
    static constexpr auto kTitle = CP850("QUENDAL Information");
    if (systemModal != 0)
        return ShowBox(kDesktopWindow, text, kTitle.c_str(), kBoxInformation | kBoxSystemModal | kBoxMoveable);
    return ShowBox(owner, text, kTitle.c_str(), kBoxInformation | kBoxMoveable);
}
