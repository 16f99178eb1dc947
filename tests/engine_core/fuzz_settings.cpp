// Fuzz target: the settings reader takes any bytes, and what it keeps survives a write and a read;
// a write that merges this run's changes into a file of any bytes (another run's) stores lines
// that read back the same and hold this run's changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "quendal/engine/files/history.h"
#include "quendal/engine/files/settings_file.h"
#include "quendal/engine/support/record_fields.h"

namespace {

void CheckRoundTrip(const std::string& written, PlotControl& reader)
{
    ParseSettings(written, reader);
    if (FormatSettings(reader) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static PlotControl first;
    static PlotControl second;
    static PlotControl merging;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ParseSettings(bytes, first);
    CheckRoundTrip(FormatSettings(first), second);

    // This run started from the defaults and changed its list and a folder since.
    ParseSettings(FormatSettings(second), merging);
    merging.SETTINGS_BASE = SettingsValues{};
    merging.HISTORY_CHANGES.clear();
    RemoveFromHistory(merging, first.HISTORY[0]);
    InsertIntoHistory(merging, "/daten", "neu.bpr");
    record_fields::CopyText(merging.DEFAULT_PATHS[kPathExportFiles], "/exporte");
    CheckRoundTrip(MergedSettings(merging, bytes), second);
    if (std::string_view(second.HISTORY[0]) != "/daten/neu.bpr" ||
        std::string_view(second.DEFAULT_PATHS[kPathExportFiles]) != "/exporte")
        std::abort();
    return 0;
}
