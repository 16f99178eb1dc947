// The parameter-file steps on the program's control block.
#include "quendal/engine/parameter_file_control.h"

#include "quendal/engine/parameter_file_loader.h"
#include "quendal/engine/plot_control.h"

// Non-template entry points to the parameter-file templates: a null control block gives 1, the
// same result as a failed load or save.
int QUENDAL_LOAD_PARAMETER_FILE(PlotControl* control)
{
    return control != nullptr ? LoadParameterFile(*control) : 1;
}

int QUENDAL_SAVE_PARAMETER_FILE(PlotControl* control)
{
    return control != nullptr ? WriteParameterFile(*control) : 1;
}

int QUENDAL_CONVERT_PARAMETER_FILE(PlotControl* control, const char* path)
{
    // A null argument returns 1 without a message, whereas a failed write also reports to the log.
    return control != nullptr && path != nullptr ? WriteConvertedParameterFile(*control, path) : 1;
}
