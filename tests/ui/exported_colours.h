// The colours an exported PPM file holds, as netpbm counts them: the whole picture, or a part of
// it cut out with pamcut.
#pragma once

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

namespace exported {

using Rgb = std::tuple<int, int, int>;

// A part of the picture in pixels from its top left corner; an empty one is the whole picture.
struct Cut {
    int left = 0, top = 0, width = 0, height = 0;
};

inline std::set<Rgb> ColoursOf(const std::filesystem::path& ppm, Cut cut = {})
{
    std::string command = "ppmhist -noheader '" + ppm.string() + "'";
    if (cut.width > 0 && cut.height > 0)
        command = "pamcut -left " + std::to_string(cut.left) + " -top " + std::to_string(cut.top) + " -width " +
                  std::to_string(cut.width) + " -height " + std::to_string(cut.height) + " '" + ppm.string() +
                  "' | ppmhist -noheader";
    std::set<Rgb> colours;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return colours;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        int r = 0, g = 0, b = 0, luminance = 0, count = 0;
        if (std::sscanf(line, "%d %d %d %d %d", &r, &g, &b, &luminance, &count) == 5)
            colours.emplace(r, g, b);
    }
    pclose(pipe);
    return colours;
}

} // namespace exported
