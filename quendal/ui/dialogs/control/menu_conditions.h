// What decides the enabling of the menu window's menu and the graph window's popup menu, read
// from the control block, and a small writer of item attributes.
#pragma once

#include <initializer_list>

#include "platform/pm/pm.h"

struct PlotControl;

struct MenuConditions {
    bool fileDrawn = false;       // UI_STATE 1, DRAW_RESULT 0 and NEW_FILE_FLAG 0
    bool savable = false;         // not a text-format file and not "NEW_FILE"
    bool namedFile = false;       // PARAMETER_FILE is not "NEW_FILE"
    bool textFormat = false;      // TEXT_FORMAT_FILE
    bool dialogOpen = false;      // MODELESS_DIALOG is a window
    bool nothingLoaded = false;   // DRAW_RESULT 9
    bool nothingDrawable = false; // DRAW_RESULT 8
    bool newFile = false;         // NEW_FILE_FLAG
    bool notebookOpen = false;    // UI_STATE 3
    bool navigationOpen = false;  // LOCK_STATE 11
    bool dialogLocked = false;    // UI_STATE or LOCK_STATE 2
    bool placing = false;         // UI_STATE 4 to 7
    bool drawOk = false;          // DRAW_RESULT 0
    bool layoutMode = false;
    int kind = 0; // |PLOT_KIND|
};

MenuConditions ConditionsOf(const PlotControl& control);

// Sets enabled and checked attributes of items of a menu and its submenus.
class MenuAttributes {
public:
    explicit MenuAttributes(HWND menu) : menu_(menu) { }
    void Enable(USHORT id, bool enabled);
    void Enable(std::initializer_list<USHORT> items, bool enabled);
    void Check(USHORT id, bool checked);
    void SetText(USHORT id, const char* text);
    // The six history slots from `firstHistoryItem` on, and the three items that name the graphs
    // or the contour.
    void SetPlotTexts(const PlotControl& control, USHORT firstHistoryItem, USHORT graphs, USHORT legend, USHORT both);

private:
    HWND menu_;
};
