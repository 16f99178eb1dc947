// A dialog template that holds every control class, shared by the model and presenter tests.
#pragma once

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"

namespace pm_test {

// Builds a fresh template on each call, with the controls numbered 10 to 23 and then DID_OK and
// DID_CANCEL, so a test may change its copy and look a control up by its id.
inline pm::DialogTemplate EveryControl()
{
    pm::DialogTemplate t;
    t.title = CP850("Alle Steuerelemente: Übersicht").c_str();
    t.x = 20;
    t.y = 20;
    t.cx = 220;
    t.cy = 170;
    t.style = WS_VISIBLE;
    // A row gives id, class, style, text, x, y, width and height, then an optional colour, as item
    // 16 has. Group box 10 spans y 110 to 165 and so encloses items 11 to 13; WS_GROUP on 11 and
    // 13 keeps the two radio buttons a group apart from the check box.
    t.items = {
        {10, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, "Vorlage", 2, 110, 90, 55},
        {11, WC_BUTTON, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, "Standard", 6, 140, 80, 10},
        {12, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "Vorlage laden", 6, 128, 80, 10},
        {13, WC_BUTTON, WS_VISIBLE | WS_GROUP | BS_AUTOCHECKBOX, "Polarkoordinaten", 6, 114, 80, 10},
        {14, WC_STATIC, WS_VISIBLE | SS_TEXT, "Anzahl:", 100, 150, 40, 8},
        {15, WC_STATIC, WS_VISIBLE | SS_ICON, "", 100, 128, 16, 16},
        {16, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", 120, 128, 16, 16, 0x00A0FF},
        {17, WC_ENTRYFIELD, WS_VISIBLE, "", 100, 112, 70, 10},
        {18, WC_MLE, WS_VISIBLE | MLS_READONLY, "Meldungen:\nZeile 2", 2, 55, 100, 50},
        {19, WC_SPINBUTTON, WS_VISIBLE | SPBS_NUMERICONLY, "", 110, 95, 50, 12},
        {20, WC_COMBOBOX, WS_VISIBLE | CBS_DROPDOWN, "", 110, 78, 70, 12},
        {21, WC_LISTBOX, WS_VISIBLE, "", 110, 55, 70, 20},
        {22, WC_VALUESET, WS_VISIBLE, "", 2, 2, 60, 48},
        {23, WC_NOTEBOOK, WS_VISIBLE, "", 66, 2, 120, 48},
        {DID_OK, WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON | BS_DEFAULT, "~Ok", 185, 150, 30, 12},
        {DID_CANCEL, WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON, "~Cancel", 185, 134, 30, 12},
    };
    return t;
}

} // namespace pm_test
