// The dialog templates of the style dialogs, in dialog units with the origin at the bottom left.
#include "quendal/ui/resources/style_resources.h"

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/style_pictures.h"

#include <mutex>

namespace style_resources {

namespace {

constexpr ULONG kFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
constexpr ULONG kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr LONG kButtonWidth = 42;
constexpr LONG kButtonHeight = 14;
constexpr LONG kButtonY = 6;

// Apply (the default button), OK and Cancel along the bottom edge.
void AddButtons(pm::DialogTemplate& t, USHORT apply, const char* ok_text, USHORT ok, USHORT cancel)
{
    const LONG gap = (t.cx - 3 * kButtonWidth) / 4;
    t.items.push_back({apply, WC_BUTTON, kButton | WS_GROUP | BS_DEFAULT, CP850("~Anwenden").c_str(), gap, kButtonY,
                       kButtonWidth, kButtonHeight});
    t.items.push_back({ok, WC_BUTTON, kButton, ok_text, 2 * gap + kButtonWidth, kButtonY, kButtonWidth, kButtonHeight});
    t.items.push_back({cancel, WC_BUTTON, kButton, CP850("~Cancel").c_str(), 3 * gap + 2 * kButtonWidth, kButtonY,
                       kButtonWidth, kButtonHeight});
}

pm::DialogTemplate SymbolDialog()
{
    pm::DialogTemplate t;
    t.title = CP850("QUENDAL: Symbolstil").c_str();
    t.frame_flags = kFrame;
    t.cx = 150;
    t.cy = 150;
    t.items = {
        {ids::kIdSymbolValueSet, WC_VALUESET, WS_VISIBLE | WS_TABSTOP | WS_GROUP, "", 8, 44, 134, 100},
        {ids::kIdSymbolNumbering, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX,
         CP850("Symbole durchnumerieren").c_str(), 8, 26, 134, 12},
    };
    AddButtons(t, ids::kIdSymbolApply, CP850("~Ok").c_str(), ids::kIdSymbolOk, ids::kIdSymbolCancel);
    return t;
}

pm::DialogTemplate LineStyleDialog()
{
    pm::DialogTemplate t;
    t.title = CP850("QUENDAL: Linienstil").c_str();
    t.frame_flags = kFrame;
    t.cx = 170;
    t.cy = 96;
    t.items = {
        {ids::kIdLineValueSet, WC_VALUESET, WS_VISIBLE | WS_TABSTOP | WS_GROUP, "", 8, 44, 154, 46},
        {ids::kIdLineSpline, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_DISABLED | BS_AUTOCHECKBOX,
         CP850("Spline-Interpolation").c_str(), 8, 26, 154, 12},
    };
    AddButtons(t, ids::kIdLineApply, CP850("~Ok").c_str(), ids::kIdLineOk, ids::kIdLineCancel);
    return t;
}

pm::DialogTemplate FillPatternDialog()
{
    pm::DialogTemplate t;
    t.title = CP850("QUENDAL: Füllmuster").c_str();
    t.frame_flags = kFrame;
    t.cx = 150;
    t.cy = 100;
    t.items = {
        {ids::kIdPatternValueSet, WC_VALUESET, WS_VISIBLE | WS_TABSTOP | WS_GROUP, "", 8, 26, 134, 68},
    };
    AddButtons(t, ids::kIdPatternApply, CP850("~Ok").c_str(), ids::kIdPatternOk, ids::kIdPatternCancel);
    return t;
}

// Sixteen radio buttons in four columns of four, each with a swatch of the colour the plot
// draws for it.
pm::DialogTemplate ColourDialog()
{
    constexpr LONG kColumnWidth = 40;
    constexpr LONG kRowHeight = 16;
    constexpr LONG kTopRow = 82;
    pm::DialogTemplate t;
    t.title = CP850("QUENDAL: Farbauswahl").c_str();
    t.frame_flags = kFrame;
    t.cx = 176;
    t.cy = 110;
    t.items.push_back({ids::kIdColourGroup, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, "", 6, 26, 164, 78});
    for (int colour = 0; colour < kProgramColourCount; ++colour) {
        const LONG column = colour / 4, row = colour % 4;
        const ULONG style = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (colour == 0 ? WS_GROUP : 0);
        t.items.push_back({ids::kIdColourFirst + static_cast<ULONG>(colour), WC_BUTTON, style, "",
                           12 + kColumnWidth * column, kTopRow - kRowHeight * row, 12, 12});
    }
    for (int colour = 0; colour < kProgramColourCount; ++colour) {
        const LONG column = colour / 4, row = colour % 4;
        const Rgb rgb = kColourMap0[static_cast<std::size_t>(ProgramColourIndex(colour))];
        t.items.push_back({ids::kIdColourSwatchFirst + static_cast<ULONG>(colour), WC_STATIC,
                           WS_VISIBLE | SS_FGNDRECT | (colour == 0 ? WS_GROUP : 0), "", 26 + kColumnWidth * column,
                           kTopRow + 1 - kRowHeight * row, 20, 10, rgb.r << 16 | rgb.g << 8 | rgb.b});
    }
    AddButtons(t, ids::kIdColourApply, CP850("~OK").c_str(), ids::kIdColourOk, ids::kIdColourCancel);
    return t;
}

} // namespace

void Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        pm::RegisterDialogTemplate(ids::kDlgSymbolStyle, SymbolDialog());
        pm::RegisterDialogTemplate(ids::kDlgLineStyle, LineStyleDialog());
        pm::RegisterDialogTemplate(ids::kDlgFillPattern, FillPatternDialog());
        pm::RegisterDialogTemplate(ids::kDlgColour, ColourDialog());
        style_pictures::RegisterStylePictures();
    });
}

} // namespace style_resources
