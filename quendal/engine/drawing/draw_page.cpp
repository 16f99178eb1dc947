// One page: contour and Z legend, axes, graphs, free texts and vectors, legend, in this order;
// on the screen the saved page and the placement dialogue.
#include "quendal/engine/drawing/draw_page.h"

#include <algorithm>
#include <cstdlib>

#include "grelan/grelan.h"
#include "platform/os2/codepage850.h"
#include "quendal/engine/drawing/draw_axes.h"
#include "quendal/engine/drawing/draw_contour.h"
#include "quendal/engine/drawing/draw_graphs.h"
#include "quendal/engine/drawing/draw_legend.h"
#include "quendal/engine/support/draw_log.h"
#include "quendal/engine/drawing/draw_zlegend.h"
#include "quendal/engine/drawing/placement.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/engine_host.h"

namespace {

constexpr int kWaitStepMs = 30;

void RestoreNotebook(const PlotControl& control, int notebook)
{
    if (control.NOTEBOOK_PAGE[notebook] != -1)
        Host().RestoreNotebook(notebook);
}

// The export fields belong to the export threads: a screen drawing never reads them.
bool PpmExport(const PlotControl& control) { return control.Exporting() && control.EXPORT_TYPE == kExportPpm; }

// Fills are solid on every device. (The PPM device once could not fill polygons, so PPM exports
// were hatched; this one fills like the screen, and a PPM shows the pixels the window shows.)
void SetFillPattern(const PlotControl&) { plpsty(0); }

// Page format of the free texts' device reference points.
int TextPageFormat(const PlotControl& control, int postScript)
{
    if (postScript == 0)
        return kTextOnDevicePage;
    if (control.PORTRAIT == 0)
        return kTextOnLandscape;
    if (control.JpegExport())
        return kTextOnJpegPortrait;
    return control.PAGE_PLACEMENT == kPageTop ? kTextOnPortraitTop : kTextOnDevicePage;
}

int Bounded(int count, int most) { return std::clamp(count, 0, most); }

void DrawGraphs(PlotControl& control, CoordinateSystem& cs, int kind)
{
    const int count = Bounded(control.GRAPH_COUNT, MAX_NR_OF_GRAPHS);
    for (int i = 0; i < count; ++i) {
        Graph* graph = FindGraph(control.GRAPHS, i);
        if (graph == nullptr) {
            DrawLog(kErrorLine, "Der Graph mit der Nummer %d wurde nicht gefunden!?", i + 1);
            continue;
        }
        const int result = kind == kPlotGraphs ? QUENDAL_DRAW_GRAPH(*graph, cs) : QUENDAL_DRAW_POLAR_GRAPH(*graph, cs);
        if (result >= 0)
            continue;
        if (result == -2)
            DrawLog(kNoticeLine, "%s", CP850("Säulendiagramme sind bei 2D-Polarplots nicht möglich:").c_str());
        DrawLog(kErrorLine, "Graph %d von %d wurde nicht eingezeichnet!", i + 1, count);
    }
}

// Returns the index of a text or vector that waits for its placement, or -1.
int DrawAnnotations(PlotControl& control, int postScript)
{
    const CoordinateSystemRecord& r = control.COORDINATE_SYSTEM.record;
    const int count = Bounded(control.ANNOTATION_COUNT, MAX_NR_OF_TEXTS);
    const bool shown =
        control.LAYOUT_MODE != 0 || r.AXIS_RATIO == 0.75F || control.PLOT_KIND.load() != kPlotGraphs || count == 0;
    if (!shown) {
        DrawLog(kNoticeLine, "%s",
                CP850("Die Zusatztexte/Vektoren werden nur im Darstellungsmodus 'Layout' (Seitenverhältnis 4:3) "
                      "angezeigt!")
                    .c_str());
        return -1;
    }
    const int format = TextPageFormat(control, postScript);
    int placing = -1;
    for (int j = 0; j < count; ++j) {
        if (QUENDAL_DRAW_TEXTS(control.TEXTS[j], r.FOREGROUND_COLOUR, r.BACKGROUND_COLOUR, postScript, format) != 0)
            placing = j;
        if (QUENDAL_DRAW_VECTORS(control.VECTORS[j], r.BACKGROUND_COLOUR, postScript) != 0)
            placing = j;
    }
    return placing;
}

// Waits (without a limit, in 30 ms polls) for a click of button 1 or 2 in any graph window.
int WaitForButton1Or2()
{
    for (;;) {
        PmWinEvent event{};
        if (PmWinWaitEv(kWaitStepMs, &event) == PMWIN_OK &&
            (event.button == PMWIN_BUTTON1_CLICK || event.button == PMWIN_BUTTON2_CLICK))
            return event.button;
    }
}

// Ends a placement: the notebooks come back, the item keeps its place, the pointer is normal.
void FinishPlacement(PlotControl& control, int state, int index)
{
    RestoreNotebook(control, kGraphNotebook);
    RestoreNotebook(control, kCoordinateNotebook);
    RestoreNotebook(control, state == kUiPlacingLegend ? kCoordinateNotebook : kAnnotationNotebook);
    if (state == kUiPlacingLegend) {
        control.COORDINATE_SYSTEM.PLACE_LEGEND = 0;
    } else if (index >= 0 && state == kUiPlacingText) {
        control.TEXTS[index].REPOSITION = 0;
        control.TEXTS[index].PLACED = 1;
    } else if (index >= 0) {
        control.VECTORS[index].PLACEMENT = 0;
        control.VECTORS[index].PLACED = 1;
    }
    const bool allOpen = std::all_of(std::begin(control.NOTEBOOK_PAGE), std::end(control.NOTEBOOK_PAGE),
                                     [](std::int32_t page) { return page != -1; });
    control.UI_STATE = allOpen ? kUiNotebooksOpen : kUiIdle;
    if (control.CURSOR_MODE == 0)
        PmWinSetPointerHandle(control.PLOT_STREAM, 0);
}

void PlacementDialogue(PlotControl& control, int placing, int postScript)
{
    MessageLog& log = *control.MESSAGE_LOG;
    CoordinateSystem& cs = control.COORDINATE_SYSTEM;
    const int state = control.UI_STATE.load();
    const int stream = control.PLOT_STREAM;
    const int index = std::clamp(placing, 0, MAX_NR_OF_TEXTS - 1);
    bool firstRequest = true;
    for (;;) {
        log.Clear(0);
        const LogMode request{firstRequest ? 1 : 0, 1, 1};
        firstRequest = false;
        const int format = TextPageFormat(control, postScript);
        const int background = cs.record.BACKGROUND_COLOUR;
        switch (state) {
        case kUiPlacingLegend:
            log.Write(request, CP850("Bitte mit der linken Maustaste auf die linke obere Ecke der gewünschten "
                                     "Legende-Position klicken.")
                                   .view());
            plpsty(0);
            QUENDAL_MEASURE_LEGEND(control.GRAPHS, cs, control.GRAPH_COUNT);
            QUENDAL_PLACE_LEGEND(cs, postScript);
            QUENDAL_DRAW_LEGEND(cs, control.GRAPHS, postScript, control.GRAPH_COUNT);
            break;
        case kUiPlacingText:
            log.Write(request, CP850("Bitte mit der linken Maustaste auf die linke untere Ecke der 1. Zeile der "
                                     "gewünschten Beschriftungsposition klicken.")
                                   .view());
            QUENDAL_DRAW_TEXTS(control.TEXTS[index], cs.record.FOREGROUND_COLOUR, background, postScript, format);
            break;
        case kUiPlacingNewVector:
            log.Write(request, "Bitte mit der linken Maustaste auf den Startpunkt des Vektors klicken.");
            QUENDAL_DRAW_VECTORS(control.VECTORS[index], background, postScript);
            for (;;) {
                log.Write(kProgressLine, "Bitte mit der linken Maustaste auf den Endpunkt des Vektors klicken.");
                QUENDAL_DRAW_VECTORS(control.VECTORS[index], background, postScript);
                plflush();
                log.Write(kProgressLine, "Linke Maustaste: Endpunkt neu positionieren.\nRechte Maustaste: "
                                         "Position des Endpunkts akzeptieren.");
                if (WaitForButton1Or2() == PMWIN_BUTTON2_CLICK)
                    break;
                control.VECTORS[index].START_POINT_PENDING = 0;
                PmWinRestoreBitmap(stream);
                log.Clear(0);
            }
            break;
        default:
            log.Write(request, "Bitte mit der linken Maustaste auf den neuen Startpunkt des Vektors klicken.");
            QUENDAL_DRAW_VECTORS(control.VECTORS[index], background, postScript);
            break;
        }
        plflush();
        const char* accept = state == kUiPlacingLegend
                                 ? "Linke Maustaste: Legende neu positionieren. Rechte Maustaste: Position akzeptieren."
                             : state == kUiPlacingText
                                 ? "Linke Maustaste: Text neu positionieren. Rechte Maustaste: Position akzeptieren."
                                 : "Linke Maustaste: Vektor neu positionieren. Rechte Maustaste: Position akzeptieren.";
        log.Write(kProgressLine, accept);
        if (WaitForButton1Or2() == PMWIN_BUTTON2_CLICK)
            break;
        PmWinRestoreBitmap(stream);
    }
    log.Write(kProgressLine, "Positionierung beendet.");
    FinishPlacement(control, state, index);
}

} // namespace

void QUENDAL_DRAW_PAGE(PlotControl* control, int& first, int postScript)
{
    PlotControl& pc = *control;
    CoordinateSystem& cs = pc.COORDINATE_SYSTEM;
    const DrawLogScope log(*pc.MESSAGE_LOG);
    const int k = pc.Kind();
    const bool contour = IsContourKind(k);
    const int zPosition = pc.Z_LEGEND.record.POSITION;

    if (contour) {
        cs.BeginPage(first, 1, k);
        SetFillPattern(pc);
        QUENDAL_DRAW_CONTOUR(pc.CONTOUR, cs, k);
        first = 0;
        QUENDAL_DRAW_ZLEGEND_AXIS(pc.Z_LEGEND, 0, postScript);
        QUENDAL_DRAW_ZLEGEND_BAR(pc.CONTOUR, pc.Z_LEGEND);
    }
    // Polar graphs get their frame over the graphs, every other kind its axes first.
    if (k == kPlotPolarGraphs)
        cs.BeginPage(first, 1, kPlotPolarGraphs);
    else if (k == kPlotGraphs)
        QUENDAL_DRAW_AXES(cs, first, 1, postScript, kPlotGraphs, zPosition);
    else
        QUENDAL_DRAW_AXES(cs, first, 0, postScript, k, zPosition);
    first = 0;
    plflush();
    SetFillPattern(pc);

    if (!contour && pc.DRAW_RESULT.load() != kDrawNothingDrawable)
        DrawGraphs(pc, cs, k);
    if (k == kPlotPolarGraphs)
        QUENDAL_DRAW_AXES(cs, 0, 0, postScript, kPlotPolarGraphs, zPosition);

    const int placing = DrawAnnotations(pc, postScript);

    const int state = pc.UI_STATE.load();
    if (contour) {
        QUENDAL_DRAW_ZLEGEND_AXIS(pc.Z_LEGEND, 1, postScript);
    } else {
        QUENDAL_MEASURE_LEGEND(pc.GRAPHS, cs, pc.GRAPH_COUNT);
        cs.BeginPage(0, 0, k);
        if (state != kUiPlacingLegend || PpmExport(pc)) {
            SetFillPattern(pc);
            QUENDAL_PLACE_LEGEND(cs, postScript);
            QUENDAL_DRAW_LEGEND(cs, pc.GRAPHS, postScript, pc.GRAPH_COUNT);
        }
    }
    // The finished page is shown on every device. On the screen the flush after the axes is
    // painted whenever the window gets to it, mostly while the graphs are still being drawn: a
    // redraw into an open window without this refresh stays half drawn.
    plflush();
    // Exports end here: only the screen keeps the page and asks for the mouse.
    const bool screen = postScript == 0 && !pc.Exporting();
    const bool placement = IsPlacingState(state);
    if (!screen)
        return;
    if (placement)
        PmWinSetPointerHandle(pc.PLOT_STREAM, pc.CURSOR_POINTER);
    PmWinSaveBitmap(pc.PLOT_STREAM);
    if (placement && (state == kUiPlacingLegend || placing >= 0))
        PlacementDialogue(pc, placing, postScript);
    else if (placement)
        FinishPlacement(pc, state, -1); // nothing on the page waits for the mouse
    cs.BeginPage(0, 0, k);
}
