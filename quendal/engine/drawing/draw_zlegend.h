// The Z legend of contour plots: a colour bar with the bands, colour ticks and contour-line
// marks, its numeric z axis and its label.
#pragma once

class Contour;
class ZLegend;

// Viewport x min, x max, y min, y max of the bar after its shrinking and offset.
struct ZLegendViewport {
    double v[4] = {};
    bool valid = false;
};
ZLegendViewport ZLegendBarViewport(const ZLegend& legend);

// Sets the bar's viewport and window; with draw also its frame, numbers and label.
void QUENDAL_DRAW_ZLEGEND_AXIS(ZLegend& legend, int draw, int postScript);
// The bands and line marks inside the bar, after QUENDAL_DRAW_ZLEGEND_AXIS with draw 0.
void QUENDAL_DRAW_ZLEGEND_BAR(const Contour& contour, const ZLegend& legend);
