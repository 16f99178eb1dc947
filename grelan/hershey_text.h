// Text drawing for grelan's devices, over PLplot's Hershey font files.
//
// Devices set dev_text=1, dev_unicode=0 and has_string_length=1 at init, so every text of
// plptex, plmtex, plbox and pllab and every string-length query reaches their escape function as
// PLESC_HAS_TEXT. They hand it on unchanged:
//
//   void grelan_stroke_text(PLStream* pls, EscText* args);
//     A length query (pls->get_string_length set) stores the vector-font length in mm in
//     pls->string_length and draws nothing. Otherwise the text is drawn as plstr draws it: on the
//     PostScript devices as PostScript text, on every other device stroked with the Hershey fonts
//     through the stream's own line entry point, in device coordinates, clipped to the stream's
//     clip window (font, size, angle, justification, the # escapes; fonts 5..8 drawn three times).
//     A plptex with justification -2.0 starts at its unshifted point, base -2.
//
//   PLFLT grelan_text_length_mm(PLStream* pls, const char* text);
//     The length of text in the stream's current vector font and character height, in mm.
#pragma once

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

extern "C" {
void grelan_stroke_text(PLStream* pls, EscText* args);
PLFLT grelan_text_length_mm(PLStream* pls, const char* text);
}
