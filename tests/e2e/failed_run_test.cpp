// Whole-program runs that fail, and what they leave: a plot that can draw nothing exports
// nothing on any device (the old file stays byte for byte, checked with cmp), a settings file that
// cannot be written leaves the export's status, a parameter file that cannot be loaded leaves the
// history, a screen start without a display ends with a message, and command-line values that
// do not fit say so before the usage text.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program_run.h"
#include "tests/common/record_offsets.h"

namespace fs = std::filesystem;
using e2e::RunResult;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Where the graph records stand in a binary parameter file, and their fields.
constexpr std::size_t kGraph1 = record_offsets::kFirstGraphAt;
constexpr std::size_t kGraphSize = record_offsets::kGraphBytes;
using namespace record_offsets::graph;
constexpr std::int16_t kTypeFloat32 = 1, kTypeShared = 8;

void PutInt32(std::string& bytes, std::size_t at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}
void PutInt16(std::string& bytes, std::size_t at, std::int16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((static_cast<std::uint16_t>(value) >> 8) & 0xFF);
}
void PutName(std::string& bytes, std::size_t at, const std::string& name)
{
    bytes.replace(at, 255, std::string(255, '\0'));
    bytes.replace(at, name.size(), name);
}

// cartesian.bpr with `change` made to each of its three graphs.
using GraphChange = std::function<void(std::string& bytes, std::size_t graph)>;

class FailedRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        const RunResult made = e2e::Run({e2e::MakeExamples(), work_.path().string()}, work_.path());
        ASSERT_EQ(made.status, 0) << made.err;
    }
    RunResult Quendal(std::vector<std::string> arguments, const e2e::Environment& changes = {}) const
    {
        arguments.insert(arguments.begin(), e2e::Quendal());
        return e2e::Run(arguments, work_.path(), 120, changes);
    }
    RunResult Tool(const std::vector<std::string>& argv) const { return e2e::Run(argv, work_.path()); }
    bool Same(const fs::path& a, const fs::path& b) const
    {
        return Tool({"/usr/bin/cmp", "-s", a.string(), b.string()}).status == 0;
    }
    bool RendersInGhostscript(const fs::path& file) const
    {
        return Tool({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", file.string()}).status ==
               0;
    }
    std::string PnmFile(const fs::path& file) const { return Tool({"/usr/bin/pnmfile", file.string()}).out; }
    fs::path Settings() const { return work_.path() / ".config" / "quendal"; }
    std::string Plot(const std::string& name, const GraphChange& change) const
    {
        std::string bytes = work_.Read("cartesian.bpr");
        for (std::size_t g = 0; g < 3; ++g)
            change(bytes, kGraph1 + g * kGraphSize);
        work_.Write(name, bytes);
        return name;
    }
    // What the settings folder holds beside the settings file and its lock: frames, lists,
    // temporary PostScript files.
    std::vector<std::string> WorkingFilesLeft() const
    {
        std::vector<std::string> left;
        if (fs::exists(Settings()))
            for (const auto& entry : fs::directory_iterator(Settings()))
                if (const std::string name = entry.path().filename().string();
                    name != "quendal.ini" && name != "quendal.ini.lock")
                    left.push_back(name);
        return left;
    }

    TemporaryFolder work_;
};

// A run that draws nothing writes no file: the old target stays as it was, no line reports an
// export, and the status is 1. Every way that the data can fail leads there, on every device.
TEST_F(FailedRun, APlotThatDrawsNothingExportsNothing)
{
    // Shared memory of this test's own: the program's names are prefixed by the namespace.
    const std::string space = "F" + std::to_string(getpid());
    const std::string block = "/dev/shm/" + space + ".QUENDAL_SHM";
    {
        std::string garbled(4096, '\0');
        const float nan = std::nanf("");
        std::memcpy(garbled.data(), &nan, sizeof nan); // a column count that is no number
        work_.Write(block, garbled);
        chmod(block.c_str(), 0600);
    }
    work_.Write("short.bin", std::string(100, '\0'));
    fs::copy_file(work_.File("complex.bpr"), work_.File("gone-complex.bpr"));

    struct Case {
        std::string what;
        std::vector<std::string> options;
        std::string target;
        std::vector<std::string> says;
    };
    const std::string missing = Plot("missing.bpr", [](std::string& b, std::size_t g) {
        PutName(b, g + kYFile, "gone.asc");
        PutName(b, g + kXFile, "gone.asc");
    });
    const std::string column =
        Plot("column.bpr", [](std::string& b, std::size_t g) { PutInt32(b, g + kYFirstRecord, 99); });
    const auto binary = [](std::int32_t block_size, std::int32_t count) {
        return [=](std::string& b, std::size_t g) {
            PutName(b, g + kYFile, "short.bin");
            PutInt16(b, g + kYType, kTypeFloat32);
            PutInt16(b, g + kPlotType, 0);
            PutInt32(b, g + kYFirstRecord, 1);
            PutInt32(b, g + kBlockSize, block_size);
            PutInt32(b, g + kPointCount, count);
        };
    };
    const std::string addressing = Plot("addressing.bpr", binary(0, 10));
    const std::string shorter = Plot("shorter.bpr", binary(512, 1000));
    const std::string shared = Plot("shared.bpr", [](std::string& b, std::size_t g) {
        PutInt16(b, g + kYType, kTypeShared);
        PutInt16(b, g + kPlotType, 0);
        PutInt32(b, g + kYFirstRecord, 1);
    });
    const std::string noGraph = "Es kann kein Graph dargestellt werden!";
    const std::vector<Case> cases = {
        // How the data fail, on one device.
        {"missing data file", {missing, "-dev", "psc"}, "old.eps", {"'gone.asc' konnte nicht gefunden werden", noGraph}},
        {"column beyond the table", {column, "-dev", "psc"}, "old.eps", {"Punktanzahl von Graph Nr. 1", noGraph}},
        {"binary block size 0", {addressing, "-dev", "psc"}, "old.eps", {"short.bin ist ungültig", noGraph}},
        {"binary file shorter than asked", {shorter, "-dev", "psc"}, "old.eps", {"enthält zu wenig Daten", noGraph}},
        {"garbled shared block", {shared, "-dev", "psc"}, "old.eps", {"unvollständig oder fehlerhaft", noGraph}},
        {"missing contour data", {"contour.bpr", "-dev", "psc"}, "old.eps", {"'hill.asc' konnte nicht gefunden"}},
        // Every device and the animations, with the data file missing.
        {"monochrome EPS", {missing, "-dev", "ps"}, "old.eps", {noGraph}},
        {"PPM", {missing, "-dev", "ppm"}, "old.ppm", {noGraph}},
        {"colour JPEG", {missing, "-dev", "jpegc"}, "old.jpg", {noGraph}},
        {"monochrome JPEG", {missing, "-dev", "jpeg"}, "old.jpg", {noGraph}},
        {"PPM animation",
         {"gone-complex.bpr", "-animate", "3", "-dev", "ppm"},
         "old.fli",
         {noGraph, "konnte nicht erstellt werden!"}},
        {"JPEG animation",
         {"gone-complex.bpr", "-animate", "3", "-dev", "jpegc"},
         "old.fli",
         {noGraph, "konnte nicht erstellt werden!"}},
    };
    fs::remove(work_.File("hill.asc"));
    fs::remove(work_.File("wave.asc")); // complex.bpr's data
    for (const Case& c : cases) {
        const fs::path target = work_.File(c.target), kept = work_.File("kept");
        work_.Write(c.target, "GOOD\n");
        fs::copy_file(target, kept, fs::copy_options::overwrite_existing);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"-o", c.target});
        const RunResult run = Quendal(arguments, {{"QUENDAL_OBJECT_NAMESPACE=" + space}, {}});
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.err;
        EXPECT_TRUE(Same(target, kept)) << c.what << ": the old file was changed";
        for (const std::string& line : c.says)
            EXPECT_TRUE(Contains(run.err, line)) << c.what << ": " << line << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, "Es kann nichts dargestellt werden, daher wird")) << c.what << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, "bleibt unverändert.")) << c.what << "\n" << run.err;
        EXPECT_FALSE(Contains(run.err, "wurde exportiert")) << c.what << "\n" << run.err;
        EXPECT_FALSE(Contains(run.out + run.err, "wird erstellt")) << c.what << ": the converter ran";
        EXPECT_EQ(WorkingFilesLeft(), std::vector<std::string>{}) << c.what;
    }
    fs::remove(block);

    // Without an old file there is none afterwards either.
    const RunResult fresh = Quendal({missing, "-dev", "psc", "-o", "new.eps"});
    EXPECT_EQ(fresh.status, 1);
    EXPECT_FALSE(fs::exists(work_.File("new.eps")));
    EXPECT_FALSE(Contains(fresh.err, "bleibt unverändert")) << fresh.err;

    // The rule is about the page, not about each graph: with one graph's data there, the page is
    // drawn and exported, and what is reported exported renders.
    const std::string partly = Plot("partly.bpr", [](std::string& b, std::size_t g) {
        if (g == kGraph1)
            PutName(b, g + kYFile, "gone.asc");
    });
    for (const auto& [device, file] : std::vector<std::pair<std::string, std::string>>{{"psc", "partly.eps"},
                                                                                      {"ppm", "partly.ppm"}}) {
        const RunResult drawn = Quendal({partly, "-dev", device, "-o", file});
        EXPECT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_TRUE(Contains(drawn.err, "File " + file + " wurde exportiert.")) << drawn.err;
        if (device == "psc")
            EXPECT_TRUE(RendersInGhostscript(work_.File(file)));
        else
            EXPECT_TRUE(Contains(PnmFile(work_.File(file)), "PPM raw, 640 by 480"));
    }
}

// The export decides the status of a run; a settings file that could not be written is told on
// standard error only.
TEST_F(FailedRun, ASettingsFileThatCannotBeWrittenLeavesTheStatusToTheExport)
{
    fs::create_directories(Settings() / "quendal.ini"); // a folder where the file belongs
    for (const auto& [device, file] :
         std::vector<std::pair<std::string, std::string>>{{"psc", "s.eps"}, {"ppm", "s.ppm"}}) {
        const RunResult run = Quendal({"cartesian.bpr", "-dev", device, "-o", file});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(Contains(run.err, "quendal.ini konnte nicht geschrieben werden!")) << run.err;
        EXPECT_TRUE(Contains(run.err, "File " + file + " wurde exportiert.")) << run.err;
        if (device == "psc")
            EXPECT_TRUE(RendersInGhostscript(work_.File(file)));
        else
            EXPECT_TRUE(Contains(PnmFile(work_.File(file)), "PPM raw, 640 by 480"));
    }
    // A failed export still fails, whatever became of the settings.
    fs::remove(work_.File("waves.asc"));
    EXPECT_EQ(Quendal({"cartesian.bpr", "-dev", "psc", "-o", "f.eps"}).status, 1);
}

// As in the screen run, a parameter file that cannot be found or is no parameter file leaves the
// history; the other entries keep their order. One that exists stays first.
TEST_F(FailedRun, AParameterFileThatCannotBeLoadedLeavesTheHistory)
{
    const std::string folder = work_.path().string();
    work_.Write("noise.bpr", std::string(6000, 'x'));
    struct Case {
        std::string file, says;
        bool listed;
    };
    const Case cases[] = {
        {"gone.bpr", "konnte nicht gefunden werden", false},
        {"noise.bpr", "hat das falsche Format", false},
        {"cartesian.bpr", "wurde exportiert", true},
    };
    for (const Case& c : cases) {
        fs::create_directories(Settings());
        std::string lines = folder + "/a.bpr\n" + folder + "/b.bpr\n";
        for (int i = 0; i < 4; ++i)
            lines += "<leer>\n";
        for (int i = 0; i < 8; ++i)
            lines += "-\n";
        work_.Write((Settings() / "quendal.ini").string(), lines + "1 0 1 0 0\n");
        const RunResult run = Quendal({c.file, "-dev", "psc", "-o", "h.eps"});
        EXPECT_TRUE(Contains(run.err, c.says)) << c.file << "\n" << run.err;
        const std::vector<std::string> history = work_.Lines((Settings() / "quendal.ini").string());
        ASSERT_GE(history.size(), 6U);
        const std::vector<std::string> expected =
            c.listed ? std::vector<std::string>{folder + "/" + c.file, folder + "/a.bpr", folder + "/b.bpr", "<leer>",
                                                "<leer>", "<leer>"}
                     : std::vector<std::string>{folder + "/a.bpr", folder + "/b.bpr", "<leer>", "<leer>", "<leer>",
                                                "<leer>"};
        EXPECT_EQ(std::vector<std::string>(history.begin(), history.begin() + 6), expected) << c.file;
    }
}

// A screen start that finds no display says so and how to export instead, and ends; it runs
// invisibly only where QT_QPA_PLATFORM asks for it.
TEST_F(FailedRun, AScreenStartWithoutADisplayEndsWithAMessage)
{
    if (fs::exists("/tmp/.X11-unix/X987"))
        GTEST_SKIP() << "an X server runs on :987";
    struct Display {
        std::string what;
        e2e::Environment environment;
        std::string says;
    };
    const std::vector<std::string> noPlatform{"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};
    const Display displays[] = {
        {"no display", {{}, noPlatform}, "weder DISPLAY noch WAYLAND_DISPLAY nennt eine Anzeige"},
        {"a display that does not exist", {{"DISPLAY=:987"}, {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}},
         "die Anzeige ':987' antwortet nicht"},
        {"X asked for, no display", {{"QT_QPA_PLATFORM=xcb"}, {"WAYLAND_DISPLAY"}},
         "weder DISPLAY noch WAYLAND_DISPLAY nennt eine Anzeige"},
    };
    const std::vector<std::vector<std::string>> starts = {
        {},
        {"cartesian.bpr"},
        {"cartesian.bpr", "-o", "forgot.eps"},
        {"cartesian.bpr", "-dev", "os2"},
        {"cartesian.bpr", "-geom", "400x300", "-cursor"},
    };
    for (const Display& d : displays)
        for (const auto& start : starts) {
            std::string what = d.what + ":";
            for (const std::string& a : start)
                what += " " + a;
            std::vector<std::string> argv{e2e::Quendal()};
            argv.insert(argv.end(), start.begin(), start.end());
            const RunResult run = e2e::Run(argv, work_.path(), 30, d.environment);
            EXPECT_FALSE(run.timedOut) << what;
            EXPECT_EQ(run.status, 1) << what << "\n" << run.err;
            EXPECT_TRUE(Contains(run.err, "Es kann keine Bildschirmanzeige geöffnet werden: " + d.says))
                << what << "\n" << run.err;
            EXPECT_TRUE(Contains(run.err, "quendal plot.bpr -dev psc -o plot.eps")) << what << "\n" << run.err;
            EXPECT_FALSE(fs::exists(work_.File("forgot.eps"))) << what;
        }

    // An animation without a device is no screen start: it ends at once with its own message.
    const RunResult animation = e2e::Run({e2e::Quendal(), "complex.bpr", "-animate", "3", "-o", "a.fli"},
                                         work_.path(), 30, displays[0].environment);
    EXPECT_FALSE(animation.timedOut);
    EXPECT_EQ(animation.status, 1);
    EXPECT_TRUE(Contains(animation.err, "muß das Output-Device auf 'ppm' oder 'jpegc' gesetzt werden"))
        << animation.err;
}

// A command-line value that cannot be taken is named before the usage text, and nothing runs.
TEST_F(FailedRun, ACommandLineValueThatFailsIsNamedBeforeTheUsage)
{
    const std::string longName(300, 'n');
    std::string deepFolder = work_.path().string();
    while (deepFolder.size() <= PATH_MAX)
        deepFolder += "/" + std::string(200, 'd');
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{longName + ".bpr", "-dev", "psc", "-o", "x.eps"}, "Der Name der Parameter-Datei ist zu lang: 304 Zeichen"},
        {{deepFolder + "/x.bpr", "-dev", "psc", "-o", "x.eps"},
         "Der Name des Verzeichnisses der Parameter-Datei ist zu lang: " + std::to_string(deepFolder.size()) +
             " Zeichen, höchstens " + std::to_string(PATH_MAX - 1)},
        {{"cartesian.bpr", "-dev", "psc", "-o", longName + ".eps"}, "Der Name der Ausgabe-Datei ist zu lang"},
        {{"cartesian.bpr", "-dev", "ppm", "-o", deepFolder + "/x.ppm"}, "Der Name der Ausgabe-Datei ist zu lang"},
        {{"cartesian.bpr", "-dev", "jpegc", "-o", longName + ".jpg"},
         "Der Name der Ausgabe-Datei mit ihrem Verzeichnis ist zu lang"},
        {{"complex.bpr", "-animate", "2", "-dev", "ppm", "-o", deepFolder + "/a.fli"},
         "Der Name der Ausgabe-Datei mit ihrem Verzeichnis ist zu lang"},
        {{"cartesian.bpr", "-dev", "ppm", "-geom", "99999x99999", "-o", "x.ppm"},
         "Die Größe '99999x99999' nach -geom ist zu groß: höchstens 16384 Pixel je Seite."},
        {{"cartesian.bpr", "-dev", "ppm", "-geom", "16385x100", "-o", "x.ppm"}, "'16385x100' nach -geom ist zu groß"},
        {{"cartesian.bpr", "-dev", "ppm", "-geom", "100x16385", "-o", "x.ppm"}, "'100x16385' nach -geom ist zu groß"},
        {{"cartesian.bpr", "-dev", "psc", "-geom", "400", "-o", "x.eps"}, "'400' nach -geom ist keine Größe"},
    };
    for (const Case& c : cases) {
        const RunResult run = Quendal(c.arguments);
        const std::string& what = c.says;
        EXPECT_EQ(run.status, 1) << what << "\n" << run.err;
        const std::size_t said = run.err.find(c.says), usage = run.err.find("Kommandozeile: QUENDAL");
        EXPECT_NE(said, std::string::npos) << what << "\n" << run.err;
        EXPECT_NE(usage, std::string::npos) << what << "\n" << run.err;
        EXPECT_LT(said, usage) << what;
        EXPECT_FALSE(Contains(run.err, "wurde exportiert")) << what;
    }
    // The largest size is still taken.
    const RunResult largest = Quendal({"cartesian.bpr", "-dev", "psc", "-geom", "16384x100", "-o", "wide.eps"});
    EXPECT_EQ(largest.status, 0) << largest.err;
    EXPECT_TRUE(RendersInGhostscript(work_.File("wide.eps")));
}

} // namespace
