// Saving the plot of the control block as a binary parameter file, and converting a plot read
// from the old text format.
#include <cstdlib>
#include <string>

#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/files/parameter_file_messages.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/model/plot_control_report.h"
#include "quendal/engine/support/safe_file_writer.h"

namespace {

// Writes the records of the plot in the writer's order; false when a write failed or a graph
// number had no graph (reported; that file would lack the graph, so it is not kept).
bool WriteRecords(PlotControl& pc, std::FILE* file, bool withBody, bool& missingGraph)
{
    const int kind = pc.Kind();
    bool ok = pc.COORDINATE_SYSTEM.Write(file, kind) == 1;
    if (!IsContourKind(kind)) {
        for (int n = 0; n < pc.GRAPH_COUNT && n < MAX_NR_OF_GRAPHS; ++n) {
            int slot = 0;
            while (slot < MAX_NR_OF_GRAPHS && pc.GRAPHS[slot].NUMBER != n)
                ++slot;
            if (slot == MAX_NR_OF_GRAPHS) {
                ReportParameterFileError(pc, parameter_file_messages::kInvalidGraphNumber.c_str());
                missingGraph = true;
                ok = false;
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
    if (pc.ANNOTATION_COUNT > MAX_NR_OF_TEXTS)
        pc.ANNOTATION_COUNT = MAX_NR_OF_TEXTS;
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
void KeepPlacedLegend(CoordinateSystem& cs)
{
    if (cs.record.LEGEND_POSITION == 5)
        cs.SetLegendMode(15);
    else if (cs.record.LEGEND_POSITION == 10)
        cs.SetLegendMode(20);
}

} // namespace

int QUENDAL_SAVE_PARAMETER_FILE(PlotControl* control)
{
    if (control == nullptr)
        return 1;
    PlotControl& pc = *control;
    namespace msg = parameter_file_messages;
    if (!pc.ContourPlot())
        KeepPlacedLegend(pc.COORDINATE_SYSTEM);
    pc.WARN_OVERWRITE = 0;
    const char* directory = pc.DIRECTORY;
    const char* name = pc.PARAMETER_FILE;
    SafeFileWriter writer;
    bool missingGraph = false;
    if (writer.Open(ParameterFilePath(directory, name)) && WriteRecords(pc, writer.File(), true, missingGraph) &&
        writer.Commit())
        return 0;
    // The log shows the failure alone, after the line of a missing graph when there was one; the
    // guess at a write-protected file or a full disk is only made when a write failed.
    MessageLog& log = *pc.MESSAGE_LOG;
    if (!missingGraph)
        log.Clear(0);
    log.SetMode(missingGraph ? kProgressLine : kNoticeLine);
    log.Printf(msg::kSaveError.c_str(), DirectoryWithSeparator(directory).c_str(), name);
    if (!missingGraph) {
        log.SetMode(kProgressLine);
        log.Printf("%s", msg::kSaveErrorHint.c_str());
    }
    return 1;
}

// Tag, coordinate system and graphs only: a text-format file has no other records.
int QUENDAL_CONVERT_PARAMETER_FILE(PlotControl* control, const char* path)
{
    if (control == nullptr || path == nullptr)
        return 1;
    PlotControl& pc = *control;
    KeepPlacedLegend(pc.COORDINATE_SYSTEM);
    SafeFileWriter writer;
    bool missingGraph = false;
    if (!writer.Open(path) || !WriteRecords(pc, writer.File(), false, missingGraph) || !writer.Commit()) {
        ReportParameterFileError(pc, parameter_file_messages::kConversionError.c_str());
        return 1;
    }
    return 0;
}
