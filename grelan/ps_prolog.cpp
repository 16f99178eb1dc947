// Header comments and prolog of the PostScript devices' files: procedures, the sixteen fixed
// text colours, the German re-encoding of the eight printer fonts and the page set-up.
#include "grelan/ps_device.h"

#include "grelan/ps_text_tokens.h"
#include "grelan/text_cp850.h"

#include <cstdio>
#include <ctime>
#include <cstring>

namespace grelan {

namespace {

// Text colours col0 .. col15 selected by the PostScript text output.
constexpr const char* kTextColours[16] = {
    "0.000 0.000 0.000", "1.000 0.000 0.000", "1.000 1.000 0.000", "0.000 1.000 0.000",
    "0.000 0.000 0.686", "0.686 0.000 0.000", "0.000 0.686 0.000", "0.494 0.494 0.494",
    "0.784 0.000 0.784", "0.000 0.000 1.000", "0.541 0.169 0.886", "0.000 1.000 1.000",
    "0.706 0.706 0.706", "1.000 0.000 1.000", "0.914 0.588 0.478", "1.000 1.000 1.000",
};

// Saves the interpreter's state, then opens PSDict, which takes the definitions up to the "end" in
// kShowCommands. The redefined restore keeps the larger of the current memory use and @VMused on
// the operand stack while the real operator runs, because restoring would undo a value stored in
// the dictionary; it needs the @VMused that @start sets. In @end, "end" comes first, so the
// restore after it is the built-in operator again.
constexpr const char* kProcedures = "/PSSave save def\n"
                                    "/PSDict 200 dict def\n"
                                    "PSDict begin\n"
                                    "/@restore /restore load def\n"
                                    "/restore\n"
                                    "   {vmstatus pop\n"
                                    "    dup @VMused lt {pop @VMused} if\n"
                                    "    exch pop exch @restore /@VMused exch def\n"
                                    "   } def\n"
                                    "/@pri\n"
                                    "   {\n"
                                    "    ( ) print\n"
                                    "    (                                       ) cvs print\n"
                                    "   } def\n"
                                    "/@copies\n"
                                    "   {\n"
                                    "    /#copies exch def\n"
                                    "   } def\n"
                                    "/@start\n"
                                    "   {\n"
                                    "    vmstatus pop /@VMused exch def pop\n"
                                    "   } def\n"
                                    "/@end\n"
                                    "   {flush\n"
                                    "    end\n"
                                    "    PSSave restore\n"
                                    "   } def\n"
                                    "/bop\n"
                                    "   {\n"
                                    "    /SaveImage save def\n"
                                    "   } def\n"
                                    "/eop\n"
                                    "   {\n"
                                    "    showpage\n"
                                    "    SaveImage restore\n"
                                    "   } def\n"
                                    "/@line\n"
                                    "   {0 setlinecap\n"
                                    "    0 setlinejoin\n"
                                    "    1 setmiterlimit\n"
                                    "   } def\n"
                                    "/@hsize   {/hs exch def} def\n"
                                    "/@vsize   {/vs exch def} def\n"
                                    "/@hoffset {/ho exch def} def\n"
                                    "/@voffset {/vo exch def} def\n";

// The offsets are applied before the scaling, so they are in points, while lw is set after it and
// counts in scaled page units. XScale and YScale are looked up when @SetPlot runs, not when it is
// defined.
constexpr const char* kSetPlot = "/@SetPlot\n"
                                 "   {\n"
                                 "    ho vo translate\n"
                                 "    XScale YScale scale\n"
                                 "    lw setlinewidth\n"
                                 "   } def\n";

// These names must match the letters PsPathWriter emits. Z strokes what has been gathered before
// it clears the path, so a path written with M and D is painted by the Z that opens the next one.
constexpr const char* kShortCommands = "/M {moveto} def\n"
                                       "/D {lineto} def\n"
                                       "/R {rmoveto} def\n"
                                       "/S {stroke} def\n"
                                       "/Z {stroke newpath} def\n"
                                       "/F {fill} def\n"
                                       "/C {setrgbcolor} def\n"
                                       "/G {setgray} def\n"
                                       "/W {setlinewidth} def\n";

// bind replaces operator names inside a procedure by the operators themselves at definition time;
// names that stand for procedures, such as C or R, stay names and are looked up when run.
constexpr const char* kTextCommands = "/ff {findfont} bind def\n"
                                      "/scf {scalefont} bind def\n"
                                      "/sf {setfont} bind def\n"
                                      "/gs {gsave} bind def\n"
                                      "/rot {rotate} bind def\n"
                                      "/sc {scale} bind def\n";

// sw leaves the string with its width above it. bs uses that to move back by the string's width,
// and rl to draw a line of that length; rl strokes between gs and gr because a stroke clears the
// path and the current point with it. The closing "end" takes PSDict off the stack, so the font
// definitions that follow land outside it.
constexpr const char* kShowCommands = "/sh {show} bind def\n"
                                      "/gr {grestore} bind def\n"
                                      "/sw {dup stringwidth pop} bind def\n"
                                      "/bs {sw neg 0 R pop} bind def\n"
                                      "/rl {sw 0 rlineto pop gs S gr} bind def\n"
                                      "end\n\n";

// Expects base font name, new name and an array of code and glyph pairs. It copies the font's
// entries except FID, which definefont supplies, and duplicates the Encoding array so that the
// base font keeps its own. The pairs are taken off the stack from the last to the first, so if a
// code occurs twice, the earlier pair in the array stands.
constexpr const char* kReEncoding = "/reencsmalldict 12 dict def\n"
                                    "/ReEncodeSmall\n"
                                    "{reencsmalldict begin\n"
                                    "/newcodesandnames exch def\n"
                                    "/newfontname exch def\n"
                                    "/basefontname exch def\n"
                                    "/basefontdict basefontname findfont def\n"
                                    "/newfont basefontdict maxlength dict def\n"
                                    "basefontdict\n"
                                    "{exch dup /FID ne\n"
                                    "   {dup /Encoding eq\n"
                                    "      {exch dup length array copy newfont 3 1 roll put}\n"
                                    "      {exch newfont 3 1 roll put}\n"
                                    "   ifelse\n"
                                    "   }\n"
                                    "   {pop pop}\n"
                                    "   ifelse\n"
                                    "} forall\n"
                                    "newfont /FontName newfontname put\n"
                                    "newcodesandnames aload pop\n"
                                    "newcodesandnames length 2 idiv\n"
                                    "   {newfont /Encoding get 3 1 roll put} repeat\n"
                                    "newfontname newfont definefont pop\n"
                                    "end\n"
                                    "} def\n";

// Codes are octal in radix notation: 8#300 is 192. The bracket stays open here, and
// WriteReEncodingVector adds further pairs and closes it.
constexpr const char* kGermanLetters = "/german [\n"
                                       "8#300 /adieresis\n"
                                       "8#311 /odieresis\n"
                                       "8#321 /udieresis\n"
                                       "8#322 /Adieresis\n"
                                       "8#323 /Odieresis\n"
                                       "8#324 /Udieresis\n"
                                       "8#325 /germandbls\n";

// These calls run as the file is read, so both german and ReEncodeSmall must already be defined.
// The plain font names keep their original encoding; only the names ending in -G have the new one.
constexpr const char* kReEncodedFonts = "/Times-Roman /Times-Roman-G german ReEncodeSmall\n"
                                        "/Helvetica /Helvetica-G german ReEncodeSmall\n"
                                        "/Times-Italic /Times-Italic-G german ReEncodeSmall\n"
                                        "/Courier /Courier-G german ReEncodeSmall\n"
                                        "/Times-Bold /Times-Bold-G german ReEncodeSmall\n"
                                        "/Helvetica-Bold /Helvetica-Bold-G german ReEncodeSmall\n"
                                        "/Times-BoldItalic /Times-BoldItalic-G german ReEncodeSmall\n"
                                        "/Courier-Bold /Courier-Bold-G german ReEncodeSmall\n";

// The German letters first, then every other code page 850 character the fonts have a glyph
// for, at the code the text output writes it with.
void WriteReEncodingVector(FILE* out)
{
    std::fputs(kGermanLetters, out);
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const Cp850Character& c = Cp850Of(static_cast<unsigned char>(byte));
        // Characters without a glyph name get no pair, and the German letters are skipped because
        // kGermanLetters has already listed them. A code of 128 is written as 8#200.
        if (!c.ps_glyph.empty() && !IsGermanLetter(static_cast<unsigned char>(byte)))
            std::fprintf(out, "8#%03o /%.*s\n", c.ps_code, static_cast<int>(c.ps_glyph.size()), c.ps_glyph.data());
    }
    std::fputs("] def\n", out);
}

// Yields a whole number from 1 to 10: 0.5 gives 3, 1 gives 1, 2.9 is cut to 2, and 25 gives 10.
int ClampedHeaderLineWidth(PLFLT width)
{
    int lw = static_cast<int>(width);
    if (width < 1)
        lw = 3;
    if (lw > 10)
        lw = 10;
    return lw;
}

} // namespace

// The day is padded with a blank (%e), which keeps the length at 24 and fits the buffer with its
// terminator. If strftime reports 0 the buffer's contents are unspecified, so the text is made
// empty.
void PostScriptDate(char (&date)[32])
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The 24-character "Www Mmm dd hh:mm:ss yyyy" form.
    if (std::strftime(date, sizeof date, "%a %b %e %H:%M:%S %Y", &local) == 0)
        date[0] = '\0';
}

// Writes straight to OutFile, past the output block, and reads the process-wide settings as they
// stand at this moment. The order of the pieces matters, since later parts of the prolog run
// procedures defined in earlier ones.
void WritePsProlog(PLStream* pls)
{
    FILE* out = pls->OutFile;
    const PsProcessSettings& settings = PsSettings();
    char date[32];
    PostScriptDate(date);

    std::fputs("%!PS-Adobe-2.0 EPSF-2.0\n", out);
    // No extents are known yet, as the device data gathers them while drawing, so the line holds
    // only blanks at this point.
    std::fputs("%%BoundingBox:         \n", out);
    std::fputs("%%%%%%%%%%%%%%%%%%%%%%%%%%%\n", out);
    std::fputs("%%Title: PLplot Graph\n", out);
    // In the fprintf lines a doubled percent sign prints one, so four are needed for the two that
    // fputs takes literally.
    std::fprintf(out, "%%%%Creator: PLplot Version %s\n", "4.99-ss961011");
    std::fprintf(out, "%%%%CreationDate: %s\n", date);
    // By the document structuring convention, "(atend)" defers the page count to the trailer.
    std::fputs("%%Pages: (atend)\n", out);
    if (settings.geometry != PsGeometry::Portrait)
        std::fputs("%DocumentPaperSize: a4\n", out);
    std::fputs("%%EndComments\n\n", out);
    std::fputs(kProcedures, out);
    std::fprintf(out, "/lw %d def\n", ClampedHeaderLineWidth(pls->width));
    std::fputs(kSetPlot, out);
    // Written as a procedure because hs gets its value only in the last lines of the prolog. With
    // the default settings it is 405 / 2025 = 0.2 points per unit, the same as 540 / 2700
    // vertically.
    std::fprintf(out, "/XScale\n   {hs %d div} def\n", settings.xscale_divisor);
    std::fprintf(out, "/YScale\n   {vs %d div} def\n", 2700);
    std::fputs(kShortCommands, out);
    const int lo = settings.box_lower_y, hi = settings.box_upper_y;
    // B strokes any pending path and leaves a closed rectangle unpainted for the caller to fill or
    // stroke. By default its left edge lies at 36 - 180 * 0.2 = 0 points and its right edge at 36
    // + 2879 * 0.2 = 611.8.
    std::fprintf(out, "/B {Z %d %d M %d %d D %d %d D %d %d D %d %d closepath} def\n", -180, lo, -180, hi, 2879, hi,
                 2879, lo, -180, lo);
    std::fputs(kTextCommands, out);
    // The components are ready-made strings, so the locale's decimal sign cannot get into them.
    for (int n = 0; n < 16; ++n)
        std::fprintf(out, "/col%d {%s C} bind def\n", n, kTextColours[n]);
    std::fputs(kShowCommands, out);
    std::fputs(kReEncoding, out);
    WriteReEncodingVector(out);
    std::fputs(kReEncodedFonts, out);
    // Reopens PSDict, which kShowCommands closed, and leaves it open for the drawing commands.
    // @start must come before the first eop, whose restore reads @VMused.
    std::fprintf(out, "PSDict begin\n@start\n%d @copies\n@line\n", 1);
    // The four sizes must precede @SetPlot, which uses them at once. The offsets of 36 points are
    // half an inch.
    std::fprintf(out, "%d @hsize\n%d @vsize\n%d @hoffset\n%d @voffset\n@SetPlot\n\n", settings.hsize, 540, 36, 36);
}

} // namespace grelan
