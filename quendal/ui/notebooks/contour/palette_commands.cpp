// The colour page's palette files: loaded after the user agreed, only whole and sound, and saved
// through a temporary file, each failure told with the file's name.
#include "quendal/engine/support/message_boxes.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/common/formatted_text.h"
#include "quendal/ui/notebooks/contour/colour_page_state.h"
#include "quendal/ui/resources/contour_texts.h"
#include "quendal/ui/notebooks/contour/palette_file.h"

#include <algorithm>
#include <iterator>

namespace colour_page {

namespace {

namespace texts = contour_texts;

// A palette file holds these four arrays of the contour record.
using PaletteInRecord = record_fields::PairedMembers<record_fields::Pair<&Palette::POSITION, &ContourRecord::POSITION>,
                                                     record_fields::Pair<&Palette::RED, &ContourRecord::RED>,
                                                     record_fields::Pair<&Palette::GREEN, &ContourRecord::GREEN>,
                                                     record_fields::Pair<&Palette::BLUE, &ContourRecord::BLUE>>;

void Tell(HWND page, const char* format, const std::string& name)
{
    QUENDAL_SHOW_INFO(FormattedText(format, name.c_str()).c_str(), 0, page);
}

} // namespace

void LoadPalette(HWND page, State& s)
{
    if (QUENDAL_ASK_YES_NO(dialog_texts::kTitleWarning.c_str(), texts::kAskOverwritePalette.c_str(), page) == 0)
        return;
    std::string name;
    if (RunFileDialog(FileKind::PaletteLoad, *s.control, page, name) != 0)
        return;
    Palette palette;
    switch (ReadPaletteFile(name, palette)) {
    case PaletteRead::Missing: Tell(page, texts::kPaletteMissing.c_str(), name); return;
    case PaletteRead::Short: Tell(page, texts::kPaletteShort.c_str(), name); return;
    case PaletteRead::Invalid: Tell(page, texts::kPaletteInvalid.c_str(), name); return;
    case PaletteRead::Read: break;
    }
    PaletteInRecord::CopyToRight(s.v, palette);
    std::copy(std::begin(s.v.POSITION), std::end(s.v.POSITION), s.typed.begin());
    WinSendMsg(page, ids::kMsgShowPageAgain, 0, 0);
    WinSendMsg(page, WM_COMMAND, MPFROMSHORT(ids::kCmdApplyGraphs), 0);
}

// The contour itself changes only at the next Apply.
void SavePalette(HWND page, State& s)
{
    std::string name;
    if (RunFileDialog(FileKind::PaletteSave, *s.control, page, name) != 0)
        return;
    NormaliseFromPage(page, s);
    Palette palette;
    PaletteInRecord::CopyToLeft(palette, s.v);
    if (!WritePaletteFile(name, palette))
        Tell(page, texts::kPaletteNotSaved.c_str(), name);
}

} // namespace colour_page
