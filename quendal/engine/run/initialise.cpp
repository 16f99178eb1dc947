// The start-up: font file, settings folder and file, temporary names, command line.
#include "quendal/engine/run/initialise.h"

#include <unistd.h>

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
// temporary file in the current folder.
void NameSettingsFiles(PlotControl& pc, const std::string& folder)
{
    const std::string settings = folder.empty() ? std::string() : JoinPath(folder, kSettingsFileName);
    const std::string temporary = TemporaryPostScriptName(folder, DosQueryProcessId());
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
    if (pc->SETTINGS_FILE[0] == '\0' || access(pc->SETTINGS_FILE, F_OK) != 0)
        ShowStartupInfo(*pc, showInfo, startup_messages::kNoSettingsFile.c_str());
    else
        ReadSettingsFile(*pc);

    return QUENDAL_READ_COMMAND_LINE(argc, argv, pc, showInfo);
}
