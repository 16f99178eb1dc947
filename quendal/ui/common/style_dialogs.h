// The style dialogs: small modeless dialogs in which a page chooses a marker symbol (2500), a line
// style (2700), a bar fill pattern (2800) or a program colour (200). The page hands a dialog a
// StyleRequest naming the field of its record that receives the value, the picture on the page
// that shows it and the page's Apply command; Apply writes the value, updates the picture and
// makes the page apply, OK does the same and closes, Cancel (also Esc and the close button)
// closes without writing. How a page uses one:
//
//     static StyleRequest colour_request;                     // kept for the program run
//     ...
//     case 704:                                               // "Vordergrundfarbe:"
//         OpenStyleDialog(StyleDialog::Colour, page, colour_request, &values.FOREGROUND_COLOUR, 706,
//                         ids::kCmdApplyCoordinates, CP850("QUENDAL: Vordergrundfarbe").c_str());
//         return 0;
//     ...
//     CloseStyleDialog(colour_request);                       // the page is left
//
// A dialog runs in the thread of the page that opened it, so pages of different notebooks may
// have dialogs of one kind open at once; each keeps its own request and state.
#pragma once

#include "platform/pm/pm.h"

#include <cstdint>
#include <vector>

struct StyleRequest {
    HWND owner = 0;                // the page; it receives `command`
    LONG open = 0;                 // 1 while a dialog of this request is open
    std::int16_t* value = nullptr; // the field that gives the first choice and receives the chosen one
    ULONG picture = 0;             // control on the owner that shows the choice
    USHORT command = 0;            // the owner's Apply
    HWND dialog = 0;               // the open dialog, else 0
};

enum class StyleDialog { Symbol, LineStyle, FillPattern, Colour };

// Opens the dialog for the request unless one of it is open already (then nothing happens and 0
// is answered); `title` retitles it. The dialog's window, or 0.
HWND OpenStyleDialog(StyleDialog kind, HWND page, StyleRequest& request, std::int16_t* value, ULONG picture,
                     USHORT command, const char* title = nullptr);
// Closes the request's open dialog without writing anything and clears its open flag.
void CloseStyleDialog(StyleRequest& request);
// Closes every style dialog that `owner` opened; called on the owner's thread before the owner
// goes, so that no dialog outlives its page (or its page's thread).
void CloseStyleDialogsOf(HWND owner);

// The style dialogs open now, with the pages that opened them.
struct ShownStyleDialog {
    HWND dialog = 0;
    HWND owner = 0;
};
std::vector<ShownStyleDialog> OpenStyleDialogs();

MRESULT SymbolStyleDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT LineStyleDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT FillPatternDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ColourDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
