// The page descriptors of the graph notebook.
#include "quendal/ui/notebooks/graphs/graph_page_group.h"

#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/notebooks/graphs/graph_texts.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

#include <cstdio>

NoteBookPage GeneralPage(PlotControl& control)
{
    return {GraphsGeneralPageProc,
            "~Allgemein",
            "Allgemein",
            ids::kPageGraphsGeneral,
            ids::kFocusGraphsGeneral,
            0,
            BKA_MAJOR,
            &control};
}

// The first page's texts stay empty here; Pages() fills them in from title_.
GraphPageGroup::GraphPageGroup(PlotControl& control, int number)
    : pages_{{
          {GraphTabPageProc, "", "", ids::kPageGraphTab, ids::kFocusGraphTab, 0, BKA_MAJOR, &control},
          {GraphFilesPageProc, "~Files", "", ids::kPageGraphFiles, ids::kFocusGraphFiles, 0, BKA_MINOR, &control},
          {GraphDataPageProc, "~Daten", "", ids::kPageGraphData, ids::kFocusGraphData, 0, BKA_MINOR, &control},
          {GraphStylePageProc, "D~arstellung", "", ids::kPageGraphStyle, ids::kFocusGraphStyle, 0, BKA_MINOR, &control},
      }}
{
    char title[16];
    // snprintf cuts the title to 15 characters and the closing zero.
    std::snprintf(title, sizeof title, graph_texts::kGraphTitle, number);
    title_ = title;
}

// The text pointers are set at each call, not in the constructor, so they point into this object
// even if it was copied or moved after it was made. The result holds only while the object lives
// and stays in place.
const NoteBookPage* GraphPageGroup::Pages()
{
    pages_[0].tab_text = title_.c_str();
    pages_[0].status_text = title_.c_str();
    return pages_.data();
}

int AddGraphPageGroup(PlotControl& control, int number)
{
    NoteBook* book = control.NOTEBOOKS[page_protocol::kGraphs];
    // Without a graph notebook nothing is added and the result is 0.
    if (book == nullptr)
        return 0;
    // The group is local: its descriptors and title last through the AddPages call and end with
    // this function.
    GraphPageGroup group(control, number);
    return book->AddPages(group.Pages(), kPagesPerGraph);
}
