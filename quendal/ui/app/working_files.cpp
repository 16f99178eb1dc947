// Removal of the working files.
#include "quendal/ui/app/working_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os2/environment.h"
#include "platform/os2/partial_files.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/output/animation_files.h"
#include "quendal/engine/support/settings_folder.h"
#include "quendal/engine/support/temporary_names.h"

namespace {

constexpr int kLastFrame = 99;
constexpr std::string_view kMarkerStem = ".quendal.run";
// ReadMarker takes only tags of exactly this length, so it must agree with what os2::WriterTag
// returns, or a run's markers would not be recognised later.
constexpr std::size_t kTagLength = 8;

// False also when there was no such file, which RemoveFrames uses to find the end of the series.
bool Removed(const std::string& path) { return std::remove(path.c_str()) == 0; }

// A frame that was not written as JPEG may be a PPM frame.
void RemoveFrames(const PlotControl& control)
{
    std::string frame = FirstFrameName(control.TEMP_PS_FILE, DosQueryProcessId(), true);
    // With 01 as JPEG, 02 as PPM and no 03, the first pass removes 01 at once, the second falls
    // through to the PPM name, and the third finds neither and ends the loop.
    for (int number = 1; number <= kLastFrame; ++number) {
        if (!SetAnimationFrameNumber(frame.data(), frame.size() + 1, number, kExportColourJpeg))
            return;
        if (Removed(frame))
            continue;
        // The change to the PPM name is made in a copy, so the next pass starts from the JPEG name
        // again.
        std::string ppm = frame;
        SetAnimationFrameNumber(ppm.data(), ppm.size() + 1, number, kExportPpm);
        if (!Removed(ppm))
            return;
    }
}

std::string MarkerName(PID run, const std::string& tag)
{
    return std::string(kMarkerStem) + std::to_string(run) + "-" + tag;
}

// The run's id and tag of a marker name; false for any other name.
bool ReadMarker(std::string_view name, PID& run, std::string& tag)
{
    if (!name.starts_with(kMarkerStem))
        return false;
    name.remove_prefix(kMarkerStem.size());
    const std::size_t dash = name.find('-');
    // For "1234-" and eight more characters the dash is at 4 and the size is 4 + 1 + 8 = 13.
    // INT_MAX has ten digits, so a longer id cannot be valid, and ten digits cannot overflow the
    // long long below.
    if (dash == 0 || dash == std::string_view::npos || dash > 10 || name.size() != dash + 1 + kTagLength)
        return false;
    long long id = 0;
    for (const char c : name.substr(0, dash)) {
        if (c < '0' || c > '9')
            return false;
        id = id * 10 + (c - '0');
    }
    if (id <= 0 || id > INT_MAX)
        return false;
    // The results are written only after the last check, so a refused name leaves the caller's
    // values alone.
    run = static_cast<PID>(id);
    tag = std::string(name.substr(dash + 1));
    return true;
}

// Every name a run makes in the settings folder, as its id names them.
std::vector<std::string> WorkingNamesOf(PID run)
{
    const std::string postScript = TemporaryPostScriptName("", run);
    std::vector<std::string> names{postScript, PreviewFileName(postScript.c_str()), AnimationListPath(postScript)};
    std::string frame = FirstFrameName(postScript, run, false);
    // Both types are listed for every number, without the stop at a gap that RemoveFrames makes:
    // at most 3 + 99 * 2 = 201 names, whether or not the files exist.
    for (int number = 1; number <= kLastFrame; ++number)
        for (const int type : {kExportPpm, kExportColourJpeg})
            if (SetAnimationFrameNumber(frame.data(), frame.size() + 1, number, type))
                names.push_back(frame);
    return names;
}

// Removes an ordinary file of this user's; nothing else of that name.
void RemoveOwnFile(int folder, const std::string& name)
{
    struct stat info { };
    // The link itself is examined, not its target, so a symbolic link fails the test for an
    // ordinary file and stays.
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == geteuid())
        unlinkat(folder, name.c_str(), 0);
}

} // namespace

void RemoveWorkingFilesOfGoneRuns(const std::string& settingsFolder)
{
    DIR* entries = opendir(settingsFolder.c_str());
    if (entries == nullptr)
        return;
    // All markers are gathered before anything is deleted, so the folder does not change while it
    // is read. Working names carry only the run's id: two tags under one id leave open whose files
    // they are, and such an id is passed over.
    std::map<PID, std::set<std::string>> tagsOfRuns;
    while (const dirent* entry = readdir(entries)) {
        PID run = 0;
        std::string tag;
        if (ReadMarker(entry->d_name, run, tag))
            tagsOfRuns[run].insert(tag);
    }
    const std::string mine = os2::WriterTag();
    const PID self = DosQueryProcessId();
    // The descriptor belongs to the open directory, so closedir may come only after the last
    // removal.
    const int folder = dirfd(entries);
    for (const auto& [run, tags] : tagsOfRuns) {
        // This process has not made its marker yet: one with its id is a killed run's.
        if (tags.size() != 1 || *tags.begin() != mine || (run != self && !os2::ProcessHasGone(run)))
            continue;
        for (const std::string& name : WorkingNamesOf(run))
            RemoveOwnFile(folder, name);
        // The marker goes last: if this run is ended halfway, the marker is still there for the
        // next one to finish the work.
        RemoveOwnFile(folder, MarkerName(run, mine));
    }
    closedir(entries);
}

std::string PreviewFileName(const char* tempPostScriptFile)
{
    std::string preview = tempPostScriptFile;
    const std::size_t slash = preview.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    // Only the start of the name counts, not the folder: "/out/out12.ps" becomes "/out/pre12.ps".
    // Any other name comes back unchanged.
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
    // An unchanged name is the PostScript file itself, which has just been removed.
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
    // Nothing is registered then, and the empty markerPath_ keeps the destructor from removing
    // anything.
    if (postScript.empty() || postScript.front() != '/')
        return;
    const std::string folder = FolderOf(postScript);
    // Must run before this run's own marker is made: the sweep takes a marker with this process's
    // id for a killed run's and would delete it.
    RemoveWorkingFilesOfGoneRuns(folder);
    postScript_ = LeftoverPath(postScript);
    preview_ = LeftoverPath(PreviewFileName(control.TEMP_PS_FILE));
    list_ = LeftoverPath(AnimationListPath(postScript));
    frames_ = LeftoverPath(FirstFrameName(postScript, DosQueryProcessId(), false), LeftoverKind::FrameSeries);
    // Registered before it exists, as the partial files are; a settings folder that takes no
    // file takes no working file either.
    const std::string marker = JoinPath(folder, MarkerName(DosQueryProcessId(), os2::WriterTag()));
    marker_ = LeftoverPath(marker);
    // O_EXCL makes the call fail when the name exists already, so a marker counts as this run's
    // only if it was created here.
    const int made = open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (made >= 0) {
        close(made);
        markerPath_ = marker;
    } else {
        marker_.Release();
    }
}

WorkingFileLeftovers::~WorkingFileLeftovers()
{
    // The members are destroyed after this body, so marker_ stays in place until the file has been
    // unlinked.
    if (!markerPath_.empty())
        unlink(markerPath_.c_str());
}
