// The installed EngineHost and the windowless defaults of its methods.
#include "quendal/engine/support/engine_host.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/os2/codepage850.h"

namespace {

constexpr const char* kScreenDevice = "os2";

// Never destroyed: a thread that ends after main's exit still finds a host.
EngineHost& WindowlessHost()
{
    static EngineHost* host = new EngineHost;
    return *host;
}

std::atomic<EngineHost*>& Installed()
{
    static std::atomic<EngineHost*> installed{&WindowlessHost()};
    return installed;
}

} // namespace

ULONG EngineHost::ShowMessageBox(HWND owner, const char* text, const char* caption, ULONG style)
{
    (void)owner;
    std::fprintf(stderr, "%s: %s\n", cp850::ToUtf8(caption).c_str(), cp850::ToUtf8(text).c_str());
    return (style & kBoxButtonsMask) == kBoxYesNo ? kAnswerYes : kAnswerOk;
}

bool EngineHost::NextCursorEvent(PLGraphicsIn& event)
{
    char device[80] = {};
    plgdev(device);
    if (std::strcmp(device, kScreenDevice) != 0)
        return false;
    plGetCursor(&event);
    return true;
}

EngineHost& Host() { return *Installed().load(); }

EngineHostScope::EngineHostScope(EngineHost& host) : previous_(Installed().exchange(&host)) { }

EngineHostScope::~EngineHostScope() { Installed().store(previous_); }
