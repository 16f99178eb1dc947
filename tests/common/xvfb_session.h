// Runs commands on an X server of their own, through tests/common/xvfb_session.sh, bounded in time.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace xvfb_session {

// A child that has not ended by then is stopped with a message: far beyond a run on a busy
// machine, well inside ctest's limit of 300 s.
constexpr int kSeconds = 150;
// The script's exit status for a command that was stopped.
constexpr int kStopped = 124;

inline std::string Script() { return std::string(QUENDAL_SOURCE_DIR) + "/tests/common/xvfb_session.sh"; }

// The display as users have it: managed by a window manager (openbox), or bare.
enum class Desktop { Bare, WindowManager };

// Shell functions for scripts on the display. search_windows prints the windows xdotool finds with
// the given options; this xdotool ends with an X error when a window goes while it searches (the
// program replaces its windows for a new file) and finds nothing then, so the search is made again.
// find_window prints the first window whose title matches; wait_for waits up to 30 s for it.
inline constexpr const char* kWindowSearch = R"sh(
search_windows() { for n in 1 2 3 4 5; do r=$(xdotool search "$@" 2>.search-error)
  grep -q "X Error" .search-error || break; done; [ -n "$r" ] && echo "$r"; }
find_window() { search_windows --name "$1" | head -n 1; }
wait_for() { i=0; while [ $i -lt 150 ]; do w=$(find_window "$1"); [ -n "$w" ] && { echo $w; return 0; }
  i=$((i+1)); sleep 0.2; done; return 1; }
)sh";

inline const char* DesktopArgument(Desktop desktop) { return desktop == Desktop::WindowManager ? " --window-manager" : ""; }

// Runs this test program again on an X server of its own (WIDTHxHEIGHTxDEPTH), with the tests
// of `filter`, `child_variable` set to 1 and Qt on X; its exit status, 0 when they all passed.
inline int RunSelf(const std::string& filter, const std::string& child_variable, const std::string& screen,
                   Desktop desktop = Desktop::Bare)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return -1;
    const std::string command = "/bin/sh '" + Script() + "' " + std::to_string(kSeconds) + " " + screen +
                                DesktopArgument(desktop) + " env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb " + child_variable + "=1 '" +
                                std::string(self, static_cast<std::size_t>(n)) + "' --gtest_filter=" + filter + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace xvfb_session
