// The graph legend of x/y and polar plots: measured from its texts, placed at a corner of the
// plot or at a mouse click, drawn as a box with one entry per drawn graph.
#pragma once

class CoordinateSystem;
class Graph;

// The box in the units of its position: world units for corners, page fractions for mouse
// positions. x, y is its top left corner.
struct LegendBox {
    double width = 0, height = 0, u = 0, v = 0, x = 0, y = 0;
};

// The box geometry from the widest text (characters, box length applied) and the entry count.
// corner: the corner factors (px, py) of a corner position; mouse: the box goes at (x, y) as
// given in page fractions. An axis ratio that is not a finite positive number is taken as 0.75.
LegendBox LegendGeometry(bool mouse, double px, double py, double widest, double entries, double lineSpacing,
                         double axisRatio, const float plotRange[4], double x, double y);

// The axis ratio the legend may use.
double LegendAxisRatio(float axisRatio);

// graphs: the 30 graph slots.
void QUENDAL_MEASURE_LEGEND(Graph* graphs, CoordinateSystem& coordinates, int graphCount);
void QUENDAL_PLACE_LEGEND(CoordinateSystem& coordinates, int postScript);
void QUENDAL_DRAW_LEGEND(CoordinateSystem& coordinates, Graph* graphs, int postScript, int graphCount);

// The graph slot holding graph number n, or nullptr.
Graph* FindGraph(Graph* graphs, int number);
