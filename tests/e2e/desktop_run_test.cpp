// quendal on a real display as people run it, under a window manager (openbox) and on a bare X
// server: every dialog of the menu window is painted on the screen, has the keyboard and goes with
// Esc; a dialog that holds the dialog lock keeps the keyboard while the user opens the menus of its
// owner, and closing it gives the program back; a file dialog opened over a notebook takes what the
// user types. The pixels are those the X server shows in each dialog's window (xwd), read by netpbm.
// Pictures are kept under build/ui-pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "tests/common/outside_tools.h"
#include "tests/common/xvfb_session.h"

namespace {

using xvfb_session::Desktop;

bool ToolsMissing(Desktop desktop)
{
    if (!outside_tools::FirstMissing(
             {"Xvfb", "timeout", "xdotool", "xwd", "xwininfo", "xprop", "xwdtopnm", "pnmtopng", "ppmhist"})
             .empty())
        return true;
    return desktop == Desktop::WindowManager && outside_tools::Find("openbox").empty();
}

std::string Name(Desktop desktop) { return desktop == Desktop::WindowManager ? "openbox" : "bare"; }

// Shell helpers of the scripts. Every wait is bounded; an action the program was not ready for yet
// (keys before the menu window takes them) is done again.
const char* const kScriptHelpers = R"sh(unset QT_QPA_PLATFORM
quendal=$1; pictures=$2; desktop=$3
# What is on the screen, for a run that failed: every named window, whether it is shown, the focus.
windows() { for w in $(search_windows --name .); do
  echo "  $w '$(xdotool getwindowname $w 2>/dev/null)' $(xwininfo -id $w 2>/dev/null | grep -c IsViewable)"; done
  echo "  focus $(xdotool getwindowfocus 2>/dev/null)"; }
# Gone from the screen: the window is no longer viewable (or no longer there) within 5 s.
gone() { i=0; while [ $i -lt 50 ]; do xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
  i=$((i+1)); sleep 0.1; done; return 1; }
# The colours the X server shows in a window; a window that nobody painted shows one.
colours() { xwd -id "$1" -silent 2>/dev/null | xwdtopnm 2>/dev/null | ppmhist -noheader 2>/dev/null | wc -l; }
# Waits (5 s at most) until the window shows more than one colour; prints the count.
painted() { i=0; while [ $i -lt 50 ]; do n=$(colours "$1"); [ "$n" -gt 1 ] && break; i=$((i+1)); sleep 0.1; done; echo $n; }
picture() { xwd -id "$1" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$2" 2>/dev/null; }
menu_keys() { m=$(wait_for "QUENDAL Menu") || exit 3; xdotool windowfocus $m; sleep 0.3
  for k in "$@"; do xdotool key $k; sleep 0.4; done; }
# Opens a dialog with keys in the menu window; tries again while it does not come within 10 s (a
# shorter wait on a loaded machine closed, with the Esc of the next try, a dialog that was coming).
open_dialog() { title=$1; shift; t=0; while [ $t -lt 5 ]; do
  [ $t -gt 0 ] && { echo "$(date +%T) again" >&2; menu_keys Escape; }; menu_keys "$@"; j=0
  while [ $j -lt 50 ]; do w=$(find_window "$title"); [ -n "$w" ] && { echo $w; return 0; }; j=$((j+1)); sleep 0.2; done
  t=$((t+1)); done; return 1; }
# Waits until the keyboard is with the window (5 s at most).
has_keyboard() { i=0; while [ $i -lt 50 ]; do [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  i=$((i+1)); sleep 0.1; done; return 1; }
# Where a window's inside is on the screen.
origin() { xwininfo -id "$1" | sed -n -e 's/.*Absolute upper-left X: *//p' -e 's/.*Absolute upper-left Y: *//p' | tr '\n' ' '; }
size() { xwininfo -id "$1" | sed -n -e 's/.*Width: *//p' -e 's/.*Height: *//p' | tr '\n' ' '; }
# The window's rectangle on the screen: x y width height.
rectangle() { echo $(origin "$1") $(size "$1"); }
# The window on the root window that holds it: its window manager's frame, or itself.
frame_of() { w=$(printf '0x%x' "$1"); root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  while :; do p=$(xwininfo -tree -id $w | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  [ -z "$p" ] && return 1; [ "$p" = "$root" ] && { echo $w; return 0; }; w=$p; done; }
# Whether the window is the topmost of the shown windows that overlap it: nothing covers it.
on_top() { f=$(frame_of "$1") || return 1; set -- $(rectangle "$1")
  for c in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    xwininfo -id $c | grep -q IsViewable || continue
    r=$(rectangle $c); set -- "$1" "$2" "$3" "$4" $r
    [ $5 -lt $(($1 + $3)) ] && [ $1 -lt $(($5 + $7)) ] && [ $6 -lt $(($2 + $4)) ] && [ $2 -lt $(($6 + $8)) ] || continue
    [ "$c" = "$f" ]; return; done; return 1; }
# Waits (5 s at most) until a window that opened stays where it is: a window manager moves it once
# it has put its frame around it.
settled() { a=$(origin "$1"); i=0; while [ $i -lt 25 ]; do sleep 0.2; b=$(origin "$1"); [ "$a" = "$b" ] && return 0
  a=$b; i=$((i+1)); done; return 1; }
# Ends the program through its menu; asks again while it is still there (keys it was not ready for).
end_program() { i=0; while kill -0 $pid 2>/dev/null && [ $i -lt 5 ]; do m=$(find_window "QUENDAL Menu"); [ -z "$m" ] && break
  echo "$(date +%T) end, try $i" >&2
  xdotool windowfocus $m; sleep 0.3; for k in Escape alt+d e; do xdotool key $k; sleep 0.4; done
  j=0; while kill -0 $pid 2>/dev/null && [ $j -lt 50 ]; do b=$(find_window "QUENDAL: Warnung")
    [ -n "$b" ] && { echo "$(date +%T) warning box $b" >&2; xdotool windowfocus $b; sleep 0.3; xdotool key alt+n; }
    sleep 0.2; j=$((j+1)); done
  i=$((i+1)); done
  # Bounded too: a program that does not end is named and stopped, and the run fails on its status.
  j=0; while kill -0 $pid 2>/dev/null && [ $j -lt 100 ]; do sleep 0.1; j=$((j+1)); done
  kill -0 $pid 2>/dev/null && { echo "quendal did not end through its menu; on the screen:" >&2; windows >&2; kill $pid; }
  wait $pid; }
)sh";

class DesktopRun : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override
    {
        if (ToolsMissing(GetParam()))
            GTEST_SKIP() << "Xvfb, xdotool, an X tool, a netpbm tool or openbox is missing";
        ASSERT_EQ(e2e::Run({e2e::MakeExamples(), work_.path().string()}, work_.path()).status, 0);
    }

    // Runs the script on the display; the script's exit status is the test's, 0 when all went well.
    e2e::RunResult RunScript(const std::string& body)
    {
        const std::filesystem::path script = work_.File("desktop.sh");
        e2e::WriteFile(script, std::string("#!/bin/sh\n") + xvfb_session::kWindowSearch + kScriptHelpers + body);
        const std::vector<std::string> argv{"/bin/sh", script.string(), e2e::Quendal(),
                                            e2e::PicturesFolder().string(), Name(GetParam())};
        return e2e::RunOnX("1024x768x24", argv, work_.path(), 270, GetParam());
    }

    TemporaryFolder work_;
};

// The dialogs of the menu window, each opened over the graph window: the keys that open it, its
// title (a pattern, as xdotool searches) and the name of its picture.
struct MenuDialog {
    const char* keys;
    const char* title;
    const char* picture;
    const char* close = "Escape"; // the key that closes it
};
const std::vector<MenuDialog> kFileAndHelpDialogs = {
    {"alt+h Udiaeresis", "Produktinformation", "about"},
    {"alt+d n", "Neues Grafikfenster", "new_file"},
    {"alt+d l", "Parameterfile laden", "load"},
    {"alt+d u", "Parameterfile speichern", "save_as"},
    {"alt+d x", "File-Export/Drucken", "export"},
    // "~Ok" makes a new file; the dialog goes from the screen at once.
    {"alt+d n", "Neues Grafikfenster", "new_file_ok", "Return"},
};
const std::vector<MenuDialog> kToolAndOptionDialogs = {
    {"alt+e m", "QUENDAL: Datenmonitor", "data_monitor"},
    {"alt+e n", "QUENDAL: Datennavigation", "navigation"},
    {"alt+o Down Return", "Optionen: Standardpfade", "default_paths"},
    {"alt+o p", "Optionen: Programmaufrufe", "program_calls"},
};
const std::vector<MenuDialog> kNotebooks = {
    {"alt+b k", "cartesian.bpr: Koordinatensystem", "coordinate_notebook"},
    {"alt+b g", "cartesian.bpr: Graph.en.", "graph_notebook"},
    {"alt+b w", "cartesian.bpr: Zusatzbeschriftung", "annotation_notebook"},
};

class DialogsRun : public DesktopRun {
protected:
    // Opens each dialog over the graph window and closes it with its key. For each the script writes
    // "picture|colours|has keyboard|on top|gone after the key": the colours are those the X server shows
    // in the dialog's own window while nothing covers it; a client that nobody painted shows the
    // one colour behind it.
    void CheckDialogs(const std::vector<MenuDialog>& dialogs)
    {
        std::ostringstream body;
        body << R"sh(
"$quendal" "$PWD/cartesian.bpr" & pid=$!
wait_for "QUENDAL: cartesian.bpr" > /dev/null || { kill $pid; exit 3; }
wait_for "QUENDAL Menu" > /dev/null || { kill $pid; exit 3; }
check() { title=$1; name=$2; close=$3; shift 3
  echo "$(date +%T) $name" >&2
  w=$(open_dialog "$title" "$@") || { echo "$name|0|0|0|0" >> report; return; }
  has_keyboard $w && k=1 || k=0
  settled $w; on_top $w && t=1 || t=0
  n=$(painted $w); picture $w "$pictures/e2e_${desktop}_${name}.png"
  xdotool key $close; gone $w && g=1 || g=0
  echo "$name|$n|$k|$t|$g" >> report; }
)sh";
        for (const MenuDialog& dialog : dialogs)
            body << "check \"" << dialog.title << "\" " << dialog.picture << " " << dialog.close << " " << dialog.keys
                 << "\n";
        body << "end_program\n";
        const e2e::RunResult run = RunScript(body.str());
        ASSERT_FALSE(run.timedOut) << run.err;
        EXPECT_EQ(run.status, 0) << run.err;

        std::map<std::string, std::vector<std::string>> report;
        for (const std::string& line : e2e::ReadLines(work_.File("report"))) {
            std::vector<std::string> fields;
            std::istringstream split(line);
            for (std::string field; std::getline(split, field, '|');)
                fields.push_back(field);
            if (fields.size() == 5)
                report[fields[0]] = fields;
        }
        for (const MenuDialog& dialog : dialogs) {
            const auto it = report.find(dialog.picture);
            ASSERT_NE(it, report.end()) << dialog.title << " was not checked\n" << run.err;
            const std::vector<std::string>& fields = it->second;
            EXPECT_GT(std::stoi(fields[1]), 1) << dialog.title << ": its window shows no painted picture";
            EXPECT_EQ(fields[2], "1") << dialog.title << ": the keyboard is not with it";
            EXPECT_EQ(fields[3], "1") << dialog.title << ": another window covers it";
            EXPECT_EQ(fields[4], "1") << dialog.title << ": still on the screen after " << dialog.close;
        }
    }
};

TEST_P(DialogsRun, TheFileAndHelpDialogsArePaintedOnTopHaveTheKeyboardAndGoWithEsc)
{
    CheckDialogs(kFileAndHelpDialogs);
}

TEST_P(DialogsRun, TheToolAndOptionDialogsArePaintedOnTopHaveTheKeyboardAndGoWithEsc)
{
    CheckDialogs(kToolAndOptionDialogs);
}

TEST_P(DialogsRun, TheNotebooksArePaintedOnTopHaveTheKeyboardAndGoWithEsc)
{
    CheckDialogs(kNotebooks);
}

// The About dialog holds the dialog lock: opening the menus of the menu window leaves the keyboard
// with it, so Esc closes it; opened again, a click on "~Ok" closes it; the program then loads again.
// A file dialog opened over a notebook takes the name the user types, and the notebook's page is
// painted again once it has gone.
TEST_P(DesktopRun, TheAboutDialogKeepsTheKeyboardAndASaveOverANotebookTakesTheTypedName)
{
    const e2e::RunResult run = RunScript(R"sh(
"$quendal" "$PWD/cartesian.bpr" & pid=$!
wait_for "QUENDAL: cartesian.bpr" > /dev/null || { kill $pid; exit 3; }
menu=$(wait_for "QUENDAL Menu") || { kill $pid; exit 3; }
about=$(open_dialog "Produktinformation" alt+h Udiaeresis) || { kill $pid; exit 4; }
has_keyboard $about && settled $menu || { kill $pid; exit 5; }
# Each menu of the menu window: the first opened with a click on its title, the others in turn.
set -- $(origin $menu)
xdotool mousemove $(($1 + 20)) $(($2 + 10)) click 1; sleep 0.5
picture $menu "$pictures/e2e_${desktop}_menu_open_over_about.png"
for k in 1 2 3 4 5; do xdotool key Right; sleep 0.4; done
xdotool key Escape
has_keyboard $about || { kill $pid; exit 6; }
xdotool key Escape
gone $about || { kill $pid; exit 7; }
# The dialog lock is free again: Load opens its file dialog.
load=$(open_dialog "Parameterfile laden" alt+d l) || { kill $pid; exit 8; }
has_keyboard $load; xdotool key Escape; gone $load || { kill $pid; exit 9; }
# Again, closed with a click on its button.
about=$(open_dialog "Produktinformation" alt+h Udiaeresis) || { kill $pid; exit 10; }
has_keyboard $about && settled $about || { kill $pid; exit 10; }
set -- $(origin $about) $(size $about)
xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 - 30)) click 1
gone $about || { kill $pid; exit 11; }
# A notebook open and holding the keyboard; "Speichern unter" from the menu window's menu.
menu_keys Escape alt+b k
book=$(wait_for "cartesian.bpr: Koordinatensystem") || { kill $pid; exit 12; }
settled $book; xdotool windowfocus $book; has_keyboard $book || { kill $pid; exit 13; }
set -- $(origin $menu)
xdotool mousemove $(($1 + 20)) $(($2 + 10)) click 1; sleep 0.5; xdotool key u
save=$(wait_for "Parameterfile speichern") || { kill $pid; exit 14; }
has_keyboard $save || { kill $pid; exit 15; }
picture $save "$pictures/e2e_${desktop}_save_as_over_notebook.png"
xdotool key ctrl+a; xdotool type "$PWD/gesichert.bpr"; xdotool key Return
i=0; while [ ! -s gesichert.bpr ] && [ $i -lt 50 ]; do sleep 0.2; i=$((i+1)); done
# The notebook's page is painted again once the file dialog above it has gone.
gone $save || { kill $pid; exit 16; }
[ "$(painted $book)" -gt 1 ] || { kill $pid; exit 17; }
picture $book "$pictures/e2e_${desktop}_notebook_after_save.png"
end_program
)sh");
    ASSERT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string saved = e2e::ReadFile(work_.File("gesichert.bpr"));
    EXPECT_EQ(saved.substr(0, 16), "QUENDAL BIN-FILE") << "the typed name was not the one saved";
}

std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info)
{
    return info.param == Desktop::WindowManager ? "UnderOpenbox" : "OnABareServer";
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopRun, ::testing::Values(Desktop::WindowManager, Desktop::Bare), DesktopName);
INSTANTIATE_TEST_SUITE_P(Desktops, DialogsRun, ::testing::Values(Desktop::WindowManager, Desktop::Bare), DesktopName);

} // namespace
