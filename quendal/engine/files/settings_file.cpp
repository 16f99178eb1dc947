// Reading and writing the settings file.
#include "quendal/engine/files/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/os2/codepage850.h"
#include "platform/os2/threads.h"
#include "quendal/engine/support/load_log.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/engine/support/regular_file.h"
#include "quendal/engine/support/safe_file_writer.h"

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
// Fifteen lines of at most 510 bytes fit many times over; more of a file is not looked at.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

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

// A line into a text buffer of `size` bytes. "-" at the start gives an empty entry. A line that
// does not fit is cut when `cut`, else dropped.
template <std::size_t Size>
void TakeEntry(std::string_view line, char (&field)[Size], bool cut)
{
    if (!line.empty() && line.front() == '-')
        line = {};
    if (line.size() >= Size)
        line = cut ? line.substr(0, Size - 1) : std::string_view();
    line = line.substr(0, line.find('\0'));
    // A carriage return left before a NUL or a cut would be written before the line end and lost
    // on the next read.
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const std::string text(line);
    record_fields::CopyText(field, text.c_str());
}

// The five flags; each one that cannot be read keeps its value, and so do those after it.
void TakeFlags(std::string_view line, PlotControl& pc)
{
    const std::string text(line);
    const char* cursor = text.c_str();
    int flags[5] = {pc.MESSAGE_LOG->ShowInfos(), pc.TABBED_NOTEBOOKS, pc.LAYOUT_MODE, pc.WARN_OVERWRITE,
                    pc.MESSAGE_LOG->AutoClose()};
    for (int& flag : flags) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(cursor, &end, 10);
        if (end == cursor)
            break;
        flag = value != 0 ? 1 : 0;
        cursor = end;
    }
    pc.MESSAGE_LOG->SetShowInfos(flags[0]);
    pc.TABBED_NOTEBOOKS = flags[1];
    pc.LAYOUT_MODE = flags[2];
    pc.WARN_OVERWRITE = flags[3];
    pc.MESSAGE_LOG->SetAutoClose(flags[4]);
}

SettingsLock& LockOf(PlotControl& pc)
{
    if (!pc.INI_FILE_LOCK)
        pc.INI_FILE_LOCK = std::make_unique<SettingsLock>(std::string(pc.SETTINGS_FILE) + ".lock");
    return *pc.INI_FILE_LOCK;
}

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

    static LoadLog& Log(PlotControl& pc) { return *pc.MESSAGE_LOG; }

private:
    SettingsLock& lock_;
    bool held_ = false;
    bool busy_ = false;
};

void AppendLine(std::string& out, const char* text, const char* whenEmpty)
{
    out += text[0] != '\0' ? text : whenEmpty;
    out += '\n';
}

// The lines of the file from `first` (0-based) up to, not including, `end`.
void TakeLines(std::string_view bytes, PlotControl& pc, std::size_t first, std::size_t end)
{
    const std::vector<std::string_view> lines = SplitLines(bytes);
    for (std::size_t i = first; i < lines.size() && i < end; ++i) {
        if (i < 6)
            TakeEntry(lines[i], pc.HISTORY[i], false);
        else if (i < 10)
            TakeEntry(lines[i], pc.DEFAULT_PATHS[i - 6], false);
        else if (i < 14)
            TakeEntry(lines[i], pc.PROGRAM_CALLS[i - 10], true);
        else
            TakeFlags(lines[i], pc);
    }
}

// Up to kMaxSettingsBytes of an open settings file of `size` bytes, and the file closed. A buffer
// of the file's size: the file is a few hundred bytes, and a buffer of the largest size would be
// 16 pages to map at every start.
std::string ReadAndClose(std::FILE* in, std::int64_t size)
{
    std::string bytes(static_cast<std::size_t>(std::clamp<std::int64_t>(size, 1, kMaxSettingsBytes)), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    return bytes;
}

// Reads the file under the lock and takes the lines from `first` up to `end`.
bool ReadLines(PlotControl& pc, std::size_t first, std::size_t end)
{
    if (pc.SETTINGS_FILE[0] == '\0')
        return false;
    // Without a lock file nobody can write the file either, so it is read all the same.
    HeldSettingsLock lock(LockOf(pc), pc);
    if (lock.busy()) {
        HeldSettingsLock::Log(pc).Printf(kErrorLine, kSettingsNotRead.c_str(), pc.SETTINGS_FILE);
        return false;
    }
    FileRefusal refusal = FileRefusal::None;
    std::int64_t size = 0;
    std::FILE* in = OpenRegularStream(pc.SETTINGS_FILE, kNoSizeLimit, refusal, size);
    if (in == nullptr) {
        if (refusal == FileRefusal::NotAFile)
            HeldSettingsLock::Log(pc).Printf(kErrorLine, kSettingsNotAFile.c_str(), pc.SETTINGS_FILE);
        return false;
    }
    TakeLines(ReadAndClose(in, size), pc, first, end);
    return true;
}

} // namespace

void ParseSettings(std::string_view bytes, PlotControl& pc) { TakeLines(bytes, pc, 0, kSettingsLineCount); }

std::string FormatSettings(const PlotControl& pc)
{
    std::string out;
    for (const auto& entry : pc.HISTORY)
        AppendLine(out, entry, kEmptyHistorySlot);
    for (const auto& path : pc.DEFAULT_PATHS)
        AppendLine(out, path, "-");
    for (const auto& call : pc.PROGRAM_CALLS)
        AppendLine(out, call, "-");
    char flags[80];
    std::snprintf(flags, sizeof flags, "%d %d %d %d %d\n", pc.MESSAGE_LOG->ShowInfos(), pc.TABBED_NOTEBOOKS,
                  pc.LAYOUT_MODE.load(), pc.WARN_OVERWRITE, pc.MESSAGE_LOG->AutoClose());
    return out + flags;
}

bool ReadSettingsFile(PlotControl& pc) { return ReadLines(pc, 0, kSettingsLineCount); }

bool ReadSettingsPathsAndCalls(PlotControl& pc)
{
    constexpr std::size_t kFirstPathLine = kHistorySlots;
    constexpr std::size_t kEndOfCalls = kFirstPathLine + kDefaultPathCount + kProgramCallCount;
    return ReadLines(pc, kFirstPathLine, kEndOfCalls);
}

bool SettingsFileHoldsCurrentLines(const PlotControl& pc)
{
    FileRefusal refusal = FileRefusal::None;
    std::int64_t size = 0;
    std::FILE* in = OpenRegularStream(pc.SETTINGS_FILE, kMaxSettingsBytes, refusal, size);
    if (in == nullptr)
        return false;
    const std::string bytes = ReadAndClose(in, size);
    return static_cast<std::int64_t>(bytes.size()) == size && bytes == FormatSettings(pc);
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
            HeldSettingsLock::Log(pc).Printf(kErrorLine, kSettingsNotSaved.c_str(), pc.SETTINGS_FILE);
        return false;
    }
    const std::string text = FormatSettings(pc);
    SafeFileWriter writer;
    bool written = writer.Open(pc.SETTINGS_FILE);
    if (written) {
        if (std::fwrite(text.data(), 1, text.size(), writer.File()) != text.size())
            writer.Fail();
        written = writer.Commit();
    }
    if (!written && error != nullptr)
        *error = writer.Error();
    return written;
}
