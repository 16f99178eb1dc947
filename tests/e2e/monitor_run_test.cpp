// The data monitor on a real display (Xvfb) as a user watches it: started from the command line on
// trigger 3 with five PPM frames while quendal-feed announces data; another window keeps the focus
// while the plot redraws; Stop turns the frames into an animation through the question and the
// file dialog; Alt+F4 in the graph window ends the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "tests/common/outside_tools.h"
#include "tests/common/xvfb_session.h"
#include "tests/ui/plot_files.h"

namespace {

// $1 quendal, $2 quendal-feed, $3 the pictures' folder.
const char* const kScript = R"sh(unset QT_QPA_PLATFORM
export QUENDAL_OBJECT_NAMESPACE=monitorrun$$
picture() { xwd -id "$1" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$2" 2>/dev/null; }
xmessage -geometry 300x80+700+600 "anderes Fenster" & other_pid=$!
other=$(wait_for xmessage) || exit 3
"$2" -t 3 -k 40 -w 20000 0,1,4,9,16,25,36 6,5,4,3,2,1,0 > feed.log & feed_pid=$!
i=0; while ! grep -q "column(s)" feed.log && [ $i -lt 100 ]; do i=$((i+1)); sleep 0.05; done
"$1" shared.bpr -dm+ -3 5 -geom 640x480+20+20 & quendal_pid=$!
graph=$(wait_for "QUENDAL Datenmonitor: ") || exit 4
xdotool windowfocus --sync $other
polls=0; lost=0
while kill -0 $feed_pid 2>/dev/null; do
  [ "$(xdotool getwindowfocus 2>/dev/null)" != "$other" ] && lost=$((lost+1))
  polls=$((polls+1)); sleep 0.02
done
wait $feed_pid; echo "feed $? polls $polls lost $lost" > focus.txt
dialog=$(wait_for "QUENDAL: Datenmonitor") || exit 5
picture $dialog "$3/monitor_run_dialog.png"
xdotool windowfocus --sync $dialog; xdotool key alt+p
box=$(wait_for "Quendal Nachfrage") || exit 6
xdotool windowfocus --sync $box; xdotool key Return
files=$(wait_for "FLI-Animation") || exit 7
xdotool windowfocus --sync $files; sleep 0.3; xdotool key ctrl+a; xdotool type --delay 10 "$PWD/monitor.fli"
xdotool key Return
play=$(wait_for "QUENDAL Nachfrage") || exit 8
xdotool windowfocus --sync $play; xdotool key alt+n
sleep 0.5
xdotool key --window $graph alt+F4
wait $quendal_pid; status=$?
kill $other_pid
exit $status
)sh";

} // namespace

TEST(MonitorRun, RedrawsKeepTheFocusOfAnotherWindowAndStopMakesTheAnimation)
{
    if (const std::string missing = outside_tools::FirstMissing(
            {"Xvfb", "timeout", "xdotool", "xwd", "xwdtopnm", "pnmtopng", "xmessage", "ffprobe"});
        !missing.empty())
        GTEST_SKIP() << missing << " is missing";
    TemporaryFolder work;
    plot_files::WriteSharedPlot(work.path().string(), 2);
    const auto pictures = std::filesystem::path(QUENDAL_BUILD_DIR) / "ui-pictures";
    std::filesystem::create_directories(pictures);
    const std::filesystem::path script = work.File("monitor.sh");
    std::ofstream(script) << "#!/bin/sh\n" << xvfb_session::kWindowSearch << kScript;
    const std::string feed = std::string(QUENDAL_BUILD_DIR) + "/bin/quendal-feed";
    const e2e::RunResult run = e2e::RunOnX(
        "1280x1024x24", {"/bin/sh", script.string(), e2e::Quendal(), feed, pictures.string()}, work.path(), 240);
    ASSERT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;

    // Forty updates drawn and acknowledged, and the focus never left the other window.
    const std::vector<std::string> focus = e2e::ReadLines(work.File("focus.txt"));
    ASSERT_EQ(focus.size(), 1U) << run.err;
    int feedStatus = -1, polls = 0, lost = -1;
    ASSERT_EQ(std::sscanf(focus[0].c_str(), "feed %d polls %d lost %d", &feedStatus, &polls, &lost), 3) << focus[0];
    EXPECT_EQ(feedStatus, 0);
    EXPECT_GT(polls, 0);
    EXPECT_EQ(lost, 0);

    const std::vector<std::string> list = e2e::ReadLines(work.File("ppmlist3"));
    ASSERT_EQ(list.size(), 5U);
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(list[frame], "dm3exp0" + std::to_string(frame) + ".ppm");
    EXPECT_FALSE(std::filesystem::exists(work.File("dm3exp05.ppm")));
    const e2e::RunResult probe =
        e2e::Run({outside_tools::Find("ffprobe"), "-v", "error", "-count_frames", "-select_streams", "v:0",
                  "-show_entries", "stream=width,height,nb_read_frames", "-of", "csv=p=0", work.File("monitor.fli")},
                 work.path());
    EXPECT_EQ(probe.out.substr(0, probe.out.find_last_not_of("\n,") + 1), "640,480,6") << probe.err;
}
