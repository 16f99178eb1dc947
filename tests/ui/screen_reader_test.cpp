// What a screen reader finds of the program: the accessibility tree as an AT-SPI client reads it
// from Qt's own bridge, on an X server and an accessibility bus of the test's own. The program
// runs in process and is driven as a user drives it; while each dialog or popup menu is open a
// Python client (tests/ui/atspi_tree.py) reads the whole tree.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QKeyEvent>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/pm/dialog.h"
#include "platform/pm/qt/qt_presenter.h"
#include "platform/pm/testing.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/outside_tools.h"
#include "tests/common/xvfb_session.h"
#include "tests/ui/plot_files.h"
#include "tests/ui/program_fixture.h"

namespace {

constexpr const char* kChild = "UI_ATSPI_CHILD";
constexpr const char* kPython = "/usr/bin/python3"; // the interpreter Debian's bindings are built for

struct Node {
    int depth = 0;
    std::string role, name, states;
};

std::vector<Node> ParseTree(const std::string& text)
{
    std::vector<Node> tree;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        if (fields.size() < 3 || fields[0].empty() || !std::isdigit(static_cast<unsigned char>(fields[0][0])))
            continue;
        tree.push_back({std::stoi(fields[0]), fields[1], fields[2], fields.size() > 3 ? fields[3] : ""});
    }
    return tree;
}

bool Has(const std::vector<Node>& tree, const std::string& role, const std::string& name)
{
    for (const Node& node : tree)
        if (node.role == role && node.name == name)
            return true;
    return false;
}

// The names of the items of the popup menus that are open as windows of the program.
std::vector<std::string> OpenPopupItems(const std::vector<Node>& tree)
{
    std::vector<std::string> items;
    for (std::size_t k = 0; k < tree.size(); ++k) {
        if (tree[k].depth != 1 || tree[k].role != "popup menu" || tree[k].states.find("showing") == std::string::npos)
            continue;
        for (std::size_t item = k + 1; item < tree.size() && tree[item].depth > 1; ++item)
            if (tree[item].depth == 2 && tree[item].role != "separator")
                items.push_back(tree[item].name);
    }
    return items;
}

// A key typed into a widget, as the window system delivers it.
void Type(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

class ScreenReaderOnX : public ProgramFixture {
protected:
    void SetUp() override
    {
        if (!std::getenv(kChild))
            GTEST_SKIP() << "runs only on its own X server and bus, started by ScreenReader.ReadsTheProgram";
        ProgramFixture::SetUp();
        set_up_ = true;
    }
    void TearDown() override
    {
        if (set_up_)
            ProgramFixture::TearDown();
    }

    // The tree as the client reads it now, while the program goes on serving its windows.
    std::vector<Node> ReadTree()
    {
        std::atomic<bool> done{false};
        std::string output;
        int status = -1;
        std::thread client([&] {
            const std::string command = std::string(kPython) + " '" + QUENDAL_SOURCE_DIR + "/tests/ui/atspi_tree.py' " +
                                        std::to_string(getpid()) + " 60 2>&1";
            if (FILE* pipe = popen(command.c_str(), "r")) {
                char buffer[4096];
                for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                    output.append(buffer, n);
                status = pclose(pipe);
            }
            done = true;
        });
        const bool read = RunUntil([&] { return done.load(); }, 150000);
        client.join();
        EXPECT_TRUE(read);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        return ParseTree(output);
    }

    // What holds in every tree: each control a user operates has a name, and each radio button
    // the program shows is announced as one, never as a check box.
    void ExpectReadable(const std::vector<Node>& tree, const std::string& where)
    {
        ASSERT_FALSE(tree.empty()) << where;
        static const std::set<std::string> operated = {"push button", "check box",   "radio button", "toggle button",
                                                       "text",        "spin button", "combo box"};
        for (const Node& node : tree)
            if (operated.count(node.role) != 0 && node.name.empty())
                ADD_FAILURE() << where << ": a " << node.role << " without a name (" << node.states << ")";
        int radios = 0;
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* radio = qobject_cast<QRadioButton*>(widget);
            if (!radio || !radio->isVisible())
                continue;
            ++radios;
            const std::string name = QAccessible::queryAccessibleInterface(radio)->text(QAccessible::Name).toStdString();
            EXPECT_TRUE(Has(tree, "radio button", name)) << where << ": \"" << name << "\" is not read as a radio button";
            EXPECT_FALSE(Has(tree, "check box", name)) << where << ": \"" << name << "\" is read as a check box";
        }
        std::printf("%s: %zu objects, %d radio buttons\n", where.c_str(), tree.size(), radios);
    }

    // The user chooses `command` from the menu; once dialog `id` is open the tree is read and
    // checked. Returns the dialog, 0 when it did not open.
    HWND OpenAndRead(ULONG command, ULONG id, const std::string& where, std::vector<Node>& tree)
    {
        ChooseMenu(command);
        RunUntil([&] { return OpenDialog(id) != 0; });
        const HWND dialog = OpenDialog(id);
        EXPECT_NE(dialog, 0u) << where << " did not open";
        if (!dialog)
            return 0;
        tree = ReadTree();
        ExpectReadable(tree, where);
        return dialog;
    }
    // The user closes a dialog with its button and the dialog goes.
    void CloseWith(HWND dialog, ULONG button)
    {
        pm::Click(WinWindowFromID(dialog, button));
        EXPECT_TRUE(RunUntil([&] { return !WinIsWindow(0, dialog) || !WinIsWindowVisible(dialog); }));
        RunPending();
    }
    // Shift+F10 typed in the window that `hwnd` shows in.
    void PressShiftF10(HWND hwnd)
    {
        RunPending();
        QWidget* widget = pm::WidgetOfWindow(hwnd);
        ASSERT_NE(widget, nullptr);
        Type(widget, Qt::Key_F10, Qt::ShiftModifier);
    }
    QPointer<QMenu> WaitForPopup()
    {
        QPointer<QMenu> popup;
        RunUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible() && !menu->parentWidget())
                    popup = menu;
            return popup != nullptr;
        });
        return popup;
    }

private:
    bool set_up_ = false;
};

TEST_F(ScreenReaderOnX, TheLogTheNewFileAndTheOptionsDialogsAreReadAsTheyAre)
{
    Start();
    std::vector<Node> tree;
    const HWND new_file = OpenAndRead(ids::kCmdNew, ids::kDlgNewFile, "new file", tree);
    ASSERT_NE(new_file, 0u);
    EXPECT_TRUE(Has(tree, "text", "Messages:")) << "the log is named by its label";
    for (const char* choice : {"Standard", "Vorlage laden", "2D-Graph(en)", "3D-Kontur"})
        EXPECT_TRUE(Has(tree, "radio button", choice)) << choice;
    Picture(new_file, "screen_reader_new_file");
    CloseWith(new_file, ids::kNewCancel);

    const HWND paths = OpenAndRead(ids::kCmdDefaultPaths, ids::kDlgOptions, "default paths", tree);
    ASSERT_NE(paths, 0u);
    for (const char* row : {"Parameterfiles:", "Datenfiles:", "Export-Files:", "FLI-Animationen:"})
        EXPECT_TRUE(Has(tree, "text", row)) << row;
    Picture(paths, "screen_reader_default_paths");
    CloseWith(paths, ids::kOptionsCancel);
}

TEST_F(ScreenReaderOnX, AGraphPlotsDialogsColoursAndPopupMenuAreReadAsTheyAre)
{
    Start();
    LoadFromMenu(plot_files::WriteLinePlot(folder_.path().string()));

    std::vector<Node> tree;
    const HWND exporter = OpenAndRead(ids::kCmdExport, ids::kDlgExport, "export", tree);
    ASSERT_NE(exporter, 0u);
    for (const char* layout : {"Portrait", "Landscape", "oben", "unten"})
        EXPECT_TRUE(Has(tree, "radio button", layout)) << layout;
    CloseWith(exporter, ids::kCancelExport);

    const HWND navigation = OpenAndRead(ids::kCmdNavigation, ids::kDlgNavigation, "navigation", tree);
    ASSERT_NE(navigation, 0u);
    for (const char* shift : {"nach oben", "nach unten", "nach links", "nach rechts"})
        EXPECT_TRUE(Has(tree, "push button", shift)) << shift;
    Picture(navigation, "screen_reader_navigation");
    CloseWith(navigation, ids::kCancelNavigation);

    // The graph window's popup menu, opened from the keyboard once the redraw after the
    // navigation has ended and the drawing thread listens to the window again.
    ASSERT_TRUE(WaitForDrawing());
    PressShiftF10(pc_->PLOT_WINDOW);
    QPointer<QMenu> popup = WaitForPopup();
    ASSERT_FALSE(popup.isNull()) << "Shift+F10 in the graph window opened no popup menu";
    tree = ReadTree();
    const std::vector<std::string> items = OpenPopupItems(tree);
    for (const char* item : {"Datei", "Bearbeiten", "Fenster", "Monitor", "Navigation", "Optionen", "Darstellung",
                             "F1 HTML-Handbuch", "F2 Postscript-Preview"})
        EXPECT_TRUE(std::find(items.begin(), items.end(), item) != items.end()) << item << " is not read in the popup";
    Type(popup, Qt::Key_Escape, Qt::NoModifier);
    RunUntil([&] { return !popup || !popup->isVisible(); }); // a closed popup goes

    // The colour dialog of the coordinate system's display page.
    ChooseMenu(ids::kCmdCoordinateSystem);
    NoteBook& axes = *pc_->NOTEBOOKS[0];
    ASSERT_TRUE(RunUntil([&] { return axes.IsShown() && axes.PageWindow(0) != 0; }));
    const HWND control = WinWindowFromID(axes.Client(), ids::kNotebookControl);
    const ULONG first = static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
    pm::TurnPage(control, static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, first, MPFROM2SHORT(BKA_NEXT, 0))));
    ASSERT_TRUE(RunUntil([&] { return axes.PageWindow(1) != 0; }));
    pm::Click(WinWindowFromID(axes.PageWindow(1), ids::kCmdDisplayForeground));
    ASSERT_TRUE(RunUntil([] { return OpenStyleDialogs().size() == 1; }));
    const HWND colours = OpenStyleDialogs().front().dialog;
    tree = ReadTree();
    ExpectReadable(tree, "colour dialog");
    for (const char* colour : {"Schwarz", "Dunkelblau", "Cyan", "Lachsrosa", "Blauviolett", "Gelb", "Weiß"})
        EXPECT_TRUE(Has(tree, "radio button", colour)) << colour;
    Picture(colours, "screen_reader_colours");
    CloseWith(colours, ids::kIdColourCancel);
}

TEST_F(ScreenReaderOnX, TheContourColourPageAndItsPaletteMenuAreReadAsTheyAre)
{
    Start();
    LoadFromMenu(plot_files::WriteContourPlot(folder_.path().string(), "kontur.3dp"));
    ChooseMenu(ids::kCmdGraphs);
    NoteBook& contour = *pc_->NOTEBOOKS[1];
    ASSERT_TRUE(RunUntil([&] { return contour.IsShown() && contour.PageWindow(0) != 0; }));
    const HWND control = WinWindowFromID(contour.Client(), ids::kNotebookControl);
    ULONG page = static_cast<ULONG>(WinSendMsg(control, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_LAST, 0)));
    pm::TurnPage(control, page);
    ASSERT_TRUE(RunUntil([&] { return contour.PageWindow(3) != 0; }));
    const HWND colours = contour.PageWindow(3);
    std::vector<Node> tree = ReadTree();
    ExpectReadable(tree, "contour colours");
    // The palette's colour buttons are named by the colour they show (the fixture's first is cyan).
    EXPECT_TRUE(Has(tree, "push button", "Farbton 1: Rot 0, Grün 255, Blau 255"));
    Picture(colours, "screen_reader_contour_colours");

    PressShiftF10(colours);
    QPointer<QMenu> popup = WaitForPopup();
    ASSERT_FALSE(popup.isNull()) << "Shift+F10 on the page opened no popup menu";
    tree = ReadTree();
    EXPECT_EQ(OpenPopupItems(tree), (std::vector<std::string>{"Farbpalette laden", "Farbpalette speichern"}));
    Type(popup, Qt::Key_Escape, Qt::NoModifier);
    RunUntil([&] { return !popup || !popup->isVisible(); }); // a closed popup goes
}

// Starts the tests above on an X server of their own with a session bus of their own, on which
// Qt's bridge and the client find the accessibility bus.
TEST(ScreenReader, ReadsTheProgramThroughAtSpi)
{
    if (const std::string missing = outside_tools::FirstMissing(
            {"Xvfb", "dbus-run-session", "timeout", kPython, "/usr/libexec/at-spi-bus-launcher"});
        !missing.empty())
        GTEST_SKIP() << missing << " is missing: scripts/setup installs what AT-SPI needs";
    if (std::system((std::string(kPython) + " -c 'import pyatspi' >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << kPython << " cannot load pyatspi: scripts/setup installs python3-pyatspi";
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    // The bridge is on whatever the desktop's settings say; without a desktop it is asked for.
    const std::string command = "/bin/sh '" + xvfb_session::Script() + "' 280 1024x768x24 dbus-run-session -- env " +
                                "-u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 " + kChild +
                                "=1 '" + std::string(self, static_cast<std::size_t>(n)) +
                                "' --gtest_filter='ScreenReaderOnX.*' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

} // namespace
