// Benchmark driver: loads one data file into a graph as the drawing thread would, and prints
// the point count, a checksum and the peak memory against the arrays the graph keeps.
//   load_graph int16 FILE STEP | complex128 FILE TRANSFORM | ascii FILE
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/os2/codepage850.h"
#include "quendal/engine/loading/graph_data.h"

namespace {

// Passes on to standard error the lines whose mode has beep set, converted from code page 850 to
// UTF-8, and drops the rest, so that standard output carries the result line alone.
class ConsoleLog : public LoadLog {
public:
    void Write(LogMode mode, std::string_view line) override
    {
        if (mode.beep)
            std::cerr << cp850::ToUtf8(line) << "\n";
    }
};

// Points both y and x at the same file, split into folder and name, so main need only choose types
// and columns.
void UseFile(GraphDescriptor& d, const std::string& path)
{
    // "a/b.dat" splits into "a/" and "b.dat". Without a slash, rfind gives npos, the folder stays
    // empty, and slash + 1 below wraps to 0, so the whole path becomes the name.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::snprintf(d.Y_DIRECTORY, sizeof d.Y_DIRECTORY, "%s", folder.c_str());
    std::snprintf(d.Y_FILE, sizeof d.Y_FILE, "%s", path.substr(slash + 1).c_str());
    // The length is that of the X field, so the Y field must be at least as large.
    std::memcpy(d.X_DIRECTORY, d.Y_DIRECTORY, sizeof d.X_DIRECTORY);
    std::memcpy(d.X_FILE, d.Y_FILE, sizeof d.X_FILE);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: load_graph int16 FILE STEP | complex128 FILE TRANSFORM | ascii FILE\n";
        return 2;
    }
    const std::string kind = argv[1];
    Graph graph;
    graph.SetDefaults(false, false, false, 0);
    graph.HAS_DATA = -1;
    GraphDescriptor& d = graph.record;
    UseFile(d, argv[2]);
    const int option = argc > 3 ? std::atoi(argv[3]) : 1;
    if (kind == "int16") {
        d.Y_TYPE = 0;
        d.STEP = static_cast<std::int16_t>(option);
    } else if (kind == "complex128") {
        d.Y_TYPE = 6;
        d.TRANSFORM = static_cast<std::int16_t>(option);
    } else if (kind == "ascii") {
        d.Y_TYPE = 3;
        d.Y_FIRST_RECORD = 2;
        d.PLOT_TYPE = 2;
        d.X_TYPE = 3;
        d.X_FIRST_RECORD = 1;
    } else {
        std::cerr << "unknown kind " << kind << "\n";
        return 2;
    }
    ConsoleLog log;
    if (QUENDAL_LOAD_GRAPH_DATA(graph, log) != 0)
        return 1;
    const std::int64_t n = graph.ArrayLength();
    double sum = 0;
    // Reads every x and y value, so two runs over the same file can be compared by one number.
    for (std::int64_t i = 0; i < n; ++i)
        sum += graph.Y_VALUES[static_cast<std::size_t>(i)] + graph.X_VALUES[static_cast<std::size_t>(i)];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Capacity rather than size counts, so spare room in the arrays shows too. At 4 bytes a value,
    // two arrays of 1,048,576 values give 8.0 MiB.
    const double kept_mib = (graph.Y_VALUES.capacity() + graph.X_VALUES.capacity()) * 4.0 / (1 << 20);
    std::printf("%s points=%lld checksum=%.6g kept=%.1fMiB peak=%.1fMiB\n", kind.c_str(), static_cast<long long>(n),
                sum, kept_mib, usage.ru_maxrss / 1024.0);
    return 0;
}
