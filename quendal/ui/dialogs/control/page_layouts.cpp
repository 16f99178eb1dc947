// The notebooks' pages for the kind and the shape of the plot: the first layout, and the changes
// a loaded file, a template or a new file make. They run in the main thread only; a notebook that
// is shown takes its new pages at once.
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/dialogs/control/control_internal.h"
#include "quendal/ui/notebooks/layouts/page_table.h"
#include "quendal/ui/notebooks/page_protocol.h"

namespace control {

namespace {

constexpr int kGeneralAndFirstGraphPages = 5;
constexpr int kPagesPerPair = 2;

NoteBook* Book(State& s, int notebook) { return s.pc->NOTEBOOKS[notebook]; }

void Give(NoteBook* book, const PageList& pages)
{
    if (book != nullptr && pages.size() > 0)
        book->AddPages(pages.data(), pages.size());
}

void DeleteAll(NoteBook* book)
{
    if (book != nullptr && book->PageCount() > 0)
        book->DeletePages(book->PageCount());
}

void GiveGeneralAndFirstGraph(State& s)
{
    NoteBook* graphs = Book(s, page_protocol::kGraphs);
    if (graphs != nullptr && s.pc->TABBED_NOTEBOOKS == 0)
        graphs->SetTabbedStyle(false);
    Give(graphs, GeneralAndFirstGraphLayout(*s.pc));
}

} // namespace

void GivePagesFirstLayout(State& s)
{
    PlotControl& pc = *s.pc;
    for (int k = 0; k < kNotebookCount; ++k)
        if (NoteBook* book = Book(s, k))
            book->SetOwner(s.dialog);
    Give(Book(s, page_protocol::kCoordinates), CoordinateSystemLayout(pc, false));
    if (NoteBook* graphs = Book(s, page_protocol::kGraphs))
        graphs->SetTabbedStyle(false);
    Give(Book(s, page_protocol::kGraphs), GeneralAndFirstGraphLayout(pc));
    Give(Book(s, page_protocol::kAnnotations), AnnotationPairLayout(pc, 1));
}

void RebuildCoordinateSystemPages(State& s, bool threeDimensional)
{
    NoteBook* book = Book(s, page_protocol::kCoordinates);
    DeleteAll(book);
    Give(book, CoordinateSystemLayout(*s.pc, threeDimensional));
}

void ResetGraphPages(State& s, bool fromContour)
{
    NoteBook* book = Book(s, page_protocol::kGraphs);
    if (book == nullptr)
        return;
    // From a contour, or from pages that are no graph layout: the general page and graph 1 anew.
    if (fromContour || book->PageCount() < kGeneralAndFirstGraphPages) {
        DeleteAll(book);
        GiveGeneralAndFirstGraph(s);
        return;
    }
    if (book->PageCount() > kGeneralAndFirstGraphPages)
        book->DeletePages(book->PageCount() - kGeneralAndFirstGraphPages);
}

void AddGraphPages(State& s, int graphNumber)
{
    if (graphNumber >= 2 && graphNumber <= MAX_NR_OF_GRAPHS)
        Give(Book(s, page_protocol::kGraphs), GraphLayout(*s.pc, graphNumber));
}

void ShowContourPages(State& s)
{
    NoteBook* book = Book(s, page_protocol::kGraphs);
    DeleteAll(book);
    if (book != nullptr)
        book->SetTabbedStyle(true);
    Give(book, ContourLayout(*s.pc));
}

void EnsureAnnotationPages(State& s, int pairCount)
{
    NoteBook* book = Book(s, page_protocol::kAnnotations);
    if (book == nullptr)
        return;
    for (int pair = book->PageCount() / kPagesPerPair + 1; pair <= pairCount && pair <= MAX_NR_OF_TEXTS; ++pair)
        Give(book, AnnotationPairLayout(*s.pc, pair));
}

void SetGraphCountPages(State& s, int previousCount, int count)
{
    NoteBook* book = Book(s, page_protocol::kGraphs);
    if (book == nullptr)
        return;
    if (count < previousCount) {
        book->DeletePages(kPagesPerGraph * (previousCount - count));
        return;
    }
    for (int graph = previousCount + 1; graph <= count; ++graph)
        AddGraphPages(s, graph);
}

} // namespace control
