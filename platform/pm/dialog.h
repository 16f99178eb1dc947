// Dialogs from templates and the controls they hold. How to use:
//
//     pm::RegisterDialogTemplate(100, pm::DialogTemplate{"Titel", FCF_TITLEBAR, 0, 0, 200, 120, {
//         {101, WC_MLE, WS_VISIBLE | MLS_READONLY, "", 5, 20, 190, 95},
//         {DID_OK, WC_BUTTON, WS_VISIBLE | BS_PUSHBUTTON | BS_DEFAULT, "~Ok", 5, 2, 40, 14}}});
//     HWND dlg = WinLoadDlg(HWND_DESKTOP, owner, MyDlgProc, 0, 100, &my_data);   // modeless
//     ULONG rc = WinDlgBox(HWND_DESKTOP, owner, MyDlgProc, 0, 100, &my_data);    // modal
//
// Positions in templates are dialog units (origin bottom left); WinMapDlgPoints turns them into
// pixels. Controls keep their state in the model; WinSendDlgItemMsg and friends work on any thread.
#pragma once

#include "platform/pm/pm.h"

#include <map>
#include <string>
#include <vector>

// ---- control classes ---------------------------------------------------------------------------

inline constexpr const char* WC_FRAME = "#frame";
inline constexpr const char* WC_BUTTON = "#button";
inline constexpr const char* WC_STATIC = "#static";
inline constexpr const char* WC_ENTRYFIELD = "#entryfield";
inline constexpr const char* WC_MLE = "#mle";
inline constexpr const char* WC_SPINBUTTON = "#spinbutton";
inline constexpr const char* WC_COMBOBOX = "#combobox";
inline constexpr const char* WC_LISTBOX = "#listbox";
inline constexpr const char* WC_VALUESET = "#valueset";
inline constexpr const char* WC_NOTEBOOK = "#notebook";

// ---- control styles ----------------------------------------------------------------------------

constexpr ULONG BS_PUSHBUTTON = 0x0000;
constexpr ULONG BS_CHECKBOX = 0x0001;
constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
constexpr ULONG BS_RADIOBUTTON = 0x0003;
constexpr ULONG BS_AUTORADIOBUTTON = 0x0004;
constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
constexpr ULONG BS_ICON = 0x0080; // push button showing the pointer resource its text names, "#id"
constexpr ULONG BS_DEFAULT = 0x0400;

constexpr ULONG SS_TEXT = 0x0001;
constexpr ULONG SS_GROUPBOX = 0x0002;
constexpr ULONG SS_ICON = 0x0003;
constexpr ULONG SS_FGNDRECT = 0x0004; // colour swatch painted in PP_FOREGROUNDCOLOR
constexpr ULONG SS_PRIMARYSTYLES = 0x000F;

constexpr ULONG ES_READONLY = 0x0040;
constexpr ULONG MLS_READONLY = 0x0040;
constexpr ULONG CBS_DROPDOWN = 0x0002;     // entry field with a list
constexpr ULONG CBS_DROPDOWNLIST = 0x0004; // list only
constexpr ULONG SPBS_NUMERICONLY = 0x0004;
constexpr ULONG SPBS_JUSTRIGHT = 0x0008; // the value stands at the right of the field

// ---- control messages --------------------------------------------------------------------------

constexpr ULONG BM_CLICK = 0x0120;
constexpr ULONG BM_QUERYCHECK = 0x0124;
constexpr ULONG BM_SETCHECK = 0x0125;
constexpr USHORT BN_CLICKED = 1;

constexpr ULONG SM_SETHANDLE = 0x0100;
constexpr ULONG SM_QUERYHANDLE = 0x0101;

constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
constexpr ULONG EM_SETREADONLY = 0x014B;
constexpr USHORT EN_CHANGE = 0x0004;

constexpr ULONG MLM_SETTEXTLIMIT = 0x01B0;
constexpr ULONG MLM_QUERYTEXTLENGTH = 0x01B1;
constexpr ULONG MLM_LINEFROMCHAR = 0x01B2;
constexpr ULONG MLM_CHARFROMLINE = 0x01B3;
constexpr ULONG MLM_SETFIRSTCHAR = 0x01B4;
constexpr ULONG MLM_QUERYFIRSTCHAR = 0x01B5;
constexpr ULONG MLM_SETREADONLY = 0x01B6;
constexpr ULONG MLM_QUERYLINECOUNT = 0x01B7; // lines end with CR LF, CR or LF

constexpr ULONG SPBM_SETLIMITS = 0x0200;
constexpr ULONG SPBM_SETCURRENTVALUE = 0x0201;
constexpr ULONG SPBM_QUERYVALUE = 0x0202;
constexpr ULONG SPBQ_UPDATEIFVALID = 0;
constexpr ULONG SPBQ_ALWAYSUPDATE = 1;
constexpr ULONG SPBQ_DONOTUPDATE = 3;
constexpr USHORT SPBN_CHANGE = 0x020D;

constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
constexpr ULONG LM_INSERTITEM = 0x0161;
constexpr ULONG LM_DELETEITEM = 0x0162; // mp1: index; result: items left, or LIT_ERROR for no such item
constexpr ULONG LM_SELECTITEM = 0x0164;
constexpr ULONG LM_QUERYSELECTION = 0x0165;
constexpr ULONG LM_QUERYITEMTEXT = 0x0167;
constexpr ULONG LM_DELETEALL = 0x016E;
constexpr LONG LIT_END = -1;
constexpr LONG LIT_NONE = -1;
constexpr LONG LIT_FIRST = -1;
constexpr LONG LIT_ERROR = -3;
constexpr USHORT LN_SELECT = 1;
constexpr USHORT CBN_EFCHANGE = 1;
constexpr USHORT CBN_LBSELECT = 4;
constexpr USHORT CBN_ENTER = 7;

constexpr ULONG VM_SETITEM = 0x0375;
constexpr ULONG VM_QUERYITEM = 0x0376;
constexpr ULONG VM_SELECTITEM = 0x037A;
constexpr ULONG VM_QUERYSELECTEDITEM = 0x037B;
constexpr USHORT VN_SELECT = 120;
constexpr USHORT VN_ENTER = 121;

constexpr ULONG BKM_INSERTPAGE = 0x0355;
constexpr ULONG BKM_DELETEPAGE = 0x0356;
constexpr ULONG BKM_QUERYPAGEID = 0x035A;
constexpr ULONG BKM_QUERYPAGECOUNT = 0x035B;
constexpr ULONG BKM_SETPAGEWINDOWHWND = 0x035E;
constexpr ULONG BKM_QUERYPAGEWINDOWHWND = 0x035F;
constexpr ULONG BKM_SETTABTEXT = 0x0361;
constexpr ULONG BKM_QUERYTABTEXT = 0x0362;
constexpr ULONG BKM_SETSTATUSLINETEXT = 0x0363;
constexpr ULONG BKM_SETDIMENSIONS = 0x0365;
constexpr ULONG BKM_SETNOTEBOOKCOLORS = 0x0366;
constexpr ULONG BKM_TURNTOPAGE = 0x0367;
constexpr ULONG BKM_QUERYTOPPAGEID = 0x0368;
constexpr USHORT BKN_PAGESELECTED = 130;
constexpr USHORT BKA_MAJOR = 0x0040;
constexpr USHORT BKA_MINOR = 0x0080;
constexpr USHORT BKA_STATUSTEXTON = 0x0001;
constexpr USHORT BKA_AUTOPAGESIZE = 0x0100;
constexpr USHORT BKA_FIRST = 0x0004;
constexpr USHORT BKA_LAST = 0x0008;
constexpr USHORT BKA_NEXT = 0x0010;
constexpr USHORT BKA_PREV = 0x0020;
constexpr USHORT BKA_TOP = 0x0200;
constexpr USHORT BKA_SINGLE = 0x0001;
constexpr USHORT BKA_ALL = 0x0002;
constexpr USHORT BKA_MAJORTAB = 0x0001;
constexpr USHORT BKA_MINORTAB = 0x0002;
constexpr USHORT BKA_PAGEBUTTON = 0x0004;
constexpr ULONG BKA_BACKGROUNDPAGECOLORINDEX = 1;
constexpr ULONG BKS_TABBEDDIALOG = 0x00000800;
constexpr ULONG BKS_MAJORTABTOP = 0x00000040;
constexpr ULONG BKS_MAJORTABRIGHT = 0x00000000;
constexpr ULONG BKS_STATUSTEXTCENTER = 0x00002000;
constexpr ULONG BKS_SPIRALBIND = 0x00000200;
constexpr ULONG BKS_ROUNDEDTABS = 0x00000400;
constexpr ULONG BKS_BACKPAGESBR = 0x00000000;

struct PAGESELECTNOTIFY {
    HWND hwndBook = 0;
    ULONG ulPageIdCur = 0;
    ULONG ulPageIdNew = 0;
};

// presentation parameters
constexpr ULONG PP_FOREGROUNDCOLOR = 1;
constexpr ULONG PP_BACKGROUNDCOLOR = 3;
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG size, const void* value); // value: RGB as ULONG
// The name assistive tools read for a control, where its text does not say what it is (a colour
// button, an arrow); code page 850. An empty name lets its label or its own text name it again.
BOOL WinSetControlName(HWND hwnd, const char* cp850_name);
ULONG WinQueryPresParamColour(HWND hwnd, ULONG id, ULONG fallback_rgb);

// ---- templates ---------------------------------------------------------------------------------

namespace pm {

struct DialogItem {
    ULONG id = 0;
    const char* class_name = WC_STATIC;
    ULONG style = WS_VISIBLE;          // WS_GROUP starts a group, BS_DEFAULT marks the default button, WS_DISABLED
    std::string text;                  // code page 850; "~" marks the mnemonic
    LONG x = 0, y = 0, cx = 0, cy = 0; // dialog units, origin bottom left of the dialog
    LONG foreground_rgb = -1;          // PP_FOREGROUNDCOLOR given in the template, -1 for none
    std::string name = {};             // what assistive tools read where the text does not say it; code page 850
};

// `item` with the name assistive tools read for it.
inline DialogItem Named(DialogItem item, std::string cp850_name)
{
    item.name = std::move(cp850_name);
    return item;
}

struct DialogTemplate {
    std::string title; // code page 850
    ULONG frame_flags = FCF_TITLEBAR | FCF_DLGBORDER;
    LONG x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::vector<DialogItem> items;
    ULONG style = 0; // WS_VISIBLE shows the dialog when it is loaded
};

// Makes a template known under its resource id (the program's resources, module 0).
void RegisterDialogTemplate(ULONG id, DialogTemplate dialog);
// Every template registered so far, by id: for tests that check all of them.
std::map<ULONG, DialogTemplate> RegisteredDialogTemplates();
// Pixels per dialog unit, horizontal and vertical.
constexpr LONG kDialogUnitX = 2;
constexpr LONG kDialogUnitY = 2;

} // namespace pm

// ---- dialog calls ------------------------------------------------------------------------------

HWND WinLoadDlg(HWND parent, HWND owner, PFNWP proc, ULONG module, ULONG id, void* create_param);
ULONG WinProcessDlg(HWND dialog);
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP proc, ULONG module, ULONG id, void* create_param);
BOOL WinDismissDlg(HWND dialog, ULONG result);
// A dialog that runs without a modal loop but that its program treats as modal (it holds a lock
// until one of its buttons closes it) keeps the keyboard like one run by WinProcessDlg: whenever
// its owner is activated or a menu of its owner closes, the dialog is activated again. Set it
// before the dialog shows.
BOOL WinSetDlgModal(HWND dialog, BOOL modal);
MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinMapDlgPoints(HWND dialog, POINTL* points, ULONG count, BOOL to_pixels);

BOOL WinSetDlgItemText(HWND dialog, ULONG id, const char* text);
ULONG WinQueryDlgItemText(HWND dialog, ULONG id, LONG buffer_size, char* buffer);
LONG WinQueryDlgItemTextLength(HWND dialog, ULONG id);
MRESULT WinSendDlgItemMsg(HWND dialog, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinEnableControl(HWND dialog, ULONG id, BOOL enable);
