// The end of export drawing threads: nothing is reported as exported that was not written whole.
#include "quendal/engine/run/export_end.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "grelan/grelan.h"
#include "platform/os2/codepage850.h"
#include "platform/os2/session.h"
#include "platform/os2/threads.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/output/animation_converter.h"
#include "quendal/engine/output/export_report.h"
#include "quendal/engine/run/animation_export.h"
#include "quendal/engine/run/batch_status.h"
#include "quendal/engine/support/engine_host.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/support/path_utilities.h"

namespace {

// A conversion that runs longer than this is taken as hung and reported as failed.
constexpr ULONG kConversionLimitMs = 300000;

void ReportExported(PlotControl& pc, const char* name)
{
    static constexpr auto kExported = CP850("File %s wurde exportiert.");
    pc.MESSAGE_LOG->Printf(kExported.c_str(), name);
}

bool Failed(PlotControl& pc, const std::string& file, int error, bool oldFileKept)
{
    ReportNotWritten(pc, file, error, oldFileKept);
    MarkBatchFailed();
    return false;
}

// The stream's file as the device left it: false, reported, when not every byte reached it.
bool StreamFileWhole(PlotControl& pc, int stream, const std::string& shown, bool oldFileKept)
{
    const int error = grelan_output_error(stream);
    if (error == 0)
        return true;
    return Failed(pc, shown, error == grelan::kOutputNotOpened ? 0 : error, oldFileKept);
}

bool CommitTarget(PlotControl& pc, ExportTarget& target, const std::string& shown)
{
    if (CommitReported(pc, target, shown))
        return true;
    MarkBatchFailed();
    return false;
}

// A PostScript or PPM file that PLplot wrote through its target.
bool FinishPlotFile(PlotControl& pc, int stream, ExportTarget* target)
{
    const std::string shown = pc.EXPORT_FILE;
    const bool replaces = target != nullptr && target->ReplacesAFile();
    if (!StreamFileWhole(pc, stream, shown, replaces))
        return false;
    return target == nullptr || CommitTarget(pc, *target, shown);
}

// How the flendar call ends: a single export names the page's orientation, an animation frame
// does not.
enum class FlendarPage { Oriented, Frame };

// Runs the flendar command file from the PostScript file to the JPEG file and waits for its end.
bool RunFlendar(PlotControl& pc, const char* postScript, const std::string& jpeg, int dpi, FlendarPage page)
{
    std::vector<std::string> arguments{NameArgument(postScript), NameArgument(jpeg), "color", std::to_string(dpi)};
    if (page == FlendarPage::Oriented)
        arguments.emplace_back(pc.PORTRAIT != 0 ? "portrait" : "landscape");
    const std::string call = ProgramCall(OutsideProgram::Flendar, pc.PROGRAM_CALLS[kCallFlendar]);
    const ULONG session = QUENDAL_START_PROGRAM(call.c_str(), arguments, 1, 1);
    if (session == 0) {
        static constexpr auto kNotStarted = CP850("Das Programm '%s' konnte nicht gestartet werden!");
        pc.MESSAGE_LOG->SetMode(kRaisedErrorLine);
        pc.MESSAGE_LOG->Printf(kNotStarted.c_str(), call.c_str());
        return false;
    }
    SessionEnd end;
    const APIRET rc = WaitForSession(session, kConversionLimitMs, &end);
    // A hung conversion is ended, so that it writes nothing after its failure has been reported.
    if (rc == ERROR_TIMEOUT)
        (void)DosStopSession(session); // an end meanwhile leaves nothing to stop
    return rc == NO_ERROR && end.exited && end.exit_code == 0 && IsNonEmptyFile(jpeg);
}

void ReportNoJpeg(PlotControl& pc, const std::string& jpeg)
{
    static constexpr auto kNoJpeg = CP850("Die JPEG-Datei %s wurde nicht erzeugt!");
    pc.MESSAGE_LOG->SetMode(kRaisedErrorLine);
    pc.MESSAGE_LOG->Printf(kNoJpeg.c_str(), jpeg.c_str());
    MarkBatchFailed();
}

// The JPEG export: the PostScript of the stream converted into a partial file beside the JPEG
// file, which then replaces the old one.
bool ConvertJpegExport(PlotControl& pc, int stream)
{
    const std::string jpeg = pc.OUTPUT_FILE;
    ExportTarget target;
    if (!target.Prepare(jpeg, ExportWriter::Converter))
        return Failed(pc, jpeg, target.Error(), target.ReplacesAFile());
    // The temporary PostScript file may lie on another disk than the JPEG file: its own name
    // says which one failed.
    const bool converted = StreamFileWhole(pc, stream, pc.EXPORT_FILE, false) &&
                           RunFlendar(pc, pc.EXPORT_FILE, target.WritePath(), pc.DPI, FlendarPage::Oriented);
    if (!converted) {
        ReportNoJpeg(pc, jpeg);
        if (target.ReplacesAFile())
            ReportOldFileKept(pc, jpeg);
        return false;
    }
    return CommitTarget(pc, target, jpeg);
}

// An animation frame, a working file: PPM from the stream, or JPEG from its PostScript.
bool FinishFrame(PlotControl& pc, int stream)
{
    const bool jpeg = pc.JpegExport();
    if (!StreamFileWhole(pc, stream, jpeg ? pc.TEMP_PS_FILE : pc.EXPORT_FILE, false))
        return false;
    if (jpeg && !RunFlendar(pc, pc.TEMP_PS_FILE, pc.EXPORT_FILE, 72, FlendarPage::Frame)) {
        ReportNoJpeg(pc, pc.EXPORT_FILE);
        return false;
    }
    return true;
}

bool SameTail(const char* a, const char* b)
{
    const std::size_t la = std::strlen(a), lb = std::strlen(b);
    if (la < 7 || lb < 7)
        return std::strcmp(a, b) == 0;
    return std::strcmp(a + la - 7, b + lb - 7) == 0;
}

// The stream of a series frame or of a run without windows: a frame beside a graph window ends
// its own stream, anything else ends every stream (the graph window of a shut-down closes).
void EndSeriesOrBatchStream(PlotControl& pc, int stream)
{
    if (pc.COMMAND == kCommandExportFrame && pc.PLOT_STREAM != 0)
        EndOwnStream(pc, stream);
    else
        plend();
}

// The file that the user sees as the export's result.
std::string ExportedName(const PlotControl& pc)
{
    if (pc.COMMAND == kCommandExportFrame)
        return AnimationOutputFile(pc);
    return pc.JpegExport() ? pc.OUTPUT_FILE : pc.EXPORT_FILE;
}

} // namespace

bool IsPreviewExport(const PlotControl& pc, std::int16_t runMode)
{
    return runMode == kRunSingleExport && pc.COMMAND == kCommandExportFile && !pc.JpegExport() &&
           SameTail(pc.EXPORT_FILE, pc.TEMP_PS_FILE);
}

void EndExportOfNothing(PlotControl& pc, int stream, std::int16_t runMode, std::unique_ptr<ExportTarget> target)
{
    if (runMode == kRunSingleExport)
        EndOwnStream(pc, stream);
    else
        EndSeriesOrBatchStream(pc, stream);
    // Nothing was written into it; the old file stays as it is.
    if (target != nullptr)
        grelan_drop_output_descriptor(stream);
    target.reset();
    MarkBatchFailed();
    const std::string name = ExportedName(pc);
    ReportNothingToExport(pc, name);
    if (pc.COMMAND == kCommandExportFrame) {
        AbandonAnimationSeries(&pc); // reports the animation as not made and the old file as kept
    } else {
        std::error_code error;
        if (std::filesystem::is_regular_file(name, error))
            ReportOldFileKept(pc, name);
        pc.COMMAND = kCommandNone;
    }
    if (runMode == kRunBatchOrShutdown)
        Host().RunEnded();
}

void EndOwnStream(PlotControl& pc, int stream)
{
    {
        const CritSecHold held;
        plsstrm(stream);
        plend1();
    }
    plsstrm(pc.PLOT_STREAM);
}

void EndSingleExport(PlotControl& pc, int stream, std::unique_ptr<ExportTarget> target)
{
    EndOwnStream(pc, stream);
    pc.MESSAGE_LOG->SetMode(kProgressLine);
    if (!SameTail(pc.EXPORT_FILE, pc.TEMP_PS_FILE)) {
        if (FinishPlotFile(pc, stream, target.get())) {
            pc.MESSAGE_LOG->SetMode(kProgressLine);
            ReportExported(pc, pc.EXPORT_FILE);
        }
    } else if (pc.JpegExport()) {
        if (ConvertJpegExport(pc, stream)) {
            pc.MESSAGE_LOG->SetMode(kProgressLine);
            ReportExported(pc, pc.OUTPUT_FILE);
        }
    } else {
        FinishPlotFile(pc, stream, target.get()); // the preview's file: reported only when it failed
    }
    pc.COMMAND = kCommandNone;
}

void EndSeriesOrBatch(PlotControl& pc, int stream, std::unique_ptr<ExportTarget> target)
{
    const std::int16_t command = pc.COMMAND;
    EndSeriesOrBatchStream(pc, stream);
    if (command == kCommandExportFile) {
        const bool jpeg = pc.JpegExport();
        if (jpeg ? ConvertJpegExport(pc, stream) : FinishPlotFile(pc, stream, target.get())) {
            pc.MESSAGE_LOG->SetMode(kNoticeLine);
            ReportExported(pc, jpeg ? pc.OUTPUT_FILE : pc.EXPORT_FILE);
        }
    } else if (command == kCommandExportFrame) {
        const bool ok = FinishFrame(pc, stream);
        if (ok) {
            pc.MESSAGE_LOG->SetMode(kNoticeLine);
            ReportExported(pc, pc.EXPORT_FILE);
        } else {
            // A frame that was not written ends the series: the list never names a missing file.
            AbandonAnimationSeries(&pc);
        }
        if (!ok || QUENDAL_NEXT_ANIMATION_FRAME(&pc) != 0)
            MarkBatchFailed();
    }
    if (pc.RUN_MODE == kRunBatchOrShutdown && (command != kCommandExportFrame || pc.COMMAND == kCommandNone))
        Host().RunEnded();
}
