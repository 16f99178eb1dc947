// Pictures of the free-text and vector pages as a person sees them.
#include "platform/os2/codepage850.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/gui_fixture.h"
#include "tests/ui/page_fixture.h"

#include <cstring>

namespace {

// Fills the first text and vector in the model, opens two pairs and takes pictures of three
// notebook pages.
class AnnotationPictures : public page_test::PagesOn<ui_test::GuiTest> { };

TEST_F(AnnotationPictures, TheTextAndVectorPagesOfAPair)
{
    // The doubled backslash stores a backslash and an n, not a line break.
    std::strcpy(pc().TEXTS[0].record.TEXT, CP850("Maximum bei 3 kHz\\nGrößte Amplitude").c_str());
    pc().TEXTS[0].record.BOX = 1;
    pc().TEXTS[0].record.ANGLE = 10.2F; // shown as 11
    pc().TEXTS[0].ACTIVE = 1;
    pc().VECTORS[0].record.SHOW = 1;
    OpenAnnotations(2, 1);
    Picture(book(2).Frame(), "ui_annotations_text_page");
    TurnTo(2, 2);
    Picture(book(2).Frame(), "ui_annotations_vector_page");
    // Page 3 is the text page of the second pair, which this test leaves unfilled.
    TurnTo(2, 3);
    Picture(book(2).Frame(), "ui_annotations_new_text_page");
}

} // namespace
