// Parsing the command line: the parameter file, the options by their compared prefixes, and the
// output names of exports.
#include "quendal/engine/run/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/os2/codepage850.h"
#include "platform/os2/environment.h"
#include "platform/os2/threads.h"
#include "quendal/engine/files/history.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/engine/support/settings_folder.h"
#include "quendal/engine/support/temporary_names.h"

namespace {

constexpr auto kChangeFolderFailed = CP850("Fehler beim Wechseln zum Pfad '%s'.");
constexpr auto kNameTooLong = CP850("Der Name %s ist zu lang: %zu Zeichen, höchstens %zu.");
constexpr auto kSizeTooLarge = CP850("Die Größe '%.40s' nach -geom ist zu groß: höchstens %d Pixel je Seite.");
constexpr auto kNoSize = CP850("Die Angabe '%.40s' nach -geom ist keine Größe BREITExHÖHE.");

// An argument matches an option when its first `compared` characters equal the option's.
bool Matches(const char* argument, const char* option, std::size_t compared)
{
    return std::strncmp(argument, option, compared) == 0;
}

// A decimal prefix (non-digits end it), clamped to the range of int; 0 when there is none.
std::int32_t DecimalPrefix(const char* text)
{
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<std::int32_t>(value);
}

// Says which name of `length` characters does not fit `limit`.
void ReportTooLong(PlotControl& pc, const StartupInfoBox& showInfo, const char* what, std::size_t length,
                   std::size_t limit)
{
    char text[256];
    std::snprintf(text, sizeof text, kNameTooLong.c_str(), what, length, limit);
    ShowStartupInfo(pc, showInfo, text);
}

// Copies a name into its field; false, said as the name `what`, when it does not fit (a name cut
// short would name another file).
template <std::size_t Size>
bool TakeName(char (&field)[Size], const std::string& text, const char* what, PlotControl& pc,
              const StartupInfoBox& showInfo)
{
    if (text.size() >= Size) {
        ReportTooLong(pc, showInfo, what, text.size(), Size - 1);
        return false;
    }
    record_fields::CopyText(field, text.c_str());
    return true;
}

std::string CurrentFolder()
{
    std::string folder;
    return DosQueryCurrentDir(&folder) == NO_ERROR ? folder : std::string();
}

// The parameter file: its folder becomes the current one, the name and folder go into the block.
// False when the folder cannot be entered or a name does not fit its field.
bool TakeParameterFile(const std::string& argument, PlotControl& pc, const StartupInfoBox& showInfo)
{
    std::string name = argument;
    const std::size_t slash = argument.rfind('/');
    if (slash != std::string::npos) {
        const std::string folder = slash == 0 ? std::string("/") : argument.substr(0, slash);
        if (folder.size() >= PATH_MAX) {
            ReportTooLong(pc, showInfo, "des Verzeichnisses der Parameter-Datei", folder.size(), PATH_MAX - 1);
            return false;
        }
        if (DosSetCurrentDir(folder.c_str()) != NO_ERROR) {
            char text[kLongTextSize + 64];
            std::snprintf(text, sizeof text, kChangeFolderFailed.c_str(), folder.c_str());
            ShowStartupInfo(pc, showInfo, text);
            return false;
        }
        name = argument.substr(slash + 1);
    }
    if (name.empty() || !TakeName(pc.PARAMETER_FILE, name, "der Parameter-Datei", pc, showInfo) ||
        !TakeName(pc.DIRECTORY, CurrentFolder(), "des Verzeichnisses der Parameter-Datei", pc, showInfo))
        return false;
    InsertIntoHistory(pc, pc.DIRECTORY, pc.PARAMETER_FILE);
    pc.COORDINATE_SYSTEM.SetFileName(pc.PARAMETER_FILE);
    return true;
}

void RemoveArgument(int& argc, char** argv, int index)
{
    for (int i = index; i < argc - 1; ++i)
        argv[i] = argv[i + 1];
    argv[argc - 1] = nullptr;
    --argc;
}

// What the options ask for beside the fields they set. Every option may stand more than once; its
// last occurrence counts, each value checked where it stands.
struct Requested {
    bool device = false;          // a "-dev" was given
    bool screen = false;          // the last "-dev" was the screen device
    const char* output = nullptr; // the name after the last "-o"; null when that one has none
};

// "-dev" D: the export type, or the screen device; false for an unknown device.
bool TakeDevice(const char* device, PlotControl& pc, Requested& asked)
{
    struct Device {
        const char* name;
        std::size_t compared;
        std::int16_t type;
    };
    static constexpr Device kDevices[] = {
        {"psc", 3, kExportColourPostScript}, {"jpegc", 5, kExportColourJpeg}, {"jpeg", 4, kExportMonoJpeg},
        {"ps", 2, kExportMonoPostScript},    {"ppm", 3, kExportPpm},
    };
    for (const Device& d : kDevices) {
        if (Matches(device, d.name, d.compared)) {
            pc.EXPORT_TYPE = d.type;
            asked.device = true;
            asked.screen = false;
            return true;
        }
    }
    if (!Matches(device, "os2", 3))
        return false;
    asked.device = true;
    asked.screen = true;
    return true;
}

// The command that the options ask for once all of them are read, whatever their order: the
// screen (a frame count there is refused later), one export, or an animation, which takes only
// PPM or colour JPEG frames; without a device a frame count asks for an animation.
std::int16_t RequestedCommand(const Requested& asked, const PlotControl& pc)
{
    const bool animates = pc.ANIMATION_FRAMES > 0;
    if (asked.screen)
        return kCommandLoadAndDraw;
    if (!asked.device)
        return animates ? kCommandExportFrame : kCommandLoadAndDraw;
    if (!animates)
        return kCommandExportFile;
    return pc.EXPORT_TYPE == kExportPpm || pc.EXPORT_TYPE == kExportColourJpeg ? kCommandExportFrame
                                                                               : kCommandDeviceUnfit;
}

// "-geom" WxH[+X+Y]: a size that is not above 0 leaves the old one; false, said, without "x" or
// with a side beyond the largest window.
bool TakeGeometry(const char* text, PlotControl& pc, const StartupInfoBox& showInfo)
{
    char line[256];
    const char* times = std::strchr(text, 'x');
    if (times == nullptr) {
        std::snprintf(line, sizeof line, kNoSize.c_str(), text);
        ShowStartupInfo(pc, showInfo, line);
        return false;
    }
    const std::int32_t width = DecimalPrefix(text);
    const std::int32_t height = DecimalPrefix(times + 1);
    if (width > kMaxWindowSide || height > kMaxWindowSide) {
        std::snprintf(line, sizeof line, kSizeTooLarge.c_str(), text, kMaxWindowSide);
        ShowStartupInfo(pc, showInfo, line);
        return false;
    }
    if (width > 0) {
        pc.IMAGE_CX = width;
        pc.WINDOW_CX = width;
    }
    if (height > 0) {
        pc.IMAGE_CY = height;
        pc.WINDOW_CY = height;
    }
    const char* plus = std::strchr(times, '+');
    if (plus != nullptr) {
        pc.WINDOW_X = DecimalPrefix(plus + 1);
        plus = std::strchr(plus + 1, '+');
        if (plus != nullptr)
            pc.WINDOW_Y = DecimalPrefix(plus + 1);
    }
    return true;
}

// An absolute name stays; any other is taken in the current folder (the parameter file's).
std::string InCurrentFolder(const char* name)
{
    if (name[0] == '/')
        return name;
    return JoinPath(CurrentFolder(), name);
}

// The options, from argv[1] on; kCommandNone when they can be taken, else the start-up error.
std::int16_t TakeOptions(int argc, char** argv, PlotControl& pc, const StartupInfoBox& showInfo, Requested& asked)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (Matches(a, "-port", 5)) {
            pc.PORTRAIT = 1;
        } else if (Matches(a, "-land", 5)) {
            pc.PORTRAIT = 0;
        } else if (Matches(a, "-top", 4)) {
            pc.PAGE_PLACEMENT = kPageTop;
        } else if (Matches(a, "-bottom", 7)) {
            pc.PAGE_PLACEMENT = kPageBottom;
        } else if (Matches(a, "-bb", 2)) {
            pc.PAGE_PLACEMENT = kPageBoundingBox;
        } else if (Matches(a, "-cursor", 7)) {
            pc.CURSOR_MODE = 1;
        } else if (Matches(a, "-warn", 5)) {
            pc.WARN_OVERWRITE = 1;
        } else if (Matches(a, "-animate", 8)) {
            if (!hasValue)
                return kCommandShowUsage;
            const std::int32_t frames = DecimalPrefix(argv[++i]);
            if (frames < 2 || frames > 99)
                return kCommandBadFrameCount;
            pc.ANIMATION_FRAMES = frames;
            pc.OPTIMAL_SCALING = Matches(a, "-animate+", 9) ? 1 : 0;
        } else if (Matches(a, "-dm+", 4)) {
            if (i + 2 >= argc)
                return kCommandShowUsage;
            pc.MONITOR_SETTING = DecimalPrefix(argv[++i]);
            pc.MONITOR_EXPORT_COUNT = DecimalPrefix(argv[++i]);
        } else if (Matches(a, "-dm", 3)) {
            if (!hasValue)
                return kCommandShowUsage;
            pc.MONITOR_SETTING = DecimalPrefix(argv[++i]);
        } else if (Matches(a, "-dev", 4)) {
            if (!hasValue || !TakeDevice(argv[++i], pc, asked))
                return kCommandShowUsage;
        } else if (Matches(a, "-dpi", 4)) {
            if (!hasValue)
                return kCommandShowUsage;
            pc.DPI = DecimalPrefix(argv[++i]) >= 300 ? 300 : 72;
        } else if (Matches(a, "-geom", 5)) {
            if (!hasValue || !TakeGeometry(argv[++i], pc, showInfo))
                return kCommandShowUsage;
        } else if (Matches(a, "-o", 2)) {
            // Taken here, so that a name that begins with "-" is not read as an option.
            asked.output = hasValue ? argv[++i] : nullptr;
        }
    }
    return kCommandNone;
}

constexpr const char* kOutputInFolder = "der Ausgabe-Datei mit ihrem Verzeichnis";
constexpr auto kTemporaryPostScript = CP850("der temporären PostScript-Datei");

// After the options: the output names of an export, the batch run mode, the last checks.
std::int16_t FinishExport(std::int16_t result, const char* output, PlotControl& pc, const StartupInfoBox& showInfo)
{
    pc.RUN_MODE = kRunBatchOrShutdown;
    if (output == nullptr)
        return kCommandExportWithoutName;
    if (result == kCommandExportFrame) {
        if (pc.EXPORT_TYPE != kExportPpm && pc.EXPORT_TYPE != kExportColourJpeg)
            return kCommandDeviceUnfit;
        const bool jpeg = pc.EXPORT_TYPE == kExportColourJpeg;
        if (jpeg)
            pc.DPI = 72;
        if (!TakeName(pc.EXPORT_FILE, FirstFrameName(pc.TEMP_PS_FILE, DosQueryProcessId(), jpeg),
                      "der Bilder im Einstellungsverzeichnis", pc, showInfo) ||
            !TakeName(pc.OUTPUT_FILE, InCurrentFolder(output), kOutputInFolder, pc, showInfo))
            return kCommandShowUsage;
        pc.UI_STATE = kUiLocked;
        return kCommandExportFrame;
    }
    if (pc.JpegExport()) {
        if (!TakeName(pc.EXPORT_FILE, pc.TEMP_PS_FILE, kTemporaryPostScript.c_str(), pc, showInfo) ||
            !TakeName(pc.OUTPUT_FILE, InCurrentFolder(output), kOutputInFolder, pc, showInfo))
            return kCommandShowUsage;
    } else if (!TakeName(pc.EXPORT_FILE, output, "der Ausgabe-Datei", pc, showInfo)) {
        return kCommandShowUsage;
    }
    return kCommandExportFile;
}

} // namespace

void ShowStartupInfo(PlotControl& pc, const StartupInfoBox& showInfo, const char* text)
{
    if (showInfo) {
        showInfo(text);
        return;
    }
    pc.MESSAGE_LOG->Write(kNoticeLine, text);
}

std::int16_t QUENDAL_READ_COMMAND_LINE(int* argc, char*** argv, PlotControl* pc, const StartupInfoBox& showInfo)
{
    if (argc == nullptr || argv == nullptr || *argv == nullptr || pc == nullptr)
        return kCommandShowUsage;
    char** args = *argv;
    if (*argc < 2 || args[1] == nullptr || args[1][0] == '-')
        return kCommandShowUsage;
    if (!TakeParameterFile(args[1], *pc, showInfo))
        return kCommandShowUsage;
    RemoveArgument(*argc, args, 1);

    Requested asked;
    const std::int16_t refused = TakeOptions(*argc, args, *pc, showInfo, asked);
    if (refused != kCommandNone)
        return refused;
    const std::int16_t result = RequestedCommand(asked, *pc);
    switch (result) {
    case kCommandLoadAndDraw:
        if (pc->ANIMATION_FRAMES != 0)
            return kCommandDeviceUnfit;
        pc->UI_STATE = kUiIdle;
        return kCommandLoadAndDraw;
    case kCommandExportFile:
    case kCommandExportFrame: return FinishExport(result, asked.output, *pc, showInfo);
    default: return result;
    }
}
