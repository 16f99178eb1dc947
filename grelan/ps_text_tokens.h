// The tokenizer of the PostScript text: splits a text into plain runs (already escaped for a
// PostScript string) and the escapes and German letters the PostScript text output handles.
#pragma once

#include <string>
#include <string_view>

namespace grelan {

// Token codes.
enum PsTextCode {
    kPsRun = 0,         // a plain run only
    kPsGreek = 9,       // #g: letter in the Symbol font
    kPsUp = 10,         // #u; -10 right after a back space
    kPsDown = 11,       // #d; -11 for the first #d after a -10
    kPsBack = 12,       // #b: back space over letter
    kPsOverline = 13,   // #+
    kPsUnderline = 14,  // #-
    kPsPlusMinus = 261, // #pm: octal 261 of the Symbol font
};
// Codes 1..8 are #f font switches; 300, 311, 321 .. 325 the re-encoded German letters.

struct PsTextToken {
    int code = kPsRun;
    std::string run; // the plain run before the token, escaped for a PostScript string
    char letter = 0; // kPsGreek: the letter; kPsBack: the character backed over
    bool last = false;
};

// The letter an umlaut or sharp s stands on when kept for an over- or underline ('\0' otherwise).
char GermanBaseLetter(int code);
bool IsGermanCode(int code);
// True for the code page 850 bytes of the umlauts and the sharp s.
bool IsGermanLetter(unsigned char byte);

// Appends c to a PostScript string body, escaping \ ( and ); a code page 850 byte from 0x80 up
// becomes its code in the re-encoded fonts, or the replacement character when they lack it.
void AppendPsEscaped(std::string& out, char c);

class PsTextTokenizer {
public:
    // Works on a copy of at most 299 characters of text. A #f font whose glyph set is beyond
    // glyph_sets (the vector font sets loaded) gives font 1.
    PsTextTokenizer(std::string_view text, char stream_escape, int glyph_sets);
    bool Done() const { return done_; }
    // The next token; after the one marked last, Done() is true.
    PsTextToken NextPsTextToken();

private:
    PsTextToken Emit(int code, char letter = 0);

    std::string text_;
    char stream_escape_;
    int glyph_sets_;
    std::size_t pos_ = 0;
    std::string run_;
    bool after_back_ = false;
    bool after_up_from_back_ = false;
    bool done_ = false;
};

} // namespace grelan
