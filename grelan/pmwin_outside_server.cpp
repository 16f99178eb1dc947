// Starts the outside window server and accepts its connection on the client's named pipe.
#include "grelan/pmwin_outside_server.h"

#include "grelan/library_folder.h"
#include "grelan/pmwin_names.h"
#include "platform/os2/environment.h"
#include "platform/os2/session.h"

#include <cstdio>
#include <unistd.h>
#include <string>

namespace pmwin {
namespace {

constexpr const char kProgramName[] = "kordave";
constexpr int kConnectPolls = 200; // 30 ms each: 6 s for the program to start and connect
constexpr ULONG kEndWaitMs = 3000;

bool IsProgram(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// The KORDAVE variable; else the program beside the library (or in the bin folder beside its
// lib folder); else along PATH. The current folder is never searched: a program planted there
// must not be started in the user's name.
std::string ProgramPath()
{
    PCSZ set = nullptr;
    if (DosScanEnv("KORDAVE", &set) == NO_ERROR && set != nullptr && set[0] != '\0')
        return set;
    const std::string folder = grelan::LibraryFolder();
    if (!folder.empty()) {
        for (const std::string& candidate : {folder + "/" + kProgramName, folder + "/../bin/" + kProgramName}) {
            if (IsProgram(candidate))
                return candidate;
        }
    }
    std::string found;
    if (SearchPath(SEARCH_ENVIRONMENT | SEARCH_IGNORENETERRS, "PATH", kProgramName, &found) == NO_ERROR) {
        return found;
    }
    return kProgramName;
}

} // namespace

bool StartOutsideServer(int32_t clientProcessId, os2::PacketPipe* channel, ULONG* session)
{
    *session = 0;
    os2::PipeListener listener;
    if (listener.Listen(PmWinPipeName(clientProcessId)) != NO_ERROR)
        return false;
    SessionStart start;
    start.program = ProgramPath();
    start.arguments = {std::to_string(clientProcessId)};
    start.related = SSF_RELATED_INDEPENDENT;
    start.background = SSF_FGBG_BACK;
    PID pid = 0;
    if (DosStartSession(start, session, &pid) != NO_ERROR) {
        std::fprintf(stderr, "%s not found.\r\n", start.program.c_str());
        *session = 0;
        return false;
    }
    for (int poll = 0; poll < kConnectPolls; ++poll) {
        if (listener.Accept(channel, 30, pid) == NO_ERROR)
            return true;
        if (SessionHasEnded(*session))
            break;
    }
    return false;
}

void AwaitOutsideServerEnd(ULONG* session)
{
    // The server ends when its client's pipe closes; one that is still there after the wait is
    // stopped rather than left behind its client (it may have ended meanwhile: nothing to stop).
    if (*session != 0 && WaitForSession(*session, kEndWaitMs) == ERROR_TIMEOUT)
        (void)DosStopSession(*session);
    *session = 0;
}

} // namespace pmwin
