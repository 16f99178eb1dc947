// Tokenizer of the PostScript text: runs, font switches, Greek, levels, back space, lines,
// plus-minus and the code page 850 umlauts and sharp s.
#include "grelan/ps_text_tokens.h"

#include "grelan/hershey_decode.h"
#include "grelan/text_cp850.h"
#include "grelan/text_state.h"

#include <cctype>

namespace grelan {

namespace {

// Cuts a text into tokens, each carrying the plain run collected before it. NextPsTextToken scans
// on from pos_, gathers ordinary characters in run_, and returns through Emit at an escape or a
// German letter. Some escapes first return the pending run without moving on, and are then read
// again by the next call. A #f also sets the shared current font, so fetching a token has an
// effect beyond this class and the order of fetching matters.
constexpr std::size_t kMaxTextLength = 299;

struct GermanLetter {
    unsigned char cp850;
    int code;
    char base;
};
// The digits of each code are the octal character code, held as a decimal int, and must not clash
// with the other token codes.
constexpr GermanLetter kGerman[] = {
    {0x84, 300, 'a'}, {0x94, 311, 'o'}, {0x81, 321, 'u'}, {0x8E, 322, 'A'},
    {0x99, 323, 'O'}, {0x9A, 324, 'U'}, {0xE1, 325, 's'},
};

int GermanCodeOf(char c)
{
    for (const auto& g : kGerman)
        if (g.cp850 == static_cast<unsigned char>(c))
            return g.code;
    return 0;
}

} // namespace

char GermanBaseLetter(int code)
{
    for (const auto& g : kGerman)
        if (g.code == code)
            return g.base;
    return '\0';
}

bool IsGermanCode(int code) { return GermanBaseLetter(code) != '\0'; }

bool IsGermanLetter(unsigned char byte) { return GermanCodeOf(static_cast<char>(byte)) != 0; }

void AppendPsEscaped(std::string& out, char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (IsCp850Extra(byte)) {
        // Octal, so that the file stays 7-bit text; a character without a glyph in the printer
        // fonts shows as the replacement, never as the letter its byte means in their encoding.
        const Cp850Character& character = Cp850Of(byte);
        if (character.ps_glyph.empty()) {
            out.push_back(kReplacementCharacter);
            return;
        }
        // Always three digits, so that a digit following in the text cannot be read as part of the
        // code. Code 196 becomes \304.
        const char digits[] = {'\\', static_cast<char>('0' + (character.ps_code >> 6)),
                               static_cast<char>('0' + ((character.ps_code >> 3) & 7)),
                               static_cast<char>('0' + (character.ps_code & 7))};
        out.append(digits, sizeof digits);
        return;
    }
    if (c == '\\' || c == '(' || c == ')')
        out.push_back('\\');
    out.push_back(c);
}

PsTextTokenizer::PsTextTokenizer(std::string_view text, char stream_escape, int glyph_sets)
    : text_(text.substr(0, kMaxTextLength)), stream_escape_(stream_escape), glyph_sets_(glyph_sets)
{
}

PsTextToken PsTextTokenizer::Emit(int code, char letter)
{
    PsTextToken token;
    token.code = code;
    token.run = std::move(run_);
    token.letter = letter;
    // A moved-from string has no certain content, so it is cleared before the next run. Only a
    // back space leaves after_back_ set.
    run_.clear();
    after_back_ = code == kPsBack;
    return token;
}

PsTextToken PsTextTokenizer::NextPsTextToken()
{
    const std::size_t n = text_.size();
    while (pos_ < n) {
        const char c = text_[pos_];
        if (const int german = GermanCodeOf(c); german != 0) {
            ++pos_;
            return Emit(german);
        }
        // A # as the very last character is plain text.
        if (c != '#' || pos_ + 1 >= n) {
            AppendPsEscaped(run_, c);
            after_back_ = false;
            ++pos_;
            continue;
        }
        const char d = text_[pos_ + 1];
        const bool has_letter = pos_ + 2 < n;
        // Tested before the letters, so the stream's escape character wins over a command of the
        // same letter.
        if (d == stream_escape_) {
            AppendPsEscaped(run_, d);
            after_back_ = false;
            pos_ += 2;
            continue;
        }
        switch (std::tolower(static_cast<unsigned char>(d))) {
        case 'u': {
            pos_ += 2;
            // Read before Emit resets the flag. In "x#b#u2#d" the codes are 0, 12, -10 and -11:
            // the pair around the 2 moves without scaling.
            const bool from_back = after_back_;
            after_up_from_back_ = from_back;
            return Emit(from_back ? -kPsUp : kPsUp);
        }
        case 'd': {
            pos_ += 2;
            const bool first_after = after_up_from_back_;
            after_up_from_back_ = false;
            return Emit(first_after ? -kPsDown : kPsDown);
        }
        case 'p':
            // Without the m, only the # is added below, and the p follows as an ordinary
            // character.
            if (has_letter && std::tolower(static_cast<unsigned char>(text_[pos_ + 2])) == 'm') {
                pos_ += 3;
                return Emit(kPsPlusMinus);
            }
            break; // stays in the text
        case '+':
        case '-':
        case 'g':
        case 'b':
        case 'f': {
            const bool is_font = std::tolower(static_cast<unsigned char>(d)) == 'f';
            // pos_ stays on the escape, and run_ is empty when the next call gets here.
            if (!run_.empty())
                return Emit(kPsRun); // the escape is handled by the next call
            if (d == '+' || d == '-') {
                pos_ += 2;
                return Emit(d == '+' ? kPsOverline : kPsUnderline);
            }
            if (std::tolower(static_cast<unsigned char>(d)) == 'b') {
                const bool nothing_before = pos_ == 0;
                const char before = nothing_before ? '\0' : text_[pos_ - 1];
                pos_ += 2;
                // With nothing to back over, the escape is dropped.
                if (nothing_before)
                    continue;
                return Emit(kPsBack, before);
            }
            if (!has_letter) {
                pos_ = n; // a dangling #g or #f at the very end
                continue;
            }
            const char letter = text_[pos_ + 2];
            pos_ += 3;
            if (!is_font)
                return Emit(kPsGreek, letter);
            const auto at = kFontLetters.find(letter);
            // An unknown letter gives font 1, as does a font whose glyph set is not loaded.
            int font = at == std::string_view::npos ? 1 : static_cast<int>(at) + 1;
            if (GlyphSetOf(font) > glyph_sets_)
                font = 1;
            SetCurrentFont(font);
            return Emit(font);
        }
        default: break; // unknown escapes stay in the text
        }
        AppendPsEscaped(run_, c);
        after_back_ = false;
        ++pos_;
    }
    // Sent even when the run is empty, so an empty text still yields one token and the caller's
    // loop ends.
    PsTextToken token = Emit(kPsRun);
    token.last = true;
    done_ = true;
    return token;
}

} // namespace grelan
