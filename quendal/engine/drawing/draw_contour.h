// Drawing the 3-D contour: colour map 1 from the palette, shaded bands, border lines, data
// markers and the contour lines of the level file.
#pragma once

class Contour;
class CoordinateSystem;

// plotKind 2 (contour) or 3 (polar contour).
void QUENDAL_DRAW_CONTOUR(Contour& contour, CoordinateSystem& coordinates, int plotKind);

// Colour map 1 from the record's support points in use; positions are put in order and the
// outer ones moved to 0 and 1, as PLplot needs them.
void SetContourColourMap(const Contour& contour);
