// The dialog templates of the style dialogs, in dialog units with the origin at the bottom left.
#include "quendal/ui/resources/style_resources.h"

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/style_pictures.h"

#include <array>
#include <mutex>
#include <string>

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

// A dialog of an empty frame with the three buttons at the bottom.
pm::DialogTemplate Frame(const char* title, LONG cx, LONG cy)
{
    pm::DialogTemplate t;
    t.title = title;
    t.frame_flags = kFrame;
    t.cx = cx;
    t.cy = cy;
    return t;
}

// A value set above the buttons, with a check box below it unless `flag` is 0.
struct ValueSetDialog {
    const char* title;
    const char* choice; // what the value set chooses, its name for assistive tools
    LONG cx, cy;
    ULONG value_set;
    ULONG flag;
    const char* flag_text;
    ULONG flag_style;
    USHORT apply, ok, cancel;
};

pm::DialogTemplate MakeValueSetDialog(const ValueSetDialog& d)
{
    constexpr LONG kMargin = 8;
    constexpr LONG kFlagY = 26;
    constexpr LONG kFlagHeight = 12;
    pm::DialogTemplate t = Frame(d.title, d.cx, d.cy);
    const LONG bottom = d.flag != 0 ? kFlagY + kFlagHeight + 6 : kFlagY;
    t.items.push_back(pm::Named({d.value_set, WC_VALUESET, WS_VISIBLE | WS_TABSTOP | WS_GROUP, "", kMargin, bottom,
                                 d.cx - 2 * kMargin, d.cy - bottom - 6},
                                d.choice));
    if (d.flag != 0)
        t.items.push_back({d.flag, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX | d.flag_style,
                           d.flag_text, kMargin, kFlagY, d.cx - 2 * kMargin, kFlagHeight});
    AddButtons(t, d.apply, CP850("~Ok").c_str(), d.ok, d.cancel);
    return t;
}

pm::DialogTemplate SymbolDialog()
{
    return MakeValueSetDialog({CP850("QUENDAL: Symbolstil").c_str(), "Symbol", 150, 150, ids::kIdSymbolValueSet,
                               ids::kIdSymbolNumbering, CP850("Symbole durchnumerieren").c_str(), 0,
                               ids::kIdSymbolApply, ids::kIdSymbolOk, ids::kIdSymbolCancel});
}

// Splines are offered only for graph lines: the page's picture decides (the box starts disabled).
pm::DialogTemplate LineStyleDialog()
{
    return MakeValueSetDialog({CP850("QUENDAL: Linienstil").c_str(), "Linienstil", 170, 96, ids::kIdLineValueSet,
                               ids::kIdLineSpline,
                               CP850("Spline-Interpolation").c_str(), WS_DISABLED, ids::kIdLineApply, ids::kIdLineOk,
                               ids::kIdLineCancel});
}

pm::DialogTemplate FillPatternDialog()
{
    return MakeValueSetDialog({CP850("QUENDAL: Füllmuster").c_str(), CP850("Füllmuster").c_str(), 150, 100,
                               ids::kIdPatternValueSet, 0, "", 0,
                               ids::kIdPatternApply, ids::kIdPatternOk, ids::kIdPatternCancel});
}

// The name of a program colour, as the swatches of the colour dialog show it.
std::string ColourName(int colour)
{
    static const std::array<std::string, kProgramColourCount> names = {
        "Schwarz", "Dunkelblau",  CP850("Dunkelgrün").c_str(), "Cyan",    "Dunkelrot", "Violett",
        "Lachsrosa", "Hellgrau", "Grau", "Blau", CP850("Grün").c_str(), "Blauviolett", "Rot", "Magenta",
        "Gelb", CP850("Weiß").c_str(),
    };
    return names[static_cast<std::size_t>(colour)];
}

// Sixteen radio buttons in four columns of four, each with a swatch of the colour the plot
// draws for it; the buttons show no text, so each is named by its colour.
pm::DialogTemplate ColourDialog()
{
    constexpr LONG kColumnWidth = 40;
    constexpr LONG kRowHeight = 16;
    constexpr LONG kTopRow = 82;
    pm::DialogTemplate t = Frame(CP850("QUENDAL: Farbauswahl").c_str(), 176, 110);
    t.items.push_back({ids::kIdColourGroup, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, "", 6, 26, 164, 78});
    for (int colour = 0; colour < kProgramColourCount; ++colour) {
        const LONG column = colour / 4, row = colour % 4;
        const ULONG style = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (colour == 0 ? WS_GROUP : 0);
        t.items.push_back(pm::Named({ids::kIdColourFirst + static_cast<ULONG>(colour), WC_BUTTON, style, "",
                                     12 + kColumnWidth * column, kTopRow - kRowHeight * row, 12, 12},
                                    ColourName(colour)));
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
