// Where a notebook opens: open notebooks cascade over three positions, (2, 2), (100, 75) and
// (200, 150), so that none hides another.
#pragma once

#include <array>

#include "quendal/ui/notebooks/notebook.h"

namespace control {

struct NotebookPosition {
    LONG x = 0;
    LONG y = 0;
};

// The position of notebook `notebook` (0..2) from whether the two others are open and where.
NotebookPosition PlaceNotebook(int notebook, const std::array<bool, 3>& open,
                               const std::array<NoteBookFrame, 3>& frames);

} // namespace control
