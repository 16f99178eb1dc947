// The pairs of free texts and vectors in notebook 2.
#include "quendal/ui/notebooks/annotations/annotation_pairs.h"

#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/notebooks/annotations/annotation_pages.h"
#include "quendal/ui/resources/annotation_texts.h"
#include "quendal/ui/notebooks/notebook.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>
#include <cstdio>

namespace annotation_pairs {

namespace {

// Turns page numbers of notebook 2 into pair indices and adds pages two at a time, so dividing by
// this constant works for both. A new pair gets its defaults and its pages at once, but the plot's
// count rises only when a page's user Apply calls CountPair. The same Apply then calls
// ArmPlacement if the mouse must set the place, before it asks for the redraw.
constexpr int kPagesPerPair = 2;

} // namespace

int PairOf(const PlotControl& control)
{
    const int page = control.NOTEBOOK_PAGE[page_protocol::kAnnotations];
    // Pages 4 and 5 both give pair 2; the clamp turns a page number outside the expected range
    // into a usable index.
    return std::clamp(page / kPagesPerPair, 0, MAX_NR_OF_TEXTS - 1);
}

void AddAnnotationPair(HWND page, PlotControl& control)
{
    NoteBook* book = control.NOTEBOOKS[page_protocol::kAnnotations];
    if (book == nullptr)
        return;
    // Six pages hold pairs 0 to 2, so the new one is pair 3 and its tabs are numbered 4.
    const int pair = book->PageCount() / kPagesPerPair;
    if (pair >= MAX_NR_OF_TEXTS) {
        QUENDAL_SHOW_INFO(annotation_texts::kTooManyPairs.c_str(), 0, page);
        return;
    }
    char text_tab[16];
    char vector_tab[16];
    std::snprintf(text_tab, sizeof text_tab, annotation_texts::kTextTab.c_str(), pair + 1);
    std::snprintf(vector_tab, sizeof vector_tab, annotation_texts::kVectorTab.c_str(), pair + 1);
    const NoteBookPage pages[kPagesPerPair] = {
        {TextPageProc, text_tab, text_tab, ids::kPageText, ids::kFocusText, 0, BKA_MAJOR, &control},
        {VectorPageProc, vector_tab, vector_tab, ids::kPageVector, ids::kFocusVector, 0, BKA_MINOR, &control},
    };
    // Defaults first: the new pages may be shown, and so refreshed, while they are added.
    control.TEXTS[pair].SetDefaults();
    control.VECTORS[pair].SetDefaults();
    book->AddPages(pages, kPagesPerPair);
}

void CountPair(PlotControl& control, int pair)
{
    // Applying pair 1 when five pairs count leaves 5: the number never falls here.
    control.ANNOTATION_COUNT = std::max(control.ANNOTATION_COUNT.load(), pair + 1);
}

void ArmPlacement(PlotControl& control, StyleRequest& colour, std::int16_t ui_state)
{
    CloseStyleDialog(colour);
    page_protocol::MinimiseNotebooks(control);
    control.UI_STATE = ui_state;
    control.PARAMETERS_CHANGED = 1;
}

} // namespace annotation_pairs
