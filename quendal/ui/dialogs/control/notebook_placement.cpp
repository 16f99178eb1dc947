// The cascade of the notebook positions.
#include "quendal/ui/dialogs/control/notebook_placement.h"

namespace control {

namespace {

// PlaceNotebook recognises a position by its x alone, so the three x values must stay distinct.
constexpr NotebookPosition kFirst{2, 2};
constexpr NotebookPosition kSecond{100, 75};
constexpr NotebookPosition kThird{200, 150};

} // namespace

NotebookPosition PlaceNotebook(int notebook, const std::array<bool, 3>& open,
                               const std::array<NoteBookFrame, 3>& frames)
{
    // The two other notebooks, a and b, in index order.
    const int a = notebook == 0 ? 1 : 0;
    const int b = notebook == 2 ? 1 : 2;
    const LONG xa = frames[static_cast<std::size_t>(a)].x;
    const LONG xb = frames[static_cast<std::size_t>(b)].x;
    const bool bOpen = open[static_cast<std::size_t>(b)];
    // A closed notebook's x may be left from its last opening, so it counts only together with
    // open. With b alone open at x 200 the result is (100, 75); with b at 100 it is (2, 2).
    if (!open[static_cast<std::size_t>(a)])
        return bOpen && (xb == kFirst.x || xb == kThird.x) ? kSecond : kFirst;
    if (xa == kSecond.x)
        return bOpen && xb == kFirst.x ? kThird : kFirst;
    if (xa == kFirst.x)
        return bOpen && xb == kSecond.x ? kThird : kSecond;
    return bOpen && xb == kFirst.x ? kSecond : kFirst;
}

} // namespace control
