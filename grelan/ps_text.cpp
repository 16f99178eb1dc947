// Writes texts as PostScript text: placement on the vector text's base line with the width
// correction, font and colour selection, the token stream and the bounding box.
#include "grelan/ps_text.h"

#include "grelan/c_locale_scope.h"
#include "grelan/hershey_stroke.h"
#include "grelan/ps_device.h"
#include "grelan/ps_text_tokens.h"
#include "grelan/ps_width_table.h"
#include "grelan/text_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace grelan {

namespace {

// Writes one text into the PostScript stream. WritePsText measures the text with the vector font,
// shifts its start by the width correction, and writes the font, position, rotation and colour. It
// then lets PsTextBody turn the tokens into show, move and scale steps, and finally widens the
// device's bounding box. The tokenizer changes the shared current font as it meets font switches,
// so the starting font is read before any token is fetched. Tokens must be fetched one at a time
// while writing, because the body asks for the current font after each Symbol letter.
struct PsFont {
    const char* name;
    double size_factor;
};
// Indexed by font number minus 1. The factor times the character height is the number written
// before scf, so height 4 in font 1 gives 76.00.
constexpr PsFont kPsFonts[kFontCount] = {
    {"Helvetica-G", 19},      {"Times-Roman-G", 21}, {"Times-Italic-G", 23},     {"Courier-G", 21},
    {"Helvetica-Bold-G", 17}, {"Times-Bold-G", 20},  {"Times-BoldItalic-G", 21}, {"Courier-Bold-G", 21},
};

// Numbers out of range take the nearest end of the table: font 0 gives the first entry.
const PsFont& PsFontOf(int font) { return kPsFonts[std::clamp(font, 1, kFontCount) - 1]; }

constexpr PLFLT kDegreesPerRadian = 57.295779;

bool IsBlack(const PLColor& c) { return c.r == 0 && c.g == 0 && c.b == 0; }

// The text colour: one of the prolog's col0..col15 by number, or the colour itself when the
// number has no definition there.
std::string TextColour(const PLStream* pls)
{
    int k = 0;
    if (pls->color && !IsBlack(pls->curcolor)) {
        k = pls->icol0;
        // Colour number 0 with a colour other than black takes the number of the first black entry
        // from 1 to 15. If none is black, k stays 0.
        if (k == 0) {
            for (int i = 1; i <= 15 && i < pls->ncol0; ++i)
                if (IsBlack(pls->cmap0[i])) {
                    k = i;
                    break;
                }
        }
    }
    char text[64];
    // Numbers outside 0..15 write the components as fractions of 1: 255, 128, 0 becomes "1.0000
    // 0.5020 0.0000 C".
    if (k >= 0 && k <= 15)
        std::snprintf(text, sizeof text, "col%1d", k);
    else
        std::snprintf(text, sizeof text, "%.4f %.4f %.4f C", pls->curcolor.r / 255.0, pls->curcolor.g / 255.0,
                      pls->curcolor.b / 255.0);
    return text;
}

// Both values stay 0 when no vector font is loaded, so the start is then not shifted.
struct VectorMeasure {
    PLFLT width = 0;      // W, mm
    PLFLT correction = 0; // C, mm
};

VectorMeasure MeasureForCorrection(const HersheyFont& set, std::string_view text, int font, char esc, PLFLT ht)
{
    VectorMeasure m;
    const bool extended = set.IsExtendedSet();
    const PLFLT dscale = 0.05 * ht;
    PLFLT scale = dscale, last_c = 0;
    int level = 0;
    for (const TextItem& item : DecodeText(set, text, font, esc)) {
        switch (item.kind) {
        // The level changes before its scale is looked up, and the scale is always taken from
        // dscale, so nested levels do not multiply up rounding errors.
        case TextItem::Kind::Up: scale = dscale * LevelScale(++level); break;
        case TextItem::Kind::Down: scale = dscale * LevelScale(--level); break;
        // Only the correction is taken back. The width stays, and serves just for the bounding
        // box.
        case TextItem::Kind::Back: m.correction -= last_c; break;
        case TextItem::Kind::Overline:
        case TextItem::Kind::Underline: break;
        case TextItem::Kind::Glyph:
            if (const auto glyph = set.Decode(item.glyph)) {
                const PLFLT w = glyph->Width() * scale;
                m.width += w;
                // Half of the relative difference is added: a glyph 4 mm wide with a table value
                // of 0.25 adds 0.5 mm. Moving the start back by the sum spreads the difference
                // evenly over both ends of the text.
                last_c = PsWidthCorrection(item.font, item.glyph, extended) * 0.5 * w;
                m.correction += last_c;
            }
            break;
        }
    }
    return m;
}

// Writes the token stream of step "text body" and tracks the over- and underline spans.
class PsTextBody {
public:
    PsTextBody(FILE* out, PLFLT size) : out_(out), size_(size) { }

    void Write(PsTextTokenizer& tokens)
    {
        while (!tokens.Done()) {
            const PsTextToken token = tokens.NextPsTextToken();
            // Kept before Handle adds the token's own letter, so that kept_ holds the characters
            // in text order.
            Keep(token.run);
            if (token.code == kPsRun) {
                // A run token is empty only at the end of the text, where an empty string is still
                // shown.
                if (!token.run.empty() || token.last)
                    Show(token.run);
                continue;
            }
            const bool run_pending = !token.run.empty();
            // These codes arrive together with the run before them, which has to be shown before
            // any move or font change. For the other escapes the tokenizer has already sent the
            // run as a token of its own.
            if (ShowsRunFirst(token.code) && run_pending)
                Show(token.run);
            Handle(token, run_pending);
        }
        // Lines still open at the end are closed here, after the last run was kept and shown.
        if (overline_on_)
            CloseLine(true);
        if (underline_on_)
            CloseLine(false);
        std::fputs(" gr\n", out_);
    }

    bool HadSuperscript() const { return superscripts_ > 0; }

private:
    static bool ShowsRunFirst(int code)
    {
        return code == kPsUp || code == -kPsUp || code == kPsDown || code == -kPsDown || code == kPsPlusMinus ||
               IsGermanCode(code);
    }

    // The run must already be escaped, since a lone parenthesis would upset the PostScript string.
    void Show(const std::string& run) { std::fprintf(out_, "\n(%s) sh", run.c_str()); }
    void SelectFont(int font) { std::fprintf(out_, "\n/%s ff %5.2f scf sf", PsFontOf(font).name, size_); }
    void Move(PLFLT dx, PLFLT dy) { std::fprintf(out_, "\n%5.2f %5.2f R", dx, dy); }

    void Keep(const std::string& text)
    {
        if (overline_on_ || underline_on_)
            kept_ += text;
    }

    void Handle(const PsTextToken& token, bool run_pending)
    {
        const int code = token.code;
        if (code >= 1 && code <= kFontCount) {
            SelectFont(code);
        } else if (code == kPsGreek) {
            std::string letter;
            AppendPsEscaped(letter, token.letter);
            std::fprintf(out_, "\n/Symbol ff %5.2f scf sf", size_);
            Show(letter);
            // Goes back from Symbol to the text font. The tokenizer sets the current font at each
            // #f, so this is the font in force at this very token.
            SelectFont(CurrentFont());
            Keep(letter);
        } else if (code == kPsPlusMinus) {
            std::fprintf(out_, "\n/Symbol ff %5.2f scf sf", size_);
            // The code is a decimal int whose digits are meant as octal: 261 is written as \261.
            // The German codes below work the same way.
            std::fprintf(out_, "\n(%c%3d) sh", '\\', kPsPlusMinus);
            SelectFont(CurrentFont());
            Keep("+");
        } else if (IsGermanCode(code)) {
            std::fprintf(out_, "\n(%c%3d) sh", '\\', code);
            const char base = GermanBaseLetter(code);
            Keep(std::string(1, base));
            // A capital umlaut under an open overline lifts the line from 0.78 to 0.90. The limit
            // of 0.79 stops a second capital from lifting it again.
            if (overline_on_ && base >= 'A' && base <= 'Z' && overline_ < 0.79)
                overline_ += 0.12;
        } else if (code == kPsUp || code == -kPsUp) {
            Up(code == kPsUp, run_pending);
        } else if (code == kPsDown || code == -kPsDown) {
            Down(code == kPsDown, run_pending);
        } else if (code == kPsBack) {
            std::string letter;
            AppendPsEscaped(letter, token.letter);
            std::fprintf(out_, "\n(%s) bs", letter.c_str());
        } else if (code == kPsOverline || code == kPsUnderline) {
            const bool over = code == kPsOverline;
            bool& on = over ? overline_on_ : underline_on_;
            if (on) {
                CloseLine(over);
            } else {
                on = true;
                kept_.clear();
            }
        }
    }

    void Up(bool scaled, bool run_pending)
    {
        ++level_;
        // Above the base line this step enters a superscript, otherwise it leaves a subscript. On
        // entering, the move comes before the shrinking, and on leaving, the enlarging by 1/0.7
        // comes before the move. Both moves are thus made at the same scale and cancel out.
        if (level_ > 0) {
            overline_ += 0.3;
            Move(0.04 * size_, 0.5 * size_);
            if (scaled)
                std::fputs("\n0.7 0.7 sc", out_);
            else if (run_pending)
                overline_ += 0.06;
            ++superscripts_;
        } else {
            // While the underline is open its depth may grow but not shrink, so the line drawn at
            // the close lies below the deepest subscript inside it.
            if (!underline_on_) {
                underline_ -= 0.3;
                // Takes off the extra 0.06 that Down adds for an unscaled step after a run: 0.43 -
                // 0.3 leaves 0.13, which goes back to 0.07. A depth still a full level down is
                // left alone.
                if (underline_ > 0.071 && underline_ - 0.069 < 0.3)
                    underline_ -= 0.06;
            }
            if (scaled)
                std::fputs("\n1.4285718 1.4285718 sc", out_);
            Move(0.04 * size_, 0.3 * size_);
        }
    }

    void Down(bool scaled, bool run_pending)
    {
        --level_;
        // Mirror of Up: at 0 or above it leaves a superscript, below 0 it enters a subscript.
        if (level_ >= 0) {
            if (!overline_on_) {
                overline_ -= 0.3;
                if (overline_ > 0.781 && overline_ - 0.779 < 0.3)
                    overline_ -= 0.06;
            }
            if (scaled)
                std::fputs("\n1.4285718 1.4285718 sc", out_);
            Move(0.04 * size_, -0.5 * size_);
        } else {
            underline_ += 0.3;
            Move(0.04 * size_, -0.3 * size_);
            if (scaled)
                std::fputs("\n0.7 0.7 sc", out_);
            else if (run_pending)
                underline_ += 0.06;
        }
    }

    void CloseLine(bool over)
    {
        // Offsets are fractions of the size: at size 80 a fresh overline lies 62.40 up and a fresh
        // underline 5.60 down. The second move undoes the first.
        const PLFLT offset = over ? overline_ * size_ : -underline_ * size_;
        std::fprintf(out_, "\n(%s) bs", kept_.c_str());
        std::fprintf(out_, "\n0.0 %5.2f R", offset);
        std::fprintf(out_, "\n(%s) rl", kept_.c_str());
        std::fprintf(out_, "\n0.0 %5.2f R", -offset);
        (over ? overline_on_ : underline_on_) = false;
    }

    FILE* out_;
    PLFLT size_;
    // Resting heights of the two lines. The limits 0.79, 0.781 and 0.779 here, and 0.071 and 0.069
    // for the underline, lie close around them and must change with them.
    PLFLT overline_ = 0.78;
    PLFLT underline_ = 0.07;
    int level_ = 0;
    int superscripts_ = 0;
    bool overline_on_ = false;
    bool underline_on_ = false;
    std::string kept_;
};

} // namespace

void WritePsText(PLStream* pls, PLINT base, const PLFLT* xform, PLINT refx, PLINT refy, std::string_view text)
{
    PsDevState* dev = PsState(pls);
    if (dev == nullptr || pls->OutFile == nullptr || text.empty())
        return;
    // Needed for the printf calls below: a decimal comma would make the numbers unreadable as
    // PostScript.
    CLocaleScope c_locale;

    bool corrected = true;
    // Bases 2 and -2 mean 1 and 0 without the width correction.
    if (base == 2 || base == -2) {
        base = base == 2 ? 1 : 0;
        corrected = false;
    }
    PLFLT ht = pls->chrht;
    const PLFLT dscale = 0.05 * ht;
    const int font = CurrentFont();
    const HersheyFont* set = LoadedHersheyFont(ExtendedFontSetChosen());

    VectorMeasure measure;
    PLFLT m_height = 0;
    if (set != nullptr) {
        measure = MeasureForCorrection(*set, text, font, StreamEscape(pls->esc), ht);
        const auto m_glyph = set->Decode(set->Lookup(GlyphSetOf(font), 'M'));
        if (m_glyph) {
            m_height = (m_glyph->top - m_glyph->bottom) * 1.2 * dscale;
            // Base 0 shifts the reference point by the first stroke point of the M, turned by the
            // text's matrix. Unrotated, a dy of 1.5 mm at 40 units per mm lowers refy by 60.
            if (base == 0 && !m_glyph->strokes.empty()) {
                const GlyphPoint first = m_glyph->strokes.front().front();
                const PLFLT dx = (first.x - m_glyph->left) * dscale;
                const PLFLT dy = first.y * dscale;
                refx += RoundAway((xform[0] * dx - xform[1] * dy) * pls->xpmm);
                refy += RoundAway((xform[2] * dx - xform[3] * dy) * pls->ypmm);
            }
        }
    }
    // Saved before the correction, because the box end is reckoned from the uncorrected start.
    const PLINT start_x = refx, start_y = refy;

    // Rounding can push the sine slightly past 1, for which asin would give NaN.
    PLFLT angle = std::asin(std::clamp(xform[2], -1.0, 1.0)) * kDegreesPerRadian;
    if (corrected) {
        refx -= static_cast<PLINT>(std::trunc(xform[0] * measure.correction * pls->xpmm));
        refy += static_cast<PLINT>(std::trunc(measure.correction * xform[1] * pls->ypmm));
    }
    int page_x = refx, page_y = refy;
    const bool landscape = PsSettings().landscape;
    // The correction was applied in plot coordinates, so the turn to the page comes after it. The
    // height grows only now, which leaves the measured width and the M height untouched.
    if (landscape) {
        PsToPage(*dev, page_x, page_y);
        angle += 90;
        ht *= 1.33;
    }
    const PLFLT size = ht * PsFontOf(font).size_factor;

    FILE* out = pls->OutFile;
    std::fprintf(out, "\n/%s ff %5.2f scf sf gs\n%d %d M\n1 1 sc %4.2f rot %s", PsFontOf(font).name, size, page_x,
                 page_y, angle, TextColour(pls).c_str());

    PsTextTokenizer tokens(text, StreamEscape(pls->esc), set != nullptr ? set->FontCount() : 1);
    PsTextBody body(out, size);
    body.Write(tokens);

    // Must follow Write, which counts the superscripts.
    const PLFLT height = m_height * (body.HadSuperscript() ? 1.5 : 1.0);
    int end_x = start_x + RoundAway((xform[0] * measure.width + xform[1] * height) * pls->xpmm);
    int end_y = start_y + RoundAway((xform[2] * measure.width + xform[3] * height) * pls->ypmm);
    if (landscape)
        PsToPage(*dev, end_x, end_y);
    // The box takes in the start and the far end of the text, each with 3 mm around it, and can
    // only grow.
    const PLFLT mx = 3 * pls->xpmm, my = 3 * pls->ypmm;
    auto cut = [](PLFLT v) { return static_cast<int>(std::trunc(v)); };
    dev->box_llx = std::min({dev->box_llx, cut(page_x - mx), cut(end_x - mx)});
    dev->box_urx = std::max({dev->box_urx, cut(page_x + mx), cut(end_x + mx)});
    dev->box_lly = std::min({dev->box_lly, cut(page_y - my), cut(end_y - my)});
    dev->box_ury = std::max({dev->box_ury, cut(page_y + my), cut(end_y + my)});
}

} // namespace grelan
