// The code page 850 table of both text paths, one row per byte from 0x80 up.
#include "grelan/text_cp850.h"

namespace grelan {

namespace {

// The printer fonts' codes are the code page 850 bytes themselves, except for the umlauts and
// the sharp s, which keep the codes of the German re-encoding, and for the five letters whose
// own codes those take, which move to codes of box-drawing characters (no glyph in the fonts).
// The vector fonts have no accented letters: the accent is drawn over the plain letter.
constexpr Cp850Character kCp850[128] = {
    {"Ccedilla", 0200, 'C', Accent::Cedilla, ""},               // 80 Ç
    {"udieresis", 0321, 'u', Accent::Dieresis, ""},             // 81 ü
    {"eacute", 0202, 'e', Accent::Acute, ""},                   // 82 é
    {"acircumflex", 0203, 'a', Accent::Circumflex, ""},         // 83 â
    {"adieresis", 0300, 'a', Accent::Dieresis, ""},             // 84 ä
    {"agrave", 0205, 'a', Accent::Grave, ""},                   // 85 à
    {"aring", 0206, 'a', Accent::Ring, ""},                     // 86 å
    {"ccedilla", 0207, 'c', Accent::Cedilla, ""},               // 87 ç
    {"ecircumflex", 0210, 'e', Accent::Circumflex, ""},         // 88 ê
    {"edieresis", 0211, 'e', Accent::Dieresis, ""},             // 89 ë
    {"egrave", 0212, 'e', Accent::Grave, ""},                   // 8A è
    {"idieresis", 0213, 'i', Accent::Dieresis, ""},             // 8B ï
    {"icircumflex", 0214, 'i', Accent::Circumflex, ""},         // 8C î
    {"igrave", 0215, 'i', Accent::Grave, ""},                   // 8D ì
    {"Adieresis", 0322, 'A', Accent::Dieresis, ""},             // 8E Ä
    {"Aring", 0217, 'A', Accent::Ring, ""},                     // 8F Å
    {"Eacute", 0220, 'E', Accent::Acute, ""},                   // 90 É
    {"ae", 0221, '\0', Accent::None, "ae"},                     // 91 æ
    {"AE", 0222, '\0', Accent::None, "AE"},                     // 92 Æ
    {"ocircumflex", 0223, 'o', Accent::Circumflex, ""},         // 93 ô
    {"odieresis", 0311, 'o', Accent::Dieresis, ""},             // 94 ö
    {"ograve", 0225, 'o', Accent::Grave, ""},                   // 95 ò
    {"ucircumflex", 0226, 'u', Accent::Circumflex, ""},         // 96 û
    {"ugrave", 0227, 'u', Accent::Grave, ""},                   // 97 ù
    {"ydieresis", 0230, 'y', Accent::Dieresis, ""},             // 98 ÿ
    {"Odieresis", 0323, 'O', Accent::Dieresis, ""},             // 99 Ö
    {"Udieresis", 0324, 'U', Accent::Dieresis, ""},             // 9A Ü
    {"oslash", 0233, 'o', Accent::Slash, ""},                   // 9B ø
    {"sterling", 0234, '\0', Accent::None, "?"},                // 9C £
    {"Oslash", 0235, 'O', Accent::Slash, ""},                   // 9D Ø
    {"multiply", 0236, '\0', Accent::None, "#(2235)"},          // 9E ×
    {"florin", 0237, '\0', Accent::None, "#fif"},               // 9F ƒ
    {"aacute", 0240, 'a', Accent::Acute, ""},                   // A0 á
    {"iacute", 0241, 'i', Accent::Acute, ""},                   // A1 í
    {"oacute", 0242, 'o', Accent::Acute, ""},                   // A2 ó
    {"uacute", 0243, 'u', Accent::Acute, ""},                   // A3 ú
    {"ntilde", 0244, 'n', Accent::Tilde, ""},                   // A4 ñ
    {"Ntilde", 0245, 'N', Accent::Tilde, ""},                   // A5 Ñ
    {"ordfeminine", 0246, '\0', Accent::None, "#ua#d"},         // A6 ª
    {"ordmasculine", 0247, '\0', Accent::None, "#uo#d"},        // A7 º
    {"questiondown", 0250, '\0', Accent::None, "?"},            // A8 ¿
    {"registered", 0251, '\0', Accent::None, "(R)"},            // A9 ®
    {"logicalnot", 0252, '\0', Accent::None, "?"},              // AA ¬
    {"onehalf", 0253, '\0', Accent::None, "#u1#d/#d2#u"},       // AB ½
    {"onequarter", 0254, '\0', Accent::None, "#u1#d/#d4#u"},    // AC ¼
    {"exclamdown", 0255, '\0', Accent::None, "?"},              // AD ¡
    {"guillemotleft", 0256, '\0', Accent::None, "<<"},          // AE «
    {"guillemotright", 0257, '\0', Accent::None, ">>"},         // AF »
    {"", 0, '\0', Accent::None, "?"},                           // B0 ░
    {"", 0, '\0', Accent::None, "?"},                           // B1 ▒
    {"", 0, '\0', Accent::None, "?"},                           // B2 ▓
    {"", 0, '\0', Accent::None, "?"},                           // B3 │
    {"", 0, '\0', Accent::None, "?"},                           // B4 ┤
    {"Aacute", 0265, 'A', Accent::Acute, ""},                   // B5 Á
    {"Acircumflex", 0266, 'A', Accent::Circumflex, ""},         // B6 Â
    {"Agrave", 0267, 'A', Accent::Grave, ""},                   // B7 À
    {"copyright", 0270, '\0', Accent::None, "(C)"},             // B8 ©
    {"", 0, '\0', Accent::None, "?"},                           // B9 ╣
    {"", 0, '\0', Accent::None, "?"},                           // BA ║
    {"", 0, '\0', Accent::None, "?"},                           // BB ╗
    {"", 0, '\0', Accent::None, "?"},                           // BC ╝
    {"cent", 0275, 'c', Accent::Slash, ""},                     // BD ¢
    {"yen", 0276, 'Y', Accent::Bar, ""},                        // BE ¥
    {"", 0, '\0', Accent::None, "?"},                           // BF ┐
    {"", 0, '\0', Accent::None, "?"},                           // C0 └
    {"", 0, '\0', Accent::None, "?"},                           // C1 ┴
    {"", 0, '\0', Accent::None, "?"},                           // C2 ┬
    {"", 0, '\0', Accent::None, "?"},                           // C3 ├
    {"", 0, '\0', Accent::None, "?"},                           // C4 ─
    {"", 0, '\0', Accent::None, "?"},                           // C5 ┼
    {"atilde", 0306, 'a', Accent::Tilde, ""},                   // C6 ã
    {"Atilde", 0307, 'A', Accent::Tilde, ""},                   // C7 Ã
    {"", 0, '\0', Accent::None, "?"},                           // C8 ╚
    {"", 0, '\0', Accent::None, "?"},                           // C9 ╔
    {"", 0, '\0', Accent::None, "?"},                           // CA ╩
    {"", 0, '\0', Accent::None, "?"},                           // CB ╦
    {"", 0, '\0', Accent::None, "?"},                           // CC ╠
    {"", 0, '\0', Accent::None, "?"},                           // CD ═
    {"", 0, '\0', Accent::None, "?"},                           // CE ╬
    {"currency", 0317, '\0', Accent::None, "?"},                // CF ¤
    {"eth", 0320, 'd', Accent::Bar, ""},                        // D0 ð
    {"Eth", 0260, 'D', Accent::Bar, ""},                        // D1 Ð
    {"Ecircumflex", 0261, 'E', Accent::Circumflex, ""},         // D2 Ê
    {"Edieresis", 0262, 'E', Accent::Dieresis, ""},             // D3 Ë
    {"Egrave", 0263, 'E', Accent::Grave, ""},                   // D4 È
    {"dotlessi", 0264, 'i', Accent::Dotless, ""},               // D5 ı
    {"Iacute", 0326, 'I', Accent::Acute, ""},                   // D6 Í
    {"Icircumflex", 0327, 'I', Accent::Circumflex, ""},         // D7 Î
    {"Idieresis", 0330, 'I', Accent::Dieresis, ""},             // D8 Ï
    {"", 0, '\0', Accent::None, "?"},                           // D9 ┘
    {"", 0, '\0', Accent::None, "?"},                           // DA ┌
    {"", 0, '\0', Accent::None, "?"},                           // DB █
    {"", 0, '\0', Accent::None, "?"},                           // DC ▄
    {"brokenbar", 0335, '\0', Accent::None, "|"},               // DD ¦
    {"Igrave", 0336, 'I', Accent::Grave, ""},                   // DE Ì
    {"", 0, '\0', Accent::None, "?"},                           // DF ▀
    {"Oacute", 0340, 'O', Accent::Acute, ""},                   // E0 Ó
    {"germandbls", 0325, '\0', Accent::None, "ss"},             // E1 ß
    {"Ocircumflex", 0342, 'O', Accent::Circumflex, ""},         // E2 Ô
    {"Ograve", 0343, 'O', Accent::Grave, ""},                   // E3 Ò
    {"otilde", 0344, 'o', Accent::Tilde, ""},                   // E4 õ
    {"Otilde", 0345, 'O', Accent::Tilde, ""},                   // E5 Õ
    {"mu", 0346, '\0', Accent::None, "#gm"},                    // E6 µ
    {"thorn", 0347, '\0', Accent::None, "?"},                   // E7 þ
    {"Thorn", 0350, '\0', Accent::None, "?"},                   // E8 Þ
    {"Uacute", 0351, 'U', Accent::Acute, ""},                   // E9 Ú
    {"Ucircumflex", 0352, 'U', Accent::Circumflex, ""},         // EA Û
    {"Ugrave", 0353, 'U', Accent::Grave, ""},                   // EB Ù
    {"yacute", 0354, 'y', Accent::Acute, ""},                   // EC ý
    {"Yacute", 0355, 'Y', Accent::Acute, ""},                   // ED Ý
    {"macron", 0356, ' ', Accent::Macron, ""},                  // EE ¯
    {"acute", 0357, ' ', Accent::Acute, ""},                    // EF ´
    {"hyphen", 0360, '\0', Accent::None, "-"},                  // F0 soft hyphen
    {"plusminus", 0361, '\0', Accent::None, "#(2233)"},         // F1 ±
    {"", 0, '\0', Accent::None, "?"},                           // F2 ‗
    {"threequarters", 0363, '\0', Accent::None, "#u3#d/#d4#u"}, // F3 ¾
    {"paragraph", 0364, '\0', Accent::None, "?"},               // F4 ¶
    {"section", 0365, '\0', Accent::None, "#(2276)"},           // F5 §
    {"divide", 0366, '\0', Accent::None, "#(2237)"},            // F6 ÷
    {"cedilla", 0367, ' ', Accent::Cedilla, ""},                // F7 ¸
    {"degree", 0370, '\0', Accent::None, "#(2218)"},            // F8 °
    {"dieresis", 0371, ' ', Accent::Dieresis, ""},              // F9 ¨
    {"periodcentered", 0372, '\0', Accent::None, "#(2236)"},    // FA ·
    {"onesuperior", 0373, '\0', Accent::None, "#u1#d"},         // FB ¹
    {"threesuperior", 0374, '\0', Accent::None, "#u3#d"},       // FC ³
    {"twosuperior", 0375, '\0', Accent::None, "#u2#d"},         // FD ²
    {"", 0, '\0', Accent::None, "?"},                           // FE ■
    {"space", 0377, '\0', Accent::None, " "},                   // FF no-break space
};

} // namespace

const Cp850Character& Cp850Of(unsigned char byte) { return kCp850[(byte - 0x80) & 0x7F]; }

} // namespace grelan
