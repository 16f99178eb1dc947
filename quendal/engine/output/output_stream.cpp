// QUENDAL_SETUP_OUTPUT_STREAM: stream, device, file and geometry of a drawing thread.
#include "quendal/engine/output/output_stream.h"

#include <atomic>
#include <cstdio>

#include "grelan/grelan.h"
#include "platform/os2/codepage850.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/threads.h"
#include "quendal/engine/output/animation_converter.h"
#include "quendal/engine/output/export_file.h"
#include "quendal/engine/output/export_report.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/engine_host.h"
#include "quendal/engine/support/startup_messages.h"

namespace {

// Prepares the PLplot stream a drawing thread is about to use: it picks the stream number, device
// and geometry by the command and, for an export, opens the output file.
// QUENDAL_SETUP_OUTPUT_STREAM branches to the export, to a new window on the other screen stream,
// to a window in the old one's place, or to the first window on stream 1. An export's target stays
// in this thread-local pointer, so TakeExportTarget must be called on the thread that ran the
// setup. A result of 1 means that a message was logged and nothing can be drawn.
thread_local std::unique_ptr<ExportTarget> t_export_target;

// About three seconds for the window server's answer.
constexpr int kPositionPolls = 100;

void SetOption(const char* option, const char* value) { plsetopt(option, value); }

void SetGeometry(int width, int height)
{
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d", width, height);
    SetOption("-geometry", text);
}

void SetPlacedGeometry(int width, int height, int x, int y)
{
    char text[96];
    std::snprintf(text, sizeof text, "%dx%d+%d+%d", width, height, x, y);
    SetOption("-geometry", text);
}

// True when the height is fixed at 0.75 of the width; only plain graphs without a layout mode may
// have a free window shape.
bool HeightFollowsWidth(const PlotControl& pc) { return pc.LAYOUT_MODE != 0 || pc.PLOT_KIND != kPlotGraphs; }

void ApplyAspectRule(PlotControl& pc)
{
    // Either the window adapts to the ratio or the ratio to the window: a width of 800 forces a
    // height of 600, otherwise AXIS_RATIO is computed from the size as it is.
    if (HeightFollowsWidth(pc))
        pc.WINDOW_CY = static_cast<std::int32_t>(pc.WINDOW_CX * 0.75);
    else
        pc.COORDINATE_SYSTEM.record.AXIS_RATIO = QUENDAL_WINDOW_ASPECT(pc.WINDOW_CX, pc.WINDOW_CY);
}

void WriteStartupError(PlotControl& pc)
{
    namespace sm = startup_messages;
    MessageLog& log = *pc.MESSAGE_LOG;
    // Mistakes in the command line are followed by the usage text, a missing library or font file
    // is not. The default case serves the remaining commands of the range that the caller tests.
    switch (pc.COMMAND) {
    case kCommandShowUsage: log.ShowUsage(); break;
    case kCommandExportWithoutName:
        log.Write(kErrorLine, sm::kExportWithoutName.view());
        log.ShowUsage();
        break;
    case kCommandNoPlplotLib: log.Write(kRaisedErrorLine, sm::kNoPlplotLib.view()); break;
    case kCommandNoFontFile: log.Write(kRaisedErrorLine, sm::kNoFontFile.view()); break;
    case kCommandBadFrameCount:
        log.Write(kErrorLine, sm::kBadFrameCount.view());
        log.ShowUsage();
        break;
    default:
        log.Write(kErrorLine, sm::kAnimationDevice.view());
        log.Write(kErrorLine, sm::kAnimationDeviceUnfit.view());
        log.ShowUsage();
        break;
    }
}

int SetupExport(PlotControl& pc, int& stream, int& postScript)
{
    if (pc.MONITOR_SETTING != 0) {
        static constexpr auto kIgnored =
            CP850("Die Option '-dm %d' ist nur bei Bildschirmausgabe möglich und wird ignoriert!");
        pc.MESSAGE_LOG->SetMode(kErrorLine);
        pc.MESSAGE_LOG->Printf(kIgnored.c_str(), pc.MONITOR_SETTING.load());
        pc.MONITOR_SETTING = 0;
    }
    // Exports use stream 3, apart from the screen streams 1 and 2.
    stream = 3;
    plsstrm(3);
    if (pc.EXPORT_TYPE == kExportPpm) {
        // A free window shape is carried over to the image: 640 pixels wide from a window of 800 x
        // 400 gives 640 * 400 / 800 = 320 high. The product is formed in 64 bits so that it cannot
        // overflow before the division, and a window width of 0 or less takes the 0.75 branch
        // instead of dividing.
        pc.IMAGE_CY =
            HeightFollowsWidth(pc) || pc.WINDOW_CX <= 0
                ? static_cast<std::int32_t>(pc.IMAGE_CX * 0.75)
                : static_cast<std::int32_t>(static_cast<std::int64_t>(pc.IMAGE_CX) * pc.WINDOW_CY / pc.WINDOW_CX);
        // Truncation can give 0, as for a width of 1 (0.75), and an image needs at least one row.
        if (pc.IMAGE_CY < 1)
            pc.IMAGE_CY = 1;
        // Frames that the converter would refuse at the end are not drawn at all.
        if (pc.COMMAND == kCommandExportFrame && !ConverterTakesFrameSize(pc.IMAGE_CX, pc.IMAGE_CY)) {
            static constexpr auto kFrameSizeUnfit = CP850("Eine Animation kann keine Bilder von %d x %d Pixeln "
                                                          "enthalten: erlaubt sind %d bis %d Pixel Breite und "
                                                          "%d bis %d Pixel Höhe!");
            pc.MESSAGE_LOG->SetMode(kErrorLine);
            pc.MESSAGE_LOG->Printf(kFrameSizeUnfit.c_str(), pc.IMAGE_CX.load(), pc.IMAGE_CY.load(),
                                   kSmallestAnimationSide, kWidestAnimation, kSmallestAnimationSide, kHighestAnimation);
            // Left before the output file is opened, so an existing file is not emptied for a
            // frame that is never drawn.
            return 1;
        }
        SetGeometry(pc.IMAGE_CX, pc.IMAGE_CY);
    } else {
        postScript = 1;
    }
    SetOption("-dev", ExportDeviceName(pc.EXPORT_TYPE, pc.PORTRAIT, pc.PAGE_PLACEMENT));
    const bool frameFromPostScript = pc.COMMAND == kCommandExportFrame && pc.EXPORT_TYPE == kExportColourJpeg;
    const bool viaPostScript = pc.JpegExport();
    // Destroys a target that an earlier setup left on this thread; its destructor closes the
    // descriptor and removes an uncommitted partial file before the next target is prepared.
    t_export_target.reset();
    auto target = std::make_unique<ExportTarget>();
    // Working files of the settings folder (the JPEG's PostScript, the frames) are written in
    // place; what becomes of them is checked when the export ends.
    const char* const file = frameFromPostScript ? pc.TEMP_PS_FILE : pc.EXPORT_FILE;
    // Only a single export that needs no PostScript step goes through a partial file and a later
    // rename. The other cases open their file in place and empty it at once.
    const bool prepared = pc.COMMAND == kCommandExportFile && !viaPostScript
                              ? target->Prepare(file, ExportWriter::Plplot)
                              : target->PrepareWorkingFile(file);
    if (!prepared) {
        ReportNotWritten(pc, file, target->Error(), target->ReplacesAFile());
        return 1;
    }
    // The descriptor still belongs to the target, which closes it on commit or abandon. The target
    // is therefore kept in t_export_target beyond this function, for as long as the drawing
    // writes.
    grelan_set_output_descriptor(target->WriteDescriptor(), target->WritePath().c_str());
    t_export_target = std::move(target);
    if (pc.RUN_MODE == kRunBatchOrShutdown && pc.COMMAND == kCommandExportFrame)
        pc.PLOT_STREAM = 0;
    return 0;
}

void SelectOtherScreenStream(PlotControl& pc, int& stream)
{
    // Alternates between the two screen streams: 1 becomes 2, and 2 becomes 1. It relies on
    // PLOT_STREAM holding the current stream, which the setup reads at its start.
    pc.PLOT_STREAM = pc.PLOT_STREAM % 2 + 1;
    SetEventSemReset(pc.UI_FREE_SEM);
    stream = pc.PLOT_STREAM;
    plsstrm(stream);
    SetOption("-dev", "os2");
}

// Keeps a window of the old place on the screen.
void FitOnScreen(PlotControl& pc)
{
    const ScreenMetrics s = Host().QueryScreenMetrics();
    std::int32_t width = pc.WINDOW_CX, height = pc.WINDOW_CY;
    // The unsigned comparison also catches negative sizes, which turn into huge numbers. On a
    // screen 1024 wide with a frame of 4, a width of 1200 becomes 1016.
    if (static_cast<unsigned>(width) > static_cast<unsigned>(s.width))
        pc.WINDOW_CX = width = s.width - 2 * s.dialogFrameX;
    if (static_cast<unsigned>(height) > static_cast<unsigned>(s.height))
        pc.WINDOW_CY = height = s.height - 2 * s.dialogFrameY;
    // The aspect rule can change the height again, so both sizes are read anew before the position
    // is worked out from them.
    ApplyAspectRule(pc);
    width = pc.WINDOW_CX;
    height = pc.WINDOW_CY;
    std::int32_t x = pc.WINDOW_X, y = pc.WINDOW_Y;
    // Moves the window left until its right frame fits: x 600 with width 500 and frame 4 exceeds
    // 1024, so x becomes 520. The vertical check adds the title bar.
    if (x + width + s.dialogFrameX > s.width)
        x = s.width - width - s.dialogFrameX;
    if (y + height + s.titleBar + s.dialogFrameY > s.height)
        y = s.height - height - s.titleBar - s.dialogFrameY;
    // The shift above can go below 0 when the window hardly fits; the position then starts at the
    // screen edge.
    pc.WINDOW_X = x < 0 ? 0 : x;
    pc.WINDOW_Y = y < 0 ? 0 : y;
}

// The old window's place. The window server answers from its own thread into the four fields;
// the wait is bounded, so a server that never answers cannot hang the thread (the window then
// keeps the geometry it had, and the fields, which the server might still write, are left to it).
int SetupInPlace(PlotControl& pc, int& stream)
{
    const std::int32_t x = pc.WINDOW_X, y = pc.WINDOW_Y, cx = pc.WINDOW_CX, cy = pc.WINDOW_CY;
    // Allocated on the heap because the server may write after this function has returned. The
    // last field starts with the pending marker and serves as the signal, so the other three may
    // be read only once it has changed, which requires the height to be stored last.
    auto* position = new std::int32_t[4]{x, y, cx, kWindowGeometryPending};
    if (PmWinGetWindowPos(pc.PLOT_STREAM, position) == 2) {
        delete[] position;
        static constexpr auto kLost = CP850("Fehler bei der Kommunikation mit PMWTHREAD!");
        pc.MESSAGE_LOG->Write(kRaisedErrorLine, kLost.view());
        return 1;
    }
    bool answered = false;
    // The field is tested before each sleep, so an answer that is already there costs no delay.
    for (int poll = 0; poll < kPositionPolls && !answered; ++poll) {
        answered = std::atomic_ref(position[3]).load() != kWindowGeometryPending;
        if (!answered)
            DosSleep(30);
    }
    if (answered) {
        pc.WINDOW_X = std::atomic_ref(position[0]).load();
        pc.WINDOW_Y = std::atomic_ref(position[1]).load();
        pc.WINDOW_CX = std::atomic_ref(position[2]).load();
        pc.WINDOW_CY = std::atomic_ref(position[3]).load();
        delete[] position;
    }
    // Comes after the query, which names the old window by PLOT_STREAM; switching earlier would
    // ask for the wrong one.
    SelectOtherScreenStream(pc, stream);
    FitOnScreen(pc);
    // A side below 50 is not taken as a usable window, and all four values go back to what they
    // were on entry, not just the small one.
    if (pc.WINDOW_CX < 50 || pc.WINDOW_CY < 50) {
        pc.WINDOW_X = x;
        pc.WINDOW_Y = y;
        pc.WINDOW_CX = cx;
        pc.WINDOW_CY = cy;
    }
    SetPlacedGeometry(pc.WINDOW_CX, pc.WINDOW_CY, pc.WINDOW_X, pc.WINDOW_Y);
    return 0;
}

} // namespace

void QUENDAL_SET_WINDOW_SIZE(int width, int height) { SetGeometry(width, height); }

float QUENDAL_WINDOW_ASPECT(int width, int height)
{
    // Guards the division; 0.75 is the same ratio that the fixed layouts use.
    if (width <= 0 || height <= 0)
        return 0.75F;
    const float a = static_cast<float>(height) / static_cast<float>(width);
    if (a >= 0.6F)
        return a;
    // Windows flatter than 0.6 get a ratio a little below their own, the more so the flatter they
    // are: 0.5 gives 0.5 - 0.01 - 0.02 = 0.47.
    return a - (0.6F - a) * 0.1F - 0.02F;
}

const char* ExportDeviceName(int exportType, int portrait, int placement)
{
    // The order of the tests matters: PPM ignores the page settings, landscape ignores the
    // placement, and so does a portrait JPEG. Only other portrait pages look at it, and any value
    // but kPageBottom counts as top. A colour page in portrait at the bottom gives "pscpb".
    const bool mono = IsMonochromeExportType(exportType);
    if (exportType == kExportPpm)
        return "pbm";
    if (portrait == 0)
        return mono ? "psml" : "pscl";
    if (IsJpegExportType(exportType))
        return mono ? "psmp" : "pscp";
    if (placement == kPageBottom)
        return mono ? "psmpb" : "pscpb";
    return mono ? "psmpt" : "pscpt";
}

int QUENDAL_SETUP_OUTPUT_STREAM(PlotControl* control, int& stream, int& postScript)
{
    PlotControl& pc = *control;
    PLINT current = 0;
    plgstrm(&current);
    // Recorded before the branches because the switch to the other screen stream and the query for
    // the old window both start from it.
    pc.PLOT_STREAM = current;
    const std::int16_t command = pc.COMMAND;
    int result = 0;
    if (command >= kCommandShowUsage && command <= kCommandDeviceUnfit) {
        WriteStartupError(pc);
        return 1;
    }
    if (IsExportCommand(command)) {
        result = SetupExport(pc, stream, postScript);
    } else if (command == kCommandNewWindowSize) {
        SelectOtherScreenStream(pc, stream);
        ApplyAspectRule(pc);
        SetGeometry(pc.WINDOW_CX, pc.WINDOW_CY);
    } else if (command == kCommandRestartInPlace || command == kCommandNewWindowInPlace) {
        result = SetupInPlace(pc, stream);
    } else {
        stream = 1;
        plsstrm(1);
        pc.PLOT_STREAM = 1;
        SetOption("-dev", "os2");
        ApplyAspectRule(pc);
        // A negative coordinate means that no place was given, and only the size is set; 0 is a
        // valid position.
        if (pc.WINDOW_X >= 0 && pc.WINDOW_Y >= 0)
            SetPlacedGeometry(pc.WINDOW_CX, pc.WINDOW_CY, pc.WINDOW_X, pc.WINDOW_Y);
        else
            SetGeometry(pc.WINDOW_CX, pc.WINDOW_CY);
        // Accepted are -9 to 300. A value outside is reported and set to 0, but the window is
        // still opened.
        if (pc.MONITOR_SETTING < -9 || pc.MONITOR_SETTING > 300) {
            static constexpr auto kBad = CP850("Die Option '-dm %d' enthält ein ungültiges Zeitintervall/Semaphor!");
            pc.MESSAGE_LOG->SetMode(kErrorLine);
            pc.MESSAGE_LOG->Printf(kBad.c_str(), pc.MONITOR_SETTING.load());
            pc.MONITOR_SETTING = 0;
        }
    }
    if (result == 0)
        plspause(0);
    return result;
}

// The move leaves the pointer empty: a second call, or one after a failed export setup, returns
// null. The caller then owns the target and has to commit it, or its destructor discards a partial
// file.
std::unique_ptr<ExportTarget> TakeExportTarget() { return std::move(t_export_target); }

std::int16_t ExportRunMode(const PlotControl& control)
{
    // Read once, so that the tests and the returned value agree even if the shared mode changes
    // meanwhile. Modes other than the two named count as a single export.
    const std::int16_t shared = control.RUN_MODE;
    return shared == kRunFrameSeries || shared == kRunBatchOrShutdown ? shared : kRunSingleExport;
}
