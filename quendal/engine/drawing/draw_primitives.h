// The small routines every drawing routine rests on: program colours, character heights, marker
// symbols and markers, the smoothed curve, clamped fills, and the clamps of record values that
// index PLplot's tables.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class CoordinateSystem;

inline constexpr int kProgramColourCount = 16;
inline constexpr int kSymbolCount = 18;
inline constexpr int kNumberedSymbolOffset = 100;
inline constexpr double kDashMark = 500; // micrometres, grid lines and polar circles
inline constexpr double kDashSpace = 1500;

// Colour map 0 index of each program colour.
inline constexpr std::array<int, kProgramColourCount> kProgramColourIndex = {0, 4, 6, 11, 5, 8,  14, 12,
                                                                             7, 9, 3, 10, 1, 13, 2,  15};

struct Rgb {
    int r, g, b;
};

// The colour map 0 contents after the colour-map set-up, by colour map index.
inline constexpr std::array<Rgb, kProgramColourCount> kColourMap0 = {{
    {0, 0, 0},
    {255, 0, 0},
    {255, 255, 0},
    {0, 255, 0},
    {0, 0, 175},
    {175, 0, 0},
    {0, 175, 0},
    {126, 126, 126},
    {200, 0, 200},
    {0, 0, 255},
    {138, 43, 226},
    {0, 255, 255},
    {180, 180, 180},
    {255, 0, 255},
    {233, 150, 122},
    {255, 255, 255},
}};

// Hershey glyph of each marker symbol.
inline constexpr std::array<int, kSymbolCount> kSymbolGlyph = {841, 840, 834, 845, 846, 843, 842, 847, 844,
                                                               866, 868, 851, 828, 854, 856, 852, 899, 850};

// Record values that index a table are taken into its range.
int ClampProgramColour(int colour);
int ClampSymbol(int symbol);
int ClampFont(int font);
int ClampLineStyle(int style);
// PLplot's fill patterns 0..8; a negative pattern was drawn solid by the old library.
int ClampFillPattern(int pattern);
// The fill pattern of a bar chart's bars from its SYMBOL: patterns 1..7, anything else solid.
int BarFillPattern(int symbol);

// A pen width or device coordinate computed from record floats, truncated towards zero into a
// range PLplot can take (a value that is not finite gives 0).
int TruncatedToInt(double value, int low, int high);

// Colour map 0 index of a program colour (clamped).
int ProgramColourIndex(int colour);

// Splits a stored symbol into the symbol 0..17 and its point-number flag.
struct MarkerSymbol {
    int symbol = 0;
    bool numbered = false;
};
MarkerSymbol SplitSymbol(int stored);

// Size factor and pen factor of a marker symbol (0..17, 12 drawn as 17).
struct MarkerStyle {
    double sizeFactor;
    int penFactor;
};
MarkerStyle MarkerStyleOf(int symbol);

// Character-height divisor of a font code.
double CharacterHeightDivisor(int font);

// Points of a float array widened for PLplot.
std::vector<double> Widen(const float* values, int n);

// plwind. A range PLplot would refuse (equal limits: nothing drawable was found, or all points
// are one value) is opened around its value, and one that is not finite becomes -1 .. 1, so
// that nothing is drawn into the window of the drawing before.
void SetWorldWindow(double xmin, double xmax, double ymin, double ymax);

// Saves the clip window, opens it to the whole device, and restores it when it goes.
class OpenClipWindow {
public:
    OpenClipWindow();
    ~OpenClipWindow();
    OpenClipWindow(const OpenClipWindow&) = delete;
    OpenClipWindow& operator=(const OpenClipWindow&) = delete;

private:
    int saved_[4] = {};
};

// The colour map 0 entry that draws a program colour on a background (after the page's swap).
int SelectedColourIndex(int colour, int background);
void QUENDAL_SELECT_COLOUR(int colour, int background);
void QUENDAL_SET_CHARACTER_HEIGHT(float size, int font);
void QUENDAL_DRAW_SYMBOL(int symbol, float size, int n, const double* x, const double* y);
// mode 1: the points belong to a polar plot (already in plane coordinates); 0: Cartesian.
void QUENDAL_DRAW_MARKERS(const float* x, const float* y, int symbol, float size, int n, int step, int colour, int mode,
                          const CoordinateSystem& coordinates);
void QUENDAL_SMOOTH_CURVE(int n, const float* x, const float* y, float innerRadius, float outerRadius,
                          float angleOrigin);
void QUENDAL_FILL_CLAMPED(int n, float limitA, float limitB, float* x, float* y);
// The same for points already widened (the fill routines of legends, texts and vectors).
void FillClamped(int n, double limitA, double limitB, const double* x, double* y);
