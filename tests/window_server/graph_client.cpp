// A small client of the "os2" device for whole-program tests. It exports a fixed page through
// the "pbm" device, shows the same page in graph window 1 and prints each event it reads as
// "x y button window key" (after "open PID") until Alt+F4 (key 0x6B00), `events` events, or 30 s.
//
//     graph_client GEOMETRY PPM_FILE EVENTS
//
// Built twice: with the window layer in the process (a window program that runs the server
// itself) and without it (served by kordave).
#include "grelan/grelan.h"
#include "grelan/pmwin.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

#ifdef GRAPH_CLIENT_WITH_WINDOW_LAYER
#include "grelan/window_server/pmwin_server.h"
#include "platform/pm/pm.h"
#include "platform/pm/qt/qt_presenter.h"
#endif

namespace {

void DrawPage()
{
    plscolbg(255, 255, 255);
    plscol0(1, 255, 0, 0);
    plscol0(2, 0, 0, 255);
    plscol0(3, 0, 255, 0);
    pladv(0);
    plvpor(0.1, 0.9, 0.1, 0.9);
    plwind(0, 1, 0, 1);
    plcol0(3);
    plbox("bc", 0, 0, "bc", 0, 0);
    const PLFLT xs[] = {0.1, 0.5, 0.3}, ys[] = {0.1, 0.2, 0.8};
    plcol0(2);
    plfill(3, xs, ys);
    plcol0(1);
    pljoin(0, 0, 1, 1);
}

void StartStream(int stream, const char* device, const std::string& geometry)
{
    plsstrm(stream);
    plsdev(device);
    plsetopt("geometry", geometry.c_str());
    plspause(0);
}

int Run(const std::string& geometry, const std::string& ppm, int events)
{
    StartStream(0, "pbm", geometry);
    plsfnam(ppm.c_str());
    plinit();
    DrawPage();
    plend1();

    StartStream(1, "os2", geometry);
    plinit();
    DrawPage();
    plflush();
    std::printf("open %ld\n", static_cast<long>(getpid()));
    std::fflush(stdout);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int seen = 0; seen < events && std::chrono::steady_clock::now() < deadline;) {
        PmWinEvent e{};
        if (PmWinWaitEv(0, &e) != PMWIN_OK) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30)); // WaitEv(0) keeps what comes meanwhile
            continue;
        }
        ++seen;
        std::printf("%d %d %d %d 0x%04X\n", e.x, e.y, e.button, e.windowId, e.keyCode);
        std::fflush(stdout);
        if (e.keyCode == 0x6B00)
            break;
    }
    plend();
    std::printf("ended\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: graph_client GEOMETRY PPM_FILE EVENTS\n");
        return 2;
    }
    const std::string geometry = argv[1], ppm = argv[2];
    const int events = std::atoi(argv[3]);
#ifdef GRAPH_CLIENT_WITH_WINDOW_LAYER
    WinInitialize(0);
    const HMQ queue = WinCreateMsgQueue(0, 0);
    PmWinUseWindowServer();
    PmWinRegisterGraphWindowKeys();
    pm::StartQtPresenter(argc, argv);
    int result = 1;
    std::thread plotting([&] {
        result = Run(geometry, ppm, events);
        WinPostQueueMsg(queue, WM_QUIT, 0, 0);
    });
    QMSG message;
    while (WinGetMsg(0, &message, 0, 0, 0))
        WinDispatchMsg(0, &message);
    plotting.join();
    pm::StopQtPresenter();
    WinDestroyMsgQueue(queue);
    return result;
#else
    return Run(geometry, ppm, events);
#endif
}
