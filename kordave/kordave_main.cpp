// kordave: the window server for a client that runs no window layer of its own. Started by the
// client with its process id as the only argument; serves it until quit or until the pipe breaks.
#include "grelan/window_server/pmwin_server.h"
#include "platform/os2/environment.h"
#include "platform/os2/threads.h"
#include "platform/pm/pm.h"
#include "platform/pm/qt/qt_presenter.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// The process id in decimal, nothing else; 0 for anything that is not one.
int32_t ParseProcessId(const char* text)
{
    int32_t pid = 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, pid);
    return error == std::errc() && at == end && pid > 0 ? pid : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int32_t client = argc == 2 ? ParseProcessId(argv[1]) : 0;
    if (client == 0) {
        std::fprintf(stderr, "usage: kordave <client process id>\n");
        return 2;
    }
    WinInitialize(0);
    const HMQ queue = WinCreateMsgQueue(0, 0);
    DosSetProcessType(PT_PM);
    PmWinRegisterGraphWindowKeys();
    pm::StartQtPresenter(argc, argv);

    std::atomic<int> result{1};
    std::thread server([&] {
        result = PmWinServeOutsideClient(client);
        WinPostQueueMsg(queue, WM_QUIT, 0, 0);
    });
    QMSG message;
    while (WinGetMsg(0, &message, 0, 0, 0))
        WinDispatchMsg(0, &message);
    server.join();
    pm::StopQtPresenter();
    WinDestroyMsgQueue(queue);
    WinTerminate(0);
    return result;
}
