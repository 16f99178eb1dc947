// A list of notebook pages with the texts they were given: what a notebook is handed to insert.
// A notebook copies the pages it is given, so a page's texts may be rewritten for every graph,
// text and vector page.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "quendal/ui/notebooks/notebook.h"

struct PlotControl;

namespace control {

// One kind of page: its procedure, its default tab and status texts, its dialog and focus.
struct PageKind {
    PFNWP procedure;
    const char* tab;
    const char* status;
    ULONG dialog;
    ULONG focus;
    USHORT style;
};

// The NoteBookPage entries point into the list's texts.
class PageList {
public:
    PageList() = default;
    PageList(PageList&&) = default;
    PageList(const PageList&) = delete;
    PageList& operator=(const PageList&) = delete;

    void Add(PlotControl& control, const PageKind& kind, std::string tab = {}, std::string status = {});
    const NoteBookPage* data() const { return pages_.data(); }
    int size() const { return static_cast<int>(pages_.size()); }

private:
    std::vector<NoteBookPage> pages_;
    std::deque<std::string> texts_; // its elements stay where they are: the pages point into them
};

} // namespace control
