// Free texts and vectors in page coordinates, and their placement with the mouse.
#pragma once

#include <string>
#include <vector>

class AddText;
class Vector;

// Page layouts of a free text's device reference point.
inline constexpr int kTextOnDevicePage = 0;   // the screen, or portrait PostScript at the bottom or by bounding box
inline constexpr int kTextOnPortraitTop = 1;  // portrait PostScript at the top
inline constexpr int kTextOnJpegPortrait = 2; // portrait JPEG (the whole page)
inline constexpr int kTextOnLandscape = 3;    // landscape PostScript or JPEG

// Returns 1 (nothing drawn) when the text is about to be placed, else 0.
int QUENDAL_DRAW_TEXTS(AddText& text, int foreground, int background, int postScript, int pageLayout);
// Returns 1 (nothing drawn) when the vector is about to be placed, else 0.
int QUENDAL_DRAW_VECTORS(Vector& vector, int background, int postScript);

// The lines of a free text (split at a backslash followed by n) and the largest visible length,
// a line ending in the break counting its backslash.
struct TextLines {
    std::vector<std::string> lines;
    int widest = 0;
};
TextLines SplitTextLines(const char* text);

// Character-width correction of a character in a font (codes 1..8) for the vector fonts.
double CharacterWidthCorrection(int font, unsigned char c);
// The mean of 1 + correction over a line's looked-up characters (1 when there are none).
double LineWidthFactor(int font, const std::string& line);

// Corners of a text's box in page fractions: bottom left, top left, top right, bottom right,
// bottom left again.
struct TextBox {
    double x[5] = {};
    double y[5] = {};
};
TextBox TextBoxCorners(double x, double y, double angleDegrees, double fontSize, double lineSpacing, double boxLength,
                       int widest, int lineCount);
