// The contour-level file (one level a line, optionally followed by a program colour) and the
// colour bands of a contour from its colour zones.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct ContourRecord;

inline constexpr int kMaxContourLevels = 200;
inline constexpr int kLevelLineLength = 108;
// Most colours one zone may ask for; colour map 1 has 100 colours.
inline constexpr int kMaxZoneColours = 100;

struct ContourLevels {
    std::vector<double> levels;
    std::vector<int> colours; // program colours 0..15
    bool firstLineHadNoNumber = false;
};

// Reads the levels of an open level file. With relative, a level v means
// zmin + (zmax - zmin) * v, clamped into the z range.
ContourLevels ReadContourLevels(std::FILE* file, bool relative, double zmin, double zmax);

// The level file's full name: folder and name, the folder's separators turned into '/', a drive
// letter dropped, without a trailing separator.
std::string LevelFilePath(const char* directory, const char* name);

struct ContourBands {
    std::vector<float> limits;  // E + 1 boundaries
    std::vector<float> colours; // E colour-map-1 positions
};

// The bands of the zones in use (the leading zones with a positive count). Absolute zones take
// the data's z range at their outer ends, written back into the record.
ContourBands ComputeContourBands(ContourRecord& record, double zmin, double zmax, bool zLog);
