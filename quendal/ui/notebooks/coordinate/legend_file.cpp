// Reading the legend file.
#include "quendal/ui/notebooks/coordinate/legend_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace legend_file {

namespace {

// Turns a legend file into a list of texts. ReadLegendFile loads the whole file into memory,
// ParseLegendTexts cuts the bytes into pieces, and TextOfPiece shortens each one. Shortening comes
// before trimming, so blanks laid bare at the cut go as well.
std::string TextOfPiece(std::string_view piece)
{
    piece = piece.substr(0, kTextLength);
    while (!piece.empty() && static_cast<unsigned char>(piece.back()) <= ' ')
        piece.remove_suffix(1);
    return std::string(piece);
}

} // namespace

std::vector<std::string> ParseLegendTexts(std::string_view bytes, std::size_t most)
{
    std::vector<std::string> texts;
    std::size_t at = 0;
    while (texts.size() < most && at < bytes.size()) {
        const std::string_view window = bytes.substr(at, kPieceLength);
        const std::size_t line_end = window.find('\n');
        // At least 1, so the loop always advances. A line of 150 characters gives pieces of 108
        // and 43 bytes, the second with its line end; an empty line gives an empty text and so
        // keeps its graph's place.
        const std::size_t length = line_end == std::string_view::npos ? window.size() : line_end + 1;
        texts.push_back(TextOfPiece(window.substr(0, length)));
        at += length;
    }
    return texts;
}

ReadResult ReadLegendFile(const std::string& path, std::size_t most)
{
    ReadResult result;
    std::int64_t size = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        OpenRegularStream(path, kMostFileBytes, result.refusal, size), std::fclose);
    if (!file)
        return result;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Cuts off the zero fill if fewer bytes arrive than the size promised.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get()) != 0) {
        result.refusal = FileRefusal::Missing;
        return result;
    }
    result.texts = ParseLegendTexts(bytes, most);
    return result;
}

} // namespace legend_file
