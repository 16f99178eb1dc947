// The start-up: font file, settings folder and file, temporary names, command line.
#include "quendal/engine/run/initialise.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/os2/environment.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/engine/files/settings_file.h"
#include "quendal/engine/support/settings_folder.h"
#include "quendal/engine/support/startup_messages.h"
#include "quendal/engine/support/temporary_names.h"

namespace {

void EmptyStringBuffers(PlotControl& pc)
{
    pc.SETTINGS_FILE[0] = '\0';
    for (auto& entry : pc.HISTORY)
        entry[0] = '\0';
    record_fields::CopyText(pc.HISTORY_SPARE, kEmptyHistorySlot);
    for (auto& path : pc.DEFAULT_PATHS)
        path[0] = '\0';
    for (auto& call : pc.PROGRAM_CALLS)
        call[0] = '\0';
    pc.TEMP_PS_FILE[0] = '\0';
}

// The settings file and the temporary PostScript file in the settings folder. A folder whose
// names do not fit leaves the settings file empty (nothing is read or written) and the
// temporary file in the current folder, where it also goes when the folder may only be read.
void NameSettingsFiles(PlotControl& pc, const std::string& folder)
{
    const std::string settings = folder.empty() ? std::string() : JoinPath(folder, kSettingsFileName);
    const bool writable = !folder.empty() && access(folder.c_str(), W_OK | X_OK) == 0;
    const std::string temporary = TemporaryPostScriptName(writable ? folder : std::string(), DosQueryProcessId());
    if (settings.size() < kLongTextSize && temporary.size() < kLongTextSize) {
        record_fields::CopyText(pc.SETTINGS_FILE, settings.c_str());
        record_fields::CopyText(pc.TEMP_PS_FILE, temporary.c_str());
    } else {
        record_fields::CopyText(pc.TEMP_PS_FILE, TemporaryPostScriptName("", DosQueryProcessId()).c_str());
    }
    pc.INI_FILE_LOCK.reset();
    if (pc.SETTINGS_FILE[0] != '\0')
        pc.INI_FILE_LOCK = std::make_unique<SettingsLock>(std::string(pc.SETTINGS_FILE) + ".lock");
}

} // namespace

std::int16_t QUENDAL_INITIALISE(int* argc, char*** argv, PlotControl* pc, const StartupInfoBox& showInfo)
{
    if (pc == nullptr)
        return kCommandShowUsage;
    EmptyStringBuffers(*pc);

    PCSZ plplotLib = nullptr;
    if (DosScanEnv("PLPLOT_LIB", &plplotLib) != NO_ERROR)
        plplotLib = nullptr;
    // Without PLPLOT_LIB the font file is looked for in PLplot's own data folder.
    if (FindFontFile(plplotLib).empty())
        return plplotLib == nullptr ? kCommandNoPlplotLib : kCommandNoFontFile;

    NameSettingsFiles(*pc, FindSettingsFolder(plplotLib));
    // Only a file that is not there is said to be missing; one that cannot be read says so itself.
    if (pc->SETTINGS_FILE[0] == '\0' || (access(pc->SETTINGS_FILE, F_OK) != 0 && errno == ENOENT))
        ShowStartupInfo(*pc, showInfo, startup_messages::kNoSettingsFile.c_str());
    if (pc->SETTINGS_FILE[0] != '\0') {
        ReadSettingsFile(*pc);
        if (!SettingsFileWritable(*pc)) {
            pc->SETTINGS_UNWRITABLE = true;
            char text[kLongTextSize + 160];
            std::snprintf(text, sizeof text, startup_messages::kSettingsReadOnly.c_str(), pc->SETTINGS_FILE);
            ShowStartupInfo(*pc, showInfo, text);
        }
    }

    const std::int16_t first = QUENDAL_READ_COMMAND_LINE(argc, argv, pc, showInfo);
    pc->STARTUP_LINES_PENDING = pc->MESSAGE_LOG->LineCount() > 0;
    return first;
}
