// Reads the include lines of the tree and checks them against the layer order.
#include "include_order.h"

#include <array>
#include <fstream>
#include <optional>
#include <string_view>

namespace {

// From the bottom up. A file belongs to the longest folder that holds it.
constexpr std::array<std::string_view, 20> kLayers = {
    "platform/os2",
    "platform/pm",
    "platform/pm/qt",
    "grelan",
    "grelan/window_server",
    "quendal/engine/support",
    "quendal/engine/model",
    "quendal/engine/files",
    "quendal/engine/loading",
    "quendal/engine/drawing",
    "quendal/engine/output",
    "quendal/engine/run",
    "quendal/ui",
    "quendal/ui/resources",
    "quendal/ui/common",
    "quendal/ui/notebooks",
    "quendal/ui/dialogs",
    "quendal/ui/dialogs/control",
    "quendal/ui/app",
    "quendal/ui/presenter",
};

// True for a path below the folder. The slash after the prefix is required, so "platform/pmx/a.h"
// does not count as inside "platform/pm"; the length is tested first, which keeps that index in
// range.
bool Inside(std::string_view path, std::string_view folder)
{
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// Nested folders both match, and the longer one wins: "platform/pm/qt/a.h" fits layers 1 and 2 and
// gets 2. Nothing comes back for a path outside the layers.
std::optional<std::size_t> LayerOf(std::string_view path)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (Inside(path, kLayers[i]) && (!best || kLayers[i].size() > kLayers[*best].size()))
            best = i;
    return best;
}

// Empty when `included` may be included from a file of layer `layer`.
std::string Refusal(std::size_t layer, const std::string& included)
{
    // A name without a layer's folder, such as a header beside the file, has no layer and passes.
    const std::optional<std::size_t> target = LayerOf(included);
    if (!target)
        return {};
    const std::string_view from = kLayers[layer];
    // The same layer is allowed; only a larger index is refused.
    if (*target > layer)
        return std::string(from) + " includes the higher " + std::string(kLayers[*target]);
    const bool engine = Inside(std::string(from) + "/", "quendal/engine");
    // The folders refused from here on lie below the including layer, so the order alone would let
    // them through.
    if (engine && Inside(included, "platform/pm"))
        return "the engine uses no window layer";
    if (engine && Inside(included, "grelan") && included != "grelan/grelan.h")
        return "the engine includes grelan/grelan.h only";
    // Only the layer itself is meant: grelan/window_server may include platform/pm.
    if (from == "grelan" && Inside(included, "platform/pm"))
        return "libgrelan uses no window layer";
    return {};
}

// The quoted name of a line `#include "name"` (spaces allowed around the #), else nothing.
std::optional<std::string> QuotedInclude(std::string_view line)
{
    auto skip_spaces = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skip_spaces();
    if (line.empty() || line.front() != '#')
        return std::nullopt;
    line.remove_prefix(1);
    skip_spaces();
    constexpr std::string_view kKeyword = "include";
    // substr() shortens itself on a short line, so no length check is needed. For #include_next
    // the rest starts with an underscore and fails at the quote test.
    if (line.substr(0, kKeyword.size()) != kKeyword)
        return std::nullopt;
    line.remove_prefix(kKeyword.size());
    skip_spaces();
    if (line.empty() || line.front() != '"')
        return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find('"');
    if (close == std::string_view::npos || close == 0)
        return std::nullopt;
    // A copy, since the view points into the caller's line buffer.
    return std::string(line.substr(0, close));
}

} // namespace

std::vector<IncludeViolation> FindIncludeViolations(const std::filesystem::path& root)
{
    std::vector<IncludeViolation> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        // Relative and with forward slashes, the form in which kLayers names its folders.
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        const std::optional<std::size_t> layer = LayerOf(relative);
        if (!layer)
            continue;
        std::ifstream in(entry.path());
        std::string text;
        // The count goes on in the loop header, so skipped lines are counted too.
        for (int line = 1; std::getline(in, text); ++line) {
            const std::optional<std::string> included = QuotedInclude(text);
            if (!included)
                continue;
            if (std::string reason = Refusal(*layer, *included); !reason.empty())
                found.push_back({relative, line, *included, reason});
        }
    }
    return found;
}
