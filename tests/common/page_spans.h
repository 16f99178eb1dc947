// The lines of text Ghostscript's txtwrite device finds on a page (-dTextFormat=0): each line's
// characters and its box in points, y counted from the top of the page.
#pragma once

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace page_spans {

struct Span {
    std::string text;
    int x = 0; // left
    int y = 0; // base line
    int right = 0;
};

// The numbers of a bbox="x0 y0 x1 y1" attribute in the line.
inline std::optional<std::vector<int>> BoxOf(const std::string& line)
{
    const std::string key = "bbox=\"";
    const std::size_t at = line.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    std::vector<int> numbers;
    const char* p = line.c_str() + at + key.size();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        numbers.push_back(static_cast<int>(std::strtol(p, &end, 10)));
        if (end == p)
            return std::nullopt;
        p = end;
    }
    return numbers;
}

inline std::vector<Span> SpansOf(const std::string& txtwrite)
{
    std::vector<Span> spans;
    std::istringstream lines(txtwrite);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("<span ", 0) == 0) {
            const std::optional<std::vector<int>> box = BoxOf(line);
            spans.push_back(box ? Span{"", (*box)[0], (*box)[1], (*box)[2]} : Span{});
        } else if (line.rfind("<char ", 0) == 0 && !spans.empty()) {
            const std::size_t at = line.find(" c=\"");
            const std::size_t close = line.rfind("\"/>");
            if (at != std::string::npos && close != std::string::npos && close > at + 4)
                spans.back().text += line.substr(at + 4, close - at - 4);
        }
    }
    return spans;
}

} // namespace page_spans
