// The pages of notebook 1 for graphs: the general page, and per graph its tab page with the files,
// data and display pages (dialogs 1100, 1200, 1400, 1500, 1600), and the popup menu 150 that every
// page of a graph opens on a right click or Shift+F10.
#pragma once

#include "platform/pm/dialog.h"
#include "platform/pm/pm.h"
#include "quendal/engine/model/graph.h"
#include "quendal/ui/notebooks/page_kit.h"

#include <span>

struct PlotControl;

MRESULT GraphsGeneralPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT GraphTabPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT GraphFilesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT GraphDataPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT GraphStylePageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);

// The pages' rows, and their templates made from them.
std::span<const page_kit::Row<GraphDescriptor>> GraphTabPageRows();
std::span<const page_kit::Row<GraphDescriptor>> GraphFilesPageRows();
std::span<const page_kit::Row<GraphDescriptor>> GraphDataPageRows();
std::span<const page_kit::Row<GraphDescriptor>> GraphStylePageRows();
pm::DialogTemplate GraphsGeneralPageTemplate();
pm::DialogTemplate GraphTabPageTemplate();
pm::DialogTemplate GraphFilesPageTemplate();
pm::DialogTemplate GraphDataPageTemplate();
pm::DialogTemplate GraphStylePageTemplate();

// Opens popup menu 150 at the pointer for graph `current` (0-based) of `count` graphs, owned by
// the page: its submenus list every graph, the current one disabled.
void ShowGraphTabPopup(HWND page, int current, int count);
// Carries out a command of the popup for the graph in `slot`, the page's graph.
void GraphTabPopupCommand(HWND page, USHORT command, PlotControl& control, int slot);
