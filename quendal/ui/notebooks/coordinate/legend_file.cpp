// Reading the legend file.
#include "quendal/ui/notebooks/coordinate/legend_file.h"

#include <algorithm>
#include <fstream>

namespace legend_file {

namespace {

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
        const std::size_t length = line_end == std::string_view::npos ? window.size() : line_end + 1;
        texts.push_back(TextOfPiece(window.substr(0, length)));
        at += length;
    }
    return texts;
}

std::optional<std::vector<std::string>> ReadLegendFile(const std::string& path, std::size_t most)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(std::min(most, std::string().max_size() / kPieceLength) * kPieceLength, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ParseLegendTexts(bytes, most);
}

} // namespace legend_file
