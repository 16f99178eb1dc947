// Removal of the working files.
#include "quendal/ui/app/working_files.h"

#include <cstdio>
#include <string>

#include "platform/os2/environment.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/output/animation_files.h"
#include "quendal/engine/support/temporary_names.h"

namespace {

constexpr int kLastFrame = 99;

bool Removed(const std::string& path) { return std::remove(path.c_str()) == 0; }

// A frame that was not written as JPEG may be a PPM frame.
void RemoveFrames(const PlotControl& control)
{
    std::string frame = FirstFrameName(control.TEMP_PS_FILE, DosQueryProcessId(), true);
    for (int number = 1; number <= kLastFrame; ++number) {
        if (!SetAnimationFrameNumber(frame.data(), frame.size() + 1, number, kExportColourJpeg))
            return;
        if (Removed(frame))
            continue;
        std::string ppm = frame;
        SetAnimationFrameNumber(ppm.data(), ppm.size() + 1, number, kExportPpm);
        if (!Removed(ppm))
            return;
    }
}

} // namespace

std::string PreviewFileName(const char* tempPostScriptFile)
{
    std::string preview = tempPostScriptFile;
    const std::size_t slash = preview.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    if (preview.compare(name, 3, "out") == 0)
        preview.replace(name, 3, "pre");
    return preview;
}

void RemoveTemporaryFiles(const PlotControl& control)
{
    if (control.TEMP_PS_FILE[0] == '\0')
        return;
    std::remove(control.TEMP_PS_FILE);
    const std::string preview = PreviewFileName(control.TEMP_PS_FILE);
    if (preview != control.TEMP_PS_FILE)
        std::remove(preview.c_str());
}

void RemoveAnimationFiles(const PlotControl& control)
{
    if (control.TEMP_PS_FILE[0] == '\0')
        return;
    std::remove(AnimationListPath(control.TEMP_PS_FILE).c_str());
    RemoveFrames(control);
}

WorkingFileLeftovers::WorkingFileLeftovers(const PlotControl& control)
{
    const std::string postScript = control.TEMP_PS_FILE;
    if (postScript.empty() || postScript.front() != '/')
        return;
    postScript_ = LeftoverPath(postScript);
    preview_ = LeftoverPath(PreviewFileName(control.TEMP_PS_FILE));
    list_ = LeftoverPath(AnimationListPath(postScript));
    frames_ = LeftoverPath(FirstFrameName(postScript, DosQueryProcessId(), false), LeftoverKind::FrameSeries);
}
