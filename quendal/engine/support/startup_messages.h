// The texts of the start-up: the command-line usage and the messages of the start-up errors,
// in code page 850.
#pragma once

#include <array>
#include <string_view>

#include "platform/os2/codepage850.h"

namespace startup_messages {

inline constexpr auto kUsage1 = CP850("Kommandozeile: QUENDAL [Parameter-Datei] ([Option 1] [Option 2] ...)");
inline constexpr auto kUsage2 = CP850("Optionen:");
// With tab stops every 8 columns, the 11 characters of the option reach column 16 with the first
// tab and column 24 with the second.
inline constexpr auto kUsage3 = CP850("  -dev name\t\tOutput device (ps, psc, jpeg, jpegc, ppm)");
inline constexpr auto kUsage4 = CP850("  -o filename\t\tOutput filename");
inline constexpr auto kUsage5 = CP850("  -dpi N\t\t\tAuflösung [dpi] (N=72/N=300 bei jpeg, jpegc)");
inline constexpr auto kUsage6 = CP850("  -port, -land\t\tPortrait/Landscape-Export (ps, psc, jpeg, jpegc)");
inline constexpr auto kUsage7 = CP850("  -top, -bottom\t\tPortrait-Export oben/unten (ps, psc, jpeg, jpegc)");
// The option's 17 characters are already past column 16, so a single tab reaches column 24.
inline constexpr auto kUsage8 = CP850("  -geom(etry) nxm\tGrafikfenstergröße (z.B. -geom 400x300)");
// The sign of the interval selects the mode: a negative one asks for the external trigger.
inline constexpr auto kUsage9 =
    CP850("  -dm Intervall\t\tDatenmonitor-Start (Intervall in sec, neg. Intervall -> ext. Trigger)");
inline constexpr auto kUsage10 = CP850("  -dm+ Intervall N\tDatenmonitor & gleichzeitiger Export von N PPM-Files");
inline constexpr auto kUsage11 = CP850("  -animate N\t\tExport einer FLI-Animation (N Bilder)");
inline constexpr auto kUsage12 =
    CP850("  -animate+ N\t\tExport einer FLI-Animation (N Bilder) & optimale Achsenskalierung");
inline constexpr auto kUsage13 = CP850("  -cursor\t\t\tCursormodus einschalten");

// The views point into the constants above, which have static storage, so they stay valid for the
// whole run. The order here is the order of the lines. A new line needs its constant, its entry
// and a larger count: too small a count does not compile, too large a one leaves empty views at
// the end.
inline constexpr std::array<std::string_view, 13> kUsageLines = {
    kUsage1.view(), kUsage2.view(), kUsage3.view(),  kUsage4.view(),  kUsage5.view(),  kUsage6.view(),  kUsage7.view(),
    kUsage8.view(), kUsage9.view(), kUsage10.view(), kUsage11.view(), kUsage12.view(), kUsage13.view(),
};

// Start-up errors 2 to 6, written by the first drawing thread.
inline constexpr auto kExportWithoutName =
    CP850("Bei dem Export von Files muß der Filename mit -o FILENAME angegeben werden!\n");
// Has no line feed at its end, unlike kBadFrameCount; code that writes these texts one after
// another has to allow for both forms.
inline constexpr auto kNoPlplotLib = CP850("Die Environment-Variable 'PLPLOT_LIB' wurde nicht gesetzt.");
// The text shows the name in capitals, while FindFontFile looks for the lower-case kFontFileName,
// which is a different name on a case-sensitive file system.
inline constexpr auto kNoFontFile = CP850("Die Datei 'PLXTND5.FNT' konnte im Pfad 'PLPLOT_LIB' nicht gefunden werden.");
inline constexpr auto kBadFrameCount = CP850("Die Anzahl der zu animierenden Bilder ist ungültig oder zu groß!\n");
// "N(+)" stands for both forms, -animate N and -animate+ N. The two devices match the two
// extensions that FirstFrameName can give, .ppm and .jpg.
inline constexpr auto kAnimationDevice =
    CP850("Bei Angabe von '-animate N(+)' muß das Output-Device auf 'ppm' oder 'jpegc' gesetzt werden.");
inline constexpr auto kAnimationDeviceUnfit =
    CP850("Das angegebene Output-Device kann nicht zur Animationserstellung genutzt werden.\n");

// The information box of a start without a settings file.
inline constexpr auto kNoSettingsFile =
    CP850("Die Initialisierungs-Datei 'quendal.ini' konnte im Verzeichnis '%PLPLOT_LIB' nicht gefunden werden!");
// The information box of a start whose settings file cannot be written (%s its path).
inline constexpr auto kSettingsReadOnly = CP850("Die Initialisierungs-Datei '%s' kann nicht geschrieben werden; "
                                                "Änderungen der Einstellungen werden nicht gespeichert.");

} // namespace startup_messages
