// A stand-in for the control block and the message log with the fields the parameter file uses.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "quendal/engine/add_text.h"
#include "quendal/engine/contour.h"
#include "quendal/engine/coordinate_system.h"
#include "quendal/engine/graph.h"
#include "quendal/engine/parameter_file_loader.h"
#include "quendal/engine/vector.h"
#include "quendal/engine/zlegend.h"

// Replaces the program's surroundings with plain objects that only remember what was done to them.
// FakeControl holds the model objects and file settings by value and directs MESSAGE_LOG to its
// own RecordingLog. The log keeps formatted lines, which a test searches with Holds, and
// RecordingListener stores the arguments of its callbacks for later checks.
struct RecordingLog {
    int beep = 0;
    std::vector<std::string> lines;
    void SetMode(int b, int, int) { beep = b; }
    void Printf(const char* format, ...)
    {
        // Longer messages are cut to 509 characters, so Holds cannot find text beyond that.
        char line[510];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof(line), format, args);
        va_end(args);
        lines.emplace_back(line);
    }
    bool Holds(const std::string& part) const
    {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
};

struct FakeControl {
    char DIRECTORY[256] = {};
    char PARAMETER_FILE[256] = {};
    int TEXT_FORMAT_FILE = 0;
    int RELOAD_PARAMETERS = 1;
    int NEW_FILE_FLAG = 1;
    int LAYOUT_MODE = 0;
    int WARN_OVERWRITE = 1;
    short PLOT_KIND = 0;
    int WINDOW_CX = 600;
    int WINDOW_CY = 0;
    int GRAPH_COUNT = 0;
    int ANNOTATION_COUNT = 0;
    CoordinateSystem COORDINATE_SYSTEM;
    Graph GRAPHS[MAX_NR_OF_GRAPHS];
    Contour CONTOUR;
    ZLegend Z_LEGEND;
    AddText TEXTS[MAX_NR_OF_TEXTS];
    Vector VECTORS[MAX_NR_OF_TEXTS];
    RecordingLog log;
    // Points into the object itself; a copied FakeControl would still log to the original.
    RecordingLog* MESSAGE_LOG = &log;
};

struct RecordingListener : ParameterFileListener {
    std::vector<std::string> removed;
    // Keeps the argument of each call in order, whereas annotationPages and the window size hold
    // just the latest values.
    std::vector<int> graphPages;
    int annotationPages = 0;
    int windowWidth = 0, windowHeight = 0;
    void RemoveHistoryEntry(const std::string& name) override { removed.push_back(name); }
    void AddGraphPages(int n) override { graphPages.push_back(n); }
    void EnsureAnnotationPages(int n) override { annotationPages = n; }
    void SetWindowGeometry(int w, int h) override
    {
        windowWidth = w;
        windowHeight = h;
    }
};
