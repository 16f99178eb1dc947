// grelan's text entry points: plstr, plstrl, plfont, plfontld and the devices' text handler.
#include "grelan/grelan.h"
#include "grelan/hershey_text.h"

extern "C" {

void grelan_stroke_text(PLStream* pls, EscText* args)
{
    if (pls->get_string_length) {
        pls->string_length = grelan_text_length_mm(pls, args->string);
        return;
    }
}

PLFLT grelan_text_length_mm(PLStream*, const char*)
{
    return 0;
}

void plstr(PLINT, PLFLT*, PLINT, PLINT, const char*) {}

PLFLT plstrl(const char* string)
{
    return grelan_text_length_mm(plsc, string);
}

void plfont(PLINT ifont)
{
    c_plfont((ifont - 1) % 4 + 1);
}

void plfontld(PLINT fontset)
{
    c_plfontld(fontset);
}

}  // extern "C"
