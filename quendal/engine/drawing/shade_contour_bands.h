// Shading the colour bands of a contour grid, each band over only the part of the grid it reaches.
#pragma once

#include <vector>

#include "grelan/grelan.h"

// The lines and points of a grid's cells whose corners' values could fall into a band, seen
// from each line pair and each point pair: a band reaches no cell outside the rectangle of the
// pairs whose values span part of it (or hold a value that is not a number).
class CellReach {
public:
    CellReach(const PLFLT* const* z, PLINT lines, PLINT points);

    struct Part {
        PLINT firstLine, lines, firstPoint, points; // a grid of at least 2 x 2 points
    };
    // The part of the grid that holds every cell with a corner value in [low, high]. When no cell
    // has one, the first cell, where the band then fills nothing.
    Part Reached(double low, double high) const;

private:
    struct Span {
        double low, high;
        bool unordered; // a value that is not a number
    };
    static std::vector<Span> Pairs(const std::vector<Span>& single);
    std::vector<Span> linePairs_, pointPairs_;
};

// Whether every cell of the grid is an axis-parallel rectangle and the cells lie side by side in
// index order: x follows one index and y the other, each finite and strictly rising or falling.
// plshade may then fill a block of whole cells as one rectangle, which covers what the cells cover.
bool CellsAreRectangles(const PLcGrid2& grid);

// plshade of each band [limits[j], limits[j + 1]] in colour colours[j] (colour map 1) over the
// grid z with coordinate grids xg and yg, as plshade over the whole grid draws it: the cells it
// leaves out hold no value of the band, so the same polygons reach the device in the same order.
// On a grid whose cells are rectangles, blocks of cells inside a band are filled as one rectangle.
void ShadeContourBands(PLFLT** z, PLcGrid2& grid, const double bounds[4], const std::vector<float>& limits,
                       const std::vector<float>& colours);
