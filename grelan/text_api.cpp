// grelan's text entry points: plstr, plstrl, plfont, plfontld, the symbols, the text handler.
#include "grelan/grelan.h"

#include "grelan/hershey_stroke.h"
#include "grelan/hershey_text.h"
#include "grelan/ps_device.h"
#include "grelan/ps_text.h"
#include "grelan/ps_width_table.h"
#include "grelan/text_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool OnPostScriptDevice(const PLStream* pls) { return std::strncmp(pls->DevName, "ps", 2) == 0; }

// Taller than any page: such a height is a fault of the caller, not a text to draw.
constexpr PLFLT kMaxTextHeightMm = 1000;
// Below a thousandth of a millimetre no device shows a text, and PostScript could not state its
// font size (written with two decimals, it would read 0 and break the page): such a text is
// empty, as one of no size is.
constexpr PLFLT kLeastTextHeightMm = 0.001;

bool DrawableHeight(PLFLT ht) { return std::isfinite(ht) && ht >= kLeastTextHeightMm && ht <= kMaxTextHeightMm; }
bool EmptyHeight(PLFLT ht) { return ht >= 0 && ht < kLeastTextHeightMm; }

bool InDeviceRange(PLINT v) { return v >= -grelan::kDeviceCoordinateLimit && v <= grelan::kDeviceCoordinateLimit; }

// Every number of a text's placement reaches integer device coordinates; one that is not finite
// or out of all proportion would make them meaningless.
bool DrawablePlacement(const PLStream* pls, const PLFLT* xform, PLINT refx, PLINT refy)
{
    return DrawableHeight(pls->chrht) && std::all_of(xform, xform + 4, [](PLFLT v) { return std::isfinite(v); }) &&
           InDeviceRange(refx) && InDeviceRange(refy);
}

void DrawText(PLStream* pls, PLINT base, PLFLT* xform, PLINT refx, PLINT refy, const char* string)
{
    if (pls == nullptr || string == nullptr || *string == '\0' || xform == nullptr)
        return;
    if (EmptyHeight(pls->chrht))
        return; // a text of no size is empty, not a fault
    if (!DrawablePlacement(pls, xform, refx, refy)) {
        plwarn("plstr: a text with an invalid size, direction or position was not drawn");
        return;
    }
    if (OnPostScriptDevice(pls)) {
        // PostScript text goes to the file directly, after the paths drawn before it.
        grelan::PsFlushOutput(pls);
        grelan::WritePsText(pls, base, xform, refx, refy, string);
        return;
    }
    const grelan::HersheyFont* set = grelan::LoadedHersheyFont(grelan::ExtendedFontSetChosen());
    if (set == nullptr)
        return;
    // The vector fonts know no width correction: base 2 is 1 and -2 is 0 there.
    const PLINT vector_base = base == 2 ? 1 : base == -2 ? 0 : base;
    grelan::StrokeVectorText(pls, *set, vector_base, xform, refx, refy, string);
}

} // namespace

extern "C" {

void grelan_stroke_text(PLStream* pls, EscText* args)
{
    if (pls == nullptr || args == nullptr)
        return;
    if (pls->get_string_length) {
        pls->string_length = grelan_text_length_mm(pls, args->string);
        return;
    }
    // plptex with justification -2.0 places the text at its own point, without correction.
    if (args->just == -2.0) {
        DrawText(pls, -2, args->xform, args->x, args->y, args->string);
        return;
    }
    DrawText(pls, args->base, args->xform, args->refx, args->refy, args->string);
}

PLFLT grelan_text_length_mm(PLStream* pls, const char* text)
{
    const grelan::HersheyFont* set = grelan::LoadedHersheyFont(grelan::ExtendedFontSetChosen());
    if (pls == nullptr || text == nullptr || set == nullptr || !DrawableHeight(pls->chrht))
        return 0;
    return grelan::VectorTextLength(
        *set, grelan::DecodeText(*set, text, grelan::CurrentFont(), grelan::StreamEscape(pls->esc)), pls->chrht);
}

void plstr(PLINT base, PLFLT* xform, PLINT refx, PLINT refy, const char* string)
{
    DrawText(plsc, base, xform, refx, refy, string);
}

PLFLT plstrl(const char* string) { return grelan_text_length_mm(plsc, string); }

PLFLT grelan_character_width_correction(PLINT font, PLINT ch)
{
    // The correction table is indexed by glyphs of the extended set, whichever set draws.
    const grelan::HersheyFont* set = grelan::LoadedHersheyFont(true);
    if (set == nullptr || font < 1 || font > grelan::kFontCount)
        return 0;
    return grelan::PsWidthCorrection(font, set->Lookup((font - 1) % 4 + 1, ch), set->IsExtendedSet());
}

void plfont(PLINT ifont)
{
    if (plsc->level < 1) {
        plabort("plfont: Please call plinit first");
        return;
    }
    if (ifont < 1 || ifont > grelan::kFontCount) {
        plabort("plfont: Invalid font");
        return;
    }
    grelan::SetCurrentFont(ifont);
}

void plfontld(PLINT fontset) { grelan::ChooseFontSet(fontset != 0); }

void plsym(PLINT n, PLFLT_VECTOR x, PLFLT_VECTOR y, PLINT code)
{
    grelan::LoadChosenPlplotGlyphs();
    c_plsym(n, x, y, code);
}

void plpoin(PLINT n, PLFLT_VECTOR x, PLFLT_VECTOR y, PLINT code)
{
    // Code -1 is a dot; every other code is a glyph of PLplot's tables.
    if (code != -1)
        grelan::LoadChosenPlplotGlyphs();
    c_plpoin(n, x, y, code);
}

} // extern "C"
