// Loading a whole plot from a parameter file into the control block, and writing it back.
// The steps are templates over the control block, so that they read the same against the
// program's PlotControl and against the small stand-ins of tests.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "quendal/engine/old_text_format.h"
#include "quendal/engine/parameter_file.h"
#include "quendal/engine/parameter_file_messages.h"
#include "quendal/engine/safe_file_writer.h"

// What the user interface does when a load changes the shape of a plot: notebook pages and the
// history list. The engine calls it from the drawing thread; the default does nothing.
class ParameterFileListener {
public:
    virtual ~ParameterFileListener() = default;
    // Notebook 0 gets the coordinate-system pages of a two- or three-dimensional plot.
    virtual void RebuildCoordinateSystemPages(bool threeDimensional) {}
    // Notebook 1 shows the general page and the pages of graph 1 only.
    virtual void ResetGraphPages(bool fromContour) {}
    // Notebook 1 gets the pages of graph `graphNumber` (2, 3, ...).
    virtual void AddGraphPages(int graphNumber) {}
    // Notebook 1 shows the four contour pages.
    virtual void ShowContourPages() {}
    // Notebook 2 holds at least `pairCount` text and vector pages.
    virtual void EnsureAnnotationPages(int pairCount) {}
    // The file (full name, lower case) leaves the history list.
    virtual void RemoveHistoryEntry(const std::string& fullName) {}
};

// The listener of the process; never null (a do-nothing listener until one is set).
ParameterFileListener& CurrentParameterFileListener();
void SetParameterFileListener(ParameterFileListener* listener);

// Directory and file name joined with one separator; an absolute file name stands alone.
std::string ParameterFilePath(const char* directory, const char* file);
// The directory with its trailing separator, as the save messages show it.
std::string DirectoryWithSeparator(const char* directory);
std::string LowerCaseLetters(std::string text);
// Graph window height of a Cartesian plot: the window width times the axis ratio, a little
// taller for flat plots, bounded to a window the screen can hold.
int WindowHeightForRatio(int width, float axisRatio);
// The next graph window opens with this client size (PLplot's "geometry" option).
void SetGraphWindowGeometry(int width, int height);
// Bytes from the current position to the end of the file (0 when it cannot be told).
long BytesLeft(std::FILE* file);
// True when the next bytes are the tag of the text/vector block (the position is kept).
bool TextTagFollows(std::FILE* file);

namespace parameter_file_detail {

inline const char* Chars(const char* text) { return text; }
inline const char* Chars(const std::string& text) { return text.c_str(); }

template <typename Control, typename... Args>
void Report(Control& pc, const char* format, Args... args)
{
    if (pc.MESSAGE_LOG == nullptr)
        return;
    pc.MESSAGE_LOG->SetMode(1, 1, 1);
    pc.MESSAGE_LOG->Printf(format, args...);
}

inline bool IsContourKind(int kind) { return std::abs(kind) >= 2; }

// Every graph that carries a number gives it up; the slots become free.
template <typename Control>
void FreeGraphSlots(Control& pc)
{
    for (int i = 0; i < pc.GRAPH_COUNT && i < MAX_NR_OF_GRAPHS; ++i)
        pc.GRAPHS[i].NUMBER = MAX_NR_OF_GRAPHS;
}

// Reads the text/vector block whose tag was expected after the body; false after a message.
template <typename Control>
bool ReadAnnotations(Control& pc, std::FILE* file, const std::string& path, bool& blockFound)
{
    const long left = BytesLeft(file);
    const bool tagFollows = TextTagFollows(file);
    const int result = pc.TEXTS[0].Read(file, 1);
    blockFound = result == 0;
    if (result == 2)
        return true;   // no block here; the position is back before it
    if (result != 0) {
        pc.TEXTS[0].SetDefaults();
        if (left == 0)
            return true;
        if (tagFollows)
            Report(pc, parameter_file_messages::kReadErrorAnnotation.c_str(), path.c_str(), 1);
        else
            Report(pc, parameter_file_messages::kReadErrorGraph.c_str(), path.c_str(), pc.GRAPH_COUNT + 1);
        return false;
    }
    int count = 0;
    const AnnotationBlock block = ReadAnnotationPairs(file, &pc.TEXTS[0], &pc.VECTORS[0], count);
    pc.ANNOTATION_COUNT = count;
    CurrentParameterFileListener().EnsureAnnotationPages(count);
    if (block == AnnotationBlock::Truncated) {
        Report(pc, parameter_file_messages::kReadErrorAnnotation.c_str(), path.c_str(), count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (const char* field = InvalidAnnotationField(pc.TEXTS[i].record, pc.VECTORS[i].record)) {
            Report(pc, parameter_file_messages::kInvalidValue.c_str(), path.c_str(), field);
            return false;
        }
    }
    return true;
}

template <typename Control>
int LoadTwoDimensional(Control& pc, std::FILE* file, const std::string& path, int code)
{
    ParameterFileListener& listener = CurrentParameterFileListener();
    CoordinateSystem& cs = pc.COORDINATE_SYSTEM;
    const int previousKind = pc.PLOT_KIND;
    cs.SetViewport(0.14F, 0.91F, 0.11F, 0.89F, 0.0F);
    if (IsContourKind(previousKind))
        listener.RebuildCoordinateSystemPages(false);

    const bool textFormat = pc.TEXT_FORMAT_FILE != 0;
    int lastResult = 0;
    bool tooManyGraphs = false;
    if (textFormat || pc.RELOAD_PARAMETERS) {
        listener.ResetGraphPages(IsContourKind(previousKind));
        FreeGraphSlots(pc);
        pc.PLOT_KIND = code == kParameterFilePolar ? 1 : 0;
        pc.TEXTS[0].SetDefaults();
        pc.ANNOTATION_COUNT = 0;
        pc.GRAPH_COUNT = 0;
        while (pc.GRAPH_COUNT < MAX_NR_OF_GRAPHS) {
            Graph& graph = pc.GRAPHS[pc.GRAPH_COUNT];
            const long left = BytesLeft(file);
            lastResult = QUENDAL_READ_GRAPH_BLOCK(graph, file, textFormat);
            if (!textFormat && lastResult == 2 && left > 0)
                lastResult = 3;   // the file ends inside a graph block
            if (lastResult > 1)
                break;
            if (lastResult == 1)
                continue;   // an empty block of the text format
            if (const char* field = InvalidGraphField(graph.record)) {
                Report(pc, parameter_file_messages::kInvalidGraphValue.c_str(), path.c_str(), pc.GRAPH_COUNT + 1,
                       field);
                return 1;
            }
            graph.NUMBER = static_cast<std::int16_t>(pc.GRAPH_COUNT);
            graph.HAS_DATA = 1;
            pc.GRAPH_COUNT = pc.GRAPH_COUNT + 1;
            if (pc.GRAPH_COUNT > 1)
                listener.AddGraphPages(pc.GRAPH_COUNT);
            if (textFormat)
                continue;
            bool blockFound = false;
            if (!ReadAnnotations(pc, file, path, blockFound))
                return 1;
            if (blockFound || BytesLeft(file) == 0)
                break;
        }
        if (textFormat && pc.GRAPH_COUNT == MAX_NR_OF_GRAPHS) {
            // Only a 31st block that holds a graph is too many.
            Graph spare;
            int more = 1;
            while (more == 1)
                more = QUENDAL_READ_GRAPH_BLOCK_TEXT(spare, file);
            tooManyGraphs = more == 0;
        }
        pc.NEW_FILE_FLAG = 0;
        pc.RELOAD_PARAMETERS = 0;
    }

    if (pc.LAYOUT_MODE == 0 && pc.PLOT_KIND == 0) {
        pc.WINDOW_CY = WindowHeightForRatio(pc.WINDOW_CX, cs.record.AXIS_RATIO);
        SetGraphWindowGeometry(pc.WINDOW_CX, pc.WINDOW_CY);
    }
    if (tooManyGraphs) {
        Report(pc, parameter_file_messages::kTooManyGraphs.c_str(), path.c_str());
        Report(pc, parameter_file_messages::kShowsOnly.c_str(), MAX_NR_OF_GRAPHS);
    }
    if (lastResult == 3 || pc.GRAPH_COUNT == 0) {
        Report(pc, parameter_file_messages::kReadErrorGraph.c_str(), path.c_str(), pc.GRAPH_COUNT + 1);
        if (pc.GRAPH_COUNT == 0 || !textFormat)
            return 1;   // a binary file cut inside a graph is not drawn with fewer graphs
    }
    return 0;
}

template <typename Control>
int LoadThreeDimensional(Control& pc, std::FILE* file, const std::string& path)
{
    CoordinateSystem& cs = pc.COORDINATE_SYSTEM;
    if (pc.Z_LEGEND.Read(file, cs.record.BACKGROUND_COLOUR) != 0) {
        Report(pc, parameter_file_messages::kReadErrorZLegend.c_str(), path.c_str());
        return 1;
    }
    int kind = 2;
    if (pc.CONTOUR.Read(file, kind) != 0) {
        Report(pc, parameter_file_messages::kReadErrorContour.c_str(), path.c_str());
        return 1;
    }
    const char* field = InvalidZLegendField(pc.Z_LEGEND.record);
    if (field == nullptr)
        field = InvalidContourField(pc.CONTOUR.record);
    if (field != nullptr) {
        Report(pc, parameter_file_messages::kInvalidValue.c_str(), path.c_str(), field);
        return 1;
    }
    pc.ANNOTATION_COUNT = 0;
    pc.TEXTS[0].SetDefaults();
    bool blockFound = false;
    if (!ReadAnnotations(pc, file, path, blockFound))
        return 1;

    pc.Z_LEGEND.LayoutViewports(cs, kind);
    if (kind == 2)
        pc.Z_LEGEND.FitToAspect(cs.record.AXIS_RATIO, cs);
    const int previousKind = pc.PLOT_KIND;
    if (!IsContourKind(previousKind)) {
        CurrentParameterFileListener().ShowContourPages();
        CurrentParameterFileListener().RebuildCoordinateSystemPages(true);
        FreeGraphSlots(pc);
        pc.GRAPH_COUNT = 1;
    }
    pc.NEW_FILE_FLAG = 0;
    pc.LAYOUT_MODE = 1;
    pc.CONTOUR.HAS_DATA = 1;
    pc.PLOT_KIND = kind;
    pc.RELOAD_PARAMETERS = 0;
    return 0;
}

struct FileCloser {
    std::FILE*& file;
    ~FileCloser()
    {
        if (file != nullptr)
            std::fclose(file);
        file = nullptr;
    }
};

// Writes the records of the plot in the writer's order; false when a write failed.
template <typename Control>
bool WriteRecords(Control& pc, std::FILE* file, bool withBody)
{
    const int kind = std::abs(static_cast<int>(pc.PLOT_KIND));
    bool ok = pc.COORDINATE_SYSTEM.Write(file, kind) == 1;
    if (kind == 0 || kind == 1) {
        for (int n = 0; n < pc.GRAPH_COUNT && n < MAX_NR_OF_GRAPHS; ++n) {
            int slot = 0;
            while (slot < MAX_NR_OF_GRAPHS && pc.GRAPHS[slot].NUMBER != n)
                ++slot;
            if (slot == MAX_NR_OF_GRAPHS) {
                Report(pc, parameter_file_messages::kInvalidGraphNumber.c_str());
                continue;
            }
            ok = pc.GRAPHS[slot].Write(file) == 1 && ok;
        }
    } else if (withBody) {
        ok = pc.Z_LEGEND.Write(file) == 1 && ok;
        ok = pc.CONTOUR.Write(file) == 1 && ok;
    }
    if (!withBody)
        return ok;
    while (pc.ANNOTATION_COUNT > 0 && !pc.TEXTS[pc.ANNOTATION_COUNT - 1].ACTIVE &&
           pc.VECTORS[pc.ANNOTATION_COUNT - 1].record.SHOW == 0)
        pc.ANNOTATION_COUNT = pc.ANNOTATION_COUNT - 1;
    for (int i = 0; i < pc.ANNOTATION_COUNT && i < MAX_NR_OF_TEXTS; ++i) {
        ok = pc.TEXTS[i].Write(file, i == 0) == 1 && ok;
        ok = pc.VECTORS[i].Write(file) == 1 && ok;
    }
    return ok;
}

// A mouse-placed legend keeps its position in the file.
inline void KeepPlacedLegend(CoordinateSystem& cs)
{
    if (cs.record.LEGEND_POSITION == 5)
        cs.SetLegendMode(15);
    else if (cs.record.LEGEND_POSITION == 10)
        cs.SetLegendMode(20);
}

} // namespace parameter_file_detail

// Loads the parameter file PlotControl.DIRECTORY / PlotControl.PARAMETER_FILE: 0 ok or nothing to
// do, 1 error (the message is in the message log).
template <typename Control>
int LoadParameterFile(Control& pc)
{
    using namespace parameter_file_detail;
    namespace msg = parameter_file_messages;
    const char* name = Chars(pc.PARAMETER_FILE);
    if (std::string(name) == "NEW_FILE")
        return 0;
    const std::string path = ParameterFilePath(Chars(pc.DIRECTORY), name);
    std::FILE* file = nullptr;
    FileCloser closer{file};
    int textFormat = 0;
    const int code = QUENDAL_OPEN_PARAMETER_FILE(pc.COORDINATE_SYSTEM, file, path.c_str(), textFormat,
                                                 pc.RELOAD_PARAMETERS, 0);
    pc.TEXT_FORMAT_FILE = textFormat;
    switch (code) {
    case kParameterFileNotReloaded:
        return 0;
    case kParameterFileReadError:
        Report(pc, msg::kReadErrorHeader.c_str(), path.c_str());
        return 1;
    case kParameterFileNotFound:
    case kParameterFileWrongFormat:
        Report(pc, code == kParameterFileNotFound ? msg::kNotFound.c_str() : msg::kWrongFormat.c_str(), path.c_str());
        CurrentParameterFileListener().RemoveHistoryEntry(LowerCaseLetters(path));
        return 1;
    case kTextHeaderBadSize:
        Report(pc, msg::kNoValidSize.c_str(), path.c_str());
        return 1;
    case kParameterFileCartesian:
    case kParameterFilePolar:
    case kParameterFileContour:
        break;
    default:
        return 1;
    }
    if (const char* field = InvalidCoordinateSystemField(pc.COORDINATE_SYSTEM.record)) {
        Report(pc, msg::kInvalidValue.c_str(), path.c_str(), field);
        return 1;
    }
    if (code == kParameterFileContour && !textFormat)
        return LoadThreeDimensional(pc, file, path);
    return LoadTwoDimensional(pc, file, path, code);
}

// Saves the plot under PlotControl.DIRECTORY / PlotControl.PARAMETER_FILE: 0 ok, 1 error (message
// written, the old file unchanged).
template <typename Control>
int WriteParameterFile(Control& pc)
{
    using namespace parameter_file_detail;
    namespace msg = parameter_file_messages;
    const int kind = std::abs(static_cast<int>(pc.PLOT_KIND));
    if (kind == 0 || kind == 1)
        KeepPlacedLegend(pc.COORDINATE_SYSTEM);
    pc.WARN_OVERWRITE = 0;
    const char* directory = Chars(pc.DIRECTORY);
    const char* name = Chars(pc.PARAMETER_FILE);
    SafeFileWriter writer;
    if (!writer.Open(ParameterFilePath(directory, name)) || !WriteRecords(pc, writer.File(), true) ||
        !writer.Commit()) {
        Report(pc, msg::kSaveError.c_str(), DirectoryWithSeparator(directory).c_str(), name);
        Report(pc, msg::kSaveErrorHint.c_str());
        return 1;
    }
    return 0;
}

// Writes a plot loaded from the old text format as a binary file (tag, coordinate system and
// graphs): 0 ok, 1 error (message written, nothing changed).
template <typename Control>
int WriteConvertedParameterFile(Control& pc, const char* path)
{
    using namespace parameter_file_detail;
    KeepPlacedLegend(pc.COORDINATE_SYSTEM);
    SafeFileWriter writer;
    if (!writer.Open(path) || !WriteRecords(pc, writer.File(), false) || !writer.Commit()) {
        Report(pc, parameter_file_messages::kConversionError.c_str());
        return 1;
    }
    return 0;
}
