/*
 * Builds notebook pages that point into strings the list keeps, taking the kind's text for an
 * empty argument.
 */
#include "quendal/ui/notebooks/page_list.h"

namespace control {

void PageList::Add(PlotControl& control, const PageKind& kind, std::string tab, std::string status)
{
    texts_.push_back(tab.empty() ? std::string(kind.tab) : std::move(tab));
    // Taken after the push, as moving a short string changes its address.
    const char* tabText = texts_.back().c_str();
    texts_.push_back(status.empty() ? std::string(kind.status) : std::move(status));
    const char* statusText = texts_.back().c_str();
    pages_.push_back(
        NoteBookPage{kind.procedure, tabText, statusText, kind.dialog, kind.focus, 0, kind.style, &control});
}

} // namespace control
