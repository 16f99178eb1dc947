// Reading the contour-level file and computing the colour bands of the zones.
#include "quendal/engine/drawing/draw_contour_levels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "quendal/engine/model/contour.h"

namespace {

// Reads one line in pieces of at most kLevelLineLength characters, as the format has it.
bool ReadPiece(std::FILE* file, char (&line)[kLevelLineLength + 1])
{
    // fgets leaves room for the terminating zero. The rest of a longer line comes with the next
    // call and is then parsed as a line of its own.
    return std::fgets(line, sizeof line, file) != nullptr;
}

// Parses "level [colour]": false when no number starts the line.
bool ParseLevelLine(const char* line, double& level, bool& hasColour, long& colour)
{
    char* end = nullptr;
    level = std::strtod(line, &end);
    // strtod also accepts words such as "inf" and "nan" and returns infinity on overflow; these
    // count as no number.
    if (end == line || !std::isfinite(level))
        return false;
    const char* rest = end;
    while (*rest == ' ' || *rest == '\t')
        ++rest;
    char* colourEnd = nullptr;
    colour = std::strtol(rest, &colourEnd, 10);
    // strtol leaves its end at the start when it finds no digits, so "0.5 3" has a colour and
    // "0.5" has none.
    hasColour = colourEnd != rest;
    return true;
}

// Wraps into 0 to 15. % keeps the sign in C++, hence the added 16: 17 becomes 1 and -1 becomes 15.
int ProgramColourOf(long value) { return static_cast<int>(((value % 16) + 16) % 16); }

} // namespace

ContourLevels ReadContourLevels(std::FILE* file, bool relative, double zmin, double zmax)
{
    ContourLevels result;
    bool coloursRead = true;
    char line[kLevelLineLength + 1];
    while (static_cast<int>(result.levels.size()) < kMaxContourLevels && ReadPiece(file, line)) {
        double level = 0;
        bool hasColour = false;
        long colour = 0;
        if (!ParseLevelLine(line, level, hasColour, colour)) {
            // The first line without a number ends the reading; levels before it are kept, and the
            // flag is set only if there were none.
            result.firstLineHadNoNumber = result.levels.empty();
            break;
        }
        // Stays false from here on, so this line and those after it are coloured by position: "1
        // 4", "2", "3 7" give colours 4, 1 and 2.
        if (!hasColour)
            coloursRead = false;
        const int position = static_cast<int>(result.levels.size());
        // A relative level is a fraction of the z range: 0.25 of 10 to 30 gives 15, and 1.5 is
        // held at 30. min and max keep the clamp bounds in order when the range is reversed.
        if (relative)
            level = std::clamp(zmin + (zmax - zmin) * level, std::min(zmin, zmax), std::max(zmin, zmax));
        result.levels.push_back(level);
        result.colours.push_back(coloursRead ? ProgramColourOf(colour) : ProgramColourOf(position));
    }
    return result;
}

std::string LevelFilePath(const char* directory, const char* name)
{
    std::string folder = directory == nullptr ? "" : directory;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    // Drops a drive letter: "C:\data\" is "/data/" after this and "/data" after the next loop.
    if (folder.size() >= 2 && folder[1] == ':' && std::isalpha(static_cast<unsigned char>(folder[0])))
        folder.erase(0, 2);
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    std::string file = name == nullptr ? "" : name;
    std::replace(file.begin(), file.end(), '\\', '/');
    // Joining an empty folder would put a slash in front and make the name an absolute path.
    if (folder.empty())
        return file;
    return folder + "/" + file;
}

ContourBands ComputeContourBands(ContourRecord& record, double zmin, double zmax, bool zLog)
{
    ContourBands bands;
    int used = 0;
    // The first zone without colours ends the list, even if later ones have some.
    while (used < 5 && record.COLOUR_ZONES[used].COLOURS > 0)
        ++used;
    if (used == 0)
        return bands;
    ColourZone* zones = record.COLOUR_ZONES;
    const bool relative = record.ZONES_RELATIVE != 0;
    // Absolute zones are stretched or cut to the data range at both outer ends, in the record
    // itself.
    if (!relative) {
        if (zones[0].Z_FROM != static_cast<float>(zmin))
            zones[0].Z_FROM = static_cast<float>(zmin);
        if (zones[used - 1].Z_TO != static_cast<float>(zmax))
            zones[used - 1].Z_TO = static_cast<float>(zmax);
    }
    std::vector<double> limits;
    for (int k = 0; k < used; ++k) {
        const int c = std::min(zones[k].COLOURS, kMaxZoneColours);
        const double from = zones[k].Z_FROM;
        // A zone ends where the next begins, so there are no gaps; only the last one uses its own
        // Z_TO.
        const double to = k + 1 < used ? zones[k + 1].Z_FROM : zones[k].Z_TO;
        for (int j = 0; j < c; ++j)
            limits.push_back(from + (to - from) * j / c);
    }
    limits.push_back(zones[used - 1].Z_TO);
    if (relative)
        for (double& b : limits)
            b = zmin + (zmax - zmin) * b;

    // Number of bands, one less than the limits.
    const int E = static_cast<int>(limits.size()) - 1;
    std::vector<double> colours(static_cast<std::size_t>(E), 0.0);
    if (record.COLOUR_CENTRE == 0) {
        // Spread evenly: 5 bands get 0, 0.25, 0.5, 0.75 and 1, a single one 0.
        for (int j = 0; j < E; ++j)
            colours[j] = E > 1 ? static_cast<double>(j) / (E - 1) : 0.0;
    } else {
        double c = record.COLOUR_CENTRE_VALUE;
        if (relative)
            c = zmin + (zmax - zmin) * c;
        if (zLog)
            c = c > 0 ? std::log10(c) : 1.0;
        int b = -1;
        // A centre on a shared limit belongs to the band found first.
        for (int j = 0; j < E && b < 0; ++j)
            if (limits[j] <= c && c <= limits[j + 1])
                b = j;
        // A centre outside the limits goes to the first band if it lies below them, otherwise to
        // the last.
        if (b < 0)
            b = c < std::min(limits.front(), limits.back()) ? 0 : E - 1;
        // Each side is spread on its own: 5 bands with b = 1 get 0, 0.5, 0.667, 0.833 and 1. With
        // b at either end, the loop for the empty side does not run, so there is no division by
        // zero.
        for (int j = 0; j < b; ++j)
            colours[j] = 0.5 * j / b;
        colours[b] = 0.5;
        for (int j = 1; j <= E - b - 1; ++j)
            colours[b + j] = 0.5 + 0.5 * j / (E - b - 1);
    }
    if (E > 0)
        colours[E - 1] = std::min(colours[E - 1], 1.0);
    bands.limits.assign(limits.begin(), limits.end());
    bands.colours.assign(colours.begin(), colours.end());
    return bands;
}
