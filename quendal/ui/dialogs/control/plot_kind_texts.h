// The menu texts that name the graphs or the contour, by plot kind.
#pragma once

#include "quendal/engine/model/plot_control.h"

struct PlotKindTexts {
    const char* graphs; // 123 / 1027
    const char* legend; // 124 / 1028
    const char* both;   // 125 / 1029
    const char* notebookOneName;
};

// kind: PlotControl.PLOT_KIND, a pending change taken as made
inline const PlotKindTexts& PlotKindTextsFor(int kind)
{
    static const PlotKindTexts kGraphs{"~Graph(en)", "~Legende", "K~oordinatensystem & Graph(en)", "Graph(en)"};
    static const PlotKindTexts kContour{"~3D-Kontur", "~Z-Legende", "K~oordinatensystem & 3D-Kontur", "3D-Kontur"};
    return IsContourKind(kind) ? kContour : kGraphs;
}
