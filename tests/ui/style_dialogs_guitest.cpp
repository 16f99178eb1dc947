// Pictures of the four style dialogs as a page opens them, with their style pictures.
#include "platform/os2/codepage850.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/gui_fixture.h"

#include <cstdint>

namespace {

using StyleDialogPictures = ui_test::GuiTest;

// Opens each kind of style dialog directly on the fixture's owner window, takes its picture and
// closes it before the next one.
TEST_F(StyleDialogPictures, EveryStyleDialogCanBeRead)
{
    struct Case {
        StyleDialog kind;
        std::int16_t value;
        ULONG picture;
        const char* title;
        const char* name;
    };
    const Case cases[] = {
        {StyleDialog::Symbol, 103, 1607, nullptr, "ui_style_symbol"},
        {StyleDialog::LineStyle, 12, ids::kIdGraphLinePicture, nullptr, "ui_style_line"},
        {StyleDialog::FillPattern, 5, 1607, nullptr, "ui_style_pattern"},
        {StyleDialog::Colour, 11, 1610, "QUENDAL: Farbe der Fehlerbalken", "ui_style_colour"},
    };
    for (const Case& c : cases) {
        // The dialog gets a pointer to this copy, which like the request has to live until
        // CloseStyleDialog.
        std::int16_t value = c.value;
        StyleRequest request;
        // The 0 after the picture id stands where a page passes its apply command. The title in
        // the table merely decides whether the literal is passed.
        const HWND dialog = OpenStyleDialog(c.kind, owner(), request, &value, c.picture, 0,
                                            c.title ? CP850("QUENDAL: Farbe der Fehlerbalken").c_str() : nullptr);
        ASSERT_NE(dialog, 0u) << c.name;
        Picture(dialog, c.name);
        CloseStyleDialog(request);
    }
}

} // namespace
