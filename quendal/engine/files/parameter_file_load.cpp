// Loading a whole plot from a parameter file into the control block.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "quendal/engine/files/old_text_format.h"
#include "quendal/engine/files/parameter_file.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/files/parameter_file_messages.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/model/plot_control_report.h"
#include "quendal/engine/support/engine_host.h"
#include "quendal/engine/support/data_paths.h"

namespace {

// Every graph that carries a number gives it up; the slots become free.
void FreeGraphSlots(PlotControl& pc)
{
    // Valid numbers run from 0 to MAX_NR_OF_GRAPHS - 1, so this value matches no graph when saving
    // looks for one. The loop relies on the old GRAPH_COUNT, so callers must free the slots before
    // they change it.
    for (int i = 0; i < pc.GRAPH_COUNT && i < MAX_NR_OF_GRAPHS; ++i)
        pc.GRAPHS[i].NUMBER = MAX_NR_OF_GRAPHS;
}

// A shown text or vector whose position cannot be drawn is loaded and kept as stored; the drawing
// leaves it out, and the log says which one and how to place it again.
void NoteUndrawableAnnotations(PlotControl& pc, int count, const std::string& path)
{
    namespace msg = parameter_file_messages;
    LoadLog& log = *pc.MESSAGE_LOG;
    for (int i = 0; i < count; ++i) {
        if (pc.TEXTS[i].ACTIVE != 0 && !pc.TEXTS[i].HasDrawablePosition())
            log.Printf(kNoticeLine, msg::kTextNotDrawable.c_str(), i + 1, path.c_str());
        if (pc.VECTORS[i].record.SHOW != 0 && !pc.VECTORS[i].HasDrawablePosition())
            log.Printf(kNoticeLine, msg::kVectorNotDrawable.c_str(), i + 1, path.c_str());
    }
}

// Reads the text/vector block whose tag was expected after the body; false after a message.
bool ReadAnnotations(PlotControl& pc, std::FILE* file, const std::string& path, bool& blockFound)
{
    // Both facts are taken before the read, because a failed read moves the position and they
    // decide below what the failure means.
    const long left = BytesLeft(file);
    const bool tagFollows = TextTagFollows(file);
    const int result = pc.TEXTS[0].Read(file, 1);
    blockFound = result == 0;
    if (result == 2)
        return true; // no block here; the position is back before it
    // With nothing left the file simply has no annotations, which is fine. If the tag was there,
    // the block itself is damaged and text 1 is named. Otherwise the bytes can only be a damaged
    // further graph, so the number after the last graph read is reported.
    if (result != 0) {
        pc.TEXTS[0].SetDefaults();
        if (left == 0)
            return true;
        if (tagFollows)
            ReportParameterFileError(pc, parameter_file_messages::kReadErrorAnnotation.c_str(), path.c_str(), 1);
        else
            ReportParameterFileError(pc, parameter_file_messages::kReadErrorGraph.c_str(), path.c_str(),
                                     pc.GRAPH_COUNT + 1);
        return false;
    }
    int count = 0;
    const AnnotationBlock block = ReadAnnotationPairs(file, &pc.TEXTS[0], &pc.VECTORS[0], count);
    // The count is stored even for a truncated block, so the pages match the pairs that were read.
    pc.ANNOTATION_COUNT = count;
    Host().EnsureAnnotationPages(count);
    if (block == AnnotationBlock::Truncated) {
        ReportParameterFileError(pc, parameter_file_messages::kReadErrorAnnotation.c_str(), path.c_str(), count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (const char* field = InvalidAnnotationField(pc.TEXTS[i].record, pc.VECTORS[i].record)) {
            ReportParameterFileError(pc, parameter_file_messages::kInvalidValue.c_str(), path.c_str(), field);
            return false;
        }
    }
    NoteUndrawableAnnotations(pc, count, path);
    return true;
}

// Reads the graphs and, in a binary file, the annotations behind them into the control block. The
// slots are filled in place, so a failure part way leaves the new graphs there. RELOAD_PARAMETERS
// is cleared only once the reading loop has ended without an early return.
int LoadTwoDimensional(PlotControl& pc, std::FILE* file, const std::string& path, int code, bool& windowResized)
{
    EngineHost& host = Host();
    CoordinateSystem& cs = pc.COORDINATE_SYSTEM;
    // PLOT_KIND is overwritten below, while the page reset still has to know what was shown
    // before.
    const int previousKind = pc.PLOT_KIND;
    cs.SetViewport(0.14F, 0.91F, 0.11F, 0.89F, 0.0F);
    if (IsContourKind(previousKind))
        host.RebuildCoordinateSystemPages(false);

    const bool textFormat = pc.TEXT_FORMAT_FILE != 0;
    GraphBlock last = GraphBlock::Read;
    bool tooManyGraphs = false;
    if (textFormat || pc.RELOAD_PARAMETERS) {
        host.ResetGraphPages(IsContourKind(previousKind));
        FreeGraphSlots(pc);
        pc.PLOT_KIND = code == kParameterFilePolar ? kPlotPolarGraphs : kPlotGraphs;
        pc.TEXTS[0].SetDefaults();
        pc.ANNOTATION_COUNT = 0;
        pc.GRAPH_COUNT = 0;
        while (pc.GRAPH_COUNT < MAX_NR_OF_GRAPHS) {
            Graph& graph = pc.GRAPHS[pc.GRAPH_COUNT];
            last = QUENDAL_READ_GRAPH_BLOCK(graph, file, textFormat);
            if (last == GraphBlock::End || last == GraphBlock::Broken)
                break;
            // GRAPH_COUNT does not move for an empty block, so the next block is read into the
            // same slot.
            if (last == GraphBlock::Empty)
                continue;
            // The graph is not counted yet, hence the + 1: a bad first graph is reported as graph
            // 1.
            if (const char* field = InvalidGraphField(graph.record)) {
                ReportParameterFileError(pc, parameter_file_messages::kInvalidGraphValue.c_str(), path.c_str(),
                                         pc.GRAPH_COUNT + 1, field);
                return 1;
            }
            // The number equals the slot index after a load. Saving writes the graphs in the order
            // of these numbers and fails if one is missing.
            graph.NUMBER = static_cast<std::int16_t>(pc.GRAPH_COUNT);
            graph.HAS_DATA = 1;
            pc.GRAPH_COUNT = pc.GRAPH_COUNT + 1;
            if (pc.GRAPH_COUNT > 1)
                host.AddGraphPages(pc.GRAPH_COUNT);
            if (textFormat)
                continue;
            // A binary file does not state its number of graphs, so the annotation block is tried
            // after each one. With two graphs and a block, the try after graph 1 finds no tag and
            // goes back, graph 2 is read, and the next try finds the block and ends the loop.
            bool blockFound = false;
            if (!ReadAnnotations(pc, file, path, blockFound))
                return 1;
            if (blockFound || BytesLeft(file) == 0)
                break;
        }
        if (textFormat && pc.GRAPH_COUNT == MAX_NR_OF_GRAPHS) {
            // Only a 31st block that holds a graph is too many.
            Graph spare;
            GraphBlock more = GraphBlock::Empty;
            while (more == GraphBlock::Empty)
                more = QUENDAL_READ_GRAPH_BLOCK_TEXT(spare, file);
            tooManyGraphs = more == GraphBlock::Read;
        }
        pc.NEW_FILE_FLAG = 0;
        pc.RELOAD_PARAMETERS = 0;
    }

    // Polar plots fail the kind test and keep their window height, as does a plot in layout mode.
    if (pc.LAYOUT_MODE == 0 && pc.PLOT_KIND == kPlotGraphs) {
        pc.WINDOW_CY = WindowHeightForRatio(pc.WINDOW_CX, cs.record.AXIS_RATIO);
        windowResized = true;
    }
    if (tooManyGraphs) {
        ReportParameterFileError(pc, parameter_file_messages::kTooManyGraphs.c_str(), path.c_str());
        ReportParameterFileError(pc, parameter_file_messages::kShowsOnly.c_str(), MAX_NR_OF_GRAPHS);
    }
    // If the third block is broken, the message names graph 3. A text file then still returns 0
    // and shows its first two graphs, while a binary file returns 1. A file without a single graph
    // fails in either format.
    if (last == GraphBlock::Broken || pc.GRAPH_COUNT == 0) {
        ReportParameterFileError(pc, parameter_file_messages::kReadErrorGraph.c_str(), path.c_str(),
                                 pc.GRAPH_COUNT + 1);
        if (pc.GRAPH_COUNT == 0 || !textFormat)
            return 1; // a binary file cut inside a graph is not drawn with fewer graphs
    }
    return 0;
}

// Reads legend, contour and annotations in the order in which saving writes them. Pages, PLOT_KIND
// and the flags change only after every read and check has succeeded, but the records themselves
// are overwritten on the way.
int LoadThreeDimensional(PlotControl& pc, std::FILE* file, const std::string& path)
{
    CoordinateSystem& cs = pc.COORDINATE_SYSTEM;
    // The legend's read takes the background colour, so the coordinate system has to be loaded
    // first.
    if (pc.Z_LEGEND.Read(file, cs.record.BACKGROUND_COLOUR) != 0) {
        ReportParameterFileError(pc, parameter_file_messages::kReadErrorZLegend.c_str(), path.c_str());
        return 1;
    }
    int kind = kPlotContour;
    if (pc.CONTOUR.Read(file, kind) != 0) {
        ReportParameterFileError(pc, parameter_file_messages::kReadErrorContour.c_str(), path.c_str());
        return 1;
    }
    const char* field = InvalidZLegendField(pc.Z_LEGEND.record);
    // The contour is checked only when the legend passed, so the message names the first bad
    // field.
    if (field == nullptr)
        field = InvalidContourField(pc.CONTOUR.record);
    if (field != nullptr) {
        ReportParameterFileError(pc, parameter_file_messages::kInvalidValue.c_str(), path.c_str(), field);
        return 1;
    }
    // ReadAnnotations leaves the count alone when it finds no block, so without this reset the
    // previous plot's annotations would still be counted.
    pc.ANNOTATION_COUNT = 0;
    pc.TEXTS[0].SetDefaults();
    bool blockFound = false;
    if (!ReadAnnotations(pc, file, path, blockFound))
        return 1;

    pc.Z_LEGEND.LayoutViewports(cs, kind);
    if (kind == kPlotContour)
        pc.Z_LEGEND.FitToAspect(cs.record.AXIS_RATIO, cs);
    const int previousKind = pc.PLOT_KIND;
    // Only a change from a graph plot needs new pages. The slots are freed while GRAPH_COUNT still
    // holds the old number.
    if (!IsContourKind(previousKind)) {
        Host().ShowContourPages();
        Host().RebuildCoordinateSystemPages(true);
        FreeGraphSlots(pc);
        pc.GRAPH_COUNT = 1;
    }
    pc.NEW_FILE_FLAG = 0;
    // A graph plot loaded while this is set leaves the window height unchanged.
    pc.LAYOUT_MODE = 1;
    pc.CONTOUR.HAS_DATA = 1;
    pc.PLOT_KIND = kind;
    pc.RELOAD_PARAMETERS = 0;
    return 0;
}

// Each text returned takes the path as its one argument, as the caller passes nothing else.
const char* RefusalMessage(int code, const std::string& path)
{
    namespace msg = parameter_file_messages;
    switch (code) {
    case kParameterFileWrongFormat: return msg::kWrongFormat.c_str();
    case kParameterFileNotAFile: return msg::kNotAFile.c_str();
    case kParameterFileTooLarge: return msg::kTooLarge.c_str();
    // A failed open does not tell a missing file from an unreadable one, so the path is looked up
    // again here.
    default: return PathExists(path) ? msg::kUnreadable.c_str() : msg::kNotFound.c_str();
    }
}

struct FileCloser {
    // This is a reference because the closer is created before the file is opened, and opening may
    // close and null the handle itself.
    std::FILE*& file;
    ~FileCloser()
    {
        if (file != nullptr)
            std::fclose(file);
        file = nullptr;
    }
};

} // namespace

// Opens the file, checks its coordinate system and passes the open stream on to the reader for
// graphs or contours, with the closer covering every return.
int QUENDAL_LOAD_PARAMETER_FILE(PlotControl* control, bool* windowResized)
{
    bool resized = false;
    if (windowResized == nullptr)
        windowResized = &resized;
    *windowResized = false;
    if (control == nullptr)
        return 1;
    PlotControl& pc = *control;
    namespace msg = parameter_file_messages;
    const char* name = pc.PARAMETER_FILE;
    if (std::string(name) == kNoParameterFile)
        return 0;
    const std::string path = ParameterFilePath(pc.DIRECTORY, name);
    std::FILE* file = nullptr;
    FileCloser closer{file};
    int textFormat = 0;
    const int code =
        QUENDAL_OPEN_PARAMETER_FILE(pc.COORDINATE_SYSTEM, file, path.c_str(), textFormat, pc.RELOAD_PARAMETERS, 0);
    // LoadTwoDimensional takes the format from this field, so it must be set before the call.
    pc.TEXT_FORMAT_FILE = textFormat;
    switch (code) {
    // The plot in the control block stays as it is, and this counts as success.
    case kParameterFileNotReloaded: return 0;
    case kParameterFileReadError: ReportParameterFileError(pc, msg::kReadErrorHeader.c_str(), path.c_str()); return 1;
    case kParameterFileNotFound:
    case kParameterFileWrongFormat:
    case kParameterFileNotAFile:
    case kParameterFileTooLarge:
        ReportParameterFileError(pc, RefusalMessage(code, path), path.c_str());
        // Only files refused as a whole lose their history entry; one with a damaged header or an
        // invalid value keeps it.
        Host().RemoveHistoryEntry(path);
        return 1;
    case kTextHeaderBadSize: ReportParameterFileError(pc, msg::kNoValidSize.c_str(), path.c_str()); return 1;
    case kParameterFileCartesian:
    case kParameterFilePolar:
    case kParameterFileContour: break;
    // Other codes end the load without a message from here.
    default: return 1;
    }
    if (const char* field = InvalidCoordinateSystemField(pc.COORDINATE_SYSTEM.record)) {
        ReportParameterFileError(pc, msg::kInvalidValue.c_str(), path.c_str(), field);
        return 1;
    }
    // Text files hold graphs only, so they take the two-dimensional path whatever the code.
    if (code == kParameterFileContour && !textFormat)
        return LoadThreeDimensional(pc, file, path);
    return LoadTwoDimensional(pc, file, path, code, *windowResized);
}
