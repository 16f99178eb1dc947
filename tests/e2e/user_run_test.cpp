// quendal on a real display (Xvfb) as a user works it: started without a file it keeps its menu
// window with the usage in the log; a file dropped on it is loaded and drawn; the menu opens a
// notebook; the program ends through its menu, and with unsaved changes only after its question.
// Pictures of what opens are kept under build/ui-pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "tests/common/outside_tools.h"
#include "tests/common/xvfb_session.h"

namespace {

bool ToolsMissing()
{
    return !outside_tools::FirstMissing(
                {"Xvfb", "timeout", "xdotool", "xwd", "xwininfo", "xwdtopnm", "pnmtopng", "pamcut"})
                .empty();
}

// Shell helpers of the scripts: wait for a window by its title, picture a window, type keys into
// the menu window.
const char* const kScriptHelpers = R"sh(unset QT_QPA_PLATFORM
picture() { xwd -id "$1" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$2" 2>/dev/null; }
menu_keys() { m=$(wait_for "QUENDAL Menu") || exit 3; xdotool windowfocus $m; sleep 0.3;
  for k in "$@"; do xdotool key $k; sleep 0.5; done; }
)sh";

class UserRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (ToolsMissing())
            GTEST_SKIP() << "Xvfb, timeout, xdotool, xwd, xwininfo or a netpbm tool is missing";
        ASSERT_EQ(e2e::Run({e2e::MakeExamples(), work_.path().string()}, work_.path()).status, 0);
        pictures_ = std::filesystem::path(QUENDAL_BUILD_DIR) / "ui-pictures";
        std::filesystem::create_directories(pictures_);
    }
    // Runs the script under Xvfb; the program's exit status is the script's.
    e2e::RunResult RunScript(const std::string& body)
    {
        const std::filesystem::path script = work_.File("user.sh");
        std::ofstream(script) << "#!/bin/sh\n" << xvfb_session::kWindowSearch << kScriptHelpers << body;
        return e2e::RunOnX("1024x768x24",
                           {"/bin/sh", script.string(), e2e::Quendal(), DragSource(), pictures_.string()}, work_.path(),
                           180);
    }
    static std::string DragSource()
    {
        return (std::filesystem::path(QUENDAL_BUILD_DIR) / "bin" / "e2e-drag-source").string();
    }
    std::filesystem::path Settings() const { return work_.path() / ".config" / "quendal" / "quendal.ini"; }

    TemporaryFolder work_;
    std::filesystem::path pictures_;
};

TEST_F(UserRun, StartedWithoutAFileTheUserDropsAFileOpensANotebookAndEnds)
{
    const e2e::RunResult run = RunScript(R"sh(
"$1" & pid=$!
menu=$(wait_for "QUENDAL Menu") || { kill $pid; exit 3; }
sleep 2
kill -0 $pid || exit 4
picture $menu "$3/e2e_menu_window_usage.png"
# A file manager's drag of cartesian.bpr onto the message field's window.
"$2" "$PWD/cartesian.bpr" & drag=$!
wait_for "Drag source" > /dev/null || { kill $pid; exit 5; }
xdotool mousemove 760 640; sleep 0.3; xdotool mousedown 1; sleep 0.3
for p in "700 600" "600 400" "400 200" "320 40" "300 36" "302 37" "300 36"; do xdotool mousemove $p; sleep 0.3; done
xdotool mouseup 1
graph=$(wait_for "QUENDAL: cartesian.bpr") || { kill $pid; exit 6; }
wait $drag
sleep 2
picture $graph "$3/e2e_graph_window_dropped.png"
menu_keys alt+b k
book=$(wait_for "cartesian.bpr: Koordinatensystem") || { kill $pid; exit 7; }
sleep 1
picture $book "$3/e2e_coordinate_notebook.png"
menu_keys alt+d e
wait $pid
)sh");
    ASSERT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = e2e::ReadLines(Settings());
    ASSERT_EQ(lines.size(), 15u) << run.err;
    EXPECT_EQ(lines[0], (work_.path() / "cartesian.bpr").string());
}

TEST_F(UserRun, ClosingWithUnsavedChangesAsksAndNoEndsTheProgram)
{
    const e2e::RunResult run = RunScript(R"sh(
"$1" & pid=$!
menu_keys alt+d n
dialog=$(wait_for "Neues Grafikfenster") || { kill $pid; exit 3; }
picture $dialog "$3/e2e_new_file_dialog.png"
xdotool windowfocus $dialog; sleep 0.3; xdotool key Return
wait_for "neues Parameterfile: Graph" > /dev/null || { kill $pid; exit 4; }
sleep 1
menu_keys alt+d e
box=$(wait_for "QUENDAL: Warnung") || { kill $pid; exit 5; }
sleep 0.5
picture $box "$3/e2e_unsaved_question.png"
xdotool windowfocus $box; sleep 0.3; xdotool key alt+n
wait $pid
)sh");
    ASSERT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(e2e::ReadLines(Settings()).size(), 15u) << run.err;
}

TEST_F(UserRun, TheContourNotebooksColourPageSavesItsPaletteFile)
{
    const e2e::RunResult run = RunScript(R"sh(
"$1" "$PWD/contour.bpr" & pid=$!
wait_for "QUENDAL: contour.bpr" > /dev/null || { kill $pid; exit 3; }
sleep 2
menu_keys alt+b 3
book=$(wait_for "contour.bpr: 3D-Kontur") || { kill $pid; exit 4; }
sleep 1
picture $book "$3/e2e_contour_files_page.png"
# The colour page by its tab's mnemonic, then its popup menu by a right click on the page.
xdotool windowfocus $book; sleep 0.3; xdotool key alt+2; sleep 1
picture $book "$3/e2e_contour_colour_page.png"
eval $(xdotool getwindowgeometry --shell $book)
xdotool mousemove $((X + WIDTH - 40)) $((Y + HEIGHT - 90)) click 3; sleep 1
xdotool key s
dialog=$(wait_for "Palette speichern") || { kill $pid; exit 5; }
sleep 1
picture $dialog "$3/e2e_palette_save_dialog.png"
xdotool windowfocus $dialog; sleep 0.3; xdotool key ctrl+a; xdotool type "$PWD/kontur.pal"; xdotool key Return
i=0; while [ ! -s kontur.pal ] && [ $i -lt 50 ]; do sleep 0.2; i=$((i+1)); done
menu_keys alt+d e
wait $pid
)sh");
    ASSERT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    // The example's palette: cyan at 0, red at 1.
    const std::filesystem::path palette = work_.File("kontur.pal");
    ASSERT_TRUE(std::filesystem::exists(palette)) << run.err;
    EXPECT_EQ(std::filesystem::file_size(palette), 80u);
    const e2e::RunResult od = e2e::Run({"/usr/bin/od", "-An", "-v", "-f", palette.string()}, work_.path());
    std::istringstream floats(od.out);
    std::vector<float> values;
    for (float value = 0; floats >> value;)
        values.push_back(value);
    const std::vector<float> expected = {0, 1, -1, -1, -1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1};
    EXPECT_EQ(values, expected) << od.out;
}

// The user writes a new free text, clicks its place into the graph window, accepts it with the
// right button and saves: the saved file holds it where the click was, and so does an export.
TEST_F(UserRun, ANewTextIsPlacedWithTheMouseSavedAndExportedThere)
{
    const e2e::RunResult run = RunScript(R"sh(
"$1" "$PWD/cartesian.bpr" & pid=$!
graph=$(wait_for "QUENDAL: cartesian.bpr") || { kill $pid; exit 3; }
menu=$(wait_for "QUENDAL Menu") || { kill $pid; exit 3; }
sleep 2
# The beginnings of the lines of the menu window's message field, which tells the user what to do
# next (the graph window covers the rest of it).
messages() { xwd -id $menu -silent | xwdtopnm 2>/dev/null | pamcut -left 8 -top 52 -width 180 -height 88; }
# Does what the user does until the message field answers: an action that the program was not
# ready for (a click before the drawing waits for it, keys before the window takes them) is done
# again.
until_answered() { t=0; while [ $t -lt 5 ]; do messages > before.pnm; "$@"; i=0
  while [ $i -lt 20 ]; do sleep 0.3; messages > now.pnm; cmp -s before.pnm now.pnm || return 0; i=$((i+1)); done
  t=$((t+1)); done; return 1; }
type_and_apply() { xdotool windowfocus $book; sleep 0.3; xdotool key ctrl+a; xdotool type Hallo; sleep 0.3
  xdotool key alt+a; }
menu_keys alt+b w
book=$(wait_for "cartesian.bpr: Zusatzbeschriftung") || { kill $pid; exit 4; }
sleep 1
until_answered type_and_apply || { kill $pid; exit 5; }
picture $book "$3/e2e_text_page_typed.png"
eval $(xdotool getwindowgeometry --shell $graph)
echo "$WIDTH $HEIGHT" > graph_size
until_answered xdotool mousemove --window $graph $((WIDTH * 3 / 10)) $((HEIGHT * 4 / 10)) click 1 ||
  { kill $pid; exit 6; }
picture $graph "$3/e2e_text_placed.png"
# The right button accepts.
until_answered xdotool mousemove --window $graph 20 20 click 3 || { kill $pid; exit 7; }
# A click the program took after all, once nothing was being placed, opened the graph window's
# popup menu.
for w in $(search_windows --onlyvisible --class quendal); do
  xwininfo -id $w | grep -q 'Override Redirect State: yes' && xdotool key Escape; done
search_windows --onlyvisible --name "cartesian.bpr: Zusatzbeschriftung" > book_back
until_answered menu_keys alt+d s || { kill $pid; exit 8; }
i=0; while kill -0 $pid 2>/dev/null && [ $i -lt 5 ]; do menu_keys alt+d e; sleep 3; i=$((i+1)); done
wait $pid
)sh");
    ASSERT_FALSE(run.timedOut) << run.err;
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(e2e::ReadFile(work_.File("book_back")).empty()) << "the notebook came back after the placement";

    const std::string saved = e2e::ReadFile(work_.File("cartesian.bpr"));
    const std::size_t tag = saved.find("QUENDAL TEXT");
    ASSERT_NE(tag, std::string::npos) << "the text was saved";
    const std::size_t record = tag + 12;
    ASSERT_EQ(saved.compare(record + 44, 6, std::string("Hallo\0", 6)), 0);
    float x = 0, y = 0;
    std::memcpy(&x, saved.data() + record + 4, sizeof x);
    std::memcpy(&y, saved.data() + record + 8, sizeof y);
    EXPECT_NEAR(x, 0.3, 0.02);
    EXPECT_NEAR(y, 0.6, 0.02) << "PM counts from the bottom";

    const std::string eps = work_.File("text.eps");
    ASSERT_EQ(e2e::Run({e2e::Quendal(), work_.File("cartesian.bpr"), "-dev", "psc", "-o", eps}, work_.path()).status,
              0);
    const e2e::RunResult text =
        e2e::Run({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=txtwrite", "-sOutputFile=-", eps},
                 work_.path());
    EXPECT_NE(text.out.find("Hallo"), std::string::npos) << text.out;
}

} // namespace
