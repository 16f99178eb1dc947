// grelan's text entry points: plstr, plstrl, plfont, plfontld and the devices' text handler.
#include "grelan/grelan.h"

#include "grelan/hershey_stroke.h"
#include "grelan/hershey_text.h"
#include "grelan/ps_device.h"
#include "grelan/ps_text.h"
#include "grelan/text_state.h"

#include <cstring>

namespace {

bool OnPostScriptDevice(const PLStream* pls) { return std::strncmp(pls->DevName, "ps", 2) == 0; }

void DrawText(PLStream* pls, PLINT base, PLFLT* xform, PLINT refx, PLINT refy, const char* string)
{
    if (pls == nullptr || string == nullptr || *string == '\0' || xform == nullptr)
        return;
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
    if (pls == nullptr || text == nullptr || set == nullptr)
        return 0;
    return grelan::VectorTextLength(
        *set, grelan::DecodeText(*set, text, grelan::CurrentFont(), grelan::StreamEscape(pls->esc)), pls->chrht);
}

void plstr(PLINT base, PLFLT* xform, PLINT refx, PLINT refy, const char* string)
{
    DrawText(plsc, base, xform, refx, refy, string);
}

PLFLT plstrl(const char* string) { return grelan_text_length_mm(plsc, string); }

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

void plfontld(PLINT fontset)
{
    grelan::ChooseFontSet(fontset != 0);
    c_plfontld(fontset);
}

} // extern "C"
