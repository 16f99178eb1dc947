// Registration of the page templates that come from the pages' rows.
#include "quendal/ui/notebooks/page_templates.h"

#include "platform/pm/dialog.h"
#include "quendal/ui/notebooks/annotations/annotation_pages.h"
#include "quendal/ui/notebooks/coordinate/coordinate_pages.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/resources/ids.h"

#include <mutex>

namespace notebook_pages {

// Pairs each page id with the template built for it, so a new page described by rows needs its own
// line here. The ids kPageText and kPageVector are also registered by
// resources::RegisterAnnotationPageTemplates, with layouts of their own, so a change to one layout
// does not reach the other.
void RegisterTemplates()
{
    static std::once_flag once;
    // A second thread waits here until the first has registered everything, and later calls return
    // at once. If building a template throws, the flag stays unset and the next call starts again
    // from the first line.
    std::call_once(once, [] {
        pm::RegisterDialogTemplate(ids::kPageGraphsGeneral, GraphsGeneralPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageGraphTab, GraphTabPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageGraphFiles, GraphFilesPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageGraphData, GraphDataPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageGraphStyle, GraphStylePageTemplate());
        pm::RegisterDialogTemplate(ids::kPageCoordinateDisplay, CoordinateDisplayPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageAxisText, AxisTextPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageZLegend, ZLegendPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageLegend, LegendPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageXYAxes, XYAxesPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageZAxis, ZAxisPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageText, TextPageTemplate());
        pm::RegisterDialogTemplate(ids::kPageVector, VectorPageTemplate());
    });
}

} // namespace notebook_pages
