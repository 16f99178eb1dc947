// The program's three notebooks, made once for the screen run and kept in the control block:
// 0 the coordinate system, 1 the graphs or the 3-D contour, 2 the free texts and vectors.
#pragma once

#include "quendal/ui/notebooks/notebook.h"

#include <array>

struct PlotControl;

class ProgramNotebooks {
public:
    // Makes the notebooks (no pages, no owner yet) and puts them into PlotControl.NOTEBOOKS.
    explicit ProgramNotebooks(PlotControl& control);
    // Closes the shown notebooks without telling their owner and takes them out of the block.
    ~ProgramNotebooks();
    // The window that hears of page changes and of a notebook's end: the control dialog.
    void SetOwner(HWND owner);
    ProgramNotebooks(const ProgramNotebooks&) = delete;
    ProgramNotebooks& operator=(const ProgramNotebooks&) = delete;

private:
    PlotControl& control_;
    std::array<NoteBook, 3> notebooks_;
};
