// Reading and writing the settings file, and merging a write into what other runs wrote.
#include "quendal/engine/files/settings_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/os2/codepage850.h"
#include "platform/os2/threads.h"
#include "quendal/engine/files/history.h"
#include "quendal/engine/support/load_log.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/engine/support/regular_file.h"
#include "quendal/engine/support/safe_file_writer.h"
#include "quendal/engine/support/settings_folder.h"
#include "quendal/engine/support/followed_links.h"

namespace {

constexpr ULONG kLockRetryMs = 30;
// Another instance holds the lock only for the moment it reads or writes the file; one that
// keeps it longer is stuck, and this one goes on without the file after three seconds.
constexpr int kLockRetries = 100;
constexpr int kLockWaitSeconds = 3;
static_assert(kLockRetries * kLockRetryMs == kLockWaitSeconds * 1000);

constexpr auto kSettingsBusy = CP850("Die Initialisierungs-Datei '%s' wird gerade von einem anderen QUENDAL benutzt; "
                                     "es wird bis zu %d Sekunden gewartet.");
constexpr auto kSettingsNotRead =
    CP850("Die Initialisierungs-Datei '%s' blieb gesperrt; die gespeicherten Einstellungen werden nicht gelesen.");
constexpr auto kSettingsNotSaved =
    CP850("Die Einstellungen wurden nicht gespeichert: die Initialisierungs-Datei '%s' blieb gesperrt.");
constexpr auto kSettingsNotAFile =
    CP850("Die Initialisierungs-Datei '%s' ist keine gewöhnliche Datei und wird nicht gelesen.");
constexpr auto kSettingsUnreadable = CP850("Die Initialisierungs-Datei '%s' kann nicht gelesen werden.");
// Fifteen lines of at most 510 bytes fit many times over; more of a file is not looked at.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The first line of each group of the file (0-based), and the end of the file's lines.
constexpr std::size_t kFirstPathLine = kHistorySlots;
constexpr std::size_t kFirstCallLine = kFirstPathLine + kDefaultPathCount;
constexpr std::size_t kFlagLine = kFirstCallLine + kProgramCallCount;
static_assert(kFlagLine + 1 == kSettingsLineCount);

static_assert(std::tuple_size_v<decltype(SettingsValues::history)> == kHistorySlots);
static_assert(std::tuple_size_v<decltype(SettingsValues::paths)> == kDefaultPathCount);
static_assert(std::tuple_size_v<decltype(SettingsValues::calls)> == kProgramCallCount);

std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    while (!bytes.empty() && lines.size() < static_cast<std::size_t>(kSettingsLineCount)) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

// A line as the entry of a text buffer of `size` bytes. "-" at the start gives an empty entry. A
// line that does not fit is cut when `cut`, else dropped.
std::string Entry(std::string_view line, std::size_t size, bool cut)
{
    if (!line.empty() && line.front() == '-')
        line = {};
    if (line.size() >= size)
        line = cut ? line.substr(0, size - 1) : std::string_view();
    line = line.substr(0, line.find('\0'));
    // A carriage return left before a NUL or a cut would be written before the line end and lost
    // on the next read.
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return std::string(line);
}

// The five flags; each one that cannot be read keeps its value, and so do those after it.
void TakeFlags(std::string_view line, std::array<int, kSettingsFlagCount>& flags)
{
    const std::string text(line);
    const char* cursor = text.c_str();
    for (int& flag : flags) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(cursor, &end, 10);
        if (end == cursor)
            break;
        flag = value != 0 ? 1 : 0;
        cursor = end;
    }
}

// The lines of the file from `first` (0-based) up to, not including, `end`, over `values`.
SettingsValues ParseValues(std::string_view bytes, SettingsValues values, std::size_t first, std::size_t end)
{
    const std::vector<std::string_view> lines = SplitLines(bytes);
    for (std::size_t i = first; i < lines.size() && i < end; ++i) {
        if (i < kFirstPathLine)
            values.history[i] = Entry(lines[i], kLongTextSize, false);
        else if (i < kFirstCallLine)
            values.paths[i - kFirstPathLine] = Entry(lines[i], kPathTextSize, false);
        else if (i < kFlagLine)
            values.calls[i - kFirstCallLine] = Entry(lines[i], kLongTextSize, true);
        else
            TakeFlags(lines[i], values.flags);
    }
    return values;
}

void AppendLine(std::string& out, const std::string& text, const char* whenEmpty)
{
    out += !text.empty() ? text : whenEmpty;
    out += '\n';
}

std::string FormatValues(const SettingsValues& values)
{
    std::string out;
    for (const std::string& entry : values.history)
        AppendLine(out, entry, kEmptyHistorySlot);
    for (const std::string& path : values.paths)
        AppendLine(out, path, "-");
    for (const std::string& call : values.calls)
        AppendLine(out, call, "-");
    const auto& f = values.flags;
    char flags[80];
    std::snprintf(flags, sizeof flags, "%d %d %d %d %d\n", f[0], f[1], f[2], f[3], f[4]);
    return out + flags;
}

SettingsValues ValuesOf(const PlotControl& pc)
{
    SettingsValues values;
    for (int i = 0; i < kHistorySlots; ++i)
        values.history[static_cast<std::size_t>(i)] = pc.HISTORY[i];
    for (int i = 0; i < kDefaultPathCount; ++i)
        values.paths[static_cast<std::size_t>(i)] = pc.DEFAULT_PATHS[i];
    for (int i = 0; i < kProgramCallCount; ++i)
        values.calls[static_cast<std::size_t>(i)] = pc.PROGRAM_CALLS[i];
    values.flags = {pc.MESSAGE_LOG->ShowInfos(), pc.TABBED_NOTEBOOKS, pc.LAYOUT_MODE.load(), pc.WARN_OVERWRITE,
                    pc.MESSAGE_LOG->AutoClose()};
    return values;
}

// The values of the lines from `first` up to `end` into the control block.
void TakeValues(const SettingsValues& values, PlotControl& pc, std::size_t first, std::size_t end)
{
    for (std::size_t i = first; i < end; ++i) {
        if (i < kFirstPathLine) {
            record_fields::CopyText(pc.HISTORY[i], values.history[i].c_str());
        } else if (i < kFirstCallLine) {
            record_fields::CopyText(pc.DEFAULT_PATHS[i - kFirstPathLine], values.paths[i - kFirstPathLine].c_str());
        } else if (i < kFlagLine) {
            record_fields::CopyText(pc.PROGRAM_CALLS[i - kFirstCallLine], values.calls[i - kFirstCallLine].c_str());
        } else {
            pc.MESSAGE_LOG->SetShowInfos(values.flags[0]);
            pc.TABBED_NOTEBOOKS = values.flags[1];
            pc.LAYOUT_MODE = values.flags[2];
            pc.WARN_OVERWRITE = values.flags[3];
            pc.MESSAGE_LOG->SetAutoClose(values.flags[4]);
        }
    }
}

// What a write stores when another run may have written the file since this one last read or
// wrote it (`base`): this run's history changes made on the file's list, and each folder, call
// and flag as this run has it when it changed it since, else as the file has it.
SettingsValues Merged(const SettingsValues& mine, const SettingsValues& base, const SettingsValues& theirs,
                      const std::vector<HistoryChange>& changes)
{
    SettingsValues merged = mine;
    HistorySlots history{};
    for (int i = 0; i < kHistorySlots; ++i)
        record_fields::CopyText(history[i], theirs.history[static_cast<std::size_t>(i)].c_str());
    ReplayHistoryChanges(changes, history, kEmptyHistorySlot);
    for (int i = 0; i < kHistorySlots; ++i)
        merged.history[static_cast<std::size_t>(i)] = history[i];
    auto keepUnchanged = [](auto& out, const auto& own, const auto& before, const auto& file) {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = own[i] != before[i] ? own[i] : file[i];
    };
    keepUnchanged(merged.paths, mine.paths, base.paths, theirs.paths);
    keepUnchanged(merged.calls, mine.calls, base.calls, theirs.calls);
    keepUnchanged(merged.flags, mine.flags, base.flags, theirs.flags);
    return merged;
}

SettingsLock& LockOf(PlotControl& pc)
{
    if (!pc.INI_FILE_LOCK)
        pc.INI_FILE_LOCK = std::make_unique<SettingsLock>(std::string(pc.SETTINGS_FILE) + ".lock");
    return *pc.INI_FILE_LOCK;
}

LoadLog& Log(PlotControl& pc) { return *pc.MESSAGE_LOG; }

// Holds the settings lock while it lives. A holder that dies releases the lock, so only a live
// instance can keep it; it is waited for a bounded time, with a line that says so.
class HeldSettingsLock {
public:
    HeldSettingsLock(SettingsLock& lock, PlotControl& pc) : lock_(lock)
    {
        APIRET rc = lock_.Take();
        for (int retry = 0; rc == ERROR_ALREADY_RESET && retry < kLockRetries; ++retry) {
            if (retry == 0)
                Log(pc).Printf(kNoticeLine, kSettingsBusy.c_str(), pc.SETTINGS_FILE, kLockWaitSeconds);
            DosSleep(kLockRetryMs);
            rc = lock_.Take();
        }
        held_ = rc == NO_ERROR;
        busy_ = rc == ERROR_ALREADY_RESET;
    }
    ~HeldSettingsLock()
    {
        if (held_)
            (void)lock_.Release(); // held: it is given back
    }
    HeldSettingsLock(const HeldSettingsLock&) = delete;
    HeldSettingsLock& operator=(const HeldSettingsLock&) = delete;
    bool held() const { return held_; }
    // Another instance kept the lock for the whole wait.
    bool busy() const { return busy_; }

private:
    SettingsLock& lock_;
    bool held_ = false;
    bool busy_ = false;
};

// The file as it is now, read with the lock held: its bytes, or nothing when it cannot be opened
// (errno says why; a file that is no ordinary file gives ENODEV).
std::optional<std::string> FileBytes(const PlotControl& pc)
{
    FileRefusal refusal = FileRefusal::None;
    std::int64_t size = 0;
    std::FILE* in = OpenRegularStream(pc.SETTINGS_FILE, kNoSizeLimit, refusal, size);
    if (in == nullptr) {
        if (refusal == FileRefusal::NotAFile)
            errno = ENODEV;
        return std::nullopt;
    }
    // A buffer of the file's size: the file is a few hundred bytes, and a buffer of the largest
    // size would be 16 pages to map at every start.
    std::string bytes(static_cast<std::size_t>(std::clamp<std::int64_t>(size, 1, kMaxSettingsBytes)), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    return bytes;
}

// Reads the file under the lock and takes the lines from `first` up to `end`; those lines of
// what this run last read or wrote become the file's.
bool ReadLines(PlotControl& pc, std::size_t first, std::size_t end)
{
    if (pc.SETTINGS_FILE[0] == '\0')
        return false;
    // Without a lock file nobody can write the file either, so it is read all the same.
    HeldSettingsLock lock(LockOf(pc), pc);
    if (lock.busy()) {
        Log(pc).Printf(kErrorLine, kSettingsNotRead.c_str(), pc.SETTINGS_FILE);
        return false;
    }
    const std::optional<std::string> bytes = FileBytes(pc);
    if (!bytes) {
        const bool whole = first == 0 && end == kSettingsLineCount;
        if (errno == ENOENT && whole)
            pc.SETTINGS_BASE = ValuesOf(pc); // a file made later holds only other runs' changes
        else if (errno == ENODEV)
            Log(pc).Printf(kErrorLine, kSettingsNotAFile.c_str(), pc.SETTINGS_FILE);
        else if (errno != ENOENT)
            Log(pc).Printf(kErrorLine, kSettingsUnreadable.c_str(), pc.SETTINGS_FILE);
        return false;
    }
    const SettingsValues read = ParseValues(*bytes, ValuesOf(pc), first, end);
    TakeValues(read, pc, first, end);
    if (first == 0 && end == kSettingsLineCount) {
        pc.SETTINGS_BASE = read;
    } else if (pc.SETTINGS_BASE) {
        SettingsValues& base = *pc.SETTINGS_BASE;
        base = ParseValues(*bytes, base, first, end);
    }
    return true;
}

bool CanMakeFileIn(const std::string& folder)
{
    return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace

void ParseSettings(std::string_view bytes, PlotControl& pc)
{
    TakeValues(ParseValues(bytes, ValuesOf(pc), 0, kSettingsLineCount), pc, 0, kSettingsLineCount);
}

std::string FormatSettings(const PlotControl& pc) { return FormatValues(ValuesOf(pc)); }

bool ReadSettingsFile(PlotControl& pc) { return ReadLines(pc, 0, kSettingsLineCount); }

bool ReadSettingsPathsAndCalls(PlotControl& pc) { return ReadLines(pc, kFirstPathLine, kFlagLine); }

std::string MergedSettings(const PlotControl& pc, const std::optional<std::string_view>& fileNow)
{
    const SettingsValues mine = ValuesOf(pc);
    if (!fileNow || !pc.SETTINGS_BASE)
        return FormatValues(mine);
    // A line that the file lacks is one that no other run changed.
    const SettingsValues theirs = ParseValues(*fileNow, mine, 0, kSettingsLineCount);
    return FormatValues(Merged(mine, *pc.SETTINGS_BASE, theirs, pc.HISTORY_CHANGES));
}

bool WriteSettingsFile(PlotControl& pc, int* error)
{
    if (error != nullptr)
        *error = 0;
    if (pc.SETTINGS_FILE[0] == '\0')
        return false;
    HeldSettingsLock lock(LockOf(pc), pc);
    if (!lock.held()) {
        if (lock.busy())
            Log(pc).Printf(kErrorLine, kSettingsNotSaved.c_str(), pc.SETTINGS_FILE);
        return false;
    }
    const std::optional<std::string> now = FileBytes(pc);
    const std::string text = MergedSettings(pc, now);
    bool written = now && *now == text;
    if (!written) {
        SafeFileWriter writer;
        written = writer.Open(pc.SETTINGS_FILE);
        if (written) {
            if (std::fwrite(text.data(), 1, text.size(), writer.File()) != text.size())
                writer.Fail();
            written = writer.Commit();
        }
        if (!written && error != nullptr)
            *error = writer.Error();
    }
    if (!written)
        return false;
    // The written text is this run's values but for the history, which is the merged list now.
    TakeValues(ParseValues(text, ValuesOf(pc), 0, kFirstPathLine), pc, 0, kFirstPathLine);
    pc.HISTORY_CHANGES.clear();
    pc.SETTINGS_BASE = ValuesOf(pc);
    return true;
}

bool SettingsFileWritable(const PlotControl& pc)
{
    if (pc.SETTINGS_FILE[0] == '\0')
        return false;
    const std::string lockFile = std::string(pc.SETTINGS_FILE) + ".lock";
    const bool lockable = access(lockFile.c_str(), W_OK) == 0 || (errno == ENOENT && CanMakeFileIn(FolderOf(lockFile)));
    std::string target;
    int error = 0;
    return lockable && FollowLinksAsTheKernelDoes(pc.SETTINGS_FILE, target, error) && CanMakeFileIn(FolderOf(target));
}
