// Loading and saving whole parameter files: fixtures written at explicit offsets.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "binary_fixture.h"
#include "grelan/grelan.h"
#include "plot_fixture.h"
#include "text_format_fixture.h"
#include "tests/common/record_offsets.h"
#include "tests/common/recording_host.h"
#include "tests/common/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
namespace ro = record_offsets;

// Writes parameter files into a temporary folder, loads them into a plot control, and checks the
// resulting records, log lines and calls to the user interface. Load and Save both set the file
// name in the control, which joins it with the directory set by Fresh. Binary files are built at
// explicit offsets, so a test can damage one field or cut the file inside a chosen record. Saved
// files are read back as bytes and compared with what was loaded. A load clears the reload
// request, which is why Load sets it again each time.
class ParameterFile : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }

    // Replaces the control and its log but keeps the folder, its files and the recorded host
    // calls. pc_ points into the object owned by logged_ and must be renewed together with it, or
    // it would dangle.
    void Fresh()
    {
        logged_ = std::make_unique<LoggedControl>();
        pc_ = logged_->control.get();
        std::strcpy(pc_->DIRECTORY, folder_.path().c_str());
    }

    int Load(const std::string& name, const std::string& bytes)
    {
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the load opens it.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        std::strcpy(pc_->PARAMETER_FILE, name.c_str());
        pc_->RELOAD_PARAMETERS = reload_; // as when the file is chosen
        return QUENDAL_LOAD_PARAMETER_FILE(pc_);
    }

    // Binary mode and stream iterators keep zero bytes and line ends as they are, which the byte
    // comparisons depend on.
    std::string Contents(const std::string& name) const
    {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    int Save(const std::string& name)
    {
        std::strcpy(pc_->PARAMETER_FILE, name.c_str());
        return QUENDAL_SAVE_PARAMETER_FILE(pc_);
    }

    // Declared before the control, so the folder is removed after the control has been destroyed.
    TemporaryFolder folder_;
    std::unique_ptr<LoggedControl> logged_;
    PlotControl* pc_ = nullptr;
    RecordingHost host_; // what a load asks of the user interface
    // Set to 0 by tests that load without a request to read the file again.
    int reload_ = 1;
};

// The full round trip: what is loaded and saved unchanged must give the same bytes. The order of
// the host calls matters too, as the old graph pages are reset before new ones are added.
TEST_F(ParameterFile, TwoGraphsTwoPairsLoadAndSaveByteIdentical)
{
    const std::string file = binary_fixture::CartesianFile(2, 2);
    ASSERT_EQ(file.size(), 5176U);
    ASSERT_EQ(Load("zwei.bpr", file), 0);
    EXPECT_EQ(pc_->GRAPH_COUNT, 2);
    EXPECT_EQ(pc_->ANNOTATION_COUNT, 2);
    EXPECT_EQ(pc_->PLOT_KIND, 0);
    EXPECT_EQ(pc_->RELOAD_PARAMETERS, 0);
    EXPECT_EQ(pc_->NEW_FILE_FLAG, 0);
    EXPECT_STREQ(pc_->GRAPHS[1].record.Y_FILE, "g1.asc");
    EXPECT_EQ(pc_->GRAPHS[1].NUMBER, 1);
    EXPECT_EQ(pc_->GRAPHS[1].HAS_DATA, 1);
    EXPECT_STREQ(pc_->TEXTS[1].record.TEXT, "Text 1");
    EXPECT_EQ(pc_->TEXTS[1].ACTIVE, 1);
    EXPECT_EQ(pc_->VECTORS[1].record.SHOW, 1);
    EXPECT_EQ(host_.Calls(), (std::vector<std::string>{"ResetGraphPages", "AddGraphPages 2", "AnnotationPages 2"}));
    EXPECT_TRUE(logged_->Quiet());

    ASSERT_EQ(Save("zwei.bpr"), 0);
    EXPECT_EQ(Contents("zwei.bpr"), file);
    EXPECT_EQ(pc_->WARN_OVERWRITE, 0);
}

// Both lists at their limit. Compared with the 5176 bytes for two graphs and two pairs, 28 more of
// each add 64792 bytes, or 2314 for a graph with its pair.
TEST_F(ParameterFile, ThirtyGraphsWithThirtyPairs)
{
    const std::string file = binary_fixture::CartesianFile(30, 30);
    ASSERT_EQ(file.size(), 69968U);
    ASSERT_EQ(Load("voll.bpr", file), 0);
    EXPECT_EQ(pc_->GRAPH_COUNT, 30);
    EXPECT_EQ(pc_->ANNOTATION_COUNT, 30);
    EXPECT_STREQ(pc_->TEXTS[29].record.TEXT, "Text 29");
    ASSERT_EQ(Save("voll.bpr"), 0);
    EXPECT_EQ(Contents("voll.bpr"), file);
}

TEST_F(ParameterFile, JunkAfterTheTextTagStopsAtThirtyPairs)
{
    // Text records without vector tags: every pair counts, and reading stops at the 30th.
    std::string texts = "QUENDAL TEXT";
    for (int i = 0; i < 40; ++i)
        texts += binary_fixture::Text("t");
    ASSERT_EQ(Load("texte.bpr", binary_fixture::CartesianFile(1, 0) + texts), 0);
    EXPECT_EQ(pc_->GRAPH_COUNT, 1);
    // 40 texts are in the file, but the arrays hold 30 pairs, so reading further would write past
    // them.
    EXPECT_EQ(pc_->ANNOTATION_COUNT, MAX_NR_OF_TEXTS);

    // Bytes that are no records at all stop there too, and their values are refused.
    EXPECT_EQ(Load("junk.bpr", binary_fixture::CartesianFile(1, 0) + "QUENDAL TEXT" + std::string(60000, 'j')), 1);
    EXPECT_EQ(pc_->ANNOTATION_COUNT, MAX_NR_OF_TEXTS);
    EXPECT_TRUE(logged_->Holds("(TEXT_COLOUR)"));
}

TEST_F(ParameterFile, TwoGraphsWithoutAnnotations)
{
    // Leftovers of an earlier plot: a file without annotations must clear both the count and the
    // old text.
    pc_->ANNOTATION_COUNT = 4;
    std::strcpy(pc_->TEXTS[0].record.TEXT, "alt");
    ASSERT_EQ(Load("ohne.bpr", binary_fixture::CartesianFile(2, 0)), 0);
    EXPECT_EQ(pc_->GRAPH_COUNT, 2);
    EXPECT_EQ(pc_->ANNOTATION_COUNT, 0);
    EXPECT_STREQ(pc_->TEXTS[0].record.TEXT, "");
}

// Each case damages one thing, and the message must name the place, counting graphs and pairs from
// 1. Cut records, refused values and missing parts all return 1.
TEST_F(ParameterFile, LoadFailuresAreReported)
{
    std::string badColour = binary_fixture::CartesianFile(2, 0);
    // Skips one whole graph record, so the colour 99 lands in the second graph and the message has
    // to say 2.
    binary_fixture::Put16(badColour, ro::kFirstGraphAt + ro::kGraphBytes + ro::graph::kColour, 99);
    std::string badFont = binary_fixture::CartesianFile(1, 0);
    binary_fixture::Put32(badFont, ro::kCoordinateSystemAt + ro::coordinate_system::kTitleFont, 9);
    std::string badRatio = binary_fixture::CartesianFile(1, 0);
    // These are the bits of a float NaN. It compares false with every limit, so a check that only
    // asks for too small or too large would let it through.
    binary_fixture::Put32(badRatio, ro::kCoordinateSystemAt + ro::coordinate_system::kAxisRatio, 0x7FC00000U);
    std::string badPosition = "QUENDAL 3DP-FILE" + binary_fixture::CoordinateSystem() +
                              std::string(ro::kZLegendBytes + ro::kContourBytes, '\0');
    binary_fixture::Put16(badPosition, ro::kZLegendAt + ro::z_legend::kPosition, 7);
    // The rest of the legend is zero; fonts of 2, as in the contour file that loads below, leave
    // the position 7 as the value to be refused.
    binary_fixture::Put32(badPosition, ro::kZLegendAt + ro::z_legend::kNumbersFont, 2);
    binary_fixture::Put32(badPosition, ro::kZLegendAt + ro::z_legend::kFont, 2);
    // Cutting 30 bytes off the end hits the second pair and leaves the first one whole.
    const std::string cutText = binary_fixture::CartesianFile(1, 2);
    const struct {
        const char* name;
        std::string bytes;
        const char* expectMessage;
    } cases[] = {
        {"truncated graph", binary_fixture::CartesianFile(2, 0).substr(0, ro::kFirstGraphAt + ro::kGraphBytes + 1000),
         "bei Graph 2."},
        {"header only", "QUENDAL BIN-FILE" + binary_fixture::CoordinateSystem(), "bei Graph 1."},
        {"cut text", cutText.substr(0, cutText.size() - 30), "bei Text/Vektor 2."},
        {"cut first text", binary_fixture::CartesianFile(1, 1).substr(0, ro::kFirstGraphAt + ro::kGraphBytes + 100),
         "bei Text/Vektor 1."},
        {"bad colour", badColour, "bei Graph 2 einen"},
        {"bad font", badFont, "(TITLE_FONT)"},
        {"bad ratio", badRatio, "(AXIS_RATIO)"},
        {"bad legend position", badPosition, "(POSITION)"},
        {"short contour",
         "QUENDAL 3DP-FILE" + binary_fixture::CoordinateSystem() + std::string(ro::kZLegendBytes + 100, '\0'),
         "3D-Kontur"},
        {"short legend", "QUENDAL 3DP-FILE" + binary_fixture::CoordinateSystem() + std::string(100, '\0'),
         "3D-Legende"},
        {"tag only", "QUENDAL BIN-FILE", "Koordinatensystems"},
    };
    for (const auto& c : cases) {
        // A new log for each case, so a message from the case before cannot satisfy the check.
        Fresh();
        pc_->MESSAGE_LOG->SetShowInfos(0); // errors show even with information lines off
        EXPECT_EQ(Load("f.bpr", c.bytes), 1) << c.name;
        EXPECT_TRUE(logged_->Holds(c.expectMessage)) << c.name << ": " << logged_->FirstLine();
    }
}

// Leaving means being taken out: each file that is missing or has an unknown tag is removed from
// the history by its full path. These two calls are all the host sees, so the graph pages stay
// untouched.
TEST_F(ParameterFile, MissingAndWrongFilesLeaveTheHistory)
{
    std::strcpy(pc_->PARAMETER_FILE, "Fehlt.BPR");
    EXPECT_EQ(QUENDAL_LOAD_PARAMETER_FILE(pc_), 1);
    EXPECT_TRUE(logged_->Holds("konnte nicht gefunden werden."));
    EXPECT_EQ(Load("Falsch.bpr", "QUENDAL NIX-FILE" + binary_fixture::CoordinateSystem()), 1);
    EXPECT_TRUE(logged_->Holds("hat das falsche Format."));
    const std::string removed = "RemoveHistory ";
    EXPECT_EQ(host_.Calls(),
              (std::vector<std::string>{removed + folder_ / "Fehlt.BPR", removed + folder_ / "Falsch.bpr"}));
}

// The file holds one graph, but the count of 3 set by hand survives since no reload was asked for.
// NEW_FILE returns 0 although the folder has no such file.
TEST_F(ParameterFile, NothingIsReadWithoutReloadOrForANewFile)
{
    reload_ = 0;
    pc_->GRAPH_COUNT = 3;
    EXPECT_EQ(Load("k.bpr", binary_fixture::CartesianFile(1, 0)), 0);
    EXPECT_EQ(pc_->GRAPH_COUNT, 3);
    std::strcpy(pc_->PARAMETER_FILE, "NEW_FILE");
    EXPECT_EQ(QUENDAL_LOAD_PARAMETER_FILE(pc_), 0);
}

// The height is not simply proportional to the ratio: 0.75 gives 450 in the old-format test, which
// would mean 300 for 0.5, but the window gets 318.
TEST_F(ParameterFile, FlatPlotWindowHeight)
{
    std::string file = "QUENDAL BIN-FILE" + binary_fixture::CoordinateSystem(0.5F) + binary_fixture::Graph("a");
    ASSERT_EQ(Load("flach.bpr", file), 0);
    EXPECT_EQ(pc_->WINDOW_CY, 318);
}

// The control dialog loads a template in main while a drawing thread may hold the plot lock and
// wait for main: the load must not wait for that lock.
TEST_F(ParameterFile, ALoadNeverWaitsForTheDrawingThreadsPlotLock)
{
    std::atomic<bool> held{false}, loaded{false}, released{false};
    std::thread drawing([&] {
        std::lock_guard lock(grelan::PlotLock());
        held = true;
        // Holds the lock until the load is done, for at most 500 * 10 ms, about 5 seconds. The
        // limit turns a load that waits for the lock into a failed check instead of a hanging
        // test.
        for (int wait = 0; wait < 500 && !loaded; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Set while the lock is still held, so a load that had to wait for the lock would find it
        // true on return.
        released = true;
    });
    // The load may start only once the lock is really taken, or the test would prove nothing.
    while (!held)
        std::this_thread::yield();
    std::string file = "QUENDAL BIN-FILE" + binary_fixture::CoordinateSystem(0.5F) + binary_fixture::Graph("a");
    std::ofstream(folder_ / "vorlage.bpr", std::ios::binary) << file;
    std::strcpy(pc_->PARAMETER_FILE, "vorlage.bpr");
    bool windowResized = false;
    // The checks up to the join must not leave the test early: destroying a thread that has not
    // been joined ends the whole program.
    EXPECT_EQ(QUENDAL_LOAD_PARAMETER_FILE(pc_, &windowResized), 0);
    // Must come before loaded is set, because the drawing thread then sets released itself.
    EXPECT_FALSE(released) << "the load waited for the plot lock";
    loaded = true;
    drawing.join();
    EXPECT_TRUE(windowResized) << "the drawing thread is told to pass the new height to its stream";
    EXPECT_EQ(pc_->WINDOW_CY, 318);
}

// The tag selects the kind of plot. A 2DP file has graphs like a Cartesian one and gives kind 1; a
// 3DP file has a legend and a contour record in place of the graphs, and display mode -9 turns it
// into kind 3.
TEST_F(ParameterFile, PolarAndContourFiles)
{
    std::string polar = "QUENDAL 2DP-FILE" + binary_fixture::CoordinateSystem(1.0F) + binary_fixture::Graph("p");
    ASSERT_EQ(Load("polar.bpr", polar), 0);
    EXPECT_EQ(pc_->PLOT_KIND, 1);
    EXPECT_EQ(pc_->WINDOW_CY, 480); // only Cartesian plots size the window

    std::string zLegendAndContour(ro::kZLegendBytes + ro::kContourBytes, '\0');
    // Offsets count from the start of the legend here, not of the file, as this string is put
    // behind the coordinate system later.
    binary_fixture::Put16(zLegendAndContour, ro::z_legend::kPosition, 1);    // right
    binary_fixture::Put32(zLegendAndContour, ro::z_legend::kNumbersFont, 2); // fonts
    binary_fixture::Put32(zLegendAndContour, ro::z_legend::kFont, 2);
    binary_fixture::Put16(zLegendAndContour, ro::kZLegendBytes + ro::contour::kDisplayMode, -9); // polar contour
    const std::string contour =
        "QUENDAL 3DP-FILE" + binary_fixture::CoordinateSystem() + zLegendAndContour + binary_fixture::Annotations(1);
    ASSERT_EQ(Load("kontur.3dp", contour), 0) << logged_->FirstLine();
    EXPECT_EQ(pc_->PLOT_KIND, 3);
    EXPECT_EQ(pc_->LAYOUT_MODE, 1);
    // The file has no graph record, yet a contour plot counts as one graph.
    EXPECT_EQ(pc_->GRAPH_COUNT, 1);
    EXPECT_EQ(pc_->ANNOTATION_COUNT, 1);
    EXPECT_EQ(pc_->CONTOUR.HAS_DATA, 1);
    EXPECT_EQ(pc_->CONTOUR.record.LINE_STYLE, 1);
    EXPECT_EQ(pc_->COORDINATE_SYSTEM.record.AXIS_RATIO, 1.0F);
    // Saved again it holds the layout of the load (ratio and bar viewport), at the same size.
    ASSERT_EQ(Save("kontur.3dp"), 0);
    const std::string saved = Contents("kontur.3dp");
    EXPECT_EQ(saved.size(), contour.size());
    EXPECT_EQ(saved.substr(0, 16), "QUENDAL 3DP-FILE");
    // Everything behind the contour record, here the annotation pair, must come back unchanged;
    // the records before it may differ, since the load adjusts the layout.
    EXPECT_EQ(saved.substr(ro::kContourAt + ro::kContourBytes), contour.substr(ro::kContourAt + ro::kContourBytes));
    EXPECT_EQ(saved[ro::kContourAt + ro::contour::kLineStyle], 1); // 0 was read as 1
}

// Three blocks give two graphs, because the empty one in the middle is skipped and leaves no gap.
// The header is converted on the way: markup in the title, and a ratio of 0.75 that sets the
// window height to 450.
TEST_F(ParameterFile, OldTextFormatIsHandedOn)
{
    text_fixture::HeaderValues header;
    header.title = "x[2]";
    text_fixture::BlockValues empty;
    empty.emptyBlock = true;
    const std::string file = text_fixture::Header(header) + text_fixture::Block({}) + text_fixture::Block(empty) +
                             text_fixture::Block({}) + "----\n";
    reload_ = 0; // a text file is read again in any case
    ASSERT_EQ(Load("alt.prt", file), 0);
    EXPECT_EQ(pc_->TEXT_FORMAT_FILE, 1);
    EXPECT_EQ(pc_->GRAPH_COUNT, 2);
    EXPECT_STREQ(pc_->COORDINATE_SYSTEM.record.TITLE, "x#u2#d");
    EXPECT_EQ(pc_->COORDINATE_SYSTEM.record.AXIS_RATIO, 0.75F);
    EXPECT_EQ(pc_->WINDOW_CY, 450);
    EXPECT_TRUE(logged_->Quiet());

    text_fixture::HeaderValues noHeight;
    noHeight.height = "";
    EXPECT_EQ(Load("kaputt.prt", text_fixture::Header(noHeight) + text_fixture::Block({})), 1);
    EXPECT_TRUE(logged_->Holds("nennt keine g"));
}

// Too many graphs are no failure: the load still returns 0, keeps the first 30 and logs the limit.
// Exactly 30 must stay silent, which has to be checked before the second load writes to the same
// log.
TEST_F(ParameterFile, TextFormatWithMoreThanThirtyGraphs)
{
    std::string file = text_fixture::Header({});
    for (int i = 0; i < 30; ++i)
        file += text_fixture::Block({});
    ASSERT_EQ(Load("dreissig.prt", file + "----\n"), 0);
    EXPECT_EQ(pc_->GRAPH_COUNT, 30);
    EXPECT_TRUE(logged_->Quiet());
    ASSERT_EQ(Load("mehr.prt", file + text_fixture::Block({}) + "----\n"), 0);
    EXPECT_EQ(pc_->GRAPH_COUNT, 30);
    EXPECT_TRUE(logged_->Holds("zu viele Graphen."));
    EXPECT_TRUE(logged_->Holds("QUENDAL stellt nur 30 davon dar."));
}

// Only pairs at the end are dropped, and a pair stays if either its text is active or its vector
// is shown. Pairs 3 and 4 go although their texts are not empty. The count in the control is
// lowered as well, to match the file.
TEST_F(ParameterFile, SaveDropsTrailingEmptyPairs)
{
    ASSERT_EQ(Load("s.bpr", binary_fixture::CartesianFile(3, 5)), 0);
    pc_->TEXTS[2].record.TEXT[0] = '\0';
    pc_->TEXTS[2].ACTIVE = 0; // empty text, shown vector: kept
    for (int i = 3; i < 5; ++i) {
        pc_->TEXTS[i].ACTIVE = 0;
        pc_->VECTORS[i].record.SHOW = 0;
    }
    ASSERT_EQ(Save("t.bpr"), 0);
    EXPECT_EQ(pc_->ANNOTATION_COUNT, 3);
    const std::string saved = Contents("t.bpr");
    // Header, three graphs, the 12 characters of the text tag and three pairs: 7490 bytes with the
    // record sizes used here.
    EXPECT_EQ(saved.size(), ro::kFirstGraphAt + 3 * ro::kGraphBytes + 12 + 3 * (ro::kTextBytes + 42));
}

// Position 10 becomes 20 on saving, in the control as well as in the file, so both agree after the
// save.
TEST_F(ParameterFile, MousePlacedLegendKeepsItsPositionWhenSaved)
{
    ASSERT_EQ(Load("l.bpr", binary_fixture::CartesianFile(1, 0)), 0);
    pc_->COORDINATE_SYSTEM.record.LEGEND_POSITION = 10;
    ASSERT_EQ(Save("l.bpr"), 0);
    EXPECT_EQ(pc_->COORDINATE_SYSTEM.record.LEGEND_POSITION, 20);
    EXPECT_EQ(
        static_cast<unsigned char>(Contents("l.bpr")[ro::kCoordinateSystemAt + ro::coordinate_system::kLegendPosition]),
        20);
}

// First the target folder does not exist, then the write breaks off. Both must return 1, and the
// second must also leave the bytes of the old file alone.
TEST_F(ParameterFile, AFailedSaveKeepsTheOldFile)
{
    ASSERT_EQ(Load("alt.bpr", binary_fixture::CartesianFile(1, 0)), 0);
    const std::string before = Contents("alt.bpr");
    std::strcpy(pc_->DIRECTORY, (folder_ / "gibt-es-nicht").c_str());
    EXPECT_EQ(Save("alt.bpr"), 1);
    EXPECT_TRUE(logged_->Holds("Fehler beim Speichern der Datei"));
    EXPECT_TRUE(logged_->Holds("Festplatte voll?"));

    // A write that fails part way (the file size limit stands in for a full disk) leaves the old
    // file as it was and no temporary file behind.
    std::strcpy(pc_->DIRECTORY, folder_.path().c_str());
    // The log already holds the messages of the first failure, so the second one is recognised by
    // two additional lines.
    const std::size_t linesBefore = logged_->sink.Lines().size();
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Exceeding the limit raises this signal, which by default ends the process. Ignored, it lets
    // the write fail with an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The header and one graph take more than 1000 bytes, so the write is sure to hit the limit.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = Save("alt.bpr");
    // The limit applies to the whole process, including the test's own output, so it is lifted
    // before anything is checked.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(logged_->sink.Lines().size(), linesBefore + 2);
    EXPECT_EQ(Contents("alt.bpr"), before);
    // Names of temporary files carry something after ".bpr."; the finished file ends with ".bpr"
    // and does not match.
    for (const auto& entry : fs::directory_iterator(folder_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".bpr."), std::string::npos) << entry.path();
}

// A file without one of its graphs would lose it: nothing is saved, the old file stays.
TEST_F(ParameterFile, AGraphNumberWithoutGraphFailsTheSave)
{
    ASSERT_EQ(Load("alt.bpr", binary_fixture::CartesianFile(3, 0)), 0);
    const std::string before = Contents("alt.bpr");
    // Three graphs must carry the numbers 0, 1 and 2. With 3 in the last one, the search for
    // number 2 finds nothing.
    pc_->GRAPHS[2].NUMBER = 3;
    EXPECT_EQ(Save("alt.bpr"), 1);
    EXPECT_TRUE(logged_->Holds("ltige Graphnummer gefunden!"));
    EXPECT_TRUE(logged_->Holds("Fehler beim Speichern der Datei"));
    // Nothing was written: neither the disk nor a write protection is the cause.
    EXPECT_FALSE(logged_->Holds("Festplatte voll?"));
    EXPECT_EQ(Contents("alt.bpr"), before);
}

// The active text in the control must not reach the converted file: its size is exactly header
// plus one graph, without even the text tag. A target in a folder that does not exist returns 1
// and is logged.
TEST_F(ParameterFile, ConvertedTextFileHoldsHeaderAndGraphsOnly)
{
    ASSERT_EQ(Load("alt.prt", text_fixture::Header({}) + text_fixture::Block({}) + "----\n"), 0);
    pc_->ANNOTATION_COUNT = 1;
    pc_->TEXTS[0].ACTIVE = 1;
    const std::string target = folder_ / "neu.bpr";
    ASSERT_EQ(QUENDAL_CONVERT_PARAMETER_FILE(pc_, target.c_str()), 0);
    EXPECT_EQ(Contents("neu.bpr").size(), ro::kFirstGraphAt + ro::kGraphBytes);
    EXPECT_EQ(QUENDAL_CONVERT_PARAMETER_FILE(pc_, (folder_ / "x/y.bpr").c_str()), 1);
    EXPECT_TRUE(logged_->Holds("Fehler beim Schreiben der Parameterdatei!"));
}

} // namespace
