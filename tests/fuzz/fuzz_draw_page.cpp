// Fuzz target: a parameter file of any bytes, loaded with small data of every kind (ordinary,
// infinite, not-a-number, huge) and drawn through a PostScript and the PPM device into
// temporary files (DRAW_PAGE_FUZZ_VERBOSE=1 shows the messages and ranges of a run). A page
// that was drawn must be one Ghostscript and netpbm can read: no "nan" or "inf" outside strings,
// every string closed, the PPM as large as its header says; and PLplot must have dropped no
// operation on the way.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "grelan/grelan.h"
#include "quendal/engine/drawing/draw_page.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/loading/graph_sources.h"
#include "quendal/engine/loading/plot_setup.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/data_paths.h"
#include "quendal/engine/support/keeping_message_sink.h"

#include "memory_file.h"
#include "postscript_check.h"
#include "tests/common/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr char kTable[] = "table.asc";
constexpr char kBinary[] = "values.bin";
constexpr int kRows = 16;

// x, y of a 4 x 4 grid, a smooth z, a column whose few huge values overflow under any factor,
// one of the largest floats of both signs, and zeros and negatives (for logarithmic axes). The
// tables know no token for infinity or NaN; those come from the binary file.
void WriteTable(const fs::path& file)
{
    std::ofstream out(file);
    for (int r = 0; r < kRows; ++r) {
        out << r % 4 << ' ' << r / 4 << ' ' << std::sin(r * 0.7) << ' ' << (r % 4 == 3 ? 3.4e38 : r * 0.5) << ' '
            << (r % 2 == 0 ? 3.0e38 : -3.0e38) * (r % 3 == 0 ? 1 : 1e-30) << ' ' << (r % 5) - 2 << '\n';
    }
}

// Floats of every class, read as any binary element type.
void WriteBinary(const fs::path& file)
{
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    float values[256];
    const float special[] = {0.0F, 1.0F, -1.0F, kNan, kInf, -kInf, kMax, -kMax, kTiny, 1e-30F, 1e30F, 0.5F};
    for (int i = 0; i < 256; ++i)
        values[i] = i % 4 == 0 ? special[(i / 4) % (sizeof special / sizeof special[0])] : std::cos(i * 0.3F) * i;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(values), sizeof values);
}

const fs::path& DataFolder()
{
    static const TemporaryFolder folder; // removed with the data when the process ends
    static const bool written = [] {
        WriteTable(folder.path() / kTable);
        WriteBinary(folder.path() / kBinary);
        return true;
    }();
    (void)written;
    return folder.path();
}

// The data named in the file are replaced by the fixture's, of the kind the record asks for.
template <std::size_t D, std::size_t N>
void PointAtData(char (&directory)[D], char (&name)[N], bool ascii)
{
    if (name[0] == '\0')
        return;
    CopyToField(directory, DataFolder().string() + "/");
    CopyToField(name, ascii ? kTable : kBinary);
}

void PointAtFixture(PlotControl& pc)
{
    for (Graph& g : pc.GRAPHS) {
        GraphDescriptor& r = g.record;
        PointAtData(r.Y_DIRECTORY, r.Y_FILE, IsAsciiYType(r.Y_TYPE));
        PointAtData(r.X_DIRECTORY, r.X_FILE, std::abs(r.X_TYPE) == kTypeAsciiReal);
        PointAtData(r.ERROR_DIRECTORY, r.ERROR_FILE, IsAsciiYType(r.Y_TYPE));
    }
    ContourRecord& c = pc.CONTOUR.record;
    PointAtData(c.Z_DIRECTORY, c.Z_FILE, IsAsciiYType(c.Z_TYPE));
    PointAtData(c.XY_DIRECTORY, c.XY_FILE, IsAsciiYType(c.XY_TYPE));
    c.LEVEL_FILE[0] = '\0';
}

[[noreturn]] void Fail(const char* what, const std::string& file)
{
    std::fprintf(stderr, "draw_page fuzz: %s (%s)\n", what, file.c_str());
    std::abort();
}

std::string ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void CheckPostScript(const fs::path& file)
{
    const std::string fault = postscript_check::FaultOf(ReadWhole(file));
    if (!fault.empty())
        Fail(fault.c_str(), file);
}

void CheckPpm(const fs::path& file)
{
    const std::string ppm = ReadWhole(file);
    std::istringstream header(ppm);
    std::string magic;
    long width = 0, height = 0, maxval = 0;
    header >> magic >> width >> height >> maxval;
    if (magic != "P6" || width <= 0 || height <= 0 || maxval != 255)
        Fail("no PPM header", file);
    const auto body = static_cast<std::size_t>(header.tellg()) + 1;
    if (ppm.size() != body + static_cast<std::size_t>(width * height * 3))
        Fail("PPM of the wrong size", file);
}

// PLplot drops an operation it cannot do with an abort message: part of the page is missing.
void DroppedOperation(const char* message)
{
    std::fprintf(stderr, "draw_page fuzz: PLplot dropped an operation: %s\n", message);
    std::abort();
}

bool DrawPage(PlotControl& pc, const char* device, const fs::path& file, int postScript)
{
    plsabort(DroppedOperation);
    std::lock_guard lock(grelan::PlotLock());
    PLINT stream = 0;
    plmkstrm(&stream);
    plsdev(device);
    plsfnam(file.c_str());
    if (postScript == 0)
        plsetopt("geometry", "160x120");
    QUENDAL_SETUP_COLOUR_MAPS();
    int first = 1;
    QUENDAL_DRAW_PAGE(&pc, first, postScript);
    PLINT level = 0;
    plglevel(&level);
    plend1();
    return level > 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path& folder = DataFolder();
    const int fd = fuzz::MemoryFileOf(data, size);
    if (fd < 0)
        return 0;
    KeepingMessageSink sink;
    auto control = std::make_unique<PlotControl>();
    PlotControl& pc = *control;
    pc.MESSAGE_LOG->SetSink(&sink);
    pc.LAYOUT_MODE = 0;
    pc.WINDOW_CX = 160;
    pc.COMMAND = kCommandExportFile;
    pc.RUN_MODE = kRunBatchOrShutdown;
    std::strcpy(pc.DIRECTORY, "/proc/self/fd");
    std::snprintf(pc.PARAMETER_FILE, sizeof pc.PARAMETER_FILE, "%d", fd);
    const bool loaded = QUENDAL_LOAD_PARAMETER_FILE(&pc) == 0;
    close(fd);
    if (loaded) {
        PointAtFixture(pc);
        pc.DRAW_RESULT = QUENDAL_SETUP_COORDINATE_SYSTEM(&pc);
        const fs::path eps = folder / "page.eps";
        if (DrawPage(pc, "pscl", eps, 1))
            CheckPostScript(eps);
        pc.EXPORT_TYPE = kExportPpm;
        const fs::path ppm = folder / "page.ppm";
        if (DrawPage(pc, "pbm", ppm, 0))
            CheckPpm(ppm);
    }
    if (std::getenv("DRAW_PAGE_FUZZ_VERBOSE") != nullptr) {
        for (const std::string& line : sink.Lines())
            std::fprintf(stderr, "log: %s\n", line.c_str());
        const float* range = pc.COORDINATE_SYSTEM.PLOT_RANGE;
        std::fprintf(stderr, "range: %g %g %g %g\n", range[0], range[1], range[2], range[3]);
    }
    pc.MESSAGE_LOG->SetSink(nullptr);
    return 0;
}
