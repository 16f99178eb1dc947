// A plot in the old text format is loaded with its data and drawn: the title's markup and the
// graph reach the PostScript page, read back with Ghostscript.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../drawing/draw_test_support.h"
#include "plot_fixture.h"
#include "quendal/engine/drawing/draw_axes.h"
#include "quendal/engine/drawing/draw_graphs.h"
#include "quendal/engine/loading/graph_data.h"
#include "quendal/engine/support/load_log.h"
#include "text_format_fixture.h"

namespace {

// Writes a text-format parameter file and its data table, loads both, draws the plot with and
// without its graph and inspects the resulting EPS files. The order matters: loading the
// parameters fills the axes and graphs of the PlotControl, loading the data needs the file names
// from there, and drawing needs both. KeptLines gathers the loader's messages for the failure
// text, and CurrentDirectory makes the relative file names resolve for as long as it lives.
struct KeptLines : LoadLog {
    std::string lines;
    void Write(LogMode, std::string_view line) override { (lines += line) += '\n'; }
};

// The program runs with the parameter file's folder as its current directory.
struct CurrentDirectory {
    // The old folder is stored in the initialiser, before the body changes it; the other way round
    // the destructor would return to the new one.
    explicit CurrentDirectory(const std::filesystem::path& to) : before(std::filesystem::current_path())
    {
        std::filesystem::current_path(to);
    }
    ~CurrentDirectory() { std::filesystem::current_path(before); }
    std::filesystem::path before;
};

TEST(TextFormatDrawing, TitleMarkupAndTableGraphReachTheEps)
{
    TemporaryFolder folder;
    // The unnamed stream closes at the end of the statement, so the table is complete on disk
    // before anything loads it.
    std::ofstream(folder.File("tab.asc")) << "1 2\n2 7\n3 4\n";
    text_fixture::HeaderValues header;
    header.title = "x[2]";
    text_fixture::BlockValues block;
    block.yFile = "tab.asc";
    block.xFile = "tab.asc";
    block.plotType = "2";
    text_fixture::BlockValues empty;
    // The file holds two blocks but GRAPH_COUNT must be 1: an empty block takes no place among the
    // graphs.
    empty.emptyBlock = true;
    std::ofstream(folder.File("alt.prt"))
        << text_fixture::Header(header) + text_fixture::Block(empty) + text_fixture::Block(block) + "----\n";

    LoggedControl logged;
    PlotControl* pc = logged.control.get();
    std::strcpy(pc->DIRECTORY, folder.File("").c_str());
    std::strcpy(pc->PARAMETER_FILE, "alt.prt");
    // Declared after the folder and therefore destroyed first, so the process has left the folder
    // before it is cleaned up.
    CurrentDirectory inFolder(folder.File(""));
    ASSERT_EQ(QUENDAL_LOAD_PARAMETER_FILE(pc), 0) << logged.FirstLine();
    ASSERT_EQ(pc->GRAPH_COUNT, 1);
    CoordinateSystem& cs = pc->COORDINATE_SYSTEM;
    // The bracketed 2 turns into PLplot's escapes: "#u" goes up to the superscript and "#d" comes
    // back down.
    EXPECT_STREQ(cs.record.TITLE, "x#u2#d");
    EXPECT_FLOAT_EQ(cs.record.AXIS_RATIO, 0.75F);

    Graph& graph = pc->GRAPHS[0];
    KeptLines log;
    ASSERT_EQ(QUENDAL_LOAD_GRAPH_DATA(graph, log), 0) << log.lines;
    // A lower bound only, as the vector may hold more than the table's three points.
    ASSERT_GE(graph.Y_VALUES.size(), 3U);
    EXPECT_EQ(graph.X_VALUES[2], 3.0F);
    EXPECT_EQ(graph.Y_VALUES[1], 7.0F);

    // Set by hand to enclose the table's points, x from 1 to 3 and y from 2 to 7.
    cs.PLOT_RANGE[0] = 0.0F;
    cs.PLOT_RANGE[1] = 4.0F;
    cs.PLOT_RANGE[2] = 0.0F;
    cs.PLOT_RANGE[3] = 8.0F;
    const std::filesystem::path withGraph = folder.File("alt.eps");
    const std::filesystem::path withoutGraph = folder.File("leer.eps");
    draw_test::DrawTo("pscp", withGraph, [&] {
        QUENDAL_DRAW_AXES(cs, 1, 1, 1, 0, 0);
        EXPECT_EQ(QUENDAL_DRAW_GRAPH(graph, cs), 0);
    });
    // The same axes without the graph give the size that the first page must exceed.
    draw_test::DrawTo("pscp", withoutGraph, [&] { QUENDAL_DRAW_AXES(cs, 1, 1, 1, 0, 0); });

    const std::string text = draw_test::EpsText(withGraph);
    // The title is one line "x2": the escapes became a superscript, no bracket or "#" is left.
    bool titleFound = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        // A last line without a newline runs to the end of the text; the next start then lies past
        // the end and stops the loop.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        // On a blank line nothing is found and the whole line is erased; the next search then
        // yields npos, and adding 1 wraps it to 0, a valid position in the empty string.
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(" \r") + 1);
        titleFound = titleFound || line == "x2";
        at = end + 1;
    }
    EXPECT_TRUE(titleFound) << text;
    EXPECT_EQ(text.find('['), std::string::npos) << text;
    EXPECT_EQ(text.find('#'), std::string::npos) << text;
    // The graph adds its line to the page.
    EXPECT_GT(std::filesystem::file_size(withGraph), std::filesystem::file_size(withoutGraph));
    // The bbox device interprets the whole page without writing an image, so a non-zero status
    // means that Ghostscript could not run the PostScript.
    const auto render = draw_test::Run("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + withGraph.string() + "'");
    EXPECT_EQ(render.status, 0) << render.output;
}

} // namespace
