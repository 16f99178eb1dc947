// The program's three notebooks.
#include "quendal/ui/notebooks/program_notebooks.h"

#include "quendal/engine/model/plot_control.h"

// Keeps the loops below in step with the three-element array in the header.
static_assert(kNotebookCount == 3);

ProgramNotebooks::ProgramNotebooks(PlotControl& control) : control_(control)
{
    // The block receives pointers into this object, and the destructor writes to the block, so the
    // block must outlive it.
    for (int k = 0; k < kNotebookCount; ++k)
        control_.NOTEBOOKS[k] = &notebooks_[static_cast<std::size_t>(k)];
}

ProgramNotebooks::~ProgramNotebooks()
{
    for (int k = 0; k < kNotebookCount; ++k) {
        notebooks_[static_cast<std::size_t>(k)].Close(0, 1);
        control_.NOTEBOOKS[k] = nullptr;
    }
}

void ProgramNotebooks::SetOwner(HWND owner)
{
    for (NoteBook& notebook : notebooks_)
        notebook.SetOwner(owner);
}
